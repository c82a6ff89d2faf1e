// Screen dumps in the four printer kinds, checked against the printout renderer: a test
// pattern is printed, the captured stream is rendered, and every dot on the sheet is compared
// with what the pattern, the printed colours and the scaling rules give, worked out here on
// their own.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "frontend/printout/printout_renderer.h"
#include "help/print_settings.h"
#include "help/printer_output.h"
#include "help/printing.h"
#include "help/printing_fixture.h"
#include "platform/dos/program_heap.h"

namespace help_testing {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint16_t kPatternColours = 0xA5C3;  // colours 0, 1, 6, 7, 8, 10, 13, 15

int Pattern(int x, int y) { return (x * 7 + y * 3 + (x / 5) * (y / 3)) % 16; }
bool Printed(int colour) { return (kPatternColours >> colour & 1) != 0; }

// Round(n / d), an exact half to the even neighbour, for n >= 0 and d > 0.
int64_t HalfEven(int64_t n, int64_t d) {
  const int64_t floor = n / d;
  const int64_t twice_rest = 2 * (n % d);
  if (twice_rest > d) return floor + 1;
  if (twice_rest < d) return floor;
  return floor % 2 == 0 ? floor : floor + 1;
}

struct Kind {
  const char* name;
  uint8_t kind;
  int dpi_h;
  int dpi_v;
  int max_w;
  int max_h;
  int band_rows;
  // Where dot (column k, row j) of the job lands on the sheet's grid.
  std::function<std::pair<int, int>(int k, int j)> place;
};

// 9-pin: five blanks at 1/10 inch (60 columns of 1/120), a first advance of 144/216; in each
// band of 16 rows the even rows are 3/216 apart, the odd rows 1/216 below them.
const Kind kFx{"EpsonFx", kPrinterEpsonFx, 120, 144, 850, 1587, 16, [](int k, int j) {
                 return std::pair{60 + k, 144 + 24 * (j / 16) + 3 * (j % 16 / 2) + j % 2};
               }};
// 24-pin: the initialisation moves 240/360 inch down, rows at 1/180.
const Kind kLq{"EpsonLq", kPrinterEpsonLq, 180, 180, 1416, 1771, 24,
               [](int k, int j) { return std::pair{k, 120 + j}; }};
// PCL: raster from the cursor after the reset, half an inch from the top.
const Kind kDeskJet{"DeskJet", kPrinterDeskJet, 300, 300, 2360, 3500, 24,
                    [](int k, int j) { return std::pair{k, 150 + j}; }};

class PrintScreenAreaTest : public PrintingMachineTest {
 protected:
  void DrawPattern() {
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) vpc::PutPixel(x, y, Pattern(x, y));
  }

  std::vector<printout::PrintoutPage> Render() const { return printout::RenderPrintout(printer.captured()); }

