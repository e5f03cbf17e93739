// The stand-in's answers where the platform documents them: item type
// codes, callback shapes, statuses, the frees that take an address, what a
// feature deletion leaves with each option, the layouts of the records the
// library reads (geometry data, parameter owners, model data).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "kit/kit.h"
#include "kitsim/control.h"
#include "support.h"

namespace {

// Item types.
static_assert(PRO_FEATURE == 3 && PRO_SURFACE == 5 && PRO_EDGE == 6 && PRO_DIMENSION == 8, "item types");
// Checked by the compiler, so a changed code stops the build before any test runs.
static_assert(PRO_AXIS == 21 && PRO_CSYS == 25 && PRO_REF_DIMENSION == 28 && PRO_QUILT == 57, "item types");
static_assert(PRO_CURVE == 62 && PRO_POINT == 66 && PRO_NOTE == 68 && PRO_LAYER == 117, "item types");
static_assert(PRO_TK_E_FOUND == -5 && PRO_TK_SUPP_PARENTS == -13, "statuses");

// Callback shapes: the window action and both layer callbacks take the
// item and the data, no status.
static_assert(std::is_same<ProWindowVisitAction, KitStatus (*)(int, void*)>::value, "window action");
// The whole pointer type is compared, so an extra parameter fails here. Other callbacks do take a
// status between item and data, as the dimension visit further down shows.
static_assert(std::is_same<ProLayerVisitAction, KitStatus (*)(ProLayer*, void*)>::value, "layer action");
static_assert(std::is_same<ProLayerFilterAction, KitStatus (*)(ProLayer*, void*)>::value, "layer filter");

// The frees take the address of what they free.
static_assert(std::is_same<decltype(&ProVerstampFree), KitStatus (*)(ProVerstamp*)>::value, "stamp free");
// The text free takes char** and the stamp free ProVerstamp*, so that each can null the caller's
// variable; FreesTakeTheAddressAndNullIt relies on that.
static_assert(std::is_same<decltype(&ProVerstampStringFree), KitStatus (*)(char**)>::value, "text free");

// The middle argument of the bound setter is a model.
static_assert(std::is_same<decltype(&ProDimensionBoundSet), KitStatus (*)(const ProDimension*, ProMdl, int)>::value,
              "bound setter");

class KitAnswers : public testsupport::SimTest {
protected:
    // May be called again inside a test to start over: it replaces session_ and part_, so ids and
    // handles taken before are no longer meaningful.
    void SetUp() override {
        SimTest::SetUp();
        session_ = testsupport::AttachClient();
        part_ = kitsim::AddModel(session_, L"BRACKET", PRO_MDL_PART);
    }

    int Add(const std::wstring& name, int status = PRO_FEAT_ACTIVE, std::vector<int> parents = {}) {
        kitsim::FeatureSpec desc;
        desc.type = PRO_FEAT_PROTRUSION;
        desc.name = name;
        desc.status = status;
        desc.parents = std::move(parents);
        return kitsim::AddFeature(part_, desc);
    }

