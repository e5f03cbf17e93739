// Text conversion, expandable arrays and the frees of kit allocations.
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>

#include "alloc.h"
#include "world.h"

using namespace kitsim::detail;

namespace {

// Hands out zeroed heap memory in two forms and refuses to free what it did not register. Plain
// blocks go through NewBlock and FreeBlock, which keep each pointer with its kind in the world's
// blocks map. Arrays carry an ArrayHeader just before the data pointer that callers hold, and that
// data pointer is the key in the world's arrays set. A handle must pass LiveArray before HeaderOf
// may read behind it, and a Resize makes the old handle stale.
struct alignas(alignof(std::max_align_t)) ArrayHeader {
    unsigned magic;
    int elementSize;
    int count;
    int capacity;
};
const unsigned kArrayMagic = 0x4b415252u;

ArrayHeader* HeaderOf(KitArray array) {
    // The alignas on the header makes its size a multiple of the strictest standard alignment, so
    // the data that follows it is aligned for ordinary element types.
    return reinterpret_cast<ArrayHeader*>(static_cast<char*>(array) - sizeof(ArrayHeader));
}

bool LiveArray(KitArray array) {
    return array && TheWorld().arrays.count(array) != 0;
}

// Grows or shrinks an array to hold at least `capacity` elements; answers
// the new data pointer (registered) or null when out of memory.
KitArray Resize(KitArray array, int capacity) {
    World& w = TheWorld();
    // kitsim::FailArrayGrowth: the armed growth answers "out of memory".
    if (w.growthFailsIn > 0 && capacity > HeaderOf(array)->capacity && --w.growthFailsIn == 0) return nullptr;
    ArrayHeader* h = HeaderOf(array);
    const std::size_t bytes = sizeof(ArrayHeader) +
                              static_cast<std::size_t>(capacity) * static_cast<std::size_t>(h->elementSize);
    void* raw = std::realloc(h, bytes ? bytes : 1);
    if (!raw) return nullptr;
    w.arrays.erase(array);
    ArrayHeader* nh = static_cast<ArrayHeader*>(raw);
    nh->capacity = capacity;
    KitArray data = reinterpret_cast<char*>(nh) + sizeof(ArrayHeader);
    w.arrays.insert(data);
    return data;
}


}  // namespace

namespace kitsim {
namespace detail {

void* NewBlock(std::size_t bytes, BlockKind kind) {
    // A request for zero bytes still allocates one, because calloc may answer null for zero and
    // that would look like running out of memory.
    void* p = std::calloc(1, bytes ? bytes : 1);
    if (p) TheWorld().blocks[p] = static_cast<int>(kind);
    return p;
}

KitStatus FreeBlock(const void* p, BlockKind kind) {
    auto& blocks = TheWorld().blocks;
    auto it = blocks.find(p);
    // The kind has to match as well as the address: text from NewWstring passed to KitBlockFree is
    // refused and stays allocated. The lookup compares only the pointer value, so an unknown
    // pointer is never dereferenced.
    if (!p || it == blocks.end() || it->second != static_cast<int>(kind)) return PRO_TK_BAD_INPUTS;
    blocks.erase(it);
    std::free(const_cast<void*>(p));
    return PRO_TK_NO_ERROR;
}

char* NewBlockText(const std::string& text) {
    char* p = static_cast<char*>(NewBlock(text.size() + 1, BlockKind::Block));
    if (p) std::memcpy(p, text.c_str(), text.size() + 1);
    return p;
}

wchar_t* NewWstring(const std::wstring& text) {
    // The allocation is counted in bytes but wmemcpy counts characters. With a 2-byte wchar_t,
    // "abc" takes 8 bytes and copies 4 characters, terminator included.
    wchar_t* p = static_cast<wchar_t*>(NewBlock((text.size() + 1) * sizeof(wchar_t), BlockKind::Wstring));
    if (p) std::wmemcpy(p, text.c_str(), text.size() + 1);
    return p;
}

KitArray NewArray(int elementSize, int count, const void* data) {
    OwnCalls own;   // an allocation made for an answer, not the application's call
    KitArray array = nullptr;
    // Goes through the public allocator, so the arguments get the same checks; any failure becomes
    // null. Without data the elements stay zero.
    if (KitArrayAlloc(count, elementSize, 1, &array) != PRO_TK_NO_ERROR) return nullptr;
    if (data && count > 0)
        std::memcpy(array, data, static_cast<std::size_t>(count) * static_cast<std::size_t>(elementSize));
    return array;
}

int ArrayElementSize(KitArray array) {
    // Live arrays have a positive element size, so 0 can only mean that the handle is not live.
    return LiveArray(array) ? HeaderOf(array)->elementSize : 0;
}

}  // namespace detail
}  // namespace kitsim

