// The exported model's parameters, dimensions and relations, end to end
// through the library against the simulated Creo: the create-or-set
// sequence, the error types of the setters, typed values, listings, the
// sign rule, the shared relation lines and the length guards.
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "plov2p.h"
#include "support.h"

using Zorv::plov2pMdl;
using Zorv::plov2pParamValue;

namespace {

// Zeroing the whole record first means a test that sets no value sends 0 of the given type, not
// leftover bytes. The strcpy has no length check, so a name must fit the record's field with its
// terminator; the callers pass short literals.
plov2pParamValue Record(const char* name, int type) {
    plov2pParamValue r;
    std::memset(&r, 0, sizeof(r));
    std::strcpy(r.name, name);
    r.type = type;
    return r;
}

// Gives exactly n characters, not counting the terminator, so Text(80) needs an 81-byte field. The
// tests use it to build strings at a length limit and one past it.
std::string Text(std::size_t n, char c = 'x') { return std::string(n, c); }

class MdlParams : public testsupport::SimTest {
protected:
    // The order matters: a client must be attached before Create can reach the simulated Creo, and
    // the model has to exist before it can be looked up. The journal is cleared last, because
    // tests compare the full list of calls and must not see those made here.
    void SetUp() override {
        SimTest::SetUp();
        creo = testsupport::AttachClient();
        mdl.Create("BRACKET", Zorv::PLOV2P_MDL_PART);
        part = kitsim::FindModelByName(creo, L"BRACKET", PRO_MDL_PART);
        // A fatal failure inside SetUp makes GoogleTest skip the test body, so no test runs with a
        // null part.
        ASSERT_NE(part, nullptr);
        kitsim::ClearJournal();
    }

    // Adds the feature directly in the simulator, not through the library. The returned identifier
    // serves the forms that take one; tests add 100 to it to get an identifier Creo does not know.
    int Feature(const wchar_t* name) {
        kitsim::FeatureSpec desc;
        desc.type = PRO_FEAT_PROTRUSION;
        desc.name = name;
        return kitsim::AddFeature(part, desc);
    }
    // Names a feature as the owner of parameters for simulator queries, where OwnItem(part) names
    // the model itself. The two owners keep separate parameters.
    ProModelitem FeatureItem(int id) const { return ProModelitem{PRO_FEATURE, id, part}; }

    int creo = 0;
    ProMdl part = nullptr;
    // Holds no model until SetUp calls Create. Tests that need a handle without a model construct
    // their own.
    plov2pMdl mdl;
};

}  // namespace

// Pins the exact order of toolkit calls on each path of ParamSet, so an added, dropped or moved
// request fails here even when the stored value is right.
TEST_F(MdlParams, CreateOrSetMakesTheDocumentedRequests) {
    using Names = std::vector<std::string>;
    // Absent: created with the value, then the value is set once more.
    mdl.ParamSet(Record("LENGTH", PRO_PARAM_DOUBLE));
    // ProParameterInit is the lookup. It finds nothing here, which leads to the create call; the
    // value set that follows is the step shared with the path for an existing parameter.
    EXPECT_EQ(kitsim::CallNames(),
              (Names{"ProMdlToModelitem", "ProParameterInit", "ProParameterCreate", "ProParameterValueSet"}));
    // Present: looked up and set, nothing more.
    kitsim::ClearJournal();
    plov2pParamValue r = Record("LENGTH", PRO_PARAM_DOUBLE);
    r.value.doubleValue = 12.5;
    mdl.ParamSet(r);
    EXPECT_EQ(kitsim::CallNames(), (Names{"ProMdlToModelitem", "ProParameterInit", "ProParameterValueSet"}));
    // The typed forms fill the value record on the client side first.
    kitsim::ClearJournal();
    // The literal's type picks the overload: 20.0 is a double, so the double form runs and packs
    // its value through KitParamValueSet before the lookup.
    mdl.ParamSet("LENGTH", 20.0);
    EXPECT_EQ(kitsim::CallNames(),
              (Names{"ProMdlToModelitem", "KitParamValueSet", "ProParameterInit", "ProParameterValueSet"}));
    EXPECT_EQ(kitsim::CallsOf("ProParameterInit").at(0).args.at("name"), "LENGTH");
    // Read from the simulator's state, not through ParamGet, so the check does not depend on the
    // library's own reading. One entry after three sets shows that the later two reused LENGTH;
    // the value is that of the last set, 20.0.
    const auto params = kitsim::Params(kitsim::OwnItem(part));
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(params[0].value.d, 20.0);

    // Any other failing lookup is thrown as it is; nothing is created.
    kitsim::ClearJournal();
    // An injected failure answers one call and is then spent: the next ParamSet of WIDTH below
    // goes through without any reset.
    kitsim::FailCall("ProParameterInit", PRO_TK_BAD_CONTEXT);
    EXPECT_THROW_CODE_TEXT(mdl.ParamSet("WIDTH", 1.0), zorvtk::Error, PRO_TK_BAD_CONTEXT, "");
    // Absence is the one lookup result that leads to a create. Treating other failures the same
    // way could create a parameter when the lookup merely could not be done.
    EXPECT_EQ(kitsim::CountOf("ProParameterCreate"), 0);
    EXPECT_EQ(kitsim::CountOf("ProParameterValueSet"), 0);

    // The double of a new parameter: packed, looked up, created, set.
    kitsim::ClearJournal();
    mdl.ParamSet("WIDTH", 4.0);
    EXPECT_EQ(kitsim::CallNames(), (Names{"ProMdlToModelitem", "KitParamValueSet", "ProParameterInit",
                                          "ProParameterCreate", "ProParameterValueSet"}));
    // Journal arguments are kept as text, hence the comparison with a string and not with a
    // number.
    EXPECT_EQ(kitsim::CallsOf("KitParamValueSet").at(0).args.at("type"), "50");
    // Index 1, because LENGTH was created first and holds index 0.
    EXPECT_EQ(kitsim::Params(kitsim::OwnItem(part)).at(1).value.d, 4.0);
    // Each failing step reaches the host as the toolkit layer threw it.
    const struct {
        // The row order matters. HEIGHT must still be absent when the create failure is due, or
        // ProParameterCreate would not be called at all. The value-set row comes last because its
        // create step succeeds and leaves HEIGHT behind.
        const char* fn;
        KitStatus status;
    } failures[] = {{"KitParamValueSet", PRO_TK_BAD_INPUTS},
                    {"ProParameterCreate", PRO_TK_E_BUSY},
                    {"ProParameterValueSet", PRO_TK_COMM_ERROR}};
    for (const auto& f : failures) {
        SCOPED_TRACE(f.fn);
        kitsim::FailCall(f.fn, f.status);
        EXPECT_THROW_CODE_TEXT(mdl.ParamSet("HEIGHT", 1.0), zorvtk::Error, f.status, "");
    }
}

