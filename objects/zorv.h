// The internal classes of the session and object layer.
#pragma once

#include "plov2p/error.h"
#include "plov2p/geometry.h"
#include "objects/session.h"
#include "objects/entry.h"
#include "objects/window.h"
#include "objects/mdl.h"
#include "objects/comppath.h"
#include "objects/solid.h"
#include "objects/drw.h"
#include "objects/wcell.h"
#include "objects/operation.h"
#include "objects/mfg.h"
#include "objects/tool.h"
#include "objects/util.h"
