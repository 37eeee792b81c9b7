#!/usr/bin/env bash
# The Windows program's tests under Wine: the host's GoogleTest suites.
#   tools/windows/test.sh <windows build folder>
set -euo pipefail
build=$(cd "$1" && pwd)
cd "$(dirname "$0")/../.."
source tools/windows/wine-env.sh

echo "== host tests (wine64)"
# Wine writes \r\n; the runner's summary lines are read without the \r.
"$WINE" "$build/tests/host/tarumesa_host_tests.exe" 2>&1 | tr -d '\r'
