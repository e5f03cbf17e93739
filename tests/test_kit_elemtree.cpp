// The stand-in's element trees: building and reading live trees, the
// visit, values that copy what they are given, the trees of features, the
// XML file, the frame of feature creation and redefinition, and trees in
// model files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kitsim/control.h"
#include "support.h"

namespace fs = std::filesystem;

namespace {

using kitsim::ElementSpec;
using kitsim::ValueSpec;

// Connects a client and creates the part WORK before each test. A failed assertion in SetUp keeps
// the test body from running, so the tests use `creo` and `part` without checking them again.
class KitElemtreeTest : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        creo = testsupport::AttachClient();
        ASSERT_EQ(ProSolidCreate(L"WORK", PRO_MDL_PART, &part), PRO_TK_NO_ERROR);
    }

    // A workcell-like tree: a type, two tables of one row each, several
    // values.
    static ElementSpec Sample() {
        // The row's only cell holds two integers, 496 = 1 and 497 = 7. They are the deepest
        // elements of the tree: the visit test expects them at depth 6.
        const ElementSpec cell = ElementSpec::Node(
            PRO_E_MFG_TABLE_CELL, {ElementSpec::Int(496, 1), ElementSpec::Int(497, 7)});
        // One table is 7 elements: itself, 492, 493, 494, 495, 496 and 497. The visit test counts
        // on that number.
        const ElementSpec table = ElementSpec::Node(
            PRO_E_MFG_TOOL_TABLE,
            {ElementSpec::Int(492, 1),
             ElementSpec::Node(PRO_E_MFG_TABLE, {ElementSpec::Node(PRO_E_MFG_TABLE_ROW, {cell})})});
        // Using `table` twice gives two equal branches under PRO_E_TOOL_TABLES, so a path needs an
        // index to tell them apart. The root has four children, at 0 to 3; the model file test
        // appends its own and finds the first of them at 4, so a child added here would shift it.
        return ElementSpec::Node(PRO_E_FEATURE_TREE,
                                 {ElementSpec::Int(PRO_E_FEATURE_TYPE, 1102),
                                  ElementSpec::Wstring(151, L"CELL \u0416"),
                                  ElementSpec::Node(PRO_E_TOOL_TABLES, {table, table}),
                                  ElementSpec::Multi(PRO_E_FIXT_COMPONENTS, {ValueSpec::Int(4), ValueSpec::Int(5)})});
    }

    // The caller owns the path and must free it with ProElempathFree. The checks are EXPECT and
    // not ASSERT because an ASSERT returns without a value, which a function returning a path
    // can't do. Taking the items by copy gives ProElempathDataSet an array it may point into
    // without const.
    ProElempath Path(std::vector<ProElempathItem> items) {
        ProElempath path = nullptr;
        EXPECT_EQ(ProElempathAlloc(&path), PRO_TK_NO_ERROR);
        EXPECT_EQ(ProElempathDataSet(path, items.data(), static_cast<int>(items.size())), PRO_TK_NO_ERROR);
        return path;
    }

    // Needed by the model file test to give this client its own working folder.
    int creo = 0;
    ProMdl part = nullptr;
};

// Asks about the element itself by passing a null path. The flag starts at -1, so a query that
// reports success but writes nothing gives neither 0 nor 1 and fails the comparison in the test.
int Flag(KitStatus (*query)(ProElement, ProElempath, int*), ProElement e) {
    int flag = -1;
    EXPECT_EQ(query(e, nullptr, &flag), PRO_TK_NO_ERROR);
    return flag;
}

