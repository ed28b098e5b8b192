#pragma once
// Registers the game's scenes ("Splash", "MainScene"), object templates ("Prefabs/GamePlay", the
// cell, the shapes, the break effect), text resources ("BoardTemplate") and generated assets.
// Safe to call more than once.
namespace content {
void RegisterAll();
}  // namespace content
