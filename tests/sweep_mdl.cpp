// Fault-sweep scenarios of the exported model handle: one per operation,
// each on a part in an attached session with a working folder of its own.
#include <filesystem>
#include <string>
#include <vector>

#include "kitsim/control.h"
#include "plov2p.h"
#include "support.h"
#include "sweep.h"

namespace fs = std::filesystem;
using Zorv::plov2pMdl;

namespace {

const fs::path kWork = fs::current_path() / "sweep_mdl_work";

// The working folder goes when the program ends.
struct RemoveWork {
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
    for (const wchar_t* option :
         {L"display_planes", L"display_points", L"display_coord_sys", L"display_axes", L"display_annotations"})
        desc.options[option] = {L"no"};
    const int creo = testsupport::AttachClient(desc);
    std::error_code ec;
    fs::remove_all(kWork, ec);
    fs::create_directories(kWork / "backups");
    kitsim::SetWorkingFolder(creo, kWork.wstring());
    if (!create) return nullptr;
    m.Create("BOX", Zorv::PLOV2P_MDL_PART);
    return kitsim::FindModelByName(creo, L"BOX", PRO_MDL_PART);
}

#define MDL_CASE(id, setup, body)                 \
    sweep::Register id(#id, [](sweep::Stage& stage) { \
        plov2pMdl m;                              \
        const ProMdl part = Prepare(m);           \
        (void)part;                               \
        setup;                                    \
        stage.Ready();                            \
        body;                                     \
    })

const double kTurn[4][4] = {{0, -1, 0, 10}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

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

sweep::Register plov2pMdl_IsLoaded("plov2pMdl_IsLoaded", [](sweep::Stage& stage) {
    plov2pMdl m;
    Prepare(m);
    plov2pMdl named;
    named.NameSet("BOX");
    named.TypeSet(Zorv::PLOV2P_MDL_PART);
    stage.Ready();
    named.IsLoaded();
});

sweep::Register plov2pMdl_Load_name("plov2pMdl_Load_name", [](sweep::Stage& stage) {
    plov2pMdl m;
    Prepare(m);
    m.Save();
    m.Erase();
    stage.Ready();
    m.Load("box", Zorv::PLOV2P_MDL_PART, false);
});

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
MDL_CASE(plov2pMdl_IsInstance, {}, m.IsInstance());
MDL_CASE(plov2pMdl_IsFlexible, {}, m.IsFlexible());
MDL_CASE(plov2pMdl_DataGet, {}, m.DataGet());
MDL_CASE(plov2pMdl_Rename, {}, m.Rename("BLOCK"));
MDL_CASE(plov2pMdl_Save, {}, m.Save());
MDL_CASE(plov2pMdl_Backup, {}, m.Backup((kWork / "backups").string().c_str()));
MDL_CASE(plov2pMdl_Copy, {}, m.Copy("BOX_COPY"));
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
MDL_CASE(plov2pMdl_VerstampEqual, std::vector<char> stamp(64, '\0'); m.VerstampStringGet(stamp.data()),
         m.VerstampEqual(stamp.data()));
MDL_CASE(plov2pMdl_Regenerate, {}, m.Regenerate());
MDL_CASE(plov2pMdl_WindowGet, m.Display(), m.WindowGet());
MDL_CASE(plov2pMdl_Repaint, m.Display(), m.Repaint());
MDL_CASE(plov2pMdl_Refresh, m.Display(), m.Refresh());
MDL_CASE(plov2pMdl_TreetoolRefresh, {}, m.TreetoolRefresh());
MDL_CASE(plov2pMdl_DispModePlane, m.Display(), m.DispModePlane(true));
MDL_CASE(plov2pMdl_DispModePoint, m.Display(), m.DispModePoint(true));
MDL_CASE(plov2pMdl_DispModeCsys, m.Display(), m.DispModeCsys(true));
MDL_CASE(plov2pMdl_DispModeAxis, m.Display(), m.DispModeAxis(true));
MDL_CASE(plov2pMdl_DispModeNote, m.Display(), m.DispModeNote(true));
MDL_CASE(plov2pMdl_ViewStore, {}, m.ViewStore("TOP"));
MDL_CASE(plov2pMdl_ViewRetrieve, m.ViewStore("TOP"), m.ViewRetrieve("TOP"));
MDL_CASE(plov2pMdl_ViewReset, {}, m.ViewReset());
MDL_CASE(plov2pMdl_ViewRefit, {}, m.ViewRefit());
MDL_CASE(plov2pMdl_ViewMatrixGet_current, {}, m.ViewMatrixGet(""));
MDL_CASE(plov2pMdl_ViewMatrixGet_named, m.ViewStore("TOP"), m.ViewMatrixGet("TOP"));
MDL_CASE(plov2pMdl_ViewMatrixSet, {}, m.ViewMatrixSet(Zorv::Matrix(kTurn)));
MDL_CASE(plov2pMdl_OutlineCompute, kitsim::SetOutline(part, kitsim::OutlineBox()),
         m.OutlineCompute(Zorv::Matrix(kTurn)));

}  // namespace
