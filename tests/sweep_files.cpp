// Fault-sweep scenarios of the exported model's exchange files: the 3D
// exports, the import features and the models created by import. Each runs
// in a working folder of its own; a failure writes no file and adds nothing.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "kitsim/control.h"
#include "plov2p.h"
#include "support.h"
#include "sweep.h"

namespace fs = std::filesystem;
using Zorv::plov2pMdl;
using sweep::Lets;

namespace {

const fs::path kWork = fs::current_path() / "sweep_files_work";

struct RemoveWork {
    ~RemoveWork() {
        std::error_code ec;
        fs::remove_all(kWork, ec);
    }
} removeWork;

// A part BOX with its box and the coordinate system CS0, or an assembly
// FRAME placing it and PIN, with ASM_CS; in a fresh working folder.
struct Files {
    Files() {
        creo = testsupport::AttachClient();
        std::error_code ec;
        fs::remove_all(kWork, ec);
        fs::create_directories(kWork);
        kitsim::SetWorkingFolder(creo, kWork.wstring());
        mdl.Create("BOX", Zorv::PLOV2P_MDL_PART);
        part = kitsim::FindModelByName(creo, L"BOX", PRO_MDL_PART);
        kitsim::OutlineBox box;
        box.max[0] = 10;
        box.max[1] = 20;
        box.max[2] = 30;
        kitsim::SetOutline(part, box);
        Csys(part, L"CS0");
    }

    void Csys(ProMdl model, const wchar_t* name) {
        kitsim::FeatureSpec desc;
        desc.type = PRO_FEAT_CSYS;
        desc.name = name;
        kitsim::AddCsys(model, kitsim::AddFeature(model, desc), kitsim::Frame(), name);
    }

    // The handle then holds FRAME.
    void Assembly() {
        plov2pMdl pin;
        pin.Create("PIN", Zorv::PLOV2P_MDL_PART);
        mdl = plov2pMdl();
        mdl.Create("FRAME", Zorv::PLOV2P_MDL_ASSEMBLY);
        const ProMdl frame = kitsim::FindModelByName(creo, L"FRAME", PRO_MDL_ASSEMBLY);
        Csys(frame, L"ASM_CS");
        kitsim::AddComponent(frame, kitsim::FindModelByName(creo, L"PIN", PRO_MDL_PART));
        kitsim::AddComponent(frame, part);
    }

    // An assembly file of two components C0 and C1.
    void ComponentFile(const wchar_t* name) {
        kitsim::ExchangeFile content;
        content.type = PRO_MDL_ASSEMBLY;
        content.components.resize(2);
        content.components[0].model = L"C0";
        content.components[1].model = L"C1";
        kitsim::WriteExchangeFile((kWork / name).wstring(), 1, content);
    }

