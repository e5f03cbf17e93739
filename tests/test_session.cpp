// The exported session against the simulated Creo. Each test runs in a
// process of its own: the session counter, the text-folder flag and the
// host callbacks live as long as the process.
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "plov2p.h"
#include "support.h"

using Zorv::plov2pSession;
using testsupport::MessageModule;

namespace {

// Compile-time check, so a copy constructor added by accident stops the build. Assignment stays
// allowed: several tests construct a second object and then assign the first one to it to share an
// attachment.
static_assert(!std::is_copy_constructible<plov2pSession>::value,
              "session handles are never copy-constructed");

const char kOwnHost[] = "creohost";
const char kOwnAddr[] = "10.0.0.7";

// The four numbers differ from each other, so two fields swapped on the way into the connection
// text show up in the comparison. They must stay in step with ConnectOwn and kConnectionText, or
// the simulated Creo and the request no longer describe the same host.
kitsim::SessionSpec Spec() {
    kitsim::SessionSpec desc;
    desc.host = kOwnHost;
    desc.netaddr = kOwnAddr;
    desc.addressVersion = 1;
    desc.addressType = 2;
    desc.rpcnum = 3;
    desc.rpcversion = 4;
    return desc;
}

// The closing 4 is not the length of the address text, which has eight characters. A change that
// counts characters there would break this comparison.
const char kConnectionText[] =
    "host:creohost:address_version:1:address_type:2:rpcnum:3:rpcversion:4:netaddr:10.0.0.7:netaddr_length:4";

// The callbacks take no arguments, so their counts have to live in globals. SetUp does not clear
// them; a test that runs several cases in one process has to reset them itself, as the
// manufacturing model test does.
int dialogCalls = 0;
int exitCalls = 0;
int CountDialog() { return ++dialogCalls; }
int CountExit() { return ++exitCalls; }
int ThrowingDialog() { throw std::runtime_error("host dialog failed"); }
int ThrowingExit() { throw std::runtime_error("host exit failed"); }

// Gives each test one simulated Creo that can be reached by host fields and one session object
// that is not yet attached. The session is held by pointer so that a test can choose the moment of
// destruction, which is when the last object detaches.
class Session : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        creo = kitsim::AddSession(Spec());
        session = std::make_unique<plov2pSession>();
        // Without this variable naming an existing file the attaching forms are refused with -15.
        // It is set in the process environment, so tests that replace the session object need not
        // set it again.
        session->PutEnv(("PRO_COMM_MSG_EXE=" + MessageModule()).c_str());
    }
    void TearDown() override {
        // The session goes before the simulation is torn down, because destroying the last object
        // may still send a disconnect request to the kit.
        session.reset();
        SimTest::TearDown();
    }
    void ConnectOwn() { session->Connect(kOwnHost, 1, 2, 3, 4, kOwnAddr); }

    // Number of the simulated Creo from SetUp. Zero is free to mean "none": AttachedSession gives
    // 0 while the client is detached.
    int creo = 0;
    std::unique_ptr<plov2pSession> session;
};

// The four attaching forms, for the tests they share.
struct AttachForm {
    const char* name;
    std::function<void(plov2pSession&)> attach;
    const char* request;    // the kit request that attaches
    const char* errorText;  // the operation's qualified name
};

// Returned by value, so a test can append forms of its own. The command-line form starts a new
// Creo instead of attaching to the fixture's, so shared tests ask AttachedSession for the number
// and do not assume creo.
std::vector<AttachForm> AttachForms() {
    return {
        {"host fields", [](plov2pSession& s) { s.Connect(kOwnHost, 1, 2, 3, 4, kOwnAddr); },
         "AsyncConnect", "Zorv::ProEngineer::Connect"},
        {"no arguments", [](plov2pSession& s) { s.Connect(); }, "AsyncConnect",
         "Zorv::ProEngineer::Connect"},
        {"command line", [](plov2pSession& s) { s.Connect("creo.exe -g:no_graphics"); },
         "ProEngineerConnectionStart", "Zorv::ProEngineer::Connect"},
        {"workspace", [](plov2pSession& s) { s.ConnectWS(""); }, "AsyncConnectWorkspace",
         "Zorv::ProEngineer::ConnectWS"},
    };
}

}  // namespace

TEST_F(Session, EveryAttachFormAttachesAndReadsTheIdentifier) {
    for (const AttachForm& form : AttachForms()) {
        SCOPED_TRACE(form.name);
        kitsim::Reset();
        creo = kitsim::AddSession(Spec());
        // In the first round the new object is constructed before the assignment destroys the
        // fixture's one. The session count goes from two to one, so that destructor is not the
        // last and sends no disconnect. Later rounds start with an empty pointer.
        session = std::make_unique<plov2pSession>();
        form.attach(*session);
        ASSERT_TRUE(session->IsConnected());
        const int attached = kitsim::AttachedSession();
        // The identifier kept by the session is compared with the one the simulation holds for the
        // session really attached, which for the command-line form is not the fixture's.
        EXPECT_STREQ(session->ConnectInfo(), kitsim::SessionIdentifier(attached).c_str());
        EXPECT_EQ(kitsim::CountOf(form.request), 1);
        session.reset();
        EXPECT_EQ(kitsim::AttachedSession(), 0) << "the last session object detaches";
    }
}

TEST_F(Session, AlreadyAttachedEveryFormDoesNothing) {
    ConnectOwn();
    // Not even the message module is looked at again, nor the length of
    // arguments that would be refused.
    session->PutEnv("PRO_COMM_MSG_EXE=");
    std::vector<AttachForm> forms = AttachForms();
    const std::string longHost(300, 'h');
    const std::string longWorkspace(32, 'w');
    // The error text stays empty because this test does not read it: on an attached client these
    // calls return without an error.
    forms.push_back({"host too long",
                     [&](plov2pSession& s) { s.Connect(longHost.c_str(), 1, 2, 3, 4, kOwnAddr); },
                     "AsyncConnect", ""});
    forms.push_back({"workspace too long", [&](plov2pSession& s) { s.ConnectWS(longWorkspace.c_str()); },
                     "AsyncConnectWorkspace", ""});
    for (const AttachForm& form : forms) {
        SCOPED_TRACE(form.name);
        kitsim::ClearJournal();
        form.attach(*session);
        // One status request is the whole cost. Because the attached test comes first, the host of
        // 300 characters and the workspace of 32 are not refused here, although both give -6 on a
        // detached client.
        EXPECT_EQ(kitsim::CallNames(), std::vector<std::string>{"AsyncStatusGet"});
    }
    EXPECT_EQ(kitsim::AttachedSession(), creo);
}

