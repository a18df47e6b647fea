#!/usr/bin/env bash
# Installs what is needed, builds Quorvel and runs every test once.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
ctest --test-dir build --output-on-failure -j2
