// The feedback that plays beside the rules on the play screen: what a clearing drop says and
// sounds like, why a game ends (over the board and on the game-over screen), a bomb's burst, the
// countdown's last seconds, ADVANCE's level bar, bombs that arrive and warn, and the cells that
// pop as they clear. What a drop did comes in as the rules will raise it (PlayFeedback), made by
// hand here on the real play screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "content/components/BombWatch.h"
#include "content/components/ClearCallout.h"
#include "content/components/EndBanner.h"
#include "content/components/LevelProgressBar.h"
#include "content/components/MisfitCue.h"
#include "content/components/TimeRunningLow.h"
#include "content/scenes/GamePlayTemplate.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/BoardMask.h"
#include "play/LevelRules.h"
#include "play/PlayConst.h"
#include "rules/PlayFeedback.h"
#include "rules/Timer.h"
#include "screens/EndReason.h"
#include "screens/GameOver.h"
#include "shapes/BlockShapeSpawner.h"
#include "tests/game/fixtures/modes_fixture.h"

namespace modes_test {
namespace {

using content::ClearCallout;
using game::PlayEvent;
using game::PlayEvents;
using Kind = game::PlayEvent::Kind;

// A value-initialised event has empty line lists and a zero value, so a test fills in just the
// parts it cares about after this call.
PlayEvent Event(Kind kind, int value = 0) {
    PlayEvent e{};
    e.kind = kind;
    e.value = value;
    return e;
}

// A drop's events: the shape landed, and (when `lines` is more than 0) that many lines cleared,
// spread over rows, columns and areas as a real drop can.
PlayEvents DropThatClears(int lines) {
    // The Filled event comes first and, for 0 lines, stands alone. That lone event is how the
    // tests below feed in a drop that clears nothing and so ends a streak.
    PlayEvents events{Event(Kind::Filled)};
    if (lines == 0) return events;
    PlayEvent cleared = Event(Kind::Cleared);
    // The lines are dealt out in turn: 4 lines give rows {0, 3}, columns {1} and areas {2}. A
    // callout that counted the rows alone would see 2 here, so the cases below also prove that all
    // three lists are added up.
    for (int i = 0; i < lines; ++i) {
        if (i % 3 == 0) cleared.rows.push_back(i);
        else if (i % 3 == 1) cleared.columns.push_back(i);
        else cleared.areas.push_back(i);
    }
    events.push_back(cleared);
    events.push_back(Event(Kind::Scored, 10 * lines));
    return events;
}

// Whole names are compared, so "chime2" and "chime3" are counted apart.
int Count(const std::vector<std::string>& list, const std::string& name) {
    return static_cast<int>(std::count(list.begin(), list.end(), name));
}

// Null stands for an object that does not exist as well as for one that is switched off, itself or
// through a parent. The tests can thus ask whether something is seen without caring how it is
// taken away.
GameObject* Shown(ModeGame& m, const std::string& name) {
    GameObject* go = m.game().FindIncludingInactive(name);
    return go && go->activeInHierarchy() ? go : nullptr;
}

std::string TextOf(ModeGame& m, const std::string& name) {
    GameObject* go = m.game().FindIncludingInactive(name);
    Text* t = go ? go->GetComponent<Text>() : nullptr;
    return t ? t->text() : "<none>";
}

// One game plays all the cases in order of rising line count, because each callout is measured
// against the one before it. A new case has to keep that order or the growth checks compare the
// wrong way round.
TEST(ClearMoments, TheCalloutGrowsWithTheLinesClearedAtOnceAndSoDoesTheChime) {
    const struct Case {
        int lines;
        const char* callout;  // nullptr: no callout
        const char* chime;
    } cases[] = {
        {0, nullptr, nullptr},
        {1, nullptr, nullptr},
        {2, "DOUBLE!", "chime2"},
        {3, "TRIPLE!", "chime3"},
        {4, "AMAZING! x4", "chime4"},
        {6, "AMAZING! x6", "chime4"},
    };
    ModeGame m(GameMode::CLASSIC);
    float lastWidth = 0;
    int lastFont = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("lines " + std::to_string(c.lines));
        // The sound list keeps growing for the whole game, so its length is noted first and the
        // slice from there on holds just what this case played.
        const size_t soundsBefore = m.game().soundsPlayed().size();
        game::PlayFeedback::OnPlayed.Raise(DropThatClears(c.lines));
        m.game().StepSeconds(ClearCallout::POP_TIME + 0.05);
        const std::vector<std::string> sounds(m.game().soundsPlayed().begin() + soundsBefore,
                                              m.game().soundsPlayed().end());
        GameObject* callout = Shown(m, "ClearCallout");
        if (!c.callout) {
            EXPECT_EQ(callout, nullptr);
            // With no callout there must be no chime of any size either. Other sounds are left
            // open, as the drop may have its own.
            for (const char* chime : {"chime2", "chime3", "chime4"}) EXPECT_EQ(Count(sounds, chime), 0) << chime;
        } else {
            ASSERT_NE(callout, nullptr);
            EXPECT_EQ(TextOf(m, "txtClearCallout"), c.callout);
            EXPECT_EQ(Count(sounds, c.chime), 1);
            // The width is multiplied by the world scale, so growth counts whether the callout
            // gets a larger box or is scaled up. It is read after POP_TIME has passed, not halfway
            // through the pop.
            const float width = callout->rectSize().x * callout->worldScale().x;
            const int font = callout->FindChild("txtClearCallout")->GetComponent<Text>()->fontSize();
            // Equal sizes are allowed from case to case, since 4 and 6 lines share a chime and may
            // share a size. A strictly larger callout is demanded for 4 lines against 3.
            EXPECT_GE(width, lastWidth) << "never smaller for more lines";
            EXPECT_GE(font, lastFont);
            if (c.lines == 4) {
                EXPECT_GT(width, lastWidth) << "4 lines larger than 3";
            }
            lastWidth = width;
            lastFont = font;
        }
        // Each callout goes by itself before the next drop.
        m.game().StepSeconds(ClearCallout::SHOW_TIME + ClearCallout::FADE_TIME + 0.1);
        // Without this a callout left over from one case could pass for the next one's.
        EXPECT_EQ(Shown(m, "ClearCallout"), nullptr);
    }
}

// The steps share one callout component, so the streak carries over from each to the next: 1, 2,
// 2, 3, 0, 1. Moving or dropping a step changes what the later ones should expect.
TEST(ClearMoments, AStreakCountsClearingDropsInARowAndARescueIsNoDrop) {
    ModeGame m(GameMode::CLASSIC);
    auto* callout = m.play()->gameObject()->GetComponent<ClearCallout>();
    ASSERT_NE(callout, nullptr);
    // The rescue clears six lines at once but brings no Filled event, which sets it apart from a
    // drop. It must leave the streak at 2, neither raising it to 3 nor ending it, and show no
    // streak line.
    PlayEvent band = Event(Kind::Cleared);
    band.rows = {3, 4, 5};
    band.columns = {3, 4, 5};
    const PlayEvents rescue{band};
    const struct Step {
        PlayEvents events;
        int streak;
        const char* shown;  // the streak line, or nullptr when none shows
    } steps[] = {
        {DropThatClears(1), 1, nullptr},
        {DropThatClears(2), 2, "STREAK x2"},
        {rescue, 2, nullptr},
        {DropThatClears(1), 3, "STREAK x3"},
        {DropThatClears(0), 0, nullptr},
        {DropThatClears(1), 1, nullptr},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        game::PlayFeedback::OnPlayed.Raise(steps[i].events);
        m.game().StepFrames(2);
        EXPECT_EQ(callout->streak(), steps[i].streak);
        if (steps[i].shown) {
            ASSERT_NE(Shown(m, "StreakCallout"), nullptr);
            EXPECT_EQ(TextOf(m, "txtStreakCallout"), steps[i].shown);
        } else {
            EXPECT_EQ(Shown(m, "StreakCallout"), nullptr);
        }
        // The wait lets a streak line fade out, so that a step expecting none does not find the
        // line of the step before.
        m.game().StepSeconds(ClearCallout::SHOW_TIME + ClearCallout::FADE_TIME + 0.1);
    }
}

TEST(ClearMoments, AClearPulsesTheDeviceOnlyWhileTheVibrationSwitchIsOn) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "vibration on" : "vibration off");
        // The stored setting is inverted: 0 means the vibration is on and 1 means it is off.
        ModeGame m(GameMode::CLASSIC, {{game::AudioManager::VIBES_STATUS_KEY, on ? 0 : 1}});
        auto& pulses = m.game().platform().vibrations;
        // Pulses recorded while the game was starting are dropped, so the list compared below
        // comes from the two events alone.
        pulses.clear();
        game::PlayFeedback::OnPlayed.Raise(DropThatClears(0));
        game::PlayFeedback::OnPlayed.Raise(DropThatClears(2));
        m.game().StepFrames(1);
        if (on) {
            EXPECT_EQ(pulses, std::vector<int>{ClearCallout::VIBRATION_MS}) << "one pulse, for the clear only";
        } else {
            EXPECT_TRUE(pulses.empty());
        }
    }
}

