/* The kit: every platform name the library uses. One header per area. */
#pragma once

#include "kit/status.h"
#include "kit/types.h"
#include "kit/memory.h"
#include "kit/session.h"
#include "kit/ui.h"
#include "kit/mdl.h"
#include "kit/modelitem.h"
#include "kit/window.h"
#include "kit/layer.h"
#include "kit/geom.h"
#include "kit/param.h"
#include "kit/solid.h"
#include "kit/asm.h"
#include "kit/feature.h"
#include "kit/dim.h"
#include "kit/relation.h"