TEST_F(KitElemtreeTest, ElementsBuiltWithTheKitReadBackWithTheirKinds) {
    ProElement root = nullptr, type = nullptr, tables = nullptr, comps = nullptr, leaf = nullptr;
    // The tree is put together by hand, one call at a time, so that the ownership rules can be
    // tried between the steps: an element is the test's own until it is added, and from then on
    // goes with the tree.
    ASSERT_EQ(ProElementAlloc(PRO_E_FEATURE_TREE, &root), PRO_TK_NO_ERROR);
    ASSERT_EQ(ProElementAlloc(PRO_E_FEATURE_TYPE, &type), PRO_TK_NO_ERROR);
    ASSERT_EQ(ProElementIntegerSet(type, 1102), PRO_TK_NO_ERROR);
    // With a null path the new element goes directly below the element given as the parent.
    ASSERT_EQ(ProElemtreeElementAdd(root, nullptr, type), PRO_TK_NO_ERROR);
    ASSERT_EQ(ProElementAlloc(PRO_E_TOOL_TABLES, &tables), PRO_TK_NO_ERROR);
    ASSERT_EQ(ProElemtreeElementAdd(root, nullptr, tables), PRO_TK_NO_ERROR);
    // Several values make an element multivalued; children make a compound.
    ProValue values[2] = {nullptr, nullptr};
    // Gives the two values 10 and 11. `d` starts from zero in each pass, so nothing is carried
    // over from the value before.
    for (int i = 0; i < 2; ++i) {
        ProValueData d{};
        d.type = PRO_VALUE_TYPE_INT;
        d.v.i = 10 + i;
        ASSERT_EQ(ProValueAlloc(&values[i]), PRO_TK_NO_ERROR);
        ASSERT_EQ(ProValueDataSet(values[i], &d), PRO_TK_NO_ERROR);
    }
    ASSERT_EQ(ProElementAlloc(700, &comps), PRO_TK_NO_ERROR);
    ASSERT_EQ(ProElementValuesSet(comps, values, 2), PRO_TK_NO_ERROR);
    EXPECT_EQ(ProElementValuesSet(comps, values, 2), PRO_TK_BAD_INPUTS) << "values held by an element";
    ASSERT_EQ(ProElemtreeElementAdd(root, nullptr, comps), PRO_TK_NO_ERROR);
    // Element 701 gets neither value nor children. It serves below as the entry of the array and
    // as the element without a value.
    ASSERT_EQ(ProElementAlloc(701, &leaf), PRO_TK_NO_ERROR);
    ASSERT_EQ(ProElemtreeElementAdd(tables, nullptr, leaf), PRO_TK_NO_ERROR);

    // Both `root` and `tables` have children, yet one reads as a compound and the other as an
    // array, and the array isn't a compound as well.
    EXPECT_EQ(Flag(ProElementIsCompound, root), 1);
    EXPECT_EQ(Flag(ProElementIsArray, tables), 1);
    EXPECT_EQ(Flag(ProElementIsCompound, tables), 0);
    EXPECT_EQ(Flag(ProElementIsMultival, comps), 1);
    EXPECT_EQ(Flag(ProElementIsMultival, type), 0);
    EXPECT_EQ(ProElemtreeElementAdd(type, nullptr, leaf), PRO_TK_BAD_INPUTS) << "already in a tree";
    ProElement loose = nullptr;
    // `loose` is in no tree, so the refusal that follows can only come from the value 1102 that
    // `type` holds, not from an earlier parent. Refused calls leave the element with the test,
    // which must free it.
    ASSERT_EQ(ProElementAlloc(702, &loose), PRO_TK_NO_ERROR);
    EXPECT_EQ(ProElemtreeElementAdd(type, nullptr, loose), PRO_TK_BAD_CONTEXT) << "an element with a value";
    EXPECT_EQ(ProElemtreeElementAdd(loose, nullptr, loose), PRO_TK_BAD_INPUTS);
    ASSERT_EQ(ProElementFree(&loose), PRO_TK_NO_ERROR);
    // `leaf` lies below `root`; accepting this would close a ring in which the root is its own
    // descendant.
    EXPECT_EQ(ProElemtreeElementAdd(leaf, nullptr, root), PRO_TK_BAD_INPUTS) << "a tree into itself";

    // Children are compared in the order they were added: 387, 491, 700. The leaf appears as a
    // node with an empty list.
    ElementSpec expected = ElementSpec::Node(
        PRO_E_FEATURE_TREE, {ElementSpec::Int(PRO_E_FEATURE_TYPE, 1102),
                             ElementSpec::Node(PRO_E_TOOL_TABLES, {ElementSpec::Node(701, {})}),
                             ElementSpec::Multi(700, {ValueSpec::Int(10), ValueSpec::Int(11)})});
    EXPECT_EQ(kitsim::ElementTree(root), expected);

    // Paths by identifier and by position.
    ProElement found = nullptr;
    // Read from the root: first the child with identifier 491, then entry 0 of that array, which
    // is `leaf`. Indexes count from 0.
    ProElempath path = Path({{PRO_ELEM_PATH_ITEM_TYPE_ID, PRO_E_TOOL_TABLES}, {PRO_ELEM_PATH_ITEM_TYPE_INDEX, 0}});
    ASSERT_EQ(ProElemtreeElementGet(root, path, &found), PRO_TK_NO_ERROR);
    EXPECT_EQ(found, leaf);
    // Setting the data again replaces the two former items with this one. The path is now read
    // from `tables`, which has a single entry at index 0, so index 1 is just past the end.
    ProElempathItem missing{PRO_ELEM_PATH_ITEM_TYPE_INDEX, 1};
    ASSERT_EQ(ProElempathDataSet(path, &missing, 1), PRO_TK_NO_ERROR);
    EXPECT_EQ(ProElemtreeElementGet(tables, path, &found), PRO_TK_E_NOT_FOUND);
    ASSERT_EQ(ProElempathFree(&path), PRO_TK_NO_ERROR);

    // Entries of an array; children of a compound; the caller's array moves.
    ProElement* entries = nullptr;
    // The array starts empty, and the calls get its address because filling it can move it. For
    // that reason `entries` must be read again after each call, never through an older copy of the
    // pointer.
    ASSERT_EQ(KitArrayAlloc(0, static_cast<int>(sizeof(ProElement)), 1, reinterpret_cast<KitArray*>(&entries)),
              PRO_TK_NO_ERROR);
    int count = 0;
    ASSERT_EQ(ProElementArrayGet(tables, nullptr, &entries), PRO_TK_NO_ERROR);
    ASSERT_EQ(ProElementArrayCount(tables, nullptr, &count), PRO_TK_NO_ERROR);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(entries[0], leaf);
    EXPECT_EQ(ProElementArrayCount(root, nullptr, &count), PRO_TK_BAD_CONTEXT);
    // The array still holds the one entry from before. A size of 3, not 4, shows that the call
    // replaces the contents and doesn't append to them.
    ASSERT_EQ(ProElementChildrenGet(root, nullptr, &entries), PRO_TK_NO_ERROR);
    ASSERT_EQ(KitArraySizeGet(entries, &count), PRO_TK_NO_ERROR);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(entries[2], comps);
    ProValue* held = nullptr;
    ASSERT_EQ(KitArrayAlloc(0, static_cast<int>(sizeof(ProValue)), 1, reinterpret_cast<KitArray*>(&held)),
              PRO_TK_NO_ERROR);
    // The array receives the handles that the element holds, not copies of the values: the second
    // one is the very `values[1]` set above.
    ASSERT_EQ(ProElementValuesGet(comps, &held), PRO_TK_NO_ERROR);
    EXPECT_EQ(held[1], values[1]);
    // The single and multiple getters don't stand in for each other. One value is refused by
    // ProElementValuesGet, two values by ProElementValueGet, and an element with no value reports
    // not found instead of a wrong context.
    EXPECT_EQ(ProElementValuesGet(type, &held), PRO_TK_BAD_CONTEXT);
    ProValue one = nullptr;
    EXPECT_EQ(ProElementValueGet(comps, &one), PRO_TK_BAD_CONTEXT);
    EXPECT_EQ(ProElementValueGet(leaf, &one), PRO_TK_E_NOT_FOUND);
    KitArrayFree(reinterpret_cast<KitArray*>(&held));
    KitArrayFree(reinterpret_cast<KitArray*>(&entries));

    // Taking an element out makes it a tree of its own.
    ProElement removed = nullptr;
    path = Path({{PRO_ELEM_PATH_ITEM_TYPE_ID, 700}});
    // Leaves the root with two of its three children, `type` and `tables`. The removed element no
    // longer goes with the root, so it needs a free of its own.
    ASSERT_EQ(ProElemtreeElementRemove(root, path, &removed), PRO_TK_NO_ERROR);
    EXPECT_EQ(removed, comps);
    EXPECT_EQ(kitsim::ElementTree(root).children.size(), 2u);
    ASSERT_EQ(ProElempathFree(&path), PRO_TK_NO_ERROR);
    ASSERT_EQ(ProElementFree(&removed), PRO_TK_NO_ERROR);

    // Freeing the root frees the whole tree, values included.
    ASSERT_EQ(ProElementFree(&root), PRO_TK_NO_ERROR);
    EXPECT_EQ(root, nullptr);
    EXPECT_EQ(kitsim::LiveElements(), 0);
    int id = 0;
    // `leaf` still has its old handle, as only the pointer passed to the free is cleared. The call
    // must recognise the handle as dead and refuse it.
    EXPECT_EQ(ProElementIdGet(leaf, &id), PRO_TK_BAD_INPUTS) << "a freed element";
}

