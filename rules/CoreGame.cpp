// The play screen's game on the rules core: its rules, its start (new, resumed from its record or
// from the saved game's XML), the scene read as the core's state and the core's state shown.
#include <algorithm>
#include <deque>
#include <mutex>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/world/Physics2D.h"

#include "board/Block.h"
#include "board/GameBoardGenerator.h"
#include "frame/GameController.h"
#include "records/DailyDeal.h"
#include "records/RecordText.h"
#include "rules/GamePlay.h"
#include "rules/Timer.h"
#include "save/GameProgressManager.h"
#include "save/PlaySession.h"
#include "save/PreviousSessionData.h"
#include "score/CurrencyManager.h"
#include "score/ScoreManager.h"
#include "shapes/BlockShapeSpawner.h"
#include "shapes/ShapeInfo.h"

namespace game {
namespace {

bool SameDef(const ShapeDef& a, const ShapeDef& b) {
    return a.id == b.id && a.family == b.family && a.spawnProbability == b.spawnProbability && a.blocks == b.blocks;
}

// The tutorial pays its own reward, also on a play screen made for another mode.
bool PaysCoins() { return GameController::gameMode != GameMode::TUTORIAL; }

bool SameCatalogue(const std::vector<ShapeDef>& a, const std::vector<ShapeDef>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameDef);
}

// A scene's own catalogue lives for the program: the core's shape tables are made once per
// catalogue address, so an address must never be reused for another catalogue.
const std::vector<ShapeDef>* KeptCatalogue(std::vector<ShapeDef> catalogue) {
    static std::mutex mutex;
    static std::deque<std::vector<ShapeDef>> kept;
    std::lock_guard lock(mutex);
    for (const std::vector<ShapeDef>& c : kept)
        if (SameCatalogue(c, catalogue)) return &c;
    kept.push_back(std::move(catalogue));
    return &kept.back();
}

// Whether the scene's catalogue deals as the mode's table does (the game's own play screen).
bool MatchesTable(const ShapeBlockList& list, const std::vector<ShapeDef>& table) {
    if (list.ShapeBlocks.size() != table.size()) return false;
    for (size_t i = 0; i < table.size(); ++i) {
        const ShapeBlockSpawn& e = list.ShapeBlocks[i];
        if (e.BlockID != table[i].id || e.spawnProbability != table[i].spawnProbability ||
            e.blockCount != table[i].blockCount())
            return false;
    }
    return true;
}

// The catalogue of the scene's shape templates, each made once to read its blocks.
std::vector<ShapeDef> CatalogueOf(const ShapeBlockList& list, GameObject* parent) {
    std::vector<ShapeDef> defs;
    for (const ShapeBlockSpawn& e : list.ShapeBlocks) {
        ShapeDef def;
        def.id = e.BlockID;
        def.spawnProbability = e.spawnProbability;
        if (e.shapeBlock && parent) {
            GameObject* made = Instantiate(*e.shapeBlock, parent);
            if (ShapeInfo* info = made->GetComponent<ShapeInfo>()) {
                info->CreateBlockList();
                def.family = static_cast<BlockFamily>(std::max(info->blockType, 0));
                for (const FinderShape::Offset& o : info->Cells().offsets()) def.blocks.push_back(o);
            }
            DestroyImmediate(made);
        }
        if (def.blocks.empty()) def.blocks.push_back({0, 0});
        defs.push_back(std::move(def));
    }
    return defs;
}

std::string RecordKey() { return GameProgressManager::CurrentKey() + GameProgressManager::RECORD_KEY_SUFFIX; }

// The first field a saved game keeps that the resumed game does not show as saved, or "".
std::string SavedGameDifference(const PlayState& a, const PlayState& b) {
    const auto seconds = [](float t) { return static_cast<int>(std::max(t, 0.0f)); };
    if (a.board.filled != b.board.filled || a.board.blockType != b.board.blockType) return "the board";
    if (a.board.bombCounter != b.board.bombCounter) return "the bombs";
    if (a.waiting != b.waiting) return "the waiting shapes";
    if (a.score != b.score) return "the score " + std::to_string(a.score) + ", saved " + std::to_string(b.score);
    if (a.moves != b.moves) return "the moves " + std::to_string(a.moves) + ", saved " + std::to_string(b.moves);
    if (a.level != b.level || a.exp != b.exp) return "the level";
    if (seconds(a.clockSeconds) != seconds(b.clockSeconds))
        return "the clock " + std::to_string(a.clockSeconds) + " s, saved " + std::to_string(b.clockSeconds) + " s";
    return "";
}

}  // namespace

