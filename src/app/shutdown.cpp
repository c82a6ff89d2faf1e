#include "app/shutdown.h"

#include <string>

#include "app/messages.h"
#include "app/startup.h"
#include "platform/dos/console.h"
#include "platform/dos/video_bios.h"
#include "platform/machine/current.h"
#include "platform/machine/fatal_error.h"
#include "platform/video/bgi.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/paths.h"
#include "ui/timing.h"
#include "ui/windows.h"

ExitRoutine ExitHook = nullptr;
const char* ProgramTitle = nullptr;

namespace {

constexpr uint8_t kCtrlBreakVector = 0x1B;
constexpr uint8_t kCtrlCVector = 0x23;
constexpr uint16_t kPicCommandPort = 0x20;
constexpr uint8_t kEndOfInterrupt = 0x20;

constexpr uint16_t kFaultBeepHz = 200;
constexpr uint16_t kFaultBeepMs = 200;
constexpr char kLineEnd[] = "\r\n";

vpc::InterruptHandler g_saved_ctrl_break = nullptr;
vpc::InterruptHandler g_saved_ctrl_c = nullptr;
bool g_break_vectors_saved = false;
vpc::FatalErrorHandler g_previous_fatal_handler = nullptr;
volatile bool g_leave_requested = false;

// Ctrl-Break: return at once, so it never stops the program.
void IgnoreCtrlBreak() {}

// Ctrl-C: acknowledge the interrupt controller and return.
void IgnoreCtrlC() { vpc::Out8(kPicCommandPort, kEndOfInterrupt); }

void OnQuitRequest(vpc::QuitRequest request) {
  if (request == vpc::QuitRequest::kTerminate) ShutDown();
  if (QuitHandler) QuitHandler();
}

void OnLeaveRequestWhileReporting(vpc::QuitRequest) { g_leave_requested = true; }

// Video modes in which the screen shows text: CloseGraph is not needed there.
bool IsTextMode(uint8_t mode, bool forty_columns_count) {
  if (mode == 2 || mode == 3 || mode == 7) return true;
  // The fault report also counts the 40-column and CGA modes as not graphical.
  return forty_columns_count && (mode == 1 || mode == 4);
}

void WaitForEsc() {
  // Only with a user at the machine: a headless run (scripts, tests) has nobody to press Esc.
  // Only a terminal can answer; scripts, tests and launchers without one never wait.
  if (!vpc::ConsoleInputIsTerminal()) return;
  FlushKeyboard();
  constexpr int kTerminalPollMs = 50;
  while (!g_leave_requested) {
    if (KeyPressed()) {
      if (ReadKey() == kKeyEsc) break;
    } else if (vpc::ConsoleReadTerminalKey(kTerminalPollMs) == vpc::kConsoleEscape) {
      break;
    } else {
      vpc::CpuRelax();
    }
  }
}

}  // namespace

void InstallBreakHandlers() {
  if (!g_break_vectors_saved) {
    g_saved_ctrl_break = vpc::GetIntVec(kCtrlBreakVector);
    g_saved_ctrl_c = vpc::GetIntVec(kCtrlCVector);
    g_break_vectors_saved = true;
  }
  vpc::SetIntVec(kCtrlBreakVector, &IgnoreCtrlBreak);
  vpc::SetIntVec(kCtrlCVector, &IgnoreCtrlC);
}

void RestoreBreakVectors() {
  if (!g_break_vectors_saved) return;
  vpc::SetIntVec(kCtrlCVector, g_saved_ctrl_c);
  vpc::SetIntVec(kCtrlBreakVector, g_saved_ctrl_break);
  g_break_vectors_saved = false;
}

void InstallQuitRequestHandler() { vpc::Current().SetQuitRequestHandler(&OnQuitRequest); }

void InstallFatalErrorExit() {
  const vpc::FatalErrorHandler current = vpc::GetFatalErrorHandler();
  if (current == &FatalErrorExit) return;
  g_previous_fatal_handler = current;
  vpc::SetFatalErrorHandler(&FatalErrorExit);
}

void ShutDown() {
  if (ExitHook) ExitHook();
  CloseAllWindows();
  MouseHideAndReset();
  vpc::CloseGraph();
  RestoreBreakVectors();
  if (!IsTextMode(vpc::BiosGetVideoMode(), false)) vpc::SetTextMode();
  vpc::Halt(0);
}

void FatalErrorExit() {
  vpc::SetFatalErrorHandler(g_previous_fatal_handler);
  if (!vpc::HasCurrent()) return;
  // From here a request to leave (a signal, the window closed) only ends the wait for Esc: the
  // orderly ShutDown is no longer safe.
  g_leave_requested = false;
  vpc::Current().SetQuitRequestHandler(&OnLeaveRequestWhileReporting);
  // The next start must not take this run for a copy that is still running.
  DeleteFile(TempPath(kSingleInstanceMarker));
  MouseHideAndReset();
  if (!IsTextMode(vpc::BiosGetVideoMode(), true)) {
    vpc::CloseGraph();
    Beep(kFaultBeepHz, kFaultBeepMs);
  }
  vpc::ConsoleWrite(std::string(messages::kFatalNumber) + std::to_string(kRunTimeErrorCode) + "." + kLineEnd +
                    std::string(messages::kFatalProgram) + "\"" + ProgramName + ".EXE\"" +
                    std::string(messages::kFatalInterrupted) + kLineEnd);
  WaitForEsc();
  vpc::Halt(kRunTimeErrorCode);
}
