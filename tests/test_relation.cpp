// Relations and the model-type utilities through the toolkit layer,
// against the simulated Creo session.
#include <cstdint>
#include <string>
#include <vector>

#include "plov2p/error.h"
#include "support.h"
#include "zorvtk/relation.h"

namespace {

using Lines = std::vector<std::string>;
using WideLines = std::vector<std::wstring>;

// Checks reading, writing and listing of relation sets, and the conversion of version and
// model-type texts, against a simulated session. The fixture supplies a part with one feature and
// an empty set owned by the part itself; tests add further sets as they need them. Results are
// compared together with the journal of kit calls and the number of live allocations, and FailCall
// injects errors at chosen calls. Tests that look at the first journal entry or at counts clear
// the journal beforehand when earlier steps would disturb them.
class Relations : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        session_ = testsupport::AttachClient();
        part_ = kitsim::AddModel(session_, L"BRACKET", PRO_MDL_PART);
        feature_ = kitsim::AddFeature(part_, kitsim::FeatureSpec());
        own_ = kitsim::AddRelset(part_, kitsim::RelsetOwner::Solid, {});
    }

    // Reduces sets to their handles in the order given, so a comparison checks the order of a
    // listing as well as its members.
    static std::vector<std::uintptr_t> Handles(const std::vector<ProRelset>& sets) {
        std::vector<std::uintptr_t> out;
        for (const ProRelset& s : sets) out.push_back(s.handle);
        return out;
    }

    int session_ = 0;
    ProMdl part_ = nullptr;
    int feature_ = 0;
    ProRelset own_{};
};

TEST_F(Relations, LinesAreReplacedKeptInOrderAndCleared) {
    // The empty third line is a line like the others: it is counted, giving 4, and must come back
    // in its place.
    const Lines lines = {"d0 = 2 * d1", "LENGTH = d0", "", "d3 = d0 / 2"};
    zorvtk::RelationsSet(&own_, lines);
    EXPECT_EQ(kitsim::RelsetLines(own_), (WideLines{L"d0 = 2 * d1", L"LENGTH = d0", L"", L"d3 = d0 / 2"}));
    const auto alloc = kitsim::CallsOf("KitArrayAlloc").at(0).args;
    EXPECT_EQ(alloc.at("count"), "4");
    // An element is a pointer to a text, not the text itself, so its size does not depend on the
    // length of a line.
    EXPECT_EQ(alloc.at("size"), std::to_string(sizeof(wchar_t*)));
    EXPECT_EQ(kitsim::CallsOf("ProRelsetRelationsSet").at(0).args.at("count"), "4");
    kitsim::ClearJournal();
    EXPECT_EQ(zorvtk::RelationsGet(&own_), lines);
    // The kit hands the lines as an array of its own wide texts, freed with
    // the array.
    EXPECT_EQ(kitsim::CallsOf("KitArrayAlloc").at(0).args.at("size"), std::to_string(sizeof(wchar_t*)));
    // The array has to exist before the kit fills it, and its size is known only afterwards. One
    // closing call frees the array and its texts.
    EXPECT_EQ(kitsim::CallNames(), (std::vector<std::string>{"KitArrayAlloc", "ProRelsetRelationsGet",
                                                             "KitArraySizeGet", "KitWstringArrayFree"}));
    EXPECT_TRUE(kitsim::ModelOf(part_).modified);

    // The longest line passes whole, either way.
    const std::string longest(259, 'a');
    zorvtk::RelationsSet(&own_, {longest});
    EXPECT_EQ(zorvtk::RelationsGet(&own_), Lines{longest});

    // No lines: the kit is asked to set none.
    kitsim::ClearJournal();
    // An empty list still reaches the kit, with count 0. Skipping the call would leave the
    // previous line in the set.
    zorvtk::RelationsSet(&own_, {});
    EXPECT_EQ(kitsim::CallsOf("ProRelsetRelationsSet").at(0).args.at("count"), "0");
    EXPECT_TRUE(kitsim::RelsetLines(own_).empty());
    EXPECT_TRUE(zorvtk::RelationsGet(&own_).empty());
}

