// A picture page: a ".bin" picture in a window, with its button row below when it is wide
// enough.

#include <string>

#include "help/help.h"
#include "help/page_common.h"
#include "help/printing.h"
#include "ui/bevels.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/mouse.h"
#include "ui/pictures.h"
#include "ui/screen.h"
#include "ui/timing.h"
#include "ui/windows.h"

namespace {

// The button row sits this far below the picture; the window grows by the row's height.
constexpr int kButtonRowGap = 6;
// The 6-pixel gap, the 20-pixel buttons and 2 pixels below them.
constexpr int kButtonRowHeight = 28;

// Items of "Dial.men" and "PrnBin.men".
constexpr uint8_t kMenuClose = 1;
constexpr uint8_t kMenuDialogHelp = 2;
constexpr uint8_t kMenuWhatIsThis = 3;
constexpr uint8_t kMenuPrintPicture = 1;
constexpr uint8_t kMenuPrinterSettings = 2;

void PrintPicture(int width, int height) {
  PrinterTest();
  switch (MenuFromFile(SystemDocument(kPrintPictureMenuFile).c_str())) {
    case kMenuPrintPicture:
      // Only the picture is printed, not the button row under it. It is a single page, hence the
      // final true.
      PrintScreenArea(0, 0, width, height, true);
      break;
    case kMenuPrinterSettings:
      PrinterDialog();
      break;
    default:
      break;
  }
}

}  // namespace

void PicturePage(int16_t x, int16_t y, const char* title, const char* path) {
  const std::string own_path = path != nullptr ? path : "";
  int width = 0;
  int height = 0;
  if (!PictureSize(own_path.c_str(), width, height)) {
    ErrorBox(DialogText(StandardText::kFileOpenError), own_path.c_str());
    return;
  }
  const bool buttons = width >= kPictureButtonsMinWidth;
  const int window_height = buttons ? height + kButtonRowHeight : height;
  // A header that claims more than the screen holds is a damaged file: the window's sizes are
  // 16-bit and would wrap.
  // (A window takes its frame, title bar and shadow beside the client area.)
  const int border = CurrentMetrics.border;
  if (width + 2 * border + 8 > MaxX || window_height + CurrentMetrics.title_height + 3 * border + 8 > WorkMaxY) {
    ErrorBox(DialogText(StandardText::kFileError), own_path.c_str());
    return;
  }
  if (!OpenWindow(x, y, static_cast<int16_t>(width), static_cast<int16_t>(window_height), title)) {
    return;
  }
  if (!ShowImageFile(0, 0, own_path.c_str())) ErrorBeep();

  {
    SuspendedHooks hooks;
    const int row_y = height + kButtonRowGap;
    ControlItem table[kPageButtonRowItems];
    SetPageButtonRow(table, row_y, buttons);
    ControlSet controls;
    InitControls(table, kPageButtonRowItems, kOkButton, controls);
    if (buttons) {
      MouseHide();
      Bevel(0, height + 1, width - 1, height + 2, kBevelSunkenDark);
      MouseShow();
      DrawControls(controls);
      DrawPageButtonIcons(row_y);
    }
    EscHint hint;

    uint8_t event = kEventNone;
    uint16_t code = 0;
    EventPoint point;
    do {
      event = GetControlEvent(code, point, controls);
      switch (event) {
        case kEventControl:
          switch (code) {
            case kOkButton:
              RequestClose(event, code);
              break;
            case kPrintButton:
              PrintPicture(width, height);
              break;
            case kDialogHelpButton:
              ShowDialogHelp();
              break;
            case kWhatIsThisButton:
              ShowWhatIsThis();
              break;
            default:
              break;
          }
          break;
        case kEventFunctionKey:
          if (code == 1) ShowDialogHelp();
          break;
        case kEventSecondaryDown:
          switch (MenuFromFile(SystemDocument(kDialogMenuFile).c_str())) {
            case kMenuClose:
              RequestClose(event, code);
              break;
            case kMenuDialogHelp:
              ShowDialogHelp();
              break;
            case kMenuWhatIsThis:
              ShowWhatIsThis();
              break;
            default:
              break;
          }
          break;
        default:
          break;
      }
    } while (!EndControlEvent(event, code, point, controls));
  }
  CloseWindow();
}
