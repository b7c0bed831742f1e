#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "gameplay/StratagemType.h"

namespace QVBaseCore {

// Base of every gate. The gate's object carries the trigger volume that reports balls.
class StratagemBase : public eng::Component {
  public:
    // The gate's kind, always its class's (Kind()). Templates state it again; loading
    // reports a template whose number is another kind's, with the template and the object's
    // path, and the gate stays what its class is.
    StratagemType mType;
    // Multi and Move gates: balls added per entering ball; Decrease gates: balls taken before
    // the gate disappears.
    int mDestination = 0;
    bool isTopView = true;

    // Removes the gate's floating label.
    virtual void HiddenShowText() {}
    // The text of the gate's floating label ("x3", "-5"); empty for gates without one.
    virtual std::string LabelText() const { return {}; }

    void Reflect(eng::FieldVisitor& v) override;

    // The kind of gate this class is.
    StratagemType Kind() const { return _kind; }

  protected:
    explicit StratagemBase(StratagemType kind) : mType(kind), _kind(kind) {}

  private:
    StratagemType _kind;
};

}  // namespace QVBaseCore