TEST_F(Session, MessageModuleMissingRefusesEveryFormBeforeAttaching) {
    struct Case {
        const char* env;
        const char* text;
    };
    // An assignment with nothing after the equals sign removes the variable, so the first case is
    // "not defined" and the second is "defined, but no such file". Both give -15; the text tells
    // them apart.
    const Case cases[] = {
        {"PRO_COMM_MSG_EXE=", "ENV PRO_COMM_MSG_EXE not defined"},
        {"PRO_COMM_MSG_EXE=no_such_folder/pro_comm_msg.exe", "PRO_COMM_MSG.EXE not found"},
    };
    for (const Case& c : cases) {
        session->PutEnv(c.env);
        for (const AttachForm& form : AttachForms()) {
            SCOPED_TRACE(std::string(form.name) + " / " + c.text);
            kitsim::ClearJournal();
            EXPECT_THROW_CODE_TEXT(form.attach(*session), Zorv::Error, -15, c.text);
            // The journal is cleared before each attempt, so zero means that this very attempt was
            // refused before its attach request went out.
            EXPECT_EQ(kitsim::CountOf(form.request), 0);
        }
    }
    EXPECT_EQ(kitsim::AttachedSession(), 0);
}

TEST_F(Session, HostFieldsGiveTheExactConnectionText) {
    ConnectOwn();
    const auto calls = kitsim::CallsOf("AsyncConnect");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args.at("connection"), kConnectionText);
    // The journal shows a missing text folder as "(null)". That differs from an empty text, which
    // is how the connection appears when the kit is left to choose.
    EXPECT_EQ(calls[0].args.at("textdir"), "(null)");
    EXPECT_EQ(calls[0].args.at("choose"), "1");
    // The workspace form passes 30 here instead, so the two limits must not be merged into one
    // constant.
    EXPECT_EQ(calls[0].args.at("timelimit"), "20");
    EXPECT_EQ(kitsim::AttachedSession(), creo);
}

// Only the test whether the client is attached comes before the refusal.
const std::vector<std::string> kOnlyStatusTests = {"AsyncStatusGet", "AsyncStatusGet"};

TEST_F(Session, HostOrAddressTooLongIsRefusedBeforeAnyAttachRequest) {
    const std::string longHost(300, 'h');
    const std::string longAddr(300, '1');
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(session->Connect(longHost.c_str(), 1, 2, 3, 4, kOwnAddr), Zorv::Error, -6,
                           "Zorv::ProEngineer::Connect");
    EXPECT_THROW_CODE_TEXT(session->Connect(kOwnHost, 1, 2, 3, 4, longAddr.c_str()), Zorv::Error, -6,
                           "Zorv::ProEngineer::Connect");
    // Two refused calls leave two status requests. A length check moved behind the attach request,
    // or in front of the status test, would change this list.
    EXPECT_EQ(kitsim::CallNames(), kOnlyStatusTests);
}

// The first Connect has no identifier and passes an empty connection text. Its success stores the
// identifier, Disconnect keeps it, and the second Connect passes it on.
TEST_F(Session, NoArgumentsLetsTheKitChooseThenReusesTheIdentifier) {
    session->Connect();
    EXPECT_EQ(kitsim::CallsOf("AsyncConnect").at(0).args.at("connection"), "");
    const std::string id = session->ConnectInfo();
    EXPECT_EQ(id, kitsim::SessionIdentifier(creo));

    session->Disconnect();
    EXPECT_FALSE(session->IsConnected());
    // With two sessions running, an empty connection text could end at either one, so reaching the
    // first again shows that the stored identifier decided it.
    kitsim::AddSession();   // a second one the kit might choose
    kitsim::ClearJournal();
    session->Connect();
    EXPECT_EQ(kitsim::CallsOf("AsyncConnect").at(0).args.at("connection"), id);
    EXPECT_EQ(kitsim::AttachedSession(), creo);
}

TEST_F(Session, EmptyTextFolderPassesNoneAndLeavesCreoQuiet) {
    session->Textpath("");
    // The dialog callback is set on purpose: registering the command depends on the text folder
    // and not on whether the host supplied a callback.
    session->CustomDialog(CountDialog);
    ConnectOwn();
    EXPECT_EQ(kitsim::CallsOf("AsyncConnect").at(0).args.at("textdir"), "(null)");
    EXPECT_FALSE(kitsim::TextFolderGiven(creo));
    EXPECT_TRUE(kitsim::Messages(creo).empty());
    EXPECT_TRUE(kitsim::Commands(creo).empty());
    EXPECT_EQ(kitsim::CountOf("pro_notify_on_svr_exit"), 0);
}

TEST_F(Session, TextFolderIsPassedAndCreoRegistersTheCommandDuringTheAttach) {
    session->Textpath("C:\\plov\\text");
    ConnectOwn();
    EXPECT_EQ(kitsim::CallsOf("AsyncConnect").at(0).args.at("textdir"), "C:\\plov\\text");
    EXPECT_EQ(kitsim::TextFolder(creo), "C:\\plov\\text");

    // user_initialize ran inside the attach request: the flag was already set.
    const auto names = kitsim::CallNames();
    // The six calls from KitWcharSizeCheck to ProCmdDesignate run nested inside AsyncConnect,
    // while the host still waits for it. After it returns come a status request and the reading of
    // the identifier. The text-folder flag must therefore be set before the attach request,
    // because start-up looks at it during that request.
    const std::vector<std::string> expected = {
        "AsyncStatusGet",  "AsyncConnect",  "KitWcharSizeCheck", "ProMessageDisplay",
        "pro_notify_on_svr_exit", "ProCmdActionAdd", "ProCmdIconSet", "ProCmdDesignate",
        "AsyncStatusGet",  "AsyncConnectInfoGet"};
    // The journal also holds what was called before this Connect, so just its last ten entries are
    // compared.
    std::vector<std::string> fromConnect(names.end() - static_cast<long>(expected.size()), names.end());
    EXPECT_EQ(fromConnect, expected);

    const auto messages = kitsim::Messages(creo);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].file, L"plov2creo.txt");
    EXPECT_EQ(messages[0].key, "PLOV2CSTART");
    EXPECT_FALSE(messages[0].hasArgument);

    const auto commands = kitsim::Commands(creo);
    ASSERT_EQ(commands.size(), 1u);
    // This name is the key by which the tests later let the user pick the command, so it has to
    // match the one given to ScriptPick.
    EXPECT_EQ(commands[0].name, "zorvplov_dialog");
    EXPECT_EQ(commands[0].priority, 2);
    EXPECT_EQ(commands[0].icon, "plov2creo.gif");
    EXPECT_EQ(commands[0].label, "USER PLOV2CREOTOOL");
    EXPECT_EQ(commands[0].help, "USER PLOV2CREOTOOL");
    EXPECT_EQ(commands[0].description, "USER PLOV2CREOTOOL");
    EXPECT_EQ(commands[0].messageFile, L"plov2creo.txt");
    const auto add = kitsim::CallsOf("ProCmdActionAdd").at(0);
    EXPECT_EQ(add.args.at("non_active"), "0");
    EXPECT_EQ(add.args.at("accessory"), "1");
}

