// Zorv::CompPath: a value naming a component, and what the simulated Creo
// answers for it (model, placement, component type, flexibility).
#include <string>
#include <type_traits>
#include <vector>

#include "objects/comppath.h"
#include "objects/solid.h"
#include "plov2p/error.h"
#include "support.h"

namespace {

// The check runs at compile time: a virtual function or members with mixed access control would
// take standard layout away from the class, and this test file would no longer build.
static_assert(std::is_standard_layout<Zorv::CompPath>::value, "a plain record");

// The expected product when the bottom-up placement is multiplied by the top-down one.
const double kIdentity[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

// A record with every slot set: slot i holds 100 + i.
ProAsmcomppath Record(ProMdl owner, int depth) {
    ProAsmcomppath r{};
    r.owner = owner;
    // All slots are filled whatever the depth, so a test can tell a copied slot from an untouched
    // one: with depth 2, a slot 3 that reads 0 instead of 103 was not copied.
    for (int i = 0; i < PRO_ASMCOMPPATH_SIZE; ++i) r.comp_id_table[i] = 100 + i;
    // The depth is stored unchecked. Tests use this to make records such as depth 30 or -3, which
    // Add would never produce.
    r.table_num = depth;
    return r;
}

// Grows the path through Add, so the identifiers land in the order given and more than 25 of them
// would throw. An empty list leaves the path at its root.
Zorv::CompPath Path(ProMdl owner, const std::vector<int>& ids) {
    Zorv::CompPath p(owner);
    for (int id : ids) p.Add(id);
    return p;
}

// A session with an assembly ASM whose component 1 places the sub-assembly
// SUB and component 2 the part OTHER, and SUB whose components 1 and 2
// place the parts PIN and BOLT. Component types: ASM 1 -> 3, ASM 2 -> 7,
// SUB 1 -> 5, SUB 2 -> 6.
class Paths : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        // The session number is kept because models are added to it here and one test later stops
        // it from answering.
        session_ = testsupport::AttachClient();
        asm_ = kitsim::AddModel(session_, L"ASM", PRO_MDL_ASSEMBLY);
        sub_ = kitsim::AddModel(session_, L"SUB", PRO_MDL_ASSEMBLY);
        other_ = kitsim::AddModel(session_, L"OTHER", PRO_MDL_PART);
        pin_ = kitsim::AddModel(session_, L"PIN", PRO_MDL_PART);
        bolt_ = kitsim::AddModel(session_, L"BOLT", PRO_MDL_PART);
        // SUB sits in ASM turned by 90 degrees about z (x -> y) and moved
        // by (10, 0, 0); PIN sits in SUB moved by (0, 5, 0).
        const double turned[4][4] = {{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {10, 0, 0, 1}};
        // Rows 0 to 2 hold the component's axes and row 3 its origin, so a point is multiplied as
        // a row vector from the left. PIN's origin (0, 0, 0, 1) therefore becomes row 3, (0, 5, 0,
        // 1).
        const double moved[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 5, 0, 1}};
        // The tests write component numbers as literals, so the order of these four calls matters.
        // If a number came out differently, the fatal assertion would end the set-up and the test
        // body would not run.
        ASSERT_EQ(kitsim::AddComponent(asm_, sub_, 3, turned), 1);
        ASSERT_EQ(kitsim::AddComponent(asm_, other_, 7), 2);
        ASSERT_EQ(kitsim::AddComponent(sub_, pin_, 5, moved), 1);
        ASSERT_EQ(kitsim::AddComponent(sub_, bolt_, 6), 2);
        // Building the models must not show up in the journal: several tests count requests or
        // expect none at all.
        kitsim::ClearJournal();
    }

    int session_ = 0;
    ProMdl asm_ = nullptr, sub_ = nullptr, other_ = nullptr, pin_ = nullptr, bolt_ = nullptr;
};

// ------------------------------------------------------------ the value ----

