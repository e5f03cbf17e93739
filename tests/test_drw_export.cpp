// The exported drawing handle: its life cycle, the guards of its texts,
// the library-wide list of the solids shown, and its own test flow.
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "drw_support.h"
#include "plov2p.h"

using drwtest::FileText;
using drwtest::Occurrences;
using Zorv::plov2pDrw;
using Zorv::plov2pMdl;
namespace fs = std::filesystem;

namespace {

// The handle has room for a single pointer, so its state lives behind it, and a field added to the
// class would change the size its users were built with.
static_assert(sizeof(plov2pDrw) == sizeof(void*), "one pointer wide");
static_assert(std::is_copy_constructible<plov2pDrw>::value, "copies own their own drawing");

// Tests the exported handles from the outside. They are filled through the session: a model is
// made current and Current picks it up, which is how solid gets the part before each test.
class DrwExportTest : public drwtest::DrawingWorld {
protected:
    void SetUp() override {
        // The base set-up has to run first, as it provides the session and the part used in the
        // next steps.
        DrawingWorld::SetUp();
        kitsim::SetCurrentModel(creo, part);
        solid.Current();
        kitsim::ClearJournal();
    }
    // "DWG" from the template, shown in a window.
    void Make(plov2pDrw& d) {
        d.CreateFromTemplate("DWG", "TPL", solid);
        kitsim::OpenWindow(creo, kitsim::FindModelByName(creo, L"DWG", PRO_MDL_DRAWING));
        // Opening the window and creating the drawing drop out of the journal, so that counts
        // start with the test's own calls.
        kitsim::ClearJournal();
    }
    // The part's coordinate system "M_0" at (1, 2, 3) and saved view "PLOV".
    void FlowData() {
        kitsim::FeatureSpec desc;
        desc.type = PRO_FEAT_CSYS;
        desc.name = L"M_0";
        kitsim::Frame frame;
        frame.origin = {{1, 2, 3}};
        kitsim::AddCsys(part, kitsim::AddFeature(part, desc), frame, L"M_0");
        ProView view = nullptr;
        // ASSERT leaves this function only, not the test that called it. A test using FlowData
        // would go on without the saved view, with the failure already recorded.
        ASSERT_EQ(ProViewStore(part, L"PLOV", &view), PRO_TK_NO_ERROR);
        kitsim::ClearJournal();
    }