extern "C" {

KIT_API wchar_t* KitStringToWstring(wchar_t* dest, const char* src) {
    if (!dest || !src) return nullptr;
    std::size_t i = 0;
    // The step through unsigned char prevents sign extension where char is signed: byte 0xE9
    // becomes 0x00E9. Each byte gives one character, so dest needs room for the length of src plus
    // one.
    for (; src[i]; ++i) dest[i] = static_cast<wchar_t>(static_cast<unsigned char>(src[i]));
    dest[i] = L'\0';
    return dest;
}

KIT_API char* KitWstringToString(char* dest, const wchar_t* src) {
    if (!dest || !src) return nullptr;
    std::size_t i = 0;
    for (; src[i]; ++i) {
        const wchar_t c = src[i];
        // Codes below 256 keep their value as one byte and others become a question mark: 0xE9
        // stays 0xE9, 0x20AC turns into '?'. A negative wchar_t converts to a huge unsigned value
        // and is replaced too.
        dest[i] = static_cast<unsigned long>(c) < 256 ? static_cast<char>(static_cast<unsigned char>(c)) : '?';
    }
    dest[i] = '\0';
    return dest;
}

KIT_API KitStatus KitArrayAlloc(int count, int element_size, int step, KitArray* out) {
    if (KitStatus st = Enter("KitArrayAlloc", {{"count", Num(count)}, {"size", Num(element_size)}}))
        return st;
    if (!out || count < 0 || element_size <= 0 || step < 0) return PRO_TK_BAD_INPUTS;
    // An empty array still gets room for one element, while its count stays 0.
    const int capacity = count > 0 ? count : 1;
    const std::size_t bytes = sizeof(ArrayHeader) +
                              static_cast<std::size_t>(capacity) * static_cast<std::size_t>(element_size);
    void* raw = std::calloc(1, bytes);
    if (!raw) return PRO_TK_OUT_OF_MEMORY;
    ArrayHeader* h = static_cast<ArrayHeader*>(raw);
    h->magic = kArrayMagic;
    h->elementSize = element_size;
    h->count = count;
    h->capacity = capacity;
    KitArray data = static_cast<char*>(raw) + sizeof(ArrayHeader);
    TheWorld().arrays.insert(data);
    *out = data;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus KitArraySizeGet(KitArray array, int* count) {
    if (KitStatus st = Enter("KitArraySizeGet")) return st;
    if (!LiveArray(array) || !count) return PRO_TK_BAD_INPUTS;
    *count = HeaderOf(array)->count;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus KitArrayInsert(KitArray* array, int index, int count, const void* elements) {
    if (KitStatus st = Enter("KitArrayInsert", {{"index", Num(index)}, {"count", Num(count)}}))
        return st;
    if (!array || !LiveArray(*array) || count <= 0 || !elements) return PRO_TK_BAD_INPUTS;
    ArrayHeader* h = HeaderOf(*array);
    // A negative index means append. An index equal to the count does the same, and anything
    // larger is refused.
    if (index < 0) index = h->count;
    if (index > h->count) return PRO_TK_BAD_INPUTS;
    const int size = h->elementSize;
    const int old = h->count;
    if (old + count > h->capacity) {
        KitArray grown = Resize(*array, old + count);
        if (!grown) return PRO_TK_OUT_OF_MEMORY;
        *array = grown;
        // Resize may have moved the block, so the header is looked up again, and the base pointer
        // is taken only after this point.
        h = HeaderOf(grown);
    }
    char* base = static_cast<char*>(*array);
    // Opens the gap by moving the tail up. Inserting 1 element at index 1 of 5 moves elements 1 to
    // 4 into places 2 to 5; the ranges overlap, hence memmove.
    std::memmove(base + static_cast<std::size_t>(index + count) * size,
                 base + static_cast<std::size_t>(index) * size,
                 static_cast<std::size_t>(old - index) * size);
    std::memcpy(base + static_cast<std::size_t>(index) * size, elements,
                static_cast<std::size_t>(count) * size);
    h->count = old + count;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus KitArrayRemove(KitArray* array, int index, int count) {
    if (KitStatus st = Enter("KitArrayRemove", {{"index", Num(index)}, {"count", Num(count)}}))
        return st;
    if (!array || !LiveArray(*array) || index < 0 || count < 0) return PRO_TK_BAD_INPUTS;
    ArrayHeader* h = HeaderOf(*array);
    if (index + count > h->count) return PRO_TK_BAD_INPUTS;
    char* base = static_cast<char*>(*array);
    const int size = h->elementSize;
    // Closes the gap: removing 2 elements at index 1 of 5 moves elements 3 and 4 to places 1 and
    // 2, leaving a count of 3. The capacity is not reduced.
    std::memmove(base + static_cast<std::size_t>(index) * size,
                 base + static_cast<std::size_t>(index + count) * size,
                 static_cast<std::size_t>(h->count - index - count) * size);
    h->count -= count;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus KitArraySizeSet(KitArray* array, int size) {
    if (KitStatus st = Enter("KitArraySizeSet", {{"size", Num(size)}})) return st;
    if (!array || !LiveArray(*array) || size < 0) return PRO_TK_BAD_INPUTS;
    ArrayHeader* h = HeaderOf(*array);
    if (size > h->capacity) {
        KitArray grown = Resize(*array, size);
        if (!grown) return PRO_TK_OUT_OF_MEMORY;
        *array = grown;
        h = HeaderOf(grown);
    }
    // Places past the count can hold leftovers from an earlier removal or shrink. Going from 5
    // elements to 2 and then to 4 must show elements 2 and 3 as zero.
    if (size > h->count) {
        std::memset(static_cast<char*>(*array) + static_cast<std::size_t>(h->count) * h->elementSize, 0,
                    static_cast<std::size_t>(size - h->count) * h->elementSize);
    }
    h->count = size;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus KitArrayFree(KitArray* array) {
    if (KitStatus st = Enter("KitArrayFree")) return st;
    if (!array || !LiveArray(*array)) return PRO_TK_BAD_INPUTS;
    ForgetArrayContents(*array);
    TheWorld().arrays.erase(*array);
    std::free(HeaderOf(*array));
    *array = nullptr;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus KitWstringArrayFree(KitArray* array) {
    if (KitStatus st = Enter("KitWstringArrayFree")) return st;
    // The element size is read only after LiveArray has passed. It must equal the size of a
    // pointer, since the loop below treats the elements as text pointers.
    if (!array || !LiveArray(*array) || HeaderOf(*array)->elementSize != static_cast<int>(sizeof(wchar_t*)))
        return PRO_TK_BAD_INPUTS;
    // Every line first (an element that is no live kit text is left alone
    // and reported), then the array.
    KitStatus answer = PRO_TK_NO_ERROR;
    wchar_t** lines = static_cast<wchar_t**>(*array);
    for (int i = 0; i < HeaderOf(*array)->count; ++i) {
        // Null elements are skipped without an error. A pointer that appears twice is freed the
        // first time, and the second finds no registration and turns the answer into
        // PRO_TK_BAD_INPUTS.
        if (lines[i] && FreeBlock(lines[i], BlockKind::Wstring) != PRO_TK_NO_ERROR) answer = PRO_TK_BAD_INPUTS;
        lines[i] = nullptr;
    }
    TheWorld().arrays.erase(*array);
    std::free(HeaderOf(*array));
    *array = nullptr;
    // By now the array is freed and the caller's handle is null even when the answer is
    // PRO_TK_BAD_INPUTS, so the call must not be repeated.
    return answer;
}

KIT_API KitStatus KitBlockFree(void* block) {
    if (KitStatus st = Enter("KitBlockFree")) return st;
    return FreeBlock(block, BlockKind::Block);
}

KIT_API KitStatus KitWstringFree(wchar_t* text) {
    if (KitStatus st = Enter("KitWstringFree")) return st;
    return FreeBlock(text, BlockKind::Wstring);
}

}  // extern "C"
