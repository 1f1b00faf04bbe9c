/*
 * Places an object's active children in equal cells by writing their anchors, size and position.
 * Arrange collects the children, asks CellCounts for the shape of the grid, works out the space
 * left around the block and then walks the cells in child order. Nothing is kept between calls, so
 * a changed setting or child shows at the next Arrange.
 */
#include "engine/render/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace engine {

void GridLayoutGroup::CellCounts(int count, float width, int& columns, int& rows) const {
    columns = rows = 0;
    if (count <= 0) return;
    const int fixed = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            columns = std::min(fixed, count);
            break;
        case Constraint::FixedRowCount:
            // Rounds up, so 7 children in 3 rows take 3 columns.
            columns = (count + fixed - 1) / fixed;
            break;
        case Constraint::Flexible: {
            const float inner = width - paddingLeft - paddingRight;
            const float step = cellSize.x + spacing.x;
            // n columns need only n - 1 gaps, so one gap is added to the width before dividing:
            // 320 inside with cells of 100 and spacing 10 gives 330 / 110 = 3. The small addend
            // keeps rounding error from flooring an exact fit to one less.
            const int fit = step > 0 ? static_cast<int>(std::floor((inner + spacing.x) / step + 1e-4f)) : count;
            // At least one column, even in a box narrower than a cell, as the row count divides by
            // it.
            columns = std::clamp(fit, 1, count);
            break;
        }
    }
    rows = (count + columns - 1) / columns;
}

void GridLayoutGroup::Arrange(const CanvasRect& box) {
    std::vector<RectTransform*> cells;
    GameObject& self = Owner();
    for (int i = 0; i < self.ChildCount(); ++i) {
        GameObject* child = self.Child(i);
        if (!child->ActiveSelf()) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) cells.push_back(rt);
    }
    int columns = 0, rows = 0;
    CellCounts(static_cast<int>(cells.size()), box.width, columns, rows);
    if (columns == 0) return;

    const float usedW = columns * cellSize.x + (columns - 1) * spacing.x;
    const float usedH = rows * cellSize.y + (rows - 1) * spacing.y;
    const Vec2 align = AlignPoint(childAlignment);
    const float freeW = box.width - paddingLeft - paddingRight - usedW;
    const float freeH = box.height - paddingTop - paddingBottom - usedH;
    // Offsets from the box's top left corner, y down.
    const float left = paddingLeft + freeW * align.x;
    const float top = paddingTop + freeH * (1 - align.y);
    for (size_t i = 0; i < cells.size(); ++i) {
        const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        RectTransform* rt = cells[i];
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->sizeDelta = cellSize;
        const float x = left + col * (cellSize.x + spacing.x);
        const float y = top + row * (cellSize.y + spacing.y);
        // The position is that of the child's pivot, with y up: a 100 by 100 cell at x 110, y 0
        // with a centred pivot gets {160, -50}.
        rt->anchoredPosition = {x + rt->pivot.x * cellSize.x, -(y + (1 - rt->pivot.y) * cellSize.y)};
    }
}

}  // namespace engine
