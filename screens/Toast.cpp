/*
 * Restarts the message on each call: every graphic returns to full alpha with a delayed fade, and
 * the first graphic's fade switches the object off at its end.
 */
#include "screens/Toast.h"

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace game {

void Toast::Show(const std::string& message) {
    if (Text* text = txtMessage.get()) text->SetText(message);
    std::vector<Graphic*> graphics;
    gameObject()->GetComponentsInChildren<Graphic>(graphics, true);
    bool first = true;
    Ref<GameObject> self = gameObject();
    for (Graphic* g : graphics) {
        // A fade left from an earlier call would keep dimming the renewed message.
        Tween::KillAll(g);
        g->SetAlpha(1.0f);
        TweenHandle fade = Tween::Alpha(g, 0.0f, FADE_TIME).SetDelay(SHOW_TIME);
        if (first) {
            fade.OnComplete([self] {
                if (GameObject* go = self.get()) go->SetActive(false);
            });
            first = false;
        }
    }
    gameObject()->SetActive(true);
}

}  // namespace game
