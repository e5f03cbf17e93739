// The session utilities: working and tool-parameter folders, macros, model
// types of file types, placement references of user-defined features.
#include <filesystem>
#include <string>
#include <vector>

#include "objects/util.h"
#include "plov2p/error.h"
#include "support.h"

namespace {

namespace fs = std::filesystem;

// Runs the Zorv session helpers against a simulated Creo session and checks what they return and
// what they asked of Creo. SetUp attaches a session with preset options and makes a private temp
// folder the working folder. Tests then call a helper and read the effect back through kitsim: the
// stored option, the queued macros or the journal of requests. Failures are injected by request
// name with FailCall. The derived fixture further down adds an assembly, a part and feature data
// for the placement reference tests. Tests that compare journal contents need it cleared first, so
// SetUp ends with that.
class Utilities : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        kitsim::SessionSpec desc;
        // Two different values let a test tell the first value from the last or from a joined
        // text.
        desc.options[L"pro_mf_tprm_dir"] = {L"C:\\tools\\first", L"C:\\tools\\second"};
        desc.options[L"pro_mf_empty"] = {};
        creo = testsupport::AttachClient(desc);
        root = testsupport::OwnTempFolder("plov2p_test_util");
        fs::create_directories(root / "a");
        fs::create_directories(root / "b");
        kitsim::SetWorkingFolder(creo, root.wstring());
        kitsim::ClearJournal();
    }
    void TearDown() override {
        // The error_code overload reports a failed removal in ec instead of throwing, so the base
        // TearDown below still runs.
        std::error_code ec;
        fs::remove_all(root, ec);
        SimTest::TearDown();
    }

    // The working folder as Creo answers it, with its trailing separator.
    std::string Working() {
        ProPath path = {};
        EXPECT_EQ(ProDirectoryCurrentGet(path), PRO_TK_NO_ERROR);
        // Each wchar_t is narrowed to one char, which keeps the text intact for folder names in
        // plain ASCII.
        return std::string(path, path + std::wcslen(path));
    }

    int creo = 0;
    fs::path root;
};

TEST_F(Utilities, DirSetAnswersThePreviousFolderAndDirGetTheNewOne) {
    const std::string start = Working();
    EXPECT_EQ(std::string(Zorv::UtilDirSet((root / "a").string().c_str())), start);
    // The expected text is read back from Creo instead of built from root, because Creo's answer
    // carries a trailing separator that root / "a" lacks.
    const std::string a = Working();
    EXPECT_NE(a, start);
    EXPECT_EQ(std::string(Zorv::UtilDirGet()), a);
    // Twice in a row: the second answers the folder the first set.
    EXPECT_EQ(std::string(Zorv::UtilDirSet((root / "b").string().c_str())), a);
    EXPECT_EQ(std::string(Zorv::UtilDirGet()), Working());
}

TEST_F(Utilities, DirSetToAMissingFolderChangesNothingAndKeepsTheCurrentAsPrevious) {
    // The raw pointer is kept on purpose. This call answers the start folder, yet after the failed
    // call below the same pointer must read as folder a. That shows the previous folder is stored
    // before the change is requested, in a buffer that later calls reuse. Callers who need the
    // text longer must copy it, as the test above does with std::string.
    const char* previous = Zorv::UtilDirSet((root / "a").string().c_str());
    const std::string a = Working();
    EXPECT_THROW_CODE_TEXT(Zorv::UtilDirSet((root / "missing").string().c_str()), Zorv::Error,
                           PRO_TK_INVALID_DIR, "Zorv::UtilDirSet");
    EXPECT_EQ(Working(), a);
    // The old folder was read before the change was asked for.
    EXPECT_EQ(std::string(previous), a);
}

