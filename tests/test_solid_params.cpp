// Zorv::Solid: parameters, dimensions and relations of the model and of its
// features, and the items a flexible component varies, against the
// simulated Creo solids.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "objects/comppath.h"
#include "objects/solid.h"
#include "plov2p/error.h"
#include "support.h"

namespace {

using Zorv::Solid;

// A status no kit request answers in these tests: an operation that keeps
// no status leaves it.
const int kUntouched = 4711;

// The type tag and the union member have to agree: PRO_PARAM_DOUBLE goes with d_val. The braces
// zero the remaining fields.
ProParamvalue Double(double d) {
    ProParamvalue v{};
    v.type = PRO_PARAM_DOUBLE;
    v.value.d_val = d;
    return v;
}

// The part starts without features or parameters. Tests add what they need through the helpers, so
// the counts they expect can be read from the test body alone.
class SolidParams : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        creo = testsupport::AttachClient();
        part = kitsim::AddModel(creo, L"BRACKET", PRO_MDL_PART);
        kitsim::ClearJournal();
    }

    // Returns the new feature's identifier. A status other than active lets a test build features
    // that a search by name may have to pass over.
    int Feature(const wchar_t* name, int status = PRO_FEAT_ACTIVE) {
        kitsim::FeatureSpec desc;
        desc.type = PRO_FEAT_PROTRUSION;
        desc.name = name;
        desc.status = status;
        return kitsim::AddFeature(part, desc);
    }

    // The item is filled in directly as type, identifier and owner, without a request to Creo, so
    // using it leaves the journal as it was.
    ProModelitem FeatureItem(int id) const { return ProModelitem{PRO_FEATURE, id, part}; }

    int creo = 0;
    ProMdl part = nullptr;
};

// Pairs a call with the text its error must carry. std::function lets plain lambdas and those that
// capture an item or lines stand in one table.
struct Operation {
    const char* text;   // the qualified name of its failures
    std::function<void(Solid&)> run;
};

// Every operation of this area, each with a feature named "BOSS" where it
// needs one.
std::vector<Operation> AllOperations(ProMdl part) {
    // The lambdas capture own and lines by value because the returned table outlives this
    // function.
    const ProModelitem own{PRO_MDL_PART, 1, part};
    const std::vector<std::string> lines{"d0 = 1"};
    return {
        {"Zorv::Solid::ParamSet", [](Solid& s) { s.ParamSet(L"P", Double(1)); }},
        {"Zorv::Solid::ParamSet", [](Solid& s) { s.ParamSet(L"BOSS", L"P", Double(1)); }},
        {"Zorv::Solid::ParamSet", [](Solid& s) { s.ParamSet(L"P", 1.0); }},
        {"Zorv::Solid::ParamSet", [](Solid& s) { s.ParamSet(L"BOSS", L"P", 1.0); }},
        {"Zorv::Solid::ParamSet", [](Solid& s) { s.ParamSet(L"P", 1); }},
        {"Zorv::Solid::ParamSet", [](Solid& s) { s.ParamSet(L"BOSS", L"P", 1); }},
        {"Zorv::Solid::ParamSet", [](Solid& s) { s.ParamSet(L"P", L"v"); }},
        {"Zorv::Solid::ParamSet", [](Solid& s) { s.ParamSet(L"BOSS", L"P", L"v"); }},
        {"Zorv::Solid::ParamGet", [](Solid& s) { s.ParamGet(L"P"); }},
        {"Zorv::Solid::ParamGet", [](Solid& s) { s.ParamGet(L"BOSS", L"P"); }},
        {"Zorv::Solid::ParamExist", [](Solid& s) { s.ParamExist(L"P"); }},
        {"Zorv::Solid::ParamExist", [](Solid& s) { s.ParamExist(L"BOSS", L"P"); }},
        {"Zorv::Solid::ParamDelete", [](Solid& s) { s.ParamDelete(L"P"); }},
        {"Zorv::Solid::ParamDelete", [own](Solid& s) { s.ParamDelete(own, L"P"); }},
        {"Zorv::Solid::ParamDescription", [](Solid& s) { s.ParamDescription(L"P"); }},
        {"Zorv::Solid::ParamDescription", [](Solid& s) { s.ParamDescription(L"BOSS", L"P"); }},
        {"Zorv::Solid::ParamDescriptionSet", [](Solid& s) { s.ParamDescriptionSet(L"P", L"d"); }},
        {"Zorv::Solid::ParamDescriptionSet",
         [](Solid& s) { s.ParamDescriptionSet(L"BOSS", L"P", L"d"); }},
        {"Zorv::Solid::ParamList", [](Solid& s) { s.ParamList(".*"); }},
        {"Zorv::Solid::ParamList", [](Solid& s) { s.ParamList(L"BOSS", ".*"); }},
        {"Zorv::Solid::DimExist", [](Solid& s) { s.DimExist(L"d0"); }},
        {"Zorv::Solid::DimGet", [](Solid& s) { s.DimGet(L"d0"); }},
        {"Zorv::Solid::DimSet", [](Solid& s) { s.DimSet(L"d0", 1); }},
        {"Zorv::Solid::DimList", [](Solid& s) { s.DimList(".*"); }},
        {"Zorv::Solid::DisplaymodeGet", [](Solid& s) { s.DisplaymodeGet(); }},
        {"Zorv::Solid::DisplaymodeSet", [](Solid& s) { s.DisplaymodeSet(1); }},
        {"Zorv::Solid::Relations", [lines](Solid& s) { s.Relations(lines, false); }},
        {"Zorv::Solid::Relations", [own, lines](Solid& s) { s.Relations(own, lines); }},
        {"Zorv::Solid::Relations", [](Solid& s) { s.Relations(false); }},
        {"Zorv::Solid::Relations", [own](Solid& s) { s.Relations(own); }},
        {"Zorv::Solid::DimsVariantfeat",
         [part](Solid& s) { s.DimsVariantfeat(Zorv::CompPath(part), ".*"); }},
        {"Zorv::Solid::ParamsVariantfeat",
         [part](Solid& s) { s.ParamsVariantfeat(Zorv::CompPath(part), ".*"); }},
    };
}

}  // namespace