// Each line is a text of the kit's own, read within 259 characters, and
// freed with the array: a failing step leaves none of them live.
TEST_F(Relations, LinesComeAsTheKitsOwnTextsAndGoWithTheArray) {
    // Adding a set for the same owner again refills the one own_ refers to, which is why the read
    // below goes through own_. The middle line of 300 characters is longer than a read returns.
    kitsim::AddRelset(part_, kitsim::RelsetOwner::Solid, {L"a = 1", std::wstring(300, L'w'), L"c = 3"});
    const Lines lines = zorvtk::RelationsGet(&own_);
    ASSERT_EQ(lines.size(), 3u);
    // The long line is cut from 300 to 259 characters, and the line after it is still read whole.
    EXPECT_EQ(lines[1], std::string(259, 'w'));
    EXPECT_EQ(lines[2], "c = 3");
    EXPECT_EQ(kitsim::LiveAllocations(), 0);

    // The same steps made by hand show who owns what: the caller allocates an empty array, the kit
    // adds three texts to it, and one call releases all four allocations and resets the pointer.
    KitArray array = nullptr;
    ASSERT_EQ(KitArrayAlloc(0, static_cast<int>(sizeof(wchar_t*)), 1, &array), PRO_TK_NO_ERROR);
    ASSERT_EQ(ProRelsetRelationsGet(&own_, &array), PRO_TK_NO_ERROR);
    EXPECT_EQ(kitsim::LiveAllocations(), 4) << "the array and its three lines";
    EXPECT_STREQ(static_cast<wchar_t**>(array)[0], L"a = 1");
    EXPECT_EQ(KitWstringArrayFree(&array), PRO_TK_NO_ERROR);
    EXPECT_EQ(array, nullptr);
    EXPECT_EQ(kitsim::LiveAllocations(), 0);

    // A size that cannot be read, a free that fails: the guard frees them.
    for (const char* failing : {"KitArraySizeGet", "KitWstringArrayFree"}) {
        // The injected error hits a single call. When the explicit free fails, a later release can
        // therefore still succeed and bring the count back to zero.
        kitsim::FailCall(failing, PRO_TK_COMM_ERROR);
        EXPECT_THROW_CODE_TEXT(zorvtk::RelationsGet(&own_), zorvtk::Error, PRO_TK_COMM_ERROR,
                               "zorvtk::RelationsGet");
        EXPECT_EQ(kitsim::LiveAllocations(), 0) << failing;
    }
}

TEST_F(Relations, ALineOfTwoHundredSixtyCharactersIsRefusedBeforeAnyCall) {
    zorvtk::RelationsSet(&own_, {"a = 1"});
    kitsim::ClearJournal();
    // The first line is acceptable and only the second is too long. The lengths are checked for
    // the whole list before the kit is called, so the old line survives and no half-written set
    // results.
    EXPECT_THROW_CODE_TEXT(zorvtk::RelationsSet(&own_, {"b = 2", std::string(260, 'x')}), zorvtk::Error,
                           PRO_TK_LINE_TOO_LONG, "zorvtk::RelationsSet");
    EXPECT_TRUE(kitsim::CallNames().empty());
    EXPECT_EQ(kitsim::RelsetLines(own_), WideLines{L"a = 1"});
}

