// Assembling and the component listings of the toolkit layer.
#include <map>
#include <string>
#include <vector>

#include "plov2p/error.h"
#include "support.h"
#include "zorvtk/asm.h"

namespace {

// Writes a handle as a decimal number, the form in which the tests expect the journal's "owner"
// argument. Both sides must use the same form, or the owner comparisons fail for equal handles.
std::string HandleText(ProMdl m) {
    return std::to_string(static_cast<long long>(reinterpret_cast<std::uintptr_t>(m)));
}

// The identifiers of a path, from the root down.
std::vector<int> Ids(const ProAsmcomppath& p) {
    // Only the first table_num entries belong to the path; the rest of the fixed-size table is
    // left out of the comparison.
    return std::vector<int>(p.comp_id_table, p.comp_id_table + p.table_num);
}

// Keeps the order of the list, so comparing the result checks the order of the walk as well as its
// content.
std::vector<std::vector<int>> AllIds(const std::vector<ProAsmcomppath>& paths) {
    std::vector<std::vector<int>> out;
    for (const auto& p : paths) out.push_back(Ids(p));
    return out;
}

// ROOT: 1 a datum, 2 SUB (assembly, type 3), 3 OTHER (part, type 7),
//       4 KIT (assembly of subtype 6, type 0), 5 NUT (part, suppressed).
// SUB:  1, 2 datums, 3 PIN (part, type 3), 4 BOLT (part, type 0).
// KIT:  1 SCREW (part, type 9).
// The datums in SUB make PIN's identifier name OTHER in ROOT, so that a
// type asked of the wrong assembly answers 7.
class Components : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        creo = testsupport::AttachClient();
        root = kitsim::AddModel(creo, L"ROOT", PRO_MDL_ASSEMBLY);
        sub = kitsim::AddModel(creo, L"SUB", PRO_MDL_ASSEMBLY);
        kit = kitsim::AddModel(creo, L"KIT", PRO_MDL_ASSEMBLY);
        kitsim::SetModelSubtype(kit, 6);
        other = kitsim::AddModel(creo, L"OTHER", PRO_MDL_PART);
        nut = kitsim::AddModel(creo, L"NUT", PRO_MDL_PART);
        pin = kitsim::AddModel(creo, L"PIN", PRO_MDL_PART);
        bolt = kitsim::AddModel(creo, L"BOLT", PRO_MDL_PART);
        screw = kitsim::AddModel(creo, L"SCREW", PRO_MDL_PART);
        kitsim::FeatureSpec datum;
        datum.type = PRO_FEAT_DATUM;
        ASSERT_EQ(kitsim::AddFeature(root, datum), 1);
        ASSERT_EQ(kitsim::AddComponent(root, sub, 3), 2);
        ASSERT_EQ(kitsim::AddComponent(root, other, 7), 3);
        ASSERT_EQ(kitsim::AddComponent(root, kit, 0), 4);
        ASSERT_EQ(kitsim::AddComponent(root, nut, 0), 5);
        kitsim::SetFeatureStatus(root, 5, PRO_FEAT_SUPPRESSED);
        ASSERT_EQ(kitsim::AddFeature(sub, datum), 1);
        ASSERT_EQ(kitsim::AddFeature(sub, datum), 2);
        ASSERT_EQ(kitsim::AddComponent(sub, pin, 3), 3);
        ASSERT_EQ(kitsim::AddComponent(sub, bolt, 0), 4);
        ASSERT_EQ(kitsim::AddComponent(kit, screw, 9), 1);
        kitsim::ClearJournal();
    }

    int creo = 0;
    ProMdl root = nullptr, sub = nullptr, kit = nullptr, other = nullptr, nut = nullptr,
           pin = nullptr, bolt = nullptr, screw = nullptr;
};

using Paths = std::vector<std::vector<int>>;

