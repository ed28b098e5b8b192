#pragma once
// Starts generating the sprites and sounds on worker threads at registration, so that they are
// ready (or nearly) when the main scene needs them. Generation is pure computation into the
// factories' thread-safe one-time caches; whoever asks first simply waits for the result. The
// caches are never freed and the program waits for the tasks when it exits, so an early exit (a
// test binary that only lists its tests) is safe.
//
// The main scene's build asks only for what the main menu shows; the sounds (the music loop
// above all) are handed over later by DeferredSounds, which asks SoundsReady() first so that no
// frame waits for them. A build without threads would generate in Start() nothing and make
// SoundsReady() generate one sound per call instead.
namespace content {

class AssetWarmup {
public:
    // Safe to call more than once; only the first call starts anything.
    static void Start();
    // Whether every sound has been made (never blocks; true when Start was never called, as the
    // factories then make each sound on first use).
    static bool SoundsReady();
};

}  // namespace content
