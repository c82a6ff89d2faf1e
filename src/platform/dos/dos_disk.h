#pragma once
// INT 21h 36h, disk free space, as DOS reports it: 512-byte sectors, the smallest cluster (up
// to 64 sectors, 32 KiB) that keeps the count of clusters within 16 bits, and both counts
// capped at 65 535 clusters, so no drive ever shows more than 2 GiB (less 32 KiB), as DOS
// shows a large disk. A drive configured with a fake free figure shows that figure.

#include <cstdint>

#include "platform/dos/dos_errors.h"

namespace vpc {

struct DosDiskSpace {
  uint16_t sectors_per_cluster = 0;
  uint16_t bytes_per_sector = 0;
  uint16_t free_clusters = 0;
  uint16_t total_clusters = 0;

  uint32_t cluster_bytes() const { return static_cast<uint32_t>(sectors_per_cluster) * bytes_per_sector; }
  uint32_t free_bytes() const { return cluster_bytes() * free_clusters; }
  uint32_t total_bytes() const { return cluster_bytes() * total_clusters; }
};

// `drive`: 0 = the current drive, 1 = A:. kDosInvalidDrive for a drive that is not mapped or
// whose folder is missing (DOS answers FFFFh in AX).
DosError DosDiskFree(uint8_t drive, DosDiskSpace& space);

// The figures for a drive of `total_bytes` with `free_bytes` free.
DosDiskSpace DiskSpaceFor(uint64_t total_bytes, uint64_t free_bytes);

}  // namespace vpc
