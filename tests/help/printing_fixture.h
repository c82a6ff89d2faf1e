#pragma once
// The user-interface machine with a printer on LPT1 that keeps its bytes in memory, and the
// printer settings, the error flag and the screen fresh for every test.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "help/print_settings.h"
#include "help/printer_output.h"
#include "platform/dos/printer.h"
#include "platform/video/bgi.h"
#include "ui/ui_fixture.h"

namespace help_testing {

// A printer sink that takes `limit` bytes and then fails, as a printer that runs out of paper.
// `on_failure` runs at the failure; with `once` the sink takes bytes again afterwards.
class FailingSink final : public vpc::PrinterSink {
 public:
  FailingSink(size_t limit, std::vector<uint8_t>& taken, bool once = false, std::function<void()> on_failure = {})
      : limit_(limit), taken_(taken), once_(once), on_failure_(std::move(on_failure)) {}
  bool Take(const uint8_t* bytes, size_t count) override {
    if (taken_.size() + count > limit_) {
      if (once_) limit_ = SIZE_MAX;
      if (on_failure_) on_failure_();
      return false;
    }
    taken_.insert(taken_.end(), bytes, bytes + count);
    return true;
  }

 private:
  size_t limit_;
  std::vector<uint8_t>& taken_;
  bool once_;
  std::function<void()> on_failure_;
};

// The printer on line with an empty capture, the default settings, no error left over.
inline void ResetPrinting(vpc::Printer& printer) {
  printer.CaptureToMemory();
  CurrentPrintSettings = PrintSettings{};
  PrinterError = false;
}

class PrintingMachineTest : public ui_testing::UiMachineTest {
 protected:
  void SetUp() override {
    UiMachineTest::SetUp();
    ResetPrinting(printer);
  }

  vpc::Printer& printer = machine.Add(std::make_unique<vpc::Printer>(machine));
};

}  // namespace help_testing
