// The UI toolkit on a full-screen document: 400 elements, 60 labels of mixed Chinese rich text.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/text/TextSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/TextElement.h"

using namespace engine::ui;

namespace {

// The .compact rules are descendant selectors, so one class on the screen element changes the size
// of the header, the rows and their icons. The .row rule takes half the list's width, and its
// wrapping parent starts new lines as needed.
constexpr const char* kSheet = R"css(
.screen { flex-grow: 1; padding: 24px; background-color: #1b2233; }
.header { height: 120px; flex-direction: row; align-items: center; justify-content: space-between; }
.header__title { font-size: 48px; color: #ffe9b0; }
.list { flex-grow: 1; flex-direction: row; flex-wrap: wrap; }
.row { width: 50%; height: 150px; flex-direction: row; align-items: center; padding: 8px; margin-bottom: 8px;
       background-color: #2a3450; border-radius: 12px; transition: background-color 0.2s; }
.row__icon { width: 96px; height: 96px; border-radius: 8px; background-color: #46557a; }
.row__text { flex-grow: 1; flex-shrink: 1; padding: 0 12px; }
.row__label { font-size: 26px; color: #f4f4f4; }
.row__label--sub { font-size: 22px; color: #aab4cc; }
.row__button { width: 120px; height: 72px; border-radius: 16px; background-color: #e0a030; align-items: center; justify-content: center; }
.row__button:disabled { background-color: #666666; }
.row__dot { position: absolute; top: 4px; right: 4px; width: 20px; height: 20px; border-radius: 10px; background-color: #ff3b30; }
.row__deco { width: 6px; height: 60%; background-color: #ffffff; opacity: 0.2; }
.compact .row { height: 120px; padding: 4px; }
.compact .row__icon { width: 72px; height: 72px; }
.compact .header { height: 90px; }
.wide .row { width: 100%; }
)css";

// Picked by row index modulo 5. They mix tags, sprites and plain text in Chinese and Latin, so
// both short and wrapping labels occur.
const char* kTexts[] = {
    "<b>烈焰之剑</b> <size=80%><#ffcc00>等级 12</color></size><br>伤害 +<sprite=1>1.25m，暴击率提升",
    "可用魂每个提升10%伤害，可以升级和召唤神器",
    "<i>存储魂</i>，打败敌人后获得，<#88ddff>转生后</color>会变为可用魂",
    "<size=120%>钻石</size> <sprite=5>350，用于商城购买商品或者购买、升级英雄",
    "能量值，点击攻击和使用技能会消耗，自动攻击可以恢复。Energy 40/120",
};

// Builds the element tree all the benchmarks here share and brings it to a settled first layout.
// The element and label counts are kept by hand beside each Make call, so a change to the tree
// needs a matching change to them.
struct Document {
    Panel panel{1080, 1920};
    // Points into the panel's tree, so it is usable only while the panel lives.
    Element* screen;
    int elements = 0, labels = 0;

    Document() {
        panel.AddStyleSheet(std::make_shared<const StyleSheet>(StyleSheet::Parse(kSheet, "bench.css")));
        screen = panel.Root().Make<Element>();
        screen->AddClass("screen");
        auto* header = screen->Make<Element>();
        header->AddClass("header");
        auto* title = header->Make<Label>("<b>主界面</b> 第 128 关");
        title->AddClass("header__title");
        header->Make<Button>("设置")->AddClass("row__button");
        auto* list = screen->Make<Element>();
        list->AddClass("list");
        elements = 6;
        labels = 1;
        // The limit is tested once per row, so the tally can pass it. Even rows add 8 elements and
        // odd ones 7 until row 38 brings the labels to 60 and the tally to 299. Seventeen rows of
        // 6 without labels follow, ending at 401 elements in 56 rows.
        for (int i = 0; elements < 400; ++i) {
            auto* row = list->Make<Element>();
            row->AddClass("row");
            row->Make<Element>()->AddClass("row__icon");
            row->Make<Element>()->AddClass("row__deco");
            auto* text = row->Make<Element>();
            text->AddClass("row__text");
            elements += 4;
            if (labels < 60) {
                text->Make<Label>(kTexts[i % 5])->AddClass("row__label");
                ++labels, ++elements;
            }
            // The label limit is tested again because the label just above may have been the last
            // one allowed.
            if (labels < 60 && i % 2 == 0) {
                auto* sub = text->Make<Label>(kTexts[(i + 2) % 5]);
                sub->AddClass("row__label");
                sub->AddClass("row__label--sub");
                ++labels, ++elements;
            }
            auto* button = row->Make<Button>();
            button->AddClass("row__button");
            // Rows 0, 3, 6 and so on get a disabled button, so the :disabled rule takes part in
            // style resolution.
            button->SetEnabled(i % 3 != 0);
            button->Make<Element>()->AddClass("row__dot");
            elements += 2;
        }
        // Does the first styling and layout here, outside any timed loop and before the callers
        // take their snapshot of the statistics.
        panel.Update(0);
    }
};

// Turns the panel's running totals into means per iteration by subtracting the snapshot. Call it
// after the timed loop, when the iteration count is final. The snapshot must be a copy, as the
// callers make it, because the totals go on rising in the panel.
void SetCounters(benchmark::State& state, const Document& doc, const PanelStats& before) {
    const auto& after = doc.panel.Stats();
    const double n = static_cast<double>(state.iterations());
    state.counters["elements"] = doc.elements;
    state.counters["labels"] = doc.labels;
    state.counters["styles/iter"] = static_cast<double>(after.stylesResolved - before.stylesResolved) / n;
    state.counters["layouts/iter"] = static_cast<double>(after.layoutPasses - before.layoutPasses) / n;
    state.counters["text/iter"] = static_cast<double>(after.textMeasures - before.textMeasures) / n;
}

// Style resolution of every element and a full relayout, after a class change on the root.
void BM_RestyleAndRelayoutAfterRootClassChange(benchmark::State& state) {
    Document doc;
    doc.screen->ToggleClass("compact");  // warm the text measure caches at both widths
    doc.panel.Update(0);
    const PanelStats before = doc.panel.Stats();
    for (auto _ : state) {
        // The warm-up left the class on, so the first pass removes it and the next adds it again.
        // Each pass is therefore a real change.
        doc.screen->ToggleClass("compact");
        doc.panel.Refresh();
    }
    SetCounters(state, doc, before);
}
BENCHMARK(BM_RestyleAndRelayoutAfterRootClassChange)->Unit(benchmark::kMicrosecond);

// A relayout that also changes every label's width, so text is laid out again.
void BM_RelayoutWithNewTextWidths(benchmark::State& state) {
    Document doc;
    const PanelStats before = doc.panel.Stats();
    int width = 0;
    for (auto _ : state) {
        // Cycles through widths 1000 to 1079 and back to 1000, so each pass differs from the one
        // before it, and the first differs from the initial 1080. After 80 passes the same widths
        // return.
        doc.panel.SetSize(1000 + static_cast<float>(width++ % 80), 1920);
        doc.panel.Refresh();
    }
    SetCounters(state, doc, before);
}
BENCHMARK(BM_RelayoutWithNewTextWidths)->Unit(benchmark::kMicrosecond);

// A frame in which nothing changed: no style, layout or text work.
void BM_FrameWithNothingChanged(benchmark::State& state) {
    Document doc;
    const PanelStats before = doc.panel.Stats();
    for (auto _ : state)
        doc.panel.Update(1.f / 60);
    SetCounters(state, doc, before);
}
BENCHMARK(BM_FrameWithNothingChanged)->Unit(benchmark::kMicrosecond);

// Drawing the whole document on the software renderer (textures cached after the first frame).
void BM_DrawSoftware(benchmark::State& state) {
    Document doc;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        // The inner block ends the Renderer's life while the SDL renderer it was built on still
        // exists.
        Renderer renderer(sdl);
        // An untimed draw, so the loop doesn't include making the textures.
        renderer.Draw(doc.panel);
        for (auto _ : state)
            renderer.Draw(doc.panel);
    }
    // The teardown order matters: the shared text system is reset before the SDL renderer goes,
    // and the surface is freed last because the software renderer draws into it.
    engine::text::TextSystem::ResetShared();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_DrawSoftware)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
