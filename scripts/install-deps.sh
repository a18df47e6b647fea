#!/usr/bin/env bash
# Installs everything Quorvel needs to build, test and benchmark on Debian 12.
# Safe to run again: when every package is already there it only checks and exits.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools libgl-dev
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
  googletest libgtest-dev libgmock-dev libbenchmark-dev libre2-dev libicu-dev
  xvfb xauth rename
  exfat-fuse exfatprogs
  libexiv2-dev libtag1-dev libavformat-dev
  ffmpeg libimage-exiftool-perl
  zsh fish desktop-file-utils appstream man-db groff-base
  lintian xdg-utils libglib2.0-bin
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
