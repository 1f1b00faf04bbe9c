#include "UI/Library/EnemyTip.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Time.h"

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
    const double step = units > 0 ? 1.0 / static_cast<double>(units) : 0.0;
    contentLabel->SetText("");
    ShowWidget();
    // Unit i is due i steps after the start. A frame may cover several steps, so the typing catches
    // up and the whole text takes one second at any frame rate.
    const double start = engine::Time::Elapsed();
    std::size_t pos = 0, typedUnits = 0;
    while (pos < text.size()) {
        const double elapsed = engine::Time::Elapsed() - start + 1e-6;
        while (pos < text.size() && static_cast<double>(typedUnits) * step <= elapsed) {
            const std::size_t n =
                std::min(SequenceLength(static_cast<unsigned char>(text[pos])), text.size() - pos);
            pos += n;
            typedUnits += n == 4 ? 2 : 1;
        }
        contentLabel->SetText(std::string_view(text).substr(0, pos));
        const double due = static_cast<double>(typedUnits) * step;
        co_await engine::WaitSeconds(static_cast<float>(due - (engine::Time::Elapsed() - start)));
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