using CompPathValue = testsupport::SimTest;

TEST_F(CompPathValue, EmptyPathAndGrowing) {
    Zorv::CompPath p;
    EXPECT_EQ(p.Depth(), 0);
    EXPECT_EQ(p.Status(), 0);
    EXPECT_EQ(p.AsmcomppathGet().owner, nullptr);
    // Slot 0 holds -1 as long as no identifier has been added; the first Add replaces it.
    EXPECT_EQ(p.AsmcomppathGet().comp_id_table[0], -1);
    EXPECT_THROW_CODE_TEXT(p.IdGetAt(0), Zorv::Error, PRO_TK_BAD_INPUTS, "Zorv::CompPath::IdGetAt");

    const int ids[] = {41, 42, 43};
    // The returned value is also the index of the slot just filled: 41 goes to index 0, 42 to 1
    // and 43 to 2.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(p.Add(ids[i]), i) << "Add answers the depth before";
    EXPECT_EQ(p.Depth(), 3);
    int table[3] = {};
    // The caller supplies the buffer and no size is passed, so it must have room for the current
    // depth, here exactly 3.
    p.IdTableGet(table);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p.IdGetAt(i), ids[i]);
        EXPECT_EQ(table[i], ids[i]);
    }
    // One index below the range, the first one not in use (equal to the depth), and the first one
    // beyond the 25-slot table.
    for (int outside : {-1, 3, 25})
        EXPECT_THROW_CODE_TEXT(p.IdGetAt(outside), Zorv::Error, PRO_TK_BAD_INPUTS,
                               "Zorv::CompPath::IdGetAt");

    // The 26th identifier is refused and the path stays as it was.
    while (p.Depth() < 25) p.Add(p.Depth());
    // Taken before the refused Add, so the comparison below covers owner, depth and all 25
    // identifiers. It says nothing about the status, which equality ignores.
    const Zorv::CompPath full = p;
    EXPECT_THROW_CODE_TEXT(p.Add(99), Zorv::Error, PRO_TK_BAD_INPUTS, "Zorv::CompPath::Add");
    EXPECT_EQ(p.Depth(), 25);
    EXPECT_TRUE(p == full);
}

TEST_F(CompPathValue, Equality) {
    // Invented addresses are enough as owners here, because the comparison needs two different
    // handle values and no live model.
    ProMdl a = reinterpret_cast<ProMdl>(0x10);
    ProMdl b = reinterpret_cast<ProMdl>(0x20);
    Zorv::CompPath withStatus = Path(a, {1, 2});
    withStatus.Status() = -4;
    // Only slots 0 and 1 are set to match; slots 2 to 24 keep 102 to 124. The path is equal to {1,
    // 2} only if the comparison stops at the depth.
    ProAsmcomppath beyond = Record(a, 2);   // slots beyond the depth differ
    beyond.comp_id_table[0] = 1;
    beyond.comp_id_table[1] = 2;
    struct Case {
        const char* what;
        Zorv::CompPath left, right;
        bool equal;
    } cases[] = {
        {"same owner and ids", Path(a, {1, 2}), Path(a, {1, 2}), true},
        {"another status", Path(a, {1, 2}), withStatus, true},
        {"other slots beyond the depth", Path(a, {1, 2}), Zorv::CompPath(beyond), true},
        {"empty paths of one root", Zorv::CompPath(a), Path(a, {}), true},
        {"another depth", Path(a, {1, 2}), Path(a, {1, 2, 3}), false},
        {"another id", Path(a, {1, 2}), Path(a, {1, 3}), false},
        {"another owner", Path(a, {1, 2}), Path(b, {1, 2}), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.left == c.right, c.equal) << c.what;
        // The sides are swapped to show that the result does not depend on which path stands on
        // the left.
        EXPECT_EQ(c.right == c.left, c.equal) << c.what;
    }
}

