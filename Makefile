# The two commands a user needs: `make run` and `make test`.
BUILD_DIR ?= build
WERROR_DIR ?= build-werror
PACKAGE_DIR ?= build-package
PACKAGE_ARM64_DIR ?= build-package-arm64
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR ?= build-fuzz
ARM64_DIR ?= build-arm64
WINDOWS_DIR ?= build-windows
WINDOWS_PACKAGE_DIR ?= build-windows-package
WEB_DIR ?= build-web
WEB_TEST_DIR ?= build-web-test
CHECK_DIR ?= build-check
FUZZ_SECONDS ?= 60
# Tests run side by side, one a core; those that share a window's focus,
# Wine's registry or a build tree say so themselves (RUN_SERIAL,
# RESOURCE_LOCK).  The scripts below take the same number.
JOBS ?= $(shell nproc)
export CTEST_PARALLEL_LEVEL := $(JOBS)
CMAKE_FLAGS ?=
# Warnings are errors where the project checks itself (make test, in a
# folder of its own), never in a user's build: a newer compiler's new
# warning must not stop `make run`.
WERROR ?= OFF
SANITIZE_ENV = ASAN_OPTIONS=detect_stack_use_after_return=1 \
	UBSAN_OPTIONS=print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp:print_suppressions=0

.PHONY: all deps configure build build-sanitize run test test-plain test-sanitize test-builds test-arm64 test-windows \
	package-windows check-builds bench fuzz screenshot screenshot-windows package clean
.PHONY: window package-arm64 test-package test-package-arm64 web test-web

all: build

deps:
	@./scripts/install-deps

# The user's build: configured again only when WERROR differs from its setting.
configure: deps
	@if ! grep -qx 'VERMADA_WERROR:BOOL=$(WERROR)' $(BUILD_DIR)/CMakeCache.txt 2>/dev/null || \
	    [ ! -f $(BUILD_DIR)/build.ninja ]; then \
		echo cmake -S . -B $(BUILD_DIR) -G Ninja -DVERMADA_WERROR=$(WERROR) $(CMAKE_FLAGS); \
		cmake -S . -B $(BUILD_DIR) -G Ninja -DVERMADA_WERROR=$(WERROR) $(CMAKE_FLAGS); \
	fi

build: configure
	cmake --build $(BUILD_DIR)

# The window and what it links, nothing else; no build without a display.
window: configure
	cmake --build $(BUILD_DIR) --target Vermada

run:
	@./scripts/run-window --check
	@$(MAKE) --no-print-directory window
	@./scripts/run-window $(BUILD_DIR)

$(WERROR_DIR)/build.ninja: | deps
	cmake -S . -B $(WERROR_DIR) -G Ninja -DVERMADA_WERROR=ON $(CMAKE_FLAGS)

$(SANITIZE_DIR)/build.ninja: | deps
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVERMADA_SANITIZE=ON -DVERMADA_WERROR=ON \
		-DVERMADA_BENCHMARKS=OFF -DVERMADA_PACKAGING_TESTS=OFF

build-sanitize: deps $(SANITIZE_DIR)/build.ninja
	cmake --build $(SANITIZE_DIR)

# Every test with -Werror, then all of them again under AddressSanitizer and
# UndefinedBehaviorSanitizer, a Release build as a packager makes it, the
# arm64 cross build under qemu, the Windows one under Wine, the WebAssembly
# one under node, then the fuzzers for a short while.
test: test-plain test-sanitize test-builds test-arm64 test-windows test-web
	./fuzz/run-fuzzers $(FUZZ_DIR) 20

# Every test with -Werror in its own folder, then the user's window, so that
# a `make run` after `make test` has nothing to build.
test-plain: deps $(WERROR_DIR)/build.ninja
	cmake --build $(WERROR_DIR)
	ctest --test-dir $(WERROR_DIR) --output-on-failure -j$(JOBS)
	@$(MAKE) --no-print-directory window

test-sanitize: build-sanitize
	$(SANITIZE_ENV) ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j$(JOBS)

# The cheap part of check-builds: g++ Release without -Werror, fresh; and
# the .deb as `make package` builds it.
test-builds: deps test-package
	./scripts/check-builds --dir $(CHECK_DIR) gcc-release

