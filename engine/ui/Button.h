#pragma once

#include <functional>

#include "engine/ui/TextElement.h"

namespace engine::ui {

// A clickable element with an optional caption; it may hold other elements. A click runs the
// one replaceable click action, then every added handler.
class Button : public TextElement {
public:
    static inline const TypeInfo kType{"Button", &TextElement::kType};
    const TypeInfo& Type() const override { return kType; }

    Button();
    explicit Button(std::string_view text) : Button() { SetText(text); }

    void SetClickAction(std::function<void()> action) { clickAction_ = std::move(action); }
    const std::function<void()>& ClickAction() const { return clickAction_; }
    Signal<> onClick;

    // What a tap does: nothing while disabled.
    void Click();

    bool HandlesPointer() const override { return true; }
    void OnPointerUp(PointerEvent&, bool inside) override;

private:
    std::function<void()> clickAction_;
};

}  // namespace engine::ui
