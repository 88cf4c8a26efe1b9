# Sourced by ./play and ./test: installs the Debian packages of deps/debian-packages.txt that are
# missing, then configures and builds one CMake preset. Each step prints one line.
set -euo pipefail

bc_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

bc_step() { printf '==> %s\n' "$*"; }
bc_fail() { printf 'error: %s\n' "$*" >&2; exit 1; }

bc_install_deps() {
  local wanted missing=()
  mapfile -t wanted < <(grep -v '^\s*#' "$bc_root/deps/debian-packages.txt" | awk 'NF {print $1}')
  for pkg in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    bc_step "dependencies: all ${#wanted[@]} packages present"
    return
  fi
  command -v apt-get >/dev/null || bc_fail "missing packages (${missing[*]}) and no apt-get to install them"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || bc_fail "missing packages (${missing[*]}); run as root or install sudo"
    sudo="sudo"
  fi
  bc_step "dependencies: installing ${missing[*]}"
  # Refresh the package lists only when one of the wanted packages is unknown to apt.
  if ! apt-cache show "${missing[@]}" >/dev/null 2>&1; then
    bc_step "dependencies: apt-get update"
    $sudo apt-get update -qq || bc_fail "apt-get update failed"
  fi
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null \
    || bc_fail "apt-get install failed for: ${missing[*]}"
}

bc_build() {
  local preset="$1"; shift
  cd "$bc_root"
  if [ ! -f "build/$preset/build.ninja" ]; then
    bc_step "configure: $preset"
    cmake --preset "$preset" >"build-$preset.log" 2>&1 || { cat "build-$preset.log" >&2; bc_fail "cmake configure ($preset) failed"; }
    rm -f "build-$preset.log"
  fi
  bc_step "build: $preset"
  cmake --build --preset "$preset" "$@" || bc_fail "build ($preset) failed"
}
