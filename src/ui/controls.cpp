// The control table: copying it in, drawing its items at rest and pressed, the focus
// rectangle, hit-testing and pressing.

#include "ui/controls.h"

#include <string_view>

#include "pictures/builtin_pictures.h"
#include "platform/dos/program_heap.h"
#include "platform/machine/current.h"
#include "platform/video/bgi.h"
#include "ui/bevels.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace {

// The dotted line of the focus rectangle.
constexpr uint16_t kFocusPattern = 0xAAAA;

struct Insets {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Index = kind.
constexpr Insets kFocusInsets[] = {
    {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}, {2, 2, 2, 2},
    {2, 2, 2, 2}, {1, 1, 1, 1}, {1, 1, 1, 1},
};

bool KnownKind(uint8_t kind) { return kind <= kControlFlatButton; }

bool ValidItem(int n, const ControlSet& set) { return n >= 1 && n <= set.count; }

// An item as the set keeps it: height 0 with a width becomes the standard button height.
ControlItem Normalised(const ControlItem& item) {
  ControlItem out = item;
  if (out.h == 0 && out.w != 0) out.h = CurrentMetrics.button_height;
  return out;
}

void PutPicture(int x, int y, std::span<const uint8_t> picture) {
  vpc::PutImage(x, y, picture.data(), picture.size(), vpc::kCopyPut);
}

// The inside of the picture button now shown pressed, as it was at rest: the (w - 2) x (h - 2)
// block within the outer frame line. The pressed look's shift drops the picture's last row and
// column and the pressed frame darkens the ring around it, so the release puts this copy back
// instead of shifting back, and the button looks exactly as before the press.
struct HeldInside {
  int16_t x = 0;
  int16_t y = 0;
  void* buffer = nullptr;
  uint32_t size = 0;
};
HeldInside g_held;

void DropHeldInside() {
  if (g_held.buffer != nullptr) vpc::FreeMem(g_held.buffer, g_held.size);
  g_held = HeldInside{};
}

// Copies the w x h block at (x1, y1) to (x2, y2) through a heap buffer; false when memory is
// short (nothing drawn).
bool CopyBlock(int x1, int y1, int w, int h, int x2, int y2) {
  const uint32_t size = vpc::ImageSize(x1, y1, x1 + w - 1, y1 + h - 1);
  void* buffer = vpc::GetMem(size);
  if (buffer == nullptr) return false;
  vpc::GetImage(x1, y1, x1 + w - 1, y1 + h - 1, buffer);
  vpc::PutImage(x2, y2, buffer, size, vpc::kCopyPut);
  vpc::FreeMem(buffer, size);
  return true;
}

// Moves the (w - 4) x (h - 4) inside of a picture button one pixel right and down (pressed) or
// back. Nothing when there is no memory for the copies.
void ShiftPicture(const ControlItem& item, bool pressed) {
  const int w = item.w - 4;
  const int h = item.h - 4;
  if (w <= 0 || h <= 0) return;
  const int x = item.x + 1;
  const int y = item.y + 1;
  if (!pressed) {
    if (g_held.buffer != nullptr && g_held.x == x && g_held.y == y) {
      vpc::PutImage(x, y, g_held.buffer, g_held.size, vpc::kCopyPut);
      DropHeldInside();
    } else {
      CopyBlock(x + 1, y + 1, w, h, x, y);
    }
    return;
  }
  DropHeldInside();
  const uint32_t size = vpc::ImageSize(x, y, x + w + 1, y + h + 1);
  void* held = vpc::GetMem(size);
  if (held == nullptr) return;
  vpc::GetImage(x, y, x + w + 1, y + h + 1, held);
  if (!CopyBlock(x, y, w, h, x + 1, y + 1)) {
    vpc::FreeMem(held, size);
    return;
  }
  g_held = HeldInside{static_cast<int16_t>(x), static_cast<int16_t>(y), held, size};
}

// The text defaults for one caption, put back afterwards.
class CaptionDefaults {
 public:
  CaptionDefaults()
      : style_(DefaultStyle), align_(DefaultAlign), colour_(DefaultColour) {}
  ~CaptionDefaults() {
    DefaultStyle = style_;
    DefaultAlign = align_;
    DefaultColour = colour_;
  }
  CaptionDefaults(const CaptionDefaults&) = delete;
  CaptionDefaults& operator=(const CaptionDefaults&) = delete;

