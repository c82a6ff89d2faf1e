#include "systools/speed_test.h"

#include <algorithm>
#include <string>

#include "codepage/cp852.h"
#include "platform/machine/bios.h"
#include "platform/machine/current.h"
#include "platform/video/bgi.h"
#include "systools/page_window.h"
#include "systools/speed_workload.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/text_convert.h"

namespace {

// In a headless run each round costs this much machine time, so the index is known in advance
// (with the tick count read after each round, a round takes 100 microseconds).
constexpr uint64_t kRoundCostUs = 99;

constexpr uint32_t kRoundsPerIndexUnit = 20;
constexpr std::array<uint32_t, 6> kScaleLimits = {700, 1000, 1500, 3000, 6000, 20000};

constexpr int kChartWidth = 179;
constexpr int kBusyHeight = 13;
constexpr int kChartHeight = 156;
constexpr int kBaseline = 157;  // bars stand on y + 157
constexpr int kBarWidth = 14;
constexpr int kValueAbove = 15;  // the value is written this far above the bar's top
constexpr int kAxisY = 160;
constexpr int kAxisLength = 169;
constexpr int kLegendStep = 15;
constexpr int kLegendTop = 152;
constexpr int kLegendLabelWidth = 180;

constexpr TextStyle kHeadingStyle = 0xF9;
constexpr TextStyle kBusyShadowStyle = 9;
constexpr TextStyle kBusyStyle = 1;

std::string Text(std::string_view utf8) { return codepage::Utf8ToCp852(utf8); }

std::array<SpeedReference, kSpeedReferenceCount> MakeReferences() {
  // The labels live as long as the program.
  static const std::string yours = Text("\\b\\nTwój komputer");
  return {{
      {0, 0, 9, yours.c_str()},
      {1164, 30, 14, "\\nAMD K-6 3D-Now, 300MHz"},
      {659, 60, 11, "\\nCyrix 6x86 P166, 133MHz"},
      {338, 90, 7, "\\nIntel Pentium 100"},
      {204, 120, 13, "\\nIntel Pentium 60"},
      {75, 150, 3, "\\n486 DX-33"},
  }};
}

void FillBox(int x1, int y1, int x2, int y2, int colour) {
  vpc::SetFillStyle(vpc::kSolidFill, colour);
  vpc::Bar(x1, y1, x2, y2);
}

// The bar of one row; a value beyond the chart stands at full height with two white notches
// across its top, the usual mark of a cut scale.
void DrawBar(int x, int y, const SpeedReference& row, uint32_t value, uint32_t limit) {
  const uint32_t full = SpeedBarHeight(value, limit);
  const bool beyond = full > static_cast<uint32_t>(kSpeedChartHeight);
  const int h = beyond ? kSpeedChartHeight : static_cast<int>(full);
  const int x0 = x + row.position + 2;
  const int top = y + kBaseline - h;
  FillBox(x0 + 1, top + 1, x0 + kBarWidth + 1, y + kBaseline, kColourDarkShadow);
  FillBox(x0, top, x0 + kBarWidth, y + kBaseline - 1, kColourBlack);
  FillBox(x0 - 1, top - 1, x0 + kBarWidth - 1, y + kBaseline - 2, row.colour);
  if (beyond) {
    vpc::SetColor(kColourHighlight);
    for (int notch = 4; notch <= 7; notch += 3) {
      vpc::Line(x0 - 1, top + notch + 2, x0 + kBarWidth - 1, top + notch);
    }
  }
  DrawText(0, x0 - 2, top - kValueAbove, IntToTextSeparated(static_cast<int32_t>(value)));
}

}  // namespace

const std::array<SpeedReference, kSpeedReferenceCount>& SpeedReferences() {
  static const std::array<SpeedReference, kSpeedReferenceCount> rows = MakeReferences();
  return rows;
}

uint32_t SpeedCountRounds() {
  SpeedWorkloadState state = SpeedWorkloadStart();
  uint32_t last = vpc::BiosTickCount();
  uint32_t elapsed = 0;
  uint32_t rounds = 0;
  while (elapsed < kSpeedTicks) {
    SpeedWorkload(state);
    vpc::SpendProcessorTime(kRoundCostUs);
    ++rounds;
    const uint32_t now = vpc::BiosTickCount();
    if (now == last) continue;
    // At midnight the count starts again from 0: the ticks up to the wrap still count.
    elapsed += now > last ? now - last : now + (vpc::Bios::kTicksPerDay - last);
    last = now;
  }
  return rounds;
}

uint32_t SpeedIndexOf(uint32_t rounds) {
  const uint32_t whole = rounds / kRoundsPerIndexUnit;
  const uint32_t rest = rounds % kRoundsPerIndexUnit;
  const uint32_t half = kRoundsPerIndexUnit / 2;
  return whole + ((rest > half || (rest == half && (whole & 1) != 0)) ? 1 : 0);
}

uint32_t SpeedScaleLimit(uint32_t index) {
  const uint32_t v = std::max(index, kFastestReference);
  for (uint32_t limit : kScaleLimits) {
    if (limit > v) return limit;
  }
  return kScaleLimits.back();
}

uint32_t SpeedBarHeight(uint32_t value, uint32_t limit) {
  // Round(value * 130 / limit) in whole numbers, an exact half to the even neighbour.
  const uint64_t scaled = static_cast<uint64_t>(value) * kSpeedChartHeight;
  const uint64_t whole = scaled / limit;
  const uint64_t twice_rest = 2 * (scaled % limit);
  const bool up = twice_rest > limit || (twice_rest == limit && (whole & 1) != 0);
  return static_cast<uint32_t>(whole + (up ? 1 : 0));
}

void SpeedDrawChart(int x, int y, uint32_t index) {
  const KeepFillAndColour keep;
  const uint32_t limit = SpeedScaleLimit(index);
  MouseHide();
  FillBox(x, y, x + kChartWidth, y + kChartHeight, kColourFace);
  const auto& rows = SpeedReferences();
  for (size_t r = 0; r < rows.size(); ++r) DrawBar(x, y, rows[r], r == 0 ? index : rows[r].value, limit);
  DrawText(kHeadingStyle, x, y, Text("Szybkość procesora"));
  vpc::SetColor(kColourBlack);
  vpc::Line(x, y + kAxisY, x + kAxisLength, y + kAxisY);
  const uint8_t align = DefaultAlign;
  DefaultAlign = kAlignLeft;
  for (int r = 1; r <= kSpeedReferenceCount; ++r) {
    const SpeedReference& row = rows[static_cast<size_t>(r - 1)];
    const int yr = y + kLegendStep * r + kLegendTop;
    FillBox(x + 6, yr + 2, x + 13, yr + 9, kColourDarkShadow);
    FillBox(x + 5, yr + 1, x + 12, yr + 8, kColourBlack);
    FillBox(x + 4, yr, x + 11, yr + 7, row.colour);
    DrawMarkupText(x + 18, yr - 2, kLegendLabelWidth, row.label);
  }
  DefaultAlign = align;
  MouseShow();
}

uint32_t SpeedTest(int x, int y) {
  MouseHide();
  vpc::Bar(x, y, x + kChartWidth, y + kBusyHeight);
  DrawText(kBusyShadowStyle, x + 1, y + 1, Text("Badanie systemu...."));
  DrawText(kBusyStyle, x, y, Text("Badanie systemu...."));
  MouseShow();
  MouseSetCursor(kShapeBusy);
  const uint32_t index = SpeedIndexOf(SpeedCountRounds());
  MouseSetCursor(kShapeNormal);
  SpeedDrawChart(x, y, index);
  return index;
}
