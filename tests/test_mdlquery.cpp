// The toolkit layer's model queries against the simulated session.
#include <cstdint>
#include <string>
#include <vector>

#include "plov2p/error.h"
#include "support.h"
#include "zorvtk/mdl.h"

namespace {

// Each test starts from one attached session that holds a part, an assembly and a manufacturing
// model, and puts the zorvtk queries to their handles. The journal is cleared as the last step of
// the set-up, so call names and counts read by a test cover only what that test did itself.
class MdlQuery : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        creo = testsupport::AttachClient();
        part = kitsim::AddModel(creo, L"BOX", PRO_MDL_PART);
        assembly = kitsim::AddModel(creo, L"CAR", PRO_MDL_ASSEMBLY);
        mfg = kitsim::AddModel(creo, L"OP10", PRO_MDL_MFG);
        kitsim::ClearJournal();
    }

    int creo = 0;
    ProMdl part = nullptr;
    ProMdl assembly = nullptr;
    ProMdl mfg = nullptr;
};

// A handle the session never issued.
ProMdl Unknown() { return reinterpret_cast<ProMdl>(static_cast<std::uintptr_t>(0x7fff0)); }

// The expected numbers pin the values behind the constants used in the set-up: 2 for the part, 1
// for the assembly and 37 for the manufacturing model. The last one must answer false to the
// assembly test.
TEST_F(MdlQuery, TypeTestsOfPartAssemblyAndManufacturingModel) {
    struct Case {
        ProMdl model;
        int type;
        bool assembly, mfg;
    };
    const Case cases[] = {{part, 2, false, false}, {assembly, 1, true, false}, {mfg, 37, false, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(zorvtk::MdlType(c.model), c.type);
        EXPECT_EQ(zorvtk::MdlIsAssembly(c.model), c.assembly);
        EXPECT_EQ(zorvtk::MdlIsMfg(c.model), c.mfg);
    }
}

// The two yes/no type tests report zorvtk::MdlType as the failing name, not their own, while the
// other queries report themselves. An unknown handle and a null one are told apart by status:
// PRO_TK_INVALID_PTR against PRO_TK_BAD_INPUTS.
TEST_F(MdlQuery, FailingQueriesThrowTheStatusWithTheirName) {
    EXPECT_THROW_CODE_TEXT(zorvtk::MdlIsAssembly(Unknown()), zorvtk::Error, PRO_TK_INVALID_PTR,
                           "zorvtk::MdlType");
    EXPECT_THROW_CODE_TEXT(zorvtk::MdlIsMfg(nullptr), zorvtk::Error, PRO_TK_BAD_INPUTS, "zorvtk::MdlType");
    EXPECT_THROW_CODE_TEXT(zorvtk::MdlNameGet(Unknown()), zorvtk::Error, PRO_TK_INVALID_PTR,
                           "zorvtk::MdlNameGet");
    EXPECT_THROW_CODE_TEXT(zorvtk::MdlIsSkeleton(Unknown()), zorvtk::Error, PRO_TK_INVALID_PTR,
                           "zorvtk::MdlIsSkeleton");
    // No subtype is an error here.
    EXPECT_THROW_CODE_TEXT(zorvtk::Mdlsubtype(part), zorvtk::Error, PRO_TK_BAD_CONTEXT,
                           "zorvtk::Mdlsubtype");
    // This stays last because answering is not switched on again: from here even the valid part
    // gives PRO_TK_COMM_ERROR.
    kitsim::SetAnswering(creo, false);
    EXPECT_THROW_CODE_TEXT(zorvtk::MdlType(part), zorvtk::Error, PRO_TK_COMM_ERROR, "zorvtk::MdlType");
}

TEST_F(MdlQuery, NameSubtypeAndSkeleton) {
    EXPECT_EQ(zorvtk::MdlNameGet(assembly), L"CAR");
    // The subtype has to be set before it is read, since a model without one throws, as the part
    // does in the test above.
    kitsim::SetModelSubtype(assembly, 6);
    EXPECT_EQ(zorvtk::Mdlsubtype(assembly), 6);
    EXPECT_FALSE(zorvtk::MdlIsSkeleton(part));
    kitsim::SetModelSkeleton(part, true);
    EXPECT_TRUE(zorvtk::MdlIsSkeleton(part));
}

TEST_F(MdlQuery, LengthUnitOfThePrincipalSystem) {
    EXPECT_EQ(zorvtk::MdlLengthUnitGet(part), "mm");
    kitsim::SetModelUnits(part, L"Inch Pound Second (IPS)", L"in");
    EXPECT_EQ(zorvtk::MdlLengthUnitGet(part), "in");
    // Two queries leave four journal entries, so the system and its unit are both fetched again
    // for the second query. A remembered unit would still have answered "mm" after the change to
    // inches.
    EXPECT_EQ(kitsim::CallNames(),
              (std::vector<std::string>{"ProMdlPrincipalunitsystemGet", "ProUnitsystemUnitGet",
                                        "ProMdlPrincipalunitsystemGet", "ProUnitsystemUnitGet"}));
}

// Unlike the other queries, this one turns a failure into an empty string instead of throwing,
// whichever of its two requests fails.
TEST_F(MdlQuery, LengthUnitOfAFailingRequestIsEmpty) {
    EXPECT_EQ(zorvtk::MdlLengthUnitGet(Unknown()), "");
    EXPECT_EQ(kitsim::CountOf("ProUnitsystemUnitGet"), 0);   // nothing read from the failed one
    kitsim::FailCall("ProUnitsystemUnitGet", PRO_TK_GENERAL_ERROR);
    EXPECT_EQ(zorvtk::MdlLengthUnitGet(part), "");
}

// The part from the set-up comes before the one added here, and the assembly created between them
// does not show up in the part list.
TEST_F(MdlQuery, SessionModelsOfOneTypeInOrder) {
    const ProMdl second = kitsim::AddModel(creo, L"LID", PRO_MDL_PART);
    EXPECT_EQ(zorvtk::SessionMdlList(PRO_MDL_PART), (std::vector<ProMdl>{part, second}));
    EXPECT_EQ(zorvtk::SessionMdlList(PRO_MDL_ASSEMBLY), (std::vector<ProMdl>{assembly}));
    // One free for each of the two listings: the array handed out by the session is released after
    // its handles are copied.
    EXPECT_EQ(kitsim::CountOf("KitArrayFree"), 2);
}

// An empty list is the answer in two cases only: the request succeeds with no model of the type,
// or it reports PRO_TK_E_NOT_FOUND. The other statuses tried here must throw, so that a broken
// connection is not mistaken for an empty session.
TEST_F(MdlQuery, SessionModelsAreNoneOnlyWhenCreoHoldsNone) {
    EXPECT_TRUE(zorvtk::SessionMdlList(PRO_MDL_DRAWING).empty());   // none of the type
    EXPECT_EQ(kitsim::CountOf("ProSessionMdlList"), 1);
    kitsim::FailCall("ProSessionMdlList", PRO_TK_E_NOT_FOUND);
    EXPECT_TRUE(zorvtk::SessionMdlList(PRO_MDL_PART).empty()) << "not found: none";
    for (KitStatus st : {PRO_TK_GENERAL_ERROR, PRO_TK_COMM_ERROR}) {
        kitsim::FailCall("ProSessionMdlList", st);
        EXPECT_THROW_CODE_TEXT(zorvtk::SessionMdlList(PRO_MDL_PART), zorvtk::Error, st,
                               "zorvtk::SessionMdlList");
    }
    kitsim::SetAnswering(creo, false);
    EXPECT_THROW_CODE_TEXT(zorvtk::SessionMdlList(PRO_MDL_PART), zorvtk::Error, PRO_TK_COMM_ERROR,
                           "zorvtk::SessionMdlList");
    // None of the calls above received an array, not even the successful one for drawings, so
    // there was nothing to free.
    EXPECT_EQ(kitsim::CountOf("KitArrayFree"), 0);
}

}  // namespace