 private:
  uint8_t style_;
  uint8_t align_;
  uint8_t colour_;
};

void DrawTextButton(const ControlItem& item, bool pressed) {
  const int r = item.x + item.w - 1;
  const int b = item.y + item.h - 1;
  vpc::SetFillStyle(vpc::kSolidFill, kColourFace);
  vpc::Bar(item.x + 1, item.y + 1, r - 1, b - 1);
  BevelFrame(item.x, item.y, r, b, pressed ? kBevelSunken : kBevelRaised);
  if (item.data == nullptr) return;
  CaptionDefaults keep;
  DefaultStyle = 0;
  DefaultAlign = kAlignCentre;
  DefaultColour = pressed ? kColourHighlight : kColourBlack;
  // Pressed, the caption moves one pixel right and down with the face.
  if (pressed) {
    DrawMarkupText(item.x + 4, item.y + item.h / 2 - 6, item.w - 6, item.data);
  } else {
    DrawMarkupText(item.x + 3, item.y + item.h / 2 - 7, item.w - 6, item.data);
  }
}

void DrawPictureButton(const ControlItem& item, bool pressed, bool move_picture) {
  const int r = item.x + item.w - 1;
  const int b = item.y + item.h - 1;
  vpc::SetColor(kColourFace);
  vpc::Rectangle(item.x + 1, item.y + 1, r - 1, b - 1);
  if (move_picture) ShiftPicture(item, pressed);
  if (item.kind == kControlPictureButton) {
    BevelFrame(item.x, item.y, r, b, pressed ? kBevelSunken : kBevelRaised);
  } else {
    Bevel(item.x, item.y, r, b, pressed ? kBevelSoftSunken : kBevelSoftRaised);
  }
}

void DrawFlatCaption(const ControlItem& item) {
  if (item.data == nullptr || item.data[0] == '\0') return;
  const std::string_view caption = item.data;
  const int middle = item.y + item.h / 2;
  bool marked = true;
  switch (caption[0]) {
    case '*': PutPicture(item.x + 5, middle - 4, RedBallPicture); break;
    case '&': PutPicture(item.x + 5, middle - 4, GreenBallPicture); break;
    case '^': PutPicture(item.x + 5, middle - 4, BlueBallPicture); break;
    case '$': PutPicture(item.x + 1, middle - 7, FolderPicture); break;
    default: marked = false; break;
  }
  CaptionDefaults keep;
  DefaultStyle = 0;
  if (marked) {
    DrawMarkupText(item.x + 16, middle - 7, item.w, caption.substr(1));
  } else {
    DrawMarkupText(item.x + 5, middle - 7, item.w, caption);
  }
}

void DrawFlatButton(const ControlItem& item, bool pressed, bool move_picture) {
  const int r = item.x + item.w - 1;
  const int b = item.y + item.h - 1;
  if (move_picture) {
    ShiftPicture(item, pressed);
  } else {
    DrawFlatCaption(item);
  }
  if (pressed) {
    vpc::SetColor(kColourDarkShadow);
    vpc::Rectangle(item.x + 1, item.y + 1, r, b);
    Bevel(item.x, item.y, r, b, kBevelSunken);
  } else {
    vpc::SetColor(kColourFace);
    vpc::Rectangle(item.x, item.y, r, b);
    vpc::Rectangle(item.x, item.y, r - 1, b - 1);
  }
}

}  // namespace

bool InitControls(std::span<const ControlItem> table, int count, int focus, ControlSet& set) {
  // The table has 27 slots: a longer or shorter request is refused rather than copied short or
  // written past the end.
  if (count < 1 || count > kMaxControls || static_cast<size_t>(count) > table.size()) {
    return false;
  }
  for (int i = 0; i < count; ++i) set.items[i] = Normalised(table[i]);
  for (int i = count; i < kMaxControls; ++i) set.items[i] = ControlItem{};
  set.count = static_cast<uint8_t>(count);
  set.focus = static_cast<uint8_t>(focus >= 1 && focus <= count ? focus : count);
  set.chosen_was_focused = 0;
  set.user_flag = 1;
  set.focus_redraw = 1;
  return true;
}

bool InitControlsLast(std::span<const ControlItem> table, int last_index, int focus,
                      ControlSet& set) {
  return InitControls(table, last_index + 1, focus, set);
}

void DrawFocusRect(int n, const ControlSet& set) {
  if (!ValidItem(n, set)) return;
  const ControlItem& item = set.item(n);
  if (item.kind == kControlEmpty || !KnownKind(item.kind)) return;
  const Insets& in = kFocusInsets[item.kind];
  MouseHide();
  vpc::SetColor(kColourFace);
  vpc::SetWriteMode(vpc::kXorPut);
  vpc::SetLineStyle(vpc::kUserBitLn, kFocusPattern, vpc::kNormWidth);
  vpc::Rectangle(item.x + in.left, item.y + in.top, item.x + item.w - in.right - 1,
                 item.y + item.h - in.bottom - 1);
  vpc::SetWriteMode(vpc::kCopyPut);
  vpc::SetColor(kColourBlack);
  vpc::SetLineStyle(vpc::kSolidLn, 0, vpc::kNormWidth);
  MouseShow();
}

