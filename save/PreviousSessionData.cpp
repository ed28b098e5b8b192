// PreviousSessionData is a plain record defined in its header.
#include "save/PreviousSessionData.h"
