/*
 * Checks the glyph data behind FontGlyph, FontAdvance and FontTable for three fonts, then that of
 * a separate 8x8 font. A glyph is read as a header of two bytes, the advance minus 1 and the row
 * count, followed by two bytes per row. The helpers turn those bytes into row masks, and from
 * these into extents and pixel differences, so the tests can state their expectations as rows,
 * columns and pixel counts. The tests share only constant tables and can run in any order.
 */
#include "fonts/fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <string>
#include <vector>

#include "fonts/bgi_font8x8.h"

namespace {

constexpr std::array<FontId, 3> kFonts = {FontId::A, FontId::B, FontId::C};

const char* Name(FontId font) {
  switch (font) {
    case FontId::A:
      return "A";
    case FontId::B:
      return "B";
    case FontId::C:
      return "C";
  }
  return "?";
}

// Keeps just the low eight bits, which is enough for the codes used here: 0xA6 gives "0xA6".
std::string Hex(int code) {
  constexpr char kHex[] = "0123456789ABCDEF";
  return std::string("0x") + kHex[(code >> 4) & 0xF] + kHex[code & 0xF];
}

// Bit c of the result is column c, counted from the left. The bytes 0x01, 0x80 give 0x8001, pixels
// in columns 0 and 15. The caller must keep r below glyph[1], since nothing is checked here.
uint16_t Row(const uint8_t* glyph, int r) {
  return static_cast<uint16_t>(glyph[2 + 2 * r] | (glyph[3 + 2 * r] << 8));
}

// Rows count from 0 at the top. A glyph without pixels keeps -1, -1 and 0, so it cannot pass for
// one that has ink in row 0.
struct Extent {
  int top = -1, bottom = -1, pixels = 0;
};

Extent ExtentOf(const uint8_t* glyph) {
  Extent e;
  for (int r = 0; r < glyph[1]; ++r) {
    const uint16_t bits = Row(glyph, r);
    if (bits == 0) continue;
    // Set once, by the first inked row, while bottom moves on with each later one; blank rows
    // between them do not matter.
    if (e.top < 0) e.top = r;
    e.bottom = r;
    e.pixels += std::popcount(bits);
  }
  return e;
}

// Compares only the header, an advance of 16 and 17 rows, so a real glyph of that size would count
// as a placeholder too.
bool IsPlaceholderShape(const uint8_t* glyph) { return glyph[0] == 15 && glyph[1] == 17; }

// Counts the pixels set in just one of the two glyphs, aligned at the top left. The advances are
// not compared.
int PixelDifference(const uint8_t* a, const uint8_t* b) {
  int diff = 0;
  for (int r = 0; r < 17; ++r) {
    // Rows past a glyph's own count are taken as blank, so glyphs of different heights can be
    // compared; 17 is the largest count the format test allows.
    const uint16_t ra = r < a[1] ? Row(a, r) : 0;
    const uint16_t rb = r < b[1] ? Row(b, r) : 0;
    // The XOR promotes to int, and std::popcount accepts only unsigned types, hence the cast.
    diff += std::popcount(static_cast<uint16_t>(ra ^ rb));
  }
  return diff;
}

TEST(Fonts, TypicalAdvances) {
  struct Case {
    char c;
    int a, b, fixed;
  };
  std::vector<Case> cases = {{' ', 4, 5, 6}, {'A', 7, 8, 6}, {'M', 9, 10, 6}, {'i', 2, 3, 6}};
  for (char d = '0'; d <= '9'; ++d) cases.push_back({d, 6, 7, 6});
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("character '") + c.c + "'");
    const auto code = static_cast<uint8_t>(c.c);
    EXPECT_EQ(FontAdvance(FontId::A, code), c.a);
    EXPECT_EQ(FontAdvance(FontId::B, code), c.b);
    EXPECT_EQ(FontAdvance(FontId::C, code), c.fixed);
    EXPECT_EQ(FontGlyph(FontId::A, code)[0], c.a - 1) << "byte 0 holds the advance - 1";
  }
}

