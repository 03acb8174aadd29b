// The test command runs every benchmark program once as a smoke test (bench/smoke.sh sets
// ZELQO_BENCH_SMOKE): it must start, run its smallest benchmarks once and check what it checks
// within seconds, under the sanitizers too. There a benchmark takes a tiny size and one pass
// where its own are large; its figures then mean nothing.
//
//   BENCHMARK(BM_Grid)->Arg(SmokeOr(2000, 200))->Arg(20000)->Iterations(SmokeOr(5, 1));
#pragma once

#include <cstdint>
#include <cstdlib>

namespace zelqo::bench {

inline bool Smoke() {
  static const bool smoke = std::getenv("ZELQO_BENCH_SMOKE") != nullptr;
  return smoke;
}

// full, or small in a smoke run.
inline int64_t SmokeOr(int64_t full, int64_t small) { return Smoke() ? small : full; }

}  // namespace zelqo::bench
