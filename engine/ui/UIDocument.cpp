/*
 * Ties a template instance to the life of a component: the constructor hands ownership to the
 * shared panel and keeps a raw pointer plus a life token.
 */
#include "engine/ui/UIDocument.h"

#include "engine/ui/Template.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

UIDocument::UIDocument(std::string templateName, int sortOrder)
    : templateName_(std::move(templateName)), sortOrder_(sortOrder) {
    auto root = Template::Load(templateName_)->Instantiate();
    root->SetName(templateName_);
    root->Style().SetPosition(Position::Absolute);
    for (auto p : {Property::Left, Property::Top, Property::Right, Property::Bottom})
        root->Style().Set(p, Length::Px(0));
    root->SetDisplayed(false);
    root_ = root.get();
    rootLife_ = root->LifeToken();
    UISystem::AddDocument(std::move(root), sortOrder_);
}

UIDocument::~UIDocument() {
    // Once the panel has destroyed the root, root_ dangles; the token reveals that.
    if (!rootLife_.expired()) UISystem::RemoveDocument(*root_);
}

}  // namespace engine::ui
