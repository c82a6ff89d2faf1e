/*
 * Both entry points hand their table of lines to one routine, which draws them on a raised panel,
 * adds the common closing line, beeps and waits. Ending the program is left to the caller.
 */
#include "app/refusal_screens.h"

#include <span>

#include "app/messages.h"
#include "platform/machine/current.h"
#include "platform/video/bgi.h"
#include "ui/bevels.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/timing.h"

namespace {

constexpr int kFrameWidth = 450;
constexpr int kFrameHeight = 300;

volatile bool g_leave_requested = false;

void OnQuitRequest(vpc::QuitRequest) { g_leave_requested = true; }

void WaitForKeyOrButton() {
  // A request to leave (the window closed, the end of a script) ends the wait too.
  const vpc::QuitRequestHandler previous = vpc::GetQuitRequestHandler();
  // Cleared before the handler goes in, so a request that arrives right after the installation is
  // not lost.
  g_leave_requested = false;
  vpc::SetQuitRequestHandler(&OnQuitRequest);
  while (!g_leave_requested && !KeyPressed() && !MouseButtonDown(PrimaryButton)) vpc::CpuRelax();
  // Takes the key that ended the wait; after a button or a request to leave there may be none to
  // read.
  if (KeyPressed()) ReadKey();
  vpc::SetQuitRequestHandler(previous);
}

void ShowRefusal(std::span<const messages::ScreenLine> lines) {
  SetPalette16(DefaultScheme);
  // Centres the frame: with MaxX 639 and MaxY 479 its corner is (94, 89), and the line coordinates
  // count from there.
  vpc::SetViewPort((MaxX - kFrameWidth) / 2, (MaxY - kFrameHeight) / 2, MaxX, MaxY, false);
  RaisedPanel(0, 0, kFrameWidth, kFrameHeight);
  DefaultStyle = 0;
  const int width = MaxX + 1;
  for (const messages::ScreenLine& line : lines) DrawMarkupText(line.x, line.y, width, Cp852(line.text));
  const messages::ScreenLine& last = messages::kCannotContinue;
  DrawMarkupText(last.x, last.y, width, Cp852(last.text));
  ErrorBeep();
  WaitForKeyOrButton();
}

}  // namespace

void ShowSingleInstanceRefusal() { ShowRefusal(messages::kSingleInstance); }

void ShowMouseRefusal() { ShowRefusal(messages::kNoMouse); }
