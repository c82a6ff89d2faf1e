// The retrace bit of input status 1 (3DAh) and the wait for it: a program that spins on the
// bit gets its answer at the moment the bit changes, without the host burning a core meanwhile.

#include "platform/video/vga.h"

namespace vpc {
namespace {

constexpr uint64_t kDotsPerSecond = Vga::kFrameHz * Vga::kLinesPerFrame * Vga::kDotsPerLine;
constexpr uint64_t kDotsPerFrame = Vga::kLinesPerFrame * Vga::kDotsPerLine;
constexpr uint64_t kRetraceFirstDot = Vga::kRetraceFirstLine * Vga::kDotsPerLine;

// The first microsecond at which the dot clock has reached `dot`.
uint64_t DotTimeUs(uint64_t dot) { return (dot * 1000000 + kDotsPerSecond - 1) / kDotsPerSecond; }

}  // namespace

uint64_t Vga::NextRetraceChangeUs(uint64_t now_us) {
  const uint64_t dot = now_us * kDotsPerSecond / 1000000;
  const uint64_t frame_start = dot - dot % kDotsPerFrame;
  const uint64_t retrace_start = frame_start + kRetraceFirstDot;
  return DotTimeUs(dot < retrace_start ? retrace_start : frame_start + kDotsPerFrame);
}

bool Vga::WaitUntil(uint64_t t_us) {
  // A deadline of our own, so the machine's idle step ends at the change at the latest.
  const Scheduler::EventId wake_up = machine_.scheduler().Schedule(t_us, [] {});
  bool reached = true;
  while (machine_.now_us() < t_us) {
    const uint64_t before = machine_.now_us();
    machine_.Idle();
    if (!machine_.real_time() && machine_.now_us() == before) {
      // A scripted step ran at this moment: the program looks at it before time goes on.
      reached = false;
      break;
    }
  }
  machine_.scheduler().Cancel(wake_up);
  return reached;
}

uint8_t Vga::ReadInputStatus1() {
  uint8_t status = InputStatus1();
  const uint64_t now = machine_.now_us();
  const bool spinning = status_read_last_ && now - status_read_us_ <= kStatusSpinGapUs &&
                        ((status ^ status_read_value_) & kStatusVerticalRetrace) == 0;
  if (spinning) {
    const bool was_in_retrace = (status & kStatusVerticalRetrace) != 0;
    if (WaitUntil(NextRetraceChangeUs(now))) {
      status = InputStatus1();
      // A host that woke late may already be past the change (a retrace lasts about a
      // millisecond); the spin would have seen it, so the read reports it.
      status = static_cast<uint8_t>((status & ~kStatusVerticalRetrace) |
                                    (was_in_retrace ? 0 : kStatusVerticalRetrace));
    } else {
      status = InputStatus1();
    }
  }
  status_read_last_ = true;
  status_read_us_ = machine_.now_us();
  status_read_value_ = status;
  return status;
}

}  // namespace vpc
