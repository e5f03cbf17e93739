#include "zorvtk/extdata.h"

#include <cstring>
#include <cwchar>
#include <regex>

#include "plov2p/error.h"
#include "zorvtk/filter.h"
#include "zorvtk/guard.h"
#include "zorvtk/text.h"

namespace zorvtk {

namespace {

void Check(int status) {
    if (status != PROEXTDATA_TK_NO_ERROR) throw Error(status, "");
}

ProExtdataClass ClassRecord(ProMdl model, const wchar_t* name) {
    ProExtdataClass cls{};
    cls.p_model = model;
    CopyCut(cls.class_name, name);
    return cls;
}

ProExtdataSlot SlotRecord(ProExtdataClass* cls, const wchar_t* name) {
    ProExtdataSlot slot{};
    slot.p_class = cls;
    CopyCut(slot.slot_name, name);
    return slot;
}

// Reads the slot; take(type, size, data) makes the result from the block,
// which is freed afterwards (and on every path).
template <typename Take>
auto Read(ProExtdataSlot* slot, int key, Take take) -> decltype(take(0, 0, nullptr)) {
    int type = 0;
    int size = 0;
    ExtdataBlock block;
    Check(ProExtdataSlotRead(slot, key, &type, &size, block.out()));
    auto result = take(type, size, static_cast<const unsigned char*>(block.get()));
    Check(block.Free());
    return result;
}

void NeedType(int type, int wanted, const char* text) {
    if (type != wanted) throw Error(-1, text);
}

std::int32_t IntegerOf(const unsigned char* data) {
    std::int32_t v = 0;
    std::memcpy(&v, data, sizeof v);
    return v;
}

double DoubleOf(const unsigned char* data) {
    double v = 0;
    std::memcpy(&v, data, sizeof v);
    return v;
}

// A text block up to its terminator, never past the block's size.
std::wstring TextOf(const unsigned char* data, int size) {
    const std::size_t room = size > 0 ? static_cast<std::size_t>(size) / sizeof(wchar_t) : 0;
    std::wstring text;
    for (std::size_t k = 0; k < room; ++k) {
        wchar_t c = 0;
        std::memcpy(&c, data + k * sizeof(wchar_t), sizeof c);
        if (c == L'\0') break;
        text += c;
    }
    return text;
}

// Runs the filtering of a name list inside the listing's two handlers (the
// filter's own compile errors pass as they are).
template <typename Filter>
void Filtering(Filter filter) {
    try {
        filter();
    } catch (const Error&) {
        throw;
    } catch (const std::regex_error& e) {
        throw Error(0, e.what());
    } catch (...) {
        throw Error(-1, "UNBEKANNTER FEHLER");
    }
}

}  // namespace

// ---------------------------------------------------------------- value --

ExtdataValue::ExtdataValue(const ExtdataValue& other)
    : type(other.type),
      size(other.size),
      intValue(other.intValue),
      doubleValue(other.doubleValue),
      stringValue(other.stringValue),
      stream(other.stream),
      owned_(other.owned_),
      owns_(other.owns_) {
    if (owns_) stream = owned_.data();
}

ExtdataValue& ExtdataValue::operator=(const ExtdataValue& other) {
    if (this != &other) {
        ExtdataValue copy(other);
        type = copy.type;
        size = copy.size;
        intValue = copy.intValue;
        doubleValue = copy.doubleValue;
        stringValue.swap(copy.stringValue);
        owned_.swap(copy.owned_);
        owns_ = copy.owns_;
        stream = owns_ ? owned_.data() : copy.stream;
    }
    return *this;
}

void ExtdataValue::OwnStream(const void* bytes, std::size_t count) {
    const unsigned char* b = static_cast<const unsigned char*>(bytes);
    owned_.assign(b, b + count);
    owns_ = true;
    stream = owned_.data();
    size = static_cast<std::int32_t>(count);
}

// -------------------------------------------------------------- classes --

ProExtdataClass ExtdataClassRegister(ProMdl model, const wchar_t* name, bool strict) {
    ProExtdataClass cls{};
    const ProExtdataErr status = ProExtdataClassRegister(model, name ? name : L"", &cls);
    if (status == PROEXTDATA_TK_NO_ERROR) return cls;
    if (strict || status == PROEXTDATA_TK_ERROR) throw Error(status, "");
    return ClassRecord(model, name);
}

int ExtdataClassUnregister(ProMdl model, const wchar_t* name, bool strict) {
    ProExtdataClass cls = ClassRecord(model, name);
    const ProExtdataErr status = ProExtdataClassUnregister(&cls);
    if (status == PROEXTDATA_TK_ERROR || (strict && status == PROEXTDATA_TK_INVALID_OBJ_OR_CLASS))
        throw Error(status, "");
    return status;
}

// ---------------------------------------------------------------- reads --

int ExtdataSlotRead(ProExtdataSlot* slot, int key) {
    return Read(slot, key, [](int type, int, const unsigned char*) { return type; });
}

std::int32_t ExtdataSlotIntegerRead(ProExtdataSlot* slot, int key) {
    return Read(slot, key, [](int type, int, const unsigned char* data) {
        NeedType(type, PRO_INTEGER_TYPE, "no integer");
        return IntegerOf(data);
    });
}

double ExtdataSlotDoubleRead(ProExtdataSlot* slot, int key) {
    return Read(slot, key, [](int type, int, const unsigned char* data) {
        NeedType(type, PRO_DOUBLE_TYPE, "no double");
        return DoubleOf(data);
    });
}

std::wstring ExtdataSlotWstringRead(ProExtdataSlot* slot, int key) {
    return Read(slot, key, [](int type, int size, const unsigned char* data) {
        NeedType(type, PRO_WIDE_STRING_TYPE, "no wstring");
        return TextOf(data, size);
    });
}

ExtdataValue ExtdataSlotValueRead(ProExtdataSlot* slot, int key) {
    return Read(slot, key, [](int type, int size, const unsigned char* data) {
        ExtdataValue value;
        value.type = type;
        switch (type) {
        case PRO_INTEGER_TYPE: value.intValue = IntegerOf(data); break;
        case PRO_DOUBLE_TYPE: value.doubleValue = DoubleOf(data); break;
        case PRO_WIDE_STRING_TYPE: value.stringValue = TextOf(data, size); break;
        case PRO_STREAM_TYPE: value.OwnStream(data, size > 0 ? static_cast<std::size_t>(size) : 0); break;
        default: break;
        }
        return value;
    });
}

int ExtdataSlotRead(ProExtdataClass* cls, const wchar_t* slot, int key) {
    ProExtdataSlot record = SlotRecord(cls, slot);
    return ExtdataSlotRead(&record, key);
}
std::int32_t ExtdataSlotIntegerRead(ProExtdataClass* cls, const wchar_t* slot, int key) {
    ProExtdataSlot record = SlotRecord(cls, slot);
    return ExtdataSlotIntegerRead(&record, key);
}
double ExtdataSlotDoubleRead(ProExtdataClass* cls, const wchar_t* slot, int key) {
    ProExtdataSlot record = SlotRecord(cls, slot);
    return ExtdataSlotDoubleRead(&record, key);
}
std::wstring ExtdataSlotWstringRead(ProExtdataClass* cls, const wchar_t* slot, int key) {
    ProExtdataSlot record = SlotRecord(cls, slot);
    return ExtdataSlotWstringRead(&record, key);
}
ExtdataValue ExtdataSlotValueRead(ProExtdataClass* cls, const wchar_t* slot, int key) {
    ProExtdataSlot record = SlotRecord(cls, slot);
    return ExtdataSlotValueRead(&record, key);
}

// --------------------------------------------------------------- writes --

void ExtdataSlotWrite(ProExtdataSlot* slot, const ExtdataValue& value, int key) {
    const void* data = nullptr;
    std::size_t bytes = 0;
    switch (value.type) {
    case PRO_INTEGER_TYPE: data = &value.intValue; bytes = sizeof value.intValue; break;
    case PRO_DOUBLE_TYPE: data = &value.doubleValue; bytes = sizeof value.doubleValue; break;
    case PRO_WIDE_STRING_TYPE:
        data = value.stringValue.c_str();
        bytes = (value.stringValue.size() + 1) * sizeof(wchar_t);
        break;
    case PRO_STREAM_TYPE:
        data = value.stream;
        bytes = value.size > 0 ? static_cast<std::size_t>(value.size) : 0;
        break;
    default:
        throw Error(-2, "");
    }
    const int size = value.type == PRO_STREAM_TYPE ? value.size : static_cast<int>(bytes);
    void* p = const_cast<void*>(data);
    const ProExtdataErr status = ProExtdataSlotWrite(slot, key, value.type, size, p);
    if (status == PROEXTDATA_TK_NO_ERROR) return;
    if (status != PROEXTDATA_TK_SLOT_NOT_FOUND) throw Error(status, "");
    // The first write of a slot creates it.
    ProExtdataSlot created{};
    Check(ProExtdataSlotCreate(slot->p_class, slot->slot_name, &created));
    Check(ProExtdataSlotWrite(slot, key, value.type, size, p));
}

void ExtdataSlotWrite(ProExtdataClass* cls, const wchar_t* slot, const ExtdataValue& value, int key) {
    ProExtdataSlot record = SlotRecord(cls, slot);
    ExtdataSlotWrite(&record, value, key);
}

void ExtdataSlotWrite(ProExtdataClass* cls, const wchar_t* slot, std::int32_t value, int key) {
    ExtdataValue v;
    v.type = PRO_INTEGER_TYPE;
    v.intValue = value;
    ExtdataSlotWrite(cls, slot, v, key);
}

void ExtdataSlotWrite(ProExtdataClass* cls, const wchar_t* slot, double value, int key) {
    ExtdataValue v;
    v.type = PRO_DOUBLE_TYPE;
    v.doubleValue = value;
    ExtdataSlotWrite(cls, slot, v, key);
}

void ExtdataSlotWrite(ProExtdataClass* cls, const wchar_t* slot, const wchar_t* value, int key) {
    ExtdataValue v;
    v.type = PRO_WIDE_STRING_TYPE;
    v.stringValue = value ? value : L"";
    ExtdataSlotWrite(cls, slot, v, key);
}

void ExtdataSlotWrite(ProExtdataClass* cls, const wchar_t* slot, const void* bytes, std::int32_t count, int key) {
    ExtdataValue v;
    v.type = PRO_STREAM_TYPE;
    v.stream = static_cast<const unsigned char*>(bytes);
    v.size = count;
    ExtdataSlotWrite(cls, slot, v, key);
}

// ----------------------------------------------------------- name lists --

std::vector<ProExtdataClass> ExtdataClassNamesList(ProMdl model, const wchar_t* pattern) {
    int count = 0;
    ProExtdataNamesList names = nullptr;
    Check(ProExtdataClassNamesList(model, &count, &names));
    const ArrayGuard owner(names);
    std::vector<ProExtdataClass> found;
    Filtering([&] {
        const NameFilter filter(pattern, 0, true);
        for (int i = 0; i < count; ++i) {
            names[i][PRO_NAME_SIZE - 1] = L'\0';
            if (filter.Takes(names[i])) found.push_back(ClassRecord(model, names[i]));
        }
    });
    return found;
}

std::map<std::wstring, ProExtdataSlot> ExtdataSlotNamesList(ProExtdataClass* cls, const wchar_t* pattern) {
    int count = 0;
    ProExtdataNamesList names = nullptr;
    Check(ProExtdataSlotNamesList(cls, &count, &names));
    const ArrayGuard owner(names);
    std::map<std::wstring, ProExtdataSlot> found;
    Filtering([&] {
        const NameFilter filter(pattern, 0, true);
        for (int i = 0; i < count; ++i) {
            names[i][PRO_NAME_SIZE - 1] = L'\0';
            if (filter.Takes(names[i])) found.emplace(names[i], SlotRecord(cls, names[i]));
        }
    });
    return found;
}

}  // namespace zorvtk
