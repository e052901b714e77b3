# The two commands a user needs: `make run` and `make test`.
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR ?= build-fuzz
ARM64_DIR ?= build-arm64
WINDOWS_DIR ?= build-windows
CHECK_DIR ?= build-check
FUZZ_SECONDS ?= 60
CMAKE_FLAGS ?=
# Warnings are errors where the project checks itself (make test), never in
# a user's build: a newer compiler's new warning must not stop `make run`.
WERROR ?= OFF
SANITIZE_ENV = ASAN_OPTIONS=detect_stack_use_after_return=1 \
	UBSAN_OPTIONS=print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp:print_suppressions=0

.PHONY: all deps configure build build-sanitize run test test-plain test-sanitize test-builds test-arm64 test-windows \
	package-windows check-builds bench fuzz screenshot screenshot-windows package clean

all: build

deps:
	@./scripts/install-deps

# Configured again only when WERROR differs from the build's setting.
configure: deps
	@if ! grep -qx 'VERMADA_WERROR:BOOL=$(WERROR)' $(BUILD_DIR)/CMakeCache.txt 2>/dev/null || \
	    [ ! -f $(BUILD_DIR)/build.ninja ]; then \
		echo cmake -S . -B $(BUILD_DIR) -G Ninja -DVERMADA_WERROR=$(WERROR) $(CMAKE_FLAGS); \
		cmake -S . -B $(BUILD_DIR) -G Ninja -DVERMADA_WERROR=$(WERROR) $(CMAKE_FLAGS); \
	fi

build: configure
	cmake --build $(BUILD_DIR)

run: build
	@./scripts/run-window $(BUILD_DIR)

$(SANITIZE_DIR)/build.ninja: | deps
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVERMADA_SANITIZE=ON -DVERMADA_WERROR=ON \
		-DVERMADA_BENCHMARKS=OFF -DVERMADA_PACKAGING_TESTS=OFF

build-sanitize: deps $(SANITIZE_DIR)/build.ninja
	cmake --build $(SANITIZE_DIR)

# Every test with -Werror, then all of them again under AddressSanitizer and
# UndefinedBehaviorSanitizer, a Release build as a packager makes it, the
# arm64 cross build under qemu, then the fuzzers for a short while.
test: WERROR = ON
test: test-plain test-sanitize test-builds test-arm64 test-windows
	./fuzz/run-fuzzers $(FUZZ_DIR) 20

test-plain: WERROR = ON
test-plain: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure

test-sanitize: build-sanitize
	$(SANITIZE_ENV) ctest --test-dir $(SANITIZE_DIR) --output-on-failure

# The cheap part of check-builds: g++ Release without -Werror, fresh.
test-builds: deps
	./scripts/check-builds --dir $(CHECK_DIR) gcc-release

# Every build of check-builds: g++ Release, Debug, RelWithDebInfo and None
# with dpkg-buildflags, the software model, clang, Ninja Multi-Config.
check-builds: deps
	./scripts/check-builds --dir $(CHECK_DIR)

# Cross-built with Debian's aarch64 compiler and run under qemu-aarch64.
test-arm64: deps
	./scripts/install-deps --arm64
	./scripts/test-arm64 $(ARM64_DIR)

# Cross-built with MinGW-w64 and run under Wine, in a prefix of the build's
# own, with no display; the installer installed, run and removed there.
test-windows: deps
	./scripts/install-deps --windows
	./scripts/test-windows $(WINDOWS_DIR)

# vermada-1.0.0-win64.exe (the installer) and vermada-1.0.0-win64.zip.
package-windows: deps
	./scripts/install-deps --windows
	./scripts/test-windows --package-only $(WINDOWS_DIR)

fuzz: deps
	./fuzz/run-fuzzers $(FUZZ_DIR) $(FUZZ_SECONDS)

bench: build
	./scripts/install-deps --bench
	./bench/run-benchmarks $(BUILD_DIR)
	./bench/run-startup $(BUILD_DIR)

package: build
	cd $(BUILD_DIR) && cpack -G DEB

screenshot: build
	./scripts/screenshot $(BUILD_DIR)

# docs/screenshot-windows.png: Vermada.exe under Wine on Xvfb.
screenshot-windows: deps
	./scripts/install-deps --windows
	./scripts/screenshot-windows $(WINDOWS_DIR)

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR) $(ARM64_DIR) $(WINDOWS_DIR) $(CHECK_DIR)
