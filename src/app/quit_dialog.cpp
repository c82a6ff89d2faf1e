// The "Koniec" question: OK ends the program, "Anuluj" (or Esc, or the close box) goes back.

#include "app/quit_dialog.h"

#include <cstring>
#include <string>

#include "app/messages.h"
#include "app/shutdown.h"
#include "sound/playback_engine.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/events.h"
#include "ui/mouse.h"
#include "ui/paths.h"
#include "ui/pictures.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace {

constexpr int16_t kQuitWidth = 240;
constexpr int16_t kQuitHeight = 70;
constexpr size_t kMessageLength = 46;
constexpr int kMessageX = 39;
constexpr int kMessageY = 9;
constexpr int kPictureX = 3;
constexpr int kPictureY = 6;
constexpr int kOkButton = 1;
constexpr int kCancelButton = 2;

// The question, also shown as the status hint. The hint box keeps a pointer to its text, so
// the text lives in a buffer of its own that is rewritten in place, never moved.
char g_message[kMessageLength + 1] = {};

const char* BuildMessage() {
  std::string message = Cp852("Naciśnięcie OK zakończy ");
  if (ProgramTitle != nullptr) message += ProgramTitle;
  message += '.';
  if (message.size() > kMessageLength) message.resize(kMessageLength);
  std::memcpy(g_message, message.c_str(), message.size() + 1);
  return g_message;
}

}  // namespace

void QuitDialog() {
  // While the question is open a second request to leave ends the program at once.
  const QuitRoutine previous_handler = QuitHandler;
  QuitHandler = &ShutDown;

  const char* message = BuildMessage();
  if (!OpenWindow(kCentred, kCentred, kQuitWidth, kQuitHeight, "Koniec")) ShutDown();
  const char* previous_hint = SetStatusHint(message);
  MouseHide();
  DrawText(0, kMessageX, kMessageY, message);
  MouseShow();
  ShowImageFile(kPictureX, kPictureY, ExeSubPath("SYSDIR\\", "_stop.bin"));

  const ControlItem buttons[] = {
      {20, 44, 90, 0, DialogText(StandardText::kOk), kControlTextButton},
      {130, 44, 90, 0, DialogText(StandardText::kCancel), kControlTextButton},
  };
  ControlSet set;
  InitControls(buttons, 2, kOkButton, set);
  DrawControls(set);

  bool confirmed = false;
  uint16_t code = 0;
  EventPoint point;
  uint8_t event = kEventNone;
  do {
    event = GetControlEvent(code, point, set);
    if (event == kEventControl && (code == kOkButton || code == kCancelButton)) {
      confirmed = code == kOkButton;
      // Either button closes the window like Esc.
      event = kEventClose;
      code = kCloseByEsc;
    }
  } while (!EndControlEvent(event, code, point, set));

  QuitHandler = previous_handler;
  CloseWindow();
  SetStatusHint(previous_hint);
  if (confirmed) {
    WaitSoundEnd();  // a confirmed quit lets the last effect finish
    ShutDown();
  }
}
