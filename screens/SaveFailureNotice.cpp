/*
 * Polls the store's save failure each frame and turns the first one into a logged, player-facing
 * message picked by errno.
 */
#include "screens/SaveFailureNotice.h"

#include <cerrno>

#include "engine/core/Debug.h"
#include "engine/services/Preferences.h"

namespace game {

const char* SaveFailureNotice::MessageFor(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return DISK_FULL_MESSAGE;
        case EROFS:
            return READ_ONLY_MESSAGE;
        case EACCES:
        case EPERM:
            return NO_PERMISSION_MESSAGE;
        default:
            return OTHER_MESSAGE;
    }
}

void SaveFailureNotice::Update() {
    // Taken before the shown_ test, so failures after the first are still collected, then dropped
    // without a second toast.
    const int error = PlayerPrefs::TakeSaveFailure();
    if (error == 0 || shown_) return;
    shown_ = true;
    const char* message = MessageFor(error);
    Debug::LogError(std::string("Save failed; the player is told: \"") + message + "\"");
    if (Toast* t = toast.get()) t->Show(message);
}

}  // namespace game
