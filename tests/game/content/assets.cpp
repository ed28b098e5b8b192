// The generated sprites and sounds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

#include "engine/services/Audio.h"
#include "engine/ui/Sprite.h"
#include "content/art/Icons.h"
#include "content/art/Raster.h"
#include "content/art/Sdf.h"
#include "content/art/SpriteFactory.h"
#include "content/sound/SoundFactory.h"
#include "content/sound/Synth.h"
#include "content/art/Themes.h"

namespace {
using content::Themes;
using engine::SpritePtr;

float Luminance(uint32_t argb) {
    const float r = ((argb >> 16) & 0xFF) / 255.0f, g = ((argb >> 8) & 0xFF) / 255.0f, b = (argb & 0xFF) / 255.0f;
    return 0.2126f * r + 0.7152f * g + 0.0722f * b;
}

// Luminance of the opaque pixels of the sprite's inner part (away from the bevel and rim).
std::vector<float> InnerLuminance(const engine::Sprite& s) {
    std::vector<float> out;
    const int margin = s.width / 5;
    for (int y = margin; y < s.height - margin; ++y)
        for (int x = margin; x < s.width - margin; ++x) {
            const uint32_t p = s.pixels[static_cast<size_t>(y) * s.width + x];
            if ((p >> 24) > 200) out.push_back(Luminance(p));
        }
    return out;
}

float StdDev(const std::vector<float>& v) {
    double sum = 0, sq = 0;
    for (float x : v) sum += x;
    const double mean = sum / v.size();
    for (float x : v) sq += (x - mean) * (x - mean);
    return static_cast<float>(std::sqrt(sq / v.size()));
}

TEST(ContentSprites, EveryThemeHasFiveDistinctPictures) {
    ASSERT_GE(Themes::Count(), 4);
    EXPECT_EQ(Themes::All().size(), static_cast<size_t>(Themes::Count() * Themes::kSpritesPerTheme));
    std::set<const engine::Sprite*> blocks;
    for (int t = 0; t < Themes::Count(); ++t) {
        const auto& group = Themes::Group(t);
        ASSERT_EQ(group.size(), static_cast<size_t>(Themes::kSpritesPerTheme)) << t;
        for (const SpritePtr& s : group) {
            ASSERT_NE(s, nullptr);
            EXPECT_GT(s->width, 0);
            EXPECT_EQ(s->pixels.size(), static_cast<size_t>(s->width) * s->height);
        }
        EXPECT_NE(group[Themes::kBlock], group[Themes::kMark]);
        EXPECT_NE(group[Themes::kBlock]->pixels, group[Themes::kMark]->pixels) << t;
        blocks.insert(group[Themes::kBlock].get());
        EXPECT_EQ(Themes::All()[t * Themes::kSpritesPerTheme], group[Themes::kBlock]);
    }
    EXPECT_EQ(blocks.size(), static_cast<size_t>(Themes::Count()));
}

// Without threads (the browser) a theme is made a sprite a call. A group made whole meanwhile (a
// screen that cannot wait) ends the stepping with it, and a stepping begun again starts afresh.
TEST(ContentSprites, AThemeMadeASpriteACallIsTheGroupThatGroupReturns) {
    int calls = 1;
    while (!Themes::GroupStep(0)) ASSERT_LT(++calls, 2 * Themes::kSpritesPerTheme);
    const std::vector<SpritePtr> first = Themes::Group(0);
    ASSERT_EQ(first.size(), static_cast<size_t>(Themes::kSpritesPerTheme));
    EXPECT_TRUE(Themes::GroupStep(0));
    EXPECT_EQ(Themes::Group(0), first);  // the first theme is kept once made

    EXPECT_FALSE(Themes::GroupStep(1));
    EXPECT_FALSE(Themes::GroupStep(1));
    std::vector<SpritePtr> whole = Themes::Group(1);
    EXPECT_TRUE(Themes::GroupStep(1));
    EXPECT_EQ(Themes::Group(1), whole);
    const std::vector<uint32_t> block = whole[Themes::kBlock]->pixels;
    whole.clear();  // nobody holds the second theme now
    calls = 1;
    while (!Themes::GroupStep(1)) ASSERT_LT(++calls, 2 * Themes::kSpritesPerTheme);
    EXPECT_EQ(calls, Themes::kSpritesPerTheme);
    EXPECT_EQ(Themes::Group(1)[Themes::kBlock]->pixels, block);
}

TEST(ContentSprites, HighContrastMarkDiffersFromTheBlockInPatternNotOnlyColour) {
    const auto& group = Themes::Group(Themes::kHighContrast);
    const std::vector<float> block = InnerLuminance(*group[Themes::kBlock]);
    const std::vector<float> mark = InnerLuminance(*group[Themes::kMark]);
    ASSERT_FALSE(block.empty());
    ASSERT_FALSE(mark.empty());
    // Seen in grey alone: the block is an even face, the mark a strong light/dark pattern.
    EXPECT_LT(StdDev(block), 0.08f);
    EXPECT_GT(StdDev(mark), 0.25f);
}

// A picture painted over frames is converted a band of rows at a time: the bands, whatever
// their size (one past the last row, one outside the picture), make the sprite made at once.
TEST(ContentSprites, ASpriteConvertedInBandsIsTheSpriteConvertedAtOnce) {
    content::Raster r(37, 29);
    r.Fill([](float x, float y) { return content::sdf::Circle(x, y, 15, 13, 11); },
           [](float x, float) { return engine::Color{x / 37, 0.4f, 0.8f, 0.7f}; });
    r.FillColor([](float x, float y) { return content::sdf::Circle(x, y, 26, 18, 7); }, {1, 0.5f, 0, 1});
    const SpritePtr whole = r.ToSprite("whole", 3);
    for (int band : {1, 7, 29, 64}) {
        SCOPED_TRACE(band);
        const std::shared_ptr<engine::Sprite> banded = r.BeginSprite("banded", 3);
        EXPECT_EQ(banded->pixels, std::vector<uint32_t>(whole->pixels.size(), 0u));  // transparent until converted
        r.ConvertRows(*banded, -band, 0);
        r.ConvertRows(*banded, r.height(), r.height() + band);
        EXPECT_EQ(banded->pixels, std::vector<uint32_t>(whole->pixels.size(), 0u));
        for (int row = 0; row < r.height(); row += band) r.ConvertRows(*banded, row, row + band);
        EXPECT_EQ(banded->width, whole->width);
        EXPECT_EQ(banded->height, whole->height);
        EXPECT_EQ(banded->sliceCap, whole->sliceCap);
        EXPECT_EQ(banded->pixels, whole->pixels);
    }
}

TEST(ContentSprites, SpritesHaveSoftEdgesAndTransparentCorners) {
    for (SpritePtr s : {Themes::Group(0)[Themes::kBlock], content::Icons::Get(content::Icon::Crown),
                        content::Icons::Get(content::Icon::Pause)}) {
        EXPECT_EQ(s->pixels[0] >> 24, 0u) << s->name;
        // Anti-aliased: the outline is a band of partial alphas, not a hard step.
        size_t partial = 0;
        for (uint32_t p : s->pixels) partial += (p >> 24) > 0 && (p >> 24) < 255;
        EXPECT_GT(partial, 32u) << s->name;
    }
    for (int i = 0; i < content::kIconCount; ++i) {
        SpritePtr icon = content::Icons::Get(static_cast<content::Icon>(i));
        size_t opaque = 0;
        for (uint32_t p : icon->pixels) opaque += (p >> 24) > 128;
        EXPECT_GT(opaque, icon->pixels.size() / 20) << icon->name;
    }
    EXPECT_NE(content::Icons::Get(content::Icon::SoundOn)->pixels, content::Icons::Get(content::Icon::SoundOff)->pixels);
}

TEST(ContentSounds, AllClipsAreAudibleAndNeverClip) {
    using content::SoundFactory;
    const engine::AudioClipPtr clips[] = {SoundFactory::Click(),     SoundFactory::Pick(),      SoundFactory::Drop(),
                                          SoundFactory::Break(),     SoundFactory::GameOver(),  SoundFactory::GainScore(),
                                          SoundFactory::NewRecord(), SoundFactory::Refresh(),   SoundFactory::Music()};
    std::set<std::string> names;
    for (const auto& clip : clips) {
        ASSERT_NE(clip, nullptr);
        SCOPED_TRACE(clip->name);
        names.insert(clip->name);
        EXPECT_EQ(clip->sampleRate, 44100);
        ASSERT_FALSE(clip->samples.empty());
        int peak = 0;
        for (int16_t v : clip->samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 32767 / 10);
        EXPECT_LT(peak, 32767 * 9 / 10);
        // An effect starts quietly: no click at its start (the music loop is checked below).
        if (clip != SoundFactory::Music()) {
            EXPECT_LT(std::abs(clip->samples.front()), 32767 / 20);
        }
    }
    EXPECT_EQ(names.size(), std::size(clips));
    const double effectSeconds = static_cast<double>(SoundFactory::Click()->samples.size()) / 44100;
    EXPECT_LT(effectSeconds, 0.2);
}

TEST(ContentSounds, MusicLoopsWithoutASeam) {
    const auto music = content::SoundFactory::Music();
    const double seconds = static_cast<double>(music->samples.size()) / music->sampleRate;
    EXPECT_GE(seconds, 8.0);
    EXPECT_LE(seconds, 16.0);
    // The wrap from the last sample to the first is no bigger a step than the music takes anyway.
    int largestStep = 0;
    for (size_t i = 1; i < music->samples.size(); ++i)
        largestStep = std::max(largestStep, std::abs(music->samples[i] - music->samples[i - 1]));
    EXPECT_LE(std::abs(music->samples.front() - music->samples.back()), largestStep);
}

// Without threads (the browser) the music is made a few tones per frame: the same music, in many
// small steps.
TEST(ContentSounds, MusicMadeInStepsIsTheSameMusic) {
    using content::SoundFactory;
    const engine::AudioClipPtr whole = SoundFactory::Music();
    int steps = 0;
    while (!SoundFactory::MakeMusicStep()) ASSERT_LT(++steps, 1000);
    EXPECT_GE(steps, 10);
    const engine::AudioClipPtr stepped = SoundFactory::Music();
    ASSERT_NE(stepped, nullptr);
    EXPECT_EQ(stepped->sampleRate, whole->sampleRate);
    EXPECT_EQ(stepped->samples, whole->samples);
    EXPECT_TRUE(SoundFactory::MakeMusicStep());  // made once
    EXPECT_EQ(SoundFactory::Music(), stepped);
}

// An output device that opened at another rate gets sounds made at its rate: same length in
// seconds, same pitch, no resampling on the way out.
TEST(ContentSounds, SynthRendersAtTheRateTheDeviceReports) {
    struct RestoreRate {
        ~RestoreRate() { content::Synth::SetSampleRate(content::Synth::kSampleRate); }
    } restore;
    auto render = [] {
        content::Synth synth(0.5f, false);
        synth.Add({.start = 0, .duration = 0.5f, .freq = 1000, .decay = 0, .release = 0});
        return synth.Finish("tone", 0.5f);
    };
    for (int rate : {44100, 48000, 22050}) {
        SCOPED_TRACE(rate);
        content::Synth::SetSampleRate(rate);
        const auto clip = render();
        EXPECT_EQ(clip->sampleRate, rate);
        EXPECT_EQ(clip->samples.size(), static_cast<size_t>(rate / 2));
        // 1000 Hz over half a second: about 1000 sign changes at any rate.
        int crossings = 0;
        for (size_t i = 1; i < clip->samples.size(); ++i)
            crossings += (clip->samples[i - 1] < 0) != (clip->samples[i] < 0);
        EXPECT_NEAR(crossings, 1000, 4);
    }
    content::Synth::SetSampleRate(0);  // ignored
    EXPECT_EQ(content::Synth::SampleRate(), 22050);
}

}  // namespace

