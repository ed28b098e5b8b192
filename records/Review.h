#pragma once
// The review of a recorded game: at each drop, the move finder's best single drop for the same
// board and waiting shapes beside the one played, with the points and the board quality each
// leads to, and what the played one cost (the best's points plus quality minus the played one's).
// The analysis runs in steps of a few drops (Step), so that a worker thread or a slice of each
// frame can run it, with its progress between.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "play/MoveFinder.h"
#include "records/GameRecord.h"
#include "records/RecordPlayer.h"

namespace game {

struct ReviewDrop {
    struct Choice {
        int shape = -1;  // catalogue id
        int row = 0, column = 0;
        int points = 0;
        double quality = 0;  // BoardQuality of the board the drop leaves
        int rows = 0, columns = 0, areas = 0;  // what it clears
        double value() const { return points + quality; }
    };
    int number = 0;  // 1 for the game's first drop
    Choice played, best;
    double cost = 0;  // best.value() - played.value(), never below 0
};

class Review {
public:
    // The costliest drops listed first.
    static constexpr int COSTLIEST = 3;

    explicit Review(GameRecord record);

    // Analyses up to `drops` more drops; true once the whole game is analysed (or the record
    // stopped replaying: see error()).
    bool Step(int drops);
    bool Done() const { return done_; }
    // 0 to 1: drops analysed of the record's drops.
    double Progress() const;
    const std::vector<ReviewDrop>& drops() const { return drops_; }
    // Up to COSTLIEST drops that cost anything, costliest first (ties: the earlier drop first).
    std::vector<ReviewDrop> Costliest() const;
    // Why the record stopped replaying ("" when it did not).
    const std::string& error() const { return error_; }

    // "drop 17: −30; the square at row 2, column 5 would have cleared two rows"
    static std::string Sentence(const ReviewDrop& drop);

private:
    // The drop the record plays next beside the finder's best; nullopt when it cannot land.
    std::optional<ReviewDrop> Analyse() const;

    GameRecord record_;
    std::unique_ptr<RecordPlayer> player_;
    mutable MoveFinder finder_;  // its memo changes with each search
    std::vector<ReviewDrop> drops_;
    int totalDrops_ = 0;
    bool done_ = false;
    std::string error_;
};

}  // namespace game
