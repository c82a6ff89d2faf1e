#pragma once
// Assembles the virtual PC that a command line describes: every device, the drives (drive C:
// laid out on first use), the DOS environment and the sound card.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frontend/host/options.h"
#include "platform/machine/date_time.h"
#include "platform/machine/host.h"
#include "platform/machine/machine.h"

namespace vpc {

struct DriveFolder {
  char letter = 'C';
  std::filesystem::path folder;
};

struct DrivePlan {
  bool ok = false;
  std::string error;
  std::vector<DriveFolder> drives;  // C: always among them
};

// The host folders of the drives: C: from --drive or the per-user default, laid out when it is
// the default or an empty folder (or one laid out before); the others as given. A folder that
// does not exist, or lies inside the installation or source tree, is an error.
DrivePlan PlanDrives(const HostOptions& options, const std::filesystem::path& install_tree);

// The DOS environment (UTF-8 here; the builder converts it): TEMP=C:\TEMP, BLASTER for the
// card, then the --env entries, each replacing a variable of the same name (an empty value
// removes it).
std::vector<std::string> BuildEnvironment(const HostOptions& options);

// "A220 I5 D1 H5 T6" for the card the options describe; empty without a card.
std::string BlasterVariable(const HostOptions& options);

struct MachineBuild {
  std::unique_ptr<Machine> machine;
  std::string error;  // when machine is null
};

// Builds the machine for `host`, its clock starting at `start`.
MachineBuild BuildMachine(const HostOptions& options, Host& host, const DateTime& start,
                          const std::filesystem::path& install_tree);

}  // namespace vpc
