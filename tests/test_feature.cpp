// Feature navigation and properties through the toolkit layer, against the
// simulated Creo session: stepping by status, names, resuming, insert mode,
// deletion and feature properties.
#include <functional>
#include <string>
#include <vector>

#include "plov2p/error.h"
#include "support.h"
#include "zorvtk/featlist.h"
#include "zorvtk/feature.h"
#include "zorvtk/geomitems.h"

namespace {

// Shared setup for the tests below: they build a feature list directly in the simulator, call the
// zorvtk functions on it, then check two things, the state the simulator ends in and the journal
// of kit calls the toolkit made. Expected call counts and arguments depend on what the journal
// holds, so tests that check several calls in turn clear it in between.
class Features : public testsupport::SimTest {
protected:
    // The base setup comes first, and the client is attached before the model is added, because
    // AddModel needs the session number. The part starts without features, so the positions in a
    // test follow from its own Add calls.
    void SetUp() override {
        SimTest::SetUp();
        session_ = testsupport::AttachClient();
        part_ = kitsim::AddModel(session_, L"BRACKET", PRO_MDL_PART);
    }

    // Puts a feature straight into the simulator, without the toolkit, and returns its identifier.
    // New features go to the end of the list unless insert mode is active, so the order of Add
    // calls is normally the list order.
    int Add(const std::wstring& name, int status = PRO_FEAT_ACTIVE, std::vector<int> parents = {},
            bool incomplete = false) {
        kitsim::FeatureSpec desc;
        desc.type = PRO_FEAT_PROTRUSION;
        desc.name = name;
        desc.status = status;
        desc.parents = std::move(parents);
        desc.incomplete = incomplete;
        return kitsim::AddFeature(part_, desc);
    }

    // Builds the record by hand and does not check that the feature exists. Tests use this to make
    // records for missing or deleted features, such as Of(999), and it adds no kit call to the
    // journal.
    ProFeature Of(int id) const { return ProFeature{PRO_FEATURE, id, part_}; }

    // Statuses in feature list order, read from the simulator and not through the functions under
    // test. Entry 0 belongs to the first feature of the part.
    std::vector<int> Statuses() const {
        std::vector<int> out;
        for (const kitsim::FeatureState& f : kitsim::Features(part_)) out.push_back(f.status);
        return out;
    }

    // Here nth counts from 0, unlike FailCall, where 1 is the first call. Both lookups use at(),
    // so a call or argument that was not recorded throws instead of giving an empty value.
    std::string Arg(const std::string& fn, const std::string& key, int nth = 0) const {
        return kitsim::CallsOf(fn).at(static_cast<std::size_t>(nth)).args.at(key);
    }

