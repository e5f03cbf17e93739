// Parameters through the toolkit layer, against the simulated Creo session.
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "plov2p/error.h"
#include "support.h"
#include "zorvtk/param.h"

namespace {

using Names = std::vector<std::string>;
using WNames = std::vector<std::wstring>;

// Exercises the zorvtk parameter functions and the simulated kit beneath them, on one part that is
// created afresh for each test. Tests seed parameters through kitsim, call the function and then
// check the stored state. Where the order of kit calls matters they also read the journal, which
// has to be cleared after preparatory kit calls or those would be counted too. Failures armed with
// kitsim::FailCall hit one call and are then gone. Errors passed on from the kit have an empty
// text, while the length guards name the function that refused.
class Params : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        // The session must exist before a model can be added to it. The journal is cleared last so
        // that a test starts with an empty call list.
        session_ = testsupport::AttachClient();
        part_ = kitsim::AddModel(session_, L"BRACKET", PRO_MDL_PART);
        owner_ = kitsim::OwnItem(part_);
        kitsim::ClearJournal();
    }

    // The journal since the last clear, then cleared.
    Names Calls() {
        // The names are taken before the clear, which would otherwise leave nothing to return. Two
        // successive Calls() therefore report separate stretches of work.
        Names names = kitsim::CallNames();
        kitsim::ClearJournal();
        return names;
    }

    // Keeps the order of the listing, so comparing the result with an expected vector checks order
    // and count as well as the names.
    WNames ListedNames(const std::vector<ProParameter>& list) {
        WNames names;
        for (const ProParameter& p : list) names.push_back(p.id);
        return names;
    }

    // Compares the name exactly, unlike the kit's lookup, which ignores case. A missing name is
    // recorded as a non-fatal failure and a default state is returned, so the test goes on and its
    // later value checks may fail as well.
    kitsim::ParamState Stored(const ProModelitem& owner, const std::wstring& name) {
        for (const kitsim::ParamState& p : kitsim::Params(owner))
            if (p.name == name) return p;
        ADD_FAILURE() << "no parameter " << std::string(name.begin(), name.end());
        return kitsim::ParamState();
    }

    // The session id is kept because some tests add further models to the session or make it stop
    // answering. owner_ is the part's own model item, the owner used for model-level parameters.
    int session_ = 0;
    ProMdl part_ = nullptr;
    ProModelitem owner_{};
};

// A non-null pointer that is no model handle. The kit answers it with PRO_TK_INVALID_PTR, while
// null gives PRO_TK_BAD_INPUTS, and tests rely on that difference.
const ProMdl kStale = reinterpret_cast<ProMdl>(static_cast<std::uintptr_t>(0x7));

// Compares the type and all value fields, so a leftover in a field the type does not use also
// counts as a difference. Exact comparison of the doubles suits values that are stored and read
// back without arithmetic.
bool SameValue(const kitsim::ParamValueState& a, const kitsim::ParamValueState& b) {
    return a.type == b.type && a.d == b.d && a.s == b.s && a.i == b.i && a.b == b.b;
}

// ------------------------------------------------------------------ kit ----

