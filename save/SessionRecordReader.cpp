/*
 * Turns saved text into a fresh PreviousSessionData with two degrees of strictness. The XML, the
 * required elements, the mode name and the counters come first, and a failure in one of them gives
 * up the whole record with a null result. Bombs, level progress, remaining time and seed follow
 * and are optional: a bad value there is logged and dropped or replaced, and the game still loads.
 * The helpers share nothing but the record they fill.
 */
#include "save/SessionRecordReader.h"

#include "engine/core/Debug.h"

#include <charconv>
#include <optional>

#include <pugixml.hpp>

#include "frame/Const.h"
#include "frame/Extentions.h"
#include "play/BombRules.h"
#include "play/LevelRules.h"
#include "save/SessionRecordNames.h"
#include "score/ScoreManager.h"

namespace game {

using namespace record;

namespace {


std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

std::shared_ptr<PreviousSessionData> SessionRecordReader::Read(const std::string& stored, GameMode mode,
                                                               const std::string& key) {
    // Having no saved game is an ordinary case, so it skips the error line that the failures below
    // write.
    if (stored.empty()) return nullptr;
    auto fail = [&](const std::string& why) -> std::shared_ptr<PreviousSessionData> {
        engine::Debug::LogError("Saved game \"" + key + "\" cannot be read (" + why + "); a new game starts.");
        return nullptr;
    };

    // This document owns the parsed text and goes away when Read returns, so everything kept is
    // copied into the record.
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_string(stored.c_str());
    if (!parsed) return fail(std::string("not XML: ") + parsed.description());
    const pugi::xml_node root = doc.document_element();
    if (!root) return fail("no root element");
    // pugixml answers a missing element with empty text, so without this check a record lacking
    // ShapeInfo would load with no shapes and no error.
    for (const char* name : {kModeName, kShapeInfo, kScore, kTotalRescueDone, kTotalFreeRescueDone, kMovesCount})
        if (!root.child(name)) return fail(std::string("no \"") + name + "\"");

    auto data = std::make_shared<PreviousSessionData>();
    const auto recordMode = ParseGameMode(root.child(kModeName).text().get());
    if (!recordMode) return fail("unknown mode " + Quoted(root.child(kModeName).text().get()));
    data->currentMode = *recordMode;
    // Rows are copied in document order, neither counted nor split here; without the element the
    // list stays empty.
    if (const pugi::xml_node rowsNode = root.child(kBlockData))
        for (const pugi::xml_node row : rowsNode.children(kRow)) data->blockGridInfo.emplace_back(row.text().get());
    if (const pugi::xml_node rowsNode = root.child(kBlockTypeData))
        for (const pugi::xml_node row : rowsNode.children(kRow)) data->blockGridTypeInfo.emplace_back(row.text().get());
    data->shapeInfo = root.child(kShapeInfo).text().get();

    // Counts no game can reach would overflow on the next drop, and one that does not parse
    // (99999999999, NaN) is no count at all: either way the record is broken. A rescue is used
    // at most once a move.
    struct Counter {
        const char* name;
        int* field;
        int max;
    };
    const Counter counters[] = {{kScore, &data->score, ScoreManager::MAX_SCORE},
                                {kTotalRescueDone, &data->totalRescueDone, PreviousSessionData::MAX_COUNT},
                                {kTotalFreeRescueDone, &data->totalFreeRescueDone, PreviousSessionData::MAX_COUNT},
                                {kMovesCount, &data->movesCount, PreviousSessionData::MAX_COUNT}};
    // Each value is parsed and bounded before it is stored: a score of "12" is kept, "-5" parses
    // but fails the lower bound, and "abc" fails the parse. One bad counter discards the record,
    // including the fields already filled.
    for (const Counter& counter : counters) {
        const std::string text = root.child(counter.name).text().get();
        const std::optional<int> value = Extentions::ParseInt(text);
        if (!value) return fail(std::string(counter.name) + " " + Quoted(text) + " is not a whole number");
        if (*value < 0 || *value > counter.max)
            return fail(std::string(counter.name) + " " + std::to_string(*value) + " out of range");
        *counter.field = *value;
    }
    // The bomb limit follows the mode the caller passes, while currentMode above comes from the
    // record's own text.
    if (const pugi::xml_node bombs = root.child(kBombs)) ReadBombs(bombs, mode, *data);
    if (const pugi::xml_node progress = root.child(kLevelProgress)) ReadLevelProgress(progress, *data);
    if (const pugi::xml_node time = root.child(kRemainingTime)) ReadRemainingTime(time, *data);
    // A record without the attribute keeps an empty seed silently; one with an empty attribute
    // reaches ReadSeed and is logged.
    if (const pugi::xml_attribute seed = root.attribute(kSeedAttribute)) ReadSeed(seed.value(), *data);
    return data;
}

void SessionRecordReader::ReadSeed(const std::string& text, PreviousSessionData& data) {
    uint32_t seed = 0;
    const char* end = text.data() + text.size();
    // from_chars accepts neither a sign for an unsigned type nor leading spaces, and reports where
    // it stopped. So "-1" is an error, "4294967296" is out of range, and "7x" parses 7 but leaves
    // ptr short of the end.
    const auto [ptr, error] = std::from_chars(text.data(), end, seed);
    if (error != std::errc() || ptr != end || text.empty()) {
        // The game itself is whole; only its draws cannot go on as they would have.
        engine::Debug::LogError("Saved seed " + Quoted(text) + " is not an unsigned 32-bit number; the game goes on with a fresh one.");
        return;
    }
    data.seed = seed;
}

// A bomb is checked in order for whole attributes, a cell on the board, a live counter, a free
// cell and room under the limit. The first failed check logs one line and skips that bomb alone,
// so good bombs after it still load.
void SessionRecordReader::ReadBombs(const pugi::xml_node& bombs, GameMode mode, PreviousSessionData& data) {
    // Only the bomb modes place bombs; elsewhere the cells stay plain blocks and nothing is refused.
    const size_t maxBombs = BombRules::HasBombs(mode) ? BombRules::MAX_BOMBS : SIZE_MAX;
    for (const pugi::xml_node element : bombs.children(kPlacedBomb)) {
        std::optional<int> fields[3];
        const char* const names[] = {kRowAttribute, kColumnAttribute, kCounterAttribute};
        const char* bad = nullptr;
        for (int i = 0; i < 3; ++i) {
            const pugi::xml_attribute attribute = element.attribute(names[i]);
            fields[i] = attribute ? Extentions::ParseInt(attribute.value()) : std::nullopt;
            // Only the first faulty attribute is remembered, which keeps it to one error line per
            // bomb.
            if (!fields[i] && !bad) bad = names[i];
        }
        if (bad) {
            const pugi::xml_attribute attribute = element.attribute(bad);
            engine::Debug::LogError(std::string("Saved bomb ") +
                                    (attribute ? "has the attribute \"" + std::string(bad) + "\" " +
                                                     Quoted(attribute.value()) + ", not a whole number"
                                               : "lacks the attribute \"" + std::string(bad) + "\"") +
                                    "; skipped.");
            continue;
        }
        // All three values exist here, since a missing one would have set bad and skipped the
        // bomb.
        const PlacedBomb bomb(*fields[0], *fields[1], *fields[2]);
        const std::string where = "Saved bomb at (" + std::to_string(bomb.rowID) + ", " +
                                  std::to_string(bomb.columnID) + ") with counter " + std::to_string(bomb.bombCounter);
        const bool onBoard = bomb.rowID >= 0 && bomb.rowID < Const::BOARD_ROWS && bomb.columnID >= 0 &&
                             bomb.columnID < Const::BOARD_COLUMNS;
        if (!onBoard) {
            engine::Debug::LogError(where + " is off the board; skipped.");
            continue;
        }
        // A counter only counts down from its start value; 0 or less has already gone off.
        if (bomb.bombCounter <= 0 || bomb.bombCounter > BombRules::BOMB_START_COUNTER) {
            engine::Debug::LogError(where + " is outside 1 to " + std::to_string(BombRules::BOMB_START_COUNTER) +
                                    "; skipped.");
            continue;
        }
        bool taken = false;
        // Only accepted bombs occupy a cell: if the first of two bombs at (2, 3) was skipped for a
        // counter of 0, a valid second one is still taken.
        for (const PlacedBomb& other : data.placedBombInfo)
            taken = taken || (other.rowID == bomb.rowID && other.columnID == bomb.columnID);
        if (taken) {
            engine::Debug::LogError(where + " is on a cell that already has a bomb; skipped.");
            continue;
        }
        // Tested last, so skipped bombs use up no room and the earliest valid ones in the record
        // win.
        if (data.placedBombInfo.size() >= maxBombs) {
            engine::Debug::LogError(where + " is beyond the " + std::to_string(maxBombs) +
                                    " bombs a board can hold; skipped.");
            continue;
        }
        data.placedBombInfo.push_back(bomb);
    }
}

void SessionRecordReader::ReadLevelProgress(const pugi::xml_node& progress, PreviousSessionData& data) {
    const pugi::xml_attribute levelAttribute = progress.attribute(kLevelAttribute);
    const pugi::xml_attribute expAttribute = progress.attribute(kExpAttribute);
    // A record without experience starts the level progress again, as one without the element.
    const std::optional<int> exp = expAttribute ? Extentions::ParseInt(expAttribute.value()) : std::nullopt;
    // Returning before either field is written keeps level and exp a matching pair at their
    // defaults, 1 and 0.
    if (!exp || *exp < 0 || *exp > ScoreManager::MAX_SCORE) {
        engine::Debug::LogError("Saved level progress with experience " +
                                Quoted(expAttribute ? expAttribute.value() : "") +
                                " cannot be reached; the game goes on from level 1.");
        return;
    }
    // The level is what the experience has reached, so that the next drop pays no levels that
    // the stored pair skipped.
    const int level = LevelRules::LevelForExp(*exp);
    const std::optional<int> stored = levelAttribute ? Extentions::ParseInt(levelAttribute.value()) : std::nullopt;
    // An empty optional differs from any number, so a missing or unreadable level is logged here
    // as well, and loading goes on with the derived one.
    if (stored != level)
        engine::Debug::LogError("Saved level " + Quoted(levelAttribute ? levelAttribute.value() : "") +
                                " disagrees with its experience " + std::to_string(*exp) + "; level " +
                                std::to_string(level) + " is kept.");
    data.level = level;
    data.exp = *exp;
}

void SessionRecordReader::ReadRemainingTime(const pugi::xml_node& time, PreviousSessionData& data) {
    const std::string text = time.text().get();
    const std::optional<int> seconds = Extentions::ParseInt(text);
    // Negative values must not pass, because -1 is NO_REMAINING_TIME; 0 is accepted. On refusal
    // the field keeps that marker.
    if (!seconds || *seconds < 0) {
        engine::Debug::LogError("Saved remaining time " + Quoted(text) +
                                " is not a whole number of seconds; the game goes on with the full time.");
        return;
    }
    data.remainingTime = *seconds;
}

}  // namespace game
