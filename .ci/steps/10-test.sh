#!/usr/bin/env bash
# The README's test command: installs, builds with warnings as errors, runs every test.
set -euo pipefail
bash tools/test.sh
