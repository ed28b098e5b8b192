#pragma once
// The advertising service of the desktop build: there is none. Initialize logs that once and
// never completes; banners never load.
#include "engine/services/Ads.h"

namespace sdl {

class DesktopAds : public engine::IAdService {
public:
    static constexpr const char* kNoNetworkLine = "Ads: no advertising network on desktop";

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
