// The hint line under the desktop's icons: the green bullet and the hint of the icon under the
// pointer, or the credit line when the pointer is on none.

#include "app/desktop.h"
#include "app/desktop_layout.h"
#include "pictures/builtin_pictures.h"
#include "platform/video/bgi.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/text.h"

namespace {

constexpr int kBulletX = 5;
constexpr int kBulletY = 132;
constexpr int kHintX1 = 17;
constexpr int kHintY1 = 129;
constexpr int kHintX2 = 389;
constexpr int kHintY2 = 142;
// Style 2 (shadowed, colour 0): drawn in PlainColour, which picks the hint's colour.
constexpr TextStyle kHintStyle = 2;
constexpr uint8_t kIconHintColour = 0;
constexpr uint8_t kCreditColour = 1;

}  // namespace

void ShowDesktopHint(int n) {
  MouseHide();
  vpc::PutImage(kBulletX, kBulletY, GreenBallPicture.data(), GreenBallPicture.size(), vpc::kCopyPut);
  if (n != DesktopHintShown && n >= 0 && n <= kDesktopIconCount) {
    // The desktop's own fill setting (its window's default) is this one.
    vpc::SetFillStyle(vpc::kSolidFill, kColourFace);
    vpc::Bar(kHintX1, kHintY1, kHintX2, kHintY2);
    const uint8_t plain = PlainColour;
    PlainColour = n >= 1 ? kIconHintColour : kCreditColour;
    DrawText(kHintStyle, kHintX1, kHintY1, n >= 1 ? DesktopIconHint(n) : DesktopCreditLine());
    PlainColour = plain;
    DesktopHintShown = static_cast<uint8_t>(n);
  }
  MouseShow();
}