void GamePlay::MakeRules() {
    const GameMode mode = PlaySession::daily ? GameMode::CLASSIC : GameController::gameMode;
    rules_ = ModeRules::For(mode);
    BlockShapeSpawner* spawner = BlockShapeSpawner::Existing();
    if (!spawner) return;
    rules_.containers = static_cast<int>(spawner->ShapeContainers.size());
    rules_.keepFilledAlways = spawner->keepFilledAlways;
    rules_.poolCount = spawner->shapeBlockPoolCount;
    const ShapeBlockList* list = spawner->ActiveShapeBlockModule;
    if (list && !MatchesTable(*list, *rules_.catalogue)) {
        GameObject* parent = spawner->ShapeContainers.empty() ? spawner->gameObject()
                                                              : spawner->ShapeContainers.front().get();
        rules_.catalogue = KeptCatalogue(CatalogueOf(*list, parent));
    }
}

PlayState GamePlay::SceneState() const {
    PlayState st;
    st.mode = rules_.mode;
    st.board = Board();
    for (int i = 0; i < BoardMask::CELLS; ++i)
        if (st.board.bombCounter[i] > 0 && i < static_cast<int>(blockGrid.size()) && blockGrid[i])
            st.board.bombCounter[i] = static_cast<int16_t>(blockGrid[i]->bombCounter);
    if (BlockShapeSpawner* spawner = BlockShapeSpawner::Existing()) {
        for (const Ref<GameObject>& container : spawner->ShapeContainers) {
            const ShapeInfo* shape = BlockShapeSpawner::ShapeIn(container.get());
            st.waiting.push_back(shape ? shape->ShapeID : -1);
        }
        st.dealer = Dealer(rules_.catalogue, rules_.poolCount);
        st.dealer.SetBag(spawner->shapeBlockProbabilityPool);
    }
    st.waiting.resize(static_cast<size_t>(rules_.containers), -1);
    if (const ScoreManager* score = ScoreManager::Existing()) {
        st.score = score->Score;
        st.level = score->Level;
        st.exp = score->exp;
    }
    st.moves = MoveCount;
    if (const Timer* timer = timeSlider.get(); timer && rules_.clock) {
        st.clockSeconds = timer->remainingSeconds();
        st.bonusGiven = timer->bonusGiven();
    } else if (core_) {
        st.clockSeconds = core_->state().clockSeconds;
    }
    if (core_) {
        const PlayState& c = core_->state();
        st.clears = c.clears;
        st.coinsEarned = c.coinsEarned;
        st.rescuesUsed = c.rescuesUsed;
        st.refillPending = c.refillPending;
        st.end = c.end;
    }
    return st;
}

void GamePlay::AdoptScene() {
    if (!core_) return;
    // The refill rule set on the spawner is the game's (a core resumed from its record plays the
    // mode's own rules).
    if (const BlockShapeSpawner* spawner = BlockShapeSpawner::Existing(); spawner && &core_->game().rules() == &rules_)
        rules_.keepFilledAlways = spawner->keepFilledAlways;
    PlayState scene = SceneState();
    const PlayState& c = core_->state();
    const bool same = scene.board == c.board && scene.waiting == c.waiting && scene.dealer.bag() == c.dealer.bag() &&
                      scene.score == c.score && scene.moves == c.moves && scene.level == c.level &&
                      scene.exp == c.exp && scene.clockSeconds == c.clockSeconds && scene.bonusGiven == c.bonusGiven;
    if (same) return;
    // A layout made by hand may have left the end behind it.
    if (scene.end == PlayEnd::NoMoveLeft) scene.end = PlayEnd::None;
    core_->game().Restore(std::move(scene));
    recordReplays_ = false;
}

