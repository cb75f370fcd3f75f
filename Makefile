# Entry points: `make run` builds the release and starts the game, `make test`
# builds the sanitised test build and runs every test. Both install missing
# Debian packages first (the list is packages.txt). `make fuzz` fuzzes every
# target of tests/fuzz for FUZZ_SECONDS each, FUZZ_JOBS at a time (or only the
# targets named in FUZZ_TARGETS), over corpora kept in build/test/fuzz.
# `make install PREFIX=DIR` installs the release as a game folder in DIR.

JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= $(JOBS)
FUZZ_TARGETS ?=

.PHONY: run test fuzz install build-release build-test deps clean

deps:
	@tools/install-packages.sh packages.txt

build-release: deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE_DIR) -j $(JOBS)

run: build-release
	@if [ -x $(RELEASE_DIR)/game/Vornhal ]; then $(RELEASE_DIR)/game/Vornhal; \
	else echo "Vornhal is not built yet"; fi

# The release installed as a game folder of its own: make install PREFIX=DIR.
install: build-release
	@if [ -z "$(PREFIX)" ]; then echo "make install PREFIX=DIR: name the game folder"; exit 1; fi
	cmake --install $(RELEASE_DIR) --prefix "$(PREFIX)"

build-test: deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
		-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DZUK_TEST_BUILD=ON
	cmake --build $(TEST_DIR) -j $(JOBS)

test: build-test
	ctest --test-dir $(TEST_DIR) --output-on-failure -j $(JOBS) --timeout 900

fuzz: build-test
	tests/fuzz/run-fuzz.sh $(TEST_DIR) $(FUZZ_SECONDS) $(FUZZ_JOBS) $(FUZZ_TARGETS)

clean:
	rm -rf build
