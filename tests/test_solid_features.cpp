// Zorv::Solid's feature operations where the object itself shows what the
// exported model does not: the kept status, the list a failed listing
// leaves, and a Creo lost during a search.
#include <string>
#include <vector>

#include "objects/solid.h"
#include "plov2p/error.h"
#include "support.h"

namespace {

class SolidFeatures : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        const int session = testsupport::AttachClient();
        part = kitsim::AddModel(session, L"BRACKET", PRO_MDL_PART);
        kitsim::FeatureSpec desc;
        desc.type = PRO_FEAT_PROTRUSION;
        desc.name = L"BASE";
        base = kitsim::AddFeature(part, desc);
        desc.name = L"BOSS";
        kitsim::AddFeature(part, desc);
        solid = Zorv::Solid(part);
        kitsim::ClearJournal();
    }

    ProMdl part = nullptr;
    int base = 0;
    Zorv::Solid solid;
};

}  // namespace

TEST_F(SolidFeatures, ExistenceByIdentifierKeepsTheLookupsStatus) {
    EXPECT_FALSE(solid.FeatureExist(9999));
    EXPECT_EQ(solid.Status(), PRO_TK_E_NOT_FOUND);
    EXPECT_TRUE(solid.FeatureExist(base));
    EXPECT_EQ(solid.Status(), PRO_TK_NO_ERROR);
    // Only "not found" is no such feature: any other failing lookup is
    // thrown, never false for a feature Creo has.
    for (KitStatus st : {PRO_TK_GENERAL_ERROR, PRO_TK_COMM_ERROR}) {
        kitsim::FailCall("ProFeatureInit", st);
        EXPECT_THROW_CODE_TEXT(solid.FeatureExist(base), Zorv::Error, st, "Zorv::Solid::FeatureExist");
        EXPECT_EQ(solid.Status(), st);
    }
}

TEST_F(SolidFeatures, AListingThatFailsLeavesTheListEmpty) {
    ASSERT_EQ(solid.FeatureList(-1, ".*").size(), 2u);
    EXPECT_THROW(solid.FeatureList(-1, "("), zorvtk::Error);
    EXPECT_EQ(solid.FeatureListSize(), 0);
    // A failing request is thrown and leaves the list as it was.
    ASSERT_EQ(solid.FeatureList(-1, ".*").size(), 2u);
    kitsim::FailCall("ProFeatureStatusGet", PRO_TK_GENERAL_ERROR, 2);
    EXPECT_THROW_CODE_TEXT(solid.FeatureList(-1, ".*"), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
    EXPECT_EQ(solid.FeatureListSize(), 2);
    // A copy lists on its own.
    solid.FeatureList(-1, ".*");
    Zorv::Solid copy(solid);
    copy.FeatureList(-1, "BOSS");
    EXPECT_EQ(solid.FeatureListSize(), 2);
    EXPECT_EQ(copy.FeatureListSize(), 1);
}

TEST_F(SolidFeatures, SearchFailuresBecomeNothingFoundAndAMalformedNameToo) {
    EXPECT_THROW_CODE_TEXT(solid.FeatureFind("("), Zorv::Error, 0, "nothing found");
    // The pattern fits both BASE and BOSS, and an ambiguous name counts as not found.
    EXPECT_THROW_CODE_TEXT(solid.FeatureFind("B.*"), Zorv::Error, 0, "nothing found");
    EXPECT_FALSE(solid.FeatureExist("B.*"));
    EXPECT_EQ(solid.FeatureFind("BOSS").type, PRO_FEATURE);
    // Same ambiguity, but this operation reports PRO_TK_EMPTY rather than code 0.
    EXPECT_THROW_CODE_TEXT(solid.FeatureChildrenGet(L"B.*"), Zorv::Error, PRO_TK_EMPTY, "Feature not found");
    Zorv::Solid empty;
    EXPECT_THROW_CODE_TEXT(empty.FeatureChildrenGet(L"BASE"), Zorv::Error, PRO_TK_EMPTY,
                           "Zorv::Solid::FeatureChildrenGet");
}
