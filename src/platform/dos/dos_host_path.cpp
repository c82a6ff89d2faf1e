/*
 * Turns a DOS name into a host path with the same Resolve step the file services use, folding each
 * failure or refusal into an empty result.
 */
#include "platform/dos/dos_host_path.h"

#include "platform/dos/dos.h"

namespace vpc {

std::optional<std::string> DosHostPath(std::string_view dos_path) {
  Dos* dos = Dos::Active();
  if (dos == nullptr) return std::nullopt;
  ResolvedPath target;
  if (dos->drives().Resolve(dos_path, PathUse::kFile, target) != kDosOk) return std::nullopt;
  if (target.device != DosDeviceName::kNone || target.forbidden || target.is_directory) return std::nullopt;
  return target.host_path;
}

}  // namespace vpc
