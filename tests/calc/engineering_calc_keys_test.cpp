// The engineering calculator's keys on a screen machine: ProcessCalcKey with the expression
// engine, for the keys that open no window of their own.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/calc_result_format.h"
#include "calc/engineering_calc_session.h"
#include "calc/engineering_calc_state.h"
#include "formula/formula.h"
#include "ui/ui_fixture.h"
#include "ui/windows.h"

namespace {

// Key codes by name.
constexpr int kShift = 2, kHyp = 12, kMem = 20, kMemPlus = 30, kRecall = 40, kSin = 3, kCos = 13;
constexpr int kPower = 4, kPlus = 37, kMinus = 47, kTimes = 36, kDivide = 46, kPoint = 18;
constexpr int kExponent = 28, kAns = 38, kDel = 35, kAc = 45, kExec = 48, kRandom = 41;
constexpr int d0 = 8, d1 = 7, d2 = 17, d3 = 27, d4 = 6, d5 = 16, d7 = 5, d8 = 15;

// Each test gets its own session, but CalcOptions, CalcState and AngleInDegrees are globals, so
// the order of steps in SetUp and the reset in TearDown matter.
class EngineeringCalcKeysTest : public ui_testing::UiMachineTest {
 protected:
  void SetUp() override {
    UiMachineTest::SetUp();
    ResetWindowStack();
    EngineeringCalcUnitInit();
    CalcOptions.key_click = false;
    session.formula = FormulaCreate("");
    ASSERT_NE(session.formula, nullptr);
    ASSERT_EQ(TakeFormulaError(), 0);
    // The engine reads this global, not the session. The case sin 30 = 0.5 needs the options to
    // start out in degrees.
    AngleInDegrees = CalcOptions.degrees;
  }
  void TearDown() override {
    FormulaDestroy(session.formula);
    // The flag outlives the fixture and would otherwise change the angles of later tests in the
    // same program.
    AngleInDegrees = false;
  }

  // Returns only what the last key showed. The session carries over, so a second call goes on
  // where the first one stopped.
  std::string Press(const std::vector<int>& keys) {
    std::string shown;
    for (int k : keys) shown = ProcessCalcKey(session, k);
    return shown;
  }

  // The keys really are pressed, so the session changes too. Only tones of exactly 700 Hz count as
  // error beeps.
  int ErrorBeepsDuring(const std::vector<int>& keys) {
    int beeps = 0;
    for (int hz : TonesDuring([&] { Press(keys); })) beeps += hz == 700;
    return beeps;
  }

