// Feature and geometry-item lists.
#include "zorvtk/featlist.h"

#include <cwchar>

#include "plov2p/error.h"
#include "zorvtk/check.h"
#include "zorvtk/feature.h"
#include "zorvtk/filter.h"
#include "zorvtk/text.h"

namespace zorvtk {

namespace {

// A listing's pattern: converted to wide text and compiled inside the
// listing's two handlers (a malformed pattern: code 0).
NameFilter PreparePattern(const char* pattern) { return NameFilter(Widen(pattern), 0); }

// The item's name; false when it has none (PRO_TK_E_NOT_FOUND). Any other
// failure of the read is thrown: an unread name is no missing name.
bool ReadName(ProModelitem* item, std::wstring& out) {
    ProName name{};
    const KitStatus st = ProModelitemNameGet(item, name);
    if (st == PRO_TK_E_NOT_FOUND) return false;
    Check(st);
    name[PRO_NAME_SIZE - 1] = L'\0';
    out = name;
    return true;
}

// ----------------------------------------------------------- geometry items

std::vector<ProGeomitem> GeomitemVisit(ProFeature feature, int itemType, bool filtered,
                                       const std::set<int>* itemTypes, bool activeOnly, bool whole = false) {
    std::vector<ProGeomitem> found;
    Visit visit(
        [&](ProGeomitem* item) -> KitStatus {
            // The type, which the record carries, before the activity, which
            // takes a request. An activity that cannot be read is thrown:
            // the item is not known to be either active or inactive.
            if (itemTypes && !itemTypes->count(item->type)) return PRO_TK_CONTINUE;
            int inactive = 0;
            Check(ProGeomitemIsInactive(item, &inactive));
            if (activeOnly) return inactive == 0 ? PRO_TK_NO_ERROR : PRO_TK_CONTINUE;
            return inactive == 1 ? PRO_TK_NO_ERROR : PRO_TK_CONTINUE;
        },
        [&](ProGeomitem* item, KitStatus) -> KitStatus {
            found.push_back(*item);
            return PRO_TK_NO_ERROR;
        });
    ProGeomitemFilterAction filter = nullptr;
    if (filtered) filter = &decltype(visit)::Filter;
    const KitStatus status =
        ProFeatureGeomitemVisit(&feature, itemType, &decltype(visit)::Action, filter, visit.Data());
    visit.RethrowIfAny();
    ThrowIfLost(status);
    if (whole) CheckVisit(status, PRO_TK_NO_ERROR);
    return found;
}

std::vector<ProSurface> SurfacesOf(const std::vector<ProGeomitem>& items,
                                   const std::set<int>& surfaceTypes) {
    std::vector<ProSurface> found;
    for (const ProGeomitem& item : items) {
        ProSurface surface = nullptr;
        Check(ProGeomitemToSurface(&item, &surface));
        if (surfaceTypes.count(SurfaceTypeGet(surface))) found.push_back(surface);
    }
    return found;
}

// A null feature pointer is visited as the empty record: the kit refuses
// it, and the listing yields nothing.
ProFeature Record(const ProFeature* feature) { return feature ? *feature : ProFeature{}; }

// ------------------------------------------------------ children, parents

typedef KitStatus (*RelatedGet)(const ProFeature*, int**, int*);

std::vector<ProFeature> Related(ProFeature* feature, RelatedGet get, const char* text) {
    int* ids = nullptr;
    int count = 0;
    Check(get(feature, &ids, &count), text);
    ArrayGuard array(ids);
    std::vector<ProFeature> found;
    for (int i = 0; i < count; ++i) {
        ProFeature related{};
        Check(ProFeatureInit(feature->owner, ids[i], &related), text);
        found.push_back(related);
    }
    Check(array.Free(), text);
    return found;
}

// -------------------------------------------------------------- features

// What the feature filter selects by.
struct FeatureCriteria {
    bool activeOnly = false;
    bool useSet = false;
    int type = kAnyFeatureType;
    std::set<int> types;
    bool everyType = false;   // set form without a set
};

// The feature's status; a failing read is thrown.
bool ReadStatus(ProFeature* feature, int& status) {
    Check(ProFeatureStatusGet(feature, &status));
    return true;
}

bool IsActiveEnough(int status) { return status == kFeatureActive || status == kFeatureUnregenerated; }

// The feature's type; a failing read is thrown.
bool ReadType(ProFeature* feature, int& type) {
    Check(ProFeatureTypeGet(feature, &type));
    return true;
}

bool HasType(ProFeature* feature, int type) {
    int actual = 0;
    return ReadType(feature, actual) && actual == type;
}

bool TypeInSet(ProFeature* feature, const std::set<int>& types) {
    int actual = 0;
    return ReadType(feature, actual) && types.count(actual) != 0;
}

bool TypeTaken(ProFeature* feature, const FeatureCriteria& c) {
    if (!c.useSet) {
        if (c.type == kNcseqFeatures) return FeatureIsNcseq(feature);
        return c.type == kAnyFeatureType || HasType(feature, c.type);
    }
    if (c.everyType) return true;
    if (c.types.count(kNcseqFeatures)) return FeatureIsNcseq(feature);
    return c.types.count(kAnyFeatureType) || TypeInSet(feature, c.types);
}

// The filter's steps, cheapest first: the name (it rules out nearly every
// feature), then the status, then the type, each asked only of a feature
// still in. ".*" takes every name, so no name is read for it. A feature
// without a name (its read answers "not found") has the empty name; any
// other failing read is thrown. The status read is kept in `status` (-1:
// not read).
bool FeatureTaken(ProFeature* feature, const FeatureCriteria& criteria, bool everyName,
                  const NameFilter& filter, int& status) {
    status = -1;
    if (!everyName) {
        std::wstring name;
        if (!ReadName(feature, name)) name.clear();   // unnamed: the empty name
        if (!filter.Takes(name)) return false;
    }
    if (criteria.activeOnly && (!ReadStatus(feature, status) || !IsActiveEnough(status))) return false;
    return TypeTaken(feature, criteria);
}

// The features the criteria and the pattern take, in visit order. With a
// limit the visit stops once it has taken that many.
struct FeatureHits {
    std::vector<ProFeature> features;
    int status = -1;   // the status read of the first hit (-1: not read)
};

FeatureHits FeatureVisit(ProMdl solid, const FeatureCriteria& criteria, const char* pattern,
                         const char* function, std::size_t limit = 0) {
    RefuseLongName(pattern, function);
    const NameFilter filter = PreparePattern(pattern);
    const bool everyName = TakesAll(pattern);
    FeatureHits hits;
    int status = -1;
    Visit visit(
        [&](ProFeature* feature) -> KitStatus {
            return FeatureTaken(feature, criteria, everyName, filter, status) ? PRO_TK_NO_ERROR
                                                                              : PRO_TK_CONTINUE;
        },
        [&](ProFeature* feature, KitStatus) -> KitStatus {
            if (hits.features.empty()) hits.status = status;
            hits.features.push_back(*feature);
            return hits.features.size() == limit ? PRO_TK_USER_ABORT : PRO_TK_NO_ERROR;
        });
    const KitStatus visited =
        ProSolidFeatVisit(solid, &decltype(visit)::Action, &decltype(visit)::Filter, visit.Data());
    visit.RethrowIfAny();
    CheckVisit(visited, PRO_TK_USER_ABORT);
    return hits;
}

}  // namespace

std::vector<ProGeomitem> FeatureGeomitemList(ProFeature feature, int itemType) {
    return GeomitemVisit(feature, itemType, false, nullptr, false);
}

std::vector<ProGeomitem> FeatureGeomitemListWhole(ProFeature feature, int itemType) {
    return GeomitemVisit(feature, itemType, false, nullptr, false, true);
}

std::vector<ProGeomitem> FeatureGeomitemList(ProFeature feature, int itemType, bool activeOnly) {
    return GeomitemVisit(feature, itemType, true, nullptr, activeOnly, true);
}

std::vector<ProGeomitem> FeatureGeomitemList(ProFeature feature, const std::set<int>* itemTypes,
                                             bool activeOnly) {
    const std::set<int> wanted = itemTypes ? *itemTypes : std::set<int>();
    return GeomitemVisit(feature, kAnyItemType, true, itemTypes ? &wanted : nullptr, activeOnly, true);
}

int SurfaceTypeGet(ProSurface surface) {
    int type = 0;
    Check(ProSurfaceTypeGet(surface, &type));
    return type;
}

std::vector<ProSurface> FeatureSurfaces(ProFeature* feature, const std::set<int>& surfaceTypes) {
    return SurfacesOf(FeatureGeomitemList(Record(feature), PRO_SURFACE), surfaceTypes);
}

std::vector<ProSurface> FeatureSurfaces(ProFeature* feature, const std::set<int>& surfaceTypes,
                                        bool activeOnly) {
    return SurfacesOf(FeatureGeomitemList(Record(feature), PRO_SURFACE, activeOnly), surfaceTypes);
}

std::vector<ProFeature> FeatureChildrenGet(ProFeature* feature) {
    return Related(feature, &ProFeatureChildrenGet, "zorvtk::FeatureChildrenGet");
}

std::vector<ProFeature> FeatureParentsGet(ProFeature* feature) {
    return Related(feature, &ProFeatureParentsGet, "zorvtk::FeatureParentsGet");
}

std::vector<ProFeature> GroupFeatureList(ProGroup* group) {
    std::vector<ProFeature> found;
    Visit visit([&](ProFeature* feature, KitStatus) -> KitStatus {
        found.push_back(*feature);
        return PRO_TK_NO_ERROR;
    });
    const KitStatus status = ProGroupFeatureVisit(group, &decltype(visit)::Action, nullptr, visit.Data());
    visit.RethrowIfAny();
    ThrowIfLost(status);
    return found;
}

std::vector<ProFeature> SolidFeatList(ProMdl solid, int type, const char* pattern, bool activeOnly) {
    FeatureCriteria criteria;
    criteria.activeOnly = activeOnly;
    criteria.type = type;
    return FeatureVisit(solid, criteria, pattern, "zorvtk::SolidFeatList").features;
}

std::vector<ProFeature> SolidFeatList(ProMdl solid, const std::set<int>* types, const char* pattern,
                                      bool activeOnly) {
    FeatureCriteria criteria;
    criteria.activeOnly = activeOnly;
    criteria.useSet = true;
    criteria.everyType = types == nullptr;
    if (types) criteria.types = *types;
    return FeatureVisit(solid, criteria, pattern, "zorvtk::SolidFeatList").features;
}

namespace {

// The feature of a plain name (IsPlainName): feature names are unique in a
// solid and Creo finds a feature by its whole name, case as given, as the
// pattern would match it; the feature's status then decides (two requests).
// False when no feature has the name ("not found") or its status rules it
// out; any other failure is thrown.
bool FeatureOfName(ProMdl solid, const std::wstring& name, ProFeature& hit, int& status) {
    ProModelitem item{};
    const KitStatus st = ProModelitemByNameInit(solid, PRO_FEATURE, name.c_str(), &item);
    if (st == PRO_TK_E_NOT_FOUND) return false;
    Check(st);
    hit = ProFeature{item.type, item.id, item.owner};
    ReadStatus(&hit, status);
    return IsActiveEnough(status);
}

}  // namespace

ProFeature FeatureByName(ProMdl solid, const wchar_t* name, bool mustBeActive) {
    RefuseLongName(name, "zorvtk::FeatureByName");
    const std::string pattern = Narrow(name);
    const std::wstring wide = Widen(pattern);
    ProFeature hit{};
    int status = -1;
    if (IsPlainName(wide)) {
        if (!FeatureOfName(solid, wide, hit, status)) throw Error(-1, "nothing found");
    } else {
        // A second hit is enough to know the name is not one feature's.
        FeatureCriteria criteria;
        criteria.activeOnly = true;
        const FeatureHits hits = FeatureVisit(solid, criteria, pattern.c_str(), "zorvtk::SolidFeatList", 2);
        if (hits.features.size() != 1) throw Error(-1, "nothing found");
        hit = hits.features.front();
        status = hits.status;
    }
    if (mustBeActive && status != kFeatureActive) throw Error(0, "NOT ACTIVE");
    return hit;
}

ProFeature FeatureByName(ProMdl solid, const char* name, bool mustBeActive) {
    RefuseLongName(name, "zorvtk::FeatureByName");
    return FeatureByName(solid, Widen(name).c_str(), mustBeActive);
}

ProFeature FeaturePrevious(ProMdl solid, const wchar_t* name) {
    return FeaturePrevious(FeatureByName(solid, name, false), kFeatureActive);
}

ProFeature FeatureNext(ProMdl solid, const wchar_t* name, int status) {
    return FeatureNext(FeatureByName(solid, name, false), status);
}

void FeatureDelete(ProMdl solid, const wchar_t* name, int option) {
    const ProFeature hit = FeatureByName(solid, name, false);
    Check(ProFeatureDelete(solid, &hit.id, 1, &option, 1));
}

std::vector<ProModelitem> VariantfeatItemList(ProFeature* variant, int itemType, const char* pattern) {
    RefuseLongName(pattern, "zorvtk::VariantfeatItemList");
    const NameFilter filter = PreparePattern(pattern);
    std::vector<ProModelitem> found;
    Visit visit(
        [&](ProModelitem* item) -> KitStatus {
            if (itemType != kAnyItemType && item->type != itemType) return PRO_TK_CONTINUE;
            std::wstring name;
            if (!ReadName(item, name)) return PRO_TK_NO_ERROR;   // unnamed: kept without a name test
            return filter.Takes(name) ? PRO_TK_NO_ERROR : PRO_TK_CONTINUE;
        },
        [&](ProModelitem* item, KitStatus) -> KitStatus {
            found.push_back(*item);
            return PRO_TK_NO_ERROR;
        });
    const KitStatus status =
        ProVariantfeatItemsVisit(variant, &decltype(visit)::Action, &decltype(visit)::Filter, visit.Data());
    visit.RethrowIfAny();
    if (status == PRO_TK_GENERAL_ERROR || status == PRO_TK_BAD_INPUTS) throw Error(status, "");
    ThrowIfLost(status);
    return found;
}

}  // namespace zorvtk
