#pragma once
// The advertising service of the desktop and browser builds: there is none. Initialize logs that
// once and never completes; banners never load.
#include "engine/services/Ads.h"

namespace sdl {

class DesktopAds : public engine::IAdService {
public:
#ifdef __EMSCRIPTEN__
    static constexpr const char* kNoNetworkLine = "Ads: no advertising network in the browser";
#else
    static constexpr const char* kNoNetworkLine = "Ads: no advertising network on desktop";
#endif

    void Initialize(std::function<void()> onComplete) override;
    std::shared_ptr<engine::IBannerView> CreateBanner(const std::string& adUnitId, engine::AdSize size,
                                                      engine::AdPosition position) override;

    // No app store on a desktop: store-page links cannot be opened.
    bool canOpenStoreLinks() const override { return false; }

    int initializeCalls() const { return initializeCalls_; }

private:
    int initializeCalls_ = 0;
};

}  // namespace sdl
