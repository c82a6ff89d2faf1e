/*
 * Checks the core of the machine: virtual time in microseconds, scheduled events, idling, quit
 * requests and device lookup. Port accesses and explicit advances move time on, and events run as
 * their deadlines are passed.
 */
#include "platform/machine/machine.h"

#include <gtest/gtest.h>

#include "platform/machine/current.h"

namespace vpc {
namespace {

TEST(Machine, PortAccessCostsAMicrosecondAndUnmappedReadsFF) {
  Machine machine;
  const uint64_t before = machine.now_us();
  EXPECT_EQ(machine.In8(0x300), 0xFF);
  machine.Out8(0x300, 1);
  EXPECT_EQ(machine.now_us() - before, 2u);
}

TEST(Machine, EventsRunInTimeOrderAsTimePasses) {
  Machine machine;
  std::vector<int> order;
  machine.scheduler().Schedule(300, [&] { order.push_back(3); });
  machine.scheduler().Schedule(100, [&] { order.push_back(1); });
  const auto cancelled = machine.scheduler().Schedule(200, [&] { order.push_back(2); });
  machine.scheduler().Cancel(cancelled);
  // 250 lies beyond the cancelled deadline of 200, so the missing 2 comes from the cancel and not
  // from stopping too early.
  machine.AdvanceTo(250);
  EXPECT_EQ(order, std::vector<int>{1});
  machine.AdvanceTo(400);
  EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST(Machine, IdleJumpsToTheNextDeadline) {
  Machine machine;
  machine.scheduler().Schedule(5000, [] {});
  machine.Idle();
  EXPECT_EQ(machine.now_us(), 5000u);
  machine.Idle();  // nothing pending: at most one idle step
  EXPECT_EQ(machine.now_us(), 5000u + Machine::kMaxIdleStepUs);
}

TEST(Machine, QuitRequestReachesTheHandlerAtTheNextIdlePoint) {
  Machine machine;
  // Static because a lambda without captures can still reach it; cleared first since it outlives
  // one run of the test.
  static std::vector<QuitRequest> seen;
  seen.clear();
  machine.SetQuitRequestHandler([](QuitRequest r) { seen.push_back(r); });
  machine.RequestQuit(QuitRequest::kClose);
  machine.Poll();
  // Polling leaves the request pending; idling delivers it.
  EXPECT_TRUE(seen.empty());
  machine.Idle();
  EXPECT_EQ(seen, std::vector<QuitRequest>{QuitRequest::kClose});
}

struct Widget : Device {
  int value = 7;
};

TEST(Machine, DevicesAreFoundByType) {
  Machine machine;
  EXPECT_EQ(machine.Find<Widget>(), nullptr);
  machine.Add(std::make_unique<Widget>());
  EXPECT_EQ(machine.Get<Widget>().value, 7);
  // Nothing here installs the machine as the current one, so setting it up must do that.
  EXPECT_EQ(&Current(), &machine);
}

}  // namespace
}  // namespace vpc
