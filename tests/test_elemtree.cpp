// Element trees in the toolkit layer: the adders' kit calls and their
// failures, the readers through element paths, and values read straight
// from a feature.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kitsim/control.h"
#include "support.h"
#include "plov2p/error.h"
#include "zorvtk/elemtree.h"

namespace {

using kitsim::ElementSpec;
using kitsim::ValueSpec;

// Fixture that gives each test a connected client, a new part and that part's model item. The
// ASSERTs in SetUp are fatal, so googletest skips the test body when one of them fails, and a body
// may rely on part and own being filled.
class ElemtreeTest : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        testsupport::AttachClient();
        ASSERT_EQ(ProSolidCreate(L"CELLS", PRO_MDL_PART, &part), PRO_TK_NO_ERROR);
        // Needs the handle that the line above fills; the item stands for the part itself.
        ASSERT_EQ(ProMdlToModelitem(part, &own), PRO_TK_NO_ERROR);
    }

    // Copies the tail of the call journal from index from. The caller takes from as the journal's
    // size before the action under test, and must not clear the journal in between, or begin() +
    // from would lie past the end.
    std::vector<std::string> CallsSince(std::size_t from) const {
        std::vector<std::string> names = kitsim::CallNames();
        return std::vector<std::string>(names.begin() + static_cast<std::ptrdiff_t>(from), names.end());
    }

    ProMdl part = nullptr;
    // The item selections are made on, and also the one Adders expects to find in the selection
    // element.
    ProModelitem own{};
};

// Every adder, with the kit calls it makes and the element it appends.
struct AdderCase {
    const char* name;
    // One signature for all adders: the parent, the selection to store and the variable that
    // receives a compound's handle. They are references so that the failure test can see whether
    // an adder changed its caller's variables.
    std::function<void(ProElement&, ProSelection&, ProElement&)> add;
    // In call order. The failure test walks the same list to pick the call it breaks, so a missing
    // entry here also means a failure that is not tried.
    std::vector<std::string> calls;
    ElementSpec added;
};

// Builds the table both adder tests run through. The order matters: ElementCompoundAdd is seventh,
// which is why its element is looked up as child 6, and the eight entries are the 8 children
// expected at the end.
std::vector<AdderCase> Adders(const ProModelitem& own) {
    // The simple adders differ just in their middle call. The empty slot is filled by with, so
    // with("ProElementDoubleSet") gives ProElementAlloc, ProElementDoubleSet,
    // ProElemtreeElementAdd.
    const std::vector<std::string> plain = {"ProElementAlloc", "", "ProElemtreeElementAdd"};
    auto with = [&](const char* set) {
        // Works on a copy, so plain keeps its empty slot for the next entry.
        std::vector<std::string> calls = plain;
        calls[1] = set;
        return calls;
    };
    // Two entries show edge cases: a null string is stored as empty text, and ElementValuesAdd
    // repeats ProValueAlloc, ProValueDataSet and KitArrayInsert per value, here twice for 4 and 5,
    // around one array that is freed last.
    return {
        {"ElementIntegerAdd", [](ProElement& p, ProSelection&, ProElement&) { zorvtk::ElementIntegerAdd(p, 492, 2); },
         with("ProElementIntegerSet"), ElementSpec::Int(492, 2)},
        {"ElementStringAdd", [](ProElement& p, ProSelection&, ProElement&) { zorvtk::ElementStringAdd(p, 489, nullptr); },
         with("ProElementStringSet"), ElementSpec::String(489, "")},
        {"ElementWstringAdd",
         [](ProElement& p, ProSelection&, ProElement&) { zorvtk::ElementWstringAdd(p, 153, L"T0001 \u0416"); },
         with("ProElementWstringSet"), ElementSpec::Wstring(153, L"T0001 \u0416")},
        {"ElementDoubleAdd", [](ProElement& p, ProSelection&, ProElement&) { zorvtk::ElementDoubleAdd(p, 333, 0.25); },
         with("ProElementDoubleSet"), ElementSpec::Double(333, 0.25)},
        {"ElementSpecialvalueAdd",
         [](ProElement& p, ProSelection&, ProElement&) {
             // The address is just a number to compare with the expected element; nothing in this
             // test reads through it.
             zorvtk::ElementSpecialvalueAdd(p, 612, reinterpret_cast<void*>(0x1230));
         },
         with("ProElementSpecialvalueSet"), ElementSpec::Of(612, ValueSpec::Pointer(reinterpret_cast<void*>(0x1230)))},
        {"ElementSelectionAdd", [](ProElement& p, ProSelection& s, ProElement&) { zorvtk::ElementSelectionAdd(p, 608, s); },
         {"ProElementAlloc", "ProValueAlloc", "ProValueDataSet", "ProElementValueSet", "ProElemtreeElementAdd"},
         ElementSpec::Of(608, ValueSpec::Selection(own))},
        {"ElementCompoundAdd", [](ProElement& p, ProSelection&, ProElement& e) { zorvtk::ElementCompoundAdd(p, 510, e); },
         {"ProElementAlloc", "ProElemtreeElementAdd"}, ElementSpec::Node(510, {})},
        {"ElementValuesAdd",
         [](ProElement& p, ProSelection&, ProElement&) { zorvtk::ElementValuesAdd(p, 700, {4, 5}); },
         {"ProElementAlloc", "KitArrayAlloc", "ProValueAlloc", "ProValueDataSet", "KitArrayInsert", "ProValueAlloc",
          "ProValueDataSet", "KitArrayInsert", "ProElementValuesSet", "ProElemtreeElementAdd", "KitArrayFree"},
         ElementSpec::Multi(700, {ValueSpec::Int(4), ValueSpec::Int(5)})},
    };
}