// A new overload in this area needs a row in AllOperations to be covered by this test. The part is
// passed just for the items and paths used as arguments; the Solid itself stays without a model.
TEST_F(SolidParams, WithoutAModelEveryOperationThrowsBeforeAnyRequest) {
    for (const Operation& op : AllOperations(part)) {
        Solid s;
        // The marker is planted because a fresh object's status could not show whether the
        // operation wrote to it.
        s.Status() = kUntouched;
        // Cleared before the run, so the empty journal also covers the component paths that some
        // rows build inside the lambda.
        kitsim::ClearJournal();
        EXPECT_THROW_CODE_TEXT(op.run(s), Zorv::Error, PRO_TK_EMPTY, op.text);
        EXPECT_EQ(s.Status(), kUntouched) << op.text;
        EXPECT_TRUE(kitsim::CallNames().empty()) << op.text;
    }
}

// The model forms first ask Creo for the model's own item and keep the status of that request. The
// feature forms find their owner by name and leave the status alone.
TEST_F(SolidParams, ModelFormsKeepTheOwnersStatusFeatureFormsKeepNone) {
    Feature(L"BOSS");
    kitsim::AddParam(kitsim::OwnItem(part), L"P", kitsim::DoubleParam(2));
    struct Case {
        const char* text;
        std::function<void(Solid&)> run;
    } modelForms[] = {
        {"Zorv::Solid::ParamSet", [](Solid& s) { s.ParamSet(L"P", Double(1)); }},
        {"Zorv::Solid::ParamSet", [](Solid& s) { s.ParamSet(L"P", 1.0); }},
        {"Zorv::Solid::ParamSet", [](Solid& s) { s.ParamSet(L"I", 1); }},
        {"Zorv::Solid::ParamGet", [](Solid& s) { s.ParamGet(L"P"); }},
        {"Zorv::Solid::ParamExist", [](Solid& s) { s.ParamExist(L"P"); }},
        {"Zorv::Solid::ParamList", [](Solid& s) { s.ParamList(".*"); }},
        {"Zorv::Solid::ParamDelete", [](Solid& s) { s.ParamDelete(L"P"); }},
    };
    // The order of the table matters: ParamGet needs P to exist, and ParamDelete removes it, so
    // the deletion comes last.
    for (const Case& c : modelForms) {
        Solid s(part);
        s.Status() = kUntouched;
        // The failure applies to one call. The first run of the operation is thrown at the owner
        // step, and the second run of the same operation goes through and sets the status back to
        // no error.
        kitsim::FailCall("ProMdlToModelitem", PRO_TK_GENERAL_ERROR);
        EXPECT_THROW_CODE_TEXT(c.run(s), Zorv::Error, PRO_TK_GENERAL_ERROR, c.text);
        EXPECT_EQ(s.Status(), PRO_TK_GENERAL_ERROR) << c.text;
        s.Status() = kUntouched;
        c.run(s);
        EXPECT_EQ(s.Status(), PRO_TK_NO_ERROR) << c.text;
    }
    // The text form's owner step throws Zorv::Error of its own.
    Solid s(part);
    // The form that sets a text is tested apart from the table, and just the thrown error is
    // checked, not the status.
    kitsim::FailCall("ProMdlToModelitem", PRO_TK_BAD_CONTEXT);
    EXPECT_THROW_CODE_TEXT(s.ParamSet(L"T", L"x"), Zorv::Error, PRO_TK_BAD_CONTEXT,
                           "Zorv::Solid::ParamSet");

    // Feature forms make no request of their own and keep no status.
    const std::function<void(Solid&)> featureForms[] = {
        [](Solid& f) { f.ParamSet(L"BOSS", L"Q", 1.0); },
        [](Solid& f) { f.ParamSet(L"BOSS", L"Q2", 2); },
        [](Solid& f) { f.ParamSet(L"BOSS", L"Q", Double(3)); },
        [](Solid& f) { f.ParamGet(L"BOSS", L"Q"); },
        [](Solid& f) { f.ParamExist(L"BOSS", L"Q"); },
        [](Solid& f) { f.ParamList(L"BOSS", ".*"); },
        [](Solid& f) { f.ParamDescription(L"BOSS", L"Q"); },
    };
    // These run in order on one object: the first call creates Q on BOSS, and the later ones read,
    // list or describe it.
    for (const auto& run : featureForms) {
        s.Status() = kUntouched;
        run(s);
        EXPECT_EQ(s.Status(), kUntouched);
    }
    // Seven model forms ran twice, which gives 14, and the text form's single failed run makes 15.
    // The journal is not cleared within this test, so a feature form that asked for the model's
    // item would raise the number.
    EXPECT_EQ(kitsim::CountOf("ProMdlToModelitem"), 15)
        << "two for each model form, one for the text form, none for the feature forms";
}

