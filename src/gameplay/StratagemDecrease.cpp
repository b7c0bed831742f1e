/*
 * Counts the balls that enter the gate, hands each one to the ball manager and keeps the label at
 * the number still to take. _CurrentCount drives both the label and the moment the gate goes away.
 */
#include "gameplay/StratagemDecrease.h"

#include <fmt/format.h>

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "gameplay/BallManager.h"
#include "ui/UIManager.h"
#include "ui/Vector3Ext.h"

namespace QVBaseCore {

std::string StratagemDecrease::LabelText() const {
    // With mDestination 5 and two balls taken this reads "-3".
    return fmt::format("-{0}", mDestination - _CurrentCount);
}

void StratagemDecrease::OnTriggerEnter(eng::Collider& other) {
    // A full gate ignores further balls, so the count cannot pass mDestination and the equality
    // test below is certain to catch the last one.
    if (_CurrentCount >= mDestination || other.gameObject()->tag() != "Ball") return;
    _CurrentCount += 1;
    if (BallManager* balls = BallManager::Instance()) balls->OnDecreaseBalls(other);
    // The "-1" tip is optional: without a screen manager, notice board, camera or canvas the ball
    // still counts.
    UIManager* ui = UIManager::Instance();
    INoticeBoard* notices = ui ? ui->NoticeUIScreen() : nullptr;
    eng::Camera* camera = eng::Camera::main();
    if (notices && camera && ui->mCanvas)
        notices->showPosTip(
            "-1", Vector3Ext::ToCanvasPos(transform().position(), *camera, *ui->mCanvas.Get()));
    if (_CurrentCount == mDestination) {
        gameObject()->SetActive(false);
        HiddenShowText();
    } else {
        ShowText(LabelText());
    }
}

}  // namespace QVBaseCore