  // The dots expected of a band printer for the area, compared with the one sheet printed.
  void ExpectBandDots(const Kind& kind, int x, int y, int width, int height) {
    const int w = width - 1;
    const int h = height - 1;
    const int64_t halves = width >= 320 ? 2 : 1;
    const int p = static_cast<int>(std::min<int64_t>(HalfEven(halves * kind.max_w, 2), kind.max_w - 1));
    const int q = static_cast<int>(std::min<int64_t>(
        HalfEven(int64_t{height} * halves * kind.max_w * kind.dpi_v, int64_t{width} * 2 * kind.dpi_h), kind.max_h - 1));
    const std::vector<printout::PrintoutPage> pages = Render();
    ASSERT_EQ(pages.size(), 1u);
    const printout::PrintoutPage& page = pages[0];
    int64_t expected_dots = 0;
    int wrong = 0;
    for (int j = 0; j <= q; ++j) {
      const int source_y = y + static_cast<int>(HalfEven(int64_t{j} * h, q));
      for (int k = 0; k <= p; ++k) {
        const int source_x = x + static_cast<int>(HalfEven(int64_t{k} * w, p));
        const bool dot = Printed(Pattern(source_x, source_y));
        expected_dots += dot ? 1 : 0;
        const auto [gx, gy] = kind.place(k, j);
        if (page.Dot(gx, gy) != dot && ++wrong <= 5) {
          ADD_FAILURE() << kind.name << ": dot column " << k << " row " << j << " should be " << dot;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(page.dot_count, expected_dots) << "dots outside the area";
  }
};

struct AreaCase {
  const Kind* kind;
  int x, y, width, height;
};
void PrintTo(const AreaCase& c, std::ostream* os) {
  *os << c.kind->name << " " << c.width << " x " << c.height << " at (" << c.x << ", " << c.y << ")";
}

class BandKindTest : public PrintScreenAreaTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(BandKindTest, PrintsThePatternDotForDot) {
  const AreaCase c = GetParam();
  DrawPattern();
  CurrentPrintSettings.kind = c.kind->kind;
  SetPrintedColourSet(kPatternColours);
  ASSERT_TRUE(PrintScreenArea(c.x, c.y, c.width, c.height, true));
  ExpectBandDots(*c.kind, c.x, c.y, c.width, c.height);
}

// The plot area of the plotter (1416 columns in LQ), text pages 368 wide, pictures narrower
// than 320 pixels (half the width). The FX 200 × 150 area scales to 382.5 rows, rounded to 382;
// in the FX and DeskJet cases a band starts on a repeated source row.
INSTANTIATE_TEST_SUITE_P(
    Areas, BandKindTest,
    ::testing::Values(AreaCase{&kLq, 4, 28, 340, 255}, AreaCase{&kFx, 10, 7, 200, 150}, AreaCase{&kFx, 4, 4, 368, 90},
                      AreaCase{&kDeskJet, 30, 40, 120, 90}, AreaCase{&kLq, 0, 0, 100, 37}),
    [](const auto& info) {
      return std::string(info.param.kind->name) + "_" + std::to_string(info.param.width) + "x" +
             std::to_string(info.param.height);
    });

TEST_F(PrintScreenAreaTest, LqPlotAreaGoesOutIn45BandsOf1416Columns) {
  DrawPattern();
  CurrentPrintSettings.kind = kPrinterEpsonLq;
  ASSERT_TRUE(PrintScreenArea(4, 28, 340, 255, false));
  const Bytes& out = printer.captured();
  const Bytes band_header = {0x1B, 0x2E, 0x00, 0x14, 0x14, 0x18, 1416 & 0xFF, 1416 >> 8};
  int bands = 0;
  size_t last_band = 0;
  for (size_t i = 0; i + band_header.size() <= out.size();) {
    if (std::equal(band_header.begin(), band_header.end(), out.begin() + static_cast<std::ptrdiff_t>(i))) {
      ++bands;
      last_band = i;
      i += band_header.size() + 24 * 177 + 2;
    } else {
      ++i;
    }
  }
  EXPECT_EQ(bands, 45);
  // 1063 rows: the last band holds rows 1056..1062, its other 17 rows are clear.
  const size_t data = last_band + band_header.size();
  for (int row = 7; row < 24; ++row) {
    for (int b = 0; b < 177; ++b) ASSERT_EQ(out[data + static_cast<size_t>(row) * 177 + b], 0) << "row " << row;
  }
}

TEST_F(PrintScreenAreaTest, GenericPrintsEveryRowOfTheAreaAndNothingBelowIt) {
  DrawPattern();
  // A bar in a printed colour just under the area must not print.
  vpc::SetFillStyle(vpc::kSolidFill, 0);
  vpc::Bar(0, 73, 639, 90);
  CurrentPrintSettings.kind = kPrinterGeneric;
  SetPrintedColourSet(kPatternColours);
  const int x = 4, y = 12, width = 150, height = 61;  // 7 strips, the last with 5 rows
  ASSERT_TRUE(PrintScreenArea(x, y, width, height, true));
  const std::vector<printout::PrintoutPage> pages = Render();
  ASSERT_EQ(pages.size(), 1u);
  // A left margin of 10 pica columns (120 dots); each strip after a line feed of 24/216 inch,
  // its pins 1/72 inch (3 rows of 1/216) apart.
  int64_t expected = 0;
  for (int row = 0; row < height; ++row) {
    for (int i = 0; i < width; ++i) {
      const bool dot = Printed(Pattern(x + i, y + row));
      expected += dot ? 1 : 0;
      ASSERT_EQ(pages[0].Dot(120 + i, 24 * (row / 8 + 1) + 3 * (row % 8)), dot) << "pixel " << i << ", " << row;
    }
  }
  EXPECT_EQ(pages[0].dot_count, expected);
}

TEST_F(PrintScreenAreaTest, OnlyColourZeroPrintsTheTextOfAWhitePage) {
  vpc::SetFillStyle(vpc::kSolidFill, 15);
  vpc::Bar(0, 0, 99, 49);
  vpc::SetFillStyle(vpc::kSolidFill, 0);
  vpc::Bar(10, 10, 19, 19);  // "text" in black
  vpc::SetFillStyle(vpc::kSolidFill, 1);
  vpc::Bar(40, 10, 49, 19);  // dark grey, not printed
  CurrentPrintSettings.kind = kPrinterGeneric;
  SetPrintedColourSet(0x0001);
  ASSERT_TRUE(PrintScreenArea(0, 0, 100, 50, true));
  const std::vector<printout::PrintoutPage> pages = Render();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].dot_count, 100);
  EXPECT_TRUE(pages[0].Dot(120 + 10, 24 * 2 + 3 * 2));
  EXPECT_FALSE(pages[0].Dot(120 + 40, 24 * 2 + 3 * 2));
}

// --- The bytes around the picture ---

Bytes Esc(std::initializer_list<uint8_t> rest) {
  Bytes b = {0x1B};
  b.insert(b.end(), rest);
  return b;
}
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}
Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