// Folders of 259 characters go to Creo; 260 are refused before any request,
// by both folder setters.
TEST_F(Utilities, FoldersOf260CharactersAreRefusedBeforeAnyRequest) {
    // 259 characters plus the terminator fill 260 places, so 260 characters are the first length
    // that no longer fits.
    const std::string fits(259, 'x');
    const std::string tooLong(260, 'x');
    struct Case {
        const char* name;
        void (*set)(const char*);
        const char* request;
    } cases[] = {
        {"DirSet", [](const char* f) { (void)Zorv::UtilDirSet(f); }, "ProDirectoryChange"},
        {"ToolDirSet", [](const char* f) { Zorv::UtilToolDirSet(f); }, "ProConfigoptSet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kitsim::ClearJournal();
        EXPECT_THROW_CODE_TEXT(c.set(tooLong.c_str()), Zorv::Error, -2, "Path too long");
        EXPECT_TRUE(kitsim::Journal().empty());
        try {
            // Only the request counts here, not its outcome: the journal must show exactly one
            // call carrying all 259 characters uncut.
            c.set(fits.c_str());   // no such folder: Creo may refuse it
        } catch (const Zorv::Error&) {
        }
        ASSERT_EQ(kitsim::CountOf(c.request), 1);
        const auto args = kitsim::CallsOf(c.request).at(0).args;
        // The two requests log their text under different argument names, hence the choice of key.
        EXPECT_EQ(args.at(std::string(c.request) == "ProDirectoryChange" ? "folder" : "value"), fits);
    }
}

TEST_F(Utilities, ToolDirSetReplacesTheOptionAndToolDirGetAnswersItsFirstValue) {
    EXPECT_STREQ(Zorv::UtilToolDirGet(), "C:\\tools\\first");
    // The whole list is compared, so a read that skipped freeing the array or made an extra
    // request would fail here.
    EXPECT_EQ(kitsim::CallNames(),
              (std::vector<std::string>{"ProConfigoptArrayGet", "KitArraySizeGet", "KitArrayFree"}));
    Zorv::UtilToolDirSet("D:\\tprm");
    // Both preset values are gone: setting this option leaves one value, not three.
    EXPECT_EQ(kitsim::Option(creo, L"pro_mf_tprm_dir"), std::vector<std::wstring>{L"D:\\tprm"});
    EXPECT_STREQ(Zorv::UtilToolDirGet(), "D:\\tprm");
    Zorv::UtilToolDirSet(nullptr);   // the empty text
    // A null folder leaves one empty value, which differs from an option with no values at all.
    EXPECT_EQ(kitsim::Option(creo, L"pro_mf_tprm_dir"), std::vector<std::wstring>{L""});
}

// Where Creo keeps several tool-parameter folders, a new one joins them
// last, and the first stays the folder answered.
TEST_F(Utilities, ToolDirSetOnAnOptionOfSeveralValuesAddsOneAndTheFirstStays) {
    // The session from SetUp holds the option as single-valued, so a new one is attached. creo
    // must take the new session's number because the Option lookup below uses it.
    kitsim::Reset();
    kitsim::SessionSpec desc;
    desc.options[L"pro_mf_tprm_dir"] = {L"C:\\tools\\first"};
    desc.multiValued = {L"pro_mf_tprm_dir"};
    creo = testsupport::AttachClient(desc);
    Zorv::UtilToolDirSet("D:\\tprm");
    EXPECT_EQ(kitsim::Option(creo, L"pro_mf_tprm_dir"),
              (std::vector<std::wstring>{L"C:\\tools\\first", L"D:\\tprm"}));
    EXPECT_STREQ(Zorv::UtilToolDirGet(), "C:\\tools\\first");
}

TEST_F(Utilities, ToolDirGetOfAnOptionWithoutValuesLongValuesAndNoOption) {
    kitsim::SetOption(creo, L"pro_mf_tprm_dir", {});
    EXPECT_STREQ(Zorv::UtilToolDirGet(), "");
    kitsim::SetOption(creo, L"pro_mf_tprm_dir", {std::wstring(300, L'p')});
    // On reading, a long value is cut to 259 of its 300 characters, whereas the setter refuses
    // such a length.
    EXPECT_EQ(std::string(Zorv::UtilToolDirGet()), std::string(259, 'p'));
    kitsim::Reset();
    testsupport::AttachClient();
    // An option the session does not know throws, while a known option without values answers the
    // empty text.
    EXPECT_THROW_CODE_TEXT(Zorv::UtilToolDirGet(), Zorv::Error, PRO_TK_E_NOT_FOUND,
                           "Zorv::UtilToolDirGet");
}

// Every failing request reaches the caller with the utility's name.
TEST_F(Utilities, FailingRequestsCarryTheUtilitysName) {
    // UtilDirSet appears under two names: a failure while it reads the old folder carries
    // UtilDirGet's name, and a failure of the change itself carries its own.
    struct Case {
        const char* fn;
        void (*run)();
        const char* text;
    } cases[] = {
        {"ProConfigoptArrayGet", [] { (void)Zorv::UtilToolDirGet(); }, "Zorv::UtilToolDirGet"},
        {"KitArraySizeGet", [] { (void)Zorv::UtilToolDirGet(); }, "Zorv::UtilToolDirGet"},
        {"ProConfigoptSet", [] { Zorv::UtilToolDirSet("x"); }, "Zorv::UtilToolDirSet"},
        {"ProDirectoryCurrentGet", [] { (void)Zorv::UtilDirGet(); }, "Zorv::UtilDirGet"},
        {"ProDirectoryCurrentGet", [] { (void)Zorv::UtilDirSet("a"); }, "Zorv::UtilDirGet"},
        {"ProDirectoryChange", [] { (void)Zorv::UtilDirSet("a"); }, "Zorv::UtilDirSet"},
        {"ProMacroLoad", [] { Zorv::UtilMacro("~ Command `ProCmdRegen`;"); }, "Zorv::UtilMacro"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fn);
        kitsim::FailCall(c.fn, PRO_TK_COMM_ERROR);
        EXPECT_THROW_CODE_TEXT(c.run(), Zorv::Error, PRO_TK_COMM_ERROR, c.text);
    }
    // The failed ProMacroLoad must leave nothing in the queue.
    EXPECT_TRUE(kitsim::Macros(creo).empty());
}

TEST_F(Utilities, MacrosUnder1024CharactersAreQueuedAndNothingRunsThem) {
    const std::string fits(1023, 'm');
    Zorv::UtilMacro(fits.c_str());
    Zorv::UtilMacro(nullptr);
    // A null macro is not skipped: it is queued as an empty text, giving two entries.
    EXPECT_EQ(kitsim::Macros(creo), (std::vector<std::wstring>{std::wstring(1023, L'm'), L""}));
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(Zorv::UtilMacro(std::string(1024, 'm').c_str()), Zorv::Error, -2,
                           "macro too long");
    EXPECT_TRUE(kitsim::Journal().empty());
    EXPECT_EQ(kitsim::Macros(creo).size(), 2u);
}

TEST_F(Utilities, ModelTypesOfFileTypesAreMatchedExactly) {
    // Lower case, a trailing blank, a shortened text, the empty text and null all give -1, so
    // callers must pass the exact upper-case type.
    const struct {
        const wchar_t* text;
        int type;
    } cases[] = {{L"PRT", 2}, {L"ASM", 1},  {L"MFG", 37}, {L"DGM", 121}, {L"prt", -1},
                 {L"PRT ", -1}, {L"PR", -1}, {L"", -1},    {nullptr, -1}};
    for (const auto& c : cases) EXPECT_EQ(Zorv::MdlTypeFromExtension(c.text), c.type);
}

// A user-defined feature's data gets placement references: an item of the
// model the feature goes into (not external), or one reached through a
// component path (external).
class UdfReferences : public Utilities {
protected:
    void SetUp() override {
        // The base runs first because the models below are added to the session it stores in creo.
        Utilities::SetUp();
        assembly = kitsim::AddModel(creo, L"ASM", PRO_MDL_ASSEMBLY);
        part = kitsim::AddModel(creo, L"PIN", PRO_MDL_PART);
        component = kitsim::AddComponent(assembly, part, 0);
        ASSERT_EQ(ProUdfdataAlloc(&data), PRO_TK_NO_ERROR);
        kitsim::ClearJournal();
    }
    void TearDown() override {
        // The data is the one allocation the fixture owns, so it is freed before the base
        // TearDown.
        EXPECT_EQ(ProUdfdataFree(data), PRO_TK_NO_ERROR);
        Utilities::TearDown();
    }

    ProAsmcomppath Path() {
        // The path starts at the assembly and is one level deep: table_num is 1, so just the first
        // id in the table counts.
        ProAsmcomppath path{assembly, {}, 1};
        path.comp_id_table[0] = component;
        return path;
    }

    ProMdl assembly = nullptr, part = nullptr;
    int component = 0;
    ProUdfdata data = nullptr;
};

TEST_F(UdfReferences, AReferenceThroughAPathIsExternalOneWithoutIsNot) {
    const ProAsmcomppath path = Path();
    Zorv::UtilUdfReferenceAdd(&path, kitsim::OwnItem(part), L"tip", &data);
    // The reference is built from the selection, so both must exist before the add. Both are freed
    // afterwards, and the entries read below still hold their values.
    EXPECT_EQ(kitsim::CallNames(),
              (std::vector<std::string>{"ProSelectionAlloc", "ProUdfreferenceAlloc", "ProUdfdataReferenceAdd",
                                        "ProSelectionFree", "ProUdfreferenceFree"}));
    Zorv::UtilUdfReferenceAdd(nullptr, kitsim::OwnItem(assembly), L"base", &data);
    const std::vector<kitsim::UdfReference> refs = kitsim::UdfReferences(data);
    ASSERT_EQ(refs.size(), 2u);
    EXPECT_EQ(refs[0].prompt, L"tip");
    EXPECT_EQ(refs[0].external, 1);
    EXPECT_TRUE(refs[0].selection.hasPath);
    EXPECT_EQ(refs[0].selection.path.table_num, 1);
    EXPECT_EQ(refs[0].selection.path.comp_id_table[0], component);
    EXPECT_EQ(refs[0].selection.item.owner, part);
    EXPECT_EQ(refs[1].prompt, L"base");
    EXPECT_EQ(refs[1].external, 0);
    EXPECT_FALSE(refs[1].selection.hasPath);
    EXPECT_EQ(refs[1].selection.item.owner, assembly);
}

// A failure at any step throws its status with an empty text, adds no
// reference when it comes before the add, and leaves nothing allocated
// (checked by the fixture).
TEST_F(UdfReferences, AFailureAtEachStepIsThrownAndFreesWhatWasAllocated) {
    // The counts add up because all steps share one data object. The first three fail before or at
    // the add and leave 0. A failing ProSelectionFree comes after the add, giving 1, and a failing
    // ProUdfreferenceFree adds another, giving 2.
    const struct {
        const char* fn;
        size_t references;
    } steps[] = {{"ProSelectionAlloc", 0}, {"ProUdfreferenceAlloc", 0}, {"ProUdfdataReferenceAdd", 0},
                 {"ProSelectionFree", 1},  {"ProUdfreferenceFree", 2}};
    const ProAsmcomppath path = Path();
    for (const auto& s : steps) {
        SCOPED_TRACE(s.fn);
        // The failure hits one call only, so each round gets past the step that failed in the
        // round before.
        kitsim::FailCall(s.fn, PRO_TK_GENERAL_ERROR);
        EXPECT_THROW_CODE_TEXT(Zorv::UtilUdfReferenceAdd(&path, kitsim::OwnItem(part), L"tip", &data),
                               Zorv::Error, PRO_TK_GENERAL_ERROR, "");
        EXPECT_EQ(kitsim::UdfReferences(data).size(), s.references);
        EXPECT_EQ(kitsim::LiveAllocations(), 1) << "only the data is live";
    }
}

TEST_F(UdfReferences, AnItemOutsideThePathsModelIsRefusedByCreo) {
    const ProAsmcomppath path = Path();
    // The path leads to the part, but the item belongs to the assembly.
    EXPECT_THROW_CODE_TEXT(Zorv::UtilUdfReferenceAdd(&path, kitsim::OwnItem(assembly), L"tip", &data),
                           Zorv::Error, PRO_TK_BAD_INPUTS, "");
    EXPECT_TRUE(kitsim::UdfReferences(data).empty());
}

}  // namespace

