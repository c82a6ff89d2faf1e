// libFuzzer target for the printout renderer (the printer streams tools/printview reads): any
// byte stream is rendered to sheets, whole and again in three pieces (a command may arrive
// split); both give the same sheets, each sheet's grid and dot count agree with its size, and
// each is painted as the page files are.

#include <cstddef>
#include <cstdint>
#include <span>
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

// Cells looked at one by one (and painted) for each stream; past it only the sizes are checked,
// so a stream of many sheets stays fast.
constexpr size_t kCellBudget = size_t{1} << 23;

Sheet Check(const printout::PrintoutPage& page, size_t& budget) {
  if (page.dpi_x <= 0 || page.dpi_y <= 0 || page.width <= 0 || page.height <= 0) __builtin_trap();
  if (page.cells.size() != static_cast<size_t>(page.width) * static_cast<size_t>(page.height)) __builtin_trap();
  Sheet sheet{page.dpi_x, page.dpi_y, page.width, page.height, page.dot_count, 1469598103934665603ULL};
  if (page.cells.size() > budget) return sheet;
  budget -= page.cells.size();
  int64_t dots = 0;
  for (uint8_t cell : page.cells) {
    dots += cell != 0;
    sheet.digest = (sheet.digest ^ cell) * 1099511628211ULL;
  }
  if (dots != page.dot_count) __builtin_trap();
  const printout::PaintedPage painted = printout::PaintPage(page);
  if (painted.height != page.height || painted.width <= 0 ||
      painted.pixels.size() != static_cast<size_t>(painted.width) * static_cast<size_t>(painted.height)) {
    __builtin_trap();
  }
  return sheet;
}

std::vector<Sheet> Render(std::span<const uint8_t> stream, std::span<const size_t> cuts) {
  std::vector<Sheet> sheets;
  size_t budget = kCellBudget;
  printout::PrintoutRenderer renderer(
      [&sheets, &budget](printout::PrintoutPage&& page) { sheets.push_back(Check(page, budget)); });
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
  const std::vector<Sheet> whole = Render(stream, {});
  const size_t cuts[] = {size / 3, size * 2 / 3};
  if (Render(stream, cuts) != whole) __builtin_trap();
  return 0;
}
