# Plain `make` builds the programs, the help file and the sample libraries into build/bin/
# (and the benchmarks into build/bench/ when Google Benchmark is installed).
# `make demo` installs only what building the programs needs when it is missing, builds and
# starts varnw in demo/. `make test` also installs the test libraries and tmux, builds with
# AddressSanitizer and UndefinedBehaviorSanitizer (warnings are errors) and runs every test;
# `make bench` and `make fuzz` install Google Benchmark and clang for themselves.

JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
BUILD      ?= build
TEST_BUILD ?= build-test
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
# Ninja when it is installed, for a build folder not yet configured (a configured one keeps its
# generator). Worked out when a recipe runs, after the packages are installed.
generator = $(shell [ -f $(1)/CMakeCache.txt ] || ! command -v ninja >/dev/null 2>&1 || echo -G Ninja)

# Debian packages: what building the programs needs, and what each further command adds.
BUILD_PACKAGES := cmake g++ make ninja-build pkg-config coinor-libcbc-dev
TEST_PACKAGES  := libgtest-dev libgmock-dev googletest tmux man-db groff-base clang-format
BENCH_PACKAGES := libbenchmark-dev
FUZZ_PACKAGES  := clang libclang-rt-14-dev

# Installs those of the Debian packages $(1) that are missing.
define install_missing
	@missing=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  SUDO=$$( [ "$$(id -u)" = 0 ] || echo sudo ); \
	  $$SUDO apt-get update && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y $$missing; \
	fi
endef

.PHONY: all test deps test-deps bench-deps fuzz-deps fuzz bench clean format demo install

# The demo directory and the libraries it gets: by default the sample libraries the build
# put beside the programs.
DEMO_DIR    ?= demo
SAMPLE_LIBS ?=

all:
	cmake -S . -B $(BUILD) $(call generator,$(BUILD)) -DCMAKE_BUILD_TYPE=Release -DWHEEL_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS)

deps:
	$(call install_missing,$(BUILD_PACKAGES))
test-deps:
	$(call install_missing,$(BUILD_PACKAGES) $(TEST_PACKAGES))
bench-deps:
	$(call install_missing,$(BUILD_PACKAGES) $(BENCH_PACKAGES))
fuzz-deps:
	$(call install_missing,$(BUILD_PACKAGES) $(FUZZ_PACKAGES))

# Builds and installs the programs and varnw-demo into PREFIX/bin, the help file, the sample
# libraries and histories and the print program into PREFIX/share/wheeling-suite, the manual
# pages into PREFIX/share/man (DESTDIR, when set, is put before PREFIX).
PREFIX ?= /usr/local
install: deps
	$(MAKE) --no-print-directory all
	cmake --install $(BUILD) --prefix $(abspath $(PREFIX))

# Builds, puts the sample libraries, the help file and the sample draw histories into the demo
# directory (never over a file the player made or changed there), sets up the draw history
# program there with histavo when it has no VARN.DEF yet, and starts varnw in it. ARGS are
# passed to varnw. varnw needs a terminal: with input or output redirected (make demo | tee)
# the command that starts it is shown instead.
demo: deps
	$(MAKE) --no-print-directory all
	@libs="$(SAMPLE_LIBS)"; \
	[ -n "$$libs" ] || libs=$$(ls $(BUILD)/bin/*.WLB 2>/dev/null); \
	[ -n "$$libs" ] || echo "make demo: the build made no sample libraries (set SAMPLE_LIBS)"; \
	sh samples/prepare_demo.sh $(DEMO_DIR) $(BUILD)/bin/VARNW.HLP $(BUILD)/bin/KORPRINT.EXE $(BUILD)/bin/ZAZAREZ.EXE $$libs $$(ls $(BUILD)/bin/*.SLH 2>/dev/null)
	@[ -n "$$(find $(DEMO_DIR) -maxdepth 1 -iname varn.def)" ] || $(BUILD)/bin/histavo setup $(DEMO_DIR)
	@if [ -t 0 ] && [ -t 1 ]; then \
	  cd $(DEMO_DIR) && exec $(abspath $(BUILD))/bin/varnw $(ARGS); \
	else \
	  echo "make demo: $(DEMO_DIR)/ is ready, but varnw needs a terminal; start it in one with"; \
	  echo "  cd $(abspath $(DEMO_DIR)) && $(abspath $(BUILD))/bin/varnw $(ARGS)"; \
	fi

test: test-deps
	cmake -S . -B $(TEST_BUILD) $(call generator,$(TEST_BUILD)) -DCMAKE_BUILD_TYPE=Debug \
	  -DWHEEL_SANITIZE=ON -DWHEEL_WERROR=ON -DWHEEL_TESTS=ON -DWHEEL_BENCH=OFF
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

# Runs every libFuzzer target for FUZZ_SECONDS seconds, starting from its corpus.
fuzz: fuzz-deps
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(call generator,$(FUZZ_BUILD)) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DWHEEL_FUZZ=ON -DWHEEL_TESTS=OFF -DWHEEL_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@set -e; for f in $(FUZZ_BUILD)/fuzz/fuzz_*; do \
	  name=$${f##*/fuzz_}; corpus=$$(find tests -type d -path "*corpus/$$name" | head -1); \
	  work=$(FUZZ_BUILD)/corpus/$$name; mkdir -p $$work; \
	  echo "== $$name ($(FUZZ_SECONDS)s, corpus $$corpus)"; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 $$work $$corpus; \
	done

# The release build makes the benchmarks once Google Benchmark is installed.
bench: bench-deps
	$(MAKE) --no-print-directory all
	@for b in $(BUILD)/bench/*; do echo "== $$b"; $$b; done

format:
	find src tests bench tools -name '*.cc' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(FUZZ_BUILD)
