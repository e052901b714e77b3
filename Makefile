# The two commands a user needs: `make run` and `make test`.
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
CMAKE_FLAGS ?=
SANITIZE_ENV = ASAN_OPTIONS=detect_stack_use_after_return=1 \
	UBSAN_OPTIONS=print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp:print_suppressions=0

.PHONY: all deps configure build build-sanitize run test test-plain test-sanitize bench fuzz screenshot package clean

all: build

deps:
	@./scripts/install-deps

$(BUILD_DIR)/build.ninja: | deps
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR)

run: build
	@./scripts/run-window $(BUILD_DIR)

$(SANITIZE_DIR)/build.ninja: | deps
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVERMADA_SANITIZE=ON \
		-DVERMADA_BENCHMARKS=OFF -DVERMADA_PACKAGING_TESTS=OFF

build-sanitize: deps $(SANITIZE_DIR)/build.ninja
	cmake --build $(SANITIZE_DIR)

# Every test, then all of them again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the fuzzers for a short while.
test: test-plain test-sanitize
	./fuzz/run-fuzzers $(FUZZ_DIR) 20

test-plain: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure

test-sanitize: build-sanitize
	$(SANITIZE_ENV) ctest --test-dir $(SANITIZE_DIR) --output-on-failure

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

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)
