// Element trees: the readers and adders the feature builders share, and the
// diagnostic dump of a tree.
#pragma once

#include <cstddef>
#include <vector>

#include "kit/kit.h"
#include "zorvtk/guard.h"

namespace zorvtk {

// ------------------------------------------------------------ readers ----

// Makes `path` the element path of those items; a failing request throws
// Error(status, "") (a path made but not filled is freed by its owner).
void ElempathMake(ElempathGuard& path, const std::vector<ProElempathItem>& items);

bool ElementIsMultival(ProElement element);
bool ElementIsCompound(ProElement element);
bool ElementIsArray(ProElement element);
int ElementIdGet(ProElement element);
int ElementValuetypeGet(ProElement element);

// Whether the tree has a child with that id: false for a missing element
// and for any other failing lookup; a path that cannot be made or freed
// throws.
bool ElemtreeElementExists(ProElement tree, int id);
// Takes the first child with that id out of the tree and frees it; false
// when there is none. Any other failing request throws Error(status, "").
bool ElemtreeElementRemove(ProElement tree, int id);
// The child with that id; null only when the lookup itself answers "not
// found". Any other failing request (the path's too) throws Error(status, "").
ProElement ElemtreeElementFind(ProElement tree, int id);
// The child with that id (two ids: id2 directly below the child id1).
ProElement ElemtreeElementGet(ProElement tree, int id);
ProElement ElemtreeElementGet(ProElement tree, int id1, int id2);

// Value records point into the element's value and stay valid while the
// tree is unchanged.
ProValueData ElementValueGet(ProElement element);
ProValueData ElemtreeValueGet(ProElement tree, int id);
ProValueData ElemtreeValueGet(ProElement tree, int id1, int id2);
// Read straight from the feature, without extracting its tree.
ProValueData FeatureElemValueGet(ProFeature feature, int id);
ProValueData FeatureElemValueGet(ProFeature feature, int id1, int id2);
// The values of a multivalued element in order; Error(-2, "") for an
// element that is not multivalued.
std::vector<ProValueData> ElementValuesGet(ProElement element);

// ------------------------------------------------------------- adders ----
//
// Each appends a new element with that id as the last child of `parent`.
// A failure leaves the parent (and the caller's variables) unchanged and
// releases what the adder allocated. Null texts count as empty.

void ElementIntegerAdd(ProElement& parent, int id, int value);
void ElementStringAdd(ProElement& parent, int id, const char* value);
void ElementWstringAdd(ProElement& parent, int id, const wchar_t* value);
void ElementDoubleAdd(ProElement& parent, int id, double value);
void ElementSpecialvalueAdd(ProElement& parent, int id, void* value);
void ElementSelectionAdd(ProElement& parent, int id, ProSelection& selection);
// A new element without value for further adders; `element` receives it
// once it is in the tree.
void ElementCompoundAdd(ProElement& parent, int id, ProElement& element);
// A multivalued element of integers; an empty vector adds nothing.
void ElementValuesAdd(ProElement& parent, int id, const std::vector<int>& values);

// --------------------------------------------------------------- dump ----

// The name of an element id ("not exist" and -4 when it has none), cut to
// the buffer's size.
int ElementIdNameGet(int id, char* text, std::size_t size);
// Writes the tree (below `path`, null: the whole tree) to "elemtree.inf" in
// the current folder; -1 when the file cannot be opened, else the visit's
// status. Pointer and transform values also go to standard output, and an
// element whose value cannot be read to standard error.
int ElemtreeDump(ProElement tree, ProElempath path = nullptr);
// Dumps the feature's tree and has the kit write it as "fixt.xml"; answers
// the status of that write (or of the extraction when it fails, and then
// neither file is touched).
int FeatureElemtreeDump(ProFeature feature);

}  // namespace zorvtk
