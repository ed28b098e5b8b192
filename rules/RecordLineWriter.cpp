/*
 * Builds a record's text by appending only the new actions to a cached string and putting a
 * freshly written summary in front of it.
 */
#include "rules/RecordLineWriter.h"

#include "records/RecordText.h"

namespace game {

bool RecordLineWriter::GoesOn(const GameRecord& record) const {
    if (kept_ == 0) return true;
    // With 5 kept, a record of 7 actions goes on if its first and fifth equal the kept pair. The
    // size test comes first so that both lookups stay in range.
    return record.mode == mode_ && record.seed == seed_ && record.actions.size() >= kept_ &&
           record.actions.front() == first_ && record.actions[kept_ - 1] == last_;
}

std::string RecordLineWriter::Text(const GameRecord& record) {
    if (!GoesOn(record)) Forget();
    mode_ = record.mode;
    seed_ = record.seed;
    RecordText::AppendActions(actions_, record.actions, kept_, ticks_);
    kept_ = record.actions.size();
    if (kept_ > 0) {
        first_ = record.actions.front();
        last_ = record.actions.back();
    }
    std::string text = RecordText::WriteSummary(record);
    text.reserve(text.size() + actions_.size());
    text += actions_;
    return text;
}

void RecordLineWriter::Forget() {
    actions_.clear();
    kept_ = 0;
    ticks_ = 0;
}

}  // namespace game
