// The scroll bar: two arrow boxes and a track with a thumb, vertical or horizontal, bound to
// a signed 16-bit value.

#include <algorithm>
#include <cmath>

#include "pictures/builtin_pictures.h"
#include "platform/machine/current.h"
#include "platform/video/bgi.h"
#include "ui/bevels.h"
#include "ui/controls.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace {

constexpr int kArrowSide = 13;
constexpr int kTrackStart = 17;    // from the bar's start to the first track pixel
constexpr int kThumbLength = 13;
constexpr int kThumbCentre = 23;   // kTrackStart + half the thumb: the pointer holds the middle
constexpr int kTrackMargin = 46;   // length - track length
// Stands in for a value per pixel of 0 (minimum = maximum), so that dividing by it is safe.
constexpr double kTinyValuePerPixel = 1e-9;

int ValueOf(const ScrollBar& bar) { return bar.value != nullptr ? *bar.value : 0; }

void ClampValue(ScrollBar& bar) {
  if (bar.value == nullptr) return;
  int v = *bar.value;
  if (v > bar.maximum) v = bar.maximum;
  if (v < bar.minimum) v = bar.minimum;
  *bar.value = static_cast<int16_t>(v);
}

// Real results round half to even, as the rest of the program does.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

int ThumbOfValue(const ScrollBar& bar) {
  return RoundEven((ValueOf(bar) - bar.minimum) / bar.value_per_pixel);
}

// A rectangle along the bar: `along` from the bar's start, `across` from its side.
struct Span {
  int x1, y1, x2, y2;
};
Span Along(const ScrollBar& bar, int along1, int along2, int across1, int across2) {
  if (bar.vertical != 0) {
    return {bar.x + across1, bar.y + along1, bar.x + across2, bar.y + along2};
  }
  return {bar.x + along1, bar.y + across1, bar.x + along2, bar.y + across2};
}

void LineAlong(const ScrollBar& bar, int colour, int along) {
  const Span s = Along(bar, along, along, 2, 14);
  vpc::SetColor(colour);
  vpc::Line(s.x1, s.y1, s.x2, s.y2);
}

void PutPicture(int x, int y, std::span<const uint8_t> picture) {
  vpc::PutImage(x, y, picture.data(), picture.size(), vpc::kCopyPut);
}

std::span<const uint8_t> FirstArrow(const ScrollBar& bar) {
  return bar.vertical != 0 ? ScrollUpPicture : ScrollLeftPicture;
}
std::span<const uint8_t> SecondArrow(const ScrollBar& bar) {
  return bar.vertical != 0 ? ScrollDownPicture : ScrollRightPicture;
}

// Top-left corners of the arrow boxes.
Span FirstBox(const ScrollBar& bar) { return Along(bar, 2, 2 + kArrowSide - 1, 2, 14); }
Span SecondBox(const ScrollBar& bar) {
  return Along(bar, bar.length - 15, bar.length - 15 + kArrowSide - 1, 2, 14);
}

// Erases the thumb where it was and draws it at p (clamped into the track).
void DrawThumb(ScrollBar& bar, int p) {
  p = std::clamp(p, 0, std::max(0, bar.track_length - 1));
  MouseHide();
  const Span old_thumb = Along(bar, bar.thumb + kTrackStart,
                               bar.thumb + kTrackStart + kThumbLength - 1, 2, 14);
  vpc::SetColor(kColourFace);
  vpc::Rectangle(old_thumb.x1, old_thumb.y1, old_thumb.x2, old_thumb.y2);
  const Span thumb = Along(bar, p + kTrackStart, p + kTrackStart + kThumbLength - 1, 2, 14);
  Bevel(thumb.x1, thumb.y1, thumb.x2, thumb.y2, kBevelSunken);
  bar.thumb = static_cast<int16_t>(p);
  MouseShow();
}

bool PointInSpan(const Span& s, int px, int py) {
  return PointIn(s.x1, s.y1, s.x2 - s.x1 + 1, s.y2 - s.y1 + 1, px, py);
}

// An arrow box held down until release; true when released inside it.
bool PressArrow(const Span& box, std::span<const uint8_t> picture) {
  MouseHide();
  Bevel(box.x1, box.y1, box.x2, box.y2, kBevelSunken);
  MouseShow();
  while (MouseButtonDown(PrimaryButton)) vpc::CpuRelax();
  MouseHide();
  PutPicture(box.x1, box.y1, picture);
  MouseShow();
  const ScreenPoint local = MouseLocalPos();
  return PointInSpan(box, local.x, local.y);
}