// What the visit reported for one element. Only the length of `path` carries meaning, as the
// depth; its items are left at their defaults.
struct Seen {
    int id;
    std::vector<ProElempathItem> path;
};

KitStatus Record(ProElement, ProElement element, ProElempath path, void* data) {
    Seen seen{0, {}};
    ProElementIdGet(element, &seen.id);
    int size = -1;
    ProElempathSizeGet(path, &size);
    seen.path.resize(static_cast<std::size_t>(size));
    static_cast<std::vector<Seen>*>(data)->push_back(seen);
    return PRO_TK_NO_ERROR;
}

// The visit hands the sub-elements of the start element (not the start
// element itself), each with its path from the tree.
TEST_F(KitElemtreeTest, TheVisitGoesInPreOrderWithTheDepthOfEachElement) {
    ProElement root = kitsim::MakeElementTree(Sample());
    std::vector<Seen> seen;
    ASSERT_EQ(ProElemtreeElementVisit(root, nullptr, nullptr, Record, &seen), PRO_TK_NO_ERROR);
    const std::vector<std::pair<int, int>> expected = {
        {387, 1}, {151, 1}, {491, 1}, {510, 2}, {492, 3}, {493, 3}, {494, 4}, {495, 5}, {496, 6},
        {497, 6}, {510, 2}, {492, 3}, {493, 3}, {494, 4}, {495, 5}, {496, 6}, {497, 6}, {332, 1}};
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].id, expected[i].first) << i;
        EXPECT_EQ(seen[i].path.size(), static_cast<std::size_t>(expected[i].second)) << i;
    }
    // A visit below a path hands what the element there holds, with paths
    // from the tree.
    ProElempath path = Path({{PRO_ELEM_PATH_ITEM_TYPE_ID, PRO_E_TOOL_TABLES}, {PRO_ELEM_PATH_ITEM_TYPE_INDEX, 1}});
    seen.clear();
    ASSERT_EQ(ProElemtreeElementVisit(root, path, nullptr, Record, &seen), PRO_TK_NO_ERROR);
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0].id, 492);
    EXPECT_EQ(seen[0].path.size(), 3u);
    ASSERT_EQ(ProElempathFree(&path), PRO_TK_NO_ERROR);
    // An element without sub-elements: the action is never called.
    path = Path({{PRO_ELEM_PATH_ITEM_TYPE_ID, 151}});
    seen.clear();
    EXPECT_EQ(ProElemtreeElementVisit(root, path, nullptr, Record, &seen), PRO_TK_E_NOT_FOUND);
    EXPECT_TRUE(seen.empty());
    ASSERT_EQ(ProElempathFree(&path), PRO_TK_NO_ERROR);
    ASSERT_EQ(ProElementFree(&root), PRO_TK_NO_ERROR);
}

