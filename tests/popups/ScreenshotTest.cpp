/*
 * Renders the shared popups into two PNG files in the system's temporary folder and checks a few
 * pixels and layout sizes. Each test shows its popups, steps the fixture's clock until they have
 * settled, paints a backdrop on a Canvas and lets Save draw the UI panel over it. Pixel checks
 * read the canvas after Save, while layout checks ask the live elements for their bounds. The
 * pictures themselves are not compared with stored ones.
 */
#include "popups/PopupTestSupport.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "UI/Const/SpriteText.h"
#include "UI/Library/DataBar.h"
#include "UI/Library/DataLabel.h"
#include "UI/Library/Modal.h"
#include "engine/render/Image.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/Template.h"
#include "engine/ui/UIDocument.h"
#include "support/HeadlessCanvas.h"

namespace {

// A HUD strip over the battle field: the values the main screen shows, and its two bars.
constexpr const char* kHud = R"(
<Document>
    <Style src="Theme"/>
    <Element style="position: absolute; left: 0; right: 0; top: 0; padding: 40px 40px 28px 40px;
                    background-color: rgba(12, 9, 18, 0.82); border-bottom-width: 3px; border-color: #5b4a74;">
        <Element style="flex-direction: row; justify-content: space-between; margin-bottom: 24px;">
            <DataLabel data-type="MoneyLabel" class="t-lead" style="font-weight: bold;"/>
            <DataLabel data-type="DiamondLabel" class="t-lead" style="font-weight: bold;"/>
            <DataLabel data-type="LvLabel" class="t-lead t-gold" style="font-weight: bold;"/>
        </Element>
        <Element style="flex-direction: row;">
            <Element style="flex-grow: 1; flex-direction: row; margin-right: 24px;">
                <DataBar data-type="Energy" show-type-name="true" style="flex-grow: 1;"/>
            </Element>
            <Element style="flex-grow: 1; flex-direction: row;">
                <DataBar data-type="Exp" show-type-name="true" style="flex-grow: 1;"/>
            </Element>
        </Element>
    </Element>
</Document>)";

// An icon of the text atlas, standing in for item art.
engine::Sprite AtlasIcon(int column, int row) {
    // Decoded on the first call and kept for the rest of the run, so the sprites share one image
    // and differ only in their rectangle.
    static const auto sheet =
        engine::Image::Decode(engine::Resources::ReadBytes("text/icons.png"), "text/icons");
    engine::Sprite sprite;
    sprite.image = sheet;
    // Cells are 128 pixels square: AtlasIcon(1, 0) takes the cell at x = 128, y = 0.
    sprite.rect = {column * 128, row * 128, 128, 128};
    return sprite;
}

// A 1080 by 1920 drawing target. Call PaintScene before Save, because Save draws the panel over
// whatever is already there and PaintScene would cover it.
struct Canvas : HeadlessCanvas {
    Canvas() : HeadlessCanvas(1080, 1920) {}
    // An empty scene: dusk sky over a dark field.
    void PaintScene() {
        // One horizontal line per row. The sky darkens as t grows: row 0 is (52, 58, 96), and at
        // row 960, where t is 0.5, it is (42, 47, 81). Rows from 1241 down are a flat (34, 46,
        // 38).
        for (int y = 0; y < 1920; ++y) {
            const float t = static_cast<float>(y) / 1920;
            const bool ground = y > 1240;
            SDL_SetRenderDrawColor(Sdl(), static_cast<Uint8>(ground ? 34 : 52 - 20 * t),
                                   static_cast<Uint8>(ground ? 46 : 58 - 22 * t),
                                   static_cast<Uint8>(ground ? 38 : 96 - 30 * t), 255);
            // SDL includes both end points, so 1079 is the last column of a 1080-pixel row.
            SDL_RenderDrawLine(Sdl(), 0, y, 1079, y);
        }
    }
    // Draws the panel, writes the picture and returns its path. The path is returned even when
    // writing fails.
    std::filesystem::path Save(const char* name) {
        {
            // The inner block ends the renderer's life before the surface is written out.
            // Presenting carries out any drawing SDL still has queued, so the PNG and later pixel
            // reads see the finished picture.
            engine::ui::Renderer renderer(Sdl());
            renderer.Draw(engine::ui::UISystem::GetPanel());
            SDL_RenderPresent(Sdl());
        }
        const auto file = std::filesystem::temp_directory_path() / name;
        // ADD_FAILURE marks the test as failed without leaving the function, so the pixel checks
        // in the caller still run.
        if (IMG_SavePNG(surface.get(), file.string().c_str()) != 0) ADD_FAILURE() << IMG_GetError();
        std::printf("screenshot: %s\n", file.string().c_str());
        return file;
    }
};

}  // namespace

