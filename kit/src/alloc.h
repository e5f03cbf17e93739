// What the kit hands out: arrays, blocks and texts, each registered while
// live so that a test can count them and a stale pointer answers a status.
#pragma once

#include <string>

#include "kit/kit.h"

namespace kitsim {
namespace detail {

enum class BlockKind { Block, Wstring };

char* NewBlockText(const std::string& text);
wchar_t* NewWstring(const std::wstring& text);
// A new array of count elements copied from data (may be null: zeroed).
KitArray NewArray(int elementSize, int count, const void* data);
// Element size of a live array, 0 for anything else.
int ArrayElementSize(KitArray array);

}  // namespace detail
}  // namespace kitsim
