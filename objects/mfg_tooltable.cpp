// The manufacturing model's pending tool-table entries and their writing
// into the workcell of the active operation.
#include "objects/mfg.h"
#include "objects/toolentry.h"
#include "objects/wcell.h"
#include "plov2p/error.h"
#include "zorvtk/mfg.h"

namespace Zorv {

void Mfg::ToolAdd2WcellToolListInit() { toolEntries_.clear(); }

void Mfg::ToolAdd2WcellToolList(Tool& tool, int head, int pocket, int number, const char* text) {
    const char* const function = "Zorv::Mfg::ToolAdd2WcellToolList";
    NeedHandle(function);
    toolentry::AddOneTip(toolEntries_, *this, tool, head, pocket, number, text, function);
}

void Mfg::ToolAdd2Wcell() {
    const char* const function = "Zorv::Mfg::ToolAdd2Wcell";
    NeedHandle(function);
    // The trail file notes the write; only a lost Creo stops it.
    status_ = ProTrailfileCommentWrite(L"_ZN4Zorv3Mfg13ToolAdd2WcellEv");
    if (status_ == PRO_TK_COMM_ERROR) throw Error(status_, function);
    WcellToolTableWrite(zorvtk::OperActiveWcellGet(handle_), toolEntries_);
}

}  // namespace Zorv
