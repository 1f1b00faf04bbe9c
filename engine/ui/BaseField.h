/*
 * Both setters sanitize the new value, drop it if it equals the stored one, and otherwise store it
 * and call OnValueChanged; only SetValue then emits the event.
 */
#pragma once

#include <utility>

#include "engine/ui/ChangeEvent.h"
#include "engine/ui/Element.h"

namespace engine::ui {

// An element with a value of type T that announces changes made through SetValue.
template <typename T>
class BaseField : public Element {
public:
    const T& Value() const { return value_; }
    void SetValue(T v) {
        T clean = Sanitize(std::move(v));
        // Compared after Sanitize, so input that is corrected back to the current value announces
        // nothing.
        if (clean == value_) return;
        T old = value_;
        value_ = std::move(clean);
        // The hook runs before the signal, so handlers find the subclass already updated.
        OnValueChanged();
        onValueChanged.Emit(ChangeEvent<T>{old, value_, this});
    }
    void SetValueWithoutNotify(T v) {
        T clean = Sanitize(std::move(v));
        if (clean == value_) return;
        value_ = std::move(clean);
        OnValueChanged();
    }

    Signal<const ChangeEvent<T>&> onValueChanged;

protected:
    virtual T Sanitize(T v) const { return v; }
    virtual void OnValueChanged() {}
    T value_{};
};

}  // namespace engine::ui
