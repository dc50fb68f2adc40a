# The two commands of the README: `make run` and `make test`. Each installs what it needs first.
# WERROR=1 (as .ci/run sets it) turns every warning of our code into an error.
JOBS ?= $(shell nproc)
FRAMES ?=
WERROR ?= 0
CMAKE_GEN := -G Ninja
CMAKE_WERROR := -DQUARNFELL_WERROR=$(if $(filter 1,$(WERROR)),ON,OFF)

.PHONY: setup build run test test-build bench screenshots clean format format-check

setup:
	@bash scripts/setup.sh

build: setup
	cmake -S . -B build/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release $(CMAKE_WERROR) >/dev/null
	cmake --build build/release -j $(JOBS) --target quarnfell

# Without ARGS: five levels played from a fresh data folder.
RUN_DATA := build/run-data
run: build
	$(if $(ARGS),,rm -rf $(RUN_DATA))
	./build/release/quarnfell $(if $(ARGS),$(ARGS),--levels 5 --seed 1 --data-dir $(RUN_DATA))

test-build: setup
	cmake -S . -B build/asan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DQUARNFELL_SANITIZE=ON $(CMAKE_WERROR) >/dev/null
	cmake --build build/asan -j $(JOBS)

test: test-build
	JOBS=$(JOBS) WERROR=$(WERROR) bash scripts/test.sh

# The README images: the level opening (first frame) and the battle a second later.
screenshots: build
	rm -rf build/screenshots && mkdir -p docs/images
	./build/release/quarnfell --screenshots build/screenshots --every 1 --frames 70 --data-dir build/screenshots-data
	cp build/screenshots/frame-000001.png docs/images/battle-start.png
	cp "$$(ls build/screenshots/frame-*.png | tail -n 1)" docs/images/battle.png

bench: build
	cmake --build build/release -j $(JOBS) --target quarnfell_bench
	./build/release/quarnfell_bench $(ARGS)

format:
	find src tests bench tools \( -name '*.h' -o -name '*.cpp' \) -print0 | xargs -0 clang-format -i

format-check:
	bash scripts/check_format.sh

clean:
	rm -rf build
