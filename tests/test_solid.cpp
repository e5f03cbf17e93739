// Zorv::Solid: creation, accuracy, regeneration and its result lists,
// against the simulated Creo solids.
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "objects/solid.h"
#include "plov2p/error.h"
#include "support.h"

namespace {

// Drives Zorv::Solid through its public methods and reads the outcome back from the object's
// Status(), from the simulator's model state and from the journal of recorded requests. The Solids
// fixture attaches a client, adds one part and clears the journal last, so an index into the
// recorded calls counts the test's own requests. Refusals come from bad arguments or from a
// failure armed with FailCall just before the request it is meant for. Lists reaches the result
// lists directly, which lets the bounds and copy tests run without an operation that fills them.
static_assert(std::is_copy_constructible<Zorv::Solid>::value, "copied member by member");
static_assert(std::is_base_of<Zorv::Mdl, Zorv::Solid>::value, "built on the model part");

// What the fillers of later operations do: write a list directly.
struct Lists : Zorv::Solid {
    // Naming the member as &Lists::paramList_ meets the access rule for protected members, while
    // the pointer's type still belongs to the base. It therefore applies to any Solid, not only to
    // a Lists object, and the reference returned writes into the caller's own list.
    static std::vector<ProParameter>& Params(Zorv::Solid& s) { return s.*(&Lists::paramList_); }
    static std::vector<ProDimension>& Dims(Zorv::Solid& s) { return s.*(&Lists::dimList_); }
    static std::vector<Zorv::CompPath>& Comps(Zorv::Solid& s) { return s.*(&Lists::compList_); }
    static std::vector<ProFeature>& Features(Zorv::Solid& s) { return s.*(&Lists::featureList_); }
};

// Identifiers run from 1 to n, so element i carries the identifier i + 1; n = 0 gives an empty
// list.
std::vector<ProFeature> Features(ProMdl owner, int n) {
    std::vector<ProFeature> out;
    for (int i = 1; i <= n; ++i) out.push_back(ProFeature{PRO_FEATURE, i, owner});
    return out;
}

class Solids : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        session_ = testsupport::AttachClient();
        part_ = kitsim::AddModel(session_, L"BRACKET", PRO_MDL_PART);
        // Must stay last: attaching and adding the model would otherwise shift the call indexes
        // the tests use.
        kitsim::ClearJournal();
    }

    int session_ = 0;
    ProMdl part_ = nullptr;
};

TEST_F(Solids, CreateAttachesTheNewModel) {
    struct Case {
        const wchar_t* name;
        int type;
    } cases[] = {{L"PLATE", PRO_MDL_PART}, {L"STATION", PRO_MDL_ASSEMBLY}};
    Zorv::Solid s;
    // One Solid takes both creations. On the first pass the old handle is null and the session
    // test is skipped; on the second it is PLATE's, which must still be in session after STATION
    // replaced it.
    for (const Case& c : cases) {
        const ProMdl before = s.HandleGet();
        EXPECT_EQ(&s.Create(c.name, c.type), &s);
        ASSERT_NE(s.HandleGet(), nullptr);
        EXPECT_NE(s.HandleGet(), before) << "the new handle replaces the old";
        EXPECT_EQ(s.Status(), 0);
        const kitsim::ModelState m = kitsim::ModelOf(s.HandleGet());
        EXPECT_EQ(m.name, c.name);
        EXPECT_EQ(m.type, c.type);
        EXPECT_TRUE(m.modified) << "never saved";
        if (before) {
            EXPECT_TRUE(kitsim::InSession(session_, before)) << "the old model stays";
        }
    }
    const auto calls = kitsim::CallsOf("ProSolidCreate");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].args.at("name"), "STATION");
    // The journal holds arguments as text, with the model type as its number: PRO_MDL_ASSEMBLY
    // reads 1.
    EXPECT_EQ(calls[1].args.at("type"), "1");

    // A failing creation keeps its status and the model held.
    const ProMdl held = s.HandleGet();
    struct Failure {
        const wchar_t* name;
        int type;
        KitStatus status;
    } failures[] = {
        {L"BRACKET", PRO_MDL_PART, PRO_TK_E_IN_USE},
        {nullptr, PRO_MDL_PART, PRO_TK_BAD_INPUTS},
        {L"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", PRO_MDL_PART, PRO_TK_LINE_TOO_LONG},
        {L"SHEET", PRO_MDL_DRAWING, PRO_TK_BAD_INPUTS},
    };
    // BRACKET is taken because the fixture added it. The long name has 26 letters and 6 digits, 32
    // characters, and a drawing is no solid. STATION's handle has to survive all four attempts.
    for (const Failure& f : failures) {
        EXPECT_THROW_CODE_TEXT(s.Create(f.name, f.type), Zorv::Error, f.status, "Zorv::Solid::Create");
        EXPECT_EQ(s.Status(), f.status);
        EXPECT_EQ(s.HandleGet(), held);
    }
    // Calls 0 and 1 are the two creations that worked and call 2 is BRACKET, so call 3 is the null
    // name: it reached the request as an empty string.
    EXPECT_EQ(kitsim::CallsOf("ProSolidCreate").at(3).args.at("name"), "") << "null is empty";
}

