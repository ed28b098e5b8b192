#pragma once
// Generates the sprites and sounds on a few worker threads from registration on, so that they are
// ready (or nearly) when the main scene needs them. The workers take one job at a time from one
// list, in the order the game wants them: the main menu's art (ScreensBuilder::MainMenuArt), the
// rest of the art, then the sounds, the music loop first. Generation is pure computation into
// the factories' thread-safe caches; whoever asks for something not made yet makes it or waits
// for it. The caches are never freed and the program waits for the workers when it exits, so an
// early exit (a test binary that only lists its tests) is safe.
//
// The sounds are handed over by DeferredSounds, which asks SoundsReady() first so that no frame
// waits for them. A platform without threads calls StartStepwise() instead: nothing is made
// ahead; the splash scene calls StepMenuArt() each frame until the main menu's art is made, then
// each StepArt() call makes pieces of the art the play screen will want and, once that is all
// made, each SoundsReady() call sounds (or a few tones of the music loop at a time), each call
// starting pieces for a few milliseconds at most, so the work spreads over frames and no frame
// is long. (The main scene's DeferredScreens makes the art, after the hidden screens.)
namespace content {

class AssetWarmup {
public:
    // Safe to call more than once; only the first call starts anything.
    static void Start();
    static void StartStepwise();
    static bool Stepwise();
    // Whether every job has been done (never blocks; true when neither start was called, as
    // the factories then make each sound on first use). Stepwise, it first makes the next sound.
    static bool SoundsReady();
    // Stepwise: makes the next pieces of the main menu's art (and its backdrop); true once all
    // are made (at once when not stepwise).
    static bool StepMenuArt();
    // Stepwise: makes the next pieces of art not made yet; true once all is made (at once when the
    // workers make it, or when neither start was called).
    static bool StepArt();
    // Stepwise: makes the next of the icons and of the pop-ups' faces (ScreensBuilder::ModePanelArt,
    // PopupArt, RecordScreensBuilder::Art), the first pieces StepArt would make; true once all are
    // made (at once when not stepwise).
    static bool StepPopupArt();
};

}  // namespace content
