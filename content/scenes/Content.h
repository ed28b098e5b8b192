#pragma once
// Registers the game's scenes ("Splash", "MainScene"), object templates ("Prefabs/GamePlay", the
// cell, the shapes, the break effect), text resources ("BoardTemplate") and generated assets.
// Safe to call more than once. `warmUpAssets` starts generating the sprites and sounds on worker
// threads at once; a platform without threads passes false and each asset is made on first use.
namespace content {
void RegisterAll(bool warmUpAssets = true);
}  // namespace content
