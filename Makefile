# Velmora: the two commands of the README and a few more.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps configure build test test-sanitized windows test-windows deb test-deb demo bench screenshots fuzz crash clean

# The core's tests are also built and run under AddressSanitizer and
# UndefinedBehaviorSanitizer (no desktop program, no benchmarks), in a build
# folder of their own; any report fails the run.
ASAN_BUILD ?= build-asan
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1 \
                UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The Windows programs: cross-compiled with MinGW-w64 into a build folder of
# their own (the libraries built from Debian's sources under prefix/, the
# programs under velmora/), tested under Wine with a prefix of their own.
WIN_BUILD ?= build-windows
WIN_ZIP ?= dist/velmora-windows-x64.zip
WIN_DIR = $(abspath $(WIN_BUILD))

# The Debian package: dist/velmora_<version>_<arch>.deb, from the build.
DEB_DIR ?= dist

# The Release build `make bench` times.
BENCH_BUILD ?= build-release

# Seconds each fuzz target runs in `make fuzz`.
FUZZ_SECONDS ?= 60

deps:
	@./scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory test-deb
	$(MAKE) --no-print-directory test-sanitized
	$(MAKE) --no-print-directory test-windows

windows: deps
	./scripts/windows-libs $(WIN_BUILD)
	cmake -S . -B $(WIN_BUILD)/velmora -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64.cmake \
	  -DVELMORA_WINDOWS_PREFIX=$(WIN_DIR)/prefix -DVELMORA_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(WIN_BUILD)/velmora -j $(JOBS)
	./scripts/windows-package $(WIN_BUILD)/velmora $(WIN_ZIP)

# The core's tests built for Windows, then the same schools converted by the
# Linux and the Windows velmora-cli, compared byte for byte. The Wine prefix
# is made first, once, before the tests start Wine side by side.
test-windows: windows
	cmake --build $(BUILD) -j $(JOBS) --target velmora-cli velmora-centro velmora-solucion
	WINEPREFIX=$(WIN_DIR)/velmora/wine WINEDEBUG=-all wineboot --init
	cd $(WIN_BUILD)/velmora && ctest --output-on-failure -j $(JOBS)
	./scripts/windows-differential $(BUILD) $(WIN_BUILD)/velmora

# The package from the build's programs (scripts/deb).
deb: configure
	JOBS=$(JOBS) ./scripts/deb $(BUILD) $(DEB_DIR)

# The package checked with lintian, installed on this machine with apt, and
# its programs tried from PATH (scripts/deb-check).
test-deb: deb
	cmake --build $(BUILD) -j $(JOBS) --target velmora-solucion
	./scripts/deb-check $(BUILD) $(DEB_DIR)

test-sanitized:
	cmake -S . -B $(ASAN_BUILD) -DVELMORA_SANITIZE=ON -DVELMORA_BUILD_GUI=OFF -DVELMORA_BUILD_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

demo: build
	./scripts/demo $(BUILD)

# The speed record: velmora-cli against its floor, as whole processes, from
# a Release build of its own; rewrites bench/RESULTS.md.
bench: deps
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_GUI=OFF $(CMAKE_FLAGS)
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target velmora-cli velmora-centro velmora-solucion velmora-floor
	./scripts/bench-record $(BENCH_BUILD) --write bench/RESULTS.md

screenshots: configure windows
	WIN_BUILD=$(WIN_BUILD)/velmora ./scripts/screenshots $(BUILD)

# The crash harness at length: velmora-cli killed at many more random
# moments, and many more rounds of two runs at once in one folder.
CRASH_KILLS ?= 1000
CRASH_ROUNDS ?= 100
crash:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target velmora-cli velmora_fault_tests
	VELMORA_CRASH_MUERTES=$(CRASH_KILLS) VELMORA_CRASH_RONDAS=$(CRASH_ROUNDS) \
	  $(BUILD)/tests/velmora_fault_tests --gtest_filter='*Muerte*:DosConversionesALaVez.*'

fuzz:
	FUZZ_SECONDS=$(FUZZ_SECONDS) ./scripts/fuzz

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(WIN_BUILD) $(WIN_ZIP) $(DEB_DIR)/velmora_*.deb
