#pragma once

#include <vector>

namespace eng {

// The enabled components of one type, in the order they were enabled, so the UI and particle
// passes never walk the scene to find them. A component holds one registry entry as a member
// and calls Add in OnEnable and Remove in OnDisable and in its destructor.
template <class T>
class EnabledRegistry {
  public:
    static const std::vector<T*>& List() { return Storage(); }

    void Add(T* component) {
        if (listed_) return;
        Storage().push_back(component);
        listed_ = true;
    }
    void Remove(T* component) {
        if (!listed_) return;
        std::erase(Storage(), component);
        listed_ = false;
    }

  private:
    static std::vector<T*>& Storage() {
        static std::vector<T*> list;
        return list;
    }
    bool listed_ = false;
};

}  // namespace eng
