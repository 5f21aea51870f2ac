#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset test
cmake --build --preset test
ctest --preset test