    plov2pMdl solid;
};

TEST_F(DrwExportTest, CopiesAreIndependent) {
    plov2pDrw a;
    Make(a);
    plov2pDrw b(a);
    plov2pDrw c;
    c = a;
    const plov2pDrw& self = c;   // assigned to itself
    // An assignment that released its own drawing before copying would lose the source here, since
    // both sides are the same object.
    c = self;
    a.Erase();
    EXPECT_EQ(kitsim::FindModelByName(creo, L"DWG", PRO_MDL_DRAWING), nullptr);
    // The others still hold the (gone) drawing: Creo answers for it.
    EXPECT_THROW_CODE_TEXT(b.SheetsCount(), Zorv::Error, PRO_TK_INVALID_PTR, "Zorv::Drw::SheetsCount");
    EXPECT_THROW_CODE_TEXT(c.NameGet(), Zorv::Error, PRO_TK_INVALID_PTR, "Zorv::Mdl::NameGet");
    // The handle that did the erasing is empty and refuses by itself with PRO_TK_EMPTY. Its copies
    // kept the old pointer and get PRO_TK_INVALID_PTR for it.
    EXPECT_THROW_CODE_TEXT(a.SheetsCount(), Zorv::Error, PRO_TK_EMPTY, "Zorv::Drw::SheetsCount");
}

TEST_F(DrwExportTest, LoadThenNameGetAndData) {
    {
        plov2pDrw made;
        Make(made);
        made.Save();
        // With the drawing gone from the session, the load below has to take it from the file.
        made.Erase();
    }
    plov2pDrw d;
    EXPECT_EQ(&d.Load("dwg.drw"), &d);
    EXPECT_STREQ(d.NameGet(), "DWG");
    const Zorv::plov2pMdldata data = d.DataGet();
    EXPECT_STREQ(data.name, "DWG");
    EXPECT_STREQ(data.type, "DRW");
    EXPECT_EQ(data.number1, 1);
    EXPECT_EQ(d.SheetsCount(), 2);
    EXPECT_STREQ(d.FormatGet(1, true), "FRAME");
    // Asked a second time after DataGet, SheetsCount and FormatGet, to show that those calls do
    // not disturb the name.
    EXPECT_STREQ(d.NameGet(), "DWG");
    EXPECT_EQ(kitsim::CallsOf("ProMdlLoad").back().args.at("type"), "4");
}

TEST_F(DrwExportTest, CurrentRenameDisplayAndFormatAdd) {
    plov2pDrw d;
    Make(d);
    d.Rename("PLAN");
    EXPECT_STREQ(d.NameGet(), "PLAN");
    plov2pMdl frame;
    kitsim::SetCurrentModel(creo, format);
    frame.Current();
    d.FormatAdd(frame, 2, 2);
    EXPECT_STREQ(d.FormatGet(2, true), "FRAME");
    // The format was made the current model above. Displaying the drawing makes it current again,
    // which is why the fresh handle finds PLAN.
    d.Display();
    plov2pDrw current;
    current.Current();
    EXPECT_STREQ(current.NameGet(), "PLAN");
    kitsim::SetCurrentModel(creo, part);
    current.Current();
    // The handle held PLAN until the part became current; Current then emptied it.
    EXPECT_THROW_CODE_TEXT(current.SheetsCount(), Zorv::Error, PRO_TK_EMPTY, "Zorv::Drw::SheetsCount");
}

TEST_F(DrwExportTest, GetMdlsFillsTheLibraryWideList) {
    plov2pDrw a;
    Make(a);
    const ProMdl second = kitsim::AddModel(creo, L"SECOND", PRO_MDL_ASSEMBLY);
    kitsim::AddDrawingSolid(kitsim::FindModelByName(creo, L"DWG", PRO_MDL_DRAWING), second);
    ASSERT_EQ(a.GetMdls(), 2);
    EXPECT_STREQ(a.GetMdls(0).NameGet(), "BOX");
    EXPECT_STREQ(a.GetMdls(1).NameGet(), "SECOND");
    EXPECT_THROW(a.GetMdls(2), std::out_of_range);
    EXPECT_THROW(a.GetMdls(-1), std::out_of_range);
    kitsim::ClearJournal();
    (void)a.GetMdls(1);
    EXPECT_TRUE(kitsim::CallNames().empty()) << "the index form asks nothing";

    // A second handle's listing replaces the first one's.
    const ProMdl other = kitsim::AddDrawing(creo, L"OTHER", {kitsim::ScaledSheet(L"A4", 1, 0, 0)}, {second});
    // The extra parentheses make this an object. With one pair the line would declare a function
    // called b.
    plov2pDrw b((Zorv::plov2pDrw()));
    kitsim::SetCurrentModel(creo, other);
    b.Current();
    ASSERT_EQ(b.GetMdls(), 1);
    // The handle a now reads the list that b fetched. Whoever needs the first listing must use it
    // up before another handle calls GetMdls.
    EXPECT_STREQ(a.GetMdls(0).NameGet(), "SECOND");
    EXPECT_THROW(a.GetMdls(1), std::out_of_range);
}

TEST_F(DrwExportTest, WritePdfAtAndPastItsLimit) {
    plov2pDrw d;
    Make(d);
    // The 1 taken off is the separator: a folder of 20 characters gets a name of 238, and 20 + 1 +
    // 238 = 259. The folder must be shorter than 259 characters, or the unsigned difference wraps
    // round to a huge length.
    const std::string at = (folder / std::string(259 - folder.string().size() - 1, 'p')).string();
    ASSERT_EQ(at.size(), 259u);
    d.WritePDF(at.c_str());
    EXPECT_TRUE(fs::exists(at));
    const long long calls = kitsim::CallCount();
    EXPECT_THROW_CODE_TEXT(d.WritePDF((at + "x").c_str()), Zorv::Error, PRO_TK_LINE_TOO_LONG, "filename too long");
    EXPECT_EQ(kitsim::CallCount(), calls);
}

// Every guarded text at its limit reaches Creo; one past it is refused
// before any request.
TEST_F(DrwExportTest, TheGuardsAtEachLimitAndOnePast) {
    // The longest accepted lengths are 31 for names and 259 for paths, one less than Creo's arrays
    // of 32 and 260, which leaves room for the closing zero.
    const std::string name31(31, 'n'), name32(32, 'n');
    const std::string path259(259, 'f'), path260(260, 'f');
    struct Case {
        const char* text;
        std::function<void(plov2pDrw&, const std::string&)> call;
        std::string at, past;
    };
    // Methods that take two texts appear twice, with one text stretched and the other short, so
    // each guard is tried alone.
    const std::vector<Case> cases = {
        {"Zorv::plov2pDrw::CreateFromTemplate",
         [&](plov2pDrw& d, const std::string& s) { d.CreateFromTemplate(s.c_str(), "TPL", solid); }, name31, name32},
        {"Zorv::plov2pDrw::CreateFromTemplate",
         [&](plov2pDrw& d, const std::string& s) { d.CreateFromTemplate("NEW", s.c_str(), solid); }, name31, name32},
        {"Zorv::plov2pDrw::TestDXF", [&](plov2pDrw& d, const std::string& s) { d.TestDXF(s.c_str(), "TPL", solid); },
         name31, name32},
        {"Zorv::plov2pDrw::TestDXF", [&](plov2pDrw& d, const std::string& s) { d.TestDXF("NEW", s.c_str(), solid); },
         name31, name32},
        {"Zorv::plov2pDrw::TestDXF3",
         [&](plov2pDrw& d, const std::string& s) { d.TestDXF3(s.c_str(), "TPL", solid); }, name31, name32},
        {"Zorv::plov2pDrw::TestDXF3",
         [&](plov2pDrw& d, const std::string& s) { d.TestDXF3("NEW", s.c_str(), solid); }, name31, name32},
        {"Zorv::plov2pDrw::TestDXF2",
         [&](plov2pDrw& d, const std::string& s) { d.TestDXF2(s.c_str(), "TPL", solid); }, name31, name32},
        {"Zorv::plov2pDrw::TestDXF2",
         [&](plov2pDrw& d, const std::string& s) { d.TestDXF2("NEW", s.c_str(), solid); }, name31, name32},
        {"Zorv::plov2pDrw::Load", [](plov2pDrw& d, const std::string& s) { d.Load(s.c_str()); }, path259, path260},
        {"Zorv::plov2pDrw::Rename", [](plov2pDrw& d, const std::string& s) { d.Rename(s.c_str()); }, name31, name32},
    };
    for (const Case& c : cases) {
        plov2pDrw d;
        Make(d);
        const long long before = kitsim::CallCount();
        // A text at its limit may still fail further on, for instance because no template has that
        // name. Only an error carrying the guard's own text counts against the case.
        try {
            c.call(d, c.at);
        } catch (const Zorv::Error& e) {
            EXPECT_NE(std::string(e.text), c.text) << c.text << " refused a text at its limit";
        } catch (const zorvtk::Error&) {
        }
        EXPECT_GT(kitsim::CallCount(), before) << c.text;
        const long long past = kitsim::CallCount();
        EXPECT_THROW_CODE_TEXT(c.call(d, c.past), Zorv::Error, PRO_TK_LINE_TOO_LONG, c.text);
        EXPECT_EQ(kitsim::CallCount(), past) << c.text;
        kitsim::NextDrawingErrors(creo, 0);
        // Each round makes DWG anew, and a drawing left from the round before would end it with
        // PRO_TK_E_FOUND. The row of n's is the name at its limit, left by the rename or a
        // creation.
        for (const wchar_t* name : {L"DWG", L"NEW", L"nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn"})
            if (const ProMdl left = kitsim::FindModelByName(creo, name, PRO_MDL_DRAWING)) ProMdlErase(left);
    }
}

TEST_F(DrwExportTest, TestDxf2LeavesTheDrawingWithOneViewAndItsDxf) {
    FlowData();
    plov2pDrw d;
    d.TestDXF2("FLOW2", "TPL", solid);
    const ProMdl drawing = kitsim::FindModelByName(creo, L"FLOW2", PRO_MDL_DRAWING);
    ASSERT_NE(drawing, nullptr);
    // Unlike TestDXF, this flow does not erase its drawing: the handle keeps it and the session
    // still has it.
    EXPECT_STREQ(d.NameGet(), "FLOW2");
    const kitsim::DrawingState st = kitsim::DrawingOf(drawing);
    ASSERT_EQ(st.views.size(), 1u);
    EXPECT_EQ(st.views[0].sheet, 1);
    const std::string dxf = FileText(InFolder("FLOW2.dxf"));
    EXPECT_EQ(Occurrences(dxf, "0\nTEXT\n"), 1);
    EXPECT_EQ(kitsim::CountOf("ProDrawingViewDelete"), 1);
    const auto names = kitsim::CallsOf("ProOutputFileWrite");
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].args.at("name"), "FLOW2");
}

