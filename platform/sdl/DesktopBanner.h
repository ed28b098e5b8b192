#pragma once
// A banner on a desktop: it never loads (there is no advertising network), so the load
// notification never comes; showing and hiding are remembered.
#include <functional>
#include <string>

#include "engine/services/Ads.h"

namespace sdl {

class DesktopBanner : public engine::IBannerView {
public:
    DesktopBanner(std::string adUnitId, engine::AdSize size, engine::AdPosition position);

    void LoadAd() override;
    void Show() override;
    void Hide() override;
    void OnAdLoaded(std::function<void()> fn) override;
    bool isShown() const override;

    const std::string adUnitId;
    const engine::AdSize size;
    const engine::AdPosition position;
    int loadCalls = 0;

private:
    bool shown_ = false;
    std::function<void()> onLoaded_;  // kept for the banner's life, never called
};

}  // namespace sdl
