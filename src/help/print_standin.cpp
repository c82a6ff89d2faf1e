// FIXME: stand-ins for the printer service until the printing module is built (see
// help/printing.h). No printer output exists yet: asking for any sounds ErrorBeep.

#include "help/printing.h"
#include "ui/timing.h"

namespace {

uint16_t printed_colours = 0x0003;  // colours 0 and 1

}  // namespace

bool PrinterReady() { return false; }

void PrinterTest() {}

bool PrintScreenArea(int /*x*/, int /*y*/, int /*width*/, int /*height*/, bool /*last*/) {
  ErrorBeep();
  return false;
}

void PrinterDialog() { ErrorBeep(); }

uint16_t PrintedColourSet() { return printed_colours; }

void SetPrintedColourSet(uint16_t colours) { printed_colours = colours; }
