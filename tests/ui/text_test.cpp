/*
 * Checks text painting, measuring and markup against independent models of the result. PaintGlyphs
 * and DrawText are compared pixel by pixel with ModelPaint, which reads the font table directly;
 * DrawMarkupText is then compared with the DrawText calls it should amount to. DrawnBy gives both
 * sides the same noise background, and Diff turns a mismatch into a short report. Style, alignment
 * and colour defaults are globals, so tests that change them set them before measuring or drawing
 * and reset them afterwards.
 */
#include "ui/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "codepage/cp852.h"
#include "fonts/fonts.h"
#include "frontend/headless/screenshot.h"
#include "ui/text_convert.h"
#include "ui/ui_fixture.h"

namespace {

using Screen = std::vector<uint8_t>;  // 640 × 480 colour numbers

constexpr int kWidth = vpc::Vga::kWidth;
constexpr int kHeight = vpc::Vga::kHeight;

// Font lookups take one byte per character, so literals with Polish letters must be converted from
// UTF-8 before they are drawn or measured.
std::string Cp(const char* utf8) { return codepage::Utf8ToCp852(utf8); }

// What painting a text must do to the screen, straight from the glyph format: byte 0 the
// advance − 1, byte 1 the rows, then one 16-bit little-endian word per row, bit k = column k.
void ModelPaint(Screen& screen, int x, int y, int colour, std::string_view text, FontId font) {
  for (char ch : text) {
    // The cast keeps codes from 80h up positive where char is signed.
    const uint8_t* glyph = FontGlyph(font, static_cast<uint8_t>(ch));
    // A code without a glyph paints nothing and does not move x either.
    if (glyph == nullptr) continue;
    for (int r = 0; r < glyph[1]; ++r) {
      const int bits = glyph[2 + 2 * r] | (glyph[3 + 2 * r] << 8);
      for (int k = 0; k < 16; ++k) {
        // Screen coordinates, with no clipping: the caller must keep the whole text on the screen.
        // Column 2 of the top row of a glyph at (13, 10) is index 10 * 640 + 15 = 6415.
        if ((bits >> k) & 1)
          screen[static_cast<size_t>((y + r) * kWidth + x + k)] = static_cast<uint8_t>(colour);
      }
    }
    x += glyph[0] + 1;
  }
}

// The first differing pixels, for a readable failure; empty when the screens agree.
std::string Diff(const Screen& expected, const Screen& actual) {
  std::ostringstream out;
  int count = 0;
  for (size_t i = 0; i < expected.size(); ++i) {
    if (expected[i] == actual[i]) continue;
    // Only six pixels are listed, but the count goes on to give the full total. Index 6415 prints
    // as (15,10).
    if (count < 6) {
      out << "(" << i % kWidth << "," << i / kWidth << ") expected " << int{expected[i]} << " got "
          << int{actual[i]} << "; ";
    }
    ++count;
  }
  if (count > 0) out << count << " pixels differ";
  return out.str();
}

class TextTest : public ui_testing::UiTest {
 protected:
  // Tests assign the global text defaults freely; without this their style or colour would carry
  // over into the next test.
  void TearDown() override { ResetTextDefaults(); }

  Screen Shot() const { return vpc::testing::Snapshot(vga); }

  // Goes back to the full-screen viewport, because Bar is placed and clipped by the current one. A
  // test that needs its own viewport must set it after this call.
  void FillScreen(int colour) {
    vpc::SetViewPort(0, 0, MaxX, MaxY, true);
    vpc::SetFillStyle(vpc::kSolidFill, colour);
    vpc::Bar(0, 0, MaxX, MaxY);
  }
  // Callers compare the count with w * h: a smaller one means that something was painted there.
  int CountColour(int x0, int y0, int w, int h, int colour) const {
    int count = 0;
    for (int y = y0; y < y0 + h; ++y) {
      for (int x = x0; x < x0 + w; ++x) count += Px(x, y) == colour ? 1 : 0;
    }
    return count;
  }

