/*
 * Fills a buff's icon and time text into its template; the constructor finds both parts once and
 * the setters write straight to them.
 */
#include "UI/Library/BuffItem.h"

#include "UI/Library/PopupSupport.h"
#include "engine/ui/Attributes.h"

namespace Tolvane::UI::Library {

using detail::Part;

BuffItem::BuffItem() : CustomVisualElement(kTemplate) {
    buffIconUI = &Part(*container, "BuffIcon", kTemplate);
    buffTimeLabel = &Part<engine::ui::Label>(*container, "BuffTime", kTemplate);
}

void BuffItem::BuffTime(std::string_view text) {
    buffTime = text;
    buffTimeLabel->SetText(text);
}

void BuffItem::SetIcon(const engine::Sprite& sprite) {
    buffIconUI->Style().SetBackgroundImage(engine::ui::ImageRef::FromSprite(sprite));
}

void BuffItem::ApplyAttributes(const engine::ui::Attributes& a) {
    // Goes through the setter so the stored text and the label agree.
    BuffTime(a.GetString("buff-time"));
}

}  // namespace Tolvane::UI::Library
