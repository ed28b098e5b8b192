/*
 * Answers ad calls without a service: the completion callback is discarded, and every banner is a
 * new DesktopBanner.
 */
#include "platform/sdl/DesktopAds.h"

#include "engine/core/Debug.h"
#include "platform/sdl/DesktopBanner.h"

namespace sdl {

void DesktopAds::Initialize(std::function<void()>) {
    // Every call is counted, but only the first sees 0 and logs.
    if (initializeCalls_++ == 0) engine::Debug::Log(kNoNetworkLine);
}

std::shared_ptr<engine::IBannerView> DesktopAds::CreateBanner(const std::string& adUnitId, engine::AdSize size,
                                                              engine::AdPosition position) {
    return std::make_shared<DesktopBanner>(adUnitId, size, position);
}

}  // namespace sdl
