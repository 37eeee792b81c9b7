#!/usr/bin/env bash
# The Windows program's tests under Wine: the host's GoogleTest suites, then the serve mode
# (tarumesa.exe --serve=0 under Wine) against the browser tests of the serve mode.
#   tools/windows/test.sh <windows build folder>
set -euo pipefail
build=$(cd "$1" && pwd)
cd "$(dirname "$0")/../.."
source tools/windows/wine-env.sh

echo "== host tests (wine64)"
# Wine writes \r\n; the runner's summary lines are read without the \r.
"$WINE" "$build/tests/host/tarumesa_host_tests.exe" 2>&1 | tr -d '\r'

echo "== serve mode under Wine: the browser tests of the serve mode against tarumesa.exe"
# The in-page path dialog tests start from a POSIX home folder; they stay with the Linux build.
TARUMESA_EXE="$build/tarumesa.exe" TARUMESA_BIN="$PWD/tools/windows/tarumesa-wine.sh" \
  npx playwright test tests/e2e/host-serve.e2e.js --workers=1 --grep-invert 'path dialog'
