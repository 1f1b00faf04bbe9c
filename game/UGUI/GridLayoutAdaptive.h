#pragma once

#include "engine/render/GridLayoutGroup.h"

namespace UGUI {

// A grid that scenes mark as adaptive; it lays out exactly as the grid does.
class GridLayoutAdaptive : public engine::GridLayoutGroup {
protected:
    void OnCreate() override { GridLayoutGroup::OnCreate(); }
};

}  // namespace UGUI
