#include "platform/machine/fatal_error.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>

namespace vpc {
namespace {

// Everything the signal handler reads lives in fixed storage: the handler may neither allocate
// nor take a lock. A change first clears `ready`, so a crash during the change finds either
// the old contents marked ready or nothing.
constexpr size_t kReportBytes = 1024;
constexpr size_t kRemovalCount = 128;
constexpr size_t kPathBytes = 4096;
constexpr size_t kFinisherCount = 8;

struct Report {
  std::atomic<bool> ready{false};
  char text[kReportBytes] = {};
  size_t length = 0;
  int exit_code = 0;
  bool wait_for_esc = false;
  char removals[kRemovalCount][kPathBytes] = {};
  std::atomic<size_t> removal_count{0};
};
Report g_report;

struct Finisher {
  std::atomic<FatalFinisher> routine{nullptr};
  std::atomic<void*> context{nullptr};
};
std::array<Finisher, kFinisherCount> g_finishers;

constexpr unsigned char kEsc = 27;

void WriteAll(int fd, const char* data, size_t length) {
  while (length > 0) {
    const ssize_t n = write(fd, data, length);
    if (n <= 0) return;
    data += n;
    length -= static_cast<size_t>(n);
  }
}

void WaitForEscAtTerminal() {
  if (!isatty(STDIN_FILENO)) return;
  termios saved{};
  const bool raw = tcgetattr(STDIN_FILENO, &saved) == 0;
  if (raw) {
    termios keys = saved;
    keys.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    keys.c_cc[VMIN] = 1;
    keys.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &keys);
  }
  unsigned char byte = 0;
  // Ends at Esc, at the end of the input, or when a signal (a terminate request) interrupts it.
  while (read(STDIN_FILENO, &byte, 1) == 1 && byte != kEsc) {
  }
  if (raw) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

}  // namespace

void SetFatalReport(std::string_view utf8_text, int exit_code, bool wait_for_esc) {
  g_report.ready.store(false);
  g_report.length = std::min(utf8_text.size(), kReportBytes);
  std::memcpy(g_report.text, utf8_text.data(), g_report.length);
  g_report.exit_code = exit_code;
  g_report.wait_for_esc = wait_for_esc;
  g_report.ready.store(true);
}

void SetFatalRemovals(const std::vector<std::string>& host_paths) {
  g_report.removal_count.store(0);
  size_t count = 0;
  for (const std::string& path : host_paths) {
    if (count == kRemovalCount) break;
    if (path.empty() || path.size() >= kPathBytes) continue;
    std::memcpy(g_report.removals[count], path.c_str(), path.size() + 1);
    ++count;
  }
  g_report.removal_count.store(count);
}

void ClearFatalReport() {
  g_report.ready.store(false);
  g_report.removal_count.store(0);
}

bool HasFatalReport() { return g_report.ready.load(); }

void AddFatalFinisher(FatalFinisher finisher, void* context) {
  for (Finisher& slot : g_finishers) {
    if (slot.routine.load() == nullptr) {
      slot.context.store(context);
      slot.routine.store(finisher);
      return;
    }
  }
}

void RemoveFatalFinisher(void* context) {
  for (Finisher& slot : g_finishers) {
    if (slot.context.load() == context) {
      slot.routine.store(nullptr);
      slot.context.store(nullptr);
    }
  }
}

void RunFatalReport(int signal_number) {
  const size_t removals = g_report.removal_count.load();
  for (size_t i = 0; i < removals; ++i) unlink(g_report.removals[i]);
  for (Finisher& slot : g_finishers) {
    if (FatalFinisher routine = slot.routine.load()) routine(slot.context.load());
  }
  if (!g_report.ready.load()) {
    WriteAll(STDERR_FILENO, "wertolan2: ", 11);
    const char* name = sigdescr_np(signal_number);
    if (name != nullptr) WriteAll(STDERR_FILENO, name, std::strlen(name));
    WriteAll(STDERR_FILENO, "\n", 1);
    // Without a report the process ends by the signal itself, as it would without a handler.
    signal(signal_number, SIG_DFL);
    raise(signal_number);
    _exit(128 + signal_number);
  }
  WriteAll(STDOUT_FILENO, g_report.text, g_report.length);
  if (g_report.wait_for_esc) WaitForEscAtTerminal();
  _exit(g_report.exit_code);
}

}  // namespace vpc
