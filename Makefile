# Kestrova: the commands a new user needs.
#   make play   install what is missing, build Release, start the game
#   make test   install what is missing, build, run the whole test suite
#   make build  build only (the executable is build/kestrova)
#   make bench  build and run the benchmarks under bench/
#   make fuzz   build the libFuzzer targets under fuzz/ with clang 16 and the
#               address and undefined-behaviour sanitizers, run each 60 s
#   make golden re-record the golden race events (tests/app/golden) after a deliberate change
#   make web    install what the browser build needs, build it into build-web/
#   make web-test  build it, race it under Node against the desktop build's
#               events, and test it in headless Chromium
#   make arm64-test  install the aarch64 cross toolchain and libraries, cross-build
#               into build-arm64/ and run the tests (golden races included)
#               through qemu-user; the GL tests are skipped there
BUILD ?= build
WEB_BUILD ?= build-web
WEB_CACHE ?= $(or $(KESTROVA_WEB_CACHE),$(or $(XDG_CACHE_HOME),$(HOME)/.cache)/kestrova-web)
# Debian's emscripten finds its Node modules only through NODE_PATH. Its own
# cache serves the build, unless scripts/install-web-deps had to build the
# wasm exception libraries into the project's (WEB_CACHE/emscripten).
WEB_ENV = NODE_PATH=/usr/share/nodejs $(if $(wildcard $(WEB_CACHE)/emscripten/sysroot),EM_CACHE=$(WEB_CACHE)/emscripten)
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS    ?= 4
ARM64_BUILD  ?= build-arm64

.PHONY: play test build bench golden fuzz deps configure clean web web-deps web-pictures web-test \
        arm64-deps arm64-test

deps:
	@bash scripts/install-deps

configure:
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: deps build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make play: no display found (DISPLAY is not set)."; \
	  echo "  Run it under a display, e.g.:  xvfb-run -a make play"; \
	  echo "  or headless:  $(BUILD)/kestrova --headless --seconds 60"; \
	  exit 1; \
	fi
	@$(BUILD)/kestrova $(ARGS)

test: deps build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600
	@$(BUILD)/kestrova --check-content

bench: deps build
	@set -e; for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

golden: build
	@KESTROVA_RECORD_GOLDEN=1 $(BUILD)/tests/test_app --gtest_filter='*GoldenEvents*'

# Not part of `make test`: it installs clang 16 and builds a second tree.
fuzz:
	@bash scripts/install-fuzz-deps
	@CC=clang-16 CXX=clang++-16 cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DKESTROVA_FUZZ=ON -DKESTROVA_TESTS=OFF -DKESTROVA_BENCH=OFF > /dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@bash scripts/run-fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS)

clean:
	@rm -rf $(BUILD) $(FUZZ_BUILD) $(WEB_BUILD) $(ARM64_BUILD)

web-deps:
	@bash scripts/install-web-deps

# The page carries the menus' car and level pictures, rendered by the desktop
# build (the browser build cannot run itself to render them): built first
# when they are missing. It carries the desktop build's model caches too,
# brought up to date here.
web-pictures:
	@if [ ! -f $(BUILD)/pictures/made ]; then \
	  echo "make web: rendering the menu pictures with the desktop build ($(BUILD)/pictures)"; \
	  $(MAKE) --no-print-directory deps build; \
	fi
	@if [ ! -f $(BUILD)/pictures/made ]; then \
	  echo "make web: the menu pictures could not be rendered (see $(BUILD)/pictures.log);"; \
	  echo "  the desktop build renders them offscreen: run 'make build' and read that log"; \
	  exit 1; \
	fi
	@cmake --build $(BUILD) --target model_cache > /dev/null

web: web-deps web-pictures
	@$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DKESTROVA_TESTS=OFF -DKESTROVA_BENCH=OFF -DKESTROVA_WEB_PICTURES=$(abspath $(BUILD))/pictures \
	  -DKESTROVA_WEB_MODEL_CACHE=$(abspath $(BUILD))/content-cache > /dev/null
	@$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

web-test: web
	@node tests/web/NodeRaceTest.cjs $(WEB_BUILD) $(BUILD)
	@node tests/web/WebTest.cjs $(WEB_BUILD)

# Not part of `make test` nor CI: it installs the cross toolchain and the arm64
# libraries and builds a second tree (scripts/install-arm64-deps).
arm64-deps:
	@bash scripts/install-arm64-deps

arm64-test: arm64-deps
	@cmake -S . -B $(ARM64_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/Aarch64Toolchain.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DKESTROVA_BENCH=OFF > /dev/null
	@cmake --build $(ARM64_BUILD) -j $(JOBS)
	@cd $(ARM64_BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600
	@qemu-aarch64 -L / $(ARM64_BUILD)/kestrova --check-content
	@echo "arm64-test: the GL tests were skipped under qemu-user (listed above as Skipped); make test runs them"
