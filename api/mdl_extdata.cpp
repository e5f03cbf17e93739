// Zorv::plov2pMdl: external data. The class and slot records are built for
// each call from the handle's model and the host's names; registering,
// writing and the name lists go through the toolkit layer, the read and the
// delete ask Creo here. Creo's failures are zorvtk::Error; the host's texts
// over their limits are refused with Zorv::Error before any request.
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "api/checks.h"
#include "api/lists.h"
#include "kit/kit.h"
#include "objects/solid.h"
#include "plov2p/mdl.h"
#include "zorvtk/extdata.h"
#include "zorvtk/text.h"

namespace Zorv {

namespace {

const char kRegister[] = "Zorv::plov2pMdl::ExtdataClassRegister";
const char kUnregister[] = "Zorv::plov2pMdl::ExtdataClassUnRegister";
const char kSlot[] = "Zorv::plov2pMdl::ExtdataSlot";
const char kDelete[] = "Zorv::plov2pMdl::ExtdataDelete";
const char kSlotList[] = "Zorv::plov2pMdl::ExtdataSlotList";

// Every slot is addressed by name.
const int kKey = KEY_BY_NAME;

// A slot text: at most 511 characters.
const std::size_t kTextLength = sizeof(plov2pExtdataSlotValue{}.value.stringValue) - 1;

ProExtdataClass ClassRecord(ProMdl model, const std::wstring& name) {
    ProExtdataClass cls{};
    cls.p_model = model;
    zorvtk::CopyCut(cls.class_name, name.c_str());
    return cls;
}

ProExtdataSlot SlotRecord(ProExtdataClass* cls, const std::wstring& name) {
    ProExtdataSlot slot{};
    slot.p_class = cls;
    zorvtk::CopyCut(slot.slot_name, name.c_str());
    return slot;
}

void Check(int status) {
    if (status != PROEXTDATA_TK_NO_ERROR) throw zorvtk::Error(status, "");
}

// A text block of the kit up to its terminator, never past its size.
std::wstring TextOf(const void* data, int size) {
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    const std::size_t room = size > 0 ? static_cast<std::size_t>(size) / sizeof(wchar_t) : 0;
    std::wstring text;
    for (std::size_t k = 0; k < room; ++k) {
        wchar_t c = 0;
        std::memcpy(&c, bytes + k * sizeof(wchar_t), sizeof c);
        if (c == L'\0') break;
        text += c;
    }
    return text;
}

}  // namespace

void plov2pMdl::ExtdataClassRegister(const char* cls, bool strict) {
    const std::wstring name = checks::WideName(cls, kRegister);
    (void)zorvtk::ExtdataClassRegister(solid_->HandleGet(), name.c_str(), strict);
}

void plov2pMdl::ExtdataClassUnRegister(const char* cls, bool strict) {
    const std::wstring name = checks::WideName(cls, kUnregister);
    (void)zorvtk::ExtdataClassUnregister(solid_->HandleGet(), name.c_str(), strict);
}

plov2pExtdataSlotValue plov2pMdl::ExtdataSlot(const char* cls, const char* slot) {
    const std::wstring className = checks::WideName(cls, kSlot);
    const std::wstring slotName = checks::WideName(slot, kSlot);
    ProExtdataClass record = ClassRecord(solid_->HandleGet(), className);
    ProExtdataSlot slotRecord = SlotRecord(&record, slotName);
    int type = 0;
    int size = 0;
    zorvtk::ExtdataBlock block;
    Check(ProExtdataSlotRead(&slotRecord, kKey, &type, &size, block.out()));
    plov2pExtdataSlotValue value{};
    value.type = type;
    switch (type) {
    case PRO_INTEGER_TYPE:
        std::memcpy(&value.value.intValue, block.get(), sizeof value.value.intValue);
        break;
    case PRO_DOUBLE_TYPE:
        std::memcpy(&value.value.doubleValue, block.get(), sizeof value.value.doubleValue);
        break;
    case PRO_WIDE_STRING_TYPE:
        // A longer text than the record holds comes back cut.
        zorvtk::CopyCut(value.value.stringValue, zorvtk::Narrow(TextOf(block.get(), size)).c_str());
        break;
    case PRO_STREAM_TYPE:
        // The record carries no stream; the block goes before the refusal.
        (void)block.Free();
        throw zorvtk::Error(-9, "");
    default:
        break;
    }
    Check(block.Free());
    return value;
}

void plov2pMdl::ExtdataSlot(const char* cls, const char* slot, const plov2pExtdataSlotValue& value) {
    const std::wstring className = checks::WideName(cls, kSlot);
    const std::wstring slotName = checks::WideName(slot, kSlot);
    ProExtdataClass record = ClassRecord(solid_->HandleGet(), className);
    switch (value.type) {
    case PRO_INTEGER_TYPE:
        zorvtk::ExtdataSlotWrite(&record, slotName.c_str(), value.value.intValue, kKey);
        break;
    case PRO_DOUBLE_TYPE:
        zorvtk::ExtdataSlotWrite(&record, slotName.c_str(), value.value.doubleValue, kKey);
        break;
    case PRO_WIDE_STRING_TYPE: {
        const char* text = value.value.stringValue;
        if (!std::memchr(text, '\0', sizeof value.value.stringValue)) throw Error(PRO_TK_LINE_TOO_LONG, kSlot);
        zorvtk::ExtdataSlotWrite(&record, slotName.c_str(), zorvtk::Widen(text).c_str(), kKey);
        break;
    }
    default:
        throw zorvtk::Error(-2, "");
    }
}

void plov2pMdl::ExtdataSlot(const char* cls, const char* slot, const char* value) {
    const std::wstring className = checks::WideName(cls, kSlot);
    const std::wstring slotName = checks::WideName(slot, kSlot);
    const std::wstring text = checks::Wide(value, kTextLength, kSlot);
    ProExtdataClass record = ClassRecord(solid_->HandleGet(), className);
    zorvtk::ExtdataSlotWrite(&record, slotName.c_str(), text.c_str(), kKey);
}

void plov2pMdl::ExtdataSlot(const char* cls, const char* slot, std::int32_t value) {
    const std::wstring className = checks::WideName(cls, kSlot);
    const std::wstring slotName = checks::WideName(slot, kSlot);
    ProExtdataClass record = ClassRecord(solid_->HandleGet(), className);
    zorvtk::ExtdataSlotWrite(&record, slotName.c_str(), value, kKey);
}

void plov2pMdl::ExtdataSlot(const char* cls, const char* slot, double value) {
    const std::wstring className = checks::WideName(cls, kSlot);
    const std::wstring slotName = checks::WideName(slot, kSlot);
    ProExtdataClass record = ClassRecord(solid_->HandleGet(), className);
    zorvtk::ExtdataSlotWrite(&record, slotName.c_str(), value, kKey);
}

void plov2pMdl::ExtdataDelete(const char* cls, const char* slot) {
    const std::wstring className = checks::WideName(cls, kDelete);
    const std::wstring slotName = checks::WideName(slot, kDelete);
    ProExtdataClass record = ClassRecord(solid_->HandleGet(), className);
    ProExtdataSlot slotRecord = SlotRecord(&record, slotName);
    Check(ProExtdataSlotDelete(&slotRecord, kKey));
}

int plov2pMdl::ExtdataClassNames(const char* pattern) {
    const std::wstring wide = zorvtk::Widen(pattern ? pattern : "");
    std::vector<ProExtdataClass> found = zorvtk::ExtdataClassNamesList(solid_->HandleGet(), wide.c_str());
    lists::extdataClasses.swap(found);
    return static_cast<int>(lists::extdataClasses.size());
}

const char* plov2pMdl::ExtdataClassNames(int index) {
    const ProExtdataClass& cls = lists::extdataClasses.at(static_cast<std::size_t>(index));
    zorvtk::CopyCut(lists::extdataClassName, zorvtk::Narrow(cls.class_name).c_str());
    return lists::extdataClassName;
}

int plov2pMdl::ExtdataSlotList(const char* cls, const char* pattern) {
    const std::wstring className = checks::WideName(cls, kSlotList);
    const std::wstring wide = zorvtk::Widen(pattern ? pattern : "");
    ProExtdataClass record = ClassRecord(solid_->HandleGet(), className);
    std::map<std::wstring, ProExtdataSlot> found = zorvtk::ExtdataSlotNamesList(&record, wide.c_str());
    // The list keeps a class record of its own.
    lists::extdataSlotClass = record;
    for (auto& entry : found) entry.second.p_class = &lists::extdataSlotClass;
    lists::extdataSlots.swap(found);
    return static_cast<int>(lists::extdataSlots.size());
}

const char* plov2pMdl::ExtdataSlotList(int index) {
    if (static_cast<std::size_t>(static_cast<unsigned int>(index)) >= lists::extdataSlots.size())
        throw Error(-2, "range");
    auto it = std::next(lists::extdataSlots.begin(), index);
    zorvtk::CopyCut(lists::extdataSlotName, zorvtk::Narrow(it->first).c_str());
    return lists::extdataSlotName;
}

}  // namespace Zorv
