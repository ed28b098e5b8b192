// Sound on SDL2_mixer (dummy audio driver), the desktop advertising stub, desktop facts.
#include <cmath>

#include "engine/core/Engine.h"
#include "platform/sdl/DesktopAds.h"
#include "platform/sdl/MixerLibrary.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/StartupError.h"
#include "tests/sdl/SdlTestSupport.h"

using namespace engine;

namespace {

// Runs the audio backend, the desktop advertising stub and the platform object through their
// public calls on SDL's dummy drivers. The audio tests mostly make a short sine clip, start it
// through SdlAudio, then ask the mixer library itself what a channel is doing, so the backend's
// bookkeeping is held against the mixer's. SDL and its environment variables are shared by the
// whole process, while each test owns its SdlAudio objects, so scopes decide when a device closes.
// Within a test the steps build on each other and cannot be reordered freely.
AudioClipPtr Tone(const std::string& name, int rate, int count) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = rate;
    // The peak of 8000 fits well within 16 bits. A step of 0.1 radian gives a wave of about 63
    // samples, and a count of 0 leaves the clip without samples.
    for (int i = 0; i < count; ++i) clip->samples.push_back(static_cast<int16_t>(8000 * std::sin(i * 0.1)));
    return clip;
}

}  // namespace

TEST(SdlAudio, ConvertsClipsOnceAndGivesEachMusicSourceItsOwnChannel) {
    sdl::SdlAudio audio;
    ASSERT_FALSE(audio.silent()) << "the dummy audio driver opens";
    // The assertion above leaves the test when no device opened, so this pointer is followed only
    // after the audio has started.
    const sdl::MixerLibrary& mix = *sdl::MixerLibrary::Load(nullptr);
    auto click = Tone("click", 22050, 2205);
    audio.PlayOneShot(click, 1);
    audio.PlayOneShot(click, 0.5f);
    // Two plays of the same clip object at different volumes share one conversion, so volume must
    // not be part of what identifies a converted clip.
    EXPECT_EQ(audio.convertedClips(), 1);

    auto song = Tone("song", 44100, 44100);
    std::vector<int> channels;
    // Goes one source past the step constant, so more music plays at once than one step covers.
    // Source n is stored at index n - 1 of the list, which the checks below depend on.
    for (int source = 1; source <= sdl::SdlAudio::kMusicChannelsStep + 1; ++source) {
        audio.PlayMusic(source, song, true, 0.8f);
        channels.push_back(audio.musicChannelOf(source));
        EXPECT_TRUE(mix.Playing(channels.back())) << "source " << source;
    }
    // Sorted as a copy because adjacent_find sees only neighbouring duplicates: 3, 1, 3 must
    // become 1, 3, 3. The original order is still needed to find a source's channel.
    std::vector<int> sorted = channels;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "channels are shared";

    audio.PauseMusic(1);
    EXPECT_TRUE(mix.Paused(channels[0]));
    audio.ResumeMusic(1);
    EXPECT_FALSE(mix.Paused(channels[0]));
    audio.StopMusic(1);
    EXPECT_EQ(audio.musicChannelOf(1), -1);
    EXPECT_FALSE(mix.Playing(channels[0]));
    audio.PlayMusic(42, song, false, 1);  // reuses the freed channel
    EXPECT_EQ(audio.musicChannelOf(42), channels[0]);

    // Going to the background pauses what plays; coming back resumes only that.
    audio.PauseMusic(2);
    audio.Suspend();
    // Covers source 42 as well, since it took over the first channel, and source 2, which was
    // already paused before the suspend.
    for (int ch : channels) EXPECT_TRUE(mix.Paused(ch)) << "channel " << ch;
    audio.Resume();
    EXPECT_TRUE(mix.Paused(channels[1])) << "the game's own pause stays";
    EXPECT_FALSE(mix.Paused(channels[2]));
    EXPECT_FALSE(mix.Paused(channels[0]));

    // A clip nobody holds any more is dropped at the next conversion.
    click.reset();
    audio.PlayOneShot(Tone("other", 8000, 800), 1);
    // The song, still held here, and the new clip make 2; had the click stayed after its last
    // owner let go, the count would be 3.
    EXPECT_EQ(audio.convertedClips(), 2);

    // Clips that cannot play are reported once, and nothing plays.
    sdltest::LogRecorder log;
    auto empty = Tone("empty", 44100, 0);
    audio.PlayOneShot(empty, 1);
    audio.PlayOneShot(empty, 1);
    audio.PlayMusic(7, nullptr, true, 1);
    EXPECT_EQ(log.Count("E: Audio: clip \"empty\" has no playable samples"), 1);
    EXPECT_EQ(audio.musicChannelOf(7), -1);
}

