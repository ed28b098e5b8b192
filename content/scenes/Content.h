#pragma once
// Registers the game's scenes ("Splash", "MainScene"), object templates ("Prefabs/GamePlay", the
// cell, the shapes, the break effect), text resources ("BoardTemplate") and generated assets.
// Safe to call more than once. With `workerThreads` the sprites and sounds start being made on
// worker threads at once; a platform without threads passes false: sprites are made on first
// use and the sounds one per check of DeferredSounds (see AssetWarmup).
namespace content {
void RegisterAll(bool workerThreads = true);
}  // namespace content
