// What the kit hands out: arrays, blocks and texts, each registered while
// live so that a test can count them and a stale pointer answers a status.
#pragma once

#include <cstddef>
#include <string>

#include "kit/kit.h"

namespace kitsim {
namespace detail {

// Each kind of block is freed by its own function only.
enum class BlockKind {
    Block,      // KitBlockFree
    Wstring,    // KitWstringFree
    Verstamp,   // ProVerstampStringFree
    Geomdata,   // ProGeomitemdataFree
    Extdata     // ProExtdataFree
};

// A zeroed block of that kind, registered live; null when out of memory.
void* NewBlock(std::size_t bytes, BlockKind kind);
// Frees a live block of that kind; PRO_TK_BAD_INPUTS for anything else.
KitStatus FreeBlock(const void* block, BlockKind kind);

// Geometry data the kit hands out: the record and the data it points at
// in one zeroed block of kind Geomdata (freed by ProGeomitemdataFree), the
// record first; null when out of memory. The caller sets the pointer.
template <typename Data>
struct GeomdataBlock {
    ProGeomitemdata item;
    Data data;
};
template <typename Data>
GeomdataBlock<Data>* NewGeomdata(int objType) {
    auto* held = static_cast<GeomdataBlock<Data>*>(NewBlock(sizeof(GeomdataBlock<Data>), BlockKind::Geomdata));
    if (held) held->item.obj_type = objType;
    return held;
}

char* NewBlockText(const std::string& text);
wchar_t* NewWstring(const std::wstring& text);
// A new array of count elements copied from data (may be null: zeroed).
KitArray NewArray(int elementSize, int count, const void* data);
// Element size of a live array, 0 for anything else.
int ArrayElementSize(KitArray array);

}  // namespace detail
}  // namespace kitsim
