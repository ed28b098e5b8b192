#pragma once
// The desktop backend: window, renderer, sound, preferences, ads stub and frame pacing behind
// engine::IPlatform. The engine's screen is the window's drawable area, or its centred 9:16 part
// when the window is wider than that. SDL's video subsystem must be initialised first.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Platform.h"
#include "engine/services/Preferences.h"
#include "platform/sdl/DesktopAds.h"
#include "platform/sdl/FramePacer.h"

namespace sdl {

class SdlAudio;
class SdlRenderer;
class SdlWindow;

class SdlPlatform : public engine::IPlatform {
public:
    struct Options {
        std::string title = "Block Puzzle";
        int windowWidth = 0, windowHeight = 0;  // 0: fit the display
        std::string fontFolder;                 // empty: ProgramFolder()
        // False: the fonts wait for renderer().OpenFonts() (the page opens them in a frame of
        // their own), which must come before the engine starts.
        bool openFonts = true;
        // Where the preferences live; empty: SDL_GetPrefPath + "prefs.xml". memoryPreferences
        // keeps them in memory only (tests, benchmarks).
        std::string preferencesPath;
        bool memoryPreferences = false;
        // How the preference file is written (a browser has no writer thread and copies the
        // file out of memory after each write).
        engine::FilePreferenceStore::Options preferenceWriting;
        // The screen's insets in pixels where the host knows them (the browser page); none when
        // unset, as on the desktop.
        std::function<engine::SafeAreaInsets()> safeArea;
    };

    static constexpr const char* kPrefOrg = "blockpuzzle";
    static constexpr const char* kPrefApp = "blockpuzzle";
    static constexpr const char* kPrefFile = "prefs.xml";

    // The folder of the program's file (SDL_GetBasePath), where its fonts lie; callable before
    // SDL starts.
    static std::string ProgramFolder();

    // Throws StartupError when the window, the renderer or a font cannot be had (a font that
    // FontPreload is opening: when the first text is drawn).
    explicit SdlPlatform(Options options);
    ~SdlPlatform() override;

    int screenWidth() const override;
    int screenHeight() const override;
    float screenDpi() const override { return dpi_; }
    engine::SafeAreaInsets safeAreaInsets() const override {
        return safeArea_ ? safeArea_() : engine::SafeAreaInsets{};
    }
    void SetTargetFrameRate(int fps) override { pacer_.SetTargetFrameRate(fps); }
    void SetVSyncCount(int count) override;
    void Quit() override { quitRequested_ = true; }
    void OpenURL(const std::string& url) override;
    bool SetClipboardText(const std::string& text) override;
    // The page's vibration where the browser has it; a desktop has no motor (one log line).
    void Vibrate(int milliseconds) override;
    // A desktop cannot tell a carrier network from any other.
    engine::NetworkReachability internetReachability() const override {
        return engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    // The system's local date.
    std::string localDate() const override;
    engine::IAudioDevice& audio() override;
    engine::IAdService& ads() override { return ads_; }
    engine::IPreferenceStore& preferences() override { return *prefs_; }
    void Render(const engine::Scene& scene) override;

    void Present();
    // Re-reads the window's drawable size (every frame: cheap) and, with `display`, the DPI of
    // its display (after it moved to another one).
    void RefreshScreen(bool display = false);
    bool quitRequested() const { return quitRequested_; }
    // For a process about to end without unwinding: the preferences reach the disk and the
    // renderer and window go. The audio device stays open (closing it waits for its thread);
    // the end of the process closes it. Nothing may use the platform afterwards.
    void ReleaseForExit();

    SdlWindow& window() { return *window_; }
    SdlRenderer& renderer() { return *renderer_; }
    SdlAudio& sdlAudio() { return *audio_; }
    FramePacer& pacer() { return pacer_; }

    static std::string DefaultPreferencesPath();  // empty when SDL has no preference folder

private:
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<engine::IPreferenceStore> prefs_;
    DesktopAds ads_;
    FramePacer pacer_;
    float dpi_ = 0;
    bool quitRequested_ = false;
    bool vibrationLogged_ = false;
    std::function<engine::SafeAreaInsets()> safeArea_;
};

}  // namespace sdl
