/*
 * Checks host classification at two levels: a table passes hand-made environments straight to
 * ClassifyHost, then a machine with a configured DOS lets ClassifyCurrentHost, which takes no
 * arguments, gather its own input.
 */
#include "app/host_kind.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/dos/dos.h"
#include "platform/dos/dos_fixture.h"

namespace {

// Rows fill host by position, so swapping two of its three neighbouring flags still compiles but
// tests another case.
struct HostCase {
  HostEnvironment host;
  uint8_t kind;
};

class HostKindTest : public ::testing::TestWithParam<HostCase> {};

TEST_P(HostKindTest, ClassifiesByDosVersionAndEnvironment) { EXPECT_EQ(ClassifyHost(GetParam().host), GetParam().kind); }

// The first two version 7 rows differ only in the first flag, which alone turns 3 into 2.
INSTANTIATE_TEST_SUITE_P(
    Hosts, HostKindTest,
    ::testing::Values(HostCase{{6, "", false, false, false}, 0},            // plain DOS
                      HostCase{{6, "", true, false, false}, 1},             // Windows 3.x
                      HostCase{{5, "Windows_NT", true, false, true}, 5},    // Windows NT family
                      HostCase{{6, "windows_nt", false, false, false}, 0},  // OS must match exactly
                      HostCase{{7, "", true, true, false}, 3},              // Windows 9x
                      HostCase{{7, "", false, true, false}, 2},             // Windows 9x, DOS mode
                      HostCase{{7, "", false, false, true}, 6},
                      HostCase{{8, "Windows_NT", true, false, false}, 4}));

TEST(HostKind, ReadsTheMachinesDosVersionAndEnvironment) {
  // Declared before the machine, so the folder behind C: is destroyed after it.
  vpc::testing::TempFolder c;
  vpc::Machine machine;
  vpc::DosConfig config;
  config.drives.push_back({'C', c.path().string()});
  config.environment = {"OS=Windows_NT", "windir=C:\\WINDOWS"};
  machine.Add(std::make_unique<vpc::Dos>(machine, config));
  EXPECT_EQ(ClassifyCurrentHost(), 5);  // DOS 6.22 under an NT-style environment
}

}  // namespace
