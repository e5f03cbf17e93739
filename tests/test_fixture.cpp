// Fixture setups through the toolkit layer, against the simulated Creo
// session: creation, reading, replacing and extending their components.
#include <string>
#include <vector>

#include "mfg_support.h"
#include "plov2p/error.h"
#include "zorvtk/fixture.h"

namespace {

using kitsim::ElementSpec;
using kitsim::ValueSpec;

// Gives the tests below three components, a_, b_ and c_, in the assembly solid_. b_ and c_ are two
// components of the same CLAMP model, so a check that passes on their ids cannot be passing on the
// model alone.
class Fixtures : public testsupport::MfgTest {
protected:
    void SetUp() override {
        // The base set-up goes first, because the lines after it work on session_ and solid_,
        // which this class inherits.
        MfgTest::SetUp();
        ProMdl plate = kitsim::AddModel(session_, L"PLATE", PRO_MDL_PART);
        ProMdl clamp = kitsim::AddModel(session_, L"CLAMP", PRO_MDL_PART);
        a_ = kitsim::AddComponent(solid_, plate);
        b_ = kitsim::AddComponent(solid_, clamp);
        c_ = kitsim::AddComponent(solid_, clamp);
    }

    // Ids go in from the top level down and table_num says how many entries count. The braces zero
    // the rest of the table. The caller must not pass more ids than comp_id_table can hold.
    ProAsmcomppath Path(std::vector<int> ids) const {
        ProAsmcomppath path{};
        path.owner = solid_;
        for (std::size_t i = 0; i < ids.size(); ++i) path.comp_id_table[i] = ids[i];
        path.table_num = static_cast<int>(ids.size());
        return path;
    }
    // Puts the fixture straight into the simulated session instead of calling FixtureCreate, so
    // the tests for reading, extending and replacing do not depend on creation working. The
    // returned handle carries the new feature id and solid_ as owner.
    ProFeature Fixture(const std::vector<int>& components) {
        kitsim::FixtureSpec desc;
        desc.name = L"SETUP";
        desc.setupTime = 2.5;
        desc.components = components;
        return ProFeature{PRO_FEATURE, kitsim::AddFixture(mfg_, desc), solid_};
    }
    ElementSpec TreeOf(const ProFeature& f) const { return kitsim::FeatureTree(solid_, f.id); }
    // Works for one-level paths. A deeper path is reported as a failure by the expectation, but
    // its top-level id is still collected, so the caller's comparison runs as well.
    static std::vector<int> Ids(const std::vector<ProAsmcomppath>& paths) {
        std::vector<int> ids;
        for (const ProAsmcomppath& p : paths) {
            EXPECT_EQ(p.table_num, 1);
            ids.push_back(p.comp_id_table[0]);
        }
        return ids;
    }
    // The values of every FIXT_COMPONENTS of a tree, one list each.
    static std::vector<std::vector<int>> Lists(const ElementSpec& tree) {
        std::vector<std::vector<int>> lists;
        for (const ElementSpec& e : tree.children)
            if (e.id == PRO_E_FIXT_COMPONENTS) {
                // The inner list is opened before any value is read, so an element without values
                // shows as {{}} while a tree without the element gives {}. Likewise {{a, b}} is
                // one element with two values and {{a}, {b}} is two elements.
                lists.emplace_back();
                for (const ValueSpec& v : e.values) lists.back().push_back(v.i);
            }
        return lists;
    }

