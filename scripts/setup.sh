# Installs the Debian packages the build needs, only those that are missing.
# Sourced by run.sh and test.sh.
TARVIX_PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev
  rapidjson-dev libpugixml-dev libhidapi-dev libudev-dev
  libgtest-dev libbenchmark-dev
  fonts-wqy-microhei qt6-translations-l10n
  hyperfine srecord time valgrind gdb
  xvfb openbox
)

tarvix_install_packages() {
  local missing=()
  local p
  for p in "${TARVIX_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
}
