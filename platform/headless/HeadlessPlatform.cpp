/*
 * Records what the game asks of its sound and ad services instead of performing it. Music state is
 * kept per source id, so pausing, resuming and stopping act on the channel that PlayMusic made. Ad
 * answers are queued as functions and run from Poll, never inside the call that asked for them.
 */
#include "platform/headless/HeadlessPlatform.h"

namespace headless {

// --- HeadlessAudio ---

void HeadlessAudio::PlayOneShot(const engine::AudioClipPtr& clip, float) {
    if (clip) played.push_back(clip->name);
}

void HeadlessAudio::PlayMusic(int sourceId, const engine::AudioClipPtr& clip, bool loop, float) {
    // Replaces any channel of this source; a null clip leaves one that is not playing and that
    // ResumeMusic will not start.
    music[sourceId] = MusicChannel{clip, clip != nullptr, loop};
}

void HeadlessAudio::PauseMusic(int sourceId) {
    auto it = music.find(sourceId);
    if (it != music.end()) it->second.playing = false;
}

void HeadlessAudio::ResumeMusic(int sourceId) {
    auto it = music.find(sourceId);
    if (it != music.end() && it->second.clip) it->second.playing = true;
}

void HeadlessAudio::StopMusic(int sourceId) { music.erase(sourceId); }

bool HeadlessAudio::anyMusicPlaying() const {
    for (auto& [id, channel] : music)
        if (channel.playing) return true;
    return false;
}

// --- HeadlessAds ---

void HeadlessAds::Banner::LoadAd() {
    ++loadCalls;
    if (!owner) return;
    // The queued answer holds the banner weakly, so it does not prolong its life; a banner gone by
    // the time of Poll is skipped.
    std::weak_ptr<IBannerView> self;
    for (auto& b : owner->banners)
        if (b.get() == this) self = b;
    owner->pending_.push_back([self] {
        auto banner = std::static_pointer_cast<Banner>(self.lock());
        if (!banner) return;
        banner->loaded = true;
        if (banner->onLoaded) banner->onLoaded();
    });
}

void HeadlessAds::Initialize(std::function<void()> onComplete) {
    ++initializeCalls;
    pending_.push_back([fn = std::move(onComplete)] {
        if (fn) fn();
    });
}

std::shared_ptr<engine::IBannerView> HeadlessAds::CreateBanner(const std::string& adUnitId, engine::AdSize size,
                                                               engine::AdPosition position) {
    auto banner = std::make_shared<Banner>();
    banner->owner = this;
    banner->adUnitId = adUnitId;
    banner->size = size;
    banner->position = position;
    // LoadAd looks up its own shared_ptr in this list, so a banner missing from it would never
    // report loading.
    banners.push_back(banner);
    bannerUnitIds.push_back(adUnitId);
    return banner;
}

void HeadlessAds::Poll() {
    if (!deliver || pending_.empty()) return;
    // Answers queued by these callbacks wait for the next Poll, as a real service's would.
    auto batch = std::move(pending_);
    // A moved-from vector has no guaranteed content, so it is emptied before the callbacks can
    // queue into it.
    pending_.clear();
    for (auto& fn : batch) fn();
}

// --- HeadlessPlatform ---

HeadlessPlatform::HeadlessPlatform(std::unique_ptr<engine::IPreferenceStore> prefs) : prefs_(std::move(prefs)) {
    // preferences() dereferences prefs_ unchecked, so a null argument is replaced by a store in
    // memory.
    if (!prefs_) prefs_ = std::make_unique<engine::MemoryPreferenceStore>();
}

}  // namespace headless