TEST_F(DrwExportTest, TestDxf2WithoutTheCoordinateSystem) {
    plov2pDrw d;
    EXPECT_THROW_CODE_TEXT(d.TestDXF2("FLOW2", "TPL", solid), Zorv::Error, PRO_TK_E_NOT_FOUND,
                           "CsysGetTransform CSYS nicht gefunden");
    // Made and shown before the lookup: it stays in session.
    const ProMdl drawing = kitsim::FindModelByName(creo, L"FLOW2", PRO_MDL_DRAWING);
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(kitsim::WindowOf(creo, kitsim::CurrentWindow(creo)).model, drawing);
    EXPECT_TRUE(kitsim::DrawingOf(drawing).views.empty());
}

TEST_F(DrwExportTest, TestDxfAndTestDxf3ThroughTheHandle) {
    plov2pDrw d;
    d.TestDXF("FLOW", "TPL", solid);
    EXPECT_TRUE(fs::exists(InFolder("FLOW.dxf")));
    // TestDXF erased its drawing and left the handle empty, so the same handle can be used for the
    // next flow.
    EXPECT_THROW_CODE_TEXT(d.SheetsCount(), Zorv::Error, PRO_TK_EMPTY, "Zorv::Drw::SheetsCount");
    d.TestDXF3("FLOW3", "TPL", solid);
    EXPECT_EQ(Occurrences(FileText(InFolder("FLOW3.dxf")), "0\nTEXT\n"), 2);
    EXPECT_EQ(kitsim::FindModelByName(creo, L"FLOW3", PRO_MDL_DRAWING), nullptr);
}

}  // namespace
