#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "Misc/BFN.h"

// Each BFN benchmark has a twin on plain doubles running the same loop over the same values, so
// the ratio of the two is the cost of the big number.
namespace {

constexpr std::size_t kCount = 1024;

std::vector<double> Doubles(unsigned seed) {
    std::mt19937_64 rng(seed);
    // Game quantities spread evenly over their orders of magnitude.
    std::uniform_real_distribution<double> decades(0, 60);
    std::vector<double> values(kCount);
    for (auto& v : values)
        v = std::pow(10.0, decades(rng));
    return values;
}

std::vector<BFN> Numbers(unsigned seed) {
    std::vector<BFN> numbers;
    for (double v : Doubles(seed))
        numbers.push_back(BFN(v));
    return numbers;
}

template <typename T, typename Op>
void RunPairs(benchmark::State& state, const std::vector<T>& a, const std::vector<T>& b, Op op) {
    for (auto _ : state) {
        for (std::size_t i = 0; i < kCount; ++i) {
            auto r = op(a[i], b[i]);
            benchmark::DoNotOptimize(r);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCount));
}

void BM_DoubleAdd(benchmark::State& state) {
    RunPairs(state, Doubles(1), Doubles(2), [](double x, double y) { return x + y; });
}
void BM_BFNAdd(benchmark::State& state) {
    RunPairs(state, Numbers(1), Numbers(2), [](const BFN& x, const BFN& y) { return x + y; });
}
void BM_DoubleMultiply(benchmark::State& state) {
    RunPairs(state, Doubles(1), Doubles(2), [](double x, double y) { return x * y; });
}
void BM_BFNMultiply(benchmark::State& state) {
    RunPairs(state, Numbers(1), Numbers(2), [](const BFN& x, const BFN& y) { return x * y; });
}
void BM_DoubleCompare(benchmark::State& state) {
    RunPairs(state, Doubles(1), Doubles(2), [](double x, double y) { return x < y; });
}
void BM_BFNCompare(benchmark::State& state) {
    RunPairs(state, Numbers(1), Numbers(2), [](const BFN& x, const BFN& y) { return x < y; });
}

void BM_DoubleToString(benchmark::State& state) {
    auto values = Doubles(3);
    for (auto _ : state) {
        for (double v : values) {
            char buf[32];
            auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
            std::string text(buf, end);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCount));
}
void BM_BFNToString(benchmark::State& state) {
    auto numbers = Numbers(3);
    for (auto _ : state) {
        for (const BFN& n : numbers) {
            std::string text = n.ToString();
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCount));
}

BENCHMARK(BM_DoubleAdd);
BENCHMARK(BM_BFNAdd);
BENCHMARK(BM_DoubleMultiply);
BENCHMARK(BM_BFNMultiply);
BENCHMARK(BM_DoubleCompare);
BENCHMARK(BM_BFNCompare);
BENCHMARK(BM_DoubleToString);
BENCHMARK(BM_BFNToString);

}  // namespace

BENCHMARK_MAIN();
