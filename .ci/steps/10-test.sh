#!/usr/bin/env bash
# The README's test command: installs, builds with warnings as errors, runs every test.
set -euo pipefail
# shellcheck source=.ci/lib.sh
source "$(dirname "$0")/../lib.sh"
bash tools/test.sh
