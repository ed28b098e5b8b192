#pragma once
// The element and attribute names of the saved game's XML record, shared by the writer
// (GameProgressManager) and the reader (SessionRecordReader) so that the two cannot drift apart.
namespace game::record {

inline constexpr const char* kModeName = "ModeName";
inline constexpr const char* kBlockData = "BlockData";
inline constexpr const char* kBlockTypeData = "BlockTypeData";
inline constexpr const char* kShapeInfo = "ShapeInfo";
inline constexpr const char* kScore = "Score";
inline constexpr const char* kTotalRescueDone = "TotalRescueDone";
inline constexpr const char* kTotalFreeRescueDone = "TotalFreeRescueDone";
inline constexpr const char* kMovesCount = "MovesCount";
// Elements of our own, after the established ones; readers that do not know them skip them.
inline constexpr const char* kRemainingTime = "RemainingTime";
inline constexpr const char* kBombs = "Bombs";
inline constexpr const char* kPlacedBomb = "PlacedBomb";
inline constexpr const char* kLevelProgress = "LevelProgress";
inline constexpr const char* kRow = "Row";
inline constexpr const char* kRowAttribute = "rowID";
inline constexpr const char* kColumnAttribute = "columnID";
inline constexpr const char* kCounterAttribute = "bombCounter";
inline constexpr const char* kLevelAttribute = "Level";
inline constexpr const char* kExpAttribute = "exp";
// On the root: the game's seed (an unsigned 32-bit number), from which its deals and bombs are drawn.
inline constexpr const char* kSeedAttribute = "Seed";

}  // namespace game::record
