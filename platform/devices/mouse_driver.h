// A Microsoft-compatible mouse driver behind INT 33h: pointer show/hide and
// the event handler with its mask.
#pragma once

#include "core/types.h"

namespace pc {

class MouseDriver {
 public:
  void Show() { if (pointer_ < 0) ++pointer_; }
  void Hide() { --pointer_; }
  bool PointerShown() const { return pointer_ == 0; }
  int PointerCounter() const { return pointer_; }  // 0 shown, below 0 hidden

  void SetHandler(Word mask, FarPtr handler) { mask_ = mask; handler_ = handler; }
  Word Mask() const { return mask_; }
  FarPtr Handler() const { return handler_; }

 private:
  int pointer_ = -1;  // hidden after driver reset
  Word mask_ = 0;
  FarPtr handler_;
};

}  // namespace pc
