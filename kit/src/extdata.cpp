// External data of models: classes registered on a model, their slots and
// the slots' typed values, kept in the model (and so in its file and its
// copies). The requests answer the area's own codes (ProExtdataErr).
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "alloc.h"
#include "extdata.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

ProExtdataErr Err(int status) { return static_cast<ProExtdataErr>(status); }

// The model a record names: without an answering session the function
// failed (-11); a model the session does not hold is invalid (-1).
ProExtdataErr FindExtModel(ProMdl handle, Model*& m) {
    CreoSession* s = nullptr;
    const KitStatus st = FindModel(handle, s, m);
    if (st == PRO_TK_COMM_ERROR) return PROEXTDATA_TK_ERROR;
    return st ? PROEXTDATA_TK_INVALID_OBJ_OR_CLASS : PROEXTDATA_TK_NO_ERROR;
}

// The class a record names; an unknown one (or an unterminated name) is
// invalid.
ProExtdataErr FindClass(const ProExtdataClass* record, Model*& m, ExtdataClassState*& cls) {
    if (!record) return PROEXTDATA_TK_INVALID_OBJ_OR_CLASS;
    if (ProExtdataErr e = FindExtModel(record->p_model, m)) return e;
    std::wstring name;
    if (!ReadField(record->class_name, PRO_NAME_SIZE, name)) return PROEXTDATA_TK_INVALID_OBJ_OR_CLASS;
    cls = ClassNamed(*m, name);
    return cls ? PROEXTDATA_TK_NO_ERROR : PROEXTDATA_TK_INVALID_OBJ_OR_CLASS;
}

// The slot a record names by its identifier or by its name.
ProExtdataErr FindSlot(const ProExtdataSlot* record, int key, Model*& m, ExtdataClassState*& cls,
                       std::size_t& at) {
    if (!record) return PROEXTDATA_TK_INVALID_OBJ_OR_CLASS;
    if (key != KEY_BY_ID && key != KEY_BY_NAME) return PROEXTDATA_TK_BAD_KEY_BY_FLAG;
    if (ProExtdataErr e = FindClass(record->p_class, m, cls)) return e;
    std::wstring name;
    if (key == KEY_BY_NAME && (!ReadField(record->slot_name, PRO_NAME_SIZE, name) || name.empty()))
        return PROEXTDATA_TK_SLOT_NOT_FOUND;
    for (at = 0; at < cls->slots.size(); ++at) {
        const ExtdataSlotState& slot = cls->slots[at];
        if (key == KEY_BY_ID ? slot.id == record->slot_id : slot.name == name) return PROEXTDATA_TK_NO_ERROR;
    }
    return PROEXTDATA_TK_SLOT_NOT_FOUND;
}

std::size_t SlotCount(const Model& m) {
    std::size_t n = 0;
    for (const ExtdataClassState& c : m.extdata) n += c.slots.size();
    return n;
}

// The value at `data` as the data type gives it, into the slot's state.
ProExtdataErr TakeValue(int type, int size, const void* data, ExtdataSlotState& slot) {
    if (!data) return PROEXTDATA_TK_BAD_DATA_ARGS;
    switch (type) {
    case PRO_INTEGER_TYPE:
        std::memcpy(&slot.i, data, sizeof slot.i);
        break;
    case PRO_DOUBLE_TYPE:
        std::memcpy(&slot.d, data, sizeof slot.d);
        break;
    case PRO_WIDE_STRING_TYPE:
        slot.text = static_cast<const wchar_t*>(data);
        break;
    case PRO_STREAM_TYPE:
    case PRO_CHAPTER_TYPE: {
        if (size < 0) return PROEXTDATA_TK_BAD_DATA_ARGS;
        if (type == PRO_STREAM_TYPE && size > PRO_EXTDATA_MAX_STREAM) return PROEXTDATA_TK_STREAM_TOO_LARGE;
        const unsigned char* bytes = static_cast<const unsigned char*>(data);
        slot.bytes.assign(bytes, bytes + size);
        break;
    }
    default:
        return PROEXTDATA_TK_BAD_DATA_ARGS;
    }
    slot.type = type;
    return PROEXTDATA_TK_NO_ERROR;
}

// The bytes a read hands out for the slot's value.
std::vector<unsigned char> ValueBytes(const ExtdataSlotState& slot) {
    std::vector<unsigned char> out;
    auto put = [&out](const void* p, std::size_t n) {
        const unsigned char* b = static_cast<const unsigned char*>(p);
        out.assign(b, b + n);
    };
    switch (slot.type) {
    case PRO_INTEGER_TYPE: put(&slot.i, sizeof slot.i); break;
    case PRO_DOUBLE_TYPE: put(&slot.d, sizeof slot.d); break;
    case PRO_WIDE_STRING_TYPE: put(slot.text.c_str(), (slot.text.size() + 1) * sizeof(wchar_t)); break;
    default: out = slot.bytes; break;
    }
    return out;
}

