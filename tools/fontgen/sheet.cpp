/*
 * Renders font tables and sample lines into one RGB picture held in memory and saves it through
 * libpng. WriteSheet turns the section letters into a list of grids, works out the full sheet
 * size, and only then creates the Canvas, since its size is fixed at construction. DrawGrid and
 * the text helpers paint onto that Canvas in order, later paint covering earlier, so backgrounds
 * and guides must come before ink. Glyph measures are in font pixels and are multiplied by the
 * scale on the way to sheet pixels. WritePng reads the finished Canvas last.
 */
#include "fontgen/sheet.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>

namespace fontgen {
namespace {

struct Rgb {
  uint8_t r, g, b;
};

constexpr Rgb kPaper = {255, 255, 255};
constexpr Rgb kInk = {0, 0, 0};
constexpr Rgb kAdvance = {232, 238, 250};    // the columns a glyph advances over
constexpr Rgb kGuide = {190, 205, 235};      // capital top and baseline
constexpr Rgb kMissing = {250, 215, 215};    // a code showing the placeholder
constexpr Rgb kGrid = {200, 200, 200};
constexpr Rgb kLabel = {90, 90, 90};
constexpr Rgb kTitle = {20, 40, 120};

// Text-font cell of the grid: 16 columns and 17 rows at most, one pixel of margin around.
constexpr int kCellW = 18;
constexpr int kCellH = 19;
// One pixel of grid line, 2 blank, 8 glyph rows and 2 blank make 13; DrawGrid's extra offset of 2
// relies on this split.
constexpr int k8x8CellH = 13;
constexpr int kLabelW = 28;  // row labels left of a grid
constexpr int kLabelH = 12;  // column labels above a grid
constexpr int kSampleLineH = 16;

class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height), pixels_(width * height, kPaper) {}

  // Pixels outside the sheet are dropped, so drawing code may run over an edge without checking.
  // Fill goes through here and is clipped the same way.
  void Set(int x, int y, Rgb colour) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[y * width_ + x] = colour;
  }

  void Fill(int x, int y, int w, int h, Rgb colour) {
    for (int j = 0; j < h; ++j) {
      for (int i = 0; i < w; ++i) Set(x + i, y + j, colour);
    }
  }

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<Rgb>& pixels() const { return pixels_; }

 private:
  int width_;
  int height_;
  std::vector<Rgb> pixels_;
};

// Draws one 36-byte glyph with its top-left at (x, y) in sheet pixels; returns its advance.
int DrawGlyph(Canvas& canvas, const uint8_t* glyph, int x, int y, int scale, Rgb colour) {
  // The first byte holds the advance minus one and the second the row count; two bytes per row
  // follow, so 36 bytes leave room for 17 rows.
  for (int r = 0; r < glyph[1]; ++r) {
    // Rows are little-endian words whose bit 0 is the leftmost column: bytes 03 00 light columns 0
    // and 1.
    const unsigned bits = glyph[2 + 2 * r] | (glyph[3 + 2 * r] << 8);
    for (int k = 0; k < 16; ++k) {
      if (bits & (1u << k)) canvas.Fill(x + k * scale, y + r * scale, scale, scale, colour);
    }
  }
  return glyph[0] + 1;
}

// Here the highest bit is the leftmost column, the reverse of DrawGlyph: a row byte of 03 lights
// columns 6 and 7.
void Draw8x8(Canvas& canvas, const uint8_t* glyph, int x, int y, int scale, Rgb colour) {
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 8; ++c) {
      if (glyph[r] & (0x80 >> c)) canvas.Fill(x + c * scale, y + r * scale, scale, scale, colour);
    }
  }
}

// Text in one of the 36-byte fonts; returns the x after the last character.
int DrawText(Canvas& canvas, const std::vector<uint8_t>& font, const std::string& text, int x,
             int y, int scale, Rgb colour) {
  // The unsigned type matters: codes from 128 up would turn negative in a signed char and index
  // before the table.
  for (unsigned char c : text) {
    // The table starts at kFirstCode, so lower codes have no glyph; they are skipped and take no
    // width.
    if (c < kFirstCode) continue;
    x += DrawGlyph(canvas, &font[(c - kFirstCode) * kGlyphBytes], x, y, scale, colour) * scale;
  }
  return x;
}

void Draw8x8Text(Canvas& canvas, const std::vector<uint8_t>& font, const std::string& text, int x,
                 int y, int scale, Rgb colour) {
  // This table is indexed by the code itself, so control codes are drawn too, and each character
  // moves x by a fixed 8 font pixels.
  for (unsigned char c : text) {
    Draw8x8(canvas, &font[c * 8], x, y, scale, colour);
    x += 8 * scale;
  }
}

