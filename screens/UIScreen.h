#pragma once
// An empty base for screens: init runs at creation for a screen that has something to set up.
#include "engine/core/Component.h"
#include "frame/Prelude.h"

namespace game {

class UIScreen : public Component {
public:
    virtual void init() {}
    void Awake() override { init(); }
};

}  // namespace game
