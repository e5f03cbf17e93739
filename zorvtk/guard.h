// Owners of what the kit allocates, so that it is released on every path.
#pragma once

#include <type_traits>

#include "kit/elemtree.h"
#include "kit/geom.h"
#include "kit/memory.h"
#include "kit/status.h"
#include "kit/toolinput.h"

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

// The owners of the kit's kinds of allocation.

// A kit array (a kit call that fills and may move it takes inout()).
using ArrayGuard = Owner<KitArray, KitArrayFree>;
// An array of wide texts the kit allocated: every text, then the array.
using WstringArrayGuard = Owner<KitArray, KitWstringArrayFree>;
// A block the kit allocated.
template <typename T>
using BlockGuard = Owner<T*, KitBlockFree>;
// A wide text the kit allocated.
using WstringGuard = Owner<wchar_t*, KitWstringFree>;
// Geometry data the kit handed out.
using GeomdataGuard = Owner<ProGeomitemdata*, ProGeomitemdataFree>;
// A selection.
using SelectionGuard = Owner<ProSelection, ProSelectionFree>;
// An element tree (or an element that is in no tree yet), freed with
// everything below it; release() when it went into a tree, which owns it
// from then on.
using ElementGuard = Owner<ProElement, ProElementFree>;
// An element path.
using ElempathGuard = Owner<ProElempath, ProElempathFree>;
// A value of an element.
using ValueGuard = Owner<ProValue, ProValueFree>;
// The input of a tool's creation or redefinition.
using ToolinputGuard = Owner<ProToolinputPtr, ProToolinputFree>;

// A kit handle whose kind's free function takes the handle by value
// (user-defined-feature references, tool inputs ...).
template <typename Handle, KitStatus (*FreeFn)(Handle)>
using HandleGuard = Owner<Handle, FreeFn>;

// What a kit call hands out whose free takes the address and sets it to
// null (version stamps, tool inputs ...).
template <typename T, KitStatus (*FreeFn)(T*)>
using AddressFreedGuard = Owner<T, FreeFn>;

// A feature's element tree that the kit handed out for the feature
// (extracted, or read for a redefinition): its free takes the feature as
// well, so it is the one owner that keeps more than the handle.
class FeatureTreeGuard {
public:
    explicit FeatureTreeGuard(const ProFeature& feature) : feature_(feature) {}
    FeatureTreeGuard(const FeatureTreeGuard&) = delete;
    FeatureTreeGuard& operator=(const FeatureTreeGuard&) = delete;
    ~FeatureTreeGuard() {
        if (tree_) (void)ProFeatureElemtreeFree(&feature_, tree_);
    }
    ProElement* out() { return &tree_; }   // for a kit call's output
    ProElement get() const { return tree_; }

private:
    ProFeature feature_;
    ProElement tree_ = nullptr;
};

}  // namespace zorvtk
