// The library-wide result lists and result-text buffers of the exported
// model handle. They live from library load to unload and are shared by all
// handles: a List operation replaces (or, where it says so, extends) its
// list and returns the length, the matching ListAt reads element i, and
// filling a list through one handle replaces what another handle filled.
// An operation that returns a narrow text returns its own buffer below,
// overwritten by its next call. Unsynchronised: one thread calls the
// handles.
//
// The lists of external references, datum points, user-defined-feature
// references and external data join here with the records of their
// elements.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "objects/comppath.h"
#include "objects/solid.h"
#include "plov2p/comppath.h"
#include "plov2p/extref.h"
#include "plov2p/wcell.h"

namespace Zorv {

// One reference a user-defined feature requires, as UdfInit read it and
// UdfAddSetRef answers it: the prompt, the model-item type expected, the
// name of the item chosen (at most 31 characters) and the path to the
// model holding it (depth 0: the model itself; empty at first).
struct UdfReference {
    wchar_t prompt[PRO_LINE_SIZE] = {};
    int type = 0;
    ProName name = {};
    plov2pCompPath path;
};

namespace lists {

// ----------------------------------------------------------------- lists --

// Relation lines, one narrow text each (filled by Relations, extended by
// RelationsAdd, emptied by RelationsClear).
extern std::vector<std::string> relationLines;
// Child features (FeatureChildrenGet).
extern std::vector<ProFeature> featureChildren;
// Layers as model items (LayerList by pattern).
extern std::vector<ProLayer> layerItems;
// The wide name of the user-defined feature being placed (UdfInit) and
// the references it requires.
extern ProName udfName;
extern std::vector<UdfReference> udfReferences;
// External references to a coordinate system (CsysExtRefs).
extern std::vector<plov2pExtRef> extRefs;
// Coordinate systems as model items (CsysList).
extern std::vector<ProModelitem> csysItems;
// Datum points (PntList).
extern std::vector<ProPoint> pointHandles;
// External data: the classes of a model by pattern in Creo's order
// (ExtdataClassNames), and the slots of a class by pattern, by slot name
// (ExtdataSlotList). The slot records point to the list's own copy of the
// class record, never to a caller's.
extern std::vector<ProExtdataClass> extdataClasses;
extern std::map<std::wstring, ProExtdataSlot> extdataSlots;
extern ProExtdataClass extdataSlotClass;
// The models a model depends on (DependenciesList).
extern std::vector<Solid> dependencies;
// The workcell's machine-tool records (MachToolResultList), filled by
// every ToolList form of any workcell handle, read by ToolListAt.
extern std::vector<plov2pMachTool> MachToolResultList;
// The manufacturing model's lists: operations and workcells by pattern
// (OperList, WcellList), tool identifiers (ToolList), NC sequences
// (NcSeqList), and the fixture components the host collects
// (FixtureCompAdd, FixtureCompList) for FixtureCreate and FixtureAdd.
extern std::vector<plov2pOperation> OperResultList;
extern std::vector<plov2pWcell> WcellResultList;
extern std::vector<std::string> ToolIdResultList;
extern std::vector<ProFeature> NcSeqResultList;
extern std::vector<CompPath> FixtureComponentList;

// ---------------------------------------------------------- text buffers --

// Room for 80 characters and the terminator.
const std::size_t kLongTextSize = PRO_LINE_SIZE;
// Room for 31 characters and the terminator.
const std::size_t kNameTextSize = PRO_NAME_SIZE;

extern char dimName[kLongTextSize];
extern char featureName[kLongTextSize];
extern char paramDescription[kLongTextSize];       // of a model's parameter
extern char itemParamDescription[kLongTextSize];   // of an item's parameter
extern char csysName[kNameTextSize];               // CsysListAt
extern char layerName[kNameTextSize];              // LayerList by index
extern char extdataSlotName[kNameTextSize];        // ExtdataSlotList by index
extern char extdataClassName[kNameTextSize];       // ExtdataClassNames by index

}  // namespace lists
}  // namespace Zorv
