#include "data/UserInfoModel.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace QVBaseCore {
namespace {

using nlohmann::json;

void ReadInt(const json& doc, const char* name, int32_t& field) {
    auto it = doc.find(name);
    if (it == doc.end()) return;
    const bool fits = it->is_number_unsigned()
                          ? it->get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()}
                          : it->is_number_integer() &&
                                it->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                it->get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits) throw std::runtime_error(std::string("\"") + name + "\" is not a 32-bit integer");
    field = it->get<int32_t>();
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

UserInfoModel UserInfoModel::FromJson(std::string_view text) {
    json doc;
    try {
        doc = json::parse(text);  // skips a UTF-8 byte-order mark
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
    return model;
}

}  // namespace QVBaseCore
