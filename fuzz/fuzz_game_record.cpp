// libFuzzer target: the game record's text reader and the share code's decoder on any bytes. What
// either accepts must stay within a record's bounds, write back to what reads as the same record,
// and replay without a fault (built with AddressSanitizer and UBSan).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "records/RecordText.h"
#include "records/Replay.h"
#include "records/ShareCode.h"

namespace {

// Replays are bounded so that a record of a long time does not stall the fuzzer on ticks.
constexpr int kReplayTicks = 20'000;
constexpr size_t kReplayActions = 2'000;

void Check(bool holds) {
    if (!holds) std::abort();
}

void CheckRecord(const game::GameRecord& r) {
    Check(r.actions.size() <= static_cast<size_t>(game::GameRecord::MAX_ACTIONS));
    int ticks = 0;
    for (const game::RecordAction& a : r.actions) {
        Check(a.ticks >= ticks && a.ticks <= r.ticks);
        ticks = a.ticks;
        if (a.kind == game::RecordAction::Kind::Drop) Check(game::BoardMask::OnBoard(a.row, a.column));
    }
    if (r.ticks <= kReplayTicks && r.actions.size() <= kReplayActions) (void)game::Replay(r);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool quiet = (engine::Debug::SetStderrEnabled(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    std::string error;
    if (const auto r = game::RecordText::Read(text, error)) {
        CheckRecord(*r);
        const auto again = game::RecordText::Read(game::RecordText::Write(*r), error);
        Check(again && *again == *r);
    } else {
        Check(!error.empty());
    }
    if (const auto r = game::ShareCode::Decode(text, error)) {
        CheckRecord(*r);
        const auto again = game::ShareCode::Decode(game::ShareCode::Encode(*r), error);
        Check(again && *again == *r);
    } else {
        Check(!error.empty());
    }
    return 0;
}
