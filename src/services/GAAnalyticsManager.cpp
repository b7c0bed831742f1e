/*
 * Turns an event and its parameters into one identifier string for the design-event service.
 * DesignEventId builds it, cleaning the name and keys through LogHandle and appending the values
 * unchanged.
 */
#include "services/GAAnalyticsManager.h"

#include "services/analytics/AnalyticsServices.h"

namespace QVBaseCore {
namespace {

constexpr size_t kMaxPartChars = 63;

void InitializeService() {
    AnalyticsServices::Current().design->Initialize();
}

// Plain ranges give the same answer in every locale, unlike std::isalnum.
bool IsAsciiAlnum(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

void GAAnalyticsManager::Init() {
    InitializeService();
}

void GAAnalyticsManager::OnTrackingNotDetermined() {
    InitializeService();
}
void GAAnalyticsManager::OnTrackingRestricted() {
    InitializeService();
}
void GAAnalyticsManager::OnTrackingDenied() {
    InitializeService();
}
void GAAnalyticsManager::OnTrackingAuthorized() {
    InitializeService();
}

std::string GAAnalyticsManager::LogHandle(const std::string& data) {
    // Characters, not bytes: a UTF-8 sequence counts once (its continuation bytes don't).
    size_t chars = 0;
    size_t end = 0;
    for (; end < data.size(); ++end) {
        const bool continuation = (static_cast<unsigned char>(data[end]) & 0xC0) == 0x80;
        // The 64th character finds chars at 63 and stops the loop with end on its first byte, so
        // no sequence is split. Exactly 63 characters are all kept.
        if (!continuation && chars++ == kMaxPartChars) break;
    }
    std::string kept;
    // Filtering after the cut means dropped characters use up the limit: 63 underscores followed
    // by "A" give an empty string.
    for (size_t i = 0; i < end; ++i)
        if (IsAsciiAlnum(static_cast<unsigned char>(data[i]))) kept += data[i];
    return kept;
}

std::string GAAnalyticsManager::DesignEventId(const std::string& EventName,
                                              const AnalyticsParams* info) {
    // Without pairs the name is neither cut nor filtered, so its underscores stay.
    if (!info || info->empty()) return EventName;
    std::string id = LogHandle(EventName);
    // Appended piece by piece: GCC 12 warns (-Wrestrict, wrongly) on ":" + a temporary.
    for (const auto& [key, value] : *info) {
        id += ':';
        id += LogHandle(key);
        id += value;
    }
    return id;
}

void GAAnalyticsManager::LogEvent(const std::string& EventName, const AnalyticsParams* info) {
    AnalyticsBase::LogEvent(EventName, info);
    AnalyticsServices::Current().design->AddDesignEvent(DesignEventId(EventName, info));
}

}  // namespace QVBaseCore