TEST(ClearMoments, AClearedCellBurstsIntoItsDotsAndIsGoneSoon) {
    ModeGame m(GameMode::CLASSIC);
    // The second argument lists the columns to leave empty. Row 4 lacks just column 8 here, and
    // the single dropped there completes it.
    m.s().FillRow(4, {8});
    m.s().SetShapes({kSingle, kSingle, kSingle});
    m.s().Drop(0, 4, 8);
    // These pointers are read again up to 0.32 seconds after the drop, well after the pops have
    // faded. The pop objects therefore have to outlive their fade; destroying them sooner would
    // leave the test with dangling pointers.
    std::vector<Image*> pops;
    for (GameObject* fx : m.s().actionPanel()->children())
        if (GameObject* pop = fx->FindChild("Pop"); pop && pop->activeInHierarchy())
            pops.push_back(pop->GetComponent<Image>());
    ASSERT_EQ(pops.size(), 9u) << "one for every cell of the row";
    for (Image* pop : pops) {
        EXPECT_EQ(pop->sprite(), game::BlockShapeSpawner::BlockSprite()) << "the block itself";
        EXPECT_GT(pop->color().a, 0.5f) << "seen in the frame of the drop";
    }
    m.game().StepSeconds(0.12);
    for (Image* pop : pops) {
        EXPECT_LT(pop->gameObject()->localScale().x, 0.95f) << "shrinking into the dots";
        EXPECT_LT(pop->color().a, 1.0f) << "fading";
    }
    m.game().StepSeconds(0.2);
    for (Image* pop : pops) EXPECT_FLOAT_EQ(pop->color().a, 0.0f) << "gone within a quarter second";
}