std::string Hex(int value) {
  constexpr char kHex[] = "0123456789ABCDEF";
  return std::string(1, kHex[value & 0xF]);
}

// One grid to draw. The pointers refer to the caller's SheetInput, which must outlive the section;
// is_8x8 selects the glyph layout, the number of rows and how both vectors are indexed.
struct Section {
  std::string title;
  const std::vector<uint8_t>* table;
  const std::vector<bool>* designed;
  bool is_8x8;
};

// Must agree with the layout in DrawGrid. At scale 2 a text font needs (16 + 12 + 14 * 19) * 2 +
// 16 = 604 sheet pixels, the 8 x 8 font 488.
int GridHeight(const Section& section, int scale) {
  const int rows = section.is_8x8 ? 16 : 14;
  const int cell_h = section.is_8x8 ? k8x8CellH : kCellH;
  return (kSampleLineH + kLabelH + rows * cell_h) * scale + 8 * scale;
}

int GridWidth(int scale) { return (kLabelW + 16 * kCellW) * scale; }

void DrawGrid(Canvas& canvas, const Section& section, const std::vector<uint8_t>& label_font,
              int x0, int y0, int scale) {
  DrawText(canvas, label_font, section.title, x0, y0, scale, kTitle);
  const int top = y0 + (kSampleLineH + kLabelH) * scale;
  const int left = x0 + kLabelW * scale;
  // Text fonts begin at code 32, which is row 2 of a 16-column code chart, hence 14 rows instead
  // of 16.
  const int first_row = section.is_8x8 ? 0 : 2;
  const int rows = section.is_8x8 ? 16 : 14;
  const int cell_w = kCellW;
  const int cell_h = section.is_8x8 ? k8x8CellH : kCellH;
  for (int col = 0; col < 16; ++col) {
    const std::string label = std::string(1, 'x').append(Hex(col));
    DrawText(canvas, label_font, label, left + (col * cell_w + 4) * scale,
             top - (kLabelH + 1) * scale, scale, kLabel);
  }
  for (int row = 0; row < rows; ++row) {
    const int cy = top + row * cell_h * scale;
    // Labels are font A text, whose capitals start on row 2.
    const int label_y = cy + (cell_h - 13) / 2 * scale;
    DrawText(canvas, label_font, Hex(first_row + row) + "x", x0, label_y, scale, kLabel);
    for (int col = 0; col < 16; ++col) {
      const int code = (first_row + row) * 16 + col;
      const int cx = left + col * cell_w * scale;
      // Text-font vectors start at kFirstCode, the 8 x 8 ones at code 0.
      const int index = section.is_8x8 ? code : code - kFirstCode;
      // Each cell paints only its top and left lines; the two fills after the loops close the
      // bottom and right sides.
      canvas.Fill(cx, cy, cell_w * scale, scale, kGrid);
      canvas.Fill(cx, cy, scale, cell_h * scale, kGrid);
      const int gx = cx + scale;
      int gy = cy + scale;
      const bool designed = (*section.designed)[index];
      if (section.is_8x8) {
        gy += 2 * scale;
        canvas.Fill(gx, gy, 8 * scale, 8 * scale, designed ? kAdvance : kMissing);
        Draw8x8(canvas, &(*section.table)[code * 8], gx, gy, scale, kInk);
        continue;
      }
      const uint8_t* glyph = &(*section.table)[index * kGlyphBytes];
      const int advance = glyph[0] + 1;
      // The tint is as wide as the advance, which makes the blank columns beside the ink visible.
      canvas.Fill(gx, gy, advance * scale, 13 * scale, designed ? kAdvance : kMissing);
      // Guides under the glyph: the row above the capitals and the baseline below row 10.
      canvas.Fill(gx, gy + 2 * scale, advance * scale, std::max(1, scale / 2), kGuide);
      // Subtracting the thickness keeps the line inside row 10: at scale 2 it is sheet pixel 21 of
      // the glyph, the last of that row. The minimum of 1 keeps guides visible at scale 1, where
      // half the scale rounds to 0.
      canvas.Fill(gx, gy + 11 * scale - std::max(1, scale / 2), advance * scale,
                  std::max(1, scale / 2), kGuide);
      DrawGlyph(canvas, glyph, gx, gy, scale, kInk);
    }
  }
  canvas.Fill(left, top + rows * cell_h * scale, 16 * cell_w * scale, scale, kGrid);
  canvas.Fill(left + 16 * cell_w * scale, top, scale, rows * cell_h * scale, kGrid);
}

