// The stand-in at scale: lookups by name and identifier stay right across
// changes of the model, visits survive callbacks that change the list they
// walk, and the cost of one request does not grow with the model.
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "support.h"

namespace {

class KitScale : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        session_ = testsupport::AttachClient();
        part_ = kitsim::AddModel(session_, L"BLOCK", PRO_MDL_PART);
    }

    int AddNamedFeature(const std::wstring& name) {
        kitsim::FeatureSpec desc;
        desc.type = PRO_FEAT_PROTRUSION;
        desc.name = name;
        return kitsim::AddFeature(part_, desc);
    }

    int session_ = 0;
    ProMdl part_ = nullptr;
};

// Returns the item itself so that a check can read `.id` in the same expression. The item says
// nothing about failure; for that the caller reads `status`, which each call overwrites.
ProModelitem ByName(ProMdl model, int type, const wchar_t* name, KitStatus& status) {
    ProModelitem item{};
    status = ProModelitemByNameInit(model, type, name, &item);
    return item;
}

TEST_F(KitScale, LookupsFollowRenamesAndDeletions) {
    std::vector<int> ids;
    // `ids[i]` belongs to the feature named F followed by i, a pairing that the checks below rely
    // on.
    for (int i = 0; i < 50; ++i) ids.push_back(AddNamedFeature(L"F" + std::to_wstring(i)));
    KitStatus st = PRO_TK_NO_ERROR;
    EXPECT_EQ(ByName(part_, PRO_FEATURE, L"F7", st).id, ids[7]);
    EXPECT_EQ(st, PRO_TK_NO_ERROR);

    // A renamed feature is found by its new name only.
    ProModelitem f7{PRO_FEATURE, ids[7], part_};
    ASSERT_EQ(ProModelitemNameSet(&f7, L"SEVEN"), PRO_TK_NO_ERROR);
    ByName(part_, PRO_FEATURE, L"F7", st);
    EXPECT_EQ(st, PRO_TK_E_NOT_FOUND);
    EXPECT_EQ(ByName(part_, PRO_FEATURE, L"SEVEN", st).id, ids[7]);
    EXPECT_EQ(ProModelitemNameSet(&f7, L"F8"), PRO_TK_E_IN_USE) << "another feature's name";

    // Deleted features are gone; those behind them are still found.
    const int option = 0;
    ASSERT_EQ(ProFeatureDelete(part_, &ids[3], 1, &option, 1), PRO_TK_NO_ERROR);
    ProFeature feature{};
    EXPECT_EQ(ProFeatureInit(part_, ids[3], &feature), PRO_TK_E_NOT_FOUND);
    // One feature before the deleted one, the one right behind it and the last. An index that kept
    // old positions would be off by one for 4 and 49 but still right for 0.
    for (int i : {0, 4, 49}) {
        int status = -99;
        ProFeature f{PRO_FEATURE, ids[static_cast<std::size_t>(i)], part_};
        EXPECT_EQ(ProFeatureStatusGet(&f, &status), PRO_TK_NO_ERROR) << i;
        EXPECT_EQ(ByName(part_, PRO_FEATURE, (L"F" + std::to_wstring(i)).c_str(), st).id,
                  ids[static_cast<std::size_t>(i)]);
    }

    // Parameters: a deleted one is missing, a new one of the same name found.
    ProModelitem own{};
    ASSERT_EQ(ProMdlToModelitem(part_, &own), PRO_TK_NO_ERROR);
    ProParamvalue value{};
    value.type = PRO_PARAM_DOUBLE;
    value.value.d_val = 1;
    ProParameter p{};
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(ProParameterCreate(&own, (L"P" + std::to_wstring(i)).c_str(), &value, &p),
                  PRO_TK_NO_ERROR);
    // Also points `p` at P5 for the deletion; after the loop it still stood for P19, the last one
    // created.
    ASSERT_EQ(ProParameterInit(&own, L"p5", &p), PRO_TK_NO_ERROR) << "names regardless of case";
    ASSERT_EQ(ProParameterDelete(&p), PRO_TK_NO_ERROR);
    EXPECT_EQ(ProParameterInit(&own, L"P5", &p), PRO_TK_E_NOT_FOUND);
    EXPECT_EQ(ProParameterInit(&own, L"P19", &p), PRO_TK_NO_ERROR);
    // The old P5 held 1. Reading 2 below proves that the lookup reaches the new parameter and not
    // a leftover of the deleted one.
    value.value.d_val = 2;
    ASSERT_EQ(ProParameterCreate(&own, L"P5", &value, &p), PRO_TK_NO_ERROR);
    ProParamvalue read{};
    ASSERT_EQ(ProParameterInit(&own, L"P5", &p), PRO_TK_NO_ERROR);
    ASSERT_EQ(ProParameterValueGet(&p, &read), PRO_TK_NO_ERROR);
    EXPECT_EQ(read.value.d_val, 2);

    // Models: renamed, erased.
    ProMdl other = kitsim::AddModel(session_, L"OTHER", PRO_MDL_PART);
    // Renaming keeps the handle: the new name, in lower case here, leads to the same `other`, and
    // the old name to nothing.
    ASSERT_EQ(ProMdlRename(other, L"THIRD"), PRO_TK_NO_ERROR);
    ProMdl found = nullptr;
    EXPECT_EQ(ProMdlInit(L"OTHER", PRO_MDL_PART, &found), PRO_TK_E_NOT_FOUND);
    ASSERT_EQ(ProMdlInit(L"third", PRO_MDL_PART, &found), PRO_TK_NO_ERROR);
    EXPECT_EQ(found, other);
    ASSERT_EQ(ProMdlErase(other), PRO_TK_NO_ERROR);
    EXPECT_EQ(ProMdlInit(L"THIRD", PRO_MDL_PART, &found), PRO_TK_E_NOT_FOUND);
}