TEST_F(Params, ModelItemOfAModel) {
    ProModelitem item{};
    // Stops the test on failure, because the field checks below would otherwise look at an item
    // that was not filled in.
    ASSERT_EQ(ProMdlToModelitem(part_, &item), PRO_TK_NO_ERROR);
    EXPECT_EQ(item.type, PRO_MDL_PART);
    EXPECT_EQ(item.id, owner_.id);
    EXPECT_EQ(item.owner, part_);
    EXPECT_EQ(ProMdlToModelitem(nullptr, &item), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(ProMdlToModelitem(kStale, &item), PRO_TK_INVALID_PTR);
    EXPECT_EQ(ProMdlToModelitem(part_, nullptr), PRO_TK_BAD_INPUTS);
}

TEST_F(Params, KitRecordsAndRefusals) {
    ProParamvalue v{};
    // The string value limit is 80 characters: 80 are stored whole and 81 are refused, not cut.
    const std::wstring longest(80, L's'), tooLong(81, L's');
    EXPECT_EQ(KitParamValueSet(&v, longest.c_str(), PRO_PARAM_STRING), PRO_TK_NO_ERROR);
    EXPECT_EQ(std::wstring(v.value.s_val), longest);
    EXPECT_EQ(KitParamValueSet(&v, tooLong.c_str(), PRO_PARAM_STRING), PRO_TK_LINE_TOO_LONG);
    const int seven = 7;
    // A type code the kit does not accept is refused even though the value pointer is good. The
    // next call is the reverse, a good type with a null value.
    EXPECT_EQ(KitParamValueSet(&v, &seven, 49), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(KitParamValueSet(&v, nullptr, PRO_PARAM_INTEGER), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(v.type, PRO_PARAM_STRING);   // refusals leave the record as it was

    ASSERT_EQ(KitParamValueSet(&v, &seven, PRO_PARAM_INTEGER), PRO_TK_NO_ERROR);
    ProParameter p{};
    ASSERT_EQ(ProParameterCreate(&owner_, L"Count", &v, &p), PRO_TK_NO_ERROR);
    EXPECT_EQ(std::wstring(p.id), L"Count");
    // Taken after the create, so the comparison further down covers just the refused calls and the
    // set with an unchanged value.
    const long stamp = kitsim::ModelOf(part_).verstamp;

    // Names are compared without regard to case; a parameter keeps its type.
    ProParameter q{};
    // The lookup finds the parameter under another spelling, and the handle then carries the
    // stored name, not the one that was asked for.
    EXPECT_EQ(ProParameterInit(&owner_, L"COUNT", &q), PRO_TK_NO_ERROR);
    EXPECT_EQ(std::wstring(q.id), L"Count");
    // Because case is ignored, "count" is a duplicate of "Count" and the create is refused.
    EXPECT_EQ(ProParameterCreate(&owner_, L"count", &v, &q), PRO_TK_E_FOUND);
    const double d = 1.5;
    ProParamvalue dv{};
    ASSERT_EQ(KitParamValueSet(&dv, &d, PRO_PARAM_DOUBLE), PRO_TK_NO_ERROR);
    // The parameter was created as an integer, so a double record is refused instead of changing
    // its type.
    EXPECT_EQ(ProParameterValueSet(&p, &dv), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(ProParameterValueSet(&p, &v), PRO_TK_NO_ERROR);   // the same value: no change
    // Neither a refused call nor setting the value 7 again may mark the model as changed.
    EXPECT_EQ(kitsim::ModelOf(part_).verstamp, stamp);

    // A name may have 31 characters. The table below creates one of that length and looks up one
    // that is a character longer.
    const std::wstring name31(31, L'N'), name32(32, L'N');
    // Two kinds of bad owner: a feature id the valid model does not hold, and the right item id
    // with a pointer that is no model. They lead to different statuses.
    ProModelitem missingFeature{PRO_FEATURE, 999, part_};
    ProModelitem staleOwner{PRO_MDL_PART, owner_.id, kStale};
    ProParameter unterminated = p;
    // Fills the whole name array including the place of the terminator, so the kit must detect a
    // name without an end instead of reading past it.
    for (wchar_t& c : unterminated.id) c = L'X';
    // The kit calls sit in the initialisers, so they run in table order while the array is built.
    // The loop afterwards only compares statuses, and the first row leaves a second parameter on
    // the part.
    struct Case {
        const char* what;
        KitStatus got;
        KitStatus want;
    } const cases[] = {
        {"31 characters", ProParameterCreate(&owner_, name31.c_str(), &v, &q), PRO_TK_NO_ERROR},
        {"32 characters", ProParameterInit(&owner_, name32.c_str(), &q), PRO_TK_LINE_TOO_LONG},
        {"empty name", ProParameterInit(&owner_, L"", &q), PRO_TK_BAD_INPUTS},
        {"null name", ProParameterInit(&owner_, nullptr, &q), PRO_TK_BAD_INPUTS},
        {"absent", ProParameterInit(&owner_, L"NONE", &q), PRO_TK_E_NOT_FOUND},
        {"missing feature", ProParameterInit(&missingFeature, L"Count", &q), PRO_TK_BAD_INPUTS},
        {"create for a missing feature", ProParameterCreate(&missingFeature, L"Count", &v, &q),
         PRO_TK_BAD_CONTEXT},
        {"create for a stale owner", ProParameterCreate(&staleOwner, L"Count", &v, &q), PRO_TK_INVALID_PTR},
        {"stale owner", ProParameterInit(&staleOwner, L"Count", &q), PRO_TK_INVALID_PTR},
        {"null owner", ProParameterInit(nullptr, L"Count", &q), PRO_TK_BAD_INPUTS},
        {"unterminated", ProParameterValueGet(&unterminated, &v), PRO_TK_BAD_INPUTS},
        {"no description", ProParameterDescriptionGet(&p, nullptr), PRO_TK_BAD_INPUTS},
        {"null visit action", ProParameterVisit(&owner_, nullptr, nullptr, nullptr),
         PRO_TK_BAD_INPUTS},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;

    // Placed last because the session stays silent from here on. Even requests that succeeded
    // earlier now return the communication error.
    kitsim::SetAnswering(session_, false);
    EXPECT_EQ(ProParameterInit(&owner_, L"Count", &q), PRO_TK_COMM_ERROR);
    ProModelitem item{};
    EXPECT_EQ(ProMdlToModelitem(part_, &item), PRO_TK_COMM_ERROR);
}

// --------------------------------------------------------- create or set ----

TEST_F(Params, CreateOrSetSequence) {
    // set takes the name as an argument so that one case can run twice, first creating its
    // parameter and then finding it. typed says whether the function has to pack the value into a
    // record itself.
    struct Case {
        const char* what;
        std::function<void(const wchar_t*)> set;
        kitsim::ParamValueState stored;
        bool typed;
    };
    ProParamvalue record{};
    const double value = 12.5;
    ASSERT_EQ(KitParamValueSet(&record, &value, PRO_PARAM_DOUBLE), PRO_TK_NO_ERROR);
    // Packing the shared record is a kit call too. Without this clear it would show up in the
    // first case's call list.
    kitsim::ClearJournal();
    const Case cases[] = {
        {"double", [&](const wchar_t* n) { zorvtk::ParameterSet(owner_, n, 2.5); },
         kitsim::DoubleParam(2.5), true},
        {"integer", [&](const wchar_t* n) { zorvtk::ParameterSet(owner_, n, 42); },
         kitsim::IntegerParam(42), true},
        {"boolean", [&](const wchar_t* n) { zorvtk::ParameterSet(owner_, n, true); },
         kitsim::BooleanParam(1), true},
        {"text", [&](const wchar_t* n) { zorvtk::ParameterSet(owner_, n, L"steel"); },
         kitsim::StringParam(L"steel"), true},
        {"record", [&](const wchar_t* n) { zorvtk::ParameterSet(owner_, n, record); },
         kitsim::DoubleParam(12.5), false},
        {"narrow double",
         [&](const wchar_t* n) {
             // Narrows the name character by character, which is enough for plain names such as
             // P5.
             const std::wstring w(n);
             zorvtk::ParameterSet(owner_, std::string(w.begin(), w.end()), 3.0);
         },
         kitsim::DoubleParam(3.0), true},
        {"narrow record",
         [&](const wchar_t* n) {
             const std::wstring w(n);
             zorvtk::ParameterSet(owner_, std::string(w.begin(), w.end()), record);
         },
         kitsim::DoubleParam(12.5), false},
    };
    int index = 0;
    for (const Case& c : cases) {
        // Each case gets a name of its own, P0, P1 and so on, so its first set meets an absent
        // parameter and no case collides with another's type.
        const std::wstring name = L"P" + std::to_wstring(index++);
        // A ready-made record is passed through as it is, so the packing call is expected just for
        // the typed forms.
        const Names pack = c.typed ? Names{"KitParamValueSet"} : Names{};
        auto expect = [&](Names tail) {
            Names all = pack;
            all.insert(all.end(), tail.begin(), tail.end());
            return all;
        };
        // Absent: looked up, created with the value, then set once more.
        c.set(name.c_str());
        EXPECT_EQ(Calls(), expect({"ProParameterInit", "ProParameterCreate", "ProParameterValueSet"}))
            << c.what;
        EXPECT_TRUE(SameValue(Stored(owner_, name).value, c.stored)) << c.what;
        // Present: looked up and set.
        c.set(name.c_str());
        // The second set must not create again. It differs from the first sequence exactly by the
        // missing ProParameterCreate.
        EXPECT_EQ(Calls(), expect({"ProParameterInit", "ProParameterValueSet"})) << c.what;
    }
    // index has counted the cases, so this shows one parameter for each of them although every set
    // ran twice.
    EXPECT_EQ(kitsim::ParamCount(owner_), index);
    EXPECT_TRUE(kitsim::ModelOf(part_).modified);

    // P0 came from the double case, so 7.25 is accepted, while the integer 1 further down is
    // refused.
    zorvtk::ParameterSet(owner_, L"P0", 7.25);   // a new value of the same type
    EXPECT_EQ(Stored(owner_, L"P0").value.d, 7.25);
    // A parameter keeps its type: the kit refuses a value of another.
    EXPECT_THROW_CODE_TEXT(zorvtk::ParameterSet(owner_, L"P0", 1), zorvtk::Error,
                           PRO_TK_BAD_INPUTS, "");
}

TEST_F(Params, CreateOrSetFailures) {
    // Each row fails one step, and its call list ends with that step, so nothing may run after a
    // failure. The two ProParameterInit rows show that a lookup failing with something other than
    // "not found" does not lead to a create.
    struct Case {
        const char* fn;
        KitStatus status;
        Names calls;
    } const cases[] = {
        {"KitParamValueSet", PRO_TK_GENERAL_ERROR, {"KitParamValueSet"}},
        {"ProParameterInit", PRO_TK_BAD_INPUTS, {"KitParamValueSet", "ProParameterInit"}},
        {"ProParameterInit", PRO_TK_COMM_ERROR, {"KitParamValueSet", "ProParameterInit"}},
        {"ProParameterCreate", PRO_TK_GENERAL_ERROR,
         {"KitParamValueSet", "ProParameterInit", "ProParameterCreate"}},
        {"ProParameterValueSet", PRO_TK_GENERAL_ERROR,
         {"KitParamValueSet", "ProParameterInit", "ProParameterCreate", "ProParameterValueSet"}},
    };
    for (const Case& c : cases) {
        // The failure is used up by its own row, so the next row gets past this step and reaches a
        // later one.
        kitsim::FailCall(c.fn, c.status);
        EXPECT_THROW_CODE_TEXT(zorvtk::ParameterSet(owner_, L"LENGTH", 5.0), zorvtk::Error,
                               c.status, "");
        EXPECT_EQ(Calls(), c.calls) << c.fn;
    }
    // Only the failed set left the parameter created (with its value).
    EXPECT_EQ(kitsim::ParamCount(owner_), 1);
    // The create already carried the value, so 5.0 is stored even though the set that follows it
    // failed.
    EXPECT_EQ(Stored(owner_, L"LENGTH").value.d, 5.0);
}

TEST_F(Params, FeatureOwners) {
    kitsim::FeatureSpec desc;
    desc.name = L"HOLE";
    // The feature shares its owning model with owner_ but is a separate parameter owner, so DEPTH
    // set on it must not appear on the part.
    const ProModelitem feature{PRO_FEATURE, kitsim::AddFeature(part_, desc), part_};
    zorvtk::ParameterSet(feature, L"DEPTH", 4.0);
    EXPECT_EQ(kitsim::ParamCount(feature), 1);
    EXPECT_EQ(kitsim::ParamCount(owner_), 0);
    EXPECT_TRUE(zorvtk::ParameterExists(feature, L"DEPTH"));
    EXPECT_FALSE(zorvtk::ParameterExists(owner_, L"DEPTH"));

    // An owner the model does not hold is no missing parameter.
    const ProModelitem missing{PRO_FEATURE, feature.id + 100, part_};
    // The lookup answers PRO_TK_BAD_INPUTS here, not "not found". ParameterSet therefore throws
    // instead of creating, and ParameterExists throws instead of answering false.
    EXPECT_THROW_CODE_TEXT(zorvtk::ParameterSet(missing, L"DEPTH", 4.0), zorvtk::Error,
                           PRO_TK_BAD_INPUTS, "");
    EXPECT_THROW_CODE_TEXT(zorvtk::ParameterExists(missing, L"DEPTH"), zorvtk::Error,
                           PRO_TK_BAD_INPUTS, "");
}

// The copy starts with the values of the original and is independent afterwards: setting 4.5 on
// the copy leaves 3.5 on the part.
TEST_F(Params, ACopyKeepsTheModelsParameters) {
    zorvtk::ParameterSet(owner_, L"MASS", 3.5);
    ProMdl copy = nullptr;
    ASSERT_EQ(ProMdlCopy(part_, L"BRACKET2", &copy), PRO_TK_NO_ERROR);
    EXPECT_EQ(zorvtk::ParameterDoubleGet(copy, L"MASS", 0.0), 3.5);
    zorvtk::ParameterSet(kitsim::OwnItem(copy), L"MASS", 4.5);
    EXPECT_EQ(zorvtk::ParameterDoubleGet(part_, L"MASS", 0.0), 3.5);
}

// ------------------------------------------------ set existing, exists ----

TEST_F(Params, ValueSetOnAnExistingParameter) {
    // Unlike ParameterSet, this function needs the parameter to exist. The value is packed before
    // the lookup, so both calls are in the journal although nothing was set.
    EXPECT_THROW_CODE_TEXT(zorvtk::ParameterValueSet(owner_, L"TOOL_ID", L"T12"), zorvtk::Error,
                           PRO_TK_E_NOT_FOUND, "");
    EXPECT_EQ(Calls(), (Names{"KitParamValueSet", "ProParameterInit"}));
    EXPECT_EQ(kitsim::ParamCount(owner_), 0);

    // Seeding through kitsim leaves no trace in the journal, so the call list checked after the
    // next set holds that set's own calls alone.
    kitsim::AddParam(owner_, L"TOOL_ID", kitsim::StringParam(L"T01"));
    kitsim::AddParam(owner_, L"N", kitsim::IntegerParam(1));
    kitsim::AddParam(owner_, L"D", kitsim::DoubleParam(1));
    kitsim::AddParam(owner_, L"B", kitsim::BooleanParam(0));
    zorvtk::ParameterValueSet(owner_, L"TOOL_ID", L"T12");
    EXPECT_EQ(Calls(), (Names{"KitParamValueSet", "ProParameterInit", "ProParameterValueSet"}));
    // Each overload is used on a parameter of the matching type, since the kit refuses a value of
    // another one.
    zorvtk::ParameterValueSet(owner_, L"N", 5);
    zorvtk::ParameterValueSet(owner_, L"D", 2.5);
    zorvtk::ParameterValueSet(owner_, L"B", true);
    EXPECT_EQ(Stored(owner_, L"TOOL_ID").value.s, L"T12");
    EXPECT_EQ(Stored(owner_, L"N").value.i, 5);
    EXPECT_EQ(Stored(owner_, L"D").value.d, 2.5);
    EXPECT_EQ(Stored(owner_, L"B").value.b, 1);

    // On a handle: the typed forms and the record.
    ProParameter n{};
    ASSERT_EQ(ProParameterInit(&owner_, L"N", &n), PRO_TK_NO_ERROR);
    // Drops the ProParameterInit made directly by the test, which is not part of the call being
    // checked.
    kitsim::ClearJournal();
    zorvtk::ParameterValueSet(n, 9);
    // A handle already identifies the parameter, so the lookup is left out and two calls remain.
    EXPECT_EQ(Calls(), (Names{"KitParamValueSet", "ProParameterValueSet"}));
    EXPECT_EQ(Stored(owner_, L"N").value.i, 9);
    ProParameter b{};
    ASSERT_EQ(ProParameterInit(&owner_, L"B", &b), PRO_TK_NO_ERROR);
    zorvtk::ParameterValueSet(&b, false);
    EXPECT_EQ(Stored(owner_, L"B").value.b, 0);
    // The cast gives the null a type so that the pointer overload is chosen. A null handle must
    // end in a thrown error.
    EXPECT_THROW_CODE_TEXT(zorvtk::ParameterValueSet(static_cast<const ProParameter*>(nullptr),
                                                     true),
                           zorvtk::Error, PRO_TK_BAD_INPUTS, "");
    // The four seeded parameters are still the only ones: setting existing values created nothing.
    EXPECT_EQ(kitsim::ParamCount(owner_), 4);
}

TEST_F(Params, ExistsInEveryForm) {
    kitsim::AddParam(owner_, L"MASS", kitsim::DoubleParam(3));
    // The forms differ in the owner, a model item or a model handle, and in how the name is given.
    // Wrapping them behind one signature puts all of them through the same checks.
    const std::function<bool(const char*)> forms[] = {
        [&](const char* n) {
            const std::string s(n);
            return zorvtk::ParameterExists(owner_, std::wstring(s.begin(), s.end()).c_str());
        },
        [&](const char* n) { return zorvtk::ParameterExists(owner_, std::string(n)); },
        [&](const char* n) { return zorvtk::ParameterExists(part_, std::string(n)); },
        [&](const char* n) { return zorvtk::ParameterExists(part_, n); },
    };
    for (const auto& exists : forms) {
        EXPECT_TRUE(exists("MASS"));
        EXPECT_FALSE(exists("VOLUME"));
        // Armed anew for each form. MASS does exist, so answering false here would report a failed
        // lookup as a missing parameter.
        kitsim::FailCall("ProParameterInit", PRO_TK_GENERAL_ERROR);
        EXPECT_THROW_CODE_TEXT(exists("MASS"), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
    }
    // With a model handle the model item has to be obtained first, and a stale handle already
    // fails there.
    EXPECT_THROW_CODE_TEXT(zorvtk::ParameterExists(kStale, "MASS"), zorvtk::Error,
                           PRO_TK_INVALID_PTR, "");
}

// ----------------------------------------------------------------- reads ----

TEST_F(Params, ValueGet) {
    kitsim::AddParam(owner_, L"MATERIAL", kitsim::StringParam(L"STEEL"));
    const std::function<ProParamvalue()> forms[] = {
        [&] { return zorvtk::ParameterValueGet(owner_, L"MATERIAL"); },
        [&] { return zorvtk::ParameterValueGet(owner_, std::string("MATERIAL")); },
        [&] { return zorvtk::ParameterValueGet(part_, L"MATERIAL"); },
        [&] { return zorvtk::ParameterValueGet(part_, std::string("MATERIAL")); },
    };
    // Every form must return the complete record, with type and text, not just the value.
    for (const auto& get : forms) {
        const ProParamvalue v = get();
        EXPECT_EQ(v.type, PRO_PARAM_STRING);
        EXPECT_EQ(std::wstring(v.value.s_val), L"STEEL");
    }
    // An absent parameter is an error for this function, since it has no default to fall back on.
    EXPECT_THROW_CODE_TEXT(zorvtk::ParameterValueGet(owner_, L"NONE"), zorvtk::Error,
                           PRO_TK_E_NOT_FOUND, "");
    // The lookup succeeds this time and the read after it fails, so the second step's status must
    // be passed on as well.
    kitsim::FailCall("ProParameterValueGet", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::ParameterValueGet(owner_, L"MATERIAL"), zorvtk::Error,
                           PRO_TK_GENERAL_ERROR, "");
}

TEST_F(Params, TypedReadsByStoredType) {
    kitsim::AddParam(owner_, L"D", kitsim::DoubleParam(2.5));
    kitsim::AddParam(owner_, L"I", kitsim::IntegerParam(7));
    kitsim::AddParam(owner_, L"B", kitsim::BooleanParam(5));   // any non-zero is true
    kitsim::AddParam(owner_, L"F", kitsim::BooleanParam(0));
    // The text "7" looks like a number but must not be converted: an integer read of it gives the
    // default.
    kitsim::AddParam(owner_, L"S", kitsim::StringParam(L"7"));
    // A typed read answers the stored value just when the stored type matches, and otherwise the
    // default. Even the integer 7 is not widened: read as a double it gives -1.5. For booleans the
    // two defaults tell the cases apart: true/false means the default came back, true/true or
    // false/false that the stored value did.
    struct Row {
        const wchar_t* name;
        int i;         // ParameterIntegerGet with default -1
        double d;      // ParameterDoubleGet with default -1.5
        bool bTrue;    // ParameterBoolGet with default true
        bool bFalse;   // ParameterBoolGet with default false
    } const rows[] = {
        {L"D", -1, 2.5, true, false},
        {L"I", 7, -1.5, true, false},
        {L"B", -1, -1.5, true, true},
        {L"F", -1, -1.5, false, false},
        {L"S", -1, -1.5, true, false},
        {L"NONE", -1, -1.5, true, false},   // absent: the default
    };
    for (const Row& r : rows) {
        const std::wstring w(r.name);
        const std::string n(w.begin(), w.end());
        // Forms 0 and 1 take a wide name with the model item and the model handle, 2 and 3 a
        // narrow name with the same two owners.
        for (int form = 0; form < 4; ++form) {
            // Adds the parameter name and form number to any failure below, which the source
            // position alone would not show for a table loop.
            SCOPED_TRACE(n + " form " + std::to_string(form));
            switch (form) {
            case 0:
                EXPECT_EQ(zorvtk::ParameterIntegerGet(owner_, r.name, -1), r.i);
                EXPECT_EQ(zorvtk::ParameterDoubleGet(owner_, r.name, -1.5), r.d);
                EXPECT_EQ(zorvtk::ParameterBoolGet(owner_, r.name, true), r.bTrue);
                EXPECT_EQ(zorvtk::ParameterBoolGet(owner_, r.name, false), r.bFalse);
                break;
            case 1:
                EXPECT_EQ(zorvtk::ParameterIntegerGet(part_, r.name, -1), r.i);
                EXPECT_EQ(zorvtk::ParameterDoubleGet(part_, r.name, -1.5), r.d);
                EXPECT_EQ(zorvtk::ParameterBoolGet(part_, r.name, true), r.bTrue);
                EXPECT_EQ(zorvtk::ParameterBoolGet(part_, r.name, false), r.bFalse);
                break;
            case 2:
                EXPECT_EQ(zorvtk::ParameterIntegerGet(owner_, n, -1), r.i);
                EXPECT_EQ(zorvtk::ParameterDoubleGet(owner_, n, -1.5), r.d);
                EXPECT_EQ(zorvtk::ParameterBoolGet(owner_, n, true), r.bTrue);
                EXPECT_EQ(zorvtk::ParameterBoolGet(owner_, n, false), r.bFalse);
                break;
            default:
                EXPECT_EQ(zorvtk::ParameterIntegerGet(part_, n, -1), r.i);
                EXPECT_EQ(zorvtk::ParameterDoubleGet(part_, n, -1.5), r.d);
                EXPECT_EQ(zorvtk::ParameterBoolGet(part_, n, true), r.bTrue);
                EXPECT_EQ(zorvtk::ParameterBoolGet(part_, n, false), r.bFalse);
                break;
            }
        }
    }
}

TEST_F(Params, TypedReadFailures) {
    kitsim::AddParam(owner_, L"I", kitsim::IntegerParam(7));
    // Any failing lookup answers the default, not only an absent parameter,
    // except a Creo that did not answer.
    kitsim::FailCall("ProParameterInit", PRO_TK_GENERAL_ERROR);
    // The stored value is 7 and the default 3, so the answer 3 shows that the default was taken.
    EXPECT_EQ(zorvtk::ParameterIntegerGet(owner_, L"I", 3), 3);
    // After a failed lookup there must be no attempt to read a value.
    EXPECT_EQ(Calls(), (Names{"ProParameterInit"}));
    kitsim::FailCall("ProParameterInit", PRO_TK_COMM_ERROR);
    // The parameter is an integer, but that plays no part: the lookup fails before the type is
    // examined. Silence from Creo must not pass for a missing parameter.
    EXPECT_THROW_CODE_TEXT(zorvtk::ParameterDoubleGet(owner_, L"I", 3.0), zorvtk::Error, PRO_TK_COMM_ERROR, "");
    // A value that cannot be read is thrown.
    kitsim::FailCall("ProParameterValueGet", PRO_TK_GENERAL_ERROR);
    // The lookup succeeded, so the parameter is there, and returning the default 3 would hide that
    // its value could not be read.
    EXPECT_THROW_CODE_TEXT(zorvtk::ParameterIntegerGet(owner_, L"I", 3), zorvtk::Error,
                           PRO_TK_GENERAL_ERROR, "");
    // The model forms throw a failing model item.
    EXPECT_THROW_CODE_TEXT(zorvtk::ParameterBoolGet(kStale, L"I", true), zorvtk::Error,
                           PRO_TK_INVALID_PTR, "");
    // A null model gives another status than the stale one above, and both come from obtaining the
    // model item before any lookup.
    EXPECT_THROW_CODE_TEXT(zorvtk::ParameterDoubleGet(nullptr, std::string("I"), 1.0),
                           zorvtk::Error, PRO_TK_BAD_INPUTS, "");
}

// ------------------------------------------------ descriptions, delete ----

TEST_F(Params, Descriptions) {
    kitsim::AddParam(owner_, L"MASS", kitsim::DoubleParam(3), L"Mass in kg");
    kitsim::AddParam(owner_, L"BARE", kitsim::DoubleParam(1));
    ProParameter mass{};
    ASSERT_EQ(ProParameterInit(&owner_, L"MASS", &mass), PRO_TK_NO_ERROR);
    // Removes the lookup of the handle from the journal, so the list below holds the description
    // read alone.
    kitsim::ClearJournal();

    EXPECT_EQ(zorvtk::ParameterDescriptionGet(mass), "Mass in kg");
    // The kit hands out a string that must be released with KitWstringFree. The free follows the
    // read, and the caller gets a std::string of its own.
    EXPECT_EQ(Calls(), (Names{"ProParameterDescriptionGet", "KitWstringFree"}));
    EXPECT_EQ(zorvtk::ParameterDescriptionGet(owner_, L"MASS"), "Mass in kg");
    EXPECT_EQ(zorvtk::ParameterDescriptionGet(part_, L"MASS"), "Mass in kg");
    // Unreadable: "" and no error; nothing to free.
    kitsim::ClearJournal();
    // BARE was seeded without a description, and that is a normal answer, not an error.
    EXPECT_EQ(zorvtk::ParameterDescriptionGet(owner_, L"BARE"), "");
    // "Not found" is no description; any other failing read is thrown.
    kitsim::FailCall("ProParameterDescriptionGet", PRO_TK_E_NOT_FOUND);
    EXPECT_EQ(zorvtk::ParameterDescriptionGet(mass), "");
    kitsim::FailCall("ProParameterDescriptionGet", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::ParameterDescriptionGet(mass), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
    kitsim::FailCall("ProParameterDescriptionGet", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::ParameterDescriptionGet(mass), zorvtk::Error, PRO_TK_COMM_ERROR, "");
    // Counted since the clear above. None of these reads delivered a string, so a free would have
    // been given a pointer that was never handed out.
    EXPECT_EQ(kitsim::CountOf("KitWstringFree"), 0);
    // The name forms throw a failing lookup.
    EXPECT_THROW_CODE_TEXT(zorvtk::ParameterDescriptionGet(owner_, L"NONE"), zorvtk::Error,
                           PRO_TK_E_NOT_FOUND, "");

    // One call uses the model item and the other the model handle. Both are checked in the stored
    // state, not through the getter.
    zorvtk::ParameterDescriptionSet(owner_, L"BARE", L"plain");
    zorvtk::ParameterDescriptionSet(part_, L"MASS", L"kg");
    EXPECT_EQ(Stored(owner_, L"BARE").description, L"plain");
    EXPECT_EQ(Stored(owner_, L"MASS").description, L"kg");
    zorvtk::ParameterDescriptionSet(mass, nullptr);   // null: the empty text removes it
    EXPECT_EQ(Stored(owner_, L"MASS").description, L"");
    // Here the set itself fails on a good handle. The call after it fails earlier, in the lookup
    // of the name.
    kitsim::FailCall("ProParameterDescriptionSet", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::ParameterDescriptionSet(mass, L"x"), zorvtk::Error,
                           PRO_TK_GENERAL_ERROR, "");
    EXPECT_THROW_CODE_TEXT(zorvtk::ParameterDescriptionSet(owner_, L"NONE", L"x"), zorvtk::Error,
                           PRO_TK_E_NOT_FOUND, "");
}

TEST_F(Params, Delete) {
    kitsim::AddParam(owner_, L"A", kitsim::DoubleParam(1));
    kitsim::AddParam(owner_, L"B", kitsim::DoubleParam(2));
    // Taken before the delete so that the version stamp can show that removing a parameter counts
    // as a change to the model.
    const long stamp = kitsim::ModelOf(part_).verstamp;
    zorvtk::ParameterDelete(owner_, L"A");
    EXPECT_EQ(Calls(), (Names{"ProParameterInit", "ProParameterDelete"}));
    ASSERT_EQ(kitsim::ParamCount(owner_), 1);
    // Checks which of the two is left, as the count alone would also hold if the wrong one had
    // been deleted.
    EXPECT_EQ(kitsim::Params(owner_)[0].name, L"B");
    EXPECT_GT(kitsim::ModelOf(part_).verstamp, stamp);
    // The second delete finds no A and throws from the lookup, so deleting is not silently
    // repeatable.
    EXPECT_THROW_CODE_TEXT(zorvtk::ParameterDelete(owner_, L"A"), zorvtk::Error,
                           PRO_TK_E_NOT_FOUND, "");
    kitsim::FailCall("ProParameterDelete", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::ParameterDelete(owner_, L"B"), zorvtk::Error,
                           PRO_TK_GENERAL_ERROR, "");
    // The failed delete must leave B in place.
    EXPECT_EQ(kitsim::ParamCount(owner_), 1);
}

// -------------------------------------------------------------- listings ----

TEST_F(Params, ListByPattern) {
    // The expected lists below follow this order, so a listing must keep the order in which the
    // parameters were added.
    for (const wchar_t* n : {L"LENGTH", L"L", L"LX", L"WIDTH"})
        kitsim::AddParam(owner_, n, kitsim::DoubleParam(1));
    struct Case {
        const wchar_t* pattern;
        WNames listed;
        // The pattern .* is handed to the visit without a filter, as every name matches it. Other
        // patterns, the empty one included, need one.
        const char* filter;   // as the visit was given it
    } const cases[] = {
        {L".*", {L"LENGTH", L"L", L"LX", L"WIDTH"}, "(null)"},
        {L"L", {L"L"}, "given"},   // a whole-name match: no longer names
        {L"L.*", {L"LENGTH", L"L", L"LX"}, "given"},
        {L"WIDTH", {L"WIDTH"}, "given"},
        {L"", {}, "given"},
        {nullptr, {}, "given"},    // null is the empty pattern
        {L"length", {}, "given"},  // patterns are case-sensitive
    };
    for (const Case& c : cases) {
        // Cleared for each pattern so that the visit count below belongs to this listing alone.
        kitsim::ClearJournal();
        const auto list = zorvtk::ParameterList(owner_, c.pattern);
        EXPECT_EQ(ListedNames(list), c.listed);
        for (const ProParameter& p : list) {
            // The handles returned must point back to the owning part, or a caller could not use
            // them for further reads.
            EXPECT_EQ(p.owner.type, PRM_MODEL);
            EXPECT_EQ(p.owner.who.model, part_);
        }
        // Must hold before the first recorded visit is indexed on the next line.
        ASSERT_EQ(kitsim::CountOf("ProParameterVisit"), 1);
        EXPECT_EQ(kitsim::CallsOf("ProParameterVisit")[0].args.at("filter"), c.filter);
    }

    // A malformed pattern: code 0 and the library's message, nothing asked.
    std::string message;
    try {
        // Compiles the same malformed pattern directly to obtain the exception's text, which
        // differs between standard libraries and so cannot be written out here.
        std::wregex bad(L"(", std::regex_constants::ECMAScript);
    } catch (const std::regex_error& e) {
        message = e.what();
    }
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(zorvtk::ParameterList(owner_, L"("), zorvtk::Error, 0,
                           message.c_str());
    EXPECT_TRUE(kitsim::CallNames().empty());
}

TEST_F(Params, ListStatuses) {
    kitsim::AddParam(owner_, L"A", kitsim::DoubleParam(1));
    // Both statuses are tried with the pattern .* on an owner that has a parameter, so an empty
    // result would be a wrong answer, not a harmless one.
    const KitStatus thrown[] = {PRO_TK_GENERAL_ERROR, PRO_TK_BAD_INPUTS};
    for (KitStatus st : thrown) {
        kitsim::FailCall("ProParameterVisit", st);
        EXPECT_THROW_CODE_TEXT(zorvtk::ParameterList(owner_, L".*"), zorvtk::Error, st, "");
    }
    // So does a Creo that did not answer, and any status but success and
    // "not found" (nothing visited): no listing is answered short.
    kitsim::FailCall("ProParameterVisit", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::ParameterList(owner_, L"A"), zorvtk::Error, PRO_TK_COMM_ERROR, "");
    kitsim::FailCall("ProParameterVisit", PRO_TK_USER_ABORT);
    EXPECT_THROW_CODE_TEXT(zorvtk::ParameterList(owner_, L".*"), zorvtk::Error, PRO_TK_USER_ABORT, "");
    // "Not found" is the one failing status that means an empty listing, here even though a
    // parameter A exists.
    kitsim::FailCall("ProParameterVisit", PRO_TK_E_NOT_FOUND);
    EXPECT_TRUE(zorvtk::ParameterList(owner_, L".*").empty());
    // A new feature without parameters reaches the same empty result without any armed failure.
    const ProModelitem empty{PRO_FEATURE, kitsim::AddFeature(part_, kitsim::FeatureSpec()), part_};
    EXPECT_TRUE(zorvtk::ParameterList(empty, L".*").empty());   // nothing to visit: -4
}

TEST_F(Params, VariantFeatureParameters) {
    const ProMdl assembly = kitsim::AddModel(session_, L"FRAME", PRO_MDL_ASSEMBLY);
    const ProMdl spring = kitsim::AddModel(session_, L"SPRING", PRO_MDL_PART);
    // The same part is placed twice and just the first component is made flexible, so the two
    // differ in nothing but that setting.
    const int flexible = kitsim::AddComponent(assembly, spring);
    const int rigid = kitsim::AddComponent(assembly, spring);
    kitsim::SetComponentFlexible(assembly, flexible, true);
    // Variant parameters belong to the component feature inside the assembly, not to the spring
    // part.
    const ProModelitem variant{PRO_FEATURE, flexible, assembly};
    kitsim::AddParam(variant, L"PITCH", kitsim::DoubleParam(4));
    kitsim::AddParam(variant, L"COILS", kitsim::IntegerParam(9));

    kitsim::ClearJournal();
    EXPECT_EQ(ListedNames(zorvtk::VariantfeatParamList(variant, L".*")),
              (WNames{L"PITCH", L"COILS"}));
    // The listing uses the visit for variant features and not ProParameterVisit.
    EXPECT_EQ(Calls(), (Names{"ProVariantfeatParamsVisit"}));
    // Patterns work as in the ordinary listing: the whole name must match, so C.* takes COILS and
    // leaves PITCH.
    EXPECT_EQ(ListedNames(zorvtk::VariantfeatParamList(variant, L"C.*")), (WNames{L"COILS"}));
    const auto listed = zorvtk::VariantfeatParamList(variant, L"PITCH");
    ASSERT_EQ(listed.size(), 1u);
    ProParamvalue v{};
    // Shows that a listed handle can be read directly, without looking the name up again.
    ASSERT_EQ(ProParameterValueGet(&listed[0], &v), PRO_TK_NO_ERROR);
    EXPECT_EQ(v.value.d_val, 4);

    // A feature that is not flexible has no variant parameters: the kit
    // refuses it, and the listing throws that.
    EXPECT_THROW_CODE_TEXT(zorvtk::VariantfeatParamList({PRO_FEATURE, rigid, assembly}, L".*"),
                           zorvtk::Error, PRO_TK_BAD_INPUTS, "");
    kitsim::FailCall("ProVariantfeatParamsVisit", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::VariantfeatParamList(variant, L".*"), zorvtk::Error,
                           PRO_TK_GENERAL_ERROR, "");
}

// --------------------------------------------------------- length guards ----

TEST_F(Params, HostTextsAtAndPastTheLimits) {
    // Pairs at the limit and one past it: 31 and 32 characters for names, 80 and 81 for string
    // values, with narrow twins of the names.
    const std::wstring n31(31, L'N'), n32(32, L'N'), s80(80, L's'), s81(81, L's');
    const std::string a31(31, 'N'), a32(32, 'N');
    // This parameter must exist under the longest allowed name, so that rows with an 81-character
    // value can be refused for the value alone.
    kitsim::AddParam(owner_, n31, kitsim::StringParam(L"x"));
    ProParameter handle{};
    ASSERT_EQ(ProParameterInit(&owner_, n31.c_str(), &handle), PRO_TK_NO_ERROR);
    ProParamvalue record{};
    ASSERT_EQ(KitParamValueSet(&record, L"r", PRO_PARAM_STRING), PRO_TK_NO_ERROR);

    // Each call with a text one past its limit, and the function named.
    struct Case {
        const char* fn;
        std::function<void()> call;
    } const cases[] = {
        {"zorvtk::ParameterExists", [&] { zorvtk::ParameterExists(owner_, n32.c_str()); }},
        {"zorvtk::ParameterExists", [&] { zorvtk::ParameterExists(owner_, a32); }},
        {"zorvtk::ParameterExists", [&] { zorvtk::ParameterExists(part_, a32); }},
        {"zorvtk::ParameterExists", [&] { zorvtk::ParameterExists(part_, a32.c_str()); }},
        {"zorvtk::ParameterDelete", [&] { zorvtk::ParameterDelete(owner_, n32.c_str()); }},
        {"zorvtk::ParameterValueSet", [&] { zorvtk::ParameterValueSet(handle, s81.c_str()); }},
        {"zorvtk::ParameterValueSet",
         [&] { zorvtk::ParameterValueSet(owner_, n32.c_str(), record); }},
        {"zorvtk::ParameterValueSet", [&] { zorvtk::ParameterValueSet(owner_, n32.c_str(), 1.0); }},
        {"zorvtk::ParameterValueSet", [&] { zorvtk::ParameterValueSet(owner_, n32.c_str(), 1); }},
        {"zorvtk::ParameterValueSet",
         [&] { zorvtk::ParameterValueSet(owner_, n32.c_str(), true); }},
        {"zorvtk::ParameterValueSet",
         [&] { zorvtk::ParameterValueSet(owner_, n32.c_str(), L"v"); }},
        {"zorvtk::ParameterValueSet",
         [&] { zorvtk::ParameterValueSet(owner_, n31.c_str(), s81.c_str()); }},
        {"zorvtk::ParameterSet", [&] { zorvtk::ParameterSet(owner_, n32.c_str(), record); }},
        {"zorvtk::ParameterSet", [&] { zorvtk::ParameterSet(owner_, a32, record); }},
        {"zorvtk::ParameterSet", [&] { zorvtk::ParameterSet(owner_, n32.c_str(), 1.0); }},
        {"zorvtk::ParameterSet", [&] { zorvtk::ParameterSet(owner_, a32, 1.0); }},
        {"zorvtk::ParameterSet", [&] { zorvtk::ParameterSet(owner_, n32.c_str(), 1); }},
        {"zorvtk::ParameterSet", [&] { zorvtk::ParameterSet(owner_, n32.c_str(), false); }},
        {"zorvtk::ParameterSet", [&] { zorvtk::ParameterSet(owner_, n32.c_str(), L"v"); }},
        {"zorvtk::ParameterSet", [&] { zorvtk::ParameterSet(owner_, n31.c_str(), s81.c_str()); }},
        {"zorvtk::ParameterValueGet", [&] { zorvtk::ParameterValueGet(owner_, n32.c_str()); }},
        {"zorvtk::ParameterValueGet", [&] { zorvtk::ParameterValueGet(owner_, a32); }},
        {"zorvtk::ParameterValueGet", [&] { zorvtk::ParameterValueGet(part_, n32.c_str()); }},
        {"zorvtk::ParameterValueGet", [&] { zorvtk::ParameterValueGet(part_, a32); }},
        {"zorvtk::ParameterIntegerGet",
         [&] { zorvtk::ParameterIntegerGet(owner_, n32.c_str(), 0); }},
        {"zorvtk::ParameterIntegerGet", [&] { zorvtk::ParameterIntegerGet(part_, a32, 0); }},
        {"zorvtk::ParameterDoubleGet",
         [&] { zorvtk::ParameterDoubleGet(part_, n32.c_str(), 0.0); }},
        {"zorvtk::ParameterDoubleGet", [&] { zorvtk::ParameterDoubleGet(owner_, a32, 0.0); }},
        {"zorvtk::ParameterBoolGet", [&] { zorvtk::ParameterBoolGet(owner_, n32.c_str(), true); }},
        {"zorvtk::ParameterBoolGet", [&] { zorvtk::ParameterBoolGet(part_, a32, true); }},
        {"zorvtk::ParameterDescriptionSet",
         [&] { zorvtk::ParameterDescriptionSet(owner_, n32.c_str(), L"d"); }},
        {"zorvtk::ParameterDescriptionSet",
         [&] { zorvtk::ParameterDescriptionSet(part_, n32.c_str(), L"d"); }},
        {"zorvtk::ParameterDescriptionGet",
         [&] { zorvtk::ParameterDescriptionGet(owner_, n32.c_str()); }},
        {"zorvtk::ParameterDescriptionGet",
         [&] { zorvtk::ParameterDescriptionGet(part_, n32.c_str()); }},
    };
    kitsim::ClearJournal();
    for (const Case& c : cases) {
        // The guard refuses the text by itself, which is why the error names the function instead
        // of having the empty text of a kit failure.
        EXPECT_THROW_CODE_TEXT(c.call(), zorvtk::Error, PRO_TK_LINE_TOO_LONG, c.fn);
        // Not even the packing of a value or the step from model to model item may come before the
        // guard.
        EXPECT_TRUE(kitsim::CallNames().empty()) << c.fn << ": a kit call was made";
        // Keeps a stray call from one row from being blamed on the next.
        kitsim::ClearJournal();
    }
    // None of the refused calls added a parameter, so only the seeded one is there.
    EXPECT_EQ(kitsim::ParamCount(owner_), 1);

    // At the limits.
    zorvtk::ParameterSet(owner_, n31.c_str(), s80.c_str());
    EXPECT_EQ(Stored(owner_, n31).value.s, s80);
    zorvtk::ParameterValueSet(handle, s80.c_str());
    zorvtk::ParameterValueSet(owner_, n31.c_str(), s80.c_str());
    EXPECT_TRUE(zorvtk::ParameterExists(part_, a31));
    // The parameter holds text, so the integer read gives the default 4. What counts is that a
    // 31-character narrow name gets through without a throw.
    EXPECT_EQ(zorvtk::ParameterIntegerGet(owner_, a31, 4), 4);
    const std::wstring other(31, L'M');
    // A new narrow name of full length is created here, so the create path is covered at the limit
    // too and not just the set of an existing parameter.
    zorvtk::ParameterSet(owner_, std::string(31, 'M'), 2.0);
    EXPECT_EQ(Stored(owner_, other).value.d, 2.0);
}

}  // namespace
