#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Element.h"

namespace engine::text {
class TextBlock;
}

namespace engine::ui {

// An element that shows a text (rich text by default), laid out and drawn by engine/text.
class TextElement : public Element {
public:
    static inline const TypeInfo kType{"TextElement", &Element::kType};
    const TypeInfo& Type() const override { return kType; }

    TextElement();
    ~TextElement() override;

    const std::string& Text() const { return text_; }
    void SetText(std::string_view text);
    bool RichText() const { return richText_; }
    void SetRichText(bool rich);

    void ApplyAttributes(const Attributes& a) override;
    bool MeasureContent(float maxWidth, float maxHeight, float& width, float& height) override;
    // Draws the text into the element's content box.
    void DrawText(SDL_Renderer* renderer, const Affine2D& t, float opacity);
    // Drops the text's texture (before its renderer goes).
    void ReleaseTexture();

private:
    engine::text::TextBlock& Block();
    void SyncStyle();

    // Sizes by width constraint since the text or its look last changed; a width at least the
    // unbounded width gives the unbounded size, so most constraints cost no text work.
    struct Measured {
        float maxWidth, width, height;
    };
    void ClearMeasures() { measures_.clear(); }

    std::string text_;
    bool richText_ = true;
    std::unique_ptr<engine::text::TextBlock> block_;
    std::vector<Measured> measures_;
    std::size_t nextMeasure_ = 0;
};

class Label : public TextElement {
public:
    static inline const TypeInfo kType{"Label", &TextElement::kType};
    const TypeInfo& Type() const override { return kType; }
    Label() = default;
    explicit Label(std::string_view text) { SetText(text); }
};

}  // namespace engine::ui
