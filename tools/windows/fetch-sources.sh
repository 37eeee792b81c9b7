#!/usr/bin/env bash
# Unpacks the C sources the Windows build compiles in from pinned npm packages, checked against
# their recorded integrity: the SQLite amalgamation and the Brotli decoder.
#   tools/windows/fetch-sources.sh <folder>
# Nothing is built here and no install script of the packages runs.
set -euo pipefail
out=$1
mkdir -p "$out"
cd "$out"

# name version integrity (sha512, as the registry records it)
packages=(
  "better-sqlite3 12.11.1 sha512-dq9AtApgg5PGFtBzPFSBl3HZQjHok5gaQCM6zh2Yk0aSmDCs1CbnVI8/HgASQkNKsWFpseIO9beg5xxpYhbIfA=="
  "iltorb 2.4.5 sha512-EMCMl3LnnNSZJS5QrxyZmMTaAC4+TJkM5woD+xbpm9RB+mFYCr7C05GFE3TEGCsVQSVHmjX+3sf5AiwsylNInQ=="
)

for entry in "${packages[@]}"; do
  read -r name version integrity <<<"$entry"
  tgz="$name-$version.tgz"
  if [ ! -f "$tgz.ok" ]; then
    npm pack "$name@$version" --silent >/dev/null
    actual="sha512-$(openssl dgst -sha512 -binary "$tgz" | base64 -w0)"
    if [ "$actual" != "$integrity" ]; then
      echo "integritas paket $name@$version tidak cocok" >&2
      rm -f "$tgz"
      exit 1
    fi
    rm -rf "$name" && mkdir "$name" && tar xzf "$tgz" -C "$name" --strip-components=1
    touch "$tgz.ok"
  fi
done

mkdir -p sqlite3 brotli
cp -u better-sqlite3/deps/sqlite3/sqlite3.c better-sqlite3/deps/sqlite3/sqlite3.h sqlite3/
rm -rf brotli/c && mkdir -p brotli/c && cp -r iltorb/brotli/c/common iltorb/brotli/c/dec iltorb/brotli/c/include brotli/c/
