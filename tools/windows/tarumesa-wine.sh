#!/usr/bin/env bash
# Runs the Windows program under Wine in place of build/tarumesa, for the browser tests
# (TARUMESA_BIN). WINE and WINEPREFIX come from tools/windows/wine-env.sh.
# Wine sets %APPDATA% from its registry and ignores the one it is given, so the test's own data
# folder (XDG_DATA_HOME, as for the Linux program) goes into that registry value first: each test
# then starts from its own empty data folder, as on Linux.
if [ -n "${XDG_DATA_HOME:-}" ]; then
  "${WINE:-wine64}" reg add 'HKCU\Volatile Environment' /v APPDATA /d "Z:${XDG_DATA_HOME//\//\\}" /f >/dev/null 2>&1
fi
exec "${WINE:-wine64}" "${TARUMESA_EXE:?}" "$@"