// The steps for the command build on each other: icon and designation need the action that
// ProCmdActionAdd returns. Its failure costs the menu command but not the attachment.
TEST_F(Session, FailingCommandAddSkipsIconAndDesignation) {
    session->Textpath("texts");
    kitsim::FailCall("ProCmdActionAdd", PRO_TK_GENERAL_ERROR);
    ConnectOwn();   // user_initialize still answers 0
    EXPECT_TRUE(session->IsConnected());
    EXPECT_EQ(kitsim::CountOf("ProCmdIconSet"), 0);
    EXPECT_EQ(kitsim::CountOf("ProCmdDesignate"), 0);
}

TEST_F(Session, WrongWideCharacterSizeFailsTheConnect) {
    const int own = static_cast<int>(sizeof(wchar_t));
    // One more than the real size gives a mismatch on any platform. Where wchar_t has 2 bytes, the
    // message must read "Incorrect size (2). Should be: 3".
    kitsim::SetWcharSize(own + 1);
    session->Textpath("texts");
    // The failed start-up makes the attach request itself fail, so the host sees an ordinary
    // Connect error and the client ends up detached.
    EXPECT_THROW_CODE_TEXT(ConnectOwn(), Zorv::Error, -1, "Zorv::ProEngineer::Connect");
    EXPECT_FALSE(session->IsConnected());
    EXPECT_EQ(kitsim::AttachedSession(), 0);
    EXPECT_EQ(kitsim::CallsOf("KitWcharSizeCheck").at(0).args.at("size"), std::to_string(own));
    const auto messages = kitsim::Messages(creo);
    // The single message is the error and not the greeting PLOV2CSTART. The size check stands
    // before the greeting and the command, so a mismatch leaves neither in Creo.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].key, "0001");
    EXPECT_EQ(messages[0].argument, "ERROR wchar_t Incorrect size (" + std::to_string(own) +
                                        "). Should be: " + std::to_string(own + 1));
    EXPECT_TRUE(kitsim::Commands(creo).empty());
}

TEST_F(Session, StartStartsWithoutAttaching) {
    session->Start(std::string("creo.exe -g:no_graphics"));
    const int started = kitsim::LastStartedSession();
    ASSERT_NE(started, 0);
    EXPECT_EQ(kitsim::LaunchCommand(started), "creo.exe -g:no_graphics");
    EXPECT_EQ(kitsim::CallsOf("AsyncStart").at(0).args.at("textdir"), "(null)");
    EXPECT_FALSE(session->IsConnected());
    EXPECT_THROW_CODE_TEXT(session->ConnectInfo(), Zorv::Error, -4, "Zorv::ProEngineer::ConnectInfo");
    // Disconnect on a detached client is allowed and does nothing: it does not throw and no
    // AsyncDisconnect follows.
    session->Disconnect();
    EXPECT_EQ(kitsim::CountOf("AsyncDisconnect"), 0);

    // Without arguments the kit chooses among the running sessions.
    kitsim::Reset();
    // The new object has no stored identifier, so Connect without arguments hands the choice to
    // the kit and finds the Creo that Start launched.
    session = std::make_unique<plov2pSession>();
    session->Start("creo.exe");
    session->Connect();
    EXPECT_EQ(kitsim::AttachedSession(), kitsim::LastStartedSession());
}

// The message module is demanded by the forms that attach. Start just launches Creo, so it must
// work with the variable removed.
TEST_F(Session, StartNeedsNoMessageModule) {
    session->PutEnv("PRO_COMM_MSG_EXE=");
    session->Start("creo.exe");
    EXPECT_NE(kitsim::LastStartedSession(), 0);
}

TEST_F(Session, CommandLineStartsAndAttachesWithoutTextFolder) {
    // Set so that the test can show this form leaving it out: the request still carries no folder,
    // and with the flag unset Creo gets no command.
    session->Textpath("texts");
    session->Connect(std::string("creo.exe -g:no_graphics"));
    const int started = kitsim::LastStartedSession();
    EXPECT_EQ(kitsim::AttachedSession(), started);
    EXPECT_EQ(kitsim::CallsOf("ProEngineerConnectionStart").at(0).args.at("textdir"), "(null)");
    EXPECT_STREQ(session->ConnectInfo(), kitsim::SessionIdentifier(started).c_str());
    EXPECT_TRUE(kitsim::Commands(started).empty()) << "the text-folder flag was never set";
}

TEST_F(Session, WorkspaceAttachPicksTheSessionOfTheWorkspace) {
    kitsim::SessionSpec other;
    other.workspace = L"ws_tools";
    // The fixture's Creo has no workspace, so attaching to the wrong one of the two would show in
    // the session number.
    const int withWorkspace = kitsim::AddSession(other);
    session->ConnectWS("ws_tools");
    EXPECT_EQ(kitsim::AttachedSession(), withWorkspace);
    const auto call = kitsim::CallsOf("AsyncConnectWorkspace").at(0);
    EXPECT_EQ(call.args.at("workspace"), "ws_tools");
    EXPECT_EQ(call.args.at("connection"), "");
    EXPECT_EQ(call.args.at("textdir"), "(null)");
    EXPECT_EQ(call.args.at("timelimit"), "30");
    EXPECT_STREQ(session->CurrentWorkspaceGet(), "ws_tools");
}

TEST_F(Session, WorkspaceNamesOfThirtyTwoCharactersAreRefused) {
    const std::string fits(31, 'w');
    const std::string tooLong(32, 'w');
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(session->ConnectWS(tooLong.c_str()), Zorv::Error, -6,
                           "Zorv::ProEngineer::ConnectWS");
    EXPECT_THROW_CODE_TEXT(session->WorkspaceRegister(tooLong.c_str()), Zorv::Error, -6,
                           "Zorv::ProEngineer::WorkspaceRegister");
    // Of the two refusals, ConnectWS first asks whether the client is attached, while
    // WorkspaceRegister checks the length before sending anything. That leaves exactly one entry.
    EXPECT_EQ(kitsim::CallNames(), std::vector<std::string>{"AsyncStatusGet"});

    ConnectOwn();
    // 31 characters is the longest name accepted. Reading it back in full shows that nothing is
    // cut on the way in or out.
    session->WorkspaceRegister(fits.c_str());
    EXPECT_EQ(kitsim::Workspace(creo), std::wstring(31, L'w'));
    EXPECT_EQ(std::string(session->CurrentWorkspaceGet()), fits);
}

