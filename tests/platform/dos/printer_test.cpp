/*
 * Checks the status bytes a program gets from the printer calls as the printer is given, loses or
 * breaks its sink. The calls take a port number and reach the printer added to the machine, which
 * passes each byte on to a sink: memory, a host file or an object supplied by the host. A failed
 * sink leaves an error that lasts until the printer is initialised.
 */
#include "platform/dos/printer.h"

#include <gtest/gtest.h>

#include "platform/dos/dos_fixture.h"

namespace vpc {
namespace {

using testing::ReadHostFile;
using testing::WriteHostFile;

TEST(PrinterTest, ReadyOnlyWithASinkThatTakesTheBytes) {
  Machine machine;
  EXPECT_EQ(PrinterStatus(0), Printer::kStatusNoPort);  // no printer port at all
  Printer& printer = machine.Add(std::make_unique<Printer>(machine));
  // Adding the printer enters its port address in the BIOS data area, where programs look for
  // LPT1.
  EXPECT_EQ(machine.memory().Read16(Printer::kBdaLpt1), 0x378);
  EXPECT_EQ(PrinterStatus(0), Printer::kStatusNotReady);
  // The mask keeps the three error bits, and all of them must be set when there is no sink.
  EXPECT_EQ(
      PrinterWrite(0, 'x') & (Printer::kStatusTimeout | Printer::kStatusIoError | Printer::kStatusOutOfPaper),
      Printer::kStatusTimeout | Printer::kStatusIoError | Printer::kStatusOutOfPaper);
  printer.CaptureToMemory();
  EXPECT_EQ(PrinterStatus(0), 0x90);
  EXPECT_EQ(PrinterWrite(0, 0x1B), 0x90);
  EXPECT_EQ(PrinterWrite(0, '@'), 0x90);
  EXPECT_EQ(printer.captured(), (std::vector<uint8_t>{0x1B, '@'}));
  EXPECT_EQ(PrinterStatus(1), Printer::kStatusNoPort);  // LPT2 is not there
}

TEST(PrinterTest, AFileSinkIsAppendedTo) {
  testing::TempFolder folder;
  const auto path = folder.path() / "lpt1.prn";
  WriteHostFile(path, "earlier job|");
  Machine machine;
  Printer& printer = machine.Add(std::make_unique<Printer>(machine));
  ASSERT_TRUE(printer.OpenFile(path.string()));
  for (char byte : {'E', 'S', 'C', '\x0C'})
    EXPECT_EQ(PrinterWrite(0, static_cast<uint8_t>(byte)), Printer::kStatusReady);
  // The file is read while the printer still has it open, so each byte must have reached the host
  // without waiting for a close.
  EXPECT_EQ(ReadHostFile(path), "earlier job|ESC\x0C");
  // A failed open does not fall back to the earlier file: the printer is left without a sink.
  EXPECT_FALSE(printer.OpenFile((folder.path() / "missing" / "lpt1.prn").string()));
  EXPECT_EQ(PrinterStatus(0), Printer::kStatusNotReady);
}

TEST(PrinterTest, AFailedWriteLeavesThePrinterInErrorUntilInitialised) {
  Machine machine;
  Printer& printer = machine.Add(std::make_unique<Printer>(machine));
  // On Linux this device opens normally and fails writes as if the disk were full.
  ASSERT_TRUE(printer.OpenFile("/dev/full"));  // opens, but takes no byte
  EXPECT_EQ(PrinterStatus(0), Printer::kStatusReady);
  EXPECT_NE(PrinterWrite(0, 'x') & Printer::kStatusIoError, 0);
  EXPECT_EQ(PrinterStatus(0), Printer::kStatusNotReady);
  // Initialising clears the error but does not mend the sink, so the next byte fails again.
  EXPECT_EQ(PrinterInitialize(0), Printer::kStatusReady);  // it will try again
  EXPECT_NE(PrinterWrite(0, 'x') & Printer::kStatusIoError, 0);
}

// A host sink: it gets the bytes, its failure puts the printer in error, and it is finished
// when the printer is switched off.
class RecordingSink final : public PrinterSink {
 public:
  // Both references belong to the test and must outlive the sink, whose destructor still writes to
  // the log.
  RecordingSink(std::string& log, bool& fail) : log_(log), fail_(fail) {}
  ~RecordingSink() override { log_ += "|gone"; }
  bool Take(const uint8_t* bytes, size_t count) override {
    // Refuses before logging, so a rejected byte leaves no trace.
    if (fail_) return false;
    log_.append(reinterpret_cast<const char*>(bytes), count);
    return true;
  }
  void Finish() override { log_ += "|finished"; }

 private:
  std::string& log_;
  bool& fail_;
};

TEST(PrinterTest, AHostSinkTakesTheBytesAndIsFinishedWhenThePrinterGoesOff) {
  Machine machine;
  Printer& printer = machine.Add(std::make_unique<Printer>(machine));
  std::string log;
  bool fail = false;
  printer.Attach(std::make_unique<RecordingSink>(log, fail));
  EXPECT_EQ(PrinterWrite(0, 'A'), Printer::kStatusReady);
  fail = true;
  EXPECT_NE(PrinterWrite(0, 'B') & Printer::kStatusIoError, 0);
  EXPECT_EQ(PrinterStatus(0), Printer::kStatusNotReady);
  fail = false;
  EXPECT_EQ(PrinterInitialize(0), Printer::kStatusReady);
  EXPECT_EQ(PrinterWrite(0, 'C'), Printer::kStatusReady);
  // The log and the flag are declared after the machine and are destroyed before it, so the sink
  // has to be gone by the end of the test.
  printer.Disconnect();
  // B was refused and is not sent again after the initialisation. Finish runs once, before the
  // sink is destroyed.
  EXPECT_EQ(log, "AC|finished|gone");
  EXPECT_EQ(PrinterStatus(0), Printer::kStatusNotReady);
}

}  // namespace
}  // namespace vpc
