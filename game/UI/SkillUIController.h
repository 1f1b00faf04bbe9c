#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Data/Model/BuffData.h"
#include "Data/Model/SkillData.h"
#include "UI/Library/BuffItem.h"
#include "UI/Library/SkillBox.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

// The skill bar and the buff list of the main screen. A tap casts a skill when the player has the
// energy, the skill has cooled down and, for the direct-damage skill, the hero is swinging. The clocks
// count down in the skill and buff records themselves, so the save keeps what is left and the offline
// income can shorten it; every start resumes them from those records.
class SkillUIController : public engine::Component {
public:
    using SkillBox = Tolvane::UI::Library::SkillBox;
    using BuffItem = Tolvane::UI::Library::BuffItem;
    using SkillData = Data::Model::SkillData;
    using BuffData = Data::Model::BuffData;

    static constexpr const char* outOfRange = "不在技能范围内";
    // Below this the cooldown counts as over.
    static constexpr float readyEpsilon = 0.0001f;

    engine::ui::Element* skillContainer = nullptr;
    engine::ui::Element* buffContainer = nullptr;
    // One box per skill of the player, in the order of the skill list.
    std::vector<SkillBox*> skillBoxList;

    void ClickSkill(std::size_t skillIndex, SkillBox& box);
    void CheckLock();
    void UpdateEnergy();
    void StartBuff(BuffData buffData);

    // The item of a running buff, null when the list shows none for it.
    BuffItem* BuffItemFor(std::string_view skillKey) const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    struct RunningBuff {
        std::string skillKey;
        BuffItem* item;
    };

    void Lock(const SkillData& skill, SkillBox& box);
    void Unlock(std::size_t skillIndex, SkillBox& box);
    void ResumeClocks();
    void StartCoolDown(std::size_t skillIndex);
    engine::Routine CoolDownCoroutine(std::size_t skillIndex, SkillBox* box);
    engine::Routine BuffDurationCoroutine(std::string skillKey);
    void EndBuff(const std::string& skillKey);

    std::vector<RunningBuff> runningBuffs_;
    bool started_ = false;
};
