/*
 * Follows pixel-art text from its source form to bytes. ParseSource turns the text into a Source
 * of pictures and pointers, the encoders turn pictures into planar image data, and DecodePictures
 * reads that data back. Tests that need valid text go through ParseOk, which makes a diagnostic
 * fail the test, and Frames builds uniform animation text for them. Broken text is given to
 * ParseSource directly, so that its diagnostics can be inspected.
 */
#include "pixelart/pixel_art.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pixelart::Diagnostic;
using pixelart::Picture;
using pixelart::Source;

// ADD_FAILURE does not stop the test, so after a failed parse the caller still receives whatever
// was read. A test that indexes into pictures should assert their number first.
Source ParseOk(const std::string& text) {
  Source source;
  const std::vector<Diagnostic> diagnostics = pixelart::ParseSource(text, source);
  for (const Diagnostic& d : diagnostics) ADD_FAILURE() << pixelart::FormatDiagnostic("source", d);
  return source;
}

// One size line serves all the frames after it: Frames(2, 4, 4) gives a single header and two
// blocks of four RRRR rows. Another size line can be appended to change the size midway.
std::string Frames(int count, int width, int height) {
  std::string text = "size " + std::to_string(width) + " " + std::to_string(height) + "\n";
  for (int i = 0; i < count; ++i) {
    text += "frame\n";
    for (int y = 0; y < height; ++y) text += std::string(static_cast<size_t>(width), 'R') + "\n";
  }
  return text;
}

TEST(PixelArtTest, EveryColourHasOneLetter) {
  // A letter's position is its colour number, so K is 0, M is 8 and W is 15. The loop indexes this
  // string by colour, so it needs at least kColourCount letters.
  const std::string key = "KD.SPVOCMRGLNBYW";
  for (int colour = 0; colour < pixelart::kColourCount; ++colour) {
    EXPECT_EQ(pixelart::ColourOfLetter(key[colour]), colour) << "letter " << key[colour];
  }
  // Lower case is not folded to upper case, and '-' means something in pointer grids only.
  for (char other : std::string("kd _-#0123456789")) {
    EXPECT_FALSE(pixelart::ColourOfLetter(other).has_value()) << "letter '" << other << "'";
  }
}

// Row 0: white (15) at x 0, dark grey (1) at x 1, maroon (8) at x 9, black elsewhere.
// Row 1: face grey (2) throughout. Width 10 needs two bytes per plane segment.
TEST(PixelArtTest, EncodesPlanesThreeToZeroWithBit7Leftmost) {
  const Source source = ParseOk(
      "picture Sample 10 2\n"
      "WDKKKKKKKM\n"
      "..........\n");
  ASSERT_EQ(source.pictures.size(), 1u);
  // Maroon is 1000 in binary, so x 9 shows only in plane 3, as 0x40 in the second byte. Dark grey
  // is 0001 and joins white in plane 0, giving 0xC0. Face grey is 0010, so row 1 sets ten bits of
  // plane 1 alone, 0xFF 0xC0, and the six padding bits stay zero.
  const std::vector<uint8_t> expected = {
      0x09, 0x00, 0x01, 0x00,              // width - 1, height - 1
      0x80, 0x40, 0x80, 0x00, 0x80, 0x00, 0xC0, 0x00,  // row 0: planes 3, 2, 1, 0
      0x00, 0x00, 0x00, 0x00, 0xFF, 0xC0, 0x00, 0x00,  // row 1
      0x00, 0x00,                          // unused by PutImage
  };
  EXPECT_EQ(pixelart::EncodePicture(source.pictures[0]), expected);
  // 4 header bytes + 2 rows x 4 planes x 2 bytes + 2 trailing bytes = 22.
  EXPECT_EQ(pixelart::ImageSize(10, 2), expected.size());
}

TEST(PixelArtTest, AnimationIsItsFramesOneAfterAnother) {
  const Source source = ParseOk(Frames(3, 32, 32));
  ASSERT_EQ(source.pictures.size(), 3u);
  EXPECT_TRUE(pixelart::CheckAnimation(source.pictures, 24).empty());
  const std::vector<uint8_t> bytes = pixelart::EncodeAnimation(source.pictures);
  // Three 32 x 32 frames: 3 x (4 + 32 x 4 x 4 + 2).
  EXPECT_EQ(bytes.size(), 1554u);
  EXPECT_EQ(bytes.size(), 3 * pixelart::ImageSize(32, 32));

  // The encoded size leaves no room for a frame count or separators, so the decoder has to find
  // where each frame ends from the width and height in its header.
  const auto decoded = pixelart::DecodePictures(bytes);
  ASSERT_TRUE(decoded.has_value());
  ASSERT_EQ(decoded->size(), 3u);
  EXPECT_EQ((*decoded)[2].pixels, source.pictures[2].pixels);

  // A single leftover byte makes the decoder reject the whole buffer; it does not return the three
  // complete frames.
  std::vector<uint8_t> longer = bytes;
  longer.push_back(0);
  EXPECT_FALSE(pixelart::DecodePictures(longer).has_value());
}

