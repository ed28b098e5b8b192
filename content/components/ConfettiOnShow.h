#pragma once
// Throws a burst of confetti (the template `confetti`) from its object each time the object is
// shown. The burst is made at the show and removes itself once played out, so a screen that
// carries this holds no particles (nor their generators) while it waits.
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "frame/Prelude.h"

namespace content {

class ConfettiOnShow : public engine::Component {
public:
    const engine::Template* confetti = nullptr;  // set in the template

    void OnEnable() override;
};

}  // namespace content