  // The screen after `draw` on a fixed noise background (so that the latches matter).
  Screen DrawnBy(const std::function<void()>& draw) {
    // The fixed seed gives each call the same starting screen, so two shots differ only by what
    // was drawn. The viewport is left alone and applies to `draw`.
    vpc::testing::FillNoise(vga, 777);
    draw();
    return Shot();
  }
};

// --- The painter ----------------------------------------------------------------------------

TEST_F(TextTest, PaintGlyphsSetsExactlyTheGlyphPixelsOfEveryCode) {
  for (FontId font : {FontId::A, FontId::B, FontId::C}) {
    SCOPED_TRACE("font " + std::to_string(static_cast<int>(font)));
    vpc::testing::FillNoise(vga);
    Screen expected = Shot();
    // All 224 codes, 32 a line, at an x that is not a multiple of 8.
    for (int line = 0; line < 7; ++line) {
      std::string text;
      for (int c = 0; c < 32; ++c) text += static_cast<char>(32 + line * 32 + c);
      // The start moves one pixel a line, from 13 to 19, so glyphs meet the byte boundaries at
      // different shifts.
      const int x = 13 + line;
      const int y = 10 + line * 20;
      PaintGlyphs(x, y, 9, text, font);
      // The model adds to the same expected screen line by line, in the painter's order, so
      // overlapping pixels would agree too.
      ModelPaint(expected, x, y, 9, text, font);
    }
    EXPECT_EQ(Diff(expected, Shot()), "");
  }
}

TEST_F(TextTest, PaintGlyphsSkipsControlCodesWithoutTakingRoom) {
  Screen expected = DrawnBy([] {});
  ModelPaint(expected, 40, 50, 14, "AB", FontId::A);
  EXPECT_EQ(Diff(expected, DrawnBy([] {
                   // The literal is split because a hex escape takes in all hex digits that
                   // follow, and B is one.
                   PaintGlyphs(40, 50, 14,
                               "A\x01\x1F"
                               "B",
                               FontId::A);
                 })),
            "");
}

TEST_F(TextTest, PaintGlyphsLeavesWriteMode2AndTheInterruptFlagAsItWas) {
  PaintGlyphs(0, 0, 1, "x", FontId::A);
  EXPECT_EQ(vga.graphics_register(vpc::Vga::kGcMode) & vpc::Vga::kGcModeWriteMask, 2);
  EXPECT_EQ(vga.graphics_register(vpc::Vga::kGcDataRotate), 0);
  EXPECT_TRUE(machine.interrupts_enabled());

  // Starting with interrupts off catches a painter that simply turns them on at its end instead of
  // restoring the earlier state.
  vpc::DisableInterrupts();
  PaintGlyphs(0, 0, 1, "x", FontId::A);
  EXPECT_FALSE(machine.interrupts_enabled()) << "a caller's CLI must survive the painter";
  // The fixture's machine had interrupts on at the start, so they are turned on again.
  vpc::EnableInterrupts();
}

TEST_F(TextTest, PaintGlyphsWritesThroughTheVgaPlanesMapMask) {
  // Only plane 0 enabled in the sequencer: colour 15 arrives as colour 1, as on real hardware.
  vpc::ClearDevice();
  // A 16-bit write sends the index in the low byte and the value in the high byte, here map mask
  // 01h.
  vpc::Out16(vpc::Vga::kSequencerIndex, 0x0100 | vpc::Vga::kSeqMapMask);
  PaintGlyphs(20, 20, 15, "I", FontId::C);
  // All four planes must be writable again before anything else is drawn.
  vpc::Out16(vpc::Vga::kSequencerIndex, 0x0F00 | vpc::Vga::kSeqMapMask);
  Screen expected(static_cast<size_t>(kWidth) * kHeight, 0);
  // 15 & 1 is 1, and the cleared screen leaves the other three planes at 0.
  ModelPaint(expected, 20, 20, 1, "I", FontId::C);
  EXPECT_EQ(Diff(expected, Shot()), "");
}

// --- DrawText ---------------------------------------------------------------------------------

struct Layer {
  // An offset from the text's position, and a colour number.
  int dx, dy, colour;
};

// What one style byte should paint: the font and its layers. Later layers cover earlier ones, so
// the order matters wherever a shadow and a letter overlap.
struct StyleCase {
  TextStyle style;
  FontId font;
  std::vector<Layer> layers;  // painted in this order
};

TEST_F(TextTest, DrawTextStaysInsideAClippingViewportAndPaintGlyphsDoesNot) {
  FillScreen(2);
  vpc::SetViewPort(100, 100, 139, 119, true);
  // The text starts at screen position (92, 94), above and left of the viewport, and twelve
  // letters run far past its 40 pixels on the right, so several edges are crossed at once.
  DrawText(kStyleBold, -8, -6, "MMMMMMMMMMMM");
  vpc::SetViewPort(0, 0, MaxX, MaxY, true);
  // Counts what was painted inside; without it a DrawText that painted nothing would pass.
  int inside = 0;
  for (int y = 80; y < 140; ++y) {
    for (int x = 80; x < 260; ++x) {
      const bool in_view = x >= 100 && x <= 139 && y >= 100 && y <= 119;
      if (Px(x, y) == 2) continue;
      EXPECT_TRUE(in_view) << x << "," << y;
      inside += in_view ? 1 : 0;
    }
  }
  EXPECT_GT(inside, 0);
  // Without clipping the text may leave the viewport; PaintGlyphs works on the whole screen.
  vpc::SetViewPort(100, 100, 139, 119, false);
  // Column 45 lies beyond the 40-pixel viewport, at screen column 145.
  DrawText(0, 45, 0, "M");
  vpc::SetViewPort(100, 100, 139, 119, true);
  PaintGlyphs(200, 200, 0, "M", FontId::A);
  vpc::SetViewPort(0, 0, MaxX, MaxY, true);
  // Fewer than 12 * 17 pixels left in the background colour means that a letter was painted there.
  EXPECT_LT(CountColour(145, 100, 12, 17, 2), 12 * 17);
  EXPECT_LT(CountColour(200, 200, 12, 17, 2), 12 * 17);
}

// The cases spell out how the low three bits combine: 1 selects font B, 2 adds a shadow at (1, 1),
// and 4 selects font C. Font C becomes bold by striking twice, one pixel apart, so style 7 moves
// its shadow to (2, 1).
TEST_F(TextTest, DrawTextPaintsEveryStyleAndOutlineCaseInOrder) {
  // The outline bit changes the layers: without a shadow it adds a copy in ShadowColour behind the
  // letters, and with font C and a shadow (6 and 7) nothing is painted.
  constexpr uint8_t kOutline = kStyleOutline;
  // PlainColour 7 and ShadowColour 12 so that they cannot be mistaken for the fixed colours.
  const std::vector<StyleCase> cases = {
      {MakeTextStyle(5, 0), FontId::A, {{0, 0, 5}}},
      {MakeTextStyle(5, 1), FontId::B, {{0, 0, 5}}},
      {MakeTextStyle(5, 4), FontId::C, {{0, 0, 5}}},
      {MakeTextStyle(5, 5), FontId::C, {{0, 0, 5}, {1, 0, 5}}},
      {MakeTextStyle(5, 2), FontId::A, {{1, 1, 3}, {0, 0, 5}}},
      {MakeTextStyle(0, 2), FontId::A, {{1, 1, 3}, {0, 0, 7}}},
      {MakeTextStyle(15, 2), FontId::A, {{1, 1, 2}, {0, 0, 1}}},
      {MakeTextStyle(0, 3), FontId::B, {{1, 1, 3}, {0, 0, 1}}},
      {MakeTextStyle(15, 3), FontId::B, {{1, 1, 2}, {0, 0, 1}}},
      {MakeTextStyle(5, 6), FontId::C, {{1, 1, 3}, {0, 0, 5}}},
      {MakeTextStyle(0, 6), FontId::C, {{1, 1, 3}, {0, 0, 1}}},
      {MakeTextStyle(9, 7), FontId::C, {{2, 1, 3}, {0, 0, 9}, {1, 0, 9}}},
      {MakeTextStyle(15, 7), FontId::C, {{2, 1, 2}, {0, 0, 1}, {1, 0, 1}}},
      {MakeTextStyle(5, kOutline | 0), FontId::A, {{1, 1, 12}, {0, 0, 5}}},
      {MakeTextStyle(5, kOutline | 1), FontId::B, {{1, 1, 12}, {0, 0, 5}}},
      {MakeTextStyle(5, kOutline | 4), FontId::C, {{1, 1, 12}, {0, 0, 5}}},
      {MakeTextStyle(5, kOutline | 2), FontId::A, {{2, 2, 1}, {0, 0, 3}, {1, 1, 5}}},
      {MakeTextStyle(0, kOutline | 3), FontId::B, {{2, 2, 1}, {0, 0, 3}, {1, 1, 0}}},
      {MakeTextStyle(5, kOutline | 5), FontId::C, {{1, 1, 12}, {2, 1, 12}, {0, 0, 5}, {1, 0, 5}}},
      {MakeTextStyle(5, kOutline | 6), FontId::C, {}},
      {MakeTextStyle(5, kOutline | 7), FontId::C, {}},
  };
  const std::string text = Cp("Wąż Mi");
  vpc::SetViewPort(100, 40, 400, 200, true);
  // One background serves all cases, since DrawnBy produces the same noise each time.
  const Screen background = DrawnBy([] {});
  for (const StyleCase& c : cases) {
    SCOPED_TRACE("style byte " + std::to_string(c.style));
    PlainColour = 7;
    ShadowColour = 12;
    Screen expected = background;
    // DrawText's (7, 9) counts from the viewport's origin (100, 40), but the model works in screen
    // coordinates: hence 107 and 49.
    for (const Layer& layer : c.layers)
      ModelPaint(expected, 107 + layer.dx, 49 + layer.dy, layer.colour, text, c.font);
    EXPECT_EQ(Diff(expected, DrawnBy([&] { DrawText(c.style, 7, 9, text); })), "");
  }
}

TEST_F(TextTest, DrawTextOfAnEmptyTextDrawsNothing) {
  const Screen before = DrawnBy([] {});
  EXPECT_EQ(Diff(before, DrawnBy([] { DrawText(MakeTextStyle(9, 7), 10, 10, ""); })), "");
}

// --- Widths -----------------------------------------------------------------------------------

TEST(TextWidthTest, SumsTheAdvancesOfTheStylesFont) {
  // In font A "AM i0" is 7 + 9 + 4 + 2 + 6 = 28. Styles 0x80 and 0x78 also measure as font A, so
  // the bits above the low three do not affect the width; nor does the second strike of style 5,
  // and a control code takes no room.
  struct Case {
    TextStyle style;
    const char* text;
    int width;
  };
  // Advances: space 4/5/6, digit 6/7/6, A 7/8/6, M 9/10/6, i 2/3/6 in fonts A/B/C.
  const Case cases[] = {
      {0, "", 0},
      {0, "AM i0", 28},
      {2, "AM i0", 28},
      {0x80, "AM", 16},
      {1, "AM i0", 33},
      {3, "AM i0", 33},
      {4, "AM i0", 30},
      {5, "AM", 12},
      {6, "i", 6},
      {7, "M", 6},
      {0x78, "i", 2},
      {0,
       "A\x01"
       "A",
       14},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextWidth(c.style, c.text), c.width) << "style " << int{c.style} << " \"" << c.text << "\"";
  }
}

