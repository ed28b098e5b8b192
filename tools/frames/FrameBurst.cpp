// frame_burst: the real game on the software renderer (no window), played into one moment and
// written as a burst of frames, so a moment can be looked at frame by frame:
//   frame_burst clear4|bomb|newbest|lowtime|advance OUTDIR
// writes OUTDIR/<moment>-NNN.bmp, one every third frame (20 a second) of game time stepped at
// 60 Hz: a drop that clears two rows, a column and an area at once; a bomb going off in BLAST;
// a game ending on a new best up to its result panel; TIMED's last seconds with a clear's bonus;
// ADVANCE's level bar filling.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "board/Block.h"
#include "content/scenes/Content.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/flow/Coroutine.h"
#include "frame/Const.h"
#include "frame/GameController.h"
#include "play/ModeRules.h"
#include "play/PlayConst.h"
#include "play/PlayEvent.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlRenderer.h"
#include "rules/GamePlay.h"
#include "rules/PlayFeedback.h"
#include "score/ScoreManager.h"
#include "screens/DailyRewardScreen.h"
#include "screens/StackManager.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kBootFrames = 150;  // into the first game: menu wait 1 s, fade 0.8 s
constexpr int kEvery = 3;

struct Burst {
    sdl::SdlPlatform& platform;
    engine::Engine& engine;
    std::string prefix;
    int saved = 0;

    void Frames(int frames, bool keep) {
        for (int f = 0; f < frames; ++f) {
            engine.Frame(kFrame);
            if (keep && f % kEvery == 0) Save();
            platform.Present();
        }
    }
    void Save() {
        SDL_Renderer* r = platform.renderer().get();
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(r, &w, &h);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s) return;
        if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0) {
            char name[32];
            std::snprintf(name, sizeof name, "-%03d.bmp", saved++);
            SDL_SaveBMP(s, (prefix + name).c_str());
        }
        SDL_FreeSurface(s);
    }
};

game::GamePlay::BlockList Row(game::GamePlay& play, int r) {
    game::GamePlay::BlockList cells;
    for (int c = 0; c < 9; ++c) cells.push_back(play.GetBlockAt(r, c));
    return cells;
}
game::GamePlay::BlockList Column(game::GamePlay& play, int c) {
    game::GamePlay::BlockList cells;
    for (int r = 0; r < 9; ++r) cells.push_back(play.GetBlockAt(r, c));
    return cells;
}
game::GamePlay::BlockList Area(game::GamePlay& play, int area) {
    game::GamePlay::BlockList cells;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) cells.push_back(play.GetBlockAt(area / 3 * 3 + r, area % 3 * 3 + c));
    return cells;
}
void FillAll(const game::GamePlay::BlockList& cells, int type) {
    for (const auto& ref : cells)
        if (game::Block* b = ref.get(); b && !b->isFilled) b->SetBlockImage(1, type);
}

// Two rows, a column and an area at once, as one drop at the crossing would clear them.
void Clear4(Burst& b, game::GamePlay& play) {
    const game::GamePlay::LineList rows{Row(play, 1), Row(play, 7)}, columns{Column(play, 4)}, areas{Area(play, 3)};
    for (const auto* group : {&rows, &columns, &areas})
        for (const auto& line : *group) FillAll(line, static_cast<int>(&line - group->data()) % 3);
    b.Frames(6, true);
    play.StartCoroutine(play.BreakAllCompletedBlocks(rows, columns, areas, 1));
    game::PlayEvent filled{}, cleared{};
    filled.kind = game::PlayEvent::Kind::Filled;
    cleared.kind = game::PlayEvent::Kind::Cleared;
    cleared.rows = {1, 7};
    cleared.columns = {4};
    cleared.areas = {3};
    game::PlayFeedback::OnPlayed.Raise({filled, cleared});
    // The points' popup, as the clearing drop at the crossing adds them.
    const game::Block* crossing = play.GetBlockAt(4, 4);
    game::ScoreManager::Instance()->AddScore(4 * game::PlayConst::CLEAR_POINTS, crossing->gameObject()->worldPosition(), true);
    b.Frames(90, true);
}

void Bomb(Burst& b, game::GamePlay& play) {
    FillAll(Row(play, 8), 0);
    play.GetBlockAt(8, 2)->SetBlockImage(1, 0);
    game::Block* bomb = play.GetBlockAt(4, 4);
    bomb->MakeBomb(1);
    game::Block* other = play.GetBlockAt(2, 6);
    other->MakeBomb(3);
    b.Frames(30, true);
    bomb->DecreaseCounter();
    b.Frames(120, true);
}

void NewBest(Burst& b, game::GamePlay& play) {
    game::ScoreManager::Instance()->AddScore(480, {}, false);
    b.Frames(40, false);
    play.OnUnableToPlaceShape();
    b.Frames(60 * 4, true);
}

void LowTime(Burst& b, game::GamePlay& play) {
    play.timeSlider->SetTime(7);
    b.Frames(60, true);
    // One clear's bonus, as the core adds and the countdown shows it.
    const int bonus = game::ModeRules::For(game::GameMode::TIMED).secondsPerClear;
    play.timeSlider->AddSeconds(bonus);
    play.AdoptScene();
    play.timeSlider->ShowClearBonus(play.Core()->state(), bonus);
    b.Frames(60, true);
}

void Advance(Burst& b, game::GamePlay&) {
    for (int i = 0; i < 4; ++i) {
        game::ScoreManager::Instance()->AddScore(60, {}, false);
        b.Frames(30, true);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: frame_burst clear4|bomb|newbest|lowtime|advance OUTDIR\n");
        return 2;
    }
    const std::string moment = argv[1];
    const char* const mode = moment == "bomb" ? "BLAST" : moment == "lowtime" ? "TIMED" : moment == "advance" ? "ADVANCE" : "CLASSIC";
    if (moment != "clear4" && moment != "bomb" && moment != "newbest" && moment != "lowtime" && moment != "advance") {
        std::fprintf(stderr, "frame_burst: unknown moment \"%s\"\n", argv[1]);
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "frame_burst: SDL: %s\n", SDL_GetError());
        return 1;
    }
    engine::Debug::SetStderrEnabled(false);
    content::RegisterAll();
    sdl::SdlPlatform::Options options;
    options.windowWidth = 720;
    options.windowHeight = 1280;
    options.memoryPreferences = true;
    sdl::SdlPlatform platform(options);
    platform.preferences().SetString(game::DailyRewardScreen::LAST_DATE_KEY, platform.localDate());
    // The first game starts in the mode last played; no coins, so no rescue is offered.
    platform.preferences().SetString(game::StackManager::LAST_MODE_KEY, mode);
    platform.preferences().SetInt("coinBalance", 0);
    {
        engine::Engine engine(platform);
        engine::SceneManager::LoadScene("Splash");
        Burst burst{platform, engine, std::string(argv[2]) + "/" + moment};
        for (int i = 0; i < kBootFrames; ++i) {
            platform.RefreshScreen();
            burst.Frames(1, false);
        }
        game::GamePlay* play = game::GamePlay::Existing();
        if (!play) {
            std::fprintf(stderr, "frame_burst: no game started\n");
            return 1;
        }
        if (moment == "clear4") Clear4(burst, *play);
        if (moment == "bomb") Bomb(burst, *play);
        if (moment == "newbest") NewBest(burst, *play);
        if (moment == "lowtime") LowTime(burst, *play);
        if (moment == "advance") Advance(burst, *play);
        std::printf("%s: %d frames in %s\n", moment.c_str(), burst.saved, argv[2]);
    }
    SDL_Quit();
    return 0;
}
