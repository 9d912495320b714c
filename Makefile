# make run    build and start the game
# make test   build with sanitizers and run every test
# make bench  build optimised and run the benchmarks, then time the statistics dialogs from
#             outside the program as the player waits (bench/outside-wait.py; skipped with a
#             note where there is no Xvfb or no X development files)

JOBS ?= $(shell nproc)
CMAKE_GEN := -G Ninja

.PHONY: run test bench bootstrap build clean

bootstrap:
	@./scripts/bootstrap

build: bootstrap
	@cmake -S . -B build/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_TESTS=OFF >/dev/null
	@cmake --build build/release -j $(JOBS)

run: build
	./build/release/bin/orvane

test: bootstrap
	@cmake -S . -B build/test $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DORVANE_SANITIZE=ON >/dev/null
	@cmake --build build/test -j $(JOBS)
	@cd build/test && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: bootstrap
	@cmake -S . -B build/bench $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DORVANE_TESTS=OFF -DORVANE_BENCH=ON >/dev/null
	@cmake --build build/bench -j $(JOBS)
	@set -e; for b in build/bench/bin/bench_*; do [ -x "$$b" ] || continue; echo "== $$b"; "$$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done
	@if command -v python3 >/dev/null; then python3 bench/outside-wait.py build/bench; else echo "outside-wait: not timed, needs python3"; fi

clean:
	rm -rf build