// A name field for the journal, read no further than its field.
std::string FieldText(const wchar_t* field) {
    if (!field) return "(null)";
    std::wstring text;
    if (!ReadField(field, PRO_NAME_SIZE, text)) text.assign(field, PRO_NAME_SIZE);
    return Text(text.c_str());
}
std::string ClassText(const ProExtdataClass* c) { return c ? FieldText(c->class_name) : "(null)"; }
std::string SlotText(const ProExtdataSlot* s) { return s ? FieldText(s->slot_name) : "(null)"; }

// A list of names as a kit array of ProName.
ProExtdataErr HandOutNames(const std::vector<std::wstring>& names, int* count, ProExtdataNamesList* list) {
    std::vector<wchar_t> fields(names.size() * PRO_NAME_SIZE, L'\0');
    for (std::size_t k = 0; k < names.size(); ++k) CopyField(&fields[k * PRO_NAME_SIZE], PRO_NAME_SIZE, names[k]);
    KitArray array = NewArray(static_cast<int>(sizeof(ProName)), static_cast<int>(names.size()),
                              fields.empty() ? nullptr : fields.data());
    if (!array) return PROEXTDATA_TK_ERROR;
    *count = static_cast<int>(names.size());
    *list = static_cast<ProExtdataNamesList>(array);
    return PROEXTDATA_TK_NO_ERROR;
}

}  // namespace

