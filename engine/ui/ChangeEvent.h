/*
 * Carries a value change to handlers, with the element concerned.
 */
#pragma once

namespace engine::ui {

class Element;

template <typename T>
struct ChangeEvent {
    T previousValue;
    T newValue;
    Element* target;
};

}  // namespace engine::ui