// Runs each of the eight setter forms into a failing value set, and the feature forms also into an
// ambiguous feature name. The table records which of the two error types leaves the library in
// each case, since hosts catch them separately.
TEST_F(MdlParams, SettersConvertTheToolkitErrorOnlyWhereDocumented) {
    // The pattern "CUT_." used below matches CUT_A and CUT_B but not BOSS, which gives one
    // ambiguous name and one unique name.
    Feature(L"CUT_A");
    Feature(L"CUT_B");
    Feature(L"BOSS");
    // The enumerator Zorv does not hide the namespace: a name in front of :: is looked up among
    // namespaces and types, so Zorv::Error below still means the library's error.
    enum Kind { Zorv, Toolkit };
    struct Form {
        const char* what;
        Kind twoFeatures;   // for a feature name that matches two features
        Kind setter;        // for a failing ProParameterValueSet
        std::function<void(plov2pMdl&, const char*)> run;   // feature name, null: the model form
    } forms[] = {
        {"record, feature", Toolkit, Toolkit,
         [](plov2pMdl& m, const char* f) { m.ParamSet(f, Record("R", PRO_PARAM_DOUBLE)); }},
        {"double, feature", Toolkit, Toolkit, [](plov2pMdl& m, const char* f) { m.ParamSet(f, "D", 1.0); }},
        {"int, feature", Zorv, Zorv, [](plov2pMdl& m, const char* f) { m.ParamSet(f, "I", 1); }},
        {"text, feature", Zorv, Zorv, [](plov2pMdl& m, const char* f) { m.ParamSet(f, "T", "t"); }},
        {"record, model", Toolkit, Toolkit,
         [](plov2pMdl& m, const char*) { m.ParamSet(Record("R", PRO_PARAM_DOUBLE)); }},
        {"double, model", Toolkit, Toolkit, [](plov2pMdl& m, const char*) { m.ParamSet("D", 1.0); }},
        {"int, model", Toolkit, Toolkit, [](plov2pMdl& m, const char*) { m.ParamSet("I", 1); }},
        {"text, model", Toolkit, Zorv, [](plov2pMdl& m, const char*) { m.ParamSet("T", "t"); }},
    };
    // The expected exception type is a macro argument and must be known at compile time, so the
    // run-time kind has to choose between two separate expansions.
    auto expect = [](Kind kind, const std::function<void()>& run, int code, const char* text) {
        if (kind == Zorv)
            EXPECT_THROW_CODE_TEXT(run(), Zorv::Error, code, text);
        else
            EXPECT_THROW_CODE_TEXT(run(), zorvtk::Error, code, text);
    };
    for (const Form& f : forms) {
        SCOPED_TRACE(f.what);
        // The label also steers the test: a form whose text lacks the word "feature" skips the
        // ambiguous-name check, so a new feature form must carry it.
        const bool featureForm = std::strstr(f.what, "feature") != nullptr;
        if (featureForm) expect(f.twoFeatures, [&] { f.run(mdl, "CUT_."); }, -1, "nothing found");
        // Injected after the ambiguous-name check, so the failure is still pending when the setter
        // on BOSS reaches its value set. Both error types then carry the toolkit's code with an
        // empty text.
        kitsim::FailCall("ProParameterValueSet", PRO_TK_E_DEADLOCK);
        expect(f.setter, [&] { f.run(mdl, "BOSS"); }, PRO_TK_E_DEADLOCK, "");
    }
}

