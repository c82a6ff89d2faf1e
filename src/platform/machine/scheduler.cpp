/*
 * Keeps callbacks sorted by time and then by id, so that equal times run in the order scheduled. A
 * second map from id to time lets Cancel rebuild the sort key; both maps must change together.
 */
#include "platform/machine/scheduler.h"

namespace vpc {

Scheduler::EventId Scheduler::Schedule(uint64_t at_us, Callback callback) {
  const EventId id = next_id_++;
  events_.emplace(std::make_pair(at_us, id), std::move(callback));
  times_.emplace(id, at_us);
  return id;
}

void Scheduler::Cancel(EventId id) {
  auto it = times_.find(id);
  if (it == times_.end()) return;
  events_.erase(std::make_pair(it->second, id));
  times_.erase(it);
}

uint64_t Scheduler::NextDeadline() const {
  return events_.empty() ? kNever : events_.begin()->first.first;
}

bool Scheduler::PopDue(uint64_t now_us, Callback& callback, uint64_t& at_us) {
  if (events_.empty() || events_.begin()->first.first > now_us) return false;
  auto it = events_.begin();
  at_us = it->first.first;
  // The event leaves both maps before its callback runs, so the callback may schedule again, and
  // cancelling its own id does nothing.
  times_.erase(it->first.second);
  callback = std::move(it->second);
  events_.erase(it);
  return true;
}

}  // namespace vpc
