// The program the kill test sends SIGKILL to: the real main scene on the headless backend and the
// device's file store, playing drops of one mode (chosen by the move finder, now and then any drop
// that fits) until it is killed. It tells its parent, on standard output, one line at a time:
//
//   LOADED <mode> <record>       the record of each mode in the file as this start finds it
//   SAVED <generation> <mode> <record>
//                                a snapshot handed to the store's writer changes a mode's record;
//                                written before the writer can take it, so that a file holding
//                                it always has its line
//   DURABLE <generation>         the newest snapshot that is on disk
//   RESUMED <record>             the record of the game its mode's first play screen started with
//   DROP <moves> [ending]        a drop has landed (and ended the game)
//
// A record is "-" when there is none, else its text with "\" and line breaks escaped.
// Environment: BP_KILL_PREFS (the store's file), BP_KILL_MODE (a mode name), BP_KILL_SEED.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "board/Block.h"
#include "content/components/DeferredSounds.h"
#include "content/scenes/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"
#include "frame/GameController.h"
#include "play/GameMode.h"
#include "frame/InputManager.h"
#include "rules/GamePlay.h"
#include "play/MoveFinder.h"
#include "save/GameProgressManager.h"
#include "screens/StackManager.h"
#include "shapes/BlockShapeSpawner.h"
#include "shapes/ShapeInfo.h"
#include "testkit/TestGame.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using game::GameMode;

const GameMode kModes[] = {GameMode::CLASSIC, GameMode::TIMED, GameMode::BLAST, GameMode::ADVANCE,
                           GameMode::CHALLENGE};
constexpr int kFinderShare = 80;          // percent of drops the finder chooses; the others any fit
constexpr double kSettleSeconds = 0.25;   // after a release: refill, slide-ins, the next frame's save
constexpr double kMenuSeconds = 1.5;      // a covered screen change and the start of a game
constexpr int kSwitchShare = 4;           // percent of turns that flip the sound switch instead
constexpr int kTutorialShare = 1;         // percent of turns that go to the tutorial instead
constexpr double kPauseSeconds = 0.5;     // a panel opening
constexpr float kClearOfThreshold = 60;   // canvas units: the first move starts the drag
constexpr int kMaxSteps = 1000000;        // a parent that never kills does not leave us running

std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

std::string Key(GameMode mode) { return std::string("GameProgress") + game::GameModeName(mode); }

std::string RecordIn(const std::map<std::string, engine::IPreferenceStore::Value>& values, GameMode mode) {
    const auto it = values.find(Key(mode));
    if (it == values.end()) return "-";
    const auto* text = std::get_if<std::string>(&it->second);
    return text && !text->empty() ? Escape(*text) : "-";
}

