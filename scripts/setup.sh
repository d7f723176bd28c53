# Installs the Debian packages the build needs, only those that are missing, and configures the
# fuzz build. Sourced by run.sh, test.sh, scripts/fuzz.sh and bench/compare.sh.
TARVIX_PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev
  rapidjson-dev libpugixml-dev libhidapi-dev libudev-dev libxcb1-dev libxcb-xtest0-dev
  libgtest-dev libbenchmark-dev
  fonts-wqy-microhei fonts-dejavu-extra qt6-translations-l10n
  hyperfine srecord time valgrind gdb
  xvfb openbox
)
# clang and libFuzzer, for the fuzz targets: test.sh builds them, scripts/fuzz.sh also runs them.
TARVIX_CLANG_PACKAGES=(clang libclang-rt-14-dev)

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

# Configures build/fuzz: the fuzz targets under clang with libFuzzer, ASan and UBSan, with the
# line tables a crash report needs. Arguments go to cmake.
tarvix_configure_fuzz() {
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DTARVIX_FUZZ=ON "$@" >/dev/null
}
