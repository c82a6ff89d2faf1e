// The parts the help viewer's windows share.

#include "help/page_common.h"

#include "pictures/builtin_pictures.h"
#include "platform/video/bgi.h"
#include "ui/dialogs.h"
#include "ui/mouse.h"
#include "ui/paths.h"
#include "ui/screen.h"

namespace {

constexpr const char* kSystemDirectory = "SYSDIR\\";

constexpr int kOkX = 2;
constexpr int kOkWidth = 50;
// Buttons 20 pixels wide at a step of 21 leave one pixel between them. The last one ends at 98 +
// 20 = 118, the least picture width that gets the row.
constexpr int kIconButtonX[] = {56, 77, 98};
constexpr int kIconButtonSide = 20;

void PutPicture(int x, int y, std::span<const uint8_t> picture) {
  vpc::PutImage(x, y, picture.data(), picture.size(), vpc::kCopyPut);
}

// A picture centred on an icon button of the row.
void PutOnButton(int button_x, int y, std::span<const uint8_t> picture) {
  // The image starts with two little-endian words, width less one and height less one, so the
  // bytes 10, 0 mean 11 pixels.
  const int w = (picture[0] | picture[1] << 8) + 1;
  const int h = (picture[2] | picture[3] << 8) + 1;
  // An 11-pixel picture on the 20-pixel button starts (20 - 11) / 2 = 4 pixels in.
  PutPicture(button_x + (kIconButtonSide - w) / 2, y + (kIconButtonSide - h) / 2, picture);
}

}  // namespace

std::string SystemDocument(const char* name) { return ExeSubPath(kSystemDirectory, name); }

void SetPageButtonRow(std::span<ControlItem> table, int y, bool shown) {
  const auto yy = static_cast<int16_t>(y);
  // Hidden buttons keep their places as empty items, so the numbers of the row and of items after
  // it do not shift.
  const uint8_t icon_kind = shown ? kControlFlatButton : kControlEmpty;
  table[0] = ControlItem{kOkX,
                         yy,
                         kOkWidth,
                         0,
                         DialogText(StandardText::kOk),
                         shown ? kControlTextButton : kControlEmpty};
  for (int i = 0; i < 3; ++i) {
    table[static_cast<size_t>(i) + 1] = ControlItem{static_cast<int16_t>(kIconButtonX[i]),
                                                    yy,
                                                    kIconButtonSide,
                                                    kIconButtonSide,
                                                    nullptr,
                                                    icon_kind};
  }
}

void DrawPageButtonIcons(int y) {
  MouseHide();
  // The pages call this after DrawControls, so the pictures lie on top of the button faces.
  PutOnButton(kIconButtonX[0], y, PrinterPicture);
  PutOnButton(kIconButtonX[1], y, DialogHelpPicture);
  PutOnButton(kIconButtonX[2], y, WhatIsThisPicture);
  MouseShow();
}

void RequestClose(uint8_t& event, uint16_t& code) {
  // Both values are the loop's own variables, which it then hands to EndControlEvent; the page
  // ends as if Esc had been pressed.
  event = kEventClose;
  code = kCloseByEsc;
}

EscHint::EscHint() : previous_(SetStatusHint(DialogText(StandardText::kEscHint))) {}
EscHint::~EscHint() { SetStatusHint(previous_); }

// The hooks are saved here before the body clears them. A nested page saves and restores null, so
// the hooks run again only when the outermost object goes.
SuspendedHooks::SuspendedHooks() : tick_(TickHook), idle_(IdleHook) {
  TickHook = nullptr;
  IdleHook = nullptr;
}
SuspendedHooks::~SuspendedHooks() {
  TickHook = tick_;
  IdleHook = idle_;
}
