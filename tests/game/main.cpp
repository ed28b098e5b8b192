// Game tests boot the real content. It is registered before any test runs, so a test that swaps a
// template for a stand-in always finds the real one to put back.
#include <gtest/gtest.h>

#include "content/components/DeferredSounds.h"
#include "content/scenes/Content.h"
#include "frame/GameController.h"
#include "frame/InputManager.h"
#include "testkit/TestGame.h"

namespace {

// The game's process-wide values start each test as they start the program, so that no test
// depends on the ones that ran before it in the same process (a shuffled or filtered run).
class ProgramStartValues : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        game::GameController::gameMode = game::GameMode::CLASSIC;
        game::InputManager::isTouchAvailable = true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ProgramStartValues);
    content::RegisterAll();
    content::DeferredSounds::waitAtFirstCheck = true;  // stepped time must not depend on threads
    testkit::contentRegistrar = [] { content::RegisterAll(); };
    return RUN_ALL_TESTS();
}
