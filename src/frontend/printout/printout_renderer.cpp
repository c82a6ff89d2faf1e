/*
 * Bytes are buffered and handed to the active printer language command by command; an incomplete
 * command stays in pending_ until a later Feed completes it. Finish must follow the last Feed, or
 * a sheet still in progress is lost.
 */
#include "frontend/printout/printout_renderer.h"

#include "frontend/printout/printer_language.h"

namespace printout {
namespace {

// The interpreted part of the buffer is dropped once it grows past this.
constexpr size_t kCompactBytes = 1 << 16;

}  // namespace

// The languages are given the member on_page_, not the moved-from parameter, so it must stay
// declared before them.
PrintoutRenderer::PrintoutRenderer(PageHandler on_page)
    : on_page_(std::move(on_page)), escp_(MakeEscPLanguage(on_page_)), pcl_(MakePclLanguage(on_page_)) {
  active_ = escp_.get();
}

// Defined here because unique_ptr needs the complete PrinterLanguage to delete it.
PrintoutRenderer::~PrintoutRenderer() = default;

void PrintoutRenderer::Feed(std::span<const uint8_t> bytes) {
  pending_.insert(pending_.end(), bytes.begin(), bytes.end());
  Run();
  if (start_ >= kCompactBytes || start_ == pending_.size()) {
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(start_));
    start_ = 0;
  }
}

void PrintoutRenderer::Run() {
  while (start_ < pending_.size()) {
    const std::span<const uint8_t> rest(pending_.data() + start_, pending_.size() - start_);
    const PrinterLanguage::Step step = active_->Interpret(rest);
    if (step.switch_to) {
      PrinterLanguage* next = *step.switch_to == Personality::kPcl ? pcl_.get() : escp_.get();
      if (next != active_) {
        // The old language's dots go out first, keeping sheets in stream order. With consumed 0,
        // start_ stays put and the new language reads the same bytes.
        active_->EjectPage(false);
        active_ = next;
      }
    }
    if (step.consumed == 0 && !step.switch_to) return;  // wait for the rest of the command
    start_ += step.consumed;
  }
}

void PrintoutRenderer::Finish() {
  // An unfinished command at the very end is dropped.
  pending_.clear();
  start_ = 0;
  active_->EjectPage(false);
}

std::vector<PrintoutPage> RenderPrintout(std::span<const uint8_t> stream) {
  std::vector<PrintoutPage> pages;
  PrintoutRenderer renderer([&pages](PrintoutPage&& page) { pages.push_back(std::move(page)); });
  renderer.Feed(stream);
  renderer.Finish();
  return pages;
}

}  // namespace printout
