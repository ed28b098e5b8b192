#pragma once
// Shows the banner advert at the bottom of the screen through the platform's advertising service.
// Failures are not reported or retried: the game then runs without a banner.
#include <memory>

#include "engine/services/Ads.h"
#include "frame/Singleton.h"

namespace game {

class AdManager : public Singleton<AdManager> {
public:
    // The banner created last; earlier banners are neither hidden nor released by a later one.
    std::shared_ptr<engine::IBannerView> bannerView;

    // Initialises the service; InitBanner follows when it reports completion. Runs again on
    // every play sequence, each time creating a further banner.
    void InitAd();
    void InitBanner();
    void LoadBanner();
    void ShowBanner();

private:
    static engine::IAdService& ads();
};

}  // namespace game
