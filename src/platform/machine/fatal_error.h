#pragma once
// The program's last-resort path after a crash. A fatal signal (a bad memory access, an
// arithmetic fault, an abort) can interrupt the machine anywhere, halfway through an update of
// its event list, a device or a lock, so nothing of the machine may run after it. The program
// therefore prepares its report in advance, and the host's signal handler only carries it out
// with calls that are safe at any moment: it writes the report, removes the prepared files,
// finishes the captures, waits for Esc at a terminal when asked, and ends the process.

#include <string>
#include <string_view>
#include <vector>

namespace vpc {

// The report: UTF-8 text for standard output, the exit code, and whether to wait for Esc when
// standard input is a terminal. Replaces an earlier report.
void SetFatalReport(std::string_view utf8_text, int exit_code, bool wait_for_esc);
// Host files to remove after a crash (at most 128 of up to 4095 bytes each); replaces the
// earlier list.
void SetFatalRemovals(const std::vector<std::string>& host_paths);
// Forgets the report and the removals (a crash then only names its signal).
void ClearFatalReport();
bool HasFatalReport();

// A capture the host must finish after a crash, with calls that are safe in a signal handler
// only (it may not lock, allocate or use stdio). At most 8 are registered at once.
using FatalFinisher = void (*)(void* context);
void AddFatalFinisher(FatalFinisher finisher, void* context);
void RemoveFatalFinisher(void* context);

// Carries out the prepared report and ends the process with its code; without a report, names
// `signal_number` on standard error and ends with 128 + it. Safe inside a signal handler.
[[noreturn]] void RunFatalReport(int signal_number);

}  // namespace vpc
