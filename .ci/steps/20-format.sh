#!/usr/bin/env bash
# Sources are clang-format clean.
set -euo pipefail
bash tools/deps.sh clang-format
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
