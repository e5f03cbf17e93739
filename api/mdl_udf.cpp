// Zorv::plov2pMdl: user-defined features and the external references to a
// coordinate system. The placements are composites of their own: the data
// of one placement is prepared, given its references, placed and freed
// here; the references a general feature requires wait in the library's
// list between UdfInit and UdfAdd.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "api/checks.h"
#include "api/lists.h"
#include "kit/kit.h"
#include "objects/solid.h"
#include "objects/util.h"
#include "plov2p/comppath.h"
#include "plov2p/extref.h"
#include "plov2p/mdl.h"
#include "zorvtk/check.h"
#include "zorvtk/featlist.h"
#include "zorvtk/feature.h"
#include "zorvtk/guard.h"
#include "zorvtk/text.h"

namespace Zorv {

namespace {

const char kUdfAddStd[] = "Zorv::plov2pMdl::UdfAddStd";
const char kUdfAddTip[] = "Zorv::plov2pMdl::UdfAddTip";
const char kUdfInit[] = "Zorv::plov2pMdl::UdfInit";
const char kUdfAdd[] = "Zorv::plov2pMdl::UdfAdd";
const char kCsysExtRefs[] = "Zorv::plov2pMdl::CsysExtRefs";

// A placement that takes its references from the data, asking the user
// nothing.
const int kPlacementOptions[] = {PRO_UDFCREATE_NO_REDEFINE};

// The data of one placement; freed on every path. Free() frees it now and
// throws a failing free with the placement's name.
class Placement {
public:
    Placement(const wchar_t* file, const char* op) : op_(op) {
        Check(ProUdfdataAlloc(data_.out()), op_);
        Check(ProUdfdataNameSet(data_.get(), file, nullptr), op_);
    }

