# The two set-up commands: `make run` and `make test`. Both install missing Debian packages first.
JOBS ?= $(shell nproc)
PACKAGES := cmake g++ make pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libpugixml-dev \
            libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core

# The browser build (see web/): Debian's emscripten, the libraries built from Debian's sources
# into build-web/deps (cached by version), the site in build-web/site.
WEB := build-web
WEB_SITE := $(WEB)/site
WEB_PACKAGES := emscripten node-acorn dpkg-dev python3-fonttools fonts-dejavu-core
WEB_FONTS := /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
WEB_PORT ?= 8037
export NODE_PATH := /usr/share/nodejs

.PHONY: run test deps install-packages configure configure-asan build build-asan game test-programs bench frames soak \
        games-soak sim screenshot clean web web-deps web-serve web-test fuzz fuzz-deps fuzz-programs fuzz-build \
        fuzz-short kill-soak web-audit records-soak

deps:
	@$(MAKE) --no-print-directory install-packages LIST="$(PACKAGES)"

install-packages:
	@missing=""; for p in $(LIST); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  SUDO=""; [ "$$(id -u)" -ne 0 ] && SUDO=sudo; \
	  $$SUDO apt-get update && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y $$missing; \
	fi

# Each command builds only the targets it needs: the game alone for `run`, the test programs for
# `test`, the benchmarks for `bench`. `build` and `build-asan` build everything.
configure: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

configure-asan: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DBP_SANITIZE=ON -DBP_BENCH=OFF >/dev/null

build: configure
	cmake --build build -j $(JOBS)

build-asan: configure-asan
	cmake --build build-asan -j $(JOBS)

game: configure
	cmake --build build -j $(JOBS) --target blockpuzzle

test-programs: configure configure-asan
	cmake --build build -j $(JOBS) --target test_programs
	cmake --build build-asan -j $(JOBS) --target test_programs

run: game
	cd build && ./blockpuzzle

test: test-programs
	cd build && ctest --output-on-failure -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory fuzz-short
	$(MAKE) --no-print-directory web-test

web-deps: deps
	@$(MAKE) --no-print-directory install-packages LIST="$(WEB_PACKAGES)"
	JOBS=$(JOBS) bash web/build-deps.sh $(WEB)

web: web-deps configure
	cmake --build build -j $(JOBS) --target web_icons blockpuzzle-sim
	bash web/subset-fonts.sh $(WEB)/fonts $(WEB_FONTS)
	emcmake cmake -S . -B $(WEB)/game -DCMAKE_BUILD_TYPE=Release -DBP_WEB_DEPS=$(CURDIR)/$(WEB)/deps/prefix \
	  -DBP_WEB_FONTS=$(CURDIR)/$(WEB)/fonts -DCMAKE_FIND_ROOT_PATH=$(CURDIR)/$(WEB)/deps/prefix >/dev/null
	cmake --build $(WEB)/game -j $(JOBS)
	bash web/package-site.sh $(WEB)/game $(WEB_SITE) build/web_icons
	@echo "The browser build is in $(WEB_SITE). Serve it with: make web-serve (http://127.0.0.1:$(WEB_PORT)/)"

web-serve: web
	node web/serve.js $(WEB_SITE) $(WEB_PORT)

web-test: web
	@$(MAKE) --no-print-directory install-packages LIST=chromium
	@command -v npm >/dev/null || $(MAKE) --no-print-directory install-packages LIST=npm
	@cd web/test && if [ ! node_modules/.package-lock.json -nt package-lock.json ]; then \
	  npm ci --no-audit --no-fund --loglevel=error; fi
	node web/test/browser-test.js $(WEB_SITE)

# Lighthouse's mobile audit of the built site, then the start replayed with its throttling (not
# part of make test: it takes a minute or two and reports figures).
web-audit: web
	@$(MAKE) --no-print-directory install-packages LIST=chromium
	@command -v npm >/dev/null || $(MAKE) --no-print-directory install-packages LIST=npm
	@cd web/test && if [ ! node_modules/.package-lock.json -nt package-lock.json ]; then \
	  npm ci --no-audit --no-fund --loglevel=error; fi
	@cd web/audit && if [ ! node_modules/.package-lock.json -nt package-lock.json ]; then \
	  npm ci --no-audit --no-fund --loglevel=error; fi
	node web/audit/audit.js $(WEB_SITE)

# The random-input test of the main scene at soak size: SOAK_SEEDS seeds of SOAK_STEPS steps each
# (make test runs a few short seeds); a failure names the seed, the step and the steps before it.
SOAK_SEEDS ?= 200
SOAK_STEPS ?= 5000
soak: configure
	cmake --build build -j $(JOBS) --target game_tests
	BP_SOAK_SEEDS=$(SOAK_SEEDS) BP_SOAK_STEPS=$(SOAK_STEPS) build/game_tests --gtest_filter='RandomInput.*'