// SDL's millisecond count starts again at 0 when SDL starts; the mixer reads a pause made in
// that first millisecond as no pause at all, and the music plays on behind the pause screen.
TEST(SdlAudio, APauseInTheFirstMillisecondAfterSdlStartsHolds) {
    // Whether the pause lands in the first millisecond depends on timing, so several fresh starts
    // are tried. The previous round's audio object is already destroyed when SDL quits.
    for (int round = 0; round < 5; ++round) {
        SDL_Quit();  // the next start counts from 0 again
        sdl::SdlAudio audio;
        ASSERT_FALSE(audio.silent());
        const sdl::MixerLibrary& mix = *sdl::MixerLibrary::Load(nullptr);
        audio.PlayMusic(1, Tone("song", 44100, 4410), true, 1);
        audio.PauseMusic(1);
        EXPECT_TRUE(mix.Paused(audio.musicChannelOf(1))) << "round " << round;
        audio.ResumeMusic(1);
        // Suspending pauses by a different call than the game's own pause, so it is checked
        // separately under the same early clock.
        audio.Suspend();
        EXPECT_TRUE(mix.Paused(audio.musicChannelOf(1))) << "round " << round;
        audio.Resume();
        EXPECT_FALSE(mix.Paused(audio.musicChannelOf(1))) << "round " << round;
    }
}

// The device's thread mixes silence some ninety times a second unless the device sleeps; it must
// sleep only while nothing is heard and wake for every way a sound starts.
TEST(SdlAudio, SleepsWhileNothingIsHeardAndWakesForEverySoundThatStarts) {
    sdl::SdlAudio audio;
    ASSERT_FALSE(audio.silent());
    const sdl::MixerLibrary& mix = *sdl::MixerLibrary::Load(nullptr);
    audio.SleepWhenQuiet();
    EXPECT_TRUE(audio.asleep()) << "nothing plays yet";

    auto song = Tone("song", 44100, 44100);
    audio.PlayMusic(1, song, true, 1);
    EXPECT_FALSE(audio.asleep()) << "music started";
    EXPECT_TRUE(mix.Playing(audio.musicChannelOf(1)));
    audio.SleepWhenQuiet();
    EXPECT_FALSE(audio.asleep()) << "music is heard";

    audio.PauseMusic(1);
    // Pausing alone is not expected to put the device to sleep; the test asks for it each time
    // before it checks.
    audio.SleepWhenQuiet();
    EXPECT_TRUE(audio.asleep()) << "the only music is paused";
    audio.ResumeMusic(1);
    EXPECT_FALSE(audio.asleep()) << "music resumed";

    audio.Suspend();
    audio.SleepWhenQuiet();
    EXPECT_TRUE(audio.asleep()) << "the application is in the background";
    audio.Resume();
    EXPECT_FALSE(audio.asleep()) << "back in the foreground";
    EXPECT_FALSE(mix.Paused(audio.musicChannelOf(1)));

    audio.StopMusic(1);
    audio.SleepWhenQuiet();
    EXPECT_TRUE(audio.asleep()) << "the music stopped";
    // A one-shot wakes it, and is set going before the thread mixes again.
    audio.PlayOneShot(Tone("click", 22050, 22050), 1);
    EXPECT_FALSE(audio.asleep()) << "a one-shot started";
    int playing = 0;
    // A one-shot reports no channel, so all are scanned; passing -1 asks for the number of
    // channels without changing it. The mixer counts a paused channel as playing, hence the second
    // condition.
    for (int ch = 0; ch < mix.AllocateChannels(-1); ++ch) playing += mix.Playing(ch) && !mix.Paused(ch);
    EXPECT_EQ(playing, 1);
    audio.SleepWhenQuiet();
    EXPECT_FALSE(audio.asleep()) << "the one-shot lasts a second";

}

TEST(SdlAudio, ADeviceAsleepClosesAndSilences) {
    // Closing the device waits for its thread, which waits for the lock the sleep holds.
    for (bool silenced : {false, true}) {
        // Destroyed at the end of each pass while still asleep, which is the real check: a close
        // that waited on the held lock would hang here.
        sdl::SdlAudio audio;
        audio.SleepWhenQuiet();
        ASSERT_TRUE(audio.asleep());
        if (silenced) {
            audio.Silence();
            audio.PlayOneShot(Tone("click", 22050, 2205), 1);
            EXPECT_TRUE(audio.asleep()) << "nothing is heard after silencing";
        }
    }
}