TEST_F(Relations, FailuresCarryTheFunctionsNameAndReleaseEverything) {
    // A set without a handle is a different case from a null pointer, though both end in
    // PRO_TK_BAD_INPUTS.
    const ProRelset nullSet{};
    const struct {
        const char* failing;   // injected failure, null: none
        bool write;
        const ProRelset* set;
        KitStatus expected;
    } cases[] = {
        {"KitArrayAlloc", true, &own_, PRO_TK_OUT_OF_MEMORY},
        {"ProRelsetRelationsSet", true, &own_, PRO_TK_GENERAL_ERROR},
        {"KitArrayFree", true, &own_, PRO_TK_GENERAL_ERROR},
        {nullptr, true, &nullSet, PRO_TK_BAD_INPUTS},
        {nullptr, true, nullptr, PRO_TK_BAD_INPUTS},
        {"KitArrayAlloc", false, &own_, PRO_TK_OUT_OF_MEMORY},
        {"ProRelsetRelationsGet", false, &own_, PRO_TK_COMM_ERROR},
        {"KitArraySizeGet", false, &own_, PRO_TK_GENERAL_ERROR},
        {"KitWstringArrayFree", false, &own_, PRO_TK_GENERAL_ERROR},
        {nullptr, false, nullptr, PRO_TK_BAD_INPUTS},
    };
    for (const auto& c : cases) {
        // Entries without an injected failure rely on the bad set pointer or handle alone to
        // produce the expected status.
        if (c.failing) kitsim::FailCall(c.failing, c.expected);
        if (c.write) {
            EXPECT_THROW_CODE_TEXT(zorvtk::RelationsSet(c.set, {"a = 1", "b = 2"}), zorvtk::Error,
                                   c.expected, "zorvtk::RelationsSet");
        } else {
            EXPECT_THROW_CODE_TEXT(zorvtk::RelationsGet(c.set), zorvtk::Error, c.expected,
                                   "zorvtk::RelationsGet");
        }
        EXPECT_EQ(kitsim::LiveAllocations(), 0) << (c.failing ? c.failing : "(none)");
    }
    // The failing free came after the lines were set.
    EXPECT_EQ(kitsim::RelsetLines(own_), (WideLines{L"a = 1", L"b = 2"}));
}

