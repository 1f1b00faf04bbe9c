#pragma once

#include <string>

#include "engine/ui/BaseField.h"
#include "engine/ui/TextElement.h"

namespace engine::ui {

// A one-line text input. Children placed in a document (buttons) sit after the input box.
// Focus starts text input; typing replaces a selection; Ctrl+V pastes, Ctrl+C copies,
// Ctrl+A selects all.
class TextField : public BaseField<std::string> {
public:
    static inline const TypeInfo kType{"TextField", &Element::kType};
    const TypeInfo& Type() const override { return kType; }

    TextField();
    void SetSelectAllOnFocus(bool on) { selectAllOnFocus_ = on; }
    bool SelectAllOnFocus() const { return selectAllOnFocus_; }
    void SelectAll();
    bool AllSelected() const { return allSelected_ && !value_.empty(); }
    void Paste();
    void SetMaxLength(int n) { maxLength_ = n; }
    Label& TextInput() { return *input_; }

    void ApplyAttributes(const Attributes& a) override;
    bool OnTextInput(std::string_view text) override;
    bool OnKey(const SDL_KeyboardEvent& key) override;

protected:
    void OnValueChanged() override;
    void OnFocusChanged(bool focused) override;
    void Insert(std::string_view text);

    Label* input_;
    ScheduledItem* caret_;
    bool caretOn_ = false;
    bool selectAllOnFocus_ = false, allSelected_ = false;
    int maxLength_ = -1;
};

}  // namespace engine::ui
