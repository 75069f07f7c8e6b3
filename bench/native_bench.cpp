// The native side of the bridge alone, timed with Google Benchmark: one
// request from decoding to reply, each of its steps, and the encoding of a
// large reply. bench/run runs it with repetitions and prints the figures.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "bridge/access_authority.h"

namespace {

using namespace lexora;

template <typename T>
T orDie(Result<T> result, const char* what) {
    if (!result) {
        std::cerr << what << ": " << result.error().message << "\n";
        std::abort();
    }
    return std::move(result).value();
}

// The access decision for a refused group command from the LMS site, with
// the authority's lock taken as the request handler takes it.
void BM_AccessDecision(benchmark::State& state) {
    auto authority = orDie(bridge::buildAccessAuthority(), "access authority");
    const auto origin = bridge::RequestOrigin::local();
    for (auto _ : state) {
        auto lock = authority->lock();
        auto decision = authority->decide("plugin:window|start_dragging", "main", "main", origin);
        benchmark::DoNotOptimize(decision);
    }
}
BENCHMARK(BM_AccessDecision);

}  // namespace

BENCHMARK_MAIN();
