# The two commands of the README: `make run` and `make test`. Each installs what it needs first.
JOBS ?= $(shell nproc)
FRAMES ?=
CMAKE_GEN := -G Ninja

.PHONY: setup build run test test-build bench clean format

setup:
	@bash scripts/setup.sh

build: setup
	cmake -S . -B build/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build build/release -j $(JOBS)

run: build
	./build/release/quarnfell $(ARGS)

test-build: setup
	cmake -S . -B build/asan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DQUARNFELL_SANITIZE=ON >/dev/null
	cmake --build build/asan -j $(JOBS)

test: test-build
	JOBS=$(JOBS) bash scripts/test.sh

bench: build
	./build/release/quarnfell_bench $(ARGS)

format:
	find src tests bench tools -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
