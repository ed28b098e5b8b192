#include "content/scenes/BoardTemplate.h"

#include "engine/services/Resources.h"

namespace content {

namespace {
// The root's name is free; the eight children are what the saved game fills in. "BlockData"
// and "BlockTypeData" stay empty here: each save appends one "Row" per board row.
const char* const kBoardTemplate = R"(<GameProgress>
  <ModeName>CLASSIC</ModeName>
  <BlockData />
  <BlockTypeData />
  <ShapeInfo>-1</ShapeInfo>
  <Score>0</Score>
  <TotalRescueDone>0</TotalRescueDone>
  <TotalFreeRescueDone>0</TotalFreeRescueDone>
  <MovesCount>0</MovesCount>
</GameProgress>
)";
}  // namespace

void RegisterBoardTemplate() { engine::Resources::RegisterText("BoardTemplate", kBoardTemplate); }

}  // namespace content
