#include "platform/dos/console.h"

#include <cstdio>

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

}  // namespace vpc
