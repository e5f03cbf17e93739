// Coordinate systems: the transform of a coordinate system (by item, by
// name, or of a component path), and the listing of a solid's coordinate
// systems by a name pattern.
//
// Transforms are the layer's matrices: the system's x, y and z axes as the
// first three columns, its origin as the fourth. Names have at most 31
// characters: a longer one is refused with Error(PRO_TK_LINE_TOO_LONG,
// "zorvtk::<function>") before any request. A Creo that does not answer
// (PRO_TK_COMM_ERROR) is thrown as such wherever it comes.
#pragma once

#include <string>
#include <vector>

#include "kit/kit.h"
#include "zorvtk/geometry.h"
#include "zorvtk/guard.h"

namespace zorvtk {

// The transform of the component path (ProAsmcomppathTrfGet with the flag);
// a failure throws Error(status, "zorvtk::CsysTransformGet").
Matrix CsysTransformGet(ProAsmcomppath path, bool bottomUp);
// The transform of a coordinate-system item: an item that cannot be
// initialised throws csys_not_found, a failing frame request
// Error(status, "zorvtk::CsysTransformGet").
Matrix CsysTransformGet(ProGeomitem csys);
// The transform of the solid's coordinate system of that name: no such
// system throws Error(0, "CsysGetTransform CSYS nicht gefunden").
Matrix CsysTransformGet(ProMdl solid, const wchar_t* name);
Matrix CsysTransformGet(ProMdl solid, const char* name);
Matrix CsysTransformGet(ProMdl solid, const std::string& name);

// The solid's coordinate systems whose whole name matches the pattern, in
// visit order. A null pattern throws Error(0, "null pattern"); a malformed
// one Error(0, its message). A system without a name (its read answers
// "not found") counts as unnamed; any other failing request, the visit's
// included, throws Error(status, "").
std::vector<ProGeomitem> SolidCsysList(ProMdl solid, const char* pattern);
std::vector<ProGeomitem> SolidCsysList(ProMdl solid, const wchar_t* pattern);

// A coordinate-system feature in the solid's own frame, named. A system of
// that name already there: Error(-39, ""), nothing made; a lookup of the
// name that fails other than "not found" throws its status, nothing made.
// A failing naming throws its status; the feature then stays, unnamed.
ProFeature CsysCreate(ProMdl solid, const wchar_t* name);
ProFeature CsysCreate(ProMdl solid, const std::string& name);
// A coordinate system offset from the one the feature makes: d1, d2, d3
// along and then d4, d5, d6 degrees about the reference's axes; the
// feature must make exactly one (else Error(0, "no csys found")).
ProFeature CsysCreate(ProMdl solid, ProFeature feature, double d1, double d2, double d3, double d4, double d5,
                      double d6, const wchar_t* name);
// The same from a selected reference; an empty name leaves the feature
// unnamed. The moves stand in the tree rotations first: (3, d4), (4, d5),
// (5, d6), (0, d1), (1, d2), (2, d3).
ProFeature CsysCreateOffset(ProMdl solid, ProSelection reference, double d1, double d2, double d3, double d4,
                            double d5, double d6, const wchar_t* name);

// Starts a feature tree in the guard: the root FEATURE_TREE with its
// FEATURE_TYPE and, unless the name is empty, its STD_FEATURE_NAME; answers
// the root.
ProElement FeatureTreeStart(ElementGuard& tree, int featureType, const wchar_t* name);

// Creates a feature of the solid from the tree with one option; a failing
// request throws Error(status, ""). The tree stays the caller's.
ProFeature SolidFeatureCreate(ProMdl solid, ProElement tree, int option);

}  // namespace zorvtk