struct FramingCase {
  const char* name;
  uint8_t kind;
  Bytes head;  // initialisation and job start
  Bytes tail;  // job end, then finishing (the form feed between them on the last page)
  size_t finishing;
};
void PrintTo(const FramingCase& c, std::ostream* os) { *os << c.name; }

const FramingCase kFramings[] = {
    {"Generic", kPrinterGeneric, Cat({Esc({0x40}), Esc({0x33, 0x18}), Esc({0x6C, 0x0A}), {0x0A, 0x0D}, Esc({0x2A, 0x01})}),
     Cat({{0x0D, 0x0A}, Esc({0x40})}), 0},
    {"EpsonFx", kPrinterEpsonFx,
     Cat({Esc({0x40}), {0x0D}, Esc({0x74, 0x01}), Esc({0x36}), Esc({0x52, 0x00}), Esc({0x50}), Esc({0x78, 0x01}),
          Esc({0x32}), Esc({0x43, 0x46}), {0x0D}, Esc({0x4A, 144})}),
     Cat({Esc({0x40}), {0x0D}}), 3},
    {"EpsonLq", kPrinterEpsonLq,
     Cat({Esc({0x40}), Esc({0x28, 0x47, 0x01, 0x00, 0x01}), Esc({0x28, 0x55, 0x01, 0x00, 0x0A}), Esc({0x55, 0x01}),
          Esc({0x72, 0x00}), Esc({0x19, 0x30}), Esc({0x28, 0x43, 0x02, 0x00, 0x66, 0x10}),
          Esc({0x28, 0x76, 0x02, 0x00, 0xF0, 0x00}), Esc({0x28, 0x63, 0x04, 0x00, 0x00, 0x00, 0x66, 0x10}),
          Esc({0x2B, 0x30}), Esc({0x40}), Esc({0x28, 0x47, 0x01, 0x00, 0x01}), Esc({0x2B, 0x30}), Esc({0x2E})}),
     Cat({{0x0D, 0x0A}, Esc({0x40}), Esc({0x40})}), 2},
    {"DeskJet", kPrinterDeskJet,
     Cat({Text("\x1B" "E\x1B*t300R\x1B*r2460S\x1B&b0M\x1B*r1U\x1B*r1A\x1B*b")}),
     Text("\x1B*rC\r\n\x1B&l0H"), 5},
};

class FramingTest : public PrintScreenAreaTest, public ::testing::WithParamInterface<FramingCase> {};

