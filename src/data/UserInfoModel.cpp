#include "data/UserInfoModel.h"

#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace QVBaseCore {
namespace {

using nlohmann::json;

// An integer field takes any JSON number with a whole value within 32 bits: 5 and 5.0 alike.
void ReadInt(const json& doc, const char* name, int32_t& field) {
    auto it = doc.find(name);
    if (it == doc.end()) return;
    constexpr auto lo = std::numeric_limits<int32_t>::min();
    constexpr auto hi = std::numeric_limits<int32_t>::max();
    bool fits = false;
    if (it->is_number_unsigned()) {
        fits = it->get<uint64_t>() <= uint64_t{hi};
    } else if (it->is_number_integer()) {
        fits = it->get<int64_t>() >= lo && it->get<int64_t>() <= hi;
    } else if (it->is_number_float()) {
        const double d = it->get<double>();
        fits = d >= lo && d <= hi && std::trunc(d) == d;
    }
    if (!fits) throw std::runtime_error(std::string("\"") + name + "\" is not a 32-bit integer");
    field = it->is_number_float() ? static_cast<int32_t>(it->get<double>()) : it->get<int32_t>();
}

}  // namespace

std::string UserInfoModel::ToJson() const {
    nlohmann::ordered_json doc;
    doc["currentLevel"] = currentLevel;
    doc["totalScore"] = totalScore;
    doc["currentVersion"] = currentVersion;
    doc["bestScore"] = bestScore;
    doc["mRank"] = mRank;
    // Invalid UTF-8 in the version string is replaced rather than failing the save.
    return doc.dump(-1, ' ', false, json::error_handler_t::replace);
}

UserInfoModel UserInfoModel::FromJson(std::string_view text, std::vector<std::string>* warnings) {
    // The parser stops at a NUL byte; a save with one in it is damaged, whatever precedes it.
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos)
        throw std::runtime_error("a NUL byte at offset " + std::to_string(nul));
    // The parser keeps the last of repeated keys without a word: count the top-level ones.
    std::map<std::string, int> seen;
    auto countKeys = [&seen](int depth, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::key && depth == 1) ++seen[parsed.get<std::string>()];
        return true;
    };
    json doc;
    try {
        doc = json::parse(text, countKeys);  // skips a UTF-8 byte-order mark
    } catch (const json::parse_error& e) {
        throw std::runtime_error(std::string("not JSON: ") + e.what());
    }
    if (!doc.is_object()) throw std::runtime_error("not a JSON object");
    UserInfoModel model;
    ReadInt(doc, "currentLevel", model.currentLevel);
    ReadInt(doc, "totalScore", model.totalScore);
    if (auto it = doc.find("currentVersion"); it != doc.end()) {
        if (!it->is_string()) throw std::runtime_error("\"currentVersion\" is not a string");
        model.currentVersion = it->get<std::string>();
    }
    ReadInt(doc, "bestScore", model.bestScore);
    ReadInt(doc, "mRank", model.mRank);
    // Levels count from 1; a level below it places no views. Read as damaged: level 1.
    if (model.currentLevel < 1) {
        if (warnings)
            warnings->push_back("\"currentLevel\" is " + std::to_string(model.currentLevel) +
                                ", below 1; level 1 is used");
        model.currentLevel = 1;
    }
    if (warnings)
        for (const char* name :
             {"currentLevel", "totalScore", "currentVersion", "bestScore", "mRank"})
            if (const auto it = seen.find(name); it != seen.end() && it->second > 1)
                warnings->push_back(std::string("\"") + name + "\" is given " +
                                    std::to_string(it->second) + " times; the last one is used");
    return model;
}

}  // namespace QVBaseCore
