# The two commands a user needs: `make run` and `make test`.
BUILD_DIR ?= build
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test bench screenshot package clean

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

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure

bench: build
	./bench/run-benchmarks $(BUILD_DIR)

package: build
	cd $(BUILD_DIR) && cpack -G DEB

screenshot: build
	./scripts/screenshot $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR)