TEST(SdlAudio, OpensInTheBackgroundOnlyWhenAskedAndStaysSilencedWhenSilencedBefore) {
    {
        sdl::SdlAudio audio(sdl::SdlAudio::Opening::Later);
        EXPECT_FALSE(audio.ready());
        EXPECT_TRUE(audio.silent());
        audio.PlayMusic(1, Tone("song", 44100, 4410), true, 1);  // not heard, and no harm
        EXPECT_EQ(audio.musicChannelOf(1), -1);
        audio.OpenInBackground();
        // Opening runs apart from this thread, so readiness may be checked only after this wait.
        audio.WaitUntilReady();
        ASSERT_TRUE(audio.ready());
        EXPECT_FALSE(audio.silent());
        audio.PlayMusic(1, Tone("song", 44100, 4410), true, 1);
        EXPECT_GE(audio.musicChannelOf(1), 0);
    }
    sdl::SdlAudio audio(sdl::SdlAudio::Opening::Later);
    audio.Silence();  // the program quit before the device was open
    audio.OpenInBackground();
    audio.WaitUntilReady();
    // Ready means the opening is over, not that sound is heard: a silenced object still becomes
    // ready, so nobody waits for it forever.
    EXPECT_TRUE(audio.ready());
    EXPECT_TRUE(audio.silent());
}

TEST(SdlAudio, WithoutAnAudioDeviceTheGameRunsSilentAndSaysSoOnce) {
    const bool wasInit = SDL_WasInit(SDL_INIT_AUDIO);
    // SDL chooses its driver when the audio subsystem starts, so the subsystem must be down for
    // the changed variable to count.
    if (wasInit) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    const char* old = SDL_getenv("SDL_AUDIODRIVER");
    // Copied because the pointer may no longer be valid once the variable is overwritten.
    const std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        sdltest::LogRecorder log;
        sdl::SdlAudio audio;
        EXPECT_TRUE(audio.silent());
        audio.PlayOneShot(Tone("click", 22050, 100), 1);
        audio.PlayMusic(1, Tone("song", 22050, 100), true, 1);
        audio.PauseMusic(1);
        audio.StopMusic(1);
        int lines = 0;
        // Searching backwards from position 0 can match only at the start of the line, so this
        // counts lines with that prefix. The size check below then shows that the play, pause and
        // stop calls logged nothing more.
        for (auto& l : log.lines) lines += l.rfind("I: Audio: no audio device", 0) == 0;
        EXPECT_EQ(lines, 1);
        EXPECT_EQ(log.lines.size(), 1u);
    }
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}

TEST(DesktopAds, InitialisationNeverCompletesAndBannersNeverLoad) {
    sdltest::LogRecorder log;
    sdl::DesktopAds ads;
    bool completed = false, loaded = false;
    ads.Initialize([&] { completed = true; });
    ads.Initialize([&] { completed = true; });
    auto banner = ads.CreateBanner("unit", AdSize::AnchoredAdaptive(320), AdPosition::Bottom);
    ASSERT_TRUE(banner);
    banner->OnAdLoaded([&] { loaded = true; });
    banner->LoadAd();
    banner->Show();
    // Shown follows Show and Hide alone, even though no advertisement has loaded.
    EXPECT_TRUE(banner->isShown());
    banner->Hide();
    // Gives a postponed callback ten chances to run before the flags are checked.
    for (int i = 0; i < 10; ++i) ads.Poll();
    EXPECT_FALSE(completed);
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(banner->isShown());
    EXPECT_EQ(log.Count("I: Ads: no advertising network on desktop"), 1);
}

TEST(SdlPlatform, DesktopFactsAndAMissingFontIsAClearStartupError) {
    sdltest::SdlVideo video;
    {
        sdl::SdlPlatform platform(sdltest::TestOptions());
        EXPECT_EQ(platform.internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
        EXPECT_GE(platform.screenDpi(), 0.0f);  // the dummy display has none: 0
        EXPECT_EQ(platform.screenWidth(), 720);
        EXPECT_EQ(platform.screenHeight(), 1280);
    }
    sdl::SdlPlatform::Options options = sdltest::TestOptions();
    options.fontFolder = "/nonexistent-font-folder";
    try {
        // The constructor itself must throw, so the failure below is reached only if it returns.
        // The message has to name the font file and say that it is missing.
        sdl::SdlPlatform platform(options);
        FAIL() << "a platform without its font started";
    } catch (const sdl::StartupError& e) {
        EXPECT_NE(std::string(e.what()).find("DejaVuSans.ttf"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("missing"), std::string::npos) << e.what();
    }
}
