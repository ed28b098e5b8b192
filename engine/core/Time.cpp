/*
 * Reads the game clock from the engine's state; every value is 0 while no engine exists.
 */
#include "engine/core/Time.h"

#include "engine/core/EngineImpl.h"

namespace engine {

double Time::time() { return Engine::Exists() ? Engine::Get().impl().time : 0; }
float Time::deltaTime() { return Engine::Exists() ? Engine::Get().impl().deltaTime : 0; }
long Time::frameCount() { return Engine::Exists() ? Engine::Get().impl().frameCount : 0; }

}  // namespace engine