TEST_P(FramingTest, InitialisationJobStartAndEndFormFeedOnlyOnTheLastPage) {
  const FramingCase& c = GetParam();
  DrawPattern();
  CurrentPrintSettings.kind = c.kind;
  for (bool last : {false, true}) {
    SCOPED_TRACE(last ? "last page" : "not the last page");
    printer.CaptureToMemory();
    ASSERT_TRUE(PrintScreenArea(0, 0, 120, 40, last));
    Bytes out = printer.captured();
    ASSERT_GE(out.size(), c.head.size() + c.tail.size());
    EXPECT_EQ(Bytes(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(c.head.size())), c.head);
    Bytes tail = c.tail;
    if (last) {
      // The form feed goes after the job end, before the finishing sequence (Generic: ESC @ FF).
      const Bytes feed = c.kind == kPrinterGeneric ? Cat({Esc({0x40}), {0x0C}}) : Bytes{0x0C};
      tail.insert(tail.end() - static_cast<std::ptrdiff_t>(c.finishing), feed.begin(), feed.end());
    }
    EXPECT_EQ(Bytes(out.end() - static_cast<std::ptrdiff_t>(tail.size()), out.end()), tail);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, FramingTest, ::testing::ValuesIn(kFramings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintScreenAreaTest, FxStartsEveryJobWithAnAdvanceOf144Then1And23) {
  DrawPattern();
  CurrentPrintSettings.kind = kPrinterEpsonFx;
  for (int job = 0; job < 2; ++job) {
    printer.CaptureToMemory();
    ASSERT_TRUE(PrintScreenArea(0, 0, 320, 40, false));  // 425 rows: 27 bands
    std::vector<int> advances;
    const Bytes& out = printer.captured();
    const Bytes pass = {0x0D, 0x1B, 0x4A};
    for (size_t i = 0; i + 13 <= out.size(); ++i) {
      if (std::equal(pass.begin(), pass.end(), out.begin() + static_cast<std::ptrdiff_t>(i)) &&
          std::equal(out.begin() + static_cast<std::ptrdiff_t>(i + 4), out.begin() + static_cast<std::ptrdiff_t>(i + 9),
                     Text("     ").begin())) {
        advances.push_back(out[i + 3]);
        i += 13 + 850 - 1;
      }
    }
    ASSERT_GE(advances.size(), 4u);
    EXPECT_EQ(advances[0], 144);
    for (size_t i = 1; i < advances.size(); ++i) EXPECT_EQ(advances[i], i % 2 == 1 ? 1 : 23) << "pass " << i;
  }
}

// --- Nothing printed ---

TEST_F(PrintScreenAreaTest, AnOffLinePrinterGetsNothing) {
  DrawPattern();
  printer.Disconnect();
  for (uint8_t kind = kPrinterGeneric; kind <= kPrinterDeskJet; ++kind) {
    CurrentPrintSettings.kind = kind;
    EXPECT_FALSE(PrinterReady());
    EXPECT_FALSE(PrintScreenArea(0, 0, 100, 100, true));
  }
  printer.CaptureToMemory();
  EXPECT_TRUE(PrinterReady());
  EXPECT_TRUE(printer.captured().empty());
}

struct NothingCase {
  const char* name;
  uint8_t kind;
  int width;
  int height;
};
void PrintTo(const NothingCase& c, std::ostream* os) { *os << c.name; }

class NothingToPrintTest : public PrintScreenAreaTest, public ::testing::WithParamInterface<NothingCase> {};

TEST_P(NothingToPrintTest, SendsNoByteAndReportsIt) {
  const NothingCase& c = GetParam();
  DrawPattern();
  CurrentPrintSettings.kind = c.kind;
  EXPECT_FALSE(PrintScreenArea(0, 0, c.width, c.height, true));
  EXPECT_TRUE(printer.captured().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Areas, NothingToPrintTest,
    ::testing::Values(NothingCase{"ZeroWidthFx", kPrinterEpsonFx, 0, 50}, NothingCase{"ZeroWidthGeneric", kPrinterGeneric, 0, 50},
                      NothingCase{"TwoPixelsWide", kPrinterDeskJet, 2, 50},
                      NothingCase{"TwoPixelsHigh", kPrinterEpsonLq, 50, 2},
                      NothingCase{"TwoPixelsHighGeneric", kPrinterGeneric, 50, 2},
                      // 3 × 2 × 850 × 144 / (600 × 2 × 120) = 5.1 dot rows
                      NothingCase{"UnderEightDotRows", kPrinterEpsonFx, 600, 3},
                      NothingCase{"KindZero", 0, 100, 100}, NothingCase{"KindFive", 5, 100, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintScreenAreaTest, WithoutMemoryForTheBandBufferNothingIsSent) {
  DrawPattern();
  CurrentPrintSettings.kind = kPrinterEpsonLq;
  const size_t size = vpc::MaxAvail();
  void* all = vpc::GetMem(size);
  ASSERT_NE(all, nullptr);
  EXPECT_FALSE(PrintScreenArea(0, 0, 100, 100, true));
  EXPECT_TRUE(printer.captured().empty());
  vpc::FreeMem(all, size);
}

// --- A job that fails on the way ---

class FailedJobTest : public PrintScreenAreaTest, public ::testing::WithParamInterface<uint8_t> {};

TEST_P(FailedJobTest, ReportsFailureAndSendsNothingAfterTheError) {
  DrawPattern();
  CurrentPrintSettings.kind = GetParam();
  Bytes taken;
  printer.Attach(std::make_unique<FailingSink>(600, taken));
  EXPECT_FALSE(PrintScreenArea(0, 0, 200, 100, true));
  EXPECT_TRUE(PrinterError);
  EXPECT_LE(taken.size(), 600u);
  EXPECT_FALSE(PrinterReady());  // in error until the printer is initialised again
}

INSTANTIATE_TEST_SUITE_P(Kinds, FailedJobTest,
                         ::testing::Values(kPrinterGeneric, kPrinterEpsonFx, kPrinterEpsonLq, kPrinterDeskJet));

TEST_F(PrintScreenAreaTest, TheNextJobAfterAFailureStartsClean) {
  DrawPattern();
  CurrentPrintSettings.kind = kPrinterDeskJet;
  PrinterError = true;  // left from a failed job
  EXPECT_TRUE(PrintScreenArea(0, 0, 120, 40, true));
  EXPECT_FALSE(PrinterError);
}

}  // namespace
}  // namespace help_testing
