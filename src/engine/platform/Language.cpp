#include "engine/platform/Language.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/platform/AppIdentity.h"
#include "engine/platform/Application.h"
#include "engine/platform/Catalogue.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/BrowserPage.h"
#endif

namespace eng {

namespace {

// Catalogues once loaded are kept for the run, so a text handed out stays valid after the
// player switches language.
struct State {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<Catalogue>> loaded;
    std::string current;
};

State& Shared() {
    static State state;
    return state;
}

std::atomic<const Catalogue*> g_active{nullptr};
std::atomic<unsigned> g_generation{0};

bool IsPlain(std::string_view locale) {
    return locale.empty() || locale == "C" || locale == "POSIX" || locale.substr(0, 2) == "C.";
}

// "pt_BR.UTF-8@euro" -> {"pt_BR", "pt"}; "de" -> {"de"}.
void AddCandidates(std::string_view entry, std::vector<std::string>& out) {
    const size_t cut = entry.find_first_of(".@");
    const std::string_view base = entry.substr(0, cut);
    if (base.empty() || IsPlain(base)) return;
    auto add = [&](std::string_view code) {
        for (const std::string& have : out)
            if (have == code) return;
        out.emplace_back(code);
    };
    add(base);
    const size_t underscore = base.find('_');
    if (underscore != std::string_view::npos && underscore > 0) add(base.substr(0, underscore));
}

// A catalogue code names a folder: letters, digits, '_' and '@' only, so no setting or
// variable can point the lookup outside the locale folders.
bool SafeCode(std::string_view code) {
    if (code.empty() || code.size() > 32) return false;
    for (char c : code) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '@';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> Language::FromEnvironment(
    const std::function<const char*(const char*)>& env) {
    auto get = [&](const char* name) -> std::string_view {
        const char* v = env ? env(name) : std::getenv(name);
        return v ? std::string_view(v) : std::string_view();
    };
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = get(name);
        if (!locale.empty()) break;
    }
    std::vector<std::string> out;
    // gettext ignores LANGUAGE in the C locale. "C.UTF-8" (what a system without generated
    // locales runs in) doesn't name a language but lets LANGUAGE choose.
    if (locale.empty() || locale == "C" || locale == "POSIX") return out;
    std::string_view list = get("LANGUAGE");
    while (!list.empty()) {
        const size_t colon = list.find(':');
        AddCandidates(list.substr(0, colon), out);
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    AddCandidates(locale, out);
    return out;
}

std::string Language::Use(const std::vector<std::string>& codes) {
    State& s = Shared();
    const std::lock_guard lock(s.mutex);
    const std::string& domain = Application::identity().textDomain;
    const Catalogue* chosen = nullptr;
    std::string chosenCode;
    for (const std::string& code : codes) {
        if (code == "en" || code.rfind("en_", 0) == 0) break;  // the texts' own language
        if (!SafeCode(code) || domain.empty()) continue;
        if (auto it = s.loaded.find(code); it != s.loaded.end()) {
            chosen = it->second.get();
            chosenCode = code;
            break;
        }
        for (const std::string& folder : Application::localeFolders()) {
            const std::string path = folder + "/" + code + "/LC_MESSAGES/" + domain + ".mo";
            auto catalogue = std::make_unique<Catalogue>();
            std::string error;
            if (!catalogue->Load(path, &error)) {
                // Absent is the usual case (a language the game doesn't ship); only a file that
                // is there and broken is worth a line.
                std::FILE* probe = std::fopen(path.c_str(), "rb");
                if (probe) {
                    std::fclose(probe);
                    Log::Warning("translations " + path + ": " + error + "; skipped");
                }
                continue;
            }
            chosen = catalogue.get();
            chosenCode = code;
            s.loaded.emplace(code, std::move(catalogue));
            break;
        }
        if (chosen) break;
    }
    s.current = chosenCode;
    if (g_active.exchange(chosen) != chosen) ++g_generation;
#ifdef __EMSCRIPTEN__
    BrowserPage::LanguageInUse(chosenCode);
#endif
    return chosenCode;
}

std::string Language::UseEnvironment() {
    return Use(FromEnvironment());
}

const std::string& Language::current() {
    return Shared().current;
}

unsigned Language::generation() {
    return g_generation.load();
}

const char* Tr(const char* text) {
    const Catalogue* c = g_active.load();
    return c ? c->Get(text).data() : text;
}

const char* TrN(const char* singular, const char* plural, unsigned long n) {
    const Catalogue* c = g_active.load();
    if (!c) return n == 1 ? singular : plural;
    return c->GetPlural(singular, plural, n).data();
}

}  // namespace eng