    int session_ = 0;
    ProMdl part_ = nullptr;
};

// A pointer that is not null but belongs to no model. The kit answers it with PRO_TK_INVALID_PTR,
// while a null model gives PRO_TK_BAD_INPUTS, so the two refusals can be told apart. It must not
// be dereferenced.
const ProMdl kStale = reinterpret_cast<ProMdl>(static_cast<std::uintptr_t>(0x7));

// ------------------------------------------------------------ navigation ---

TEST_F(Features, NavigationByStatusFromBothEnds) {
    // The list is A0 B5 C0 D5 E6. Going back from C for status 0 passes over B and gives A; going
    // forward from A for status 6 passes B, C and D and gives E.
    const int a = Add(L"A", 0), b = Add(L"B", 5), c = Add(L"C", 0), d = Add(L"D", 5), e = Add(L"E", 6);
    using Step = std::function<ProFeature()>;
    struct Case {
        const char* what;
        // The call is stored and not run here, so that the loop can clear the journal first and
        // can run it inside the exception check.
        Step step;
        int expected;   // -1: nothing found
    } const cases[] = {
        {"previous skips other statuses", [&] { return zorvtk::FeaturePrevious(Of(c), 0); }, a},
        {"previous of the first", [&] { return zorvtk::FeaturePrevious(Of(a), 0); }, -1},
        {"previous, none of the status before", [&] { return zorvtk::FeaturePrevious(Of(b), 5); }, -1},
        {"previous of the last", [&] { return zorvtk::FeaturePrevious(Of(e), 5); }, d},
        {"next skips other statuses", [&] { return zorvtk::FeatureNext(Of(a), 0); }, c},
        {"next of the last", [&] { return zorvtk::FeatureNext(Of(e), 6); }, -1},
        {"next, none of the status after", [&] { return zorvtk::FeatureNext(Of(c), 0); }, -1},
        {"next to the last", [&] { return zorvtk::FeatureNext(Of(a), 6); }, e},
        {"not in the list", [&] { return zorvtk::FeatureNext(Of(999), 0); }, -1},
        {"first 0", [&] { return zorvtk::FeatureFirst(part_, 0); }, a},
        {"first 5", [&] { return zorvtk::FeatureFirst(part_, 5); }, b},
        {"first 6", [&] { return zorvtk::FeatureFirst(part_, 6); }, e},
        {"first, none", [&] { return zorvtk::FeatureFirst(part_, 7); }, -1},
        {"last 0", [&] { return zorvtk::FeatureLast(part_, 0); }, c},
        {"last 5", [&] { return zorvtk::FeatureLast(part_, 5); }, d},
        {"last 6", [&] { return zorvtk::FeatureLast(part_, 6); }, e},
        {"last, none", [&] { return zorvtk::FeatureLast(part_, 2); }, -1},
    };
    for (const Case& c0 : cases) {
        SCOPED_TRACE(c0.what);
        // Without this the counts below would add up over the cases; two allocations are expected
        // for each single call.
        kitsim::ClearJournal();
        if (c0.expected < 0) {
            EXPECT_THROW_CODE_TEXT(c0.step(), zorvtk::Error, -1, "");
            // When nothing matches, the search ends with code -1 before a feature record is
            // requested from the kit.
            EXPECT_EQ(kitsim::CountOf("ProFeatureInit"), 0);
        } else {
            const ProFeature f = c0.step();
            EXPECT_EQ(f.type, PRO_FEATURE);
            EXPECT_EQ(f.id, c0.expected);
            EXPECT_EQ(f.owner, part_);
        }
        // Both arrays allocated empty with int elements, both freed.
        ASSERT_EQ(kitsim::CountOf("KitArrayAlloc"), 2);
        EXPECT_EQ(Arg("KitArrayAlloc", "count"), "0");
        EXPECT_EQ(Arg("KitArrayAlloc", "size"), std::to_string(sizeof(int)));
        EXPECT_EQ(kitsim::CountOf("KitArrayFree"), 2);
        // Checked after both branches, so the arrays have to be released when the search throws as
        // well as when it returns.
        EXPECT_EQ(kitsim::LiveAllocations(), 0);
    }
}

// A backward search has to include index 0. In the first part status 2 occurs only there; in the
// second model the single entry is both the first and the last one looked at.
TEST_F(Features, LastFindsTheFirstOrOnlyFeatureOfItsStatus) {
    const int first = Add(L"FIRST", 2);
    Add(L"SECOND", 0);
    EXPECT_EQ(zorvtk::FeatureLast(part_, 2).id, first);
    const ProMdl single = kitsim::AddModel(session_, L"SINGLE", PRO_MDL_PART);
    const int only = kitsim::AddFeature(single, kitsim::FeatureSpec());
    EXPECT_EQ(zorvtk::FeatureLast(single, 0).id, only);
    // The record carries the model that was passed in, which here is not the fixture's part.
    EXPECT_EQ(zorvtk::FeatureFirst(single, 0).owner, single);
}

// Each row makes one kit call of FeatureNext fail. The caller must get the kit's own code, not the
// -1 that means no neighbour, and both arrays must be gone afterwards, even when freeing one of
// them is what failed.
TEST_F(Features, NavigationFailuresLeaveNoArrayLive) {
    const int a = Add(L"A");
    Add(L"B");
    struct Case {
        const char* fn;
        int nth;
        KitStatus status;
    } const cases[] = {
        {"KitArrayAlloc", 1, PRO_TK_OUT_OF_MEMORY},
        {"KitArrayAlloc", 2, PRO_TK_OUT_OF_MEMORY},
        {"ProSolidFeatstatusGet", 1, PRO_TK_COMM_ERROR},
        {"ProSolidFeatstatusGet", 1, PRO_TK_GENERAL_ERROR},   // no "no neighbour" for an unread list
        {"ProFeatureInit", 1, PRO_TK_E_NOT_FOUND},
        {"KitArrayFree", 1, PRO_TK_BAD_INPUTS},
        {"KitArrayFree", 2, PRO_TK_BAD_INPUTS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fn) + " #" + std::to_string(c.nth));
        // The count starts when the failure is set, not at the start of the test: KitArrayFree #1
        // still fails here although earlier rows have already freed arrays.
        kitsim::FailCall(c.fn, c.status, c.nth);
        EXPECT_THROW_CODE_TEXT(zorvtk::FeatureNext(Of(a), 0), zorvtk::Error, c.status, "");
        EXPECT_EQ(kitsim::LiveAllocations(), 0);
    }
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureFirst(kStale, 0), zorvtk::Error, PRO_TK_INVALID_PTR, "");
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureFirst(nullptr, 0), zorvtk::Error, PRO_TK_BAD_INPUTS, "");
}

// The kit grows the identifier array, moving it, and then fails to grow
// the status array: the grown identifier array is the one freed.
TEST_F(Features, AStatusListFailingAfterTheIdsGrewLeavesNoArrayLive) {
    const int a = Add(L"A");
    // With A this makes 21 features, so both arrays, allocated empty, have to grow while the kit
    // fills them.
    for (int i = 0; i < 20; ++i) Add(L"F" + std::to_wstring(i));
    // Growth 1 is the identifier array and succeeds; growth 2 is the status array and fails. The
    // toolkit must therefore free the pointer the kit wrote back, not the one it got from the
    // allocation.
    kitsim::FailArrayGrowth(2);
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureNext(Of(a), 0), zorvtk::Error, PRO_TK_OUT_OF_MEMORY, "");
    EXPECT_EQ(kitsim::LiveAllocations(), 0);
    // The failure happens once, so the same call now succeeds and returns the second feature in
    // the list.
    EXPECT_EQ(zorvtk::FeatureNext(Of(a), 0).id, kitsim::FeatureIds(part_).at(1));
}

