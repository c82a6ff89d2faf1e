// A text page: the visible lines of a ".hyp" or ".txt" file in a window, with its links, its
// scroll bar and page buttons when the file is longer than the page, and its button row.

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "help/help.h"
#include "help/page_common.h"
#include "help/printing.h"
#include "help/text_view.h"
#include "pictures/builtin_pictures.h"
#include "platform/machine/current.h"
#include "platform/video/bgi.h"
#include "ui/bevels.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/timing.h"
#include "ui/windows.h"

namespace {

// Window widths with and without the scroll bar; the window is 31 pixels higher than the text.
constexpr int kScrollingWidth = 389;
constexpr int kPlainWidth = 380;
constexpr int kWindowExtraHeight = 31;

// The text area: a white band with one 13-pixel row per visible line.
constexpr int kTextLeft = 4;
constexpr int kTextRight = 371;
constexpr int kTextTop = 4;
constexpr int kLineHeight = 13;
constexpr int kTextX = 6;
// From x = 6 the text may reach pixel 367, still inside the band's right edge at 371.
constexpr int kTextWidth = 362;
// At the fixed pitch of 6 pixels, 60 characters take 360 of the 362 available.
constexpr size_t kMaxVisibleCharacters = 60;
// The font's fixed pitch: a link's icon stands over the blanks at its column.
constexpr int kColumnPitch = 6;
constexpr int kLinkSide = 11;
// Text drawn on the white band keeps its outlines light.
constexpr uint8_t kPageShadowColour = 3;

// The scroll bar and the two page buttons right of the text.
constexpr int kScrollX = 372;
constexpr int kPageButtonX = 374;
constexpr int kPageButtonSide = 13;

// Button numbers after the row of four.
constexpr int kPageUpButton = 5;
constexpr int kPageDownButton = 6;
// Also the size of the control table: the row's four buttons followed by the two page buttons.
constexpr int kButtonCount = 6;

// A link opens 15 pixels up and left of the pointer.
constexpr int kLinkWindowOffset = 15;

// Items of "DialBig.men", "Dial.men", "PrnHyp.men" and "PrnHyp2.men".
constexpr uint8_t kBigMenuClose = 1;
constexpr uint8_t kBigMenuPageDown = 2;
constexpr uint8_t kBigMenuPageUp = 3;
constexpr uint8_t kBigMenuDialogHelp = 4;
constexpr uint8_t kBigMenuWhatIsThis = 5;
// The short menu numbers its items differently: 2 is page down in the big menu but dialog help
// here, so the two switches need their own constants.
constexpr uint8_t kMenuClose = 1;
constexpr uint8_t kMenuDialogHelp = 2;
constexpr uint8_t kMenuWhatIsThis = 3;
constexpr uint8_t kPrintAllPages = 1;
constexpr uint8_t kPrintVisiblePage = 2;
constexpr uint8_t kPrintPagesSettings = 3;
// Here the printer settings are item 2, while in the menu for longer files they are item 3.
constexpr uint8_t kPrintOnlyPage = 1;
constexpr uint8_t kPrintPageSettings = 2;

bool Has(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Width of a page line as it will be drawn, with "~" counted bold (an upper bound).
int LineWidth(std::string_view text) {
  uint8_t style = DefaultStyle;
  // These two marks replace the default style instead of adding to it, so they must be handled
  // before bold and fixed are added.
  if (Has(text, "\\m") || Has(text, "\\n")) style = 0;
  if (Has(text, "\\b")) style |= kStyleBold;
  if (Has(text, "\\m")) style |= kStyleFixed;
  const bool emphasis = Has(text, "~") || Has(text, "\xAA");
  // The whole line is measured bold even if only one word is emphasised. The result may be too
  // wide but not too narrow, so a cut line still fits. A style already bold or fixed is left as it
  // is.
  if (emphasis && (style & (kStyleBold | kStyleFixed)) == 0) style |= kStyleBold;
  // Markup takes no room on the screen, so only the stripped text is measured.
  return TextWidth(static_cast<TextStyle>(style & kStyleEffectMask), StripMarkup(text));
}

// The text of a slot as drawn: at most 60 visible characters, and never wider than the text
// area (painted glyphs are not clipped, so a line in a wider font is cut to the width too).
std::string VisibleText(const char* slot_text) {
  // Bytes come off the end of the raw text, and the stripped text is measured again after each
  // one, because removing part of a mark can change the style or leave the visible length as it
  // was.
  std::string text = slot_text;
  while (!text.empty() && StripMarkup(text).size() > kMaxVisibleCharacters) text.pop_back();
  while (!text.empty() && LineWidth(text) > kTextWidth) text.pop_back();
  return text;
}

std::span<const uint8_t> LinkIcon(LinkKind kind) {
  switch (kind) {
    case LinkKind::kPicture:
      return PictureLinkIcon;
    case LinkKind::kMenu:
      return MenuLinkIcon;
    // kNone would end up here too, but DrawPage asks for an icon only when the slot has a link.
    default:
      return TextLinkIcon;
  }
}

void PutPicture(int x, int y, std::span<const uint8_t> picture) {
  vpc::PutImage(x, y, picture.data(), picture.size(), vpc::kCopyPut);
}

// The window of one text page. Open must succeed before Run, since it draws the page and fills the
// control sets and the scroll bar that Run uses. The view is held by reference and must outlive
// the object. The scroll bar is given the address of bar_value_, so the object must stay where it
// is once opened.
class TextPageWindow {
 public:
  TextPageWindow(int16_t x, int16_t y, const char* title, const char* path, HelpTextView& view)
      : x_(x),
        y_(y),
        title_(title),
        directory_(SplitDocumentPath(path).directory),
        view_(view),
        h_(kLineHeight * view.visible_lines() + 2) {}

  bool Open() {
    const int width = view_.scrollable() ? kScrollingWidth : kPlainWidth;
    // With 19 lines the text area is 13 * 19 + 2 = 249 pixels high and the window 280.
    if (!OpenWindow(x_, y_, static_cast<int16_t>(width),
                    static_cast<int16_t>(h_ + kWindowExtraHeight), title_.c_str())) {
      // No window exists in this case, so the caller must not call CloseWindow.
      return false;
    }
    DrawFrame();
    DrawPage();
    return true;
  }

  void Run() {
    EscHint hint;
    uint8_t event = kEventNone;
    uint16_t code = 0;
    EventPoint point;
    do {
      event = GetControlEvent(code, point, controls_);
      switch (event) {
        case kEventPrimaryDown:
          // Press may change code to kEventConsumed, which tells EndControlEvent below that the
          // press has already been used.
          Press(point, code);
          break;
        case kEventSecondaryDown:
          if (RightButtonMenu()) RequestClose(event, code);
          break;
        case kEventFunctionKey:
          if (code == 1) DialogHelpPicture();
          break;
        case kEventExtendedKey:
          PagingKey(code);
          break;
        case kEventControl:
          if (Button(code)) RequestClose(event, code);
          break;
        default:
          break;
      }
    } while (!EndControlEvent(event, code, point, controls_));
  }

 private:
  // Draws what stays the same while the page scrolls and sets up the buttons and the bar. It runs
  // once; DrawPage repeats only the text and links.
  void DrawFrame() {
    const bool scrollable = view_.scrollable();
    MouseHide();
    Bevel(kTextLeft - 1, kTextTop - 1, kTextRight + 1, h_ + 3, kBevelSunken);
    if (scrollable) {
      Bevel(kPageButtonX - 1, h_ - 27, kPageButtonX + kPageButtonSide, h_ + 2, kBevelSunken);
    }
    MouseShow();

    ControlItem table[kButtonCount];
    SetPageButtonRow(table, h_ + 9, true);
    // In a short file the page buttons stay in the table as empty items, so all six numbers remain
    // valid.
    const uint8_t page_kind = scrollable ? kControlFlatButton : kControlEmpty;
    // Button numbers count from 1 and table places from 0, hence the subtraction.
    table[kPageUpButton - 1] = ControlItem{kPageButtonX,    static_cast<int16_t>(h_ - 26),
                                           kPageButtonSide, kPageButtonSide,
                                           nullptr,         page_kind};
    table[kPageDownButton - 1] = ControlItem{kPageButtonX,    static_cast<int16_t>(h_ - 11),
                                             kPageButtonSide, kPageButtonSide,
                                             nullptr,         page_kind};
    InitControls(table, kButtonCount, kOkButton, controls_);
    DrawControls(controls_);
    DrawPageButtonIcons(h_ + 9);
    if (scrollable) {
      MouseHide();
      // Drawn after DrawControls so that the arrows lie on the button faces, one pixel in from the
      // edge.
      PutPicture(kPageButtonX + 1, h_ - 25, PageUpPicture);
      PutPicture(kPageButtonX + 1, h_ - 10, PageDownPicture);
      MouseShow();
      // The value must be set before ScrollInit and ScrollDraw, which work from its address. It
      // holds the number of the first visible line, from 1 to last_top.
      bar_value_ = static_cast<int16_t>(view_.top());
      ScrollInit(kScrollX, kTextTop, h_ - 32, true, 1, view_.last_top(), &bar_value_, bar_);
      ScrollDraw(bar_);
    }
  }

  void DrawPage() {
    // The shadow colour and fill style are shared drawing state; both are saved here and put back
    // at the end. The drawing colour is not saved but left black.
    const uint8_t shadow = ShadowColour;
    ShadowColour = kPageShadowColour;
    vpc::FillSettingsType fill{};
    vpc::GetFillSettings(fill);
    MouseHide();
    vpc::SetColor(kColourHighlight);
    // One light row above the first line, whose own band starts a pixel lower.
    vpc::Line(kTextLeft, kTextTop, kTextRight, kTextTop);
    vpc::SetFillStyle(vpc::kSolidFill, kColourHighlight);
    // One place for each visible line, so a control number found in links_ is also the slot
    // number. Lines without a link keep their place for that reason; packing the table would open
    // the wrong link. The visible lines must not exceed kMaxControls.
    ControlItem links[kMaxControls] = {};
    bool any_link = false;
    for (int i = 1; i <= view_.visible_lines(); ++i) {
      const PageSlot& slot = view_.slot(i);
      const int y = kTextTop + 1 + kLineHeight * (i - 1);
      // Clears the full row first, so nothing remains of a longer line or an icon shown there
      // before.
      vpc::Bar(kTextLeft, y, kTextRight, y + kLineHeight - 1);
      DrawMarkupText(kTextX, y - 1, kTextWidth, VisibleText(slot.text.data()));
      if (slot.link.kind != LinkKind::kNone) {
        // Columns count from 1 and the text starts at x = 6, so no offset is needed: column 1
        // gives 6 and column 5 gives 30. This fits only text drawn at the 6-pixel pitch.
        const int x = kColumnPitch * slot.link.column;
        PutPicture(x, y, LinkIcon(slot.link.kind));
        links[i - 1] = ControlItem{
            static_cast<int16_t>(x + 1), static_cast<int16_t>(y + 1), kLinkSide, kLinkSide, nullptr,
            kControlFrameButton};
        any_link = true;
      }
    }
    MouseShow();
    vpc::SetFillStyle(fill.pattern, fill.color);
    vpc::SetColor(kColourBlack);
    ShadowColour = shadow;
    // Reset even when the new lines hold no link; otherwise a press would still find links that
    // have scrolled away.
    links_ = ControlSet{};
    if (any_link) InitControls(links, view_.visible_lines(), 1, links_);
  }

  void Moved() {
    // For moves that did not come from the bar: the bar's value follows the view before the text
    // is redrawn. Press goes the other way, from the bar to the view.
    if (view_.scrollable()) {
      bar_value_ = static_cast<int16_t>(view_.top());
      ScrollSync(bar_);
    }
    DrawPage();
  }

  void PageDown() {
    // A view that cannot move answers false, and nothing is redrawn.
    if (view_.PageDown()) Moved();
  }
  void PageUp() {
    if (view_.PageUp()) Moved();
  }

  void Press(const EventPoint& point, uint16_t& code) {
    if (view_.scrollable()) {
      // The bar is asked first. If it takes the press, bar_value_ already holds the new top line,
      // so DrawPage is enough and the bar needs no ScrollSync.
      ScrollEvent(point, code, bar_);
      if (code == kEventConsumed) {
        if (view_.SetTop(bar_value_)) DrawPage();
        return;
      }
    }
    const int link = ControlAt(point, links_);
    if (link == 0) return;
    // Marked as used even if the link is not opened in the end, so the press is not handled again
    // as something else.
    code = kEventConsumed;
    // The link opens when the button comes up on it, as a button would.
    while (MouseButtonDown(PrimaryButton)) vpc::CpuRelax();
    // The position is read again after the release, in window coordinates like the controls.
    // Moving off the link before letting go cancels it.
    const ScreenPoint local = MouseLocalPos();
    if (ControlAt(EventPoint{local.x, local.y}, links_) != link) return;
    OpenLink(view_.slot(link).link);
  }

  void OpenLink(const HelpLink& link) {
    // Targets are relative to this page: "inny.hyp" in a page from "SYSDIR\" becomes
    // "SYSDIR\inny.hyp".
    const std::string target = directory_ + link.target.data();
    // The new window is placed on the screen, so this takes the screen position and not the local
    // one used to find the link.
    const ScreenPoint pointer = MouseGetPos();
    // The linked document gets this page's title. The call returns when that document is closed,
    // and this page's loop then goes on.
    ShowDocument(static_cast<int16_t>(pointer.x - kLinkWindowOffset),
                 static_cast<int16_t>(pointer.y - kLinkWindowOffset), kLinkPageHeight,
                 title_.c_str(), target.c_str());
  }

  // True when the menu asked to close the page.
  bool RightButtonMenu() {
    // Only a page that scrolls gets the menu with the paging items.
    if (view_.scrollable()) {
      switch (MenuFromFile(SystemDocument(kDialogBigMenuFile).c_str())) {
        case kBigMenuClose:
          return true;
        case kBigMenuPageDown:
          PageDown();
          break;
        case kBigMenuPageUp:
          PageUp();
          break;
        case kBigMenuDialogHelp:
          DialogHelpPicture();
          break;
        case kBigMenuWhatIsThis:
          ShowWhatIsThis();
          break;
        default:
          break;
      }
      return false;
    }
    switch (MenuFromFile(SystemDocument(kDialogMenuFile).c_str())) {
      case kMenuClose:
        return true;
      case kMenuDialogHelp:
        DialogHelpPicture();
        break;
      case kMenuWhatIsThis:
        ShowWhatIsThis();
        break;
      default:
        break;
    }
    return false;
  }

  void PagingKey(uint16_t scan) {
    // When the whole file is visible there is no scroll bar to keep in step and nowhere to move.
    if (!view_.scrollable()) return;
    switch (scan) {
      case kScanPageDown:
        PageDown();
        break;
      case kScanPageUp:
        PageUp();
        break;
      case kScanHome:
        if (view_.Home()) Moved();
        break;
      case kScanEnd:
        if (view_.End()) Moved();
        break;
      default:
        break;
    }
  }

  // True when the button closes the page.
  bool Button(uint16_t n) {
    // The numbers follow the order of the table built in DrawFrame.
    switch (n) {
      case kOkButton:
        return true;
      case kPrintButton:
        Print();
        break;
      case kDialogHelpButton:
        DialogHelpPicture();
        break;
      case kWhatIsThisButton:
        ShowWhatIsThis();
        break;
      case kPageUpButton:
        PageUp();
        break;
      case kPageDownButton:
        PageDown();
        break;
      default:
        break;
    }
    return false;
  }

  // Inside this class the name means this method and hides the built-in icon of the same name.
  // PicturePage is called directly, at this page's own corner, so the picture counts neither in
  // HelpDepth nor in HelpNesting.
  void DialogHelpPicture() {
    PicturePage(x_, y_, DialogText(StandardText::kHelp), SystemDocument(kDialogHelpFile).c_str());
  }

  bool PrintVisiblePage(bool last) {
    // Prints what is on the screen, so the page must be drawn first. The area is 371 - 4 + 1 = 368
    // pixels wide and leaves out the scroll bar and the buttons.
    return PrintScreenArea(kTextLeft, kTextTop, kTextRight - kTextLeft + 1, h_, last);
  }

  void Print() {
    PrinterTest();
    // With everything visible there is no choice between all pages and the visible one, so a
    // shorter menu is used.
    if (!view_.scrollable()) {
      switch (MenuFromFile(SystemDocument(kPrintPageMenuFile).c_str())) {
        case kPrintOnlyPage:
          PrintVisiblePage(true);
          break;
        case kPrintPageSettings:
          PrinterDialog();
          break;
        default:
          break;
      }
      return;
    }
    switch (MenuFromFile(SystemDocument(kPrintPagesMenuFile).c_str())) {
      case kPrintAllPages:
        PrintAllPages();
        break;
      case kPrintVisiblePage:
        PrintVisiblePage(true);
        break;
      case kPrintPagesSettings:
        PrinterDialog();
        break;
      default:
        break;
    }
  }

  // Every page from line 1, each one drawn and printed in turn; the page shown before comes
  // back at the end.
  void PrintAllPages() {
    const int remembered = view_.top();
    const int n = view_.visible_lines();
    // Rounds up so that a partly filled last page counts: 40 lines at 19 to a page give 2 + 1 = 3.
    const int pages = view_.line_count() / n + (view_.line_count() % n != 0 ? 1 : 0);
    view_.ShowFrom(1);
    DrawPage();
    // The argument is true only on the last page. A false result ends the printing, and the
    // remaining pages are not tried.
    if (PrintVisiblePage(pages == 1)) {
      for (int page = 2; page <= pages; ++page) {
        view_.ShowFrom(view_.top() + n);
        DrawPage();
        if (!PrintVisiblePage(page == pages)) break;
      }
    }
    // Also reached when printing stopped early. bar_value_ was not touched meanwhile, so the bar
    // still matches the restored page.
    view_.ShowFrom(remembered);
    DrawPage();
  }

  // The corner as the caller gave it, kept because the dialog help picture opens at the same
  // place.
  const int16_t x_;
  const int16_t y_;
  const std::string title_;
  const std::string directory_;
  HelpTextView& view_;
  const int h_;  // height of the text area
  ControlSet controls_;
  // Rebuilt by each DrawPage; its numbers are those of the visible lines.
  ControlSet links_;
  ScrollBar bar_;
  int16_t bar_value_ = 1;
};

}  // namespace

void TextPage(int16_t x, int16_t y, int16_t height, const char* title, const char* path) {
  // Copied because TextPage can be called directly, and a caller's string may lie in a buffer that
  // is reused while the page is open.
  const std::string own_path = path != nullptr ? path : "";
  const std::string own_title = title != nullptr ? title : "";
  HelpTextView view;
  // The file is opened before the window, whose width and height depend on the number of visible
  // lines and on whether the file needs scrolling.
  switch (view.Open(own_path.c_str(), PageVisibleLines(height))) {
    case HelpTextView::OpenResult::kFileError:
      ErrorBox(DialogText(StandardText::kFileOpenError), own_path.c_str());
      return;
    case HelpTextView::OpenResult::kNoMemory: {
      const char* const lines[] = {DialogText(StandardText::kNoMemory)};
      MessageBox(0, DialogText(StandardText::kErrorTitle), lines, 0);
      return;
    }
    case HelpTextView::OpenResult::kOk:
      break;
  }
  // Declared after the view, so it is destroyed first and its reference stays valid throughout.
  TextPageWindow window(x, y, own_title.c_str(), own_path.c_str(), view);
  if (!window.Open()) return;
  window.Run();
  // The file has to stay open until Run returns, because paging and printing go on using the view.
  view.Close();
  CloseWindow();
}