TEST(TextWidthTest, MarkupWidthHonoursEmphasis) {
  // The tilde starts emphasis, which lasts up to the next blank or AAh; the blank itself is
  // already plain.
  const std::string exit_hint = Cp("~Esc Wyjście");
  const std::string plain = Cp("Esc Wyjście");
  struct Case {
    TextStyle style;
    std::string text;
    int width;
  };
  // Emphasis is measured in font B only when the base style is plain or shadowed. In a bold or
  // font C text the marks are dropped and the whole text keeps one font. An AAh takes no room,
  // even without a tilde before it.
  const Case cases[] = {
      {0, exit_hint, TextWidth(1, "Esc") + TextWidth(0, Cp(" Wyjście"))},
      {2, exit_hint, TextWidth(1, "Esc") + TextWidth(0, Cp(" Wyjście"))},
      {1, exit_hint, TextWidth(1, plain)},
      {4, exit_hint, TextWidth(4, plain)},
      {0,
       "~ab\xAA"
       "cd ~e f",
       TextWidth(1, "ab") + TextWidth(0, "cd ") + TextWidth(1, "e") + TextWidth(0, " f")},
      {0,
       "ab\xAA"
       "cd",
       TextWidth(0, "abcd")},
      {0, "\\1abc", TextWidth(0, "\\1abc")},  // no emphasis: measured as it stands
      {4, "\\1~abc", TextWidth(4, "abc")},    // bold or fixed: the codes are stripped first
      {0, "", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MarkupWidth(c.style, c.text), c.width) << "style " << int{c.style} << " \"" << c.text << "\"";
  }
}

