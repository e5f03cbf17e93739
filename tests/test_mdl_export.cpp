// The exported model handle against the simulated Creo: its life cycle,
// the length guards of its exports, the model operations it forwards, view
// matrices by name and the outline box.
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "plov2p.h"
#include "support.h"

namespace fs = std::filesystem;
using Zorv::plov2pMdl;

namespace {

// These traits show that the copy operations can be called, not that they copy well. That each
// copy has an object of its own is checked at run time by CopiesOwnTheirModelObject.
static_assert(std::is_copy_constructible<plov2pMdl>::value && std::is_copy_assignable<plov2pMdl>::value,
              "model handles are copied");
// The handle has room for a single pointer. A second data member, or a virtual function beside
// that pointer, changes the size and stops the build here.
static_assert(sizeof(plov2pMdl) == sizeof(void*), "one pointer wide");

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

// A client attached to a running Creo (with the datum display options
// set), with a working folder of its own under the current folder.
class MdlExport : public testsupport::SimTest {
protected:
    // The order matters. The options go into the spec before the session is made from it, the
    // folder exists before the session is pointed at it, and the journal is cleared last, so that
    // tests which expect an empty journal do not see the requests of the set-up.
    void SetUp() override {
        SimTest::SetUp();
        kitsim::SessionSpec desc;
        desc.options[L"display_planes"] = {L"no"};
        creo = testsupport::AttachClient(desc);
        // Each test gets a folder named after itself, such as mdlx_ViewMatrixByName, so tests do
        // not meet each other's files. Removing it first clears what a broken-off run may have
        // left, which would otherwise make the checks for a saved box.prt pass by accident.
        folder = fs::current_path() /
                 (std::string("mdlx_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        kitsim::SetWorkingFolder(creo, folder.wstring());
        kitsim::ClearJournal();
    }
    void TearDown() override {
        // The overload with an error code reports a folder that cannot be removed without
        // throwing, so the base class is still torn down afterwards.
        std::error_code ec;
        fs::remove_all(folder, ec);
        SimTest::TearDown();
    }

    // The session's number as AttachClient returned it. The kitsim functions take it to look into
    // the session directly, past the handle under test.
    int creo = 0;
    fs::path folder;
};

// A matrix from its rows (our layout: translation in column 3).
Zorv::Matrix Rows(const double (&rows)[4][4]) { return Zorv::Matrix(rows); }

// Taking the wanted values as a reference to a 4 by 4 array lets a test pass a braced list in
// place. The checks do not stop at the first difference, and each failure names its row and
// column. The small tolerance leaves room for rounding in computed matrices.
void ExpectMatrix(const Zorv::Matrix& got, const double (&want)[4][4]) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(got.m[i][j], want[i][j], 1e-12) << i << "," << j;
}

}  // namespace

// ------------------------------------------------------------ life cycle --

TEST_F(MdlExport, CopiesOwnTheirModelObject) {
    // A copy outlives its source.
    std::unique_ptr<plov2pMdl> copy;
    {
        // The source is destroyed at the end of this block, before the copy is read. A copy that
        // had merely taken over the pointer would then read a destroyed object.
        plov2pMdl source;
        source.Create("BOX", Zorv::PLOV2P_MDL_PART);
        copy = std::make_unique<plov2pMdl>(source);
    }
    EXPECT_STREQ(copy->NameGet(), "BOX");
    EXPECT_EQ(copy->TypeGet(), Zorv::PLOV2P_MDL_PART);

    // Assigning a handle to itself changes nothing.
    plov2pMdl& alias = *copy;
    // An assignment that destroyed its own object before copying from the other side would lose
    // the name here, since both sides are the same handle. The address check shows that the
    // operator returns its left side.
    EXPECT_EQ(&(*copy = alias), copy.get());
    EXPECT_STREQ(copy->NameGet(), "BOX");

    // Copies made by construction and by assignment are independent of the
    // handle they came from.
    plov2pMdl detached;
    // Name and type can be set on a handle without any model behind them. This gives a handle with
    // contents to copy but nothing in session, as the IsLoaded check at the end confirms.
    detached.NameSet("ONE");
    detached.TypeSet(Zorv::PLOV2P_MDL_PART);
    plov2pMdl constructed(detached);
    plov2pMdl assigned;
    EXPECT_EQ(&(assigned = detached), &assigned);
    // Both copies are changed before any name is read. If one of them still shared its object with
    // detached, detached would answer TWO or THREE instead of ONE.
    constructed.NameSet("TWO");
    assigned.Create("THREE", Zorv::PLOV2P_MDL_PART);
    EXPECT_STREQ(detached.NameGet(), "ONE");
    EXPECT_STREQ(constructed.NameGet(), "TWO");
    EXPECT_STREQ(assigned.NameGet(), "THREE");
    EXPECT_FALSE(detached.IsLoaded()) << "no model ONE in session";

    // Two handles on one model: erasing through one leaves the other
    // holding the gone model, which Creo then refuses.
    plov2pMdl other(*copy);
    // The two refusals come from different places. The handle that erased is empty afterwards and
    // is refused with PRO_TK_EMPTY. The other one still holds its pointer, gets past that check,
    // and is refused with PRO_TK_INVALID_PTR. An erase therefore does not reach the other handles
    // on the same model.
    copy->Erase();
    EXPECT_THROW_CODE_TEXT(copy->Save(), Zorv::Error, PRO_TK_EMPTY, "Zorv::Mdl::Save");
    EXPECT_THROW_CODE_TEXT(other.Save(), Zorv::Error, PRO_TK_INVALID_PTR, "Zorv::Mdl::Save");
}

// ---------------------------------------------------------- length guards --

TEST_F(MdlExport, TextsOverTheirLimitAreRefusedBeforeAnyRequest) {
    // One guarded export per row. The limit is the longest text accepted, so each row is tried
    // with limit + 1 and with exactly limit characters. The request and argument names tell where
    // the accepted text must turn up in the journal.
    struct Case {
        const char* what;
        std::size_t limit;
        const char* request;   // what an accepted text is passed on to
        const char* arg;       // ... and its journaled argument
        // The handle is a parameter and not captured, so every row can run on a fresh model.
        std::function<void(plov2pMdl&, const char*)> call;
        const char* text;      // of the refusal
    };
    const std::vector<Case> cases = {
        {"Create", 31, "ProSolidCreate", "name",
         [](plov2pMdl& m, const char* t) { m.Create(t, Zorv::PLOV2P_MDL_PART); }, "Zorv::plov2pMdl::Create"},
        {"Copy", 31, "ProMdlCopy", "name", [](plov2pMdl& m, const char* t) { m.Copy(t); }, "Zorv::plov2pMdl::Copy"},
        {"Backup", 259, "ProMdlBackup", "folder", [](plov2pMdl& m, const char* t) { m.Backup(t); },
         "Zorv::plov2pMdl::Backup"},
        {"Rename", 31, "ProMdlRename", "name", [](plov2pMdl& m, const char* t) { m.Rename(t); },
         "Zorv::plov2pMdl::Rename"},
        {"Load", 259, "ProMdlLoad", "file",
         [](plov2pMdl& m, const char* t) { m.Load(t, Zorv::PLOV2P_MDL_PART, false); }, "Zorv::plov2pMdl::Load"},
        {"ViewStore", 31, "ProViewStore", "name", [](plov2pMdl& m, const char* t) { m.ViewStore(t); },
         "Zorv::plov2pMdl::ViewStore"},
        {"ViewRetrieve", 31, "ProViewRetrieve", "name", [](plov2pMdl& m, const char* t) { m.ViewRetrieve(t); },
         "Zorv::plov2pMdl::ViewRetrieve"},
        {"ViewMatrixGet", 31, "ProViewNameToView", "name", [](plov2pMdl& m, const char* t) { m.ViewMatrixGet(t); },
         "Zorv::plov2pMdl::ViewMatrixGet"},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plov2pMdl m;
        // Models of earlier rows stay in the session, and Create refuses a name already in use for
        // the type. The counter keeps the names apart, from BOX1 for the Create row to BOX8 for
        // ViewMatrixGet.
        m.Create(("BOX" + std::to_string(++made)).c_str(), Zorv::PLOV2P_MDL_PART);

        // Cleared after the preparing Create. Otherwise its ProSolidCreate would spoil the check
        // for an empty journal, and the Create row would count two requests instead of one.
        kitsim::ClearJournal();
        // One character too many: 32 for a limit of 31, 260 for a limit of 259. The letter differs
        // from the one used at the limit, so the two lookups after the loop can tell the refused
        // name from the accepted one.
        const std::string over = Repeat('o', c.limit + 1);
        EXPECT_THROW_CODE_TEXT(c.call(m, over.c_str()), Zorv::Error, PRO_TK_LINE_TOO_LONG, c.text);
        EXPECT_TRUE(kitsim::CallNames().empty()) << "nothing asked of Creo";

        // At the limit the text is passed on whole (Creo may refuse it for
        // reasons of its own: no such view, file or folder).
        const std::string at = Repeat('a', c.limit);
        try {
            // Both outcomes are fine here, success or a refusal by Creo. What must not happen is a
            // refusal for length, which would mean that the guard is off by one.
            c.call(m, at.c_str());
        } catch (const Zorv::Error& e) {
            EXPECT_NE(e.code, PRO_TK_LINE_TOO_LONG) << e.text;
        }
        const std::vector<kitsim::Call> calls = kitsim::CallsOf(c.request);
        // The journal still covers the refused call as well, so a count of one shows that the long
        // text never got through and that the accepted one was sent once. The count must hold
        // before calls[0] is read, hence the ASSERT.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].args.at(c.arg), at);
    }
    // Nothing was created by the refused Create.
    EXPECT_EQ(kitsim::FindModelByName(creo, L"OOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOO", PRO_MDL_PART), nullptr);
    // This lookup succeeds for an accepted name, which shows that the null result above means a
    // missing model and not a lookup that finds nothing at all.
    EXPECT_NE(kitsim::FindModelByName(creo, std::wstring(31, L'a'), PRO_MDL_PART), nullptr);
}

// A cut name would later load another model: over 31 characters is
// refused and the name stays as it was.
TEST_F(MdlExport, NameSetRefusesANameOver31Characters) {
    // 26 letters, 10 digits and 4 letters. No character is repeated, so a name cut at any place
    // would be seen. The first 31 characters end with the digit 4.
    const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd";
    plov2pMdl m;
    m.NameSet("BOX");
    EXPECT_THROW_CODE_TEXT(m.NameSet(forty.c_str()), Zorv::Error, PRO_TK_LINE_TOO_LONG, "Zorv::plov2pMdl::NameSet");
    EXPECT_THROW_CODE_TEXT(m.NameSet(forty.substr(0, 32).c_str()), Zorv::Error, PRO_TK_LINE_TOO_LONG,
                           "Zorv::plov2pMdl::NameSet");
    // After refusals at 40 and at 32 characters the old name is still whole, so the length has to
    // be checked before anything is written to the handle.
    EXPECT_STREQ(m.NameGet(), "BOX");
    m.NameSet(forty.substr(0, 31).c_str());
    EXPECT_STREQ(m.NameGet(), forty.substr(0, 31).c_str());
    // Setting and reading the name of a handle without a model are both answered by the handle
    // itself; neither leaves a request in the journal.
    EXPECT_TRUE(kitsim::CallNames().empty());

    // A null name is the empty name: no model is named.
    plov2pMdl none;
    // The null pointer is accepted without an error. The refusal comes later from NameGet, with
    // the same PRO_TK_EMPTY that a handle never given a name would get.
    none.NameSet(nullptr);
    EXPECT_THROW_CODE_TEXT(none.NameGet(), Zorv::Error, PRO_TK_EMPTY, "Zorv::Mdl::NameGet");
}

// -------------------------------------------------------- model operations --

TEST_F(MdlExport, CreateSaveEraseLoadAndTheModelData) {
    plov2pMdl part;
    // Create returns the handle it was called on, not a copy, so calls can be chained.
    EXPECT_EQ(&part.Create("BOX", Zorv::PLOV2P_MDL_PART), &part);
    plov2pMdl assembly;
    assembly.Create("STATION", Zorv::PLOV2P_MDL_ASSEMBLY);
    EXPECT_TRUE(assembly.IsAsm());
    EXPECT_FALSE(part.IsAsm());
    EXPECT_EQ(assembly.TypeGet(), Zorv::PLOV2P_MDL_ASSEMBLY);
    EXPECT_EQ(part.LengthUnitGet(), Zorv::PLOV2P_UNIT_MMNS);
    // A model that was just created counts as modified until its first save; the same check
    // answers false after Save below.
    EXPECT_TRUE(part.ModificationVerify());

    // A name the session holds for the type is Creo's refusal.
    plov2pMdl again;
    // The name differs from BOX in case alone, so names are compared without regard to case. The
    // error carries the inner name Zorv::Solid::Create, while a refusal by the length guard would
    // carry Zorv::plov2pMdl::Create.
    EXPECT_THROW_CODE_TEXT(again.Create("box", Zorv::PLOV2P_MDL_PART), Zorv::Error, PRO_TK_E_IN_USE,
                           "Zorv::Solid::Create");

    Zorv::plov2pMdldata data = part.DataGet();
    EXPECT_STREQ(data.name, "BOX");
    EXPECT_STREQ(data.type, "PRT");
    EXPECT_STREQ(data.path, "") << "never saved";
    EXPECT_STREQ(data.device, "");
    EXPECT_STREQ(data.host, "");
    EXPECT_EQ(data.number1, 0);
    EXPECT_EQ(data.number2, 0) << "no subtype";

    part.Save();
    // The file name is in lower case although the model is called BOX, which matters on file
    // systems that tell the two apart.
    EXPECT_TRUE(fs::exists(folder / "box.prt"));
    EXPECT_FALSE(part.ModificationVerify());
    data = part.DataGet();
    EXPECT_EQ(data.number1, 1) << "one save";
    // The subtype is changed directly in the simulated session, past the handle. The next DataGet
    // must show it, so the data is asked for anew and not kept from the earlier call.
    kitsim::SetModelSubtype(kitsim::FindModelByName(creo, L"BOX", PRO_MDL_PART), 6);
    EXPECT_EQ(part.DataGet().number2, 6) << "the subtype";
    // The folder of the file, with a trailing separator.
    const fs::path saved(data.path);
    // A path that ends in a separator has an empty last part, which is how the trailing separator
    // is tested. Its parent_path is the folder without the separator, and fs::equivalent compares
    // the folders themselves, so different spellings of one folder do not matter.
    EXPECT_TRUE(saved.filename().empty()) << data.path;
    EXPECT_TRUE(fs::equivalent(saved.parent_path(), folder)) << data.path;

    // Erase takes the model out of the session but leaves box.prt in the working folder. The loads
    // below depend on that file.
    part.Erase();
    EXPECT_EQ(kitsim::FindModelByName(creo, L"BOX", PRO_MDL_PART), nullptr);

    // Both load forms bring the saved model back.
    plov2pMdl loaded;
    EXPECT_EQ(&loaded.Load("box", Zorv::PLOV2P_MDL_PART, false), &loaded);
    EXPECT_STREQ(loaded.NameGet(), "BOX");
    EXPECT_FALSE(loaded.ModificationVerify());
    loaded.Erase();

    plov2pMdl named;
    // The second form of Load takes name and type from the handle, so both have to be set before
    // it. The request carries the name as it was set, "box", while NameGet afterwards gives the
    // loaded model's own name, BOX.
    named.NameSet("box");
    named.TypeSet(Zorv::PLOV2P_MDL_PART);
    EXPECT_FALSE(named.IsLoaded());
    named.Load(true);
    EXPECT_STREQ(named.NameGet(), "BOX");
    EXPECT_EQ(kitsim::CallsOf("ProMdlLoad").back().args.at("file"), "box");

    // A copy under a new name, and a backup into another folder.
    named.Copy("BOX_COPY");
    EXPECT_NE(kitsim::FindModelByName(creo, L"BOX_COPY", PRO_MDL_PART), nullptr);
    // The target folder is made before the backup is asked for. The file in it keeps the model's
    // own name.
    const fs::path backups = folder / "backups";
    fs::create_directories(backups);
    named.Backup(backups.string().c_str());
    EXPECT_TRUE(fs::exists(backups / "box.prt"));
}

TEST_F(MdlExport, PropertiesAndDisplayAreForwarded) {
    plov2pMdl m;
    m.Create("BOX", Zorv::PLOV2P_MDL_PART);
    EXPECT_EQ(m.SubtypeGet(), Zorv::PLOV2P_MDLSUBTYPE_NONE);
    EXPECT_FALSE(m.IsMfg());
    EXPECT_FALSE(m.IsInstance());
    EXPECT_FALSE(m.IsFlexible());

    m.LengthUnitSet(Zorv::PLOV2P_UNIT_IPS);
    EXPECT_EQ(m.LengthUnitGet(), Zorv::PLOV2P_UNIT_IPS);
    // Type and value are set in one call but read by two. 0.25 has an exact binary form, so the
    // comparison does not depend on rounding.
    m.AccuracySet(Zorv::PLOV2P_ACCURACY_ABSOLUTE, 0.25);
    EXPECT_EQ(m.AccuracyTypeGet(), Zorv::PLOV2P_ACCURACY_ABSOLUTE);
    EXPECT_DOUBLE_EQ(m.AccuracyGet(), 0.25);
    m.Regenerate();
    // A count of exactly one also shows that setting the unit and the accuracy did not regenerate
    // the part on their own.
    EXPECT_EQ(kitsim::SolidOf(kitsim::FindModelByName(creo, L"BOX", PRO_MDL_PART)).regenerations, 1);

    // With a null buffer the call just gives the length. The buffer gets one character more for
    // the terminator, and it is filled with x so that a terminator left out would not be hidden by
    // zeros already there.
    const int n = m.VerstampStringGet(nullptr);
    std::vector<char> stamp(static_cast<std::size_t>(n) + 1, 'x');
    EXPECT_EQ(m.VerstampStringGet(stamp.data()), n);
    EXPECT_TRUE(m.VerstampEqual(stamp.data()));
    m.Rename("BLOCK");
    EXPECT_FALSE(m.VerstampEqual(stamp.data())) << "a rename is a change";
    EXPECT_STREQ(m.NameGet(), "BLOCK");

    m.Display();
    const int window = m.WindowGet();
    EXPECT_EQ(window, kitsim::CurrentWindow(creo));
    m.Repaint();
    m.Refresh();
    m.TreetoolRefresh();
    // The counters belong to the window that WindowGet named. One each means that Display and
    // TreetoolRefresh do not add a repaint or a refresh of their own.
    EXPECT_EQ(kitsim::WindowOf(creo, window).repaints, 1);
    EXPECT_EQ(kitsim::WindowOf(creo, window).refreshes, 1);
    // The call returns the setting it replaces, not the new one. SetUp started the session with
    // "no", so the answer is false, while the option itself reads "yes" afterwards.
    EXPECT_FALSE(m.DispModePlane(true)) << "the option read \"no\"";
    EXPECT_EQ(kitsim::Option(creo, L"display_planes"), std::vector<std::wstring>{L"yes"});
}

TEST_F(MdlExport, EveryModelOperationWithoutAModelRefusesWithTheInnerName) {
    struct Case {
        const char* text;
        std::function<void(plov2pMdl&)> call;
    };
    // A real buffer for the VerstampStringGet row, because a null one is a valid way to ask for
    // the length. It is captured by reference and has to outlive the rows.
    char buffer[64] = {};
    // The arguments are short and well formed, so the missing model is the one reason left to
    // refuse. ViewMatrixGet appears twice because an empty name and a given name take different
    // paths. OutlineCompute is the row whose error bears the exported class's name.
    const std::vector<Case> cases = {
        {"Zorv::Mdl::TypeGet", [](plov2pMdl& m) { m.TypeGet(); }},
        {"Zorv::Mdl::NameGet", [](plov2pMdl& m) { m.NameGet(); }},
        {"Zorv::Mdl::SubtypeGet", [](plov2pMdl& m) { m.SubtypeGet(); }},
        {"Zorv::Mdl::DataGet", [](plov2pMdl& m) { m.DataGet(); }},
        {"Zorv::Mdl::Rename", [](plov2pMdl& m) { m.Rename("NEW"); }},
        {"Zorv::Mdl::Save", [](plov2pMdl& m) { m.Save(); }},
        {"Zorv::Mdl::Backup", [](plov2pMdl& m) { m.Backup("backups"); }},
        {"Zorv::Mdl::Copy", [](plov2pMdl& m) { m.Copy("NEW"); }},
        {"Zorv::Mdl::Erase", [](plov2pMdl& m) { m.Erase(); }},
        {"Zorv::Mdl::EraseAll", [](plov2pMdl& m) { m.EraseAll(); }},
        {"Zorv::Solid::AccuracySet", [](plov2pMdl& m) { m.AccuracySet(Zorv::PLOV2P_ACCURACY_RELATIVE, 0.1); }},
        {"Zorv::Solid::AccuracyGet", [](plov2pMdl& m) { m.AccuracyGet(); }},
        {"Zorv::Solid::AccuracyTypeGet", [](plov2pMdl& m) { m.AccuracyTypeGet(); }},
        {"Zorv::Mdl::LengthUnitSet", [](plov2pMdl& m) { m.LengthUnitSet(Zorv::PLOV2P_UNIT_IPS); }},
        {"Zorv::Mdl::LengthUnitGet", [](plov2pMdl& m) { m.LengthUnitGet(); }},
        {"Zorv::Mdl::VerstampStringGet", [&buffer](plov2pMdl& m) { m.VerstampStringGet(buffer); }},
        {"Zorv::Mdl::VerstampEqual", [](plov2pMdl& m) { m.VerstampEqual("VS-1"); }},
        {"Zorv::Solid::Regenerate", [](plov2pMdl& m) { m.Regenerate(); }},
        {"Zorv::Mdl::WindowGet", [](plov2pMdl& m) { m.WindowGet(); }},
        {"Zorv::Mdl::Repaint", [](plov2pMdl& m) { m.Repaint(); }},
        {"Zorv::Mdl::Refresh", [](plov2pMdl& m) { m.Refresh(); }},
        {"Zorv::Mdl::TreetoolRefresh", [](plov2pMdl& m) { m.TreetoolRefresh(); }},
        {"Zorv::Mdl::DispModePlane", [](plov2pMdl& m) { m.DispModePlane(true); }},
        {"Zorv::Mdl::DispModePoint", [](plov2pMdl& m) { m.DispModePoint(true); }},
        {"Zorv::Mdl::DispModeCsys", [](plov2pMdl& m) { m.DispModeCsys(true); }},
        {"Zorv::Mdl::DispModeAxis", [](plov2pMdl& m) { m.DispModeAxis(true); }},
        {"Zorv::Mdl::DispModeNote", [](plov2pMdl& m) { m.DispModeNote(true); }},
        {"Zorv::Mdl::ViewRetrieve", [](plov2pMdl& m) { m.ViewRetrieve("TOP"); }},
        {"Zorv::Mdl::ViewStore", [](plov2pMdl& m) { m.ViewStore("TOP"); }},
        {"Zorv::Mdl::ViewReset", [](plov2pMdl& m) { m.ViewReset(); }},
        {"Zorv::Mdl::ViewRefit", [](plov2pMdl& m) { m.ViewRefit(); }},
        {"Zorv::Mdl::ViewMatrixGet", [](plov2pMdl& m) { m.ViewMatrixGet(""); }},
        {"Zorv::Mdl::ViewMatrixGet", [](plov2pMdl& m) { m.ViewMatrixGet("TOP"); }},
        {"Zorv::Mdl::ViewMatrixSet", [](plov2pMdl& m) { m.ViewMatrixSet(Zorv::Matrix()); }},
        {"Zorv::plov2pMdl::OutlineCompute", [](plov2pMdl& m) { m.OutlineCompute(Zorv::Matrix()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        plov2pMdl m;
        kitsim::ClearJournal();
        EXPECT_THROW_CODE_TEXT(c.call(m), Zorv::Error, PRO_TK_EMPTY, c.text);
        EXPECT_TRUE(kitsim::CallNames().empty()) << "nothing asked of Creo";
    }
    // Without a model these answer without asking.
    plov2pMdl m;
    // False means here that there is nothing to ask about. A caller cannot tell this answer from
    // that of a saved model.
    EXPECT_FALSE(m.ModificationVerify());
    EXPECT_NO_THROW(m.Display());
    EXPECT_TRUE(kitsim::CallNames().empty());
}

// ------------------------------------------------------------------ views --

TEST_F(MdlExport, ViewMatrixByName) {
    plov2pMdl m;
    m.Create("BOX", Zorv::PLOV2P_MDL_PART);
    // Two quarter turns, about z and about x: top takes (x, y, z) to (-y, x, z), side takes it to
    // (x, -z, y). Neither scales nor moves, so ViewMatrixSet's normalising leaves them unchanged
    // and they can be compared directly.
    const double top[4][4] = {{0, -1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    const double side[4][4] = {{1, 0, 0, 0}, {0, 0, -1, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}};
    m.ViewMatrixSet(Rows(top));
    m.ViewStore("TOP");
    // Setting another orientation after the store makes the current view and the stored one
    // differ, so the checks below can tell which of them was read.
    m.ViewMatrixSet(Rows(side));

    // The empty name is the current orientation, without a lookup.
    kitsim::ClearJournal();
    ExpectMatrix(m.ViewMatrixGet(""), side);
    ExpectMatrix(m.ViewMatrixGet(nullptr), side);
    EXPECT_EQ(kitsim::CallNames(), (std::vector<std::string>{"ProViewMatrixGet", "ProViewMatrixGet"}));
    EXPECT_EQ(kitsim::CallsOf("ProViewMatrixGet").at(0).args.at("view"), "current");

    // A stored view by its name (compared without regard to case).
    kitsim::ClearJournal();
    ExpectMatrix(m.ViewMatrixGet("top"), top);
    EXPECT_EQ(kitsim::CallNames(), (std::vector<std::string>{"ProViewNameToView", "ProViewMatrixGet"}));
    EXPECT_EQ(kitsim::CallsOf("ProViewMatrixGet").at(0).args.at("view"), "stored");

    // A name without a view, and a failing lookup.
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(m.ViewMatrixGet("FRONT"), Zorv::Error, PRO_TK_E_NOT_FOUND,
                           "Zorv::plov2pMdl::ViewMatrixGet");
    // TOP does exist, so this error can come from the failed lookup alone. Its code is passed on
    // as it is and not turned into PRO_TK_E_NOT_FOUND.
    kitsim::FailCall("ProViewNameToView", PRO_TK_E_DEADLOCK);
    EXPECT_THROW_CODE_TEXT(m.ViewMatrixGet("TOP"), Zorv::Error, PRO_TK_E_DEADLOCK,
                           "Zorv::plov2pMdl::ViewMatrixGet");
    // Covers both failures above: when the lookup gives no view, no matrix is read, and the
    // current orientation is not returned in its place.
    EXPECT_EQ(kitsim::CountOf("ProViewMatrixGet"), 0);

    // Retrieving the stored view makes it current; reset and refit act on
    // the current orientation.
    m.ViewRetrieve("TOP");
    // The current orientation was side until now, so reading top shows that the retrieve took
    // effect.
    ExpectMatrix(m.ViewMatrixGet(""), top);
    m.ViewReset();
    ExpectMatrix(m.ViewMatrixGet(""), {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});
    m.ViewRefit();
    EXPECT_EQ(kitsim::ModelOf(kitsim::FindModelByName(creo, L"BOX", PRO_MDL_PART)).viewRefits, 1);
}

TEST_F(MdlExport, ViewMatrixSetNormalisesACopyOfTheHostsMatrix) {
    plov2pMdl m;
    m.Create("BOX", Zorv::PLOV2P_MDL_PART);
    // Each axis has length 2 and the translation is (5, 6, 7). Normalising gives axes of length 2
    // / 2 = 1 and drops the translation, which leaves the identity. The caller's matrix is
    // compared first and must still hold its 2s and its translation.
    const double scaled[4][4] = {{2, 0, 0, 5}, {0, 2, 0, 6}, {0, 0, 2, 7}, {0, 0, 0, 1}};
    const Zorv::Matrix host = Rows(scaled);
    m.ViewMatrixSet(host);
    ExpectMatrix(host, scaled);
    ExpectMatrix(m.ViewMatrixGet(""), {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});
}

// ---------------------------------------------------------------- outline --

TEST_F(MdlExport, OutlineOfARotatedAndMovedBox) {
    plov2pMdl m;
    m.Create("BOX", Zorv::PLOV2P_MDL_PART);
    const ProMdl part = kitsim::FindModelByName(creo, L"BOX", PRO_MDL_PART);
    kitsim::OutlineBox own;
    // Only the upper corner is set; the lower one stays at its default, and the expected values
    // below count on that being the origin.
    own.max[0] = 1;
    own.max[1] = 2;
    own.max[2] = 3;
    kitsim::SetOutline(part, own);

    // A quarter turn about z, then 10 along x: (x, y, z) -> (10 - y, x, z).
    const double turn[4][4] = {{0, -1, 0, 10}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    kitsim::ClearJournal();
    const Zorv::plov2pBox box = m.OutlineCompute(Rows(turn));
    // The box runs from (0, 0, 0) to (1, 2, 3). The new x is 10 - y with y from 0 to 2, so 8 to
    // 10; the new y is the old x, 0 to 1; z keeps 0 to 3. The lower corner maps to x = 10 and the
    // upper to x = 8, so moving the two corners without sorting them again would give min above
    // max.
    EXPECT_NEAR(box.min.x, 8, 1e-12);
    EXPECT_NEAR(box.max.x, 10, 1e-12);
    EXPECT_NEAR(box.min.y, 0, 1e-12);
    EXPECT_NEAR(box.max.y, 1, 1e-12);
    EXPECT_NEAR(box.min.z, 0, 1e-12);
    EXPECT_NEAR(box.max.z, 3, 1e-12);
    const std::vector<kitsim::Call> calls = kitsim::CallsOf("ProSolidOutlineCompute");
    ASSERT_EQ(calls.size(), 1u);
    // The list of left-out item types and its length travel as separate arguments and have to
    // agree: six entries, count 6.
    EXPECT_EQ(calls[0].args.at("excluded"), "2,3,4,5,6,7");
    EXPECT_EQ(calls[0].args.at("count"), "6");

    // An outline Creo cannot compute is an error, not a box of zeros.
    kitsim::FailCall("ProSolidOutlineCompute", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(m.OutlineCompute(Rows(turn)), Zorv::Error, PRO_TK_GENERAL_ERROR,
                           "Zorv::plov2pMdl::OutlineCompute");
    // Here no failure is injected. Current takes up the drawing made current in the session, and a
    // drawing has no solid outline, so the refusal follows from the kind of model.
    kitsim::SetCurrentModel(creo, kitsim::AddModel(creo, L"SHEET", PRO_MDL_DRAWING));
    plov2pMdl drawing;
    drawing.Current();
    EXPECT_THROW_CODE_TEXT(drawing.OutlineCompute(Rows(turn)), Zorv::Error, PRO_TK_BAD_CONTEXT,
                           "Zorv::plov2pMdl::OutlineCompute");
}

// ------------------------------------------------------------- stand-in --

TEST_F(MdlExport, StandInRefusesMalformedViewAndOutlineRequests) {
    // These requests go straight to the simulated Creo without a handle. The other tests rely on
    // its refusals, so they are pinned down here.
    const ProMdl part = kitsim::AddModel(creo, L"BOX", PRO_MDL_PART);
    ProView view = nullptr;
    const std::wstring longName(32, L'v');
    const ProMatrix identity = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    const int types[] = {2, 3};
    ProOutline outline = {};
    struct Case {
        const char* what;
        // The rows capture view and outline by reference and share them, so the two checks after
        // the loop cover what any of the failing calls might have written.
        std::function<KitStatus()> call;
        KitStatus status;
    };
    const std::vector<Case> cases = {
        {"null view name", [&] { return ProViewNameToView(part, nullptr, &view); }, PRO_TK_BAD_INPUTS},
        {"empty view name", [&] { return ProViewNameToView(part, L"", &view); }, PRO_TK_BAD_INPUTS},
        {"long view name", [&] { return ProViewNameToView(part, longName.c_str(), &view); }, PRO_TK_LINE_TOO_LONG},
        {"null view output", [&] { return ProViewNameToView(part, L"TOP", nullptr); }, PRO_TK_BAD_INPUTS},
        {"null model", [&] { return ProViewNameToView(nullptr, L"TOP", &view); }, PRO_TK_BAD_INPUTS},
        {"null matrix", [&] { return ProSolidOutlineCompute(part, nullptr, types, 2, outline); }, PRO_TK_BAD_INPUTS},
        {"null outline", [&] { return ProSolidOutlineCompute(part, identity, types, 2, nullptr); }, PRO_TK_BAD_INPUTS},
        {"negative count", [&] { return ProSolidOutlineCompute(part, identity, types, -1, outline); }, PRO_TK_BAD_INPUTS},
        {"null types", [&] { return ProSolidOutlineCompute(part, identity, nullptr, 2, outline); }, PRO_TK_BAD_INPUTS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.call(), c.status);
    }
    EXPECT_EQ(view, nullptr) << "no output on failure";
    EXPECT_EQ(outline[1][0], 0.0);
    // No types to leave out is allowed; a session that does not answer
    // answers nothing.
    EXPECT_EQ(ProSolidOutlineCompute(part, identity, nullptr, 0, outline), PRO_TK_NO_ERROR);
    // This comes last because the session answers nothing from here on. The arguments are well
    // formed, so the error comes from the silent session and not from the checks on the arguments.
    kitsim::SetAnswering(creo, false);
    EXPECT_EQ(ProSolidOutlineCompute(part, identity, types, 2, outline), PRO_TK_COMM_ERROR);
    EXPECT_EQ(ProViewNameToView(part, L"TOP", &view), PRO_TK_COMM_ERROR);
}
