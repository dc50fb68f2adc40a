# The two commands of the README: `make run` and `make test`. Each installs what it needs first.
# WERROR=1 (as .ci/run sets it) turns every warning of our code into an error.
JOBS ?= $(shell nproc)
FRAMES ?=
WERROR ?= 0
CMAKE_GEN := -G Ninja
CMAKE_WERROR := -DQUARNFELL_WERROR=$(if $(filter 1,$(WERROR)),ON,OFF)

.PHONY: setup setup-run build run test test-build bench screenshots clean format format-check

# setup: everything the tests need as well; setup-run: only what building and running the game needs.
setup:
	@bash scripts/setup.sh test

setup-run:
	@bash scripts/setup.sh run

# DEBUG_INFO=1 keeps debug information in the release program.
DEBUG_INFO ?= 0
CMAKE_RELEASE := -DCMAKE_BUILD_TYPE=Release -DQUARNFELL_DEBUG_INFO=$(if $(filter 1,$(DEBUG_INFO)),ON,OFF)

build: setup-run
	cmake -S . -B build/release $(CMAKE_GEN) $(CMAKE_RELEASE) -DQUARNFELL_TESTS=OFF -DQUARNFELL_BENCH=OFF \
	  $(CMAKE_WERROR) >/dev/null
	cmake --build build/release -j $(JOBS) --target quarnfell

# Without ARGS: five levels played headless from a fresh data folder, then a new player's whole route
# (--scenario), its pictures under build/scenario-run/shots.
RUN_DATA := build/run-data
SCENARIO_RUN := build/scenario-run
run: build
	$(if $(ARGS),,rm -rf $(RUN_DATA) $(SCENARIO_RUN))
	./build/release/quarnfell $(if $(ARGS),$(ARGS),--levels 5 --seed 1 --headless --data-dir $(RUN_DATA))
	$(if $(ARGS),,./build/release/quarnfell --scenario --headless --data-dir $(SCENARIO_RUN)/data \
	  --screenshots $(SCENARIO_RUN)/shots)

test-build: setup
	cmake -S . -B build/asan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DQUARNFELL_SANITIZE=ON $(CMAKE_WERROR) >/dev/null
	cmake --build build/asan -j $(JOBS)

test: test-build
	JOBS=$(JOBS) WERROR=$(WERROR) bash scripts/test.sh

# The README images, each from a new player's run: the level opening (first frame); then, while the game
# plays its first level itself, one shot a second: the battle at the 22nd (a bomb and a hit bursting on the
# target) and the level-end window at its last. Then the screen tour: every screen in English, Chinese and
# Thai under docs/images/screens/ (docs/screens.md, the screen tour).
SHOTS := build/screenshots
screenshots: build
	rm -rf $(SHOTS) && mkdir -p docs/images
	./build/release/quarnfell --screenshots $(SHOTS)/start --every 1 --frames 2 --data-dir $(SHOTS)/start-data
	cp $(SHOTS)/start/frame-000001.png docs/images/battle-start.png
	./build/release/quarnfell --screenshots $(SHOTS)/level --every 1 --levels 1 --seed 1 --data-dir $(SHOTS)/level-data
	cp "$$(ls $(SHOTS)/level/level-1-frame-*.png | sed -n 22p)" docs/images/battle.png
	cp "$$(ls $(SHOTS)/level/level-1-frame-*-UILevelEndWindow.png | tail -n 1)" docs/images/level-end.png
	rm -rf docs/images/screens
	./build/release/quarnfell --screen-tour docs/images/screens

bench: setup
	cmake -S . -B build/release $(CMAKE_GEN) $(CMAKE_RELEASE) -DQUARNFELL_TESTS=ON -DQUARNFELL_BENCH=ON \
	  $(CMAKE_WERROR) >/dev/null
	cmake --build build/release -j $(JOBS) --target quarnfell_bench
	./build/release/quarnfell_bench $(ARGS)

format:
	find src tests bench tools \( -name '*.h' -o -name '*.cpp' \) -print0 | xargs -0 clang-format -i

format-check:
	bash scripts/check_format.sh

clean:
	rm -rf build
