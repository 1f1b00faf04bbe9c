/*
 * Builds the guide's text and turns its pages. Creation finds the elements, renders every page
 * into guideStrings and shows the first one; after that PrevPage and NextPage only move
 * currentPage, and SwitchPage puts that page on screen. The global table is read only while the
 * pages are built, so a later change of the table does not reach text already made. The click
 * handlers exist between enable and disable.
 */
#include "UI/Modal/GuideModal.h"

#include <stdexcept>

#include "Cfg/ConfigTable.h"
#include "Misc/DefaultText.h"

namespace UI::Modal {

namespace {

// A page before any markup: Render puts the title on top and joins the lines below it.
struct Page {
    std::string title;
    std::vector<std::string> lines;
};

// Replaces {0}, {1} and so on with the value at that position: "{0}关后每{1}关" with "20" and "5"
// becomes "20关后每5关". A token without a value stays in the text, and a value without a token is
// ignored.
std::string Fill(std::string text, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string token = "{" + std::to_string(i) + "}";
        // The search goes on behind the inserted value, so a value that contains its own token
        // cannot loop forever.
        for (auto at = text.find(token); at != std::string::npos; at = text.find(token, at + values[i].size()))
            text.replace(at, token.size(), values[i]);
    }
    return text;
}

// A fraction shown as a percentage: the float's shortest text (0.05 shows as 5).
std::string Percent(float fraction) { return Misc::DefaultText(fraction * 100.f); }

// Turns a page into one rich text string: a large centred title, the body lines with a break after
// each, and a grey end-of-page mark.
std::string Render(const Page& page) {
    std::string text = "<line-height=200%><align=center><b><size=150%>" + page.title + "</size></b></align><br>";
    for (std::size_t i = 0; i < page.lines.size(); ++i) {
        // The tag goes out once, ahead of the first line; a page with no lines does without it.
        if (i == 0) text += "<line-height=150%>";
        text += page.lines[i] + "<br>";
    }
    text += "<line-height=50%><br><#888888><align=center>==本页结束==</align></color><br>";
    return text;
}

}  // namespace

GuideModal* GuideModal::AddTo(engine::GameObject& owner, int sortOrder) {
    return AddWithDocument(owner, kDocument, sortOrder);
}

