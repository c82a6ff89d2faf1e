/*
 * Keeps the calculator's options and lasting state, and the tables that turn a typed character or
 * a key number into a label, an inserted text and a face colour. CalcKeyOfCharacter gives the key
 * number, whose column and row then select the entry through CalcKeyOf. Inserted items stand in
 * the buffer behind "#" markers, which DeleteLastItem uses as cutting points and StripMarkers
 * drops.
 */
#include "calc/engineering_calc_state.h"

#include "codepage/cp852.h"

CalcOptionSet CalcOptions;
CalcStateRecord CalcState;

// Fresh objects take the defaults from the member initialisers in the header, so a new field needs
// no line here.
void EngineeringCalcUnitInit() {
  CalcOptions = CalcOptionSet{};
  CalcState = CalcStateRecord{};
}

namespace {

// Colours of the faces.
constexpr uint8_t kDark = 1;
// SetKeyColours redefines colours 6, 7 and 8, so a number changed here must change there too.
constexpr uint8_t kDigit = 6;
constexpr uint8_t kFunction = 7;
constexpr uint8_t kRed = 8;

// Labels use font C's calculator signs: 8Ah pi, F6h the division sign, C9h and CAh a small 1
// and 2, BCh a small "/", D6h and D7h a small x and y.
constexpr CalcKey kKeys[kCalcRows][kCalcColumns] = {
    {{"Mode", kNoText, kDark}, {"Const", kNoText, kFunction}, {"Mem", kNoText, kDigit},
     {"M+", kNoText, kDigit}, {"MR/C", kNoText, kDigit}},
    {{"Pomoc", kNoText, kDark}, {"\x8A", "pi ", kFunction}, {"Int", "Int ", kFunction},
     {"Abs", "Abs ", kFunction}, {"Rnd #", kNoText, kFunction}},
    {{"Shift", kNoText, kDark}, {"Hyp", kNoText, kDark}, {"Round", "Round ", kFunction},
     {"Frac", "Frac ", kFunction}, {"Sgn", "Sgn ", kFunction}},
    {{"Sin", "Sin ", kFunction}, {"Cos", "Cos ", kFunction}, {"Tan", "Tan ", kFunction},
     {"Log", "Log ", kFunction}, {"Ln", "Ln ", kFunction}},
    {{"x\xD7", "^", kFunction}, {"x\xCA", "^2", kFunction}, {"x\xC9\xBC\xD7", "^(1/", kFunction},
     {"(", "(", kFunction}, {")", ")", kFunction}},
    {{"7", "7", kDigit}, {"8", "8", kDigit}, {"9", "9", kDigit}, {"Del", kNoText, kRed},
     {"AC", kNoText, kRed}},
    {{"4", "4", kDigit}, {"5", "5", kDigit}, {"6", "6", kDigit}, {"x", "*", kDigit},
     {"\xF6", "/", kDigit}},
    {{"1", "1", kDigit}, {"2", "2", kDigit}, {"3", "3", kDigit}, {"+", "+", kDigit},
     {"-", "-", kDigit}},
    {{"0", "0", kDigit}, {".", ".", kDigit}, {"EE", "E", kDigit}, {"Ans", kNoText, kDigit},
     {"EXEC", kNoText, kDark}},
};

// Follows the column order of row 3 in kKeys, which puts each function on its inverse's key:
// ArcSin on Sin, "10^ " on Log.
constexpr CalcKey kShiftedRow[kCalcColumns] = {
    {"ASin", "ArcSin ", kFunction}, {"ACos", "ArcCos ", kFunction}, {"ATan", "ArcTan ", kFunction},
    {"10\xD6", "10^ ", kFunction},  {"e\xD6", "e^ ", kFunction},
};

constexpr const char* kShiftedDescriptions[kCalcColumns] = {
    "Arcussinus.", "Arcuscosinus.", "Arcustangens.", "Funkcja wykładnicza.",
    "Naturalna funkcja wykładnicza.",
};

struct CharacterKey {
  uint8_t ch;
  uint8_t key;
};
// Keys are written as c * 10 + r: '2' gives 17, column 1 and row 7. Letters are matched in lower
// case only.
constexpr CharacterKey kCharacterKeys[] = {
    {13, 48}, {8, 35},   {9, 2},    {'0', 8},  {'1', 7},  {'2', 17}, {'3', 27}, {'4', 6},
    {'5', 16}, {'6', 26}, {'7', 5},  {'8', 15}, {'9', 25}, {'.', 18}, {',', 18}, {'+', 37},
    {'-', 47}, {'*', 36}, {'/', 46}, {'e', 28}, {'k', 14}, {'^', 4},  {'a', 38}, {'p', 11},
    {'(', 34}, {')', 44}, {'m', 20}, {'s', 30}, {'r', 40},
};

}  // namespace

// Indexes are not checked: c must be 0 to 4 and r 0 to 8, so kNoCalcKey has to be filtered out by
// the caller.
const CalcKey& CalcKeyOf(int c, int r, bool shifted) {
  if (shifted && r == 3) return kShiftedRow[c];
  return kKeys[r][c];
}

const char* ShiftedDescription(int c) {
  // Converted once, at the first call. The strings then live until the program ends, which keeps
  // the returned pointers valid.
  static const std::array<std::string, kCalcColumns> texts = [] {
    std::array<std::string, kCalcColumns> out;
    for (int i = 0; i < kCalcColumns; ++i) {
      out[static_cast<size_t>(i)] = codepage::Utf8ToCp852(kShiftedDescriptions[i]);
    }
    return out;
  }();
  return texts[static_cast<size_t>(c)].c_str();
}

std::string StripMarkers(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != '#') out += c;
  }
  return out;
}

// "#7#+" becomes "#7". Text added without a marker goes with the item before it, and a buffer
// holding only a result, such as "12", becomes empty.
std::string DeleteLastItem(std::string_view buffer) {
  const size_t marker = buffer.rfind('#');
  if (marker == std::string_view::npos) return {};
  return std::string(buffer.substr(0, marker));
}

int CalcKeyOfCharacter(uint8_t ch) {
  for (const CharacterKey& k : kCharacterKeys) {
    if (k.ch == ch) return k.key;
  }
  return kNoCalcKey;
}
