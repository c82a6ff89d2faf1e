// libFuzzer target for the printout renderer (the printer streams tools/printview reads): any
// byte stream is rendered to sheets, whole and again in three pieces (a command may arrive
// split); both give the same sheets, each sheet's grid and dot count agree with its size, and
// the sheets are painted as the page files are.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "frontend/printout/printout_page.h"
#include "frontend/printout/printout_renderer.h"

namespace {

// What is kept of a sheet: its grid size and a digest of its cells.
struct Sheet {
  int dpi_x = 0;
  int dpi_y = 0;
  int width = 0;
  int height = 0;
  int64_t dots = 0;
  uint64_t digest = 0;
  bool operator==(const Sheet&) const = default;
};

// Cells looked at (and painted) for each stream; past it only the sizes are checked, so a
// stream of many sheets stays fast.
constexpr size_t kCellBudget = size_t{1} << 23;

// The marked cells, eight at a time: most of a sheet is blank paper.
int64_t CountDots(const std::vector<uint8_t>& cells) {
  int64_t dots = 0;
  size_t i = 0;
  for (; i + 8 <= cells.size(); i += 8) {
    uint64_t eight = 0;
    std::memcpy(&eight, cells.data() + i, 8);
    if (eight == 0) continue;
    for (size_t k = 0; k < 8; ++k) dots += cells[i + k] != 0;
  }
  for (; i < cells.size(); ++i) dots += cells[i] != 0;
  return dots;
}

Sheet Check(const printout::PrintoutPage& page, size_t& budget, bool paint) {
  if (page.dpi_x <= 0 || page.dpi_y <= 0 || page.width <= 0 || page.height <= 0) __builtin_trap();
  if (page.cells.size() != static_cast<size_t>(page.width) * static_cast<size_t>(page.height)) __builtin_trap();
  Sheet sheet{page.dpi_x, page.dpi_y, page.width, page.height, page.dot_count, 0};
  if (page.cells.size() > budget) return sheet;
  budget -= page.cells.size();
  const std::string_view cells(reinterpret_cast<const char*>(page.cells.data()), page.cells.size());
  sheet.digest = std::hash<std::string_view>{}(cells);
  if (!paint) return sheet;
  if (CountDots(page.cells) != page.dot_count) __builtin_trap();
  const printout::PaintedPage painted = printout::PaintPage(page);
  if (painted.height != page.height || painted.width <= 0 ||
      painted.pixels.size() != static_cast<size_t>(painted.width) * static_cast<size_t>(painted.height)) {
    __builtin_trap();
  }
  return sheet;
}

// The sheets of the stream fed in pieces ending at `cuts`; the sheets are painted with `paint`.
std::vector<Sheet> Render(std::span<const uint8_t> stream, std::span<const size_t> cuts, bool paint) {
  std::vector<Sheet> sheets;
  size_t budget = kCellBudget;
  printout::PrintoutRenderer renderer(
      [&](printout::PrintoutPage&& page) { sheets.push_back(Check(page, budget, paint)); });
  size_t from = 0;
  for (size_t cut : cuts) {
    renderer.Feed(stream.subspan(from, cut - from));
    from = cut;
  }
  renderer.Feed(stream.subspan(from));
  renderer.Finish();
  return sheets;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> stream(data, size);
  const std::vector<Sheet> whole = Render(stream, {}, true);
  const size_t cuts[] = {size / 3, size * 2 / 3};
  if (Render(stream, cuts, false) != whole) __builtin_trap();
  return 0;
}
