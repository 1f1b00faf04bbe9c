#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/ui/StyleTypes.h"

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
    // The content box a container lays its flow children out in, and its main and cross axes.
    struct Axes {
        float x, y, width, height;
        bool row, reverse;
        float main, cross;
    };
    struct Item;  // a flow child on its way through the steps of Arrange
    using Line = std::pair<std::size_t, std::size_t>;

    // Places e's children inside e's layout rectangle, then their children.
    void Arrange(Element& e);
    std::vector<Item> FlowItems(Element& e, const Axes& axes);
    static std::vector<Line> BreakLines(const std::vector<Item>& items, bool wrap, const Axes& axes);
    static void GrowAndShrink(std::span<Item> line, const Axes& axes);
    float CrossSizes(std::span<Item> line, const Axes& axes, bool singleLine);
    static void PlaceLine(std::span<Item> line, Justify justify, const Axes& axes, float lineCross,
                          float crossStart);
    void ArrangeAbsolute(Element& e);

    Panel& panel_;
    std::uint32_t pass_;
};

}  // namespace engine::ui
