/*
 * Turns values into display text and back, and reshapes user-interface strings held as single-byte
 * code page 852 characters. Number readers work in two steps: unwanted characters are filtered
 * out, then what remains must match a strict form, and a mismatch gives 0 rather than an error.
 * Case changes and file-name cleaning share the Polish letter table in force, and TransformText
 * chains those helpers by rule number. Most text results are cut to 255 characters as a last step.
 * Calendar names, a packed clock value and a vector angle complete the set.
 */
#include "ui/text_convert.h"

#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <system_error>

#include "codepage/cp852.h"
#include "platform/dos/dos_clock.h"
#include "platform/machine/date_time.h"

namespace {

constexpr size_t kMaxText = 255;  // a length-prefixed string holds at most 255 characters
constexpr char kBlank = ' ';

std::string Capped(std::string text) {
  if (text.size() > kMaxText) text.resize(kMaxText);
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Accepts hexadecimal letters whatever the base, so a caller reading decimal must reject values of
// 10 and above itself, as ParseWhole does.
int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The first `limit` characters of `text` with only the characters `keep` accepts.
template <typename Keep>
std::string Filtered(std::string_view text, size_t limit, Keep keep) {
  std::string out;
  // The limit counts source characters before filtering, so dropped characters use it up too.
  for (char c : text.substr(0, limit)) {
    if (keep(c)) out += c;
  }
  return out;
}

// A whole number in the strict form "[-][$]digits" (hexadecimal digits after "$"), inside the
// 32-bit signed range; nothing on any other form.
bool ParseWhole(std::string_view text, bool allow_hex, int32_t& value) {
  size_t pos = 0;
  const bool negative = pos < text.size() && text[pos] == '-';
  if (negative) ++pos;
  int base = 10;
  if (allow_hex && pos < text.size() && text[pos] == '$') {
    base = 16;
    ++pos;
  }
  // Empty text, or a lone "-" or "$", is not a number.
  if (pos >= text.size()) return false;
  int64_t magnitude = 0;
  for (; pos < text.size(); ++pos) {
    const int digit = HexDigitValue(text[pos]);
    if (digit < 0 || digit >= base) return false;
    magnitude = magnitude * base + digit;
    // Checking after each digit keeps the 64-bit product from overflowing on long input. 2^31
    // itself passes here because -2147483648 is valid; its positive twin is turned away after the
    // sign is applied.
    if (magnitude > int64_t{1} << 31) return false;
  }
  const int64_t signed_value = negative ? -magnitude : magnitude;
  if (signed_value > INT32_MAX) return false;
  value = static_cast<int32_t>(signed_value);
  return true;
}

// Strings of the program written here in UTF-8, kept in code page 852.
template <size_t N>
std::array<std::string, N> Cp852Names(const std::array<const char*, N>& utf8) {
  std::array<std::string, N> names;
  for (size_t i = 0; i < N; ++i) names[i] = codepage::Utf8ToCp852(utf8[i]);
  return names;
}

const std::array<std::string, 7>& WeekdayNames() {
  // Built on the first call and kept, so the conversion runs once. Index 0 is Sunday, and the
  // order must agree with the numbers Weekday returns.
  static const auto names =
      Cp852Names<7>({"Niedziela", "Poniedziałek", "Wtorek", "Środa", "Czwartek", "Piątek", "Sobota"});
  return names;
}

const std::array<std::string, 12>& MonthNames() {
  static const auto names =
      Cp852Names<12>({"Styczeń", "Luty", "Marzec", "Kwiecień", "Maj", "Czerwiec", "Lipiec", "Sierpień",
                      "Wrzesień", "Październik", "Listopad", "Grudzień"});
  return names;
}

bool IsFileNameUnsafe(char c) {
  switch (c) {
    case ' ':
    case '%':
    case '*':
    case '+':
    case ',':
    case '/':
    case ':':
    case ';':
    case '?':
    case '\\':
    case '`':
      return true;
    default:
      return false;
  }
}

}  // namespace

// --- Polish letters -----------------------------------------------------------------------

int PolishLetterIndex(const PolishLetters& table, uint8_t c) {
  for (size_t i = 0; i < table.size(); ++i) {
    if (table[i] == c) return static_cast<int>(i);
  }
  return -1;
}

uint8_t TranslatePolishLetter(uint8_t c, const PolishLetters& from, const PolishLetters& to) {
  const int index = PolishLetterIndex(from, c);
  // The two tables must list the letters in the same order, since only the position links them. A
  // byte absent from `from` comes back unchanged.
  return index < 0 ? c : to[static_cast<size_t>(index)];
}

// --- Case ---------------------------------------------------------------------------------

uint8_t UpperChar(uint8_t c) {
  const int index = PolishLetterIndex(kPolishInForce, c);
  // The table holds pairs, a capital at each even index and its small letter right after it: index
  // 5 maps to 4 here, and LowerChar maps 4 to 5. Reordering the table breaks both functions.
  if (index >= 0 && index % 2 == 1) return kPolishInForce[static_cast<size_t>(index - 1)];
  if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 'a' + 'A');
  return c;
}

