// The toolkit layer: free functions over the kit, and zorvtk::Error.
#pragma once

#include "plov2p/error.h"
#include "zorvtk/errors.h"
#include "zorvtk/text.h"
#include "zorvtk/guard.h"
#include "zorvtk/filter.h"
#include "zorvtk/geometry.h"
#include "zorvtk/mdl.h"
#include "zorvtk/layer.h"
#include "zorvtk/geomitems.h"
#include "zorvtk/feature.h"
#include "zorvtk/featlist.h"
#include "zorvtk/param.h"
#include "zorvtk/dim.h"
#include "zorvtk/relation.h"
#include "zorvtk/asm.h"
#include "zorvtk/curve.h"
