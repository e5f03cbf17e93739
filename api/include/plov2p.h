// The library's public interface: the one header a host includes.
#pragma once

#include "plov2p/export.h"
#include "plov2p/error.h"
#include "plov2p/geometry.h"
#include "plov2p/session.h"
#include "plov2p/mdl.h"
#include "plov2p/comppath.h"
#include "plov2p/tool.h"
#include "plov2p/wcell.h"
#include "plov2p/mfg.h"
#include "plov2p/extref.h"
#include "plov2p/window.h"
#include "plov2p/drw.h"
