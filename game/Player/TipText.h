#pragma once

#include "Core/Base/Singleton.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasText;
}

namespace Player {

// A hint label that blinks while it is shown (half a second out, half a second in).
class TipText : public Core::Base::Singleton<TipText> {
public:
    engine::CanvasText* textUI = nullptr;

    void Show();
    void Close();

protected:
    void OnStart() override;

private:
    engine::TweenPtr fade;
};

}  // namespace Player
