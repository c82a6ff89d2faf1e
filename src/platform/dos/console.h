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

 private:
  Machine& machine_;
  Sink sink_;
};

// Writes text to the console of the current machine (to standard output when it has none).
void ConsoleWrite(std::string_view cp852_text);

}  // namespace vpc
