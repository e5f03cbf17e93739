// Test controls of element trees: trees described as data, given to
// features or made as live trees in the kit, and read back. Included from
// kitsim/control.h.
//
// The controls make no request and are no change of the model. Those that
// take a solid and a feature abort the test program when the world holds
// no such model or the solid no such feature.
#pragma once

#include <string>
#include <vector>

#include "kit/kit.h"
#include "kitsim/features.h"

namespace kitsim {

// One value of an element: its type (PRO_VALUE_TYPE_...) and the field of
// that type. `null` stands for a null text, selection or transform.
struct ValueSpec {
    int type = PRO_VALUE_TYPE_INT;
    int i = 0;
    double d = 0;
    void* p = nullptr;
    std::string s;
    std::wstring w;
    ProModelitem item{0, 0, nullptr};   // the selected item
    bool hasPath = false;               // the selection's component path, when it has one
    ProAsmcomppath path{nullptr, {}, 0};
    double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    bool null = false;

    KIT_API static ValueSpec Int(int v);
    KIT_API static ValueSpec Double(double v);
    KIT_API static ValueSpec Pointer(void* v);
    KIT_API static ValueSpec String(const std::string& v);
    KIT_API static ValueSpec Wstring(const std::wstring& v);
    KIT_API static ValueSpec Selection(const ProModelitem& item);
    KIT_API static ValueSpec Selection(const ProModelitem& item, const ProAsmcomppath& path);
    KIT_API static ValueSpec Transform(const double (*m)[4]);
    KIT_API static ValueSpec Null(int type);   // a null text, selection or transform
};

// An element and what is below it. The element is an array when its id is
// 491, 493 or 494 or `array` is set; a compound when its id is 386, 510 or
// 495, when it has children and is no array, or when `compound` is set;
// multivalued when its id is 332, when it has several values or when
// `multival` is set. Compare trees with ==.
struct ElementSpec {
    int id = 0;
    std::vector<ValueSpec> values;     // one: a single value
    std::vector<ElementSpec> children; // in add order
    bool multival = false;
    bool compound = false;
    bool array = false;

    KIT_API static ElementSpec Int(int id, int v);
    KIT_API static ElementSpec Double(int id, double v);
    KIT_API static ElementSpec String(int id, const std::string& v);
    KIT_API static ElementSpec Wstring(int id, const std::wstring& v);
    KIT_API static ElementSpec Of(int id, const ValueSpec& v);
    KIT_API static ElementSpec Multi(int id, const std::vector<ValueSpec>& values);
    KIT_API static ElementSpec Node(int id, const std::vector<ElementSpec>& children);   // compound or array by id
};

KIT_API bool operator==(const ValueSpec& a, const ValueSpec& b);
KIT_API bool operator==(const ElementSpec& a, const ElementSpec& b);
inline bool operator!=(const ElementSpec& a, const ElementSpec& b) { return !(a == b); }

// The kinds the kit gives an element (flags as ProElementIs... answer).
KIT_API bool IsArrayElement(const ElementSpec& e);
KIT_API bool IsCompoundElement(const ElementSpec& e);
KIT_API bool IsMultivalElement(const ElementSpec& e);

// Gives a feature its tree (replacing the one it had).
KIT_API void SetFeatureTree(ProMdl solid, int feature, const ElementSpec& tree);
// The feature's tree: the one given or made, else the tree every feature
// has: FEATURE_TREE (386) holding FEATURE_TYPE (387) with its type.
KIT_API ElementSpec FeatureTree(ProMdl solid, int feature);
// Adds a feature (as AddFeature) and gives it the tree.
KIT_API int AddTreeFeature(ProMdl solid, const FeatureSpec& desc, const ElementSpec& tree);

// A live tree in the kit made from the description, the caller's (free it
// with ProElementFree); and the description of a live element and what is
// below it (an element the kit does not hold: abort).
KIT_API ProElement MakeElementTree(const ElementSpec& tree);
KIT_API ElementSpec ElementTree(ProElement element);

// Live elements, values and paths (also counted by LiveAllocations).
KIT_API int LiveElements();

}  // namespace kitsim
