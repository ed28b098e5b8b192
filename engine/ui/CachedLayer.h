#pragma once
// Marks the end of what rarely changes: everything drawn before this object, and the object's
// own subtree, is the cached layer. A backend may draw that once into a picture of its own and
// copy the picture in later frames, until something in the layer changes (it compares what the
// layer would draw). Put it on the last object of a static backdrop (a board's empty tiles).
#include "engine/core/Component.h"

namespace engine {

class CachedLayer : public Component {};

}  // namespace engine