// Each refused call is followed by more, and the journal is checked once at the end: an empty list
// proves that none of them sent a request before noticing that the handle holds no model.
TEST_F(MdlParams, WithoutAModelNothingReachesCreo) {
    plov2pMdl empty;
    EXPECT_THROW_CODE_TEXT(empty.ParamSet("P", 1.0), Zorv::Error, PRO_TK_EMPTY, "Zorv::Solid::ParamSet");
    EXPECT_THROW_CODE_TEXT(empty.Relations(false), Zorv::Error, PRO_TK_EMPTY, "Zorv::Solid::Relations");
    EXPECT_THROW_CODE_TEXT(empty.DimGet("d0"), Zorv::Error, PRO_TK_EMPTY, "Zorv::Solid::DimGet");
    // The forms by feature or dimension identifier, like their siblings.
    EXPECT_THROW_CODE_TEXT(empty.ParamDelete(3, "P"), Zorv::Error, PRO_TK_EMPTY, "Zorv::Solid::ParamDelete");
    // The explicit std::int32_t selects the overload by feature identifier; the plain false above
    // selects the one that takes a mode.
    EXPECT_THROW_CODE_TEXT(empty.Relations(std::int32_t{3}), Zorv::Error, PRO_TK_EMPTY, "Zorv::Solid::Relations");
    EXPECT_THROW_CODE_TEXT(empty.RelationsSet(std::int32_t{3}), Zorv::Error, PRO_TK_EMPTY,
                           "Zorv::Solid::Relations");
    EXPECT_THROW_CODE_TEXT(empty.DimName(3), Zorv::Error, PRO_TK_EMPTY, "Zorv::plov2pMdl::DimName");
    EXPECT_TRUE(kitsim::CallNames().empty());
}

// The two error types cross the library's boundary as themselves: a
// handler of one never catches the other.
TEST_F(MdlParams, TheErrorTypesFromTheLibraryAreTold) {
    // Counts the outer handlers that saw the right code and text. Each inner handler is for the
    // other type and must let the exception pass; a wrong text in one case would leave the count
    // at 1 instead of 2.
    int reached = 0;
    try {
        try {
            plov2pMdl().Save();
        } catch (const zorvtk::Error&) {
            ADD_FAILURE() << "zorvtk::Error caught Zorv::Error";
        }
    } catch (const Zorv::Error& e) {
        // The && expression is evaluated before +=, so this adds 1 when both the code and the text
        // match and 0 otherwise.
        reached += e.code == PRO_TK_EMPTY && std::string(e.text) == "Zorv::Mdl::Save";
    }
    try {
        try {
            mdl.ParamSet("NO_SUCH_FEATURE", "P", 1.0);   // the double form lets the toolkit's error pass
        } catch (const Zorv::Error&) {
            ADD_FAILURE() << "Zorv::Error caught zorvtk::Error";
        }
    } catch (const zorvtk::Error& e) {
        reached += e.code == -1 && std::string(e.text) == "nothing found";
    }
    EXPECT_EQ(reached, 2);
}

// A boolean would silently become an integer parameter: only the record
// form takes one.
template <typename M, typename = void>
struct TakesBool : std::false_type {};
// Chosen when the call compiles and its type is void, the default of the second parameter; the
// trait therefore relies on ParamSet returning void. The call depends on M, so one that does not
// compile just drops this specialization instead of stopping the build.
template <typename M>
struct TakesBool<M, decltype(std::declval<M&>().ParamSet("P", true))> : std::true_type {};
template <typename M, typename = void>
struct TakesFeatureBool : std::false_type {};
// The same detection for the form with a feature name, which is a separate overload set and needs
// its own check.
template <typename M>
struct TakesFeatureBool<M, decltype(std::declval<M&>().ParamSet("F", "P", true))> : std::true_type {};
// Left to the ordinary rules, true would be promoted to int, which ranks above the conversion to
// double. A failure here stops the build, before any test runs.
static_assert(!TakesBool<plov2pMdl>::value, "ParamSet(name, bool) must not compile");
static_assert(!TakesFeatureBool<plov2pMdl>::value, "ParamSet(feature, name, bool) must not compile");

TEST_F(MdlParams, ABooleanGoesThroughTheRecord) {
    plov2pParamValue flag = Record("FLAG", PRO_PARAM_BOOLEAN);
    flag.value.boolValue = 1;
    mdl.ParamSet(flag);
    const plov2pParamValue back = mdl.ParamGet("FLAG");
    EXPECT_EQ(back.type, PRO_PARAM_BOOLEAN);
    EXPECT_EQ(back.value.boolValue, 1);
}