// Calls the kit function directly to pin the behaviour the toolkit's list reading builds on: which
// arrays are refused, that entries are appended, and that the count covers one call only.
TEST_F(Features, StatusListContract) {
    const int a = Add(L"A", 0), b = Add(L"B", 5);
    KitArray ids = nullptr, statuses = nullptr, bytes = nullptr;
    // Starting with seven elements makes appending visible: the two identifiers must land at
    // positions 7 and 8, behind the seven zeros.
    ASSERT_EQ(KitArrayAlloc(7, static_cast<int>(sizeof(int)), 1, &ids), PRO_TK_NO_ERROR);
    ASSERT_EQ(KitArrayAlloc(0, static_cast<int>(sizeof(int)), 1, &statuses), PRO_TK_NO_ERROR);
    ASSERT_EQ(KitArrayAlloc(0, 1, 1, &bytes), PRO_TK_NO_ERROR);
    int* i = static_cast<int*>(ids);
    int* s = static_cast<int*>(statuses);
    // This array has one-byte elements. The kit checks the element size of the array itself, so
    // passing it as an int pointer is still refused.
    int* wrong = static_cast<int*>(bytes);
    int* none = nullptr;
    // A value the kit would not return as a count. It is still there after the three refused
    // calls, which shows that they leave the output alone.
    int count = -5;
    EXPECT_EQ(ProSolidFeatstatusGet(part_, &i, &wrong, &count), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(ProSolidFeatstatusGet(part_, &none, &s, &count), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(ProSolidFeatstatusGet(part_, &i, &i, &count), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(count, -5);
    // The arrays are passed by address because growing can move them. From here on only i and s
    // may be used; ids and statuses can point to the old place.
    ASSERT_EQ(ProSolidFeatstatusGet(part_, &i, &s, &count), PRO_TK_NO_ERROR);
    ASSERT_EQ(count, 2);
    int size = 0;
    KitArray grown = s;
    // The kit appends: what an array held stays in front.
    ASSERT_EQ(KitArraySizeGet(i, &size), PRO_TK_NO_ERROR);
    EXPECT_EQ(size, 9);   // grown from 7
    ASSERT_EQ(KitArraySizeGet(grown, &size), PRO_TK_NO_ERROR);
    EXPECT_EQ(size, 2);   // grown from 0
    EXPECT_EQ(std::vector<int>(i, i + 9), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, a, b}));
    EXPECT_EQ(std::vector<int>(s, s + 2), (std::vector<int>{0, 5}));
    // A reused array grows again.
    ASSERT_EQ(ProSolidFeatstatusGet(part_, &i, &s, &count), PRO_TK_NO_ERROR);
    // The count is what this call added, not the array size: the identifier array now holds 7 + 2
    // + 2 = 11 elements and the status array 4, but the count is 2 again.
    EXPECT_EQ(count, 2);
    KitArray again = s;
    ASSERT_EQ(KitArraySizeGet(again, &size), PRO_TK_NO_ERROR);
    EXPECT_EQ(std::vector<int>(s, s + size), (std::vector<int>{0, 5, 0, 5}));
    // The kit's resizing is not one of the application's calls.
    EXPECT_EQ(kitsim::CountOf("KitArraySizeSet"), 0);
    // Freed through i and s, which hold the current addresses after growing. The byte array was
    // refused and not grown, so its first handle still applies.
    KitArray freeIds = i, freeStatuses = s;
    EXPECT_EQ(KitArrayFree(&freeIds), PRO_TK_NO_ERROR);
    EXPECT_EQ(KitArrayFree(&freeStatuses), PRO_TK_NO_ERROR);
    EXPECT_EQ(KitArrayFree(&bytes), PRO_TK_NO_ERROR);
}

// ----------------------------------------------------------------- names ---

TEST_F(Features, NameSetForms) {
    // The two sides of the length limit: a name of 31 characters is accepted, one of 32 is
    // refused. Wide and narrow names are both tried at each length.
    const std::string narrow31(31, 'N'), narrow32(32, 'N');
    const std::wstring wide31(31, L'W'), wide32(32, L'W');
    Add(L"TAKEN");
    using Set = std::function<void(int id)>;
    struct Case {
        const char* what;
        Set set;
        std::wstring expected;   // the feature's name afterwards
        int code;                // when it throws
        // Refusals by the toolkit itself carry the name of the function; errors passed on from the
        // kit carry an empty text.
        const char* text;
        // The complete call sequence, in order. A form that takes a name or an identifier first
        // has to get the item, while a form that takes an item sets the name at once. An empty
        // list means that the length check came before any request.
        std::vector<std::string> calls;
    } const cases[] = {
        {"wide by name", [&](int) { zorvtk::FeatureNameSet(part_, L"HOLE", L"BORE"); }, L"BORE", 0, "",
         {"ProModelitemByNameInit", "ProModelitemNameSet"}},
        {"narrow by name", [&](int) { zorvtk::FeatureNameSet(part_, "HOLE", narrow31.c_str()); },
         std::wstring(31, L'N'), 0, "", {"ProModelitemByNameInit", "ProModelitemNameSet"}},
        {"wide by id", [&](int id) { zorvtk::FeatureNameSet(part_, id, wide31.c_str()); }, wide31, 0, "",
         {"ProModelitemInit", "ProModelitemNameSet"}},
        {"narrow by id", [&](int id) { zorvtk::FeatureNameSet(part_, id, "BORE"); }, L"BORE", 0, "",
         {"ProModelitemInit", "ProModelitemNameSet"}},
        {"wide item", [&](int id) { zorvtk::FeatureNameSet(Of(id), L"BORE"); }, L"BORE", 0, "",
         {"ProModelitemNameSet"}},
        {"narrow item", [&](int id) { zorvtk::FeatureNameSet(Of(id), std::string("BORE")); }, L"BORE", 0,
         "", {"ProModelitemNameSet"}},
        // Over 31 characters: refused before any request.
        {"narrow new name too long", [&](int) { zorvtk::FeatureNameSet(part_, "HOLE", narrow32.c_str()); },
         L"HOLE", PRO_TK_LINE_TOO_LONG, "zorvtk::FeatureNameSet", {}},
        {"narrow current name too long",
         [&](int) { zorvtk::FeatureNameSet(part_, narrow32.c_str(), "BORE"); }, L"HOLE",
         PRO_TK_LINE_TOO_LONG, "zorvtk::FeatureNameSet", {}},
        {"wide by name too long", [&](int) { zorvtk::FeatureNameSet(part_, L"HOLE", wide32.c_str()); },
         L"HOLE", PRO_TK_LINE_TOO_LONG, "zorvtk::FeatureNameSet", {}},
        {"narrow by id too long", [&](int id) { zorvtk::FeatureNameSet(part_, id, narrow32.c_str()); },
         L"HOLE", PRO_TK_LINE_TOO_LONG, "zorvtk::FeatureNameSet", {}},
        {"wide item too long", [&](int id) { zorvtk::FeatureNameSet(Of(id), wide32.c_str()); }, L"HOLE",
         PRO_TK_LINE_TOO_LONG, "zorvtk::FeatureNameSet", {}},
        {"narrow item too long", [&](int id) { zorvtk::FeatureNameSet(Of(id), narrow32); }, L"HOLE",
         PRO_TK_LINE_TOO_LONG, "zorvtk::FeatureNameSet", {}},
        // The kit's refusals.
        {"unknown current name", [&](int) { zorvtk::FeatureNameSet(part_, L"NONE", L"BORE"); }, L"HOLE",
         PRO_TK_E_NOT_FOUND, "", {"ProModelitemByNameInit"}},
        {"unknown id", [&](int) { zorvtk::FeatureNameSet(part_, 999, L"BORE"); }, L"HOLE",
         PRO_TK_E_NOT_FOUND, "", {"ProModelitemInit"}},
        {"name taken", [&](int id) { zorvtk::FeatureNameSet(Of(id), L"TAKEN"); }, L"HOLE",
         PRO_TK_E_IN_USE, "", {"ProModelitemNameSet"}},
        {"null new name is empty", [&](int id) { zorvtk::FeatureNameSet(Of(id), nullptr); }, L"HOLE",
         PRO_TK_BAD_INPUTS, "", {"ProModelitemNameSet"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row needs its own HOLE. The feature is deleted again at the end of the row, since
        // a leftover BORE or HOLE would make a later row fail with PRO_TK_E_IN_USE. TAKEN stays
        // for the whole test.
        const int id = Add(L"HOLE");
        kitsim::ClearJournal();
        if (c.code) {
            EXPECT_THROW_CODE_TEXT(c.set(id), zorvtk::Error, c.code, c.text);
        } else {
            c.set(id);
        }
        // Has to come before the name is read back, because FeatureNameGet makes a kit call of its
        // own and would add it to the journal.
        EXPECT_EQ(kitsim::CallNames(), c.calls);
        EXPECT_EQ(zorvtk::FeatureNameGet(Of(id)), c.expected);
        ASSERT_EQ(ProFeatureDelete(part_, &id, 1, nullptr, 0), PRO_TK_NO_ERROR);
    }
}

TEST_F(Features, NameGet) {
    // A feature without a name is reported with PRO_TK_E_NOT_FOUND, not with an empty string. An
    // unknown identifier gives the same code, so a caller cannot tell the two apart by it.
    const int named = Add(L"HOLE"), unnamed = Add(L"");
    EXPECT_EQ(zorvtk::FeatureNameGet(Of(named)), L"HOLE");
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureNameGet(Of(unnamed)), zorvtk::Error, PRO_TK_E_NOT_FOUND, "");
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureNameGet(Of(999)), zorvtk::Error, PRO_TK_E_NOT_FOUND, "");
    kitsim::FailCall("ProModelitemNameGet", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureNameGet(Of(named)), zorvtk::Error, PRO_TK_COMM_ERROR, "");
}

// -------------------------------------------------------------- resuming ---

TEST_F(Features, ResumeAllResumesTheCompleteSuppressedOnes) {
    const int a = Add(L"A", 5);
    Add(L"B", 0);
    Add(L"C", 5, {}, true);   // incomplete
    const int d = Add(L"D", 5);
    Add(L"E", 6);
    Add(L"F", 2);
    const long before = kitsim::ModelOf(part_).verstamp;
    zorvtk::FeatureResume(part_);
    EXPECT_EQ(Statuses(), (std::vector<int>{0, 0, 5, 0, 6, 2}));
    ASSERT_EQ(kitsim::CountOf("ProFeatureResume"), 1);
    EXPECT_EQ(Arg("ProFeatureResume", "ids"), std::to_string(a) + "," + std::to_string(d));
    EXPECT_EQ(Arg("ProFeatureResume", "options"), "1");
    // All six features are asked, whatever their status, so the check for completeness comes
    // before the status can rule one out.
    EXPECT_EQ(kitsim::CountOf("ProFeatureIsIncomplete"), 6);
    // The list starts with all six identifiers and is cut down in place: B, C, E and F are
    // removed, which leaves A and D for the request.
    EXPECT_EQ(kitsim::CountOf("KitArrayRemove"), 4);
    EXPECT_GT(kitsim::ModelOf(part_).verstamp, before);
}

// An empty selection is not a shortcut: the resume request still goes out, with a count of 0, and
// succeeds without changing the version stamp. A model with no features at all behaves the same
// way.
TEST_F(Features, ResumeWithoutSuppressedFeaturesStillAsks) {
    Add(L"A", 0);
    Add(L"B", 6);
    const long before = kitsim::ModelOf(part_).verstamp;
    zorvtk::FeatureResume(part_);
    ASSERT_EQ(kitsim::CountOf("ProFeatureResume"), 1);
    EXPECT_EQ(Arg("ProFeatureResume", "count"), "0");
    EXPECT_EQ(Arg("ProFeatureResume", "ids"), "");
    EXPECT_EQ(kitsim::ModelOf(part_).verstamp, before);   // nothing changed
    const ProMdl empty = kitsim::AddModel(session_, L"EMPTY", PRO_MDL_PART);
    zorvtk::FeatureResume(empty);
    EXPECT_EQ(kitsim::CountOf("ProFeatureResume"), 2);
}

// Only suppressed, complete features up to and including the named one are resumed. B is
// incomplete and D comes after C, so both keep status 5.
TEST_F(Features, ResumeUpToANamedFeature) {
    const int a = Add(L"A", 5);
    Add(L"B", 5, {}, true);
    const int c = Add(L"C", 5);
    Add(L"D", 5);
    zorvtk::FeatureResume(part_, L"C");
    EXPECT_EQ(Statuses(), (std::vector<int>{0, 5, 0, 5}));
    EXPECT_EQ(Arg("ProFeatureResume", "ids"), std::to_string(a) + "," + std::to_string(c));
    EXPECT_EQ(Arg("ProFeatureResume", "options"), "1");
    // This form collects A and C into an array of its own, where resuming everything removes
    // entries from the full list instead.
    EXPECT_EQ(kitsim::CountOf("KitArrayInsert"), 2);
    EXPECT_EQ(kitsim::CountOf("ProFeatureInit"), 3);   // stops after the named one

    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureResume(part_, L"NONE"), zorvtk::Error, PRO_TK_E_NOT_FOUND, "");
    // The name is looked up first, so an unknown one ends the call before the feature list is
    // read.
    EXPECT_EQ(kitsim::CallNames(), (std::vector<std::string>{"ProModelitemByNameInit"}));
    const std::wstring tooLong(32, L'C');
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureResume(part_, tooLong.c_str()), zorvtk::Error,
                           PRO_TK_LINE_TOO_LONG, "zorvtk::FeatureResume");
    EXPECT_TRUE(kitsim::CallNames().empty());
}

