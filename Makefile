# Tarumesa Cipta Karya — set-up, build, run and test.
# `make run` and `make test` are all a fresh Debian 12 machine needs (as root or with sudo).

SHELL := /bin/bash
BUILD ?= build
JOBS ?= 2

DEB_PACKAGES := build-essential cmake pkg-config libsqlite3-dev sqlite3 libwebkit2gtk-4.1-dev \
	libbrotli-dev brotli nlohmann-json3-dev libboost1.81-dev libgtest-dev libgmock-dev \
	libbenchmark-dev xvfb xauth chromium poppler-utils libreoffice-calc-nogui nodejs \
	desktop-file-utils appstream libxml2-utils shared-mime-info libglib2.0-bin

# The Windows build: cross-compiler, Wine to run its tests, NSIS for the installer, and the
# header-only libraries the Windows host compiles in (no Windows builds of them in Debian).
WIN_DEB_PACKAGES := g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
	wine wine64 nsis libboost1.81-dev googletest nlohmann-json3-dev libbrotli-dev cmake xvfb xauth openssl

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all setup setup-deb setup-npm build run package test test-host test-unit test-e2e bench data clean \
	setup-windows-deb deb-install windows installer test-windows

all: build

# Installs what is missing; does nothing when everything is there.
setup: setup-deb setup-npm

setup-deb:
	@$(MAKE) --no-print-directory deb-install PACKAGES="$(DEB_PACKAGES)"

setup-windows-deb:
	@$(MAKE) --no-print-directory deb-install PACKAGES="$(WIN_DEB_PACKAGES)"

deb-install:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	command -v npm >/dev/null 2>&1 || missing="$$missing npm"; \
	if [ -n "$$missing" ]; then \
	  echo "Memasang paket Debian:$$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

node_modules/.stamp: package.json package-lock.json
	npm ci --no-audit --no-fund
	@touch $@

setup-npm: node_modules/.stamp

# Page libraries served from ui/vendor, copied from node_modules (never committed): the workbook
# library, the reader of old .xls workbooks, the IFC reader with its WebAssembly module, and the 3-D
# library with its orbit controls (whose bare "three" import is pointed at the copied module).
VENDOR_COPY = mkdir -p ui/vendor/web-ifc ui/vendor/three && cp -u node_modules/exceljs/dist/exceljs.min.js node_modules/xlsx/xlsx.mjs ui/vendor/ && \
	cp -u node_modules/web-ifc/web-ifc-api.js node_modules/web-ifc/web-ifc.wasm ui/vendor/web-ifc/ && \
	cp -u node_modules/three/build/three.module.js node_modules/three/build/three.core.js ui/vendor/three/ && \
	sed "s|from 'three'|from './three.module.js'|" node_modules/three/examples/jsm/controls/OrbitControls.js > ui/vendor/three/OrbitControls.js

build: setup
	@$(VENDOR_COPY)
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(BUILD) -j$(JOBS)

# With a display the program opens its window; without one it serves the pages on loopback.
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then ./$(BUILD)/tarumesa; else ./$(BUILD)/tarumesa --serve; fi

# The Debian package $(BUILD)/tarumesa_<version>_<arch>.deb (install with `sudo apt install ./…`).
package: build
	cd $(BUILD) && cpack -G DEB

test: build
	$(MAKE) --no-print-directory test-host test-unit test-e2e

test-host:
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

test-unit:
	node tools/run-node-tests.js

test-e2e:
	npx playwright test

# The Windows program, cross-built with mingw-w64 into $(WIN_BUILD) (sources of SQLite and the
# Brotli decoder come from pinned npm packages, see tools/windows/fetch-sources.sh).
WIN_BUILD ?= build-win

windows: setup-windows-deb setup-npm
	tools/windows/fetch-sources.sh $(WIN_BUILD)/deps
	@$(VENDOR_COPY)
	@mkdir -p $(WIN_BUILD)/host-tools
	g++ -O2 -std=c++17 src/platform/pack/asset_packer.cpp $$(pkg-config --cflags --libs libbrotlienc) \
	  -o $(WIN_BUILD)/host-tools/asset_packer
	cmake -S . -B $(WIN_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DTARUMESA_WIN_DEPS=$(abspath $(WIN_BUILD))/deps \
	  -DTARUMESA_ASSET_PACKER=$(abspath $(WIN_BUILD))/host-tools/asset_packer >/dev/null
	cmake --build $(WIN_BUILD) -j$(JOBS)

# The installer (NSIS): $(WIN_BUILD)/tarumesa-<version>-setup.exe beside the program.
VERSION := $(shell grep -o 'tarumesa VERSION [0-9.]*' CMakeLists.txt | cut -d' ' -f3)

installer: windows
	makensis -V2 -DVERSION=$(VERSION) -DEXE=$(abspath $(WIN_BUILD))/tarumesa.exe \
	  -DICON=$(abspath $(WIN_BUILD))/tarumesa.ico \
	  -DOUT=$(abspath $(WIN_BUILD))/tarumesa-$(VERSION)-setup.exe installer/tarumesa.nsi

# Its tests run under Wine, in a Wine folder of their own that is removed afterwards.
test-windows: setup-npm installer
	tools/windows/test.sh $(WIN_BUILD)

bench: build
	node tools/run-benches.js

# Rebuilds the shipped reference data from the sources in ../shared/data.
data:
	node tools/refdata/build.js ../shared/data .

clean:
	rm -rf $(BUILD)
