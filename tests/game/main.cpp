// Game tests boot the real content. It is registered before any test runs, so a test that swaps a
// template for a stand-in always finds the real one to put back.
#include <gtest/gtest.h>

#include "content/components/DeferredSounds.h"
#include "content/scenes/Content.h"
#include "testkit/TestGame.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    content::RegisterAll();
    content::DeferredSounds::waitAtFirstCheck = true;  // stepped time must not depend on threads
    testkit::contentRegistrar = [] { content::RegisterAll(); };
    return RUN_ALL_TESTS();
}