TEST(Fonts, CapitalsStandOnRowsTwoToTenAndDescendersReachRowTwelve) {
  for (FontId font : kFonts) {
    for (char c = 'A'; c <= 'Z'; ++c) {
      const Extent e = ExtentOf(FontGlyph(font, static_cast<uint8_t>(c)));
      EXPECT_EQ(e.top, 2) << "font " << Name(font) << " '" << c << "'";
      // Q is held to the top row only; its bottom row is left open.
      if (c != 'Q') {
        EXPECT_EQ(e.bottom, 10) << "font " << Name(font) << " '" << c << "'";
      }
    }
    for (char c : std::string("gjpqy")) {
      EXPECT_EQ(ExtentOf(FontGlyph(font, static_cast<uint8_t>(c))).bottom, 12)
          << "font " << Name(font) << " '" << c << "'";
    }
    // Lower case without ascender or descender stays on the x-height above the baseline.
    for (char c : std::string("acemnorsuvwxz")) {
      EXPECT_EQ(ExtentOf(FontGlyph(font, static_cast<uint8_t>(c))).bottom, 10)
          << "font " << Name(font) << " '" << c << "'";
    }
  }
}

TEST(Fonts, FixedPitchFontAdvancesSixExceptItsSpacersAndBullet) {
  for (int code = 32; code <= 255; ++code) {
    int wanted = 6;
    if (code == 0x7F || code == 0xAA || code == 0xAC) wanted = 1;
    if (code == 0xA6) wanted = 8;
    EXPECT_EQ(FontAdvance(FontId::C, static_cast<uint8_t>(code)), wanted) << Hex(code);
  }
}

TEST(Fonts, SmallFormsHaveSixRowsAndFitFiveColumnSteps) {
  std::vector<int> codes;
  for (int code = 0xB5; code <= 0xBC; ++code) codes.push_back(code);  // ( ) * + , - . /
  for (int code = 0xC8; code <= 0xD1; ++code) codes.push_back(code);  // 0..9
  codes.push_back(0xD6);                                              // small x
  codes.push_back(0xD7);                                              // small y
  // The mask below leaves columns 0 to 3 free for ink and rejects anything from column 4 on.
  for (int code : codes) {
    const uint8_t* glyph = FontGlyph(FontId::C, static_cast<uint8_t>(code));
    EXPECT_EQ(glyph[1], 6) << Hex(code);
    EXPECT_GT(ExtentOf(glyph).pixels, 0) << Hex(code);
    for (int r = 0; r < glyph[1]; ++r) {
      // Axis labels step 5 pixels, so column 4 must stay blank.
      EXPECT_EQ(Row(glyph, r) & ~0x0Fu, 0u) << Hex(code) << " row " << r;
    }
  }
  // The ten small digits are ten different shapes.
  for (int a = 0xC8; a <= 0xD1; ++a) {
    // Starting at a + 1 compares each pair once, 45 in all, and never a digit with itself.
    for (int b = a + 1; b <= 0xD1; ++b) {
      EXPECT_GT(PixelDifference(FontGlyph(FontId::C, static_cast<uint8_t>(a)),
                                FontGlyph(FontId::C, static_cast<uint8_t>(b))),
                0)
          << Hex(a) << " and " << Hex(b);
    }
  }
}

TEST(Fonts, CalculatorSignsAreDrawnInTheFixedFont) {
  for (int code : {0x8A, 0xF6, 0xC9, 0xCA, 0xBC, 0xD6, 0xD7, 0xA6}) {
    const uint8_t* glyph = FontGlyph(FontId::C, static_cast<uint8_t>(code));
    // A stray dot or two is not enough to count as a drawn sign.
    EXPECT_GT(ExtentOf(glyph).pixels, 2) << Hex(code);
    EXPECT_FALSE(IsPlaceholderShape(glyph)) << Hex(code);
  }
}

TEST(Fonts, PlaceholderIsSixteenBySeventeen) {
  const uint8_t* placeholder = FontGlyph(FontId::A, 0x7F);
  EXPECT_EQ(placeholder[0] + 1, 16);
  EXPECT_EQ(placeholder[1], 17);
  EXPECT_EQ(ExtentOf(placeholder).top, 0);
  EXPECT_EQ(ExtentOf(placeholder).bottom, 16);
}

