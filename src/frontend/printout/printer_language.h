#pragma once
// The interpreter of one printer language (inside the printout renderer).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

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
  void Emit(PrintoutPage&& page) { on_page_(std::move(page)); }

 private:
  PageHandler& on_page_;
};

std::unique_ptr<PrinterLanguage> MakeEscPLanguage(PrinterLanguage::PageHandler& on_page);
std::unique_ptr<PrinterLanguage> MakePclLanguage(PrinterLanguage::PageHandler& on_page);

}  // namespace printout
