#pragma once
// The running game's record in its text form, kept from one save to the next: a save formats
// only the actions added since the save before and the summary in front of them (the actions
// are nearly all of a long game's line), and gives exactly the text RecordText::Write gives.
#include <cstddef>
#include <cstdint>
#include <string>

#include "records/GameRecord.h"

namespace game {

class RecordLineWriter {
public:
    // The text of `record`. A record that does not go on from the last call's (another game, or
    // fewer actions than were kept) is written whole.
    std::string Text(const GameRecord& record);
    // The next record is another game's (a new or resumed game): it is written whole.
    void Forget();
    // The actions whose text is kept.
    size_t keptActions() const { return kept_; }

private:
    bool GoesOn(const GameRecord& record) const;

    std::string actions_;
    size_t kept_ = 0;
    int ticks_ = 0;  // the tick of the last kept action
    GameMode mode_ = GameMode::CLASSIC;
    uint32_t seed_ = 0;
    RecordAction first_, last_;
};

}  // namespace game