TEST_F(Components, EveryPresentComponentInPreOrderWithoutReadingNames) {
    const auto paths = zorvtk::AsmcompList(root, L".*");
    // In order these are SUB, PIN, BOLT, OTHER, KIT and SCREW: each sub-assembly comes before its
    // content. Identifier 1 is missing because it is no component, 5 because it is suppressed.
    EXPECT_EQ(AllIds(paths), (Paths{{2}, {2, 3}, {2, 4}, {3}, {4}, {4, 1}}));
    // The owner is the assembly the listing started from, also for nested paths such as {2, 3},
    // and not the sub-assembly that holds the component directly.
    for (const auto& p : paths) EXPECT_EQ(p.owner, root);
    EXPECT_EQ(kitsim::CountOf("ProMdlNameGet"), 0);
    // Each component's model is asked once.
    EXPECT_EQ(kitsim::CountOf("ProAsmcompMdlGet"), 6);
}

TEST_F(Components, ASubAssemblyThatIsNotTakenHidesItsContent) {
    // PIN sits inside SUB. The pattern does not match SUB, so the walk never enters it and PIN is
    // not found although its name matches.
    EXPECT_TRUE(zorvtk::AsmcompList(root, L"PIN").empty());
    const auto paths = zorvtk::AsmcompList(root, L"SUB|PIN");
    EXPECT_EQ(AllIds(paths), (Paths{{2}, {2, 3}}));
    // One model read per present component (ROOT's three, twice; SUB's
    // two): the filter's read serves the action too.
    EXPECT_EQ(kitsim::CountOf("ProAsmcompMdlGet"), 3 + 3 + 2);
    EXPECT_TRUE(zorvtk::AsmcompList(root, L"S").empty());   // whole names only
}

TEST_F(Components, BadPatternsAreRefusedBeforeAnyRequest) {
    try {
        (void)zorvtk::AsmcompList(root, L"[");
        // Without this line a call that returns normally would leave the try block quietly and the
        // test would pass.
        ADD_FAILURE() << "no error";
    } catch (const zorvtk::Error& e) {
        EXPECT_EQ(e.code, -1);
        // For an invalid expression only a non-empty text is required; the wording is not fixed.
        // The null pattern below has a fixed text, in both the list form and the map form.
        EXPECT_STRNE(e.text, "");
    }
    EXPECT_THROW_CODE_TEXT(zorvtk::AsmcompList(root, nullptr), zorvtk::Error, -1, "null pattern");
    EXPECT_THROW_CODE_TEXT(zorvtk::AsmcompList(root, nullptr, false), zorvtk::Error, -1, "null pattern");
    EXPECT_TRUE(kitsim::Journal().empty());
}

TEST_F(Components, ByTypeAsksTheAssemblyThatHoldsEachComponent) {
    // SUB has type 3 in ROOT and PIN has type 3 in SUB. If PIN's identifier 3 were looked up in
    // ROOT, the answer would be OTHER's 7 and {2, 3} would be missing.
    EXPECT_EQ(AllIds(zorvtk::AsmcomppathList(root, 3)), (Paths{{2}, {2, 3}}));
    std::vector<std::string> owners;
    // The journal is read before the next listings run, so it holds the type requests of this one
    // call. SCREW is not among them: KIT has type 0, is not taken, and is therefore not entered.
    for (const auto& call : kitsim::CallsOf("ProComponentTypeGet")) owners.push_back(call.args.at("owner"));
    // SUB, PIN, BOLT, OTHER, KIT: the suppressed NUT is ruled out before.
    EXPECT_EQ(owners, (std::vector<std::string>{HandleText(root), HandleText(sub), HandleText(sub),
                                                HandleText(root), HandleText(root)}));
    // BOLT also has type 0, but inside SUB, whose type 3 does not match, so only KIT is listed.
    // NUT has type 0 too and is left out as suppressed.
    EXPECT_EQ(AllIds(zorvtk::AsmcomppathList(root, 0)), (Paths{{4}}));
    EXPECT_EQ(AllIds(zorvtk::AsmcomppathList(root, 7)), (Paths{{3}}));
}