TEST_F(Session, NoWorkspaceRegistered) {
    ConnectOwn();
    // The code is the same -4 that ConnectInfo gives on a detached client, so callers need the
    // text to tell the two situations apart.
    EXPECT_THROW_CODE_TEXT(session->CurrentWorkspaceGet(), Zorv::Error, -4, "kein Workspace registriert");
}

TEST_F(Session, ConnectInfoErrors) {
    EXPECT_THROW_CODE_TEXT(session->ConnectInfo(), Zorv::Error, -4, "Zorv::ProEngineer::ConnectInfo");
    ConnectOwn();
    // A failure set with FailCall is used up by the next call of that name. The first ConnectInfo
    // below therefore fails with the kit's status, and the second succeeds without anything being
    // reset.
    kitsim::FailCall("AsyncConnectInfoGet", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(session->ConnectInfo(), Zorv::Error, -1, "Zorv::ProEngineer::ConnectInfo");
    EXPECT_STREQ(session->ConnectInfo(), kitsim::SessionIdentifier(creo).c_str());
}

TEST_F(Session, DateCodeKeepsAtMost255Characters) {
    ConnectOwn();
    struct Case {
        std::size_t length;
        std::size_t kept;
    };
    // The limit is tried on both sides: 255 characters come back whole, 256 lose one, and 600 are
    // cut to the same 255. A long date code is shortened and not refused.
    for (const Case c : {Case{10, 10}, Case{255, 255}, Case{256, 255}, Case{600, 255}}) {
        kitsim::SetDateCode(creo, std::string(c.length, 'd'));
        EXPECT_EQ(std::string(session->DateCode()), std::string(c.kept, 'd')) << c.length;
    }
}

TEST_F(Session, ConfigurationOptionsTooLongAreRefusedBeforeAnyRequest) {
    ConnectOwn();
    const std::string name80(80, 'n');
    const std::string value259(259, 'v');
    // Both lengths are the longest accepted: 80 for a name and 259 for a value. Reading is
    // narrower than writing, so a value of 259 characters is stored whole but comes back with its
    // first 80.
    session->ConfigOptSet(name80.c_str(), value259.c_str());
    EXPECT_EQ(kitsim::Option(creo, std::wstring(80, L'n')), std::vector<std::wstring>{std::wstring(259, L'v')});
    EXPECT_EQ(std::string(session->ConfigOptGet(name80.c_str())), std::string(80, 'v'))
        << "the value read back is cut at 80";

    const std::string name81(81, 'n');
    const std::string value260(260, 'v');
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(session->ConfigOptSet(name81.c_str(), "yes"), Zorv::Error, -6,
                           "Zorv::plov2pSession::ConfigOptSet");
    EXPECT_THROW_CODE_TEXT(session->ConfigOptSet("display_planes", value260.c_str()), Zorv::Error, -6,
                           "Zorv::plov2pSession::ConfigOptSet");
    EXPECT_THROW_CODE_TEXT(session->ConfigOptGet(name81.c_str()), Zorv::Error, -6,
                           "Zorv::plov2pSession::ConfigOptGet");
    // These length checks come before any kit call, even the status request, so a refused option
    // cannot reach Creo in part.
    EXPECT_TRUE(kitsim::Journal().empty());
    EXPECT_TRUE(kitsim::Option(creo, L"display_planes").empty());

    session->ConfigOptSet("display_planes", "no");
    EXPECT_STREQ(session->ConfigOptGet("display_planes"), "no");
    // The qualified name shows where an error arose: length refusals carry plov2pSession, while a
    // status passed on from the kit carries ProEngineer.
    EXPECT_THROW_CODE_TEXT(session->ConfigOptGet("no_such_option"), Zorv::Error, PRO_TK_E_NOT_FOUND,
                           "Zorv::ProEngineer::ConfigOptGet");
}

TEST_F(Session, SettingAnOptionOfSeveralValuesAddsOne) {
    ConnectOwn();
    kitsim::SetOption(creo, L"search_path", {L"C:\\lib1", L"C:\\lib2"});
    kitsim::SetOption(creo, L"display_planes", {L"yes"});
    // The upper-case name must reach the same option as the lower-case one. Since search_path
    // holds several values, the new one is appended: two become three. The same call on
    // display_planes replaces its single value.
    session->ConfigOptSet("SEARCH_PATH", "C:\\lib3");
    session->ConfigOptSet("display_planes", "no");
    EXPECT_EQ(kitsim::Option(creo, L"search_path"),
              (std::vector<std::wstring>{L"C:\\lib1", L"C:\\lib2", L"C:\\lib3"}));
    EXPECT_EQ(kitsim::Option(creo, L"display_planes"), std::vector<std::wstring>{L"no"});
    EXPECT_STREQ(session->ConfigOptGet("search_path"), "C:\\lib1") << "a read gives the first value";

    // A read of all values shows them in order.
    KitArray values = nullptr;
    // Asks the kit directly, because ConfigOptGet gives the first value alone. The array belongs
    // to the caller and is released below with KitArrayFree.
    ASSERT_EQ(ProConfigoptArrayGet(L"search_path", &values), PRO_TK_NO_ERROR);
    int count = 0;
    ASSERT_EQ(KitArraySizeGet(values, &count), PRO_TK_NO_ERROR);
    ASSERT_EQ(count, 3);
    // The array handle is untyped. Its elements are ProPath buffers of fixed size, so the cast is
    // what makes indexing step from one path to the next.
    const ProPath* paths = static_cast<const ProPath*>(values);
    EXPECT_EQ(std::wstring(paths[0]), L"C:\\lib1");
    EXPECT_EQ(std::wstring(paths[2]), L"C:\\lib3");
    EXPECT_EQ(KitArrayFree(&values), PRO_TK_NO_ERROR);
}

TEST_F(Session, FailingRequestsBecomeErrorsWithTheOperationName) {
    struct Case {
        const char* fn;
        KitStatus status;
        std::function<void(plov2pSession&)> call;
        const char* text;
    };
    const Case cases[] = {
        {"AsyncConnect", PRO_TK_COMM_ERROR, [](plov2pSession& s) { s.Connect(kOwnHost, 1, 2, 3, 4, kOwnAddr); },
         "Zorv::ProEngineer::Connect"},
        {"ProEngineerConnectionStart", PRO_TK_GENERAL_ERROR, [](plov2pSession& s) { s.Connect("creo.exe"); },
         "Zorv::ProEngineer::Connect"},
        {"AsyncConnectWorkspace", PRO_TK_E_NOT_FOUND, [](plov2pSession& s) { s.ConnectWS("ws"); },
         "Zorv::ProEngineer::ConnectWS"},
        {"AsyncStart", PRO_TK_GENERAL_ERROR, [](plov2pSession& s) { s.Start("creo.exe"); },
         "Zorv::ProEngineer::Start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fn);
        kitsim::FailCall(c.fn, c.status);
        EXPECT_THROW_CODE_TEXT(c.call(*session), Zorv::Error, c.status, c.text);
        // A failed attach must leave nothing attached; the next case would otherwise find a
        // connected client and return without sending its request.
        EXPECT_EQ(kitsim::AttachedSession(), 0);
    }

    ConnectOwn();
    // These operations need an attachment, and all five share the one made above. That works
    // because a failed Disconnect or End leaves the client attached, which the check after the
    // loop confirms.
    const Case attached[] = {
        {"ProEngineerDisplaydatecodeGet", PRO_TK_COMM_ERROR, [](plov2pSession& s) { s.DateCode(); },
         "Zorv::ProEngineer::DateCode"},
        {"ProConfigoptSet", PRO_TK_BAD_INPUTS, [](plov2pSession& s) { s.ConfigOptSet("a", "b"); },
         "Zorv::ProEngineer::ConfigOptSet"},
        {"ProWorkspaceRegister", PRO_TK_GENERAL_ERROR, [](plov2pSession& s) { s.WorkspaceRegister("ws"); },
         "Zorv::ProEngineer::WorkspaceRegister"},
        {"AsyncDisconnect", PRO_TK_E_BUSY, [](plov2pSession& s) { s.Disconnect(); },
         "Zorv::ProEngineer::Disconnect"},
        {"pro_term", PRO_TK_COMM_ERROR, [](plov2pSession& s) { s.End(); }, "Zorv::ProEngineer::End"},
    };
    for (const Case& c : attached) {
        SCOPED_TRACE(c.fn);
        kitsim::FailCall(c.fn, c.status);
        EXPECT_THROW_CODE_TEXT(c.call(*session), Zorv::Error, c.status, c.text);
    }
    EXPECT_TRUE(session->IsConnected());
}

TEST_F(Session, EndEndsCreoWithoutTheExitNotification) {
    // The text folder makes start-up register the exit notification. Without it the callback could
    // not run in any case, and a count of zero would prove nothing.
    session->Textpath("texts");
    session->CustomExit(CountExit);
    ConnectOwn();
    session->End();
    EXPECT_FALSE(kitsim::SessionAlive(creo));
    EXPECT_FALSE(session->IsConnected());
    EXPECT_EQ(exitCalls, 0);
}

TEST_F(Session, OnlyTheLastSessionObjectDetaches) {
    ConnectOwn();
    auto second = std::make_unique<plov2pSession>();
    *second = *session;   // shares the attachment's process handle
    // Two objects exist, so this brings the count from two to one and sends nothing. Resetting the
    // second brings it to zero and disconnects through the process handle it took by assignment.
    session.reset();
    EXPECT_EQ(kitsim::CountOf("AsyncDisconnect"), 0);
    EXPECT_EQ(kitsim::AttachedSession(), creo);
    second.reset();
    EXPECT_EQ(kitsim::CountOf("AsyncDisconnect"), 1);
    EXPECT_EQ(kitsim::AttachedSession(), 0);
}

TEST_F(Session, LastDestructorSwallowsAFailingDisconnect) {
    ConnectOwn();
    kitsim::FailCall("AsyncDisconnect", PRO_TK_E_DEADLOCK);
    auto second = std::make_unique<plov2pSession>();
    *second = *session;
    session.reset();
    // Destructors do not let exceptions out by default: one leaving here would end the process
    // through std::terminate instead of failing the test.
    second.reset();   // must not throw
    EXPECT_EQ(kitsim::CountOf("AsyncDisconnect"), 1);
    EXPECT_EQ(kitsim::AttachedSession(), creo);
    // The counter went down all the same: the next object is the only one
    // and its destructor disconnects again.
    session = std::make_unique<plov2pSession>();
    session.reset();
    EXPECT_EQ(kitsim::CountOf("AsyncDisconnect"), 2);
}

TEST_F(Session, AssignmentCopiesTheSessionStateIntoItsOwnObject) {
    *session = *session;
    ConnectOwn();
    plov2pSession other;
    other = *session;   // takes the process handle and the identifier
    session.reset();    // not the last one: stays attached
    EXPECT_EQ(kitsim::AttachedSession(), creo);
    EXPECT_STREQ(other.ConnectInfo(), kitsim::SessionIdentifier(creo).c_str());
    // Works although this object never called Connect itself, because the assignment gave it the
    // process handle that the disconnect needs.
    other.Disconnect();
    EXPECT_EQ(kitsim::AttachedSession(), 0);
    other.Connect();    // by the copied identifier
    EXPECT_EQ(kitsim::CallsOf("AsyncConnect").back().args.at("connection"), kitsim::SessionIdentifier(creo));
}

TEST_F(Session, EventLoopEndsOnCreoExitWithTheExitCallback) {
    session->Textpath("texts");
    session->CustomExit(CountExit);
    ConnectOwn();
    // Three idle turns give the three checks expected below. The exit then arrives as a
    // notification and ends the loop at once, without waiting for failed checks.
    kitsim::ScriptIdle(3);
    kitsim::ScriptEvent(kitsim::EventKind::CreoExits);
    session->EventLoop();
    EXPECT_EQ(exitCalls, 1);
    EXPECT_EQ(kitsim::EventLoopChecks(), 3);
    EXPECT_FALSE(kitsim::IdleBudgetExhausted());
}

TEST_F(Session, EventLoopWithoutTextFolderEndsAfterSevenFailedChecks) {
    session->CustomExit(CountExit);
    ConnectOwn();
    kitsim::ScriptEvent(kitsim::EventKind::CreoExits);
    session->EventLoop();
    EXPECT_EQ(exitCalls, 0);
    // With no text folder no exit notification was registered, so the loop learns of the exit from
    // failed checks alone. It gives up at the seventh, and the exit callback stays silent.
    EXPECT_EQ(kitsim::EventLoopChecks(), 7);
    EXPECT_FALSE(kitsim::IdleBudgetExhausted());
}

TEST_F(Session, EventLoopCountsOnlyFailedChecksInARow) {
    ConnectOwn();
    kitsim::ScriptEvent(kitsim::EventKind::StopAnswering);
    kitsim::ScriptIdle(6);
    kitsim::ScriptEvent(kitsim::EventKind::ResumeAnswering);
    kitsim::ScriptIdle(1);
    kitsim::ScriptEvent(kitsim::EventKind::StopAnswering);
    session->EventLoop();
    // Six failed checks, one good one that sets the count back, then seven failed ones: 6 + 1 + 7
    // = 14. Counting failures in total would end the loop at the eighth check.
    EXPECT_EQ(kitsim::EventLoopChecks(), 14);
    EXPECT_FALSE(kitsim::IdleBudgetExhausted());
}

TEST_F(Session, EndingTheApplicationEndsTheLoopWithoutTheExitCallback) {
    session->Textpath("texts");
    session->CustomExit(CountExit);
    ConnectOwn();
    kitsim::ScriptEvent(kitsim::EventKind::EndApplication);
    session->EventLoop();
    // The exit callback stands for Creo going away. Here just the client's loop ends and Creo
    // lives on, so it must not run.
    EXPECT_EQ(exitCalls, 0);
    EXPECT_EQ(kitsim::EventLoopChecks(), 0);
    EXPECT_TRUE(kitsim::SessionAlive(creo));
}

TEST_F(Session, CommandIsOfferedOnlyWhileAManufacturingModelIsCurrent) {
    session->Textpath("texts");
    session->CustomDialog(CountDialog);
    ConnectOwn();
    struct Case {
        int type;   // 0: no current model
        int dialogRuns;
    };
    // Of these cases just the manufacturing model lets the pick reach the dialog. With no model, a
    // part, an assembly or a drawing, the same pick does nothing.
    const Case cases[] = {{0, 0}, {PRO_MDL_PART, 0}, {PRO_MDL_ASSEMBLY, 0}, {PRO_MDL_DRAWING, 0}, {PRO_MDL_MFG, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        kitsim::SetCurrentModel(creo, c.type ? kitsim::AddModel(creo, L"m", c.type) : nullptr);
        dialogCalls = 0;
        kitsim::ScriptPick("zorvplov_dialog");
        // Ends the loop in the cases where the pick has no effect, so that each case returns and
        // the next can be scripted.
        kitsim::ScriptEvent(kitsim::EventKind::EndApplication);
        session->EventLoop();
        EXPECT_EQ(dialogCalls, c.dialogRuns);
    }
}

TEST_F(Session, ThrowingHostCallbacksAreContainedAndRethrownByEventLoop) {
    session->Textpath("texts");
    session->CustomDialog(ThrowingDialog);
    session->CustomExit(ThrowingExit);
    ConnectOwn();
    // The command is offered for a manufacturing model alone; with another one the throwing dialog
    // would not run and the test would miss its point.
    kitsim::SetCurrentModel(creo, kitsim::AddModel(creo, L"mfg0001", PRO_MDL_MFG));

    kitsim::ScriptPick("zorvplov_dialog");
    kitsim::ScriptIdle(100);   // never reached: the loop ends at the failure
    // The exception may not travel through the kit's own frames. It is caught in the callback and
    // kept, the loop is made to end, and EventLoop throws it again with its original type on the
    // host's side.
    EXPECT_THROW(session->EventLoop(), std::runtime_error);
    EXPECT_LT(kitsim::EventLoopChecks(), 100);

    kitsim::ScriptEvent(kitsim::EventKind::CreoExits);
    // The same attachment serves a second loop, now with the exit callback failing. This also
    // shows that the first exception was cleared and did not block later loops.
    EXPECT_THROW(session->EventLoop(), std::runtime_error);
    EXPECT_EQ(kitsim::EscapedExceptions(), 0);
}

TEST_F(Session, PutEnvSetsAndRemovesVariables) {
    session->PutEnv("PLOV2P_TEST_VARIABLE=some value");
    ASSERT_NE(std::getenv("PLOV2P_TEST_VARIABLE"), nullptr);
    EXPECT_STREQ(std::getenv("PLOV2P_TEST_VARIABLE"), "some value");
    session->PutEnv("PLOV2P_TEST_VARIABLE=");
    // The variable has to be gone, not just empty: getenv would otherwise return a pointer to an
    // empty text.
    EXPECT_EQ(std::getenv("PLOV2P_TEST_VARIABLE"), nullptr);
    // A null pointer and a text without an equals sign must both be accepted without an exception.
    session->PutEnv(nullptr);
    session->PutEnv("no assignment");
}

TEST_F(Session, NullTextsCountAsEmpty) {
    session->Textpath(nullptr);
    session->Connect(nullptr, 0, 0, 0, 0, nullptr);   // empty host: the kit chooses
    EXPECT_EQ(kitsim::AttachedSession(), creo);
    EXPECT_EQ(kitsim::CallsOf("AsyncConnect").at(0).args.at("textdir"), "(null)");
}

TEST_F(Session, DllDateIsTheBuildStamp) {
    // Compared letter for letter, so the stamp has to be a fixed text. One taken from the
    // compiler's clock would fail at the next build.
    EXPECT_STREQ(session->DllDate(), "Thu Jun 26 11:26:10 2014");
}

// ------------------------------------------------------------- lost Creo ----

namespace {

// The ways an attached Creo goes away.
struct Loss {
    const char* name;
    std::function<void(plov2pSession&, int creo)> lose;
};

// Two kinds of loss, exit and silence, each met inside and outside the event loop. Inside,
// EventLoop runs until it notices the loss; outside, nothing has told the session yet when the
// function returns.
std::vector<Loss> Losses() {
    return {
        {"exits inside the event loop",
         [](plov2pSession& s, int) {
             kitsim::ScriptEvent(kitsim::EventKind::CreoExits);
             s.EventLoop();
         }},
        {"exits outside the event loop", [](plov2pSession&, int creo) { kitsim::ExitSession(creo); }},
        {"stops answering inside the event loop",
         [](plov2pSession& s, int) {
             kitsim::ScriptEvent(kitsim::EventKind::StopAnswering);
             s.EventLoop();   // the kit gives up after seven failed checks
         }},
        {"stops answering outside the event loop",
         [](plov2pSession&, int creo) { kitsim::SetAnswering(creo, false); }},
    };
}

}  // namespace

TEST_F(Session, ALostCreoEndsTheAttachmentAndALaterAttachWorks) {
    // Both forms name their own target. Those that fall back on the stored identifier would ask
    // for the lost Creo again and are tested separately further down.
    const std::vector<std::pair<const char*, std::function<void(plov2pSession&)>>> reattach = {
        {"command line", [](plov2pSession& s) { s.Connect("creo.exe"); }},
        {"host fields of another Creo", [](plov2pSession& s) { s.Connect("other", 1, 1, 1, 1, "10.0.0.9"); }},
    };
    for (const Loss& loss : Losses()) {
        for (const auto& again : reattach) {
            SCOPED_TRACE(std::string(loss.name) + " / " + again.first);
            kitsim::Reset();
            creo = kitsim::AddSession(Spec());
            kitsim::SessionSpec otherSpec;
            otherSpec.host = "other";
            otherSpec.netaddr = "10.0.0.9";
            // Host, address and numbers all differ from the fixture's Creo, so the host-fields
            // form cannot reach the lost one by a partial match.
            otherSpec.addressType = otherSpec.addressVersion = otherSpec.rpcnum = otherSpec.rpcversion = 1;
            kitsim::AddSession(otherSpec);
            session = std::make_unique<plov2pSession>();
            ConnectOwn();
            loss.lose(*session, creo);

            // This has to come before the look at AttachedSession. When Creo fell silent outside
            // the loop, the kit keeps the attachment until a status request notices the loss, and
            // IsConnected sends that request.
            EXPECT_FALSE(session->IsConnected());
            EXPECT_EQ(kitsim::AttachedSession(), 0) << "the kit ended the attachment";
            kitsim::ClearJournal();
            session->Disconnect();
            // The status request finds the client detached, so no AsyncDisconnect is sent for a
            // connection that no longer exists.
            EXPECT_EQ(kitsim::CallNames(), std::vector<std::string>{"AsyncStatusGet"});
            session->Start("creo.exe");
            EXPECT_FALSE(session->IsConnected()) << "Start does not attach";

            again.second(*session);
            ASSERT_TRUE(session->IsConnected());
            const int attached = kitsim::AttachedSession();
            EXPECT_NE(attached, creo);
            EXPECT_STREQ(session->ConnectInfo(), kitsim::SessionIdentifier(attached).c_str());
            session.reset();
            EXPECT_EQ(kitsim::AttachedSession(), 0) << "the last session object detaches the new attachment";
        }
    }
}

TEST_F(Session, TheLastSessionObjectDetachesWhicheverObjectAttached) {
    auto attaching = std::make_unique<plov2pSession>();
    attaching->PutEnv(("PRO_COMM_MSG_EXE=" + MessageModule()).c_str());
    attaching->Connect(kOwnHost, 1, 2, 3, 4, kOwnAddr);
    attaching.reset();   // not the last one: stays attached
    EXPECT_EQ(kitsim::AttachedSession(), creo);
    EXPECT_EQ(kitsim::CountOf("AsyncDisconnect"), 0);
    // The object that attached is already gone, so the detach cannot depend on anything kept in
    // that object alone.
    session.reset();   // never attached, but the last one
    EXPECT_EQ(kitsim::CountOf("AsyncDisconnect"), 1);
    EXPECT_EQ(kitsim::AttachedSession(), 0);
}

TEST_F(Session, ACallbackThatFailedDuringARequestIsRethrownBeforeTheNextLoopRuns) {
    session->Textpath("texts");
    session->CustomExit(ThrowingExit);
    session->CustomDialog(ThrowingDialog);
    ConnectOwn();

    // Creo exits while the host is busy elsewhere: the notification comes in
    // during the next request.
    kitsim::ExitSession(creo);
    // The status request behind this call brings in the exit notification, and the callback
    // throws. IsConnected still just answers false; the exception is kept for the next EventLoop.
    EXPECT_FALSE(session->IsConnected());
    EXPECT_EQ(kitsim::EventLoopRuns(), 0);
    EXPECT_THROW(session->EventLoop(), std::runtime_error);
    EXPECT_EQ(kitsim::EventLoopRuns(), 0) << "rethrown before the loop ran";
    session->EventLoop();   // once only: this loop runs and ends on the lost connection
    EXPECT_EQ(kitsim::EventLoopRuns(), 1);

    // The user picks the command while a request is under way (Creo got
    // the command at its start: the text-folder flag stays set).
    session->Connect("creo.exe");
    const int started = kitsim::AttachedSession();
    ASSERT_EQ(kitsim::Commands(started).size(), 1u);
    kitsim::SetCurrentModel(started, kitsim::AddModel(started, L"mfg0001", PRO_MDL_MFG));
    kitsim::DuringNextRequest({kitsim::EventKind::PickCommand, "zorvplov_dialog", 0});
    // The dialog runs and throws during this request, yet DateCode returns normally. A request
    // must not report a failure of the host's own callback as if it were its own.
    session->DateCode();
    kitsim::ScriptEvent(kitsim::EventKind::EndApplication);
    EXPECT_THROW(session->EventLoop(), std::runtime_error);
    // Still one, the run from before: the kept exception was thrown before the loop started, so
    // the scripted end of the application was not needed.
    EXPECT_EQ(kitsim::EventLoopRuns(), 1);
    EXPECT_EQ(kitsim::EscapedExceptions(), 0);
}

TEST_F(Session, TheStoredIdentifierOfAnExitedCreoAttachesNoOtherSession) {
    ConnectOwn();
    const std::string id = session->ConnectInfo();
    session->Disconnect();
    kitsim::ExitSession(creo);
    kitsim::SessionSpec otherSpec;
    otherSpec.workspace = L"ws";
    // The one session left once the wanted Creo has exited. The kit may attach to it even though
    // it was asked for another identifier, and the library has to notice that.
    const int other = kitsim::AddSession(otherSpec);

    // A table of its own, because these refusals come from comparing identifiers and carry the
    // plov2pSession name. The command line is left out: it starts a Creo and has no use for the
    // stored identifier.
    const std::vector<AttachForm> forms = {
        {"no arguments", [](plov2pSession& s) { s.Connect(); }, "AsyncConnect", "Zorv::plov2pSession::Connect"},
        {"empty host", [](plov2pSession& s) { s.Connect("", 0, 0, 0, 0, ""); }, "AsyncConnect",
         "Zorv::plov2pSession::Connect"},
        {"workspace", [](plov2pSession& s) { s.ConnectWS("ws"); }, "AsyncConnectWorkspace",
         "Zorv::plov2pSession::ConnectWS"},
    };
    for (const AttachForm& form : forms) {
        SCOPED_TRACE(form.name);
        kitsim::ClearJournal();
        // The attach request itself succeeds. The identifier read back is then found to differ
        // from the one asked for, the client is detached again, and -4 is reported.
        EXPECT_THROW_CODE_TEXT(form.attach(*session), Zorv::Error, -4, form.errorText);
        // The kit tried another session; the library let it go again.
        EXPECT_EQ(kitsim::CallsOf(form.request).at(0).args.at("connection"), id);
        EXPECT_EQ(kitsim::CountOf("AsyncDisconnect"), 1);
        EXPECT_EQ(kitsim::AttachedSession(), 0);
        EXPECT_FALSE(session->IsConnected());
    }
    // Still the identifier that was asked for.
    kitsim::ClearJournal();
    // A refused attempt must not overwrite the stored identifier with that of the wrong session,
    // or this call would quietly attach to it.
    EXPECT_THROW(session->Connect(), Zorv::Error);
    EXPECT_EQ(kitsim::CallsOf("AsyncConnect").at(0).args.at("connection"), id);

    // Detaching from the session taken by mistake fails: its status is
    // reported and the client can still be detached.
    kitsim::FailCall("AsyncDisconnect", PRO_TK_E_DEADLOCK);
    // The status of the failed detach replaces the usual -4, which tells the caller that the
    // client is still attached, here to the other session.
    EXPECT_THROW_CODE_TEXT(session->Connect(), Zorv::Error, PRO_TK_E_DEADLOCK, "Zorv::plov2pSession::Connect");
    EXPECT_EQ(kitsim::AttachedSession(), other);
    // Works because the process handle of the unwanted session was kept in spite of the error.
    session->Disconnect();
    EXPECT_EQ(kitsim::AttachedSession(), 0);
}

// Attached by its identifier, a session whose identifier cannot be read
// back is not kept: the read's failure is reported after the detach.
TEST_F(Session, AnIdentifierThatCannotBeReadBackDetachesFirst) {
    // Attaching once and detaching leaves the identifier stored, so the Connect calls below ask
    // for this Creo by identifier and have to verify what they got.
    ConnectOwn();
    session->Disconnect();
    for (KitStatus status : {PRO_TK_GENERAL_ERROR, PRO_TK_COMM_ERROR}) {
        kitsim::FailCall("AsyncConnectInfoGet", status);
        kitsim::ClearJournal();
        EXPECT_THROW(session->Connect(), Zorv::Error);
        EXPECT_EQ(kitsim::CountOf("AsyncDisconnect"), 1);
        EXPECT_EQ(kitsim::AttachedSession(), 0);
        EXPECT_FALSE(session->IsConnected());
    }
    // A detach that fails leaves the client attached, for Disconnect.
    kitsim::FailCall("AsyncConnectInfoGet", PRO_TK_GENERAL_ERROR);
    kitsim::FailCall("AsyncDisconnect", PRO_TK_E_DEADLOCK);
    EXPECT_THROW(session->Connect(), Zorv::Error);
    EXPECT_EQ(kitsim::AttachedSession(), creo);
    session->Disconnect();
    EXPECT_EQ(kitsim::AttachedSession(), 0);
    // The failed attempts did not lose the stored identifier: a plain Connect still finds the same
    // Creo.
    session->Connect();
    EXPECT_EQ(kitsim::AttachedSession(), creo);
}

TEST_F(Session, ASecondStartCallOfTheSameCreoAddsTheCommandOnce) {
    session->Textpath("texts");
    ConnectOwn();
    session->Disconnect();
    kitsim::ClearJournal();
    ConnectOwn();   // Creo calls user_initialize again
    // The journal was cleared, so this is the second attach's own request. Creo answers that the
    // action exists, and start-up then skips icon and designation and still succeeds.
    EXPECT_EQ(kitsim::CountOf("ProCmdActionAdd"), 1);
    EXPECT_EQ(kitsim::CountOf("ProCmdIconSet"), 0) << "an action already added: no icon";
    EXPECT_EQ(kitsim::CountOf("ProCmdDesignate"), 0);
    const auto commands = kitsim::Commands(creo);
    ASSERT_EQ(commands.size(), 1u);
    // The icon is the one set by the first start-up; skipping the step the second time did not
    // remove it.
    EXPECT_EQ(commands[0].icon, "plov2creo.gif");
    EXPECT_TRUE(session->IsConnected());
}

// Drives the kit functions directly, without the session class, to pin down the simulated
// behaviour on which the tests of a lost Creo rely.
TEST_F(Session, TheKitEndsOnlyAnAttachmentItHasLost) {
    (void)AsyncInit();
    const int other = kitsim::AddSession();
    int chose = 0;
    ProProcessHandle process{0, 0};
    // The 1 and the 20 are the values the session class passes for choose and timelimit, so the
    // requests made here match its own.
    const auto attach = [&](int n) {
        return AsyncConnect(kitsim::SessionIdentifier(n).c_str(), nullptr, nullptr, nullptr, 1, 20, &chose,
                            &process);
    };
    ASSERT_EQ(attach(creo), PRO_TK_NO_ERROR);
    // The attachment answers, so a second attach request is turned down and changes nothing.
    EXPECT_EQ(attach(other), PRO_TK_E_BUSY) << "a live attachment stays";

    // A pause: requests fail, the attachment stays until the kit reports it.
    kitsim::SetAnswering(creo, false);
    char* code = nullptr;
    // A failed request alone does not end the attachment. That lets a Creo that is silent for a
    // while carry on, as the successful repeat below shows.
    EXPECT_EQ(ProEngineerDisplaydatecodeGet(&code), PRO_TK_COMM_ERROR);
    EXPECT_EQ(kitsim::AttachedSession(), creo);
    kitsim::SetAnswering(creo, true);
    ASSERT_EQ(ProEngineerDisplaydatecodeGet(&code), PRO_TK_NO_ERROR);
    // The text was allocated by the kit for the caller and goes back through the kit's own release
    // function.
    EXPECT_EQ(KitBlockFree(code), PRO_TK_NO_ERROR);

    // Silent again: a new attach request drops the lost attachment.
    kitsim::SetAnswering(creo, false);
    // The same request was refused as busy above. The difference is that the attached Creo no
    // longer answers, so the kit gives it up and takes the new one.
    ASSERT_EQ(attach(other), PRO_TK_NO_ERROR);
    EXPECT_EQ(kitsim::AttachedSession(), other);
    EXPECT_EQ(AsyncStatusGet(), PRO_TK_NO_ERROR);
    // The attachment was made without the session object, so the test ends it itself with the
    // handle it received.
    ASSERT_EQ(AsyncDisconnect(&process, 1), PRO_TK_NO_ERROR);
}