// The value is written; a "show_dim_sign" that cannot be set back is
// reported with the restore's status.
TEST_F(MdlParams, AFailingRestoreOfTheSignOptionIsReported) {
    kitsim::DimensionSpec desc;
    desc.symbol = L"d0";
    desc.value = 5;
    const ProDimension d0 = kitsim::AddDimension(part, Feature(L"BOSS"), desc);
    // Starting from YES forces DimSet to change the option and put it back. The trailing 2 below
    // aims the failure at the second ProConfigoptSet: the first sets NO, the restore to YES fails.
    kitsim::SetOption(creo, L"show_dim_sign", {L"YES"});
    kitsim::FailCall("ProConfigoptSet", PRO_TK_COMM_ERROR, 2);
    EXPECT_THROW_CODE_TEXT(mdl.DimSet("d0", 7), Zorv::Error, PRO_TK_COMM_ERROR, "Zorv::Solid::DimSet");
    // The new value is in place although DimSet threw, so a caller must not read this error as
    // "nothing changed". The option stays at NO for the same reason.
    EXPECT_EQ(kitsim::DimensionOf(d0).desc.value, 7);
    EXPECT_EQ(kitsim::Option(creo, L"show_dim_sign"), std::vector<std::wstring>{L"NO"});
    mdl.DimSet("d0", 8);
    EXPECT_EQ(kitsim::DimensionOf(d0).desc.value, 8);
}

TEST_F(MdlParams, TypedValuesRoundTrip) {
    plov2pParamValue d = Record("D", PRO_PARAM_DOUBLE);
    d.value.doubleValue = -2.25;
    plov2pParamValue s = Record("S", PRO_PARAM_STRING);
    // 80 characters are the longest text the field takes, with the terminator in its 81st byte.
    std::strcpy(s.value.stringValue, Text(80, 's').c_str());
    plov2pParamValue i = Record("I", PRO_PARAM_INTEGER);
    i.value.intValue = -7;
    plov2pParamValue t = Record("T", PRO_PARAM_BOOLEAN);
    t.value.boolValue = 1;
    plov2pParamValue f = Record("F", PRO_PARAM_BOOLEAN);
    f.value.boolValue = 0;
    // The order is significant: the listing below is compared by index and gives the parameters as
    // they were created, not sorted by name.
    const plov2pParamValue all[] = {d, s, i, t, f};
    for (const plov2pParamValue& r : all) mdl.ParamSet(r);

    // The type is asserted before the switch because it decides which value member may be
    // compared. A failed ASSERT leaves just this lambda, so the loops go on with the next record.
    auto same = [](const plov2pParamValue& want, const plov2pParamValue& got) {
        EXPECT_STREQ(got.name, want.name);
        ASSERT_EQ(got.type, want.type) << want.name;
        switch (want.type) {
        case PRO_PARAM_DOUBLE: EXPECT_EQ(got.value.doubleValue, want.value.doubleValue); break;
        case PRO_PARAM_STRING: EXPECT_STREQ(got.value.stringValue, want.value.stringValue); break;
        case PRO_PARAM_INTEGER: EXPECT_EQ(got.value.intValue, want.value.intValue); break;
        default: EXPECT_EQ(got.value.boolValue, want.value.boolValue); break;
        }
    };
    for (const plov2pParamValue& r : all) same(r, mdl.ParamGet(r.name));
    // ParamListAt reads from the list that ParamList stored, so the listing has to come first.
    // With five entries, index 5 is the first one out of range.
    ASSERT_EQ(mdl.ParamList(".*"), 5);
    for (int k = 0; k < 5; ++k) same(all[k], mdl.ParamListAt(k));
    EXPECT_THROW(mdl.ParamListAt(5), std::out_of_range);

    // The typed forms; booleans cross as 16-bit 0 or 1.
    mdl.ParamSet("N", 42);
    mdl.ParamSet("X", 0.5);
    mdl.ParamSet("W", "word");
    EXPECT_EQ(mdl.ParamGet("N").value.intValue, 42);
    EXPECT_EQ(mdl.ParamGet("X").value.doubleValue, 0.5);
    EXPECT_STREQ(mdl.ParamGet("W").value.stringValue, "word");
    // Planted in the simulator to get a value other than 0 or 1. ParamGet must hand 5 through and
    // not turn it into 1.
    kitsim::AddParam(kitsim::OwnItem(part), L"B", kitsim::BooleanParam(5));
    EXPECT_EQ(mdl.ParamGet("B").value.boolValue, 5) << "Creo's value as it is";
    EXPECT_TRUE(mdl.ParamExist("N"));
    mdl.ParamDelete("N");
    EXPECT_FALSE(mdl.ParamExist("N"));

    // A value type beyond the four: that type, no value.
    kitsim::ParamValueState note;
    // The 99 is there to be noticed: the read must report type 54 but leave the value at 0, not
    // copy a number whose type it does not handle.
    note.type = 54;
    note.i = 99;
    kitsim::AddParam(kitsim::OwnItem(part), L"NOTE", note);
    const plov2pParamValue got = mdl.ParamGet("NOTE");
    EXPECT_EQ(got.type, 54);
    EXPECT_EQ(got.value.intValue, 0);
    EXPECT_STREQ(got.name, "NOTE");
}