TEST_F(Solids, CreateFromAFileOfAnotherFormat) {
    const std::string file = "solid_import_stand_in.stp";
    // A copy left by an aborted run would let the first Create succeed, where it has to fail for
    // want of the file.
    std::remove(file.c_str());
    Zorv::Solid s;
    EXPECT_THROW_CODE_TEXT(s.Create(L"HOUSING", PRO_MDL_ASSEMBLY, L"solid_import_stand_in.stp", 3),
                           Zorv::Error, PRO_TK_CANT_OPEN, "Zorv::Solid::Create");
    EXPECT_EQ(s.Status(), PRO_TK_CANT_OPEN);
    EXPECT_EQ(s.HandleGet(), nullptr);

    // One line of plain text is enough for the simulator, which takes it for an import file.
    if (std::FILE* f = std::fopen(file.c_str(), "w")) {
        std::fputs("stand-in\n", f);
        std::fclose(f);
    }
    s.Create(L"HOUSING", PRO_MDL_ASSEMBLY, L"solid_import_stand_in.stp", 3);
    std::remove(file.c_str());
    ASSERT_NE(s.HandleGet(), nullptr);
    EXPECT_EQ(s.Status(), 0);
    EXPECT_EQ(kitsim::ModelOf(s.HandleGet()).name, L"HOUSING");
    EXPECT_EQ(kitsim::ModelOf(s.HandleGet()).type, PRO_MDL_ASSEMBLY);
    EXPECT_EQ(kitsim::SolidOf(s.HandleGet()).importType, 3);
    // Index 1, because the attempt that could not open the file was recorded as call 0.
    const auto call = kitsim::CallsOf("ProIntfimportModelCreate").at(1);
    EXPECT_EQ(call.args.at("path"), "solid_import_stand_in.stp");
    EXPECT_EQ(call.args.at("import_type"), "3");
    EXPECT_EQ(call.args.at("model_type"), "1");
    EXPECT_EQ(call.args.at("layer_filter"), "(null)");
}

