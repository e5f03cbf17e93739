// Curve segments and chains: the segment record of a planar profile, the
// operations on one segment and on lists of them, the joining of loose
// segments into chains, and the converters from Creo geometry (the curves
// of a curve feature, edges, the entities of a sketch section).
//
// Arcs: an arc runs from `start` to `end` counter-clockwise about its
// `normal` (right hand). Every converter writes the normal so.
//
// The chain operations set the layer's point tolerance (Point::ToleranceSet)
// to their tolerance whenever their list is not empty, and leave it set.
#pragma once

#include <list>
#include <vector>

#include "kit/kit.h"
#include "zorvtk/geometry.h"

namespace zorvtk {

// One segment: a straight line from start to end, or a circular arc about
// centre. centre and normal mean nothing for a line; flag is the producer's
// marker, carried unchanged.
struct CurveElement {
    Point start;
    Point end;
    Point centre;
    Vector normal;
    bool isLine = false;
    bool flag = false;
};

typedef std::list<CurveElement> CurveElementList;
typedef std::vector<CurveElementList> CurveChainList;

// The tolerance CurveChainClose tests and leaves set.
constexpr double kChainCloseTolerance = 0.01;

// Swaps start and end and turns the normal round.
void CurveElementReverse(CurveElement& element);

// Moves start, end and centre as points and turns the normal by the
// rotation part; the normal is not normalised again.
void CurveElementsTransform(CurveElementList& elements, const Matrix& transform);

// False for an empty list (the tolerance untouched); else sets the
// tolerance and answers whether the first start meets the last end.
bool CurveChainIsClosed(const CurveElementList& chain, double tolerance);

// Unless the chain is closed within kChainCloseTolerance, appends a line
// from its last end to its first start (centre and normal zero, flag
// clear). An empty list is left as it is.
void CurveChainClose(CurveElementList& chain);

// The curves of a curve feature (types 949, 932) as segments, in the order
// of the feature's curve items; every segment carries flag. Lines and arcs
// become one segment each; sampled curves (types 12 and 30) become
// max(1, ceil(length / step)) lines, piece i from parameter i/n to
// (i+1)/n. Other curve types are skipped.
//   - not a curve feature: Error(-1, "feature is no curve");
//   - an arc of radius 0 or without sweep: Error(-1, "NULLVEKTOR");
//   - a sampled curve with a step not above 0: Error(-1, "zorvtk::CurveElementsGet");
//   - a failing request: Error(status, "").
// A failure returns nothing.
CurveElementList CurveElementsGet(ProFeature feature, bool flag, double step);

// The same for edges, in vector order (a sampled edge with a step not
// above 0: Error(-1, "zorvtk::EdgeCurveElementsGet")).
CurveElementList EdgeCurveElementsGet(const std::vector<ProEdge>& edges, bool flag, double step);

// Appends the section's lines and arcs (in sketch coordinates, z = 0,
// normal (0, 0, 1)) to the list; projected entities, entities the section
// does not find ("not found") and other entity types are skipped. A
// failing id list, projection test or any other failing entity read throws
// Error(status, ""); the list then holds what it held before.
void SectionCurveElementsGet(ProSection section, CurveElementList& elements, bool flag);

// The section's placement in the layer's layout (translation in the fourth
// column); a failing request throws Error(status, "").
Matrix SectionLocationGet(ProSection section);

// Reorders (and where needed reverses) the segments into one chain. When
// that is impossible, throws no_chain and leaves the list exactly as it
// was. An empty list is left as it is.
void CurveElementsMakeChain(CurveElementList& elements, double tolerance);

// Splits the segments into as many chains as needed and empties the list.
// The vector of chains is emptied first, also for an empty list.
void CurveElementsMakeChains(CurveElementList& elements, CurveChainList& chains, double tolerance);

}  // namespace zorvtk