TEST_F(KitElemtreeTest, ValuesCopyTextsSelectionsAndTransforms) {
    char narrow[] = "narrow";
    wchar_t wide[] = L"wide";
    double m[4][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    ProModelitem own{};
    ASSERT_EQ(ProMdlToModelitem(part, &own), PRO_TK_NO_ERROR);
    ProSelection sel = nullptr;
    ASSERT_EQ(ProSelectionAlloc(nullptr, &own, &sel), PRO_TK_NO_ERROR);

    ProValueData in[4] = {};
    in[0].type = PRO_VALUE_TYPE_STRING;
    in[0].v.s = narrow;
    in[1].type = PRO_VALUE_TYPE_WSTRING;
    in[1].v.w = wide;
    in[2].type = PRO_VALUE_TYPE_TRANSFORM;
    double* rows[4] = {m[0], m[1], m[2], m[3]};
    in[2].v.t = rows;
    in[3].type = PRO_VALUE_TYPE_SELECTION;
    in[3].v.r = sel;
    ProValue values[4] = {};
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(ProValueAlloc(&values[i]), PRO_TK_NO_ERROR);
        ASSERT_EQ(ProValueDataSet(values[i], &in[i]), PRO_TK_NO_ERROR);
    }
    narrow[0] = 'X';
    wide[0] = L'X';
    m[0][0] = 99;
    ASSERT_EQ(ProSelectionFree(&sel), PRO_TK_NO_ERROR);

    ProValueData out{};
    ASSERT_EQ(ProValueDataGet(values[0], &out), PRO_TK_NO_ERROR);
    EXPECT_STREQ(out.v.s, "narrow");
    ASSERT_EQ(ProValueDataGet(values[1], &out), PRO_TK_NO_ERROR);
    EXPECT_STREQ(out.v.w, L"wide");
    ASSERT_EQ(ProValueDataGet(values[2], &out), PRO_TK_NO_ERROR);
    EXPECT_EQ(out.v.t[0][0], 1);
    EXPECT_EQ(out.v.t[3][3], 16);
    ASSERT_EQ(ProValueDataGet(values[3], &out), PRO_TK_NO_ERROR);
    ASSERT_NE(out.v.r, nullptr);
    ProModelitem item{};
    ASSERT_EQ(ProSelectionModelitemGet(out.v.r, &item), PRO_TK_NO_ERROR);
    EXPECT_EQ(item.id, own.id);

    // Held by an element, a value goes with it; alone, it is freed itself.
    ProElement e = nullptr;
    ASSERT_EQ(ProElementAlloc(153, &e), PRO_TK_NO_ERROR);
    EXPECT_EQ(ProElementStringSet(e, nullptr), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(ProElementWstringSet(e, nullptr), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(kitsim::CallsOf("ProElementWstringSet").back().args.at("value"), "(null)");
    ASSERT_EQ(ProElementValueSet(e, values[3]), PRO_TK_NO_ERROR);
    EXPECT_EQ(ProValueFree(&values[3]), PRO_TK_BAD_INPUTS);
    ASSERT_EQ(ProElementFree(&e), PRO_TK_NO_ERROR);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(ProValueFree(&values[i]), PRO_TK_NO_ERROR);

    ProValueData bad{};
    bad.type = 8;
    ProValue v = nullptr;
    ASSERT_EQ(ProValueAlloc(&v), PRO_TK_NO_ERROR);
    EXPECT_EQ(ProValueDataSet(v, &bad), PRO_TK_BAD_INPUTS);
    ASSERT_EQ(ProValueFree(&v), PRO_TK_NO_ERROR);
}

TEST_F(KitElemtreeTest, FeaturesKeepTheirTreeAndHandOutCopies) {
    kitsim::FeatureSpec desc;
    desc.type = 1102;
    const int cell = kitsim::AddTreeFeature(part, desc, Sample());
    const ProFeature feature{PRO_FEATURE, cell, part};

    ProElement copy = nullptr;
    ASSERT_EQ(ProFeatureElemtreeCreate(&feature, &copy), PRO_TK_NO_ERROR);
    EXPECT_EQ(kitsim::ElementTree(copy), Sample());
    ProElement extra = nullptr;
    ASSERT_EQ(ProElementAlloc(800, &extra), PRO_TK_NO_ERROR);
    ASSERT_EQ(ProElemtreeElementAdd(copy, nullptr, extra), PRO_TK_NO_ERROR);
    EXPECT_EQ(kitsim::FeatureTree(part, cell), Sample()) << "the copy is the caller's";
    ASSERT_EQ(ProElementFree(&copy), PRO_TK_NO_ERROR);

    ProElement extracted = nullptr;
    EXPECT_EQ(ProFeatureElemtreeExtract(&feature, nullptr, 1, &extracted), PRO_TK_BAD_INPUTS);
    ASSERT_EQ(ProFeatureElemtreeExtract(&feature, nullptr, 0, &extracted), PRO_TK_NO_ERROR);
    EXPECT_EQ(kitsim::ElementTree(extracted), Sample());
    ASSERT_EQ(ProFeatureElemtreeFree(&feature, extracted), PRO_TK_NO_ERROR);
    EXPECT_EQ(kitsim::LiveAllocations(), 0);

    // A value read straight from the feature: nothing to free, valid while
    // the tree is unchanged.
    ProElempath path = Path({{PRO_ELEM_PATH_ITEM_TYPE_ID, PRO_E_TOOL_TABLES},
                             {PRO_ELEM_PATH_ITEM_TYPE_INDEX, 1},
                             {PRO_ELEM_PATH_ITEM_TYPE_ID, 492}});
    ProValue value = nullptr;
    ASSERT_EQ(ProFeatureElemValueGet(&feature, path, &value), PRO_TK_NO_ERROR);
    ASSERT_EQ(ProElempathFree(&path), PRO_TK_NO_ERROR);
    EXPECT_EQ(kitsim::LiveAllocations(), 0);
    ProValueData data{};
    ASSERT_EQ(ProValueDataGet(value, &data), PRO_TK_NO_ERROR);
    EXPECT_EQ(data.type, PRO_VALUE_TYPE_INT);
    EXPECT_EQ(data.v.i, 1);
    EXPECT_EQ(ProValueFree(&value), PRO_TK_BAD_INPUTS);
    kitsim::SetFeatureTree(part, cell, ElementSpec::Node(PRO_E_FEATURE_TREE, {}));
    EXPECT_EQ(ProValueDataGet(value, &data), PRO_TK_BAD_INPUTS) << "the tree changed";

    path = Path({{PRO_ELEM_PATH_ITEM_TYPE_ID, PRO_E_FIXT_COMPONENTS}});
    kitsim::SetFeatureTree(part, cell, Sample());
    EXPECT_EQ(ProFeatureElemValueGet(&feature, path, &value), PRO_TK_BAD_CONTEXT) << "multivalued";
    ASSERT_EQ(ProElempathFree(&path), PRO_TK_NO_ERROR);

    // A feature given no tree has its root and its type.
    desc.type = PRO_FEAT_PROTRUSION;
    const int plain = kitsim::AddFeature(part, desc);
    EXPECT_EQ(kitsim::FeatureTree(part, plain),
              ElementSpec::Node(PRO_E_FEATURE_TREE, {ElementSpec::Int(PRO_E_FEATURE_TYPE, PRO_FEAT_PROTRUSION)}));
    const ProFeature gone{PRO_FEATURE, 9999, part};
    EXPECT_EQ(ProFeatureElemtreeCreate(&gone, &copy), PRO_TK_E_NOT_FOUND);
}

TEST_F(KitElemtreeTest, CreationAndRedefinitionCheckTheirArgumentsAndRefuseKindsNotBuilt) {
    ProModelitem own{};
    ASSERT_EQ(ProMdlToModelitem(part, &own), PRO_TK_NO_ERROR);
    ProSelection sel = nullptr;
    ASSERT_EQ(ProSelectionAlloc(nullptr, &own, &sel), PRO_TK_NO_ERROR);
    ProElement tree = kitsim::MakeElementTree(ElementSpec::Node(
        PRO_E_FEATURE_TREE, {ElementSpec::Int(PRO_E_FEATURE_TYPE, 123456)}));
    const int option = 1;
    const int wrong = 7;
    ProFeature made{};
    ProErrorlist errors;
    errors.error_number = 5;
    errors.error_list = nullptr;
    EXPECT_EQ(ProFeatureCreate(sel, tree, &option, 1, &made, &errors), PRO_TK_NOT_IMPLEMENTED);
    EXPECT_EQ(errors.error_number, 0);
    EXPECT_EQ(ProFeatureCreate(sel, tree, &wrong, 1, &made, nullptr), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(ProFeatureCreate(sel, tree, nullptr, 1, &made, nullptr), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(ProFeatureCreate(sel, nullptr, &option, 1, &made, nullptr), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(ProFeatureCreate(nullptr, tree, &option, 1, &made, nullptr), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(ProFeatureCreate(sel, tree, &option, 1, nullptr, nullptr), PRO_TK_BAD_INPUTS);
    EXPECT_TRUE(kitsim::Features(part).empty());

    kitsim::FeatureSpec desc;
    desc.type = PRO_FEAT_PROTRUSION;
    const ProFeature feature{PRO_FEATURE, kitsim::AddFeature(part, desc), part};
    const int none = 0;
    EXPECT_EQ(ProFeatureRedefine(nullptr, &feature, tree, &none, 1, &errors), PRO_TK_NOT_IMPLEMENTED);
    const ProFeature gone{PRO_FEATURE, 9999, part};
    EXPECT_EQ(ProFeatureRedefine(nullptr, &gone, tree, &none, 1, &errors), PRO_TK_E_NOT_FOUND);
    EXPECT_EQ(ProFeatureRedefine(nullptr, &feature, nullptr, &none, 1, &errors), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(kitsim::ElementTree(tree).children.size(), 1u) << "the tree stays the caller's";
    ASSERT_EQ(ProElementFree(&tree), PRO_TK_NO_ERROR);
    ASSERT_EQ(ProSelectionFree(&sel), PRO_TK_NO_ERROR);
}

TEST_F(KitElemtreeTest, TreesGoIntoModelFilesAndCopiesAndOutAsXml) {
    const fs::path folder = testsupport::OwnTempFolder("plov2p_test_kit_elemtree");
    // The saved model and the XML file both land in this folder, which the test removes at the
    // end.
    kitsim::SetWorkingFolder(creo, folder.wstring());

    ProModelitem own{};
    ASSERT_EQ(ProMdlToModelitem(part, &own), PRO_TK_NO_ERROR);
    ElementSpec tree = Sample();
    // 0.1, and 1/3 further down, have no exact binary form, so a file that cut off digits would
    // break the comparison after loading.
    double m[4][4] = {{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {0.1, 2.5, -3, 1}};
    // Child 4, right after the four of the sample. It names the part itself, so its owner must
    // follow the model through copying and loading.
    tree.children.push_back(ElementSpec::Of(7, ValueSpec::Selection(own)));
    tree.children.push_back(ElementSpec::Of(8, ValueSpec::Transform(m)));
    // A value that has a type but no text, which must come back as null.
    tree.children.push_back(ElementSpec::Of(9, ValueSpec::Null(PRO_VALUE_TYPE_STRING)));
    // Spaces, a colon and digits inside the text would confuse a reader that splits its input at
    // such characters.
    tree.children.push_back(ElementSpec::String(10, "a b:c 5:"));
    tree.children.push_back(ElementSpec::Double(11, 1.0 / 3));
    kitsim::FeatureSpec desc;
    desc.type = 1102;
    const int cell = kitsim::AddTreeFeature(part, desc, tree);

    ProMdl copy = nullptr;
    ASSERT_EQ(ProMdlCopy(part, L"COPY", &copy), PRO_TK_NO_ERROR);
    const ElementSpec copied = kitsim::FeatureTree(copy, cell);
    EXPECT_EQ(copied.children.at(4).values.at(0).item.owner, copy) << "the copy's own item";

    ASSERT_EQ(ProMdlSave(part), PRO_TK_NO_ERROR);
    // Takes the part out of the session, so that the tree compared below comes from the saved
    // file. `part` is a dead handle from here on; `loaded` takes its place.
    ASSERT_EQ(ProMdlErase(part), PRO_TK_NO_ERROR);
    ProMdl loaded = nullptr;
    ASSERT_EQ(ProMdlLoad(L"work", PRO_MDL_PART, 0, &loaded), PRO_TK_NO_ERROR);
    // Only the owner differs, because it is a handle and the loaded model has a new one.
    // Everything else must be equal.
    ElementSpec expected = tree;
    expected.children.at(4).values.at(0).item.owner = loaded;
    EXPECT_EQ(kitsim::FeatureTree(loaded, cell), expected);

    // The XML file in the working folder.
    const ProFeature feature{PRO_FEATURE, cell, loaded};
    ProElement live = nullptr;
    ASSERT_EQ(ProFeatureElemtreeCreate(&feature, &live), PRO_TK_NO_ERROR);
    EXPECT_EQ(ProElemtreeWrite(live, 2, L"fixt.xml"), PRO_TK_BAD_INPUTS);
    ASSERT_EQ(ProElemtreeWrite(live, PRO_ELEMTREE_XML, L"fixt.xml"), PRO_TK_NO_ERROR);
    ASSERT_EQ(ProElementFree(&live), PRO_TK_NO_ERROR);
    std::ifstream in(folder / "fixt.xml");
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The attributes give the kind of the element, as the flags in the first test do. The letter
    // U+0416 is written as its decimal code: 4 * 256 + 22 = 1046.
    EXPECT_NE(xml.find("<Element id=\"386\" compound=\"yes\">"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<Value type=\"wstring\">CELL &#1046;</Value>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<Element id=\"491\" array=\"yes\">"), std::string::npos) << xml;
    // Windows doesn't delete a file that is still open, so the stream is closed before the folder
    // goes.
    in.close();
    fs::remove_all(folder);
}

}  // namespace