// The order of this list is the order on screen, and a page added here needs no other change,
// since the page total comes from the size. Only the {n} places follow the table. The line numbers
// and the figures written out in the text, such as the 5 in 每5关, are fixed and must be edited by
// hand when a rule or the order changes.
std::vector<std::string> GuideModal::BuildPages() {
    const auto& g = Cfg::ConfigTable::Global();
    // Made into strings up front because Fill takes strings and several pages use the same values.
    const std::string soulArea = std::to_string(g.MinDropSoulArea());
    const std::string runesArea = std::to_string(g.MinDropRunesArea());
    const std::string runesInterval = std::to_string(g.DropRunesIntervalArea());
    const std::vector<Page> pages = {
        {"游戏流程",
         {"1.打败敌人获得金钱和经验", "2.升级装备获得更高的伤害",
          "3.升级解锁技能，人物每5级可以获得1点技能点用来提升技能等级",
          "4.升级装备提升的伤害跟不上关卡怪物的血量时进阶装备",
          Fill("5.{0}关后每5关打败敌人都可以获得存储魂", {soulArea}),
          Fill("6.{0}关后可以转生，转生后会将存储魂转为可用魂", {soulArea}), "7.使用可用魂召唤或者升级神器",
          Fill("8.{0}关后每{1}关打败敌人可以获得原始符文，原始符文鉴定后会成为具体部位的装备符文，提升对应部位装备的伤害",
               {runesArea, runesInterval}),
          "9.打败更强大的敌人，突破更高的等级"}},
        {"攻击与移动",
         {"1.游戏角色会按照攻击速度、移动速度进行自动攻击与移动", "2.点击屏幕可以加快攻击频率与移动速度",
          "3.点击攻击时和自动攻击伤害加成是不同的", "4.点击攻击需要消耗1点能量值，能量值不足时不能点击加快攻击",
          "5.自动攻击可以恢复能量值，能量恢复满后则不会继续恢复",
          "6.每次攻击可能会造成暴击，根据点击/自动攻击方式不同以不同的伤害为基数",
          "7.攻击速度指的是自动攻击的速度，可以通过装备词缀或者神器提升，点击攻击时的攻击速度为最大值",
          "8.移动速度指的是打完怪物后角色奔跑到下一个敌人时的速度，自动移动速度可以通过装备或者神器提升，点击冲刺时的速度为固定最大值",
          "9.通过关卡时会恢复能量值，普通关卡和精英、Boss关卡恢复的具体数值不同"}},
        {"等级与技能",
         {"1.打败敌人可以获得经验值，经验值足够时会提升人物等级", "2.人物等级会影响整体的伤害",
          "3.技能需要人物等级达到才可以解锁", "4.每升5级可以获得一点技能点，技能点可以用来提升技能等级",
          "5.升级还会提升最大能量值", "6.技能分为直接造成伤害技能与BUFF类技能",
          "7.使用技能需要消耗能量值,能量值不足时无法使用技能",
          "8.每个技能都有冷却时间，使用技能后进入冷却状态，需待技能冷却完毕才可再次使用",
          "9.BUFF类技能可以提升人物状态或进入特殊的效果，具体效果请查看技能说明",
          "10.BUFF类技能拥有持续时间，持续时间结束后BUFF结束"}},
        {"装备升级与进阶",
         {"1.打败敌人获得金钱", "2.装备分为8个部位，按顺序为武器、头盔、胸甲、腰带、裤子、靴子、项链、戒指",
          "3.升级装备需要花费金钱，可以提升角色的伤害，具体花费的金钱和提升伤害数值与装备的部位和进阶次数有关",
          "4.装备达到一定等级后可以获得当前伤害与升级伤害都乘以一定倍数的效果，当不能进阶新的装备的时候可以回头看下之前弄装备的升级倍数",
          "5.点击装备图标可以查看装备的详细信息",
          "6.部位顺序越靠后的装备越强力，当最后一个部位装备提升不动的时候可以存钱进阶装备",
          "7.进阶装备会按照部位的顺序出现，每次出现3个，选择其中一个进行进阶", "8.最新进阶的装备是最强力的",
          "9.进阶装备会出现不同的品质", "10.不同品阶装备需要的进阶金币、基础伤害不同"}},
        {"英雄",
         {"1.英雄被动增加的词条效果只要拥有该英雄即可生效，不需要切换使用此英雄，使用英雄只影响角色外观、攻击动作以及技能外观等，不影响其他属性",
          "2.切换英雄需要等待重生后才会真正切换，重生前可以任意切换不影响",
          "3.花费钻石可以升级已拥有的英雄的等级，升级英雄会提升英雄被动的词条属性",
          "4.默认拥有[无畏勇士]，其他英雄需要花费钻石或者其他方式获得", "5.后续会推出更多的英雄，敬请期待"}},
        {"转生魂与神器",
         {Fill("1.{0}关后可以转生并解锁神器系统", {soulArea}),
          Fill("2.{0}关后每5关的敌人第一次死亡后会掉落存储魂，掉落数量与关卡数有关", {soulArea}),
          "3.如果该敌人在之前的转生中打败过则不会掉落存储魂", "4.转生后会将存储魂转为可用魂，并会重置关卡、金钱、装备",
          "5.可用魂可以用来召唤神器或者升级神器", "6.如果可用魂没有使用，则每个可用魂提升10%的伤害",
          "7.每次召唤神器所需的可用魂数量都会提升", "8.当所有神器都召唤完后不可以再召唤", "9.升级神器可以提升神器的效果",
          "10.神器分为有等级上限和无等级上限", "11.有等级上限的神器升级到满级后不可再升级"}},
        {"符文石",
         {Fill("1.{0}关后解锁符文系统", {runesArea}),
          Fill("2.{0}关后每{1}关的敌人第一次死亡后会掉落原始符文石{2}", {runesArea, runesInterval, "<sprite=7>"}),
          "3.如果该敌人在之前的转生中打败过则会掉落符文石碎片<sprite=6>", "4.符文石碎片和符文石还可以通过商店购买",
          Fill("5.每{0}个符文石碎片可以合成为1个原始符文石", {std::to_string(g.CraftingRuneFragmentsCount())}),
          "6.原始符文石经过鉴定后会转为具体部位的装备符文石，鉴定出现的部位是随机的，每个部位出现的几率一样",
          Fill("7.每个装备符文石可以提升该部位装备{0}%伤害", {Percent(g.RunesMultiple())}),
          "8.装备符文石可以点击转入按钮消耗钻石进行转移，会随机将其他部位的装备符文石转化成选择部位的装备符文石"}},
        {"气泡",
         {"1.每隔一定时间空中会漂浮过来气泡", "2.每种气泡有同时存在的上限，达到上限后不会出现新的气泡",
          "3.点击气泡获得气泡中的物品或者效果", "4.金币气泡点破会获得大量的金币",
          Fill("5.蓝色能量气泡点破后可以恢复当前最大能量的{0}%，并且气泡恢复能量会无视能量上限",
               {Percent(g.ClickableEnergyRecoverPercent())})}},
        {"游戏中的数字",
         {"1.游戏中的数字分为两种：默认和科学记数法，可以再设置中调整显示方式", "2.无论哪种显示方式都是到达4位数时变换单位",
          "3.默认的显示单位含义:1k=1000,1m=1000000,1b=1000000000,后续以此类推",
          "4.科学记数法：科学记数法的形式是由两个数的乘积组成的。表示为a×10^b（aEb），例如3E6即为3x10^6"}},
    };
    std::vector<std::string> texts;
    for (const Page& page : pages)
        texts.push_back(Render(page));
    return texts;
}