// Rounded panels and button faces are made narrow: caps that hold the whole corner (the column
// beside each cap is already straight) and a middle whose columns are alike, which the renderer
// stretches. Shapes too small to gain stay whole.
TEST(ContentSprites, RoundedSurfacesAreMadeNarrowWithTheCornersInTheirCaps) {
    using content::SpriteFactory;
    using engine::Color;
    using engine::Sprite;
    const Color top{0.3f, 0.4f, 0.7f, 1}, bottom{0.1f, 0.2f, 0.4f, 1}, rim{0.9f, 0.9f, 1, 1};
    struct Case {
        const char* what;
        SpritePtr sprite;
        int fullWidth;  // the picture's width unsliced
    };
    const Case cases[] = {
        {"large bordered panel (half density)", SpriteFactory::RoundedRect({600, 900}, 40, top, bottom, rim, 6), 300},
        {"panel", SpriteFactory::RoundedRect({300, 120}, 24, top, bottom), 300},
        {"border wider than the radius", SpriteFactory::RoundedRect({200, 80}, 4, top, bottom, rim, 12), 200},
        {"button face", SpriteFactory::ButtonFace({420, 96}, 28, top, bottom), 420},
        {"too small to slice", SpriteFactory::RoundedRect({30, 30}, 12, top, bottom), 30},
    };
    for (const Case& c : cases) {
        const Sprite& s = *c.sprite;
        ASSERT_EQ(s.pixels.size(), static_cast<size_t>(s.width) * s.height) << c.what;
        EXPECT_EQ(s.pixels[0] >> 24, 0u) << c.what << ": the corner is transparent";
        if (c.fullWidth <= 40) {
            EXPECT_EQ(s.sliceCap, 0) << c.what;
            EXPECT_EQ(s.width, c.fullWidth) << c.what;
            continue;
        }
        ASSERT_GT(s.sliceCap, 0) << c.what;
        EXPECT_LT(s.width, c.fullWidth / 3) << c.what;
        for (int y = 0; y < s.height; ++y) {
            const uint32_t* row = &s.pixels[static_cast<size_t>(y) * s.width];
            for (int x = s.sliceCap - 1; x <= s.width - s.sliceCap; ++x)
                ASSERT_EQ(row[x], row[s.sliceCap]) << c.what << ": row " << y << ", column " << x;
        }
        // Top to bottom the picture still changes (the gradient is in the narrow form).
        const int mid = s.width / 2;
        EXPECT_NE(s.pixels[static_cast<size_t>(s.height / 4) * s.width + mid],
                  s.pixels[static_cast<size_t>(s.height * 3 / 4) * s.width + mid])
            << c.what;
    }
}