// A visit walks the live list: an action that deletes features does not
// disturb it, and one that erases the model ends it.
struct DeletingVisit {
    ProMdl part = nullptr;
    std::vector<int> deleteAt;   // ids whose visit deletes the feature after them
    // Identifiers in the order visited, including those of features deleted during their own
    // visit.
    std::vector<int> seen;
    bool eraseModel = false;
};

// The visit action. It notes the identifier first, then changes the list being walked. It returns
// PRO_TK_NO_ERROR even after erasing the model, so the visit must notice by itself that nothing is
// left to walk.
KitStatus DeleteNext(ProFeature* feature, KitStatus, void* data) {
    auto* d = static_cast<DeletingVisit*>(data);
    d->seen.push_back(feature->id);
    if (std::find(d->deleteAt.begin(), d->deleteAt.end(), feature->id) != d->deleteAt.end()) {
        // Takes the next feature to be the one with the next identifier, which holds only while
        // identifiers run without gaps; the test asserts this for the first two.
        const int next = feature->id + 1;
        const int option = 0;
        ProFeatureDelete(d->part, &next, 1, &option, 1);
        ProFeatureDelete(d->part, &feature->id, 1, &option, 1);   // and itself
    }
    if (d->eraseModel) ProMdlErase(d->part);
    return PRO_TK_NO_ERROR;
}

TEST_F(KitScale, VisitsWalkTheListAsItChanges) {
    std::vector<int> ids;
    for (int i = 0; i < 6; ++i) ids.push_back(AddNamedFeature(L"F" + std::to_wstring(i)));
    ASSERT_EQ(ids[1], ids[0] + 1) << "the test deletes by the next identifier";
    DeletingVisit d;
    d.part = part_;
    d.deleteAt = {ids[1], ids[4]};
    EXPECT_EQ(ProSolidFeatVisit(part_, &DeleteNext, nullptr, &d), PRO_TK_NO_ERROR);
    // F1 deletes F2 and itself, so the visit goes on with F3; F4 does the same to F5 and is the
    // last. F2 and F5 are never seen, and F0 and F3 remain.
    EXPECT_EQ(d.seen, (std::vector<int>{ids[0], ids[1], ids[3], ids[4]}));
    EXPECT_EQ(kitsim::FeatureIds(part_), (std::vector<int>{ids[0], ids[3]}));

    DeletingVisit erasing;
    erasing.part = part_;
    erasing.eraseModel = true;
    EXPECT_EQ(ProSolidFeatVisit(part_, &DeleteNext, nullptr, &erasing), PRO_TK_NO_ERROR);
    // F3 was still in the list, but the model went during the visit of F0, so there is no second
    // call.
    EXPECT_EQ(erasing.seen, (std::vector<int>{ids[0]}));
}

