#!/usr/bin/env bash
# Builds the test configuration (AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs the whole test suite, peer-reader tests included.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh build peer
cmake --preset test
cmake --build --preset test
ctest --preset test