TEST(EndMoments, TheBoardSaysWhyTheGameEndsAndTheGameOverScreenNamesTheModeAndTheReason) {
    const struct Case {
        GameMode mode;
        End end;
        const char* banner;
        const char* gameOver;
    } cases[] = {
        {GameMode::CLASSIC, End::kNoMove, "No moves left", "CLASSIC - No moves left"},
        {GameMode::BLAST, End::kBomb, "A bomb went off", "BLAST - A bomb went off"},
        {GameMode::TIMED, End::kClock, "Time's up", "TIMED - Time's up"},
        {GameMode::CHALLENGE, End::kClock, "Time's up", "CHALLENGE - Time's up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameOver);
        // The balance is one coin short of RESCUE_COIN. After the end the test taps nothing and
        // just lets time pass until the game-over screen comes.
        ModeGame m(c.mode, {{"coinBalance", game::Const::RESCUE_COIN - 1}});
        m.s().SetShapes({kSingle, kSingle, kSingle});
        m.s().Drop(0, 8, 8);
        m.game().StepSeconds(0.3);
        // A move has been made and play goes on, so a banner here would mean that it appears
        // without an end.
        EXPECT_EQ(Shown(m, "EndBanner"), nullptr) << "nothing said while the game goes on";
        const size_t soundsBefore = m.game().soundsPlayed().size();
        EndTheGame(m, c.end);
        // The flag is expected even though the player cannot pay for a rescue, so the balance does
        // not decide it.
        ASSERT_TRUE(m.play()->isRescueOnScreen);
        m.game().StepFrames(2);
        const bool bomb = c.end == End::kBomb;
        if (bomb) {
            EXPECT_EQ(Shown(m, "EndBanner"), nullptr) << "the burst is seen first";
            // A bomb's end holds the banner back by AFTER_BURST_DELAY; for the other reasons it is
            // already up after two frames.
            m.game().StepSeconds(content::EndBanner::AFTER_BURST_DELAY);
        }
        ASSERT_NE(Shown(m, "EndBanner"), nullptr);
        EXPECT_EQ(TextOf(m, "txtEndBanner"), c.banner);
        const std::vector<std::string> sounds(m.game().soundsPlayed().begin() + soundsBefore,
                                              m.game().soundsPlayed().end());
        // The slice starts just before the end, so the bomb sound is tied to the end itself, and
        // the other reasons must not play it.
        EXPECT_EQ(Count(sounds, "bomb"), bomb ? 1 : 0);
        EXPECT_EQ(m.game().Find("BombBurst") != nullptr, bomb) << "the bomb's own burst";

        // The greying and the game-over screen follow one another, so their delays are added, with
        // a second to spare.
        m.game().StepSeconds(game::GamePlayUI::END_GREY_DELAY + game::GamePlayUI::END_GAMEOVER_DELAY + 1.0);
        ASSERT_TRUE(m.GameOverShown());
        EXPECT_EQ(TextOf(m, "txtEndReason"), c.gameOver);
    }
}

TEST(EndMoments, WhatTheRulesSayComesBeforeWhatTheBoardShows) {
    ModeGame m(GameMode::TIMED, {{"coinBalance", game::Const::RESCUE_COIN - 1}});
    // The clock still shows time, but the rules say it ran out (as their countdown decides).
    game::PlayFeedback::OnPlayed.Raise({Event(Kind::TimeOver)});
    // The rules' event is raised before this call because the reason has to be known by the time
    // the game ends.
    m.play()->OnUnableToPlaceShape();
    m.game().StepFrames(2);
    EXPECT_EQ(TextOf(m, "txtEndBanner"), "Time's up");
    EXPECT_EQ(game::EndReason::Last(), game::GameEndReason::TimeOver);
}

TEST(EndMoments, AResumedOrNewGameStartsWithNoReasonAndTheScreenLineFallsBackToTheMode) {
    // With no reason the line is the bare mode name, without the " - " that joins the two parts in
    // the case table above.
    EXPECT_EQ(game::GameOver::EndReasonText(GameMode::ADVANCE, game::GameEndReason::None), "ADVANCE");
    ModeGame m(GameMode::CLASSIC);
    // The reason is held program-wide, not by the play screen, so it would leak into the next game
    // if a new play screen did not reset it.
    game::EndReason::Set(game::GameEndReason::BombWentOff);
    m.SwitchTo(GameMode::BLAST);
    EXPECT_EQ(game::EndReason::Last(), game::GameEndReason::None) << "a new play screen forgets the last end";
}

TEST(EndMoments, ANewBestThrowsConfettiUnderItsRibbon) {
    ModeGame m(GameMode::CLASSIC, {{"coinBalance", game::Const::RESCUE_COIN - 1}});
    m.s().SetShapes({kSingle, kSingle, kSingle});
    m.s().Drop(0, 8, 8);
    m.game().StepSeconds(0.5);
    // No best score is stored at the start, so the points of a single drop are enough for a new
    // best. A score of 0 would not beat it.
    ASSERT_GT(m.s().score()->Score, 0);
    EndTheGame(m, End::kNoMove);
    m.game().StepSeconds(game::GamePlayUI::END_GREY_DELAY + game::GamePlayUI::END_GAMEOVER_DELAY + 0.5);
    ASSERT_TRUE(m.GameOverShown());
    GameObject* panel = m.game().FindIncludingInactive("NewBestPanel");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->activeInHierarchy()) << "the score beat the stored best of 0";
    EXPECT_NE(panel->FindChild("Ribbon"), nullptr);
    std::vector<ParticleSystem*> confetti;
    panel->GetComponentsInChildren<ParticleSystem>(confetti, false);
    int alive = 0;
    for (ParticleSystem* ps : confetti) alive += ps->IsAlive();
    EXPECT_EQ(alive, 2);
    m.game().StepSeconds(game::GameOver::NEW_BEST_SHOW_TIME);
    // The list is emptied before the second search because its old pointers may no longer be
    // valid, and leftovers would hide that the confetti is gone.
    confetti.clear();
    panel->GetComponentsInChildren<ParticleSystem>(confetti, true);
    EXPECT_TRUE(confetti.empty()) << "thrown once, then gone";
    EXPECT_EQ(Count(m.game().soundsPlayed(), "newrecord"), 1);
}