    int a_ = 0, b_ = 0, c_ = 0;
};

// The cases vary which optional parts are given. An empty or null name, an operation of 0 or -3
// and an empty path list must each leave their element out of the tree, not store a blank or zero
// in it.
TEST_F(Fixtures, CreatedTreeHoldsOnlyWhatIsGiven) {
    const struct {
        const wchar_t* name;
        int operation;
        bool components;
    } cases[] = {{L"SETUP_1", 7, true}, {L"", 7, true}, {nullptr, 0, true}, {L"SETUP_2", -3, false}};
    for (const auto& c : cases) {
        std::vector<ProAsmcomppath> paths;
        if (c.components) paths = {Path({a_, 99, 98}), Path({b_})};   // three levels: its top-level id
        const ProFeature f = zorvtk::FixtureCreate(mfg_, c.name, paths, c.operation, 1.5);
        EXPECT_EQ(f.type, PRO_FEATURE);
        EXPECT_EQ(f.owner, solid_);
        ElementSpec want = ElementSpec::Node(
            PRO_E_FEATURE_TREE,
            {ElementSpec::Int(PRO_E_FEATURE_TYPE, PRO_FEAT_FIXSETUP), ElementSpec::Int(KIT_E_FIXTURE_FLAG, 0)});
        // The pointer is tested before it is read, since one case passes a null name.
        if (c.name && *c.name) want.children.push_back(ElementSpec::Wstring(PRO_E_FEAT_NAME, c.name));
        want.children.push_back(ElementSpec::Double(PRO_E_SETUP_TIME, 1.5));
        if (c.operation > 0) want.children.push_back(ElementSpec::Int(PRO_E_OPERATION, c.operation));
        if (c.components)
            want.children.push_back(ElementSpec::Multi(PRO_E_FIXT_COMPONENTS, {ValueSpec::Int(a_), ValueSpec::Int(b_)}));
        EXPECT_EQ(TreeOf(f), want);
        // Reading back gives one-level paths, so the path {a_, 99, 98} returns as a_ alone.
        EXPECT_EQ(Ids(zorvtk::FixtureComponentsGet(f)), c.components ? std::vector<int>({a_, b_}) : std::vector<int>());
    }
}

// Each of the four calls is made to fail in turn. Its code must reach the caller, and no element
// may have been allocated by then, which pins the placement work to before the tree is built.
TEST_F(Fixtures, CreationChecksItsPlacementBeforeBuilding) {
    for (const char* fn : {"ProMfgAssemGet", "ProMdlIdGet", "ProModelitemInit", "ProSelectionAlloc"}) {
        // Emptied on each pass so that the count of ProElementAlloc covers this attempt only.
        kitsim::ClearJournal();
        kitsim::FailCall(fn, PRO_TK_GENERAL_ERROR);
        EXPECT_THROW_CODE_TEXT(zorvtk::FixtureCreate(mfg_, L"F", {Path({a_})}, 0, 1), zorvtk::Error,
                               PRO_TK_GENERAL_ERROR, "");
        EXPECT_EQ(kitsim::CountOf("ProElementAlloc"), 0) << fn;
    }
    // This failure comes from the creation call itself, and its code must pass through unchanged
    // too.
    kitsim::FailCall("ProFeatureCreate", PRO_TK_BAD_INPUTS);
    EXPECT_THROW_CODE_TEXT(zorvtk::FixtureCreate(mfg_, L"F", {Path({a_})}, 0, 1), zorvtk::Error, PRO_TK_BAD_INPUTS,
                           "");
    // A component that is not directly in the manufacturing assembly.
    EXPECT_THROW_CODE_TEXT(zorvtk::FixtureCreate(mfg_, L"F", {Path({4711})}, 0, 1), zorvtk::Error,
                           PRO_TK_BAD_INPUTS, "");
}

TEST_F(Fixtures, ExtendingSendsFormerThenNewIdsAsOneList) {
    const ProFeature f = Fixture({a_, b_});
    // The vector is both input and output: it holds one path before the call and three after it.
    // The two-level path shows that the tree gets only the top-level id while the caller keeps the
    // full path.
    std::vector<ProAsmcomppath> given = {Path({c_, 5})};
    // Keeps the macro count below to the extension alone.
    kitsim::ClearJournal();
    const std::vector<ProAsmcomppath> result = zorvtk::FixtureComponentsAdd(f, given);
    EXPECT_EQ(Lists(TreeOf(f)), std::vector<std::vector<int>>({{a_, b_, c_}}));
    EXPECT_EQ(Ids(zorvtk::FixtureComponentsGet(f)), std::vector<int>({a_, b_, c_}));
    ASSERT_EQ(result.size(), 3u);
    // The two orders differ. The tree holds the former ids first, a_, b_, c_, whereas the returned
    // paths start with the given one, c_, a_, b_.
    EXPECT_EQ(result[0].comp_id_table[0], c_);
    EXPECT_EQ(result[0].table_num, 2);   // the given path as given
    EXPECT_EQ(std::vector<int>({result[1].comp_id_table[0], result[2].comp_id_table[0]}), std::vector<int>({a_, b_}));
    EXPECT_EQ(result[1].owner, solid_);
    EXPECT_EQ(given.size(), 3u);
    EXPECT_EQ(kitsim::CountOf("ProMacroLoad"), 2);
    EXPECT_EQ(kitsim::MacrosRun(session_), std::vector<std::wstring>({L"#SUSPEND ALL;", L"#SUSPEND ALL;"}));
    // Both loaded macros have run, so none may remain waiting in the session.
    EXPECT_TRUE(kitsim::Macros(session_).empty());

    // A fixture without components gains the given ones.
    const ProFeature empty = Fixture({});
    std::vector<ProAsmcomppath> one = {Path({b_})};
    EXPECT_EQ(Ids(zorvtk::FixtureComponentsAdd(empty, one)), std::vector<int>({b_}));
    EXPECT_EQ(Lists(TreeOf(empty)), std::vector<std::vector<int>>({{b_}}));
}

TEST_F(Fixtures, ReplacingPutsOneListInPlaceOfTheOld) {
    const ProFeature f = Fixture({a_, b_});
    // The result names c_ alone: unlike extending, replacing does not carry the former a_ and b_
    // into the answer.
    EXPECT_EQ(Ids(zorvtk::FixtureComponentsSet(f, {Path({c_})})), std::vector<int>({c_}));
    EXPECT_EQ(Lists(TreeOf(f)), std::vector<std::vector<int>>({{c_}}));
    // An empty list redefines with the tree as read.
    const ElementSpec before = TreeOf(f);
    kitsim::ClearJournal();
    EXPECT_TRUE(zorvtk::FixtureComponentsSet(f, {}).empty());
    // An empty list is not a shortcut out: the feature is still redefined once and the macros are
    // still executed once, though the tree ends up the same.
    EXPECT_EQ(kitsim::CountOf("ProFeatureRedefine"), 1);
    EXPECT_EQ(TreeOf(f), before);
    EXPECT_EQ(kitsim::CountOf("ProMacroExecute"), 1);
}

TEST_F(Fixtures, OtherFeatureTypesAreRefusedBeforeAnyTreeRead) {
    kitsim::FeatureSpec datum;
    datum.type = PRO_FEAT_DATUM;
    const ProFeature f{PRO_FEATURE, kitsim::AddFeature(solid_, datum), solid_};
    std::vector<ProAsmcomppath> given = {Path({a_})};
    // Cleared after the datum feature is added, so the zero count below speaks for the three
    // refused calls.
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(zorvtk::FixtureComponentsGet(f), zorvtk::Error, 0, "wrong feature type");
    EXPECT_THROW_CODE_TEXT(zorvtk::FixtureComponentsSet(f, given), zorvtk::Error, 0, "wrong feature type");
    EXPECT_THROW_CODE_TEXT(zorvtk::FixtureComponentsAdd(f, given), zorvtk::Error, 0, "wrong feature type");
    EXPECT_EQ(kitsim::CountOf("ProFeatureElemtreeCreate"), 0);
    // FixtureComponentsAdd appends former paths to its argument on success, so the size shows that
    // the refusal came before that.
    EXPECT_EQ(given.size(), 1u);
}

// Walks through the steps of an extension and of a replacement, failing one at a time. The code
// must reach the caller, and the caller's vector must keep its single path whichever step of the
// extension failed.
TEST_F(Fixtures, FailuresLeaveFixtureAndCallerVectorAsTheyWere) {
    const char* steps[] = {"ProFeatureElemtreeCreate", "ProElementValuesGet", "ProElemtreeElementRemove",
                           "ProMacroLoad", "ProFeatureRedefine", "ProMacroExecute"};
    for (const char* fn : steps) {
        const ProFeature f = Fixture({a_, b_});
        const ElementSpec before = TreeOf(f);
        std::vector<ProAsmcomppath> given = {Path({c_})};
        kitsim::FailCall(fn, PRO_TK_GENERAL_ERROR);
        EXPECT_THROW_CODE_TEXT(zorvtk::FixtureComponentsAdd(f, given), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
        EXPECT_EQ(given.size(), 1u) << fn;
        // The tree is not compared when ProMacroExecute fails. The retry test further down covers
        // the fixture that already holds the added component.
        if (std::string(fn) != "ProMacroExecute") {
            EXPECT_EQ(TreeOf(f), before) << fn;
        }
        if (std::string(fn) == "ProElementValuesGet") continue;   // replacing reads no former ids
        // Armed again so that the replacement meets the failure itself and does not rely on the
        // one set for the extension.
        kitsim::FailCall(fn, PRO_TK_GENERAL_ERROR);
        EXPECT_THROW_CODE_TEXT(zorvtk::FixtureComponentsSet(f, given), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
    }
    kitsim::FailCall("ProFeatureElemtreeCreate", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::FixtureComponentsGet(Fixture({a_})), zorvtk::Error, PRO_TK_COMM_ERROR, "");
}

// Only the lookup of FIXT_COMPONENTS answering "not found" means none: a
// "not found" from any other read of the former components is thrown
// before the fixture is touched, so an extension never drops them.
TEST_F(Fixtures, NotFoundFromAReadOtherThanTheLookupIsThrown) {
    for (const char* fn : {"ProElempathAlloc", "ProElementIsMultival", "ProElementValuesGet", "ProValueDataGet"}) {
        const ProFeature f = Fixture({a_, b_});
        const ElementSpec before = TreeOf(f);
        std::vector<ProAsmcomppath> given = {Path({c_})};
        kitsim::FailCall(fn, PRO_TK_E_NOT_FOUND);
        EXPECT_THROW_CODE_TEXT(zorvtk::FixtureComponentsAdd(f, given), zorvtk::Error, PRO_TK_E_NOT_FOUND, "");
        EXPECT_EQ(TreeOf(f), before) << fn;
        EXPECT_EQ(given.size(), 1u) << fn;
        // Armed anew for the read, which must throw the same code instead of answering with an
        // empty list.
        kitsim::FailCall(fn, PRO_TK_E_NOT_FOUND);
        EXPECT_THROW_CODE_TEXT(zorvtk::FixtureComponentsGet(f), zorvtk::Error, PRO_TK_E_NOT_FOUND, "");
    }
    // The lookup itself answering "not found": no components.
    const ProFeature f = Fixture({a_});
    // Same code as in the loop, but from the lookup call, and here it is an answer and not an
    // error.
    kitsim::FailCall("ProElemtreeElementGet", PRO_TK_E_NOT_FOUND);
    EXPECT_TRUE(zorvtk::FixtureComponentsGet(f).empty());
}

// A host that retries an extension (after a failed macro step) does not
// get the component twice: a component the fixture holds adds nothing.
TEST_F(Fixtures, ExtendingByAHeldComponentAddsNothing) {
    const ProFeature f = Fixture({a_, b_});
    std::vector<ProAsmcomppath> given = {Path({b_}), Path({c_})};
    const std::vector<ProAsmcomppath> result = zorvtk::FixtureComponentsAdd(f, given);
    EXPECT_EQ(Lists(TreeOf(f)), std::vector<std::vector<int>>({{a_, b_, c_}}));
    // Given paths come first, then the former ones not among them: given b_, c_ and former a_, b_
    // make b_, c_, a_, with b_ listed once.
    EXPECT_EQ(Ids(result), std::vector<int>({b_, c_, a_}));
    std::vector<ProAsmcomppath> again = {Path({c_})};
    (void)zorvtk::FixtureComponentsAdd(f, again);
    EXPECT_EQ(Lists(TreeOf(f)), std::vector<std::vector<int>>({{a_, b_, c_}}));
}

// Checks the simulation itself, since the tests above lean on it to reject bad trees. One tree has
// a second components element; the other names the fixture's own feature id, which is not a
// component.
TEST_F(Fixtures, StandInKeepsOnlyTreesThatHoldTogether) {
    const ProFeature f = Fixture({a_});
    const ElementSpec before = TreeOf(f);
    ElementSpec two = before;
    two.children.push_back(ElementSpec::Multi(PRO_E_FIXT_COMPONENTS, {ValueSpec::Int(b_)}));
    ElementSpec notTop = before;
    // Relies on the components element being the last child of the tree that Fixture produces.
    notTop.children.back() = ElementSpec::Multi(PRO_E_FIXT_COMPONENTS, {ValueSpec::Int(f.id)});
    for (const ElementSpec& tree : {two, notTop}) {
        ProElement live = kitsim::MakeElementTree(tree);
        const int options[] = {0};
        ProErrorlist errors{};
        EXPECT_EQ(ProFeatureRedefine(nullptr, &f, live, options, 1, &errors), PRO_TK_BAD_INPUTS);
        EXPECT_EQ(errors.error_number, 1);
        EXPECT_EQ(TreeOf(f), before);
        // The element tree belongs to the test, also after the refused call, and is freed on each
        // pass.
        ProElementFree(&live);
    }
}

}  // namespace
