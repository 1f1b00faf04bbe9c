#include <benchmark/benchmark.h>

#include "engine/text/TextBlock.h"
#include "engine/text/TextSystem.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace {

using engine::text::TextBlock;
using engine::text::TextSystem;

const std::vector<std::string>& Descriptions() {
    static const std::vector<std::string> texts = {
        "<size=110%><b><#00CC00>精良长剑</color></b></size>\n伤害:1.5K\n+<b>12%</b> 攻击伤害\n-<b>5%</b> "
        "升级花费",
        "<size=70%>升级装备</size>\n<sprite=0>12.5M\n<sprite=1>+3.2K",
        "在<b>30</b>秒内，增加<b>100%</b> 点击伤害",
        "<#d99857><size=110%><b>古老神器</b></size></color>\n<line-height=120%><size=90%><#444444>12级</"
        "color>"
        "</size></line-height>\n+<b>25%</b> 全部伤害",
        "合成10枚<sprite=7>\n（100枚<sprite=6>合成1枚<sprite=7>）",
    };
    return texts;
}

// Laying out a changed label: the measurement cache is warm, as it is after the first frames.
void LayoutChangedLabel(benchmark::State& state) {
    TextSystem& system = TextSystem::Shared();
    std::size_t i = 0;
    for (auto _ : state) {
        TextBlock block(&system);
        block.SetText(Descriptions()[i++ % Descriptions().size()]);
        block.SetWidth(420);
        benchmark::DoNotOptimize(block.Layout().height);
    }
}
BENCHMARK(LayoutChangedLabel);

// An unbroken word cut into many lines (args: characters, layout width): linear in the word's length.
void LayoutUnbrokenWord(benchmark::State& state) {
    TextSystem& system = TextSystem::Shared();
    const std::string word(static_cast<std::size_t>(state.range(0)), 'm');
    for (auto _ : state) {
        TextBlock block(&system);
        block.SetText(word);
        block.SetWidth(static_cast<float>(state.range(1)));
        benchmark::DoNotOptimize(block.Layout().height);
    }
}
BENCHMARK(LayoutUnbrokenWord)->Args({16000, 1})->Args({4000, 900})->Unit(benchmark::kMillisecond);

// Measuring an unchanged label again: what a relayout of the screen costs per label.
void MeasureUnchangedLabel(benchmark::State& state) {
    TextBlock block(&TextSystem::Shared());
    block.SetText(Descriptions()[0]);
    for (auto _ : state)
        benchmark::DoNotOptimize(block.Measure(420));
}
BENCHMARK(MeasureUnchangedLabel);

// Parsing, layout and rasterisation of a new label into its texture.
void RasteriseLabel(benchmark::State& state) {
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, 512, 512, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(canvas);
    std::size_t i = 0;
    for (auto _ : state) {
        TextBlock block(&TextSystem::Shared());
        block.SetText(Descriptions()[i++ % Descriptions().size()]);
        block.SetWidth(420);
        benchmark::DoNotOptimize(block.Texture(renderer));
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(canvas);
}
BENCHMARK(RasteriseLabel);

}  // namespace

BENCHMARK_MAIN();
