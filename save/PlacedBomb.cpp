// PlacedBomb is a plain record defined in its header.
#include "save/PlacedBomb.h"
