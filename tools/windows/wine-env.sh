# Sourced by the Windows test scripts: a Wine of its own in a temporary folder, quiet, and
# removed again on exit. Sets WINE (the 64-bit loader) and WINEPREFIX.
export WINE=$(command -v wine64 || echo /usr/lib/wine/wine64)
[ -x "$WINE" ] || { echo "wine64 tidak ditemukan (make setup-windows-deb)" >&2; exit 1; }
WINESERVER=$(command -v wineserver || echo /usr/lib/wine/wineserver)
export WINEPREFIX=${WINEPREFIX_KEEP:-$(mktemp -d /tmp/tarumesa-wine-XXXXXX)}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
wine_cleanup() {
  "$WINESERVER" -k >/dev/null 2>&1 || true
  [ -n "${WINEPREFIX_KEEP:-}" ] || rm -rf "$WINEPREFIX"
}
trap wine_cleanup EXIT
