/*
 * Turns the host's byte counts, or the drive's configured figures, into the sector and cluster
 * counts DOS reports. DosDiskFree picks the two figures and DiskSpaceFor does the arithmetic.
 */
#include "platform/dos/dos_disk.h"

#include <sys/statvfs.h>

#include <algorithm>

#include "platform/dos/dos.h"

namespace vpc {
namespace {
constexpr uint16_t kBytesPerSector = 512;
constexpr uint16_t kMaxSectorsPerCluster = 64;
constexpr uint64_t kMaxClusters = 0xFFFF;
}  // namespace

DosDiskSpace DiskSpaceFor(uint64_t total_bytes, uint64_t free_bytes) {
  free_bytes = std::min(free_bytes, total_bytes);
  DosDiskSpace space;
  space.bytes_per_sector = kBytesPerSector;
  // Set before the loop, because a cluster size of zero would be divided by.
  space.sectors_per_cluster = 1;
  // For 100 MiB, 512-byte clusters give 204800 and 1 KiB clusters 102400, both too many; 2 KiB
  // gives 51200, so it stops at 4 sectors.
  while (space.sectors_per_cluster < kMaxSectorsPerCluster &&
         total_bytes / space.cluster_bytes() > kMaxClusters) {
    space.sectors_per_cluster = static_cast<uint16_t>(space.sectors_per_cluster * 2);
  }
  space.total_clusters = static_cast<uint16_t>(std::min(total_bytes / space.cluster_bytes(), kMaxClusters));
  space.free_clusters =
      static_cast<uint16_t>(std::min<uint64_t>(free_bytes / space.cluster_bytes(), space.total_clusters));
  return space;
}

DosError DosDiskFree(uint8_t drive, DosDiskSpace& space) {
  space = DosDiskSpace{};
  Dos* dos = Dos::Active();
  if (dos == nullptr) return kDosInvalidFunction;
  const int index = drive == 0 ? dos->drives().current_drive() : drive - 1;
  if (!dos->drives().IsReady(index)) return kDosInvalidDrive;
  const DriveMapping& mapping = dos->drives().mapping(index);
  uint64_t host_total = 0, host_free = 0;
  struct statvfs info;
  // If the host call fails, both host figures stay 0 and only configured figures count.
  if (::statvfs(dos->drives().root(index).c_str(), &info) == 0) {
    host_total = static_cast<uint64_t>(info.f_blocks) * info.f_frsize;
    host_free = static_cast<uint64_t>(info.f_bavail) * info.f_frsize;
  }
  const std::optional<uint64_t>& fake_free = dos->drives().fake_free_bytes(index);
  const uint64_t free = fake_free ? *fake_free : host_free;
  // A fake free figure may exceed the host's size; without the maximum, DiskSpaceFor would cut it
  // down to that size.
  const uint64_t total = mapping.total_bytes ? *mapping.total_bytes : std::max(host_total, free);
  space = DiskSpaceFor(total, free);
  return kDosOk;
}

}  // namespace vpc
