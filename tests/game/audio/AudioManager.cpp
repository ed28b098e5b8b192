// The three switches, the effects, the toggle buttons and the music player.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/Audio.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "audio/BackgroundMusic.h"
#include "audio/SoundButton.h"
#include "audio/VibesButton.h"
#include "tests/game/fixtures/TestScene.h"

namespace screens_test {
namespace {

// Records every switch event raised while it lives, as "sound:0", "music:1", ...
struct EventLog {
    // The events are static and the handlers capture this, so a log has to stay where it was built
    // for as long as it is subscribed. Build it before the scene to catch what the manager raises
    // while the scene starts.
    EventLog() {
        tokens[0] = AudioManager::OnSoundStatusChangedEvent.Subscribe([this](bool on) { Add("sound", on); });
        tokens[1] = AudioManager::OnMusicStatusChangedEvent.Subscribe([this](bool on) { Add("music", on); });
        tokens[2] = AudioManager::OnVibesStatusChangedEvent.Subscribe([this](bool on) { Add("vibes", on); });
    }
    // Each token goes back to the event that issued it: index 0 sound, 1 music, 2 vibes. Without
    // this a later test's toggle would call into a dead log.
    ~EventLog() {
        AudioManager::OnSoundStatusChangedEvent.Unsubscribe(tokens[0]);
        AudioManager::OnMusicStatusChangedEvent.Unsubscribe(tokens[1]);
        AudioManager::OnVibesStatusChangedEvent.Unsubscribe(tokens[2]);
    }
    // The digit is the new state, the reverse of the stored preference: switching sound off logs
    // "sound:0" but stores 1.
    void Add(const char* what, bool on) { events.push_back(std::string(what) + (on ? ":1" : ":0")); }
    std::vector<std::string> events;
    int tokens[3] = {};
};

// The checks tell icons apart by this name alone; no picture is loaded.
SpritePtr Icon(const std::string& name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    return sprite;
}

struct ToggleButtons {
    // Both objects stay inactive while their fields are filled, so the button components first
    // become active with their image and both sprites in place.
    explicit ToggleButtons(GameObject* parent) {
        GameObject* soundObject = CreateObject("btn_sound", parent);
        soundObject->SetActive(false);
        sound = soundObject->AddComponent<SoundButton>();
        sound->btnSound = soundObject->AddComponent<Button>();
        sound->btnSoundImage = soundObject->AddComponent<Image>();
        sound->soundOnSprite = Icon("sound_on");
        sound->soundOffSprite = Icon("sound_off");
        GameObject* vibesObject = CreateObject("btn_vibes", parent);
        vibesObject->SetActive(false);
        vibes = vibesObject->AddComponent<VibesButton>();
        vibes->btnVibes = vibesObject->AddComponent<Button>();
        vibes->btnVibesImage = vibesObject->AddComponent<Image>();
        vibes->VibesOnSprite = Icon("vibes_on");
        vibes->VibesOffSprite = Icon("vibes_off");
        // Activating comes last because this is when a button picks its icon. A test can therefore
        // read the icons without stepping a frame.
        soundObject->SetActive(true);
        vibesObject->SetActive(true);
    }
    // Only valid once the button has picked a sprite, since the pointer is used without a null
    // check.
    std::string soundIcon() const { return sound->btnSoundImage->sprite()->name; }
    std::string vibesIcon() const { return vibes->btnVibesImage->sprite()->name; }
    SoundButton* sound = nullptr;
    VibesButton* vibes = nullptr;
};

// The order matters: the fresh install test compares the played names one by one, so a new effect
// needs a new entry there too.
void PlayEveryEffect(AudioManager& audio) {
    audio.PlayButtonClickSound();
    audio.PlayPickSound();
    audio.PlayDropSound();
    audio.PlayBreakSound();
    audio.PlayGameOverSound();
    audio.PlayGainScoreSound();
    audio.PlayNewRecordSoundSound();
    audio.PlayRefreshSound();
}

// The log exists before the scene, so an empty log proves that missing preferences raise no event
// at startup either.
TEST(AudioSwitches, FreshInstallHasEverythingOnAndRaisesNothing) {
    EventLog log;
    TestScene s;
    ToggleButtons buttons(s.canvas);
    s.game.StepFrames(1);
    EXPECT_TRUE(s.audio->isSoundEnabled);
    EXPECT_TRUE(s.audio->isMusicEnabled);
    EXPECT_TRUE(s.audio->isVibesEnabled);
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(buttons.soundIcon(), "sound_on");
    EXPECT_EQ(buttons.vibesIcon(), "vibes_on");

    PlayEveryEffect(*s.audio);
    EXPECT_EQ(s.game.soundsPlayed(), (std::vector<std::string>{"click", "pick", "drop", "break", "gameover",
                                                                "gainscore", "newrecord", "refresh"}));
}

// A stored 1 means off, so three stored ones give three ":0" events, raised in the order sound,
// music, vibes before the scene's constructor returns.
TEST(AudioSwitches, StoredSwitchesAreReadInvertedAndRaisedInOrder) {
    EventLog log;
    TestScene s({.prefs = {{"isSoundEnabled", 1}, {"isMusicEnabled", 1}, {"isVibesEnabled", 1}}});
    EXPECT_EQ(log.events, (std::vector<std::string>{"sound:0", "music:0", "vibes:0"}));
    EXPECT_FALSE(s.audio->isSoundEnabled);
    EXPECT_FALSE(s.audio->isMusicEnabled);
    EXPECT_FALSE(s.audio->isVibesEnabled);

    // These buttons are made after the events were raised and cannot have heard them. The off
    // icons show that they read the current switches when activated.
    ToggleButtons buttons(s.canvas);
    EXPECT_EQ(buttons.soundIcon(), "sound_off");
    EXPECT_EQ(buttons.vibesIcon(), "vibes_off");
    PlayEveryEffect(*s.audio);
    EXPECT_TRUE(s.game.soundsPlayed().empty());
}

TEST(AudioSwitches, SoundButtonClicksBeforeTheSwitchFlips) {
    TestScene s;
    ToggleButtons buttons(s.canvas);
    s.game.StepFrames(1);
    // The save counter belongs to the in-memory store, not to the general interface. The reference
    // cast throws if the game runs on another store.
    auto& store = dynamic_cast<MemoryPreferenceStore&>(s.game.prefs());
    // Saves are compared with this starting count, so those made during startup do not matter.
    const int savesBefore = store.saveCount;

    buttons.sound->btnSound->Click();  // on -> off: still clicks
    EXPECT_FALSE(s.audio->isSoundEnabled);
    // The default of -1 tells a key that was never written from a stored 0 or 1.
    EXPECT_EQ(store.GetInt("isSoundEnabled", -1), 1);
    EXPECT_EQ(store.saveCount, savesBefore + 1);
    EXPECT_EQ(buttons.soundIcon(), "sound_off");
    EXPECT_EQ(s.game.soundsPlayed(), std::vector<std::string>{"click"});

    PlayEveryEffect(*s.audio);
    // Still the one click from before: with sound off, none of the eight effects reaches the
    // player.
    EXPECT_EQ(s.game.soundsPlayed().size(), 1u);

    s.game.StepSeconds(0.25);
    buttons.sound->btnSound->Click();  // off -> on: silent
    EXPECT_TRUE(s.audio->isSoundEnabled);
    EXPECT_EQ(store.GetInt("isSoundEnabled", -1), 0);
    EXPECT_EQ(buttons.soundIcon(), "sound_on");
    // The click sound is requested before the switch flips, while sound is still off, so the count
    // stays at 1 even though sound is now on.
    EXPECT_EQ(s.game.soundsPlayed().size(), 1u);
    s.audio->PlayDropSound();
    EXPECT_EQ(s.game.soundsPlayed().back(), "drop");
}

// Music has no button in this fixture, so its switch is toggled on the manager directly.
TEST(AudioSwitches, VibesAndMusicTogglesStoreTheirKeys) {
    EventLog log;
    TestScene s;
    ToggleButtons buttons(s.canvas);
    s.game.StepFrames(1);
    buttons.vibes->btnVibes->Click();
    EXPECT_FALSE(s.audio->isVibesEnabled);
    EXPECT_EQ(s.game.prefs().GetInt("isVibesEnabled", -1), 1);
    EXPECT_EQ(buttons.vibesIcon(), "vibes_off");
    s.audio->ToggleMusicStatus();
    s.audio->ToggleMusicStatus();
    // Two toggles store 1 and then 0. Ending on 0 instead of the default -1 proves that switching
    // back on writes the key and does not delete it.
    EXPECT_EQ(s.game.prefs().GetInt("isMusicEnabled", -1), 0);
    EXPECT_EQ(log.events, (std::vector<std::string>{"vibes:0", "music:0", "music:1"}));
    EXPECT_EQ(s.game.soundsPlayed(), std::vector<std::string>{"click"});  // the vibes click
    // Called with vibes off and followed by no check: the call only has to return.
    s.audio->PlayVibes();
}

// An inactive button misses the event, so its icon stays at "sound_on" while the switch is off.
// Activating it again reads the switch anew.
TEST(AudioSwitches, DisabledButtonStopsFollowingAndRefreshesWhenEnabled) {
    TestScene s;
    ToggleButtons buttons(s.canvas);
    buttons.sound->gameObject()->SetActive(false);
    s.audio->ToggleSoundStatus();
    EXPECT_EQ(buttons.soundIcon(), "sound_on");
    buttons.sound->gameObject()->SetActive(true);
    EXPECT_EQ(buttons.soundIcon(), "sound_off");
}

// Sound is on here, so the silence comes from the missing parts. The source is cleared last,
// because without it the two null clip cases would be silent anyway and prove nothing.
TEST(AudioEffects, MissingClipOrPlayerIsSilent) {
    TestScene s;
    s.audio->clickSound = nullptr;
    s.audio->PlayButtonClickSound();
    s.audio->PlaySound(nullptr);
    s.audio->audioSource = nullptr;
    s.audio->PlayDropSound();
    EXPECT_TRUE(s.game.soundsPlayed().empty());
}

// The scene's music player: plays at once, looping.
struct MusicPlayer {
    // The object is inactive until the source has its clip and flags, so play-on-awake starts with
    // the right clip, already set to loop.
    explicit MusicPlayer(GameObject* go) {
        go->SetActive(false);
        source = go->AddComponent<AudioSource>();
        source->clip = Clip("music");
        source->loop = true;
        source->playOnAwake = true;
        music = go->AddComponent<BackgroundMusic>();
        go->SetActive(true);
    }
    AudioSource* source = nullptr;
    BackgroundMusic* music = nullptr;
};

TEST(Music, PlaysWhileTheSwitchIsOnAndResumesWhenSwitchedOnAgain) {
    TestScene s;
    MusicPlayer player(CreateObject("BackgroundMusic"));
    s.game.StepFrames(1);
    // The fixture never assigns this field, so the component must have found the source on its own
    // object.
    EXPECT_EQ(player.music->audioSource.get(), player.source);
    EXPECT_TRUE(player.source->isPlaying());
    // The backend keeps music by source id, and at() throws if this source never reached it, which
    // fails the test.
    EXPECT_TRUE(s.game.platform().headlessAudio().music.at(player.source->id()).loop);

    s.audio->ToggleMusicStatus();
    EXPECT_FALSE(player.source->isPlaying());
    s.audio->ToggleMusicStatus();
    EXPECT_TRUE(player.source->isPlaying());
    EXPECT_TRUE(s.game.platform().headlessAudio().anyMusicPlaying());

    // A disabled music component no longer follows the switch.
    player.music->SetEnabled(false);
    // This turns the switch off, yet the source goes on playing because its disabled component no
    // longer reacts.
    s.audio->ToggleMusicStatus();
    EXPECT_TRUE(player.source->isPlaying());
}

// Covers both start orders. With the music first, the player wakes before this game has a manager
// to ask; with the manager first, the player arrives after the manager was added. Either way it
// must be paused after one frame.
TEST(Music, StoredOffPausesTheMusicWhicheverWakesFirst) {
    for (bool musicFirst : {true, false}) {
        // Starts from an empty scene because TestScene already comes with a manager, which would
        // rule out the music-first order.
        testkit::TestGame game({.prefs = {{"isMusicEnabled", 1}}, .scene = ""});
        // The optional lets the player be built at either of two points and still live to the end
        // of the round.
        std::optional<MusicPlayer> player;
        if (musicFirst) player.emplace(CreateObject("BackgroundMusic"));
        GameObject* audioObject = CreateObject("Audio");
        audioObject->AddComponent<AudioSource>();
        audioObject->AddComponent<AudioManager>();
        if (!musicFirst) player.emplace(CreateObject("BackgroundMusic"));
        game.StepFrames(1);
        EXPECT_FALSE(player->source->isPlaying()) << "music first: " << musicFirst;
        EXPECT_FALSE(game.platform().headlessAudio().anyMusicPlaying());

        // From stored off to on: the source was only held back and can still start.
        AudioManager::Instance()->ToggleMusicStatus();
        EXPECT_TRUE(player->source->isPlaying());
    }
}

}  // namespace
}  // namespace screens_test
