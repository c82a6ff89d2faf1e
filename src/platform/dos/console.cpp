#include "platform/dos/console.h"

#include <cstdio>

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "codepage/cp852.h"
#include "platform/machine/current.h"

namespace vpc {
namespace {

constexpr uint64_t kWriteUs = 5;

void WriteToStdout(std::string_view utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fflush(stdout);
}

}  // namespace

Console::Console(Machine& machine) : machine_(machine) {}

void Console::Write(std::string_view cp852_text) {
  machine_.Spend(kWriteUs);
  const std::string utf8 = codepage::Cp852ToUtf8(cp852_text);
  if (sink_) {
    sink_(utf8);
  } else {
    WriteToStdout(utf8);
  }
}

void ConsoleWrite(std::string_view cp852_text) {
  if (HasCurrent()) {
    if (Console* console = Current().Find<Console>()) {
      console->Write(cp852_text);
      return;
    }
  }
  WriteToStdout(codepage::Cp852ToUtf8(cp852_text));
}

namespace {

// A byte from standard input within `timeout_ms`, or -1.
int ReadByteWithin(int timeout_ms) {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (poll(&input, 1, timeout_ms) <= 0) return -1;
  unsigned char byte = 0;
  return read(STDIN_FILENO, &byte, 1) == 1 ? byte : -1;
}

// Bytes of an escape sequence follow its Esc at once; a lone Esc has nothing behind it.
constexpr int kSequenceGapMs = 30;

}  // namespace

bool Console::input_is_terminal() const {
  return terminal_override_ >= 0 ? terminal_override_ == 1 : isatty(STDIN_FILENO) == 1;
}

bool ConsoleInputIsTerminal() {
  if (HasCurrent()) {
    if (const Console* console = Current().Find<Console>()) return console->input_is_terminal();
  }
  return isatty(STDIN_FILENO) == 1;
}

int ConsoleReadTerminalKey(int timeout_ms) {
  if (isatty(STDIN_FILENO) != 1) return -1;
  // Keys arrive one by one, unechoed, while the wait lasts; the terminal is put back after.
  termios saved{};
  tcgetattr(STDIN_FILENO, &saved);
  termios raw = saved;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  int key = ReadByteWithin(timeout_ms);
  if (key == kConsoleEscape && ReadByteWithin(kSequenceGapMs) >= 0) {
    while (ReadByteWithin(kSequenceGapMs) >= 0) {
    }
    key = -1;
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return key;
}

}  // namespace vpc
