#include "app/shutdown.h"

#include <optional>
#include <string>
#include <vector>

#include "app/messages.h"
#include "app/startup.h"
#include "codepage/cp852.h"
#include "platform/dos/console.h"
#include "platform/dos/dos_host_path.h"
#include "platform/dos/video_bios.h"
#include "platform/machine/current.h"
#include "platform/machine/fatal_error.h"
#include "platform/video/bgi.h"
#include "ui/mouse.h"
#include "ui/paths.h"
#include "ui/windows.h"

const char* ProgramTitle = nullptr;

namespace {

constexpr uint8_t kCtrlBreakVector = 0x1B;
constexpr uint8_t kCtrlCVector = 0x23;
constexpr uint16_t kPicCommandPort = 0x20;
constexpr uint8_t kEndOfInterrupt = 0x20;

constexpr char kLineEnd[] = "\r\n";

vpc::InterruptHandler g_saved_ctrl_break = nullptr;
vpc::InterruptHandler g_saved_ctrl_c = nullptr;
bool g_break_vectors_saved = false;
bool g_shutting_down = false;

// Window files up to this depth are removed after a crash.
constexpr int kFatalRemovedWindowDepth = 32;

// Ctrl-Break: return at once, so it never stops the program.
void IgnoreCtrlBreak() {}

// Ctrl-C: acknowledge the interrupt controller and return.
void IgnoreCtrlC() { vpc::Out8(kPicCommandPort, kEndOfInterrupt); }

void OnQuitRequest(vpc::QuitRequest request) {
  // A request that comes while the shutdown runs waits for it.
  if (g_shutting_down) return;
  if (request == vpc::QuitRequest::kTerminate) ShutDown();
  if (QuitHandler) QuitHandler();
}

// Video modes in which the screen shows text: SetTextMode is not needed there.
bool IsTextMode(uint8_t mode) { return mode == 2 || mode == 3 || mode == 7; }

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

void InstallQuitRequestHandler() { vpc::SetQuitRequestHandler(&OnQuitRequest); }

void InstallFatalErrorExit() {
  // After a crash nothing of the machine may run again, so the report is prepared now and the
  // host only writes it out: its two lines, the window files removed (the first one would
  // refuse the next start), and with a user at a terminal the wait for Esc.
  const std::string report = std::string(messages::kFatalNumber) + std::to_string(kRunTimeErrorCode) + "." +
                             kLineEnd + std::string(messages::kFatalProgram) + "\"" + ProgramName + ".EXE\"" +
                             std::string(messages::kFatalInterrupted) + kLineEnd;
  vpc::SetFatalReport(codepage::Cp852ToUtf8(report), kRunTimeErrorCode, vpc::ConsoleInputIsTerminal());
  std::vector<std::string> removals;
  for (int depth = 1; depth <= kFatalRemovedWindowDepth; ++depth) {
    for (const char* prefix : {"$D", "$G"}) {
      const std::string name = prefix + std::to_string(depth) + ".tmp";
      if (std::optional<std::string> host_path = vpc::DosHostPath(TempPath(name.c_str()))) {
        removals.push_back(std::move(*host_path));
      }
    }
  }
  vpc::SetFatalRemovals(removals);
}

void ShutDown() {
  g_shutting_down = true;
  if (ExitHook) ExitHook();
  CloseAllWindows();
  MouseHideAndReset();
  vpc::CloseGraph();
  RestoreBreakVectors();
  if (!IsTextMode(vpc::BiosGetVideoMode())) vpc::SetTextMode();
  vpc::Halt(0);
}
