#pragma once

#include <atomic>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace QVBaseCore {

// Base of a configuration table. T is the table class itself and names its asset: the class
// name (T::ClassName) with every "LD" removed ("nameLD" reads the text asset "name").
template <class T>
class ConfigItemBase {
  public:
    virtual ~ConfigItemBase() = default;

    // The table object, created on first access.
    static T& instance() {
        if (T* t = _instance.load(std::memory_order_acquire)) return *t;
        std::lock_guard lock(_objLock);
        if (!_instance.load(std::memory_order_relaxed))
            _instance.store(new T(), std::memory_order_release);
        return *_instance.load(std::memory_order_relaxed);
    }
    // Forgets the table; the next access makes a new, empty one. The old object is kept alive
    // so references handed out earlier stay valid.
    static void Depose() {
        std::lock_guard lock(_objLock);
        if (T* t = _instance.exchange(nullptr)) Retired().emplace_back(t);
    }

    static std::string AssetName() {
        std::string name = T::ClassName;
        for (size_t at; (at = name.find("LD")) != std::string::npos;) name.erase(at, 2);
        return name;
    }

    // Reads the table's text into Data(): a JSON array whose elements are the rows. A missing
    // text or one that isn't an array is logged, naming the asset, and leaves no rows.
    virtual void StartLoad();
    const std::vector<nlohmann::json>& Data() const { return _data; }

  protected:
    ConfigItemBase() = default;
    std::vector<nlohmann::json> _data;

  private:
    static std::vector<std::unique_ptr<T>>& Retired() {
        static std::vector<std::unique_ptr<T>> retired;
        return retired;
    }
    static inline std::atomic<T*> _instance{nullptr};
    static inline std::mutex _objLock;
};

// Parses a table text; logs what is wrong (naming the asset) and returns the array's elements.
std::vector<nlohmann::json> ParseConfigTable(const std::string& assetName);

template <class T>
void ConfigItemBase<T>::StartLoad() {
    _data = ParseConfigTable(AssetName());
}

}  // namespace QVBaseCore
