#pragma once
// Deadlines in machine time. Devices that act at a moment (the timer's next interrupt, the end of
// a sound block) schedule a callback here; the machine runs the due ones as its clock passes them.

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace vpc {

class Scheduler {
 public:
  using EventId = uint64_t;
  using Callback = std::function<void()>;
  static constexpr uint64_t kNever = UINT64_MAX;

  // Schedules `callback` for time `at_us`; events due at the same time run in the order scheduled.
  EventId Schedule(uint64_t at_us, Callback callback);
  // Removes a pending event; unknown or already run ids are ignored.
  void Cancel(EventId id);

  // The time of the earliest pending event, or kNever.
  uint64_t NextDeadline() const;
  // Removes and returns the earliest event due at or before `now_us`; false when none is due.
  bool PopDue(uint64_t now_us, Callback& callback, uint64_t& at_us);

 private:
  std::map<std::pair<uint64_t, EventId>, Callback> events_;
  std::map<EventId, uint64_t> times_;
  EventId next_id_ = 1;
};

}  // namespace vpc
