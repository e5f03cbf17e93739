// Fault-sweep scenarios of the exported model's STL, PDF and VRML files
// and its shrinkwrap. Each run writes into a folder of its own, removed
// after the run; a run that failed has written nothing and made nothing.
#include <filesystem>
#include <string>
#include <system_error>

#include "kitsim/control.h"
#include "kitsim/files.h"
#include "kitsim/shrinkwrap.h"
#include "plov2p.h"
#include "support.h"
#include "sweep.h"

namespace {

namespace fs = std::filesystem;
using Zorv::plov2pMdl;
using sweep::Lets;

// A part with an outline box and the coordinate system "CS0", shown in a
// window, in a working folder of its own.
struct Part {
    Part() {
        session = testsupport::AttachClient();
        folder = testsupport::OwnTempFolder("sweep_mesh");
        kitsim::SetWorkingFolder(session, folder.wstring());
        mdl.Create("PIN", Zorv::PLOV2P_MDL_PART);
        model = kitsim::FindModelByName(session, L"PIN", PRO_MDL_PART);
        kitsim::OutlineBox box;
        box.max[0] = 4; box.max[1] = 6; box.max[2] = 50;
        kitsim::SetOutline(model, box);
        kitsim::FeatureSpec desc;
        desc.type = PRO_FEAT_CSYS;
        desc.name = L"CS0";
        kitsim::AddCsys(model, kitsim::AddFeature(model, desc), kitsim::Frame(), L"CS0");
        kitsim::OpenWindow(session, model);
    }

    int session = 0;
    fs::path folder;
    plov2pMdl mdl;
    ProMdl model = nullptr;
};

// After every run: one file written when the run succeeded, none when it
// failed; the run's folder goes.
void FilesAfter(sweep::Stage& stage, const fs::path& folder) {
    stage.After([folder](const sweep::Run& run) {
        EXPECT_EQ(kitsim::FilesWritten().size(), run.failed ? 0u : 1u) << run.broken;
        std::error_code ec;
        fs::remove_all(folder, ec);
    });
}

const char kSetting[] = "an option setter's status is not tested (a lost Creo is)";

sweep::Register plov2pMdl_WriteSTL(
    "plov2pMdl_WriteSTL",
    [](sweep::Stage& stage) {
        Part p;
        FilesAfter(stage, p.folder);
        stage.Ready();
        p.mdl.WriteSTL("pin", Zorv::Matrix(), "CS0", 0.01, 0.5);
    });

sweep::Register plov2pMdl_WritePDF(
    "plov2pMdl_WritePDF",
    [](sweep::Stage& stage) {
        Part p;
        FilesAfter(stage, p.folder);
        stage.Ready();
        p.mdl.WritePDF((p.folder / "pin.pdf").string().c_str());
    },
    {Lets("ProPDFoptionsIntpropertySet", kSetting), Lets("ProPDFoptionsBoolpropertySet", kSetting)});

sweep::Register plov2pMdl_ExportVRML(
    "plov2pMdl_ExportVRML",
    [](sweep::Stage& stage) {
        Part p;
        FilesAfter(stage, p.folder);
        stage.Ready();
        p.mdl.ExportVRML(p.folder.string().c_str());
    });

sweep::Register plov2pMdl_ShrinkwrapCreate_name(
    "plov2pMdl_ShrinkwrapCreate_name",
    [](sweep::Stage& stage) {
        Part p;
        FilesAfter(stage, p.folder);
        stage.Ready();
        if (p.mdl.ShrinkwrapCreate("PIN_WRAP", 3, true) != 0) throw sweep::Answer("release failed");
    },
    {Lets("ProShrinkwrapoptionsAutoholefillingSet", kSetting),
     Lets("ProShrinkwrapoptionsFacetedformatSet", kSetting),
     Lets("ProShrinkwrapoptionsQualitySet", kSetting)});

sweep::Register plov2pMdl_ShrinkwrapCreate_target(
    "plov2pMdl_ShrinkwrapCreate_target",
    [](sweep::Stage& stage) {
        Part p;
        plov2pMdl target;
        target.Create("ENVELOPE", Zorv::PLOV2P_MDL_PART);
        const ProMdl envelope = kitsim::FindModelByName(p.session, L"ENVELOPE", PRO_MDL_PART);
        const fs::path folder = p.folder;
        stage.After([envelope, folder](const sweep::Run& run) {
            EXPECT_EQ(kitsim::Shrinkwraps(envelope).size(), run.failed ? 0u : 1u) << run.broken;
            std::error_code ec;
            fs::remove_all(folder, ec);
        });
        stage.Ready();
        if (p.mdl.ShrinkwrapCreate(target, 3, false) != 0) throw sweep::Answer("release failed");
    },
    {Lets("ProShrinkwrapoptionsAutoholefillingSet", kSetting), Lets("ProShrinkwrapoptionsQualitySet", kSetting)});

}  // namespace
