#!/usr/bin/env bash
# The Windows program's tests under Wine: the host's GoogleTest suites and the window's, the
# installer, the program's window with a stand-in browser, then the serve mode
# (tarumesa.exe --serve=0 under Wine) against the browser tests of the serve mode.
#   tools/windows/test.sh <windows build folder>
set -euo pipefail
# The native dialogs need a display: without one the whole run goes under a virtual one.
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a "$0" "$@"; fi
build=$(cd "$1" && pwd)
cd "$(dirname "$0")/../.."
source tools/windows/wine-env.sh

echo "== host tests (wine64)"
# Wine writes \r\n; the runner's summary lines are read without the \r.
"$WINE" "$build/tests/host/tarumesa_host_tests.exe" 2>&1 | tr -d '\r'
"$WINE" "$build/tests/host/win/tarumesa_window_tests.exe" 2>&1 | tr -d '\r'

echo "== the installer under Wine: silent install and uninstall"
tools/windows/installer-test.sh "$build/tarumesa-$(grep -o 'tarumesa VERSION [0-9.]*' CMakeLists.txt | cut -d' ' -f3)-setup.exe"

echo "== the program's window under Wine (a stand-in browser registered as Edge)"
tools/windows/window-test.sh "$build"

echo "== serve mode under Wine: the browser tests of the serve mode against tarumesa.exe"
# The in-page path dialog tests start from a POSIX home folder; they stay with the Linux build.
TARUMESA_EXE="$build/tarumesa.exe" TARUMESA_BIN="$PWD/tools/windows/tarumesa-wine.sh" \
  npx playwright test tests/e2e/shell/host-serve.e2e.js --workers=1 --grep-invert 'path dialog'

echo "== the program's window under Wine: a later start's project file opens in the page"
TARUMESA_WIN_BUILD="$build" npx playwright test tests/e2e/shell/windows-window.e2e.js --workers=1
