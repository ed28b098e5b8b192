#pragma once
// The backend for tests and tools: no window, a virtual screen, sounds / URLs / ads recorded,
// preferences in memory (or any store handed in).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/Ads.h"
#include "engine/services/Audio.h"
#include "engine/core/Platform.h"
#include "engine/services/Preferences.h"

namespace headless {

// Records every sound; music channels keep their state.
class HeadlessAudio : public engine::IAudioDevice {
public:
    struct MusicChannel { engine::AudioClipPtr clip; bool playing = false; bool loop = false; };
    void PlayOneShot(const engine::AudioClipPtr& clip, float volume) override;
    void PlayMusic(int sourceId, const engine::AudioClipPtr& clip, bool loop, float volume) override;
    void PauseMusic(int sourceId) override;
    void ResumeMusic(int sourceId) override;
    void StopMusic(int sourceId) override;
    bool ready() const override { return opened; }

    bool opened = true;  // a test may hold the device "still opening"
    std::vector<std::string> played;  // clip names of one-shots, in order
    std::map<int, MusicChannel> music;
    bool anyMusicPlaying() const;
};

// Completes initialisation and loads banners on the next Poll when `deliver` is set; otherwise
// never answers (as a device without network).
class HeadlessAds : public engine::IAdService {
public:
    bool deliver = true;
    bool storeLinks = true;  // a phone's services by default
    bool canOpenStoreLinks() const override { return storeLinks; }
    // A recorded banner; its load notification is queued like every other answer.
    struct Banner : engine::IBannerView {
        HeadlessAds* owner = nullptr;
        std::string adUnitId;
        engine::AdSize size;
        engine::AdPosition position = engine::AdPosition::Bottom;
        int loadCalls = 0;
        bool shown = false;
        bool loaded = false;
        std::function<void()> onLoaded;

        void LoadAd() override;
        void Show() override { shown = true; }
        void Hide() override { shown = false; }
        void OnAdLoaded(std::function<void()> fn) override { onLoaded = std::move(fn); }
        bool isShown() const override { return shown; }
    };
    void Initialize(std::function<void()> onComplete) override;
    std::shared_ptr<engine::IBannerView> CreateBanner(const std::string& adUnitId, engine::AdSize size, engine::AdPosition position) override;
    void Poll() override;

    int initializeCalls = 0;
    std::vector<std::shared_ptr<engine::IBannerView>> banners;  // every banner created
    std::vector<std::string> bannerUnitIds;

private:
    // Answers waiting for the next Poll with `deliver` set; they stay queued while it is unset.
    std::vector<std::function<void()>> pending_;
    friend struct Banner;
};

class HeadlessPlatform : public engine::IPlatform {
public:
    explicit HeadlessPlatform(std::unique_ptr<engine::IPreferenceStore> prefs = nullptr);

    int width = 720, height = 1280;
    float dpi = 320;
    engine::SafeAreaInsets insets;  // pixels; none unless a test sets them
    engine::NetworkReachability reachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;

    int screenWidth() const override { return width; }
    int screenHeight() const override { return height; }
    float screenDpi() const override { return dpi; }
    engine::SafeAreaInsets safeAreaInsets() const override { return insets; }
    void SetTargetFrameRate(int fps) override { targetFrameRate = fps; }
    void SetVSyncCount(int c) override { vSyncCount = c; }
    void Quit() override { quitRequested = true; }
    void OpenURL(const std::string& url) override { openedUrls.push_back(url); }
    bool SetClipboardText(const std::string& text) override {
        if (!clipboardWorks) return false;
        clipboard = text;
        return true;
    }
    void Vibrate(int milliseconds) override { vibrations.push_back(milliseconds); }
    engine::NetworkReachability internetReachability() const override { return reachability; }
    // The date reported as today; tests set it (and may change it between frames).
    std::string today;
    std::string localDate() const override { return today; }
    engine::IAudioDevice& audio() override { return audio_; }
    engine::IAdService& ads() override { return ads_; }
    engine::IPreferenceStore& preferences() override { return *prefs_; }
    void Render(const engine::Scene&) override { ++framesRendered; }

    HeadlessAudio& headlessAudio() { return audio_; }
    HeadlessAds& headlessAds() { return ads_; }

    int targetFrameRate = -1;
    int vSyncCount = 1;
    bool quitRequested = false;
    std::vector<std::string> openedUrls;
    bool clipboardWorks = true;
    std::string clipboard;
    std::vector<int> vibrations;  // the length of every pulse asked for, in order
    long framesRendered = 0;

private:
    std::unique_ptr<engine::IPreferenceStore> prefs_;
    HeadlessAudio audio_;
    HeadlessAds ads_;
};

}  // namespace headless
