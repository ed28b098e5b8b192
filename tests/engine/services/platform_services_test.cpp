// Engine services behind the facades: log sinks, default seeding, the prefs facade, resources,
// the immediate GUI list, and the headless ad service's main-thread delivery.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Debug.h"
#include "engine/core/Event.h"
#include "engine/ui/GUI.h"
#include "engine/services/Preferences.h"
#include "engine/core/Random.h"
#include "engine/services/Resources.h"
#include "tests/testkit/TestGame.h"

namespace {

using namespace engine;

TEST(DebugLog, LinesReachTheTestKitWithTheirLevel) {
    testkit::TestGame game({.scene = ""});
    Debug::Log("hello");
    Debug::LogError("Touch Error! : Force Touch Activation.");
    EXPECT_TRUE(game.HasLog("I: hello"));
    EXPECT_TRUE(game.HasLog("E: Touch Error! : Force Touch Activation."));
    EXPECT_FALSE(game.HasLog("E: hello"));
}

TEST(DefaultSeeding, SeededDefaultsRepeatAndUnseededDiffer) {
    auto draws = [] {
        // Both generators are built inside the lambda, so every call takes its seeds afresh from
        // the default source. Built outside, the second call would carry on the old sequences and
        // the comparison would fail.
        Random a, b;
        std::vector<int> v;
        for (int i = 0; i < 8; ++i) v.push_back(a.Range(0, 1000));
        for (int i = 0; i < 8; ++i) v.push_back(b.Range(0, 1000));
        return v;
    };
    Random::SeedDefaults(7);
    auto first = draws();
    Random::SeedDefaults(7);
    EXPECT_EQ(draws(), first);
    // Two generators of one seeded run still differ from each other.
    EXPECT_NE(std::vector<int>(first.begin(), first.begin() + 8), std::vector<int>(first.begin() + 8, first.end()));
    // The default seed is static state that outlives this test, so undoing it also gives later
    // tests unseeded generators again.
    Random::UnseedDefaults();
    EXPECT_NE(draws(), first);
}

TEST(RandomRanges, StayInsideTheirBounds) {
    Random r(3);
    std::set<int> seen;
    // With 2000 draws over three possible values, all of 0, 1 and 2 turn up, and the fixed seed 3
    // makes each run draw the same numbers.
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        seen.insert(v);
        const float f = r.Value();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
        // The float overload is allowed to reach its upper bound, while the int overload above
        // must stay below it.
        const float g = r.Range(-2.0f, 2.0f);
        ASSERT_GE(g, -2.0f);
        ASSERT_LE(g, 2.0f);
    }
    EXPECT_EQ(seen.size(), 3u);
    // An empty or reversed range gives back its first argument instead of failing.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 1), 5);
    // The width of this range is 4294967295, which overflows a 32-bit int, so the subtraction
    // inside Range has to be done in a wider or unsigned type. The minimum is spelled as a
    // difference because 2147483648 is no int literal.
    const int big = r.Range(-2147483647 - 1, 2147483647);
    EXPECT_LT(big, 2147483647);
}

TEST(PlayerPrefsFacade, ReadsAndWritesTheBackendStore) {
    testkit::TestGame game({.prefs = {{"BestScore", 120}, {"GameProgressCLASSIC", std::string("<x/>")}}, .scene = ""});
    EXPECT_EQ(PlayerPrefs::GetInt("BestScore"), 120);
    EXPECT_EQ(PlayerPrefs::GetString("GameProgressCLASSIC"), "<x/>");
    EXPECT_EQ(PlayerPrefs::GetInt("coinBalance", 50), 50);
    PlayerPrefs::SetInt("coinBalance", 80);
    PlayerPrefs::DeleteKey("GameProgressCLASSIC");
    PlayerPrefs::Save();
    // Read through the game's own store, to show that the static facade wrote there and keeps no
    // separate copy.
    EXPECT_EQ(game.prefs().GetInt("coinBalance"), 80);
    EXPECT_FALSE(PlayerPrefs::HasKey("GameProgressCLASSIC"));
    // Setting and deleting keys do not save by themselves; the count comes from the one explicit
    // Save.
    EXPECT_EQ(static_cast<MemoryPreferenceStore&>(game.prefs()).saveCount, 1);
}

TEST(ResourcesAndGui, TextByNameAndLabelsPerFrame) {
    Resources::RegisterText("BoardTemplate", "<Board/>");
    EXPECT_EQ(Resources::LoadText("BoardTemplate"), std::optional<std::string>("<Board/>"));
    EXPECT_EQ(Resources::LoadText("Nope"), std::nullopt);
    Resources::Clear();
    EXPECT_EQ(Resources::LoadText("BoardTemplate"), std::nullopt);

    GUI::BeginFrame();
    GUI::Label({0, 0, 720, 25}, "16.7ms", {});
    ASSERT_EQ(GUI::labels().size(), 1u);
    EXPECT_EQ(GUI::labels()[0].text, "16.7ms");
    GUI::BeginFrame();
    EXPECT_TRUE(GUI::labels().empty());
}

TEST(EventRaise, UnsubscribedDuringRaiseIsNotCalled) {
    Event<int> e;
    std::vector<int> calls;
    int second = 0;
    // The first handler captures the handle by reference, because the second subscription, which
    // fills it in, has to come later to be called later.
    e.Subscribe([&](int v) { calls.push_back(v); e.Unsubscribe(second); });
    second = e.Subscribe([&](int v) { calls.push_back(v * 10); });
    e.Raise(1);
    // A 10 in this list would mean the second handler still ran from the round already in
    // progress.
    EXPECT_EQ(calls, (std::vector<int>{1}));
    EXPECT_EQ(e.count(), 1);
}

TEST(HeadlessAdService, AnswersOnTheNextPollOnlyWhenDelivering) {
    headless::HeadlessAds ads;
    int initialised = 0, loaded = 0;
    ads.Initialize([&] { ++initialised; });
    auto banner = ads.CreateBanner("unit", AdSize::AnchoredAdaptive(360), AdPosition::Bottom);
    banner->OnAdLoaded([&] { ++loaded; });
    banner->LoadAd();
    EXPECT_EQ(initialised, 0);  // never inside the call
    ads.Poll();
    EXPECT_EQ(initialised, 1);
    EXPECT_EQ(loaded, 1);
    ads.Poll();
    EXPECT_EQ(initialised, 1);

    // With delivery off, requests are still counted and kept pending, but polling answers none of
    // them.
    ads.deliver = false;
    ads.Initialize([&] { ++initialised; });
    banner->LoadAd();
    for (int i = 0; i < 5; ++i) ads.Poll();
    EXPECT_EQ(initialised, 1);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(ads.initializeCalls, 2);
    EXPECT_EQ(ads.bannerUnitIds, (std::vector<std::string>{"unit"}));

    // A banner dropped by its owner never calls back.
    ads.deliver = true;
    banner.reset();
    ads.banners.clear();
    ads.Poll();
    // The Initialize call held back earlier is answered now, taking the count from 1 to 2, while
    // the pending load went away with its banner. Both the test's handle and the service's list
    // had to let go of it.
    EXPECT_EQ(initialised, 2);
    EXPECT_EQ(loaded, 1);
}

}  // namespace
