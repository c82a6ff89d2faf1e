#pragma once
// The interpreter of one printer language (inside the printout renderer).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>

#include "frontend/printout/printout_page.h"

namespace printout {

enum class Personality { kEscP, kPcl };

class PrinterLanguage {
 public:
  using PageHandler = std::function<void(PrintoutPage&&)>;

  // What one step did: consumed bytes (0: the command is not complete yet), or a request to
  // hand the stream from this point to the other language.
  struct Step {
    size_t consumed = 0;
    std::optional<Personality> switch_to;
  };

  explicit PrinterLanguage(PageHandler& on_page) : on_page_(on_page) {}
  virtual ~PrinterLanguage() = default;

  // Interprets the command at the start of `pending`.
  virtual Step Interpret(std::span<const uint8_t> pending) = 0;
  // Puts out the sheet in progress when it has dots (or, with `even_blank`, when the paper moved).
  virtual void EjectPage(bool even_blank) = 0;

 protected:
  // The sheet in progress goes out when it has dots, or blank (of the given size) when
  // `even_blank` and the paper moved; then a fresh sheet begins.
  void PutOutSheet(bool even_blank, int dpi_x, int dpi_y, int64_t width_units, int64_t height_units) {
    if (page_ && page_->dot_count > 0) {
      on_page_(std::move(*page_));
    } else if (even_blank && (page_ || moved_)) {
      on_page_(page_ ? std::move(*page_) : PrintoutPage(dpi_x, dpi_y, width_units, height_units));
    }
    page_.reset();
    moved_ = false;
  }

  std::optional<PrintoutPage> page_;  // made at the first dot
  bool moved_ = false;                // the paper moved since the sheet began

 private:
  PageHandler& on_page_;
};

std::unique_ptr<PrinterLanguage> MakeEscPLanguage(PrinterLanguage::PageHandler& on_page);
std::unique_ptr<PrinterLanguage> MakePclLanguage(PrinterLanguage::PageHandler& on_page);

}  // namespace printout