TEST(RunningLow, UnderTenSecondsTheBarPulsesTheSecondsGrowAndEachSecondTicks) {
    ModeGame m(GameMode::TIMED);
    game::Timer* timer = m.play()->timeSlider.get();
    GameObject* bar = timer->gameObject();
    GameObject* seconds = timer->txtTime->gameObject();
    auto* low = bar->GetComponent<content::TimeRunningLow>();
    ASSERT_NE(low, nullptr);

    // Two seconds from 15 leave 13, still above the ten at which the warning starts.
    timer->SetTime(15);
    m.game().StepSeconds(2.0);
    EXPECT_FALSE(low->running());
    EXPECT_FLOAT_EQ(bar->localScale().y, 1.0f) << "calm with time to spare";
    EXPECT_EQ(Count(m.game().soundsPlayed(), "tick"), 0);

    timer->SetTime(8);
    // This stops at about 7.55 seconds left, partway through a second, so the bar is caught while
    // it is swollen and not at rest between pulses.
    m.game().StepSeconds(0.45);
    ASSERT_TRUE(low->running());
    EXPECT_GT(bar->localScale().y, 1.0f) << "mid-pulse";
    const float early = seconds->localScale().x;
    EXPECT_GT(early, 1.0f);
    // From about 7.55 down to 4.55 the clock passes 7, 6 and 5, hence three ticks. Starting
    // mid-second keeps a rounding of frames from pushing a tick over either end of the window.
    const int ticksBefore = Count(m.game().soundsPlayed(), "tick");
    m.game().StepSeconds(3.0);
    EXPECT_EQ(Count(m.game().soundsPlayed(), "tick") - ticksBefore, 3) << "one a second";
    // The two readings are a whole 3 seconds apart, at the same point within a second, so the
    // difference comes from the growth and not from the beat.
    EXPECT_GT(seconds->localScale().x, early) << "the seconds grow as they run out";

    // A paused clock is at rest, and so is a game that has time again.
    timer->PauseTimer();
    m.game().StepFrames(1);
    EXPECT_FALSE(low->running());
    EXPECT_FLOAT_EQ(bar->localScale().y, 1.0f);
    EXPECT_FLOAT_EQ(seconds->localScale().x, 1.0f);
}