    int session_ = 0;
    ProMdl part_ = nullptr;
};

TEST_F(KitAnswers, Statuses) {
    // Both are suppressed, so resuming the child on its own is refused because of its parent; the
    // active feature serves the case where there is nothing to resume.
    const int parent = Add(L"P", PRO_FEAT_SUPPRESSED);
    const int child = Add(L"C", PRO_FEAT_SUPPRESSED, {parent});
    const int active = Add(L"A");
    const ProMdl assembly = kitsim::AddModel(session_, L"FRAME", PRO_MDL_ASSEMBLY);
    const int component = kitsim::AddComponent(assembly, part_);
    // The flexible flag is what makes the path lookup below yield a variant model instead of the
    // plain part.
    kitsim::SetComponentFlexible(assembly, component, true);
    ProAsmcomppath path{};
    path.owner = assembly;
    path.comp_id_table[0] = component;
    // One id in the table, so the path leads from the assembly directly to its component.
    path.table_num = 1;
    ProMdl variant = nullptr;
    ASSERT_EQ(ProAsmcomppathMdlGet(&path, &variant), PRO_TK_NO_ERROR);

    ProModelitem own{};
    ASSERT_EQ(ProMdlToModelitem(part_, &own), PRO_TK_NO_ERROR);
    ProParamvalue value{};
    const int one = 1;
    ASSERT_EQ(KitParamValueSet(&value, &one, PRO_PARAM_INTEGER), PRO_TK_NO_ERROR);
    ProParameter param{};
    // Created under the name N; the table tries n later and expects it to be found, so parameter
    // names are compared without regard to case.
    ASSERT_EQ(ProParameterCreate(&own, L"N", &value, &param), PRO_TK_NO_ERROR);
    // The part has no feature with id 999, so this item names an owner that does not exist.
    const ProModelitem missing{PRO_FEATURE, 999, part_};
    const ProDimension dim = kitsim::AddDimension(part_, active, kitsim::DimensionSpec());

    int flag = -1;
    ProMdl model = nullptr;
    ProName name{};
    // The calls are stored as functions so that they run in the loop and not while the table is
    // built. They capture by reference, which lets the checks after the loop see what the calls
    // wrote to flag and model.
    struct Case {
        const char* what;
        std::function<KitStatus()> call;
        KitStatus status;
    } const cases[] = {
        {"no current model", [&] { return ProMdlCurrentGet(&model); }, PRO_TK_BAD_CONTEXT},
        {"a parameter created again", [&] { return ProParameterCreate(&own, L"n", &value, &param); },
         PRO_TK_E_FOUND},
        {"a parameter of an owner that does not exist",
         [&] { return ProParameterCreate(&missing, L"M", &value, &param); }, PRO_TK_BAD_CONTEXT},
        {"resuming an active feature", [&] { return ProFeatureResume(part_, &active, 1, nullptr, 0); },
         PRO_TK_GENERAL_ERROR},
        {"resuming with a parent that stays suppressed",
         [&] { return ProFeatureResume(part_, &child, 1, nullptr, 0); }, PRO_TK_SUPP_PARENTS},
        {"a variant model is one", [&] { return ProMdlIsVariantfeatMdl(variant, &flag); }, PRO_TK_NO_ERROR},
        {"nothing else takes a variant model", [&] { return ProMdlNameGet(variant, name); }, PRO_TK_INVALID_PTR},
        {"a bound without a table model", [&] { return ProDimensionBoundSet(&dim, nullptr, PRO_DIM_BOUND_UPPER); },
         PRO_TK_BAD_INPUTS},
        {"a bound from the dimension's own model",
         [&] { return ProDimensionBoundSet(&dim, dim.owner, PRO_DIM_BOUND_UPPER); }, PRO_TK_NO_ERROR},
    };
    for (const Case& c : cases) EXPECT_EQ(c.call(), c.status) << c.what;
    // Started at -1, so the 1 was written by the variant query.
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(model, nullptr) << "no output from a refusal";
    // Index 0 is P and index 1 is C, in the order they were added; both refused resumes must have
    // left them as they were.
    EXPECT_EQ(kitsim::Features(part_)[0].status, PRO_FEAT_SUPPRESSED) << "nothing resumed by a refusal";
    EXPECT_EQ(kitsim::Features(part_)[1].status, PRO_FEAT_SUPPRESSED);
    // flag is 1 from before, so the 0 below proves that the query writes its answer for an
    // ordinary model too.
    ASSERT_EQ(ProMdlIsVariantfeatMdl(part_, &flag), PRO_TK_NO_ERROR);
    EXPECT_EQ(flag, 0) << "a model of the session is no variant model";
}

TEST_F(KitAnswers, FreesTakeTheAddressAndNullIt) {
    ProVerstamp stamp = nullptr;
    char* text = nullptr;
    ASSERT_EQ(ProMdlVerstampGet(part_, &stamp), PRO_TK_NO_ERROR);
    ASSERT_EQ(ProVerstampStringGet(stamp, &text), PRO_TK_NO_ERROR);
    // The stamp and its text are separate allocations, and each needs its own free.
    EXPECT_EQ(kitsim::LiveAllocations(), 2);
    // Copies of both addresses, taken before the frees null the originals, for the attempts to
    // free them twice.
    char* const textCopy = text;
    ProVerstamp const stampCopy = stamp;
    // The rows build on each other and must stay in this order: the text goes first (2 live down
    // to 1), a refused free leaves the count alone, and the stamp brings it to 0. Passing the
    // stamp as text must be refused without releasing it, or the stamp's own row would fail.
    struct Case {
        const char* what;
        std::function<KitStatus()> call;
        KitStatus status;
        int live;   // kit allocations left afterwards
    } const cases[] = {
        {"the stamp text", [&] { return ProVerstampStringFree(&text); }, PRO_TK_NO_ERROR, 1},
        {"the text again", [&] { char* again = textCopy; return ProVerstampStringFree(&again); },
         PRO_TK_BAD_INPUTS, 1},
        {"a stamp is no text", [&] { char* wrong = reinterpret_cast<char*>(stamp); return ProVerstampStringFree(&wrong); },
         PRO_TK_BAD_INPUTS, 1},
        {"the stamp", [&] { return ProVerstampFree(&stamp); }, PRO_TK_NO_ERROR, 0},
        {"the stamp again", [&] { ProVerstamp again = stampCopy; return ProVerstampFree(&again); },
         PRO_TK_BAD_INPUTS, 0},
        {"no address", [&] { return ProVerstampFree(nullptr); }, PRO_TK_BAD_INPUTS, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(), c.status) << c.what;
        EXPECT_EQ(kitsim::LiveAllocations(), c.live) << c.what;
    }
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(stamp, nullptr);
}

// The features form a chain BASE, HOLE, ROUND, FILLET, each the parent of the next, with OTHER
// standing apart. HOLE is deleted: without clip only HOLE goes, with clip ROUND and FILLET go too,
// while its parent BASE and the unrelated OTHER stay in every case.
TEST_F(KitAnswers, WhatADeletionLeavesWithEachOption) {
    struct Case {
        const char* what;
        std::vector<int> options;
        std::vector<std::wstring> remaining;
        bool childParamsKept;
    } const cases[] = {
        {"no options: the children stay", {}, {L"BASE", L"ROUND", L"FILLET", L"OTHER"}, true},
        {"no options, named", {PRO_FEAT_DELETE_NO_OPTS}, {L"BASE", L"ROUND", L"FILLET", L"OTHER"}, true},
        {"clip: the children go, and theirs", {PRO_FEAT_DELETE_CLIP}, {L"BASE", L"OTHER"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row deletes features, so the world is rebuilt before the next one; part_ then names
        // the new part.
        SetUp();   // a fresh world
        const int base = Add(L"BASE");
        const int hole = Add(L"HOLE", PRO_FEAT_ACTIVE, {base});
        const int round = Add(L"ROUND", PRO_FEAT_ACTIVE, {hole});
        Add(L"FILLET", PRO_FEAT_ACTIVE, {round});
        Add(L"OTHER");
        kitsim::AddSurface(part_, PRO_SRF_CYL, {{0, 0, 1}}, {{0, 0, 0}}, hole);
        // Belongs to the child ROUND, so it survives exactly when ROUND does.
        kitsim::AddParam({PRO_FEATURE, round, part_}, L"R", kitsim::DoubleParam(2));
        kitsim::AddDimension(part_, hole, kitsim::DimensionSpec());
        const int nopts = static_cast<int>(c.options.size());
        // An empty option list is passed as a null pointer with count 0.
        ASSERT_EQ(ProFeatureDelete(part_, &hole, 1, nopts ? c.options.data() : nullptr, nopts), PRO_TK_NO_ERROR);
        std::vector<std::wstring> names;
        for (const kitsim::FeatureState& f : kitsim::Features(part_)) names.push_back(f.name);
        EXPECT_EQ(names, c.remaining);
        // What the deleted feature owned goes in every case; a child's own
        // parameters stay with the child.
        EXPECT_EQ(kitsim::ParamCount({PRO_FEATURE, round, part_}), c.childParamsKept ? 1 : 0);
        // The only dimension belonged to HOLE, so none may be left whatever the option.
        int dimensions = 0;
        // The lambda captures nothing, as it must convert to a plain function pointer; the counter
        // travels through the data argument. Returning success keeps the visit going.
        ProSolidDimensionVisit(part_, 0, [](ProDimension*, KitStatus, void* n) -> KitStatus {
            ++*static_cast<int*>(n);
            return PRO_TK_NO_ERROR;
        }, nullptr, &dimensions);
        EXPECT_EQ(dimensions, 0);
    }
    const int unknown = 7;
    // Taken from the part of the last row, where BASE is still present, so the refusal below is
    // due to the option and not to a missing feature.
    const int base = kitsim::FeatureIds(part_).front();
    EXPECT_EQ(ProFeatureDelete(part_, &base, 1, &unknown, 1), PRO_TK_BAD_INPUTS) << "an option not known";
}

// The caller owns both arrays and the kit adds to their end. Code that reuses them must reset the
// size first, or it will read old entries before the new ones.
TEST_F(KitAnswers, FeatureStatusListsAreAppended) {
    Add(L"A");
    Add(L"B", PRO_FEAT_SUPPRESSED);
    KitArray ids = nullptr, statuses = nullptr;
    ASSERT_EQ(KitArrayAlloc(0, static_cast<int>(sizeof(int)), 1, &ids), PRO_TK_NO_ERROR);
    ASSERT_EQ(KitArrayAlloc(0, static_cast<int>(sizeof(int)), 1, &statuses), PRO_TK_NO_ERROR);
    // Typed pointers to the same arrays. The call takes their addresses, so from here on i and s
    // are the ones to use, not ids and statuses.
    int* i = static_cast<int*>(ids);
    int* s = static_cast<int*>(statuses);
    int count = 0;
    for (int round = 1; round <= 2; ++round) {
        ASSERT_EQ(ProSolidFeatstatusGet(part_, &i, &s, &count), PRO_TK_NO_ERROR);
        // count tells how many features the solid has, not how long the array is: in the second
        // round it is still 2 while the array holds 4.
        EXPECT_EQ(count, 2) << "the solid's features";
        int size = 0;
        ASSERT_EQ(KitArraySizeGet(s, &size), PRO_TK_NO_ERROR);
        EXPECT_EQ(size, 2 * round) << "a reused array grows";
    }
    // KitArraySizeSet takes the address of a KitArray, so s goes through a temporary and is read
    // back afterwards in case the array has moved.
    KitArray a = s;
    ASSERT_EQ(KitArraySizeSet(&a, 0), PRO_TK_NO_ERROR);
    s = static_cast<int*>(a);
    ASSERT_EQ(ProSolidFeatstatusGet(part_, &i, &s, &count), PRO_TK_NO_ERROR);
    int size = 0;
    ASSERT_EQ(KitArraySizeGet(s, &size), PRO_TK_NO_ERROR);
    EXPECT_EQ(size, 2) << "unless its size was set to 0";
    // Ids and statuses follow the order of the features: A active, then B suppressed.
    EXPECT_EQ(std::vector<int>(s, s + 2), (std::vector<int>{PRO_FEAT_ACTIVE, PRO_FEAT_SUPPRESSED}));
    // Freed through the current pointers, since the first handles may no longer be valid after the
    // arrays have grown.
    KitArray freeIds = i, freeStatuses = s;
    EXPECT_EQ(KitArrayFree(&freeIds), PRO_TK_NO_ERROR);
    EXPECT_EQ(KitArrayFree(&freeStatuses), PRO_TK_NO_ERROR);
}

TEST_F(KitAnswers, RecordLayouts) {
    // Geometry data: the item type, the surface data by pointer, a plane's
    // axes and origin from the plane-data read.
    const ProSurface plane = kitsim::AddSurface(part_, PRO_SRF_PLANE, {{0, 0, 2}}, {{1, 2, 3}});
    ProGeomitemdata* data = nullptr;
    ASSERT_EQ(ProSurfacedataGet(plane, &data), PRO_TK_NO_ERROR);
    EXPECT_EQ(data->obj_type, PRO_SURFACE);
    EXPECT_EQ(data->data.p_surface_data->type, PRO_SRF_PLANE);
    ProVector e1{}, e2{}, e3{}, origin{};
    ASSERT_EQ(ProPlanedataGet(&data->data.p_surface_data->srf_shape, e1, e2, e3, origin), PRO_TK_NO_ERROR);
    // The normal comes back with its length of 2, not scaled to 1, so code that needs a direction
    // has to normalise it.
    EXPECT_EQ(std::vector<double>(e3, e3 + 3), (std::vector<double>{0, 0, 2}));
    EXPECT_EQ(std::vector<double>(origin, origin + 3), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(ProGeomitemdataFree(&data), PRO_TK_NO_ERROR);

    // Parameter owners: a model's own parameters name the model, others the
    // item.
    const int feature = Add(L"F");
    // One parameter on the model itself and one on a feature, to bring out both kinds of owner
    // record.
    kitsim::AddParam(kitsim::OwnItem(part_), L"MASS", kitsim::DoubleParam(1));
    kitsim::AddParam({PRO_FEATURE, feature, part_}, L"DEPTH", kitsim::DoubleParam(2));
    ProModelitem own{};
    ASSERT_EQ(ProMdlToModelitem(part_, &own), PRO_TK_NO_ERROR);
    const ProModelitem featureItem{PRO_FEATURE, feature, part_};
    ProParameter p{};
    ASSERT_EQ(ProParameterInit(&own, L"MASS", &p), PRO_TK_NO_ERROR);
    EXPECT_EQ(p.type, PRO_PARAMETER);
    // The owner type says which member of who is valid: model for PRM_MODEL, item for PRM_ITEM.
    // Reading the other member would misread the record.
    EXPECT_EQ(p.owner.type, PRM_MODEL);
    EXPECT_EQ(p.owner.who.model, part_);
    ASSERT_EQ(ProParameterInit(&featureItem, L"DEPTH", &p), PRO_TK_NO_ERROR);
    EXPECT_EQ(p.owner.type, PRM_ITEM);
    EXPECT_EQ(p.owner.who.item.type, PRO_FEATURE);
    EXPECT_EQ(p.owner.who.item.id, feature);
    ProParamvalue value{};
    EXPECT_EQ(ProParameterValueGet(&p, &value), PRO_TK_NO_ERROR);
    // Neither PRM_MODEL nor PRM_ITEM. The value was read through this same record just before, so
    // the refusal comes from the owner type alone.
    p.owner.type = 7;
    EXPECT_EQ(ProParameterValueGet(&p, &value), PRO_TK_BAD_INPUTS) << "an owner of no known kind";

    // Model data: the second number is the subclass.
    kitsim::SetModelSubtype(part_, 4);
    ProMdldata md{};
    ASSERT_EQ(ProMdldataGet(part_, &md), PRO_TK_NO_ERROR);
    EXPECT_EQ(md.subclass, 4);
    // A subtype of -1 stands for none and is reported as subclass 0; md still holds 4 from the
    // read before, so the 0 must have been written.
    kitsim::SetModelSubtype(part_, -1);
    ASSERT_EQ(ProMdldataGet(part_, &md), PRO_TK_NO_ERROR);
    EXPECT_EQ(md.subclass, 0) << "no subtype";
}

}  // namespace
