// Test controls of extdata.cpp: what the tests set up and read back in this
// area, apart from its platform functions. Internal to the stand-in.
#include "extdata.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

// For the controls: the class of that name, registered when missing, and
// its slot of that name, created when missing.
ExtdataSlotState& ControlSlot(ProMdl model, const std::wstring& cls, const std::wstring& slot) {
    Model& m = NeedModel(model);
    ExtdataClassState* c = ClassNamed(m, cls);
    if (!c) {
        m.extdata.push_back(ExtdataClassState{cls, {}});
        c = &m.extdata.back();
    }
    for (ExtdataSlotState& s : c->slots)
        if (s.name == slot) return s;
    ExtdataSlotState s;
    s.name = slot;
    s.id = m.nextSlotId++;
    c->slots.push_back(s);
    return c->slots.back();
}

}  // namespace

namespace kitsim {

std::vector<ExtdataClassState> Extdata(ProMdl model) { return NeedModel(model).extdata; }

void SetExtdataStream(ProMdl model, const std::wstring& cls, const std::wstring& slot,
                      const std::vector<unsigned char>& bytes) {
    ExtdataSlotState& s = ControlSlot(model, cls, slot);
    s.type = PRO_STREAM_TYPE;
    s.bytes = bytes;
}

void SetExtdataText(ProMdl model, const std::wstring& cls, const std::wstring& slot, const std::wstring& text) {
    ExtdataSlotState& s = ControlSlot(model, cls, slot);
    s.type = PRO_WIDE_STRING_TYPE;
    s.text = text;
}

void AddEmptyExtdataSlot(ProMdl model, const std::wstring& cls, const std::wstring& slot) {
    ControlSlot(model, cls, slot).type = 0;
}

}  // namespace kitsim
