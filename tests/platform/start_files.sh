#!/bin/bash
# The program started with a file on its command line ($1 is the program). Without a display,
# every file that is not a project gets its message on standard error before the start-up
# failure, and nothing crashes. Under Xvfb a project (also one renamed to another extension)
# opens in the window, whose title shows the project's title, and a file that is not a project
# leaves the start page with the message over it.
set -u
PROGRAM=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export XDG_DATA_HOME=$WORK/data
failures=0
fail() { echo "GAGAL: $*"; failures=$((failures + 1)); }

# A project as the program writes it: SQLite with the application id and the meta rows.
make_project() {
  sqlite3 "$1" "PRAGMA application_id=1413567061; PRAGMA user_version=1;
    CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
    INSERT INTO meta VALUES('format','tarumesa-project'),('format_version','1'),('created','0'),
      ('updated','0'),('app_version','2.1.0'),('title','$2');"
}
F=$WORK/berkas
mkdir -p "$F/Folder Proyek.tarumesa"
make_project "$F/Gedung Serbaguna.tarumesa" "Gedung Serbaguna"
make_project "$F/Jalan Desa – Ruas 2 ñ.tarumesa" "Jalan Desa Ruas 2"
cp "$F/Gedung Serbaguna.tarumesa" "$F/salinan gedung.bak"
sqlite3 "$F/Basis Data.tarumesa" "CREATE TABLE t(x);"
sqlite3 "$F/basis data" "PRAGMA application_id=1413567061; CREATE TABLE t(x);"
printf 'ini catatan, bukan proyek\n' >"$F/Catatan Rapat.tarumesa"
: >"$F/Kosong.tarumesa"
make_project "$F/Versi Baru.tarumesa" "Versi Baru"
sqlite3 "$F/Versi Baru.tarumesa" "UPDATE meta SET value='3' WHERE key='format_version'"

NOT_PROJECT="File ini bukan file proyek Tarumesa (.tarumesa)."
START_FAILURE="gagal menjalankan aplikasi Tarumesa"
while IFS='|' read -r name message; do
  path=$F/$name
  [ -n "$name" ] || path=
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY "$PROGRAM" ${path:+"$path"} 2>&1 >/dev/null)
  status=$?
  expected=${message:+$message$'\n'}$START_FAILURE
  expected=${expected//@/$F}
  [ "$status" = 1 ] || fail "'$name': exit status $status"
  [ "$err" = "$expected" ] || fail "'$name': standard error [$err], expected [$expected]"
done <<CASES
|
Gedung Serbaguna.tarumesa|
Jalan Desa – Ruas 2 ñ.tarumesa|
salinan gedung.bak|
hilang.tarumesa|File tidak ditemukan: @/hilang.tarumesa
Folder Proyek.tarumesa|File tidak ditemukan: @/Folder Proyek.tarumesa
Catatan Rapat.tarumesa|$NOT_PROJECT
Basis Data.tarumesa|$NOT_PROJECT
basis data|$NOT_PROJECT
Kosong.tarumesa|$NOT_PROJECT
Versi Baru.tarumesa|File proyek dibuat dengan versi aplikasi yang lebih baru (format 3). Perbarui aplikasi Tarumesa.
CASES
[ -s "$F/Kosong.tarumesa" ] && fail "checking wrote into the empty file"

# The window: the names of the program's top-level windows, once the one looked for is there.
if command -v xvfb-run >/dev/null && command -v xwininfo >/dev/null; then
  cat >"$WORK/window.sh" <<'WINDOW'
"$1" "$2" 2>/dev/null &
pid=$!
for _ in $(seq 1 60); do
  sleep 0.5
  names=$(xwininfo -root -children 2>/dev/null | sed -n 's/^ *0x[0-9a-f]* "\(.*\)": ("id.tarumesa.ciptakarya".*/\1/p')
  grep -qxF "$3" <<<"$names" && break
done
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
echo "$names"
WINDOW
  while IFS='|' read -r name window; do
    names=$(xvfb-run -a -s "-screen 0 1600x1000x24" bash "$WORK/window.sh" "$PROGRAM" "$F/$name" "$window")
    grep -qxF "$window" <<<"$names" || fail "'$name': no window \"$window\" among [$names]"
  done <<CASES
Gedung Serbaguna.tarumesa|Gedung Serbaguna — Tarumesa Cipta Karya
salinan gedung.bak|Gedung Serbaguna — Tarumesa Cipta Karya
hilang.tarumesa|Tarumesa
Folder Proyek.tarumesa|Tarumesa
CASES
fi

[ "$failures" = 0 ] && echo "semua kasus baik"
exit "$failures"
