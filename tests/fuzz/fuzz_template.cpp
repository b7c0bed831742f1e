// A template file, as the resource loader reads it and the template loader builds it with every
// engine and game component registered; the built tree is then copied and destroyed.
#include <nlohmann/json.hpp>

#include "app/host/GameComponents.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/EngineComponents.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "fuzz/FuzzSupport.h"

namespace {

eng::Engine& TheEngine() {
    static eng::Engine* engine = [] {
        auto* e = new eng::Engine();
        e->AddSystem<eng::PhysicsWorld>();
        e->AddSystem<eng::RenderSystem>(eng::Renderer::CreateOffscreen(54, 96));
        e->SetDrawEnabled(false);
        eng::RegisterEngineComponents(eng::ComponentRegistry::Global());
        QVBaseCore::RegisterGameComponents(eng::ComponentRegistry::Global());
        return e;
    }();
    return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Engine& engine = TheEngine();
    // What the resource loader accepts as a template.
    const nlohmann::json tree = nlohmann::json::parse(bcfuzz::Text(data, size), nullptr, false);
    if (tree.is_discarded() || !tree.is_object()) return 0;
    if (eng::GameObject* root = eng::TemplateLoader::Instantiate(tree, nullptr, "fuzz.json")) {
        eng::GameObject* copy = eng::TemplateLoader::Clone(*root);
        eng::GameObject::Destroy(root);
        if (copy) eng::GameObject::Destroy(copy);
    }
    engine.Frame(1.0 / 60);
    return 0;
}
