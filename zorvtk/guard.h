// Owners of what the kit allocates, so that it is released on every path.
#pragma once

#include <type_traits>

#include "kit/elemtree.h"
#include "kit/geom.h"
#include "kit/memory.h"
#include "kit/status.h"

namespace zorvtk {

namespace detail {

// The parameter type of a kit free function.
template <typename F> struct FreeParam;
template <typename R, typename P> struct FreeParam<R (*)(P)> { using type = P; };

}  // namespace detail

// Owns what a kit call hands out, released with FreeFn on every path.
// FreeFn takes the held value (freed by value: KitWstringFree, the tool
// input and reference frees ...) or its address (freed by address:
// KitArrayFree, ProElementFree, ProSelectionFree ...; these set it to null);
// the form is chosen from FreeFn's parameter. Free() releases it early and
// answers the status; a free that fails keeps it, for the destructor to try
// again.
template <typename T, auto FreeFn>
class Owner {
    using Param = typename detail::FreeParam<decltype(FreeFn)>::type;
    static constexpr bool kByAddress = std::is_same_v<Param, T*>;
    static_assert(kByAddress || std::is_convertible_v<T, Param>,
                  "FreeFn takes neither the held value nor its address");

public:
    Owner() = default;
    explicit Owner(T held) : held_(held) {}
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;
    ~Owner() {
        if (held_) (void)Call();
    }

    // For a kit call's output; what is held is freed first.
    T* out() { reset(); return &held_; }
    // For a kit call that fills (and may move) what is held (an array the
    // call grows); nothing is freed.
    T* inout() { return &held_; }
    T get() const { return held_; }
    // The caller's variable, for a kit call that takes it by reference (the
    // element adders take the parent so).
    T& ref() { return held_; }
    // What is held as the array's element type.
    template <typename U> U* as() const { return static_cast<U*>(held_); }

    // Frees now and answers the free's status (0 when nothing is held); what
    // a failing free leaves stays held and is freed again at the end of the
    // scope.
    KitStatus Free() {
        if (!held_) return PRO_TK_NO_ERROR;
        const KitStatus status = Call();
        if (status == PRO_TK_NO_ERROR) held_ = T{};
        return status;
    }
    // Frees now whatever the free answers, and holds nothing.
    void reset() {
        (void)Free();
        held_ = T{};
    }
    // Hands it over (to a tree that now owns it, to a free whose status is
    // tested); nothing is held after.
    T release() {
        const T held = held_;
        held_ = T{};
        return held;
    }

private:
    KitStatus Call() {
        if constexpr (kByAddress) {
            return FreeFn(&held_);
        } else {
            return FreeFn(held_);
        }
    }

    T held_{};
};

// Owns a kit array; frees it when it goes out of scope.
class ArrayGuard {
public:
    ArrayGuard() = default;
    explicit ArrayGuard(KitArray array) : array_(array) {}
    ArrayGuard(const ArrayGuard&) = delete;
    ArrayGuard& operator=(const ArrayGuard&) = delete;
    ~ArrayGuard() { reset(); }

    KitArray* out() { reset(); return &array_; }   // for a kit call's output
    // For a kit call that fills (and may move) the array it holds.
    KitArray* slot() { return &array_; }
    // For a kit call that fills (and may move) the array held.
    KitArray* inout() { return &array_; }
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

// Owns geometry data the kit handed out (freed with ProGeomitemdataFree).
class GeomdataGuard {
public:
    GeomdataGuard() = default;
    GeomdataGuard(const GeomdataGuard&) = delete;
    GeomdataGuard& operator=(const GeomdataGuard&) = delete;
    ~GeomdataGuard() { reset(); }

    ProGeomitemdata** out() { reset(); return &data_; }   // for a kit call's output
    const ProGeomitemdata* get() const { return data_; }
    // Hands the data over, for a free whose status is tested.
    ProGeomitemdata* release() {
        ProGeomitemdata* data = data_;
        data_ = nullptr;
        return data;
    }
    void reset() {
        if (data_) ProGeomitemdataFree(&data_);
        data_ = nullptr;
    }

private:
    ProGeomitemdata* data_ = nullptr;
};

// Owns a selection (freed with ProSelectionFree).
class SelectionGuard {
public:
    SelectionGuard() = default;
    SelectionGuard(const SelectionGuard&) = delete;
    SelectionGuard& operator=(const SelectionGuard&) = delete;
    ~SelectionGuard() { reset(); }

    ProSelection* out() { reset(); return &selection_; }   // for a kit call's output
    ProSelection get() const { return selection_; }
    // Frees the selection now and answers the free's status (0 when none is
    // held); a selection whose free failed stays held and is freed again at
    // the end of the scope.
    KitStatus release() { return selection_ ? ProSelectionFree(&selection_) : PRO_TK_NO_ERROR; }
    void reset() {
        (void)release();
        selection_ = nullptr;
    }

private:
    ProSelection selection_ = nullptr;
};

// Owns a kit handle whose kind's free function takes the handle by value
// (user-defined-feature references, tool inputs ...).
template <typename Handle, KitStatus (*FreeFn)(Handle)>
class HandleGuard {
public:
    HandleGuard() = default;
    HandleGuard(const HandleGuard&) = delete;
    HandleGuard& operator=(const HandleGuard&) = delete;
    ~HandleGuard() {
        if (handle_) (void)FreeFn(handle_);
    }

    Handle* out() { return &handle_; }   // for a kit call's output
    Handle get() const { return handle_; }
    // Frees the handle now and answers the free's status; a handle whose
    // free failed stays held and is freed again at the end of the scope.
    KitStatus Free() {
        const KitStatus st = FreeFn(handle_);
        if (st == PRO_TK_NO_ERROR) handle_ = nullptr;
        return st;
    }

private:
    Handle handle_ = nullptr;
};

// Owns what a kit call hands out whose free takes the address and sets it
// to null (version stamps, tool inputs ...). Free releases it early and
// answers the status; a free that fails keeps it, for the destructor to try
// again.
template <typename T, KitStatus (*Release)(T*)>
class AddressFreedGuard {
public:
    AddressFreedGuard() = default;
    AddressFreedGuard(const AddressFreedGuard&) = delete;
    AddressFreedGuard& operator=(const AddressFreedGuard&) = delete;
    ~AddressFreedGuard() {
        if (held_) (void)Release(&held_);
    }
    T* out() { return &held_; }   // for a kit call's output
    T get() const { return held_; }
    KitStatus Free() { return held_ ? Release(&held_) : PRO_TK_NO_ERROR; }

private:
    T held_ = nullptr;
};

// Owns an element tree (or an element that is in no tree yet), freed with
// ProElementFree with everything below it.
class ElementGuard {
public:
    ElementGuard() = default;
    ElementGuard(const ElementGuard&) = delete;
    ElementGuard& operator=(const ElementGuard&) = delete;
    ~ElementGuard() {
        if (element_) (void)ProElementFree(&element_);
    }

    ProElement* out() { return &element_; }   // for a kit call's output
    // The caller's variable for the adders, which take the parent by
    // reference.
    ProElement& get() { return element_; }
    // The element went into a tree, which owns it from now on.
    void Release() { element_ = nullptr; }

private:
    ProElement element_ = nullptr;
};

}  // namespace zorvtk