void Say(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

std::string ModeButton(GameMode mode) {
    std::string name = game::GameModeName(mode);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "btn_" + name;
}

class Child {
public:
    Child(const std::string& prefsFile, GameMode mode, uint32_t seed) : mode_(mode), rng_(seed) {
        {
            // The file as this start finds it, read the way the game's own store reads it.
            const engine::FilePreferenceStore before(prefsFile);
            const auto values = before.Snapshot();
            for (GameMode m : kModes) {
                said_[m] = RecordIn(values, m);
                Say(std::string("LOADED ") + game::GameModeName(m) + " " + said_[m]);
            }
        }
        testkit::Options options;
        options.prefsFile = prefsFile;
        options.seed = seed;
        options.prefsFileOptions.onHandOver = [this](uint64_t generation, const auto& values) {
            for (GameMode m : kModes) {
                const std::string record = RecordIn(values, m);
                if (record == said_[m]) continue;
                said_[m] = record;
                Say("SAVED " + std::to_string(generation) + " " + game::GameModeName(m) + " " + record);
            }
        };
        game_ = std::make_unique<testkit::TestGame>(options);
        store_ = dynamic_cast<engine::FilePreferenceStore*>(&game_->prefs());
    }

    void Run() {
        for (int step = 0; step < kMaxSteps; ++step) Step();
    }

private:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            game_->StepFrames(1);
            AfterFrame();
        }
    }
    void Seconds(double s) { Frames(static_cast<int>(s / testkit::TestGame::kFrame + 0.999)); }

    void AfterFrame() {
        if (const uint64_t d = store_->durableGeneration(); d != durable_) {
            durable_ = d;
            Say("DURABLE " + std::to_string(d));
        }
        // The first play screen of the mode, in the frame its components started, before its
        // countdown's first tick: the game it resumed, as it would be written.
        game::GamePlay* play = game::GamePlay::Existing();
        const bool started = play && game::GameController::gameMode == mode_ && !play->blockGrid.empty();
        if (started && lastStarted_.get() != play) {
            lastStarted_ = play;
            const std::string live = Escape(game::GameProgressManager::Instance()->RecordOfRunningGame());
            if (!resumed_) {
                resumed_ = true;
                Say("RESUMED " + live);
            } else {
                // A later start (after the tutorial, a replay): the record in the store's memory
                // may not have been handed over yet, so it is told beside the game.
                Say("STORED " + RecordIn(game_->prefs().Snapshot(), mode_));
                Say("STARTED " + live);
            }
        }
    }

    void Tap(const std::string& name) {
        if (!game_->Find(name)) return Frames(1);
        game_->Tap(name);
        AfterFrame();
    }

    void Step() {
        game::StackManager* stack = game::StackManager::Existing();
        game::GamePlay* play = game::GamePlay::Existing();
        if (stack && stack->gameOverScreen && stack->gameOverScreen->activeInHierarchy()) {
            Seconds(kMenuSeconds);
            Tap("btn_replay");
            return Seconds(kMenuSeconds);
        }
        if (!play) {
            if (!game_->Find("btn_modes")) return Frames(1);
            if (mode_ == GameMode::CLASSIC) {
                Tap("btn_play");
            } else {
                Tap("btn_modes");
                Seconds(kPauseSeconds);
                Tap(ModeButton(mode_));
            }
            return Seconds(kMenuSeconds);
        }
        if (play->isRescuePanelShown) return Tap("btn_rescue_decline");
        if (play->isRescueOnScreen || !game::InputManager::isTouchAvailable) return Frames(1);
        if (game::GameController::gameMode != mode_) {
            // The game the menu started by itself is not this run's: away to the menu (the
            // pause screen's way, which writes that game).
            Tap("btn_pause");
            Seconds(kPauseSeconds);
            Tap("btn_home");
            return Seconds(kMenuSeconds);
        }
        const int roll = static_cast<int>(rng_() % 100);
        if (roll < kSwitchShare) return SwitchSound();
        if (roll < kSwitchShare + kTutorialShare) return ToTutorial();
        Drop(*play);
    }

    // A switch on the pause screen: the store is saved, the game is not written.
    void SwitchSound() {
        Tap("btn_pause");
        Seconds(kPauseSeconds);
        Tap("btn_sound");
        Seconds(kPauseSeconds);
        Tap("btn_close");
        Seconds(kPauseSeconds);
    }

    // The pause screen's way to the tutorial; the loop comes back to the mode through the menu.
    void ToTutorial() {
        Tap("btn_pause");
        Seconds(kPauseSeconds);
        Tap("btn_tutorial");
        Seconds(kMenuSeconds);
    }

    void Drop(game::GamePlay& play) {
        game::BlockShapeSpawner* spawner = game::BlockShapeSpawner::Existing();
        const std::vector<game::FinderShape> shapes = spawner->WaitingCells();
        const game::BoardMask::Bits board = play.Board().filled;
        int container = -1, row = 0, column = 0;
        if (static_cast<int>(rng_() % 100) < kFinderShare) {
            std::vector<const game::FinderShape*> waiting;
            for (const auto& shape : shapes) waiting.push_back(&shape);
            finder_.SetBombs(play.Board().Bombs());
            const game::MoveFinder::Plan plan = finder_.FindBest(board, waiting);
            if (!plan.steps.empty()) {
                container = plan.steps.front().shape;
                row = plan.steps.front().row;
                column = plan.steps.front().column;
            }
        }
        if (container < 0) {
            std::vector<std::pair<int, const game::FinderShape::Placement*>> fitting;
            for (size_t i = 0; i < shapes.size(); ++i)
                for (const auto& p : shapes[i].placements())
                    if (!(board & p.cells)) fitting.emplace_back(static_cast<int>(i), &p);
            if (fitting.empty()) return Frames(1);  // the end sequence is on its way
            const auto& pick = fitting[std::uniform_int_distribution<size_t>(0, fitting.size() - 1)(rng_)];
            container = pick.first;
            row = pick.second->row;
            column = pick.second->column;
        }
        game::ShapeInfo* shape = game::BlockShapeSpawner::ShapeIn(spawner->ShapeContainers.at(container).get());
        game::Block* cell = play.GetBlockAt(row, column);
        if (!shape || !cell) return Frames(1);
        const int moves = play.MoveCount;

        const Vector2 press = CanvasOf(shape->gameObject()->worldPosition());
        game_->PointerDown(0, press);
        AfterFrame();
        game_->PointerMove(0, {press.x, press.y + kClearOfThreshold});
        AfterFrame();
        Vector2 finger = press;
        if (game::ShapeInfo* held = play.currentShape.get()) {
            const Vector3 offset = held->firstBlock.block->worldPosition() - held->gameObject()->worldPosition();
            finger = CanvasOf(cell->gameObject()->worldPosition() - offset -
                              Vector3{0, game::GamePlay::SHAPE_LIFT_HEIGHT, 0});
            game_->PointerMove(0, finger);
            AfterFrame();
        }
        game_->PointerUp(0, finger);
        AfterFrame();
        Seconds(kSettleSeconds);
        if (game::GamePlay* after = game::GamePlay::Existing(); after && after->MoveCount != moves)
            Say("DROP " + std::to_string(after->MoveCount) + (after->isRescueOnScreen ? " ending" : ""));
    }

    static Vector2 CanvasOf(Vector3 world) {
        return engine::Canvas::main()->ScreenToCanvas(engine::Camera::main()->WorldToScreenPoint(world));
    }

    GameMode mode_;
    std::mt19937 rng_;
    game::MoveFinder finder_;
    std::map<GameMode, std::string> said_;  // each mode's record as last told
    std::unique_ptr<testkit::TestGame> game_;
    engine::FilePreferenceStore* store_ = nullptr;
    uint64_t durable_ = 0;
    bool resumed_ = false;
    engine::Ref<game::GamePlay> lastStarted_;  // null once that play screen is gone
};

}  // namespace

int main() {
    const char* prefs = std::getenv("BP_KILL_PREFS");
    const char* modeName = std::getenv("BP_KILL_MODE");
    const char* seed = std::getenv("BP_KILL_SEED");
    const auto mode = game::ParseGameMode(modeName ? modeName : "CLASSIC");
    if (!prefs || !mode || *mode == GameMode::TUTORIAL) {
        std::fprintf(stderr, "save_kill_child: set BP_KILL_PREFS and BP_KILL_MODE (a mode that is saved)\n");
        return 2;
    }
    content::RegisterAll();
    content::DeferredSounds::waitAtFirstCheck = true;
    testkit::contentRegistrar = [] { content::RegisterAll(); };
    Child child(prefs, *mode, seed ? static_cast<uint32_t>(std::strtoul(seed, nullptr, 10)) : 1);
    child.Run();
    return 0;
}
