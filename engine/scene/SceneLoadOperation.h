#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

// A scene load in progress. The new scene is built (held, no callbacks yet) at the end of the frame in which
// the load began, which brings Progress to 0.9. With activation allowed, at the end of that frame or of the
// first later frame that allows it, the old scene is destroyed, the new one becomes active and its
// objects come to life; Progress is then 1 and the completion callbacks run.
class SceneLoadOperation {
public:
    explicit SceneLoadOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}

    const std::string& SceneName() const { return sceneName_; }
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool AllowActivation() const { return allowActivation_; }
    void SetAllowActivation(bool allow) { allowActivation_ = allow; }
    // Runs after the switch (at once when already done). The objects of the old scene are gone by then:
    // capture Refs, not raw pointers to them.
    void OnCompleted(std::function<void()> fn) {
        if (done_) {
            fn();
        } else {
            completed_.push_back(std::move(fn));
        }
    }
    // The same, skipped when owner (typically the component asking, in the old scene) is gone by then.
    void OnCompleted(Object& owner, std::function<void()> fn) {
        OnCompleted([ref = Ref<Object>(&owner), fn = std::move(fn)] {
            if (ref) fn();
        });
    }

private:
    friend struct SceneRuntime;
    friend class SceneManager;
    std::string sceneName_;
    float progress_ = 0;
    bool allowActivation_ = true;
    bool done_ = false;
    std::vector<std::function<void()>> completed_;
};

}  // namespace engine
