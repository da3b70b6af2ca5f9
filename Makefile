# Plain `make` builds everything into build/bin/.
# `make test` installs what the build needs when it is missing, builds with
# AddressSanitizer and UndefinedBehaviorSanitizer (warnings are errors) and runs every test.

JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
BUILD      ?= build
TEST_BUILD ?= build-test
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
GENERATOR  := $(shell command -v ninja >/dev/null 2>&1 && echo -G Ninja)

# Debian packages the build and the tests use.
PACKAGES := cmake g++ make ninja-build libgtest-dev libgmock-dev googletest libbenchmark-dev \
            clang libclang-rt-14-dev tmux

.PHONY: all test deps fuzz bench clean format demo

# The demo directory and the libraries it gets: by default the sample libraries the build
# put beside the programs.
DEMO_DIR    ?= demo
SAMPLE_LIBS ?=

all:
	cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DWHEEL_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS)

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  SUDO=$$( [ "$$(id -u)" = 0 ] || echo sudo ); \
	  $$SUDO apt-get update && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y $$missing; \
	fi

# Builds, puts the sample libraries and the help file into the demo directory (never over a
# file the player made or changed there) and starts varnw in it. ARGS are passed to varnw.
demo: deps
	$(MAKE) --no-print-directory all
	@libs="$(SAMPLE_LIBS)"; \
	[ -n "$$libs" ] || libs=$$(ls $(BUILD)/bin/*.WLB 2>/dev/null); \
	[ -n "$$libs" ] || echo "make demo: the build made no sample libraries (set SAMPLE_LIBS)"; \
	sh samples/prepare_demo.sh $(DEMO_DIR) $(BUILD)/bin/VARNW.HLP $(BUILD)/bin/ZAZAREZ.EXE $$libs
	cd $(DEMO_DIR) && $(abspath $(BUILD))/bin/varnw $(ARGS)

test: deps
	cmake -S . -B $(TEST_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug \
	  -DWHEEL_SANITIZE=ON -DWHEEL_WERROR=ON -DWHEEL_TESTS=ON -DWHEEL_BENCH=OFF
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

# Runs every libFuzzer target for FUZZ_SECONDS seconds, starting from its corpus.
fuzz: deps
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DWHEEL_FUZZ=ON -DWHEEL_TESTS=OFF -DWHEEL_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@set -e; for f in $(FUZZ_BUILD)/fuzz/fuzz_*; do \
	  name=$${f##*/fuzz_}; corpus=$$(find tests -type d -path "*corpus/$$name" | head -1); \
	  work=$(FUZZ_BUILD)/corpus/$$name; mkdir -p $$work; \
	  echo "== $$name ($(FUZZ_SECONDS)s, corpus $$corpus)"; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 $$work $$corpus; \
	done

bench: all
	@for b in $(BUILD)/bench/*; do echo "== $$b"; $$b; done

format:
	find src tests bench tools -name '*.cc' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(FUZZ_BUILD)
