/*
 * Tests the environment, program path, version and PSP that the emulated DOS gives a program. Boot
 * builds them from DosConfig; the tests read them back through DOS calls and, for the PSP,
 * straight from machine memory.
 */
#include "platform/dos/dos_environment.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/dos/dos_fixture.h"

namespace vpc {
namespace {

class DosEnvironmentTest : public testing::DosFixture {};

TEST_F(DosEnvironmentTest, TheBlockHoldsTheConfiguredStringsAndNothingOfTheHost) {
  ::setenv("WT_HOST_ONLY", "1", 1);
  // The host variable is set while Boot runs, so it would show up if anything were copied from the
  // host. NOEQUALS is dropped for lack of an equals sign; the others keep their order and case.
  Boot([](DosConfig& config) {
    config.environment = {"TEMP=C:\\TEMP", "windir=C:\\WINDOWS", "NOEQUALS", "BLASTER=A220 I5 D1 H5 T6"};
  });
  ::unsetenv("WT_HOST_ONLY");
  EXPECT_EQ(DosGetEnvironment(),
            (std::vector<std::string>{"TEMP=C:\\TEMP", "windir=C:\\WINDOWS", "BLASTER=A220 I5 D1 H5 T6"}));
  EXPECT_EQ(DosGetEnv("TEMP"), "C:\\TEMP");
  EXPECT_EQ(DosGetEnv("windir"), "C:\\WINDOWS");
  EXPECT_EQ(DosGetEnv("WINDIR"), "");  // names are taken as they stand
  EXPECT_EQ(DosGetEnv("WT_HOST_ONLY"), "");
  EXPECT_EQ(DosProgramPath(), "C:\\WERTOLAN\\WERTOLAN.EXE");
}

TEST_F(DosEnvironmentTest, AnEmptyEnvironmentStillCarriesTheProgramPath) {
  Boot([](DosConfig& config) {
    config.environment.clear();
    config.program_path = "D:\\GRY\\WERTOLAN.EXE";
  });
  EXPECT_TRUE(DosGetEnvironment().empty());
  EXPECT_EQ(DosProgramPath(), "D:\\GRY\\WERTOLAN.EXE");
}

TEST_F(DosEnvironmentTest, TheVersionIsDos622) {
  const DosVersionNumber version = DosVersion();
  EXPECT_EQ(version.major, 6);
  EXPECT_EQ(version.minor, 22);
}

TEST_F(DosEnvironmentTest, ThePspPointsAtTheEnvironment) {
  const PhysicalMemory& memory = machine->memory();
  const uint32_t psp = PhysicalMemory::Linear(DosGetPsp(), 0);
  // The bytes are CD 20; Read16 takes the low byte first.
  EXPECT_EQ(memory.Read16(psp), 0x20CD);  // INT 20h
  EXPECT_EQ(memory.Read16(psp + Dos::kPspEnvironment), DosEnvironmentSegment());
  // The block is a run of NUL-terminated strings, so read as a C string it gives just the first
  // variable. Its memory control block fills the 16 bytes before it.
  const uint32_t env = PhysicalMemory::Linear(DosEnvironmentSegment(), 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(memory.At(env))), "TEMP=C:\\TEMP");
  // The environment's block belongs to the program.
  EXPECT_EQ(memory.Read16(env - 16 + DosMemoryArena::kMcbOffsetOwner), DosGetPsp());
}

}  // namespace
}  // namespace vpc