void DrawControl(int n, bool pressed, bool move_picture, const ControlSet& set) {
  if (!ValidItem(n, set)) return;
  const ControlItem& item = set.item(n);
  const bool focused = n == set.focus;
  MouseHide();
  if (focused && pressed) DrawFocusRect(n, set);
  switch (item.kind) {
    case kControlFrameButton:
      Bevel(item.x, item.y, item.x + item.w - 1, item.y + item.h - 1,
            pressed ? kBevelSunken : kBevelRaised);
      break;
    case kControlTextButton:
      DrawTextButton(item, pressed);
      break;
    case kControlPictureButton:
    case kControlSoftPicture:
      DrawPictureButton(item, pressed, move_picture);
      break;
    case kControlFlatButton:
      DrawFlatButton(item, pressed, move_picture);
      break;
    default:  // empty and invisible items draw nothing
      break;
  }
  if (focused && !pressed) DrawFocusRect(n, set);
  vpc::SetColor(kColourBlack);
  MouseShow();
}

void DrawControls(const ControlSet& set) {
  for (int n = 1; n <= set.count; ++n) {
    if (set.item(n).kind != kControlEmpty) DrawControl(n, false, false, set);
  }
}

bool ReplaceControls(std::span<const ControlItem> table, int last_index, ControlSet& set) {
  const int count = last_index + 1;
  if (count < 1 || count > kMaxControls || static_cast<size_t>(count) > table.size()) {
    return false;
  }
  auto signature = [](const ControlItem& item) {
    return item.x + item.y + item.w + item.h + item.kind;
  };
  int focus = set.focus;
  bool focus_erased = false;
  MouseHide();
  vpc::SetFillStyle(vpc::kSolidFill, kColourFace);
  for (int n = 1; n <= set.count; ++n) {
    const ControlItem& old_item = set.item(n);
    if (old_item.kind == kControlEmpty) continue;
    // Compare with the new item as the set will hold it, so that a height-0 entry matches the
    // button it became.
    const ControlItem new_item = n <= count ? Normalised(table[n - 1]) : ControlItem{};
    if (signature(old_item) == signature(new_item)) continue;
    vpc::Bar(old_item.x, old_item.y, old_item.x + old_item.w - 1, old_item.y + old_item.h - 1);
    if (n == set.focus) focus_erased = true;
  }
  if (focus_erased) {
    // The focus goes on to the next item that is still there.
    if (focus < count) ++focus;
    while (focus < count && table[focus - 1].kind == kControlEmpty) ++focus;
  } else {
    // The kept focus rectangle is drawn again below; remove it first so that XOR does not
    // take it away.
    DrawFocusRect(set.focus, set);
  }
  InitControls(table, count, focus, set);
  DrawControls(set);
  MouseShow();
  return true;
}

int ControlAt(const EventPoint& point, const ControlSet& set) {
  for (int n = 1; n <= set.count; ++n) {
    const ControlItem& item = set.item(n);
    if (item.kind == kControlEmpty) continue;
    if (PointIn(item.x, item.y, item.w, item.h, point.x, point.y)) return n;
  }
  return 0;
}

void FocusNext(bool forward, ControlSet& set) {
  if (set.count == 0) return;
  DrawFocusRect(set.focus, set);
  int focus = set.focus;
  // At most one round: a set of empty items only keeps its focus where it is.
  for (int step = 0; step < set.count; ++step) {
    if (forward) {
      focus = focus >= set.count ? 1 : focus + 1;
    } else {
      focus = focus <= 1 ? set.count : focus - 1;
    }
    if (set.item(focus).kind != kControlEmpty) {
      set.focus = static_cast<uint8_t>(focus);
      break;
    }
  }
  DrawFocusRect(set.focus, set);
}

int PressControl(const EventPoint& point, ControlSet& set) {
  const int n = ControlAt(point, set);
  if (n == 0) return 0;
  DrawControl(n, true, true, set);
  while (MouseButtonDown(PrimaryButton)) vpc::CpuRelax();
  const ScreenPoint local = MouseLocalPos();
  const int m = ControlAt(EventPoint{local.x, local.y}, set);
  DrawControl(n, false, true, set);
  return m == n ? n : 0;
}