TEST_F(ElemtreeTest, EachAdderAppendsOneElementWithItsKitCalls) {
    ProSelection selection = nullptr;
    ASSERT_EQ(ProSelectionAlloc(nullptr, &own, &selection), PRO_TK_NO_ERROR);
    // All adders append to this one root, so each comparison of the whole tree also proves that
    // the earlier siblings stayed as they were and that the new element came last.
    ProElement root = kitsim::MakeElementTree(ElementSpec::Node(PRO_E_FEATURE_TREE, {}));
    ElementSpec expected = ElementSpec::Node(PRO_E_FEATURE_TREE, {});
    ProElement compound = nullptr;
    for (const AdderCase& c : Adders(own)) {
        // The journal is not cleared between adders, so its present length marks where this
        // adder's calls begin.
        const std::size_t before = kitsim::CallNames().size();
        c.add(root, selection, compound);
        EXPECT_EQ(CallsSince(before), c.calls) << c.name;
        expected.children.push_back(c.added);
        EXPECT_EQ(kitsim::ElementTree(root), expected) << c.name;
    }
    // The compound's handle reaches the caller; adders fill it.
    ASSERT_NE(compound, nullptr);
    // Fills the compound after it was attached to root; the next check sees the new child through
    // root, so the handle refers to the element in the tree and not to a detached copy.
    zorvtk::ElementIntegerAdd(compound, 492, 1);
    EXPECT_EQ(kitsim::ElementTree(root).children.at(6), ElementSpec::Node(510, {ElementSpec::Int(492, 1)}));

    // An empty vector adds nothing at all.
    const std::size_t before = kitsim::CallNames().size();
    zorvtk::ElementValuesAdd(root, 700, {});
    EXPECT_TRUE(CallsSince(before).empty());
    // Still the eight children from the loop, one per adder.
    EXPECT_EQ(kitsim::ElementTree(root).children.size(), 8u);
    // compound gets no free of its own because its element is part of root's tree.
    ASSERT_EQ(ProElementFree(&root), PRO_TK_NO_ERROR);
    ASSERT_EQ(ProSelectionFree(&selection), PRO_TK_NO_ERROR);
}

