#pragma once
// Text-mode output: what the program writes to the screen before graphics starts and after it
// ends (DOS handles 1 and 2, the fatal-error report). Text arrives in code page 852 and goes to
// the host's standard output as UTF-8, or to a sink that a test or front end sets.

#include <functional>
#include <string_view>

#include "platform/machine/machine.h"

namespace vpc {

class Console final : public Device {
 public:
  using Sink = std::function<void(std::string_view utf8)>;

  explicit Console(Machine& machine);

  // An empty sink sends the text to the host's standard output again.
  void SetSink(Sink sink) { sink_ = std::move(sink); }
  void Write(std::string_view cp852_text);

  // Whether someone can type at the text screen: standard input is a terminal, unless a test
  // or front end says otherwise.
  bool input_is_terminal() const;
  void SetInputIsTerminal(bool terminal) { terminal_override_ = terminal ? 1 : 0; }

 private:
  Machine& machine_;
  Sink sink_;
  int terminal_override_ = -1;  // -1: ask the host
};

// Writes text to the console of the current machine (to standard output when it has none).
void ConsoleWrite(std::string_view cp852_text);

// Text-mode keyboard: the host terminal, when standard input is one. Scripts, tests and
// launchers without a terminal have none, so nothing waits on them.
bool ConsoleInputIsTerminal();
// The next key typed on the terminal, waiting at most `timeout_ms`: its byte, kConsoleEscape
// for a lone Esc (escape sequences of other keys are read whole and ignored), or -1 for none.
inline constexpr int kConsoleEscape = 27;
int ConsoleReadTerminalKey(int timeout_ms);

}  // namespace vpc
