#pragma once
// The game modes live in the rules core; the frame keeps this include for its users.
#include "play/GameMode.h"
