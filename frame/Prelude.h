#pragma once
// Every game header includes this: the engine's facilities and the game's namespace.
#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Debug.h"
#include "engine/Event.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics2D.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Tween.h"

namespace game {
using namespace engine;
}  // namespace game
