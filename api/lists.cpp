/*
 * Defines the shared storage once for the whole library; the `= {}` initialisers make each text
 * buffer read as the empty text until an operation first fills it, and each list starts empty.
 */
#include "api/lists.h"

namespace Zorv {
namespace lists {

std::vector<std::string> relationLines;
std::vector<ProFeature> featureChildren;
std::vector<ProLayer> layerItems;
ProName udfName = {};
std::vector<UdfReference> udfReferences;
std::vector<plov2pExtRef> extRefs;
std::vector<ProModelitem> csysItems;
std::vector<ProPoint> pointHandles;
std::vector<Solid> dependencies;
std::vector<plov2pMachTool> MachToolResultList;
std::vector<plov2pOperation> OperResultList;
std::vector<plov2pWcell> WcellResultList;
std::vector<std::string> ToolIdResultList;
std::vector<ProFeature> NcSeqResultList;
std::vector<CompPath> FixtureComponentList;

char dimName[kLongTextSize] = {};
char featureName[kLongTextSize] = {};
char paramDescription[kLongTextSize] = {};
char itemParamDescription[kLongTextSize] = {};
char csysName[kNameTextSize] = {};
char layerName[kNameTextSize] = {};
char extdataSlotName[kNameTextSize] = {};
std::vector<ProExtdataClass> extdataClasses;
std::map<std::wstring, ProExtdataSlot> extdataSlots;
// A single object at a fixed address, so the pointers held by the records in extdataSlots stay
// valid; overwriting it changes the class for all of them.
ProExtdataClass extdataSlotClass = {};
char extdataClassName[kNameTextSize] = {};

}  // namespace lists
}  // namespace Zorv
