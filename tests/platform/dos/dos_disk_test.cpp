/*
 * Tests how byte counts become the sector and cluster figures that DOS reports. DiskSpaceFor does
 * the arithmetic and is checked with a table; DosDiskFree gives the figures of a mapped drive,
 * taken from its configuration or else from the host.
 */
#include "platform/dos/dos_disk.h"

#include <gtest/gtest.h>

#include "platform/dos/dos_fixture.h"

namespace vpc {
namespace {

struct SpaceCase {
  uint64_t total, free;
  uint16_t sectors_per_cluster, total_clusters, free_clusters;
};

// The cluster size doubles until the count fits 16 bits, up to 64 sectors. 100 MiB is 204800
// sectors, which takes 4 per cluster to give 51200. At 64 sectors the count is capped at 65535.
TEST(DosDiskTest, FiguresAreAsDosReportsThem) {
  constexpr uint64_t kMiB = 1 << 20;
  const SpaceCase cases[] = {
      {20 * kMiB, 10 * kMiB, 1, 40960, 20480},
      {100 * kMiB, 262144, 4, 51200, 128},
      {1024 * kMiB, 1024 * kMiB, 64, 32768, 32768},  // 16 KiB clusters would be 65 536
      {2048 * kMiB, 100 * kMiB, 64, 65535, 3200},
      {500 * 1024 * kMiB, 300 * 1024 * kMiB, 64, 65535, 65535},  // capped below 2 GiB
      {10 * kMiB, 20 * kMiB, 1, 20480, 20480},                   // never more free than total
  };
  for (const SpaceCase& c : cases) {
    const DosDiskSpace space = DiskSpaceFor(c.total, c.free);
    EXPECT_EQ(space.bytes_per_sector, 512) << c.total;
    EXPECT_EQ(space.sectors_per_cluster, c.sectors_per_cluster) << c.total;
    EXPECT_EQ(space.total_clusters, c.total_clusters) << c.total;
    EXPECT_EQ(space.free_clusters, c.free_clusters) << c.total;
  }
  EXPECT_EQ(DiskSpaceFor(500ull << 30, 300ull << 30).free_bytes(), 2147450880u);  // 2 GiB − 32 KiB
}

class DosDiskFreeTest : public testing::DosFixture {};

TEST_F(DosDiskFreeTest, AFakeFigureShowsAndAHostFigureIsCapped) {
  Boot([](DosConfig& config) {
    config.drives[0].free_bytes = 100000;
    // 40 MiB is 81920 sectors, so a cluster has two. 100000 free bytes then round down to 97 x
    // 1024 = 99328.
    config.drives[0].total_bytes = 40 << 20;
  });
  DosDiskSpace space;
  ASSERT_EQ(DosDiskFree(0, space), kDosOk);
  EXPECT_EQ(space.total_bytes(), 40u << 20);
  EXPECT_EQ(space.free_bytes(), 99328u);  // 97 clusters of 1 KiB: less than the 262 144 bytes TEMP needs
  ASSERT_EQ(DosDiskFree(3, space), kDosOk);
  EXPECT_EQ(space.free_bytes(), 99328u);

  // A plain Boot drops the made-up figures. The host's own vary, so only their limits can be
  // checked.
  Boot();
  ASSERT_EQ(DosDiskFree(3, space), kDosOk);
  EXPECT_GT(space.total_clusters, 0);
  EXPECT_LE(space.free_bytes(), space.total_bytes());
  EXPECT_LE(space.sectors_per_cluster, 64);
}

TEST_F(DosDiskFreeTest, AbsentDrivesAreInvalid) {
  Boot([](DosConfig& config) { config.drives.push_back({'E', "/nonexistent/wertolan/cdrom"}); });
  DosDiskSpace space;
  EXPECT_EQ(DosDiskFree(4, space), kDosInvalidDrive);  // D: not mapped
  EXPECT_EQ(DosDiskFree(5, space), kDosInvalidDrive);  // E: has no folder
  EXPECT_EQ(DosDiskFree(27, space), kDosInvalidDrive);
}

}  // namespace
}  // namespace vpc