// The pattern must match the whole name and lead to exactly one feature. An unregenerated feature
// such as RIB still counts, while a suppressed one such as CUT does not.
TEST_F(SolidParams, AFeatureNameIsAPatternOverTheWholeNameOfOneActiveFeature) {
    const int hole = Feature(L"HOLE");
    const int hole1 = Feature(L"HOLE_1");
    Feature(L"HOLE_2");
    const int fresh = Feature(L"RIB", PRO_FEAT_UNREGENERATED);
    Feature(L"CUT", PRO_FEAT_SUPPRESSED);
    Solid s(part);
    struct Hit {
        const wchar_t* pattern;
        int feature;
    } hits[] = {{L"HOLE", hole}, {L"HOLE.1", hole1}, {L"R.B", fresh}};
    // In "HOLE.1" the dot stands for the underscore, so HOLE_1 is the single match; HOLE is too
    // short and HOLE_2 ends differently. The parameter's presence on the expected feature shows
    // where the call went.
    for (const Hit& h : hits) {
        s.ParamSet(h.pattern, L"MARK", 1.0);
        EXPECT_EQ(kitsim::ParamCount(FeatureItem(h.feature)), 1) << h.pattern;
    }
    EXPECT_EQ(kitsim::ParamCount(FeatureItem(hole)), 1) << "HOLE never matches HOLE_1";
    // Four ways to miss share one error: "HOLE_." fits both HOLE_1 and HOLE_2, "HOL" covers just
    // the start of a name, CUT is suppressed, and NONE does not exist. A caller cannot tell an
    // ambiguous pattern from an unknown name by the error.
    const wchar_t* misses[] = {L"HOLE_.", L"HOL", L"CUT", L"NONE"};
    for (const wchar_t* m : misses)
        EXPECT_THROW_CODE_TEXT(s.ParamSet(m, L"MARK", 1.0), zorvtk::Error, -1, "nothing found");
}

