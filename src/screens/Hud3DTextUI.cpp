/*
 * Keeps one text label over each labelled gate and reuses the labels of gates that are done.
 * AddText takes a label from the free queue or clones the hidden prototype, and records it under
 * the gate's address. LateUpdate moves the labels in use, while RecircleText and ClearAll hide
 * them and put them back in the queue.
 */
#include "screens/Hud3DTextUI.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "screens/ScreenRegistration.h"
#include "ui/UIManager.h"
#include "ui/Vector3Ext.h"

namespace QVBaseCore {

BC_SCREEN(Hud3DTextUI)

void Hud3DTextUI::Reflect(eng::FieldVisitor& v) {
    v.Field("mDefaultText", mDefaultText);
}

void Hud3DTextUI::OnOpen(UIType type, std::any userdata) {
    UIBase::OnOpen(type, std::move(userdata));
    // The prototype is only there to be cloned, so it must not show itself; AddText activates each
    // label it hands out.
    if (eng::Text* t = mDefaultText.Get()) t->gameObject()->SetActive(false);
}

void Hud3DTextUI::Close() {
    UIBase::Close();
}

void Hud3DTextUI::AddText(eng::Component& gate, const std::string& text) {
    auto it = _OnUseItems.find(&gate);
    eng::Text* label = it != _OnUseItems.end() ? it->second.text.Get() : nullptr;
    if (!label) {
        // Queued labels may have been destroyed since they were put back; those give null and are
        // dropped until a live one turns up.
        while (!_OnFressItems.empty() && !label) {
            label = _OnFressItems.front().Get();
            _OnFressItems.pop_front();
        }
        if (!label) {
            eng::Text* prototype = mDefaultText.Get();
            if (!prototype) return;
            eng::GameObject* copy =
                eng::TemplateLoader::Clone(*prototype->gameObject(), gameObject());
            label = copy ? copy->GetComponent<eng::Text>() : nullptr;
            if (!label) return;
        }
        label->gameObject()->SetActive(true);
        // Also replaces an entry whose label no longer exists.
        _OnUseItems[&gate] = {eng::Ref<eng::Component>(&gate), eng::Ref<eng::Text>(label)};
    }
    Place(gate, *label);
    label->text = text;
}

void Hud3DTextUI::RecircleText(const eng::Component& gate) {
    auto it = _OnUseItems.find(&gate);
    if (it == _OnUseItems.end()) return;
    if (eng::Text* label = it->second.text.Get()) {
        label->gameObject()->SetActive(false);
        _OnFressItems.push_back(it->second.text);
    }
    // The entry goes even when its label is already gone, so the map keeps no key for a gate that
    // has given its label up.
    _OnUseItems.erase(it);
}

void Hud3DTextUI::ClearAll() {
    isClear = true;
    for (auto& [key, item] : _OnUseItems) {
        if (eng::Text* label = item.text.Get()) {
            label->gameObject()->SetActive(false);
            _OnFressItems.push_back(item.text);
        }
    }
    // Emptied after the loop, because erasing entries inside it would invalidate the iterator in
    // use.
    _OnUseItems.clear();
    isClear = false;
}

void Hud3DTextUI::Place(const eng::Component& gate, eng::Text& label) {
    UIManager* ui = UIManager::Instance();
    eng::Camera* camera = eng::Camera::main();
    eng::Canvas* canvas = ui ? ui->mCanvas.Get() : nullptr;
    // Without a camera or canvas the label keeps its position until LateUpdate can place it.
    if (camera && canvas) Place(gate, label, *camera, *canvas);
}

void Hud3DTextUI::Place(const eng::Component& gate, eng::Text& label, eng::Camera& camera,
                        eng::Canvas& canvas) {
    label.transform().SetLocalPosition(
        Vector3Ext::ToCanvasPos(gate.transform().position(), camera, canvas));
}

void Hud3DTextUI::LateUpdate() {
    if (isClear || _OnUseItems.empty()) return;
    UIManager* ui = UIManager::Instance();
    eng::Camera* camera = eng::Camera::main();
    eng::Canvas* canvas = ui ? ui->mCanvas.Get() : nullptr;
    if (!camera || !canvas) return;
    // The camera and canvas are looked up once for all labels.
    for (auto& [key, item] : _OnUseItems) {
        eng::Component* gate = item.gate.Get();
        eng::Text* label = item.text.Get();
        if (gate && label) Place(*gate, *label, *camera, *canvas);
    }
}

}  // namespace QVBaseCore
