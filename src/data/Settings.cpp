#include "data/Settings.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/platform/FileUtil.h"

namespace QVBaseCore {
namespace {

using Json = nlohmann::ordered_json;

// Words a value's JSON type for a problem message, so a message can say what was found without
// quoting it. The wording matches Expected(), because both end up in the same sentence.
const char* TypeName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::string:
            return "text";
        case Json::value_t::boolean:
            return "true or false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "a whole number";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::null:
            return "null";
        default:
            return "something else";
    }
}

// The outcome of one assignment. WrongType and OutOfRange are kept apart because Parse words them
// differently: one names the types, the other the limits.
enum class Read { Taken, WrongType, OutOfRange };

// Reads `value` into `settings.*member`; nothing changes when its type is wrong or a number
// lies outside the entry's range.
struct Assign {
    Settings& settings;
    const Json& value;
    const Settings::Entry& entry;
    // Both limits are inclusive. An entry listed without a range has the whole span of double, so
    // this check then passes any finite number.
    bool InRange(double v) const { return v >= entry.min && v <= entry.max; }
    Read operator()(std::string Settings::*m) const {
        if (!value.is_string()) return Read::WrongType;
        settings.*m = value.get<std::string>();
        return Read::Taken;
    }
    Read operator()(bool Settings::*m) const {
        if (!value.is_boolean()) return Read::WrongType;
        settings.*m = value.get<bool>();
        return Read::Taken;
    }
    // A whole number written with a decimal point, such as 5.0, is a float to the parser and so
    // counts as the wrong type here.
    Read operator()(int Settings::*m) const {
        if (!value.is_number_integer()) return Read::WrongType;
        // The comparison is done in double, before any narrowing: a value too big for int, or even
        // for long long, is turned away here, so the casts below can't change it.
        const auto v = value.get<double>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max() ||
            !InRange(v))
            return Read::OutOfRange;
        settings.*m = static_cast<int>(value.get<long long>());
        return Read::Taken;
    }
    Read operator()(double Settings::*m) const {
        // Whole numbers are welcome too: 5 for AD_SIM_WATCH_SECONDS is stored as 5.0.
        if (!value.is_number()) return Read::WrongType;
        const auto v = value.get<double>();
        if (!InRange(v)) return Read::OutOfRange;
        settings.*m = v;
        return Read::Taken;
    }
};

// The type an entry wants, in words. The visitor looks only at the type of the member pointer and
// needs no Settings object; a new field type in Entry needs an overload here and in Assign.
const char* Expected(const Settings::Entry& entry) {
    struct {
        const char* operator()(std::string Settings::*) const { return "text"; }
        const char* operator()(bool Settings::*) const { return "true or false"; }
        const char* operator()(int Settings::*) const { return "a whole number"; }
        const char* operator()(double Settings::*) const { return "a number"; }
    } expected;
    return std::visit(expected, entry.member);
}

// Where byte `offset` of `text` is, as "line L, column C".
std::string Position(std::string_view text, size_t offset) {
    // An error at the end of the input may be reported past the last byte; the loop below must not
    // read beyond the text.
    offset = std::min(offset, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return fmt::format("line {}, column {}", line, column);
}

}  // namespace

const std::vector<Settings::Entry>& Settings::Entries() {
    static const std::vector<Entry> entries = {
        {"ANDROID_APP_KEY", &Settings::ANDROID_APP_KEY},
        {"FLURRY_API_KEY", &Settings::FLURRY_API_KEY},
        {"key", &Settings::key},
        {"AD_ADAPTER", &Settings::AD_ADAPTER},
        // Seconds of a simulated load and of an advertisement on screen: past a few minutes a
        // headless run would wait on them for ever.
        {"AD_SIM_LOAD_LATENCY", &Settings::AD_SIM_LOAD_LATENCY, 0, 60},
        {"AD_SIM_FILL_RATE", &Settings::AD_SIM_FILL_RATE, 0, 1},
        {"AD_SIM_SHOW_FAIL_RATE", &Settings::AD_SIM_SHOW_FAIL_RATE, 0, 1},
        {"AD_SIM_WATCH_SECONDS", &Settings::AD_SIM_WATCH_SECONDS, 0, 300},
        {"AD_SIM_TEST_MODE", &Settings::AD_SIM_TEST_MODE},
        {"AD_SIM_WARM_START", &Settings::AD_SIM_WARM_START},
    };
    return entries;
}

namespace {

// A settings file holds secrets but is no bigger than a page; anything this large is not one
// and would only be read into memory whole.
constexpr size_t kMaxFileBytes = 1 << 20;

}  // namespace

Settings Settings::Parse(std::string_view text, const std::string& file,
                         std::vector<std::string>& problems) {
    bool isSettingsFile = false;
    return Parse(text, file, problems, isSettingsFile);
}

