#pragma once
// The saved game of the current mode: one XML record per mode in the preference store under
// "GameProgress" + mode name. Sits on the play screen next to the board generator.
//
// Besides the board template's elements the record carries "Bombs" (one "PlacedBomb" child with
// the attributes "rowID", "columnID" and "bombCounter" per bomb, in BLAST and CHALLENGE) and
// "LevelProgress" (attributes "Level" and "exp", in ADVANCE); older records without them load
// as games without bombs at level 1.
//
// The record is written after every drop that lands (a clearing drop a frame after it, once
// its break is done and the containers are refilled), after a rescue, on the pause screen's way
// home or to the tutorial, and when the application goes to the background or quits during play.
// It stays in the store, through a resume, until a newer save replaces it; it is deleted only
// when a game ends (game over), on restart, and when a new play screen finds it unreadable. The
// tutorial is never saved. Writing never waits for the disk: the store hands the values to its
// writer thread, which writes only the newest of the snapshots handed over meanwhile.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "frame/Singleton.h"
#include "save/PlacedBomb.h"
#include "save/PreviousSessionData.h"

namespace pugi {
class xml_node;
}  // namespace pugi

namespace game {

class GameProgressManager : public Singleton<GameProgressManager> {
public:
    static constexpr const char* kPlayScreenManager = "GameProgressManager";

    // The live game is gathered into the record from above this folder: RecordOfRunningGame
    // raises OnGatherRecordEvent with the template's root, its elements checked, and the live
    // GamePlay answers (SessionRecordWriter fills the elements). Nobody answering means no game
    // is running.
    struct RecordGathering {
        enum class Result { NoGame, BoardIncomplete, Gathered };
        pugi::xml_node* root = nullptr;
        GameObject* manager = nullptr;  // the object of the manager asking (the board's object)
        Result result = Result::NoGame;
        // The game's record in its text form (RecordText), stored beside the saved game under
        // CurrentKey() + RECORD_KEY_SUFFIX; left empty, nothing is stored there.
        std::string recordText;
    };
    static constexpr const char* RECORD_KEY_SUFFIX = "Record";
    static inline engine::Event<RecordGathering&> OnGatherRecordEvent;
    // Whether a running game may be written: the live GamePlay sets gameRunning while its game
    // has not ended; the live StackManager sets gameOverShown while the game-over screen shows.
    struct InProgressQuery {
        bool gameRunning = false;
        bool gameOverShown = false;
    };
    static inline engine::Event<InProgressQuery&> OnAskInProgressEvent;
    // Writes the record of the current mode from the live game and flushes the store. Does
    // nothing in TUTORIAL; stops with an error, leaving the stored record as it was, when the
    // "BoardTemplate" resource or the live game is incomplete.
    void SaveGame();
    // The text SaveGame would store for the running game; "" (with the same error) when it
    // would store nothing.
    std::string RecordOfRunningGame();
    // The write at the end of a drop (or of a rescue, a paid undo or a paid refresh): the record
    // of the running game, unless the drop has ended it (a bomb went off, the time ran out,
    // nothing fits and no rescue is on offer); an ending game keeps the record of the drop before
    // until the game-over deletes it.
    void SaveLandedDrop();
    // A new record read from the store (see SessionRecordReader); null when there is none, in
    // TUTORIAL, or when the stored text cannot be read (logged as an error). Reading never
    // changes the store.
    std::shared_ptr<PreviousSessionData> GetPreviousSessionData();
    // Deletes the record of the current mode (and the game's record beside it) and saves the
    // store (off the frame, as SaveGame).
    void ClearProgress();
    // A bomb from the attributes "rowID", "columnID" and "bombCounter" (0 for a non-number);
    // an element lacking one of them is logged as an error and reads as a bomb of zeros.
    PlacedBomb ConverToPlacedBombInfo(const pugi::xml_node& element);

    // A game in progress survives the application being sent away or closed.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // "GameProgress" + the current mode's name; the daily challenge's own (DailyBook::SAVED_GAME_KEY).
    static std::string CurrentKey();

private:
    // Whether the running game may be written now: not in TUTORIAL, not once it has ended.
    bool IsGameInProgress() const;
    void SaveRunningGame();
    // The saved game's text, and in `recordText` the game's record to store beside it.
    std::string RecordOf(std::string& recordText);
};

}  // namespace game
