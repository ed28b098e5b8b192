#include "screens/UIScreen.h"
