#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
# Works as root or through sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build g++ clang clang-format libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libssl-dev openssl libstb-dev libfmt-dev
  chrony python3
  libcurl4-openssl-dev zlib1g-dev python3-pyftpdlib python3-openssl
  libfreetype-dev libharfbuzz-dev pkg-config fonts-dejavu-core fonts-wqy-microhei fonts-tlwg-loma-otf libsdl2-dev xvfb
)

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
