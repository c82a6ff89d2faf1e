#include "frontend/host/run_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <optional>
#include <string>

#include "platform/dos/dos.h"
#include "platform/dos/dos_environment.h"
#include "platform/dos/dos_host_path.h"

namespace vpc {
namespace {

constexpr char kMarker[] = "$D1.tmp";
constexpr char kDefaultTemp[] = "C:\\";  // the program's own default without TEMP

// The drive number (0 = A:) a DOS path lies on.
int DriveOf(const std::string& dos_path, Dos& dos) {
  if (dos_path.size() >= 2 && dos_path[1] == ':' && std::isalpha(static_cast<unsigned char>(dos_path[0]))) {
    return std::toupper(static_cast<unsigned char>(dos_path[0])) - 'A';
  }
  return dos.drives().current_drive();
}

// A lock file beside the folder ("/home/u/C" -> "/home/u/C.lock"), else the folder itself.
int OpenLockTarget(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  const int fd = open((folder + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
  return open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

bool TakeRunLockAndClearStaleMarker() {
  Dos* dos = Dos::Active();
  if (dos == nullptr) return true;
  std::string temp = DosGetEnv("TEMP");
  if (temp.empty()) temp = kDefaultTemp;
  const int drive = DriveOf(temp, *dos);
  if (drive < 0 || drive >= DosDrives::kDriveCount || !dos->drives().IsReady(drive)) return true;

  // Held until the process ends; never closed, never inherited.
  static int lock_fd = -1;
  if (lock_fd < 0) {
    lock_fd = OpenLockTarget(dos->drives().root(drive));
    if (lock_fd < 0) return true;  // nothing to lock: the marker alone decides, as before
  }
  while (flock(lock_fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EINTR) return false;  // EWOULDBLOCK: a running copy holds it
  }
  if (temp.back() != '\\') temp += '\\';
  if (const std::optional<std::string> marker = DosHostPath(temp + kMarker)) unlink(marker->c_str());
  return true;
}

}  // namespace vpc
