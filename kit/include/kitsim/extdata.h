// Test controls of external data and of the surface properties of models.
// Included from kitsim/control.h.
//
// The controls need no attached client, make no request and are no change
// of the model. They abort the test program when the world holds no such
// model.
#pragma once

#include <string>
#include <vector>

#include "kit/kit.h"

namespace kitsim {

// A slot's value: its data type (PRO_INTEGER_TYPE ... PRO_CHAPTER_TYPE; 0:
// never written) and the field of that type.
struct ExtdataSlotState {
    std::wstring name;            // empty: an unnamed slot
    int id = 0;
    int type = 0;
    int i = 0;
    double d = 0;
    std::wstring text;
    std::vector<unsigned char> bytes;   // a stream or chapter
};
struct ExtdataClassState {
    std::wstring name;
    std::vector<ExtdataSlotState> slots;   // in creation order
};

// The model's classes in registration order.
KIT_API std::vector<ExtdataClassState> Extdata(ProMdl model);
// Writes a slot as another program would: the class is registered and the
// slot created when missing, and the value replaces the slot's. No limit
// applies: texts of any length, streams of any size.
KIT_API void SetExtdataStream(ProMdl model, const std::wstring& cls, const std::wstring& slot,
                              const std::vector<unsigned char>& bytes);
KIT_API void SetExtdataText(ProMdl model, const std::wstring& cls, const std::wstring& slot,
                            const std::wstring& text);
// Creates the slot without a value (a slot created and never written).
KIT_API void AddEmptyExtdataSlot(ProMdl model, const std::wstring& cls, const std::wstring& slot);

// The model's surface-properties record, PRODB_SURFACE_PROPS_SIZE bytes,
// and its raw bytes set (a record of another size aborts).
KIT_API std::vector<unsigned char> SurfaceProps(ProMdl model);
KIT_API void SetSurfaceProps(ProMdl model, const std::vector<unsigned char>& bytes);

}  // namespace kitsim
