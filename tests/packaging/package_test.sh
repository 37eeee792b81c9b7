#!/bin/bash
# Builds the Debian package from the build folder $1 and checks what it installs: control
# fields, the file list, the menu entry, file type and AppStream description with their
# validators, the file type recognising projects by content, and the packaged program opening
# files.
set -u
BUILD=$(cd "$1" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() { echo "GAGAL: $*"; failures=$((failures + 1)); }

cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/out" >"$WORK/cpack.log" 2>&1 ||
  { cat "$WORK/cpack.log"; echo "GAGAL: cpack"; exit 1; }
deb=$(ls "$WORK"/out/tarumesa_*.deb 2>/dev/null | head -1)
[ -f "$deb" ] || { cat "$WORK/cpack.log"; echo "GAGAL: no .deb"; exit 1; }
version=$(grep -o 'tarumesa VERSION [0-9.]*' "$BUILD/../CMakeLists.txt" 2>/dev/null | cut -d' ' -f3)
version=${version:-$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")}

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tarumesa ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), expected $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
depends=$(field Depends)
for lib in libwebkit2gtk-4.1-0 libgtk-3-0 libsoup-3.0-0 libsqlite3-0 libbrotli1 libc6 libstdc++6 \
  shared-mime-info hicolor-icon-theme; do
  sed 's/, /\n/g; s/ ([^)]*)//g' <<<"$depends" | grep -qxF "$lib" || fail "Depends lacks $lib: $depends"
done

# Files.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$WORK/list"
app=id.tarumesa.ciptakarya
for path in /usr/bin/tarumesa /usr/share/applications/$app.desktop \
  /usr/share/mime/packages/$app.xml /usr/share/metainfo/$app.metainfo.xml \
  /usr/share/icons/hicolor/32x32/apps/$app.png /usr/share/icons/hicolor/128x128/apps/$app.png \
  /usr/share/icons/hicolor/256x256/apps/$app.png /usr/share/doc/tarumesa/copyright \
  /usr/share/doc/tarumesa/README.md; do
  grep -qxF "$path" "$WORK/list" || fail "missing $path"
done
grep -q '^/usr/local' "$WORK/list" && fail "files under /usr/local"

ROOT=$WORK/root
dpkg-deb -x "$deb" "$ROOT"
share=$ROOT/usr/share
[ -x "$ROOT/usr/bin/tarumesa" ] || fail "program not executable"

# Validators (each where it is installed).
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$share/applications/$app.desktop" || fail "desktop-file-validate"
fi
xmllint --noout "$share/mime/packages/$app.xml" || fail "xmllint of the file type"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$share/metainfo/$app.metainfo.xml" >"$WORK/as.log" 2>&1 ||
    { cat "$WORK/as.log"; fail "appstreamcli validate"; }
  grep -q "<release version=\"$version\"" "$share/metainfo/$app.metainfo.xml" || fail "metainfo release"
fi
grep -qx 'Exec=tarumesa %f' "$share/applications/$app.desktop" || fail "Exec line"
grep -qx "Icon=$app" "$share/applications/$app.desktop" || fail "Icon line"

# The file type: by name, and by content (SQLite header with the program's application id) for
# a project under another name; a SQLite file without the id stays a plain database.
if command -v gio >/dev/null && command -v update-mime-database >/dev/null; then
  update-mime-database "$share/mime" >/dev/null 2>&1
  files=$WORK/files
  mkdir -p "$files"
  sqlite3 "$files/Rumah Tipe 36.tarumesa" \
    "PRAGMA application_id=1413567061; CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
  cp "$files/Rumah Tipe 36.tarumesa" "$files/salinan proyek"
  sqlite3 "$files/data biasa" "CREATE TABLE t(x);"
  printf 'bukan proyek\n' >"$files/catatan.tarumesa"
  while IFS='|' read -r name expected; do
    got=$(XDG_DATA_HOME=$share XDG_DATA_DIRS=/usr/share gio info -a standard::content-type \
      "$files/$name" | sed -n 's/.*standard::content-type: //p')
    [ "$got" = "$expected" ] || fail "type of '$name': $got, expected $expected"
  done <<'CASES'
Rumah Tipe 36.tarumesa|application/x-tarumesa-project
salinan proyek|application/x-tarumesa-project
data biasa|application/vnd.sqlite3
catatan.tarumesa|application/x-tarumesa-project
CASES
fi

# The packaged (stripped) program started with files on its command line, as a double-click does.
bash "$(dirname "$0")/../platform/start_files.sh" "$ROOT/usr/bin/tarumesa" || fail "packaged program"

[ "$failures" = 0 ] && echo "paket baik: $(basename "$deb")"
exit "$failures"
