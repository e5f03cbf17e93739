// Relations of a solid: read and replace the lines of a relation set, list
// the solid's relation sets; and the model-type utilities: a release
// number from a version text, a model type from a type text, a model
// handle from a model record.
#pragma once

#include <string>
#include <vector>

#include "kit/kit.h"

namespace zorvtk {

// Longest relation line, in characters.
constexpr std::size_t kRelationLineMax = PRO_RELATION_LINE_SIZE - 1;

// Replaces the set's lines with the given ones (none: the set is emptied).
// A line of more than kRelationLineMax characters is refused with
// (-6, "zorvtk::RelationsSet") before any kit call; every failure is
// (status, "zorvtk::RelationsSet").
void RelationsSet(const ProRelset* set, const std::vector<std::string>& lines);
// The set's lines in order; every failure is (status, "zorvtk::RelationsGet").
std::vector<std::string> RelationsGet(const ProRelset* set);

// Relation-set listing modes.
enum RelsetMode {
    kRelsetsAll = 0,        // every set of the solid (any mode but 1 and 2)
    kRelsetsOwn = 1,        // sets owned by a part or assembly itself, owner id not -2
    kRelsetsPostRegen = 2   // sets owned by a part or assembly with owner id -2
};
// The solid's relation sets of the mode, in visit order. In modes 1 and 2
// each set's owner is read (a failing read is thrown); in the other modes
// no owner is read. A visit answering success, "not found" (no set) or the
// stop at the limit answers what was collected; any other status throws
// Error(status, "").
std::vector<ProRelset> SolidRelsetList(ProMdl solid, int mode);
// The same, the visit stopping once `limit` sets are listed (0: no limit).
std::vector<ProRelset> SolidRelsetList(ProMdl solid, int mode, std::size_t limit);

// The release number a version text names ("2.0" 25, "3.0" 26, "4.0" 28,
// "5.0" 29, tested in this order as parts of the text); -1 for none.
int UtilVersionToRelease(const char* version);
// The model type of a type text ("PRT" 2, "ASM" 1, "MFG" 37, "DRW" 4,
// "SEC" 11, "LAY" 19, "FRM" 33, "REP" 105, "MRK" 116, "DGM" 121; compared
// exactly); -1 for any other text.
int MdlTypeFromText(const wchar_t* text);
// The session's model the record names; the type text goes through
// MdlTypeFromText (-1 is handed on). A failure is
// (status, "zorvtk::UtilModelToMdl").
ProMdl UtilModelToMdl(const ProModel& model);

}  // namespace zorvtk