// The best time of a few runs of `request` repeated `n` times, in seconds.
double BestTime(int n, const std::function<void()>& request) {
    // Larger than any real run, so the first one replaces it. The smallest time is kept because
    // interruptions by other work only ever make a run longer.
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        // A steady clock is never set back or forward, so the difference is a true duration.
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < n; ++i) request();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

// One request against a model of 10 and of 10,000 elements: a walk of the
// elements would cost a thousand times more at the larger size; an index a
// small factor at most (caches). The bound is loose on purpose.
TEST_F(KitScale, ARequestCostsTheSameWhateverTheModelHolds) {
    kitsim::SetJournal(false);
    struct Figures {
        const char* what;
        double small = 0;
        double large = 0;
    };
    std::vector<Figures> figures;
    const int kRequests = 400;
    for (int size : {10, 10000}) {
        ProMdl part = kitsim::AddModel(session_, L"SCALE" + std::to_wstring(size), PRO_MDL_PART);
        ProModelitem own{};
        ASSERT_EQ(ProMdlToModelitem(part, &own), PRO_TK_NO_ERROR);
        int lastFeature = 0;
        ProDimension lastDim{};
        ProLayer lastLayer{};
        ProRelset lastSet{};
        for (int i = 0; i < size; ++i) {
            const std::wstring n = std::to_wstring(i);
            kitsim::AddParam(own, L"PARAM_" + n, kitsim::DoubleParam(i));
            kitsim::FeatureSpec desc;
            desc.type = PRO_FEAT_PROTRUSION;
            desc.name = L"FEAT_" + n;
            lastFeature = kitsim::AddFeature(part, desc);
            kitsim::DimensionSpec dim;
            dim.symbol = L"d" + n;
            lastDim = kitsim::AddDimension(part, lastFeature, dim);
            lastLayer = kitsim::AddLayer(session_, part, L"LAYER_" + n, PRO_LAYER_DISPLAY_NORMAL);
            lastSet = kitsim::AddRelset(part, kitsim::RelsetOwner::Feature, {L"a = 1"}, lastFeature);
            kitsim::AddModel(session_, L"M" + std::to_wstring(size) + L"_" + n, PRO_MDL_PART);
        }
        const std::wstring lastParam = L"PARAM_" + std::to_wstring(size - 1);
        const std::wstring lastName = L"FEAT_" + std::to_wstring(size - 1);
        const std::wstring lastModel = L"M" + std::to_wstring(size) + L"_" + std::to_wstring(size - 1);
        ProParameter p{};
        ProName name{};
        int status = 0;
        ProModelitem item{};
        ProMdl model = nullptr;
        ProModelitem setOwner{};
        ProFeature feature{PRO_FEATURE, lastFeature, part};
        const std::vector<std::pair<const char*, std::function<void()>>> requests = {
            {"ProParameterInit", [&] { ProParameterInit(&own, lastParam.c_str(), &p); }},
            {"ProParameterInit (missing)", [&] { ProParameterInit(&own, L"NONE", &p); }},
            {"ProFeatureStatusGet", [&] { ProFeatureStatusGet(&feature, &status); }},
            {"ProModelitemNameGet (feature)", [&] { ProModelitemNameGet(&feature, name); }},
            {"ProModelitemByNameInit (feature)",
             [&] { ProModelitemByNameInit(part, PRO_FEATURE, lastName.c_str(), &item); }},
            {"ProDimensionSymbolGet", [&] { ProDimensionSymbolGet(&lastDim, name); }},
            {"ProModelitemNameGet (layer)", [&] { ProModelitemNameGet(&lastLayer, name); }},
            {"ProRelsetToModelitem", [&] { ProRelsetToModelitem(&lastSet, &setOwner); }},
            {"ProMdlInit", [&] { ProMdlInit(lastModel.c_str(), PRO_MDL_PART, &model); }},
        };
        if (figures.empty())
            for (const auto& r : requests) figures.push_back({r.first});
        for (std::size_t i = 0; i < requests.size(); ++i) {
            requests[i].second();   // builds what the request needs once
            const double t = BestTime(kRequests, requests[i].second);
            (size == 10 ? figures[i].small : figures[i].large) = t;
        }
    }
    for (const Figures& f : figures)
        EXPECT_LT(f.large, 20 * f.small + 1e-4) << f.what << ": " << f.small / kRequests * 1e9
                                               << " ns at 10 elements, " << f.large / kRequests * 1e9
                                               << " ns at 10,000";
}