# Every build of check-builds: g++ Release, Debug, RelWithDebInfo and None
# with dpkg-buildflags, the software model, clang, Ninja Multi-Config.
check-builds: deps
	./scripts/check-builds --dir $(CHECK_DIR)

# Cross-built with Debian's aarch64 compiler and run under qemu-aarch64.
test-arm64: deps
	./scripts/install-deps --arm64
	./scripts/test-arm64 $(ARM64_DIR)
	@$(MAKE) --no-print-directory test-package-arm64

# Cross-built with MinGW-w64 and run under Wine, in a prefix of the build's
# own, with no display; the installer installed, run and removed there.
test-windows: deps
	./scripts/install-deps --windows
	./scripts/test-windows $(WINDOWS_DIR)

# The page and its engine in WebAssembly, as a user builds them: no tests
# (no GoogleTest for the target), no -Werror.  Configured again only when
# WERROR differs from its setting.
web: deps
	./scripts/install-deps --web
	@if ! grep -qx 'VERMADA_WERROR:BOOL=$(WERROR)' $(WEB_DIR)/CMakeCache.txt 2>/dev/null || \
	    [ ! -f $(WEB_DIR)/build.ninja ]; then \
		echo cmake -S . -B $(WEB_DIR) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-emscripten.cmake \
			-DBUILD_TESTING=OFF -DVERMADA_WERROR=$(WERROR) $(CMAKE_FLAGS); \
		cmake -S . -B $(WEB_DIR) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-emscripten.cmake \
			-DBUILD_TESTING=OFF -DVERMADA_WERROR=$(WERROR) $(CMAKE_FLAGS); \
	fi
	cmake --build $(WEB_DIR)
	@page=$$(ls $(WEB_DIR)/vermada.html $(WEB_DIR)/src/web/vermada.html 2>/dev/null | head -n 1); \
	if [ -n "$$page" ]; then echo "The page: $$(realpath $$page)"; \
	else echo "make web: no vermada.html in $(WEB_DIR), only the engine"; fi

# Cross-built for WebAssembly with -Werror; the engine's tests under node,
# the page's in Chromium, its tables against the native vermada-calc.
test-web: deps $(WERROR_DIR)/build.ninja
	./scripts/install-deps --web
	cmake --build $(WERROR_DIR) --target vermada-calc
	./scripts/test-web $(WEB_TEST_DIR) $(WERROR_DIR)/src/cli/vermada-calc

# vermada-1.0.0-win64.exe (the installer) and vermada-1.0.0-win64.zip, as
# a user's build: without -Werror, in a folder of its own.
package-windows: deps
	./scripts/install-deps --windows
	./scripts/test-windows --package-only $(WINDOWS_PACKAGE_DIR)

fuzz: deps
	./fuzz/run-fuzzers $(FUZZ_DIR) $(FUZZ_SECONDS)

# The web build's bench program is built on demand, not by `make web`.
bench: build web
	./scripts/install-deps --bench
	./bench/run-benchmarks $(BUILD_DIR)
	./bench/run-startup $(BUILD_DIR)
	cmake --build $(WEB_DIR) --target engine_loop_bench
	./bench/run-web $(WEB_DIR) $(BUILD_DIR)
	@$(MAKE) --no-print-directory bench-lib

# The .deb as Debian builds its packages: Release with dpkg-buildflags'
# hardening, stripped, in a folder of its own that leaves `make run`'s alone.
package: deps
	./scripts/build-package $(PACKAGE_DIR)

package-arm64: deps
	./scripts/install-deps --arm64
	./scripts/build-package --arm64 $(PACKAGE_ARM64_DIR)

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
	./scripts/screenshot-windows $(WINDOWS_DIR)

# docs/screenshot-web.png: the page in Debian's Chromium, with a
# calculated loan, its table and its chart.
.PHONY: screenshot-web
screenshot-web: deps
	./scripts/install-deps --web
	./scripts/screenshot-web $(WEB_DIR)

clean:
	rm -rf $(BUILD_DIR) $(WERROR_DIR) $(SANITIZE_DIR) $(FUZZ_DIR) $(ARM64_DIR) $(WINDOWS_DIR) $(CHECK_DIR) \
		$(PACKAGE_DIR) $(PACKAGE_ARM64_DIR) $(WINDOWS_PACKAGE_DIR) $(WEB_DIR) $(WEB_TEST_DIR)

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
