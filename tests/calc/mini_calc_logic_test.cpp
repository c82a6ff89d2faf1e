#include "calc/mini_calc_logic.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Types `keys` ("<" is Backspace, "\r" Enter) into a fresh calculator.
MiniCalcState Type(const std::string& keys) {
  MiniCalcState state;
  MiniClear(state);
  for (char c : keys) ProcessMiniKey(state, c == '<' ? kMiniBackspace : static_cast<uint8_t>(c));
  return state;
}

// The shown number as the display reads it: the sign (if "-") and the text, or "Error".
std::string Shown(const MiniCalcState& state) {
  if (state.mode == kMiniError) return "Error";
  return (state.sign == '-' ? "-" : "") + state.text;
}

struct KeysCase {
  const char* keys;
  const char* shown;
};

TEST(MiniCalcKeys, ImmediateExecutionPercentSignAndEntry) {
  const KeysCase cases[] = {
      {"5+3=", "8"},
      {"5+3==", "8"},                // "=" again changes nothing
      {"2+3*4=", "20"},              // no precedence
      {"2*3+4=", "10"},
      {"200+10%", "220"},            // percent of the accumulator for a sum
      {"200-10%", "180"},
      {"50*10%", "5"},               // a plain hundredth for a product
      {"50/10%", "500"},
      {"1/3=", "0.3333333333"},      // 10 decimals, then cut to 13 characters
      // The accumulator takes the number as shown (10 decimals), as a pocket calculator's
      // display register does: 0.6666666667 * 3.
      {"2/3*3=", "2.0000000001"},
      {"0.1+0.2=", "0.3"},
      {"7\r", "7"},                  // Enter acts as "="
      {"5+*2=", "10"},               // two operators in a row: the second replaces the first
      {"9-12=", "-3"},
      {"5+3=M", "-8"},               // the sign of a shown result
      {"5+3=M+1=", "-7"},            // the next operator continues from the negated value
      {"12M", "-12"},
      {"12MM", "12"},
      {"7<", "0"},                   // Backspace on a single digit leaves "0"
      {"123<", "12"},
      {"5+3=<", "0"},                // Backspace after a result starts a new entry
      {"5+3=.", "0."},
      {"1..5", "1.5"},               // a second point is ignored
      {",5", "0.5"},
      {"00007", "7"},
      {"12345678901234", "1234567890123"},  // the 14th character is dropped
      {"123456789012.3", "123456789012."},  // the point needs room too
      {"5c", "0"},
      {"5m", "-5"},
      {"5_", "-5"},
      {"0.00000000001M/1=", "-0"},   // a tiny negative result keeps its sign
  };
  for (const KeysCase& c : cases) EXPECT_EQ(Shown(Type(c.keys)), c.shown) << c.keys;
}

TEST(MiniCalcKeys, ErrorStateAndItsOnlyWayOut) {
  MiniCalcState state = Type("5/0=");
  EXPECT_EQ(state.mode, kMiniError);
  for (char c : std::string("123+=.M<%")) ProcessMiniKey(state, static_cast<uint8_t>(c));
  EXPECT_EQ(state.mode, kMiniError) << "every key but C does nothing";
  ProcessMiniKey(state, 'C');
  EXPECT_EQ(Shown(state), "0");
  EXPECT_EQ(state.mode, kMiniShowing);
  // The accumulator is overwritten by the next operator.
  for (char c : std::string("4+1=")) ProcessMiniKey(state, static_cast<uint8_t>(c));
  EXPECT_EQ(Shown(state), "5");
}

TEST(MiniCalcKeys, ResultsOfFourteenIntegerDigitsAreErrors) {
  const KeysCase cases[] = {
      {"9999999999999+1=", "Error"},   // exactly 10^13
      {"9999999999999*9999999999999=", "Error"},
      {"9999999999/0.0001=", "Error"},
      {"9999999999999+0=", "Error"},   // the 13-digit entry already rounds up to 10^13
      {"999999999999+0=", "999999999999"},  // 12 digits are held exactly
      {"-5+5=", "0"},
  };
  for (const KeysCase& c : cases) EXPECT_EQ(Shown(Type(c.keys)), c.shown) << c.keys;
}

TEST(MiniCalcKeys, SixBytePrecisionShowsInTheDigits) {
  // 1234567890123 is not a 6-byte real: its nearest one (a multiple of 2) is shown.
  EXPECT_EQ(Shown(Type("1234567890123+0=")), "1234567890124");
  // The cut of a long result leaves no zeros at its end (123456.7 is not exact).
  EXPECT_EQ(Shown(Type("1234567/10=")), "123456.7");
}

TEST(MiniCalcDisplay, SignStandsRightBeforeTheNumber) {
  MiniCalcState state = Type("12.5M");
  EXPECT_EQ(MiniDisplayField(state), "         -12.5");
  state = Type("1234567890123M");
  EXPECT_EQ(MiniDisplayField(state), "-1234567890123");
  EXPECT_EQ(MiniDisplayField(Type("")), "             0");
}

}  // namespace