uint8_t LowerChar(uint8_t c) {
  const int index = PolishLetterIndex(kPolishInForce, c);
  if (index >= 0 && index % 2 == 0) return kPolishInForce[static_cast<size_t>(index + 1)];
  if (c >= 'A' && c <= 'Z') return static_cast<uint8_t>(c - 'A' + 'a');
  return c;
}

std::string UpperText(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(UpperChar(static_cast<uint8_t>(c)));
  return Capped(std::move(out));
}

std::string LowerText(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(LowerChar(static_cast<uint8_t>(c)));
  return Capped(std::move(out));
}

void LowerTextInPlace(char* text) {
  if (text == nullptr) return;
  // One byte replaces one byte, so the length stays the same and no cap is needed. The buffer must
  // be writable and zero-terminated.
  for (; *text != '\0'; ++text) *text = static_cast<char>(LowerChar(static_cast<uint8_t>(*text)));
}

// --- Numbers ------------------------------------------------------------------------------

std::string IntToText(int32_t value) { return std::to_string(value); }

std::string IntToTextSeparated(int32_t value) {
  std::string text = IntToText(value);
  // Each test looks at the text as it stands after the previous insertion. A separator is
  // never put straight after the minus sign (-123456 is "-123.456", not "-.123.456").
  auto insert_from_right = [&text](size_t threshold, size_t from_right) {
    if (text.size() <= threshold || text.size() < from_right) return;
    const size_t at = text.size() - from_right;
    if (at == 0 || (at == 1 && text[0] == '-')) return;
    text.insert(at, 1, '.');
  };
  insert_from_right(4, 3);
  insert_from_right(7, 7);    // 6 digits and the first separator
  insert_from_right(11, 11);  // 9 digits and two separators
  return text;
}

std::string TwoDigits(uint8_t value) {
  std::string text = IntToText(value);
  // Pads only: 5 gives "05", while 123 keeps its three digits.
  if (text.size() < 2) text.insert(0, 1, '0');
  return text;
}

// Keeps the leading digit, not the units: 37 gives "3".
std::string OneDigit(uint8_t value) { return IntToText(value).substr(0, 1); }

std::string RealToText(long double value, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > 255) decimals = 255;  // the text could not hold more
  // Only NaN differs from itself. These values are settled first because the steps below expect
  // digits.
  if (!std::isfinite(value)) return value != value ? "NAN" : (value < 0 ? "-INF" : "INF");
  // Fixed notation of the largest extended values takes several thousand characters.
  std::array<char, 5200> buffer{};
  // The buffer covers the worst case of an 80-bit extended value: a sign, 4933 whole digits, the
  // point and 255 decimals make 5190 characters.
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
  if (result.ec != std::errc{}) return "0";
  std::string text(buffer.data(), result.ptr);
  if (text == "-0" || (text.starts_with("-0.") && text.find_first_not_of("0.", 1) == std::string::npos)) {
    text.erase(0, 1);  // no "-0" for a value that rounds to zero
  }
  // Zeros are trimmed only behind a point, otherwise "100" would shrink to "1". With two decimals,
  // 2.5 goes from "2.50" to "2.5", and 3 from "3.00" through "3." to "3".
  if (decimals != 0 && text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return Capped(std::move(text));
}

std::string HexWord(uint16_t value) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string text(4, '0');
  for (int i = 3; i >= 0; --i) {
    // Fills from the right, one nibble per pass, so leading zeros stay: 0x1A gives "001A".
    text[static_cast<size_t>(i)] = kHex[value & 0xF];
    value = static_cast<uint16_t>(value >> 4);
  }
  return text;
}

