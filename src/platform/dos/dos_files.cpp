/*
 * Carries out DOS file calls on host files. Calls that take a path resolve it through the active
 * Dos device's drives; calls that take a handle look up the DosOpenFile that an earlier create or
 * open put in the handle table. DOS-level checks come before the host call that changes something.
 * A created or truncated file collects its writes in a temporary file that DosClose stamps and
 * renames into place, while a file from DosOpen is written directly. Creating, writing and
 * deleting also adjust the drive's fake free-space figure where one is set.
 */
#include "platform/dos/dos_files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/dos/console.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_file_replace.h"
#include "platform/dos/dos_file_time.h"
#include "platform/dos/printer.h"

namespace vpc {
namespace {

constexpr uint8_t kAccessMask = 0x07;
constexpr uint8_t kCreateAttributes = kDosAttrReadOnly | kDosAttrHidden | kDosAttrSystem | kDosAttrArchive;
// Making a file read-only clears all three bits; making it writable again gives back only the
// owner's, the one HostReadOnly tests.
constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;
// A position goes back to the program in 32 bits, so DosSeek refuses to move beyond this value.
constexpr uint32_t kMaxPosition = 0xFFFFFFFFu;

// Pass errno before another host call can change it. Errors without a case of their own, such as
// EACCES, EROFS or EEXIST, come out as access denied.
DosError FromErrno(int error) {
  switch (error) {
    case ENOENT:
      return kDosFileNotFound;
    case ENOTDIR:
      return kDosPathNotFound;
    case EMFILE:
    case ENFILE:
      return kDosTooManyOpenFiles;
    default:
      return kDosAccessDenied;
  }
}

// The host's file-creation mask, read once (reading it means setting it).
mode_t CurrentUmask() {
  static const mode_t mask = [] {
    const mode_t value = ::umask(0);
    ::umask(value);
    return value;
  }();
  return mask;
}

bool HostReadOnly(const struct stat& info) { return (info.st_mode & S_IWUSR) == 0; }

bool DriveReadOnly(Dos& dos, int drive) { return dos.drives().mapping(drive).read_only; }

// Keeps a fake free-space figure in step with the files' sizes.
void ChargeSpace(Dos& dos, int drive, int64_t grown_bytes) {
  // An unset figure means the drive's space is not simulated, and nothing is tracked. Growth is
  // clamped because the figure is unsigned: with 100 bytes free, growing by 300 leaves 0 instead
  // of wrapping round. A negative growth gives bytes back.
  std::optional<uint64_t>& free = dos.drives().fake_free_bytes(drive);
  if (!free) return;
  if (grown_bytes >= 0) {
    *free -= std::min<uint64_t>(*free, static_cast<uint64_t>(grown_bytes));
  } else {
    *free += static_cast<uint64_t>(-grown_bytes);
  }
}

// A device takes a table slot like a file, but its fd stays -1, so read, write, seek and close
// must look at kind before they use fd. The handle is set only on success.
DosError OpenDevice(Dos& dos, DosDeviceName device, DosAccess access, uint16_t& handle) {
  DosOpenFile file;
  file.access = access;
  switch (device) {
    case DosDeviceName::kConsole:
      file.kind = DosOpenFile::Kind::kConsole;
      break;
    case DosDeviceName::kNull:
      file.kind = DosOpenFile::Kind::kNull;
      break;
    case DosDeviceName::kPrinter:
      file.kind = DosOpenFile::Kind::kPrinter;
      break;
    default:
      return kDosAccessDenied;
  }
  const auto free_handle = dos.files().FreeHandle();
  if (!free_handle) return kDosTooManyOpenFiles;
  handle = *free_handle;
  dos.files().Put(handle, std::move(file));
  return kDosOk;
}

// Shared by DosCreate and DosCreateNew, which differ only in fail_if_exists. A device name is
// handed to OpenDevice before the attribute and existence checks, so creating an existing device
// succeeds even with fail_if_exists.
DosError Create(std::string_view path, uint8_t attributes, bool fail_if_exists, uint16_t& handle) {
  Dos* dos = Dos::Active();
  if (dos == nullptr) return kDosInvalidFunction;
  ResolvedPath target;
  if (const DosError error = dos->drives().Resolve(path, PathUse::kFile, target)) return error;
  if (target.device != DosDeviceName::kNone) {
    return OpenDevice(*dos, target.device, DosAccess::kReadWrite, handle);
  }
  // The directory and volume bits are outside kCreateAttributes, so asking for either is refused
  // here, before anything is made on the host.
  if ((attributes & ~kCreateAttributes) != 0 || DriveReadOnly(*dos, target.drive) || target.forbidden) {
    return kDosAccessDenied;
  }
  if (target.exists && fail_if_exists) return kDosFileExists;
  // The slot is found before the temporary file is made, so a full table leaves neither a stray
  // file nor an open descriptor behind. Nothing is put in the table before Put below, so the
  // number stays free.
  const auto free_handle = dos->files().FreeHandle();
  if (!free_handle) return kDosTooManyOpenFiles;

  // The new contents go to a temporary file beside the target, renamed over it on close; the
  // old file (or no file) stays until then. A new file gets the usual mode, a truncated one
  // keeps its own.
  mode_t mode = 0666 & ~CurrentUmask();
  int64_t old_size = 0;
  if (target.exists) {
    struct stat info;
    if (target.is_directory || ::stat(target.host_path.c_str(), &info) != 0 || HostReadOnly(info)) {
      return kDosAccessDenied;
    }
    mode = info.st_mode;
    old_size = static_cast<int64_t>(info.st_size);
  }
  std::string replacement_path;
  const int fd = OpenReplacement(target.host_path, mode, replacement_path);
  // ENOENT here means the directory is gone, since the file itself need not exist; FromErrno would
  // report it as a missing file.
  if (fd < 0) return errno == ENOENT ? kDosPathNotFound : FromErrno(errno);
  // The old contents are given back at once, and the new ones are charged from size 0 as DosWrite
  // adds them. Replacing 1000 bytes with 400 leaves the figure 600 higher.
  ChargeSpace(*dos, target.drive, -old_size);
  // Permissions are checked when a file is opened, so this descriptor can still write after its
  // mode loses the write bits. The rename on close carries the mode to the final name.
  if (attributes & kDosAttrReadOnly) {
    struct stat info;
    if (::fstat(fd, &info) == 0) ::fchmod(fd, info.st_mode & ~kWriteBits);
  }
  dos->SetExtraAttributes(target.host_path, attributes | kDosAttrArchive);

  DosOpenFile file;
  file.kind = DosOpenFile::Kind::kFile;
  file.access = DosAccess::kReadWrite;
  file.fd = fd;
  file.drive = target.drive;
  file.host_path = target.host_path;
  // Set even before the first write, so that closing an untouched new file still commits it and
  // leaves an empty file under its name.
  file.written = true;
  file.replacement_path = std::move(replacement_path);
  handle = *free_handle;
  dos->files().Put(handle, std::move(file));
  return kDosOk;
}

// The pointer leads into the handle table and must not be used after Remove. Without an active Dos
// it is null, which handle calls report as an invalid handle.
DosOpenFile* FileOf(Dos* dos, uint16_t handle) { return dos == nullptr ? nullptr : dos->files().Get(handle); }

}  // namespace

DosError DosCreate(std::string_view path, uint8_t attributes, uint16_t& handle) {
  return Create(path, attributes, false, handle);
}

DosError DosCreateNew(std::string_view path, uint8_t attributes, uint16_t& handle) {
  return Create(path, attributes, true, handle);
}

DosError DosOpen(std::string_view path, uint8_t mode, uint16_t& handle) {
  Dos* dos = Dos::Active();
  if (dos == nullptr) return kDosInvalidFunction;
  // The upper bits are dropped first: mode 0x42 gives access code 2, read and write. Codes 3 to 7
  // are refused before the path is looked at.
  const uint8_t access_code = mode & kAccessMask;
  if (access_code > kDosOpenReadWrite) return kDosInvalidAccessCode;
  const auto access = static_cast<DosAccess>(access_code);
  ResolvedPath target;
  if (const DosError error = dos->drives().Resolve(path, PathUse::kFile, target)) return error;
  if (target.device != DosDeviceName::kNone) return OpenDevice(*dos, target.device, access, handle);
  if (!target.exists) return kDosFileNotFound;
  if (target.is_directory) return kDosAccessDenied;
  struct stat info;
  if (::stat(target.host_path.c_str(), &info) != 0) return kDosFileNotFound;
  const bool writes = access != DosAccess::kRead;
  // The owner's write bit is tested here because the host would let a privileged user open a
  // read-only file for writing.
  if (writes && (DriveReadOnly(*dos, target.drive) || HostReadOnly(info))) return kDosAccessDenied;
  const auto free_handle = dos->files().FreeHandle();
  if (!free_handle) return kDosTooManyOpenFiles;

  const int flags = access == DosAccess::kRead ? O_RDONLY : access == DosAccess::kWrite ? O_WRONLY : O_RDWR;
  // Non-blocking, in case the entry changed into a FIFO since it was looked at; what was opened
  // must still be a file DOS can have.
  const int fd = ::open(target.host_path.c_str(), flags | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return FromErrno(errno);
  // The descriptor is checked, not the path, because the path may name something else by now. On a
  // mismatch the program is told the file does not exist.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || !VisibleToDos(info)) {
    ::close(fd);
    return kDosFileNotFound;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  DosOpenFile file;
  file.kind = DosOpenFile::Kind::kFile;
  file.access = access;
  file.fd = fd;
  file.drive = target.drive;
  file.host_path = target.host_path;
  handle = *free_handle;
  dos->files().Put(handle, std::move(file));
  return kDosOk;
}

DosError DosRead(uint16_t handle, void* buffer, uint16_t count, uint16_t& done) {
  done = 0;
  DosOpenFile* file = FileOf(Dos::Active(), handle);
  if (file == nullptr) return kDosInvalidHandle;
  if (file->access == DosAccess::kWrite) return kDosAccessDenied;
  // FIXME: reading the console (handle 0) belongs to the keyboard; here it reads as empty.
  if (file->kind != DosOpenFile::Kind::kFile) return kDosOk;
  auto* out = static_cast<uint8_t*>(buffer);
  // The host may return fewer bytes than asked for, so reading goes on until the count is met or
  // the file ends; only then does a short count mean end of file.
  while (done < count) {
    const ssize_t n = ::read(file->fd, out + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    // Bytes already read are in the program's buffer, so they are reported as a successful short
    // read; the error is returned only when there are none.
    if (n < 0) return done > 0 ? kDosOk : kDosReadFault;
    if (n == 0) break;
    // The sum is at most count, so it fits in 16 bits.
    done = static_cast<uint16_t>(done + n);
  }
  return kDosOk;
}

DosError DosWrite(uint16_t handle, const void* data, uint16_t count, uint16_t& done) {
  done = 0;
  Dos* dos = Dos::Active();
  DosOpenFile* file = FileOf(dos, handle);
  if (file == nullptr) return kDosInvalidHandle;
  if (file->access == DosAccess::kRead) return kDosAccessDenied;
  const auto* bytes = static_cast<const uint8_t*>(data);
  switch (file->kind) {
    case DosOpenFile::Kind::kConsole:
      ConsoleWrite(std::string_view(reinterpret_cast<const char*>(bytes), count));
      done = count;
      return kDosOk;
    case DosOpenFile::Kind::kNull:
      done = count;
      return kDosOk;
    case DosOpenFile::Kind::kPrinter: {
      Printer* printer = dos->machine().Find<Printer>();
      if (printer == nullptr) return kDosWriteFault;
      // A printer that takes only part of the data gives a write fault, with done still telling
      // how much it took.
      done = static_cast<uint16_t>(printer->Write(bytes, count));
      return done == count ? kDosOk : kDosWriteFault;
    }
    case DosOpenFile::Kind::kFile:
      break;
  }

  struct stat info;
  const off_t position = ::lseek(file->fd, 0, SEEK_CUR);
  if (position < 0 || ::fstat(file->fd, &info) != 0) return kDosWriteFault;
  const uint64_t size = static_cast<uint64_t>(info.st_size);
  const uint64_t pos = static_cast<uint64_t>(position);
  // What the disk can still take: the fake figure, or the host's own limit (ENOSPC).
  const std::optional<uint64_t> free = dos->drives().fake_free_bytes(file->drive);
  // The furthest offset the file may reach. With a size of 500 and 1000 bytes free it is 1500,
  // wherever the position stands, because overwriting existing bytes costs nothing.
  const uint64_t end_limit = free ? size + *free : UINT64_MAX;
  file->written = true;
  // Cutting gives space back and extending uses it up. With a size of 500, 1000 bytes free and the
  // position at 2000, the file is extended to 1500 only and the figure drops to 0.
  if (count == 0) {
    const uint64_t new_size = std::min(pos, end_limit);
    if (::ftruncate(file->fd, static_cast<off_t>(new_size)) != 0) return kDosWriteFault;
    ChargeSpace(*dos, file->drive, static_cast<int64_t>(new_size) - static_cast<int64_t>(size));
    return kDosOk;
  }
  // With a limit of 1500 and the position at 1400, a count of 300 is cut to 100. The comparison
  // comes first because the unsigned subtraction would wrap for a position past the limit.
  const uint64_t allowed = end_limit > pos ? std::min<uint64_t>(count, end_limit - pos) : 0;
  while (done < allowed) {
    const ssize_t n = ::write(file->fd, bytes + done, allowed - done);
    if (n < 0 && errno == EINTR) continue;
    // Only a failure before the first byte, and not for lack of space, is a fault. Later failures
    // end the loop with the bytes written so far.
    if (n < 0 && errno != ENOSPC && done == 0) return kDosWriteFault;
    if (n <= 0) break;  // the disk is full: a short count, as DOS reports it
    done = static_cast<uint16_t>(done + n);
  }
  const uint64_t end = pos + done;
  if (end > size) ChargeSpace(*dos, file->drive, static_cast<int64_t>(end - size));
  return kDosOk;
}

DosError DosSeek(uint16_t handle, int32_t offset, DosSeekOrigin origin, uint32_t& position) {
  DosOpenFile* file = FileOf(Dos::Active(), handle);
  if (file == nullptr) return kDosInvalidHandle;
  // The origin can hold any byte the program passed, since the enum does not limit its values.
  if (static_cast<uint8_t>(origin) > static_cast<uint8_t>(DosSeekOrigin::kEnd)) return kDosInvalidFunction;
  if (file->kind != DosOpenFile::Kind::kFile) {
    position = 0;  // a device has no position
    return kDosOk;
  }
  int64_t base = 0;
  if (origin == DosSeekOrigin::kCurrent) {
    base = ::lseek(file->fd, 0, SEEK_CUR);
  } else if (origin == DosSeekOrigin::kEnd) {
    struct stat info;
    base = ::fstat(file->fd, &info) == 0 ? info.st_size : -1;
  }
  if (base < 0) return kDosAccessDenied;
  // Added in 64 bits, so neither end can overflow. From the end of a 10-byte file, an offset of
  // -20 gives -10 and is refused. A target past the end is allowed, and a write of 0 bytes there
  // extends the file.
  const int64_t target = base + offset;
  if (target < 0) return kDosNegativeSeek;
  if (target > static_cast<int64_t>(kMaxPosition)) return kDosAccessDenied;
  if (::lseek(file->fd, static_cast<off_t>(target), SEEK_SET) < 0) return kDosAccessDenied;
  position = static_cast<uint32_t>(target);
  return kDosOk;
}

DosError DosClose(uint16_t handle) {
  Dos* dos = Dos::Active();
  DosOpenFile* file = FileOf(dos, handle);
  if (file == nullptr) return kDosInvalidHandle;
  if (file->kind == DosOpenFile::Kind::kFile && file->written) {
    // Stamped through the descriptor before the commit, so the file already has its time when it
    // appears under its final name.
    if (!file->time_set) {
      const std::time_t now = HostTimeFromDos(DosNowPacked(dos->machine()));
      const struct timespec times[2] = {{now, 0}, {now, 0}};
      ::futimens(file->fd, times);
    }
    if (!file->replacement_path.empty()) {
      const bool committed = !dos->files().commit_fault() &&
                             CommitReplacement(file->fd, file->replacement_path, file->host_path);
      if (!committed) {
        // With the fault set, CommitReplacement was not called, so the temporary file has to be
        // removed here.
        if (dos->files().commit_fault()) DiscardReplacement(file->replacement_path);
        // The handle is freed even though the close failed, so the program cannot close it again.
        // The file pointer is dead from here on.
        dos->files().Remove(handle);
        return kDosWriteFault;
      }
    }
    // DOS marks every file it writes for the next backup.
    const uint8_t kept = dos->AttributesOf(file->host_path, false, false) & (kDosAttrHidden | kDosAttrSystem);
    dos->SetExtraAttributes(file->host_path, kept | kDosAttrArchive);
  }
  dos->files().Remove(handle);
  return kDosOk;
}

DosError DosDelete(std::string_view path) {
  Dos* dos = Dos::Active();
  if (dos == nullptr) return kDosInvalidFunction;
  ResolvedPath target;
  if (const DosError error = dos->drives().Resolve(path, PathUse::kFile, target)) return error;
  if (target.device != DosDeviceName::kNone) return kDosAccessDenied;
  if (!target.exists) return kDosFileNotFound;
  struct stat info;
  // Deleting on the host depends on the directory's permissions, not the file's, so the read-only
  // bit has to be tested here. The same stat supplies the size given back after the unlink.
  if (target.is_directory || DriveReadOnly(*dos, target.drive) ||
      ::stat(target.host_path.c_str(), &info) != 0 || HostReadOnly(info)) {
    return kDosAccessDenied;
  }
  if (::unlink(target.host_path.c_str()) != 0) return FromErrno(errno);
  ChargeSpace(*dos, target.drive, -static_cast<int64_t>(info.st_size));
  dos->ForgetAttributes(target.host_path);
  return kDosOk;
}

DosError DosRename(std::string_view from, std::string_view to) {
  Dos* dos = Dos::Active();
  if (dos == nullptr) return kDosInvalidFunction;
  ResolvedPath source, target;
  if (const DosError error = dos->drives().Resolve(from, PathUse::kFile, source)) return error;
  if (const DosError error = dos->drives().Resolve(to, PathUse::kFile, target)) return error;
  if (source.device != DosDeviceName::kNone || target.device != DosDeviceName::kNone) return kDosAccessDenied;
  if (source.drive != target.drive) return kDosNotSameDevice;
  if (!source.exists) return kDosFileNotFound;
  if (DriveReadOnly(*dos, source.drive) || target.exists || target.forbidden) return kDosAccessDenied;
  // The two directories are compared name by name, so a directory can change its last name but not
  // its parent.
  if (source.is_directory && source.directory != target.directory) return kDosAccessDenied;
  // The flag makes the host refuse a target that appeared after the check above; EEXIST then comes
  // out as access denied.
  int result =
      ::renameat2(AT_FDCWD, source.host_path.c_str(), AT_FDCWD, target.host_path.c_str(), RENAME_NOREPLACE);
  if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
    result = ::rename(source.host_path.c_str(), target.host_path.c_str());  // file systems without it
  }
  if (result != 0) return FromErrno(errno);
  dos->MoveAttributes(source.host_path, target.host_path);
  return kDosOk;
}

DosError DosGetFileAttributes(std::string_view path, uint8_t& attributes) {
  attributes = 0;
  Dos* dos = Dos::Active();
  if (dos == nullptr) return kDosInvalidFunction;
  ResolvedPath target;
  if (const DosError error = dos->drives().Resolve(path, PathUse::kFile, target)) return error;
  struct stat info;
  if (!target.exists || ::stat(target.host_path.c_str(), &info) != 0) return kDosFileNotFound;
  attributes = dos->AttributesOf(target.host_path, target.is_directory, HostReadOnly(info));
  return kDosOk;
}

DosError DosSetFileAttributes(std::string_view path, uint8_t attributes) {
  Dos* dos = Dos::Active();
  if (dos == nullptr) return kDosInvalidFunction;
  ResolvedPath target;
  if (const DosError error = dos->drives().Resolve(path, PathUse::kFile, target)) return error;
  struct stat info;
  if (!target.exists || ::stat(target.host_path.c_str(), &info) != 0) return kDosFileNotFound;
  // A directory keeps its directory bit; its read-only bit would stop nothing on DOS, and on
  // the host it would stop files being created in it, so it is not kept.
  if (target.is_directory) attributes &= static_cast<uint8_t>(~(kDosAttrDirectory | kDosAttrReadOnly));
  if ((attributes & ~kCreateAttributes) != 0 || DriveReadOnly(*dos, target.drive)) return kDosAccessDenied;
  // Setting read-only turns 0664 into 0444; clearing it turns 0444 into 0644.
  const mode_t mode =
      (attributes & kDosAttrReadOnly) ? (info.st_mode & ~kWriteBits) : (info.st_mode | S_IWUSR);
  // st_mode also holds the file type, which is masked off to leave the permission bits.
  if (::chmod(target.host_path.c_str(), mode & 07777) != 0) return kDosAccessDenied;
  dos->SetExtraAttributes(target.host_path, attributes);
  return kDosOk;
}

DosError DosGetFileTime(uint16_t handle, uint32_t& packed) {
  packed = 0;
  DosOpenFile* file = FileOf(Dos::Active(), handle);
  if (file == nullptr) return kDosInvalidHandle;
  // A device succeeds with a time of 0.
  if (file->kind != DosOpenFile::Kind::kFile) return kDosOk;
  struct stat info;
  if (::fstat(file->fd, &info) != 0) return kDosAccessDenied;
  packed = DosDateTimeFromHost(info.st_mtime);
  return kDosOk;
}

DosError DosSetFileTime(uint16_t handle, uint32_t packed) {
  DosOpenFile* file = FileOf(Dos::Active(), handle);
  if (file == nullptr) return kDosInvalidHandle;
  if (file->kind != DosOpenFile::Kind::kFile) return kDosOk;
  const std::time_t when = HostTimeFromDos(packed);
  const struct timespec times[2] = {{when, 0}, {when, 0}};
  if (::futimens(file->fd, times) != 0) return kDosAccessDenied;
  // Tells DosClose to keep this time instead of stamping the machine's clock.
  file->time_set = true;
  return kDosOk;
}

}  // namespace vpc
