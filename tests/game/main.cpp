// Game tests boot the real content: register it before any test runs.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "testkit/TestGame.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testkit::contentRegistrar = [] { content::RegisterAll(); };
    return RUN_ALL_TESTS();
}
