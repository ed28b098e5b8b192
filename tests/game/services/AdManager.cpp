// The banner advert chain on the headless advertising service.
#include <gtest/gtest.h>

#include "engine/services/Ads.h"
#include "services/AdManager.h"
#include "tests/testkit/TestGame.h"

namespace {

using namespace engine;
using namespace game;

// Drives the banner chain step by step against the headless service, whose recorded calls and
// banners serve as evidence. InitAd only sends the request; a later frame brings the answer, which
// creates the banner and starts its load, and the loaded banner then shows itself. The tests
// therefore step frames between calls, since a check made too early still sees a null bannerView.
TEST(Banner, InitialisationCreatesLoadsAndShowsABottomBanner) {
    testkit::TestGame game({.dpi = 320, .scene = ""});
    auto& ads = game.platform().headlessAds();
    AdManager* manager = AdManager::Instance();
    EXPECT_EQ(manager->gameObject()->name(), "Controller");
    manager->InitAd();
    EXPECT_EQ(ads.initializeCalls, 1);
    EXPECT_EQ(manager->bannerView, nullptr);  // the service answers in a frame

    game.StepFrames(1);
    // Fatal, because the lines below index the first banner.
    ASSERT_EQ(ads.banners.size(), 1u);
    EXPECT_EQ(manager->bannerView, ads.banners[0]);
    EXPECT_EQ(ads.bannerUnitIds[0], BP_AD_UNIT_ID);
    auto* banner = static_cast<headless::HeadlessAds::Banner*>(ads.banners[0].get());
    EXPECT_EQ(banner->position, AdPosition::Bottom);
    // 720 * 160 / 320 = 360.
    EXPECT_EQ(banner->size.width, 360);  // 720 px at 320 dpi, in device-independent pixels
    EXPECT_EQ(banner->size.height, 0);   // adaptive
    EXPECT_EQ(banner->loadCalls, 1);

    game.StepFrames(1);
    EXPECT_TRUE(banner->isShown());
}

TEST(Banner, NoAnswerFromTheServiceMeansNoBanner) {
    testkit::TestGame game({.scene = "", .adsDeliver = false});
    AdManager* manager = AdManager::Instance();
    manager->InitAd();
    game.StepSeconds(5);
    EXPECT_TRUE(game.platform().headlessAds().banners.empty());
    EXPECT_EQ(manager->bannerView, nullptr);
    // Both calls run with a null bannerView; returning without a crash is the whole check, so no
    // expectation follows.
    manager->ShowBanner();  // nothing to show
    manager->LoadBanner();
}

TEST(Banner, EachInitialisationAddsABannerAndKeepsTheNewest) {
    testkit::TestGame game({.scene = ""});
    auto& ads = game.platform().headlessAds();
    AdManager* manager = AdManager::Instance();
    manager->InitAd();
    game.StepFrames(1);
    manager->InitAd();
    game.StepFrames(3);
    EXPECT_EQ(ads.initializeCalls, 2);
    ASSERT_EQ(ads.banners.size(), 2u);
    EXPECT_EQ(manager->bannerView, ads.banners[1]);
    EXPECT_TRUE(ads.banners[0]->isShown());
    EXPECT_TRUE(ads.banners[1]->isShown());

    // Each banner shows itself when it loads, even once a newer one exists.
    manager->InitBanner();
    // No frame passes between the two calls, so the earlier banner is still loading when this one
    // is made. InitBanner skips the service's answer, so one frame is enough for both.
    manager->InitBanner();
    game.StepFrames(1);
    ASSERT_EQ(ads.banners.size(), 4u);
    EXPECT_TRUE(ads.banners[2]->isShown());
    EXPECT_TRUE(ads.banners[3]->isShown());
}

}  // namespace