# The long games soak: GAMES_SOAK whole games on the real scene, drags chosen by the move finder,
# and as many with the rules core alongside, compared after every drop, tick, undo, refresh and
# rescue, under AddressSanitizer and UBSan, in GAMES_SOAK_RUNS parallel runs of their own seeds
# (make test plays a few of each).
GAMES_SOAK ?= 1000
GAMES_SOAK_RUNS ?= 4
games-soak: build-asan
	@cd build-asan && pids=""; for i in $$(seq 1 $(GAMES_SOAK_RUNS)); do \
	  BP_GAMES_SOAK=$$(( $(GAMES_SOAK) / $(GAMES_SOAK_RUNS) )) BP_GAMES_SOAK_SEED=$$i ASAN_OPTIONS=detect_leaks=1 \
	    UBSAN_OPTIONS=print_stacktrace=1 ./game_tests --gtest_filter='GamesSoak.*:SceneAgainstCoreSoak.*' > games-soak-$$i.log 2>&1 & \
	  pids="$$pids $$!"; done; status=0; for p in $$pids; do wait $$p || status=1; done; \
	grep -h "games soak:\|scene against core:" games-soak-*.log; [ $$status -eq 0 ] && echo "games soak: clean" || \
	  { echo "games soak: FAILED, see build-asan/games-soak-*.log"; exit 1; }

# The fuzz targets (fuzz/): the game's own readers of the preference file, of each mode's saved
# game and of a game record's text and share code, built by clang with libFuzzer, AddressSanitizer and UBSan into build-fuzz/. `make fuzz` runs
# each for FUZZ_SECONDS, keeping what it finds in build-fuzz/corpus-<target> (a crash leaves its
# input as build-fuzz/crash-*); make test runs each for FUZZ_SHORT_SECONDS.
FUZZ := build-fuzz
FUZZ_PACKAGES := clang libclang-rt-14-dev libpugixml-dev
FUZZ_SECONDS ?= 600
FUZZ_SHORT_SECONDS ?= 2
FUZZ_CXX ?= clang++
FUZZ_FLAGS := -std=c++20 -g -O1 -I. -fno-omit-frame-pointer -fsanitize=address,undefined,float-cast-overflow \
              -fno-sanitize-recover=undefined,float-cast-overflow
