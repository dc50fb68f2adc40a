#!/usr/bin/env bash
# Installs the Debian packages that are missing, only those: "run" what building and running the game
# needs (make run), "test" that and what the tests, benchmarks and fuzzers need (make test, the default).
# Works as root or through sudo.
set -euo pipefail

run_packages=(
  build-essential cmake ninja-build g++ pkg-config python3
  nlohmann-json3-dev libssl-dev libstb-dev libfmt-dev libcurl4-openssl-dev zlib1g-dev
  libfreetype-dev libharfbuzz-dev libsdl2-dev fonts-dejavu-core fonts-wqy-microhei fonts-tlwg-loma-otf
)
test_packages=(
  clang clang-format libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcairo2-dev
  openssl chrony python3-pyftpdlib python3-openssl xvfb
)

case "${1:-test}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "setup: usage: setup.sh [run|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "setup: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo_cmd=(sudo)
fi
echo "setup: installing ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
# chrony's package starts its daemon; the tests run their own instance on a test port.
if command -v systemctl >/dev/null && systemctl is-active --quiet chrony 2>/dev/null; then
  "${sudo_cmd[@]}" systemctl stop chrony || true
fi
