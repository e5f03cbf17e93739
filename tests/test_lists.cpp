// The session's model lists and the exported window handle against the
// simulated Creo: what they list and in which order, the library-wide lists
// behind the index forms, the requests they make, and their failures.
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "objects/drw.h"
#include "objects/mdl.h"
#include "objects/session.h"
#include "plov2p.h"
#include "support.h"

using Zorv::plov2pDrw;
using Zorv::plov2pMdl;
using Zorv::plov2pSession;
using Zorv::plov2pWindow;

namespace {

static_assert(!std::is_copy_constructible<plov2pWindow>::value, "window handles are never copy-constructed");
static_assert(std::is_copy_assignable<plov2pWindow>::value, "window handles are assigned");
static_assert(sizeof(plov2pWindow) == sizeof(void*), "one pointer wide");

// A session handle, the client attached to a running Creo. Each test runs
// in a process of its own: the lists are library-wide.
class Lists : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        creo = testsupport::AttachClient();
        kitsim::ClearJournal();
    }

    // The host's copy of element i (the list hands out constant handles).
    plov2pMdl At(int index) { return session.MdlListAt(index); }

    std::vector<std::string> Names(int count) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) names.push_back(At(i).NameGet());
        return names;
    }

    int creo = 0;
    plov2pSession session;
};

// ------------------------------------------------------- session lists ----

TEST_F(Lists, MdlListGivesPartsThenAssembliesThenManufacturingModels) {
    kitsim::AddMfgModel(creo, L"MILLING");   // and its solid, an assembly MILLING
    kitsim::AddModel(creo, L"BRACKET", PRO_MDL_PART);
    kitsim::AddModel(creo, L"FRAME", PRO_MDL_ASSEMBLY);
    kitsim::AddModel(creo, L"SHEET", PRO_MDL_DRAWING);
    kitsim::ClearJournal();
    ASSERT_EQ(session.MdlList(), 4);
    EXPECT_EQ(kitsim::CallNames(),
              (std::vector<std::string>{"ProSessionMdlList", "KitArrayFree", "ProSessionMdlList",
                                        "KitArrayFree", "ProSessionMdlList", "KitArrayFree"}));
    kitsim::ClearJournal();
    EXPECT_EQ(At(3).TypeGet(), Zorv::PLOV2P_MDL_MFG);
    EXPECT_EQ(Names(4), (std::vector<std::string>{"BRACKET", "MILLING", "FRAME", "MILLING"}));
    EXPECT_EQ(At(1).TypeGet(), Zorv::PLOV2P_MDL_ASSEMBLY) << "the manufacturing solid";
    EXPECT_EQ(kitsim::CountOf("ProSessionMdlList"), 0) << "the index form lists nothing";
    EXPECT_THROW(At(4), std::out_of_range);
    EXPECT_THROW(At(-1), std::out_of_range);
}

TEST_F(Lists, MdlListAsksSixRequestsWhateverTheNumberOfModels) {
    for (int i = 0; i < 50; ++i) {
        kitsim::AddModel(creo, L"P" + std::to_wstring(i), PRO_MDL_PART);
        kitsim::AddModel(creo, L"A" + std::to_wstring(i), PRO_MDL_ASSEMBLY);
    }
    kitsim::ClearJournal();
    EXPECT_EQ(session.MdlList(), 100);
    EXPECT_EQ(kitsim::CallNames().size(), 5u) << "no manufacturing models: no array to free";
    EXPECT_EQ(Names(2), (std::vector<std::string>{"P0", "P1"}));
    kitsim::ClearJournal();
    kitsim::AddMfgModel(creo, L"M");
    EXPECT_EQ(session.MdlList(), 102);
    EXPECT_EQ(kitsim::CallNames().size(), 6u);
}