TEST(Fonts, BoldIsTheNormalFontDoubledOneColumnToTheRight) {
  for (int code = 32; code <= 255; ++code) {
    const uint8_t* a = FontGlyph(FontId::A, static_cast<uint8_t>(code));
    const uint8_t* b = FontGlyph(FontId::B, static_cast<uint8_t>(code));
    // The advance grows by one with the added column, but stops at 16 (byte value 15): a 7 wide
    // 'A' becomes 8 wide, while the 16 wide placeholder stays as it is.
    EXPECT_EQ(b[0], std::min(a[0] + 1, 15)) << Hex(code);
    // Fatal on a mismatch, because the loop below reads rows of b by the row count of a.
    ASSERT_EQ(b[1], a[1]) << Hex(code);
    for (int r = 0; r < a[1]; ++r) {
      // A row of 0b101 becomes 0b1111. The shift is done in int, so a pixel in column 15 would
      // move to bit 16; the mask drops it, as a 16-bit row must.
      const unsigned doubled = (Row(a, r) | (Row(a, r) << 1)) & 0xFFFFu;
      EXPECT_EQ(Row(b, r), doubled) << Hex(code) << " row " << r;
    }
  }
}

TEST(Fonts, EveryGlyphKeepsTheFormatsLimits) {
  for (FontId font : kFonts) {
    for (int code = 32; code <= 255; ++code) {
      const uint8_t* glyph = FontGlyph(font, static_cast<uint8_t>(code));
      EXPECT_LE(glyph[1], 17) << Name(font) << " " << Hex(code);
      EXPECT_LE(glyph[0] + 1, 16) << Name(font) << " " << Hex(code);
      for (int r = 0; r < glyph[1]; ++r) {
        // Shifting out the columns within the advance must leave nothing. For a 16 wide glyph the
        // shift is by 16, which is valid because the row is promoted to int first.
        EXPECT_EQ(Row(glyph, r) >> (glyph[0] + 1), 0) << Name(font) << " " << Hex(code)
                                                      << ": pixel beyond the advance";
      }
      // A glyph spans 36 bytes, 2 for the header and 2 for each of 17 rows. With 6 rows, bytes 14
      // to 35 must be zero; with 17 there is nothing left to check.
      for (int i = 2 + 2 * glyph[1]; i < 36; ++i) {
        EXPECT_EQ(glyph[i], 0) << Name(font) << " " << Hex(code) << ": bytes after the rows";
      }
    }
  }
}

TEST(Fonts, TablesAndGlyphsAgree) {
  for (FontId font : kFonts) {
    // Compares addresses, not contents: the table starts at code 32, so code 255 is entry 223.
    // Codes below 32 have no glyph and an advance of 0, so callers must check for null before
    // reading one.
    EXPECT_EQ(FontGlyph(font, 32), FontTable(font));
    EXPECT_EQ(FontGlyph(font, 255), FontTable(font) + 223 * kFontGlyphBytes);
    EXPECT_EQ(FontGlyph(font, 31), nullptr);
    EXPECT_EQ(FontGlyph(font, 0), nullptr);
    EXPECT_EQ(FontAdvance(font, 10), 0);
  }
}

TEST(Fonts, RowsAreLittleEndianWithBitZeroLeftmost) {
  // '/' rises to the right: its top row lies right of its bottom row.
  for (FontId font : kFonts) {
    const uint8_t* slash = FontGlyph(font, '/');
    const Extent e = ExtentOf(slash);
    // With bit 0 leftmost, the row whose highest pixel lies further right has the larger value.
    EXPECT_GT(Row(slash, e.top), Row(slash, e.bottom)) << Name(font);
    EXPECT_EQ(Row(slash, e.bottom) & 1, 1) << Name(font) << ": foot in column 0";
  }
  // The placeholder's 16-bit rows use both bytes.
  EXPECT_NE(FontGlyph(FontId::A, 0x7F)[3], 0);
}