TEST(TextWidthTest, StripMarkupRemovesTheFirstOfEachCodeAndEveryEmphasisMark) {
  // Each code is removed once, wherever it first occurs: in the second case \1 and \2 go, but the
  // later \1 stays as text. Emphasis marks go at every occurrence.
  const std::pair<std::string, std::string> cases[] = {
      {"\\b\\8Program", "Program"},
      {"\\1\\2x\\1", "x\\1"},
      {"\\F\\0\\A\\9y", "y"},
      {"\\l\\r\\c\\jz\\c", "z\\c"},
      {"\\b\\d\\s\\m\\nw", "w"},
      {Cp("~Esc Wyjście"), Cp("Esc Wyjście")},
      {"a\xAA"
       "b~~c",
       "abc"},
      {"\\x\\a\\", "\\x\\a\\"},  // not codes: lower-case a is no colour
      {"", ""},
  };
  for (const auto& [text, stripped] : cases) EXPECT_EQ(StripMarkup(text), stripped) << "\"" << text << "\"";
}

TEST(TextWidthTest, FitTextCutsFromTheEnd) {
  struct Case {
    int width;
    const char* text;
    const char* fitted;
  };
  // An A is 7 pixels wide, so 28 holds four and 27 only three. A width too small for the first
  // character, or a negative one, gives an empty text.
  const Case cases[] = {
      {28, "AAAA", "AAAA"}, {27, "AAAA", "AAA"}, {14, "AAAA", "AA"},
      {6, "AAAA", ""},      {-1, "A", ""},       {10, "", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FitText(0, c.width, c.text), c.fitted) << c.width << " \"" << c.text << "\"";
  // Font C is 6 pixels a character, so 18 holds three.
  EXPECT_EQ(FitText(4, 18, "abcdef"), "abc");
}

// --- Markup -----------------------------------------------------------------------------------

struct MarkupCase {
  // Pairs a marked-up text, and the defaults in force when it is drawn, with plain drawing calls
  // that must give the same screen.
  const char* name;
  uint8_t default_style;
  uint8_t default_align;
  uint8_t default_colour;
  std::string text;
  // The room passed to DrawMarkupText, which right, centred and justified texts are placed in.
  int width;
  std::function<void(int x, int y)> expected;  // the same drawing through DrawText
};

TEST_F(TextTest, DrawMarkupTextMatchesThePlainDrawingItStandsFor) {
  const std::string wyjscie = Cp(" Wyjście");
  const int wide = TextWidth(0, "Wider than the room");
  // The alignment cases rest on "AM" being 16 pixels wide in font A: right-aligned in 100 it
  // starts at 84, and centred in 101 at 85 / 2 = 42, rounded down.
  const std::vector<MarkupCase> cases = {
      {"bold colour 8 in font B", 0, 0, 0, Cp("\\b\\8Nie możesz"), 300,
       [](int x, int y) { DrawText(MakeTextStyle(8, 1), x, y, Cp("Nie możesz")); }},
      {"default style 4 draws font C", 4, 0, 0, "Program", 300,
       [](int x, int y) { DrawText(MakeTextStyle(0, 4), x, y, "Program"); }},
      {"\\n gives font A", 4, 0, 0, "\\nProgram", 300, [](int x, int y) { DrawText(0, x, y, "Program"); }},
      {"\\m gives font C", 1, 0, 0, "\\mProgram", 300, [](int x, int y) { DrawText(4, x, y, "Program"); }},
      {"\\b on default 4 double-strikes", 4, 0, 0, "\\bX", 300, [](int x, int y) { DrawText(5, x, y, "X"); }},
      {"lower colour code wins, the other stays", 0, 0, 0, "\\5\\3ab", 300,
       [](int x, int y) { DrawText(MakeTextStyle(3, 0), x, y, "\\5ab"); }},
      {"only the first code is taken", 0, 0, 0, "\\bA\\bB", 300,
       [](int x, int y) { DrawText(1, x, y, "A\\bB"); }},
      {"shadow and outline", 0, 0, 0, "\\d\\s\\Eab", 300,
       [](int x, int y) { DrawText(MakeTextStyle(14, kStyleOutline | kStyleShadow), x, y, "ab"); }},
      {"default colour", 0, 0, 9, "ab", 300, [](int x, int y) { DrawText(MakeTextStyle(9, 0), x, y, "ab"); }},
      {"emphasis up to the blank", 0, 0, 0, Cp("~Esc Wyjście"), 300,
       [wyjscie](int x, int y) {
         // Only "Esc" is bold; the blank that ends the emphasis opens the plain part.
         DrawText(1, x, y, "Esc");
         DrawText(0, x + TextWidth(1, "Esc"), y, wyjscie);
       }},
      {"emphasis up to AAh", 0, 0, 0,
       "~ab\xAA"
       "cd ~e f",
       300,
       [](int x, int y) {
         // The AAh ends the emphasis without taking room, so "cd " follows directly, while the
         // second tilde's emphasis ends at a blank.
         DrawText(1, x, y, "ab");
         x += TextWidth(1, "ab");
         DrawText(0, x, y, "cd ");
         x += TextWidth(0, "cd ");
         DrawText(1, x, y, "e");
         DrawText(0, x + TextWidth(1, "e"), y, " f");
       }},
      {"AAh alone is not drawn", 0, 0, 0,
       "ab\xAA"
       "cd",
       300, [](int x, int y) { DrawText(0, x, y, "abcd"); }},
      {"a tilde in a bold text is not drawn", 0, 0, 0, "\\b~ab cd", 300,
       [](int x, int y) { DrawText(1, x, y, "ab cd"); }},
      {"right", 0, 0, 0, "\\rAM", 100, [](int x, int y) { DrawText(0, x + 100 - 16, y, "AM"); }},
      {"default alignment right", 0, 1, 0, "AM", 100, [](int x, int y) { DrawText(0, x + 84, y, "AM"); }},
      {"centre", 0, 0, 0, "\\cAM", 101, [](int x, int y) { DrawText(0, x + 42, y, "AM"); }},
      {"centre of a wider text moves right", 0, 0, 0, "\\cWider than the room", 20,
       [wide](int x, int y) { DrawText(0, x + (wide - 20) / 2, y, "Wider than the room"); }},
      {"centre with emphasis", 0, 0, 0, "\\c~ab cd", 100,
       [](int x, int y) {
         // Both parts are measured in their own fonts before halving; measuring the whole text in
         // font A would shift the line.
         x += (100 - TextWidth(1, "ab") - TextWidth(0, " cd")) / 2;
         DrawText(1, x, y, "ab");
         DrawText(0, x + TextWidth(1, "ab"), y, " cd");
       }},
      {"justify without a blank is left-aligned", 0, 0, 0, "\\jabc", 200,
       [](int x, int y) { DrawText(0, x, y, "abc"); }},
      {"justify without a blank, default alignment", 0, 3, 0, "abc", 200,
       [](int x, int y) { DrawText(0, x, y, "abc"); }},
  };
  for (const MarkupCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Applied only around DrawMarkupText. The expected drawing passes its style explicitly and
    // runs under the reset defaults.
    auto with_defaults = [&] {
      DefaultStyle = c.default_style;
      DefaultAlign = c.default_align;
      DefaultColour = c.default_colour;
    };
    const Screen expected = DrawnBy([&] { c.expected(20, 30); });
    const Screen actual = DrawnBy([&] {
      with_defaults();
      DrawMarkupText(20, 30, c.width, c.text);
      // Reset at once, so that the next case's expected drawing does not start from this case's
      // defaults.
      ResetTextDefaults();
    });
    EXPECT_EQ(Diff(expected, actual), "");
  }
}

TEST_F(TextTest, JustifySpreadsTheRoomOverTheBlanksRoundingHalfToEven) {
  // ResetTextDefaults leaves style 4, which is font C, while the widths here are measured in style
  // 0.
  DefaultStyle = 0;
  const int words = TextWidth(0, "ab cd ef");
  // The room left after the 4-pixel margin is 11 or 9: 5.5 rounds to 6, 4.5 to 4.
  for (const auto& [spare, extra] : {std::pair{11, 6}, std::pair{9, 4}, std::pair{-3, -2}}) {
    SCOPED_TRACE("spare " + std::to_string(spare));
    // `words` already holds two blanks of normal width, so after the 4-pixel margin exactly
    // `spare` is left to share between them.
    const int width = words + 4 + spare;
    // Both blanks grow by the same rounded half. For 11 that is 4 + 6 = 10 pixels each; for -3 the
    // half is -1.5, which rounds to -2, and the blanks shrink to 2.
    const int blank = TextWidth(0, " ") + extra;
    const Screen expected = DrawnBy([&] {
      int x = 20;
      DrawText(0, x, 30, "ab");
      x += TextWidth(0, "ab") + blank;
      DrawText(0, x, 30, "cd");
      x += TextWidth(0, "cd") + blank;
      DrawText(0, x, 30, "ef");
    });
    // Blanks at the ends and in runs are squeezed before the spreading.
    const Screen actual = DrawnBy([&] { DrawMarkupText(20, 30, width, "\\j  ab   cd ef  "); });
    EXPECT_EQ(Diff(expected, actual), "");
  }
}

TEST_F(TextTest, JustifyKeepsEmphasis) {
  DefaultStyle = 0;
  const int width = 120;
  // With a single blank the whole remainder goes to it, without halving. The measured " cd"
  // includes the blank's normal width, so that is added back separately.
  const int blank = TextWidth(0, " ") + (width - (TextWidth(1, "ab") + TextWidth(0, " cd")) - 4);
  const Screen expected = DrawnBy([&] {
    DrawText(1, 20, 30, "ab");
    DrawText(0, 20 + TextWidth(1, "ab") + blank, 30, "cd");
  });
  EXPECT_EQ(Diff(expected, DrawnBy([&] { DrawMarkupText(20, 30, width, "\\j~ab cd"); })), "");
}

TEST_F(TextTest, DrawMarkupTextOfAnEmptyTextDrawsNothing) {
  const Screen before = DrawnBy([] {});
  EXPECT_EQ(Diff(before, DrawnBy([] { DrawMarkupText(10, 10, 100, ""); })), "");
}

TEST(MarkupExtentTest, RightEndOfTheLineForEachAlignment) {
  // Cases without a style code are measured in the default style, so it must be 0 for the font A
  // widths below.
  DefaultStyle = 0;
  struct Case {
    std::string text;
    int width;
    int extent;
  };
  const int am = 16;  // A 7 and M 9 in font A
  const int hint = TextWidth(1, "Esc") + TextWidth(0, Cp(" Wyjście"));
  // The extent is the column just after the text, counted from the line's left end. Centred "AM"
  // ends at 42 + 16 = 58; with \b it is 18 pixels wide in font B and ends at 41 + 18 = 59. A
  // justified line fills the width only if it has a blank to stretch.
  const Case cases[] = {
      {"AM", 100, am},
      {"\\lAM", 100, am},
      {"\\rAM", 100, 100},
      {"\\cAM", 100, (100 - am) / 2 + am},
      {"\\c\\bAM", 100, (100 - 18) / 2 + 18},
      {"\\cAM", 10, 13},  // (10 - 16) div 2 + 16, truncated towards zero
      {"\\jA M", 100, 100},
      {"\\jAM", 100, am},  // drawn left-aligned
      {Cp("\\8~Esc Wyjście"), 300, hint},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MarkupExtent(c.width, c.text), c.extent) << "\"" << c.text << "\" in " << c.width;
  // This test has no fixture whose TearDown would reset the defaults.
  ResetTextDefaults();
}

TEST_F(TextTest, DrawSmallDigitsUsesTheSmallFormsFivePixelsApart) {
  vpc::SetViewPort(50, 60, 300, 300, true);
  const Screen expected = DrawnBy([] {
    // The steps are 5 pixels although font C advances by 6. The x has no small form and paints
    // nothing, but it keeps its place at 30, so the 9 lands at 35.
    DrawText(4, 10, 10, "\xB5");  // (
    DrawText(4, 15, 10, "\xC8");  // 0
    DrawText(4, 20, 10, "\xBC");  // /
    DrawText(4, 25, 10, "\xBA");  // -
    DrawText(4, 35, 10, "\xD1");  // 9, after a character without a small form
  });
  EXPECT_EQ(Diff(expected, DrawnBy([] { DrawSmallDigits(10, 10, "(0/-x9"); })), "");
}

TEST(TextDefaultsTest, StartAsDocumented) {
  // Tests share these globals, so the values are checked after a reset and do not depend on test
  // order.
  ResetTextDefaults();
  EXPECT_EQ(DefaultStyle, 4);
  EXPECT_EQ(DefaultAlign, 0);
  EXPECT_EQ(DefaultColour, 0);
  EXPECT_EQ(ShadowColour, 1);
  EXPECT_EQ(PlainColour, 1);
  EXPECT_EQ(PlainShadowColour, 3);
}

// --- A look at the result ---------------------------------------------------------------------

// The default colour scheme of the program, so that the sample looks as the user sees it.
void LoadSchemeColours() {
  // Red, green and blue in the DAC's range of 0 to 63.
  constexpr int kScheme[16][3] = {{0, 0, 0},    {35, 31, 28}, {52, 48, 45}, {58, 55, 51},
                                  {55, 47, 44}, {40, 30, 50}, {60, 32, 0},  {0, 63, 63},
                                  {40, 10, 10}, {63, 0, 0},   {0, 45, 0},   {0, 63, 0},
                                  {0, 0, 43},   {10, 20, 63}, {60, 60, 0},  {63, 61, 59}};
  vpc::PaletteType palette;
  vpc::GetPalette(palette);
  // SetRGBPalette takes a DAC register and not a colour number, so the register is looked up in
  // the current palette.
  for (int i = 0; i < 16; ++i)
    vpc::SetRGBPalette(palette.colors[i], kScheme[i][0], kScheme[i][1], kScheme[i][2]);
}

// Draws sample hints in every style on the face colour; each line must end where it was
// measured to end. With WT_TEXT_SAMPLE_PNG set, the screen is written to that PNG file.
TEST_F(TextTest, SampleHintsInEveryStyleEndWhereMeasured) {
  LoadSchemeColours();
  // Colour 2 is the background that the pixel scan below tells the text from, so no line may be
  // drawn in it.
  vpc::SetFillStyle(vpc::kSolidFill, 2);
  vpc::Bar(0, 0, kWidth - 1, kHeight - 1);
  const std::string hints[] = {
      Cp("\\b\\8Nie możesz uruchamiać kilku programów z pakietu Wertolan jednocześnie!"),
      Cp("~Esc Wyjście  ~F1 Pomoc  Zażółć gęślą jaźń  ŻÓŁW ĄĘĆŃŚŹ"),
  };
  int y = 4;
  for (int effect = 0; effect < 8; ++effect) {
    for (TextStyle outline : {TextStyle{0}, kStyleOutline}) {
      if (outline != 0 && effect >= 6) continue;  // these draw nothing
      for (const std::string& hint : hints) {
        SCOPED_TRACE("effect " + std::to_string(effect) + (outline ? " outline" : "") + " " + hint);
        DefaultStyle = static_cast<uint8_t>(effect | outline);
        // In style 2 without outline, colour 0 makes DrawText use PlainColour for the letters, so
        // the sample shows that case too.
        DefaultColour = effect == 2 ? 0 : 13;
        const int x = 6;
        // The first hint's own \b and \8 apply on top of these defaults, so its lines are bold and
        // in colour 8.
        DrawMarkupText(x, y, 620, hint);
        // The rightmost painted pixel of the line against its measured width.
        {
          // Rows 1..13 hold this line's letters and shadows and nothing of its neighbours.
          int rightmost = -1;
          for (int py = y + 1; py < y + 14; ++py) {
            // Scans to the screen's edge and not just to the 620 pixels of room, so text that runs
            // too far is found.
            for (int px = x; px < kWidth; ++px) {
              if (Px(px, py) != 2) rightmost = std::max(rightmost, px);
            }
          }
          const int extent = x + MarkupExtent(620, hint);
          // Shadows and second strikes reach up to two pixels to the right of the measured end.
          EXPECT_LE(rightmost, extent + 2);
          // Allows for empty columns at the end of the last letter's advance. It also fails when
          // nothing was painted, since `rightmost` is then still -1.
          EXPECT_GE(rightmost, extent - 8);
        }
        ResetTextDefaults();
        // Twelve style combinations with shadow-free or plain fonts and two more for effects 6 and
        // 7 give 28 lines, which take y from 4 to 396; the last sample line at y + 42 still fits
        // in 480 rows.
        y += 14;
      }
    }
  }
  // Small digits and a justified, a centred and a right-aligned line.
  DrawSmallDigits(6, y, "(-1.25)/0,5+3*4");
  // The loop's last reset left style 4; these lines are meant for font A, with \b switching to
  // font B.
  DefaultStyle = 0;
  DrawMarkupText(6, y + 10, 620, Cp("\\jTekst wyrównany do obu brzegów okna: Kreślik, Życie, Saper"));
  DrawMarkupText(6, y + 26, 620, Cp("\\c\\b\\DWycentrowany tytuł okna"));
  DrawMarkupText(6, y + 42, 620, Cp("\\r\\9Do prawej: Październik, Środa"));
  ResetTextDefaults();

  // The picture is optional: without the variable the test ends after its pixel checks.
  if (const char* path = std::getenv("WT_TEXT_SAMPLE_PNG")) {
    vpc::IndexedImage image;
    // ASSERT stops here if the capture fails, so an unfilled image is not written.
    ASSERT_TRUE(vpc::CaptureScreen(machine, false, image));
    std::string error;
    EXPECT_TRUE(vpc::WriteIndexedPng(path, image, &error)) << error;
  }
}

}  // namespace