TEST(PixelArtTest, PointerLettersSetBothMasks) {
  std::string text = "pointer Sample 2 3\n-KWX------------\n";
  for (int i = 1; i < 16; ++i) text += "----------------\n";
  const Source source = ParseOk(text);
  ASSERT_EQ(source.pointers.size(), 1u);
  const pixelart::Pointer& p = source.pointers[0];
  EXPECT_EQ(p.hot_x, 2);
  EXPECT_EQ(p.hot_y, 3);
  // '-' keeps the screen (AND 1, XOR 0), K black (0, 0), W white (0, 1), X inverts (1, 1).
  EXPECT_EQ(p.screen_mask[0], 0x9FFF);
  // The leftmost letter is bit 15, so -KWX reads 1001 in the screen mask and 0011 in the cursor
  // mask.
  EXPECT_EQ(p.cursor_mask[0], 0x3000);
  EXPECT_EQ(p.screen_mask[1], 0xFFFF);
  EXPECT_EQ(p.cursor_mask[1], 0x0000);
}

TEST(PixelArtTest, CommentsAboveAHeaderBelongToItsPicture) {
  // Only the comment lines that touch the header are attached; the blank line cuts off the first
  // one. The '# ' is removed and the lines are joined by a newline, with none at the end.
  const Source source = ParseOk(
      "# Key line, not attached.\n"
      "\n"
      "# First line.\n"
      "# Second line.\n"
      "picture Dot 1 1\n"
      "K\n");
  ASSERT_EQ(source.pictures.size(), 1u);
  EXPECT_EQ(source.pictures[0].comment, "First line.\nSecond line.");
}

TEST(PixelArtTest, RefusesBadSourcesWithTheirLine) {
  const struct {
    const char* what;
    const char* text;
    // Counted from 1. Missing rows are reported at the picture's header, a surplus row at the row
    // itself.
    int line;
    // Compared as a substring, so a case may give just part of the wording.
    const char* message;
  } kCases[] = {
      {"ragged row", "size 3 2\nframe\nKKK\nKK\n", 4, "row is 2 letters wide, expected 3"},
      {"unknown letter", "picture A 3 1\nKxK\n", 2, "unknown letter 'x' in column 2"},
      {"non-ASCII letter", "picture A 3 1\nKąK\n", 2, "unknown letter 'ą' in column 2"},
      {"space inside a row", "picture A 3 1\nK K\n", 2, "unknown letter ' ' in column 2"},
      {"too few rows", "picture A 2 3\nKK\nKK\n", 1, "picture 'A' has 2 rows, expected 3"},
      {"too many rows", "picture A 2 1\nKK\nKK\n", 3, "more than 1 rows"},
      {"frame without size", "frame\nKK\n", 1, "frame without a valid 'size WIDTH HEIGHT'"},
      {"wrong frame number", "size 1 1\nframe 2\nK\n", 2, "expected 'frame' or 'frame 1'"},
      {"unknown directive", "sise 2 2\n", 1, "unknown directive 'sise'"},
      {"row outside a picture", "KK\n", 1, "grid row outside a picture"},
      {"name used twice", "picture A 1 1\nK\npicture A 1 1\nK\n", 3, "name 'A' is used twice"},
      {"picture without size", "picture A\nK\n", 1, "picture without a size"},
      {"zero width", "size 0 2\n", 1, "expected 'size WIDTH HEIGHT'"},
      {"pointer letter", "pointer P 0 0\n.---------------\n", 2, "unknown pointer letter '.'"},
      {"pointer hot spot", "pointer P 16 0\n", 1, "hot spot must be two numbers 0..15"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Source source;
    const std::vector<Diagnostic> diagnostics = pixelart::ParseSource(c.text, source);
    std::string all;
    bool found = false;
    // One mistake may raise several diagnostics, so it is enough that one of them matches in both
    // line and message. The others are collected to show in the failure text.
    for (const Diagnostic& d : diagnostics) {
      all += pixelart::FormatDiagnostic("source", d) + "\n";
      found = found || (d.line == c.line && d.message.find(c.message) != std::string::npos);
    }
    EXPECT_TRUE(found) << "expected line " << c.line << ": " << c.message << "\ngot:\n" << all;
  }
}

TEST(PixelArtTest, AnimationFramesMustAgree) {
  const Source source = ParseOk(Frames(2, 4, 4) + "size 4 5\nframe\nKKKK\nKKKK\nKKKK\nKKKK\nKKKK\n");
  ASSERT_EQ(source.pictures.size(), 3u);
  // Frames are compared with the first one, so the 4 x 5 frame alone is reported, at its own line.
  const std::vector<Diagnostic> mixed = pixelart::CheckAnimation(source.pictures, 24);
  ASSERT_EQ(mixed.size(), 1u);
  EXPECT_EQ(mixed[0].line, source.pictures[2].line);
  EXPECT_EQ(mixed[0].message, "frame is 4 x 5, the first frame is 4 x 4");

  EXPECT_FALSE(pixelart::CheckAnimation({}, 24).empty());
  // With a limit of 24 the frame at index 24 is the first one too many, and the single diagnostic
  // points there.
  const Source many = ParseOk(Frames(25, 1, 1));
  const std::vector<Diagnostic> too_many = pixelart::CheckAnimation(many.pictures, 24);
  ASSERT_EQ(too_many.size(), 1u);
  EXPECT_EQ(too_many[0].line, many.pictures[24].line);
}

TEST(PixelArtTest, DiagnosticNamesFileAndLine) {
  EXPECT_EQ(pixelart::FormatDiagnostic("icons/a.txt", {7, "row is 3 letters wide, expected 4"}),
            "icons/a.txt:7: row is 3 letters wide, expected 4");
}

}  // namespace
