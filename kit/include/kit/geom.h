/* placeholder */
#pragma once

#include "kit/export.h"
#include "kit/types.h"
