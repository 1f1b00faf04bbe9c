#include "UI/Library/EnemyTip.h"

#include <cstdint>

#include "UI/Library/PopupSupport.h"

namespace Tolvane::UI::Library {

namespace {

// Byte length of the UTF-8 sequence that starts with lead.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// UTF-16 units of the text: the typing pace counts them, as the notices' authors did.
std::size_t Utf16Units(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size(); i += SequenceLength(static_cast<unsigned char>(text[i])))
        units += SequenceLength(static_cast<unsigned char>(text[i])) == 4 ? 2 : 1;
    return units;
}

}  // namespace

EnemyTip::EnemyTip() : AbsolutePositionVisualElement(kTemplate) {
    background = &detail::Part(*container, "EnemyTip", kTemplate);
    contentLabel = &detail::Part<engine::ui::Label>(*container, "EnemyTipContent", kTemplate);
    HideWidget();
}

EnemyTip::~EnemyTip() {
    engine::Routines::Stop(typing_);
}

void EnemyTip::Show(engine::Component& host, std::string_view text, float showTime) {
    if (typing_) engine::Routines::Stop(typing_);
    pendingHide_.Cancel();
    background->RemoveClass(hideUss);
    typing_ = host.StartRoutine(ShowRoutine(std::string(text), showTime));
}

engine::Routine EnemyTip::ShowRoutine(std::string text, float showTime) {
    const std::size_t units = Utf16Units(text);
    const float step = units > 0 ? 1.f / static_cast<float>(units) : 0.f;
    contentLabel->SetText("");
    ShowWidget();
    std::string typed;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        typed.append(text, i, n);
        i += n;
        contentLabel->SetText(typed);
        // A character outside the basic plane is two units, so it stays for two steps.
        co_await engine::WaitSeconds(n == 4 ? 2 * step : step);
    }
    co_await engine::WaitSeconds(showTime);
    background->AddClass(hideUss);
    pendingHide_.After(*background, [this] {
        HideWidget();
        background->RemoveClass(hideUss);
    });
    typing_ = {};
}

}  // namespace Tolvane::UI::Library
