# The two entry points of the README. Both install what is missing, configure and build.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
SANITIZE ?=
CMAKE_FLAGS ?=

.PHONY: play test deps configure build bench clean

play: build
	./$(BUILD_DIR)/cellbreak

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j$$(nproc)

deps:
	tools/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DCELLBREAK_SANITIZE=$(SANITIZE) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR)

bench: build
	./$(BUILD_DIR)/bench/cellbreak_bench

clean:
	rm -rf $(BUILD_DIR)