TEST(RunningLow, TheTicksFollowTheSoundSwitch) {
    ModeGame m(GameMode::TIMED, {{game::AudioManager::SOUND_STATUS_KEY, 1}});
    // The clock runs from 6 to 3 seconds, all inside the warning range, so silence here is due to
    // the switch. As with the vibration, a stored 1 means off.
    m.play()->timeSlider->SetTime(6);
    m.game().StepSeconds(3.0);
    EXPECT_EQ(Count(m.game().soundsPlayed(), "tick"), 0);
}

TEST(LevelBar, ShowsTheWayFromTheLevelReachedToTheNext) {
    using content::LevelProgressBar;
    // Level 1 takes LEVELUP_EXP_FIRST to finish and level 2 takes LEVELUP_EXP. So {2, first + step
    // / 4} is a quarter of the way, and reaching exactly `first` starts again at 0 on level 2. The
    // last case holds the bar full at the top level even with the largest int as experience.
    const int first = game::PlayConst::LEVELUP_EXP_FIRST, step = game::PlayConst::LEVELUP_EXP;
    const struct Case {
        int level, exp;
        float progress;
    } cases[] = {
        {1, 0, 0.0f},          {1, first / 2, 0.5f},       {1, first - 1, (first - 1.0f) / first},
        {2, first, 0.0f},      {2, first + step / 4, 0.25f}, {7, static_cast<int>(game::LevelRules::ExpForLevel(7)), 0.0f},
        {game::PlayConst::LEVEL_MAX, 2147483647, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(LevelProgressBar::Progress(c.level, c.exp), c.progress, 1e-4f) << c.level << " / " << c.exp;

    ModeGame m(GameMode::ADVANCE);
    GameObject* bar = m.game().FindIncludingInactive("LevelBar");
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->activeInHierarchy());
    Image* fill = bar->FindChild("LevelFill")->GetComponent<Image>();
    m.s().score()->AddScore(first / 2, {}, false);
    m.game().StepSeconds(1.0);
    EXPECT_NEAR(fill->fillAmount(), 0.5f, 0.01f);
    // Together with the first half this makes first + step / 2: enough for level 2, with half of
    // the next step done.
    m.s().score()->AddScore(first / 2 + step / 2, {}, false);
    m.game().StepSeconds(1.0);
    EXPECT_EQ(m.s().score()->Level, 2);
    EXPECT_NEAR(fill->fillAmount(), 0.5f, 0.01f) << "half way to level 3";
}

TEST(LevelBar, OnlyAdvanceHasOne) {
    ModeGame m(GameMode::CLASSIC);
    GameObject* bar = m.game().FindIncludingInactive("LevelBar");
    // The bar is built in this mode too and merely switched off, so it must be found before its
    // state is checked.
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->activeInHierarchy());
}