TEST_F(CompPathValue, AssignmentKeepsTheTargetsStatus) {
    ProMdl a = reinterpret_cast<ProMdl>(0x10);
    Zorv::CompPath source = Path(a, {4, 5});
    source.Status() = -11;
    Zorv::CompPath target;
    target.Status() = -4;
    target = source;
    EXPECT_TRUE(target == source);
    EXPECT_EQ(target.Owner(), a);
    EXPECT_EQ(target.IdGetAt(1), 5);
    EXPECT_EQ(target.Status(), -4);
    const auto& self = target;   // assigned to itself
    target = self;   // nothing happens
    EXPECT_TRUE(target == source);
    // A copy is a copy of all four fields.
    EXPECT_EQ(Zorv::CompPath(source).Status(), -11);
}

TEST_F(CompPathValue, FromKitRecords) {
    ProMdl a = reinterpret_cast<ProMdl>(0x10);
    // Depth 2: ids[0], ids[1] and the entry after them are copied.
    const ProAsmcomppath two = Zorv::CompPath(Record(a, 2)).AsmcomppathGet();
    EXPECT_EQ(two.owner, a);
    EXPECT_EQ(two.table_num, 2);
    // The record held 103 in slot 3, so the 0 shows that copying ended after depth + 1 entries and
    // the remaining slots were zeroed.
    const int expected[] = {100, 101, 102, 0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(two.comp_id_table[i], expected[i]) << i;

    // A depth over the table copies its 25 slots and never reads past them.
    Zorv::CompPath deep{Record(a, 30)};
    // The depth is kept as given and not cut to 25, so code that loops up to Depth() can run past
    // the last index IdGetAt accepts.
    EXPECT_EQ(deep.Depth(), 30);
    EXPECT_EQ(deep.IdGetAt(24), 124);
    EXPECT_THROW_CODE_TEXT(deep.IdGetAt(25), Zorv::Error, PRO_TK_BAD_INPUTS,
                           "Zorv::CompPath::IdGetAt");
    EXPECT_THROW_CODE_TEXT(deep.Add(1), Zorv::Error, PRO_TK_BAD_INPUTS, "Zorv::CompPath::Add");
    // The buffer has room for the stated depth of 30 and is filled with -7, so a write beyond slot
    // 24 would be visible.
    std::vector<int> table(30, -7);
    deep.IdTableGet(table.data());
    EXPECT_EQ(table[24], 124);
    EXPECT_EQ(table[25], -7) << "only the table's slots are copied out";
    EXPECT_TRUE(deep == Zorv::CompPath(Record(a, 30)));

    // A negative depth copies no identifier and cannot grow.
    Zorv::CompPath negative{Record(a, -3)};
    EXPECT_EQ(negative.Depth(), -3);
    // The 0 differs from the -1 of an ordinary empty path: the record's 100 was not copied, and no
    // end mark was set either.
    EXPECT_EQ(negative.AsmcomppathGet().comp_id_table[0], 0);
    EXPECT_THROW_CODE_TEXT(negative.IdGetAt(0), Zorv::Error, PRO_TK_BAD_INPUTS,
                           "Zorv::CompPath::IdGetAt");
    EXPECT_THROW_CODE_TEXT(negative.Add(1), Zorv::Error, PRO_TK_BAD_INPUTS, "Zorv::CompPath::Add");
}

TEST_F(CompPathValue, RootSetResets) {
    ProMdl a = reinterpret_cast<ProMdl>(0x10);
    ProMdl b = reinterpret_cast<ProMdl>(0x20);
    Zorv::CompPath p = Path(a, {1, 2, 3});
    p.Status() = -4;
    // RootSet changes the path itself and also returns it by value here, so both the changed
    // object and the result are checked for the same state.
    const Zorv::CompPath reset = p.RootSet(b);
    const Zorv::CompPath* const both[] = {&p, &reset};
    for (const Zorv::CompPath* q : both) {
        EXPECT_EQ(q->Owner(), b);
        EXPECT_EQ(q->Depth(), 0);
        EXPECT_EQ(q->AsmcomppathGet().comp_id_table[0], -1);
        // The reset covers owner, depth and slot 0 but not the status, so an earlier failure code
        // stays readable afterwards.
        EXPECT_EQ(q->Status(), -4);
    }
    // A Solid is accepted as root as well as a bare handle, both by RootSet and by the
    // constructor, and gives the same empty path.
    const Zorv::Solid root(a);
    EXPECT_EQ(p.RootSet(root).Owner(), a);
    EXPECT_EQ(Zorv::CompPath(root).Owner(), a);
    EXPECT_EQ(Zorv::CompPath(root).AsmcomppathGet().comp_id_table[0], -1);
}

// ------------------------------------------------------ asking Creo ----

TEST_F(Paths, TransGetIsTheTransposeOfTheKitsProduct) {
    // Identifier 1 in ASM leads to SUB and identifier 1 in SUB leads to PIN, so the result
    // combines both placements.
    Zorv::CompPath p = Path(asm_, {1, 1});
    const Zorv::Matrix m = p.TransGet();
    EXPECT_EQ(p.Status(), 0);
    // This count must be read before the direct kit call further down, which would add a second
    // entry to the journal.
    ASSERT_EQ(kitsim::CountOf("ProAsmcomppathTrfGet"), 1);
    EXPECT_EQ(kitsim::CallsOf("ProAsmcomppathTrfGet").at(0).args.at("bottom_up"), "1");

    ProAsmcomppath record = p.AsmcomppathGet();
    ProMatrix kit = {};
    ASSERT_EQ(ProAsmcomppathTrfGet(&record, 1, kit), PRO_TK_NO_ERROR);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(m.m[i][j], kit[j][i]) << i << j;
    // PIN's origin: (0, 5, 0) in SUB, turned to (-5, 0, 0) and moved by
    // (10, 0, 0) in ASM; its x axis is ASM's y axis.
    const double column3[] = {5, 0, 0, 1};
    // Axes and origin are columns after the transposition: column 0 is PIN's x axis seen from ASM,
    // column 3 its origin. SUB's turn maps (1, 0, 0) to (0, 1, 0).
    const double column0[] = {0, 1, 0, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(m.m[i][3], column3[i]) << i;
        EXPECT_DOUBLE_EQ(m.m[i][0], column0[i]) << i;
    }
    // Top-down is the inverse.
    ProMatrix down = {};
    ASSERT_EQ(ProAsmcomppathTrfGet(&record, 0, down), PRO_TK_NO_ERROR);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += kit[i][k] * down[k][j];
            // The product is summed in floating point, so it is compared with a small tolerance
            // and not for exact equality.
            EXPECT_NEAR(sum, kIdentity[i][j], 1e-12);
        }

    // The root itself: the kit answers the identity, and it is passed on.
    EXPECT_TRUE(Zorv::CompPath(asm_).TransGet().IsIdent());
    kitsim::FailCall("ProAsmcomppathTrfGet", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(p.TransGet(), Zorv::Error, PRO_TK_COMM_ERROR,
                           "Zorv::CompPath::TransGet");
    // The status is stored in the path before the exception leaves, so a caller that catches it
    // can still read the code there.
    EXPECT_EQ(p.Status(), PRO_TK_COMM_ERROR);
}

// A component number means something only within its parent. At depth 1 the parent is the root and
// needs no lookup; at depth 2 it is found by asking for the model of the path shortened by one.
// Number 2 exists in both assemblies, with type 7 in ASM and 6 in SUB, so a wrong parent would
// show.
TEST_F(Paths, TypeGetAsksTheComponentsParent) {
    struct Case {
        std::vector<int> ids;
        int type;
        std::string parentLookups;   // ProAsmcomppathMdlGet depths
    } cases[] = {
        {{2}, 7, ""},        // ASM's component 2
        {{1}, 3, ""},        // ASM's component 1 (SUB)
        {{1, 2}, 6, "1"},    // SUB's component 2, not ASM's
        {{1, 1}, 5, "1"},
    };
    for (const Case& c : cases) {
        kitsim::ClearJournal();
        Zorv::CompPath p = Path(asm_, c.ids);
        EXPECT_EQ(p.TypeGet(), c.type) << c.ids.size();
        EXPECT_EQ(p.Status(), 0);
        std::string depths;
        // Joining the depths into one string checks the number of lookups and their depth
        // together: an empty string means none, "1" means one lookup at depth 1.
        for (const auto& call : kitsim::CallsOf("ProAsmcomppathMdlGet")) depths += call.args.at("depth");
        EXPECT_EQ(depths, c.parentLookups);
        EXPECT_EQ(kitsim::CountOf("ProFeatureInit"), 1);
        // The feature asked about is the last identifier of the path, for example 2 for {1, 2}.
        EXPECT_EQ(kitsim::CallsOf("ProComponentTypeGet").at(0).args.at("id"),
                  std::to_string(c.ids.back()));
    }
}

TEST_F(Paths, TypeGetFailures) {
    // The root itself: the status field is thrown, whatever it holds.
    Zorv::CompPath root(asm_);
    EXPECT_THROW_CODE_TEXT(root.TypeGet(), Zorv::Error, 0, "Zorv::CompPath::TypeGet");
    root.Status() = PRO_TK_E_NOT_FOUND;
    EXPECT_THROW_CODE_TEXT(root.TypeGet(), Zorv::Error, PRO_TK_E_NOT_FOUND,
                           "Zorv::CompPath::TypeGet");
    // Both refusals above are decided from the depth alone, before any request goes out.
    EXPECT_TRUE(kitsim::Journal().empty());

    // An identifier that names no feature of the parent: the lookup's
    // status, and no type is asked for an unfilled record.
    Zorv::CompPath missing = Path(asm_, {1, 99});
    EXPECT_THROW_CODE_TEXT(missing.TypeGet(), Zorv::Error, PRO_TK_E_NOT_FOUND,
                           "Zorv::CompPath::TypeGet");
    EXPECT_EQ(missing.Status(), PRO_TK_E_NOT_FOUND);
    EXPECT_EQ(kitsim::CountOf("ProComponentTypeGet"), 0);

    // Listed in the order in which TypeGet depends on them: the parent model, the feature in it,
    // then the type of that feature.
    const char* const steps[] = {"ProAsmcomppathMdlGet", "ProFeatureInit", "ProComponentTypeGet"};
    for (const char* step : steps) {
        kitsim::FailCall(step, PRO_TK_GENERAL_ERROR);
        // The path needs two levels, because with a single one TypeGet skips ProAsmcomppathMdlGet
        // and the first injected failure would not be met.
        Zorv::CompPath p = Path(asm_, {1, 2});
        EXPECT_THROW_CODE_TEXT(p.TypeGet(), Zorv::Error, PRO_TK_GENERAL_ERROR,
                               "Zorv::CompPath::TypeGet");
        EXPECT_EQ(p.Status(), PRO_TK_GENERAL_ERROR) << step;
    }
}

TEST_F(Paths, IsFlexibleAndMdlGet) {
    // Component 2 is made flexible in both assemblies and component 1 in neither, so the answers
    // must follow the whole path and not just a number.
    kitsim::SetComponentFlexible(asm_, 2, true);
    kitsim::SetComponentFlexible(sub_, 2, true);
    EXPECT_TRUE(Path(asm_, {2}).IsFlexible());
    EXPECT_TRUE(Path(asm_, {1, 2}).IsFlexible());
    EXPECT_FALSE(Path(asm_, {1}).IsFlexible());
    EXPECT_FALSE(Path(asm_, {1, 1}).IsFlexible());
    // A flexible component leads to its variant model: a handle of its own,
    // the same each time, that other requests refuse.
    const ProMdl variant = Path(asm_, {2}).MdlGet().HandleGet();
    EXPECT_NE(variant, other_);
    EXPECT_EQ(Path(asm_, {2}).MdlGet().HandleGet(), variant);
    // Each flexible component has its own variant: BOLT's in SUB is not OTHER's in ASM.
    EXPECT_NE(Path(asm_, {1, 2}).MdlGet().HandleGet(), variant);
    EXPECT_TRUE(Zorv::Mdl(variant).IsFlexible());
    EXPECT_FALSE(Zorv::Mdl(other_).IsFlexible());
    EXPECT_THROW_CODE_TEXT(Zorv::Mdl(variant).NameGet(), Zorv::Error, PRO_TK_INVALID_PTR, "Zorv::Mdl::NameGet");
    // The flags must be cleared before the table of path ends below, where {2} and {1, 2} are
    // expected to lead to OTHER and BOLT themselves. Clearing them also ends the life of the
    // variant handle.
    kitsim::SetComponentFlexible(asm_, 2, false);
    kitsim::SetComponentFlexible(sub_, 2, false);
    EXPECT_FALSE(Path(asm_, {2}).IsFlexible());
    EXPECT_THROW_CODE_TEXT(Zorv::Mdl(variant).IsFlexible(), Zorv::Error, PRO_TK_INVALID_PTR, "Zorv::Mdl::IsFlexible");

    struct Case {
        std::vector<int> ids;
        ProMdl model;
    } ends[] = {{{}, asm_}, {{1}, sub_}, {{2}, other_}, {{1, 1}, pin_}, {{1, 2}, bolt_}};
    for (const Case& c : ends) EXPECT_EQ(Path(asm_, c.ids).MdlGet().HandleGet(), c.model);

    kitsim::ClearJournal();
    // The root is the owner already stored in the path, so no session is needed to answer.
    EXPECT_EQ(Path(asm_, {1, 2}).RootGet().HandleGet(), asm_);
    EXPECT_TRUE(kitsim::Journal().empty()) << "RootGet asks nothing";

    struct Failure {
        const char* what;
        Zorv::CompPath path;
        KitStatus fail;   // injected into ProAsmcomppathMdlGet, 0: none
        KitStatus status;
    } failures[] = {
        {"no such component", Path(asm_, {1, 42}), 0, PRO_TK_E_NOT_FOUND},
        {"a part has no components", Path(asm_, {2, 1}), 0, PRO_TK_E_NOT_FOUND},
        {"a depth over the table", Zorv::CompPath(Record(asm_, 30)), 0, PRO_TK_BAD_INPUTS},
        {"a negative depth", Zorv::CompPath(Record(asm_, -1)), 0, PRO_TK_BAD_INPUTS},
        {"no root", Path(nullptr, {1}), 0, PRO_TK_BAD_INPUTS},
        {"the link fails", Path(asm_, {1}), PRO_TK_COMM_ERROR, PRO_TK_COMM_ERROR},
    };
    // The loop variable is not const because MdlGet writes the status into the path, and that is
    // read back afterwards.
    for (Failure& f : failures) {
        if (f.fail) kitsim::FailCall("ProAsmcomppathMdlGet", f.fail);
        EXPECT_THROW_CODE_TEXT(f.path.MdlGet(), Zorv::Error, f.status, "Zorv::CompPath::MdlGet");
        EXPECT_EQ(f.path.Status(), f.status) << f.what;
    }
    // IsFlexible can fail in two requests, the variant query here and the model lookup below. Both
    // errors carry the name of IsFlexible, although MdlGet makes the same lookup under its own
    // name.
    kitsim::FailCall("ProMdlIsVariantfeatMdl", PRO_TK_GENERAL_ERROR);
    Zorv::CompPath p = Path(asm_, {2});
    EXPECT_THROW_CODE_TEXT(p.IsFlexible(), Zorv::Error, PRO_TK_GENERAL_ERROR,
                           "Zorv::CompPath::IsFlexible");
    kitsim::FailCall("ProAsmcomppathMdlGet", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(p.IsFlexible(), Zorv::Error, PRO_TK_COMM_ERROR,
                           "Zorv::CompPath::IsFlexible");
}

// --------------------------------------------------- the kit's answers ----

TEST_F(Paths, KitRefusals) {
    // From here on the kit functions are called directly, without CompPath, to pin down the
    // simulated answers on which the tests above rest.
    ProAsmcomppath one = Path(asm_, {1}).AsmcomppathGet();
    ProMdl model = nullptr;
    ProMatrix m = {};
    int type = 0;
    EXPECT_EQ(ProAsmcomppathMdlGet(nullptr, &model), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(ProAsmcomppathMdlGet(&one, nullptr), PRO_TK_BAD_INPUTS);
    // The direction flag is accepted as 0 or 1 in the tests above; 2 is refused and leaves the
    // zeroed matrix alone.
    EXPECT_EQ(ProAsmcomppathTrfGet(&one, 2, m), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(m[0][0], 0) << "no output on a failure";

    const ProFeature component{PRO_FEATURE, 1, asm_};
    // Differs from the record above in its type alone, so the refusal can come only from that.
    const ProFeature notAFeature{PRO_LAYER, 1, asm_};
    EXPECT_EQ(ProComponentTypeGet(&notAFeature, asm_, &type), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(ProComponentTypeGet(&component, nullptr, &type), PRO_TK_BAD_INPUTS);
    // The feature record belongs to ASM, but the lookup takes place in the model passed beside it,
    // and PIN has no such component.
    EXPECT_EQ(ProComponentTypeGet(&component, pin_, &type), PRO_TK_E_NOT_FOUND);
    // A feature that places no model is no component, and no path leads
    // through it.
    const ProFeature plain{PRO_FEATURE, kitsim::AddFeature(asm_, kitsim::FeatureSpec()), asm_};
    EXPECT_EQ(ProComponentTypeGet(&plain, asm_, &type), PRO_TK_BAD_CONTEXT);
    EXPECT_EQ(type, 0);
    // The feature does exist in ASM, yet a path through it is answered as not found, just like an
    // unknown number.
    ProAsmcomppath throughPlain = Path(asm_, {plain.id}).AsmcomppathGet();
    EXPECT_EQ(ProAsmcomppathMdlGet(&throughPlain, &model), PRO_TK_E_NOT_FOUND);

    // A placed model that is gone breaks the paths through it.
    ASSERT_EQ(ProMdlErase(sub_), PRO_TK_NO_ERROR);
    // Component 1 is still present in ASM; it is the erased SUB behind it that stops the path.
    ProAsmcomppath two = Path(asm_, {1, 1}).AsmcomppathGet();
    EXPECT_EQ(ProAsmcomppathMdlGet(&two, &model), PRO_TK_E_NOT_FOUND);

    // Requests need an answering session.
    kitsim::SetAnswering(session_, false);
    // This path and the requests below are well formed, so the communication error comes from the
    // silent session.
    EXPECT_EQ(ProAsmcomppathMdlGet(&one, &model), PRO_TK_COMM_ERROR);
    EXPECT_EQ(ProAsmcomppathTrfGet(&one, 1, m), PRO_TK_COMM_ERROR);
    EXPECT_EQ(ProComponentTypeGet(&component, asm_, &type), PRO_TK_COMM_ERROR);
    // Every request in this test that was given this pointer has failed, and none of them wrote to
    // it.
    EXPECT_EQ(model, nullptr);
}

}  // namespace
