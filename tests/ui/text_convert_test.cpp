/*
 * Checks the text conversions mostly with tables of input and wanted result: numbers to text and
 * back, Polish letters and their case, blank and file name rules, calendar names and the angle of
 * a vector. The functions work on one-byte CP852 text while the literals here are UTF-8, so Cp
 * converts on the way in and Utf8 on the way out, which also keeps failure messages readable.
 * Weekdays are compared with std::chrono as an independent source. The packed clock test alone
 * needs a machine, with a Bios set to a known time.
 */
#include "ui/text_convert.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "codepage/cp852.h"
#include "platform/machine/bios.h"
#include "platform/machine/machine.h"

namespace {

std::string Cp(const char* utf8) { return codepage::Utf8ToCp852(utf8); }
std::string Utf8(const std::string& cp852) { return codepage::Cp852ToUtf8(cp852); }

// The calls run while the table is built, and the loop at the end compares the strings.
TEST(NumberText, Formatting) {
  struct Case {
    std::string got;
    const char* want;
  };
  // 1234 stays whole but -1234 becomes "-1.234", so the sign counts towards the length from which
  // points are set. OneDigit(255) gives the first digit, 2. RealToText drops trailing zeros after
  // the point and a sign left on zero, so -0.001 with two places is "0". -0.125 is an exact tie
  // and goes to -0.12, while the double 1.05 lies slightly above its decimal value and goes to
  // 1.1. The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int.
  const Case cases[] = {
      {IntToText(0), "0"},
      {IntToText(-2147483647 - 1), "-2147483648"},
      {IntToText(2147483647), "2147483647"},
      {IntToTextSeparated(1234), "1234"},
      {IntToTextSeparated(12345), "12.345"},
      {IntToTextSeparated(-1234), "-1.234"},
      {IntToTextSeparated(-12345), "-12.345"},
      {IntToTextSeparated(123456), "123.456"},
      {IntToTextSeparated(-123456), "-123.456"},  // never "-.123.456"
      {IntToTextSeparated(1234567), "1.234.567"},
      {IntToTextSeparated(123456789), "123.456.789"},
      {IntToTextSeparated(-123456789), "-123.456.789"},
      {IntToTextSeparated(1234567890), "1.234.567.890"},
      {IntToTextSeparated(-2147483647 - 1), "-2.147.483.648"},
      {TwoDigits(0), "00"},
      {TwoDigits(7), "07"},
      {TwoDigits(42), "42"},
      {TwoDigits(123), "123"},
      {OneDigit(0), "0"},
      {OneDigit(7), "7"},
      {OneDigit(255), "2"},
      {RealToText(2.5, 2), "2.5"},
      {RealToText(3.0, 2), "3"},
      {RealToText(3.0, 0), "3"},
      {RealToText(100.0, 0), "100"},
      {RealToText(100.0, 3), "100"},  // zeros before the point stay
      {RealToText(-0.125, 2), "-0.12"},
      {RealToText(1.0 / 3, 4), "0.3333"},
      {RealToText(1.05, 1), "1.1"},
      {RealToText(-0.001, 2), "0"},
      {RealToText(1e20L, 1), "100000000000000000000"},
      {HexWord(0), "0000"},
      {HexWord(0xBEEF), "BEEF"},
      {HexWord(0x0A1), "00A1"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

// Characters other than digits and the minus are dropped before parsing, which is why "1.5" reads
// as 15 and "+8" as 8. What remains must be a valid 32-bit number, otherwise the result is 0: a
// minus after a digit fails, and so does 2147483648, one above the maximum.
TEST(NumberText, TextToInt) {
  struct Case {
    const char* text;
    int32_t value;
  };
  const Case cases[] = {
      {"123", 123},
      {" 1 2 3 ", 123},
      {"-45", -45},
      {"x7y", 7},
      {"", 0},
      {"abc", 0},
      {"-", 0},
      {"1-2", 0},
      {"12345678901234567", 0},  // the first 14 digits do not fit in 32 bits
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", 0},
      {"1.5", 15},
      {"+8", 8},
  };
  for (const Case& c : cases) EXPECT_EQ(TextToInt(c.text), c.value) << "\"" << c.text << "\"";
}

// The dollar sign selects base 16. Without it the text is decimal, so "12" is 12 but "FF" and "1F"
// give 0. Other characters are skipped, as the G in "$G1". The length is limited too: of
// "$7FFFFFFF" the dollar and seven digits count, giving 0x7FFFFFF.
TEST(NumberText, HexTextToInt) {
  struct Case {
    const char* text;
    int32_t value;
  };
  const Case cases[] = {
      {"$FF", 255}, {"$ff", 255}, {"$1A2b", 0x1A2B},        {"12", 12},    {"-$10", -16}, {"FF", 0}, {"$", 0},
      {"", 0},      {"$G1", 1},   {"$7FFFFFFF", 0x7FFFFFF}, {"$ 1 0", 16}, {"1F", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(HexTextToInt(c.text), c.value) << "\"" << c.text << "\"";
}

// A comma counts as the decimal point, and foreign characters are skipped, so "x = 7 m" is 7. The
// letter E is kept as the exponent mark, hence "1e" and "E5" are malformed and give 0. The
// expected values are exact in binary, so plain equality is enough.
TEST(NumberText, TextToReal) {
  struct Case {
    const char* text;
    long double value;
  };
  const Case cases[] = {
      {"1,5", 1.5L},  {"1.5", 1.5L}, {"-2.25", -2.25L}, {"1E3", 1000.0L}, {"2,5e-1", 0.25L},
      {"abc", 0},     {"", 0},       {"1.2.3", 0},      {"--1", 0},       {"E5", 0},
      {"x = 7 m", 7}, {"1e", 0},     {".5", 0.5L},      {"12.", 12},
  };
  for (const Case& c : cases) EXPECT_EQ(TextToReal(c.text), c.value) << "\"" << c.text << "\"";
  // Only the first 27 characters count.
  EXPECT_EQ(TextToReal(std::string(27, '1') + "999"), TextToReal(std::string(27, '1')));
}

// --- Polish letters and case --------------------------------------------------------------

TEST(PolishLetters, TablesPairTheSameLetters) {
  // Each table in its character set against the Unicode letters, in the documented order.
  const char32_t letters[18] = {U'Ą', U'ą', U'Ć', U'ć', U'Ę', U'ę', U'Ł', U'ł', U'Ń',
                                U'ń', U'Ó', U'ó', U'Ś', U'ś', U'Ź', U'ź', U'Ż', U'ż'};
  // Capitals stand at even places and their small letters one place after. This loop ties the
  // CP852 table to Unicode; the checks below compare the other tables with it or with each other.
  for (size_t i = 0; i < 18; ++i) {
    EXPECT_EQ(codepage::Cp852ToUnicode(kPolishCp852[i]), letters[i]) << "place " << i;
  }
  // ISO 8859-2 and Windows 1250 differ only in Ą ą Ś ś Ź ź.
  for (size_t i : {2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 16u, 17u}) {
    EXPECT_EQ(kPolishCp1250[i], kPolishIso8859_2[i]) << "place " << i;
  }
  // The code is looked up in the first table and replaced by the one at the same place in the
  // second: 0xA5 is at place 1, where the Windows table has 0xB9. A code that is not in the table,
  // such as 'q', comes back unchanged.
  EXPECT_EQ(TranslatePolishLetter(0xA5, kPolishCp852, kPolishCp1250), 0xB9);     // ą
  EXPECT_EQ(TranslatePolishLetter(0xBD, kPolishCp852, kPolishIso8859_2), 0xAF);  // Ż
  EXPECT_EQ(TranslatePolishLetter(0x8D, kPolishCp852, kPolishAscii), 'Z');       // Ź
  EXPECT_EQ(TranslatePolishLetter('q', kPolishCp852, kPolishAscii), 'q');
  EXPECT_EQ(PolishLetterIndex(kPolishCp852, 0xA4), 0);
  EXPECT_EQ(PolishLetterIndex(kPolishCp852, 0xBE), 17);
  EXPECT_EQ(PolishLetterIndex(kPolishCp852, 'a'), -1);
}

TEST(PolishLetters, CaseRules) {
  const std::string small = Cp("ąćęłńóśźż");
  const std::string capital = Cp("ĄĆĘŁŃÓŚŹŻ");
  // In CP852 each letter is one byte, so index i names the same letter in both strings. In UTF-8
  // it would cut letters in half.
  for (size_t i = 0; i < small.size(); ++i) {
    const auto s = static_cast<uint8_t>(small[i]);
    const auto c = static_cast<uint8_t>(capital[i]);
    EXPECT_EQ(UpperChar(s), c) << Utf8(small.substr(i, 1));
    EXPECT_EQ(LowerChar(c), s) << Utf8(capital.substr(i, 1));
    EXPECT_EQ(UpperChar(c), c);
    EXPECT_EQ(LowerChar(s), s);
  }
  // An int counter, since a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int c = 0; c < 256; ++c) {
    const auto code = static_cast<uint8_t>(c);
    // The Polish letters were checked above. The remaining codes change by 32 within a-z and A-Z
    // and otherwise stay as they are.
    if (PolishLetterIndex(kPolishCp852, code) >= 0) continue;
    const uint8_t upper = c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 32) : code;
    const uint8_t lower = c >= 'A' && c <= 'Z' ? static_cast<uint8_t>(c + 32) : code;
    EXPECT_EQ(UpperChar(code), upper) << "code " << c;
    EXPECT_EQ(LowerChar(code), lower) << "code " << c;
  }
  EXPECT_EQ(Utf8(UpperText(Cp("Zażółć gęślą jaźń 1!"))), "ZAŻÓŁĆ GĘŚLĄ JAŹŃ 1!");
  EXPECT_EQ(Utf8(LowerText(Cp("ZAŻÓŁĆ GĘŚLĄ JAŹŃ 1!"))), "zażółć gęślą jaźń 1!");
  EXPECT_EQ(Utf8(LowerText(Cp("Éü"))), "Éü") << "other accented letters have no case rule";

  std::string zero_terminated = Cp("ŁÓDŹ i ŚWIAT");
  // The in-place form works on the string's own zero-terminated buffer. Changing case keeps the
  // length, as each letter stays one byte.
  LowerTextInPlace(zero_terminated.data());
  EXPECT_EQ(Utf8(zero_terminated), "łódź i świat");
  // A null pointer must be accepted and do nothing.
  LowerTextInPlace(nullptr);
}

// --- Text rules -----------------------------------------------------------------------------

TEST(TextRules, BlanksWordsCountsAndFileNames) {
  struct Case {
    std::string got;
    std::string want;
  };
  // CapitaliseWords raises first letters and leaves the rest, including double blanks and "ŁAPY".
  // FileNameSafe keeps the case, turns Polish letters into plain ones and drops blanks and the
  // listed signs, but not the point. Extension starts at the first point, so "plik.tar.gz" gives
  // ".tar.gz".
  const Case cases[] = {
      {SqueezeBlanks("  ab   cd  e "), "ab cd e"},
      {SqueezeBlanks("   "), ""},
      {SqueezeBlanks("x"), "x"},
      {CapitaliseWords(Cp("żółw ma  ŁAPY")), Cp("Żółw Ma  ŁAPY")},
      {CapitaliseWords(" a"), " A"},
      {FileNameSafe(Cp("Zażółć gęślą: *a+b,c/d;e?f\\g`h%i")), "Zazolcgeslaabcdefghi"},
      {FileNameSafe(Cp("ŹŻźż.txt")), "ZZzz.txt"},
      {Extension("plik.tar.gz"), ".tar.gz"},
      {Extension("README"), ""},
      {Extension(".prf"), ".prf"},
      {Extension(nullptr), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8(c.got), Utf8(c.want));
  EXPECT_EQ(CountChar("a b  c", ' '), 3);
  EXPECT_EQ(CountChar("", 'x'), 0);
}

TEST(TextRules, TransformByRule) {
  struct Case {
    int rule;
    const char* text;
    const char* want;
  };
  // The rules are numbers, not flags: 4 squeezes and lowers, 5 also capitalises, and 0 and 7
  // change nothing. Rule 256 makes a short file name of at most eight characters plus a point and
  // three: "Źródło*danych:2024.dat" loses its signs and is cut to "zrodloda.dat". In "a.b.c" the
  // part from the first point is already just four characters, so it stays.
  const Case cases[] = {
      {1, "  Ala MA Kota ", "  ala ma kota "},
      {2, "  Ala MA  Kota ", "Ala MA Kota"},
      {3, "ala mA kota", "Ala MA Kota"},
      {4, "  Ala MA  Kota ", "ala ma kota"},
      {5, "  ŻÓŁW   ŚPI ", "Żółw Śpi"},
      {6, "zażółć gęślą jaźń", "ZAŻÓŁĆ GĘŚLĄ JAŹŃ"},
      {7, "  Bez Zmian ", "  Bez Zmian "},
      {0, "Bez", "Bez"},
      {256, "Mój Plik.Tekst", "mojplik.tek"},
      {256, "Bardzo Długa Nazwa Pliku Bez Kropki", "bardzodl"},
      {256, "a.b.c", "a.b.c"},
      {256, "Źródło*danych:2024.dat", "zrodloda.dat"},
      {256, "dwadzieścia cztery znaki.txt", "dwadzies"},  // the ".txt" lies past character 24
      {256, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8(TransformText(Cp(c.text), c.rule)), c.want)
        << "rule " << c.rule << " \"" << c.text << "\"";
  }
}

// --- Calendar -----------------------------------------------------------------------------

TEST(Calendar, WeekdayIsRightForEveryDayFrom1900To2050) {
  using namespace std::chrono;
  const std::string names[7] = {"Niedziela", "Poniedziałek", "Wtorek", "Środa",
                                "Czwartek",  "Piątek",       "Sobota"};
  // The range holds over 55,000 days, so mismatches are counted and just the first five are
  // printed. It includes 1900, which is not a leap year, and 2000, which is.
  int failures = 0;
  for (sys_days day = sys_days{year{1900} / January / 1}; day <= sys_days{year{2050} / December / 31};
       day += days{1}) {
    const year_month_day ymd{day};
    const int y = static_cast<int>(ymd.year());
    const int m = static_cast<int>(static_cast<unsigned>(ymd.month()));
    const int d = static_cast<int>(static_cast<unsigned>(ymd.day()));
    const auto expected = static_cast<int>(weekday{day}.c_encoding());  // 0 = Sunday
    if (Weekday(y, m, d) != expected || WeekdayName(y, m, d) != Cp(names[expected].c_str())) {
      if (++failures <= 5) ADD_FAILURE() << y << "-" << m << "-" << d << " should be " << names[expected];
    }
  }
  EXPECT_EQ(failures, 0);
  // An impossible month gives -1 as a number and an empty text as a name.
  EXPECT_EQ(Weekday(2000, 13, 1), -1);
  EXPECT_EQ(WeekdayName(2000, 0, 1), "");
  EXPECT_EQ(WeekdayNameOf(7), "");
}

TEST(Calendar, MonthNames) {
  const char* names[12] = {"Styczeń", "Luty",     "Marzec",   "Kwiecień",    "Maj",      "Czerwiec",
                           "Lipiec",  "Sierpień", "Wrzesień", "Październik", "Listopad", "Grudzień"};
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(Utf8(MonthName(m)), names[m - 1]) << "month " << m;
  EXPECT_EQ(MonthName(0), "");
  EXPECT_EQ(MonthName(13), "");
}

TEST(Calendar, DateTimeNowPacksTheDosClock) {
  vpc::Machine machine;
  // DateTimeNow takes no argument, so the clock must be in place before the call. The fields are
  // packed as year - 1980, month, day, hour, minute and half seconds from the top bit down. Second
  // 31 is stored as 15, losing the odd second.
  machine.Add(std::make_unique<vpc::Bios>(machine, vpc::DateTime{2024, 2, 29, 13, 45, 31, 50}));
  const uint32_t packed = DateTimeNow();
  EXPECT_EQ(packed >> 25, 2024u - 1980);
  EXPECT_EQ((packed >> 21) & 0x0F, 2u);
  EXPECT_EQ((packed >> 16) & 0x1F, 29u);
  EXPECT_EQ((packed >> 11) & 0x1F, 13u);
  EXPECT_EQ((packed >> 5) & 0x3F, 45u);
  EXPECT_EQ(packed & 0x1F, 15u);  // seconds / 2
}

// --- Geometry -----------------------------------------------------------------------------

TEST(Geometry, VectorAngle) {
  constexpr double kPi = std::numbers::pi;
  struct Case {
    double dx, dy, angle;
  };
  // Angles run from 0 up to but not including 2 pi, and the zero vector gives 0. The last row lies
  // just below the x axis: -1e-9 / 5 is about -2e-10, which must wrap to 2 pi - 2e-10 and not come
  // out negative.
  const Case cases[] = {
      {1, 0, 0},
      {0, 0, 0},
      {0, 1, kPi / 2},
      {0, -1, 3 * kPi / 2},
      {-1, 0, kPi},
      {1, 1, kPi / 4},
      {-1, 1, 3 * kPi / 4},
      {-1, -1, 5 * kPi / 4},
      {1, -1, 7 * kPi / 4},
      {5, -1e-9, 2 * kPi - 2e-10},
  };
  for (const Case& c : cases) {
    const double angle = VectorAngle(c.dx, c.dy);
    EXPECT_NEAR(angle, c.angle, 1e-12) << "(" << c.dx << ", " << c.dy << ")";
    EXPECT_GE(angle, 0);
    EXPECT_LT(angle, 2 * kPi);
  }
}

}  // namespace
