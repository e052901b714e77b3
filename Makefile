# The two commands a user needs: `make run` and `make test`.
# Every build is a preset of CMakePresets.json (`cmake --list-presets=all`),
# which has its folder and its settings: the targets below name the preset.
# The folders, for what reads them afterwards:
BUILD_DIR := build
WERROR_DIR := build-werror
PACKAGE_DIR := build-package
PACKAGE_ARM64_DIR := build-package-arm64
WEB_DIR := build-web
NPM_DIR := build-npm
# The project's version, as CMakeLists.txt says it.
VERSION := $(shell sed -n 's/^project.Vermada VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
FUZZ_SECONDS ?= 60
# Tests run side by side, one a core; those that share a window's focus,
# Wine's registry or a build tree say so themselves (RUN_SERIAL,
# RESOURCE_LOCK).  The scripts below take the same number.
JOBS ?= $(shell nproc)
export CTEST_PARALLEL_LEVEL := $(JOBS)
# More settings for the user's build and the page's (make build, make web).
CMAKE_FLAGS ?=
# Warnings are errors where the project checks itself (make test, in a
# folder of its own), never in a user's build: a newer compiler's new
# warning must not stop `make run`.
WERROR ?= OFF

.PHONY: all deps configure build build-sanitize run check test test-plain test-sanitize test-builds test-arm64 \
	test-windows package-windows check-builds bench fuzz screenshot screenshot-windows package clean
.PHONY: window package-arm64 test-package test-package-arm64 web test-web test-deps package-npm

all: build

deps:
	@./scripts/install-deps

# The user's build (preset default): configured again only when WERROR
# differs from its setting.
configure: deps
	@if ! grep -qx 'VERMADA_WERROR:BOOL=$(WERROR)' $(BUILD_DIR)/CMakeCache.txt 2>/dev/null || \
	    [ ! -f $(BUILD_DIR)/build.ninja ]; then \
		echo cmake --preset default -DVERMADA_WERROR=$(WERROR) $(CMAKE_FLAGS); \
		cmake --preset default -DVERMADA_WERROR=$(WERROR) $(CMAKE_FLAGS); \
	fi

build: configure
	cmake --build --preset default

# The window and what it links, nothing else; no build without a display.
window: configure
	cmake --build --preset window

run:
	@./scripts/run-window --check
	@$(MAKE) --no-print-directory window
	@./scripts/run-window $(BUILD_DIR)

# The short loop: every native test with -Werror, in build-werror.
check test-plain: deps
	cmake --workflow --preset werror

build-sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize

# Every test under AddressSanitizer and UndefinedBehaviorSanitizer, Debug.
test-sanitize: deps
	cmake --workflow --preset sanitize

# Every test with -Werror, then all of them again under AddressSanitizer
# and UndefinedBehaviorSanitizer, in the Release build a packager makes
# (the .deb's own, checked), the arm64 cross build under qemu, the Windows
# one under Wine, the WebAssembly one under node and in Chromium, then the
# fuzzers for a short while.  Two parts at a time (scripts/test-streams),
# the longest first, each with half of JOBS for its tests; every line of
# their output is marked with its part's name.  test-deps has installed
# what each needs.
HALF_JOBS = $(shell j=$$(( $(JOBS) / 2 )); [ $$j -ge 1 ] || j=1; echo $$j)
SUB_MAKE = $(MAKE) -j1 --no-print-directory JOBS=$(HALF_JOBS)
test: test-deps
	@./scripts/test-streams \
		"arm64:CTEST_PARALLEL_LEVEL=$(HALF_JOBS) ./scripts/test-arm64" \
		"windows:$(SUB_MAKE) test-windows" \
		"werror+web:$(SUB_MAKE) test-plain test-web" \
		"sanitize:$(SUB_MAKE) test-sanitize" \
		"release:$(SUB_MAKE) test-builds" \
		"arm64 package:$(SUB_MAKE) test-package-arm64" \
		"fuzz:CTEST_PARALLEL_LEVEL=$(HALF_JOBS) ./fuzz/run-fuzzers 20"

# What every part of `make test` installs, before they run side by side
# (apt-get takes one at a time).
test-deps: deps
	./scripts/install-deps --arm64
	./scripts/install-deps --windows
	./scripts/install-deps --web

# The packagers' Release build, its tests and its .deb: g++ Release without
# -Werror, with dpkg-buildflags' flags, in the package's own folder; the
# package then built and checked from it.  `make check-builds` has the
# other users' and packagers' builds.
test-builds: deps
	./scripts/build-package --tests
	sh tests/packaging/check-install.sh --hardened $(PACKAGE_DIR) package
	sh tests/packaging/check-library-packages.sh --hardened $(PACKAGE_DIR)

# Every build of check-builds: g++ Release, Debug, RelWithDebInfo and None
# with dpkg-buildflags, the software model, clang, Ninja Multi-Config.
check-builds: deps
	./scripts/check-builds

# Cross-built with Debian's aarch64 compiler and run under qemu-aarch64.
test-arm64: deps
	./scripts/install-deps --arm64
	./scripts/test-arm64
	@$(MAKE) --no-print-directory test-package-arm64

# Cross-built with MinGW-w64 and run under Wine, in a prefix of the build's
# own, with no display; the installer installed, run and removed there.
test-windows: deps
	./scripts/install-deps --windows
	./scripts/test-windows

# The page and its engine in WebAssembly, as a user builds them (preset
# web): no tests (no GoogleTest for the target), no -Werror.  Configured
# again only when WERROR differs from its setting.
web:
	./scripts/install-deps --web-build
	@if ! grep -qx 'VERMADA_WERROR:BOOL=$(WERROR)' $(WEB_DIR)/CMakeCache.txt 2>/dev/null || \
	    [ ! -f $(WEB_DIR)/build.ninja ]; then \
		echo cmake --preset web -DVERMADA_WERROR=$(WERROR) $(CMAKE_FLAGS); \
		cmake --preset web -DVERMADA_WERROR=$(WERROR) $(CMAKE_FLAGS); \
	fi
	cmake --build --preset web
	@page=$$(ls $(WEB_DIR)/vermada.html $(WEB_DIR)/src/web/vermada.html 2>/dev/null | head -n 1); \
	if [ -n "$$page" ]; then echo "The page: $$(realpath $$page)"; \
	else echo "make web: no vermada.html in $(WEB_DIR), only the engine"; fi

# The npm package, build-npm/vermada-$(VERSION).tgz: the library's interface
# from the web build, packed by npm pack (npm from Debian; nothing fetched).
package-npm:
	@command -v npm >/dev/null 2>&1 || ./scripts/install-deps --web
	@$(MAKE) --no-print-directory web
	@[ -f $(WEB_DIR)/npm/vermada-$(VERSION).tgz ] || \
		{ echo "make package-npm: no $(WEB_DIR)/npm/vermada-$(VERSION).tgz (npm not found when $(WEB_DIR) was configured?)" >&2; exit 1; }
	mkdir -p $(NPM_DIR)
	cp $(WEB_DIR)/npm/vermada-$(VERSION).tgz $(NPM_DIR)/
	@echo "The npm package: $$(realpath $(NPM_DIR)/vermada-$(VERSION).tgz)"

# Cross-built for WebAssembly with -Werror (preset web-test); the engine's
# tests under node, the page's in Chromium, its tables against the native
# vermada-calc of build-werror, ESLint over its JavaScript.
test-web:
	./scripts/install-deps --web-build
	@[ -f $(WERROR_DIR)/build.ninja ] || { echo cmake --preset werror; cmake --preset werror; }
	cmake --build --preset werror --target vermada-calc
	./scripts/test-web $(WERROR_DIR)/src/cli/vermada-calc

# vermada-1.0.0-win64.exe (the installer) and vermada-1.0.0-win64.zip, as
# a user's build: without -Werror, in a folder of its own.
package-windows: deps
	./scripts/install-deps --windows
	./scripts/test-windows --package-only

fuzz: deps
	./fuzz/run-fuzzers $(FUZZ_SECONDS)

# The web build's bench program is built on demand, not by `make web`.
bench: build web
	./scripts/install-deps --bench
	./bench/run-benchmarks $(BUILD_DIR)
	./bench/run-startup $(BUILD_DIR)
	cmake --build --preset web --target engine_loop_bench
	./bench/run-web $(WEB_DIR) $(BUILD_DIR)
	@$(MAKE) --no-print-directory bench-lib

# The .deb as Debian builds its packages: Release with dpkg-buildflags'
# hardening, stripped, in a folder of its own that leaves `make run`'s alone.
package: deps
	./scripts/build-package

package-arm64: deps
	./scripts/install-deps --arm64
	./scripts/build-package --arm64

# Its files, metadata, lintian's verdict and its programs run from the unpacked tree.
test-package: package
	sh tests/packaging/check-install.sh --hardened $(PACKAGE_DIR) package
	sh tests/packaging/check-library-packages.sh --hardened $(PACKAGE_DIR)

test-package-arm64: package-arm64
	sh tests/packaging/check-install.sh --hardened --emulator qemu-aarch64 $(PACKAGE_ARM64_DIR) package
	sh tests/packaging/check-library-packages.sh --hardened $(PACKAGE_ARM64_DIR)

screenshot: window
	./scripts/screenshot $(BUILD_DIR)

# docs/screenshot-windows.png: Vermada.exe under Wine on Xvfb.
screenshot-windows: deps
	./scripts/install-deps --windows
	./scripts/screenshot-windows

# docs/screenshot-web.png: the page in Debian's Chromium, with a
# calculated loan, its table and its chart.
.PHONY: screenshot-web
screenshot-web:
	./scripts/install-deps --web-build
	./scripts/screenshot-web

clean:
	rm -rf $(BUILD_DIR) $(WERROR_DIR) build-sanitize build-fuzz build-arm64 build-windows build-check \
		$(PACKAGE_DIR) $(PACKAGE_ARM64_DIR) build-windows-package $(WEB_DIR) build-web-test $(NPM_DIR)

# The library, its headers, CMake package, vermada.pc, vermada(3) and the
# Python package, into PREFIX through cmake --install: a program built
# against it runs with LD_LIBRARY_PATH=PREFIX/lib/<multiarch>, the package
# with PYTHONPATH=PREFIX/lib/python3/dist-packages.
PREFIX ?= /usr/local
.PHONY: install-lib bench-lib
install-lib: build
	for component in library development python; do \
		cmake --install $(BUILD_DIR) --prefix $(abspath $(PREFIX)) --component $$component || exit 1; \
	done

# The library's figures: its C interface against the engine's own call, the
# Python module over a million loans against numpy's doubles, and Dask on
# 1, 2 and 4 worker processes.
bench-lib: build
	./bench/run-library $(BUILD_DIR)
