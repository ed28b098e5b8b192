#include "frame/GameInfo.h"

namespace game {

// Nothing to prepare: the list is scene content.
void GameInfo::Start() {}

}  // namespace game