namespace kitsim {
namespace detail {

ExtdataClassState* ClassNamed(Model& m, const std::wstring& name) {
    for (ExtdataClassState& c : m.extdata)
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace detail
}  // namespace kitsim

extern "C" {

KIT_API ProExtdataErr ProExtdataClassRegister(ProMdl model, const wchar_t* class_name,
                                              ProExtdataClass* r_p_extclass) {
    if (KitStatus st = Enter("ProExtdataClassRegister", {{"class", FieldText(class_name)}})) return Err(st);
    Model* m = nullptr;
    if (ProExtdataErr e = FindExtModel(model, m)) return e;
    if (!class_name || !*class_name || !r_p_extclass) return PROEXTDATA_TK_INVALID_OBJ_OR_CLASS;
    std::wstring name;
    if (!ReadField(class_name, PRO_NAME_SIZE, name)) return PROEXTDATA_TK_NAMES_TOO_LONG;
    if (ClassNamed(*m, name)) return PROEXTDATA_TK_CLASS_OR_SLOT_EXISTS;
    m->extdata.push_back(ExtdataClassState{name, {}});
    Touch(*m);
    r_p_extclass->p_model = model;
    CopyField(r_p_extclass->class_name, PRO_NAME_SIZE, name);
    return PROEXTDATA_TK_NO_ERROR;
}

KIT_API ProExtdataErr ProExtdataClassUnregister(ProExtdataClass* p_extclass) {
    if (KitStatus st = Enter("ProExtdataClassUnregister", {{"class", ClassText(p_extclass)}})) return Err(st);
    Model* m = nullptr;
    ExtdataClassState* cls = nullptr;
    if (ProExtdataErr e = FindClass(p_extclass, m, cls)) return e;
    m->extdata.erase(m->extdata.begin() + (cls - m->extdata.data()));
    Touch(*m);
    return PROEXTDATA_TK_NO_ERROR;
}

KIT_API ProExtdataErr ProExtdataSlotCreate(ProExtdataClass* p_extclass, const wchar_t* slot_name,
                                           ProExtdataSlot* r_p_extslot) {
    if (KitStatus st = Enter("ProExtdataSlotCreate", {{"class", ClassText(p_extclass)}, {"slot", FieldText(slot_name)}}))
        return Err(st);
    Model* m = nullptr;
    ExtdataClassState* cls = nullptr;
    if (ProExtdataErr e = FindClass(p_extclass, m, cls)) return e;
    if (!r_p_extslot) return PROEXTDATA_TK_BAD_DATA_ARGS;
    std::wstring name;
    if (slot_name) {
        if (!ReadField(slot_name, PRO_NAME_SIZE, name)) return PROEXTDATA_TK_NAMES_TOO_LONG;
        if (name.empty() || (name[0] >= L'0' && name[0] <= L'9')) return PROEXTDATA_TK_INVALID_SLOT_NAME;
        if (cls->name.size() + name.size() >= PRO_NAME_SIZE) return PROEXTDATA_TK_NAMES_TOO_LONG;
        for (const ExtdataSlotState& s : cls->slots)
            if (s.name == name) return PROEXTDATA_TK_CLASS_OR_SLOT_EXISTS;
    }
    if (SlotCount(*m) >= PRO_EXTDATA_MAX_SLOTS) return PROEXTDATA_TK_MAX_SLOTS_IN_MODEL;
    ExtdataSlotState slot;
    slot.name = name;
    slot.id = m->nextSlotId++;
    cls->slots.push_back(slot);
    Touch(*m);
    r_p_extslot->p_class = p_extclass;
    CopyField(r_p_extslot->slot_name, PRO_NAME_SIZE, name);
    r_p_extslot->slot_id = slot.id;
    return PROEXTDATA_TK_NO_ERROR;
}

KIT_API ProExtdataErr ProExtdataSlotWrite(ProExtdataSlot* p_extslot, int key_by_flag, int data_type,
                                          int data_size, void* p_data) {
    if (KitStatus st = Enter("ProExtdataSlotWrite", {{"slot", SlotText(p_extslot)},
                                                     {"key", Num(key_by_flag)},
                                                     {"type", Num(data_type)},
                                                     {"size", Num(data_size)}}))
        return Err(st);
    Model* m = nullptr;
    ExtdataClassState* cls = nullptr;
    std::size_t at = 0;
    if (ProExtdataErr e = FindSlot(p_extslot, key_by_flag, m, cls, at)) return e;
    ExtdataSlotState value = cls->slots[at];
    if (ProExtdataErr e = TakeValue(data_type, data_size, p_data, value)) return e;
    cls->slots[at] = value;
    Touch(*m);
    return PROEXTDATA_TK_NO_ERROR;
}

KIT_API ProExtdataErr ProExtdataSlotRead(ProExtdataSlot* p_extslot, int key_by_flag, int* data_type,
                                         int* data_size, void** r_p_data) {
    if (KitStatus st = Enter("ProExtdataSlotRead", {{"slot", SlotText(p_extslot)}, {"key", Num(key_by_flag)}}))
        return Err(st);
    Model* m = nullptr;
    ExtdataClassState* cls = nullptr;
    std::size_t at = 0;
    if (ProExtdataErr e = FindSlot(p_extslot, key_by_flag, m, cls, at)) return e;
    if (!data_type || !data_size || !r_p_data) return PROEXTDATA_TK_BAD_DATA_ARGS;
    const ExtdataSlotState& slot = cls->slots[at];
    if (slot.type == 0) return PROEXTDATA_TK_EMPTY_SLOT;
    const std::vector<unsigned char> bytes = ValueBytes(slot);
    void* block = NewBlock(bytes.size(), BlockKind::Extdata);
    if (!block) return PROEXTDATA_TK_ERROR;
    if (!bytes.empty()) std::memcpy(block, bytes.data(), bytes.size());
    *data_type = slot.type;
    *data_size = static_cast<int>(bytes.size());
    *r_p_data = block;
    return PROEXTDATA_TK_NO_ERROR;
}

KIT_API ProExtdataErr ProExtdataFree(void** p_extdata) {
    if (KitStatus st = Enter("ProExtdataFree")) return Err(st);
    if (!p_extdata || FreeBlock(*p_extdata, BlockKind::Extdata)) return PROEXTDATA_TK_INVALID_OBJ_OR_CLASS;
    *p_extdata = nullptr;
    return PROEXTDATA_TK_NO_ERROR;
}

KIT_API ProExtdataErr ProExtdataSlotDelete(ProExtdataSlot* p_extslot, int key_by_flag) {
    if (KitStatus st = Enter("ProExtdataSlotDelete", {{"slot", SlotText(p_extslot)}, {"key", Num(key_by_flag)}}))
        return Err(st);
    Model* m = nullptr;
    ExtdataClassState* cls = nullptr;
    std::size_t at = 0;
    if (ProExtdataErr e = FindSlot(p_extslot, key_by_flag, m, cls, at)) return e;
    cls->slots.erase(cls->slots.begin() + static_cast<std::ptrdiff_t>(at));
    Touch(*m);
    return PROEXTDATA_TK_NO_ERROR;
}

KIT_API ProExtdataErr ProExtdataClassNamesList(ProMdl model, int* r_num_of_classes,
                                               ProExtdataNamesList* r_class_names) {
    if (KitStatus st = Enter("ProExtdataClassNamesList")) return Err(st);
    Model* m = nullptr;
    if (ProExtdataErr e = FindExtModel(model, m)) return e;
    if (!r_num_of_classes || !r_class_names) return PROEXTDATA_TK_BAD_DATA_ARGS;
    std::vector<std::wstring> names;
    for (const ExtdataClassState& c : m->extdata) names.push_back(c.name);
    return HandOutNames(names, r_num_of_classes, r_class_names);
}

KIT_API ProExtdataErr ProExtdataSlotNamesList(ProExtdataClass* p_extclass, int* r_num_of_slots,
                                              ProExtdataNamesList* r_slot_names) {
    if (KitStatus st = Enter("ProExtdataSlotNamesList", {{"class", ClassText(p_extclass)}})) return Err(st);
    Model* m = nullptr;
    ExtdataClassState* cls = nullptr;
    if (ProExtdataErr e = FindClass(p_extclass, m, cls)) return e;
    if (!r_num_of_slots || !r_slot_names) return PROEXTDATA_TK_BAD_DATA_ARGS;
    std::vector<std::wstring> names;
    for (const ExtdataSlotState& s : cls->slots) names.push_back(s.name);
    return HandOutNames(names, r_num_of_slots, r_slot_names);
}

}  // extern "C"
