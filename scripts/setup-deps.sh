#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, when any is missing.
set -euo pipefail
packages=(
  build-essential cmake pkg-config git ccache
  libsdl2-dev libsdl2-ttf-dev libepoxy-dev libglm-dev libbullet-dev libsqlite3-dev
  nlohmann-json3-dev libcpp-httplib-dev libstb-dev libfontconfig-dev
  fonts-noto-core fonts-noto-cjk
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri
  python3-matplotlib
)
exec "$(dirname "$0")/install-packages.sh" "${packages[@]}"
