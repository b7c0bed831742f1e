#pragma once

#include <string>

namespace QVBaseCore {

// A rival's name for the leaderboard.
struct nameModel {
    double id = 0;
    std::string name;
};

}  // namespace QVBaseCore