TEST_F(Components, TheMapCarriesTheOutermostSubAssemblysType) {
    // The form with a flag returns a map keyed by model and holds only the leaves: SUB and KIT are
    // walked through but get no entry. With false, a sub-assembly of subtype 6 is walked like any
    // other.
    const auto leaves = zorvtk::AsmcompList(root, L".*", false);
    ASSERT_EQ(leaves.size(), 4u);
    const struct {
        ProMdl model;
        std::vector<int> ids;
        // The type expected in the entry, which need not be the component's own: BOLT has 0 in SUB
        // but is reported with SUB's 3. A type of 0, as KIT has, counts as none, so SCREW keeps
        // its own 9.
        int type;
    } expected[] = {{pin, {2, 3}, 3}, {bolt, {2, 4}, 3}, {other, {3}, 7}, {screw, {4, 1}, 9}};
    for (const auto& e : expected) {
        // Must stop the test when the model is absent, because the next line dereferences the
        // result of find without checking it.
        ASSERT_EQ(leaves.count(e.model), 1u);
        const zorvtk::AsmcompEntry& entry = leaves.find(e.model)->second;
        EXPECT_EQ(Ids(entry.path), e.ids);
        EXPECT_EQ(entry.path.owner, root);
        EXPECT_EQ(entry.type, e.type);
    }
    // PIN's and BOLT's own types are never needed: SUB's is carried. KIT
    // carries none, so SCREW's own is asked of KIT.
    std::vector<std::string> owners;
    for (const auto& call : kitsim::CallsOf("ProComponentTypeGet")) owners.push_back(call.args.at("owner"));
    // The four requests are for SUB, OTHER and KIT in ROOT, then SCREW in KIT.
    EXPECT_EQ(owners, (std::vector<std::string>{HandleText(root), HandleText(root), HandleText(root),
                                                HandleText(kit)}));
}

TEST_F(Components, KeepingSubtype6ListsTheSubAssemblyAsOneEntry) {
    // With true, KIT is not entered: it stands in the map under its own handle with path {4} and
    // its own type 0, and SCREW disappears. The size stays 4 because one entry replaces the other.
    const auto leaves = zorvtk::AsmcompList(root, L".*", true);
    ASSERT_EQ(leaves.size(), 4u);
    EXPECT_EQ(leaves.count(screw), 0u);
    ASSERT_EQ(leaves.count(kit), 1u);
    EXPECT_EQ(Ids(leaves.find(kit)->second.path), std::vector<int>{4});
    EXPECT_EQ(leaves.find(kit)->second.type, 0);
    // Subtypes are read of sub-assemblies only.
    EXPECT_EQ(kitsim::CountOf("ProMdlSubtypeGet"), 2);
}