int PointerAlong(const ScrollBar& bar, const ScreenPoint& p) {
  return bar.vertical != 0 ? p.y - bar.y : p.x - bar.x;
}

}  // namespace

void ScrollInit(int x, int y, int length, bool vertical, int minimum, int maximum,
                int16_t* value, ScrollBar& bar) {
  bar.x = static_cast<int16_t>(x);
  bar.y = static_cast<int16_t>(y);
  bar.length = static_cast<int16_t>(length);
  bar.vertical = vertical ? 1 : 0;
  bar.track_length = static_cast<int16_t>(length - kTrackMargin);
  bar.minimum = static_cast<int16_t>(minimum);
  bar.maximum = static_cast<int16_t>(maximum);
  bar.value = value;
  ClampValue(bar);
  // A track of one pixel (or none) would divide by zero: it counts as two.
  const int steps = std::max(1, bar.track_length - 1);
  bar.value_per_pixel = static_cast<double>(bar.maximum - bar.minimum) / steps;
  if (bar.value_per_pixel == 0) bar.value_per_pixel = kTinyValuePerPixel;
  bar.thumb = static_cast<int16_t>(ThumbOfValue(bar));
}

void ScrollDraw(ScrollBar& bar) {
  const int colour = vpc::GetColor();
  MouseHide();
  if (bar.vertical != 0) {
    Panel(bar.x + 2, bar.y + 2, 13, bar.length - 4, kPanelRaised);
  } else {
    Panel(bar.x + 2, bar.y + 2, bar.length - 4, 13, kPanelRaised);
  }
  const Span first = FirstBox(bar);
  const Span second = SecondBox(bar);
  PutPicture(first.x1, first.y1, FirstArrow(bar));
  PutPicture(second.x1, second.y1, SecondArrow(bar));
  // Each arrow box is set off from the track by a dark and a light line.
  LineAlong(bar, kColourBlack, 2 + kArrowSide);
  LineAlong(bar, kColourHighlight, 3 + kArrowSide);
  LineAlong(bar, kColourBlack, bar.length - 17);
  LineAlong(bar, kColourHighlight, bar.length - 16);
  DrawThumb(bar, bar.thumb);
  vpc::SetColor(colour);
  MouseShow();
}

void ScrollSetValue(int16_t* value, ScrollBar& bar) {
  bar.value = value;
  ClampValue(bar);
  bar.thumb = static_cast<int16_t>(ThumbOfValue(bar));
}

void ScrollSync(ScrollBar& bar) {
  const int colour = vpc::GetColor();
  DrawThumb(bar, ThumbOfValue(bar));
  vpc::SetColor(colour);
}

int ScrollEvent(const EventPoint& point, uint16_t& code, ScrollBar& bar) {
  const Span first = FirstBox(bar);
  const Span second = SecondBox(bar);
  const Span track = Along(bar, kTrackStart, bar.length - kTrackStart - 1, 2, 14);
  const int colour = vpc::GetColor();
  int result = kScrollNone;
  if (PointInSpan(first, point.x, point.y)) {
    code = kEventConsumed;
    if (PressArrow(first, FirstArrow(bar)) && bar.value != nullptr &&
        *bar.value > bar.minimum) {
      --*bar.value;
      result = kScrollDecreased;
      ScrollSync(bar);
    }
  } else if (PointInSpan(second, point.x, point.y)) {
    code = kEventConsumed;
    if (PressArrow(second, SecondArrow(bar)) && bar.value != nullptr &&
        *bar.value < bar.maximum) {
      ++*bar.value;
      result = kScrollIncreased;
      ScrollSync(bar);
    }
  } else if (PointInSpan(track, point.x, point.y)) {
    code = kEventConsumed;
    ScreenPoint last = MouseLocalPos();
    while (MouseButtonDown(PrimaryButton)) {
      const ScreenPoint now = MouseLocalPos();
      if (now.x != last.x || now.y != last.y) {
        DrawThumb(bar, PointerAlong(bar, now) - kThumbCentre);
        last = now;
      } else {
        vpc::CpuRelax();
      }
    }
    if (bar.value != nullptr) {
      const int old_value = *bar.value;
      int v = RoundEven(bar.value_per_pixel * bar.thumb) + bar.minimum;
      v = std::clamp(v, int{bar.minimum}, std::max(int{bar.minimum}, int{bar.maximum}));
      *bar.value = static_cast<int16_t>(v);
      if (v > old_value) result = kScrollDragRose;
      if (v < old_value) result = kScrollDragFell;
    }
  }
  vpc::SetColor(colour);
  return result;
}
