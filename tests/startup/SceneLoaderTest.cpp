#include <gtest/gtest.h>

#include <vector>

#include "Core/SceneEnum.h"
#include "Core/SceneLoader.h"
#include "Core/SceneRoot.h"
#include "Misc/EncryptUtil.h"
#include "StartupTestSupport.h"
#include "SystemModule/SaveManager.h"
#include "UI/Library/MessageBox.h"
#include "UI/Library/Modal.h"
#include "UI/TransitionScreen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

using Core::SceneEnum;
using Core::SceneLoader;
using Data::GameData;

class SceneLoaderTest : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        // The base SetUp resets the engine's SceneManager, so the main scene is registered after
        // it, not before.
        RegisterMainScene();
        engine::GameObject::Create("SaveManager")->AddComponent<SystemModule::SaveManager>();
        loader = SceneLoader::AddTo(*engine::GameObject::Create("SceneLoader"));
        Frame();
    }

    // True only when the modal is visible and its mask has dropped the hiding class; a loader
    // without a box, or no loader at all, gives false.
    bool BoxShown() const {
        auto* box = SceneLoader::Instance() ? SceneLoader::Instance()->FailureBox() : nullptr;
        return box && box->GetModal().Visible() &&
               !box->GetModal().Mask().HasClass(Tolvane::UI::Library::Modal::maskHideUss);
    }

    // Belongs to the starting scene; the tests use it only until Arrived() holds, as the main
    // scene brings a loader of its own.
    SceneLoader* loader = nullptr;
};

// Had the second call got through, playerId would hold "someone", the label the second text, and a
// time request would have gone out.
TEST_F(SceneLoaderTest, ASecondLoadInTheSameFrameIsIgnored) {
    loader->Load(SceneEnum::MainScene, std::nullopt, "第一");
    loader->Load(SceneEnum::MainScene, std::string("someone"), "第二");
    EXPECT_FALSE(loader->playerId.has_value());
    EXPECT_EQ(loader->transitionScreen->ShowTextLabel().Text(), "第一");
    ASSERT_TRUE(Until([&] { return Arrived(); }));
    EXPECT_EQ(timeRequests, 0);
}

TEST_F(SceneLoaderTest, WithoutAPlayerIdTheSceneLoadsRightAfterTheFadeInWithoutARequest) {
    bool covered = false;
    const Core::EventSystem::Callback<> onCovered(std::function<void()>([&] { covered = true; }));
    loader->transitionScreen->FadeInComplete.Add(onCovered);
    loader->Load(SceneEnum::MainScene, std::nullopt);
    // Until looks after every frame, so it stops in the very frame that raised FadeInComplete and
    // the operation can be checked there.
    ASSERT_TRUE(Until([&] { return covered; }));
    EXPECT_TRUE(loader->loadingOperation) << "the scene load starts in the fade-in's own frame";
    ASSERT_TRUE(Until([&] { return Arrived(); }));
    EXPECT_EQ(timeRequests, 0);
    EXPECT_FALSE(GameData::LoadData) << "no save was loaded";
}

TEST_F(SceneLoaderTest, TheReplyTimeInMillisecondsLoadsTheSaveInSeconds) {
    // 1700000000000 ms / 1000 = 1.7e9 s, the value expected in the record below; the emptied
    // preference folder holds no save for this player.
    timeReplyMs = "1700000000000";
    loader->Load(SceneEnum::MainScene, std::string("player-1"));
    ASSERT_TRUE(Until([&] { return Arrived(); }));
    EXPECT_EQ(GameData::PlayerId, "player-1");
    ASSERT_TRUE(GameData::LoadData);
    // A new game: its last save time is the server time of the load.
    EXPECT_DOUBLE_EQ(GameData::Record().LastSaveTime, 1.7e9);
}

TEST_F(SceneLoaderTest, TheSceneIsNotActivatedBeforeItsProgressReaches09) {
    loader->Load(SceneEnum::MainScene, std::nullopt);
    ASSERT_TRUE(Until([&] { return loader->loadingOperation != nullptr; }));
    const auto operation = loader->loadingOperation;
    std::vector<std::pair<float, bool>> seen;
    // The limit of 100 frames makes a load that never ends fail at the IsDone check instead of
    // hanging.
    while (!operation->IsDone() && seen.size() < 100) {
        seen.emplace_back(operation->Progress(), operation->AllowActivation());
        Frame();
    }
    ASSERT_TRUE(operation->IsDone());
    ASSERT_FALSE(seen.empty());
    for (const auto& [progress, allowed] : seen)
        if (progress < 0.9f) EXPECT_FALSE(allowed) << "allowed at progress " << progress;
    EXPECT_TRUE(Arrived());
}