// The result is both returned and kept in the object, where ParamListSize and ParamListAt read it.
// The old list is dropped before the search, so after a failure it is empty and not out of date.
TEST_F(SolidParams, ParamListEmptiesFirstAndHoldsTheResult) {
    const ProModelitem own = kitsim::OwnItem(part);
    for (const wchar_t* name : {L"A", L"AB", L"B"}) kitsim::AddParam(own, name, kitsim::IntegerParam(1));
    const int boss = Feature(L"BOSS");
    // FA belongs to the feature and must not show up when the model's own parameters are listed.
    kitsim::AddParam(FeatureItem(boss), L"FA", kitsim::IntegerParam(1));
    Solid s(part);
    struct Case {
        const char* pattern;
        std::vector<std::wstring> names;
    } cases[] = {{".*", {L"A", L"AB", L"B"}}, {"A", {L"A"}}, {"A.*", {L"A", L"AB"}}, {"", {}}};
    // Patterns cover the whole name: "A" finds A but not AB, and the empty pattern matches no
    // name, which is an empty result and not an error.
    for (const Case& c : cases) {
        const std::vector<ProParameter> got = s.ParamList(c.pattern);
        ASSERT_EQ(got.size(), c.names.size()) << c.pattern;
        ASSERT_EQ(s.ParamListSize(), static_cast<int>(c.names.size()));
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(std::wstring(got[i].id), c.names[i]);
            EXPECT_EQ(std::wstring(s.ParamListAt(static_cast<int>(i)).id), c.names[i]);
        }
    }
    EXPECT_EQ(s.ParamList(L"BOSS", ".*").size(), 1u);

    // A malformed pattern, or a feature that is not found: the list stays
    // empty.
    const std::function<void()> failing[] = {
        [&] { s.ParamList("(A"); },
        [&] { s.ParamList(L"(BOSS", ".*"); },
        [&] { s.ParamList(L"NONE", ".*"); },
    };
    for (const auto& run : failing) {
        // Filled again before each failing run; otherwise the list would already be empty from the
        // run before, and the size check would prove nothing.
        s.ParamList(".*");
        EXPECT_THROW(run(), zorvtk::Error);
        EXPECT_EQ(s.ParamListSize(), 0);
    }
    try {
        s.ParamList("(A");
    } catch (const zorvtk::Error& e) {
        // Code 0 separates a malformed pattern from a feature that is not found, which carries -1.
        EXPECT_EQ(e.code, 0) << "the pattern error's code";
        EXPECT_STRNE(e.text, "");
    }
}

TEST_F(SolidParams, ParamDeleteOfAnItemAndDescriptions) {
    const int boss = Feature(L"BOSS");
    // Both owners have a parameter P, so a description read from or written to the wrong owner
    // would be noticed.
    kitsim::AddParam(FeatureItem(boss), L"P", kitsim::DoubleParam(1), L"of the boss");
    kitsim::AddParam(kitsim::OwnItem(part), L"P", kitsim::DoubleParam(1));
    Solid s(part);
    EXPECT_EQ(s.ParamDescription(L"BOSS", L"P"), "of the boss");
    EXPECT_EQ(s.ParamDescription(L"P"), "") << "none: the empty text";
    s.ParamDescriptionSet(L"P", L"own");
    s.ParamDescriptionSet(L"BOSS", L"P", L"boss");
    EXPECT_EQ(kitsim::Params(kitsim::OwnItem(part)).at(0).description, L"own");
    EXPECT_EQ(kitsim::Params(FeatureItem(boss)).at(0).description, L"boss");

    // The item is made anew in this model; its status is kept.
    s.Status() = kUntouched;
    kitsim::FailCall("ProModelitemInit", PRO_TK_E_NOT_FOUND);
    EXPECT_THROW_CODE_TEXT(s.ParamDelete(FeatureItem(boss), L"P"), Zorv::Error, PRO_TK_E_NOT_FOUND,
                           "Zorv::Solid::ParamDelete");
    EXPECT_EQ(s.Status(), PRO_TK_E_NOT_FOUND);
    // The null owner does no harm, because just the type and identifier are taken from the item
    // and the model is that of the Solid. An item taken from elsewhere therefore addresses the
    // feature with the same identifier in this model.
    s.ParamDelete(ProModelitem{PRO_FEATURE, boss, nullptr}, L"P");
    EXPECT_EQ(s.Status(), PRO_TK_NO_ERROR);
    EXPECT_EQ(kitsim::ParamCount(FeatureItem(boss)), 0);
    EXPECT_EQ(kitsim::ParamCount(kitsim::OwnItem(part)), 1) << "the model's own stays";
    const auto init = kitsim::CallsOf("ProModelitemInit");
    // The last request is looked at, since the first ProModelitemInit was the one made to fail.
    EXPECT_EQ(init.back().args.at("type"), std::to_string(PRO_FEATURE));
    // The feature still exists, so making the item succeeds and the missing parameter is what
    // fails. That error is a zorvtk::Error with an empty text, unlike the failed item above.
    EXPECT_THROW_CODE_TEXT(s.ParamDelete(FeatureItem(boss), L"P"), zorvtk::Error, PRO_TK_E_NOT_FOUND, "");
    // The model's own item is made anew too.
    s.ParamDelete(kitsim::OwnItem(part), L"P");
    EXPECT_EQ(kitsim::ParamCount(kitsim::OwnItem(part)), 0);
}