int32_t TextToInt(std::string_view text) {
  const std::string kept = Filtered(text, 14, [](char c) { return c == '-' || IsDigit(c); });
  int32_t value = 0;
  return ParseWhole(kept, false, value) ? value : 0;
}

int32_t HexTextToInt(std::string_view text) {
  // The "$" decides the base and counts towards the 8 characters: "$10" gives 16, "10" gives 10,
  // and "1F" without it gives 0.
  const std::string kept =
      Filtered(text, 8, [](char c) { return c == '$' || c == '-' || HexDigitValue(c) >= 0; });
  int32_t value = 0;
  return ParseWhole(kept, true, value) ? value : 0;
}

long double TextToReal(std::string_view text) {
  // A plus sign is filtered out, so "1E+5" is read as "1E5".
  std::string kept = Filtered(text, 27, [](char c) {
    return c == ',' || c == '-' || c == '.' || c == 'E' || c == 'e' || IsDigit(c);
  });
  for (char& c : kept) {
    // std::from_chars takes only a point, whatever the locale. "3,5" becomes 3.5, but "1,234.5"
    // then has two points and gives 0.
    if (c == ',') c = '.';
  }
  // The form [-]digits[.digits][E[-]digits], with at least one digit before the exponent.
  size_t pos = 0;
  if (pos < kept.size() && kept[pos] == '-') ++pos;
  size_t digits = 0;
  while (pos < kept.size() && IsDigit(kept[pos])) ++pos, ++digits;
  if (pos < kept.size() && kept[pos] == '.') {
    ++pos;
    while (pos < kept.size() && IsDigit(kept[pos])) ++pos, ++digits;
  }
  // Digits on both sides of the point are counted together, so ".5" and "5." pass while "." and
  // "-" do not.
  if (digits == 0) return 0;
  if (pos < kept.size() && (kept[pos] == 'E' || kept[pos] == 'e')) {
    ++pos;
    if (pos < kept.size() && kept[pos] == '-') ++pos;
    size_t exponent_digits = 0;
    while (pos < kept.size() && IsDigit(kept[pos])) ++pos, ++exponent_digits;
    if (exponent_digits == 0) return 0;
  }
  if (pos != kept.size()) return 0;

  long double value = 0;
  const auto result = std::from_chars(kept.data(), kept.data() + kept.size(), value);
  // Reached by well-formed text whose value is out of range, such as "1E9999".
  if (result.ec != std::errc{} || result.ptr != kept.data() + kept.size()) return 0;
  return value;
}

// --- Text rules ---------------------------------------------------------------------------

std::string SqueezeBlanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // An empty `out` means the blank is leading. Runs collapse to one blank, so at most one is
    // left to remove at the end.
    if (c == kBlank && (out.empty() || out.back() == kBlank)) continue;
    out += c;
  }
  if (!out.empty() && out.back() == kBlank) out.pop_back();
  return out;
}

std::string CapitaliseWords(std::string_view text) {
  std::string out(text);
  for (size_t i = 0; i < out.size(); ++i) {
    // Only a blank starts a word, and the other letters keep their case: "anna-maria" becomes
    // "Anna-maria".
    if (i == 0 || out[i - 1] == kBlank) out[i] = static_cast<char>(UpperChar(static_cast<uint8_t>(out[i])));
  }
  return Capped(std::move(out));
}

int CountChar(std::string_view text, char c) {
  int count = 0;
  for (char t : text) count += t == c ? 1 : 0;
  return count;
}

std::string FileNameSafe(std::string_view text) {
  std::string out;
  for (char c : text) {
    // Unsafe characters vanish without a substitute, so "a b" becomes "ab". The point is kept, and
    // kRuleDosFileName relies on it to find the extension.
    if (IsFileNameUnsafe(c)) continue;
    out += static_cast<char>(TranslatePolishLetter(static_cast<uint8_t>(c), kPolishInForce, kPolishAscii));
  }
  return Capped(std::move(out));
}

