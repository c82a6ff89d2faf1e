#pragma once
// The program's shared text and number conversions: number formatting and parsing,
// Polish-aware case changes, text clean-up rules, file-name rules, and the calendar names.
//
// Strings are code page 852 bytes; results are at most 255 characters long.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// --- Polish letters -----------------------------------------------------------------------

// Nine capital/small pairs in the order Ą ą Ć ć Ę ę Ł ł Ń ń Ó ó Ś ś Ź ź Ż ż: a capital at an
// even index (0, 2, ..., 16), its small letter at the next one.
using PolishLetters = std::array<uint8_t, 18>;

inline constexpr PolishLetters kPolishCp852 = {0xA4, 0xA5, 0x8F, 0x86, 0xA8, 0xA9, 0x9D, 0x88, 0xE3,
                                               0xE4, 0xE0, 0xA2, 0x97, 0x98, 0x8D, 0xAB, 0xBD, 0xBE};
inline constexpr PolishLetters kPolishCp1250 = {0xA5, 0xB9, 0xC6, 0xE6, 0xCA, 0xEA, 0xA3, 0xB3, 0xD1,
                                                0xF1, 0xD3, 0xF3, 0x8C, 0x9C, 0x8F, 0x9F, 0xAF, 0xBF};
inline constexpr PolishLetters kPolishAscii = {'A', 'a', 'C', 'c', 'E', 'e', 'L', 'l', 'N',
                                               'n', 'O', 'o', 'S', 's', 'Z', 'z', 'Z', 'z'};
inline constexpr PolishLetters kPolishIso8859_2 = {0xA1, 0xB1, 0xC6, 0xE6, 0xCA, 0xEA, 0xA3, 0xB3, 0xD1,
                                                   0xF1, 0xD3, 0xF3, 0xA6, 0xB6, 0xAC, 0xBC, 0xAF, 0xBF};

// The table in force for case changes and typed Polish letters: the program's own code page.
inline constexpr const PolishLetters& kPolishInForce = kPolishCp852;

// The index (0..17) of `c` in `table`, or -1 when it is not one of its letters.
int PolishLetterIndex(const PolishLetters& table, uint8_t c);

// `c` carried from one character set's table to the same place of another; other characters
// are returned unchanged.
uint8_t TranslatePolishLetter(uint8_t c, const PolishLetters& from, const PolishLetters& to);

// --- Case ---------------------------------------------------------------------------------

// A small Polish letter becomes its capital; a..z become A..Z; anything else stays.
uint8_t UpperChar(uint8_t c);
// A capital Polish letter becomes its small letter; A..Z become a..z; anything else stays.
uint8_t LowerChar(uint8_t c);

std::string UpperText(std::string_view text);
std::string LowerText(std::string_view text);
// The lower-case pass over a zero-terminated string, in place (nullptr is ignored).
void LowerTextInPlace(char* text);

// --- Numbers ------------------------------------------------------------------------------

// Decimal text of a 32-bit signed value.
std::string IntToText(int32_t value);
// As IntToText, with "." inserted 3 digits from the right when the text is longer than 4
// characters, again 6 and 9 digits from the right when longer than 7 and 11 (12345 → "12.345",
// 1234 → "1234", −1234 → "-1.234").
std::string IntToTextSeparated(int32_t value);
// An 8-bit value in 2 characters, a leading blank as "0" (7 → "07").
std::string TwoDigits(uint8_t value);
// The first character of the decimal text of an 8-bit value (123 → "1").
std::string OneDigit(uint8_t value);
// Fixed notation with `decimals` decimals; when `decimals` is not 0, trailing zeros and then a
// trailing "." are removed (2.50 → "2.5", 3.00 → "3").
std::string RealToText(long double value, int decimals);
// Exactly 4 upper-case hexadecimal digits.
std::string HexWord(uint16_t value);

// The first 14 characters with everything but "-" and digits deleted, as a number; 0 on error.
int32_t TextToInt(std::string_view text);
// The first 8 characters with everything but "$", "-", 0..9, A..F, a..f deleted, as a number
// ("$" prefix for hexadecimal); 0 on error.
int32_t HexTextToInt(std::string_view text);
// The first 27 characters with everything but ",", "-", ".", digits, "E", "e" deleted and every
// "," read as "."; 0 on error.
long double TextToReal(std::string_view text);

// --- Text rules ---------------------------------------------------------------------------

// Runs of blanks become one blank; leading and trailing blanks disappear.
std::string SqueezeBlanks(std::string_view text);
// The first character and every character after a blank upper-cased; nothing is lower-cased.
std::string CapitaliseWords(std::string_view text);
// How many times `c` occurs in `text`.
int CountChar(std::string_view text, char c);
// Blanks and % * + , / : ; ? \ ` deleted; Polish letters replaced by their plain ASCII letters.
std::string FileNameSafe(std::string_view text);

inline constexpr int kRuleLower = 1;
inline constexpr int kRuleSqueeze = 2;
inline constexpr int kRuleCapitalise = 3;
inline constexpr int kRuleSqueezeLower = 4;
inline constexpr int kRuleSqueezeLowerCapitalise = 5;
inline constexpr int kRuleUpper = 6;
inline constexpr int kRuleDosFileName = 256;

// `text` transformed by rule 1..6 or 256 (a DOS file name: lower-case, at most 24 characters,
// file-name safe, then at most 8 characters before the first "." and 3 after it); any other
// rule leaves it unchanged.
std::string TransformText(std::string_view text, int rule);

// The extension of a zero-terminated name: from its first "." to the end, or empty.
std::string Extension(const char* name);

// --- Calendar -----------------------------------------------------------------------------

// 0 = Sunday .. 6 = Saturday for a Gregorian date (month 1..12, day 1..31).
int Weekday(int year, int month, int day);
// "Niedziela", "Poniedziałek", ... "Sobota" for a date.
std::string WeekdayName(int year, int month, int day);
// The name of weekday 0 (Sunday) .. 6; empty outside.
std::string WeekdayNameOf(int weekday);
// "Styczeń" .. "Grudzień" for month 1..12; empty outside.
std::string MonthName(int month);

// The current DOS date and time packed into 32 bits: date in the high word (bits 9..15 year −
// 1980, 5..8 month, 0..4 day), time in the low word (bits 11..15 hours, 5..10 minutes, 0..4
// seconds / 2).
uint32_t DateTimeNow();

// --- Geometry -----------------------------------------------------------------------------

// The angle of the vector (dx, dy) in radians, in [0, 2π); 0 for the zero vector.
double VectorAngle(double dx, double dy);