TEST(BombMoments, ANewBombDropsOntoItsCellAndALowCounterThrobs) {
    ModeGame m(GameMode::BLAST);
    m.s().SetShapes({kSingle, kSingle, kSingle});
    std::vector<Block*> bombs;
    // The drops run along row 8 from column 0 to 7 at most, so the row is never completed and no
    // drop clears it. Containers 0, 1 and 2 are used in turn, and all three are refilled after
    // each try.
    for (int i = 0; i < 8 && bombs.empty(); ++i) {
        m.s().Drop(i % 3, 8, i);
        bombs = m.Bombs();
        // Time moves on only when there is no bomb yet. Once one appears the loop ends at once, so
        // the first frame of its fall can still be seen below.
        if (bombs.empty()) {
            m.game().StepSeconds(0.5);
            m.s().SetShapes({kSingle, kSingle, kSingle});
        }
    }
    ASSERT_FALSE(bombs.empty()) << "a drop placed a bomb";
    Block* bomb = bombs.front();
    GameObject* fill = bomb->blockImage->gameObject();
    m.game().StepFrames(1);
    EXPECT_GT(fill->localScale().x, 1.2f) << "coming down from larger";
    m.game().StepSeconds(0.5);
    EXPECT_FLOAT_EQ(fill->localScale().x, 1.0f) << "landed";

    // A ring around the cell while the counter is low, throbbing; none with time left.
    auto* watch = m.play()->gameObject()->GetComponent<content::BombWatch>();
    ASSERT_NE(watch, nullptr);
    // Cells are numbered row by row, nine to a row: row 8, column 2 is 8 * 9 + 2 = 74.
    const int index = bomb->rowID * 9 + bomb->columnID;
    // The warning limit is inclusive: one above it shows no ring, the limit itself does.
    bomb->SetCounter(game::BombRules::WARNING_COUNTER + 1);
    m.game().StepFrames(2);
    EXPECT_EQ(watch->GlowOf(index), nullptr) << "a counter with time left";
    bomb->SetCounter(game::BombRules::WARNING_COUNTER);
    // Both start at the opposite extreme so that the first frame replaces them. A ring with a
    // steady alpha would fail one of the two checks after the loop.
    float faintest = 1, brightest = 0;
    for (int f = 0; f < 60; ++f) {
        m.game().StepFrames(1);
        GameObject* ring = watch->GlowOf(index);
        ASSERT_NE(ring, nullptr) << "frame " << f;
        ASSERT_EQ(ring->childCount(), 4) << "four bars, the cell seen between them";
        const float a = ring->GetChild(0)->GetComponent<Image>()->color().a;
        faintest = std::min(faintest, a);
        brightest = std::max(brightest, a);
        EXPECT_EQ(ring->worldPosition().x, bomb->gameObject()->worldPosition().x);
        EXPECT_EQ(ring->worldPosition().y, bomb->gameObject()->worldPosition().y);
    }
    EXPECT_GT(brightest, 0.95f);
    EXPECT_LT(faintest, content::BombWatch::GLOW_MIN_ALPHA + 0.05f);
    // Defused (cleared), it has no ring.
    bomb->RemoveCounter();
    m.game().StepFrames(1);
    EXPECT_EQ(watch->GlowOf(index), nullptr);
}

