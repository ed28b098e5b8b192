#pragma once
// Hands the sound effects and the music loop to the audio manager and the music player once the
// warm-up has made them and the audio device is open, so that the main menu's first frame never
// waits for the synthesiser or the device, and no clip is played to a device not yet open.
// It checks from its first frame on, a few times a second, without waiting; the music then starts as the scene's
// player would have started it (paused when the music switch is off).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/services/Audio.h"

namespace game {
class AudioManager;
}

namespace content {

class DeferredSounds : public engine::Component {
public:
    static constexpr float kCheckPeriod = 0.05f;
    // Tests with stepped time set this, so that the sounds arrive at the first check (with the
    // device open) whatever the worker threads' speed.
    static inline bool waitAtFirstCheck = false;

    engine::Ref<game::AudioManager> audio;
    engine::Ref<engine::AudioSource> music;

    void Start() override;
    void Check();
    // The audio device has just opened outside a frame (a browser opens it at the page's first
    // touch): the live instance hands its sounds over now, so that the touch's own sound, read
    // in the next frame, finds them.
    static void DeviceOpened();

private:
    void HandOver();
    bool handedOver_ = false;
    static inline engine::Ref<DeferredSounds> live_;
};

}  // namespace content