  // The buffer holds '#' before each item typed, so "Sin 3" is kept as "#Sin #3"; StripMarkers
  // gives the readable text.
  CalcSession session;
};

struct KeysCase {
  const char* what;
  std::vector<int> keys;
  const char* shown;
};

TEST_F(EngineeringCalcKeysTest, ExpressionsAndResults) {
  // Results in exponent form carry 15 digits and a leading space where a minus would stand: 1/3
  // shows as " 3.33333333333333E-01", while 0.5 stays plain.
  const KeysCase cases[] = {
      {"empty EXEC", {kExec}, "0"},
      {"sum", {d2, kPlus, d3, kExec}, "5"},
      {"precedence of the engine", {d2, kPlus, d3, kTimes, d4, kExec}, "14"},
      {"sin 30 in degrees", {kSin, d3, d0, kExec}, "0.5"},
      {"an operator continues from a result", {d2, kPlus, d3, kExec, kPlus}, "5+"},
      {"a digit starts anew after a result", {d2, kPlus, d3, kExec, d7}, "7"},
      {"Del removes one item", {kSin, d3, kDel}, "Sin "},
      {"Del removes a function whole", {d2, kTimes, kSin, kDel}, "2*"},
      {"Del on a result empties it", {d2, kPlus, d3, kExec, kPower, kDel}, "5"},
      {"AC", {d2, kPlus, kAc}, ""},
      {"Hyp gives the hyperbolic name", {kHyp, kSin, kCos}, "SinH CosH "},
      {"Hyp ends with another key", {kHyp, kSin, d1, kCos}, "SinH 1Cos "},
      {"Shift gives the inverse", {kShift, kSin}, "ArcSin "},
      {"Shift and Hyp", {kShift, kHyp, kSin}, "ArcSinH "},
      {"exponent key", {d1, kExponent, d3, kDivide, d4, kExec}, "250"},
      {"a third", {d1, kDivide, d3, kExec}, " 3.33333333333333E-01"},
      {"large", {d1, d0, kPower, d3, d0, kExec}, " 1E+30"},
      {"point", {d2, kPoint, d5, kTimes, d2, kExec}, "5"},
      {"minus", {d2, kMinus, d5, kExec}, "-3"},
  };
  for (const KeysCase& c : cases) {
    // SetUp runs once for the whole table, so text, Shift and the global state left by one case
    // must be cleared before the next.
    session.buffer.clear();
    session.shift = false;
    CalcState = CalcStateRecord{};
    EXPECT_EQ(Press(c.keys), c.shown) << c.what;
  }
}

TEST_F(EngineeringCalcKeysTest, AnswerAndRadians) {
  Press({d2, kPlus, d3, kExec});
  // AC empties the expression but keeps the last answer, which Ans then inserts as text.
  EXPECT_EQ(Press({kAc, d2, kTimes, kAns}), "2*5");
  EXPECT_EQ(Press({kExec}), "10");
  EXPECT_EQ(CalcState.last_answer, "10");
  AngleInDegrees = false;
  // Sin starts a new expression after the result 10. The same keys gave 0.5 in degrees, so
  // flipping the flag is enough.
  EXPECT_EQ(Press({kSin, d3, d0, kExec}), "-9.88031624092862E-01");  // sin of 30 radians
}

TEST_F(EngineeringCalcKeysTest, MemoryStoresAddsRecallsAndClears) {
  // The memory key evaluates the pending expression itself, without EXEC. 0.25 is exact in binary,
  // so the next comparisons can be exact.
  EXPECT_EQ(Press({d1, kDivide, d4, kMem}), "0.25");
  EXPECT_TRUE(CalcState.memory_in_use);
  EXPECT_EQ(CalcState.memory, 0.25L);
  // M+ also evaluates first: 2+1 shows 3, and the memory becomes 0.25 + 3 = 3.25.
  EXPECT_EQ(Press({d2, kPlus, d1, kMemPlus}), "3");
  EXPECT_EQ(CalcState.memory, 3.25L);
  EXPECT_EQ(Press({d1, kPlus, kRecall}), "1+3.25");
  EXPECT_TRUE(CalcState.just_recalled);
  Press({kRecall});  // a second press right after clears
  EXPECT_FALSE(CalcState.memory_in_use);
  EXPECT_EQ(CalcState.memory, 0);
  EXPECT_EQ(ErrorBeepsDuring({kRecall}), 1) << "nothing in memory";
  // The memory takes the value as shown.
  Press({kAc, d1, kDivide, d3, kMem});
  // The stored value is the 15-digit text read back, not the longer quotient the engine computed.
  EXPECT_EQ(CalcState.memory, *CalcResultValue(" 3.33333333333333E-01"));
}

TEST_F(EngineeringCalcKeysTest, AKeyThatDoesNotFitIsRefusedWhole) {
  // Digits up to the display's width, then a function name that no longer fits.
  std::vector<int> digits(40, d8);
  Press(digits);
  const std::string full = session.buffer;
  // The buffer still has room here, so the refusals below come from the display's width.
  ASSERT_LT(full.size(), kCalcBufferLength);
  EXPECT_EQ(ErrorBeepsDuring({kSin}), 1);
  EXPECT_EQ(session.buffer, full) << "nothing is cut";
  CalcOptions.warning_beeps = false;
  // Without warning beeps the key is still refused, only silently.
  EXPECT_EQ(ErrorBeepsDuring({d8}), 0);
  EXPECT_EQ(session.buffer, full);
}

TEST_F(EngineeringCalcKeysTest, TheBufferNeverPassesItsLengthEvenWhenTheTextFits) {
  // "Ans" with no answer yet adds a bare marker: the buffer grows while the display does not.
  Press(std::vector<int>(156, kAns));
  ASSERT_EQ(session.buffer.size(), 156u);
  // "#Sin " would need 161 characters: refused whole, never cut to "#Si".
  EXPECT_EQ(ErrorBeepsDuring({kSin}), 1);
  EXPECT_EQ(session.buffer.size(), 156u);
  // "#5" and "#6" fit up to 160; a further digit is refused with its beep, not dropped silently.
  EXPECT_EQ(ErrorBeepsDuring({d5, d7}), 0);
  // Each digit takes two characters with its marker: 156 + 2 + 2 = 160, so the limit itself may be
  // reached.
  EXPECT_EQ(session.buffer.size(), 160u);
  EXPECT_EQ(ErrorBeepsDuring({d8}), 1);
  // The 156 bare markers vanish, leaving two visible characters, so the width cannot be what
  // stopped the last digit.
  EXPECT_EQ(StripMarkers(session.buffer), "57");
}

TEST_F(EngineeringCalcKeysTest, RandomNumberJoinsTheItemBeforeIt) {
  const std::string shown = Press({d2, kTimes, kRandom});
  // The number varies, so only its shape is tested: "2*", at least one character, then a space.
  ASSERT_GT(shown.size(), 3u);
  EXPECT_EQ(shown.substr(0, 2), "2*");
  EXPECT_EQ(shown.back(), ' ');
  EXPECT_EQ(Press({kDel}), "2") << "Del takes the number with the item before it";
}

TEST(CalcMarkers, StripAndDelete) {
  EXPECT_EQ(StripMarkers("#7#+#Sin #3"), "7+Sin 3");
  // The cut starts at the last '#', so the item goes together with its marker.
  EXPECT_EQ(DeleteLastItem("#Sin #3"), "#Sin ");
  EXPECT_EQ(DeleteLastItem("#Sin "), "");
  // Text without a marker counts as one item and goes whole.
  EXPECT_EQ(DeleteLastItem("12.5"), "");
  EXPECT_EQ(DeleteLastItem(""), "");
}

}  // namespace