    int creo = 0;
    plov2pMdl mdl;
    ProMdl part = nullptr;
};

// A 3D export's rules: option setters are not tested. A model without a
// system that matches (the listing finds none, or the system is unnamed) is
// refused with "not found", the status those failures inject anyway.
sweep::Rules ExportRules() {
    return {Lets("ProOutputBrepRepresentationFlagsSet", "an option setter's status is not tested (a lost Creo is)"),
            Lets("ProOutputInclusionFlagsSet", "an option setter's status is not tested (a lost Creo is)"),
            Lets("ProOutputLayerOptionsAutoidSet", "an option setter's status is not tested (a lost Creo is)")};
}

// A failed export writes nothing.
void NothingWrittenOnFailure(sweep::Stage& stage) {
    stage.After([](const sweep::Run& run) {
        EXPECT_EQ(kitsim::FilesWritten().empty(), run.failed) << "the files written after " << run.broken;
    });
}

sweep::Register plov2pMdl_WriteSTEP(
    "plov2pMdl_WriteSTEP",
    [](sweep::Stage& stage) {
        Files p;
        NothingWrittenOnFailure(stage);
        stage.Ready();
        p.mdl.WriteSTEP("box", "CS0", false, true, false);
    },
    ExportRules());

sweep::Register plov2pMdl_WriteSTEP_assembly(
    "plov2pMdl_WriteSTEP_assembly",
    [](sweep::Stage& stage) {
        Files p;
        p.Assembly();
        NothingWrittenOnFailure(stage);
        stage.Ready();
        p.mdl.WriteSTEP("frame", "ASM_CS", true, false, false);
    },
    ExportRules());

sweep::Register plov2pMdl_WriteACIS(
    "plov2pMdl_WriteACIS",
    [](sweep::Stage& stage) {
        Files p;
        NothingWrittenOnFailure(stage);
        stage.Ready();
        p.mdl.WriteACIS("box", "CS.*", true, false, true);
    },
    ExportRules());

sweep::Register plov2pMdl_WriteExport(
    "plov2pMdl_WriteExport",
    [](sweep::Stage& stage) {
        Files p;
        NothingWrittenOnFailure(stage);
        stage.Ready();
        p.mdl.WriteExport("box", "CS0", Zorv::PLOV2P_EXPORT_ACIS, Zorv::PLOV2P_ASMCFG_STEP, false, false, false);
    },
    ExportRules());

// A failed import adds no feature.
void Import(sweep::Stage& stage, bool step) {
    Files p;
    p.mdl.WriteSTEP("box", "CS0", false, false, false);
    p.mdl.WriteACIS("box", "CS0", false, false, false);
    plov2pMdl plate;
    plate.Create("PLATE", Zorv::PLOV2P_MDL_PART);
    const ProMdl model = kitsim::FindModelByName(p.creo, L"PLATE", PRO_MDL_PART);
    stage.After([model](const sweep::Run& run) {
        EXPECT_EQ(kitsim::ImportFeatures(model).empty(), run.failed) << "the import features after " << run.broken;
    });
    stage.Ready();
    if (step)
        plate.ImportSTEP("box.stp");
    else
        plate.ImportACIS("box.sat");
}

sweep::Register plov2pMdl_ImportSTEP("plov2pMdl_ImportSTEP", [](sweep::Stage& stage) { Import(stage, true); });
sweep::Register plov2pMdl_ImportACIS("plov2pMdl_ImportACIS", [](sweep::Stage& stage) { Import(stage, false); });

sweep::Register plov2pMdl_Create_import(
    "plov2pMdl_Create_import",
    [](sweep::Stage& stage) {
        Files p;
        p.ComponentFile(L"two.stp");
        const int creo = p.creo;
        stage.After([creo](const sweep::Run& run) {
            EXPECT_EQ(kitsim::FindModelByName(creo, L"N", PRO_MDL_ASSEMBLY) == nullptr, run.failed) << run.broken;
            EXPECT_EQ(kitsim::FindModelByName(creo, L"C0", PRO_MDL_PART) == nullptr, run.failed) << run.broken;
        });
        plov2pMdl m;
        stage.Ready();
        m.Create("N", Zorv::PLOV2P_MDL_ASSEMBLY, "two.stp", Zorv::PLOV2P_INTF_IMPORT_STEP, false);
    });

// The renaming pass renames every component the listing gives; a failing
// listing is thrown before anything is renamed. A listing that finds no
// component ends the pass with the list's out-of-range exception after the
// rename to "_N".
sweep::Register plov2pMdl_Create_import_renamed(
    "plov2pMdl_Create_import_renamed",
    [](sweep::Stage& stage) {
        Files p;
        p.ComponentFile(L"two.stp");
        const int creo = p.creo;
        plov2pMdl m;
        stage.Ready();
        try {
            m.Create("N", Zorv::PLOV2P_MDL_ASSEMBLY, "two.stp", Zorv::PLOV2P_INTF_IMPORT_STEP, true);
        } catch (const std::out_of_range&) {
            if (kitsim::FindModelByName(creo, L"_N", PRO_MDL_ASSEMBLY)) throw sweep::Answer("not renamed");
            throw;
        }
        if (!kitsim::FindModelByName(creo, L"N", PRO_MDL_PART) || !kitsim::FindModelByName(creo, L"N_1", PRO_MDL_PART) ||
            !kitsim::FindModelByName(creo, L"_N", PRO_MDL_ASSEMBLY))
            throw sweep::Answer("not renamed");
    },
    {sweep::Answers("ProSolidFeatVisit", "not renamed", "a visit that finds nothing lists no component")
         .On({PRO_TK_E_NOT_FOUND})});

}  // namespace