std::string TransformText(std::string_view text, int rule) {
  switch (rule) {
    case kRuleLower:
      return LowerText(text);
    case kRuleSqueeze:
      return Capped(SqueezeBlanks(text));
    case kRuleCapitalise:
      return CapitaliseWords(text);
    case kRuleSqueezeLower:
      return LowerText(SqueezeBlanks(text));
    case kRuleSqueezeLowerCapitalise:
      // Squeezing comes before the cap inside LowerText, so surplus blanks do not use up the 255
      // characters. Lowering must precede capitalising, or it would undo the capitals.
      return CapitaliseWords(LowerText(SqueezeBlanks(text)));
    case kRuleUpper:
      return UpperText(text);
    case kRuleDosFileName: {
      std::string name = LowerText(text);
      // This cut precedes the cleaning, so characters removed afterwards still count towards the
      // 24.
      if (name.size() > 24) name.resize(24);
      name = FileNameSafe(name);
      const size_t dot = name.find('.');
      if (dot == std::string::npos) return name.substr(0, 8);
      // Up to eight characters before the first point, then the point and up to three more: "My
      // long report.text" gives "mylongre.tex".
      return name.substr(0, dot).substr(0, 8) + name.substr(dot, 4);
    }
    default:
      return Capped(std::string(text));
  }
}

std::string Extension(const char* name) {
  if (name == nullptr) return {};
  const std::string_view text(name);
  // Splits at the first point and keeps it: "a.tar.gz" gives ".tar.gz".
  const size_t dot = text.find('.');
  if (dot == std::string_view::npos) return {};
  return Capped(std::string(text.substr(dot)));
}

// --- Calendar -----------------------------------------------------------------------------

int Weekday(int year, int month, int day) {
  // The day is checked against 31 only, not against the length of the month. WeekdayNameOf turns
  // the -1 into an empty name.
  if (month < 1 || month > 12 || day < 1 || day > 31) return -1;
  // Counted from the day number of the proleptic Gregorian calendar, so the century rule
  // (1900 not a leap year, 2000 a leap year) holds for every year.
  return vpc::DayOfWeek(year, month, day);
}

std::string WeekdayName(int year, int month, int day) { return WeekdayNameOf(Weekday(year, month, day)); }

std::string WeekdayNameOf(int weekday) {
  if (weekday < 0 || weekday > 6) return {};
  return WeekdayNames()[static_cast<size_t>(weekday)];
}

std::string MonthName(int month) {
  if (month < 1 || month > 12) return {};
  return MonthNames()[static_cast<size_t>(month - 1)];
}

uint32_t DateTimeNow() {
  const vpc::DosDate date = vpc::DosGetDate();
  const vpc::DosTime time = vpc::DosGetTime();
  // DOS date layout: years since 1980 in the top seven bits, then four for the month and five for
  // the day. 15 March 2024 is 44 * 512 + 3 * 32 + 15 = 22639.
  const uint32_t packed_date = static_cast<uint32_t>(((date.year - 1980) & 0x7F) << 9) |
                               static_cast<uint32_t>((date.month & 0x0F) << 5) | (date.day & 0x1Fu);
  // Five bits cannot hold 59, so seconds are stored halved, and 30 and 31 give the same value.
  const uint32_t packed_time = static_cast<uint32_t>((time.hour & 0x1F) << 11) |
                               static_cast<uint32_t>((time.minute & 0x3F) << 5) | ((time.second / 2) & 0x1Fu);
  // With the date in the high half, packed values from 1980 to 2107 compare in time order as
  // unsigned numbers.
  return packed_date << 16 | packed_time;
}

// --- Geometry -----------------------------------------------------------------------------

double VectorAngle(double dx, double dy) {
  constexpr double kPi = std::numbers::pi;
  // A vertical vector would divide by zero below, so it is answered directly; the zero vector
  // gives 0.
  if (dx == 0) {
    if (dy > 0) return kPi / 2;
    if (dy < 0) return 3 * kPi / 2;
    return 0;
  }
  double angle = std::atan(dy / dx);
  // atan covers only the half plane with positive dx. Shifting by quadrant gives a result from 0
  // up to 2 pi: (-1, 1) yields -pi/4 + pi = 3 pi/4, and (1, -1) yields -pi/4 + 2 pi = 7 pi/4.
  if (dx < 0) {
    angle += kPi;
  } else if (dy < 0) {
    angle += 2 * kPi;
  }
  return angle;
}
