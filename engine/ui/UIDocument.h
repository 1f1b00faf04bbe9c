#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/TemplateContainer.h"

namespace engine::ui {

// A layout document on a scene object: the template is instantiated when the component is made,
// shown on the shared panel while the component is enabled, and removed with it. Documents of a
// higher sort order draw above and take taps first.
class UIDocument : public engine::Component {
public:
    explicit UIDocument(std::string templateName, int sortOrder = 0);
    ~UIDocument() override;

    TemplateContainer& Root() { return *root_; }
    const std::string& TemplateName() const { return templateName_; }
    int SortOrder() const { return sortOrder_; }

protected:
    void OnEnable() override { root_->SetDisplayed(true); }
    void OnDisable() override { root_->SetDisplayed(false); }

private:
    std::string templateName_;
    int sortOrder_;
    TemplateContainer* root_;
    std::weak_ptr<void> rootLife_;
};

}  // namespace engine::ui