// Breaks each listed call of each adder in turn. Whichever step fails, the adder must throw the
// kit's status, undo what it allocated and hand nothing out.
TEST_F(ElemtreeTest, AFailingAdderLeavesTheParentAndTheCallersVariablesUnchanged) {
    ProSelection selection = nullptr;
    ASSERT_EQ(ProSelectionAlloc(nullptr, &own, &selection), PRO_TK_NO_ERROR);
    // One child is already present, so an adder that damaged existing content would show up as
    // well as one that left a half-made element behind.
    const ElementSpec tree = ElementSpec::Node(PRO_E_FEATURE_TREE, {ElementSpec::Int(PRO_E_FEATURE_TYPE, 1102)});
    for (const AdderCase& c : Adders(own)) {
        for (const std::string& fn : c.calls) {
            if (fn == "KitArrayFree") continue;   // a release: nothing to mend
            // A new tree for each failure keeps one attempt from hiding or causing a difference in
            // the next.
            ProElement root = kitsim::MakeElementTree(tree);
            // The adder gets copies of the handles, so the originals remain to compare against.
            ProElement parent = root;
            ProSelection given = selection;
            ProElement compound = nullptr;
            // Counted after the tree is made, so the tree is in both counts and a difference can
            // come only from the adder.
            const int live = kitsim::LiveAllocations();
            // Armed last, once the setup is done, so that the failure meets the adder's call and
            // not one made while preparing.
            kitsim::FailCall(fn, PRO_TK_GENERAL_ERROR);
            EXPECT_THROW_CODE_TEXT(c.add(parent, given, compound), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
            EXPECT_EQ(parent, root) << c.name << " " << fn;
            EXPECT_EQ(given, selection) << c.name << " " << fn;
            // Matters for ElementCompoundAdd: when ProElemtreeElementAdd fails, the element was
            // already allocated, but its handle must not reach the caller.
            EXPECT_EQ(compound, nullptr) << c.name << " " << fn;
            EXPECT_EQ(kitsim::ElementTree(root), tree) << c.name << " " << fn;
            EXPECT_EQ(kitsim::LiveAllocations(), live) << c.name << " " << fn << ": allocations left";
            ASSERT_EQ(ProElementFree(&root), PRO_TK_NO_ERROR);
        }
    }
    ASSERT_EQ(ProSelectionFree(&selection), PRO_TK_NO_ERROR);
}

// Sample tree shared by the reader tests. The two 492 elements hold different values, 1 in the
// table and 2 below the root, so the value read tells which one a lookup found. One multivalued
// element is empty and one holds 3 and 4.
ElementSpec Lookups() {
    // 492 directly below the root and inside a table; 497 only two levels
    // down.
    return ElementSpec::Node(
        PRO_E_FEATURE_TREE,
        {ElementSpec::Node(PRO_E_MFG_TOOL_TABLE, {ElementSpec::Int(492, 1),
                                                  ElementSpec::Node(PRO_E_MFG_TABLE_CELL, {ElementSpec::Int(497, 9)})}),
         ElementSpec::Int(492, 2), ElementSpec::Wstring(153, L"T1"),
         ElementSpec::Multi(PRO_E_FIXT_COMPONENTS, {}), ElementSpec::Multi(700, {ValueSpec::Int(3), ValueSpec::Int(4)})});
}

TEST_F(ElemtreeTest, LookupsByOneOrTwoIdsFindDirectChildrenOnly) {
    ProElement root = kitsim::MakeElementTree(Lookups());
    // Gives 2 although the table, with its own 492, comes first in the tree: a lookup by one id
    // does not descend into children.
    EXPECT_EQ(zorvtk::ElemtreeValueGet(root, 492).v.i, 2);
    EXPECT_EQ(zorvtk::ElemtreeValueGet(root, PRO_E_MFG_TOOL_TABLE, 492).v.i, 1);
    EXPECT_STREQ(zorvtk::ElemtreeValueGet(root, 153).v.w, L"T1");
    // 497 sits in the cell inside the table, so the path table, 497 skips a level and must fail
    // instead of searching deeper.
    EXPECT_THROW_CODE_TEXT(zorvtk::ElemtreeElementGet(root, PRO_E_MFG_TOOL_TABLE, 497), zorvtk::Error,
                           PRO_TK_E_NOT_FOUND, "");
    EXPECT_THROW_CODE_TEXT(zorvtk::ElemtreeElementGet(root, 497), zorvtk::Error, PRO_TK_E_NOT_FOUND, "");

    const ProElement table = zorvtk::ElemtreeElementGet(root, PRO_E_MFG_TOOL_TABLE);
    EXPECT_TRUE(zorvtk::ElementIsCompound(table));
    EXPECT_FALSE(zorvtk::ElementIsArray(table));
    EXPECT_EQ(zorvtk::ElementIdGet(table), PRO_E_MFG_TOOL_TABLE);
    EXPECT_EQ(zorvtk::ElementValuetypeGet(zorvtk::ElemtreeElementGet(root, 153)), PRO_VALUE_TYPE_WSTRING);

    // Existence: false for a missing element and for a failing lookup, but
    // a Creo that did not answer throws; so does a path that cannot be
    // made, filled or freed. Paths never stay.
    EXPECT_TRUE(zorvtk::ElemtreeElementExists(root, 153));
    EXPECT_FALSE(zorvtk::ElemtreeElementExists(root, 497));
    // Same element as two checks above, which was found then; the false now comes from the failed
    // call alone.
    kitsim::FailCall("ProElemtreeElementGet", PRO_TK_GENERAL_ERROR);
    EXPECT_FALSE(zorvtk::ElemtreeElementExists(root, 153));
    // A lost connection says nothing about whether the element exists, so answering false would
    // mislead the caller.
    kitsim::FailCall("ProElemtreeElementGet", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::ElemtreeElementExists(root, 153), zorvtk::Error, PRO_TK_COMM_ERROR, "");
    // Unlike a failed lookup, trouble with the path itself is thrown, even when only its release
    // fails. The failure is armed again before the second reader so that both are tested.
    for (const char* fn : {"ProElempathAlloc", "ProElempathDataSet", "ProElempathFree"}) {
        kitsim::FailCall(fn, PRO_TK_OUT_OF_MEMORY);
        EXPECT_THROW_CODE_TEXT(zorvtk::ElemtreeElementExists(root, 153), zorvtk::Error, PRO_TK_OUT_OF_MEMORY, "");
        kitsim::FailCall(fn, PRO_TK_OUT_OF_MEMORY);
        EXPECT_THROW_CODE_TEXT(zorvtk::ElemtreeElementGet(root, 153), zorvtk::Error, PRO_TK_OUT_OF_MEMORY, "");
    }
    // Drops the calls of the checks above so that the journal holds this one lookup.
    kitsim::ClearJournal();
    zorvtk::ElemtreeElementGet(root, PRO_E_MFG_TOOL_TABLE, 492);
    EXPECT_EQ(kitsim::CallNames(), (std::vector<std::string>{"ProElempathAlloc", "ProElempathDataSet",
                                                              "ProElemtreeElementGet", "ProElempathFree"}));
    // The path lists its ids from the outside in: 510, the tool table, then 492.
    EXPECT_EQ(kitsim::CallsOf("ProElempathDataSet").at(0).args.at("items"), "1:510,1:492");
    ASSERT_EQ(ProElementFree(&root), PRO_TK_NO_ERROR);
}

TEST_F(ElemtreeTest, MultivaluedReadsAnswerEveryValueOrThrow) {
    ProElement root = kitsim::MakeElementTree(Lookups());
    const ProElement many = zorvtk::ElemtreeElementGet(root, 700);
    const std::vector<ProValueData> values = zorvtk::ElementValuesGet(many);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].v.i, 3);
    EXPECT_EQ(values[1].v.i, 4);
    // No values is a valid answer for a multivalued element and gives an empty vector, unlike the
    // next check, where a single-valued element is refused with an error.
    EXPECT_TRUE(zorvtk::ElementValuesGet(zorvtk::ElemtreeElementGet(root, PRO_E_FIXT_COMPONENTS)).empty());
    EXPECT_THROW_CODE_TEXT(zorvtk::ElementValuesGet(zorvtk::ElemtreeElementGet(root, 153)), zorvtk::Error, -2, "");
    // Failing reads throw rather than answer empty or unfilled records.
    for (const char* fn : {"ProElementIsMultival", "KitArrayAlloc", "ProElementValuesGet", "KitArraySizeGet",
                           "ProValueDataGet"}) {
        kitsim::FailCall(fn, PRO_TK_GENERAL_ERROR);
        SCOPED_TRACE(fn);
        EXPECT_THROW_CODE_TEXT(zorvtk::ElementValuesGet(many), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
    }
    // The lookup inside the expression makes only path and tree calls, so the armed failure meets
    // the value read that follows it.
    kitsim::FailCall("ProValueDataGet", PRO_TK_BAD_INPUTS);
    EXPECT_THROW_CODE_TEXT(zorvtk::ElementValueGet(zorvtk::ElemtreeElementGet(root, 153)), zorvtk::Error,
                           PRO_TK_BAD_INPUTS, "");
    ASSERT_EQ(ProElementFree(&root), PRO_TK_NO_ERROR);
}

