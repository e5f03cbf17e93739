// Fault-sweep scenarios of the exported model handle: one per operation,
// each on a part in an attached session with a working folder of its own.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "kitsim/control.h"
#include "plov2p.h"
#include "support.h"
#include "sweep.h"

namespace fs = std::filesystem;
using Zorv::plov2pMdl;
using sweep::Answers;
using sweep::Lets;

namespace {

// The path is fixed once, at start-up, and is absolute, so a later change of the current directory
// does not move it. All scenarios of this file share the folder: Prepare empties it and each
// starts on clean ground, which also means that two of them must not run at the same time. It has
// to stay declared above removeWork, because statics of one file are destroyed in reverse order
// and the destructor there still reads it.
const fs::path kWork = fs::current_path() / "sweep_mdl_work";

// The working folder goes when the program ends.
struct RemoveWork {
    // A destructor that lets an exception out ends the program, hence the error_code overload. A
    // folder that was never made is no error to remove_all either.
    ~RemoveWork() {
        std::error_code ec;
        fs::remove_all(kWork, ec);
    }
} removeWork;

// Attaches a client to a Creo whose datum display options read "no", in a
// fresh working folder; the handle gets a new part "BOX" unless `create`
// is false.
ProMdl Prepare(plov2pMdl& m, bool create = true) {
    kitsim::SessionSpec desc;
    // The switch scenarios below rely on this start value: an option that begins as "no" makes a
    // change to "yes" visible. The values go into the description because the session is created
    // from it on attaching.
    for (const wchar_t* option :
         {L"display_planes", L"display_points", L"display_coord_sys", L"display_axes", L"display_annotations"})
        desc.options[option] = {L"no"};
    const int creo = testsupport::AttachClient(desc);
    std::error_code ec;
    // Files left by the previous scenario would spoil the comparisons of folder contents, so the
    // folder is emptied first. create_directories then makes kWork along with "backups", and
    // unlike the removal it throws when it fails.
    fs::remove_all(kWork, ec);
    fs::create_directories(kWork / "backups");
    kitsim::SetWorkingFolder(creo, kWork.wstring());
    // The handle stays without a model here, for scenarios that must create BOX themselves or only
    // set a name or a type.
    if (!create) return nullptr;
    m.Create("BOX", Zorv::PLOV2P_MDL_PART);
    return kitsim::FindModelByName(creo, L"BOX", PRO_MDL_PART);
}

// Setup and body share one scope, so a variable declared in the setup, such as `buffer`, can be
// used in the body. Ready stands between them and divides preparation from the operation under
// test. Both are macro arguments: a comma outside parentheses would split them, and braces do not
// protect it. What follows the body becomes the initializer of Rules, and nothing there gives an
// empty set. The cast to void keeps cases that ignore `part` free of warnings.
#define MDL_CASE(id, setup, body, ...)                 \
    sweep::Register id(                                \
        #id,                                           \
        [](sweep::Stage& stage) {                      \
            plov2pMdl m;                               \
            const ProMdl part = Prepare(m);            \
            (void)part;                                \
            setup;                                     \
            stage.Ready();                             \
            body;                                      \
        },                                             \
        sweep::Rules{__VA_ARGS__})

// Binary mode keeps line ends as they are, so the comparison is byte for byte. A file that cannot
// be opened reads as the empty string.
std::string FileText(const std::wstring& path) {
    std::ifstream in(fs::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The folder's entries, by file name.
std::set<std::string> Entries(const fs::path& folder) {
    // The listing does not descend: "backups" counts as one name and its contents are not seen. A
    // folder that cannot be opened gives an empty set.
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) names.insert(e.path().filename().string());
    return names;
}

// The upper-left 3x3 block is a quarter turn about z, and the 10 stands in the last column of the
// first row. The matrix is neither the identity nor symmetric.
const double kTurn[4][4] = {{0, -1, 0, 10}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

// No part is prepared, since BOX would then already be in the session when Create asks for that
// name.
sweep::Register plov2pMdl_Create("plov2pMdl_Create", [](sweep::Stage& stage) {
    plov2pMdl m;
    Prepare(m, false);
    stage.Ready();
    m.Create("BOX", Zorv::PLOV2P_MDL_PART);
});

sweep::Register plov2pMdl_Current("plov2pMdl_Current", [](sweep::Stage& stage) {
    plov2pMdl m;
    const ProMdl part = Prepare(m);
    kitsim::SetCurrentModel(kitsim::AttachedSession(), part);
    plov2pMdl current;
    stage.Ready();
    current.Current();
});

sweep::Register plov2pMdl_NameSet("plov2pMdl_NameSet", [](sweep::Stage& stage) {
    plov2pMdl m;
    Prepare(m, false);
    stage.Ready();
    m.NameSet("BOX");
});

sweep::Register plov2pMdl_TypeSet("plov2pMdl_TypeSet", [](sweep::Stage& stage) {
    plov2pMdl m;
    Prepare(m, false);
    stage.Ready();
    m.TypeSet(Zorv::PLOV2P_MDL_PART);
});

// `named` knows the part only by name and type, while `m` holds it, so IsLoaded has to look it up.
// The false result is thrown as an Answer whose text must equal the one in the Answers rule.
sweep::Register plov2pMdl_IsLoaded("plov2pMdl_IsLoaded", [](sweep::Stage& stage) {
    plov2pMdl m;
    Prepare(m);
    plov2pMdl named;
    named.NameSet("BOX");
    named.TypeSet(Zorv::PLOV2P_MDL_PART);
    stage.Ready();
    if (!named.IsLoaded()) throw sweep::Answer("not loaded");
},
                                         {Answers("ProMdlInit", "not loaded",
                                                  "a model Creo cannot find is not loaded: IsLoaded answers false")});

// Save comes before Erase so that a file exists to load once the part has left the session. The
// name is given in lower case although the part was created as "BOX".
sweep::Register plov2pMdl_Load_name("plov2pMdl_Load_name", [](sweep::Stage& stage) {
    plov2pMdl m;
    Prepare(m);
    m.Save();
    m.Erase();
    stage.Ready();
    m.Load("box", Zorv::PLOV2P_MDL_PART, false);
});

// This overload of Load takes no name, so the name and the type have to be set on the handle
// beforehand.
sweep::Register plov2pMdl_Load_flag("plov2pMdl_Load_flag", [](sweep::Stage& stage) {
    plov2pMdl m;
    Prepare(m);
    m.Save();
    m.Erase();
    plov2pMdl named;
    named.NameSet("box");
    named.TypeSet(Zorv::PLOV2P_MDL_PART);
    stage.Ready();
    named.Load(true);
});

MDL_CASE(plov2pMdl_NameGet, {}, m.NameGet());
MDL_CASE(plov2pMdl_TypeGet, {}, m.TypeGet());
MDL_CASE(plov2pMdl_SubtypeGet, {}, m.SubtypeGet());
MDL_CASE(plov2pMdl_IsAsm, {}, m.IsAsm());
MDL_CASE(plov2pMdl_IsMfg, {}, m.IsMfg());
// The part made by Prepare is given no generic, so the setup adds a second model and links it;
// `part` is needed for that link.
MDL_CASE(plov2pMdl_IsInstance,
         kitsim::SetModelGeneric(part, kitsim::AddModel(kitsim::AttachedSession(), L"BOX_GENERIC", PRO_MDL_PART)),
         if (!m.IsInstance()) throw sweep::Answer("not an instance"),
         Answers("ProFaminstanceGenericGet", "not an instance", "a model without a readable generic is no instance"));
MDL_CASE(plov2pMdl_IsFlexible, {}, m.IsFlexible());
MDL_CASE(plov2pMdl_DataGet, {}, m.DataGet());
MDL_CASE(plov2pMdl_Backup, {}, m.Backup((kWork / "backups").string().c_str()));
MDL_CASE(plov2pMdl_Erase, {}, m.Erase());
MDL_CASE(plov2pMdl_EraseAll, {}, m.EraseAll());
MDL_CASE(plov2pMdl_Display, {}, m.Display());
MDL_CASE(plov2pMdl_ModificationVerify, {}, m.ModificationVerify());
MDL_CASE(plov2pMdl_AccuracySet, {}, m.AccuracySet(Zorv::PLOV2P_ACCURACY_ABSOLUTE, 0.25));
MDL_CASE(plov2pMdl_AccuracyGet, {}, m.AccuracyGet());
MDL_CASE(plov2pMdl_AccuracyTypeGet, {}, m.AccuracyTypeGet());
MDL_CASE(plov2pMdl_LengthUnitSet, {}, m.LengthUnitSet(Zorv::PLOV2P_UNIT_IPS));
MDL_CASE(plov2pMdl_LengthUnitGet, {}, m.LengthUnitGet());
MDL_CASE(plov2pMdl_VerstampStringGet, char buffer[64] = {}, m.VerstampStringGet(buffer));
// The stamp is read from the same model during setup and then compared with that model. The result
// is a yes or no, so a failing call cannot be told from a difference.
MDL_CASE(plov2pMdl_VerstampEqual, std::vector<char> stamp(64, '\0'); m.VerstampStringGet(stamp.data()),
         m.VerstampEqual(stamp.data()),
         Lets("ProVerstampEqual", "its answer is the comparison, not a status").AlsoCommError());
MDL_CASE(plov2pMdl_Regenerate, {}, m.Regenerate());
// Display runs in the setup because the window queries and repaints need a window that shows the
// model.
MDL_CASE(plov2pMdl_WindowGet, m.Display(), m.WindowGet());
MDL_CASE(plov2pMdl_Repaint, m.Display(), m.Repaint());
MDL_CASE(plov2pMdl_Refresh, m.Display(), m.Refresh());
MDL_CASE(plov2pMdl_TreetoolRefresh, {}, m.TreetoolRefresh());
MDL_CASE(plov2pMdl_ViewStore, {}, m.ViewStore("TOP"));
MDL_CASE(plov2pMdl_ViewRetrieve, m.ViewStore("TOP"), m.ViewRetrieve("TOP"));
MDL_CASE(plov2pMdl_ViewReset, {}, m.ViewReset());
MDL_CASE(plov2pMdl_ViewRefit, {}, m.ViewRefit());
MDL_CASE(plov2pMdl_ViewMatrixGet_current, {}, m.ViewMatrixGet(""));
MDL_CASE(plov2pMdl_ViewMatrixGet_named, m.ViewStore("TOP"), m.ViewMatrixGet("TOP"));
MDL_CASE(plov2pMdl_ViewMatrixSet, {}, m.ViewMatrixSet(Zorv::Matrix(kTurn)));
MDL_CASE(plov2pMdl_OutlineCompute, kitsim::SetOutline(part, kitsim::OutlineBox()),
         m.OutlineCompute(Zorv::Matrix(kTurn)));


// ------------------------------------------------ compound operations ----
//
// After a failure nothing is half-done: the model, its file and the working
// folder are as before, or as documented.

// Saves over a file saved before: a failed save leaves that file whole and
// unchanged, a save leaves the new one; no other file is left behind.
sweep::Register plov2pMdl_Save("plov2pMdl_Save", [](sweep::Stage& stage) {
    plov2pMdl m;
    const ProMdl part = Prepare(m);
    m.Save();
    // The changed parameter makes the second save write different bytes. Without it the file would
    // equal `before` after a successful save too, and the check could not tell success from
    // failure.
    m.ParamSet("P", 2.0);
    const std::wstring file = kitsim::ModelOf(part).file;
    const std::string before = FileText(file);
    const std::set<std::string> entries = Entries(kWork);
    // The first check works both ways: the old bytes must remain after a failure and must be gone
    // after a success. The entries were taken after the first save, so they already hold the
    // model's file, and a leftover temporary file would show as an extra name.
    stage.After([file, before, entries](const sweep::Run& run) {
        EXPECT_EQ(FileText(file) == before, run.failed) << "the saved file after " << run.broken;
        EXPECT_EQ(Entries(kWork), entries) << "the working folder after " << run.broken;
    });
    stage.Ready();
    m.Save();
});

// A failed rename leaves the model under its old name.
sweep::Register plov2pMdl_Rename("plov2pMdl_Rename", [](sweep::Stage& stage) {
    plov2pMdl m;
    Prepare(m);
    const int creo = kitsim::AttachedSession();
    // The two checks together demand exactly one of the names: BOX alone after a failure, BLOCK
    // alone after a success.
    stage.After([creo](const sweep::Run& run) {
        EXPECT_EQ(kitsim::FindModelByName(creo, L"BOX", PRO_MDL_PART) != nullptr, run.failed) << run.broken;
        EXPECT_EQ(kitsim::FindModelByName(creo, L"BLOCK", PRO_MDL_PART) != nullptr, !run.failed) << run.broken;
    });
    stage.Ready();
    m.Rename("BLOCK");
});

// A failed copy makes no model and writes no file.
sweep::Register plov2pMdl_Copy("plov2pMdl_Copy", [](sweep::Stage& stage) {
    plov2pMdl m;
    Prepare(m);
    const int creo = kitsim::AttachedSession();
    const std::set<std::string> entries = Entries(kWork);
    stage.After([creo, entries](const sweep::Run& run) {
        // The promise covers failures only; a successful copy is not examined further.
        if (!run.failed) return;
        EXPECT_EQ(kitsim::FindModelByName(creo, L"BOX_COPY", PRO_MDL_PART), nullptr) << run.broken;
        EXPECT_EQ(Entries(kWork), entries) << run.broken;
    });
    stage.Ready();
    m.Copy("BOX_COPY");
});

// The display switches turn their option on. A failure before the option is
// written leaves it off; once written the switch stays made and a failure
// of the repaint is reported after it. A model no window shows has nothing
// to repaint: that is no failure.
struct Switch {
    const char* id;
    const wchar_t* option;
    // Returns the state before the call, which is why SwitchOn treats true as a wrong answer.
    bool (plov2pMdl::*on)(bool);
};
// Each option named here must also be in the list in Prepare, or it would not start as "no". The
// scenarios keep references to these entries, so the array needs static lifetime.
const Switch kSwitches[] = {
    {"DispModePlane", L"display_planes", &plov2pMdl::DispModePlane},
    {"DispModePoint", L"display_points", &plov2pMdl::DispModePoint},
    {"DispModeCsys", L"display_coord_sys", &plov2pMdl::DispModeCsys},
    {"DispModeAxis", L"display_axes", &plov2pMdl::DispModeAxis},
    {"DispModeNote", L"display_annotations", &plov2pMdl::DispModeNote},
};

void SwitchOn(sweep::Stage& stage, const Switch& sw, bool shown) {
    plov2pMdl m;
    Prepare(m);
    if (shown) m.Display();
    const int creo = kitsim::AttachedSession();
    const std::wstring option = sw.option;
    stage.After([creo, option](const sweep::Run& run) {
        // These two calls come before the option has changed. If ProConfigoptSet fails, "no" is
        // expected; if ProMdlWindowGet fails with a status other than "not found", the run has
        // failed as well, but the option is already written and "yes" is expected.
        const bool before = run.fn == "ProConfigoptGet" || run.fn == "ProConfigoptSet";
        const std::vector<std::wstring> expected = {run.failed && before ? L"no" : L"yes"};
        EXPECT_TRUE(kitsim::Option(creo, option) == expected) << "the option after " << run.broken;
    });
    stage.Ready();
    // The parentheses around m.*sw.on are required, since a call binds tighter than the
    // member-pointer operator.
    if ((m.*sw.on)(true)) throw sweep::Answer("was on");
}

struct RegisterSwitches {
    RegisterSwitches() {
        for (const Switch& sw : kSwitches) {
            const std::string id = std::string("plov2pMdl_") + sw.id;
            const sweep::Rules rules = {
                Lets("ProMdlWindowGet", "no window shows the model: nothing to repaint").On({PRO_TK_E_NOT_FOUND})};
            // The capture refers to the element of kSwitches, not to a loop copy, so it stays
            // valid after the loop. Each switch is registered twice under the same rules, with and
            // without a window, which makes ten scenarios from five entries.
            sweep::Register(id, [&sw](sweep::Stage& stage) { SwitchOn(stage, sw, true); }, rules);
            sweep::Register(id + "_no_window", [&sw](sweep::Stage& stage) { SwitchOn(stage, sw, false); }, rules);
        }
    }
} registerSwitches;

}  // namespace
