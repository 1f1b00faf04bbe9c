/*
 * Draws a bar whose fill width is the share current/max and whose caption gives both amounts. The
 * float and BFN overloads each work out the share and the two texts, then pass them to the third
 * overload, which does the drawing. The type and the name flag only shape what that overload
 * writes.
 */
#include "UI/Library/DataBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "Misc/LocalizeUtil.h"
#include "engine/ui/Template.h"

namespace Tolvane::UI::Library {

using ::Enums::UI::BarNameEnum;

namespace {

// The general number format: 7 significant digits, whole numbers without a decimal point.
std::string General(float v) {
    char buf[32];
    // 1500 gives "1500" and 0.5 gives "0.5", but 12345678 needs more than 7 digits and gives
    // "1.234568E+07".
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(v));
    return buf;
}

[[noreturn]] void OutOfRange(BarNameEnum value) {
    throw std::out_of_range("DataBar: no bar kind " + std::to_string(static_cast<int>(value)));
}

}  // namespace

DataBar::DataBar() {
    auto instance = engine::ui::Template::Load("DataBar")->Instantiate();
    instance->Style().SetFlexGrow(1);
    instance->SetPickingMode(engine::ui::PickingMode::Ignore);
    auto* added = AddDirect(std::move(instance));
    barUI = added->Q("DataBar");
    barText = added->Q<engine::ui::Label>("DataBarText");
    // Checked once here, so the other methods use both pointers without a test.
    if (!barUI || !barText) throw std::runtime_error("ui/DataBar.xml lacks \"DataBar\" or \"DataBarText\"");
}

void DataBar::SetDataType(BarNameEnum value) {
    dataType = value;
    SetName(::Enums::UI::ToString(value));
    switch (value) {
        case BarNameEnum::Energy:
            barUI->AddClass(energyBarUss);
            return;
        case BarNameEnum::Exp:
            barUI->AddClass(expBarUss);
            return;
    }
    OutOfRange(value);
}

void DataBar::SetProgress(float current, float max) {
    // A max of zero is left to the text overload: 0/0 draws an empty bar, 5/0 is infinite and
    // draws a full one.
    SetProgress(current / max, General(current), General(max));
}

void DataBar::SetProgress(const ::BFN& current, const ::BFN& max) {
    // Only the quotient becomes a float, so the amounts themselves need not fit one.
    SetProgress(static_cast<float>(current / max), current.ToString(), max.ToString());
}

void DataBar::SetProgress(float fraction, std::string_view currentText, std::string_view maxText) {
    // A negative or undefined share (0/0) draws an empty bar rather than a broken width.
    const float share = std::isnan(fraction) ? 0.f : std::clamp(fraction, 0.f, 1.f);
    // 30 of 120 gives 25 percent. Only the width is clamped: 150 of 120 draws a full bar and still
    // reads "150/120".
    barUI->Style().SetWidth(engine::ui::Length::Percent(share * 100));
    std::string caption;
    if (showTypeName) {
        const Misc::LocalizePhrase* phrase = nullptr;
        switch (dataType) {
            case BarNameEnum::Energy:
                phrase = &Misc::LocalizeUtil::Energy();
                break;
            case BarNameEnum::Exp:
                phrase = &Misc::LocalizeUtil::EXP();
                break;
        }
        if (!phrase) OutOfRange(dataType);
        caption = phrase->Translate().value_or(phrase->Name()) + "：";  // full width beside Chinese
    }
    caption.append(currentText).append("/").append(maxText);
    barText->SetText(caption);
}

void DataBar::ApplyAttributes(const engine::ui::Attributes& a) {
    SetDataType(static_cast<BarNameEnum>(a.GetEnum("data-type", Cfg::EnumNames<BarNameEnum>, 0)));
    // Sets the flag without redrawing; the caption follows at the next SetProgress.
    SetShowTypeName(a.GetBool("show-type-name", false));
}

}  // namespace Tolvane::UI::Library
