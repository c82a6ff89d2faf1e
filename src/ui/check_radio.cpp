// Check boxes and radio groups: pictures the owner places and hit-tests itself.

#include "ui/controls.h"

#include <algorithm>

#include "pictures/builtin_pictures.h"
#include "platform/video/bgi.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/text.h"

namespace {

constexpr int kRadioRowHeight = 20;

void PutPicture(int x, int y, std::span<const uint8_t> picture) {
  vpc::PutImage(x, y, picture.data(), picture.size(), vpc::kCopyPut);
}

}  // namespace

// Both pictures go to the same place in copy mode, so a call with the new state replaces the old
// mark.
void CheckBox(int x, int y, bool checked) {
  MouseHide();
  PutPicture(x - 1, y - 2, checked ? CheckCheckedPicture : CheckEmptyPicture);
  MouseShow();
}

// Text style and shadow colour are global defaults, so they are changed for the captions and put
// back at the end. An empty caption list makes last -1, and nothing is drawn.
void RadioGroup(int x, int y, std::span<const char* const> captions, int last_index,
                int selected) {
  const uint8_t kept_style = DefaultStyle;
  const uint8_t kept_shadow = ShadowColour;
  DefaultStyle = 0;
  ShadowColour = kColourLightFace;
  MouseHide();
  // Never more rows than there are captions.
  const int last = std::min<int>(last_index, static_cast<int>(captions.size()) - 1);
  for (int i = 0; i <= last; ++i) {
    PutPicture(x + 1, y + kRadioRowHeight * i + 1, RadioEmptyPicture);
    // A null caption leaves its button without text.
    if (captions[i] != nullptr) {
      DrawMarkupText(x + 19, y + kRadioRowHeight * i + 2, MaxX, captions[i]);
    }
  }
  if (selected >= 1 && selected <= last + 1) {
    // The filled picture covers the empty one of its row: selected = 3 gives y + 41, as does i = 2
    // above.
    PutPicture(x + 1, y + kRadioRowHeight * selected - 19, RadioFilledPicture);
  }
  MouseShow();
  DefaultStyle = kept_style;
  ShadowColour = kept_shadow;
}
