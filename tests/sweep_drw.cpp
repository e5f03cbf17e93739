// Fault-sweep scenarios of the exported drawing handle.
#include <filesystem>
#include <string>
#include <system_error>

#include "kitsim/control.h"
#include "plov2p.h"
#include "support.h"
#include "sweep.h"

namespace {

namespace fs = std::filesystem;
using sweep::Answers;
using sweep::Lets;
using Zorv::plov2pDrw;
using Zorv::plov2pMdl;

const fs::path kWork = fs::current_path() / "sweep_drw_work";

// The working folder goes when the program ends.
struct RemoveWork {
    ~RemoveWork() {
        std::error_code ec;
        fs::remove_all(kWork, ec);
    }
} removeWork;

// A Creo whose datum displays are on, in a fresh working folder: the part
// BOX (in `solid`, with an outline, the saved views "FASYS" and "PLOV" and
// the coordinate system "M_0"), the format FRAME (in `frame`), the
// template TPL of two sheets (the first with FRAME's sheet 1), and the
// drawing DWG made from it, shown and in the handle `mdl`.
struct Plan {
    Plan() {
        kitsim::SessionSpec desc;
        for (const wchar_t* option : {L"display_planes", L"display_points", L"display_coord_sys", L"display_axes"})
            desc.options[option] = {L"yes"};
        creo = testsupport::AttachClient(desc);
        std::error_code ec;
        fs::remove_all(kWork, ec);
        fs::create_directories(kWork);
        kitsim::SetWorkingFolder(creo, kWork.wstring());
        part = kitsim::AddModel(creo, L"BOX", PRO_MDL_PART);
        kitsim::OutlineBox box;
        box.max[0] = 10;
        box.max[1] = 20;
        box.max[2] = 30;
        kitsim::SetOutline(part, box);
        ProView view = nullptr;
        (void)ProViewStore(part, L"FASYS", &view);
        (void)ProViewStore(part, L"PLOV", &view);
        kitsim::FeatureSpec csys;
        csys.type = PRO_FEAT_CSYS;
        csys.name = L"M_0";
        kitsim::Frame at;
        at.origin = {{1, 2, 3}};
        kitsim::AddCsys(part, kitsim::AddFeature(part, csys), at, L"M_0");
        format = kitsim::AddFormat(creo, L"FRAME", {L"A3", L"A4"});
        kitsim::WriteTemplate(creo, L"TPL",
                              {kitsim::ScaledSheet(L"A3", 2, 10, 20, format, 1), kitsim::ScaledSheet(L"A4", 1, 0, 0)});
        kitsim::SetCurrentModel(creo, part);
        solid.Current();
        kitsim::SetCurrentModel(creo, format);
        frame.Current();
        mdl.CreateFromTemplate("DWG", "TPL", solid);
        mdl.Display();
        drawing = kitsim::FindModelByName(creo, L"DWG", PRO_MDL_DRAWING);
    }

    int creo = 0;
    ProMdl part = nullptr, format = nullptr, drawing = nullptr;
    plov2pMdl solid, frame;
    plov2pDrw mdl;
};

#define DRW_CASE(id, setup, body, ...) SWEEP_FIXTURE_CASE(Plan, id, setup, body, __VA_ARGS__)

// The flows switch the datum displays off: a drawing no window shows has
// nothing to repaint.
#define SWITCH_RULES \
    Lets("ProMdlWindowGet", "no window shows the drawing: nothing to repaint").On({PRO_TK_E_NOT_FOUND})

// ------------------------------------------------------------ the handle --

DRW_CASE(plov2pDrw_copy, {}, plov2pDrw copy(m); plov2pDrw other; other = copy; other.NameGet());
DRW_CASE(plov2pDrw_Load, m.Save(); m.Erase(), m.Load("dwg.drw"));
DRW_CASE(plov2pDrw_Save, {}, m.Save());
DRW_CASE(plov2pDrw_Erase, {}, m.Erase());
DRW_CASE(plov2pDrw_Current, plov2pDrw fresh, fresh.Current(); fresh.NameGet());
DRW_CASE(plov2pDrw_Rename, {}, m.Rename("PLAN"));
DRW_CASE(plov2pDrw_NameGet, {}, m.NameGet());
DRW_CASE(plov2pDrw_DataGet, {}, m.DataGet());
DRW_CASE(plov2pDrw_Display, {}, m.Display());

// ------------------------------------------------------ sheets, formats --

DRW_CASE(plov2pDrw_SheetsCount, {}, m.SheetsCount());
DRW_CASE(plov2pDrw_FormatGet, {}, m.FormatGet(1, true));
DRW_CASE(plov2pDrw_FormatGet_none, {}, m.FormatGet(2, false),
         Lets("ProDrawingFormatGet", "a sheet without a format answers the empty text").On({PRO_TK_E_NOT_FOUND}));
DRW_CASE(plov2pDrw_FormatAdd, {}, m.FormatAdd(p.frame, 2, 2));

// ----------------------------------------------------- making, writing --

DRW_CASE(plov2pDrw_CreateFromTemplate, {}, m.CreateFromTemplate("NEW", "TPL", p.solid));
DRW_CASE(plov2pDrw_WritePDF, {}, m.WritePDF("dwg.pdf"),
         Lets("ProPDFoptionsIntpropertySet", "an option Creo did not take keeps its default"),
         Lets("ProPDFoptionsBoolpropertySet", "an option Creo did not take keeps its default"));
DRW_CASE(plov2pDrw_GetMdls, {}, if (m.GetMdls() != 1) throw sweep::Answer("none"); m.GetMdls(0));

// ------------------------------------------------------------ test flows --

DRW_CASE(plov2pDrw_TestDXF, {}, m.TestDXF("FLOW", "TPL", p.solid), SWITCH_RULES);
DRW_CASE(plov2pDrw_TestDXF3, {}, m.TestDXF3("FLOW3", "TPL", p.solid), SWITCH_RULES);
DRW_CASE(plov2pDrw_TestDXF2, {}, m.TestDXF2("FLOW2", "TPL", p.solid));

}  // namespace
