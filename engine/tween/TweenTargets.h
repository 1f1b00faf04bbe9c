#pragma once

namespace engine {

// What a fade needs of a sprite, a text or an image; the render and text components implement it.
class IAlphaTarget {
public:
    virtual ~IAlphaTarget() = default;
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

// What a font-size tween needs of a text component.
class IFontSizeTarget {
public:
    virtual ~IFontSizeTarget() = default;
    virtual float FontSize() const = 0;
    virtual void SetFontSize(float size) = 0;
};

}  // namespace engine