TEST(BombMoments, ABombUnderTheHeldShapesClearMarkStillShowsDefused) {
    ModeGame m(GameMode::BLAST);
    auto* watch = m.play()->gameObject()->GetComponent<content::BombWatch>();
    ASSERT_NE(watch, nullptr);
    // Columns 0 and 4 stay empty; the bomb then takes column 4, which leaves column 0 as the
    // single gap that the held shape can close.
    m.s().FillRow(4, {0, 4});
    m.s().Cell(4, 4)->MakeBomb(game::BombRules::WARNING_COUNTER);
    const int bomb = 4 * 9 + 4;
    m.s().SetShapes({kSingle, kSingle, kSingle});
    m.s().PickUp(0);
    m.s().DragOver(6, 6);  // clears nothing
    m.game().StepFrames(1);
    EXPECT_EQ(watch->DefusedOf(bomb), nullptr);
    EXPECT_NE(watch->GlowOf(bomb), nullptr) << "a low bomb rings while nothing clears it";

    m.s().DragOver(4, 0);  // completes row 4, bomb and all
    m.game().StepFrames(1);
    // This proves that the clear mark is up; without it the defused look would have nothing to lie
    // over.
    ASSERT_FALSE(m.play()->breakMarkBlocks.empty());
    Image* look = watch->DefusedOf(bomb);
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->sprite(), m.s().Cell(4, 4)->FilledSprite()) << "the bomb itself, over its mark";
    EXPECT_EQ(look->gameObject()->worldPosition().x, m.s().Cell(4, 4)->gameObject()->worldPosition().x);
    EXPECT_EQ(watch->GlowOf(bomb), nullptr) << "a bomb about to be defused warns of nothing";

    m.s().DragOver(6, 6);
    m.game().StepFrames(1);
    EXPECT_EQ(watch->DefusedOf(bomb), nullptr) << "gone with the mark";
    // The shape is let go over the free cell (6, 6), so the test does not end with one still in
    // hand.
    m.s().Release();
}

}  // namespace
}  // namespace modes_test