TEST_F(Solids, Accuracy) {
    Zorv::Solid s(part_);
    EXPECT_EQ(s.AccuracyTypeGet(), PRO_ACCURACY_RELATIVE);
    // The simulator's starting values for a part nobody has set.
    EXPECT_DOUBLE_EQ(s.AccuracyGet(), 0.0012);
    s.AccuracySet(PRO_ACCURACY_ABSOLUTE, 0.05);
    EXPECT_EQ(s.AccuracyTypeGet(), PRO_ACCURACY_ABSOLUTE);
    EXPECT_DOUBLE_EQ(s.AccuracyGet(), 0.05);
    EXPECT_EQ(kitsim::SolidOf(part_).accuracyType, PRO_ACCURACY_ABSOLUTE);
    // Doubles are recorded with 17 significant digits, enough to tell any two apart, which is why
    // 0.05 shows its binary rounding.
    EXPECT_EQ(kitsim::CallsOf("ProSolidAccuracySet").at(0).args.at("value"), "0.050000000000000003");

    // A refused value and a failing read keep their status.
    EXPECT_THROW_CODE_TEXT(s.AccuracySet(PRO_ACCURACY_RELATIVE, 1.5), Zorv::Error,
                           PRO_TK_BAD_INPUTS, "Zorv::Solid::AccuracySet");
    EXPECT_EQ(s.Status(), PRO_TK_BAD_INPUTS);
    kitsim::FailCall("ProSolidAccuracyGet", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(s.AccuracyGet(), Zorv::Error, PRO_TK_GENERAL_ERROR,
                           "Zorv::Solid::AccuracyGet");
    EXPECT_EQ(s.Status(), PRO_TK_GENERAL_ERROR);
    kitsim::FailCall("ProSolidAccuracyGet", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(s.AccuracyTypeGet(), Zorv::Error, PRO_TK_COMM_ERROR,
                           "Zorv::Solid::AccuracyTypeGet");
    // The armed failure was used up by the request before, and the refused 1.5 left the stored
    // 0.05 alone.
    EXPECT_DOUBLE_EQ(s.AccuracyGet(), 0.05);
    EXPECT_EQ(s.Status(), 0) << "the last request's status";
}

TEST_F(Solids, RegenerateWithFlags16) {
    Zorv::Solid s(part_);
    s.Regenerate();
    s.Regenerate();
    EXPECT_EQ(kitsim::CallsOf("ProSolidRegenerate").at(1).args.at("flags"), "16");
    EXPECT_EQ(kitsim::SolidOf(part_).regenerations, 2);
    EXPECT_EQ(kitsim::SolidOf(part_).lastRegenerationFlags, 16);

    // The constructor takes a drawing's handle without complaint; the refusal comes with the
    // regeneration request.
    Zorv::Solid drawing(kitsim::AddModel(session_, L"SHEET", PRO_MDL_DRAWING));
    EXPECT_THROW_CODE_TEXT(drawing.Regenerate(), Zorv::Error, PRO_TK_BAD_CONTEXT,
                           "Zorv::Solid::Regenerate");
    EXPECT_EQ(drawing.Status(), PRO_TK_BAD_CONTEXT);
}

TEST_F(Solids, HandleTestsComeBeforeAnyRequest) {
    Zorv::Solid s;
    // Status() returns a reference, so a marker can be planted. Finding 7 again afterwards shows
    // that the handle test throws without storing its own PRO_TK_EMPTY.
    s.Status() = 7;
    struct Case {
        const char* text;
        std::function<void()> call;
    } cases[] = {
        {"Zorv::Solid::AccuracySet", [&] { s.AccuracySet(PRO_ACCURACY_RELATIVE, 0.01); }},
        {"Zorv::Solid::AccuracyGet", [&] { s.AccuracyGet(); }},
        {"Zorv::Solid::AccuracyTypeGet", [&] { s.AccuracyTypeGet(); }},
        {"Zorv::Solid::Regenerate", [&] { s.Regenerate(); }},
        {"Zorv::Solid::ParamListSize", [&] { s.ParamListSize(); }},
        {"Zorv::Solid::ParamListAt", [&] { s.ParamListAt(0); }},
    };
    for (const Case& c : cases) EXPECT_THROW_CODE_TEXT(c.call(), Zorv::Error, PRO_TK_EMPTY, c.text);
    EXPECT_TRUE(kitsim::Journal().empty());
    EXPECT_EQ(s.Status(), 7);
    // The other lists have no handle test.
    EXPECT_EQ(s.DimListSize(), 0);
    EXPECT_EQ(s.ComponetListSize(), 0);
    EXPECT_EQ(s.FeatureListSize(), 0);
}

TEST_F(Solids, ListElementsAreBoundsTested) {
    Zorv::Solid s(part_);
    ProParameter a{}, b{};
    a.type = 1;
    a.owner.type = PRM_ITEM;
    a.owner.who.item = ProModelitem{PRO_FEATURE, 1, part_};
    b = a;
    b.type = 2;
    b.owner.who.item.id = 2;
    Lists::Params(s) = {a, b};
    Lists::Dims(s) = {ProDimension{PRO_DIMENSION, 11, part_}, ProDimension{PRO_DIMENSION, 12, part_}};
    Lists::Comps(s) = {Zorv::CompPath(part_), Zorv::CompPath(part_)};
    // One step below the root makes this path's depth 1 while the first stays at 0, which tells
    // the two elements apart.
    Lists::Comps(s)[1].Add(5);
    Lists::Features(s) = Features(part_, 2);
    struct Case {
        const char* list;
        std::function<int()> size;
        std::function<int(int)> idAt;   // an identifier of the element
    } cases[] = {
        {"params", [&] { return s.ParamListSize(); }, [&](int i) { return s.ParamListAt(i).type; }},
        {"dims", [&] { return s.DimListSize(); }, [&](int i) { return s.DimListAt(i).id; }},
        {"components", [&] { return s.ComponetListSize(); },
         [&](int i) { return s.ComponetListAt(i).Depth(); }},
        {"features", [&] { return s.FeatureListSize(); },
         [&](int i) { return s.FeatureListAt(i).id; }},
    };
    // What element 1 of each list yields, in the order of the cases: parameter type 2, dimension
    // 12, depth 1, feature 2. A new case needs its value at the same position.
    const int last[] = {2, 12, 1, 2};
    int k = 0;
    for (const Case& c : cases) {
        ASSERT_EQ(c.size(), 2) << c.list;
        EXPECT_EQ(c.idAt(1), last[k++]) << c.list;
        EXPECT_THROW(c.idAt(2), std::out_of_range) << c.list;
        // A negative index has to end in out_of_range like one past the end.
        EXPECT_THROW(c.idAt(-1), std::out_of_range) << c.list;
        EXPECT_EQ(c.size(), 2) << c.list << " unchanged";
    }
}

TEST_F(Solids, CopiesHaveListsOfTheirOwn) {
    Zorv::Solid first(part_);
    Lists::Features(first) = Features(part_, 2);
    Zorv::Solid copy(first);
    // Three entries in the copy against two in the source: shared storage would show as 3 in both.
    Lists::Features(copy) = Features(part_, 3);
    EXPECT_EQ(copy.HandleGet(), first.HandleGet());
    EXPECT_EQ(copy.FeatureListSize(), 3);
    EXPECT_EQ(first.FeatureListSize(), 2);

    Zorv::Solid assigned;
    assigned = first;
    Lists::Features(assigned).clear();
    EXPECT_EQ(assigned.HandleGet(), part_);
    EXPECT_EQ(first.FeatureListSize(), 2);
    // Another handle does not clear the lists.
    first.Create(L"PLATE", PRO_MDL_PART);
    // The handle is now PLATE's, while the two entries still name part_ as their owner.
    EXPECT_EQ(first.FeatureListSize(), 2);
}

}  // namespace