TEST_F(Features, ResumeOneFeature) {
    const int parent = Add(L"P", 5);
    const int child = Add(L"C", 5, {parent});
    const int single = Add(L"S", 5);
    kitsim::ClearJournal();
    // A single feature needs no list. The toolkit asks for completeness and status and then sends
    // the one identifier.
    zorvtk::FeatureResume(Of(single), PRO_FEAT_RESUME_NO_OPTS);
    EXPECT_EQ(kitsim::CallNames(), (std::vector<std::string>{"ProFeatureIsIncomplete", "ProFeatureStatusGet",
                                                            "ProFeatureResume"}));
    EXPECT_EQ(Arg("ProFeatureResume", "ids"), std::to_string(single));
    EXPECT_EQ(Statuses(), (std::vector<int>{5, 5, 0}));
    // Creo's refusals reach the caller, and nothing is resumed: a feature
    // that is active, a feature whose parent stays suppressed.
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureResume(Of(single), PRO_FEAT_RESUME_NO_OPTS), zorvtk::Error,
                           PRO_TK_GENERAL_ERROR, "");
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureResume(Of(child), PRO_FEAT_RESUME_NO_OPTS), zorvtk::Error,
                           PRO_TK_SUPP_PARENTS, "");
    EXPECT_EQ(Statuses(), (std::vector<int>{5, 5, 0}));
    // With parents: the suppressed parent comes back too.
    zorvtk::FeatureResume(Of(child), PRO_FEAT_RESUME_INCLUDE_PARENTS);
    EXPECT_EQ(Statuses(), (std::vector<int>{0, 0, 0}));
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureResume(Of(child), 9), zorvtk::Error, PRO_TK_BAD_INPUTS, "");
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureResume(Of(999), 0), zorvtk::Error, PRO_TK_E_NOT_FOUND, "");
}

