// The model base object against the simulated session, and the model files
// and working folder of the stand-in.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

#include "objects/mdl.h"
#include "plov2p/error.h"
#include "support.h"
#include "zorvtk/text.h"

namespace fs = std::filesystem;
using Zorv::Mdl;

namespace {

// Tests below copy Mdl objects and make them as temporaries, which relies on this; a copy shares
// the handle and does not own the model.
static_assert(std::is_copy_constructible<Mdl>::value && std::is_copy_assignable<Mdl>::value,
              "the model part is a plain value");
static_assert(!std::is_polymorphic<Mdl>::value, "the model part has no virtual functions");

// A client attached to one running session with a part in it.
class MdlTest : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        creo = testsupport::AttachClient();
        part = kitsim::AddModel(creo, L"BOX", PRO_MDL_PART);
        // Cleared last, so the tests can compare the whole journal with an exact list of calls
        // without the setup showing up in it.
        kitsim::ClearJournal();
    }

    int creo = 0;
    ProMdl part = nullptr;
};

// ... with a working folder of its own under the current folder, removed
// afterwards.
class MdlFileTest : public MdlTest {
protected:
    void SetUp() override {
        MdlTest::SetUp();
        // The folder takes the test's name, so two tests of this fixture do not share files. It is
        // emptied before use in case it already exists.
        folder = fs::current_path() /
                 (std::string("mdl_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        kitsim::SetWorkingFolder(creo, folder.wstring());
    }
    void TearDown() override {
        // The overload with an error code does not throw, so a file that cannot be removed does
        // not keep the base class from being torn down.
        std::error_code ec;
        fs::remove_all(folder, ec);
        MdlTest::TearDown();
    }

    fs::path folder;
};

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }
std::wstring WRepeat(wchar_t c, std::size_t n) { return std::wstring(n, c); }

// ------------------------------------------------------- handle checks ----

TEST_F(MdlTest, EveryOperationThatNeedsAModelRefusesWithoutOne) {
    ProLayer layer{PRO_LAYER, 1, part};
    Zorv::Matrix matrix;
    char buffer[64] = {};
    // `text` is the text the error must carry. IsMfg and IsDrawing are expected to report TypeGet,
    // because they get their answer through it.
    struct Case {
        const char* text;
        std::function<void(Mdl&)> call;
    };
    const std::vector<Case> cases = {
        {"Zorv::Mdl::IsInit", [](Mdl& m) { m.IsInit(); }},
        {"Zorv::Mdl::TypeGet", [](Mdl& m) { m.TypeGet(); }},
        {"Zorv::Mdl::TypeGet", [](Mdl& m) { m.IsMfg(); }},
        {"Zorv::Mdl::TypeGet", [](Mdl& m) { m.IsDrawing(); }},
        {"Zorv::Mdl::NameGet", [](Mdl& m) { m.NameGet(); }},
        {"Zorv::Mdl::SubtypeGet", [](Mdl& m) { m.SubtypeGet(); }},
        {"Zorv::Mdl::DataGet", [](Mdl& m) { m.DataGet(); }},
        {"Zorv::Mdl::Rename", [](Mdl& m) { m.Rename("LID"); }},
        {"Zorv::Mdl::Save", [](Mdl& m) { m.Save(); }},
        {"Zorv::Mdl::Backup", [](Mdl& m) { m.Backup(L"."); }},
        {"Zorv::Mdl::Copy", [](Mdl& m) { m.Copy(L"LID"); }},
        {"Zorv::Mdl::Erase", [](Mdl& m) { m.Erase(); }},
        {"Zorv::Mdl::EraseAll", [](Mdl& m) { m.EraseAll(); }},
        {"Zorv::Mdl::LengthUnitGet", [](Mdl& m) { m.LengthUnitGet(); }},
        {"Zorv::Mdl::LengthUnitSet", [](Mdl& m) { m.LengthUnitSet(16); }},
        {"Zorv::Mdl::WindowGet", [](Mdl& m) { m.WindowGet(); }},
        {"Zorv::Mdl::Repaint", [](Mdl& m) { m.Repaint(); }},
        {"Zorv::Mdl::Refresh", [](Mdl& m) { m.Refresh(); }},
        {"Zorv::Mdl::TreetoolRefresh", [](Mdl& m) { m.TreetoolRefresh(); }},
        {"Zorv::Mdl::DispModePlane", [](Mdl& m) { m.DispModePlane(true); }},
        {"Zorv::Mdl::DispModePoint", [](Mdl& m) { m.DispModePoint(true); }},
        {"Zorv::Mdl::DispModeCsys", [](Mdl& m) { m.DispModeCsys(true); }},
        {"Zorv::Mdl::DispModeAxis", [](Mdl& m) { m.DispModeAxis(true); }},
        {"Zorv::Mdl::DispModeNote", [](Mdl& m) { m.DispModeNote(true); }},
        {"Zorv::Mdl::ViewRetrieve", [](Mdl& m) { m.ViewRetrieve(L"FRONT"); }},
        {"Zorv::Mdl::ViewStore", [](Mdl& m) { m.ViewStore(L"FRONT"); }},
        {"Zorv::Mdl::ViewReset", [](Mdl& m) { m.ViewReset(); }},
        {"Zorv::Mdl::ViewRefit", [](Mdl& m) { m.ViewRefit(); }},
        {"Zorv::Mdl::ViewMatrixGet", [](Mdl& m) { m.ViewMatrixGet(nullptr); }},
        {"Zorv::Mdl::ViewMatrixSet", [&](Mdl& m) { m.ViewMatrixSet(matrix); }},
        {"Zorv::Mdl::LayerCreate", [](Mdl& m) { m.LayerCreate(L"L1"); }},
        {"Zorv::Mdl::LayerDisplaystatus", [&](Mdl& m) { m.LayerDisplaystatus(layer); }},
        {"Zorv::Mdl::LayerDisplaystatus", [&](Mdl& m) { m.LayerDisplaystatus(layer, 2); }},
        {"Zorv::Mdl::LayerDisplaystatus", [](Mdl& m) { m.LayerDisplaystatus(L".*"); }},
        {"Zorv::Mdl::LayerDisplaystatus", [](Mdl& m) { m.LayerDisplaystatus(".*", 2); }},
        {"Zorv::Mdl::LayerItemAdd", [&](Mdl& m) { m.LayerItemAdd(&layer, ProModelitem{3, 1, nullptr}); }},
        {"Zorv::Mdl::LayerList", [](Mdl& m) { m.LayerList(".*"); }},
        {"Zorv::Mdl::VerstampStringGet", [&](Mdl& m) { m.VerstampStringGet(buffer); }},
        {"Zorv::Mdl::VerstampEqual", [](Mdl& m) { m.VerstampEqual("VS-1"); }},
    };
    // Each case gets its own object, so a status left by one operation cannot influence the next.
    for (const Case& c : cases) {
        Mdl m;
        EXPECT_THROW_CODE_TEXT(c.call(m), Zorv::Error, PRO_TK_EMPTY, c.text);
    }
    // The empty journal shows that the handle is checked before the first request, and the matrix
    // that ViewMatrixSet does not change its argument when it refuses.
    EXPECT_TRUE(kitsim::CallNames().empty());
    EXPECT_TRUE(matrix.IsIdent());

    // Without a handle these answer without asking Creo.
    Mdl m;
    EXPECT_EQ(m.HandleGet(), nullptr);
    EXPECT_FALSE(m.ModificationVerify());
    m.Display();   // no handle, status 0: nothing to report
    EXPECT_TRUE(kitsim::CallNames().empty());
    // ... and Display reports a failure an earlier request left.
    m.Status() = PRO_TK_GENERAL_ERROR;
    EXPECT_THROW_CODE_TEXT(m.Display(), Zorv::Error, PRO_TK_GENERAL_ERROR, "Zorv::Mdl::Display");
}

TEST_F(MdlTest, OperationsWithoutAHandleCheckLeaveItToTheKit) {
    Mdl m;
    // The same kit status is treated in two ways: IsInstance answers false and leaves the status
    // to be read, IsFlexible throws it.
    EXPECT_FALSE(m.IsInstance());
    EXPECT_EQ(m.Status(), PRO_TK_BAD_INPUTS);
    EXPECT_THROW_CODE_TEXT(m.IsFlexible(), Zorv::Error, PRO_TK_BAD_INPUTS, "Zorv::Mdl::IsFlexible");
    // IsAsm asks through the toolkit layer without a check of its own, so the error has the type
    // zorvtk::Error and names zorvtk::MdlType. A handler for Zorv::Error is not the one tested
    // here.
    EXPECT_THROW_CODE_TEXT(m.IsAsm(), zorvtk::Error, PRO_TK_BAD_INPUTS, "zorvtk::MdlType");
    // The form that takes a layer name has no handle check, so the status comes from the kit,
    // whereas the form that takes a ProLayer answers PRO_TK_EMPTY.
    EXPECT_THROW_CODE_TEXT(m.LayerItemAdd("L1", ProModelitem{3, 1, part}), Zorv::Error, PRO_TK_BAD_INPUTS,
                           "Zorv::Mdl::LayerItemAdd");
}

// ------------------------------------------------- attaching and names ----

TEST_F(MdlTest, DetachedNameAndTypeUntilLoaded) {
    Mdl m;
    m.NameSet(L"BOX");
    m.TypeSet(PRO_MDL_PART);
    // Once a type and a name are stored, the getters answer from them without a handle. On an
    // object where nothing was stored they throw PRO_TK_EMPTY.
    EXPECT_EQ(m.TypeGet(), PRO_MDL_PART);
    EXPECT_STREQ(m.NameGet(), "BOX");
    EXPECT_FALSE(m.IsMfg());
    EXPECT_TRUE(kitsim::CallNames().empty());

    // IsLoaded is more than a question: when the model is found, it attaches the object by storing
    // the handle.
    ASSERT_TRUE(m.IsLoaded());
    EXPECT_EQ(m.HandleGet(), part);
    EXPECT_EQ(m.Status(), PRO_TK_NO_ERROR);
    kitsim::ClearJournal();
    EXPECT_STREQ(m.NameGet(), "BOX");   // now asked of Creo
    EXPECT_EQ(kitsim::CountOf("ProMdlNameGet"), 1);

    // Attached: the stored name and type no longer change.
    m.TypeSet(PRO_MDL_ASSEMBLY);
    m.NameSet(L"OTHER");
    // The two setters above did not throw; on an attached object they are ignored silently.
    EXPECT_EQ(m.TypeGet(), PRO_MDL_PART);
    EXPECT_STREQ(m.NameGet(), "BOX");
}

TEST_F(MdlTest, IsLoadedFindsTheStoredNameOnly) {
    Mdl m;
    m.NameSet(L"box");   // names are compared without regard to case
    m.TypeSet(PRO_MDL_PART);
    EXPECT_TRUE(m.IsLoaded());

    // BOX is in the session as a part, so this lookup fails on the type alone: name and type
    // together identify a model.
    Mdl absent;
    absent.NameSet(L"BOX");
    absent.TypeSet(PRO_MDL_ASSEMBLY);
    EXPECT_FALSE(absent.IsLoaded());
    EXPECT_EQ(absent.Status(), PRO_TK_E_NOT_FOUND);
    EXPECT_EQ(absent.HandleGet(), nullptr);
    EXPECT_STREQ(absent.NameGet(), "BOX");   // name and type kept

    // A Creo that does not answer says nothing about the model: no "not
    // loaded", no "not an instance".
    kitsim::FailCall("ProMdlInit", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(absent.IsLoaded(), Zorv::Error, PRO_TK_COMM_ERROR, "Zorv::Mdl::IsLoaded");
    EXPECT_EQ(absent.HandleGet(), nullptr);
    // `m` was attached above, so the request is really made and the injected status is what comes
    // back. Without this failure the answer would be a plain false or true.
    kitsim::FailCall("ProFaminstanceGenericGet", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(m.IsInstance(), Zorv::Error, PRO_TK_COMM_ERROR, "Zorv::Mdl::IsInstance");
    EXPECT_EQ(absent.TypeGet(), PRO_MDL_ASSEMBLY);
}

TEST_F(MdlTest, NamesThatDoNotFitAreRefusedBeforeAnyRequest) {
    Mdl detached;
    // A name holds 31 characters and its terminator, a path 259. The lengths 32 and 260 are
    // therefore the first that do not fit, and they are refused rather than cut.
    EXPECT_THROW_CODE_TEXT(detached.NameSet(WRepeat(L'N', 32).c_str()), Zorv::Error, PRO_TK_LINE_TOO_LONG,
                           "Zorv::Mdl::NameSet");
    detached.NameSet(WRepeat(L'N', 31).c_str());
    EXPECT_EQ(std::strlen(detached.NameGet()), 31u);
    EXPECT_THROW_CODE_TEXT(detached.Load(Repeat('f', 260).c_str(), PRO_MDL_PART, false), Zorv::Error,
                           PRO_TK_LINE_TOO_LONG, "Zorv::Mdl::Load");

    // An attached object, so the missing-handle check cannot answer first and hide the length
    // check.
    Mdl m(part);
    struct Case {
        const char* text;
        std::function<void()> call;
    };
    const std::vector<Case> cases = {
        {"Zorv::Mdl::Rename", [&] { m.Rename(Repeat('r', 32).c_str()); }},
        {"Zorv::Mdl::Copy", [&] { m.Copy(WRepeat(L'c', 32).c_str()); }},
        {"Zorv::Mdl::Backup", [&] { m.Backup(WRepeat(L'b', 260).c_str()); }},
        {"Zorv::Mdl::ViewStore", [&] { m.ViewStore(WRepeat(L'v', 32).c_str()); }},
        {"Zorv::Mdl::ViewRetrieve", [&] { m.ViewRetrieve(WRepeat(L'v', 32).c_str()); }},
        {"Zorv::Mdl::LayerItemAdd", [&] { m.LayerItemAdd(Repeat('l', 32).c_str(), ProModelitem{3, 1, part}); }},
    };
    for (const Case& c : cases) EXPECT_THROW_CODE_TEXT(c.call(), Zorv::Error, PRO_TK_LINE_TOO_LONG, c.text);
    EXPECT_TRUE(kitsim::CallNames().empty());
}

TEST_F(MdlTest, CurrentSetsTheHandleOnlyOnSuccess) {
    Mdl m(part);
    // The session has no current model yet. The failed request records its status but must leave
    // the object attached to the model it had.
    EXPECT_THROW_CODE_TEXT(m.Current(), Zorv::Error, PRO_TK_BAD_CONTEXT, "Zorv::Mdl::Current");
    EXPECT_EQ(m.HandleGet(), part);
    EXPECT_EQ(m.Status(), PRO_TK_BAD_CONTEXT);

    const ProMdl other = kitsim::AddModel(creo, L"LID", PRO_MDL_PART);
    kitsim::SetCurrentModel(creo, other);
    EXPECT_EQ(m.Current(), 0);
    EXPECT_EQ(m.HandleGet(), other);
    EXPECT_EQ(m.Status(), PRO_TK_NO_ERROR);
}

TEST_F(MdlTest, StatusAccessorIsTheObjectsField) {
    Mdl m(part);
    EXPECT_EQ(m.Status(), 0);
    // Status() gives a reference to the field, so a caller can overwrite it; the next request then
    // replaces the value.
    m.Status() = 7;
    EXPECT_EQ(m.Status(), 7);
    // PRO_TK_BAD_CONTEXT is turned into the answer 0 instead of an error. To tell "no subtype"
    // from a subtype 0, a caller has to read Status() after the call.
    EXPECT_EQ(m.SubtypeGet(), 0);   // no subtype: 0
    EXPECT_EQ(m.Status(), PRO_TK_BAD_CONTEXT);
    kitsim::SetModelSubtype(part, 5);
    EXPECT_EQ(m.SubtypeGet(), 5);
    EXPECT_EQ(m.Status(), PRO_TK_NO_ERROR);
    kitsim::FailCall("ProMdlSubtypeGet", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(m.SubtypeGet(), Zorv::Error, PRO_TK_GENERAL_ERROR, "Zorv::Mdl::SubtypeGet");
    EXPECT_EQ(m.Status(), PRO_TK_GENERAL_ERROR);
    // The copy takes over the failed status along with the handle, without a new request.
    Mdl copy = m;   // copied field by field
    EXPECT_EQ(copy.HandleGet(), part);
    EXPECT_EQ(copy.Status(), PRO_TK_GENERAL_ERROR);
}

TEST_F(MdlTest, AttributesOfTheModel) {
    const ProMdl generic = kitsim::AddModel(creo, L"BOLT", PRO_MDL_PART);
    const ProMdl instance = kitsim::AddModel(creo, L"BOLT_M8", PRO_MDL_PART);
    // Makes BOLT_M8 an instance of BOLT. Being an instance is a property of the one that has a
    // generic, so BOLT itself answers false.
    kitsim::SetModelGeneric(instance, generic);
    EXPECT_TRUE(Mdl(instance).IsInstance());
    EXPECT_FALSE(Mdl(generic).IsInstance());

    Mdl m(part);
    EXPECT_FALSE(m.IsFlexible()) << "a model of the session is no variant model";
    EXPECT_FALSE(m.IsAsm());
    EXPECT_TRUE(Mdl(kitsim::AddModel(creo, L"CAR", PRO_MDL_ASSEMBLY)).IsAsm());
    EXPECT_TRUE(Mdl(kitsim::AddModel(creo, L"OP10", PRO_MDL_MFG)).IsMfg());
    EXPECT_TRUE(Mdl(kitsim::AddModel(creo, L"SHEET", PRO_MDL_DRAWING)).IsDrawing());

    EXPECT_FALSE(m.ModificationVerify());
    kitsim::SetModelModified(part, true);
    EXPECT_TRUE(m.ModificationVerify());
    // A failed query throws rather than answering false, which would read as "nothing to save".
    kitsim::FailCall("ProMdlModifVerify", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(m.ModificationVerify(), Zorv::Error, PRO_TK_GENERAL_ERROR,
                           "Zorv::Mdl::ModificationVerify");
    EXPECT_EQ(m.Status(), PRO_TK_GENERAL_ERROR);

    m.TreetoolRefresh();
    EXPECT_EQ(kitsim::ModelOf(part).treeRefreshes, 1);

    const ProMdldata data = m.DataGet();
    EXPECT_STREQ(data.name, L"BOX");
    EXPECT_STREQ(data.type, L"PRT");
    EXPECT_STREQ(data.path, L"");   // never saved: no file
}

// ----------------------------------------------------------- model files ----

TEST_F(MdlFileTest, SaveEraseAndLoadThroughTheFile) {
    // The steps up to the save give the part a value other than the default for each thing the
    // file has to carry: subtype, skeleton mark, units, a layer with an item, and a stored view. A
    // value lost on the way would then show after the load.
    kitsim::SetModelSubtype(part, 3);
    kitsim::SetModelSkeleton(part, true);
    kitsim::SetModelUnits(part, L"Inch Pound Second (IPS)", L"in");
    const ProLayer layer = kitsim::AddLayer(creo, part, L"DATUMS", PRO_LAYER_DISPLAY_BLANK);
    Mdl m(part);
    m.LayerItemAdd(&layer, ProModelitem{PRO_FEATURE, 7, part});
    Zorv::Matrix turned;
    turned.RotZ(0.25);
    m.ViewMatrixSet(turned);
    m.ViewStore(L"TOP");
    EXPECT_TRUE(m.ModificationVerify());

    m.Save();
    EXPECT_FALSE(m.ModificationVerify());
    const std::vector<std::wstring> written = kitsim::FilesWritten(creo);
    ASSERT_EQ(written.size(), 1u);
    // The file name is the model name in lower case with the extension of its type, so BOX as a
    // part becomes box.prt.
    EXPECT_EQ(fs::path(written[0]), folder / "box.prt");
    EXPECT_TRUE(fs::is_regular_file(folder / "box.prt"));
    ProMdldata data = m.DataGet();
    // Joining with an empty name adds a trailing separator, which the kit's path has; without it
    // the two paths would not compare equal.
    EXPECT_EQ(fs::path(data.path), folder / "");
    EXPECT_EQ(data.version, 1);
    // Taken before the erase and compared after the load, which shows that saving and loading keep
    // the version stamp.
    char stamp[64] = {};
    m.VerstampStringGet(stamp);

    // A successful erase also detaches the object. The save after it is therefore refused with
    // PRO_TK_EMPTY by the object's own check and does not reach the kit with a dead handle.
    m.Erase();
    EXPECT_EQ(m.HandleGet(), nullptr);
    EXPECT_FALSE(kitsim::InSession(creo, part));
    EXPECT_THROW_CODE_TEXT(m.Save(), Zorv::Error, PRO_TK_EMPTY, "Zorv::Mdl::Save");

    m.Load("box", PRO_MDL_PART, false);
    ASSERT_NE(m.HandleGet(), nullptr);
    EXPECT_NE(m.HandleGet(), part);   // handles are never reused
    EXPECT_STREQ(m.NameGet(), "BOX");
    EXPECT_EQ(m.SubtypeGet(), 3);
    // 16 is the code of the inch system set at the start; the default would read 11.
    EXPECT_EQ(m.LengthUnitGet(), 16);
    EXPECT_FALSE(m.ModificationVerify());
    EXPECT_TRUE(m.VerstampEqual(stamp));
    EXPECT_TRUE(m.ViewMatrixGet(nullptr) == turned);
    const kitsim::ModelState state = kitsim::ModelOf(m.HandleGet());
    EXPECT_TRUE(state.skeleton);
    EXPECT_EQ(state.views, std::vector<std::wstring>{L"TOP"});
    const std::vector<kitsim::LayerState> layers = kitsim::Layers(creo, m.HandleGet());
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0].name, L"DATUMS");
    EXPECT_EQ(layers[0].display, PRO_LAYER_DISPLAY_BLANK);
    ASSERT_EQ(layers[0].items.size(), 1u);
    EXPECT_EQ(layers[0].items[0].id, 7);
    // The item was added with the old handle as its owner. That handle is dead after the erase, so
    // the load has to replace it with the new one.
    EXPECT_EQ(layers[0].items[0].owner, m.HandleGet());   // its own items follow it

    // A model in session is answered as it is; the file forms name the same.
    const ProMdl loaded = m.HandleGet();
    // With or without extension, in either case and with a leading "./", the name leads to the
    // model already in session, so no second copy is made.
    for (const char* file : {"BOX", "box.prt", "./box.prt"}) {
        Mdl again;
        EXPECT_EQ(again.Load(file, PRO_MDL_PART, true).HandleGet(), loaded) << file;
    }
    Mdl byType;
    EXPECT_EQ(byType.Load("box.prt", 0, false).HandleGet(), loaded);   // type from the extension
}

TEST_F(MdlFileTest, LoadSetsTheHandleOnlyOnSuccess) {
    Mdl m(part);
    // The object already has a model here, so a failed load can be seen to leave that handle alone
    // instead of clearing it.
    EXPECT_THROW_CODE_TEXT(m.Load("nothing", PRO_MDL_PART, false), Zorv::Error, PRO_TK_E_NOT_FOUND,
                           "Zorv::Mdl::Load");
    EXPECT_EQ(m.HandleGet(), part);
    EXPECT_EQ(m.Status(), PRO_TK_E_NOT_FOUND);
    // The extension says assembly while the type argument says part. The contradiction is refused
    // as bad input, not answered as a missing file.
    EXPECT_THROW_CODE_TEXT(m.Load("box.asm", PRO_MDL_PART, false), Zorv::Error, PRO_TK_BAD_INPUTS,
                           "Zorv::Mdl::Load");

    // A file that is not a whole model file.
    std::ofstream(folder / "broken.prt") << "plov2p-sim-model 1\nname \"BROKEN\ntype 2\n";
    // The name in this file has no closing quote. A damaged file gives another status than an
    // absent one, and the object again keeps its handle.
    EXPECT_THROW_CODE_TEXT(m.Load("broken", PRO_MDL_PART, false), Zorv::Error, PRO_TK_GENERAL_ERROR,
                           "Zorv::Mdl::Load");
    EXPECT_EQ(m.HandleGet(), part);

    // The stored name and type, after a save in another folder.
    const fs::path other = folder / "other";
    fs::create_directories(other);
    // From here on saves and loads use this folder, so the file loaded by the stored name comes
    // from here.
    kitsim::SetWorkingFolder(creo, other.wstring());
    Mdl(part).Save();
    Mdl(part).Erase();
    Mdl byName;
    byName.NameSet(L"BOX");
    byName.TypeSet(PRO_MDL_PART);
    // This form of Load takes name and type from the object, so both have to be set before it is
    // called.
    byName.Load(false);
    EXPECT_NE(byName.HandleGet(), nullptr);
    EXPECT_STREQ(byName.NameGet(), "BOX");
    // The request carries the stored name as it is, without folder or extension.
    EXPECT_EQ(kitsim::CallsOf("ProMdlLoad").back().args.at("file"), "BOX");
}

TEST_F(MdlFileTest, RenameCopyAndBackup) {
    const ProMdl lid = kitsim::AddModel(creo, L"LID", PRO_MDL_PART);
    Mdl m(part);
    m.Rename("WHEEL");
    EXPECT_STREQ(m.NameGet(), "WHEEL");
    // LID exists in capitals, so "lid" collides with it: model names are compared without regard
    // to case.
    EXPECT_THROW_CODE_TEXT(m.Rename("lid"), Zorv::Error, PRO_TK_E_IN_USE, "Zorv::Mdl::Rename");
    EXPECT_THROW_CODE_TEXT(m.Rename("../X"), Zorv::Error, PRO_TK_BAD_INPUTS, "Zorv::Mdl::Rename");
    EXPECT_STREQ(m.NameGet(), "WHEEL");

    // The copy is a second model in the session, but the object stays with the original. Whoever
    // needs the copy has to look it up by name.
    m.Copy(L"WHEEL2");
    const ProMdl copy = kitsim::FindModelByName(creo, L"WHEEL2", PRO_MDL_PART);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, part);
    EXPECT_EQ(m.HandleGet(), part);
    EXPECT_THROW_CODE_TEXT(Mdl(lid).Copy(L"WHEEL"), Zorv::Error, PRO_TK_E_IN_USE, "Zorv::Mdl::Copy");

    const fs::path backups = folder / "backups";
    fs::create_directories(backups);
    m.Backup(backups.wstring().c_str());
    EXPECT_TRUE(fs::is_regular_file(backups / "wheel.prt"));
    EXPECT_EQ(kitsim::ModelOf(part).file, L"");   // the model's own file is untouched
    EXPECT_THROW_CODE_TEXT(m.Backup((folder / "none").wstring().c_str()), Zorv::Error, PRO_TK_INVALID_DIR,
                           "Zorv::Mdl::Backup");
    // Never over the saved file: not into the working folder itself.
    m.Save();
    const std::vector<std::wstring> written = kitsim::FilesWritten(creo);
    // The second path goes down into "backups" and up again, so it is the working folder under
    // another spelling. A comparison of the path texts would miss it and overwrite the saved file.
    for (const fs::path& same : {folder, folder / "backups" / ".."})
        EXPECT_THROW_CODE_TEXT(m.Backup(same.wstring().c_str()), Zorv::Error, PRO_TK_BAD_INPUTS,
                               "Zorv::Mdl::Backup");
    // The same list as before the two attempts: the refusal comes before anything is written.
    EXPECT_EQ(kitsim::FilesWritten(creo), written);

    // The backup is a model file of its own.
    kitsim::SetWorkingFolder(creo, backups.wstring());
    m.Erase();
    Mdl restored;
    restored.Load("wheel", PRO_MDL_PART, false);
    EXPECT_STREQ(restored.NameGet(), "WHEEL");
}

// A save writes beside the file and then replaces it: a write that stops
// half-way leaves the previous file whole and nothing else behind.
TEST_F(MdlFileTest, ASaveThatFailsHalfWayLeavesThePreviousFile) {
    Mdl m(part);
    m.Save();
    const std::wstring file = kitsim::ModelOf(part).file;
    std::ifstream first{fs::path(file), std::ios::binary};
    // The extra parentheses around the first iterator keep the line from being read as a function
    // declaration.
    const std::string before((std::istreambuf_iterator<char>(first)), std::istreambuf_iterator<char>());
    first.close();
    ASSERT_FALSE(before.empty());
    // Cuts the next file write short, so the save below fails after it has begun to write.
    kitsim::CutNextFileWrite(10);
    EXPECT_THROW_CODE_TEXT(m.Save(), Zorv::Error, PRO_TK_GENERAL_ERROR, "Zorv::Mdl::Save");
    std::ifstream again{fs::path(file), std::ios::binary};
    const std::string after((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
    again.close();   // an open file cannot be replaced on the target
    EXPECT_EQ(after, before);
    std::vector<fs::path> entries;
    for (const auto& e : fs::directory_iterator(folder)) entries.push_back(e.path().filename());
    // The folder must hold the model file alone; a partly written file left beside it would appear
    // in this list.
    EXPECT_EQ(entries, std::vector<fs::path>{"box.prt"});
    try {
        m.Save();
    } catch (const Zorv::Error& e) {
        ADD_FAILURE() << "the next save: " << e.code << " " << e.text;
    }
    // The first save gave version 1 and the failed one did not count, so the third attempt gives
    // 2.
    EXPECT_EQ(kitsim::ModelOf(part).fileVersion, 2);
}

// A new solid's name becomes its file name: no path in it.
TEST_F(MdlTest, ANewSolidsNameIsNoPath) {
    // Separators, a drive colon and two dots in a row are refused, even as in "A..B" where the
    // dots lead nowhere. A single dot passes, as "A.B" shows below.
    for (const wchar_t* name : {L"../X", L"A/B", L"A\\B", L"C:X", L"..", L"A..B"}) {
        ProMdl made = nullptr;
        EXPECT_EQ(ProSolidCreate(name, PRO_MDL_PART, &made), PRO_TK_BAD_INPUTS) << zorvtk::Narrow(name);
        EXPECT_EQ(made, nullptr);
    }
    ProMdl made = nullptr;
    EXPECT_EQ(ProSolidCreate(L"A.B", PRO_MDL_PART, &made), PRO_TK_NO_ERROR);
}

TEST_F(MdlTest, AStaleHandleAnswersAKitError) {
    const ProMdl other = kitsim::AddModel(creo, L"LID", PRO_MDL_PART);
    // Two objects hold the same handle. The erase goes through the temporary, so `kept` is not
    // told and still carries the dead handle.
    Mdl kept(part);
    Mdl(part).Erase();
    EXPECT_THROW_CODE_TEXT(kept.Save(), Zorv::Error, PRO_TK_INVALID_PTR, "Zorv::Mdl::Save");
    EXPECT_THROW_CODE_TEXT(kept.NameGet(), Zorv::Error, PRO_TK_INVALID_PTR, "Zorv::Mdl::NameGet");
    // A handle is present, so TypeGet passes its own check and the toolkit layer fails: the error
    // is a zorvtk::Error, unlike that of NameGet above.
    EXPECT_THROW_CODE_TEXT(kept.TypeGet(), zorvtk::Error, PRO_TK_INVALID_PTR, "zorvtk::MdlType");
    EXPECT_THROW_CODE_TEXT(kept.Erase(), Zorv::Error, PRO_TK_INVALID_PTR, "Zorv::Mdl::Erase");
    EXPECT_EQ(kept.HandleGet(), part);   // detached only by its own successful erase
    // IsInstance does not throw for a stale handle either; false here does not mean that the model
    // exists.
    EXPECT_FALSE(kept.IsInstance());

    Mdl all(other);
    all.EraseAll();
    EXPECT_EQ(all.HandleGet(), nullptr);
    EXPECT_FALSE(kitsim::InSession(creo, other));
}

TEST_F(MdlTest, ErasingADisplayedModelEmptiesItsWindow) {
    Mdl m(part);
    m.Display();
    const int window = m.WindowGet();
    Mdl(part).Erase();
    EXPECT_EQ(kitsim::WindowOf(creo, window).model, nullptr);
    // The window stays open and current without a model, so asking for the current model fails in
    // the same way as when there is none.
    EXPECT_EQ(kitsim::CurrentWindow(creo), window);
    Mdl current;
    EXPECT_THROW_CODE_TEXT(current.Current(), Zorv::Error, PRO_TK_BAD_CONTEXT, "Zorv::Mdl::Current");
}

// ----------------------------------------------------------- the window ----

TEST_F(MdlTest, DisplayWindowRepaintAndRefresh) {
    Mdl m(part);
    // A model that has not been displayed has no window, and WindowGet reports that as an error,
    // not as a special window number.
    EXPECT_THROW_CODE_TEXT(m.WindowGet(), Zorv::Error, PRO_TK_E_NOT_FOUND, "Zorv::Mdl::WindowGet");
    m.Display();
    const int window = m.WindowGet();
    EXPECT_EQ(kitsim::CurrentWindow(creo), window);
    m.Display();   // the model's own window again
    EXPECT_EQ(kitsim::Windows(creo).size(), 1u);
    Mdl current;
    current.Current();
    EXPECT_EQ(current.HandleGet(), part);

    m.Repaint();
    m.Repaint();
    m.Refresh();
    // Two repaints and one refresh were asked for, so the separate counts show that neither call
    // is carried out as the other.
    EXPECT_EQ(kitsim::WindowOf(creo, window).repaints, 2);
    EXPECT_EQ(kitsim::WindowOf(creo, window).refreshes, 1);
    EXPECT_EQ(kitsim::CallsOf("ProWindowRepaint").at(0).args.at("window"), std::to_string(window));

    kitsim::FailCall("ProMdlDisplay", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(m.Display(), Zorv::Error, PRO_TK_GENERAL_ERROR, "Zorv::Mdl::Display");
}

TEST_F(MdlTest, DisplayUsesAnEmptyCurrentWindow) {
    // An open window without a model is filled first. After that the current window is taken, so
    // displaying LID opens another and the count becomes 2.
    const int empty = kitsim::OpenWindow(creo);
    Mdl(part).Display();
    EXPECT_EQ(kitsim::WindowOf(creo, empty).model, part);
    Mdl(kitsim::AddModel(creo, L"LID", PRO_MDL_PART)).Display();
    EXPECT_EQ(kitsim::Windows(creo).size(), 2u);
}

// --------------------------------------------------------------- views ----

TEST_F(MdlTest, ViewMatricesAreTransposedToTheKitLayout) {
    Mdl m(part);
    Zorv::Matrix wanted;
    wanted.RotX(0.5);
    Zorv::Matrix given = wanted;
    // Only the rotation part is doubled. The set has to remove both this factor and the move added
    // below, which leaves the pure rotation `wanted`.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) given.m[i][j] *= 2.0;   // scaled ...
    given.TransAdd(1.0, 2.0, 3.0);                          // ... and moved
    // The argument is changed in place: after the call it holds the normalised matrix. A caller
    // that still needs the scale or the translation has to keep a copy.
    m.ViewMatrixSet(given);
    EXPECT_TRUE(given == wanted) << "the caller's matrix is normalised";
    const kitsim::ModelState state = kitsim::ModelOf(part);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_DOUBLE_EQ(state.viewMatrix[i][j], wanted.m[j][i]) << i << j;
    EXPECT_TRUE(m.ViewMatrixGet(nullptr) == wanted);

    // A kit matrix with its translation in row 3 reads back with it in
    // column 3.
    ProMatrix kit = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {4, 5, 6, 1}};
    // Set through the kit directly, because ViewMatrixSet would remove the translation that this
    // check needs.
    ASSERT_EQ(ProViewMatrixSet(part, nullptr, kit), PRO_TK_NO_ERROR);
    const Zorv::Matrix read = m.ViewMatrixGet(nullptr);
    EXPECT_DOUBLE_EQ(read.m[0][3], 4.0);
    EXPECT_DOUBLE_EQ(read.m[1][3], 5.0);
    EXPECT_DOUBLE_EQ(read.m[2][3], 6.0);
    EXPECT_DOUBLE_EQ(read.m[3][0], 0.0);
}

TEST_F(MdlTest, StoredViewsResetAndRefit) {
    Mdl m(part);
    Zorv::Matrix side;
    side.RotY(1.0);
    m.ViewMatrixSet(side);
    const ProView stored = m.ViewStore(L"SIDE");
    ASSERT_NE(stored, nullptr);
    // The reset acts on the current view, which a null view stands for. The stored view keeps its
    // own matrix, and retrieving it makes that matrix current again.
    m.ViewReset();
    EXPECT_TRUE(m.ViewMatrixGet(nullptr).IsIdent());
    EXPECT_TRUE(m.ViewMatrixGet(stored) == side);
    EXPECT_EQ(m.ViewRetrieve(L"SIDE"), stored);
    EXPECT_TRUE(m.ViewMatrixGet(nullptr) == side);
    EXPECT_THROW_CODE_TEXT(m.ViewRetrieve(L"BACK"), Zorv::Error, PRO_TK_E_NOT_FOUND, "Zorv::Mdl::ViewRetrieve");
    EXPECT_EQ(m.Status(), PRO_TK_E_NOT_FOUND);

    // Gives the current view a translation of 4, 5, 6 so that the refit has something to remove;
    // afterwards X reads 0.
    ProMatrix moved = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {4, 5, 6, 1}};
    ASSERT_EQ(ProViewMatrixSet(part, nullptr, moved), PRO_TK_NO_ERROR);
    m.ViewRefit();
    EXPECT_EQ(kitsim::ModelOf(part).viewRefits, 1);
    EXPECT_DOUBLE_EQ(m.ViewMatrixGet(nullptr).TransGetX(), 0.0);
    EXPECT_EQ(kitsim::CallsOf("ProViewReset").at(0).args.at("view"), "current");
    EXPECT_EQ(kitsim::CallsOf("ProViewRefit").at(0).args.at("view"), "current");
}

// ------------------------------------------------------ display switches ----

struct Switch {
    const char* text;
    const wchar_t* option;
    // A pointer to the member function lets one loop put all five switches through the same cases.
    // It has to be called on an object, as in (m.*sw.call)(true).
    bool (Mdl::*call)(bool);
};
const Switch kSwitches[] = {
    {"Zorv::Mdl::DispModePlane", L"display_planes", &Mdl::DispModePlane},
    {"Zorv::Mdl::DispModePoint", L"display_points", &Mdl::DispModePoint},
    {"Zorv::Mdl::DispModeCsys", L"display_coord_sys", &Mdl::DispModeCsys},
    {"Zorv::Mdl::DispModeAxis", L"display_axes", &Mdl::DispModeAxis},
    {"Zorv::Mdl::DispModeNote", L"display_annotations", &Mdl::DispModeNote},
};

TEST_F(MdlTest, DisplaySwitchesReturnThePreviousState) {
    Mdl m(part);
    m.Display();
    const int window = m.WindowGet();
    struct Case {
        const wchar_t* before;
        bool on;
        bool previous;
        const wchar_t* after;   // null: nothing set
    };
    // "yes" counts as on in whatever case it is written, and "maybe" counts as off. From "Yes"
    // with false the previous state is true and "no" is written; from "no" with false nothing is
    // written.
    const Case cases[] = {
        {L"YES", true, true, nullptr}, {L"yes", true, true, nullptr}, {L"Yes", false, true, L"no"},
        {L"no", true, false, L"yes"},  {L"no", false, false, nullptr}, {L"maybe", true, false, L"yes"},
    };
    for (const Switch& sw : kSwitches) {
        for (const Case& c : cases) {
            kitsim::SetOption(creo, sw.option, {c.before});
            // These counters grow through all cases and switches, so each case compares with the
            // values read just before its call.
            const int invalidations = kitsim::ModelOf(part).displayListInvalidations;
            const int repaints = kitsim::WindowOf(creo, window).repaints;
            kitsim::ClearJournal();
            EXPECT_EQ((m.*sw.call)(c.on), c.previous) << sw.text;
            EXPECT_EQ(kitsim::CallsOf("ProConfigoptGet").at(0).args.at("option"), zorvtk::Narrow(sw.option));
            // One number drives three checks. A case that changes the option, such as "no" with
            // true, must give one set, one invalidation and one repaint; a case that does not must
            // give none of them.
            const int changed = c.after ? 1 : 0;
            EXPECT_EQ(kitsim::CountOf("ProConfigoptSet"), changed) << sw.text;
            // When nothing changes, the option keeps its spelling: "YES" stays "YES" and is not
            // rewritten in lower case.
            EXPECT_EQ(kitsim::Option(creo, sw.option).at(0), c.after ? c.after : c.before);
            EXPECT_EQ(kitsim::ModelOf(part).displayListInvalidations, invalidations + changed);
            EXPECT_EQ(kitsim::WindowOf(creo, window).repaints, repaints + changed);
        }
    }
}

TEST_F(MdlTest, DisplaySwitchFailures) {
    Mdl m(part);
    m.Display();
    const int window = m.WindowGet();
    for (const Switch& sw : kSwitches) {
        // No display list (PRO_TK_NOT_EXIST) counts as done: still repainted.
        kitsim::SetOption(creo, sw.option, {L"no"});
        kitsim::FailCall("ProDisplistInvalidate", PRO_TK_NOT_EXIST);
        const int repaints = kitsim::WindowOf(creo, window).repaints;
        EXPECT_FALSE((m.*sw.call)(true));
        EXPECT_EQ(kitsim::WindowOf(creo, window).repaints, repaints + 1);

        kitsim::FailCall("ProDisplistInvalidate", PRO_TK_GENERAL_ERROR);
        EXPECT_THROW_CODE_TEXT((m.*sw.call)(false), Zorv::Error, PRO_TK_GENERAL_ERROR, sw.text);
        EXPECT_EQ(m.Status(), PRO_TK_GENERAL_ERROR);
        // The count has not moved since the first call: after a failed invalidation the window is
        // not repainted.
        EXPECT_EQ(kitsim::WindowOf(creo, window).repaints, repaints + 1);

        // The call before this one had already written "no" when it failed, and that was not taken
        // back. The option therefore differs from the wanted "yes", the set is attempted and the
        // injected failure is reached.
        kitsim::FailCall("ProConfigoptSet", PRO_TK_BAD_INPUTS);
        EXPECT_THROW_CODE_TEXT((m.*sw.call)(true), Zorv::Error, PRO_TK_BAD_INPUTS, sw.text);
    }
}

TEST_F(MdlTest, DisplaySwitchOfAnOptionNeverSet) {
    Mdl m(part);
    // An option without a value is an error, unlike "maybe", which counts as off.
    EXPECT_THROW_CODE_TEXT(m.DispModeAxis(true), Zorv::Error, PRO_TK_E_NOT_FOUND, "Zorv::Mdl::DispModeAxis");
    EXPECT_EQ(m.Status(), PRO_TK_E_NOT_FOUND);
}

TEST_F(MdlTest, DisplaySwitchOfAModelWithoutWindow) {
    // Nothing to invalidate and nothing to repaint: the switch is made and
    // the previous state answered, no error.
    kitsim::SetOption(creo, L"display_planes", {L"no"});
    Mdl m(part);
    EXPECT_FALSE(m.DispModePlane(true));
    EXPECT_EQ(kitsim::Option(creo, L"display_planes"), std::vector<std::wstring>{L"yes"});
    // The order is fixed: read the option, write it, invalidate, then look for the window. No
    // repaint follows because no window was found.
    EXPECT_EQ(kitsim::CallNames(), (std::vector<std::string>{"ProConfigoptGet", "ProConfigoptSet",
                                                             "ProDisplistInvalidate", "ProMdlWindowGet"}));
    // The status of the window query stays in the object although the call succeeded, so a status
    // other than 0 after a switch does not by itself mean failure.
    EXPECT_EQ(m.Status(), PRO_TK_E_NOT_FOUND);
}

TEST_F(MdlTest, AFailingRepaintIsReportedAfterTheSwitch) {
    kitsim::SetOption(creo, L"display_points", {L"no"});
    kitsim::OpenWindow(creo, part);
    Mdl m(part);
    kitsim::FailCall("ProWindowRepaint", PRO_TK_GENERAL_ERROR);
    // The repaint goes through a window object, so the error names that class and not the switch
    // that was called.
    EXPECT_THROW_CODE_TEXT(m.DispModePoint(true), Zorv::Error, PRO_TK_GENERAL_ERROR, "Zorv::Window::Repaint");
    EXPECT_EQ(kitsim::Option(creo, L"display_points"), std::vector<std::wstring>{L"yes"});
    // A missing window is passed over, but a Creo that does not answer is reported. In both
    // failures here the option has already been changed, so a caller that catches the error must
    // not assume the old state.
    kitsim::FailCall("ProMdlWindowGet", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(m.DispModePoint(false), Zorv::Error, PRO_TK_COMM_ERROR, "Zorv::Mdl::WindowGet");
    EXPECT_EQ(kitsim::Option(creo, L"display_points"), std::vector<std::wstring>{L"no"});
    EXPECT_EQ(m.Status(), PRO_TK_COMM_ERROR);
}

// ---------------------------------------------------------------- units ----

TEST_F(MdlTest, UnitSystemsByCode) {
    Mdl m(part);
    EXPECT_EQ(m.LengthUnitGet(), 11);   // the stand-in's default, mmNs
    struct Case {
        int code;
        const wchar_t* system;
        const wchar_t* length;
    };
    // Codes 15 and 11 have the same length unit, mm, so the code cannot be told from the unit; it
    // has to come from the name of the system.
    const Case cases[] = {
        {12, L"Centimeter Gram Second (CGS)", L"cm"}, {2, L"Foot Pound Second (FPS)", L"ft"},
        {16, L"Inch Pound Second (IPS)", L"in"},      {15, L"millimeter Kilogram Sec (mmKs)", L"mm"},
        {11, L"millimeter Newton Second (mmNs)", L"mm"},
    };
    for (const Case& c : cases) {
        m.LengthUnitSet(c.code);
        EXPECT_EQ(kitsim::ModelOf(part).unitSystem, c.system);
        EXPECT_EQ(kitsim::ModelOf(part).lengthUnit, c.length);
        EXPECT_EQ(m.LengthUnitGet(), c.code);
    }
    const kitsim::Call set = kitsim::CallsOf("ProMdlPrincipalunitsystemSet").at(0);
    EXPECT_EQ(set.args.at("conversion"), "0");
    EXPECT_EQ(set.args.at("flag"), "1");
    EXPECT_EQ(set.args.at("regeneration"), "-1");

    kitsim::SetModelUnits(part, L"meter Kilogram Second (MKS)", L"m");
    // A system without a code is answered with -1 and not with an error.
    EXPECT_EQ(m.LengthUnitGet(), -1);
    // The record holds 31 characters of the 42 of this system's name.
    kitsim::SetModelUnits(part, L"Inch lbm Second (Creo Elements/Pro Stand.)", L"in");
    // The name is compared on its first 31 characters. The next text has exactly these 31 and
    // still matches; the one after it lacks the slash, has 30, and gives -1.
    EXPECT_EQ(m.LengthUnitGet(), 1);
    kitsim::SetModelUnits(part, L"Inch lbm Second (Creo Elements/", L"in");
    EXPECT_EQ(m.LengthUnitGet(), 1);
    kitsim::SetModelUnits(part, L"Inch lbm Second (Creo Elements", L"in");
    EXPECT_EQ(m.LengthUnitGet(), -1);

    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(m.LengthUnitSet(3), Zorv::Error, PRO_TK_GENERAL_ERROR, "Zorv::Mdl::LengthUnitSet");
    // Code 1 can be read but not set: its full name of 42 characters does not fit the record,
    // while code 3 is simply unknown. Both are refused before any request, as the empty journal
    // shows.
    EXPECT_THROW_CODE_TEXT(m.LengthUnitSet(1), Zorv::Error, PRO_TK_LINE_TOO_LONG, "Zorv::Mdl::LengthUnitSet");
    EXPECT_TRUE(kitsim::CallNames().empty());
    kitsim::FailCall("ProMdlPrincipalunitsystemSet", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(m.LengthUnitSet(16), Zorv::Error, PRO_TK_COMM_ERROR, "Zorv::Mdl::LengthUnitSet");
    EXPECT_EQ(m.Status(), PRO_TK_COMM_ERROR);

    kitsim::FailCall("ProMdlPrincipalunitsystemGet", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(m.LengthUnitGet(), Zorv::Error, PRO_TK_GENERAL_ERROR, "Zorv::Mdl::LengthUnitGet");
}

// --------------------------------------------------------------- layers ----

TEST_F(MdlTest, LayersThroughTheModel) {
    Mdl m(part);
    const ProLayer datums = m.LayerCreate(L"DATUMS");
    const ProLayer datums2 = m.LayerCreate(L"DATUMS_2");
    m.LayerCreate(L"NOTES");
    EXPECT_EQ(m.LayerList(".*").size(), 3u);
    EXPECT_EQ(m.LayerList("DATUMS.*").size(), 2u);

    m.LayerItemAdd(&datums, ProModelitem{PRO_FEATURE, 4, part});
    m.LayerItemAdd("DATUMS_2", ProModelitem{PRO_FEATURE, 5, part});
    EXPECT_EQ(kitsim::CallsOf("ProModelitemByNameInit").at(0).args.at("type"), "117");
    const std::vector<kitsim::LayerState> layers = kitsim::Layers(creo, part);
    ASSERT_EQ(layers[0].items.size(), 1u);
    EXPECT_EQ(layers[0].items[0].id, 4);
    ASSERT_EQ(layers[1].items.size(), 1u);
    EXPECT_EQ(layers[1].items[0].id, 5);
    EXPECT_THROW_CODE_TEXT(m.LayerItemAdd("NONE", ProModelitem{PRO_FEATURE, 5, part}), Zorv::Error,
                           PRO_TK_E_NOT_FOUND, "Zorv::Mdl::LayerItemAdd");

    m.LayerDisplaystatus(datums, PRO_LAYER_DISPLAY_HIDDEN);
    EXPECT_EQ(m.LayerDisplaystatus(datums), PRO_LAYER_DISPLAY_HIDDEN);
    EXPECT_EQ(m.LayerDisplaystatus(L"DATUMS"), PRO_LAYER_DISPLAY_HIDDEN);
    EXPECT_EQ(m.LayerDisplaystatus(datums2), PRO_LAYER_DISPLAY_NORMAL);
    for (const wchar_t* pattern : {L"DATUMS.*", L"NONE", L"DAT"})
        EXPECT_THROW_CODE_TEXT(m.LayerDisplaystatus(pattern), Zorv::Error, 0, "layer not found");
    // A plain name is Creo's lookup by name (names are unique), a pattern
    // stops at a second match.
    using Names = std::vector<std::string>;
    kitsim::ClearJournal();
    EXPECT_EQ(m.LayerDisplaystatus(L"DATUMS"), PRO_LAYER_DISPLAY_HIDDEN);
    EXPECT_EQ(kitsim::CallNames(), (Names{"ProModelitemByNameInit", "ProLayerDisplaystatusGet"}));
    kitsim::FailCall("ProModelitemByNameInit", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(m.LayerDisplaystatus(L"DATUMS"), zorvtk::Error, PRO_TK_GENERAL_ERROR, "zorvtk::LayerByName");
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(m.LayerDisplaystatus(L"DATUMS.*"), Zorv::Error, 0, "layer not found");
    EXPECT_EQ(kitsim::CallNames(), (Names{"ProMdlLayerVisit", "ProModelitemNameGet", "ProModelitemNameGet"}));

    m.LayerDisplaystatus("DATUMS.*", PRO_LAYER_DISPLAY_BLANK);
    EXPECT_EQ(m.LayerDisplaystatus(datums), PRO_LAYER_DISPLAY_BLANK);
    EXPECT_EQ(m.LayerDisplaystatus(datums2), PRO_LAYER_DISPLAY_BLANK);
    EXPECT_EQ(m.LayerDisplaystatus(L"NOTES"), PRO_LAYER_DISPLAY_NORMAL);
    m.LayerDisplaystatus("NONE", PRO_LAYER_DISPLAY_BLANK);   // nothing found: nothing happens

    bool thrown = false;
    try {
        m.LayerDisplaystatus(L"[");
    } catch (const zorvtk::Error& e) {
        thrown = true;
        EXPECT_EQ(e.code, -1);
    }
    EXPECT_TRUE(thrown);
}

// ------------------------------------------------------- version stamps ----

TEST_F(MdlTest, VersionStampChangesWithTheModel) {
    Mdl m(part);
    // With a null buffer the call only answers the length, without the terminator, so the buffer
    // has to hold one character more.
    const int n = m.VerstampStringGet(nullptr);
    ASSERT_GT(n, 0);
    // Filled with 'x' so that strlen can give n only if the call wrote the terminator itself.
    std::vector<char> stamp(static_cast<std::size_t>(n) + 1, 'x');
    EXPECT_EQ(m.VerstampStringGet(stamp.data()), n);
    EXPECT_EQ(std::strlen(stamp.data()), static_cast<std::size_t>(n));
    EXPECT_TRUE(m.VerstampEqual(stamp.data()));
    EXPECT_EQ(kitsim::CountOf("ProVerstampStringFree"), 2);
    // Each of the two text queries frees one stamp. VerstampEqual frees two, the model's and the
    // one made from the text, which gives 4.
    EXPECT_EQ(kitsim::CountOf("ProVerstampFree"), 4);

    m.Rename("LID");   // a change
    // The old text is still a valid stamp, so this is a plain false; a text that is no stamp, or
    // null, throws instead.
    EXPECT_FALSE(m.VerstampEqual(stamp.data()));
    EXPECT_THROW_CODE_TEXT(m.VerstampEqual("no stamp"), Zorv::Error, PRO_TK_BAD_INPUTS,
                           "Zorv::Mdl::VerstampEqual");
    EXPECT_THROW_CODE_TEXT(m.VerstampEqual(nullptr), Zorv::Error, PRO_TK_BAD_INPUTS,
                           "Zorv::Mdl::VerstampEqual");
}

TEST_F(MdlTest, VersionStampFailuresFreeWhatWasHandedOut) {
    Mdl m(part);
    struct Case {
        const char* call;
        std::function<void()> run;
        const char* text;
    };
    // Each operation fails once at its first and once at its second request. The later failure
    // matters most: by then the model's stamp has been handed out and has to be freed.
    const std::vector<Case> cases = {
        {"ProMdlVerstampGet", [&] { m.VerstampStringGet(nullptr); }, "Zorv::Mdl::VerstampStringGet"},
        {"ProVerstampStringGet", [&] { m.VerstampStringGet(nullptr); }, "Zorv::Mdl::VerstampStringGet"},
        {"ProMdlVerstampGet", [&] { m.VerstampEqual("VS-1"); }, "Zorv::Mdl::VerstampEqual"},
        {"ProStringVerstampGet", [&] { m.VerstampEqual("VS-1"); }, "Zorv::Mdl::VerstampEqual"},
    };
    for (const Case& c : cases) {
        kitsim::FailCall(c.call, PRO_TK_GENERAL_ERROR);
        EXPECT_THROW_CODE_TEXT(c.run(), Zorv::Error, PRO_TK_GENERAL_ERROR, c.text);
        EXPECT_EQ(m.Status(), PRO_TK_GENERAL_ERROR) << c.call;
        // Nothing may be left allocated after the error, whichever of the requests failed.
        EXPECT_EQ(kitsim::LiveAllocations(), 0) << c.call;
    }
}

TEST_F(MdlTest, AFailingFreeOfTheStampTextStillFreesTheStamp) {
    Mdl m(part);
    kitsim::FailCall("ProVerstampStringFree", PRO_TK_GENERAL_ERROR);
    // The refused free is reported although the text itself was read successfully.
    EXPECT_THROW_CODE_TEXT(m.VerstampStringGet(nullptr), Zorv::Error, PRO_TK_GENERAL_ERROR,
                           "Zorv::Mdl::VerstampStringGet");
    // Both frees get the address; the text the kit refused to free is
    // freed again on the way out.
    EXPECT_EQ(kitsim::CallNames(),
              (std::vector<std::string>{"ProMdlVerstampGet", "ProVerstampStringGet", "ProVerstampStringFree",
                                        "ProVerstampFree", "ProVerstampStringFree"}));
    EXPECT_EQ(kitsim::LiveAllocations(), 0);
}

// ------------------------------------------------------ the working folder --

TEST_F(MdlFileTest, WorkingFolderIsARealFolder) {
    ProPath current = {};
    ASSERT_EQ(ProDirectoryCurrentGet(current), PRO_TK_NO_ERROR);
    // The kit's current folder ends with a separator, so the expected path is given one as well.
    EXPECT_EQ(fs::path(current), folder / "");

    fs::create_directories(folder / "sub");
    EXPECT_EQ(ProDirectoryChange(L"sub"), PRO_TK_NO_ERROR);   // from the current one
    ASSERT_EQ(ProDirectoryCurrentGet(current), PRO_TK_NO_ERROR);
    EXPECT_EQ(fs::path(current), folder / "sub" / "");
    EXPECT_EQ(ProDirectoryChange(L"missing"), PRO_TK_INVALID_DIR);
    // A change to a missing folder leaves the working folder where it was. This helper's path has
    // no trailing separator, unlike the one read through the kit.
    EXPECT_EQ(fs::path(kitsim::WorkingFolder(creo)), folder / "sub");
    EXPECT_EQ(ProDirectoryChange(nullptr), PRO_TK_BAD_INPUTS);

    // Saves go to the working folder of the moment.
    Mdl(part).Save();
    EXPECT_TRUE(fs::is_regular_file(folder / "sub" / "box.prt"));
    // A session that does not answer gives an error even for the folder that was read successfully
    // before.
    kitsim::SetAnswering(creo, false);
    EXPECT_EQ(ProDirectoryCurrentGet(current), PRO_TK_COMM_ERROR);
}

TEST_F(MdlFileTest, ModelFilesKeepTheGeometryAndOtherModelsItems) {
    const ProMdl generic = kitsim::AddModel(creo, L"BOLT", PRO_MDL_PART);
    // The file has to record this link to another model, which stays in the session while the part
    // is erased and loaded again.
    kitsim::SetModelGeneric(part, generic);
    const ProSurface plane = kitsim::AddSurface(part, 34, {{0, 1, 0}}, {{1, 2, 3}}, 12);
    kitsim::AddEdge(kitsim::AddContour(plane, 1), 2);
    kitsim::AddQuilt(part, 12);
    kitsim::AddNote(part);
    const ProLayer layer = kitsim::AddLayer(creo, part, L"PARTS");
    Mdl m(part);
    // This item belongs to the generic and not to the saved part, so after the load its owner has
    // to be the same handle as before and not the new handle of the part.
    m.LayerItemAdd(&layer, ProModelitem{PRO_FEATURE, 1, generic});
    m.Save();
    m.Erase();
    m.Load("box", PRO_MDL_PART, false);

    EXPECT_TRUE(m.IsInstance());
    const ProMdl loaded = m.HandleGet();
    EXPECT_EQ(kitsim::ModelOf(loaded).generic, generic);
    EXPECT_EQ(kitsim::Layers(creo, loaded).at(0).items.at(0).owner, generic);
    int planes = 0;
    // The kit takes a plain function pointer, so the lambda may capture nothing and reaches the
    // counter through the data argument.
    const auto countPlanes = [](ProSurface surface, KitStatus, void* data) -> KitStatus {
        int type = 0;
        // 34 is the type given to AddSurface above. Returning PRO_TK_NO_ERROR for other surfaces
        // too keeps the visit going to the end.
        if (ProSurfaceTypeGet(surface, &type) == PRO_TK_NO_ERROR && type == 34) ++*static_cast<int*>(data);
        return PRO_TK_NO_ERROR;
    };
    EXPECT_EQ(ProSolidSurfaceVisit(loaded, countPlanes, nullptr, &planes), PRO_TK_NO_ERROR);
    EXPECT_EQ(planes, 1);
}

}  // namespace
