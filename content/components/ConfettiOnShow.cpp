/*
 * Makes a new child from the template at each enabling; a null template makes nothing.
 */
#include "content/components/ConfettiOnShow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace content {

void ConfettiOnShow::OnEnable() {
    if (confetti) engine::Instantiate(*confetti, gameObject());
}

}  // namespace content
