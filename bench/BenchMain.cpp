#include <benchmark/benchmark.h>

// The one main of nightguard_bench; each bench/*.cpp registers its own benchmarks.
BENCHMARK_MAIN();
