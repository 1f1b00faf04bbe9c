#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "Cfg/Players/Artifact.h"
#include "Data/Model/EquipData.h"
#include "Misc/BFN.h"
#include "SystemModule/GameMethods/GameFormula.h"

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

// Every part of a result is made and kept, in registers: a whole BFN handed to DoNotOptimize would
// also be written to memory each time.
void Consume(bool r) { benchmark::DoNotOptimize(r); }
void Consume(double r) { benchmark::DoNotOptimize(r); }
void Consume(const BFN& r) {
    double c = r.coefficient;
    int64_t e = r.exponent;
    benchmark::DoNotOptimize(c);
    benchmark::DoNotOptimize(e);
}

// The operands are read through plain pointers: DoNotOptimize clobbers memory, and a vector's own
// pointer would be loaded again after every operation, a cost of the loop rather than of the
// operation (the peer's loop has none such).
template <typename T, typename Op>
void RunPairs(benchmark::State& state, const std::vector<T>& a, const std::vector<T>& b, Op op) {
    const T* x = a.data();
    const T* y = b.data();
    for (auto _ : state) {
        for (std::size_t i = 0; i < kCount; ++i) {
            Consume(op(x[i], y[i]));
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

// Every operand raised to the power: the cost must not grow with it.
void BM_BFNPow(benchmark::State& state) {
    auto numbers = Numbers(1);
    const int64_t power = state.range(0);
    for (auto _ : state) {
        for (const BFN& n : numbers) {
            BFN p = BFN::Pow(n, power);
            benchmark::DoNotOptimize(p);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCount));
}

// The formulas that raise a ratio to a level, an area or an advancement count, at small and at
// very large counts (the shipped constants).
void BM_EnemyHP(benchmark::State& state) {
    const int area = static_cast<int>(state.range(0));
    for (auto _ : state) {
        BFN hp = GameFormula::GetEnemyHP(area, BFN::ZERO);
        benchmark::DoNotOptimize(hp);
    }
}

void BM_EquipBasePrice(benchmark::State& state) {
    Data::Model::EquipData piece;
    piece.Part = Cfg::Equips::EquipPart::Ring;
    piece.Enhancement = static_cast<int>(state.range(0));
    for (auto _ : state) {
        BFN price = GameFormula::GetEquipBasePrice(piece);
        benchmark::DoNotOptimize(price);
    }
}

// The money and the damage of the level-up quote for 1000 levels.
void BM_EquipQuoteThousandLevels(benchmark::State& state) {
    Data::Model::EquipData piece;
    piece.Part = Cfg::Equips::EquipPart::Ring;
    piece.BasePrice = GameFormula::GetEquipBasePrice(piece);
    piece.BaseDamage = GameFormula::GetEquipBaseDamage(piece);
    piece.Level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        BFN money = GameFormula::GetEquipLvUpMoney(piece, 1000, 0.1f);
        BFN multiple;
        BFN damage = GameFormula::GetEquipLvUpDamage(piece, 1000, multiple);
        benchmark::DoNotOptimize(money);
        benchmark::DoNotOptimize(damage);
    }
}

void BM_ArtifactSoul(benchmark::State& state) {
    Cfg::Players::Artifact geometric;
    geometric.PriceBase = 1.2f;
    const int64_t level = state.range(0);
    for (auto _ : state) {
        BFN souls = GameFormula::GetArtifactLvUpSoul(level, geometric, 10);
        benchmark::DoNotOptimize(souls);
    }
}

BENCHMARK(BM_DoubleAdd);
BENCHMARK(BM_BFNAdd);
BENCHMARK(BM_DoubleMultiply);
BENCHMARK(BM_BFNMultiply);
BENCHMARK(BM_DoubleCompare);
BENCHMARK(BM_BFNCompare);
BENCHMARK(BM_DoubleToString);
BENCHMARK(BM_BFNToString);
BENCHMARK(BM_BFNPow)->Arg(10)->Arg(1000000)->Arg(10000000);
BENCHMARK(BM_EnemyHP)->Arg(10)->Arg(1000)->Arg(200000)->Arg(1000000)->Arg(2147483647);
BENCHMARK(BM_EquipBasePrice)->Arg(1)->Arg(1000);
BENCHMARK(BM_EquipQuoteThousandLevels)->Arg(10)->Arg(1000000);
BENCHMARK(BM_ArtifactSoul)->Arg(10)->Arg(10000000)->Arg(1000000000000000000);

// The operands of the benchmarks above as JSON, so that the peer benchmark (benchmarks/peer) runs
// the very same numbers.
void WriteValues(const char* path) {
    auto list = [](unsigned seed) {
        std::string out = "[";
        for (double v : Doubles(seed)) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.17g", v);
            out += (out.size() > 1 ? "," : "") + std::string(buf);
        }
        return out + "]";
    };
    std::ofstream(path) << "{\"a\":" << list(1) << ",\"b\":" << list(2) << ",\"text\":" << list(3)
                        << ",\"powers\":[10,1000000,10000000]}\n";
}

}  // namespace

int main(int argc, char** argv) {
    const char flag[] = "--values_out=";
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], flag, sizeof flag - 1) == 0)
            WriteValues(argv[i] + sizeof flag - 1);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
