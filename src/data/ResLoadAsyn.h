#pragma once

#include <any>
#include <functional>

namespace eng {
class Object;
}

namespace QVBaseCore {

// Called with the resource key, the loaded object (a fresh instance of a template, or the
// shared asset itself for images) and the caller's own value.
using ResLoadCallback = std::function<void(int key, eng::Object* obj, const std::any& userdata)>;

// One waiting request for a resource key.
struct ResLoadAsyn {
    int id = 0;
    std::any userdata;
    ResLoadCallback callBack;

    void Invoke(eng::Object* obj) const {
        if (callBack) callBack(id, obj, userdata);
    }
};

}  // namespace QVBaseCore
