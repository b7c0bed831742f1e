#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "gameplay/StratagemType.h"

namespace QVBaseCore {

// Base of every gate. The gate's object carries the trigger volume that reports balls.
class StratagemBase : public eng::Component {
  public:
    StratagemType mType = StratagemType::Multi;
    // Multi and Move gates: balls added per entering ball; Decrease gates: balls taken before
    // the gate disappears.
    int mDestination = 0;
    bool isTopView = true;

    // Removes the gate's floating label.
    virtual void HiddenShowText() {}
    // The text of the gate's floating label ("x3", "-5"); empty for gates without one.
    virtual std::string LabelText() const { return {}; }

    void Reflect(eng::FieldVisitor& v) override;
};

}  // namespace QVBaseCore