bool WritePng(const Canvas& canvas, const std::string& path, std::string& error) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = "cannot write " + path;
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports errors by jumping back here, so any failure in the calls below ends in this
  // cleanup. The pointers and the file are not changed after this point, so they are still valid
  // after the jump.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    error = "libpng failed writing " + path;
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, canvas.width(), canvas.height(), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<uint8_t> row(canvas.width() * 3);
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const Rgb& p = canvas.pixels()[y * canvas.width() + x];
      row[x * 3] = p.r;
      row[x * 3 + 1] = p.g;
      row[x * 3 + 2] = p.b;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered data may reach the disk only on closing, so a full disk can show up first here.
  const bool closed = std::fclose(file) == 0;
  if (!closed) error = "cannot finish " + path;
  return closed;
}

}  // namespace

bool WriteSheet(const SheetInput& input, const std::string& path, std::string& error) {
  const int s = std::max(1, input.scale);
  const auto& t = input.tables;
  std::vector<Section> grids;
  // Grids follow the order of the letters, and a repeated letter repeats its grid. Unknown letters
  // are ignored; 's' only switches the samples on, and they come last wherever it stands.
  for (char section : input.sections) {
    if (section == 'a') grids.push_back({"Font A", &t.font_a, &input.designed_a, false});
    // Font B is made from font A by doubling, so it shares A's record of designed codes.
    if (section == 'b') grids.push_back({"Font B", &t.font_b, &input.designed_a, false});
    if (section == 'c') grids.push_back({"Font C", &t.font_c, &input.designed_c, false});
    if (section == 'g') grids.push_back({"Font 8x8", &t.bgi8x8, &input.designed_bgi, true});
  }
  const bool samples = input.sections.find('s') != std::string::npos;

  // Grids two by two, then the samples: every line in A, B and C, then in the 8 x 8 font.
  const int margin = 8 * s;
  const int columns = std::min<int>(2, static_cast<int>(grids.size()));
  size_t longest = 0;
  for (const auto& line : input.samples) longest = std::max(longest, line.size());
  // Allows the 20-pixel indent plus 8 pixels per character, the fixed step of the 8 x 8 font.
  const int sample_width = 2 * margin + (20 + 8 * static_cast<int>(longest)) * s;
  const int width = std::max(columns * GridWidth(s) + (columns + 1) * margin,
                             samples ? sample_width : 0);
  int height = margin;
  std::vector<std::pair<int, int>> positions;
  for (size_t i = 0; i < grids.size(); i += 2) {
    // A pair takes the height of its taller grid; an odd last grid stands alone on the left.
    // Positions are added in grid order, so both lists share an index.
    const int h = std::max(GridHeight(grids[i], s),
                           i + 1 < grids.size() ? GridHeight(grids[i + 1], s) : 0);
    positions.push_back({margin, height});
    if (i + 1 < grids.size()) positions.push_back({2 * margin + GridWidth(s), height});
    height += h + margin;
  }
  const int sample_block = static_cast<int>(input.samples.size()) * kSampleLineH * s;
  // Four blocks, one per font, each a title line plus all the samples. Three samples at scale 2
  // add 4 * (96 + 32) + 16 = 528.
  if (samples) height += 4 * (sample_block + kSampleLineH * s) + margin;

  Canvas canvas(width, height);
  for (size_t i = 0; i < grids.size(); ++i) {
    DrawGrid(canvas, grids[i], t.font_a, positions[i].first, positions[i].second, s);
  }
  if (samples) {
    // Takes back what was added to the height for the samples, so the first title lands just below
    // the grids.
    int y = height - 4 * (sample_block + kSampleLineH * s) - margin;
    const std::pair<const char*, const std::vector<uint8_t>*> fonts[] = {
        {"A", &t.font_a}, {"B", &t.font_b}, {"C", &t.font_c}};
    for (const auto& [name, font] : fonts) {
      DrawText(canvas, t.font_a, std::string("Font ") + name + ":", margin, y, s, kTitle);
      y += kSampleLineH * s;
      for (const auto& line : input.samples) {
        DrawText(canvas, *font, line, margin + 20 * s, y, s, kInk);
        y += kSampleLineH * s;
      }
    }
    DrawText(canvas, t.font_a, "Font 8x8:", margin, y, s, kTitle);
    y += kSampleLineH * s;
    for (const auto& line : input.samples) {
      // The offset of 4 centres the 8 glyph rows in the 16-pixel line.
      Draw8x8Text(canvas, t.bgi8x8, line, margin + 20 * s, y + 4 * s, s, kInk);
      y += kSampleLineH * s;
    }
  }
  return WritePng(canvas, path, error);
}

}  // namespace fontgen