TEST_F(SceneLoaderTest, AFailedTimeRequestShowsARetryThatRunsTheLoadAgain) {
    timeFails = true;
    loader->Load(SceneEnum::MainScene, std::string("player-1"));
    ASSERT_TRUE(Until([&] { return BoxShown(); }));
    auto* box = loader->FailureBox();
    EXPECT_NE(box->ContentLabel().Text().find(SceneLoader::timeFailedText), std::string::npos);
    EXPECT_EQ(box->BtnConfirm().Text(), SceneLoader::retryText);
    EXPECT_TRUE(loader->isLoading) << "no second transition may start under the box";
    // Ignored while isLoading holds; otherwise the missing id would replace player-1, which the
    // retry still needs.
    loader->Load(SceneEnum::MainScene, std::nullopt);
    EXPECT_EQ(loader->playerId, "player-1");
    EXPECT_TRUE(loader->transitionScreen->Background().HasClass(TransitionScreen::fadeUss));

    timeFails = false;
    box->BtnConfirm().Click();
    ASSERT_TRUE(Until([&] { return Arrived(); }));
    EXPECT_EQ(GameData::PlayerId, "player-1");
    EXPECT_TRUE(GameData::LoadData);
}

TEST_F(SceneLoaderTest, AnUnreadableSaveShowsWhatFailedAndStaysOnTheCoveredScreen) {
    // The slot name must match the one the loader looks up, GD- plus the MD5 of the id. The time
    // request succeeds here, so the box can only come from the save.
    SystemModule::SaveSystem::WriteSlot("GD-" + Misc::EncryptUtil::EncryptByMD5("player-1"), "not a save");
    loader->Load(SceneEnum::MainScene, std::string("player-1"));
    ASSERT_TRUE(Until([&] { return BoxShown(); }));
    EXPECT_NE(loader->FailureBox()->ContentLabel().Text().find(SceneLoader::saveFailedText), std::string::npos);
    EXPECT_FALSE(Arrived());
    EXPECT_TRUE(loader->isLoading);
}

// A scene root whose children are counted as they come on.
class SceneRootTest : public StartupTest {
protected:
    void Build(int children) {
        engine::SceneManager::Register("Counted", [this, children](engine::Scene&) {
            auto* loader = SceneLoader::AddTo(*engine::GameObject::Create("SceneLoader"));
            // Subscribed before the root exists, so that a root with no children cannot report
            // before anyone listens.
            loader->LoadingSucceeded.Add(onReady);
            auto* root = engine::GameObject::Create("SceneRoot");
            root->AddComponent<Core::SceneRoot>();
            for (int i = 0; i < children; ++i)
                engine::GameObject::Create("Child", root)->SetActive(false);
        });
        engine::SceneManager::LoadAsync("Counted");
    }
    // How many children are on, and whether the scene said it is ready.
    std::pair<int, bool> State() const {
        int on = 0;
        if (auto* root = engine::SceneManager::ActiveScene().FindRoot("SceneRoot"))
            for (int i = 0; i < root->ChildCount(); ++i)
                on += root->Child(i)->ActiveSelf() ? 1 : 0;
        return {on, ready};
    }

    bool ready = false;
    Core::EventSystem::Callback<> onReady{std::function<void()>([this] { ready = true; })};
};

TEST_F(SceneRootTest, ThreeChildrenComeOnInThreeFramesAndTheSceneIsReadyInTheFourth) {
    Build(3);
    Frame();  // the scene becomes active at the end of this frame
    const std::pair<int, bool> expected[] = {{1, false}, {2, false}, {3, false}, {3, true}};
    // Each state is read before the next frame: one child more per frame, then one further frame
    // for the ready signal, so three children take four states.
    for (const auto& want : expected) {
        EXPECT_EQ(State(), want);
        Frame();
    }
}

TEST_F(SceneRootTest, AnEmptyRootReportsAtOnce) {
    Build(0);
    Frame();
    EXPECT_EQ(State(), (std::pair<int, bool>{0, true}));
}

}  // namespace