// The sign seen by a caller combines the stored value with the flag for negation at regeneration,
// and DimGet and DimSet must apply the same rule so that a value survives being written and read
// back.
TEST_F(SolidParams, DimensionsBySymbolWithCreosSignAndTheirList) {
    const int boss = Feature(L"BOSS");
    kitsim::DimensionSpec desc;
    desc.symbol = L"d0";
    desc.value = 5;
    desc.regenNegative = true;
    const ProDimension d0 = kitsim::AddDimension(part, boss, desc);
    desc.symbol = L"d1";
    // The same desc is reused, so d1 keeps regenNegative from d0. That is intended for the check
    // of a negative stored value, and the flag is reset for d2.
    desc.value = -3;
    const ProDimension d1 = kitsim::AddDimension(part, boss, desc);
    desc.symbol = L"d2";
    desc.value = 7;
    desc.regenNegative = false;
    kitsim::AddDimension(part, boss, desc);

    Solid s(part);
    s.Status() = kUntouched;
    EXPECT_TRUE(s.DimExist(L"d0"));
    EXPECT_FALSE(s.DimExist(L"d9"));
    // The stored 5 with the flag set reads as -5. For d1 the flag is set too, but the stored value
    // is already negative, so -3 is returned and not 3.
    EXPECT_EQ(s.DimGet(L"d0"), -5) << "negated at regeneration";
    EXPECT_EQ(s.DimGet(L"d1"), -3) << "a stored negative value as it is";
    // Setting -8 on a flagged dimension stores 8, and reading negates it to -8 again. Storing -8
    // directly would lose that relation between value and flag.
    s.DimSet(L"d0", -8);
    EXPECT_EQ(kitsim::DimensionOf(d0).desc.value, 8);
    EXPECT_EQ(s.DimGet(L"d0"), -8);
    // The marker is still in place after reads, a write and a failed lookup: the operations on
    // single dimensions keep no status.
    EXPECT_EQ(s.Status(), kUntouched);

    EXPECT_EQ(s.DimList(".*").size(), 3u);
    const std::vector<ProDimension> one = s.DimList("d1");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].id, d1.id);
    // A malformed pattern leaves the previous list.
    EXPECT_THROW(s.DimList("d("), zorvtk::Error);
    // Unlike ParamList, DimList gives up its old result only after the pattern has been accepted,
    // so the one entry from "d1" is still held.
    ASSERT_EQ(s.DimListSize(), 1);
    EXPECT_EQ(s.DimListAt(0).id, d1.id);
    // An empty pattern is valid and matches no symbol, so this time the held list is replaced by
    // an empty one.
    EXPECT_EQ(s.DimList("").size(), 0u);
    EXPECT_EQ(s.DimListSize(), 0);
}

