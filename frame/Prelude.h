#pragma once
// The game's namespace sees the engine's names; each file includes the engine headers it uses.

namespace engine {}

namespace game {
using namespace engine;
}  // namespace game
