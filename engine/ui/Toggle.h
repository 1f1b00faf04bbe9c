#pragma once

#include "engine/ui/BaseField.h"
#include "engine/ui/TextElement.h"

namespace engine::ui {

// A check box with a caption; a tap flips its value. Matches :checked while on.
class Toggle : public BaseField<bool> {
public:
    static inline const TypeInfo kType{"Toggle", &Element::kType};
    const TypeInfo& Type() const override { return kType; }

    Toggle();
    void SetText(std::string_view text) { label_->SetText(text); }
    const std::string& Text() const { return label_->Text(); }

    void ApplyAttributes(const Attributes& a) override;
    bool HandlesPointer() const override { return true; }
    void OnPointerUp(PointerEvent&, bool inside) override;

protected:
    void OnValueChanged() override;
    virtual void OnTap() { SetValue(!Value()); }

    Element* checkmark_;
    Label* label_;
};

}  // namespace engine::ui
