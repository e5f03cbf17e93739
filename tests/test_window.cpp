// Zorv::Window against the simulated Creo windows.
#include <string>
#include <type_traits>
#include <vector>

#include "objects/window.h"
#include "plov2p/error.h"
#include "support.h"

namespace {

// Drives the window class against a simulated session and checks both what it returns and which
// kit calls it made. The fixture supplies a session and one part, and most tests then open three
// windows, so that identifiers 1 to 3 are known and 3 is current. Checks read the call journal,
// the simulation's per-window counters or the stored Id and Status. Injected failures show which
// operations throw and which, like MdlGet and List, report through Status alone.
static_assert(std::is_copy_constructible<Zorv::Window>::value, "a plain value");

class Windows : public testsupport::SimTest {
protected:
    // The order matters: the base prepares the simulation, the client attaches to it, and the part
    // needs the resulting session number.
    void SetUp() override {
        SimTest::SetUp();
        session_ = testsupport::AttachClient();
        part_ = kitsim::AddModel(session_, L"BRACKET", PRO_MDL_PART);
    }

    // Windows 1 (the part), 2 (no model), 3 (the part again); 3 is current.
    void OpenThree() {
        kitsim::OpenWindow(session_, part_);
        kitsim::OpenWindow(session_);
        kitsim::OpenWindow(session_, part_);
        // Emptied last, so that a test reading the journal by position or as a whole list starts
        // at its own first call.
        kitsim::ClearJournal();
    }

