// Interface curve features: a list of line and arc segments handed to Creo
// as in-memory interface data and imported as one curve feature placed at
// a coordinate system.
#pragma once

#include "kit/kit.h"
#include "zorvtk/curve.h"

namespace zorvtk {

// Builds the interface data from the segments (in the coordinates of the
// coordinate system) and makes the import feature; answers it. An arc
// becomes the kit's arc from its start (angle 0) to its end, turning by the
// signed angle from start to end about its normal, so by at most half a
// turn. Failures throw Error: the kit's status with an empty text, (-1,
// "NULLVEKTOR") for an arc whose start lies on its centre or whose normal
// is parallel to it, (-1, "falscher Projektionsvektor") for an arc whose
// normal does not tell the sense. Nothing is created by a failure before
// the import; everything the builders allocated is released on every path.
ProFeature IntfCurveFeatureCreate(ProMdl solid, ProCsys csys, const CurveElementList& elements);

}  // namespace zorvtk
