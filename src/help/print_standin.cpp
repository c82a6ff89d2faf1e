// FIXME: stand-ins for the printer service until the printing module is built (see
// help/printing.h). No printer output exists yet: asking for any sounds ErrorBeep.

#include "help/printing.h"
#include "ui/timing.h"

bool PrinterReady() { return false; }

void PrinterTest() {}

bool PrintScreenArea(int /*x*/, int /*y*/, int /*width*/, int /*height*/, bool /*last*/) {
  ErrorBeep();
  return false;
}

void PrinterDialog() { ErrorBeep(); }
