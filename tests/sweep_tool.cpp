// Fault-sweep scenarios of the exported tool.
#include <string>

#include "kitsim/control.h"
#include "plov2p.h"
#include "support.h"
#include "sweep.h"

namespace {

using Zorv::plov2pMdl;
using Zorv::plov2pTool;

// The tool model BALL, a part saying BALL MILL, in the attached session.
ProMdl BallModel(plov2pMdl& m) {
    // The client has to be attached before anything else: Create needs a session to make the part
    // in, and the lookup below asks for the attached one.
    testsupport::AttachClient();
    m.Create("BALL", Zorv::PLOV2P_MDL_PART);
    // The parameter is added through the kit's own handle, which is found by the name given to
    // Create.
    const ProMdl part = kitsim::FindModelByName(kitsim::AttachedSession(), L"BALL", PRO_MDL_PART);
    kitsim::AddParam(kitsim::OwnItem(part), L"TOOL_TYPE", kitsim::StringParam(L"BALL MILL"));
    return part;
}

// No IdSet comes before this ModelSet, which passes true as its last argument; the next scenario
// sets T1 itself and passes false.
sweep::Register plov2pTool_ModelSet_nameAsId("plov2pTool_ModelSet_nameAsId", [](sweep::Stage& stage) {
    plov2pMdl m;
    BallModel(m);
    plov2pTool tool;
    stage.Ready();
    tool.ModelSet(m, 0, true);
});

sweep::Register plov2pTool_ModelSet("plov2pTool_ModelSet", [](sweep::Stage& stage) {
    plov2pMdl m;
    BallModel(m);
    plov2pTool tool;
    tool.IdSet("T1");
    stage.Ready();
    tool.ModelSet(m, 1, false);
    // TOOL_TYPE says BALL MILL, so any other type means the parameter was not taken over.
    if (tool.TypeGet() != Zorv::PLOV2P_TOOL_BALL_MILL) throw sweep::Answer("type not read");
});

// The operations that ask nothing of Creo.
sweep::Register plov2pTool_Fill("plov2pTool_Fill", [](sweep::Stage& stage) {
    testsupport::AttachClient();
    stage.Ready();
    plov2pTool tool;
    tool.TypeSet(Zorv::PLOV2P_TOOL_DRILLING);
    tool.IdSet("T2");
    tool.ToolParamAdd("LENGTH", 40.0);
    tool.ToolParamAdd("COMMENTS", "drill");
    tool.AddCuttingData("FEED", Zorv::plov2pCutData());
    plov2pTool copy(tool);
    // Construction and assignment both run, but the check below sees only the state after the
    // assignment.
    copy = tool;
    if (std::string(copy.IdGet()) != "T2" || copy.TypeGet() != tool.TypeGet()) throw sweep::Answer("not copied");
});

}  // namespace