// Reads the same ids directly from a feature and from its extracted tree and expects equal
// results. The feature is built from Lookups(), so 492 occurs at both levels here too.
TEST_F(ElemtreeTest, AValueReadFromTheFeatureEqualsTheExtractedTreesAndNeedsNoFree) {
    kitsim::FeatureSpec desc;
    desc.type = 1102;
    const ProFeature feature{PRO_FEATURE, kitsim::AddTreeFeature(part, desc, Lookups()), part};
    ProElement tree = nullptr;
    ASSERT_EQ(ProFeatureElemtreeCreate(&feature, &tree), PRO_TK_NO_ERROR);
    const ProValueData one = zorvtk::FeatureElemValueGet(feature, 492);
    // The type is compared along with the value, since v.i means something only for an integer
    // value.
    EXPECT_EQ(one.type, zorvtk::ElemtreeValueGet(tree, 492).type);
    EXPECT_EQ(one.v.i, zorvtk::ElemtreeValueGet(tree, 492).v.i);
    const ProValueData two = zorvtk::FeatureElemValueGet(feature, PRO_E_MFG_TOOL_TABLE, 492);
    EXPECT_EQ(two.v.i, zorvtk::ElemtreeValueGet(tree, PRO_E_MFG_TOOL_TABLE, 492).v.i);
    EXPECT_STREQ(zorvtk::FeatureElemValueGet(feature, 153).v.w, zorvtk::ElemtreeValueGet(tree, 153).v.w);
    ASSERT_EQ(ProElementFree(&tree), PRO_TK_NO_ERROR);
    // The tree was the one thing this test had to free. A count of zero shows that the values read
    // from the feature, the text included, left no allocation for the caller to release.
    EXPECT_EQ(kitsim::LiveAllocations(), 0);

    kitsim::ClearJournal();
    zorvtk::FeatureElemValueGet(feature, PRO_E_MFG_TOOL_TABLE, 492);
    // The path is freed before ProValueDataGet runs, so the value must not depend on the path. It
    // also means that a failure of that last call, tested below, comes when the path is already
    // gone.
    EXPECT_EQ(kitsim::CallNames(), (std::vector<std::string>{"ProElempathAlloc", "ProElempathDataSet",
                                                              "ProFeatureElemValueGet", "ProElempathFree",
                                                              "ProValueDataGet"}));
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureElemValueGet(feature, 497), zorvtk::Error, PRO_TK_E_NOT_FOUND, "");
    kitsim::FailCall("ProValueDataGet", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureElemValueGet(feature, 492), zorvtk::Error, PRO_TK_COMM_ERROR, "");
}