TEST_F(Relations, ListingByMode) {
    const ProRelset post = kitsim::AddRelset(part_, kitsim::RelsetOwner::PostRegeneration, {L"x = 1"});
    const ProRelset feat = kitsim::AddRelset(part_, kitsim::RelsetOwner::Feature, {L"d0 = 1"}, feature_);
    const struct {
        int mode;
        std::vector<std::uintptr_t> expected;
    } cases[] = {
        {0, {own_.handle, post.handle, feat.handle}},
        {1, {own_.handle}},
        {2, {post.handle}},
        {7, {own_.handle, post.handle, feat.handle}},
    };
    for (const auto& c : cases) {
        kitsim::ClearJournal();
        EXPECT_EQ(Handles(zorvtk::SolidRelsetList(part_, c.mode)), c.expected) << c.mode;
        // The owner of every set is read in the modes that select by it.
        const bool byOwner = c.mode == 1 || c.mode == 2;
        EXPECT_EQ(kitsim::CountOf("ProRelsetToModelitem"), byOwner ? 3 : 0) << c.mode;
    }

    // With a limit the visit stops at the last set it needs: the model's own
    // set comes first.
    const struct {
        int mode;
        std::size_t limit;
        std::vector<std::uintptr_t> expected;
        int owners;
    } limited[] = {
        {1, 1, {own_.handle}, 1},
        {2, 1, {post.handle}, 2},
        {0, 2, {own_.handle, post.handle}, 0},
    };
    for (const auto& c : limited) {
        kitsim::ClearJournal();
        EXPECT_EQ(Handles(zorvtk::SolidRelsetList(part_, c.mode, c.limit)), c.expected) << c.mode;
        EXPECT_EQ(kitsim::CountOf("ProRelsetToModelitem"), c.owners) << c.mode;
    }

    // An owner that cannot be read is thrown in modes 1 and 2 (the set may
    // be the one sought); the other modes read no owner.
    for (int mode : {1, 2}) {
        for (int nth : {1, 2}) {
            kitsim::FailCall("ProRelsetToModelitem", PRO_TK_GENERAL_ERROR, nth);
            SCOPED_TRACE(std::to_string(mode) + " " + std::to_string(nth));
            EXPECT_THROW_CODE_TEXT(zorvtk::SolidRelsetList(part_, mode), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
        }
    }

    // A visit that fails is thrown, a lost Creo too: neither looks like a
    // solid without relations. Nothing visited is none.
    kitsim::FailCall("ProSolidRelsetVisit", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::SolidRelsetList(part_, 0), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
    kitsim::FailCall("ProSolidRelsetVisit", PRO_TK_E_NOT_FOUND);
    EXPECT_TRUE(zorvtk::SolidRelsetList(part_, 0).empty());
    kitsim::FailCall("ProSolidRelsetVisit", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::SolidRelsetList(part_, 0), zorvtk::Error, PRO_TK_COMM_ERROR, "");
    kitsim::FailCall("ProRelsetToModelitem", PRO_TK_COMM_ERROR, 2);
    EXPECT_THROW_CODE_TEXT(zorvtk::SolidRelsetList(part_, 1), zorvtk::Error, PRO_TK_COMM_ERROR, "");

    // A manufacturing model's own set is none of a part or assembly.
    const ProMdl mfg = kitsim::AddModel(session_, L"OP10", PRO_MDL_MFG);
    EXPECT_EQ(zorvtk::SolidRelsetList(mfg, 0).size(), 1u);
    EXPECT_TRUE(zorvtk::SolidRelsetList(mfg, 1).empty());
}

TEST_F(Relations, OwnersAndTheSetsOfModelItems) {
    const ProRelset feat = kitsim::AddRelset(part_, kitsim::RelsetOwner::Feature, {L"d0 = 1"}, feature_);
    ProModelitem self{};
    ASSERT_EQ(ProMdlToModelitem(part_, &self), PRO_TK_NO_ERROR);
    ProModelitem owner{};
    ASSERT_EQ(ProRelsetToModelitem(&own_, &owner), PRO_TK_NO_ERROR);
    // The owner of the solid's set is the same item that the model converts to, so type and id
    // must agree in both directions.
    EXPECT_EQ(owner.type, self.type);
    EXPECT_EQ(owner.id, self.id);
    EXPECT_EQ(owner.owner, part_);
    ASSERT_EQ(ProRelsetToModelitem(&feat, &owner), PRO_TK_NO_ERROR);
    EXPECT_EQ(owner.type, PRO_FEATURE);
    EXPECT_EQ(owner.id, feature_);

    ProRelset set{};
    ASSERT_EQ(ProModelitemToRelset(&self, &set), PRO_TK_NO_ERROR);
    EXPECT_EQ(set.handle, own_.handle);
    // The initializer gives type, id and owning model in that order, and the feature is passed
    // directly where a model item is expected.
    const ProFeature f{PRO_FEATURE, feature_, part_};
    ASSERT_EQ(ProModelitemToRelset(&f, &set), PRO_TK_NO_ERROR);
    EXPECT_EQ(zorvtk::RelationsGet(&set), Lines{"d0 = 1"});

    // The kit fills arrays of wide-text pointers only.
    KitArray inline_lines = nullptr;
    // Elements here are whole text buffers instead of pointers. The kit recognises this by the
    // element size and refuses both to fill the array and to free it as texts.
    ASSERT_EQ(KitArrayAlloc(0, static_cast<int>(PRO_RELATION_LINE_SIZE * sizeof(wchar_t)), 1, &inline_lines),
              PRO_TK_NO_ERROR);
    EXPECT_EQ(ProRelsetRelationsGet(&set, &inline_lines), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(KitWstringArrayFree(&inline_lines), PRO_TK_BAD_INPUTS) << "no array of texts";
    // The refused call above released nothing, so the array still belongs to the test and needs
    // the plain free.
    KitArrayFree(&inline_lines);

    // No post-regeneration set, a feature without relations: absent.
    const ProModelitem post{PRO_MDL_PART, PRO_RELSET_POST_REGEN_ID, part_};
    EXPECT_EQ(ProModelitemToRelset(&post, &set), PRO_TK_E_NOT_FOUND);
    const int bare = kitsim::AddFeature(part_, kitsim::FeatureSpec());
    const ProFeature g{PRO_FEATURE, bare, part_};
    EXPECT_EQ(ProModelitemToRelset(&g, &set), PRO_TK_E_NOT_FOUND);

    // A feature's set goes with its feature.
    ASSERT_EQ(ProFeatureDelete(part_, &feature_, 1, nullptr, 0), PRO_TK_NO_ERROR);
    // The copy in feat outlives the set it refers to. Using it after the deletion gives a
    // not-found error, and the part's own set stays listed.
    EXPECT_THROW_CODE_TEXT(zorvtk::RelationsGet(&feat), zorvtk::Error, PRO_TK_E_NOT_FOUND,
                           "zorvtk::RelationsGet");
    EXPECT_EQ(Handles(zorvtk::SolidRelsetList(part_, 0)), std::vector<std::uintptr_t>{own_.handle});
}

// --------------------------------------------------------------- utilities --

TEST(RelationUtilities, ReleaseNumbersFromVersionTexts) {
    const struct {
        const char* text;
        int release;
    } cases[] = {
        {"Wildfire 4.0", 28}, {"Release 12.0", 25}, {"3.0 and 2.0", 25}, {"3.0", 26},
        {"5.0 M010", 29},     {"6.0", -1},          {"", -1},           {nullptr, -1},
        {"2.5", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zorvtk::UtilVersionToRelease(c.text), c.release) << (c.text ? c.text : "(null)");
}

// The whole text must match, in upper case: "prt", "PRT " with a trailing blank and the shortened
// "PR" all give -1, as does null.
TEST(RelationUtilities, ModelTypesFromTypeTexts) {
    const struct {
        const wchar_t* text;
        int type;
    } cases[] = {
        {L"PRT", 2},   {L"ASM", 1},   {L"MFG", 37},   {L"DRW", 4},    {L"SEC", 11},
        {L"LAY", 19},  {L"FRM", 33},  {L"REP", 105},  {L"MRK", 116},  {L"DGM", 121},
        {L"prt", -1},  {L"PRT ", -1}, {L"PR", -1},    {L"", -1},      {nullptr, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(zorvtk::MdlTypeFromText(c.text), c.type);
}

TEST_F(Relations, ModelFromModelRecord) {
    // The assembly shares its name with the fixture's part, so only the type text in the record
    // decides which model is found.
    const ProMdl asm_ = kitsim::AddModel(session_, L"BRACKET", PRO_MDL_ASSEMBLY);
    ProModel record{};
    // wstring::copy writes no terminator. The record was zero-initialized, so the characters after
    // the copied ones end the text.
    std::wstring(L"BRACKET").copy(record.name, 7);
    std::wstring(L"ASM").copy(record.type, 3);
    EXPECT_EQ(zorvtk::UtilModelToMdl(record), asm_);
    std::wstring(L"PRT").copy(record.type, 3);
    EXPECT_EQ(zorvtk::UtilModelToMdl(record), part_);

    // An unknown type text hands -1 on; the kit's answer is thrown.
    std::wstring(L"prt").copy(record.type, 3);
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(zorvtk::UtilModelToMdl(record), zorvtk::Error, PRO_TK_E_NOT_FOUND,
                           "zorvtk::UtilModelToMdl");
    // The unknown type does not stop the lookup early: the kit is still called, with the name
    // intact, and its status becomes the exception.
    EXPECT_EQ(kitsim::CallsOf("ProMdlInit").at(0).args.at("name"), "BRACKET");

    // Fields filled to the last character are read within their size.
    ProModel full;
    // Both loops overwrite every element, which leaves no terminator in either field. A reader
    // that searched for one would run past the end of the array.
    for (wchar_t& c : full.name) c = L'N';
    for (wchar_t& c : full.type) c = L'T';
    EXPECT_THROW_CODE_TEXT(zorvtk::UtilModelToMdl(full), zorvtk::Error, PRO_TK_E_NOT_FOUND,
                           "zorvtk::UtilModelToMdl");
}

}  // namespace