TEST_F(Components, AnUnreadablePropertyPassesTheComponentOverALostConnectionIsThrown) {
    // The listings by name and by type throw every failing read: no
    // component is passed over on a failure.
    kitsim::FailCall("ProFeatureTypeGet", PRO_TK_GENERAL_ERROR, 2);   // SUB's
    EXPECT_THROW_CODE_TEXT(zorvtk::AsmcompList(root, L".*"), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
    kitsim::FailCall("ProMdlTypeGet", PRO_TK_BAD_CONTEXT, 1);   // SUB's model
    EXPECT_THROW_CODE_TEXT(zorvtk::AsmcomppathList(root, 3), zorvtk::Error, PRO_TK_BAD_CONTEXT, "");
    const struct {
        const char* fn;
        int nth;
    } reads[] = {{"ProFeatureTypeGet", 1},   {"ProFeatureStatusGet", 1}, {"ProAsmcompMdlGet", 1},
                 {"ProMdlTypeGet", 1},       {"ProMdlNameGet", 1},       {"ProComponentTypeGet", 1},
                 {"ProMdlSubtypeGet", 1},    {"ProSolidFeatVisit", 1},   {"ProSolidFeatVisit", 2}};
    for (const auto& r : reads) {
        SCOPED_TRACE(r.fn);
        kitsim::FailCall(r.fn, PRO_TK_COMM_ERROR, r.nth);
        EXPECT_THROW_CODE_TEXT(zorvtk::AsmcompList(root, L"SUB|PIN|BOLT", true), zorvtk::Error,
                               PRO_TK_COMM_ERROR, "");
        kitsim::Reset();
        SetUp();
    }
}

TEST_F(Components, OnlyAFailingTopVisitIsThrown) {
    const KitStatus failing[] = {PRO_TK_GENERAL_ERROR, PRO_TK_BAD_INPUTS};
    for (KitStatus st : failing) {
        kitsim::FailCall("ProSolidFeatVisit", st);
        EXPECT_THROW_CODE_TEXT(zorvtk::AsmcomppathList(root, 0), zorvtk::Error, st, "");
    }
    // A failing visit of SUB's content is thrown too by the listing by
    // name; the listing of parts for the clearance passes it.
    kitsim::FailCall("ProSolidFeatVisit", PRO_TK_GENERAL_ERROR, 2);   // SUB's content
    EXPECT_THROW_CODE_TEXT(zorvtk::AsmcompList(root, L".*"), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
    const ProMdl empty = kitsim::AddModel(creo, L"EMPTY", PRO_MDL_ASSEMBLY);
    EXPECT_TRUE(zorvtk::AsmcomppathList(empty, 0).empty());
    EXPECT_TRUE(zorvtk::AsmcompList(empty, L".*", true).empty());
}

// A chain of 27 assemblies, each holding the next: paths hold 25
// identifiers, so the 25th level is the last listed and walked.
TEST_F(Components, NothingDeeperThan25LevelsIsListedOrWalked) {
    // A0 is the root, so A1 has a path of 1 identifier and A25 one of 25. A26 would need 26 and
    // must be left out.
    std::vector<ProMdl> chain;
    for (int i = 0; i < 27; ++i) chain.push_back(kitsim::AddModel(creo, L"A" + std::to_wstring(i), PRO_MDL_ASSEMBLY));
    for (int i = 0; i + 1 < 27; ++i) kitsim::AddComponent(chain[i], chain[i + 1], 0);
    kitsim::ClearJournal();
    const auto paths = zorvtk::AsmcompList(chain[0], L".*");
    ASSERT_EQ(paths.size(), 25u);
    EXPECT_EQ(paths.back().table_num, 25);
    // The visits are those of A0 to A24. A25 is listed, but its content could not be given a path,
    // so it is not visited.
    EXPECT_EQ(kitsim::CountOf("ProSolidFeatVisit"), 25);
    EXPECT_EQ(zorvtk::AsmcomppathList(chain[0], 0).size(), 25u);
    const auto leaves = zorvtk::AsmcompList(chain[0], L".*", false);
    // All models of the chain are assemblies, so there is no part to enter as a leaf, and the cut
    // at the depth limit must not turn A25 into one.
    EXPECT_TRUE(leaves.empty());
}

TEST_F(Components, APathLeadsToItsModel) {
    ProAsmcomppath path{root, {2, 3}, 2};
    EXPECT_EQ(zorvtk::AsmcomppathMdlGet(&path), pin);
    // SUB has no feature 99. The first step of the path still resolves, so the error comes from
    // the second.
    path.comp_id_table[1] = 99;
    EXPECT_THROW_CODE_TEXT(zorvtk::AsmcomppathMdlGet(&path), zorvtk::Error, PRO_TK_E_NOT_FOUND,
                           "zorvtk::AsmcomppathMdlGet");
}

TEST_F(Components, AssembleByMatrixPlacesANewComponent) {
    // The translation stands in the last row, so trf[3][0] and trf[3][2] must read back as 5 and
    // 7.
    const double placement[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {5, 6, 7, 1}};
    const ProAsmcomppath path = zorvtk::Assemble(sub, screw, placement);
    EXPECT_EQ(path.owner, sub);
    EXPECT_EQ(path.table_num, 1);
    // The new component is the last feature of SUB, and the returned path has just this one
    // identifier, relative to SUB and not to ROOT.
    EXPECT_EQ(path.comp_id_table[0], kitsim::FeatureIds(sub).back());
    EXPECT_EQ(zorvtk::AsmcomppathMdlGet(&path), screw);
    ProMatrix trf;
    ASSERT_EQ(ProAsmcomppathTrfGet(&path, 1, trf), PRO_TK_NO_ERROR);
    EXPECT_EQ(trf[3][0], 5);
    EXPECT_EQ(trf[3][2], 7);
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(zorvtk::Assemble(pin, screw, placement), zorvtk::Error, -8, "zorvtk::Assemble");
    // The target's type is checked before anything else is asked, so a refused part is left
    // without features.
    EXPECT_EQ(kitsim::CallNames(), std::vector<std::string>{"ProMdlTypeGet"});
    EXPECT_EQ(kitsim::FeatureIds(pin).size(), 0u);
    // A model may not hold itself.
    EXPECT_THROW_CODE_TEXT(zorvtk::Assemble(sub, root, placement), zorvtk::Error, PRO_TK_BAD_INPUTS,
                           "zorvtk::Assemble");
}

TEST_F(Components, AssembleByTreePlacesANewComponentWithOneConstraint) {
    const ProAsmcomppath path = zorvtk::Assemble(sub, screw);
    EXPECT_EQ(path.owner, sub);
    EXPECT_EQ(path.table_num, 1);
    const int id = kitsim::FeatureIds(sub).back();
    EXPECT_EQ(path.comp_id_table[0], id);
    EXPECT_EQ(zorvtk::AsmcomppathMdlGet(&path), screw);
    using kitsim::ElementSpec;
    const ElementSpec expected = ElementSpec::Node(
        PRO_E_FEATURE_TREE,
        {ElementSpec::Int(PRO_E_FEATURE_TYPE, PRO_FEAT_COMPONENT),
         ElementSpec::Of(PRO_E_COMPONENT_MODEL, kitsim::ValueSpec::Pointer(screw)),
         ElementSpec::Node(
             PRO_E_COMPONENT_CONSTRAINTS,
             {ElementSpec::Node(PRO_E_COMPONENT_CONSTRAINT, {ElementSpec::Int(PRO_E_COMPONENT_CONSTR_TYPE, 10)})})});
    EXPECT_EQ(kitsim::FeatureTree(sub, id), expected);
    EXPECT_EQ(kitsim::CallsOf("ProFeatureCreate").at(0).args.at("options"), "2");
    // Into a part: nothing is built.
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(zorvtk::Assemble(pin, screw), zorvtk::Error, -8, "zorvtk::Assemble");
    EXPECT_EQ(kitsim::CallNames(), std::vector<std::string>{"ProMdlTypeGet"});
}

// Each failing step is thrown; tree and selection are freed on every path
// (the fixture checks that nothing is left live).
TEST_F(Components, AssembleByTreeThrowsEachFailingStep) {
    const struct {
        const char* fn;
        // The error text expected for the step: empty for the steps that build the element tree,
        // the function's own name for those after it.
        const char* text;
    } steps[] = {{"ProElementAlloc", ""},          {"ProElementIntegerSet", ""},
                 {"ProElementSpecialvalueSet", ""}, {"ProElemtreeElementAdd", ""},
                 {"ProMdlToModelitem", "zorvtk::Assemble"}, {"ProSelectionAlloc", "zorvtk::Assemble"},
                 {"ProFeatureCreate", "zorvtk::Assemble"}};
    // A failure at any step must leave SUB without a new feature, even when the tree was already
    // complete.
    const std::size_t before = kitsim::FeatureIds(sub).size();
    for (const auto& s : steps) {
        SCOPED_TRACE(s.fn);
        kitsim::FailCall(s.fn, PRO_TK_GENERAL_ERROR);
        EXPECT_THROW_CODE_TEXT(zorvtk::Assemble(sub, screw), zorvtk::Error, PRO_TK_GENERAL_ERROR, s.text);
        EXPECT_EQ(kitsim::FeatureIds(sub).size(), before);
        // Checked in each round, so that a leak is reported with the name of the step that caused
        // it.
        EXPECT_EQ(kitsim::LiveAllocations(), 0);
    }
    // A model that cannot be placed: Creo refuses the tree.
    EXPECT_THROW_CODE_TEXT(zorvtk::Assemble(sub, root), zorvtk::Error, PRO_TK_BAD_INPUTS, "zorvtk::Assemble");
}

}  // namespace
