# The two entry points of the README. Both install what is missing, configure and build.
#   make play   a player's build (no development shortcuts) in build-play/, then the game;
#               STORE=STORE_HUAWEI (a StoreId member name) packs that store's files instead of Google Play's
#   make test   a development build in build/, then every test
BUILD_DIR ?= build
PLAY_BUILD_DIR ?= build-play
BUILD_TYPE ?= RelWithDebInfo
SANITIZE ?=
CMAKE_FLAGS ?=
STORE ?= STORE_GOOGLEPLAY

.PHONY: play test deps configure build bench clean

play: deps
	cmake -S . -B $(PLAY_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCELLBREAK_DEVELOPMENT=OFF \
	  -DCELLBREAK_BUILD_TESTS=OFF -DCELLBREAK_STORE=$(STORE) $(CMAKE_FLAGS)
	cmake --build $(PLAY_BUILD_DIR) --target cellbreak
	./$(PLAY_BUILD_DIR)/cellbreak

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j$$(nproc)

deps:
	tools/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DCELLBREAK_SANITIZE=$(SANITIZE) -DCELLBREAK_STORE=$(STORE) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR)

bench: build
	./$(BUILD_DIR)/bench/cellbreak_bench

clean:
	rm -rf $(BUILD_DIR) $(PLAY_BUILD_DIR)
