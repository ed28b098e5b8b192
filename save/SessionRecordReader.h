#pragma once
// Reads the text of a saved game into a PreviousSessionData, apart from the store and the scene
// so that any text can be fed to it (the fuzz targets do). What no game can have written is
// bounded here, one error line each: a counter that is not a whole number or out of range makes
// the record unreadable; a bomb beyond the mode's maximum, on a cell that already has one or with
// a counter outside 1 to its start value is left out; a level that disagrees with its experience
// is derived from the experience, and experience no game reaches drops the level progress; a
// remaining time that is not a whole number of seconds or negative resumes with the full time.
#include <memory>
#include <string>

#include "play/GameMode.h"
#include "save/PreviousSessionData.h"

namespace pugi {
class xml_node;
}  // namespace pugi

namespace game {

class SessionRecordReader {
public:
    // The record stored under `key` for a game of `mode`; null (with an error line naming `key`)
    // when it cannot be read, and for an empty text (no error).
    static std::shared_ptr<PreviousSessionData> Read(const std::string& stored, GameMode mode, const std::string& key);

private:
    static void ReadBombs(const pugi::xml_node& bombs, GameMode mode, PreviousSessionData& data);
    static void ReadSeed(const std::string& text, PreviousSessionData& data);
    static void ReadLevelProgress(const pugi::xml_node& progress, PreviousSessionData& data);
    static void ReadRemainingTime(const pugi::xml_node& time, PreviousSessionData& data);
};

}  // namespace game