TEST_F(Lists, ATypeNotFoundContributesNothingAndAnyOtherFailureIsThrown) {
    kitsim::AddModel(creo, L"BRACKET", PRO_MDL_PART);
    kitsim::AddModel(creo, L"FRAME", PRO_MDL_ASSEMBLY);
    kitsim::AddMfgModel(creo, L"MILLING");
    kitsim::FailCall("ProSessionMdlList", PRO_TK_E_NOT_FOUND, 2);   // the assemblies: none
    ASSERT_EQ(session.MdlList(), 2);
    EXPECT_EQ(Names(2), (std::vector<std::string>{"BRACKET", "MILLING"}));
    EXPECT_EQ(At(1).TypeGet(), Zorv::PLOV2P_MDL_MFG);

    for (KitStatus st : {PRO_TK_GENERAL_ERROR, PRO_TK_COMM_ERROR}) {
        for (int nth = 1; nth <= 3; ++nth) {
            kitsim::ClearJournal();
            kitsim::FailCall("ProSessionMdlList", st, nth);
            EXPECT_THROW_CODE_TEXT(session.MdlList(), Zorv::Error, st, "Zorv::ProEngineer::MdlList");
            EXPECT_EQ(kitsim::CountOf("ProSessionMdlList"), nth) << "no type listed after the failure";
            EXPECT_EQ(Names(2), (std::vector<std::string>{"BRACKET", "MILLING"})) << "the list stays";
            EXPECT_THROW(At(2), std::out_of_range);
        }
    }
}

TEST_F(Lists, TheListsAreSharedAndReadAsTheLastListLeftThem) {
    EXPECT_THROW(At(0), std::out_of_range) << "before any list";
    const ProMdl part = kitsim::AddModel(creo, L"BRACKET", PRO_MDL_PART);
    plov2pSession other;
    ASSERT_EQ(other.MdlList(), 1);
    EXPECT_EQ(std::string(At(0).NameGet()), "BRACKET") << "filled through the other handle";
    kitsim::AddModel(creo, L"AXLE", PRO_MDL_PART);
    EXPECT_THROW(At(1), std::out_of_range) << "not seen until the next list";

    // A model erased since the list was made is a stale handle: its
    // operations answer the kit's status.
    plov2pMdl listed = At(0);
    ASSERT_EQ(ProMdlErase(part), PRO_TK_NO_ERROR);
    try {
        listed.NameGet();
        ADD_FAILURE() << "a stale handle named a model";
    } catch (const Zorv::Error& e) {
        EXPECT_NE(e.code, 0);
        EXPECT_STREQ(e.text, "Zorv::Mdl::NameGet");
    }
    EXPECT_EQ(session.MdlList(), 1);
    EXPECT_EQ(std::string(At(0).NameGet()), "AXLE");
}

