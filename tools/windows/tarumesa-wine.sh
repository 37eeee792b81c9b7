#!/usr/bin/env bash
# Runs the Windows program under Wine in place of build/tarumesa, for the browser tests
# (TARUMESA_BIN). WINE and WINEPREFIX come from tools/windows/wine-env.sh.
exec "${WINE:-wine64}" "${TARUMESA_EXE:?}" "$@"
