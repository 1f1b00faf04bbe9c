#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"
#include "engine/text/TextBlock.h"
#include "engine/tween/TweenTargets.h"

namespace engine {

// Callbacks without arguments, added and removed as a group.
class CanvasEvent {
public:
    void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    void Invoke() const {
        const auto copy = listeners_;  // a listener may add or remove listeners
        for (const auto& fn : copy)
            fn();
    }

private:
    std::vector<std::function<void()>> listeners_;
};

// A sprite stretched over its rectangle (a flat colour without one). Filled, only fillAmount of it shows,
// cut from the origin's side: left or bottom (origin 0), right or top (origin 1).
class CanvasImage : public CanvasGraphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };

    Sprite sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    // Another horizontal fill over the same rectangle, filling from the left: the part it fills is left
    // out of this one (a piece of bar between two fill amounts).
    Ref<CanvasImage> unmask;

    void DrawOnScreen(SpriteBatch& batch, const SDL_FRect& screen, float scale) override;
};

// Rich text in its rectangle, at a font size in canvas units, aligned in the box; wraps at the box's width
// unless wrap is off.
class CanvasText : public CanvasGraphic, public IFontSizeTarget {
public:
    CanvasAlign alignment = CanvasAlign::MiddleCenter;
    bool bold = false;
    bool wrap = true;
    int outlineWidth = 0;
    Color outlineColor{0, 0, 0, 1};

    CanvasText() { raycastTarget = false; }

    void SetText(std::string_view text) { text_ = text; }
    const std::string& Text() const { return text_; }
    float FontSize() const override { return fontSize_; }
    void SetFontSize(float size) override { fontSize_ = size; }

    void DrawOnScreen(SpriteBatch& batch, const SDL_FRect& screen, float scale) override;
    void ReleaseTextures() override { block_.ReleaseTexture(); }

protected:
    void OnDisable() override { block_.ReleaseTexture(); }

private:
    std::string text_;
    float fontSize_ = 40;
    text::TextBlock block_;
};

// A press-and-release button over its object's graphic. The graphic is tinted while pressed and when not
// interactable; onClick runs on a click while interactable. The pointer hooks are virtual so that other
// buttons can add to them.
class CanvasButton : public Component, public CanvasPointerHandler {
public:
    bool interactable = true;
    CanvasEvent onClick;
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    Color disabledTint{0.6f, 0.6f, 0.6f, 0.5f};

    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool on);
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(Vec2 point) override;
    void OnPointerUp(Vec2 point) override;
    void OnPointerClick(Vec2 point) override;
    void OnPointerEnter(Vec2 point) override;
    void OnPointerExit(Vec2 point) override;

protected:
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;

private:
    void ApplyTint();

    bool pressed_ = false;
    bool inside_ = false;
};

// A value between minValue and maxValue shown by fillRect's width (its right anchor at the fraction).
class CanvasSlider : public Component {
public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    std::function<void(float)> onValueChanged;

    float Value() const { return value_; }
    float NormalizedValue() const;
    void SetValue(float value);
    void SetValueWithoutNotify(float value);

protected:
    void OnEnable() override { UpdateFill(); }

private:
    void UpdateFill();
    float value_ = 0;
};

}  // namespace engine
