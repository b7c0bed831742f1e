/*
 * Turns pointer events into drops and cup moves. Handle follows one press at a time through
 * _pressed and _dragging, which Down sets up, Move may turn into a drag and Up clears. The drop is
 * asked for once per press, at the drag's start or at a tap's release.
 */
#include "app/PlayAreaInput.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/PointerEvent.h"
#include "gameplay/CupControl.h"
#include "gameplay/SceneManager.h"

namespace QVBaseCore {

void PlayAreaInput::OnEnable() {
    if (eng::Input* input = eng::Input::Current())
        _listener = input->AddListener([this](const eng::PointerEvent& e) { Handle(e); });
}

void PlayAreaInput::OnDisable() {
    if (eng::Input* input = eng::Input::Current(); input && _listener)
        input->RemoveListener(_listener);
    _listener = 0;
    _pressed = _dragging = false;
}

void PlayAreaInput::Handle(const eng::PointerEvent& e) {
    SceneManager* scene = SceneManager::Instance();
    if (!scene || scene->isOnMoveAnimation) {
        // The press is forgotten, so a finger already down when the camera starts moving has to be
        // lifted and put down again.
        _pressed = _dragging = false;
        return;
    }
    CupControl* cups = scene->mCup.Get();
    switch (e.type) {
        case eng::PointerEvent::Type::Down:
            _pressed = true;
            _dragging = false;
            _startX = _lastX = e.x;
            break;
        case eng::PointerEvent::Type::Move:
            if (!_pressed) break;
            // Measured from the touch, while _lastX still holds that point, so the first drag step
            // makes up the whole distance: down at 100, a move to 105 does nothing, and one to 109
            // starts the drag and moves the cup by 9.
            if (!_dragging && std::abs(e.x - _startX) >= kDragThreshold) {
                _dragging = true;
                scene->BeginDrop();
            }
            if (_dragging && cups) cups->CupMoveAniamtion(e.x - _lastX);
            if (_dragging) _lastX = e.x;
            break;
        case eng::PointerEvent::Type::Up:
            if (!_pressed) break;
            if (_dragging) {
                if (cups) cups->CupMoveAniamtion(e.x - _lastX);
            } else {
                scene->BeginDrop();
            }
            _pressed = _dragging = false;
            break;
    }
}

}  // namespace QVBaseCore
