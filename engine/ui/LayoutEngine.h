#pragma once

#include <cstdint>

namespace engine::ui {

class Element;
class Panel;

// Flex layout of an element tree: sizes from styles and content, then positions.
class LayoutEngine {
public:
    explicit LayoutEngine(Panel& panel);
    void Run(Element& root, float width, float height);

    struct Size {
        float width, height;
    };
    // The border-box size e wants within maxWidth/maxHeight (NaN: unbounded); percentages
    // resolve against baseWidth/baseHeight (NaN: unknown, taken as auto).
    Size Measure(Element& e, float maxWidth, float maxHeight, float baseWidth, float baseHeight);

private:
    void Arrange(Element& e);

    Panel& panel_;
    std::uint32_t pass_;
};

}  // namespace engine::ui
