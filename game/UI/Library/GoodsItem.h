#pragma once

#include <functional>
#include <string_view>

#include "UI/Library/CustomVisualElement.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextElement.h"

namespace Tolvane::UI::Library {

// A cell of the shop: the goods' icon, name and description and the buy button with its price.
// Focus on the icon reports its rectangle (for a tooltip).
class GoodsItem : public CustomVisualElement {
public:
    static inline const engine::ui::TypeInfo kType{"GoodsItem", &CustomVisualElement::kType};
    const engine::ui::TypeInfo& Type() const override { return kType; }
    static constexpr std::string_view kTemplate = "GoodsItem";
    std::string_view visualTreeAssetPath() const override { return kTemplate; }

    GoodsItem();

    void SetName(std::string_view text) { nameUI->SetText(text); }
    void SetDesc(std::string_view text) { descUI->SetText(text); }
    void SetIcon(const engine::Sprite& image);
    const engine::Sprite& GetIcon() const { return icon; }
    void SetBtnText(std::string_view text) { buyBtnUI->SetText(text); }
    void SetBtnEnabled(bool enabled) { buyBtnUI->SetEnabled(enabled); }
    // Replaces the callback bound before.
    void SetBtnListener(std::function<void()> callback);
    void AddIconFocusEvent(std::function<void(engine::ui::Rect)> callback);
    void AddIconBlurEvent(std::function<void()> callback);

    engine::ui::Label& NameUI() const { return *nameUI; }
    engine::ui::Label& DescUI() const { return *descUI; }
    engine::ui::Element& IconUI() const { return *iconUI; }
    engine::ui::Button& BuyBtnUI() const { return *buyBtnUI; }

private:
    engine::ui::Label* nameUI;
    engine::ui::Element* iconUI;
    engine::ui::Button* buyBtnUI;
    engine::ui::Label* descUI;
    engine::Sprite icon;
    engine::ui::Signal<>::Id btnClickAction = 0;
};

}  // namespace Tolvane::UI::Library
