// Feature and geometry-item lists: the geometry items and surfaces of a
// feature, its children and parents, the features of a group and of a
// solid by type and name pattern, the items of a flexible (variant)
// feature, and the search of one feature by name with the operations built
// on it.
//
// Results are kit records by value in visit order. Unless a function says
// otherwise, a failing request throws Error(status, ""): a visit yields what
// it collected only when it answers success, "not found" (nothing visited)
// or the stop of its own action, and a read inside it that fails is thrown,
// never passed over. What a filter throws reaches the caller unchanged.
//
// Patterns and names have at most 31 characters: a longer one is refused
// with Error(PRO_TK_LINE_TOO_LONG, "zorvtk::<function>") before any
// request. A pattern is matched against the whole name (ECMAScript); a
// malformed one throws Error(0, the regular-expression error's text), any
// other failure while it is prepared Error(-1, "UNBEKANNTER FEHLER").
#pragma once

#include <set>
#include <string>
#include <vector>

#include "kit/kit.h"

namespace zorvtk {

// Feature types of SolidFeatList: any type, NC sequences only.
constexpr int kAnyFeatureType = -1;
constexpr int kNcseqFeatures = -2;
// Item type of FeatureGeomitemList and VariantfeatItemList: every type.
constexpr int kAnyItemType = -1;

// A feature's geometry items of one item type (kAnyItemType: all). With
// activeOnly set only the active items, with it clear only the inactive
// ones. The set form visits every type and keeps the items whose type is
// in the set (null: every type). The activeOnly forms are whole or thrown
// (as FeatureGeomitemListWhole): an activity that cannot be read is
// thrown, never taken for either answer.
std::vector<ProGeomitem> FeatureGeomitemList(ProFeature feature, int itemType = kAnyItemType);
// The same, whole or thrown: a visit that answers other than success or
// "not found" (no such item) throws Error(status, "") instead of yielding
// what it collected.
std::vector<ProGeomitem> FeatureGeomitemListWhole(ProFeature feature, int itemType);
std::vector<ProGeomitem> FeatureGeomitemList(ProFeature feature, int itemType, bool activeOnly);
std::vector<ProGeomitem> FeatureGeomitemList(ProFeature feature, const std::set<int>* itemTypes,
                                             bool activeOnly);

// The surface's type.
int SurfaceTypeGet(ProSurface surface);

// The feature's surfaces whose surface type is in the set; the second
// form over the items of the activeOnly form of FeatureGeomitemList.
std::vector<ProSurface> FeatureSurfaces(ProFeature* feature, const std::set<int>& surfaceTypes);
std::vector<ProSurface> FeatureSurfaces(ProFeature* feature, const std::set<int>& surfaceTypes,
                                        bool activeOnly);

// The feature's children and parents. Failures throw the status with the
// function's qualified name as text.
std::vector<ProFeature> FeatureChildrenGet(ProFeature* feature);
std::vector<ProFeature> FeatureParentsGet(ProFeature* feature);

// The features of a group.
std::vector<ProFeature> GroupFeatureList(ProGroup* group);

// The solid's features of one type (kAnyFeatureType, kNcseqFeatures or a
// feature type code), or of the types in a set (null: every type; -1 in
// the set: any type; -2 in it: NC sequences only), whose whole name
// matches the pattern; with activeOnly set only features of status 0 or
// 6. A feature without a name (its read answers "not found") counts as
// having the empty name: a pattern that matches the empty text (".*") takes
// it, others skip it.
std::vector<ProFeature> SolidFeatList(ProMdl solid, int type, const char* pattern, bool activeOnly);
std::vector<ProFeature> SolidFeatList(ProMdl solid, const std::set<int>* types, const char* pattern,
                                      bool activeOnly);

// The single active feature whose name matches the name taken as a
// pattern: no or several hits throw Error(-1, "nothing found"); with
// mustBeActive a hit whose status is not 0 throws Error(0, "NOT ACTIVE").
// A plain name (no pattern characters) is found by Creo's lookup of a
// feature by name and its status, two requests; a pattern by the listing,
// which stops at a second hit.
ProFeature FeatureByName(ProMdl solid, const wchar_t* name, bool mustBeActive);
ProFeature FeatureByName(ProMdl solid, const char* name, bool mustBeActive);

// The feature found by name (mustBeActive clear), then the previous
// feature of status 0, the next feature of the status, or its deletion.
ProFeature FeaturePrevious(ProMdl solid, const wchar_t* name);
ProFeature FeatureNext(ProMdl solid, const wchar_t* name, int status);
void FeatureDelete(ProMdl solid, const wchar_t* name, int option);

// The items of a flexible feature of one item type (kAnyItemType: all)
// whose whole name matches the pattern; an item without a name (its read
// answers "not found") is kept; any other failing name read is thrown. A
// visit that answers -1 or -2 throws that status.
std::vector<ProModelitem> VariantfeatItemList(ProFeature* variant, int itemType, const char* pattern);

}  // namespace zorvtk
