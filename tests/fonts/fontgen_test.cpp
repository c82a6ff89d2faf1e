// The font builder's checks: a bad glyph source must be refused with its file and line.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "codepage/cp852.h"
#include "fontgen/font_rules.h"
#include "fontgen/glyph_source.h"

namespace {

using fontgen::FontKind;

constexpr char kHex[] = "0123456789ABCDEF";

// A synthetic source that keeps every rule of its font: one column of pixels per glyph.
struct TestSource {
  FontKind kind;
  std::map<int, std::vector<std::string>> glyphs;
  // Codes listed here are written as a header with the word "placeholder"; rows they may still
  // have in glyphs are left out.
  std::set<int> placeholder_codes;
  std::vector<std::string> placeholder;
  std::map<int, std::string> header_character;  // overrides
  std::string extra;                             // appended verbatim

  struct Text {
    std::string text;
    // Lets a test work out which line an error should name, however long the glyphs before it are.
    std::map<int, int> header_line;  // code -> line of its header
  };

  // Writes a remark, the placeholder if there is one, the glyphs in ascending code order (the
  // order of the map) and last the extra text, whose lines are not recorded in header_line.
  Text Serialize() const {
    Text out;
    int line = 0;
    // Counts one line per call, so a string passed in must not contain a line break, or the
    // recorded header lines would be too low.
    const auto add = [&](const std::string& s) {
      out.text += s + "\n";
      ++line;
    };
    add("; test source");
    if (!placeholder.empty()) {
      add("== placeholder");
      for (const auto& row : placeholder) add(row);
      add("");
    }
    for (const auto& [code, rows] : glyphs) {
      std::string character;
      if (header_character.count(code)) {
        character = header_character.at(code);
      } else {
        const char32_t cp = codepage::Cp852ToUnicode(static_cast<uint8_t>(code));
        // Blanks and control characters cannot be read as a visible token in a header, so they are
        // written as escapes; the values caught here are all below 100h, so two digits after
        // "U+00" are enough. The no-break space A0h, for instance, becomes U+00A0.
        if (cp <= 0x20 || cp == 0x7F || cp == 0xA0 || cp == 0xAD) {
          character = std::string("U+00") + kHex[cp >> 4] + kHex[cp & 0xF];
        } else {
          codepage::AppendUtf8(character, cp);
        }
      }
      std::string header = std::string("== ") + kHex[code >> 4] + kHex[code & 0xF];
      header += " " + character;
      if (placeholder_codes.count(code)) header += " placeholder";
      out.header_line[code] = line + 1;
      add(header);
      if (!placeholder_codes.count(code)) {
        for (const auto& row : rows) add(row);
      }
      add("");
    }
    out.text += extra;
    return out;
  }
};

// Draws a stroke in column 0 from row top to row bottom, both included and cut off at the grid's
// end. A bottom above top leaves the grid blank, which ValidSource uses for the codes up to 32 of
// the 8 x 8 font.
std::vector<std::string> Column(int width, int rows, int top, int bottom) {
  std::vector<std::string> out(rows, std::string(width, '.'));
  for (int r = top; r <= bottom && r < rows; ++r) out[r][0] = '#';
  return out;
}

// Codes that the fixed-pitch font draws in 6 rows instead of 13; the other kinds do not use this
// distinction.
bool IsSmallForm(int code) {
  return (code >= 0xB5 && code <= 0xBC) || (code >= 0xC8 && code <= 0xD1) || code == 0xD6 ||
         code == 0xD7;
}

// Returns a source that passes every check of its kind, so that an error after a test's change
// comes from that change. The 8 x 8 font needs codes 0 to 255, the other two 32 to 255. A new rule
// in the builder has to be met here first, or the tests that start from a valid source fail.
TestSource ValidSource(FontKind kind) {
  TestSource s;
  s.kind = kind;
  if (kind == FontKind::kBgi8x8) {
    for (int code = 0; code < 256; ++code) s.glyphs[code] = Column(8, 8, 1, code > 32 ? 6 : 0);
    s.glyphs[32] = std::vector<std::string>(8, "........");
    return s;
  }
  for (int code = 32; code < 256; ++code) {
    int width = 6;
    // These advances are required by the builder: the bad cases below narrow a digit to 5 and
    // widen 'i' to 3 and expect to be refused.
    if (kind == FontKind::kProportional) {
      if (code == ' ') width = 4;
      if (code >= '0' && code <= '9') width = 6;
      if (code == 'A') width = 7;
      if (code == 'M') width = 9;
      if (code == 'i') width = 2;
    } else {
      // The exceptions to the fixed pitch of 6.
      if (code == 0x7F || code == 0xAA || code == 0xAC) width = 1;
      if (code == 0xA6) width = 8;
    }
    // Capitals must fill rows 2 to 10 and descenders must reach row 12; all other glyphs use rows
    // 5 to 10.
    const bool descends = std::string("gjpqy").find(static_cast<char>(code)) != std::string::npos;
    const bool capital = code >= 'A' && code <= 'Z';
    if (kind == FontKind::kFixedPitch && IsSmallForm(code)) {
      s.glyphs[code] = Column(width, 6, 0, 5);
    } else {
      s.glyphs[code] = Column(width, 13, capital ? 2 : 5, descends ? 12 : 10);
    }
  }
  // Only the proportional source has a placeholder, of the required 16 x 17. Its use for 7Fh means
  // that the rows made for that code above are never written.
  if (kind == FontKind::kProportional) {
    s.placeholder = Column(16, 17, 0, 16);
    s.placeholder_codes.insert(0x7F);
  }
  return s;
}

struct BuildResult {
  std::optional<fontgen::BuiltFont> font;
  std::vector<std::string> errors;
  TestSource::Text text;
};

// Parser and builder add to the same error list, and the builder runs even after parse errors, so
// a test sees the messages of both steps. The serialized text is kept in the result for its header
// lines.
BuildResult Build(const TestSource& source) {
  BuildResult result;
  result.text = source.Serialize();
  const auto parsed = fontgen::ParseGlyphSource("bad.txt", result.text.text, result.errors);
  result.font = fontgen::BuildFont(parsed, source.kind, result.errors);
  return result;
}

std::string Joined(const std::vector<std::string>& errors) {
  std::string out;
  for (const auto& e : errors) out += "  " + e + "\n";
  return out;
}

TEST(FontgenRules, ValidSourcesBuild) {
  for (FontKind kind : {FontKind::kProportional, FontKind::kFixedPitch, FontKind::kBgi8x8}) {
    const auto result = Build(ValidSource(kind));
    EXPECT_TRUE(result.errors.empty()) << Joined(result.errors);
    ASSERT_TRUE(result.font.has_value());
    // 256 glyphs of 8 bytes make 2048; 224 glyphs (32 to 255) of 36 bytes make 8064.
    EXPECT_EQ(result.font->table.size(), kind == FontKind::kBgi8x8 ? 2048u : 8064u);
  }
}

TEST(FontgenRules, PacksAdvanceRowsAndLittleEndianColumnBits) {
  TestSource source = ValidSource(FontKind::kProportional);
  source.glyphs['B'][2] = "##....#.";   // columns 0, 1 and 6 on row 2
  source.glyphs['B'][3] = "#.......";
  // The valid 'B' is 6 columns wide; the rows not replaced above are padded to 8, because rows of
  // unequal length are refused.
  for (auto& row : source.glyphs['B']) row.resize(8, '.');
  source.glyphs['W'] = Column(16, 13, 2, 10);
  source.glyphs['W'][5][15] = '#';
  const auto result = Build(source);
  ASSERT_TRUE(result.font) << Joined(result.errors);
  // A record is 36 bytes: the advance less one, the row count, then 17 rows of two bytes, low byte
  // first. 'B' is record 66 - 32 = 34 and starts at byte 1224; its row r is at bytes 2 + 2r and 3
  // + 2r.
  const uint8_t* b = &result.font->table[('B' - 32) * 36];
  EXPECT_EQ(b[0], 7);   // advance 8
  EXPECT_EQ(b[1], 13);  // rows
  // Column c is bit c, so columns 0, 1 and 6 give 1 + 2 + 64 = 43h.
  EXPECT_EQ(b[2 + 2 * 2], 0x43);
  EXPECT_EQ(b[3 + 2 * 2], 0x00);
  const uint8_t* w = &result.font->table[('W' - 32) * 36];
  EXPECT_EQ(w[3 + 2 * 5], 0x80) << "column 15 is bit 15, in the high byte";
  // The stroke that Column draws in column 0 is still there, beside the pixel in column 15.
  EXPECT_EQ(w[2 + 2 * 5], 0x01);
  // A placeholder code takes the placeholder's bytes and is not counted as designed.
  const uint8_t* del = &result.font->table[(0x7F - 32) * 36];
  EXPECT_EQ(del[0], 15);
  EXPECT_EQ(del[1], 17);
  EXPECT_FALSE(result.font->designed[0x7F - 32]);
  EXPECT_TRUE(result.font->designed['B' - 32]);
}

// Each row is combined with itself moved one column to the right: 05h (columns 0 and 2) together
// with 0Ah gives 0Fh. The advance byte goes from 4 to 5 to make room. The second record, at byte
// 36, is already 16 wide, so its advance stays and the moved copy of column 15 falls off.
TEST(FontgenRules, DoubleStrikeWidensByOneColumnWithinSixteen) {
  std::vector<uint8_t> a(8064, 0);
  a[0] = 4;     // advance 5
  a[1] = 2;
  a[2] = 0x05;  // columns 0 and 2
  a[36] = 15;   // advance 16
  a[37] = 1;
  a[38] = 0x00;
  a[39] = 0x80;  // column 15
  const auto b = fontgen::DoubleStrike(a);
  EXPECT_EQ(b[0], 5);
  EXPECT_EQ(b[1], 2);
  EXPECT_EQ(b[2], 0x0F);  // columns 0..3
  EXPECT_EQ(b[36], 15) << "the advance stays within 16 columns";
  EXPECT_EQ(b[39], 0x80) << "a stroke in the last column cannot grow beyond it";
}

// One way to break a valid source, with the message it must cause.
struct BadCase {
  const char* name;
  FontKind kind;
  std::function<void(TestSource&)> spoil;
  // A code named here must still be in glyphs after spoil has run, since the test looks up its
  // header line; the case that erases 'A' therefore uses -1.
  int code;  // the glyph whose header line the message names; -1: the message names no line
  const char* message;
  // Row r stands r + 1 lines below its header, so an error in row 4 has offset 5.
  int line_offset = 0;  // reported line relative to that header
};

// Built once, on the first call, and returned by reference, so the test can loop over it without
// copying the functions.
const std::vector<BadCase>& BadCases() {
  static const std::vector<BadCase> cases = {
      {"eighteen rows", FontKind::kProportional,
       [](TestSource& s) { s.glyphs['B'] = Column(6, 18, 2, 10); }, 'B',
       "18 rows, at most 17 fit a glyph"},
      {"seventeen columns", FontKind::kProportional,
       [](TestSource& s) { s.glyphs['B'] = Column(17, 13, 2, 10); }, 'B',
       "17 columns, at most 16 fit a glyph"},
      {"taller than the text cell", FontKind::kProportional,
       [](TestSource& s) { s.glyphs['b'] = Column(6, 14, 5, 10); }, 'b', "13-row text cell"},
      {"ragged row", FontKind::kProportional,
       [](TestSource& s) { s.glyphs['B'][4] = "#...."; }, 'B', "row length 5 differs", 5},
      {"foreign character in a row", FontKind::kProportional,
       [](TestSource& s) { s.glyphs['B'][4] = "#.x..."; }, 'B', "only '#' and '.'", 5},
      {"digit advance", FontKind::kProportional,
       [](TestSource& s) { s.glyphs['7'] = Column(5, 13, 2, 10); }, '7',
       "code 37h (7) needs advance 6, the grid is 5 wide"},
      {"advance of i", FontKind::kProportional,
       [](TestSource& s) { s.glyphs['i'] = Column(3, 13, 5, 10); }, 'i', "needs advance 2"},
      {"capital off its rows", FontKind::kProportional,
       [](TestSource& s) { s.glyphs['E'] = Column(6, 13, 3, 10); }, 'E',
       "capital code 45h (E) must occupy rows 2..10"},
      {"short descender", FontKind::kProportional,
       [](TestSource& s) { s.glyphs['p'] = Column(6, 13, 5, 11); }, 'p', "must reach row 12"},
      {"missing code", FontKind::kProportional, [](TestSource& s) { s.glyphs.erase('A'); }, -1,
       "bad.txt: no glyph for code 41h (A)"},
      {"duplicate code", FontKind::kProportional,
       [](TestSource& s) { s.extra = "== 42 B\n......\n"; }, -1, "code 42h (B) is already defined"},
      {"header names another character", FontKind::kProportional,
       [](TestSource& s) { s.header_character['A'] = "B"; }, 'A',
       "names a character that is not code 41h (A)"},
      {"Polish letter left as placeholder", FontKind::kProportional,
       [](TestSource& s) { s.placeholder_codes.insert(0xA5); }, 0xA5,
       "code A5h (ą) must be designed (a Polish letter)"},
      {"placeholder of the wrong size", FontKind::kProportional,
       [](TestSource& s) { s.placeholder = Column(16, 16, 0, 15); }, -1,
       "the placeholder must be 16 x 17"},
      {"placeholder code without a placeholder", FontKind::kFixedPitch,
       [](TestSource& s) { s.placeholder_codes.insert(0xB0); }, 0xB0,
       "no placeholder is defined in this file"},
      {"fixed pitch broken", FontKind::kFixedPitch,
       [](TestSource& s) { s.glyphs['w'] = Column(7, 13, 5, 10); }, 'w',
       "fixed pitch: code 77h (w) needs advance 6"},
      {"bullet advance", FontKind::kFixedPitch,
       [](TestSource& s) { s.glyphs[0xA6] = Column(6, 13, 5, 10); }, 0xA6, "needs advance 8"},
      {"small form with seven rows", FontKind::kFixedPitch,
       [](TestSource& s) { s.glyphs[0xC9] = Column(6, 7, 0, 5); }, 0xC9, "needs exactly 6 rows"},
      {"small form too wide for its step", FontKind::kFixedPitch,
       [](TestSource& s) { s.glyphs[0xCA][2] = "....#."; }, 0xCA, "must leave column 4"},
      {"calculator sign left as placeholder", FontKind::kFixedPitch,
       [](TestSource& s) {
         // The fixed-pitch source has no placeholder of its own; without this one it would also
         // break the rule tested by "placeholder code without a placeholder".
         s.placeholder = Column(6, 13, 5, 10);
         s.placeholder_codes.insert(0x8A);
       },
       0x8A, "must be designed (a calculator sign)"},
      {"8 x 8 glyph with seven rows", FontKind::kBgi8x8,
       [](TestSource& s) { s.glyphs['A'] = Column(8, 7, 0, 6); }, 'A', "needs 8 rows of 8 columns"},
      {"row outside a glyph", FontKind::kBgi8x8,
       [](TestSource& s) { s.extra = "\n#.......\n"; }, -1, "row outside a glyph"},
  };
  return cases;
}

TEST(FontgenRules, BadSourcesAreRefusedWithFileAndLine) {
  for (const auto& c : BadCases()) {
    SCOPED_TRACE(c.name);
    TestSource source = ValidSource(c.kind);
    // Comes before Build, which records the header lines while serializing, so the expected line
    // already takes the change into account.
    c.spoil(source);
    const auto result = Build(source);
    EXPECT_FALSE(result.font.has_value());
    std::string where = "bad.txt:";
    if (c.code >= 0) {
      where += std::to_string(result.text.header_line.at(c.code) + c.line_offset) + ": ";
    }
    // One broken rule may cause several messages, so it is enough that one has both the right
    // position and the right text.
    bool found = false;
    for (const auto& e : result.errors) {
      found = found || (e.rfind(where, 0) == 0 && e.find(c.message) != std::string::npos);
    }
    EXPECT_TRUE(found) << "wanted \"" << where << "..." << c.message << "\" among:\n"
                       << Joined(result.errors);
    for (const auto& e : result.errors) {
      EXPECT_EQ(e.rfind("bad.txt:", 0), 0u) << "every message starts with the file: " << e;
    }
  }
}

// A semicolon starts a remark except where the glyph's character is expected, so "== 3B ;" defines
// the semicolon itself. The last glyph asks for a placeholder that the text never defines, and
// parsing reports no error for that; the complaint comes from BuildFont.
TEST(FontgenSource, HeadersAcceptEscapesAndRemarks) {
  std::vector<std::string> errors;
  const auto source = fontgen::ParseGlyphSource(
      "t.txt",
      "; remark\n== 20 U+0020  ; the space\n....\n\n== 3B ;\n.#.\n== 41 A placeholder ; kept\n",
      errors);
  EXPECT_TRUE(errors.empty()) << Joined(errors);
  ASSERT_EQ(source.glyphs.size(), 3u);
  EXPECT_EQ(source.glyphs[0].character, U' ');
  EXPECT_EQ(source.glyphs[1].character, U';') << "the character token is taken verbatim";
  EXPECT_EQ(source.glyphs[1].rows.size(), 1u);
  EXPECT_TRUE(source.glyphs[2].uses_placeholder);
}

TEST(FontgenSource, MalformedHeadersAreReported) {
  struct Case {
    const char* text;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"== 4\n#\n", "t.txt:1: code must be two hexadecimal digits"},
      {"== 41\n#\n", "t.txt:1: header without the glyph's character"},
      {"== 41 AB\n#\n", "t.txt:1: character must be one UTF-8 character"},
      {"== 41 A bold\n#\n", "t.txt:1: unexpected text \"bold\""},
      {"== 41 A\n\n", "t.txt:1: glyph has no rows"},
      {"== 41 A placeholder\n#\n", "t.txt:2: a placeholder code takes no rows"},
      {"== placeholder\n#\n== placeholder\n#\n", "t.txt:3: second placeholder definition"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> errors;
    fontgen::ParseGlyphSource("t.txt", c.text, errors);
    bool found = false;
    // Other messages for the same text are tolerated; only the wanted one must be among them.
    for (const auto& e : errors) found = found || e.find(c.message) != std::string::npos;
    EXPECT_TRUE(found) << "source:\n"
                       << c.text << "wanted " << c.message << "\ngot:\n"
                       << Joined(errors);
  }
}

}  // namespace
