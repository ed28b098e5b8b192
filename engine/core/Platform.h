#pragma once
// What a backend (platform/headless, platform/sdl) supplies to the engine. The engine calls these;
// game code reaches them through the Screen / Application / Input facades.
#include <memory>
#include <string>

namespace engine {

class IAudioDevice;
class IAdService;
class IPreferenceStore;
class Scene;

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// The bands along the screen's edges, in pixels, that a notch, rounded corners or the system's
// bars may cover: nothing the player must see or touch is laid out in them.
struct SafeAreaInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

class IPlatform {
public:
    virtual ~IPlatform() = default;

    virtual int screenWidth() const = 0;   // pixels
    virtual int screenHeight() const = 0;  // pixels
    virtual float screenDpi() const = 0;   // dots per inch; 0 when unknown
    // Zero where the whole screen is usable (the desktop, the tests unless they set some).
    virtual SafeAreaInsets safeAreaInsets() const { return {}; }

    virtual void SetTargetFrameRate(int fps) = 0;
    virtual void SetVSyncCount(int count) = 0;
    virtual void Quit() = 0;
    virtual void OpenURL(const std::string& url) = 0;
    // Puts text on the system clipboard; false where there is none or it refused.
    virtual bool SetClipboardText(const std::string&) { return false; }
    // A short pulse of the device's vibration motor; nothing where there is none.
    virtual void Vibrate(int milliseconds) { (void)milliseconds; }
    virtual NetworkReachability internetReachability() const = 0;
    // Today's calendar date where the player lives, "YYYY-MM-DD"; "" when the backend does not
    // know it (the game then treats the day as unknown).
    virtual std::string localDate() const { return {}; }

    // Never null: a backend without sound returns a silent device.
    virtual IAudioDevice& audio() = 0;
    virtual IAdService& ads() = 0;
    virtual IPreferenceStore& preferences() = 0;

    // Frame step 7. The backend draws the scene (and the immediate GUI list) or does nothing.
    virtual void Render(const Scene& scene) = 0;
};

}  // namespace engine
