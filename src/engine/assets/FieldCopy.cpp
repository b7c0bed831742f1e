#include "engine/assets/FieldCopy.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace eng {
namespace {

using Entry = FieldCopy::Entry;
using Value = FieldCopy::Value;

// Records each field the source describes.
class Taker final : public FieldVisitor {
  public:
    explicit Taker(std::vector<Entry>& entries) : entries_(entries) {}

    void Field(const char* name, int& v) override { Put(name, v); }
    void Field(const char* name, float& v) override { Put(name, v); }
    void Field(const char* name, bool& v) override { Put(name, v); }
    void Field(const char* name, std::string& v) override { Put(name, v); }
    void Field(const char* name, Vec3& v) override { Put(name, v); }
    void Field(const char* name, Color& v) override { Put(name, v); }
    void Field(const char* name, std::vector<Vec3>& v) override { Put(name, v); }
    void RefField(const char* name, RefSlot slot) override {
        // Only the holding object is kept, because the component on the copy has to be found anew
        // on the mapped object.
        Put(name, FieldCopy::Ref{slot.get()});
    }
    void RefListField(const char* name, std::vector<RefSlot>& slots,
                      std::function<RefSlot(size_t)>) override {
        FieldCopy::RefList list;
        list.targets.reserve(slots.size());
        for (RefSlot& s : slots) list.targets.push_back(s.get());
        Put(name, std::move(list));
    }
    void AssetField(const char* name, AssetSlot slot) override {
        // The list flag is stored so that the Giver can tell a single asset from a list of them,
        // even when both have one path.
        Put(name, FieldCopy::Assets{slot.list, slot.getPaths()});
    }

    using FieldVisitor::Field;

  private:
    void Put(const char* name, Value value) {
        // A second field of the same name overwrites the first, as a template key would. The
        // name's length is taken once: most names differ from it in length already.
        const std::string_view key(name);
        for (Entry& e : entries_)
            if (e.name == key) {
                e.value = std::move(value);
                return;
            }
        entries_.push_back({name, std::move(value)});
    }

    std::vector<Entry>& entries_;
};

// Sets each field the target describes from the entry of its name.
class Giver final : public FieldVisitor {
  public:
    // Entries, map and context are held by reference and must outlive the visitor, which Give
    // ensures by using it only as a local.
    Giver(const std::vector<Entry>& entries, const FieldCopy::Map& map,
          const std::function<std::string()>& context)
        : entries_(entries), asked_(entries.size(), false), map_(map), context_(context) {}

    bool Loading() const override { return true; }

    void Field(const char* name, int& v) override { Plain(name, v); }
    void Field(const char* name, float& v) override { Plain(name, v); }
    void Field(const char* name, bool& v) override { Plain(name, v); }
    void Field(const char* name, std::string& v) override { Plain(name, v); }
    void Field(const char* name, Vec3& v) override { Plain(name, v); }
    void Field(const char* name, Color& v) override { Plain(name, v); }
    void Field(const char* name, std::vector<Vec3>& v) override { Plain(name, v); }

    void RefField(const char* name, RefSlot slot) override {
        // A null reference was stored as an entry too, so it is found and given as null; only a
        // missing entry leaves the field alone.
        if (const auto* ref = Find<FieldCopy::Ref>(name)) Point(name, slot, ref->target);
    }
    void RefListField(const char* name, std::vector<RefSlot>&,
                      std::function<RefSlot(size_t)> grow) override {
        // Three targets call grow with 1, 2 and 3, and each slot is filled before the next growth,
        // so no slot is used after the list has grown past it.
        const auto* list = Find<FieldCopy::RefList>(name);
        if (!list) return;
        // Grown one element at a time, as a template's list is read: an empty original leaves
        // the copy's own list as it is.
        for (size_t i = 0; i < list->targets.size(); ++i)
            Point(name, grow(i + 1), list->targets[i]);
    }
    void AssetField(const char* name, AssetSlot slot) override {
        const auto* assets = Find<FieldCopy::Assets>(name);
        if (!assets) return;
        // The kinds are compared before any path is set, so a mismatch leaves the field untouched.
        if (assets->list != slot.list) return Mismatch(name);
        for (const std::string& missing : slot.setPaths(assets->paths))
            Log::Error(context_() + ": field \"" + name + "\": no asset at \"" + missing + "\"");
    }

    using FieldVisitor::Field;

    // Meaningful only after Reflect has finished, when each field the target describes has had its
    // chance to mark an entry.
    void ReportUnasked() const {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (!asked_[i])
                Log::Error(context_() + ": unknown field \"" + entries_[i].name + "\" is ignored");
    }

  private:
    template <class T>
    void Plain(const char* name, T& v) {
        // The stored type must match exactly: an int entry asked for as a float is a mismatch and
        // is not converted.
        if (const T* taken = Find<T>(name)) v = *taken;
    }

    // The entry of that name holding a T; null (after a message if it holds something else)
    // when there is none. Fields usually come in the order they were taken, so the search
    // starts after the last one found.
    template <class T>
    const T* Find(const char* name) {
        const size_t n = entries_.size();
        const std::string_view key(name);
        for (size_t k = 0; k < n; ++k) {
            const size_t i = (next_ + k) % n;
            if (entries_[i].name != key) continue;
            asked_[i] = true;
            next_ = i + 1;
            if (const T* v = std::get_if<T>(&entries_[i].value)) return v;
            Mismatch(name);
            return nullptr;
        }
        return nullptr;
    }

    void Mismatch(const char* name) const {
        Log::Error(context_() + ": field \"" + name +
                   "\" is a different kind of field in the original; it is left as it is");
    }

    void Point(const char* name, const RefSlot& slot, GameObject* taken) const {
        // A null reference stays null without a call to the map, which therefore only receives
        // real objects.
        GameObject* target = taken ? map_(taken) : nullptr;
        if (!slot.set(target))
            Log::Error(context_() + ": field \"" + name + "\": " + target->name() +
                       " has no component of the field's type");
    }

    const std::vector<Entry>& entries_;
    std::vector<bool> asked_;
    size_t next_ = 0;
    const FieldCopy::Map& map_;
    const std::function<std::string()>& context_;
};

}  // namespace

void FieldCopy::Take(Component& source) {
    // Put overwrites entries of the same name, so leftovers from an earlier source would otherwise
    // mix with the new fields.
    entries_.clear();
    Taker taker(entries_);
    source.Reflect(taker);
}

void FieldCopy::Give(Component& target, const Map& map,
                     const std::function<std::string()>& context) const {
    Giver giver(entries_, map, context);
    target.Reflect(giver);
    giver.ReportUnasked();
}

}  // namespace eng