// The same check as for navigation, for both ways of resuming. The named form uses a third array,
// which is why its rows fail allocation 3 and free 3.
TEST_F(Features, ResumeFailuresLeaveNoArrayLive) {
    const int a = Add(L"A", 5);
    Add(L"B", 0);
    const int c0 = Add(L"C", 5);
    struct Case {
        const char* fn;
        int nth;
        bool named;
    } const cases[] = {
        {"ProSolidFeatstatusGet", 1, false}, {"ProFeatureInit", 2, false},
        {"ProFeatureIsIncomplete", 3, false}, {"KitArrayRemove", 1, false},
        {"ProFeatureResume", 1, false},       {"KitArrayFree", 2, false},
        {"ProSolidFeatstatusGet", 1, true},   {"KitArrayAlloc", 3, true},
        {"ProFeatureInit", 2, true},          {"KitArrayInsert", 2, true},
        {"KitArraySizeGet", 1, true},         {"ProFeatureResume", 1, true},
        {"KitArrayFree", 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fn) + " #" + std::to_string(c.nth) + (c.named ? " named" : ""));
        // A row that fails only while freeing has already resumed the features. Setting A and C
        // back to suppressed gives each row the same start.
        kitsim::SetFeatureStatus(part_, a, 5);
        kitsim::SetFeatureStatus(part_, c0, 5);
        kitsim::ClearJournal();
        kitsim::FailCall(c.fn, PRO_TK_GENERAL_ERROR, c.nth);
        if (c.named) {
            EXPECT_THROW_CODE_TEXT(zorvtk::FeatureResume(part_, L"C"), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
        } else {
            EXPECT_THROW_CODE_TEXT(zorvtk::FeatureResume(part_), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
        }
        EXPECT_EQ(kitsim::LiveAllocations(), 0);
        // The failing call must be the last of its kind, which shows that work stops there.
        // Freeing is the exception, as cleanup tries once more: without a name two arrays are in
        // use, free 2 fails, and a third call follows.
        EXPECT_EQ(kitsim::CountOf(c.fn), c.nth + (std::string(c.fn) == "KitArrayFree" ? 1 : 0));
    }
}

// ----------------------------------------------------------- insert mode ---

TEST_F(Features, InsertMode) {
    const int a = Add(L"A"), b = Add(L"B");
    EXPECT_FALSE(zorvtk::InsertModeIsActive(part_));
    ProFeature first = Of(a);
    const long before = kitsim::ModelOf(part_).verstamp;
    zorvtk::FeatureInsertModeActivate(&first);
    EXPECT_TRUE(zorvtk::InsertModeIsActive(part_));
    EXPECT_EQ(kitsim::InsertPoint(part_), a);
    EXPECT_GT(kitsim::ModelOf(part_).verstamp, before);
    // A new feature goes after the insert point, which follows it.
    const int c = Add(L"C");
    // C was added last but stands second, because the insert point was at A. The point then moves
    // to C, so a further feature would go between C and B.
    EXPECT_EQ(kitsim::FeatureIds(part_), (std::vector<int>{a, c, b}));
    EXPECT_EQ(kitsim::InsertPoint(part_), c);
    ProFeature number = Of(b);
    // The number is the position in the list counted from 1, not the identifier. B was number 2
    // until C was inserted before it.
    EXPECT_EQ(zorvtk::FeatureNumberGet(&number), 3);
    // After the last feature insert mode is off.
    ProFeature last = Of(b);
    zorvtk::FeatureInsertModeActivate(&last);
    EXPECT_FALSE(zorvtk::InsertModeIsActive(part_));

    ProFeature stale = Of(999);
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureInsertModeActivate(&stale), zorvtk::Error, PRO_TK_E_NOT_FOUND, "");
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureInsertModeActivate(nullptr), zorvtk::Error, PRO_TK_BAD_INPUTS, "");
    EXPECT_THROW_CODE_TEXT(zorvtk::InsertModeIsActive(kStale), zorvtk::Error, PRO_TK_INVALID_PTR, "");
}

