/*
 * Registers the library's element types with the layout factory so that documents can create them
 * by name. The public function runs the list once per process, and the template helper builds each
 * registered name from the type's own kType. A new element needs its include above and an Add line
 * in the list.
 */
#include "UI/Library/LibraryElements.h"

#include "UI/Library/AreaTip.h"
#include "UI/Library/BuffItem.h"
#include "UI/Library/ButtonEx.h"
#include "UI/Library/DataBar.h"
#include "UI/Library/DataLabel.h"
#include "UI/Library/EnemyTip.h"
#include "UI/Library/EquipButton.h"
#include "UI/Library/EquipRow.h"
#include "UI/Library/GoodsItem.h"
#include "UI/Library/ItemBox.h"
#include "UI/Library/InfoText.h"
#include "UI/Library/ItemDialog.h"
#include "UI/Library/LabelEx.h"
#include "UI/Library/MessageBox.h"
#include "UI/Library/MessageTip.h"
#include "UI/Library/Modal.h"
#include "UI/Library/MultiItemDialog.h"
#include "UI/Library/MultipleBtnGroup.h"
#include "UI/Library/QuestItem.h"
#include "UI/Library/RadialFillElement.h"
#include "UI/Library/RedDot.h"
#include "UI/Library/RunesRow.h"
#include "UI/Library/SafeArea.h"
#include "UI/Library/SkillBox.h"
#include "UI/Library/SkillRow.h"
#include "UI/Library/Tooltip.h"
#include "engine/ui/ElementFactory.h"

namespace Tolvane::UI::Library {

namespace {

// T must declare its own kType: an inherited one would register T under its base's name. For
// ItemBox the result is "Tolvane.UI.Library.ItemBox".
template <typename T>
void Add() {
    engine::ui::ElementFactory::Register<T>("Tolvane.UI.Library." + std::string(T::kType.name));
}

}  // namespace

void RegisterLibraryElements() {
    // The initializer of a function-local static runs once, even with concurrent first calls. If a
    // registration throws, the static stays uninitialized and the next call runs the list again.
    static const bool done = [] {
        Add<LabelEx>();
        Add<DataLabel>();
        Add<DataBar>();
        Add<ButtonEx>();
        Add<RedDot>();
        Add<SafeArea>();
        Add<RadialFillElement>();
        Add<Modal>();
        Add<MessageBox>();
        Add<MessageTip>();
        Add<AreaTip>();
        Add<EnemyTip>();
        Add<Tooltip>();
        Add<ItemDialog>();
        Add<MultiItemDialog>();
        Add<ItemBox>();
        Add<EquipButton>();
        Add<EquipRow>();
        Add<SkillRow>();
        Add<RunesRow>();
        Add<SkillBox>();
        Add<BuffItem>();
        Add<MultipleBtnGroup>();
        Add<InfoText>();
        Add<QuestItem>();
        Add<GoodsItem>();
        return true;
    }();
    (void)done;
}

}  // namespace Tolvane::UI::Library
