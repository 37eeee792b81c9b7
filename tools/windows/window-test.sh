#!/usr/bin/env bash
# The program's window under Wine, with the stand-in browser registered as Edge (Wine has no
# Edge): tarumesa.exe finds it through the registry, starts it in application mode on its own
# address with its own profile folder, answers on that address; a second start with a project
# file hands the file over and ends; closing the window ends the program.
#   tools/windows/window-test.sh <windows build folder>   (after sourcing wine-env.sh)
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d /tmp/tarumesa-window-XXXXXX)
first=
trap '[ -z "$first" ] || kill "$first" 2>/dev/null; rm -rf "$work"' EXIT
winpath() { echo "Z:${1//\//\\}"; }
fail() { echo "GAGAL: $*" >&2; exit 1; }

"$WINE" reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\App Paths\msedge.exe' /ve \
  /d "$(winpath "$build/tests/host/win/browser-stand-in.exe")" /f >/dev/null 2>&1
"$WINE" reg add 'HKCU\Volatile Environment' /v APPDATA /d "$(winpath "$work/data")" /f >/dev/null 2>&1
mkdir -p "$work/data" "$work/Proyek Kantor"
project="$work/Proyek Kantor/Proyek Sekolah – Tahap 2.tarumesa"
: >"$project"
profile="$work/data/id.tarumesa.ciptakarya/browser"

"$WINE" "$build/tarumesa.exe" &
first=$!
for _ in $(seq 300); do [ -f "$profile/stand-in-args.txt" ] && break; sleep 0.1; done
[ -f "$profile/stand-in-args.txt" ] || fail "peramban tidak dijalankan"
address=$(sed -n 's/^--app=//p' "$profile/stand-in-args.txt" | tr -d '\r')
grep -qxF -- "--user-data-dir=$(winpath "$profile")" "$profile/stand-in-args.txt" || fail "folder profil: $(cat "$profile/stand-in-args.txt")"
origin=${address%%/\?token=*}
token=${address##*token=}
ipc() { curl -sf -X POST -H "X-Tarumesa-Token: $token" -H 'Content-Type: application/json' -d '{}' "$origin/ipc/$1"; }
curl -sf "$address" | grep -q '/__platform/page-api.js?window=app' || fail "halaman tanpa page API jendela"
[ "$(ipc window_handover)" = false ] || fail "serah-terima sebelum ada"

# A second start with a project file hands it over and ends at once.
timeout 60 "$WINE" "$build/tarumesa.exe" "$(winpath "$project")" || fail "start kedua"
[ "$(ipc window_handover)" = true ] || fail "serah-terima tidak sampai"
ipc app_startup | grep -qF 'Proyek Sekolah – Tahap 2.tarumesa' || fail "app_startup: $(ipc app_startup)"
[ "$(ipc window_handover)" = false ] || fail "serah-terima dua kali"

# The user closes the window: the program ends with it.
: >"$profile/close"
for _ in $(seq 100); do kill -0 "$first" 2>/dev/null || break; sleep 0.1; done
kill -0 "$first" 2>/dev/null && fail "program tidak berakhir bersama jendelanya"
wait "$first" || fail "kode keluar program"
first=
echo "jendela program: lulus"
