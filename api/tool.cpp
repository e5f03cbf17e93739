// The exported tool: forwards to its own internal tool object.
#include "plov2p/tool.h"

#include <string>

#include "objects/tool.h"
#include "plov2p/mdl.h"
#include "zorvtk/text.h"

namespace Zorv {

namespace {

// A numeric parameter's name is cut at 30 characters and a text parameter's at 31, so one long
// name can reach the internal tool in two different forms.
const std::size_t kDoubleNameLength = 30;
const std::size_t kTextNameLength = 31;
const std::size_t kTextValueLength = 80;

// IdGet's answer, shared by every tool handle.
char idBuffer[84];

// The host's text cut to its first `length` characters, as a copy.
std::string Cut(const char* text, std::size_t length) { return std::string(text ? text : "").substr(0, length); }

}  // namespace

plov2pCutData::plov2pCutData() : lead(0) {
    for (double& v : values) v = 0.0;
}

plov2pTool::plov2pTool() : tool_(new Tool()) {}

// Makes a second internal tool and copies the contents, since each handle deletes its own in the
// destructor; sharing the pointer would delete it twice.
plov2pTool::plov2pTool(const plov2pTool& other) : tool_(new Tool()) { *tool_ = *other.tool_; }

plov2pTool& plov2pTool::operator=(const plov2pTool& other) {
    if (this != &other) *tool_ = *other.tool_;
    return *this;
}

plov2pTool::~plov2pTool() { delete tool_; }

void plov2pTool::TypeSet(plov2pToolType type) { tool_->TypeSet(type); }

plov2pToolType plov2pTool::TypeGet() { return static_cast<plov2pToolType>(tool_->TypeGet()); }

// An id over the limit is refused before the internal tool is touched, so the old id stays.
// Parameter names and values are cut silently instead.
void plov2pTool::IdSet(const char* id) {
    if (zorvtk::TextLength(id) > Tool::kIdLength) throw Error(PRO_TK_LINE_TOO_LONG, "Zorv::plov2pTool::IdSet");
    tool_->IdSet(zorvtk::Widen(id).c_str());
}

// The answer lasts only until the next call on any handle, so two ids can't be compared without
// copying the first.
const char* plov2pTool::IdGet() {
    zorvtk::CopyCut(idBuffer, zorvtk::Narrow(tool_->IdGet()).c_str());
    return idBuffer;
}

void plov2pTool::ToolParamAdd(const char* name, double value) {
    tool_->ToolParamAdd(Cut(name, kDoubleNameLength).c_str(), value);
}

// Cutting comes before widening, so the 80 counts characters of the host's narrow text. A null
// name or value becomes empty text.
void plov2pTool::ToolParamAdd(const char* name, const char* value) {
    tool_->ToolParamAdd(Cut(name, kTextNameLength).c_str(), zorvtk::Widen(Cut(value, kTextValueLength)).c_str());
}

void plov2pTool::ModelSet(const plov2pMdl& model, int attribute, bool nameAsId) {
    tool_->ModelSet(*model.solid_, attribute, nameAsId, false);
}

void plov2pTool::AddCuttingData(const char* name, plov2pCutData data) { tool_->AddCuttingData(name, data); }

}  // namespace Zorv
