#include "content/components/DeferredSounds.h"

#include "audio/AudioManager.h"
#include "content/components/AssetWarmup.h"
#include "content/sound/SoundFactory.h"
#include "engine/services/Audio.h"

namespace content {

// The first check runs in the first frame, and never waits unless a test asks it to.
void DeferredSounds::Start() {
    live_ = this;
    InvokeRepeating(&DeferredSounds::Check, 0, kCheckPeriod);
}

void DeferredSounds::DeviceOpened() {
    if (DeferredSounds* sounds = live_.get(); sounds && !sounds->handedOver_ && sounds->IsInvoking(&DeferredSounds::Check))
        sounds->Check();
}

void DeferredSounds::Check() {
    // The sounds are made whether or not the device is open yet: in a browser it opens at the
    // first touch, and the touch's own sound must find them made.
    if (!waitAtFirstCheck && !AssetWarmup::SoundsReady()) return;
    if (!engine::AudioDeviceReady()) return;
    CancelInvoke(&DeferredSounds::Check);
    HandOver();
}

void DeferredSounds::HandOver() {
    handedOver_ = true;
    if (game::AudioManager* a = audio.get()) {
        a->clickSound = SoundFactory::Click();
        a->gameOverSound = SoundFactory::GameOver();
        a->gainScoreSound = SoundFactory::GainScore();
        a->dropSound = SoundFactory::Drop();
        a->pickSound = SoundFactory::Pick();
        a->breakSound = SoundFactory::Break();
        a->newRecordSound = SoundFactory::NewRecord();
        a->refreshSound = SoundFactory::Refresh();
    }
    engine::AudioSource* player = music.get();
    if (!player || player->clip) return;
    player->clip = SoundFactory::Music();
    player->Play();
    if (game::AudioManager* a = game::AudioManager::Existing(); a && !a->isMusicEnabled) player->Pause();
}

}  // namespace content
