#!/usr/bin/env bash
# The installer under Wine: a silent install (/S) puts the program, its Start-menu entry, the
# .tarumesa file type and the uninstaller in place; a silent uninstall takes them away again and
# leaves the user's data folder alone.
#   tools/windows/installer-test.sh <setup.exe>   (after sourcing wine-env.sh)
set -euo pipefail
setup=$1
fail() { echo "GAGAL: $*" >&2; exit 1; }
reg_value() {  # key [value name]: the value's data, empty when absent
  local args=(/ve); [ $# -gt 1 ] && args=(/v "$2")
  "$WINE" reg query "$1" "${args[@]}" 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_[A-Z_]*    //p'
}
user=${USER:-$(id -un)}
users="$WINEPREFIX/drive_c/users/$user"
dir="$users/AppData/Local/Programs/Tarumesa"
data="$users/AppData/Roaming/id.tarumesa.ciptakarya"
mkdir -p "$data" && echo '[]' >"$data/recent.json"

"$WINE" "$setup" /S
[ -f "$dir/tarumesa.exe" ] && [ -f "$dir/uninstall.exe" ] || fail "program tidak terpasang"
cmp -s "$dir/tarumesa.exe" "$(dirname "$setup")/tarumesa.exe" || fail "program terpasang berbeda"
shortcut=$(find "$users" -name 'Tarumesa Cipta Karya.lnk' | head -1)
[ -n "$shortcut" ] || fail "tidak ada entri menu Start"
[ "$(reg_value 'HKCU\Software\Classes\.tarumesa')" = Tarumesa.Proyek ] || fail "asosiasi .tarumesa"
[ "$(reg_value 'HKCU\Software\Classes\Tarumesa.Proyek\shell\open\command')" = \
  '"C:\users\'"$user"'\AppData\Local\Programs\Tarumesa\tarumesa.exe" "%1"' ] || \
  fail "perintah buka: $(reg_value 'HKCU\Software\Classes\Tarumesa.Proyek\shell\open\command')"
[ "$(reg_value 'HKCU\Software\Classes\Tarumesa.Proyek\DefaultIcon')" = \
  'C:\users\'"$user"'\AppData\Local\Programs\Tarumesa\tarumesa.exe,0' ] || fail "ikon file proyek"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\id.tarumesa.ciptakarya'
[ "$(reg_value "$key" DisplayName)" = "Tarumesa Cipta Karya" ] || fail "daftar program terpasang"

# The uninstaller runs from a copy of itself in the temporary folder: wait for it to finish.
"$WINE" "$dir/uninstall.exe" /S
for _ in $(seq 150); do [ -e "$dir" ] || break; sleep 0.2; done
[ ! -e "$dir" ] || fail "folder program masih ada: $(ls "$dir")"
[ ! -e "$shortcut" ] || fail "entri menu Start masih ada"
[ -z "$(reg_value 'HKCU\Software\Classes\.tarumesa')" ] || fail "asosiasi .tarumesa masih ada"
[ -z "$(reg_value "$key" DisplayName)" ] || fail "masih terdaftar sebagai program terpasang"
[ -f "$data/recent.json" ] || fail "data pengguna ikut terhapus"
echo "pemasang: lulus"