// -------------------------------------------------------------- deletion ---

TEST_F(Features, DeleteWithoutOptionsLeavesTheChildren) {
    // A chain in which ROUND depends on HOLE and HOLE on BASE. The middle one is deleted, so both
    // a parent and a child are there to be checked.
    const int base = Add(L"BASE");
    const int hole = Add(L"HOLE", 0, {base});
    const int round = Add(L"ROUND", 0, {hole});
    kitsim::AddSurface(part_, PRO_SRF_CYL, {{0, 0, 1}}, {{0, 0, 0}}, hole);
    const ProQuilt roundQuilt = kitsim::AddQuilt(part_, round);
    zorvtk::FeatureDelete(Of(hole), PRO_FEAT_DELETE_NO_OPTS);
    EXPECT_EQ(Arg("ProFeatureDelete", "options"), "0");
    EXPECT_EQ(kitsim::FeatureIds(part_), (std::vector<int>{base, round}));
    EXPECT_EQ(zorvtk::SolidSurfaceList(part_, zorvtk::kAllSurfaceTypes).size(), 0u);
    // Geometry goes with the feature that owns it: the cylinder of HOLE is gone, while the quilt
    // of ROUND stays because ROUND does.
    EXPECT_EQ(zorvtk::SolidQuiltList(part_), (std::vector<ProQuilt>{roundQuilt}));
    // The child names its parent still; the parent list leaves it out.
    EXPECT_EQ(kitsim::Features(part_)[1].parents, (std::vector<int>{hole}));
    ProFeature child = Of(round);
    EXPECT_TRUE(zorvtk::FeatureParentsGet(&child).empty());
}

