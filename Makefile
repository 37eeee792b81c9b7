# Tarumesa Cipta Karya — set-up, build, run and test.
# `make run` and `make test` are all a fresh Debian 12 machine needs (as root or with sudo).

SHELL := /bin/bash
BUILD ?= build
JOBS ?= 2

DEB_PACKAGES := build-essential cmake pkg-config libsqlite3-dev sqlite3 libwebkit2gtk-4.1-dev \
	libbrotli-dev brotli nlohmann-json3-dev libcpp-httplib-dev libgtest-dev libgmock-dev \
	libbenchmark-dev xvfb xauth chromium poppler-utils libreoffice-calc-nogui nodejs

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all setup setup-deb setup-npm build run test test-host test-unit test-e2e bench data clean

all: build

# Installs what is missing; does nothing when everything is there.
setup: setup-deb setup-npm

setup-deb:
	@missing=""; for p in $(DEB_PACKAGES); do \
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

build: setup
	@mkdir -p ui/vendor && cp -u node_modules/exceljs/dist/exceljs.min.js ui/vendor/
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(BUILD) -j$(JOBS)

# With a display the program opens its window; without one it serves the pages on loopback.
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then ./$(BUILD)/tarumesa; else ./$(BUILD)/tarumesa --serve; fi

test: build
	$(MAKE) --no-print-directory test-host test-unit test-e2e

test-host:
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

test-unit:
	node tools/run-node-tests.js

test-e2e:
	npx playwright test

bench: build
	node tools/run-benches.js

# Rebuilds the shipped reference data from the sources in ../shared/data.
data:
	node tools/refdata/build.js ../shared/data .

clean:
	rm -rf $(BUILD)