namespace modes_test {
namespace {

// The play rules themselves tell the feedback what a drop did: a real drop that completes a row and
// a column at once brings the double's callout, the next clearing drop the streak, and a drop that
// clears nothing ends the streak.
TEST(ClearMoments, ARealDropTellsTheFeedbackWhatItCleared) {
    ModeGame m(GameMode::CLASSIC);
    std::vector<PlayEvents> told;
    const int token = game::PlayFeedback::OnPlayed.Subscribe([&](const PlayEvents& e) { told.push_back(e); });
    m.s().SetShapes({kSingle, kSingle, kSingle});
    // The row and the column both lack the corner cell (0, 0), so one single completes the two of
    // them, which makes the double.
    m.s().FillRow(0, {0});
    m.s().FillColumn(0, {0});
    m.s().Drop(0, 0, 0);
    m.game().StepSeconds(ClearCallout::POP_TIME + 0.05);
    ASSERT_EQ(told.size(), 1u);
    // More events may follow, such as the score, but the first two must be the fill and then the
    // clear.
    ASSERT_GE(told[0].size(), 2u);
    EXPECT_EQ(told[0][0].kind, Kind::Filled);
    EXPECT_EQ(told[0][0].cells, game::BoardMask::Cell(0, 0));
    EXPECT_EQ(told[0][1].kind, Kind::Cleared);
    EXPECT_EQ(told[0][1].rows, std::vector<int>{0});
    EXPECT_EQ(told[0][1].columns, std::vector<int>{0});
    EXPECT_TRUE(told[0][1].areas.empty());
    ASSERT_NE(Shown(m, "ClearCallout"), nullptr);
    EXPECT_EQ(TextOf(m, "txtClearCallout"), "DOUBLE!");

    m.game().StepSeconds(ClearCallout::SHOW_TIME + ClearCallout::FADE_TIME + 0.1);
    m.s().SetShapes({kSingle, kSingle, kSingle});
    m.s().FillRow(8, {8});
    m.s().Drop(0, 8, 8);
    m.game().StepSeconds(ClearCallout::POP_TIME + 0.05);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NE(Shown(m, "StreakCallout"), nullptr) << "two clearing drops in a row";

    m.s().SetShapes({kSingle, kSingle, kSingle});
    m.s().Drop(0, 4, 4);
    // No frame is stepped after the drop, so the rules have to raise the event within the drop
    // itself.
    ASSERT_EQ(told.size(), 3u);
    ASSERT_EQ(told[2].size(), 1u) << "a drop that clears nothing tells only its fill";
    EXPECT_EQ(told[2][0].kind, Kind::Filled);
    // The subscriber writes to the local list by reference and OnPlayed outlives this test, so it
    // is taken off before the list goes.
    game::PlayFeedback::OnPlayed.Unsubscribe(token);
}

}  // namespace
}  // namespace modes_test

namespace modes_test {
namespace {

// The first block stands for the whole shape. The colour is returned by value, so one read before
// the pick-up keeps its old value when the shape is tinted.
Color FirstBlockColour(game::ShapeInfo* shape) {
    return shape->gameObject()->GetChild(0)->GetComponent<Image>()->color();
}

// A held shape over cells that cannot take it turns red, over cells that can it shows as it is,
// and let go where it does not fit it goes home with the soft knock and its own colours.
TEST(HeldShapeMoments, AShapeThatDoesNotFitWhereItIsHeldSaysSoAndGoesHomeWithAKnock) {
    ModeGame m(GameMode::CLASSIC);
    m.s().SetShapes({101, kSingle, kSingle});  // the domino across
    m.s().Fill({{4, 5}});
    auto* cue = m.play()->gameObject()->GetComponent<content::MisfitCue>();
    ASSERT_NE(cue, nullptr);
    ShapeInfo* shape = m.s().ShapeIn(0);
    const Color own = FirstBlockColour(shape);

    m.s().PickUp(0);
    m.s().DragOver(2, 2);
    m.game().StepFrames(1);
    EXPECT_FALSE(cue->tinted()) << "it fits here";
    m.s().DragOver(4, 4);  // the domino's second block would land on the filled (4, 5)
    m.game().StepFrames(1);
    EXPECT_TRUE(cue->tinted());
    // The red tint is read from the green channel, which must fall; red itself may hardly move on
    // a block that already has much of it.
    EXPECT_LT(FirstBlockColour(shape).g, own.g);

    const size_t soundsBefore = m.game().soundsPlayed().size();
    m.s().Release();
    m.game().StepFrames(1);
    const std::vector<std::string> sounds(m.game().soundsPlayed().begin() + soundsBefore,
                                          m.game().soundsPlayed().end());
    EXPECT_EQ(Count(sounds, "misfit"), 1);
    EXPECT_FALSE(cue->tinted());
    EXPECT_EQ(FirstBlockColour(shape).g, own.g);
    // The cell (4, 4) was free, so this also rules out that the half of the domino that did fit
    // was placed.
    EXPECT_FALSE(m.s().Cell(4, 4)->isFilled) << "nothing landed";

    // A shape dropped where it fits makes no knock.
    const size_t before = m.game().soundsPlayed().size();
    m.s().Drop(1, 0, 0);
    m.game().StepFrames(1);
    const std::vector<std::string> after(m.game().soundsPlayed().begin() + before, m.game().soundsPlayed().end());
    EXPECT_EQ(Count(after, "misfit"), 0);
}

}  // namespace
}  // namespace modes_test