TEST_F(Features, DeleteWithClipTakesChildrenAndOwnedGeometry) {
    const int base = Add(L"BASE");
    const int hole = Add(L"HOLE", 0, {base});
    const int round = Add(L"ROUND", 0, {hole});
    const int other = Add(L"OTHER");
    const ProSurface baseTop = kitsim::AddSurface(part_, PRO_SRF_PLANE, {{0, 0, 1}}, {{0, 0, 0}}, base);
    kitsim::AddSurface(part_, PRO_SRF_CYL, {{0, 0, 1}}, {{0, 0, 0}}, hole);
    kitsim::AddQuilt(part_, round);
    const ProSurface kept = kitsim::AddSurface(part_, PRO_SRF_PLANE, {{1, 0, 0}}, {{0, 0, 0}}, other);
    // The insert point is put on a feature that the deletion below removes only as a child, so it
    // has to move.
    ProFeature insert = Of(round);
    zorvtk::FeatureInsertModeActivate(&insert);

    zorvtk::FeatureDelete(Of(hole), PRO_FEAT_DELETE_CLIP);
    // The toolkit sends only HOLE. ROUND is found and removed on the kit's side because of the
    // clip option.
    EXPECT_EQ(Arg("ProFeatureDelete", "ids"), std::to_string(hole));
    EXPECT_EQ(Arg("ProFeatureDelete", "options"), "1");
    EXPECT_EQ(kitsim::FeatureIds(part_), (std::vector<int>{base, other}));
    EXPECT_EQ(zorvtk::SolidSurfaceList(part_, zorvtk::kAllSurfaceTypes), (std::vector<ProSurface>{baseTop, kept}));
    EXPECT_TRUE(zorvtk::SolidQuiltList(part_).empty());
    // Insert mode moved to the nearest feature before it that stays.
    EXPECT_EQ(kitsim::InsertPoint(part_), base);
    // A deleted feature answers a status.
    ProFeature gone = Of(round);
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureTypeGet(&gone), zorvtk::Error, PRO_TK_E_NOT_FOUND, "");
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureDelete(Of(hole), 0), zorvtk::Error, PRO_TK_E_NOT_FOUND, "");
    // BASE still exists, so the error here comes from the option value and not from the feature.
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureDelete(Of(base), 4), zorvtk::Error, PRO_TK_BAD_INPUTS, "");
}

