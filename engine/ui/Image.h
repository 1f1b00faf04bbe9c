#pragma once

#include "engine/ui/Element.h"

namespace engine::ui {

// An element that shows one picture, stretched over its box (a background image by another name).
class Image : public Element {
public:
    static inline const TypeInfo kType{"Image", &Element::kType};
    const TypeInfo& Type() const override { return kType; }

    Image() { AddClass("ui-image"); }
    void SetImage(ImageRef image) { Style().SetBackgroundImage(std::move(image)); }
    void SetSprite(const engine::Sprite& sprite) { SetImage(ImageRef::FromSprite(sprite)); }
    void ApplyAttributes(const Attributes& a) override {
        if (auto src = a.Get("src")) {
            ImageRef image;
            image.path = std::string(*src);
            SetImage(std::move(image));
        }
    }
};

}  // namespace engine::ui
