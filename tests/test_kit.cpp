// The stand-in's own behaviour that the library relies on: arrays, text
// conversion, fault injection, the journal and the event loop's rules.
#include <cstring>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "support.h"

namespace {

// Adds nothing to the base, so no client is attached at the start. Tests that need a connection
// call AsyncInit and AsyncConnect themselves.
class Kit : public testsupport::SimTest {};

TEST_F(Kit, ArraysCarryElementSizeAndCount) {
    KitArray a = nullptr;
    ASSERT_EQ(KitArrayAlloc(0, static_cast<int>(sizeof(int)), 1, &a), PRO_TK_NO_ERROR);
    EXPECT_EQ(kitsim::LiveAllocations(), 1);
    const int values[] = {10, 20, 30};
    // Index -1 appends. The insert at 0 then gives 5, 10, 20, 30, and removing one element at
    // index 2 takes out the 20.
    ASSERT_EQ(KitArrayInsert(&a, -1, 3, values), PRO_TK_NO_ERROR);
    const int front = 5;
    ASSERT_EQ(KitArrayInsert(&a, 0, 1, &front), PRO_TK_NO_ERROR);
    ASSERT_EQ(KitArrayRemove(&a, 2, 1), PRO_TK_NO_ERROR);
    int count = -1;
    ASSERT_EQ(KitArraySizeGet(a, &count), PRO_TK_NO_ERROR);
    ASSERT_EQ(count, 3);
    // The array handle points straight at the elements, so it can be read as a plain int pointer.
    const int* data = static_cast<const int*>(a);
    EXPECT_EQ(std::vector<int>(data, data + count), (std::vector<int>{5, 10, 30}));
    // Index 2 is the last of three elements, so removing two from there would run over the end.
    EXPECT_EQ(KitArrayRemove(&a, 2, 2), PRO_TK_BAD_INPUTS) << "past the end";
    EXPECT_EQ(KitArrayInsert(&a, 9, 1, &front), PRO_TK_BAD_INPUTS) << "past the end";
    ASSERT_EQ(KitArraySizeSet(&a, 0), PRO_TK_NO_ERROR);
    ASSERT_EQ(KitArraySizeGet(a, &count), PRO_TK_NO_ERROR);
    EXPECT_EQ(count, 0);
    // The free nulls a, so the old address is kept to try it once more.
    KitArray stale = a;
    ASSERT_EQ(KitArrayFree(&a), PRO_TK_NO_ERROR);
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(kitsim::LiveAllocations(), 0);
    // Stale, unknown and null arrays answer a status.
    int local = 0;
    EXPECT_EQ(KitArraySizeGet(stale, &count), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(KitArrayFree(&stale), PRO_TK_BAD_INPUTS);
    KitArray unknown = &local;
    EXPECT_EQ(KitArrayInsert(&unknown, -1, 1, &front), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(KitArraySizeGet(nullptr, &count), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(KitBlockFree(&local), PRO_TK_BAD_INPUTS);
}

TEST_F(Kit, TextConversionUsesOneFixedCodePage) {
    wchar_t wide[8] = {};
    // Both conversions return the destination buffer, which allows them to be used inside
    // expressions; a null source or destination gives null.
    EXPECT_EQ(KitStringToWstring(wide, "A\xe9z"), wide);
    EXPECT_EQ(std::wstring(wide), std::wstring(L"A\u00e9z"));
    char narrow[8] = {};
    // U+263A has no place in the code page and becomes a question mark, while its neighbours are
    // kept.
    const wchar_t outside[] = {L'a', static_cast<wchar_t>(0x263A), L'b', 0};
    EXPECT_EQ(KitWstringToString(narrow, outside), narrow);
    EXPECT_STREQ(narrow, "a?b");
    EXPECT_EQ(KitStringToWstring(wide, nullptr), nullptr);
    EXPECT_EQ(KitWstringToString(nullptr, L"x"), nullptr);
}

// Nothing is initialised here. The requests report a lost connection, but AsyncStatusGet has its
// own answer, PRO_TK_GENERAL_ERROR.
TEST_F(Kit, RequestsWithoutAnAttachedSessionFailAsALostConnection) {
    ProLine value = {};
    char* code = nullptr;
    EXPECT_EQ(ProConfigoptGet(L"x", value), PRO_TK_COMM_ERROR);
    EXPECT_EQ(ProEngineerDisplaydatecodeGet(&code), PRO_TK_COMM_ERROR);
    EXPECT_EQ(AsyncStatusGet(), PRO_TK_GENERAL_ERROR);
}

TEST_F(Kit, TheNthNextCallAnswersTheInjectedStatus) {
    ASSERT_EQ(AsyncInit(), PRO_TK_NO_ERROR);
    EXPECT_EQ(AsyncInit(), PRO_TK_BAD_CONTEXT) << "set up once";
    // With nth 2 the first status call answers as usual, the second gives the injected status and
    // the third is back to normal. The journal lists all of them, the refused second AsyncInit
    // included.
    kitsim::FailCall("AsyncStatusGet", PRO_TK_E_BUSY, 2);
    EXPECT_EQ(AsyncStatusGet(), PRO_TK_GENERAL_ERROR);
    EXPECT_EQ(AsyncStatusGet(), PRO_TK_E_BUSY);
    EXPECT_EQ(AsyncStatusGet(), PRO_TK_GENERAL_ERROR);
    const auto names = kitsim::CallNames();
    EXPECT_EQ(names, (std::vector<std::string>{"AsyncInit", "AsyncInit", "AsyncStatusGet",
                                               "AsyncStatusGet", "AsyncStatusGet"}));
}

TEST_F(Kit, InterruptOutsideALoopDoesNotCutALaterLoopShort) {
    ASSERT_EQ(AsyncInit(), PRO_TK_NO_ERROR);
    kitsim::AddSession();
    int chose = 0;
    ProProcessHandle process{0, 0};
    ASSERT_EQ(AsyncConnect("", nullptr, nullptr, nullptr, 1, 20, &chose, &process), PRO_TK_NO_ERROR);
    EXPECT_EQ(AsyncEventLoopInterrupt(), PRO_TK_BAD_CONTEXT);
    // The budget is what ends this loop. An interrupt remembered from before would have stopped it
    // short of the 50 checks expected below.
    kitsim::SetIdleBudget(50);
    EXPECT_EQ(AsyncEventLoopRun(), PRO_TK_NO_ERROR);
    EXPECT_TRUE(kitsim::IdleBudgetExhausted()) << "the loop ran on until its budget";
    EXPECT_EQ(kitsim::EventLoopChecks(), 50);
    ASSERT_EQ(AsyncDisconnect(&process, 1), PRO_TK_NO_ERROR);
}

TEST_F(Kit, AttachChoosesByIdentifierHostFieldsOrFirstRunning) {
    ASSERT_EQ(AsyncInit(), PRO_TK_NO_ERROR);
    // Host and address are set to the values that the field strings in the table spell out.
    kitsim::SessionSpec far;
    far.host = "far";
    far.netaddr = "10.1.1.1";
    const int first = kitsim::AddSession();
    const int second = kitsim::AddSession(far);
    // The two field strings differ only in rpcnum: 536870911 finds the far session, 7 finds none.
    // An empty string and an identifier of no running session both fall back to the first session.
    struct Case {
        std::string connection;
        int expected;   // 0: not found
    };
    const Case cases[] = {
        {"", first},
        {kitsim::SessionIdentifier(second), second},
        {"host:far:address_version:1:address_type:1:rpcnum:536870911:rpcversion:1:netaddr:10.1.1.1:netaddr_length:4",
         second},
        {"host:far:address_version:1:address_type:1:rpcnum:7:rpcversion:1:netaddr:10.1.1.1:netaddr_length:4", 0},
        {"SIMCREO:99@nowhere", first},   // an identifier naming no running session: any one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.connection);
        int chose = -1;
        ProProcessHandle process{0, 0};
        const KitStatus st = AsyncConnect(c.connection.c_str(), nullptr, nullptr, nullptr, 1, 20, &chose, &process);
        if (!c.expected) {
            EXPECT_EQ(st, PRO_TK_E_NOT_FOUND);
            // The handle started at zero, so a zero here shows that the failed connect did not
            // write it.
            EXPECT_EQ(process.low, 0u) << "outputs untouched on failure";
            continue;
        }
        ASSERT_EQ(st, PRO_TK_NO_ERROR);
        EXPECT_EQ(kitsim::AttachedSession(), c.expected);
        ProConnectId id = {};
        // The call returns 1 while the connection stands and 0 once it is closed, as the repeat
        // after the disconnect shows.
        EXPECT_EQ(AsyncConnectInfoGet(process, id), 1);
        EXPECT_EQ(std::string(id), kitsim::SessionIdentifier(c.expected));
        // Detaches before the next row connects, and leaves process as a stale handle for the last
        // check.
        ASSERT_EQ(AsyncDisconnect(&process, 1), PRO_TK_NO_ERROR);
        ProConnectId stale = {};
        EXPECT_EQ(AsyncConnectInfoGet(process, stale), 0);
    }
}

}  // namespace
