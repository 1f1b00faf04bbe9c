#pragma once

#include "engine/render/Canvas.h"

namespace engine {

// Lays the active children of its object out in cells of one size, row by row from the top left,
// the block of cells aligned in the box inside the padding. Flexible fits as many columns as the width
// takes; the fixed constraints set the columns or the rows.
class GridLayoutGroup : public CanvasLayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    Vec2 cellSize{100, 100};
    Vec2 spacing;
    CanvasAlign childAlignment = CanvasAlign::UpperLeft;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void Arrange(const CanvasRect& box) override;
    // Columns and rows that `count` children take in a box this wide.
    void CellCounts(int count, float width, int& columns, int& rows) const;
};

}  // namespace engine