// The mode belongs to the session and not to a model: a change through one Solid is seen through
// every other one in that session. The status, by contrast, is kept in the object that made the
// request.
TEST_F(SolidParams, DisplaymodeIsTheSessionsAndKeepsTheStatus) {
    Solid s(part);
    EXPECT_EQ(s.DisplaymodeGet(), PRO_DIMDISPLAY_NUMERIC);
    s.DisplaymodeSet(PRO_DIMDISPLAY_SYMBOLIC);
    EXPECT_EQ(s.Status(), 0);
    Solid other(kitsim::AddModel(creo, L"OTHER", PRO_MDL_PART));
    EXPECT_EQ(other.DisplaymodeGet(), PRO_DIMDISPLAY_SYMBOLIC) << "one setting of the session";
    // The value is handed on without a check of its own and refused by the request, whose status
    // is both thrown and kept.
    EXPECT_THROW_CODE_TEXT(s.DisplaymodeSet(7), Zorv::Error, PRO_TK_BAD_INPUTS,
                           "Zorv::Solid::DisplaymodeSet");
    EXPECT_EQ(s.Status(), PRO_TK_BAD_INPUTS);
    kitsim::FailCall("ProDisplaymodeGet", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(s.DisplaymodeGet(), Zorv::Error, PRO_TK_COMM_ERROR,
                           "Zorv::Solid::DisplaymodeGet");
    EXPECT_EQ(s.Status(), PRO_TK_COMM_ERROR);
    // Entry 0 is the accepted change to symbolic display; the refused 7 came later.
    EXPECT_EQ(kitsim::CallsOf("ProDisplaymodeSet").at(0).args.at("mode"), "1");
}

// The flag selects between the model's own set and the post-regeneration set, while the item forms
// address the set owned by that item. Writing replaces the lines of a set and does not append to
// them.
TEST_F(SolidParams, RelationsOfTheModelByModeAndOfAnItem) {
    Solid s(part);
    // Mode 1: the model's own set.
    s.Relations({"d0 = 2 * d1", "d2 = 3"}, false);
    EXPECT_EQ(s.Relations(false), (std::vector<std::string>{"d0 = 2 * d1", "d2 = 3"}));
    // Mode 2 finds nothing until the model has a post-regeneration set.
    EXPECT_THROW(s.Relations(true), std::out_of_range);
    // Writing does not create the missing set; it fails in the same way as reading, with
    // std::out_of_range and not one of the library's error types. Callers that catch just
    // Zorv::Error will not see it.
    EXPECT_THROW(s.Relations({"x = 1"}, true), std::out_of_range);
    const ProRelset post = kitsim::AddRelset(part, kitsim::RelsetOwner::PostRegeneration, {L"a = 1"});
    EXPECT_EQ(s.Relations(true), std::vector<std::string>{"a = 1"});
    // The set held "a = 1" before and holds just "b = 2" afterwards.
    s.Relations({"b = 2"}, true);
    EXPECT_EQ(kitsim::RelsetLines(post), std::vector<std::wstring>{L"b = 2"});
    EXPECT_EQ(s.Relations(false).size(), 2u) << "the own set untouched";

    // Item forms: the set the item owns; status kept.
    const int boss = Feature(L"BOSS");
    s.Status() = kUntouched;
    // A feature without relations has no set at all, which is thrown as not found. That differs
    // from a set that exists but has no lines, which is returned as an empty list at the end of
    // this test.
    EXPECT_THROW_CODE_TEXT(s.Relations(FeatureItem(boss)), Zorv::Error, PRO_TK_E_NOT_FOUND,
                           "Zorv::Solid::Relations");
    EXPECT_EQ(s.Status(), PRO_TK_E_NOT_FOUND);
    kitsim::AddRelset(part, kitsim::RelsetOwner::Feature, {L"f = 1"}, boss);
    EXPECT_EQ(s.Relations(FeatureItem(boss)), std::vector<std::string>{"f = 1"});
    EXPECT_EQ(s.Status(), PRO_TK_NO_ERROR);
    s.Relations(FeatureItem(boss), {});
    EXPECT_TRUE(s.Relations(FeatureItem(boss)).empty()) << "an empty list clears the set";
}

// The varied items are recorded on the component in the assembly, while the dimensions themselves
// belong to the part. The path supplies the component, and the Solid must be the model the path
// leads to.
TEST_F(SolidParams, FlexibleComponentsOfThisModelOnly) {
    const ProMdl assembly = kitsim::AddModel(creo, L"STATION", PRO_MDL_ASSEMBLY);
    const int boss = Feature(L"BOSS");
    kitsim::DimensionSpec desc;
    desc.symbol = L"d0";
    const ProDimension dim = kitsim::AddDimension(part, boss, desc);
    const int comp = kitsim::AddComponent(assembly, part);
    kitsim::SetComponentFlexible(assembly, comp, true);
    // The feature is listed as varied alongside the dimension, so that a DimsVariantfeat that
    // failed to filter by type would return two entries.
    kitsim::SetVariantItems(assembly, comp, {{PRO_DIMENSION, dim.id}, {PRO_FEATURE, boss}});
    // The parameter is placed on the component's feature in the assembly, not on the part, since
    // that is where ParamsVariantfeat looks for it.
    kitsim::AddParam(ProModelitem{PRO_FEATURE, comp, assembly}, L"VAR", kitsim::IntegerParam(3));

    Zorv::CompPath path(assembly);
    // The component's identifier is added below the root assembly; without it the path names the
    // assembly itself.
    path.Add(comp);
    // The path leads to the component's variant model.
    Solid s(path.MdlGet().HandleGet());
    s.Status() = kUntouched;
    const std::vector<ProDimension> dims = s.DimsVariantfeat(path, ".*");
    ASSERT_EQ(dims.size(), 1u) << "dimensions only";
    EXPECT_EQ(dims[0].id, dim.id);
    // The dimension was reached through the assembly, but its owner is the part, so it can be used
    // like one found by DimList.
    EXPECT_EQ(dims[0].owner, part);
    // The result replaces the same list that DimList fills, and ParamsVariantfeat does the same
    // with the list of ParamList.
    EXPECT_EQ(s.DimListSize(), 1);
    const std::vector<ProParameter> params = s.ParamsVariantfeat(path, ".*");
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(std::wstring(params[0].id), L"VAR");
    EXPECT_EQ(s.ParamListSize(), 1);
    EXPECT_EQ(s.Status(), kUntouched);

    // Another model: the bare text, and that model's own lists as they were.
    const ProMdl otherModel = kitsim::AddModel(creo, L"OTHER", PRO_MDL_PART);
    kitsim::AddParam(kitsim::OwnItem(otherModel), L"KEPT", kitsim::DoubleParam(1));
    kitsim::DimensionSpec kept;
    kept.symbol = L"k0";
    // The dimension needs a feature to belong to, so one with default settings is added to the
    // second model.
    const ProDimension keptDim = kitsim::AddDimension(otherModel, kitsim::AddFeature(otherModel, kitsim::FeatureSpec()), kept);
    Solid other(otherModel);
    // Both lists must hold an entry before the refused calls, or the checks further down could not
    // tell a kept list from an emptied one.
    ASSERT_EQ(other.ParamList(".*").size(), 1u);
    ASSERT_EQ(other.DimList(".*").size(), 1u);
    const std::function<void()> foreign[] = {
        [&] { other.DimsVariantfeat(path, ".*"); },
        [&] { other.ParamsVariantfeat(path, ".*"); },
    };
    // The refusal is a plain const char*, not an error object, so the macro that compares code and
    // text does not fit. An exception of another type would escape this handler and fail the test.
    for (const auto& run : foreign) {
        bool thrown = false;
        try {
            run();
        } catch (const char* text) {
            thrown = true;
            EXPECT_STREQ(text, "not the same model");
        }
        EXPECT_TRUE(thrown);
    }
    // The model is compared before a list is touched, so a refused call leaves the earlier results
    // readable.
    ASSERT_EQ(other.DimListSize(), 1);
    EXPECT_EQ(other.DimListAt(0).id, keptDim.id);
    ASSERT_EQ(other.ParamListSize(), 1);
    EXPECT_EQ(std::wstring(other.ParamListAt(0).id), L"KEPT");
    // ... and those of the path's own model, filled above, too.
    EXPECT_EQ(s.DimListSize(), 1);
    EXPECT_EQ(s.ParamListSize(), 1);

    // A path of the root itself names no component.
    Solid root(assembly);
    // The path leads to the assembly, which is also the model of root, so the comparison of models
    // passes. The call then fails when it asks the path for a component identifier, and the error
    // carries the name of that CompPath method.
    EXPECT_THROW_CODE_TEXT(root.ParamsVariantfeat(Zorv::CompPath(assembly), ".*"), Zorv::Error,
                           PRO_TK_BAD_INPUTS, "Zorv::CompPath::IdGetAt");
}
