#pragma once
// Tells the player, once per run, that progress is not reaching the disk: the store writes on its
// own thread and only logs a failed save, so this component takes the failure on the main thread
// each frame (a lock-free read) and shows a toast that lets play go on under it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "frame/Prelude.h"
#include "screens/Toast.h"

namespace game {

class SaveFailureNotice : public Component {
public:
    static constexpr const char* DISK_FULL_MESSAGE = "Progress can't be saved: the disk is full";
    // A file system mounted read-only (EROFS).
    static constexpr const char* READ_ONLY_MESSAGE = "Progress can't be saved: the disk is read-only";
    // A folder the game may not write in (EACCES, EPERM): read-only to the player.
    static constexpr const char* NO_PERMISSION_MESSAGE = "Progress can't be saved: the folder is read-only";
    static constexpr const char* OTHER_MESSAGE = "Progress can't be saved";

    Ref<Toast> toast;  // set by the scene

    // The toast's text for a failed save's errno.
    static const char* MessageFor(int error);

    void Update() override;
    bool hasShown() const { return shown_; }

private:
    bool shown_ = false;
};

}  // namespace game