// The requests a review found growing with the model, against a model of
// 10 and of 10,000 elements: a curve item's data by identifier (the curve
// items of the features, looked up without walking them) and a parameter
// deleted from the end of its owner's list with the new last one looked up
// (the other parameters keep their places). Each stays within twice its
// cost at 10 (a little absolute slack for the timer).
TEST_F(KitScale, CurveItemsAndParameterDeletesCostTheSameWhateverTheModelHolds) {
    kitsim::SetJournal(false);
    const int kRequests = 400;
    double curve[2] = {0, 0}, remove[2] = {0, 0};
    int at = 0;
    for (int size : {10, 10000}) {
        ProMdl part = kitsim::AddModel(session_, L"CURVES" + std::to_wstring(size), PRO_MDL_PART);
        ProModelitem own{};
        ASSERT_EQ(ProMdlToModelitem(part, &own), PRO_TK_NO_ERROR);
        int lastCurve = 0;
        for (int i = 0; i < size; ++i) {
            kitsim::FeatureSpec desc;
            desc.type = PRO_FEAT_PROTRUSION;
            const int feature = kitsim::AddFeature(part, desc);
            kitsim::CurveSpec line;
            line.end2 = {1.0 * i, 1, 0};
            lastCurve = kitsim::AddCurve(part, feature, line);
            kitsim::AddParam(own, L"PARAM_" + std::to_wstring(i), kitsim::DoubleParam(i));
        }
        const ProGeomitem item{PRO_CURVE, lastCurve, part};
        curve[at] = BestTime(kRequests, [&] {
            ProGeomitemdata* data = nullptr;
            if (ProGeomitemdataGet(&item, &data) == PRO_TK_NO_ERROR) ProGeomitemdataFree(&data);
        });
        // Parameters to delete from the end, 5 runs of kRequests.
        for (int i = 0; i < 5 * kRequests + 1; ++i)
            kitsim::AddParam(own, L"EXTRA_" + std::to_wstring(i), kitsim::DoubleParam(i));
        int next = 5 * kRequests;
        ProParameter last{};
        ASSERT_EQ(ProParameterInit(&own, (L"EXTRA_" + std::to_wstring(next)).c_str(), &last), PRO_TK_NO_ERROR);
        remove[at] = BestTime(kRequests, [&] {
            ProParameterDelete(&last);
            --next;
            ProParameterInit(&own, (L"EXTRA_" + std::to_wstring(next)).c_str(), &last);
        });
        ProParameter gone{};
        EXPECT_EQ(ProParameterInit(&own, (L"EXTRA_" + std::to_wstring(next + 1)).c_str(), &gone),
                  PRO_TK_E_NOT_FOUND);
        EXPECT_EQ(ProParameterInit(&own, (L"PARAM_" + std::to_wstring(size - 1)).c_str(), &gone),
                  PRO_TK_NO_ERROR);
        ++at;
    }
    EXPECT_LT(curve[1], 2 * curve[0] + 2e-4) << "ProGeomitemdataGet: " << curve[0] / kRequests * 1e9
                                             << " ns at 10, " << curve[1] / kRequests * 1e9 << " ns at 10,000";
    EXPECT_LT(remove[1], 2 * remove[0] + 2e-4) << "ProParameterDelete and ProParameterInit: "
                                               << remove[0] / kRequests * 1e9 << " ns at 10, "
                                               << remove[1] / kRequests * 1e9 << " ns at 10,000";
}