Settings Settings::Parse(std::string_view text, const std::string& file,
                         std::vector<std::string>& problems, bool& isSettingsFile) {
    isSettingsFile = false;
    Settings settings;
    Json root;
    // The parser keeps the last of a repeated key without a word; count them as they come.
    std::vector<std::string> keys;
    const Json::parser_callback_t seeKeys = [&keys](int depth, Json::parse_event_t event,
                                                    Json& parsed) {
        if (depth == 1 && event == Json::parse_event_t::key && parsed.is_string())
            keys.push_back(parsed.get<std::string>());
        return true;
    };
    try {
        root = Json::parse(text, seeKeys);
    } catch (const Json::parse_error& e) {
        // Only the position: the parser's own message quotes the text, which holds secrets.
        problems.push_back(fmt::format(
            "{} is not valid JSON (at {}); the default settings are used and the file is left "
            "as it is",
            file, Position(text, e.byte > 0 ? e.byte - 1 : 0)));
        return settings;
    } catch (const Json::exception&) {
        // A number beyond any numeric type; again without the parser's text.
        problems.push_back(fmt::format(
            "{} is not valid JSON (a number out of range); the default settings are used and "
            "the file is left as it is",
            file));
        return settings;
    }
    if (!root.is_object()) {
        problems.push_back(fmt::format(
            "{} must hold one JSON object of settings, not {}; the default settings are used "
            "and the file is left as it is",
            file, TypeName(root)));
        return settings;
    }
    std::sort(keys.begin(), keys.end());
    for (auto k = keys.begin(); (k = std::adjacent_find(k, keys.end())) != keys.end();) {
        problems.push_back(
            fmt::format("{}: \"{}\" is given more than once; the last one is used", file, *k));
        k = std::upper_bound(k, keys.end(), *k);
    }
    isSettingsFile = true;
    for (auto item = root.begin(); item != root.end(); ++item) {
        const std::string& name = item.key();
        const Json& value = item.value();
        const auto& entries = Entries();
        auto entry = std::find_if(entries.begin(), entries.end(),
                                  [&](const Entry& e) { return name == e.name; });
        if (entry == entries.end()) {
            isSettingsFile = false;
            problems.push_back(fmt::format("{}: unknown setting \"{}\" is ignored", file, name));
            continue;
        }
        switch (std::visit(Assign{settings, value, *entry}, entry->member)) {
            case Read::Taken:
                break;
            case Read::WrongType:
                problems.push_back(fmt::format("{}: \"{}\" must be {}, not {}; its default is used",
                                               file, entry->name, Expected(*entry),
                                               TypeName(value)));
                break;
            case Read::OutOfRange:
                problems.push_back(
                    fmt::format("{}: \"{}\" must be between {} and {}; its default is used", file,
                                entry->name, entry->min, entry->max));
                break;
        }
    }
    return settings;
}

Settings Settings::Load(const std::string& path, std::vector<std::string>& problems) {
    // What a write cut short by a kill left beside the file.
    eng::FileUtil::RemoveStaleTemporaries(path);
    std::optional<std::string> text;
    try {
        text = eng::FileUtil::ReadAll(path, kMaxFileBytes);
    } catch (const eng::FileUtil::TooLarge&) {
        problems.push_back(fmt::format(
            "{} holds more than {} bytes, which no settings file does; the default settings "
            "are used and the file is left as it is",
            path, kMaxFileBytes));
        return Settings{};
    } catch (const std::system_error& e) {
        problems.push_back(fmt::format("{} can't be read ({}); the default settings are used", path,
                                       e.code().message()));
        return Settings{};
    }
    if (text) {
        bool isSettingsFile = false;
        Settings read = Parse(*text, path, problems, isSettingsFile);
        // It holds keys: readable by its owner only, however it came to be wider. Only a
        // file that is plainly ours: any other file named here is left as it is.
        std::string why;
        if (isSettingsFile && !eng::FileUtil::RestrictToOwner(path, why))
            problems.push_back(
                fmt::format("{} is readable by others and is left as it is ({})", path, why));
        return read;
    }

    Settings defaults;
    try {
        std::error_code ec;
        const auto dir = std::filesystem::path(path).parent_path();
        if (!dir.empty()) std::filesystem::create_directories(dir, ec);
        // It holds keys: readable by its owner only, from its first byte.
        eng::FileUtil::WriteAtomic(path, defaults.ToJson(), eng::FileUtil::Access::OwnerOnly);
    } catch (const std::system_error& e) {
        problems.push_back(fmt::format("{} can't be created ({}); the default settings are used",
                                       path, e.code().message()));
    }
    return defaults;
}

// Walks the same table as Parse, so a setting listed there is both read and written.
std::string Settings::ToJson() const {
    Json root = Json::object();
    for (const Entry& entry : Entries())
        std::visit([&](auto member) { root[entry.name] = this->*member; }, entry.member);
    // Indented by two spaces. Invalid UTF-8 in a text setting is replaced, where the default
    // handler would throw.
    return root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace QVBaseCore
