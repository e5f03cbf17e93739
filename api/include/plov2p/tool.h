// The host's description of one cutting tool: type, identifier, named
// parameters and an optional tool model. The manufacturing model and the
// workcell create the tool in Creo from it.
#pragma once

#include <cstdint>

#include "plov2p/error.h"
#include "plov2p/export.h"

namespace Zorv {

class Tool;
class plov2pMdl;

// Tool types: Creo's tool-type codes, passed through unchanged.
enum plov2pToolType : std::int32_t {
    PLOV2P_TOOL_MILLING = 8,
    PLOV2P_TOOL_PLUNGE_MILLING = 536870912,
    PLOV2P_TOOL_BACK_SPOTTING = 134217728,
    PLOV2P_TOOL_CHAMFERING = 6,
    PLOV2P_TOOL_COUNTERSINK = 65536,
    PLOV2P_TOOL_REAMING = 131072,
    PLOV2P_TOOL_TAPER_MILL = 1073741824,
    PLOV2P_TOOL_DRILLING = 1,
    PLOV2P_TOOL_CORNER_ROUNDING = 5,
    PLOV2P_TOOL_BORING = 16384,
    PLOV2P_TOOL_THREAD_MILL = 1048576,
    PLOV2P_TOOL_SIDE_MILLING = 8388608,
    PLOV2P_TOOL_GROOVING = 16,
    PLOV2P_TOOL_CENTER_DRILLING = 262144,
    PLOV2P_TOOL_TAPPING = 32768,
    PLOV2P_TOOL_TURNING = 2,
    PLOV2P_TOOL_TURN_GROOVING = 524288,
    PLOV2P_TOOL_MULTI_TIP = 9,
    PLOV2P_TOOL_END_MILL = 10,
    PLOV2P_TOOL_BALL_MILL = 11,
    PLOV2P_TOOL_BULL_MILL = 12,
    PLOV2P_TOOL_BASIC_DRILL = 13,
    PLOV2P_TOOL_SPOT_DRILL = 14,
    PLOV2P_TOOL_BORING_BAR = 15,
    PLOV2P_TOOL_KEY_CUTTER = 17,
    PLOV2P_TOOL_LOLLIPOP = 18,
    PLOV2P_TOOL_MULTI_TASK = 19,
    PLOV2P_TOOL_TAPER_BALL_MILL = 20
};

// Cutting data of a tool, passed by value. The library accepts it and
// reads none of its fields; the constructor zeroes them all.
struct PLOV2P_API plov2pCutData {
    plov2pCutData();

    std::uint64_t lead;
    double values[12];
};

// Owns one internal tool object of its own: copies and assignments copy
// that object, so no two handles share one. One pointer wide.
class PLOV2P_API plov2pTool {
public:
    plov2pTool();
    plov2pTool(const plov2pTool& other);
    plov2pTool& operator=(const plov2pTool& other);
    ~plov2pTool();

    void TypeSet(plov2pToolType type);
    plov2pToolType TypeGet();
    // At most 81 characters; a longer identifier is refused with
    // (PRO_TK_LINE_TOO_LONG, "Zorv::plov2pTool::IdSet") and nothing
    // changes. A null identifier is the empty one.
    void IdSet(const char* id);
    // Valid until the next IdGet of any tool handle.
    const char* IdGet();
    // A parameter: the name is cut to its first 30 characters (a number)
    // or 31 (a text), a text value to its first 80. The host's texts are
    // left as they are.
    void ToolParamAdd(const char* name, double value);
    void ToolParamAdd(const char* name, const char* value);
    // The tool model and the ATTRIBUTES value; the type from the model's
    // parameter "TOOL_TYPE" when it names one; with nameAsId the model's
    // name becomes the identifier. A missing or unreadable "TOOL_TYPE" is
    // (its code, "Parameter TOOL_TYPE not defined"); what was set before
    // the read stays set.
    void ModelSet(const plov2pMdl& model, int attribute, bool nameAsId);
    // Accepted and dropped: the tool keeps no cutting data.
    void AddCuttingData(const char* name, plov2pCutData data);

private:
    friend class plov2pMfg;
    friend class plov2pWcell;
    Tool* tool_;
};

}  // namespace Zorv
