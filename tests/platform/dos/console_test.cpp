/*
 * Checks that ConsoleWrite delivers text to the machine's Console as UTF-8, turning the single
 * bytes 0x88 and 0xA5 into two-byte letters and leaving control characters as they are.
 */
#include "platform/dos/console.h"

#include <gtest/gtest.h>

namespace vpc {
namespace {

TEST(ConsoleTest, TextArrivesAsUtf8InTheSink) {
  Machine machine;
  Console& console = machine.Add(std::make_unique<Console>(machine));
  std::string out;
  console.SetSink([&](std::string_view text) { out += text; });
  ConsoleWrite("\x07\n");
  // The literal is split because the d would otherwise be read as another hex digit.
  ConsoleWrite(
      "B\x88\xA5"
      "d VGA.\r\n");
  EXPECT_EQ(out,
            "\x07\nB\xC5\x82\xC4\x85"
            "d VGA.\r\n");  // "Błąd VGA."
}

TEST(ConsoleTest, WithoutASinkTextGoesToStandardOutput) {
  Machine machine;
  machine.Add(std::make_unique<Console>(machine));
  ::testing::internal::CaptureStdout();
  ConsoleWrite("Nie przewidziany blad nr: 204.\r\n");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Nie przewidziany blad nr: 204.\r\n");
}

}  // namespace
}  // namespace vpc
