#pragma once
// What the machine needs from the front end that runs it: the host's clock, a way to wait
// while the program idles, and regular service (input, presentation, audio) while it runs.

#include <cstdint>

namespace vpc {

class Machine;

class Host {
 public:
  virtual ~Host() = default;

  // True when machine time follows the host's monotonic clock (a real window); false for a
  // deterministic virtual clock (headless runs and tests).
  virtual bool RealTime() const = 0;
  // Host monotonic time in microseconds (only asked when RealTime()).
  virtual uint64_t HostNowUs() = 0;

  // Called often while the program runs (at least once a millisecond of machine time when the
  // program makes platform calls): pump input, present a changed frame when due, feed audio.
  virtual void Service(Machine& machine) = 0;

  // The program waits for time or input. A real host sleeps until `deadline_us` (machine
  // time) or until host input arrives; a virtual host applies scripted input and moves the
  // clock forward to the deadline or the next scripted moment, whichever is first.
  virtual void Idle(Machine& machine, uint64_t deadline_us) = 0;

  // The program enters graphics mode (InitGraph): a windowed host opens its window here and
  // returns false when it cannot (no display), which InitGraph reports as its failure.
  virtual bool OpenDisplay(Machine& machine) = 0;
  // The program leaves graphics mode (CloseGraph).
  virtual void CloseDisplay(Machine& machine) = 0;

  // The program ends with `exit_code`: flush captures, close the window.
  virtual void Finish(Machine& machine, int exit_code) = 0;
};

}  // namespace vpc
