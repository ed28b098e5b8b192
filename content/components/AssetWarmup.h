#pragma once
// Starts generating the sprites and sounds on worker threads at registration, so that they are
// ready (or nearly) when the main scene needs them. Generation is pure computation into the
// factories' thread-safe one-time caches; whoever asks first simply waits for the result. The
// caches are never freed and the program waits for the tasks when it exits, so an early exit (a
// test binary that only lists its tests) is safe.
//
// The main scene's build asks only for what the main menu shows (ScreensBuilder::MainMenuArt, made
// first); the sounds (the music loop above all) are handed over later by DeferredSounds, which
// asks SoundsReady() first so that no frame waits for them. A platform without threads calls StartStepwise() instead: nothing is made
// ahead, and each SoundsReady() call makes one sound, so the synthesis spreads over frames.
namespace content {

class AssetWarmup {
public:
    // Safe to call more than once; only the first call starts anything.
    static void Start();
    static void StartStepwise();
    // Whether every sound has been made (never blocks; true when neither start was called, as
    // the factories then make each sound on first use). Stepwise, it first makes the next sound.
    static bool SoundsReady();
};

}  // namespace content
