/*
 * Checks the quest modal from progress to reward: QuestManager records progress, badges light up,
 * a tap on a row pays its reward, the game is saved and the row moves on to the chain's next
 * quest. Rows and badges are looked up by quest id, so a claim replaces one id by another while
 * the row object stays. Rows take their values when the modal is shown, a tab is switched or the
 * daily refresh rebuilds them, while badges need a few frames to spread upwards. A second fixture
 * swaps in a quest table with broken rows to see that claiming them changes nothing.
 */
#include "QuestShopFixture.h"

#include <cmath>

#include "Cfg/CfgByteWriter.h"
#include "SystemModule/QuestManager.h"

using Cfg::Quests::QuestTargetType;
using Data::GameData;
using Tolvane::UI::Library::QuestItem;

namespace {

class QuestModalTest : public QuestShopTest {
protected:
    // Null means that the quest has no row now: its predecessor is unclaimed, its successor has
    // taken the row, or its type fits no tab.
    QuestItem* Row(int id) {
        auto it = quests->questItems.find(id);
        return it == quests->questItems.end() ? nullptr : it->second;
    }
    void Open() {
        Tap(*screen->questBtn);
        // A fatal assertion leaves only this helper. The calling test carries on with the failure
        // recorded.
        ASSERT_TRUE(quests->GetModal().IsShown());
    }
    void Close() {
        Tap(quests->BtnConfirm());
        Advance(0.5f);
        ASSERT_FALSE(quests->GetModal().IsShown());
    }
    // Returned by value because the parsed document is a temporary.
    static nlohmann::json SavedQuest(int id) { return nlohmann::json::parse(Saved())["questData"][std::to_string(id)]; }
    // Rows come in list order, so an index into the result is a position on the tab.
    std::vector<QuestItem*> RowsOfTab(int tab) {
        return quests->tabPanels.at(static_cast<std::size_t>(tab))->ContentContainer()->QueryAll<QuestItem>();
    }
};

TEST_F(QuestModalTest, ClaimsByTapWalkTheChainsWithTheirGrantsBadgesAndTheSave) {
    struct Claim {
        int tab, id, next;  // next: the chain's successor now in the row, 0 when the row stays claimed
        const char* grant;  // "diamond", "skill" or "money"
        double amount;
        const char* nextProgress;
    };
    struct Chain {
        QuestTargetType type;
        double amount;
        bool set;
        std::vector<Claim> claims;
    };
    // One amount can complete several links. 300 kills satisfy 101, which needs 100, and also 102,
    // which needs 300, so both are claimed in turn without more progress. 200 taps finish 111 but
    // leave 112 at 200 of 600.
    const std::vector<Chain> chains{
        {QuestTargetType::KillEnemy, 300, false,
         {{0, 101, 102, "diamond", 5, "300 / 300"}, {0, 102, 0, "diamond", 10, "300 / 300"}}},
        {QuestTargetType::TapAttack, 200, false, {{0, 111, 112, "skill", 2, "200 / 600"}}},
        {QuestTargetType::ReachArea, 25, true,
         {{2, 301, 302, "money", 500, "25 / 25"}, {2, 302, 303, "money", 50000, "25 / 50"}}},
    };
    EXPECT_EQ(Row(102), nullptr) << "a successor is hidden until its predecessor is claimed";
    EXPECT_FALSE(screen->rdQuestBtn->Visible());
    for (const Chain& chain : chains) {
        // Reaching an area states a level, so the value is set. Kills and taps are counts, so
        // theirs are added.
        if (chain.set)
            SystemModule::QuestManager::SetProgress(chain.type, BFN(chain.amount));
        else
            SystemModule::QuestManager::AddProgress(chain.type, BFN(chain.amount));
        Frames(4);  // the badges reach the top of the tree, one level a frame
        EXPECT_TRUE(screen->rdQuestBtn->Visible());
        Open();
        for (const Claim& c : chain.claims) {
            SCOPED_TRACE(c.id);
            Tap(*quests->tabButtons.at(static_cast<std::size_t>(c.tab)));
            ASSERT_EQ(quests->currentTabIndex, c.tab);
            QuestItem* row = Row(c.id);
            ASSERT_NE(row, nullptr);
            EXPECT_TRUE(row->GetRewardBtnEnabled());
            EXPECT_TRUE(quests->rdQuestDict.at(c.id)->Visible());
            EXPECT_TRUE(quests->rdTabs.at(static_cast<std::size_t>(c.tab))->Visible());
            // The button must really be tappable where it lies, or the tap below would miss it and
            // the failures would mislead.
            ASSERT_TRUE(Reachable(row->RewardBtnUI()));

            // Balances are noted before the tap, so the checks measure this claim alone and not
            // the grants of earlier ones.
            const int diamonds = P().Diamond, points = P().SkillPoint, savesBefore = saves;
            const BFN money = P().Money;
            Tap(row->RewardBtnUI());
            EXPECT_EQ(LastSound(), "Audio/BtnConfirm");
            const std::string grant = c.grant;
            // The three balances are compared for every claim, so a reward paid in the wrong
            // currency, or in two at once, fails.
            EXPECT_EQ(P().Diamond - diamonds, grant == "diamond" ? c.amount : 0);
            EXPECT_EQ(P().SkillPoint - points, grant == "skill" ? c.amount : 0);
            EXPECT_EQ(P().Money - money, BFN(grant == "money" ? c.amount : 0));
            EXPECT_EQ(saves, savesBefore + 1);
            EXPECT_EQ(SavedQuest(c.id).value("r", false), true);
            if (c.next) {
                EXPECT_EQ(Row(c.id), nullptr);
                // The claimed quest's badge entry must go with its id, as the row now stands for
                // the successor.
                EXPECT_FALSE(quests->rdQuestDict.contains(c.id));
                EXPECT_EQ(Row(c.next), row) << "the same row, in the same place, shows the successor";
                EXPECT_EQ(row->ProgressUI().Title(), c.nextProgress);
            } else {
                EXPECT_EQ(Row(c.id), row) << "the chain's last quest stays listed";
                EXPECT_FALSE(row->GetRewardBtnEnabled());
                EXPECT_TRUE(row->RewardBtnUI().Text().ends_with("<b>已完成</b>"));
                Tap(row->RewardBtnUI());
                EXPECT_EQ(saves, savesBefore + 1) << "a claimed quest cannot be claimed again";
            }
        }
        Close();
    }
    // 302's successor (303, "25 / 50") is not complete: listed with its button off and no badge.
    Frames(4);
    EXPECT_FALSE(Row(303)->GetRewardBtnEnabled());
    EXPECT_FALSE(quests->rdQuestDict.at(303)->Visible());
    EXPECT_FALSE(quests->rdTabs.at(2)->Visible());
    EXPECT_EQ(Row(303)->GetText(), "到达第50关");

    // A direct call on a claimed quest does nothing either.
    const std::string before = Saved();
    // Goes past the disabled button straight to the claim, which has to refuse by itself. The
    // whole save is compared, so a change anywhere in it would show.
    quests->ClaimReward(*Row(102), Cfg::ConfigTable::QuestTable().Get(102), GameData::GetQuestDataById(102));
    EXPECT_EQ(Saved(), before);
}

TEST_F(QuestModalTest, ProgressMadeWhileOpenShowsAtTheNextShowAndTheDailyResetClearsTheBadge) {
    Open();
    // Progress goes to the quest data, not to the open row, which keeps its old numbers until it
    // is refreshed.
    SystemModule::QuestManager::AddProgress(QuestTargetType::KillEnemy, BFN(40));
    EXPECT_EQ(Row(101)->ProgressUI().Title(), "0 / 100") << "shown at the next show or tab switch";
    quests->Show();
    EXPECT_EQ(Row(101)->ProgressUI().Title(), "40 / 100");
    // The title counts units but the bar holds a fraction: 40 of 100 is 0.4.
    EXPECT_NEAR(Row(101)->ProgressUI().Value(), 0.4f, 1e-6);

    // 40 and 60 make the 100 that quest 101 needs, so its badge lights up before the reset takes
    // the progress away.
    SystemModule::QuestManager::AddProgress(QuestTargetType::KillEnemy, BFN(60));
    Frames(4);
    EXPECT_TRUE(screen->rdQuestBtn->Visible());

    // The period ends unclaimed: the tracker reopens the quest and the refresh rebuilds the lists.
    GameData::Record().CurrentPlayTime += 2 * 24 * 3600;
    // The clock has moved two days on, and the next end is placed an hour after the present
    // moment.
    GameData::NowDailyQuestEndTime = GameData::NowTime() + 3600;
    // The quests are reopened first and the event follows, because the rebuilt rows show the quest
    // data as it stands at that moment.
    SystemModule::QuestManager::RefreshQuests();
    Core::EventSystem::Events::OnDailyRefresh.Invoke();
    Frames(4);
    ASSERT_NE(Row(101), nullptr);
    EXPECT_EQ(Row(101)->ProgressUI().Title(), "0 / 100");
    EXPECT_FALSE(Row(101)->GetRewardBtnEnabled());
    EXPECT_FALSE(quests->rdQuestDict.at(101)->Visible());
    EXPECT_FALSE(quests->rdTabs.at(0)->Visible());
    EXPECT_FALSE(screen->rdQuestBtn->Visible()) << "no badge left for a quest that is open again";

    // The rebuilt rows still claim, with their badge bound.
    SystemModule::QuestManager::AddProgress(QuestTargetType::KillEnemy, BFN(100));
    // The badge was bound again during the rebuild. A binding left on the old row would stay dark
    // here.
    Frames(4);
    EXPECT_TRUE(quests->rdQuestDict.at(101)->Visible());
    const int diamonds = P().Diamond;
    quests->Show();
    Tap(Row(101)->RewardBtnUI());
    EXPECT_EQ(P().Diamond, diamonds + 5);
}

TEST_F(QuestModalTest, OpeningScrollsTheTabToItsFirstClaimableRowOnTheRowGrid) {
    Open();
    Tap(*quests->tabButtons.at(2));
    auto& view = *quests->tabPanels.at(2);
    EXPECT_EQ(view.ScrollOffset().y, 0) << "nothing claimable: no scroll";
    const auto rows = RowsOfTab(2);
    // More than eight rows, so the eighth exists and the list has something to scroll to.
    ASSERT_GT(rows.size(), 8u);
    // The high value is a whole number of rows, so the end of the list rests on the grid too.
    EXPECT_EQ(std::fmod(view.VerticalScroller().HighValue(), view.SnapInterval()), 0.f);
    EXPECT_EQ(std::fmod(view.Viewport()->Height(), view.SnapInterval()), 0.f);

    // The eighth row of the achievements completes.
    QuestItem* eighth = rows[7];
    // Rows are stored by id, so the id is found by searching for this row. Zero would mean that it
    // is not listed.
    const std::int32_t id = [&] {
        for (const auto& [qid, row] : quests->questItems)
            if (row == eighth) return qid;
        return 0;
    }();
    // A reference into the game data, completed directly. This works whatever the quest's target
    // type is and touches no other quest.
    auto& data = GameData::GetQuestDataById(id);
    data.Progress = Cfg::ConfigTable::QuestTable().Get(id).TargetProgress;
    data.IsComplete = true;
    // The scroll to a claimable row happens on opening, so the modal is closed and opened again.
    Close();
    Open();
    Frames(2);
    EXPECT_GT(view.ScrollOffset().y, 0);
    EXPECT_EQ(std::fmod(view.ScrollOffset().y, view.SnapInterval()), 0.f);
    EXPECT_TRUE(Reachable(eighth->RewardBtnUI())) << "scrolled into view, whole";

    // A drag that ends between rows settles on the grid, also when it starts on a disabled button.
    ASSERT_FALSE(rows[1]->GetRewardBtnEnabled());
    // Back to the top with a fresh layout, because the start point is computed from the button's
    // present bounds.
    view.SetScrollOffset({0, 0});
    Panel().Layout();
    const auto r = rows[1]->RewardBtnUI().WorldBound();
    const engine::Vec2 from{r.x + r.width / 2, r.y + r.height / 2};
    Panel().PointerDown(from);
    Frames(1);
    Panel().PointerMove({from.x, from.y - 50});
    Frames(1);
    Panel().PointerMove({from.x, from.y - 100});
    // The pointer rests before its release, so the list settles from a standstill and not from a
    // fling.
    Frames(30);
    Panel().PointerUp({from.x, from.y - 100});
    Advance(1.5f);
    EXPECT_GT(view.ScrollOffset().y, 0);
    EXPECT_EQ(std::fmod(view.ScrollOffset().y, view.SnapInterval()), 0.f) << view.ScrollOffset().y;
}

// Rows no table that passes its build checks holds: a claim of them logs the quest and changes nothing.
class BadQuestTableTest : public QuestModalTest {
protected:
    // The loader is set in the constructor because the test framework runs that before SetUp.
    BadQuestTableTest() {
        loadTables = [] {
            Cfg::CfgByteWriter w;
            struct Row {
                int id, type, pre;
                bool hasPost;
                QuestTargetType target;
                int reward;
            };
            const std::vector<Row> rows{
                {901, 1, 0, true, QuestTargetType::TapAttack, 2},    // a successor that is missing
                {902, 1, 0, false, QuestTargetType::TapAttack, 9},   // a reward type out of range
                {903, 7, 0, false, QuestTargetType::KillBoss, 2},    // a quest type out of range
                {904, 1, 0, false, QuestTargetType::TapAttack, 2},   // a sound one
            };
            // The format carries no field names: the row count comes first and then the fields of
            // each row, so the order of these writes must match the order in which the table reads
            // them.
            w.WriteSize(static_cast<std::int32_t>(rows.size()));
            for (const Row& r : rows) {
                w.WriteInt(r.id);
                w.WriteString("点击攻击$target次");
                w.WriteInt(r.type);
                w.WriteInt(r.pre);
                w.WriteBool(r.hasPost);
                w.WriteInt(static_cast<std::int32_t>(r.target));
                // A target of 1, so a single tap attack completes the tap quests.
                w.WriteDouble(1);
                w.WriteLong(0);
                w.WriteInt(r.reward);
                // The reward amount: the sound quest 904 pays 3 diamonds.
                w.WriteDouble(3);
                w.WriteLong(0);
            }
            // The lambda below shares ownership, so the bytes live as long as the loader that
            // reads them.
            auto quests = std::make_shared<std::vector<std::uint8_t>>(std::move(w).TakeBytes());
            Cfg::ConfigTable::Load([quests](const std::string& file) {
                // Only the quest table is replaced. The others come from the usual files, so the
                // game starts normally.
                return file == "quests_tbquest" ? Cfg::CfgByteReader(*quests) : Cfg::ConfigTable::LoadByteBuf(file);
            });
        };
    }
};

TEST_F(BadQuestTableTest, ABrokenRowIsLoggedByItsQuestAndLeavesTheSaveUnchanged) {
    // Type 7 belongs to no tab, so the quest gets no row, yet the rest of the list is still built.
    EXPECT_EQ(Row(903), nullptr);
    EXPECT_NE(quests->GetModal().Q<QuestItem>(), nullptr) << "the other rows are listed";
    Open();
    // Completes 901, 902 and 904 together, so the broken rows offer an enabled button and the
    // claim itself must fail.
    SystemModule::QuestManager::AddProgress(QuestTargetType::TapAttack, BFN(1));
    quests->Show();
    Frames(4);
    for (int id : {901, 902}) {
        SCOPED_TRACE(id);
        QuestItem* row = Row(id);
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(row->GetRewardBtnEnabled());
        const std::string before = Saved();
        const int savesBefore = saves;
        Tap(row->RewardBtnUI());
        // The reward must not be paid before the fault is found: 901 has a valid reward but a
        // missing successor, and still nothing may change.
        EXPECT_EQ(Saved(), before);
        EXPECT_EQ(saves, savesBefore);
        EXPECT_NE(LastError().find("quest " + std::to_string(id)), std::string::npos) << LastError();
        EXPECT_EQ(Row(id), row);
    }
    const int diamonds = P().Diamond;
    // The sound quest still pays after two failed claims, and its save is the only one of the
    // whole test.
    Tap(Row(904)->RewardBtnUI());
    EXPECT_EQ(P().Diamond, diamonds + 3);
    EXPECT_EQ(saves, 1);
}

TEST_F(QuestModalTest, Screenshots) {
    ledger->IncreaseMoney(BFN(1.25e6));
    ledger->IncreaseDiamond(320);
    SystemModule::QuestManager::AddProgress(QuestTargetType::KillEnemy, BFN(120));
    SystemModule::QuestManager::AddProgress(QuestTargetType::TapAttack, BFN(57));
    SystemModule::QuestManager::AddProgress(QuestTargetType::UseSkill, BFN(5));
    SystemModule::QuestManager::SetProgress(QuestTargetType::ReachArea, BFN(12));
    // Kills now total 120 + 2900 = 3020, so after 101 is claimed its successor 102, which needs
    // 300, appears in the picture as claimable too.
    SystemModule::QuestManager::AddProgress(QuestTargetType::KillEnemy, BFN(2900));
    Frames(4);
    Open();
    Tap(Row(101)->RewardBtnUI());
    Screenshot("quest-modal-daily.png");
    Tap(*quests->tabButtons.at(1));
    Screenshot("quest-modal-weekly.png");
    Tap(*quests->tabButtons.at(2));
    Screenshot("quest-modal-achievements.png");
}

}  // namespace
