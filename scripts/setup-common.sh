# Shared by setup-and-run.sh and setup-and-test.sh: installs the Debian packages the project
# needs when they are missing, and configures and builds one build tree.
#
# Source it; it defines wt_install_packages and wt_build BUILD_DIR [cmake options...].

WT_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
WT_JOBS=$(nproc 2>/dev/null || echo 2)

# What building, running and testing need: the compiler and CMake; SDL2, libpng, GoogleTest and
# Google Benchmark; Xvfb, xdotool and ImageMagick's import for the window test; sox, which the
# sound tests use to make and read fixtures and the build uses to convert the spoken sounds;
# espeak-ng, whose Polish voice speaks them; clang with its libFuzzer runtime for the fuzz targets.
WT_PACKAGES=(cmake make g++ pkg-config libsdl2-dev libpng-dev libgtest-dev libbenchmark-dev
             xvfb xdotool imagemagick sox espeak-ng clang libclang-rt-dev)

wt_install_packages() {
  local missing=()
  local package
  for package in "${WT_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "These Debian packages are missing and there is no sudo: ${missing[*]}" >&2
      return 1
    fi
    sudo=sudo
  fi
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q &&
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# wt_build DIR [cmake options...]: configures (once) and builds with every core.
wt_build() {
  local dir=$1
  shift
  cmake -S "$WT_ROOT" -B "$dir" "$@" &&
    cmake --build "$dir" -j"$WT_JOBS"
}
