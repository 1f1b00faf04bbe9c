#pragma once

#include "engine/render/Canvas.h"

namespace UGUI {

// Scales the canvas by whichever screen side is relatively shorter against the reference resolution, so
// the whole reference layout always fits: a screen narrower than the reference matches the width,
// otherwise the height.
class CanvasScalerEx : public engine::CanvasScaler {
public:
    void Handle() override;
};

}  // namespace UGUI