// The Polish letters, each with the letter it is built on.
struct PolishPair {
  // A single-byte code as the glyph functions take it, whereas name is a string used only in
  // failure messages.
  uint8_t letter;
  uint8_t plain;
  const char* name;
};
constexpr std::array<PolishPair, 18> kPolish = {{
    {0xA4, 'A', "Ą"}, {0xA5, 'a', "ą"}, {0x8F, 'C', "Ć"}, {0x86, 'c', "ć"}, {0xA8, 'E', "Ę"},
    {0xA9, 'e', "ę"}, {0x9D, 'L', "Ł"}, {0x88, 'l', "ł"}, {0xE3, 'N', "Ń"}, {0xE4, 'n', "ń"},
    {0xE0, 'O', "Ó"}, {0xA2, 'o', "ó"}, {0x97, 'S', "Ś"}, {0x98, 's', "ś"}, {0x8D, 'Z', "Ź"},
    {0xAB, 'z', "ź"}, {0xBD, 'Z', "Ż"}, {0xBE, 'z', "ż"},
}};

TEST(Fonts, PolishLettersAreDesignedAndStandApartFromThePlainLetters) {
  for (FontId font : kFonts) {
    for (const auto& p : kPolish) {
      const uint8_t* glyph = FontGlyph(font, p.letter);
      EXPECT_FALSE(IsPlaceholderShape(glyph)) << Name(font) << " " << p.name;
      // Two pixels at least, so a letter that merely repeats its plain form, or differs by one
      // dot, fails.
      EXPECT_GE(PixelDifference(glyph, FontGlyph(font, p.plain)), 2)
          << Name(font) << " " << p.name << " looks like " << p.plain;
    }
    // Ź and Ż differ in their marks.
    EXPECT_GE(PixelDifference(FontGlyph(font, 0xAB), FontGlyph(font, 0xBE)), 2) << Name(font);
    EXPECT_GE(PixelDifference(FontGlyph(font, 0x8D), FontGlyph(font, 0xBD)), 2) << Name(font);
  }
}

// These glyphs have no header: eight bytes, one per row.
int Pixels8x8(const uint8_t* glyph) {
  int n = 0;
  for (int r = 0; r < 8; ++r) n += std::popcount(glyph[r]);
  return n;
}

TEST(Bgi8x8Font, PrintableAsciiAndPolishLettersAreDrawn) {
  EXPECT_EQ(Pixels8x8(Bgi8x8Glyph(' ')), 0);
  EXPECT_EQ(Pixels8x8(Bgi8x8Glyph(0)), 0);
  for (int code = 0x21; code <= 0x7E; ++code) {
    EXPECT_GT(Pixels8x8(Bgi8x8Glyph(static_cast<uint8_t>(code))), 0) << Hex(code);
  }
  for (const auto& p : kPolish) {
    int diff = 0;
    for (int r = 0; r < 8; ++r) {
      const auto bits = static_cast<uint8_t>(Bgi8x8Glyph(p.letter)[r] ^ Bgi8x8Glyph(p.plain)[r]);
      diff += std::popcount(bits);
    }
    EXPECT_GE(diff, 2) << p.name;
  }
  // Glyphs of neighbouring codes lie 8 bytes apart in one table.
  EXPECT_EQ(Bgi8x8Glyph(1), Bgi8x8Glyph(0) + 8);
}

TEST(Bgi8x8Font, BitSevenIsTheLeftmostPixelAndRowZeroTheTop) {
  const uint8_t* slash = Bgi8x8Glyph('/');
  // The bit order is the reverse of the other fonts' rows, so here the smaller value lies further
  // right.
  EXPECT_LT(slash[0], slash[6]) << "the top of '/' lies to the right";
  const uint8_t* l = Bgi8x8Glyph('L');
  EXPECT_NE(l[0] & 0xC0, 0) << "the stem of 'L' stands in the leftmost columns";
  EXPECT_EQ(l[0] & 0x0F, 0);
  EXPECT_EQ(std::popcount(l[6]), 5) << "the foot of 'L' is its bottom letter row";
}

}  // namespace
