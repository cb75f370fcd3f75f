# Entry points: `make run` builds the release and starts the game, `make test`
# builds the sanitised test build and runs every test. Both install missing
# Debian packages first (the list is packages.txt).

JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test

.PHONY: run test build-release build-test deps clean

deps:
	@tools/install-packages.sh packages.txt

build-release: deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE_DIR) -j $(JOBS)

run: build-release
	@if [ -x $(RELEASE_DIR)/game/Vornhal ]; then $(RELEASE_DIR)/game/Vornhal; \
	else echo "Vornhal is not built yet"; fi

build-test: deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
		-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DZUK_TEST_BUILD=ON
	cmake --build $(TEST_DIR) -j $(JOBS)

test: build-test
	ctest --test-dir $(TEST_DIR) --output-on-failure -j $(JOBS) --timeout 900

clean:
	rm -rf build