PlayState GamePlay::SavedState() const {
    PlayState st = SceneState();
    st.dealer = Dealer(rules_.catalogue, rules_.poolCount);
    if (const BlockShapeSpawner* spawner = BlockShapeSpawner::Existing()) st.waiting = spawner->SavedShapes();
    st.waiting.resize(static_cast<size_t>(rules_.containers), -1);
    st.rescuesUsed = TotalRescueDone;
    st.clears = 0;
    st.coinsEarned = 0;
    st.refillPending = false;
    st.end = PlayEnd::None;
    if (!rules_.clock) st.clockSeconds = 0;
    return st;
}

GamePlay::RecordResume GamePlay::ResumeFromRecord(const PlayState& saved) const {
    constexpr int kTicksPerSecond = static_cast<int>(1.0f / ModeRules::TICK_TIME + 0.5f);
    RecordResume result;
    const std::string text = PlayerPrefs::GetString(RecordKey(), "");
    if (text.empty() || !StandardRules()) return result;
    std::string& error = result.whyNot;
    std::optional<GameRecord> record = RecordText::Read(text, error);
    if (!record) return result;
    std::unique_ptr<RecordedGame> resumed = RecordedGame::Resume(*record, error);
    const std::string difference = resumed ? SavedGameDifference(resumed->state(), saved) : "";
    if (!resumed || record->mode != rules_.mode || !difference.empty()) {
        if (error.empty())
            error = "it does not reach the saved game: " + (difference.empty() ? "another mode" : difference);
        return result;
    }
    // The saved game shows whole seconds and a resume loses the part of a second, as it always
    // has: the record's clock ticks on to them, so that the record still replays to the game
    // (never as far as the time running out).
    for (int tick = 0; rules_.clock && tick < kTicksPerSecond; ++tick) {
        const float clock = resumed->state().clockSeconds;
        if (clock - saved.clockSeconds < ModeRules::TICK_TIME * 0.5f ||
            ModeRules::ClockRanOut(clock - ModeRules::TICK_TIME))
            break;
        resumed->Tick();
    }
    result.game = std::move(resumed);
    return result;
}

void GamePlay::MakeCore() {
    MakeRules();
    BlockShapeSpawner* spawner = BlockShapeSpawner::Existing();
    const PreviousSessionData* saved = GameBoardGenerator::Instance()->previousSessionData.get();
    core_.reset();
    recordLine_.Forget();
    if (!saved) {
        core_ = std::make_unique<RecordedGame>(rules_, gameSeed_);
        core_->Start();
        recordReplays_ = true;
    } else if (const PlayState savedState = SavedState(); RecordResume resumed = ResumeFromRecord(savedState)) {
        // The record beside the saved game replays to it: the same game goes on, generator and all.
        core_ = std::move(resumed.game);
        recordReplays_ = true;
        gameSeed_ = core_->record().seed;
    } else {
        if (!resumed.whyNot.empty())
            Debug::LogError("Saved game record under \"" + RecordKey() + "\" not used (" + resumed.whyNot +
                            "); the game goes on from the saved board.");
        // Its record starts from the saved board, which its seed does not lead to.
        recordReplays_ = false;
        core_ = std::make_unique<RecordedGame>(rules_, gameSeed_);
        // The resumed game's draws go on from its moves: the draws before the stop are not
        // replayed, yet the same saved game always goes on the same way.
        constexpr uint32_t kMovesMix = 0x9E3779B9u;
        if (saved->seed)
            core_->game().random() = engine::Random(gameSeed_ ^ (static_cast<uint32_t>(saved->movesCount) * kMovesMix));
        core_->game().Restore(savedState);
        core_->Start();
    }
    if (spawner) spawner->core = core_.get();
}