TEST_F(Features, DeleteVector) {
    const int a = Add(L"A"), b = Add(L"B"), c = Add(L"C");
    kitsim::ClearJournal();
    // An empty vector returns without a kit call, unlike resuming, which sends its request even
    // with nothing selected.
    zorvtk::FeatureDelete(std::vector<ProFeature>{}, 0);
    EXPECT_TRUE(kitsim::CallNames().empty());

    // An unknown identifier: nothing is deleted.
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureDelete(std::vector<ProFeature>{Of(a), Of(999)}, 0), zorvtk::Error,
                           PRO_TK_E_NOT_FOUND, "");
    EXPECT_EQ(kitsim::FeatureIds(part_).size(), 3u);

    // Features of two models: refused before any request.
    const ProMdl other = kitsim::AddModel(session_, L"OTHER", PRO_MDL_PART);
    kitsim::ClearJournal();
    // The second record has B's identifier but another owner. One delete request names a single
    // model, so owners are compared before anything is sent.
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureDelete(std::vector<ProFeature>{Of(a), ProFeature{PRO_FEATURE, b, other}}, 0),
                           zorvtk::Error, PRO_TK_BAD_INPUTS, "");
    EXPECT_TRUE(kitsim::CallNames().empty());
    EXPECT_EQ(kitsim::FeatureIds(part_).size(), 3u);

    kitsim::ClearJournal();
    const long before = kitsim::ModelOf(part_).verstamp;
    // Both features go out in one request, in the order of the vector: C before A, although A
    // comes first in the list.
    zorvtk::FeatureDelete(std::vector<ProFeature>{Of(c), Of(a)}, 0);
    EXPECT_EQ(kitsim::CallNames(), (std::vector<std::string>{"ProFeatureDelete"}));
    EXPECT_EQ(Arg("ProFeatureDelete", "ids"), std::to_string(c) + "," + std::to_string(a));
    EXPECT_EQ(Arg("ProFeatureDelete", "count"), "2");
    EXPECT_EQ(kitsim::FeatureIds(part_), (std::vector<int>{b}));
    EXPECT_GT(kitsim::ModelOf(part_).verstamp, before);
}

// ------------------------------------------------------------ properties ---

TEST_F(Features, Properties) {
    kitsim::FeatureSpec desc;
    desc.type = 1100;
    desc.name = L"NC";
    desc.ncseq = true;
    Add(L"FIRST");
    const int nc = kitsim::AddFeature(part_, desc);
    const int edge = kitsim::AddFeatureItem(part_, nc, PRO_EDGE);
    const ProSurface face = kitsim::AddSurface(part_, PRO_SRF_PLANE, {{0, 0, 1}}, {{0, 0, 0}}, nc);
    // Added without a feature, so asking for its owner must fail, while the edge and the other
    // surface lead back to the feature they were made for.
    const ProSurface loose = kitsim::AddSurface(part_, PRO_SRF_PLANE);

    ProFeature f = Of(nc);
    EXPECT_EQ(zorvtk::FeatureTypeGet(&f), 1100);
    EXPECT_EQ(zorvtk::FeatureNumberGet(&f), 2);
    EXPECT_TRUE(zorvtk::FeatureIsNcseq(&f));
    ProFeature first = Of(kitsim::FeatureIds(part_).front());
    EXPECT_FALSE(zorvtk::FeatureIsNcseq(&first));

    ProGeomitem edgeItem{PRO_EDGE, edge, part_};
    ProGeomitem faceItem{PRO_SURFACE, kitsim::SurfaceId(face), part_};
    EXPECT_EQ(zorvtk::GeomitemFeatureGet(&edgeItem).id, nc);
    EXPECT_EQ(zorvtk::GeomitemFeatureGet(&faceItem).id, nc);
    ProGeomitem looseItem{PRO_SURFACE, kitsim::SurfaceId(loose), part_};
    EXPECT_THROW_CODE_TEXT(zorvtk::GeomitemFeatureGet(&looseItem), zorvtk::Error, PRO_TK_E_NOT_FOUND, "");

    // Records the kit refuses.
    struct Case {
        ProFeature record;
        // The three functions must refuse a bad record with the same code. The kinds are an
        // unknown identifier, a wrong item type with a valid identifier, a null owner and a stale
        // owner.
        int code;
    } const refused[] = {
        {{PRO_FEATURE, 999, part_}, PRO_TK_E_NOT_FOUND},
        {{PRO_LAYER, nc, part_}, PRO_TK_BAD_INPUTS},
        {{PRO_FEATURE, nc, nullptr}, PRO_TK_BAD_INPUTS},
        {{PRO_FEATURE, nc, kStale}, PRO_TK_INVALID_PTR},
    };
    for (const Case& c : refused) {
        // The functions take a pointer to a record that is not const, so they get a copy and the
        // table stays constant.
        ProFeature r = c.record;
        EXPECT_THROW_CODE_TEXT(zorvtk::FeatureTypeGet(&r), zorvtk::Error, c.code, "");
        EXPECT_THROW_CODE_TEXT(zorvtk::FeatureNumberGet(&r), zorvtk::Error, c.code, "");
        EXPECT_THROW_CODE_TEXT(zorvtk::FeatureIsNcseq(&r), zorvtk::Error, c.code, "");
    }
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureTypeGet(nullptr), zorvtk::Error, PRO_TK_BAD_INPUTS, "");
    // Comes last because the session no longer answers from here on. The records are the same ones
    // that worked above, so the error can only come from the connection.
    kitsim::SetAnswering(session_, false);
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureTypeGet(&f), zorvtk::Error, PRO_TK_COMM_ERROR, "");
    EXPECT_THROW_CODE_TEXT(zorvtk::GeomitemFeatureGet(&edgeItem), zorvtk::Error, PRO_TK_COMM_ERROR, "");
}

}  // namespace