TEST_F(Lists, DrwListGivesTheDrawingsInTwoRequests) {
    EXPECT_THROW(session.DrwListAt(0), std::out_of_range) << "before any list";
    kitsim::AddModel(creo, L"BRACKET", PRO_MDL_PART);
    EXPECT_EQ(session.DrwList(), 0) << "no drawings: no error";
    EXPECT_EQ(kitsim::CallNames(), (std::vector<std::string>{"ProSessionMdlList"}));
    for (int i = 0; i < 30; ++i) kitsim::AddModel(creo, L"SHEET" + std::to_wstring(i), PRO_MDL_DRAWING);
    kitsim::ClearJournal();
    ASSERT_EQ(session.DrwList(), 30);
    EXPECT_EQ(kitsim::CallNames(), (std::vector<std::string>{"ProSessionMdlList", "KitArrayFree"}));
    kitsim::ClearJournal();
    plov2pDrw first = session.DrwListAt(0);
    plov2pDrw last = session.DrwListAt(29);
    EXPECT_TRUE(kitsim::CallNames().empty()) << "the index form asks nothing";
    EXPECT_STREQ(first.NameGet(), "SHEET0");
    EXPECT_STREQ(last.NameGet(), "SHEET29");
    EXPECT_THROW(session.DrwListAt(30), std::out_of_range);

    // Shared by the session handles; a lost Creo leaves the list as it was.
    plov2pSession other;
    kitsim::FailCall("ProSessionMdlList", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(other.DrwList(), Zorv::Error, PRO_TK_COMM_ERROR, "Zorv::ProEngineer::DrwList");
    EXPECT_STREQ(plov2pDrw(session.DrwListAt(29)).NameGet(), "SHEET29");
    kitsim::FailCall("ProSessionMdlList", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(other.DrwList(), Zorv::Error, PRO_TK_GENERAL_ERROR, "Zorv::ProEngineer::DrwList");
    EXPECT_STREQ(plov2pDrw(session.DrwListAt(29)).NameGet(), "SHEET29") << "a failing listing changes nothing";
    kitsim::FailCall("ProSessionMdlList", PRO_TK_E_NOT_FOUND);
    EXPECT_EQ(other.DrwList(), 0) << "not found: no drawings";
    EXPECT_THROW(session.DrwListAt(0), std::out_of_range) << "replaced through the other handle";
}

TEST_F(Lists, MdlListByTypeGivesTheModelsOfOneType) {
    Zorv::ProEngineer engineer;
    kitsim::ClearJournal();
    EXPECT_TRUE(engineer.MdlListByType(PRO_MDL_DRAWING).empty());
    EXPECT_EQ(kitsim::CallNames(), (std::vector<std::string>{"ProSessionMdlList"}));
    const ProMdl first = kitsim::AddModel(creo, L"SHEET1", PRO_MDL_DRAWING);
    const ProMdl second = kitsim::AddModel(creo, L"SHEET2", PRO_MDL_DRAWING);
    kitsim::AddModel(creo, L"BRACKET", PRO_MDL_PART);
    kitsim::ClearJournal();
    std::vector<Zorv::Mdl> drawings = engineer.MdlListByType(PRO_MDL_DRAWING);
    ASSERT_EQ(drawings.size(), 2u);
    EXPECT_EQ(kitsim::CallNames().size(), 2u);
    EXPECT_EQ(drawings[0].HandleGet(), first);
    EXPECT_EQ(drawings[1].HandleGet(), second);
    EXPECT_TRUE(drawings[1].IsDrawing());
    EXPECT_STREQ(drawings[1].NameGet(), "SHEET2");

    kitsim::FailCall("ProSessionMdlList", PRO_TK_E_NOT_FOUND);
    EXPECT_TRUE(engineer.MdlListByType(PRO_MDL_DRAWING).empty());
    for (KitStatus st : {PRO_TK_GENERAL_ERROR, PRO_TK_COMM_ERROR}) {
        kitsim::FailCall("ProSessionMdlList", st);
        EXPECT_THROW_CODE_TEXT(engineer.MdlListByType(PRO_MDL_DRAWING), Zorv::Error, st,
                               "Zorv::ProEngineer::MdlListByType");
    }
}

// -------------------------------------------------------------- windows ----

class WindowExport : public Lists {
protected:
    void SetUp() override {
        Lists::SetUp();
        part = kitsim::AddModel(creo, L"BRACKET", PRO_MDL_PART);
        kitsim::OpenWindow(creo, part);   // 1, the base window
        kitsim::OpenWindow(creo);         // 2, no model
        kitsim::OpenWindow(creo, part);   // 3, current
        kitsim::ClearJournal();
    }
    ProMdl part = nullptr;
};

TEST_F(WindowExport, ListIsOneVisitSharedByAllHandles) {
    plov2pWindow first;
    plov2pWindow second(2);
    EXPECT_THROW(second.ListAt(0), std::out_of_range) << "before any list";
    ASSERT_EQ(first.List(), 3);
    EXPECT_EQ(kitsim::CallNames(), (std::vector<std::string>{"ProWindowsVisit"}));
    kitsim::ClearJournal();
    EXPECT_EQ(second.ListAt(0), 1);
    EXPECT_EQ(second.ListAt(2), 3);
    EXPECT_THROW(second.ListAt(3), std::out_of_range);
    EXPECT_THROW(second.ListAt(-1), std::out_of_range);
    EXPECT_TRUE(kitsim::CallNames().empty()) << "the index form asks nothing";

    kitsim::SetCurrentWindow(creo, 2);
    second.CurrentClose();
    ASSERT_EQ(second.List(), 2);
    EXPECT_EQ(first.ListAt(1), 3) << "replaced through the other handle";

    for (KitStatus st : {PRO_TK_GENERAL_ERROR, PRO_TK_COMM_ERROR}) {
        kitsim::FailCall("ProWindowsVisit", st);
        EXPECT_THROW_CODE_TEXT(first.List(), Zorv::Error, st, "Zorv::Window::List");
        EXPECT_EQ(second.ListAt(1), 3) << "a failing visit leaves the list as it was";
        EXPECT_THROW(second.ListAt(2), std::out_of_range);
    }
    kitsim::FailCall("ProWindowsVisit", PRO_TK_E_NOT_FOUND);
    EXPECT_EQ(first.List(), 0) << "not found: no window is open";
    EXPECT_THROW(second.ListAt(0), std::out_of_range);
}

TEST_F(WindowExport, AHandleMadeWithAnIdentifierNamesTheCurrentWindowAfterCurrent) {
    plov2pWindow w(1);
    w.Repaint();
    EXPECT_EQ(kitsim::WindowOf(creo, 1).repaints, 1);
    EXPECT_EQ(w.Current(), 3);
    w.Repaint();
    w.Refresh();
    EXPECT_EQ(kitsim::WindowOf(creo, 3).repaints, 1) << "now the current window";
    EXPECT_EQ(kitsim::WindowOf(creo, 3).refreshes, 1);
    EXPECT_EQ(kitsim::WindowOf(creo, 1).repaints, 1);

    plov2pWindow(2).Activate();
    EXPECT_EQ(kitsim::CurrentWindow(creo), 2);
    w.Clear();
    EXPECT_EQ(kitsim::CurrentWindow(creo), 3) << "Clear activates";
    EXPECT_THROW_CODE_TEXT(plov2pWindow(9).Activate(), Zorv::Error, PRO_TK_BAD_INPUTS,
                           "Zorv::Window::Activate");
}

TEST_F(WindowExport, AssignmentCopiesTheWindowAndSelfAssignmentChangesNothing) {
    plov2pWindow a(2);
    plov2pWindow b;
    b = a;
    b.Repaint();
    EXPECT_EQ(kitsim::WindowOf(creo, 2).repaints, 1);
    a.Current();   // a names 3, b still 2
    b.Repaint();
    EXPECT_EQ(kitsim::WindowOf(creo, 2).repaints, 2) << "each handle keeps its own window";
    plov2pWindow& self = b;
    b = self;
    b.Refresh();
    EXPECT_EQ(kitsim::WindowOf(creo, 2).refreshes, 1);
}

TEST_F(WindowExport, MdlGetGivesTheModelShownOrAHandleWithoutModel) {
    plov2pMdl shown = plov2pWindow(1).MdlGet();
    EXPECT_STREQ(shown.NameGet(), "BRACKET");
    EXPECT_EQ(kitsim::CountOf("ProWindowMdlGet"), 1);

    plov2pMdl none = plov2pWindow(2).MdlGet();   // shows no model: Creo answers "not found"
    EXPECT_THROW_CODE_TEXT(none.NameGet(), Zorv::Error, PRO_TK_EMPTY, "Zorv::Mdl::NameGet");
    EXPECT_THROW_CODE_TEXT(none.Save(), Zorv::Error, PRO_TK_EMPTY, "Zorv::Mdl::Save");

    // Any other failing read is thrown, an unknown window among them: it is
    // not a window without a model.
    EXPECT_THROW_CODE_TEXT(plov2pWindow(9).MdlGet(), Zorv::Error, PRO_TK_BAD_INPUTS,
                           "Zorv::Window::MdlGet");
    for (KitStatus st : {PRO_TK_GENERAL_ERROR, PRO_TK_COMM_ERROR}) {
        kitsim::FailCall("ProWindowMdlGet", st);
        EXPECT_THROW_CODE_TEXT(plov2pWindow(1).MdlGet(), Zorv::Error, st, "Zorv::Window::MdlGet");
    }
}

TEST_F(WindowExport, CurrentCloseClearsTheBaseWindow) {
    plov2pWindow w;
    w.CurrentClose();   // 3
    EXPECT_EQ(kitsim::CurrentWindow(creo), 1);
    w.CurrentClose();   // the base window: cleared
    ASSERT_EQ(w.List(), 2);
    EXPECT_EQ(kitsim::WindowOf(creo, 1).model, nullptr);
    EXPECT_EQ(kitsim::CurrentWindow(creo), 1);
    EXPECT_EQ(w.Current(), 1);
}

}  // namespace