void GamePlay::MirrorCore() {
    if (!core_) return;
    const PlayState& st = core_->state();
    for (int i = 0; i < BoardMask::CELLS && i < static_cast<int>(blockGrid.size()); ++i) {
        Block* cell = blockGrid[i].get();
        if (!cell) continue;
        const bool filled = (st.board.filled >> i) & 1;
        const bool bomb = st.board.IsBomb(i);
        if (Image* image = cell->blockImage.get()) {
            // A clear still fading the cell out would otherwise hide the restored block.
            Tween::KillAll(image);
            Tween::KillAll(image->gameObject());
            image->gameObject()->SetLocalScale(Vector3::one());
        }
        if (!filled) {
            if (cell->isFilled || cell->blockImage) cell->BreakBlock();
            continue;
        }
        const BoardBlockState* kept =
            i < static_cast<int>(gameStateData.boardState.size()) ? &gameStateData.boardState[i] : nullptr;
        if (bomb) {
            if (!cell->isBomb) cell->MakeBomb(st.board.bombCounter[i]);
            else cell->SetCounter(st.board.bombCounter[i]);
            if (Image* image = cell->blockImage.get()) image->SetColor({1, 1, 1, 1});
            continue;
        }
        if (cell->isBomb) cell->RemoveCounter();
        // The shape a cell came from is a look the core does not keep: the snapshot's, else the cell's.
        const int shapeID = kept && kept->isFilled ? kept->blockId : cell->blockID;
        cell->SetBlockImage(shapeID, st.board.blockType[i]);
        if (Image* image = cell->blockImage.get()) image->SetColor({1, 1, 1, 1});
    }
    if (BlockShapeSpawner* spawner = BlockShapeSpawner::Existing()) {
        spawner->ShowWaitingShapes(false);
        CanExistingBlocksPlaced(spawner->OnBoardShapes());
    }
    if (ScoreManager* score = ScoreManager::Existing()) score->SetScore(st.score);
    if (Timer* timer = timeSlider.get(); timer && rules_.clock) timer->ShowClock(st);
    MoveCount = st.moves;
}

std::string GamePlay::RecordLine() { return core_ ? recordLine_.Text(core_->record()) : std::string(); }

PlayEvents GamePlay::TickCore() {
    if (!core_) return {};
    return core_->Tick();
}

void GamePlay::OnGamePaused() {
    if (core_) core_->Pause();
}

void GamePlay::Update() {
    if (!isRescueOnScreen || finishedRaised_) return;
    GameProgressManager::InProgressQuery query;
    GameProgressManager::OnAskInProgressEvent.Raise(query);
    if (query.gameOverShown) RaiseGameFinished();
}

void GamePlay::RaiseGameFinished() {
    if (finishedRaised_ || !core_ || GameController::gameMode == GameMode::TUTORIAL) return;
    finishedRaised_ = true;
    PlaySession::OnGameFinished.Raise(core_->record(), PlaySession::daily);
}

void GamePlay::PlayRewards(const PlayEvents& events, bool popup) {
    for (size_t i = 0; i < events.size(); ++i) {
        const PlayEvent& e = events[i];
        switch (e.kind) {
            case PlayEvent::Kind::Scored:
                if (ScoreManager* score = ScoreManager::Existing())
                    score->ShowPoints(e.value, core_->state().score, posTouchUpShape, popup);
                break;
            case PlayEvent::Kind::LevelReached:
                // The level's coins are in the balance before the banner shows.
                if (i + 1 < events.size() && events[i + 1].kind == PlayEvent::Kind::CoinsEarned) {
                    if (PaysCoins()) CurrencyManager::Instance()->AddCoinBalance(events[i + 1].value);
                    ++i;
                }
                if (ScoreManager* score = ScoreManager::Existing()) score->ShowLevelReached(e.value, core_->state().exp);
                break;
            case PlayEvent::Kind::CoinsEarned:
                if (PaysCoins()) CurrencyManager::Instance()->AddCoinBalance(e.value);
                break;
            case PlayEvent::Kind::TimeAdded:
                if (Timer* timer = timeSlider.get(); timer && rules_.clock) timer->ShowClearBonus(core_->state(), e.value);
                break;
            default:
                break;
        }
    }
    // Experience short of a level shows in the level bar too.
    if (ScoreManager* score = ScoreManager::Existing(); score && rules_.levels) score->exp = core_->state().exp;
}

bool GamePlay::StandardRules() const {
    const ModeRules& row = ModeRules::For(rules_.mode);
    return rules_.catalogue == row.catalogue && rules_.containers == row.containers &&
           rules_.keepFilledAlways == row.keepFilledAlways && rules_.poolCount == row.poolCount;
}

}  // namespace game
