#pragma once
// Moved to the rules core (play/); kept so the scene's includes stay as they are.
#include "play/FinderDrop.h"