// Learns each reader's calls from a clean run, then repeats the reader once per call with that
// call failing. The list is not written down here, so a call added to a reader is covered by
// itself.
TEST_F(ElemtreeTest, EveryFailingCallOfAReaderIsThrownAndLeavesNothingAllocated) {
    kitsim::FeatureSpec desc;
    desc.type = 1102;
    const ProFeature feature{PRO_FEATURE, kitsim::AddTreeFeature(part, desc, Lookups()), part};
    ProElement root = kitsim::MakeElementTree(Lookups());
    // The lambdas hold root and feature by reference; both outlive the table.
    const struct {
        const char* name;
        std::function<void()> read;
    } readers[] = {
        {"ElementIsMultival", [&] { zorvtk::ElementIsMultival(root); }},
        {"ElementIsCompound", [&] { zorvtk::ElementIsCompound(root); }},
        {"ElementIsArray", [&] { zorvtk::ElementIsArray(root); }},
        {"ElementIdGet", [&] { zorvtk::ElementIdGet(root); }},
        {"ElemtreeValueGet", [&] { zorvtk::ElemtreeValueGet(root, PRO_E_MFG_TOOL_TABLE, 492); }},
        {"FeatureElemValueGet", [&] { zorvtk::FeatureElemValueGet(feature, PRO_E_MFG_TOOL_TABLE, 492); }},
        {"ElementValuesGet", [&] { zorvtk::ElementValuesGet(zorvtk::ElemtreeElementGet(root, 700)); }},
    };
    for (const auto& r : readers) {
        kitsim::ClearJournal();
        r.read();
        // Taken after the clean read and with root still alive, so it is the level each failed
        // read must return to.
        const int live = kitsim::LiveAllocations();
        // A copy, because the failing reads below add to the journal while the loop walks this
        // list.
        const std::vector<std::string> calls = kitsim::CallNames();
        for (std::size_t i = 0; i < calls.size(); ++i) {
            if (calls[i] == "KitArrayFree") continue;   // a release: nothing to mend
            // The nth call of that name within the reader.
            int nth = 0;
            // Counts equal names up to and including position i. In a list A, B, A the last entry
            // gets 2, so the second A is broken and the first one succeeds.
            for (std::size_t k = 0; k <= i; ++k) nth += calls[k] == calls[i] ? 1 : 0;
            // nth is the call's place within one read, not within the whole journal.
            kitsim::FailCall(calls[i], PRO_TK_GENERAL_ERROR, nth);
            SCOPED_TRACE(std::string(r.name) + " " + calls[i]);
            EXPECT_THROW_CODE_TEXT(r.read(), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
            EXPECT_EQ(kitsim::LiveAllocations(), live);
        }
    }
    ASSERT_EQ(ProElementFree(&root), PRO_TK_NO_ERROR);
}

}  // namespace