    // Independent of the file, at its size, dimensions shown as usual.
    void Prepare() {
        Check(ProUdfdataDependencySet(data_.get(), 0), op_);
        Check(ProUdfdataScaleSet(data_.get(), 0, 1.0), op_);
        Check(ProUdfdataDimdisplaySet(data_.get(), 0), op_);
    }
    ProUdfdata* Data() { return &data_.ref(); }
    ProUdfdata Get() const { return data_.get(); }
    // Places the feature into the model and frees the data; answers the
    // group placed.
    ProGroup Place(ProMdl model) {
        ProGroup group{};
        Check(ProUdfCreate(model, data_.get(), nullptr, kPlacementOptions,
                           static_cast<int>(sizeof kPlacementOptions / sizeof kPlacementOptions[0]), &group),
              op_);
        Free();
        return group;
    }
    void Free() { Check(data_.Free(), op_); }

private:
    zorvtk::HandleGuard<ProUdfdata, ProUdfdataFree> data_;
    const char* op_;
};

// The required references of the data and the external references of a
// feature, freed on every path.
using RequiredGuard = zorvtk::HandleGuard<ProUdfRequiredRef*, ProUdfrequiredrefProarrayFree>;
using ExtRefGuard = zorvtk::AddressFreedGuard<ProExtRefInfo*, ProExtRefInfoFree>;

// The kit's record of a path under another root: the path's identifiers
// and depth from `root` (no request).
ProAsmcomppath RecordOf(ProMdl root, plov2pCompPath& path) {
    ProAsmcomppath record{root, {}, 0};
    record.table_num = path.Depth();
    for (int i = 0; i < record.table_num; ++i) record.comp_id_table[i] = path.IdGetAt(i);
    if (record.table_num < PRO_ASMCOMPPATH_SIZE) record.comp_id_table[record.table_num] = -1;
    return record;
}

// A text Creo handed back, read within its field and cut to the caller's.
template <std::size_t N>
void NarrowInto(char* out, std::size_t size, const wchar_t (&field)[N]) {
    if (!out) return;
    wchar_t bounded[N];
    zorvtk::CopyCut(bounded, field);
    zorvtk::CopyCut(out, size, zorvtk::Narrow(bounded).c_str());
}

// The model item of that type and name in the model; a failure is thrown
// with the operation's name.
ProModelitem ItemByName(ProMdl model, int type, const wchar_t* name, const char* op) {
    ProModelitem item{};
    Check(ProModelitemByNameInit(model, type, name, &item), op);
    return item;
}

}  // namespace

// ------------------------------------------------ user-defined features --

void plov2pMdl::UdfAddStd(const char* file) {
    const std::wstring name = checks::WideName(file, kUdfAddStd);
    const ProMdl model = checks::Model(solid_->HandleGet(), kUdfAddStd);

    ProFeature first = zorvtk::FeatureFirst(model, PRO_FEAT_ACTIVE);
    zorvtk::FeatureInsertModeActivate(&first);

    // Once insert mode is on it is cancelled on every way out, so that the
    // host's next feature does not land before the first one; a failure is
    // what is reported, not the cancel's status.
    try {
        Placement placement(name.c_str(), kUdfAddStd);
        placement.Prepare();
        ProGroup group = placement.Place(model);
        Check(ProGroupUngroup(&group), kUdfAddStd);

        // The first active feature goes to where the last active one stands.
        const int firstId = zorvtk::FeatureFirst(model, PRO_FEAT_ACTIVE).id;
        ProFeature last = zorvtk::FeatureLast(model, PRO_FEAT_ACTIVE);
        const int position = zorvtk::FeatureNumberGet(&last);
        Check(ProFeatureReorder(model, &firstId, 1, position), kUdfAddStd);
    } catch (...) {
        (void)ProInsertModeCancel(model, 1);
        throw;
    }
    Check(ProInsertModeCancel(model, 1), kUdfAddStd);
}

void plov2pMdl::UdfAddTip(const char* csys, const plov2pCompPath& path, const char* point, bool regenerate) {
    const std::wstring csysName = checks::WideName(csys, kUdfAddTip);
    const std::wstring pointName = checks::WideName(point, kUdfAddTip);
    const ProMdl model = checks::Model(solid_->HandleGet(), kUdfAddTip);
    if (!solid_->IsAsm()) throw Error(-1, "no assembly");

    const ProModelitem system = ItemByName(model, PRO_CSYS, csysName.c_str(), kUdfAddTip);
    plov2pCompPath toPoint = path;
    plov2pMdl holder = toPoint.MdlGet();
    const ProModelitem pnt = ItemByName(holder.solid_->HandleGet(), PRO_POINT, pointName.c_str(), kUdfAddTip);

    Placement placement(L"tip_gauge.gph.1", kUdfAddTip);
    placement.Prepare();
    const ProAsmcomppath through = RecordOf(model, toPoint);
    UtilUdfReferenceAdd(nullptr, system, L"M_0", placement.Data());
    UtilUdfReferenceAdd(&through, pnt, L"PNT_TIPX", placement.Data());
    ProGroup group = placement.Place(model);
    Check(ProGroupUngroup(&group), kUdfAddTip);

    // All six dimensions, named TIP_A to TIP_Z.
    CsysCreateOffSet("TIP", "TIP_REF", 127, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
    if (regenerate) solid_->Regenerate();
}

int plov2pMdl::UdfInit(const char* file) {
    const std::wstring name = checks::WideName(file, kUdfInit);
    zorvtk::CopyCut(lists::udfName, name.c_str());
    lists::udfReferences.clear();

    Placement placement(lists::udfName, kUdfInit);
    RequiredGuard required;
    Check(ProUdfdataRequiredreferencesGet(placement.Get(), required.out()), kUdfInit);
    int n = 0;
    Check(KitArraySizeGet(required.get(), &n), kUdfInit);
    std::vector<UdfReference> read(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        UdfReference& r = read[static_cast<std::size_t>(i)];
        Check(ProUdfrequiredrefPromptGet(required.get()[i], r.prompt), kUdfInit);
        r.prompt[PRO_LINE_SIZE - 1] = L'\0';
        Check(ProUdfrequiredrefTypeGet(required.get()[i], &r.type), kUdfInit);
    }
    placement.Free();
    lists::udfReferences.swap(read);
    return n;
}

void plov2pMdl::UdfRef(int index, char* prompt, plov2pFeaturetype& type, char* name, plov2pCompPath& path) {
    if (index < 0 || static_cast<std::size_t>(index) >= lists::udfReferences.size()) return;
    const UdfReference& r = lists::udfReferences[static_cast<std::size_t>(index)];
    NarrowInto(prompt, PRO_LINE_SIZE, r.prompt);
    type = static_cast<plov2pFeaturetype>(r.type);
    NarrowInto(name, PRO_NAME_SIZE, r.name);
    path = r.path;
}

void plov2pMdl::UdfAddSetRef(int index, const char* name, const plov2pCompPath& path) {
    const std::wstring wide = checks::WideName(name, "Zorv::plov2pMdl::UdfAddSetRef");
    if (index < 0 || static_cast<std::size_t>(index) >= lists::udfReferences.size()) return;
    UdfReference& r = lists::udfReferences[static_cast<std::size_t>(index)];
    zorvtk::CopyCut(r.name, wide.c_str());
    r.path = path;
}

void plov2pMdl::UdfAdd(bool ungroup, bool regenerate) {
    const ProMdl model = checks::Model(solid_->HandleGet(), kUdfAdd);

    Placement placement(lists::udfName, kUdfAdd);
    placement.Prepare();
    for (UdfReference& r : lists::udfReferences) {
        plov2pMdl holder = r.path.MdlGet();
        const ProModelitem item = ItemByName(holder.solid_->HandleGet(), r.type, r.name, kUdfAdd);
        if (r.path.Depth() > 0) {
            const ProAsmcomppath through = RecordOf(model, r.path);
            UtilUdfReferenceAdd(&through, item, r.prompt, placement.Data());
        } else {
            UtilUdfReferenceAdd(nullptr, item, r.prompt, placement.Data());
        }
    }
    ProGroup group = placement.Place(model);
    if (ungroup) Check(ProGroupUngroup(&group), kUdfAdd);
    if (regenerate) solid_->Regenerate();
}

// ------------------------------------------------- external references --

int plov2pMdl::CsysExtRefs(const char* csys, const plov2pCompPath& path) {
    const char* name = checks::Name(csys, kCsysExtRefs);
    checks::Model(solid_->HandleGet(), kCsysExtRefs);
    if (!solid_->IsAsm()) throw Error(-1, "no assembly");

    // The list is replaced once the answer is whole; a failure leaves it.
    plov2pCompPath given = path;
    plov2pMdl end = given.MdlGet();
    const ProMdl endModel = end.solid_->HandleGet();
    ProFeature feature = zorvtk::FeatureByName(endModel, name, false);

    ExtRefGuard info;
    int kinds = 0;
    const KitStatus status = ProFeatureExternChildrenGet(&feature, PRO_ALL_REF_TYPES, info.out(), &kinds);
    if (status == PRO_TK_E_NOT_FOUND) {   // a system without external references
        lists::extRefs.clear();
        return 0;
    }
    Check(status, kCsysExtRefs);

    const CompPath wanted(RecordOf(given.RootGet().solid_->HandleGet(), given));
    std::vector<plov2pExtRef> found;
    // The features listed so far, by identifier and the path of their model:
    // a feature holding several references is one entry.
    std::vector<std::pair<int, CompPath>> listed;
    for (int k = 0; k < kinds; ++k) {
        for (int i = 0; i < info.get()[k].n_refs; ++i) {
            const ProExtRef reference = info.get()[k].ext_refs[i];
            ProAsmcomppath own{}, referenced{};
            Check(ProExtRefAsmcompsGet(reference, &own, &referenced), kCsysExtRefs);
            ProFeature owner{};
            const KitStatus st = ProExtRefOwnFeatGet(reference, &owner);
            if (st == PRO_TK_E_NOT_FOUND) continue;   // a reference no feature holds
            Check(st, kCsysExtRefs);
            const CompPath ownPath(own);
            bool seen = false;
            for (const auto& entry : listed) seen = seen || (entry.first == owner.id && entry.second == ownPath);
            if (seen) continue;

            plov2pExtRef record;
            record.id = owner.id;
            record.path = plov2pCompPath(ownPath);
            bool take = CompPath(referenced) == wanted;
            if (!take) {
                // Held through a component of the given path: the owning
                // feature's first parent is that component, in the model
                // the path leads to.
                std::vector<ProFeature> parents;
                try {
                    parents = zorvtk::FeatureParentsGet(&owner);
                } catch (const zorvtk::Error& e) {
                    throw Error(e.code, kCsysExtRefs);
                }
                for (int level = wanted.Depth() - 1; !parents.empty() && !take && level >= 0; --level)
                    take = parents[0].id == wanted.IdGetAt(level) && parents[0].owner == endModel;
            }
            if (!take) continue;
            found.push_back(record);
            listed.emplace_back(owner.id, ownPath);
        }
    }
    lists::extRefs.swap(found);
    return static_cast<int>(lists::extRefs.size());
}

plov2pExtRef plov2pMdl::CsysExtRefs(int index) { return lists::extRefs.at(static_cast<std::size_t>(index)); }

}  // namespace Zorv
