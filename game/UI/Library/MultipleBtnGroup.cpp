/*
 * Runs a radio-style row of multiplier buttons whose values come from the button names in the
 * template. The constructor fills multipleButtons and multiples in step, so one index serves both,
 * and checkIndex picks the current pair. Clicks go through CheckedMultiple, which moves the
 * checked class and then tells the listener; SetEnableNextMultiple rewrites just the last pair.
 */
#include "UI/Library/MultipleBtnGroup.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "engine/ui/Attributes.h"
#include "engine/ui/Template.h"

namespace Tolvane::UI::Library {

namespace {

constexpr std::int32_t kLastFixedMultiple = 1000;

// Parses what follows the prefix, so "MultipleBtn100" gives 100. The caller must have checked the
// prefix, since it is cut off by length alone.
std::int32_t MultipleOf(const std::string& name) {
    std::string_view digits(name);
    digits.remove_prefix(MultipleBtnGroup::multipleBtnNamePrefix.size());
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end check rejects trailing characters: "MultipleBtn10x" parses 10 but stops early and
    // throws. A bare prefix or a number too large for 32 bits sets the error instead.
    if (error != std::errc() || end != digits.data() + digits.size())
        throw std::runtime_error("ui/MultipleBtnGroup.xml: button \"" + name + "\" has no multiple in its name");
    return value;
}

}  // namespace

MultipleBtnGroup::MultipleBtnGroup() {
    auto instance = engine::ui::Template::Load("MultipleBtnGroup")->Instantiate();
    instance->SetPickingMode(engine::ui::PickingMode::Ignore);
    auto* added = AddDirect(std::move(instance));
    multipleButtons = added->QueryAll<engine::ui::Button>({}, multipleBtnUss);
    if (multipleButtons.empty()) throw std::runtime_error("ui/MultipleBtnGroup.xml has no multiplier button");
    for (std::size_t i = 0; i < multipleButtons.size(); ++i) {
        if (!multipleButtons[i]->Name().starts_with(multipleBtnNamePrefix))
            throw std::runtime_error("ui/MultipleBtnGroup.xml: a multiplier button named \"" +
                                     multipleButtons[i]->Name() + "\"");
        multiples.push_back(MultipleOf(multipleButtons[i]->Name()));
        const int index = static_cast<int>(i);
        // Captures the index rather than the multiple, so the click still fits after
        // SetEnableNextMultiple changes the last value.
        multipleButtons[i]->SetClickAction([this, index] { CheckedMultiple(index); });
    }
    // Marks the first button to match checkIndex, which starts at 0, whatever the template had
    // checked.
    for (std::size_t i = 0; i < multipleButtons.size(); ++i)
        multipleButtons[i]->EnableClass(checkedUss, i == 0);
}

void MultipleBtnGroup::CheckedMultiple(int index) {
    // Choosing the current button again is ignored, so the listener runs only on a real change.
    if (index == checkIndex || index < 0 || static_cast<std::size_t>(index) >= multipleButtons.size()) return;
    multipleButtons[static_cast<std::size_t>(checkIndex)]->RemoveClass(checkedUss);
    multipleButtons[static_cast<std::size_t>(index)]->AddClass(checkedUss);
    // Updated before the listener runs, so GetCheckedMultiple already returns the new value inside
    // it.
    checkIndex = index;
    if (checkAction) checkAction();
}

// Changes the last button's text and value together, overriding the number from its name. The
// selection stays where it is and checkAction is not run.
void MultipleBtnGroup::SetEnableNextMultiple(bool value) {
    enableNextMultiple = value;
    engine::ui::Button* last = multipleButtons.back();
    last->SetText(value ? "突破" : std::to_string(kLastFixedMultiple));
    multiples.back() = value ? 0 : kLastFixedMultiple;
}

void MultipleBtnGroup::ApplyAttributes(const engine::ui::Attributes& a) {
    SetEnableNextMultiple(a.GetBool("enableNextMultiple", false));
}

}  // namespace Tolvane::UI::Library
