/*
 * Draws a share of a full turn as a triangle fan and lets a clipping parent trim it to a
 * rectangle. Value changes only store the share and mark the fill for repaint; GenerateMesh later
 * reads it and builds the vertices. ApplyAttributes assembles the tree as boundary, then fill,
 * then overlay, and can be repeated because it takes the fill and overlay back first. Until it has
 * run, both are held by the owning pointers and are not in the tree.
 */
#include "UI/Library/RadialFillElement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tolvane::UI::Library {

using engine::Vec2;
using engine::ui::Length;
using engine::ui::MeshVertex;

namespace {

// NaN never equals itself, so without the second test writing NaN over NaN would count as a
// change.
bool SameValue(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

}  // namespace

// NaN marks that no share has been set; GenerateMesh then draws nothing.
RadialFillElement::RadialFillElement() : m_value(std::numeric_limits<float>::quiet_NaN()) {
    ownedFill_ = std::make_unique<engine::ui::Element>();
    ownedFill_->SetName("radial-fill");
    ownedOverlay_ = std::make_unique<engine::ui::Element>();
    ownedOverlay_->SetName("overlay-image");
    radialFill = ownedFill_.get();
    overlayImage = ownedOverlay_.get();
    radialFill->generateVisualContent = [this](engine::ui::MeshWriteData& mesh,
                                               const engine::ui::DrawContext&) { GenerateMesh(mesh); };
}

float RadialFillElement::value() {
    // The clamp happens on reading, and NaN skips it to keep its meaning of unset.
    if (!std::isnan(m_value)) m_value = std::clamp(m_value, 0.f, 1.f);
    return m_value;
}

void RadialFillElement::value(float newValue) {
    if (SameValue(newValue, m_value)) return;
    // Off a panel the share is stored and no event is sent.
    if (!IsAttached()) {
        m_value = newValue;
        radialFill->MarkDirtyRepaint();
        return;
    }
    const float previous = m_value;
    // Stored before the event goes out, so a listener that reads value() sees the new share. The
    // event carries newValue as written, before any clamping.
    m_value = newValue;
    radialFill->MarkDirtyRepaint();
    onValueChanged.Emit({previous, newValue, this});
}

// For callers that must not trigger listeners: it repaints but sends no event, even on a panel.
void RadialFillElement::SetValueWithoutNotify(float newValue) {
    m_value = newValue;
    radialFill->MarkDirtyRepaint();
}

float RadialFillElement::overlayImageScale() {
    m_overlayImageScale = std::clamp(m_overlayImageScale, 0.f, 1.f);
    return m_overlayImageScale;
}

void RadialFillElement::ApplyAttributes(const engine::ui::Attributes& a) {
    value(a.GetFloat("value", 1));
    width = a.GetFloat("width", 20);
    height = a.GetFloat("height", 20);
    fillColor = a.GetColor("fill-color", engine::Color::White());
    overlayImagePath = a.GetString("overlay-image-path");
    m_overlayImageScale = a.GetFloat("overlay-image-scale", 1);
    angleOffset = a.GetFloat("angle-offset", 0);
    fillDirection = static_cast<FillDirection>(a.GetEnum("fill-direction", Cfg::EnumNames<FillDirection>, 0));

    // The fill and overlay may already sit in an old boundary; take them back before clearing.
    if (!ownedFill_) ownedFill_ = radialFill->RemoveFromHierarchy();
    // An empty owning pointer means the element was moved into the tree by an earlier call.
    if (!ownedOverlay_) ownedOverlay_ = overlayImage->RemoveFromHierarchy();
    // Drops what is left, including the old boundary, so repeated calls do not stack boundaries.
    while (ChildCount() > 0)
        ChildAt(ChildCount() - 1)->RemoveFromHierarchy();

    auto boundary = std::make_unique<engine::ui::Element>();
    boundary->SetName("radial-boundary");
    // The raw pointers stay valid after these moves, since only ownership passes to the tree.
    radialFill->AddDirect(std::move(ownedOverlay_));
    boundary->AddDirect(std::move(ownedFill_));
    radialFill->Style().SetFlexGrow(1);
    overlayImage->Style().SetFlexGrow(1);
    const float k = overlayImageScale();
    overlayImage->Style().SetScale(k, k);
    for (engine::ui::Element* e : {static_cast<engine::ui::Element*>(this), boundary.get()}) {
        e->Style().SetHeight(Length::Px(height));
        e->Style().SetWidth(Length::Px(width));
    }
    // The fan reaches far beyond the rectangle, and this clip is what gives the fill its visible
    // shape.
    boundary->Style().SetOverflowHidden(true);
    overlayImage->Style().SetBackgroundImage({});
    radialFill->Style().SetRotate(angleOffset);
    // The overlay is a child of the fill and turns with it; the opposite angle keeps its image
    // upright.
    overlayImage->Style().SetRotate(-angleOffset);
    AddDirect(std::move(boundary));
}

void RadialFillElement::GenerateMesh(engine::ui::MeshWriteData& mesh) {
    const float v = value();
    if (std::isnan(v)) return;
    const float a = v * 360;
    const bool full = a >= 360;
    std::size_t vertexCount, indexCount;
    // One triangle covers at most 120 degrees, so the sweep takes one, two or three. A share of
    // 0.5 is 180 degrees: two triangles over four vertices.
    if (a <= 120) {
        vertexCount = 3, indexCount = 3;
    } else if (a <= 240) {
        vertexCount = 4, indexCount = 6;
    } else {
        // A full turn ends where it began and reuses vertex 1, saving the fifth vertex.
        vertexCount = full ? 4 : 5, indexCount = 9;
    }
    mesh.Allocate(vertexCount, indexCount);

    const Vec2 c{width / 2, height / 2};
    // A 120 degree triangle's outer edge comes as near as d / 2 to the centre, which is twice the
    // radius. For 20 by 20 that is 20, beyond the rectangle's corners at about 14.1, so no
    // straight edge shows inside the clip.
    const float d = 4 * radius();
    const float r = fillDirection == FillDirection::AntiClockwise ? -1.f : 1.f;
    // Subtracting 90 puts zero at twelve o'clock, as y grows downwards. A share of 0.25 gives
    // theta 0 and an end point at (d, 0), three o'clock; 57.29578 converts degrees to radians.
    const float theta = (a - 90) / 57.29578f;
    const SDL_Color color = fillColor.ToSdl();
    auto at = [&](float x, float y) { return MeshVertex{{c.x + x, c.y + y}, color}; };
    const MeshVertex end = at(d * std::cos(theta) * r, d * std::sin(theta));
    // Fixed fan points at 120 and 240 degrees from the top, using cos 30 = 0.8660254 and sin 30 =
    // 0.5. Multiplying x by r mirrors them for the anticlockwise sweep.
    const MeshVertex corner120 = at(0.8660254f * d * r, 0.5f * d);
    const MeshVertex corner240 = at(-0.8660254f * d * r, 0.5f * d);

    mesh.SetVertex(0, at(0, 0));
    mesh.SetVertex(1, at(0, -d));
    std::size_t next = 0;
    // Anticlockwise fans list each triangle's last two corners the other way round, so every
    // triangle keeps the same winding on screen.
    auto triangle = [&](std::uint16_t i0, std::uint16_t i1, std::uint16_t i2) {
        if (r < 0) std::swap(i1, i2);
        mesh.SetIndex(next++, i0);
        mesh.SetIndex(next++, i1);
        mesh.SetIndex(next++, i2);
    };
    if (a <= 120) {
        mesh.SetVertex(2, end);
        triangle(0, 1, 2);
    } else if (a <= 240) {
        mesh.SetVertex(2, corner120);
        mesh.SetVertex(3, end);
        triangle(0, 1, 2);
        triangle(0, 2, 3);
    } else {
        mesh.SetVertex(2, corner120);
        mesh.SetVertex(3, corner240);
        triangle(0, 1, 2);
        triangle(0, 2, 3);
        if (full) {
            triangle(0, 3, 1);
        } else {
            mesh.SetVertex(4, end);
            triangle(0, 3, 4);
        }
    }
}

}  // namespace Tolvane::UI::Library
