// Owners of what the kit allocates, so that it is released on every path.
#pragma once

#include "kit/memory.h"

namespace zorvtk {

// Owns a kit array; frees it when it goes out of scope.
class ArrayGuard {
public:
    ArrayGuard() = default;
    explicit ArrayGuard(KitArray array) : array_(array) {}
    ArrayGuard(const ArrayGuard&) = delete;
    ArrayGuard& operator=(const ArrayGuard&) = delete;
    ~ArrayGuard() { reset(); }

    KitArray* out() { reset(); return &array_; }   // for a kit call's output
    KitArray get() const { return array_; }
    template <typename T> T* as() const { return static_cast<T*>(array_); }
    void reset() {
        if (array_) KitArrayFree(&array_);
        array_ = nullptr;
    }

private:
    KitArray array_ = nullptr;
};

// Owns a block the kit allocated (freed with KitBlockFree).
template <typename T>
class BlockGuard {
public:
    BlockGuard() = default;
    BlockGuard(const BlockGuard&) = delete;
    BlockGuard& operator=(const BlockGuard&) = delete;
    ~BlockGuard() { if (block_) KitBlockFree(block_); }

    T** out() { return &block_; }
    T* get() const { return block_; }

private:
    T* block_ = nullptr;
};

// Owns a wide text the kit allocated (freed with KitWstringFree).
class WstringGuard {
public:
    WstringGuard() = default;
    WstringGuard(const WstringGuard&) = delete;
    WstringGuard& operator=(const WstringGuard&) = delete;
    ~WstringGuard() { if (text_) KitWstringFree(text_); }

    wchar_t** out() { return &text_; }
    wchar_t* get() const { return text_; }

private:
    wchar_t* text_ = nullptr;
};

}  // namespace zorvtk