TEST_F(MdlParams, RecordsAreReadWithinTheirFieldsAndTypesChecked) {
    // 54 is reported by ParamGet in the test above but refused here: a type that can be read is
    // not necessarily one that can be written.
    const int bad[] = {0, 49, 54, -1};
    for (int type : bad) {
        EXPECT_THROW_CODE_TEXT(mdl.ParamSet(Record("P", type)), Zorv::Error, PRO_TK_BAD_INPUTS,
                               "Zorv::plov2pMdl::ParamSet");
        // No feature BOSS exists in this test. Getting the bad-type error and not "nothing found"
        // shows that the type is checked before the feature is looked up.
        EXPECT_THROW_CODE_TEXT(mdl.ParamSet("BOSS", Record("P", type)), Zorv::Error, PRO_TK_BAD_INPUTS,
                               "Zorv::plov2pMdl::ParamSet");
    }
    plov2pParamValue noName = Record("", PRO_PARAM_DOUBLE);
    // Fills the field to its last byte and leaves no terminator. The library has to stop at the
    // field's end and report the text as too long, not run on into the value.
    std::memset(noName.name, 'n', sizeof(noName.name));
    plov2pParamValue noText = Record("S", PRO_PARAM_STRING);
    std::memset(noText.value.stringValue, 's', sizeof(noText.value.stringValue));
    for (const plov2pParamValue& r : {noName, noText})
        EXPECT_THROW_CODE_TEXT(mdl.ParamSet(r), Zorv::Error, PRO_TK_LINE_TOO_LONG, "Zorv::plov2pMdl::ParamSet");
    // Covers all ten refusals above, four types in two forms and two unterminated fields: each was
    // decided without asking Creo.
    EXPECT_TRUE(kitsim::CallNames().empty());
    // A string that fills its field exactly, terminator included.
    noText.value.stringValue[80] = '\0';
    mdl.ParamSet(noText);
    EXPECT_EQ(kitsim::Params(kitsim::OwnItem(part)).at(0).value.s, std::wstring(80, L's'));
}

TEST_F(MdlParams, LengthGuardsAtTheLimitAndOnePast) {
    Feature(L"BOSS");
    // One row per guarded argument: the operation name expected in the error, the longest accepted
    // text, and a call that passes the text in that argument.
    struct Guard {
        const char* text;
        std::size_t limit;   // the longest text accepted
        std::function<void(plov2pMdl&, const std::string&)> run;
    } guards[] = {
        {"Zorv::plov2pMdl::ParamSet", 31, [](plov2pMdl& m, const std::string& t) { m.ParamSet(t.c_str(), 1.0); }},
        {"Zorv::plov2pMdl::ParamSet", 31,
         [](plov2pMdl& m, const std::string& t) { m.ParamSet("BOSS", t.c_str(), 1.0); }},
        {"Zorv::plov2pMdl::ParamSet", 31, [](plov2pMdl& m, const std::string& t) { m.ParamSet(t.c_str(), 3); }},
        {"Zorv::plov2pMdl::ParamSet", 31,
         [](plov2pMdl& m, const std::string& t) { m.ParamSet(t.c_str(), "v"); }},
        {"Zorv::plov2pMdl::ParamSet", 80,
         [](plov2pMdl& m, const std::string& t) { m.ParamSet("TEXT", t.c_str()); }},
        {"Zorv::plov2pMdl::ParamSet", 80,
         [](plov2pMdl& m, const std::string& t) { m.ParamSet("BOSS", "TEXT", t.c_str()); }},
        {"Zorv::plov2pMdl::ParamGet", 31, [](plov2pMdl& m, const std::string& t) { m.ParamGet(t.c_str()); }},
        {"Zorv::plov2pMdl::ParamDescriptionSet", 80,
         [](plov2pMdl& m, const std::string& t) { m.ParamDescriptionSet("DESC", t.c_str()); }},
        {"Zorv::plov2pMdl::ParamDescriptionSet", 80,
         [](plov2pMdl& m, const std::string& t) { m.ParamDescriptionSet("BOSS", "DESC", t.c_str()); }},
        {"Zorv::plov2pMdl::RelationsAdd", 259,
         [](plov2pMdl& m, const std::string& t) { m.RelationsClear(); m.RelationsAdd(t.c_str()); m.RelationsSet(false); }},
    };
    char c = 'a';
    for (const Guard& g : guards) {
        SCOPED_TRACE(g.text);
        // Incremented before use, so the ten guards run with 'b' to 'k'. Different letters keep
        // one guard's 31-character parameter name from meeting a parameter that an earlier guard
        // created.
        ++c;   // names of their own
        kitsim::ClearJournal();
        // At the limit the text reaches Creo (which may find no parameter).
        try {
            // Some calls name a parameter that does not exist, so the toolkit's not-found answer
            // counts as acceptance here. Any other code fails, and any other exception type fails
            // the test.
            g.run(mdl, Text(g.limit, c));
        } catch (const zorvtk::Error& e) {
            EXPECT_EQ(e.code, PRO_TK_E_NOT_FOUND);
        }
        // For the relations guard it is the closing RelationsSet that makes the request. One past
        // the limit RelationsAdd throws first, so that call is not reached and the journal stays
        // empty.
        EXPECT_FALSE(kitsim::CallNames().empty()) << "accepted at the limit";
        kitsim::ClearJournal();
        EXPECT_THROW_CODE_TEXT(g.run(mdl, Text(g.limit + 1, c)), Zorv::Error, PRO_TK_LINE_TOO_LONG, g.text);
        EXPECT_TRUE(kitsim::CallNames().empty()) << "refused before any request";
    }
    // The feature name is tested too.
    EXPECT_THROW_CODE_TEXT(mdl.ParamSet(Text(32).c_str(), "P", 1.0), Zorv::Error, PRO_TK_LINE_TOO_LONG,
                           "Zorv::plov2pMdl::ParamSet");
    // The relation line of 259 characters arrived whole.
    EXPECT_EQ(mdl.Relations(false), 1);
    // The refused call had already cleared the shared lines, so the 259 characters seen here were
    // read back from the model.
    EXPECT_EQ(std::strlen(mdl.RelationAt(0)), 259u);
}

