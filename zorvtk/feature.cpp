// Feature navigation and properties.
#include "zorvtk/feature.h"

#include "plov2p/error.h"
#include "zorvtk/check.h"
#include "zorvtk/text.h"

namespace zorvtk {

namespace {

// The longest feature name, without its terminator.
constexpr std::size_t kNameMax = PRO_NAME_SIZE - 1;

// The option the two list forms of resuming pass.
constexpr int kResumeListOption = 1;

// Lets a null name reach the kit as an empty one.
const wchar_t* OrEmpty(const wchar_t* text) { return text ? text : L""; }

// The feature at `index` of the list (-1: none chosen), made with
// ProFeatureInit; both arrays are freed before it is returned.
ProFeature Chosen(ProMdl solid, FeatureStatusList& list, int index) {
    // With nothing chosen the arrays are released first, and a failing release throws its own
    // status in place of -1.
    if (index < 0) {
        list.Free();
        throw Error(-1, "");
    }
    ProFeature feature{};
    // If this throws, the guards inside the list still hold both arrays and free them on
    // destruction.
    Check(ProFeatureInit(solid, list.id(index), &feature));
    list.Free();
    return feature;
}

// Whether the feature is incomplete (its status tested).
bool Incomplete(const ProFeature& feature) {
    int flag = 0;
    Check(ProFeatureIsIncomplete(&feature, &flag));
    return flag == 1;
}

ProFeature FeatureAt(ProMdl solid, int id) {
    ProFeature feature{};
    Check(ProFeatureInit(solid, id, &feature));
    return feature;
}

// Allocates an empty kit array of ints (count 0, step 1); a failing
// allocation is thrown.
void IntArrayAlloc(ArrayGuard& array) { Check(KitArrayAlloc(0, static_cast<int>(sizeof(int)), 1, array.out())); }

}  // namespace

// ------------------------------------------------------------ kit arrays ---

FeatureStatusList::FeatureStatusList(ProMdl solid) {
    IntArrayAlloc(ids_);
    IntArrayAlloc(statuses_);
    int* ids = ids_.as<int>();
    int* statuses = statuses_.as<int>();
    int count = 0;
    const KitStatus status = ProSolidFeatstatusGet(solid, &ids, &statuses, &count);
    // The kit may have moved an array it grew before it failed: the guards
    // take the addresses it left first, so that the grown one is freed.
    ids_.ref() = ids;
    statuses_.ref() = statuses;
    Check(status);
    count_ = count > 0 ? count : 0;
}

void FeatureStatusList::Free() {
    const KitStatus first = ids_.Free();
    const KitStatus second = statuses_.Free();
    Check(first);
    Check(second);
}

void RefuseLongName(const wchar_t* name, const char* function) {
    // A name of exactly kNameMax characters still passes; one more is refused before any request
    // is made.
    if (TextLength(name) > kNameMax) throw Error(PRO_TK_LINE_TOO_LONG, function);
}

void RefuseLongName(const char* name, const char* function) {
    if (TextLength(name) > kNameMax) throw Error(PRO_TK_LINE_TOO_LONG, function);
}

// ------------------------------------------------------------ navigation ---

namespace {

// The nearest feature of the status from the feature's place in the
// regeneration order, a step of -1 (before it) or +1 (after it); false
// when there is none that way.
bool NeighbourFind(ProFeature feature, int status, int step, ProFeature& found) {
    FeatureStatusList list(feature.owner);
    const int n = list.size();
    // The last feature that way has no neighbour there: it is not looked for.
    const int first = step < 0 ? 1 : 0;
    int position = -1;
    for (int i = step < 0 ? n - 1 : n - 2; i >= first && position < 0; --i)
        if (list.id(i) == feature.id) position = i;
    int chosen = -1;
    for (int i = position + step; position >= 0 && i >= 0 && i < n && chosen < 0; i += step)
        if (list.status(i) == status) chosen = i;
    if (chosen < 0) {
        list.Free();
        return false;
    }
    found = Chosen(feature.owner, list, chosen);
    return true;
}

}  // namespace

bool FeaturePreviousFind(ProFeature feature, int status, ProFeature& found) {
    return NeighbourFind(feature, status, -1, found);
}

bool FeatureNextFind(ProFeature feature, int status, ProFeature& found) {
    return NeighbourFind(feature, status, +1, found);
}

ProFeature FeaturePrevious(ProFeature feature, int status) {
    ProFeature found{};
    if (!FeaturePreviousFind(feature, status, found)) throw Error(-1, "");
    return found;
}

ProFeature FeatureNext(ProFeature feature, int status) {
    ProFeature found{};
    if (!FeatureNextFind(feature, status, found)) throw Error(-1, "");
    return found;
}

ProFeature FeatureFirst(ProMdl solid, int status) {
    FeatureStatusList list(solid);
    int chosen = -1;
    // An empty list or one without the status leaves chosen at -1, which Chosen turns into an
    // error.
    for (int i = 0; i < list.size() && chosen < 0; ++i)
        if (list.status(i) == status) chosen = i;
    return Chosen(solid, list, chosen);
}

ProFeature FeatureLast(ProMdl solid, int status) {
    FeatureStatusList list(solid);
    int chosen = -1;
    for (int i = list.size() - 1; i >= 0 && chosen < 0; --i)
        if (list.status(i) == status) chosen = i;
    return Chosen(solid, list, chosen);
}

// ----------------------------------------------------------------- names ---

std::wstring FeatureNameGet(ProModelitem item) {
    ProName name{};
    Check(ProModelitemNameGet(&item, name));
    // The string constructor reads up to a terminator, so one is forced into the last place.
    name[PRO_NAME_SIZE - 1] = L'\0';
    return std::wstring(name);
}

void FeatureNameSet(ProMdl solid, const wchar_t* currentName, const wchar_t* newName) {
    RefuseLongName(currentName, "zorvtk::FeatureNameSet");
    RefuseLongName(newName, "zorvtk::FeatureNameSet");
    ProModelitem item{};
    // The kit looks the name up directly; it is not taken as a pattern, unlike in FeatureByName.
    Check(ProModelitemByNameInit(solid, PRO_FEATURE, OrEmpty(currentName), &item));
    Check(ProModelitemNameSet(&item, OrEmpty(newName)));
}

void FeatureNameSet(ProMdl solid, const char* currentName, const char* newName) {
    // The narrow texts are measured before they are widened, and the wide overload measures the
    // results again.
    RefuseLongName(currentName, "zorvtk::FeatureNameSet");
    RefuseLongName(newName, "zorvtk::FeatureNameSet");
    FeatureNameSet(solid, Widen(currentName).c_str(), Widen(newName).c_str());
}

void FeatureNameSet(ProMdl solid, int id, const wchar_t* newName) {
    RefuseLongName(newName, "zorvtk::FeatureNameSet");
    ProModelitem item{};
    Check(ProModelitemInit(solid, id, PRO_FEATURE, &item));
    Check(ProModelitemNameSet(&item, OrEmpty(newName)));
}

void FeatureNameSet(ProMdl solid, int id, const char* newName) {
    RefuseLongName(newName, "zorvtk::FeatureNameSet");
    FeatureNameSet(solid, id, Widen(newName).c_str());
}

void FeatureNameSet(ProModelitem item, const wchar_t* newName) {
    RefuseLongName(newName, "zorvtk::FeatureNameSet");
    Check(ProModelitemNameSet(&item, OrEmpty(newName)));
}

void FeatureNameSet(ProModelitem item, std::string newName) {
    RefuseLongName(newName.c_str(), "zorvtk::FeatureNameSet");
    FeatureNameSet(item, Widen(newName).c_str());
}

// -------------------------------------------------------------- resuming ---

void FeatureResume(ProFeature feature, int option) {
    // The answers of this and the status read are not used, but a failure of either throws before
    // the feature is resumed.
    Incomplete(feature);
    int status = 0;
    Check(ProFeatureStatusGet(&feature, &status));
    Check(ProFeatureResume(feature.owner, &feature.id, 1, &option, 1));
}

void FeatureResume(ProMdl solid) {
    FeatureStatusList list(solid);
    int n = list.size();
    // Runs backwards because removing entry i shifts only the entries after it, so ids and
    // statuses still match at the indexes yet to come. With ids 4, 7, 9 where only 7 is not
    // suppressed, removing index 1 leaves 4, 9 and n = 2.
    for (int i = n - 1; i >= 0; --i) {
        const ProFeature feature = FeatureAt(solid, list.id(i));
        if (Incomplete(feature) || list.status(i) != kFeatureSuppressed) {
            Check(KitArrayRemove(list.idSlot(), i, 1));
            // The list's own size keeps the old count, so n tracks how many ids remain.
            --n;
        }
    }
    const int option = kResumeListOption;
    // The request is made even when n has dropped to 0, and its status then decides whether this
    // throws.
    Check(ProFeatureResume(solid, list.ids(), n, &option, 1));
    list.Free();
}

void FeatureResume(ProMdl solid, const wchar_t* name) {
    RefuseLongName(name, "zorvtk::FeatureResume");
    ProModelitem named{};
    Check(ProModelitemByNameInit(solid, PRO_FEATURE, OrEmpty(name), &named));
    FeatureStatusList list(solid);
    ArrayGuard resume;   // of int
    IntArrayAlloc(resume);
    for (int i = 0; i < list.size(); ++i) {
        const int id = list.id(i);
        const ProFeature feature = FeatureAt(solid, id);
        if (!Incomplete(feature) && list.status(i) == kFeatureSuppressed)
            Check(KitArrayInsert(resume.inout(), -1, 1, &id));
        if (id == named.id) break;
    }
    int size = 0;
    Check(KitArraySizeGet(resume.get(), &size));
    const int option = kResumeListOption;
    Check(ProFeatureResume(solid, resume.as<int>(), size, &option, 1));
    list.Free();
    Check(resume.Free());
}

// ----------------------------------------------- insert mode and deletion ---

void FeatureInsertModeActivate(ProFeature* feature) { Check(ProFeatureInsertModeActivate(feature)); }

bool InsertModeIsActive(ProMdl solid) {
    int flag = 0;
    Check(ProInsertModeIsActive(solid, &flag));
    return flag == 1;
}

void FeatureDelete(ProFeature feature, int option) {
    Check(ProFeatureDelete(feature.owner, &feature.id, 1, &option, 1));
}

void FeatureDelete(std::vector<ProFeature> features, int option) {
    // An empty list is a success without a request, and there would be no front element to take
    // the owner from.
    if (features.empty()) return;
    // One request deletes features of one model only.
    const ProMdl owner = features.front().owner;
    // The owners are compared before anything is sent, so a mixed list throws with no feature
    // deleted.
    for (const ProFeature& f : features)
        if (f.owner != owner) throw Error(PRO_TK_BAD_INPUTS, "");
    std::vector<int> ids;
    ids.reserve(features.size());
    for (const ProFeature& f : features) ids.push_back(f.id);
    // The single option applies to the whole list.
    Check(ProFeatureDelete(owner, ids.data(), static_cast<int>(ids.size()), &option, 1));
}

// ------------------------------------------------------------ properties ---

int FeatureTypeGet(ProFeature* feature) {
    int type = 0;
    Check(ProFeatureTypeGet(feature, &type));
    return type;
}

int FeatureNumberGet(ProFeature* feature) {
    int number = 0;
    Check(ProFeatureNumberGet(feature, &number));
    return number;
}

bool FeatureIsNcseq(ProFeature* feature) {
    int flag = 0;
    Check(ProFeatureIsNcseq(feature, &flag));
    return flag == 1;
}

ProFeature GeomitemFeatureGet(ProGeomitem* item) {
    ProFeature feature{};
    Check(ProGeomitemFeatureGet(item, &feature));
    return feature;
}

}  // namespace zorvtk
