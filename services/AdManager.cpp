#include "services/AdManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Platform.h"
#include "engine/services/Ads.h"
#include "engine/services/Application.h"

namespace game {

namespace {
// Density of one device-independent pixel per screen pixel, the unit of banner sizes.
constexpr float kBaselineDpi = 160.0f;

// The full screen width in device-independent pixels (pixels when the density is unknown).
int FullWidth() {
    const float dpi = Screen::dpi();
    const float width = static_cast<float>(Screen::width());
    return static_cast<int>(dpi > 0 ? width * kBaselineDpi / dpi : width);
}
}  // namespace

// The service delivers its notifications on the engine's main thread (the engine polls it once a
// frame), so the callbacks below may touch the scene directly.
engine::IAdService& AdManager::ads() { return engine::Engine::Get().platform().ads(); }

void AdManager::InitAd() {
    Ref<AdManager> self(this);
    ads().Initialize([self] {
        if (AdManager* manager = self.get()) manager->InitBanner();
    });
}

void AdManager::InitBanner() {
    bannerView = ads().CreateBanner(BP_AD_UNIT_ID, engine::AdSize::AnchoredAdaptive(FullWidth()),
                                    engine::AdPosition::Bottom);
    if (!bannerView) return;
    // Shows the banner that loaded, even after a later play sequence has made a newer one.
    std::weak_ptr<engine::IBannerView> loaded = bannerView;
    bannerView->OnAdLoaded([loaded] {
        if (auto banner = loaded.lock()) banner->Show();
    });
    LoadBanner();
}

void AdManager::LoadBanner() {
    if (bannerView) bannerView->LoadAd();
}

void AdManager::ShowBanner() {
    if (bannerView) bannerView->Show();
}

}  // namespace game
