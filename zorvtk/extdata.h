// External data: classes registered on a model, slots of a class holding
// one typed value each, the reads and writes of slots (a write creates its
// slot when it does not exist yet), and the class and slot names that match
// a pattern. Every failure of the kit is Error(status, "") with the kit's
// external-data code, except where a function says otherwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "zorvtk/guard.h"

namespace zorvtk {

// One slot value, tagged by `type`: 1 integer, 2 double, 3 wide text, 4
// stream of `size` bytes at `stream`; only the field of the type means
// anything. A record given to a write lends its stream; a record filled by
// a read owns a copy of the bytes (freed with the record; a copy of the
// record copies them).
struct ExtdataValue {
    std::int32_t type = 0;
    std::int32_t size = 0;
    std::int32_t intValue = 0;
    double doubleValue = 0;
    std::wstring stringValue;
    const unsigned char* stream = nullptr;

    ExtdataValue() = default;
    ExtdataValue(const ExtdataValue& other);
    ExtdataValue& operator=(const ExtdataValue& other);
    // The record owns a copy of the bytes: `stream` points to it, `size`
    // counts them.
    void OwnStream(const void* bytes, std::size_t count);

private:
    std::vector<unsigned char> owned_;
    bool owns_ = false;
};

// Owns a block ProExtdataSlotRead handed out (freed with ProExtdataFree,
// which takes the block's address).
using ExtdataBlock = Owner<void*, ProExtdataFree>;

// ---------------------------------------------------------------- classes --

// Registers the class on the model and answers its record. A failure with
// strict set throws. Without strict a failed request (-11) throws as well;
// any other failure answers the record built from the arguments.
ProExtdataClass ExtdataClassRegister(ProMdl model, const wchar_t* name, bool strict);
// Unregisters the class; answers the status. -11 always throws, -1 when
// strict is set; every other status is answered.
int ExtdataClassUnregister(ProMdl model, const wchar_t* name, bool strict);

// ------------------------------------------------------------------ reads --
//
// Each reads the slot the record names, or the slot of that name of the
// class, by the key flag (4098: by name). The block the kit hands out is
// freed on every path; its free's failure throws. A value of another type
// throws Error(-1, "no integer" / "no double" / "no wstring").

// The value's type (the value itself is dropped).
int ExtdataSlotRead(ProExtdataSlot* slot, int key);
int ExtdataSlotRead(ProExtdataClass* cls, const wchar_t* slot, int key);
std::int32_t ExtdataSlotIntegerRead(ProExtdataSlot* slot, int key);
std::int32_t ExtdataSlotIntegerRead(ProExtdataClass* cls, const wchar_t* slot, int key);
double ExtdataSlotDoubleRead(ProExtdataSlot* slot, int key);
double ExtdataSlotDoubleRead(ProExtdataClass* cls, const wchar_t* slot, int key);
std::wstring ExtdataSlotWstringRead(ProExtdataSlot* slot, int key);
std::wstring ExtdataSlotWstringRead(ProExtdataClass* cls, const wchar_t* slot, int key);
// The value of any type, a stream's bytes copied into the record.
ExtdataValue ExtdataSlotValueRead(ProExtdataSlot* slot, int key);
ExtdataValue ExtdataSlotValueRead(ProExtdataClass* cls, const wchar_t* slot, int key);

// ----------------------------------------------------------------- writes --
//
// A write passes the value's own byte count (an integer's, a double's, a
// text's with its terminator, a stream's `size`). When Creo knows no such
// slot (-4) the slot is created and the value written once more. A type
// outside 1 to 4 is refused with Error(-2, "") before any request.

void ExtdataSlotWrite(ProExtdataSlot* slot, const ExtdataValue& value, int key);
void ExtdataSlotWrite(ProExtdataClass* cls, const wchar_t* slot, const ExtdataValue& value, int key);
void ExtdataSlotWrite(ProExtdataClass* cls, const wchar_t* slot, std::int32_t value, int key);
void ExtdataSlotWrite(ProExtdataClass* cls, const wchar_t* slot, double value, int key);
void ExtdataSlotWrite(ProExtdataClass* cls, const wchar_t* slot, const wchar_t* value, int key);
void ExtdataSlotWrite(ProExtdataClass* cls, const wchar_t* slot, const void* bytes, std::int32_t count, int key);

// ------------------------------------------------------------- name lists --
//
// Creo's names are asked for first; then the pattern (ECMAScript, matched
// against the whole name; exactly ".*" takes every name uncompiled)
// filters them. A malformed pattern: Error(0, its error's text); any other
// failure while filtering: Error(-1, "UNBEKANNTER FEHLER").

// The model's classes whose names match, in Creo's order.
std::vector<ProExtdataClass> ExtdataClassNamesList(ProMdl model, const wchar_t* pattern);
// The class's slots whose names match, by name (each record pointing to
// `cls`, identifier 0).
std::map<std::wstring, ProExtdataSlot> ExtdataSlotNamesList(ProExtdataClass* cls, const wchar_t* pattern);

}  // namespace zorvtk
