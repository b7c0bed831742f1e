// The test program runs game code the way the game does: with the game's identity handed to
// the engine before the first test (main() does the same in the program).
#include <gtest/gtest.h>

#include "app/GameIdentity.h"
#include "engine/platform/Application.h"

namespace {

class GameIdentityEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { eng::Application::SetIdentity(QVBaseCore::GameIdentity::Get()); }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new GameIdentityEnvironment);

}  // namespace

TEST(GameIdentityTest, IsTheEnginesIdentityInTests) {
    EXPECT_EQ(eng::Application::identity().name, QVBaseCore::GameIdentity::Get().name);
    EXPECT_EQ(eng::Application::identity().folder, QVBaseCore::GameIdentity::Get().folder);
}