// A parameter deleted from the middle of its owner's list: the others are
// still found where they are, by every name, and the list keeps its order.
TEST_F(KitScale, ParametersDeletedFromTheMiddleLeaveTheOthersFound) {
    ProModelitem own{};
    ASSERT_EQ(ProMdlToModelitem(part_, &own), PRO_TK_NO_ERROR);
    for (int i = 0; i < 20; ++i) kitsim::AddParam(own, L"P" + std::to_wstring(i), kitsim::DoubleParam(i));
    ProParameter p{};
    ASSERT_EQ(ProParameterInit(&own, L"P19", &p), PRO_TK_NO_ERROR);   // the index is built
    for (const wchar_t* name : {L"P5", L"P0", L"P18"}) {
        ASSERT_EQ(ProParameterInit(&own, name, &p), PRO_TK_NO_ERROR);
        ASSERT_EQ(ProParameterDelete(&p), PRO_TK_NO_ERROR);
    }
    for (int i = 0; i < 20; ++i) {
        const bool gone = i == 5 || i == 0 || i == 18;
        EXPECT_EQ(ProParameterInit(&own, (L"P" + std::to_wstring(i)).c_str(), &p),
                  gone ? PRO_TK_E_NOT_FOUND : PRO_TK_NO_ERROR)
            << i;
    }
    kitsim::AddParam(own, L"P5", kitsim::DoubleParam(55));
    ASSERT_EQ(ProParameterInit(&own, L"P5", &p), PRO_TK_NO_ERROR);
    ProParamvalue value{};
    ASSERT_EQ(ProParameterValueGet(&p, &value), PRO_TK_NO_ERROR);
    EXPECT_EQ(value.value.d_val, 55);
}

// A tool input of P parameters: P + 7 kit calls, each costing about the
// same at 10 and at 1,000 parameters (a walk of the parameters per add
// would cost a hundred times more). Loose bound: the build is sanitized.
TEST_F(KitScale, AToolInputCostsTheSamePerCallWhateverItsParameters) {
    kitsim::SetJournal(false);
    const ProMdl mfg = kitsim::AddMfgModel(session_, L"MILL");
    ProTool tool{};
    ASSERT_EQ(ProToolInit(L"T1", mfg, &tool), PRO_TK_NO_ERROR);
    auto perCall = [&](int params) {
        std::vector<std::string> names;
        for (int i = 0; i < params; ++i) names.push_back("P" + std::to_string(i));
        const long long before = kitsim::CallCount();
        const double took = BestTime(1, [&] {
            ProToolinputPtr input = nullptr;
            ProToolinputAlloc(&input);
            ProToolinputTypeSet(input, 0);
            ProElement element = nullptr;
            ProElementAlloc(PRO_E_PARAMS, &element);
            ProParamvalue value{};
            value.type = PRO_PARAM_DOUBLE;
            for (const std::string& n : names) ProToolElemParamAdd(element, &value, n.c_str());
            ProToolinputElemAdd(input, element);
            ProTool made = tool;
            if (ProToolVerify(&tool) == PRO_TK_NO_ERROR)
                ProToolRedefine(&made, input, nullptr);
            else
                ProToolCreate(&made, input, nullptr);
            ProToolinputFree(&input);
        });
        const long long calls = (kitsim::CallCount() - before) / 5;
        EXPECT_EQ(calls, params + 7);
        return took / static_cast<double>(calls);
    };
    (void)perCall(10);   // the tool exists from here on
    const double small = perCall(10), large = perCall(1000);
    EXPECT_LT(large, 4 * small + 1e-6) << small * 1e9 << " ns per call at 10 parameters, " << large * 1e9
                                        << " ns at 1,000";
    kitsim::SetJournal(true);
}