namespace {

// The stand-in's data keeps what it was given when it was given.
TEST_F(UdfReferences, ReferencesAndDataKeepCopiesOfWhatTheyWereGiven) {
    ProSelection selection = nullptr;
    // This test calls the toolkit functions directly, checking the simulated behaviour that the
    // tests above rely on.
    ASSERT_EQ(ProSelectionAlloc(nullptr, nullptr, &selection), PRO_TK_NO_ERROR);
    ProModelitem own = kitsim::OwnItem(assembly);
    ASSERT_EQ(ProSelectionSet(selection, nullptr, &own), PRO_TK_NO_ERROR);
    ProUdfreference reference = nullptr;
    // An external flag of 2 and an empty prompt are both refused; the valid call below uses 0 and
    // a non-empty prompt.
    EXPECT_EQ(ProUdfreferenceAlloc(L"p", selection, 2, &reference), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(ProUdfreferenceAlloc(L"", selection, 0, &reference), PRO_TK_BAD_INPUTS);
    ASSERT_EQ(ProUdfreferenceAlloc(L"p", selection, 0, &reference), PRO_TK_NO_ERROR);
    const ProAsmcomppath path = Path();
    ProModelitem pin = kitsim::OwnItem(part);
    // The selection is changed after the reference was made from it. The reference must keep the
    // earlier state, without a path and owned by the assembly, which the checks after the frees
    // confirm.
    ASSERT_EQ(ProSelectionSet(selection, &path, &pin), PRO_TK_NO_ERROR);
    EXPECT_TRUE(kitsim::SelectionOf(selection).hasPath);
    ASSERT_EQ(ProUdfdataReferenceAdd(data, reference), PRO_TK_NO_ERROR);
    EXPECT_EQ(ProUdfreferenceFree(reference), PRO_TK_NO_ERROR);
    EXPECT_EQ(ProSelectionFree(&selection), PRO_TK_NO_ERROR);
    const auto refs = kitsim::UdfReferences(data);
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_FALSE(refs[0].selection.hasPath);
    EXPECT_EQ(refs[0].selection.item.owner, assembly);
    // The reference was freed above, so adding it again is refused.
    EXPECT_EQ(ProUdfdataReferenceAdd(data, reference), PRO_TK_BAD_INPUTS);
    ProAsmcomppath deep = path;
    // No component of the assembly has this id, so the path cannot be followed and no selection is
    // allocated that would need freeing.
    deep.comp_id_table[0] = 999;
    EXPECT_EQ(ProSelectionAlloc(&deep, &pin, &selection), PRO_TK_E_NOT_FOUND);
}

}  // namespace