// Puts a confirm box and a toast over the HUD, then samples colours at points computed from the
// elements' own bounds, so the checks follow the layout if it moves.
TEST_F(PopupTest, SharedPopupsOverAnEmptySceneRenderToPng) {
    auto* hudObject = engine::GameObject::Create("Hud");
    auto hud = engine::ui::Template::Parse(kHud)->Instantiate();
    Tolvane::UI::Library::Base::AbsolutePositionVisualElement::SetFullScreen(*hud);
    // Taken before the move below empties hud; the later queries go through this pointer.
    auto* hudRoot = hud.get();
    engine::ui::UISystem::AddDocument(std::move(hud), 0);
    (void)hudObject;
    hudRoot->Q<Tolvane::UI::Library::DataLabel>("MoneyLabel")->SetMiddleText("12.45k");
    hudRoot->Q<Tolvane::UI::Library::DataLabel>("DiamondLabel")->SetMiddleText("320");
    hudRoot->Q<Tolvane::UI::Library::DataLabel>("LvLabel")->SetMiddleText("27");
    // 72 of 100 is the 0.72 share that the last check of this test measures on the drawn bar.
    hudRoot->Q<Tolvane::UI::Library::DataBar>("Energy")->SetProgress(72.f, 100.f);
    hudRoot->Q<Tolvane::UI::Library::DataBar>("Exp")->SetProgress(BFN(1800), BFN(4000));

    GlobalUI::MessageBox()->Confirm(
        "提示",
        std::string("确定要花费 ") + std::string(UI::Const::SpriteText::Money) +
            "<#e9b949>1.20k</color> 升级武器吗？<br>升级后伤害提高 <#7fe08a>15%</color>。",
        [] {});
    GlobalUI::MessageTip()->Show(*host,
                                 "已领取离线收益 " + std::string(UI::Const::SpriteText::Diamond) + "50", 3);
    // Twenty frames of 50 ms. The toast was given three seconds, so it is still up when the
    // picture is taken.
    Advance(1);

    Canvas canvas;
    canvas.PaintScene();
    canvas.Save("tolvane_shared_popups.png");

    // The box's body sits in the middle over the darkened scene; the confirm button is gold.
    const auto box = GlobalUI::MessageBox()->GetModal().Box().WorldBound();
    const SDL_Color body = canvas.At(static_cast<int>(box.x + 20), static_cast<int>(box.y + box.height / 2));
    // The tolerance of 8 allows red from 30 to 46 and, in the next check, blue from 43 to 59.
    EXPECT_NEAR(body.r, 0x26, 8);
    EXPECT_NEAR(body.b, 0x33, 8);
    const auto confirm = GlobalUI::MessageBox()->BtnConfirm().WorldBound();
    const SDL_Color gold =
        canvas.At(static_cast<int>(confirm.x + 30), static_cast<int>(confirm.y + confirm.height / 2));
    EXPECT_GT(gold.r, 200);
    EXPECT_LT(gold.b, 120);
    // Row 1600 lies in the field, which PaintScene painted with green 46, so a lower value shows
    // that something dark was drawn over it.
    EXPECT_LT(canvas.At(10, 1600).g, 46) << "the mask darkens the field";
    const auto energy = hudRoot->Q<Tolvane::UI::Library::DataBar>("Energy")->BarUI().WorldBound();
    // Compares the filled part with the whole bar, so the result does not depend on the bar's
    // absolute width; 0.69 to 0.75 passes.
    EXPECT_NEAR(energy.width / hudRoot->Q<Tolvane::UI::Library::DataBar>("Energy")->WorldBound().width, 0.72,
                0.03);
}

// Covers the result dialog, area banner, enemy notice and tooltip in one picture.
TEST_F(PopupTest, ResultDialogBannerNoticeAndTooltipRenderToPng) {
    GlobalUI::ItemDialog()->Show(
        "召唤神器", "烈焰之心", "<b>暴击伤害</b> +25%<br>所有伤害 <#7fe08a>+8%</color>", AtlasIcon(1, 0),
        false, [] {}, [] {});
    GlobalUI::ItemDialog()->RefreshBtn().SetText(std::string(UI::Const::SpriteText::AD) + "重新召唤");
    GlobalUI::AreaTip()->Show(*host, "首领区域 第 25 关", 2);
    GlobalUI::EnemyTip()->Show(*host, "首领恢复了生命，计时重新开始！", 3);
    auto& panel = Panel();
    GlobalUI::Tooltip()->Show({120, 1560, 150, 150}, panel.Root(), "金币", "击败敌人获得，用于升级装备。");
    // A notice takes one second to type itself out, so 1.2 seconds lets the full text appear,
    // while the banner's two seconds are not yet over.
    Advance(1.2f);

    Canvas canvas;
    canvas.PaintScene();
    canvas.Save("tolvane_result_popups.png");
    const auto img = GlobalUI::ItemDialog()->ItemImg().WorldBound();
    // The icon's source cell is 128 pixels wide, so this also requires the dialog to show it
    // enlarged.
    EXPECT_GT(img.width, 150);
    EXPECT_EQ(GlobalUI::EnemyTip()->ContentLabel().Text(), "首领恢复了生命，计时重新开始！");
}