// A row of four cells as the library writes one tip into a tool table.
kitsim::ElementSpec TableRow(int pocket) {
    auto cell = [](int number, const kitsim::ValueSpec& v) {
        return kitsim::ElementSpec::Node(PRO_E_MFG_TABLE_CELL, {kitsim::ElementSpec::Int(PRO_E_MFG_TABLE_CELL_TYPE, number),
                                                                kitsim::ElementSpec::Of(PRO_E_MFG_TABLE_CELL_VALUE, v)});
    };
    return kitsim::ElementSpec::Node(PRO_E_MFG_TABLE_ROW,
                                     {cell(1, kitsim::ValueSpec::Int(pocket)), cell(2, kitsim::ValueSpec::Wstring(L"T1")),
                                      cell(3, kitsim::ValueSpec::Int(pocket)), cell(4, kitsim::ValueSpec::Wstring(L"tip"))});
}

// A row written into a workcell whose table holds 10 and 10,000 rows: the
// copy of its tree, the table reached by one path, a row of four cells
// added, the redefinition and the copy's release. The copy shares the
// feature's tree and is made live only where the write reaches, so each
// call costs about the same at both sizes (a copy of the tree per write
// would cost a thousand times more); the writes follow one another, and
// each finds its rows there, nothing leaked. Loose bound: the build is
// sanitized.
TEST_F(KitScale, AWriteIntoLargeToolTablesCostsTheSamePerCall) {
    kitsim::SetJournal(false);
    auto perCall = [&](int rows) {
        const ProMdl mfg = kitsim::AddMfgModel(session_, L"M" + std::to_wstring(rows));
        const ProMdl solid = kitsim::MfgSolidOf(mfg);
        kitsim::WcellSpec wc;
        wc.name = L"MILL";
        wc.heads = {1};
        const int id = kitsim::AddWorkcell(mfg, wc);
        kitsim::ElementSpec tree = kitsim::FeatureTree(solid, id);
        for (kitsim::ElementSpec& e : tree.children)
            if (e.id == PRO_E_TOOL_TABLES)
                for (kitsim::ElementSpec& t : e.children.front().children)
                    if (t.id == PRO_E_MFG_TABLE)
                        for (int r = 0; r < rows; ++r) t.children.push_back(TableRow(r + 1));
        kitsim::SetFeatureTree(solid, id, tree);
        const ProFeature feature{PRO_FEATURE, id, solid};
        const ProElempathItem items[] = {{PRO_ELEM_PATH_ITEM_TYPE_ID, PRO_E_TOOL_TABLES},
                                         {PRO_ELEM_PATH_ITEM_TYPE_INDEX, 0},
                                         {PRO_ELEM_PATH_ITEM_TYPE_ID, PRO_E_MFG_TABLE}};
        const int live = kitsim::LiveAllocations();
        int written = 0;
        auto write = [&] {
            ProElement copy = nullptr, table = nullptr, row = nullptr;
            ProElempath path = nullptr;
            EXPECT_EQ(ProFeatureElemtreeCreate(&feature, &copy), PRO_TK_NO_ERROR);
            ProElempathAlloc(&path);
            ProElempathDataSet(path, items, 3);
            EXPECT_EQ(ProElemtreeElementGet(copy, path, &table), PRO_TK_NO_ERROR);
            ProElempathFree(&path);
            row = kitsim::MakeElementTree(TableRow(100 + written));
            EXPECT_EQ(ProElemtreeElementAdd(table, nullptr, row), PRO_TK_NO_ERROR);
            EXPECT_EQ(ProFeatureRedefine(nullptr, &feature, copy, nullptr, 0, nullptr), PRO_TK_NO_ERROR);
            EXPECT_EQ(ProElementFree(&copy), PRO_TK_NO_ERROR);
            ++written;
        };
        write();   // the first copy shares the tree the control gave
        const long long before = kitsim::CallCount();
        const double took = BestTime(20, write);
        const long long calls = (kitsim::CallCount() - before) / (5 * 20);
        EXPECT_EQ(calls, 8);
        EXPECT_EQ(kitsim::LiveAllocations(), live);
        const kitsim::ElementSpec after = kitsim::FeatureTree(solid, id);
        const kitsim::ElementSpec* rowsNow = nullptr;
        for (const kitsim::ElementSpec& e : after.children)
            if (e.id == PRO_E_TOOL_TABLES)
                for (const kitsim::ElementSpec& t : e.children.front().children)
                    if (t.id == PRO_E_MFG_TABLE) rowsNow = &t;
        EXPECT_TRUE(rowsNow && rowsNow->children.size() == static_cast<std::size_t>(rows + written) &&
                    rowsNow->children.back() == TableRow(100 + written - 1));
        return took / 20 / static_cast<double>(calls);
    };
    const double small = perCall(10), large = perCall(10000);
    EXPECT_LT(large, 4 * small + 2e-6) << small * 1e9 << " ns per call at 10 rows, " << large * 1e9
                                        << " ns at 10,000";
    kitsim::SetJournal(true);
}

