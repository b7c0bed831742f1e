#pragma once

#include <string>

namespace mediation {

// What went wrong in the mediation SDK: a numeric code and its text form.
struct MediationError {
    int code = 0;
    std::string text;

    // Codes the SDK raises.
    static constexpr int kNoFill = 509;          // a load found no advertisement
    static constexpr int kNotReady = 510;        // asked to show with nothing loaded
    static constexpr int kShowFailed = 520;      // the advertisement could not be presented
    static constexpr int kNotInitialised = 508;  // a call before Init
};

}  // namespace mediation
