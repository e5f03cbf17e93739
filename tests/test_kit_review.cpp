// What a review of the stand-in found, tried as a hostile host would: long
// loops, broken model files, reloads after erasing, read-only files.
#include <string>
#include <vector>

#include "kit/kit.h"
#include "plov2p.h"
#include "support.h"

namespace {

class KitReview : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        session_ = testsupport::AttachClient();
    }
    int session_ = 0;
};

// The values read from a feature's tree are the stand-in's: a host loop
// that lists operations and reads each one's workcell again and again
// leaves the records it holds flat.
TEST_F(KitReview, ALongLoopOfOperationListingsHoldsNoMoreRecords) {
    const ProMdl mfg = kitsim::AddMfgModel(session_, L"MILL01");
    kitsim::WcellSpec wc;
    wc.name = L"MILL3X";
    wc.heads = {1};
    const int cell = kitsim::AddWorkcell(mfg, wc);
    for (const wchar_t* name : {L"OP010", L"OP020", L"OP030"})
        kitsim::AddOperation(mfg, kitsim::OperationSpec{name, cell, 0});
    kitsim::SetCurrentModel(session_, mfg);
    Zorv::plov2pMfg m;
    m.Current();
    kitsim::SetJournal(false);
    const auto loop = [&m] {
        m.OperList(".*");
        return m.OperList(2).WcellGet().Type();
    };
    const Zorv::plov2pWcellType type = loop();
    const int held = kitsim::HeldRecords();
    for (int i = 0; i < 100000; ++i) loop();
    EXPECT_EQ(kitsim::HeldRecords(), held);
    EXPECT_EQ(loop(), type);

    // Released when their model goes.
    EXPECT_GT(held, kitsim::LiveAllocations());
    ASSERT_EQ(ProMdlErase(mfg), PRO_TK_NO_ERROR);
    EXPECT_EQ(kitsim::HeldRecords(), kitsim::LiveAllocations());
}

// A value read again from an unchanged tree is the same record; one read
// after the tree changed is new, and the old one is gone.
TEST_F(KitReview, ValuesReadFromAFeaturesTreeAreReleasedWhenTheTreeChanges) {
    const ProMdl part = kitsim::AddModel(session_, L"BLOCK", PRO_MDL_PART);
    kitsim::FeatureSpec desc;
    desc.type = 917;
    const int id = kitsim::AddFeature(part, desc);
    ProFeature feature{PRO_FEATURE, id, part};
    ProElempath path = nullptr;
    ASSERT_EQ(ProElempathAlloc(&path), PRO_TK_NO_ERROR);
    const ProElempathItem items[] = {{PRO_ELEM_PATH_ITEM_TYPE_ID, PRO_E_FEATURE_TYPE}};
    ASSERT_EQ(ProElempathDataSet(path, items, 1), PRO_TK_NO_ERROR);
    ProValue first = nullptr, again = nullptr;
    ASSERT_EQ(ProFeatureElemValueGet(&feature, path, &first), PRO_TK_NO_ERROR);
    const int held = kitsim::HeldRecords();
    ASSERT_EQ(ProFeatureElemValueGet(&feature, path, &again), PRO_TK_NO_ERROR);
    EXPECT_EQ(again, first);
    EXPECT_EQ(kitsim::HeldRecords(), held);

    kitsim::SetFeatureTree(part, id, kitsim::FeatureTree(part, id));
    EXPECT_EQ(kitsim::HeldRecords(), held - 1) << "released with the tree it was read from";
    ProValueData data{};
    EXPECT_EQ(ProValueDataGet(first, &data), PRO_TK_BAD_INPUTS);
    ASSERT_EQ(ProFeatureElemValueGet(&feature, path, &again), PRO_TK_NO_ERROR);
    ASSERT_EQ(ProValueDataGet(again, &data), PRO_TK_NO_ERROR);
    EXPECT_EQ(data.v.i, 917);

    const int option = 0;
    ASSERT_EQ(ProFeatureDelete(part, &id, 1, &option, 1), PRO_TK_NO_ERROR);
    EXPECT_EQ(kitsim::HeldRecords(), held - 1) << "released with its feature";
    ASSERT_EQ(ProElempathFree(&path), PRO_TK_NO_ERROR);
    EXPECT_EQ(kitsim::HeldRecords(), kitsim::LiveAllocations());
}

}  // namespace