# The rules core comes whole: the saved-game reader asks the mode rules' table (play/ModeRules).
FUZZ_LIB_SRC := engine/core/Debug.cpp engine/core/Random.cpp engine/services/PreferenceFile.cpp engine/services/XmlText.cpp \
                frame/Extentions.cpp $(wildcard play/*.cpp) save/SessionRecordReader.cpp
FUZZ_LIB_OBJ := $(FUZZ_LIB_SRC:%.cpp=$(FUZZ)/obj/%.o)
FUZZ_MODES := CLASSIC TIMED BLAST ADVANCE CHALLENGE
FUZZ_TARGETS := fuzz_preferences $(FUZZ_MODES:%=fuzz_record_%) fuzz_game_record
FUZZ_RECORDS_SRC := engine/core/Debug.cpp engine/core/Random.cpp $(wildcard play/*.cpp) $(wildcard records/*.cpp)
FUZZ_RECORDS_OBJ := $(FUZZ_RECORDS_SRC:%.cpp=$(FUZZ)/obj/%.o)

fuzz-deps:
	@$(MAKE) --no-print-directory install-packages LIST="$(FUZZ_PACKAGES)"

$(FUZZ)/obj/%.o: %.cpp
	@mkdir -p $(dir $@)
	$(FUZZ_CXX) $(FUZZ_FLAGS) -fsanitize=fuzzer-no-link -MMD -MP -c $< -o $@

$(FUZZ)/obj/fuzz_record_%.o: fuzz/fuzz_record.cpp
	@mkdir -p $(dir $@)
	$(FUZZ_CXX) $(FUZZ_FLAGS) -fsanitize=fuzzer-no-link -DBP_FUZZ_MODE=$* -MMD -MP -c $< -o $@

$(FUZZ)/fuzz_preferences: $(FUZZ)/obj/fuzz/fuzz_preferences.o $(FUZZ_LIB_OBJ)
	$(FUZZ_CXX) $(FUZZ_FLAGS) -fsanitize=fuzzer $^ -lpugixml -o $@

$(FUZZ)/fuzz_record_%: $(FUZZ)/obj/fuzz_record_%.o $(FUZZ_LIB_OBJ)
	$(FUZZ_CXX) $(FUZZ_FLAGS) -fsanitize=fuzzer $^ -lpugixml -o $@

$(FUZZ)/fuzz_game_record: $(FUZZ)/obj/fuzz/fuzz_game_record.o $(FUZZ_RECORDS_OBJ)
	$(FUZZ_CXX) $(FUZZ_FLAGS) -fsanitize=fuzzer $^ -o $@

# The compiler's list of headers per object, read only by the build of the targets.
ifneq ($(filter fuzz-build,$(MAKECMDGOALS)),)
-include $(shell find $(FUZZ)/obj -name '*.d' 2>/dev/null)
endif

fuzz-programs: fuzz-deps
	@$(MAKE) --no-print-directory -j $(JOBS) fuzz-build

fuzz-build: $(FUZZ_TARGETS:%=$(FUZZ)/%)
.SECONDARY: $(FUZZ_MODES:%=$(FUZZ)/obj/fuzz_record_%.o)

# One run of each target for $(1) seconds from its seeds and its kept corpus; stops at the first
# target that finds a fault.
define fuzz_run
	@for t in $(FUZZ_TARGETS); do \
	  case $$t in fuzz_preferences) seeds=fuzz/seeds/preferences dict=fuzz/preferences.dict ;; \
	              fuzz_game_record) seeds=fuzz/seeds/game_record dict=fuzz/game_record.dict ;; \
	                             *) seeds=fuzz/seeds/record dict=fuzz/record.dict ;; esac; \
	  mkdir -p $(FUZZ)/corpus-$$t; \
	  ASAN_OPTIONS=detect_leaks=1 $(FUZZ)/$$t -max_total_time=$(1) -print_final_stats=1 -dict=$$dict \
	    -artifact_prefix=$(FUZZ)/ $(FUZZ)/corpus-$$t $$seeds > $(FUZZ)/$$t.log 2>&1; status=$$?; \
	  echo "$$t: $(1) s, $$(sed -n 's/^stat::number_of_executed_units: *//p' $(FUZZ)/$$t.log) inputs"; \
	  [ $$status -eq 0 ] || { tail -n 40 $(FUZZ)/$$t.log; echo "$$t found a fault; its input is in $(FUZZ)/"; exit 1; }; \
	done
endef

fuzz: fuzz-programs
	$(call fuzz_run,$(FUZZ_SECONDS))

fuzz-short: fuzz-programs
	$(call fuzz_run,$(FUZZ_SHORT_SECONDS))

# The kill test at length: KILLS SIGKILLs of a child that plays drops on the real file store, each
# restart checked against the last game the child reported on disk (make test runs 30).
KILLS ?= 1000
kill-soak: configure
	cmake --build build -j $(JOBS) --target game_tests
	BP_KILLS=$(KILLS) build/game_tests --gtest_filter='SaveKill.*'

# Replay at length: RECORDS_GAMES simulated games per mode written as records and each replayed
# through the rules core (the simulator's --records and --replay), then the recording test with as
# many games per mode of a player who undoes, refreshes, rescues, pauses and resumes (make test
# plays 40 per mode).
RECORDS_GAMES ?= 2000
records-soak: configure
	cmake --build build -j $(JOBS) --target blockpuzzle-sim
	cmake --build build -j $(JOBS) --target game_tests
	build/blockpuzzle-sim --games $(RECORDS_GAMES) --quiet --records build/soak-records.txt > /dev/null
	@build/blockpuzzle-sim --replay build/soak-records.txt > build/soak-replay.txt; status=$$?; \
	  tail -n 1 build/soak-replay.txt; [ $$status -eq 0 ] || { grep -m 5 DIFFERS build/soak-replay.txt; exit 1; }
	BP_RECORDS_GAMES=$(RECORDS_GAMES) build/game_tests --gtest_filter='RecordReplay.*'

# The balance simulator over SIM_GAMES games per mode, with every game as CSV and a histogram.
SIM_GAMES ?= 1000
sim: configure
	cmake --build build -j $(JOBS) --target blockpuzzle-sim
	build/blockpuzzle-sim --games $(SIM_GAMES) --csv build/sim-games.csv --plot build/sim-scores.svg

bench: configure
	cmake --build build -j $(JOBS) --target benchmarks
	@for b in build/bench_*; do [ -x "$$b" ] && { echo "== $$b"; $$b; }; done

# Bursts of frames of a few moments of play (a 4-line clear, a bomb going off, a new best, the
# countdown's last seconds, ADVANCE's level bar), drawn by the software renderer, as PNG when
# ImageMagick is there.
FRAMES ?= build/frames
frames: configure
	cmake --build build -j $(JOBS) --target frame_burst
	@mkdir -p $(FRAMES)
	@for m in clear4 bomb newbest lowtime advance; do build/frame_burst $$m $(FRAMES) || exit 1; done
	@if command -v mogrify >/dev/null; then mogrify -format png $(FRAMES)/*.bmp && rm -f $(FRAMES)/*.bmp; fi

# The play-screen picture of the README, taken from the real build in a virtual X display.
SCREENSHOT ?= docs/play-screen.png
screenshot: game
	@$(MAKE) --no-print-directory install-packages LIST="xvfb xdotool imagemagick"
	sh tools/screenshot.sh build/blockpuzzle $(SCREENSHOT)

clean:
	rm -rf build build-asan $(FUZZ) $(WEB)/game $(WEB_SITE)
