/*
 * Carries out the directory and drive calls on the Dos device of the current machine. Paths go
 * through DosDrives::Resolve first, and its findings decide which error the program sees. Only
 * making and removing a directory touch the host; changing directory or drive just updates the
 * state in DosDrives, from which later relative paths start.
 */
#include "platform/dos/dos_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/dos.h"

namespace vpc {
namespace {

// DOS keeps the current directory in 64 bytes with its leading "\" and final NUL.
constexpr size_t kMaxDirectoryText = 62;

std::string Join(const std::vector<std::string>& names) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += '\\';
    text += names[i];
  }
  return text;
}

}  // namespace

DosError DosMakeDir(std::string_view path) {
  Dos* dos = Dos::Active();
  if (dos == nullptr) return kDosInvalidFunction;
  ResolvedPath target;
  if (const DosError error = dos->drives().Resolve(path, PathUse::kFile, target)) return error;
  // A forbidden entry has exists unset though its name is taken on the host, so it needs its own
  // test.
  if (target.device != DosDeviceName::kNone || target.exists || target.forbidden ||
      dos->drives().mapping(target.drive).read_only) {
    return kDosAccessDenied;
  }
  if (::mkdir(target.host_path.c_str(), 0777) != 0) {
    return errno == ENOENT || errno == ENOTDIR ? kDosPathNotFound : kDosAccessDenied;
  }
  return kDosOk;
}

DosError DosRemoveDir(std::string_view path) {
  Dos* dos = Dos::Active();
  if (dos == nullptr) return kDosInvalidFunction;
  ResolvedPath target;
  if (const DosError error = dos->drives().Resolve(path, PathUse::kDirectory, target)) return error;
  if (!target.has_name) return kDosAccessDenied;  // a root, or ".."
  if (!target.exists || !target.is_directory) return kDosPathNotFound;
  // Resolve keeps the final name apart from its parents, so the full list is rebuilt to compare:
  // C:\WERTOLAN\SOUND arrives as directory {WERTOLAN} and name SOUND.
  std::vector<std::string> names = target.directory;
  names.push_back(FcbToText(target.name));
  if (names == dos->drives().current_directory(target.drive)) return kDosRemoveCurrentDirectory;
  if (dos->drives().mapping(target.drive).read_only) return kDosAccessDenied;
  if (::rmdir(target.host_path.c_str()) != 0) return kDosAccessDenied;  // not empty, among others
  // The extra attributes are kept by host path; left behind, they could pass to a new entry at the
  // same path.
  dos->ForgetAttributes(target.host_path);
  return kDosOk;
}

DosError DosChangeDir(std::string_view path) {
  Dos* dos = Dos::Active();
  if (dos == nullptr) return kDosInvalidFunction;
  // Resolve would take an empty path as the current directory and report success, so it is refused
  // first.
  if (path.substr(0, path.find('\0')).empty()) return kDosPathNotFound;
  ResolvedPath target;
  if (const DosError error = dos->drives().Resolve(path, PathUse::kDirectory, target)) return error;
  if (!target.exists || !target.is_directory) return kDosPathNotFound;
  std::vector<std::string> names = target.directory;
  if (target.has_name) names.push_back(FcbToText(target.name));
  // Join counts the separators between names but no leading one: WERTOLAN\SOUND is 14 characters.
  if (Join(names).size() > kMaxDirectoryText) return kDosPathNotFound;
  dos->drives().set_current_directory(target.drive, std::move(names));
  return kDosOk;
}

DosError DosGetCurrentDir(uint8_t drive, std::string& path) {
  path.clear();
  Dos* dos = Dos::Active();
  if (dos == nullptr) return kDosInvalidFunction;
  // Here 3 means C:, index 2; IsMapped then rejects numbers beyond Z:.
  const int index = drive == 0 ? dos->drives().current_drive() : drive - 1;
  if (!dos->drives().IsMapped(index)) return kDosInvalidDrive;
  path = Join(dos->drives().current_directory(index));
  return kDosOk;
}

uint8_t DosGetDrive() {
  Dos* dos = Dos::Active();
  return dos == nullptr ? 0 : static_cast<uint8_t>(dos->drives().current_drive());
}

DosError DosSetDrive(uint8_t drive) {
  Dos* dos = Dos::Active();
  if (dos == nullptr) return kDosInvalidFunction;
  if (!dos->drives().IsMapped(drive)) return kDosInvalidDrive;
  dos->drives().set_current_drive(drive);
  return kDosOk;
}

}  // namespace vpc
