// Dimensions through the toolkit layer, against the simulated Creo session.
#include <cmath>
#include <string>
#include <vector>

#include "plov2p/error.h"
#include "support.h"
#include "zorvtk/dim.h"
#include "zorvtk/text.h"

namespace {

using Strings = std::vector<std::wstring>;

// Shared starting point of the tests below: one part with two features and no dimensions, in a
// fresh simulated session. Tests add dimensions through the helpers, call the zorvtk functions,
// then check two things separately: the stored state, read straight from the simulator, and the
// journal of kit calls, which shows order and count.
class Dimensions : public testsupport::SimTest {
protected:
    void SetUp() override {
        // The base set-up comes first, and each later step uses the result of an earlier one: the
        // session id makes the part, the part makes the features.
        SimTest::SetUp();
        session_ = testsupport::AttachClient();
        part_ = kitsim::AddModel(session_, L"BRACKET", PRO_MDL_PART);
        first_ = kitsim::AddFeature(part_, kitsim::FeatureSpec());
        second_ = kitsim::AddFeature(part_, kitsim::FeatureSpec());
    }

    // The defaults give a linear dimension of value 1, so a test names only what it depends on.
    // The handle returned carries the id that tells apart two dimensions with the same symbol.
    ProDimension Add(int feature, const std::wstring& symbol, double value = 1,
                     int type = PRO_DIMTYPE_LINEAR) {
        kitsim::DimensionSpec desc;
        desc.symbol = symbol;
        desc.value = value;
        desc.type = type;
        return kitsim::AddDimension(part_, feature, desc);
    }

    // The value is what the model stores, not what a caller reads: AddNegated(5) stores 5, and a
    // read that applies the sign gives -5. The symbol is fixed at d9, so a second call in one test
    // would make a duplicate that a search by symbol cannot reach.
    ProDimension AddNegated(double value) {
        kitsim::DimensionSpec desc;
        desc.symbol = L"d9";
        desc.value = value;
        desc.regenNegative = true;
        return kitsim::AddDimension(part_, first_, desc);
    }

    void Option(const std::wstring& value) {
        kitsim::SetOption(session_, L"show_dim_sign", {value});
    }
    // Reads the simulator directly. It must leave no journal entry, because tests call it before
    // checking that the last journaled call is the one that restored the option.
    std::vector<std::wstring> Option() { return kitsim::Option(session_, L"show_dim_sign"); }

    // Keeps the order and the duplicates of the listing, so comparing the result with a literal
    // list also checks visit order.
    static Strings Symbols(const std::vector<ProDimension>& dims) {
        Strings out;
        for (const ProDimension& d : dims) out.push_back(kitsim::DimensionOf(d).desc.symbol);
        return out;
    }

    // Fills the handle by hand without checking the id, which lets a test name a feature that does
    // not exist, such as 999.
    ProFeature Feature(int id) { return ProFeature{PRO_FEATURE, id, part_}; }

    int session_ = 0;
    ProMdl part_ = nullptr;
    int first_ = 0;
    int second_ = 0;
};

// ------------------------------------------------------------------ search --

TEST_F(Dimensions, FindAnswersTheFirstMatchInVisitOrder) {
    Add(first_, L"d0");
    const ProDimension a = Add(first_, L"d1");
    const ProDimension b = Add(second_, L"d1");
    // Drops the calls made by the set-up, so positions 0 and 1 below are the first calls of the
    // search itself.
    kitsim::ClearJournal();

    const ProDimension found = zorvtk::DimensionFind(part_, L"d1");
    EXPECT_EQ(found.id, a.id);
    EXPECT_EQ(found.owner, part_);
    // The type is asked first; the visit stops at the hit.
    const auto calls = kitsim::CallNames();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "ProMdlTypeGet");
    EXPECT_EQ(calls[1], "ProSolidDimensionVisit");
    EXPECT_EQ(kitsim::CallsOf("ProSolidDimensionVisit").at(0).args.at("flag"), "0");
    // d0 is read and rejected, then the first d1 matches. A third read would mean that the visit
    // went on to the duplicate on the second feature.
    EXPECT_EQ(kitsim::CountOf("ProDimensionSymbolGet"), 2);