    int session_ = 0;
    ProMdl part_ = nullptr;
};

TEST_F(Windows, CurrentStoresTheIdentifier) {
    Zorv::Window w(7);
    EXPECT_EQ(w.Current(), PRO_VALUE_UNUSED) << "no graphics window current: the message area";
    OpenThree();
    kitsim::FailCall("ProWindowCurrentGet", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(w.Current(), Zorv::Error, PRO_TK_GENERAL_ERROR, "Zorv::Window::Current");
    EXPECT_EQ(w.Id(), PRO_VALUE_UNUSED) << "unchanged by a failure";
    kitsim::SetCurrentWindow(session_, 2);
    EXPECT_EQ(w.Current(), 2);
    EXPECT_EQ(w.Id(), 2);
    EXPECT_EQ(w.Status(), 0);
}

TEST_F(Windows, WithoutIdentifierActsOnTheCurrentWindowUntilCurrent) {
    OpenThree();
    Zorv::Window w;
    w.Repaint();
    w.Refresh();
    w.Clear();
    // The -1 reaches the kit unresolved; the counters below show that it landed on window 3.
    EXPECT_EQ(kitsim::CallsOf("ProWindowRepaint").at(0).args.at("window"), "-1");
    EXPECT_EQ(kitsim::CallsOf("ProWindowRefresh").at(0).args.at("window"), "-1");
    const auto third = kitsim::WindowOf(session_, 3);
    EXPECT_EQ(third.repaints, 1);
    EXPECT_EQ(third.refreshes, 1);
    EXPECT_EQ(third.activations, 1);
    EXPECT_EQ(w.MdlGet(), part_);

    kitsim::SetCurrentWindow(session_, 2);
    EXPECT_EQ(w.Current(), 2);
    // The object holds 2 while the session's current window is 1, so the next repaint tells the
    // two apart. Window 2 counts just that one, since the earlier repaint went to 3.
    kitsim::SetCurrentWindow(session_, 1);
    w.Repaint();
    EXPECT_EQ(kitsim::WindowOf(session_, 2).repaints, 1) << "now acts on its own window";
    EXPECT_EQ(kitsim::WindowOf(session_, 1).repaints, 0);
}

TEST_F(Windows, ActivateAndClearMakeTheWindowCurrent) {
    OpenThree();
    Zorv::Window(1).Activate();
    EXPECT_EQ(kitsim::CurrentWindow(session_), 1);
    Zorv::Window w(2);
    w.Clear();
    EXPECT_EQ(kitsim::CurrentWindow(session_), 2);
    EXPECT_EQ(kitsim::WindowOf(session_, 2).activations, 1);
    EXPECT_EQ(kitsim::WindowOf(session_, 2).repaints, 0);
    EXPECT_EQ(kitsim::CallNames(), (std::vector<std::string>{"ProWindowActivate", "ProWindowActivate"}))
        << "Clear only activates";
}

TEST_F(Windows, FailuresThrowWithTheOperationsNameAndKeepTheStatus) {
    OpenThree();
    struct Case {
        void (Zorv::Window::*op)();
        const char* text;
        bool storesStatus;
    } const cases[] = {
        {&Zorv::Window::Activate, "Zorv::Window::Activate", false},
        {&Zorv::Window::Clear, "Zorv::Window::Clear", true},
        {&Zorv::Window::Repaint, "Zorv::Window::Repaint", true},
        {&Zorv::Window::Refresh, "Zorv::Window::Refresh", true},
    };
    for (const Case& c : cases) {
        Zorv::Window w(99);
        // A window that is not open is the platform's invalid input.
        EXPECT_THROW_CODE_TEXT((w.*c.op)(), Zorv::Error, PRO_TK_BAD_INPUTS, c.text);
        EXPECT_EQ(w.Status(), c.storesStatus ? PRO_TK_BAD_INPUTS : 0) << c.text;
    }
    Zorv::Window w(1);
    kitsim::FailCall("ProWindowRepaint", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(w.Repaint(), Zorv::Error, PRO_TK_COMM_ERROR, "Zorv::Window::Repaint");
    EXPECT_EQ(w.Status(), PRO_TK_COMM_ERROR);
    w.Repaint();
    EXPECT_EQ(w.Status(), 0);
}

TEST_F(Windows, CurrentCloseMakesTheFirstRemainingWindowCurrentAndClearsTheBaseWindow) {
    Zorv::Window w;
    EXPECT_THROW_CODE_TEXT(w.CurrentClose(), Zorv::Error, PRO_TK_GENERAL_ERROR,
                           "Zorv::Window::CurrentClose");
    EXPECT_EQ(w.Status(), PRO_TK_GENERAL_ERROR) << "no window current";
    OpenThree();
    kitsim::SetCurrentWindow(session_, 2);
    w.CurrentClose();
    EXPECT_EQ(kitsim::CurrentWindow(session_), 1);
    EXPECT_EQ(w.List(), (std::vector<int>{1, 3}));
    // Window 1 is the base window: closing it clears it, open and current.
    w.CurrentClose();
    EXPECT_EQ(w.List(), (std::vector<int>{1, 3}));
    EXPECT_EQ(kitsim::CurrentWindow(session_), 1);
    EXPECT_EQ(kitsim::WindowOf(session_, 1).model, nullptr);
    EXPECT_EQ(w.Status(), 0);
    EXPECT_TRUE(kitsim::InSession(session_, part_)) << "the model stays in session";
    kitsim::SetCurrentWindow(session_, 3);
    w.CurrentClose();
    EXPECT_EQ(w.List(), (std::vector<int>{1}));
    EXPECT_EQ(kitsim::CurrentWindow(session_), 1);
}

TEST_F(Windows, MdlGetIsEmptyOnlyForAWindowWithoutModel) {
    OpenThree();
    struct Case {
        int window;
        ProMdl model;
    } const cases[] = {
        {1, part_},
        {2, nullptr},   // a window without a model: Creo answers "not found"
        {-1, part_},    // the current one, 3
    };
    for (const Case& c : cases) {
        Zorv::Window w(c.window);
        EXPECT_EQ(w.MdlGet(), c.model) << c.window;
        EXPECT_EQ(w.Status(), c.model ? 0 : PRO_TK_E_NOT_FOUND) << c.window;
    }
    Zorv::Window unknown(99);   // names no window
    EXPECT_THROW_CODE_TEXT(unknown.MdlGet(), Zorv::Error, PRO_TK_BAD_INPUTS, "Zorv::Window::MdlGet");
    EXPECT_EQ(unknown.Status(), PRO_TK_BAD_INPUTS);
    for (KitStatus st : {PRO_TK_GENERAL_ERROR, PRO_TK_COMM_ERROR}) {
        kitsim::FailCall("ProWindowMdlGet", st);
        Zorv::Window w(1);
        EXPECT_THROW_CODE_TEXT(w.MdlGet(), Zorv::Error, st, "Zorv::Window::MdlGet");
        EXPECT_EQ(w.Status(), st);
    }
}

TEST_F(Windows, ListInOpeningOrderEmptyOnlyWhenNoWindowIsOpen) {
    Zorv::Window w;
    EXPECT_TRUE(w.List().empty());
    EXPECT_EQ(w.Status(), PRO_TK_E_NOT_FOUND);
    OpenThree();
    EXPECT_EQ(w.List(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(w.Status(), 0);
    for (KitStatus st : {PRO_TK_GENERAL_ERROR, PRO_TK_COMM_ERROR}) {
        kitsim::FailCall("ProWindowsVisit", st);
        EXPECT_THROW_CODE_TEXT(w.List(), Zorv::Error, st, "Zorv::Window::List");
        EXPECT_EQ(w.Status(), st);
    }
    EXPECT_EQ(w.List(), (std::vector<int>{1, 2, 3}));
}

TEST_F(Windows, ModelWindow) {
    int window = 0;
    EXPECT_EQ(ProMdlWindowGet(part_, &window), PRO_TK_E_NOT_FOUND);
    OpenThree();
    // Windows 1 and 3 both show the part. A failure stops the test here, as the number would then
    // mean nothing.
    ASSERT_EQ(ProMdlWindowGet(part_, &window), PRO_TK_NO_ERROR);
    EXPECT_EQ(window, 1) << "the first window that shows it";
}

TEST_F(Windows, PrintTheCurrentWindowWithItsModel) {
    OpenThree();
    // Built for window 1 while 3 is current, so the printed window shows which of them Print uses.
    Zorv::Window w(1);
    w.Print(L"a4.pcf");
    EXPECT_EQ(w.Id(), 3) << "takes the current window";
    const auto prints = kitsim::Prints(session_);
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].window, 3);
    EXPECT_EQ(prints[0].model, part_);
    EXPECT_EQ(prints[0].file, L"a4.pcf");
    EXPECT_EQ(kitsim::CountOf("ProPrintOptionsFree"), 1);

    // A failing print still frees its options (the fixture checks that).
    kitsim::FailCall("ProPrintExecute", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(w.Print(L"a4.pcf"), Zorv::Error, PRO_TK_GENERAL_ERROR,
                           "Zorv::Window::Print");
    // The failure injected above is already spent, so the bad-input code belongs to the null file
    // name.
    EXPECT_THROW_CODE_TEXT(w.Print(nullptr), Zorv::Error, PRO_TK_BAD_INPUTS, "Zorv::Window::Print");
    kitsim::SetCurrentWindow(session_, 2);
    // Without this the option requests of the earlier prints would still be counted below. The
    // record of finished prints survives it, hence the one print expected at the end.
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(w.Print(L"a4.pcf"), Zorv::Error, PRO_TK_E_NOT_FOUND,
                           "Zorv::Window::Print");
    EXPECT_EQ(kitsim::CountOf("ProPrintPCFOptionsGet"), 0) << "no model to print";
    EXPECT_EQ(kitsim::Prints(session_).size(), 1u);
}

}  // namespace
