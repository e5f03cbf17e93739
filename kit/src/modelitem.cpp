// placeholder
#include "world.h"