    // The narrow forms find the same; the search is case-sensitive.
    EXPECT_EQ(zorvtk::DimensionFind(part_, "d1").id, a.id);
    EXPECT_EQ(zorvtk::DimensionFind(part_, std::string("d1")).id, a.id);
    EXPECT_TRUE(zorvtk::DimensionExists(part_, L"d0"));
    EXPECT_FALSE(zorvtk::DimensionExists(part_, L"D0"));

    // A symbol that cannot be read is thrown: it may be the one sought.
    kitsim::FailCall("ProDimensionSymbolGet", PRO_TK_GENERAL_ERROR, 2);
    EXPECT_THROW_CODE_TEXT(zorvtk::DimensionFind(part_, L"d1"), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
    (void)b;
}

TEST_F(Dimensions, FindReportsAMissingSymbolWithTheVisitsResult) {
    // No dimension at all: the visit answers -4.
    EXPECT_THROW_CODE_TEXT(zorvtk::DimensionFind(part_, L"d0"), zorvtk::Error, PRO_TK_E_NOT_FOUND, "");
    EXPECT_FALSE(zorvtk::DimensionExists(part_, L"d0"));

    Add(first_, L"d0");
    Add(second_, L"d1");
    // Here the visit runs to its end over two dimensions and answers 0, and that 0 becomes the
    // error's code. A caller must therefore take the exception itself as the failure, and not test
    // its code against zero.
    EXPECT_THROW_CODE_TEXT(zorvtk::DimensionFind(part_, L"d7"), zorvtk::Error, 0, "");
    // The cast picks the wide overload, since a bare nullptr would fit the narrow one as well. A
    // null symbol ends like one that matches nothing.
    EXPECT_THROW_CODE_TEXT(zorvtk::DimensionFind(part_, static_cast<const wchar_t*>(nullptr)),
                           zorvtk::Error, 0, "");

    // A symbol of 32 characters names no dimension, even one whose stored
    // symbol begins with it: not found, without a visit.
    const std::wstring longSymbol(32, L'x');
    // The stored symbol has 33 characters and the one sought has 32, so a comparison cut off after
    // 32 characters would report a false match.
    Add(first_, longSymbol + L"y");
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(zorvtk::DimensionFind(part_, longSymbol.c_str()), zorvtk::Error, 0, "");
    EXPECT_FALSE(zorvtk::DimensionExists(part_, longSymbol.c_str()));
    EXPECT_THROW_CODE_TEXT(zorvtk::DimensionFind(part_, std::string(40, 'x')), zorvtk::Error, 0, "");
    // Covers the three searches since the journal was cleared, the narrow one with 40 characters
    // included: the length alone decides, so the model is not visited.
    EXPECT_EQ(kitsim::CountOf("ProSolidDimensionVisit"), 0);

    // The solid's type failing is thrown before anything else.
    kitsim::FailCall("ProMdlTypeGet", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::DimensionFind(part_, L"d0"), zorvtk::Error, PRO_TK_COMM_ERROR, "");
}

// ------------------------------------------------------------------ values --

TEST_F(Dimensions, ValueReadFollowsTheSignRule) {
    const wchar_t* const kUnset = nullptr;
    // The symbol form turns the sign of a positive value on a negated dimension whatever the
    // option says: 5 reads as -5. The dimension form does so only when the option is exactly "NO";
    // "YES", lower-case "no" and an unreadable option all leave 5. A stored -3 stays -3 in either
    // form, so a value that is already negative is not turned back to positive.
    const struct {
        double stored;
        bool negated;
        bool symbolForm;          // else the dimension form with useOption true
        const wchar_t* option;    // null: never set (cannot be read)
        double expected;
    } cases[] = {
        {5, true, true, kUnset, -5},   {5, true, false, L"NO", -5},  {5, true, false, L"YES", 5},
        {5, true, false, L"no", 5},    {5, true, false, kUnset, 5},  {-3, true, true, kUnset, -3},
        {-3, true, false, L"NO", -3},  {5, false, true, kUnset, 5},  {5, false, false, L"NO", 5},
    };
    // The dimensions of all rows pile up on the same part and a search answers the first match, so
    // each row needs a symbol of its own, c0 to c8.
    int n = 0;
    for (const auto& c : cases) {
        const std::wstring symbol = L"c" + std::to_wstring(n++);
        kitsim::DimensionSpec desc;
        desc.symbol = symbol;
        desc.value = c.stored;
        desc.regenNegative = c.negated;
        const ProDimension d = kitsim::AddDimension(part_, first_, desc);
        // An empty list puts the option back to "never set". Without it, a row with a null option
        // would run with the value left by the row before.
        kitsim::SetOption(session_, L"show_dim_sign",
                          c.option ? std::vector<std::wstring>{c.option} : std::vector<std::wstring>{});
        kitsim::ClearJournal();
        const double got = c.symbolForm ? zorvtk::DimensionValueGet(part_, symbol.c_str())
                                        : zorvtk::DimensionValueGet(d, true);
        EXPECT_EQ(got, c.expected) << c.stored << " " << c.negated << " " << c.symbolForm;
        if (c.symbolForm) {
            EXPECT_EQ(kitsim::CountOf("ProConfigoptGet"), 0);
        }
    }
    EXPECT_EQ(zorvtk::DimensionValueGet(part_, "c0"), -5);

    // A not-a-number value goes on through the rule.
    const ProDimension nan = AddNegated(std::nan(""));
    EXPECT_TRUE(std::isnan(zorvtk::DimensionValueGet(nan, false)));

    // Even with useOption false the sign has to be asked for. If that fails, the read throws and
    // does not hand out a value whose sign is unknown.
    kitsim::FailCall("ProDimensionIsRegenednegative", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::DimensionValueGet(nan, false), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
}

TEST_F(Dimensions, ValueWriteNegatesForANegatedDimensionAndRestoresTheOption) {
    // On a negated dimension a write turns the sign both ways, 5 to -5 and -5 to 5, while the read
    // turns only positive values. Writing -5 stores 5, which the symbol form reads back as -5.
    const struct {
        bool negated;
        double written;
        double stored;
    } cases[] = {{true, -5, 5}, {true, 5, -5}, {false, -5, -5}};
    // Starting from "YES" makes the temporary change visible: the journal must show "NO" set
    // before the write and "YES" set afterwards.
    Option(L"YES");
    int n = 0;
    for (const auto& c : cases) {
        const std::wstring symbol = L"c" + std::to_wstring(n++);
        kitsim::DimensionSpec desc;
        desc.symbol = symbol;
        desc.value = 1;
        desc.regenNegative = c.negated;
        const ProDimension d = kitsim::AddDimension(part_, first_, desc);
        kitsim::ClearJournal();
        EXPECT_EQ(zorvtk::DimensionValueSet(part_, symbol.c_str(), c.written), PRO_TK_NO_ERROR);
        // Looks at the stored number itself; reading it through zorvtk would apply the sign rule
        // again and could hide a wrong write.
        EXPECT_EQ(kitsim::DimensionOf(d).desc.value, c.stored);
        EXPECT_EQ(Option(), std::vector<std::wstring>{L"YES"});
        const auto sets = kitsim::CallsOf("ProConfigoptSet");
        // ASSERT and not EXPECT, because the next lines index both entries.
        ASSERT_EQ(sets.size(), 2u);
        EXPECT_EQ(sets[0].args.at("value"), "NO");
        EXPECT_EQ(sets[1].args.at("value"), "YES");
    }

    // Already "NO": set back once, after the write.
    Option(L"NO");
    // c2 is the row that is not negated, so 7 reaches the kit as 7.
    const ProDimension d = zorvtk::DimensionFind(part_, L"c2");
    kitsim::ClearJournal();
    zorvtk::DimensionValueSet(d, 7);
    EXPECT_EQ(kitsim::CallNames(),
              (std::vector<std::string>{"ProConfigoptGet", "ProDimensionIsRegenednegative",
                                        "ProDimensionValueSet", "ProConfigoptSet"}));
    EXPECT_EQ(kitsim::CallsOf("ProDimensionValueSet").at(0).args.at("value"), "7");
    EXPECT_EQ(Option(), std::vector<std::wstring>{L"NO"});

    // The status of setting the option back is answered.
    kitsim::FailCall("ProConfigoptSet", PRO_TK_GENERAL_ERROR);
    EXPECT_EQ(zorvtk::DimensionValueSet(d, 8), PRO_TK_GENERAL_ERROR);
    EXPECT_EQ(kitsim::DimensionOf(d).desc.value, 8);
}

TEST_F(Dimensions, FailedWriteStillRestoresTheOption) {
    kitsim::DimensionSpec driven;
    driven.symbol = L"d1";
    driven.value = 2;
    driven.relDriven = true;
    const ProDimension byRelation = kitsim::AddDimension(part_, first_, driven);
    const ProDimension plain = Add(first_, L"d0", 1);
    // All three failures strike after the option was switched to "NO", so each row takes the error
    // path that still has to put "YES" back. The expected code also serves as the status to
    // inject.
    const struct {
        ProDimension dimension;
        const char* failing;   // injected failure, null: none
        KitStatus expected;
    } cases[] = {
        {plain, "ProDimensionValueSet", PRO_TK_GENERAL_ERROR},
        {plain, "ProDimensionIsRegenednegative", PRO_TK_COMM_ERROR},
        {byRelation, nullptr, PRO_TK_BAD_CONTEXT},   // Creo refuses a relation-driven one
    };
    for (const auto& c : cases) {
        Option(L"YES");
        // Armed before the journal is cleared: clearing forgets the recorded calls but must leave
        // the pending failure in place.
        if (c.failing) kitsim::FailCall(c.failing, c.expected);
        kitsim::ClearJournal();
        EXPECT_THROW_CODE_TEXT(zorvtk::DimensionValueSet(c.dimension, 9), zorvtk::Error, c.expected, "");
        EXPECT_EQ(Option(), std::vector<std::wstring>{L"YES"});
        // Two sets with the second as the last call of all: the option is restored after the
        // failure and before the exception reaches the caller.
        EXPECT_EQ(kitsim::CallNames().back(), "ProConfigoptSet");
        EXPECT_EQ(kitsim::CountOf("ProConfigoptSet"), 2);
    }
    // The 9 reached neither dimension; both keep the values they were created with.
    EXPECT_EQ(kitsim::DimensionOf(plain).desc.value, 1);
    EXPECT_EQ(kitsim::DimensionOf(byRelation).desc.value, 2);
}

TEST_F(Dimensions, UnreadableOptionIsSetToNoForTheWriteAndNotSetBack) {
    const ProDimension d = AddNegated(1);
    // Never set (the read answers -4), and a failing read of a set option.
    kitsim::ClearJournal();
    EXPECT_EQ(zorvtk::DimensionValueSet(d, 4), PRO_TK_NO_ERROR);
    EXPECT_EQ(kitsim::DimensionOf(d).desc.value, -4);
    // Without a readable old value there is nothing to restore. "NO" is set before the sign is
    // asked and the value written, no set follows the write, and the option is left at "NO".
    EXPECT_EQ(kitsim::CallNames(),
              (std::vector<std::string>{"ProConfigoptGet", "ProConfigoptSet",
                                        "ProDimensionIsRegenednegative", "ProDimensionValueSet"}));
    EXPECT_EQ(kitsim::CallsOf("ProConfigoptSet").at(0).args.at("value"), "NO");
    EXPECT_EQ(Option(), std::vector<std::wstring>{L"NO"});

    Option(L"YES");
    // The option does hold "YES", but the failed read hides it from the write, so it ends as "NO"
    // just as if it had never been set.
    kitsim::FailCall("ProConfigoptGet", PRO_TK_GENERAL_ERROR);
    kitsim::ClearJournal();
    EXPECT_EQ(zorvtk::DimensionValueSet(d, 6), PRO_TK_NO_ERROR);
    EXPECT_EQ(kitsim::DimensionOf(d).desc.value, -6);
    EXPECT_EQ(kitsim::CountOf("ProConfigoptSet"), 1);
    EXPECT_EQ(Option(), std::vector<std::wstring>{L"NO"});

    // A write that fails after an unreadable option sets nothing back either.
    Option(L"YES");
    // Two failures are pending at once, each for its own function. The first makes the option
    // unreadable, the second then stops the write, which must be the last call in the journal.
    kitsim::FailCall("ProConfigoptGet", PRO_TK_GENERAL_ERROR);
    kitsim::FailCall("ProDimensionValueSet", PRO_TK_GENERAL_ERROR);
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(zorvtk::DimensionValueSet(d, 7), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
    EXPECT_EQ(kitsim::CallNames().back(), "ProDimensionValueSet");
    EXPECT_EQ(kitsim::DimensionOf(d).desc.value, -6);

    // A Creo that did not answer the read: thrown before anything is written.
    Option(L"YES");
    // The status decides the path: a general error counts as an unreadable option and the write
    // goes on, while a communication error ends the call after this single read, with option and
    // value untouched.
    kitsim::FailCall("ProConfigoptGet", PRO_TK_COMM_ERROR);
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(zorvtk::DimensionValueSet(d, 8), zorvtk::Error, PRO_TK_COMM_ERROR, "");
    EXPECT_EQ(kitsim::CallNames(), std::vector<std::string>{"ProConfigoptGet"});
    EXPECT_EQ(kitsim::DimensionOf(d).desc.value, -6);
    EXPECT_EQ(Option(), std::vector<std::wstring>{L"YES"});
}

// -------------------------------------------------------------- properties --

// A Creo that does not answer never looks like a solid without dimensions:
// the search, the existence test and the listings throw it.
TEST_F(Dimensions, ALostCreoIsThrownByEverySearchAndListing) {
    Add(first_, L"d0");
    Add(first_, L"d1");
    // An injected failure is used up by the call it hits, so every check below arms its own.
    kitsim::FailCall("ProDimensionSymbolGet", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::DimensionExists(part_, L"d1"), zorvtk::Error, PRO_TK_COMM_ERROR, "");
    kitsim::FailCall("ProDimensionSymbolGet", PRO_TK_COMM_ERROR, 2);
    EXPECT_THROW_CODE_TEXT(zorvtk::SolidDimensionList(part_, L"d.*"), zorvtk::Error, PRO_TK_COMM_ERROR, "");
    kitsim::FailCall("ProDimensionTypeGet", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::SolidDimensionList(part_, PRO_DIMTYPE_LINEAR), zorvtk::Error,
                           PRO_TK_COMM_ERROR, "");
    // The pattern ".*" needs no symbol read, which leaves the visit as the only source of the
    // error.
    kitsim::FailCall("ProSolidDimensionVisit", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::SolidDimensionList(part_, L".*"), zorvtk::Error, PRO_TK_COMM_ERROR, "");
    kitsim::FailCall("ProFeatureDimensionVisit", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureDimensionList(ProFeature{PRO_FEATURE, first_, part_}, -1),
                           zorvtk::Error, PRO_TK_COMM_ERROR, "");
    // For a positive value on a negated dimension the option decides between 5 and -5, so going on
    // without an answer could return the wrong sign.
    const ProDimension negated = AddNegated(5);
    kitsim::FailCall("ProConfigoptGet", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::DimensionValueGet(negated, true), zorvtk::Error, PRO_TK_COMM_ERROR, "");
    // So are other failures of a symbol read and of the visit: never "no
    // such dimension".
    kitsim::FailCall("ProDimensionSymbolGet", PRO_TK_GENERAL_ERROR, 2);
    EXPECT_THROW_CODE_TEXT(zorvtk::DimensionExists(part_, L"d1"), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
    kitsim::FailCall("ProSolidDimensionVisit", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::DimensionExists(part_, L"d1"), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
}

TEST_F(Dimensions, PropertiesAndText) {
    kitsim::DimensionSpec desc;
    desc.symbol = L"d0";
    desc.type = PRO_DIMTYPE_RADIUS;
    desc.tolType = PRO_TOL_LIMITS;
    desc.bound = PRO_DIM_BOUND_UPPER;
    desc.relDriven = true;
    // The last line is longer than a kit line on purpose: 90 characters are cut to 80, so the
    // joined text has 1 + 2 + 80 = 83 characters.
    desc.text = {L"R", L"@D", std::wstring(90, L'x')};
    desc.symtext = {L"d", L"0"};
    const ProDimension d = kitsim::AddDimension(part_, first_, desc);
    const ProDimension bare = Add(second_, L"d1");

    EXPECT_EQ(zorvtk::DimensionTypeGet(d), PRO_DIMTYPE_RADIUS);
    EXPECT_EQ(zorvtk::DimensionToltypeGet(d), PRO_TOL_LIMITS);
    EXPECT_EQ(zorvtk::DimensionBoundGet(d), PRO_DIM_BOUND_UPPER);
    EXPECT_TRUE(zorvtk::DimensionIsReldriven(d));
    EXPECT_FALSE(zorvtk::DimensionIsReldriven(bare));
    zorvtk::DimensionBoundSet(d, PRO_DIM_BOUND_LOWER);
    EXPECT_EQ(kitsim::DimensionOf(d).desc.bound, PRO_DIM_BOUND_LOWER);
    EXPECT_EQ(kitsim::CallsOf("ProDimensionBoundSet").at(0).args.at("model"), "owner");
    EXPECT_THROW_CODE_TEXT(zorvtk::DimensionBoundSet(d, 7), zorvtk::Error, PRO_TK_BAD_INPUTS, "");

    // Lines appended without separator; the kit's lines hold 80 characters.
    EXPECT_EQ(zorvtk::DimensionTextGet(d, true), L"R@D" + std::wstring(80, L'x'));
    EXPECT_EQ(zorvtk::DimensionSymtextGet(d), L"d0");
    // The flag chooses what a missing text means: false answers an empty string, true throws "not
    // found". The symbolic text has no such flag and throws.
    EXPECT_EQ(zorvtk::DimensionTextGet(bare, false), L"");
    // Only a dimension without text ("not found") reads as "": any other
    // failing read is thrown, strict or not.
    for (KitStatus st : {PRO_TK_GENERAL_ERROR, PRO_TK_COMM_ERROR}) {
        kitsim::FailCall("ProDimensionTextGet", st);
        EXPECT_THROW_CODE_TEXT(zorvtk::DimensionTextGet(d, false), zorvtk::Error, st, "");
    }
    EXPECT_THROW_CODE_TEXT(zorvtk::DimensionTextGet(bare, true), zorvtk::Error, PRO_TK_E_NOT_FOUND, "");
    EXPECT_THROW_CODE_TEXT(zorvtk::DimensionSymtextGet(bare), zorvtk::Error, PRO_TK_E_NOT_FOUND, "");

    // A failure after the lines were answered is thrown; the lines are
    // released all the same (the fixture checks).
    const char* const afterwards[] = {"KitArraySizeGet", "KitArrayFree"};
    for (const char* fn : afterwards) {
        kitsim::FailCall(fn, PRO_TK_GENERAL_ERROR);
        EXPECT_THROW_CODE_TEXT(zorvtk::DimensionTextGet(d, false), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
        // Armed again because the text read above has used up the first failure.
        kitsim::FailCall(fn, PRO_TK_GENERAL_ERROR);
        EXPECT_THROW_CODE_TEXT(zorvtk::DimensionSymtextGet(d), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
    }

    // A type that cannot be read is thrown: -1 would be no type at all.
    for (KitStatus st : {PRO_TK_GENERAL_ERROR, PRO_TK_E_NOT_FOUND, PRO_TK_COMM_ERROR}) {
        kitsim::FailCall("ProDimensionTypeGet", st);
        EXPECT_THROW_CODE_TEXT(zorvtk::DimensionTypeGet(d), zorvtk::Error, st, "");
    }
    // The same read succeeds once the injected failures are spent, so the throws above came from
    // them and not from the dimension.
    EXPECT_EQ(zorvtk::DimensionTypeGet(d), PRO_DIMTYPE_RADIUS);
    kitsim::FailCall("ProDimensionToltypeGet", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::DimensionToltypeGet(d), zorvtk::Error, PRO_TK_COMM_ERROR, "");
}

TEST_F(Dimensions, DimensionsGoWithTheirFeature) {
    const ProDimension d = Add(second_, L"d0");
    Add(first_, L"d1");
    ASSERT_EQ(ProDimensionShow(&d, nullptr, nullptr, nullptr), PRO_TK_NO_ERROR);
    EXPECT_TRUE(kitsim::DimensionOf(d).shown);

    ASSERT_EQ(ProFeatureDelete(part_, &second_, 1, nullptr, 0), PRO_TK_NO_ERROR);
    double value = 0;
    // The handle is a plain struct that outlives the feature. The kit looks the dimension up on
    // each call, so a stale handle answers "not found".
    EXPECT_EQ(ProDimensionValueGet(&d, &value), PRO_TK_E_NOT_FOUND);
    EXPECT_THROW_CODE_TEXT(zorvtk::DimensionTypeGet(d), zorvtk::Error, PRO_TK_E_NOT_FOUND, "");
    // The code is 0 because d1 is still there and the visit completes. With no dimension left on
    // the part it would be "not found", as for an empty solid.
    EXPECT_THROW_CODE_TEXT(zorvtk::DimensionFind(part_, L"d0"), zorvtk::Error, 0, "");
    EXPECT_EQ(Symbols(zorvtk::SolidDimensionList(part_, L".*")), Strings{L"d1"});
}

// ---------------------------------------------------------------- listings --

TEST_F(Dimensions, SolidListsByPattern) {
    Add(first_, L"d0");
    Add(first_, L"d1");
    Add(second_, L"d10");
    Add(second_, L"");
    // A pattern has to match the whole symbol: "d1" lists d1 but not d10, and "d1.*" lists both.
    // The empty pattern therefore finds only the dimension with an empty symbol, and a null
    // pattern acts like the empty one.
    const struct {
        const wchar_t* pattern;
        Strings expected;
    } cases[] = {
        {L".*", {L"d0", L"d1", L"d10", L""}},
        {L"d1", {L"d1"}},
        {L"d1.*", {L"d1", L"d10"}},
        {L"", {L""}},
        {nullptr, {L""}},
        {L"x", {}},
    };
    for (const auto& c : cases) {
        kitsim::ClearJournal();
        EXPECT_EQ(Symbols(zorvtk::SolidDimensionList(part_, c.pattern)), c.expected)
            << (c.pattern ? zorvtk::Narrow(c.pattern) : std::string("(null)"));
    }

    // ".*" takes every dimension without reading a symbol.
    kitsim::ClearJournal();
    zorvtk::SolidDimensionList(part_, L".*");
    EXPECT_EQ(kitsim::CountOf("ProDimensionSymbolGet"), 0);

    // A malformed pattern: code 0 and the regular-expression error's text,
    // before any visit.
    kitsim::ClearJournal();
    // Caught by hand because the message of a regular-expression error depends on the standard
    // library; only its presence can be checked.
    try {
        zorvtk::SolidDimensionList(part_, L"[");
        ADD_FAILURE() << "no error";
    } catch (const zorvtk::Error& e) {
        EXPECT_EQ(e.code, 0);
        EXPECT_STRNE(e.text, "");
    }
    EXPECT_EQ(kitsim::CountOf("ProSolidDimensionVisit"), 0);

    // A symbol that cannot be read, and a visit that fails, are thrown: no
    // listing is answered short. Nothing visited is no dimensions.
    kitsim::FailCall("ProDimensionSymbolGet", PRO_TK_GENERAL_ERROR, 2);
    EXPECT_THROW_CODE_TEXT(zorvtk::SolidDimensionList(part_, L"d.*"), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
    kitsim::FailCall("ProSolidDimensionVisit", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::SolidDimensionList(part_, L".*"), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
    // "Not found" from the visit is an empty listing here, whereas the search by symbol throws the
    // same status.
    kitsim::FailCall("ProSolidDimensionVisit", PRO_TK_E_NOT_FOUND);
    EXPECT_TRUE(zorvtk::SolidDimensionList(part_, L".*").empty());
}

TEST_F(Dimensions, SolidAndFeatureListsByType) {
    Add(first_, L"d0", 1, PRO_DIMTYPE_LINEAR);
    Add(first_, L"d1", 1, PRO_DIMTYPE_RADIUS);
    Add(second_, L"d2", 1, PRO_DIMTYPE_RADIUS);
    Add(second_, L"e3", 1, PRO_DIMTYPE_ANGLE);
    const ProFeature f = Feature(second_);
    // The listings run while this table is being built, before the loop compares anything. Type -1
    // takes every type, and 99 matches none of the four dimensions. With both a pattern and a
    // type, a dimension must pass both: "d." fits d0 and d1 on the first feature, and the radius
    // type leaves d1.
    const struct {
        const char* form;
        std::vector<ProDimension> got;
        Strings expected;
    } cases[] = {
        {"solid -1", zorvtk::SolidDimensionList(part_, zorvtk::kAnyDimensionType),
         {L"d0", L"d1", L"d2", L"e3"}},
        {"solid radius", zorvtk::SolidDimensionList(part_, PRO_DIMTYPE_RADIUS), {L"d1", L"d2"}},
        {"solid none", zorvtk::SolidDimensionList(part_, 99), {}},
        {"feature -1", zorvtk::FeatureDimensionList(f, zorvtk::kAnyDimensionType), {L"d2", L"e3"}},
        {"feature angle", zorvtk::FeatureDimensionList(f, PRO_DIMTYPE_ANGLE), {L"e3"}},
        {"feature .* -1", zorvtk::FeatureDimensionList(f, L".*", -1), {L"d2", L"e3"}},
        {"feature .* radius", zorvtk::FeatureDimensionList(f, L".*", PRO_DIMTYPE_RADIUS), {L"d2"}},
        {"feature d.* angle", zorvtk::FeatureDimensionList(f, L"d.*", PRO_DIMTYPE_ANGLE), {}},
        {"feature e.* -1", zorvtk::FeatureDimensionList(f, L"e.*", -1), {L"e3"}},
        {"feature of first", zorvtk::FeatureDimensionList(Feature(first_), L"d.", PRO_DIMTYPE_RADIUS),
         {L"d1"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Symbols(c.got), c.expected) << c.form;

    // A type that cannot be read is thrown, never a dimension left out.
    kitsim::FailCall("ProDimensionTypeGet", PRO_TK_GENERAL_ERROR, 2);
    EXPECT_THROW_CODE_TEXT(zorvtk::SolidDimensionList(part_, PRO_DIMTYPE_RADIUS), zorvtk::Error,
                           PRO_TK_GENERAL_ERROR, "");

    // An unknown feature: nothing is visited ("not found"), nothing listed.
    EXPECT_TRUE(zorvtk::FeatureDimensionList(Feature(999), L".*", -1).empty());
    // The feature form treats a malformed pattern like the solid form does: it throws with code 0,
    // so an empty list cannot be mistaken for "nothing matched".
    try {
        zorvtk::FeatureDimensionList(f, L"(", PRO_DIMTYPE_ANGLE);
        ADD_FAILURE() << "no error";
    } catch (const zorvtk::Error& e) {
        EXPECT_EQ(e.code, 0);
    }
}

}  // namespace
