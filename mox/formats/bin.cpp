/*
 * Turns character and attribute pairs into a Design, and a Design back into such pairs with a
 * SAUCE record after them. Reading splits off the record, settles the width, checks width and
 * height against the canvas, and only then places the cells. The design is built aside, so a
 * refused file leaves the caller's as it was.
 */
#include "bin.h"

#include "sauce.h"

namespace mox {

bool ReadBin(std::string_view file, int width, Design* design, std::string* error) {
  std::string_view cells;
  Sauce sauce;
  bool has_sauce = SplitSauce(file, &cells, &sauce);
  // An odd size is the cells and their end-of-file character.
  if (cells.size() % 2 == 1 && cells.back() == kEndOfFile) cells.remove_suffix(1);
  const char* why = "as asked";
  if (has_sauce && sauce.data_type == kBinaryText && sauce.file_type > 0) {
    width = 2 * sauce.file_type;
    why = "by its SAUCE";
  } else if (width <= 0) {
    // 4,000 bytes are 25 whole rows of 160, so 80 columns; 4,080 leave 80 over, so 160 columns,
    // which the check below refuses.
    width = cells.size() % (2 * kColumns) == 0 ? kColumns : 2 * kColumns;
    why = "without SAUCE, its size not whole rows of 80";
  }
  if (width > kColumns) {
    *error = "is " + std::to_string(width) + " columns wide (" + why + "); MOX's designs are 80";
    return false;
  }
  std::size_t row_bytes = 2 * static_cast<std::size_t>(width);
  // Rounded up, so a short last row counts and its missing cells stay blank: 4,010 bytes at 80
  // columns make 26 rows.
  std::size_t rows = (cells.size() + row_bytes - 1) / row_bytes;
  if (rows > kMostRows) {
    *error = "is " + std::to_string(rows) + " rows tall; MOX's designs have at most 1,000";
    return false;
  }
  Design read;
  if (has_sauce) read.info = sauce.info;
  read.canvas.Resize(rows > 0 ? static_cast<int>(rows) : 1);
  for (std::size_t i = 0; i + 1 < cells.size(); i += 2) {
    int row = static_cast<int>(i / row_bytes), column = static_cast<int>(i % row_bytes / 2);
    read.canvas.at(row, column) =
        MakeCell(static_cast<std::uint8_t>(cells[i]), static_cast<std::uint8_t>(cells[i + 1]));
  }
  *design = std::move(read);
  return true;
}

std::string WriteBin(const Design& design) {
  const Canvas& canvas = design.canvas;
  std::string file;
  file.reserve(canvas.cells.size() * 2 + kSauceBytes + 1);
  for (Cell cell : canvas.cells) {
    file.push_back(static_cast<char>(CharacterOf(cell)));
    file.push_back(static_cast<char>(AttributeOf(cell)));
  }
  Sauce sauce;
  sauce.info = design.info;
  sauce.data_type = kBinaryText;
  // Half the width, 40, which ReadBin doubles back to 80.
  sauce.file_type = kColumns / 2;
  sauce.flags = SauceFlags(design.info);
  sauce.font = "IBM VGA";
  AppendSauce(sauce, file.size(), &file);
  return file;
}

}  // namespace mox
