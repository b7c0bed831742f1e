#include "ui/ScreenTemplateCheck.h"

#include "engine/assets/Asset.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "ui/UIBase.h"
#include "ui/UIType.h"

namespace QVBaseCore {
namespace {

// Looks at the root's own components, not its children. The name must match and the component must
// derive from UIBase; either alone isn't enough.
bool HasScreenComponent(const eng::GameObject& root, const std::string& name) {
    for (const auto& c : root.components())
        if (c->TypeName() == name && dynamic_cast<const UIBase*>(c.get())) return true;
    return false;
}

// The templates of the last check that found nothing wrong, and their folder. The resources
// keep a loaded template for the whole run, so the same asset objects build the same screens
// again: a batch's runs, each starting the game anew, check them once. Held here, an asset
// can't be freed and another one take its address.
struct Passed {
    std::string root;
    std::vector<std::shared_ptr<eng::TemplateAsset>> templates;
};
Passed& LastPassed() {
    static Passed passed;
    return passed;
}

std::vector<std::shared_ptr<eng::TemplateAsset>> LoadTemplates() {
    std::vector<std::shared_ptr<eng::TemplateAsset>> templates;
    for (UIType type : AllUITypes())
        templates.push_back(
            eng::Resources::Load<eng::TemplateAsset>(kUITemplateFolder + UITypeName(type)));
    return templates;
}

}  // namespace

std::vector<std::string> ScreenTemplateCheck::Problems() {
    std::vector<std::string> problems;
    std::vector<std::string> errors;
    eng::Log::SetErrorListener([&errors](std::string_view msg) { errors.emplace_back(msg); });
    std::vector<std::shared_ptr<eng::TemplateAsset>> templates = LoadTemplates();
    Passed& passed = LastPassed();
    if (passed.root == eng::Resources::Root() && passed.templates == templates) {
        eng::Log::SetErrorListener({});
        return problems;
    }
    // Built inactive, so no screen wakes up or registers itself anywhere.
    eng::GameObject* holder = eng::GameObject::Create("ScreenTemplateCheck");
    holder->SetActive(false);
    for (UIType type : AllUITypes()) {
        const std::string name = UITypeName(type);
        const std::string path = kUITemplateFolder + name;
        errors.clear();
        auto asset = eng::Resources::Load<eng::TemplateAsset>(path);
        if (!asset) {
            problems.push_back("the screen template " + path + " can't be read from " +
                               eng::Resources::Root() + " (missing, or not a JSON object)");
            continue;
        }
        eng::GameObject* root = eng::TemplateLoader::Instantiate(*asset, holder);
        if (!root)
            problems.push_back("the screen template " + path + " is no object tree");
        else if (!HasScreenComponent(*root, name))
            problems.push_back("the screen template " + path + " has no " + name +
                               " component at its root");
        for (const std::string& error : errors)
            problems.push_back("the screen template " + path + " is broken: " + error);
    }
    eng::GameObject::Destroy(holder);
    eng::Log::SetErrorListener({});
    if (problems.empty())
        passed = {eng::Resources::Root(), std::move(templates)};
    else
        passed = {};
    return problems;
}

}  // namespace QVBaseCore
