// MOX in a page: what it hands the page around it, and what the page asks
// of it. Outside a page each does nothing.
#pragma once

#include <string>

namespace mox::app {

class Editor;

// The file just written, offered as a download.
void OfferDownload(const std::string& path);

// A file the page was handed for MOX to open (picked, dropped, or one of
// the designs it keeps), where the page put it; "" when there is none.
std::string TakeOffered();

// While it lives, the page may ask the editor, as the page goes away,
// whether work would be lost, and have it kept aside at once.
class ServedToPage {
 public:
  explicit ServedToPage(Editor& editor);
  ~ServedToPage();
  ServedToPage(const ServedToPage&) = delete;
  ServedToPage& operator=(const ServedToPage&) = delete;
};

}  // namespace mox::app
