// The music switch of the main menu, on the game's own scene.
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "content/art/Icons.h"
#include "content/components/DeferredSounds.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "frame/InputManager.h"
#include "testkit/TestGame.h"

namespace {

using namespace engine;
using content::Icon;
using content::Icons;

SpritePtr IconShown(testkit::TestGame& game, const char* button) {
    GameObject* go = game.Find(button);
    if (!go) return nullptr;
    GameObject* icon = go->FindChild("Icon");
    return icon ? icon->GetComponent<Image>()->sprite() : nullptr;
}

// The device may still be opening when the menu shows (the desktop opens it in the background):
// the clips are handed over once it is open, so the music loop is not lost on a closed device.
TEST(MusicSwitch, TheSoundsWaitForTheAudioDeviceToOpen) {
    testkit::TestGame game;
    headless::HeadlessAudio& audio = game.platform().headlessAudio();
    audio.opened = false;
    game.StepSeconds(0.5);
    EXPECT_FALSE(audio.anyMusicPlaying());
    EXPECT_EQ(game::AudioManager::Instance()->clickSound, nullptr);
    audio.opened = true;
    game.StepSeconds(content::DeferredSounds::kCheckPeriod + 0.01);
    EXPECT_TRUE(audio.anyMusicPlaying());
    EXPECT_NE(game::AudioManager::Instance()->clickSound, nullptr);
}

// A browser opens the device within the page's first touch, between frames: the clips are handed
// over then, not at the next check, so the touch's own click (read in the next frame) is heard.
TEST(MusicSwitch, ADeviceOpenedBetweenFramesGetsTheSoundsAtOnce) {
    testkit::TestGame game;
    headless::HeadlessAudio& audio = game.platform().headlessAudio();
    audio.opened = false;
    game.StepSeconds(0.5);
    content::DeferredSounds::DeviceOpened();  // still closed: nothing is handed over
    EXPECT_EQ(game::AudioManager::Instance()->clickSound, nullptr);
    audio.opened = true;
    content::DeferredSounds::DeviceOpened();
    EXPECT_NE(game::AudioManager::Instance()->clickSound, nullptr);
    EXPECT_TRUE(audio.anyMusicPlaying());
}

TEST(MusicSwitch, TheMainMenuTurnsTheMusicOffAndOnShowingItsOwnIconForEachState) {
    testkit::TestGame game;
    game.StepFrames(5);  // the main menu, before the first game starts
    ASSERT_NE(game.Find("btn_music"), nullptr);
    EXPECT_EQ(IconShown(game, "btn_music"), Icons::Get(Icon::MusicOn));
    EXPECT_TRUE(game.platform().headlessAudio().anyMusicPlaying());

    game.Tap("btn_music");
    EXPECT_FALSE(game::AudioManager::Instance()->isMusicEnabled);
    EXPECT_EQ(game.prefs().GetInt("isMusicEnabled"), 1);
    EXPECT_EQ(IconShown(game, "btn_music"), Icons::Get(Icon::MusicOff));
    EXPECT_FALSE(game.platform().headlessAudio().anyMusicPlaying());
    // The other switches keep their own icons.
    EXPECT_EQ(IconShown(game, "btn_sound"), Icons::Get(Icon::SoundOn));
    EXPECT_EQ(IconShown(game, "btn_vibes"), Icons::Get(Icon::VibrationOn));

    game.StepSeconds(game::InputManager::BUTTON_INPUT_DELAY + 0.05);
    game.Tap("btn_music");
    EXPECT_EQ(game.prefs().GetInt("isMusicEnabled"), 0);
    EXPECT_EQ(IconShown(game, "btn_music"), Icons::Get(Icon::MusicOn));
    EXPECT_TRUE(game.platform().headlessAudio().anyMusicPlaying());
}

}  // namespace