TEST_F(MdlParams, ParamListByPattern) {
    for (const wchar_t* name : {L"A", L"AB", L"B"})
        kitsim::AddParam(kitsim::OwnItem(part), name, kitsim::IntegerParam(1));
    // The empty pattern must list nothing, which shows that a pattern has to match the whole name;
    // a search inside the name would match all three.
    struct Case {
        const char* pattern;
        std::vector<std::string> names;
    } cases[] = {{".*", {"A", "AB", "B"}}, {"AB", {"AB"}}, {"", {}}};
    for (const Case& c : cases) {
        ASSERT_EQ(mdl.ParamList(c.pattern), static_cast<int>(c.names.size())) << c.pattern;
        for (std::size_t i = 0; i < c.names.size(); ++i)
            EXPECT_STREQ(mdl.ParamListAt(static_cast<int>(i)).name, c.names[i].c_str());
    }
    // Fills the list with three entries first, so that the out-of-range error after the unbalanced
    // "(A" shows an emptied list and not one that was empty before.
    mdl.ParamList(".*");
    EXPECT_THROW({ mdl.ParamList("(A"); }, zorvtk::Error);
    EXPECT_THROW(mdl.ParamListAt(0), std::out_of_range) << "left empty";

    // A failing value read.
    mdl.ParamList("A");
    // Injected after the listing and still hit by ParamListAt: the value is read when an entry is
    // asked for, not when the list is built.
    kitsim::FailCall("ProParameterValueGet", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(mdl.ParamListAt(0), Zorv::Error, PRO_TK_GENERAL_ERROR, "Zorv::plov2pMdl::ParamListAt");
}

TEST_F(MdlParams, FeatureParametersAndDescriptions) {
    const int boss = Feature(L"BOSS");
    mdl.ParamSet("BOSS", "DEPTH", 4.0);
    EXPECT_TRUE(mdl.ParamExist("BOSS", "DEPTH"));
    EXPECT_FALSE(mdl.ParamExist("DEPTH")) << "not the model's";
    EXPECT_EQ(mdl.ParamGet("BOSS", "DEPTH").value.doubleValue, 4.0);
    EXPECT_EQ(mdl.ParamList("BOSS", ".*"), 1);
    mdl.ParamDescriptionSet("BOSS", "DEPTH", "how deep");
    EXPECT_STREQ(mdl.ParamDescription("BOSS", "DEPTH"), "how deep");
    // The simulator accepts the 90-character description that ParamDescriptionSet would refuse,
    // which lets the test see the cut on reading.
    kitsim::AddParam(kitsim::OwnItem(part), L"LONG", kitsim::DoubleParam(1), std::wstring(90, L'd'));
    EXPECT_EQ(std::string(mdl.ParamDescription("LONG")), Text(80, 'd')) << "cut to 80";
    EXPECT_STREQ(mdl.ParamDescription("BOSS", "DEPTH"), "how deep") << "a buffer of its own";

    // By feature identifier; an identifier Creo does not know: its status.
    EXPECT_THROW_CODE_TEXT(mdl.ParamDelete(boss + 100, "DEPTH"), Zorv::Error, PRO_TK_E_NOT_FOUND, "");
    mdl.ParamDelete(boss, "DEPTH");
    EXPECT_EQ(kitsim::ParamCount(FeatureItem(boss)), 0);
}

TEST_F(MdlParams, DimensionsThroughTheHandle) {
    const int boss = Feature(L"BOSS");
    kitsim::DimensionSpec desc;
    desc.symbol = L"d0";
    desc.value = 5;
    // Makes the shown sign differ from the stored one: d0 is stored as 5 and read as -5, and
    // setting -6 stores 6. The second dimension has the flag off, so its numbers pass unchanged.
    desc.regenNegative = true;
    const ProDimension d0 = kitsim::AddDimension(part, boss, desc);
    // The same description is reused for the second dimension, so each field that differs has to
    // be set again, the flag included.
    desc.symbol = L"depth";
    desc.value = 2;
    desc.regenNegative = false;
    const ProDimension depth = kitsim::AddDimension(part, boss, desc);

    EXPECT_TRUE(mdl.DimExist("depth"));
    EXPECT_FALSE(mdl.DimExist("dept"));
    EXPECT_EQ(mdl.DimGet("d0"), -5);
    mdl.DimSet("d0", -6);
    EXPECT_EQ(kitsim::DimensionOf(d0).desc.value, 6);
    mdl.DimSet("depth", 3);
    EXPECT_EQ(mdl.DimGet("depth"), 3);

    ASSERT_EQ(mdl.DimList(".*"), 2);
    const int ids[] = {d0.id, depth.id};
    const char* symbols[] = {"d0", "depth"};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(mdl.DimListAt(i), ids[i]);
        // DimListAt gives identifiers, and DimName turns an identifier into its symbol; together
        // they walk a listing.
        EXPECT_STREQ(mdl.DimName(mdl.DimListAt(i)), symbols[i]);
    }
    // "d." covers exactly two characters, so d0 matches and depth does not: the whole symbol has
    // to fit the pattern.
    ASSERT_EQ(mdl.DimList("d."), 1);
    EXPECT_THROW(mdl.DimList("d("), zorvtk::Error);
    // Unlike ParamList, a bad pattern here leaves the earlier result in place: index 0 is still d0
    // from the "d." listing, and index 1 is still past its end.
    EXPECT_EQ(mdl.DimListAt(0), d0.id) << "the previous list stays";
    EXPECT_THROW(mdl.DimListAt(1), std::out_of_range);
    EXPECT_THROW_CODE_TEXT(mdl.DimName(9999), Zorv::Error, PRO_TK_E_NOT_FOUND, "");

    mdl.DimShow("depth");
    EXPECT_TRUE(kitsim::DimensionOf(depth).shown);
    EXPECT_THROW(mdl.DimShow("none"), zorvtk::Error);
    // Showing is a courtesy: a refusal changes nothing, a lost Creo is reported.
    kitsim::FailCall("ProDimensionShow", PRO_TK_GENERAL_ERROR);
    // Must return normally; an exception escaping here would fail the test.
    mdl.DimShow("depth");
    kitsim::FailCall("ProDimensionShow", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(mdl.DimShow("depth"), Zorv::Error, PRO_TK_COMM_ERROR, "Zorv::plov2pMdl::DimShow");

    EXPECT_EQ(mdl.DimDisplaymodeGet(), Zorv::PLOV2P_DIM_DISPLAY_VALUE);
    mdl.DimDisplaymodeSet(Zorv::PLOV2P_DIM_DISPLAY_SYMBOL);
    EXPECT_EQ(mdl.DimDisplaymodeGet(), Zorv::PLOV2P_DIM_DISPLAY_SYMBOL);
}

TEST_F(MdlParams, RelationLinesAreSharedAndWritten) {
    mdl.RelationsClear();
    const char* lines[] = {"d0 = 2 * d1", "d1 = 5", "/* comment"};
    // RelationsAdd returns the number of lines after adding, so the first call gives 1 and the
    // third 3.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(mdl.RelationsAdd(lines[i]), i + 1);
    EXPECT_EQ(mdl.RelationsSize(), 3);
    mdl.RelationsSet(false);
    // Empties the shared lines after they were written, so the three lines found next must have
    // come from the model.
    mdl.RelationsClear();
    EXPECT_EQ(mdl.Relations(false), 3);
    for (int i = 0; i < 3; ++i) EXPECT_STREQ(mdl.RelationAt(i), lines[i]);
    EXPECT_THROW(mdl.RelationAt(3), std::out_of_range);
    EXPECT_THROW(mdl.RelationAt(-1), std::out_of_range);

    // An empty list clears the set.
    mdl.RelationsClear();
    mdl.RelationsSet(false);
    EXPECT_EQ(mdl.Relations(false), 0);

    // Read through one handle, seen through another.
    kitsim::AddRelset(part, kitsim::RelsetOwner::PostRegeneration, {L"p = 1", L"q = 2"});
    // This handle holds no model and still sees the two lines, because they are kept once for all
    // handles and not per model.
    plov2pMdl other;
    EXPECT_EQ(mdl.Relations(true), 2);
    EXPECT_STREQ(other.RelationAt(1), "q = 2");
    EXPECT_EQ(other.RelationsSize(), 2);

    // No set of the mode: out of range, the lines as they were.
    plov2pMdl fresh;
    fresh.Create("PLAIN", Zorv::PLOV2P_MDL_PART);
    EXPECT_THROW(fresh.Relations(true), std::out_of_range);
    EXPECT_EQ(other.RelationsSize(), 2);

    // A feature's set, by identifier.
    const int boss = Feature(L"BOSS");
    // Two not-found cases with the same code, told apart by their text: an unknown feature gives
    // an empty text, a known feature without a relation set gives the operation's name.
    EXPECT_THROW_CODE_TEXT(mdl.Relations(boss + 100), Zorv::Error, PRO_TK_E_NOT_FOUND, "");
    EXPECT_THROW_CODE_TEXT(mdl.Relations(boss), Zorv::Error, PRO_TK_E_NOT_FOUND, "Zorv::Solid::Relations");
    EXPECT_EQ(mdl.RelationsSize(), 2);
    const ProRelset set = kitsim::AddRelset(part, kitsim::RelsetOwner::Feature, {}, boss);
    // Writes the two lines read earlier from the post-regeneration set: neither failed read in
    // between disturbed them, which makes the shared lines a way to copy relations between owners.
    mdl.RelationsSet(boss);
    EXPECT_EQ(kitsim::RelsetLines(set), (std::vector<std::wstring>{L"p = 1", L"q = 2"}));
    EXPECT_EQ(mdl.Relations(boss), 2);
}

// A set whose owner cannot be read may be the one sought: the failure is
// thrown, the set and the shared lines stay as they were.
TEST_F(MdlParams, ASetWhoseOwnerCannotBeReadIsThrownNeverDropped) {
    const ProRelset set = kitsim::AddRelset(part, kitsim::RelsetOwner::Solid, {L"a = 1"});
    mdl.RelationsClear();
    // Differs from the line in the set, so afterwards it is plain which of the two would have been
    // overwritten.
    mdl.RelationsAdd("b = 2");
    kitsim::FailCall("ProRelsetToModelitem", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(mdl.RelationsSet(false), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
    EXPECT_EQ(kitsim::RelsetLines(set), std::vector<std::wstring>{L"a = 1"}) << "the set as it was";
    // Injected again because the write above used up the first failure.
    kitsim::FailCall("ProRelsetToModelitem", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(mdl.Relations(false), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
    ASSERT_EQ(mdl.RelationsSize(), 1);
    EXPECT_STREQ(mdl.RelationAt(0), "b = 2") << "the lines as they were";
    // The arrays fetched before the failure must be released on the way out of the throw as well.
    EXPECT_EQ(kitsim::LiveAllocations(), 0);
}

TEST_F(MdlParams, TheJournalSwitchCountsCallsEitherWay) {
    kitsim::AddRelset(part, kitsim::RelsetOwner::Solid, {L"a = 1", L"b = 2"});
    // Journal on: the count follows the journal, also where the stand-in
    // makes calls of its own inside an answer (the lines read).
    long long before = kitsim::CallCount();
    kitsim::ClearJournal();
    mdl.Relations(false);
    // The number of calls one read takes, measured instead of written down, so that the check with
    // the journal off can multiply it: 3000 reads must add 3000 times this.
    const long long reading = static_cast<long long>(kitsim::CallNames().size());
    EXPECT_EQ(kitsim::CallCount() - before, reading);

    // Journal off: nothing recorded, what was kept stays, calls counted,
    // injected failures still answer.
    mdl.ParamSet("KEEP", 1.0);
    const std::vector<std::string> recorded = kitsim::CallNames();
    kitsim::SetJournal(false);
    before = kitsim::CallCount();
    for (int i = 0; i < 3000; ++i) mdl.Relations(false);
    EXPECT_EQ(kitsim::CallCount() - before, 3000 * reading);
    EXPECT_EQ(kitsim::CallNames(), recorded);
    kitsim::FailCall("ProParameterInit", PRO_TK_BAD_CONTEXT);
    EXPECT_THROW_CODE_TEXT(mdl.ParamSet("KEEP", 2.0), zorvtk::Error, PRO_TK_BAD_CONTEXT, "");
    before = kitsim::CallCount();
    // Clearing works while recording is off: it drops the names kept so far but leaves the running
    // count alone.
    kitsim::ClearJournal();
    EXPECT_TRUE(kitsim::CallNames().empty());
    EXPECT_EQ(kitsim::CallCount(), before) << "clearing keeps the count";
    kitsim::SetJournal(true);
    mdl.ParamGet("KEEP");
    // Recording has resumed, so the list and the count must both grow by the same three calls.
    EXPECT_EQ(kitsim::CallNames().size(), 3u);
    EXPECT_EQ(kitsim::CallCount(), before + 3);

    // Reset switches it back on and starts the count afresh.
    kitsim::SetJournal(false);
    // Called with the journal off on purpose. The single AsyncInit afterwards must be both
    // recorded and counted, starting from 0.
    kitsim::Reset();
    EXPECT_EQ(kitsim::CallCount(), 0);
    EXPECT_EQ(AsyncInit(), PRO_TK_NO_ERROR);
    EXPECT_EQ(kitsim::CallNames(), std::vector<std::string>{"AsyncInit"});
    EXPECT_EQ(kitsim::CallCount(), 1);
}
