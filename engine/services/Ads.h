#pragma once
// The mobile advertising service, a platform service. Completion and load notifications are
// delivered on the engine's main thread (the backend queues them into a frame).
#include <functional>
#include <memory>
#include <string>

namespace engine {

enum class AdPosition { Top, Bottom };

struct AdSize {
    int width = 0;   // device-independent pixels; adaptive sizes derive the height
    int height = 0;
    static AdSize AnchoredAdaptive(int width) { return {width, 0}; }
};

class IBannerView {
public:
    virtual ~IBannerView() = default;
    virtual void LoadAd() = 0;  // default request: no targeting, no extras
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void OnAdLoaded(std::function<void()> fn) = 0;
    virtual bool isShown() const = 0;
};

class IAdService {
public:
    virtual ~IAdService() = default;
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual std::shared_ptr<IBannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
    // Main-thread delivery of callbacks; the engine calls Poll once a frame (step 5).
    virtual void Poll() {}
    // Whether the platform this service serves has an app store that opens store-page links
    // ("market://..."); a desktop has none.
    virtual bool canOpenStoreLinks() const { return false; }
};

}  // namespace engine
