#pragma once
// The base of the screens that look back on finished games (statistics, daily challenge,
// review): each is a pop-up over the menu or the game-over screen that its close button and the
// back key close, whatever screen opened it.
#include "engine/core/Component.h"
#include "frame/Prelude.h"

namespace game {

class RecordScreen : public Component {
public:
    // Shows the screen over whatever is open (ExtentionMethods::Activate).
    void Open();
    // Passes the touch gate and closes the screen.
    void OnCloseButtonPressed();
    // The back key on the open screen, its gate already passed.
    virtual void OnBackPressed() { Close(); }

protected:
    void Close();
};

}  // namespace game