// A copy that shares the feature's tree is still the application's own: it
// counts as every element it holds, a change to it changes nothing in the
// feature (nor in another copy) until it is redefined, a copy redefined
// while another is out or after the feature's tree was replaced stores
// what it holds, and a copy outlives the tree it was made from.
TEST_F(KitScale, SharedCopiesOfATreeStayTheApplications) {
    const ProMdl mfg = kitsim::AddMfgModel(session_, L"OWN");
    const ProMdl solid = kitsim::MfgSolidOf(mfg);
    kitsim::WcellSpec wc;
    wc.name = L"MILL";
    wc.heads = {1};
    const int id = kitsim::AddWorkcell(mfg, wc);
    kitsim::ElementSpec tree = kitsim::FeatureTree(solid, id);
    kitsim::ElementSpec* rows = nullptr;
    for (kitsim::ElementSpec& e : tree.children)
        if (e.id == PRO_E_TOOL_TABLES)
            for (kitsim::ElementSpec& t : e.children.front().children)
                if (t.id == PRO_E_MFG_TABLE) rows = &t;
    ASSERT_NE(rows, nullptr);
    for (int r = 0; r < 3; ++r) rows->children.push_back(TableRow(r + 1));
    kitsim::SetFeatureTree(solid, id, tree);
    const ProFeature feature{PRO_FEATURE, id, solid};
    const ProElempathItem items[] = {{PRO_ELEM_PATH_ITEM_TYPE_ID, PRO_E_TOOL_TABLES},
                                     {PRO_ELEM_PATH_ITEM_TYPE_INDEX, 0},
                                     {PRO_ELEM_PATH_ITEM_TYPE_ID, PRO_E_MFG_TABLE}};
    auto withRow = [&](const kitsim::ElementSpec& base, int pocket) {
        kitsim::ElementSpec out = base;
        for (kitsim::ElementSpec& e : out.children)
            if (e.id == PRO_E_TOOL_TABLES)
                for (kitsim::ElementSpec& t : e.children.front().children)
                    if (t.id == PRO_E_MFG_TABLE) t.children.push_back(TableRow(pocket));
        return out;
    };
    auto addRow = [&](ProElement copy, int pocket) {
        ProElempath path = nullptr;
        ProElement table = nullptr;
        ProElempathAlloc(&path);
        ProElempathDataSet(path, items, 3);
        ASSERT_EQ(ProElemtreeElementGet(copy, path, &table), PRO_TK_NO_ERROR);
        ProElempathFree(&path);
        ASSERT_EQ(ProElemtreeElementAdd(table, nullptr, kitsim::MakeElementTree(TableRow(pocket))), PRO_TK_NO_ERROR);
    };
    const int live = kitsim::LiveAllocations(), elements = kitsim::LiveElements();
    ProElement first = nullptr, second = nullptr;
    ASSERT_EQ(ProFeatureElemtreeCreate(&feature, &first), PRO_TK_NO_ERROR);
    const kitsim::ElementSpec described = kitsim::ElementTree(first);
    EXPECT_EQ(described, tree);
    int held = 0;
    std::function<void(const kitsim::ElementSpec&)> count = [&](const kitsim::ElementSpec& e) {
        ++held;
        for (const kitsim::ElementSpec& c : e.children) count(c);
    };
    count(tree);
    EXPECT_EQ(kitsim::LiveElements(), elements + held);
    addRow(first, 50);
    EXPECT_EQ(kitsim::FeatureTree(solid, id), tree);   // not redefined yet
    ASSERT_EQ(ProFeatureElemtreeCreate(&feature, &second), PRO_TK_NO_ERROR);
    EXPECT_EQ(kitsim::ElementTree(second), tree);
    addRow(second, 60);
    // Redefined while the other copy is out: each stores what it holds.
    ASSERT_EQ(ProFeatureRedefine(nullptr, &feature, first, nullptr, 0, nullptr), PRO_TK_NO_ERROR);
    EXPECT_EQ(kitsim::FeatureTree(solid, id), withRow(tree, 50));
    EXPECT_EQ(kitsim::ElementTree(second), withRow(tree, 60));
    ASSERT_EQ(ProFeatureRedefine(nullptr, &feature, second, nullptr, 0, nullptr), PRO_TK_NO_ERROR);
    EXPECT_EQ(kitsim::FeatureTree(solid, id), withRow(tree, 60));
    EXPECT_EQ(ProElementFree(&second), PRO_TK_NO_ERROR);
    // A copy outlives the tree it was made from, and a redefinition after
    // the tree was replaced stores what the copy holds.
    kitsim::SetFeatureTree(solid, id, tree);
    EXPECT_EQ(kitsim::ElementTree(first), withRow(tree, 50));
    addRow(first, 70);
    ASSERT_EQ(ProFeatureRedefine(nullptr, &feature, first, nullptr, 0, nullptr), PRO_TK_NO_ERROR);
    EXPECT_EQ(kitsim::FeatureTree(solid, id), withRow(withRow(tree, 50), 70));
    EXPECT_EQ(ProElementFree(&first), PRO_TK_NO_ERROR);
    // A copy of the feature's own tree, nothing else out: a row at fault
    // is refused as from a whole copy (the element reported, the feature
    // unchanged), a sound one stored.
    const kitsim::ElementSpec stored = kitsim::FeatureTree(solid, id);
    ProElement copy = nullptr;
    ASSERT_EQ(ProFeatureElemtreeCreate(&feature, &copy), PRO_TK_NO_ERROR);
    {
        kitsim::ElementSpec bad = TableRow(80);
        bad.children[1].children[0].values[0].i = 99;   // no such cell number
        ProElempath path = nullptr;
        ProElement table = nullptr;
        ProElempathAlloc(&path);
        ProElempathDataSet(path, items, 3);
        ASSERT_EQ(ProElemtreeElementGet(copy, path, &table), PRO_TK_NO_ERROR);
        ProElempathFree(&path);
        ProElement row = kitsim::MakeElementTree(bad);
        ASSERT_EQ(ProElemtreeElementAdd(table, nullptr, row), PRO_TK_NO_ERROR);
        ProErrorlist errors{};
        EXPECT_EQ(ProFeatureRedefine(nullptr, &feature, copy, nullptr, 0, &errors), PRO_TK_BAD_INPUTS);
        ASSERT_EQ(errors.error_number, 1);
        EXPECT_EQ(errors.error_list[0].err_item_id, PRO_E_MFG_TABLE_CELL_TYPE);
        EXPECT_EQ(kitsim::FeatureTree(solid, id), stored);
        ProElement removed = nullptr;
        const ProElempathItem last[] = {{PRO_ELEM_PATH_ITEM_TYPE_INDEX, 5}};
        ProElempathAlloc(&path);
        ProElempathDataSet(path, last, 1);
        ASSERT_EQ(ProElemtreeElementRemove(table, path, &removed), PRO_TK_NO_ERROR);
        ProElempathFree(&path);
        EXPECT_EQ(removed, row);
        ProElementFree(&removed);
    }
    addRow(copy, 90);
    ASSERT_EQ(ProFeatureRedefine(nullptr, &feature, copy, nullptr, 0, nullptr), PRO_TK_NO_ERROR);
    EXPECT_EQ(kitsim::FeatureTree(solid, id), withRow(stored, 90));
    EXPECT_EQ(kitsim::ElementTree(copy), withRow(stored, 90));
    EXPECT_EQ(ProElementFree(&copy), PRO_TK_NO_ERROR);
    EXPECT_EQ(kitsim::LiveAllocations(), live);
    EXPECT_EQ(kitsim::LiveElements(), elements);
}

}  // namespace
