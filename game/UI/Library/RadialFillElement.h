#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "UI/Library/FillDirection.h"
#include "engine/ui/ChangeEvent.h"
#include "engine/ui/Element.h"

namespace Tolvane::UI::Library {

// A pie-shaped fill swept from twelve o'clock, its share of the full turn a value from 0 to 1: the
// skill buttons' cooldown overlay. The fill is a triangle fan of at most five vertices that the
// "radial-boundary" clip cuts to the element's rectangle.
class RadialFillElement : public engine::ui::Element {
public:
    static inline const engine::ui::TypeInfo kType{"RadialFillElement", &Element::kType};
    const engine::ui::TypeInfo& Type() const override { return kType; }

    RadialFillElement();

    // Clamps the stored share to [0, 1] and returns it; NaN until a value is set.
    virtual float value();
    // Writing the same share again does nothing (NaN counts as the same as NaN). Sends a value-change
    // event only while on a panel.
    virtual void value(float newValue);
    virtual void SetValueWithoutNotify(float newValue);

    float overlayImageScale();
    void overlayImageScale(float v) { m_overlayImageScale = v; }
    float radius() const { return std::max(width, height) * 0.5f; }

    void AngleUpdate(const engine::ui::ChangeEvent<float>&) { radialFill->MarkDirtyRepaint(); }

    engine::ui::Signal<const engine::ui::ChangeEvent<float>&> onValueChanged;

    // "value", "width", "height", "fill-color", "overlay-image-path", "overlay-image-scale",
    // "angle-offset", "fill-direction", then rebuilds the inner structure.
    void ApplyAttributes(const engine::ui::Attributes& a) override;

    // The mesh of the current share, in "radial-fill" coordinates.
    void GenerateMesh(engine::ui::MeshWriteData& mesh);

    float width = 20, height = 20;
    engine::Color fillColor = engine::Color::White();
    float angleOffset = 0;
    std::string overlayImagePath;
    FillDirection fillDirection = FillDirection::Clockwise;

    engine::ui::Element& RadialFill() const { return *radialFill; }
    engine::ui::Element& OverlayImage() const { return *overlayImage; }

private:
    float m_value;
    float m_overlayImageScale = 1;
    // Owned here until the attributes put them into the tree.
    std::unique_ptr<engine::ui::Element> ownedFill_, ownedOverlay_;
    engine::ui::Element* radialFill;
    engine::ui::Element* overlayImage;
};

}  // namespace Tolvane::UI::Library
