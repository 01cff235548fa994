#!/usr/bin/env bash
# Builds Tavrel with every test and runs them headlessly; ends with ctest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)"
ctest --preset default
