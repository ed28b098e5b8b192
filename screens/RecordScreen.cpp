/*
 * Shows and hides the screen through the shared activation helpers; a press refused by the touch
 * gate neither clicks nor closes.
 */
#include "screens/RecordScreen.h"

#include "audio/AudioManager.h"
#include "frame/InputManager.h"
#include "screens/ExtentionMethods.h"

namespace game {

void RecordScreen::Open() { ExtentionMethods::Activate(gameObject()); }

void RecordScreen::OnCloseButtonPressed() {
    if (!InputManager::ButtonGate()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    Close();
}

void RecordScreen::Close() { ExtentionMethods::Deactivate(gameObject(), true); }

}  // namespace game
