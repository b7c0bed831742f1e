/*
 * Finds handlers by name and tries them on each live component in order, stopping at the first
 * that accepts.
 */
#include "engine/ui/UIHandlers.h"

namespace eng {

std::map<std::string, std::vector<UIHandlers::Call>>& UIHandlers::Table() {
    // Built on first use, so registration works even during static initialisation.
    static std::map<std::string, std::vector<Call>> table;
    return table;
}

bool UIHandlers::Invoke(GameObject& target, const std::string& method, PointerEventData* e) {
    auto it = Table().find(method);
    if (it == Table().end()) return false;
    for (auto& c : target.components()) {
        if (!c->IsAlive()) continue;
        for (const Call& call : it->second)
            if (call(*c, e)) return true;
    }
    return false;
}

}  // namespace eng