// The base call comes first because it sets modal, in which everything else is looked up. The
// pages must be built before SwitchPage, which indexes guideStrings.
void GuideModal::OnCreate() {
    ModalBaseController<GuideModal>::OnCreate();
    guideLabel = modal->Q<engine::ui::Label>("GuideText");
    prevBtn = modal->Q<engine::ui::Button>("PrevBtn");
    nextBtn = modal->Q<engine::ui::Button>("NextBtn");
    scrollViewUI = modal->Q<engine::ui::ScrollView>();
    pageLabel = modal->Q<engine::ui::Label>("PageText");
    // The page number label is left out of this check: it is optional, and SwitchPage tests it
    // before use.
    if (!guideLabel || !prevBtn || !nextBtn || !scrollViewUI)
        throw std::runtime_error("ui/GuideModal.xml lacks \"GuideText\", \"PrevBtn\", \"NextBtn\" or a ScrollView");
    initContent();
    SwitchPage();
}

// totalPage is the index of the last page, not the count: nine pages give 8.
void GuideModal::initContent() {
    guideStrings = BuildPages();
    totalPage = static_cast<int>(guideStrings.size()) - 1;
}

// Shows the page at currentPage, which must lie between 0 and totalPage because the index is not
// checked. On the first of nine pages the label reads "1 / 9", the previous button is off and the
// next button is on.
void GuideModal::SwitchPage() {
    guideLabel->SetText(guideStrings[static_cast<std::size_t>(currentPage)]);
    prevBtn->SetEnabled(currentPage > 0);
    nextBtn->SetEnabled(currentPage < totalPage);
    if (pageLabel) pageLabel->SetText(std::to_string(currentPage + 1) + " / " + std::to_string(totalPage + 1));
    // All pages share one scroll view, so without this a new page would open at the offset where
    // the last one was left.
    scrollViewUI->SetScrollOffset({0, 0});
}

// The button is already disabled on the first page; the test keeps currentPage from reaching -1
// when the method is called directly.
void GuideModal::PrevPage() {
    if (currentPage == 0) return;
    --currentPage;
    SwitchPage();
}

// Stops at the last index, so with nine pages a call at 8 changes nothing.
void GuideModal::NextPage() {
    if (currentPage == totalPage) return;
    ++currentPage;
    SwitchPage();
}

// The ids are kept so that OnDisable can remove exactly these handlers. The page is not reset
// here, so the guide comes back at the page where the player left it.
void GuideModal::OnEnable() {
    ModalBaseController<GuideModal>::OnEnable();
    prevHandler_ = prevBtn->onClick.Add([this] { PrevPage(); });
    nextHandler_ = nextBtn->onClick.Add([this] { NextPage(); });
}

// Without the removal each further enable would add a second handler, and one click would turn two
// pages.
void GuideModal::OnDisable() {
    ModalBaseController<GuideModal>::OnDisable();
    prevBtn->onClick.Remove(prevHandler_);
    nextBtn->onClick.Remove(nextHandler_);
}

}  // namespace UI::Modal
