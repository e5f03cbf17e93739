// A small host: drives Creo through the exported interface the way the tool
// data application does, and prints every step.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "kitsim/control.h"   // the kit calls of each step, and the part a Creo user drew
#include "plov2p.h"

namespace {

int OnDialog() {
    std::printf("  (Creo command picked: the host would open its dialog)\n");
    return 0;
}

int OnExit() {
    std::printf("  (Creo exits)\n");
    return 0;
}

// Runs one step and prints its failure, if any; answers whether it ran.
template <typename F>
bool Step(const char* what, F step) {
    try {
        step();
        return true;
    } catch (const Zorv::Error& e) {
        std::printf("%s failed: Zorv::Error %d \"%s\"\n", what, static_cast<int>(e.code), e.text);
    } catch (const zorvtk::Error& e) {
        std::printf("%s failed: zorvtk::Error %d \"%s\"\n", what, static_cast<int>(e.code), e.text);
    }
    return false;
}

const char* TypeName(Zorv::plov2pMdlType type) {
    switch (type) {
    case Zorv::PLOV2P_MDL_ASSEMBLY: return "assembly";
    case Zorv::PLOV2P_MDL_PART: return "part";
    case Zorv::PLOV2P_MDL_DRAWING: return "drawing";
    case Zorv::PLOV2P_MDL_MFG: return "manufacturing model";
    }
    return "other";
}

const char* UnitName(Zorv::plov2pLengthUnit unit) {
    switch (unit) {
    case Zorv::PLOV2P_UNIT_INCH_LBM: return "Inch lbm Second";
    case Zorv::PLOV2P_UNIT_FPS: return "Foot Pound Second";
    case Zorv::PLOV2P_UNIT_MMNS: return "millimeter Newton Second";
    case Zorv::PLOV2P_UNIT_CGS: return "Centimeter Gram Second";
    case Zorv::PLOV2P_UNIT_MMKS: return "millimeter Kilogram Sec";
    case Zorv::PLOV2P_UNIT_IPS: return "Inch Pound Second";
    case Zorv::PLOV2P_UNIT_OTHER: break;
    }
    return "another system";
}

// Runs a step with the stand-in's journal emptied first and prints the kit
// calls it made (a real Creo answers each Pro* request over the network).
template <typename F>
bool Counted(const char* what, F step) {
    kitsim::ClearJournal();
    const long long before = kitsim::CallCount();
    const bool ran = Step(what, step);
    const std::vector<std::string> calls = kitsim::CallNames();
    const long long n = kitsim::CallCount() - before;
    std::printf("  %s: %lld kit call%s:", what, n, n == 1 ? "" : "s");
    for (const std::string& c : calls) std::printf(" %s", c.c_str());
    std::printf("\n");
    return ran;
}

const char* ParamTypeName(std::int32_t type) {
    switch (type) {
    case PRO_PARAM_DOUBLE: return "double";
    case PRO_PARAM_STRING: return "string";
    case PRO_PARAM_INTEGER: return "integer";
    case PRO_PARAM_BOOLEAN: return "boolean";
    }
    return "other";
}

void PrintParam(const Zorv::plov2pParamValue& v) {
    std::printf("  %s (%s) = ", v.name, ParamTypeName(v.type));
    switch (v.type) {
    case PRO_PARAM_DOUBLE: std::printf("%g\n", v.value.doubleValue); break;
    case PRO_PARAM_STRING: std::printf("\"%s\"\n", v.value.stringValue); break;
    case PRO_PARAM_INTEGER: std::printf("%d\n", static_cast<int>(v.value.intValue)); break;
    case PRO_PARAM_BOOLEAN: std::printf("%d\n", static_cast<int>(v.value.boolValue)); break;
    default: std::printf("(no value)\n"); break;
    }
}

// The main road on the part: parameters of each type set and read back, a
// dimension set by its symbol, relations written and read.
void MainRoad(Zorv::plov2pMdl& part) {
    std::printf("parameters of the part:\n");
    Counted("set LENGTH = 125.5 (new: created, then set)", [&] { part.ParamSet("LENGTH", 125.5); });
    Counted("set LENGTH = 130 (existing: set only)", [&] { part.ParamSet("LENGTH", 130.0); });
    Counted("set HOLES = 4", [&] { part.ParamSet("HOLES", 4); });
    Counted("set MATERIAL = \"steel\"", [&] { part.ParamSet("MATERIAL", "steel"); });
    Counted("set MACHINED = true (a record)", [&] {
        Zorv::plov2pParamValue v;
        std::memset(&v, 0, sizeof(v));
        std::strcpy(v.name, "MACHINED");
        v.type = PRO_PARAM_BOOLEAN;
        v.value.boolValue = 1;
        part.ParamSet(v);
    });
    for (const char* name : {"LENGTH", "HOLES", "MATERIAL", "MACHINED"})
        Counted((std::string("read ") + name).c_str(), [&] { PrintParam(part.ParamGet(name)); });
    Counted("list the parameters", [&] {
        const int n = part.ParamList(".*");
        std::printf("  %d parameters\n", n);
    });
    // A string value over 80 characters is refused before Creo is asked.
    Counted("set an 81-character string", [&] { part.ParamSet("NOTE", std::string(81, 'x').c_str()); });

    std::printf("dimensions of the part:\n");
    int dims = 0;
    Counted("list the dimensions", [&] { dims = part.DimList(".*"); });
    if (dims == 0) {
        std::printf("  the new part has no features and so no dimensions, and no export makes one:"
                    " setting a dimension by symbol is skipped\n");
    } else {
        std::string symbol;
        Counted("name the first dimension", [&] { symbol = part.DimName(part.DimListAt(0)); });
        Counted(("set " + symbol + " = 12").c_str(), [&] { part.DimSet(symbol.c_str(), 12); });
        Counted(("read " + symbol).c_str(), [&] { std::printf("  %s = %g\n", symbol.c_str(), part.DimGet(symbol.c_str())); });
    }

    std::printf("relations of the part:\n");
    Counted("write two relation lines", [&] {
        part.RelationsClear();
        part.RelationsAdd("LENGTH = 2 * 65");
        part.RelationsAdd("HOLES = 4");
        part.RelationsSet(false);
    });
    Counted("read the relations", [&] {
        const int n = part.Relations(false);
        for (int i = 0; i < n; ++i) std::printf("  relation %d: %s\n", i, part.RelationAt(i));
    });
    Counted("read the post-regeneration relations", [&] {
        try {
            part.Relations(true);
        } catch (const std::out_of_range&) {
            std::printf("  the part has no post-regeneration relations\n");
        }
    });
}

// Features and layers of the part: its features listed with their names
// and types, a layer created, listed, switched and given the first feature.
void FeatureAndLayerSteps(Zorv::plov2pMdl& part) {
    std::printf("features and layers of the part:\n");
    int features = 0;
    Counted("list the features", [&] {
        features = part.FeatureList(".*", Zorv::PLOV2P_FEAT_ANY);
        std::printf("  %d active features\n", features);
        for (int i = 0; i < features; ++i) {
            const int id = part.FeatureList(i);
            std::printf("  feature %d: %s (type %d)\n", id, part.FeatureName(id),
                        static_cast<int>(part.FeatureType(id)));
        }
    });
    Counted("create layer ZORV_LAYER", [&] { std::printf("  layer id %d\n", part.LayerCreate("ZORV_LAYER")); });
    Counted("list the layers", [&] {
        const int n = part.LayerList(".*");
        for (int i = 0; i < n; ++i) std::printf("  layer %d: %s\n", i, part.LayerList(i));
    });
    Counted("blank ZORV_LAYER", [&] { part.LayerDisplaystatus("ZORV_LAYER", Zorv::PLOV2P_LAYER_BLANK); });
    Counted("read its display status", [&] {
        std::printf("  display status %d\n", static_cast<int>(part.LayerDisplaystatus("ZORV_LAYER")));
    });
    if (features == 0) {
        std::printf("  the new part has no features: putting one on the layer is skipped\n");
    } else {
        const int first = part.FeatureList(0);
        Counted("put the first feature on ZORV_LAYER", [&] { part.LayerItemAdd("ZORV_LAYER", first); });
    }
    // A name over 31 characters is refused before Creo is asked.
    Counted("create a layer of 32 characters", [&] { part.LayerCreate(std::string(32, 'L').c_str()); });
}

// Models: a part and an assembly, the part's name, type and unit, saving
// and copying it, and its data record.
void ModelSteps() {
    Zorv::plov2pMdl part;
    Zorv::plov2pMdl assembly;
    if (Step("create part ZORV_PART", [&] { part.Create("ZORV_PART", Zorv::PLOV2P_MDL_PART); }))
        std::printf("created part ZORV_PART\n");
    if (Step("create assembly ZORV_ASM", [&] { assembly.Create("ZORV_ASM", Zorv::PLOV2P_MDL_ASSEMBLY); }))
        std::printf("created assembly ZORV_ASM (an assembly: %s)\n", assembly.IsAsm() ? "yes" : "no");
    Step("read the part", [&] {
        std::printf("part name: %s, type: %s, length unit: %s\n", part.NameGet(), TypeName(part.TypeGet()),
                    UnitName(part.LengthUnitGet()));
    });
    if (Step("save the part", [&] { part.Save(); })) std::printf("saved the part\n");
    if (Step("copy the part", [&] { part.Copy("ZORV_PART_COPY"); }))
        std::printf("copied the part as ZORV_PART_COPY\n");
    Step("read the part's data", [&] {
        const Zorv::plov2pMdldata data = part.DataGet();
        std::printf("model data: name \"%s\", type \"%s\", folder \"%s\", device \"%s\", host \"%s\", "
                    "numbers %d and %d\n",
                    data.name, data.type, data.path, data.device, data.host, static_cast<int>(data.number1),
                    static_cast<int>(data.number2));
    });
    // A name over the limit is refused before Creo is asked.
    Step("copy under a 32-character name", [&] { part.Copy("ZORV_PART_WITH_A_NAME_TOO_LONG_X"); });

    MainRoad(part);
    FeatureAndLayerSteps(part);
}

// The session utilities: the working folder changed into a sub-folder and
// back, the tool-parameter folder, a macro queued for Creo.
void PrintSegments(Zorv::plov2pMdl& part, int n) {
    for (int i = 0; i < n; ++i) {
        const Zorv::plov2pCurveElement e = part.CurveElementsAt(i);
        std::printf("  %d: %s (%g, %g, %g) -> (%g, %g, %g)", i, e.isLine ? "line" : "arc ", e.start.x, e.start.y,
                    e.start.z, e.end.x, e.end.y, e.end.z);
        if (!e.isLine)
            std::printf(" about (%g, %g, %g), normal (%g, %g, %g)", e.centre.x, e.centre.y, e.centre.z, e.normal.x,
                        e.normal.y, e.normal.z);
        std::printf("\n");
    }
}

// ---- The part as a Creo user left it (stand-in controls, not the library):
// a coordinate system TOOL_CS and a curve feature PROFILE with the tool's
// outline in its XZ plane, from the axis round to the axis: a shank, a
// rounded shoulder and the tip.
int UserDrawsTheProfile(const wchar_t* partName) {
    const ProMdl model = kitsim::FindModelByName(kitsim::AttachedSession(), partName, PRO_MDL_PART);
    kitsim::FeatureSpec desc;
    desc.type = 979;
    desc.name = L"TOOL_CS";
    kitsim::AddCsys(model, kitsim::AddFeature(model, desc), kitsim::Frame(), L"TOOL_CS");
    desc.type = 949;
    desc.name = L"PROFILE";
    const int profile = kitsim::AddFeature(model, desc);
    kitsim::AddCurve(model, profile, kitsim::CurveSpec::Line({{0, 0, 0}}, {{8, 0, 0}}));
    kitsim::AddCurve(model, profile, kitsim::CurveSpec::Line({{8, 0, 0}}, {{8, 0, 20}}));
    kitsim::AddCurve(model, profile,
                     kitsim::CurveSpec::Arc({{4, 0, 20}}, {{1, 0, 0}}, {{0, 0, 1}}, 0, 1.5707963267948966, 4));
    kitsim::AddCurve(model, profile, kitsim::CurveSpec::Line({{0, 0, 24}}, {{4, 0, 24}}));
    return profile;
}

// ---- From here on the host uses the exported interface only.
void ProfileSteps() {
    std::printf("curve elements:\n");
    Zorv::plov2pMdl part;
    if (!Step("create part ZORV_TOOL", [&] { part.Create("ZORV_TOOL", Zorv::PLOV2P_MDL_PART); })) return;
    const int profile = UserDrawsTheProfile(L"ZORV_TOOL");
    int n = 0;
    Counted("read the curve feature PROFILE", [&] { n = part.CurveElements(profile, false, 0.5); });
    Counted("join the segments into a chain", [&] { part.CurveElementsMakeChain(); });
    PrintSegments(part, n);
    // The profile's XZ plane onto the sketch's xy: x stays, z becomes y.
    Zorv::Matrix toSketch;
    toSketch.RotX(-1.5707963267948966);
    Counted("move the segments into the sketch plane", [&] { part.CurveElementsTransform(toSketch); });
    Counted("close the profile along the axis", [&] {
        Zorv::plov2pCurveElement axis;
        axis.start = part.CurveElementsAt(n - 1).end;
        axis.end = part.CurveElementsAt(0).start;
        axis.isLine = true;
        n = part.CurveElementsAdd(axis);
    });
    PrintSegments(part, n);
    int curve = 0, body = 0;
    if (Counted("import the profile as a curve at TOOL_CS",
                [&] { curve = part.CreateIntfCurveFeature("TOOL_CS", "TOOL_OUTLINE"); }))
        std::printf("interface curve feature %d\n", curve);
    if (Counted("revolve the profile about TOOL_CS's z axis",
                [&] { body = part.CreateRevolveFeature("TOOL_CS", "TOOL_BODY"); }))
        std::printf("revolved solid %d\n", body);
}

void SessionUtilitySteps(Zorv::plov2pSession& session) {
    std::printf("session utilities:\n");
    std::string home;
    Step("read the working folder", [&] {
        home = session.DirGet();
        std::printf("  working folder: %s\n", home.c_str());
    });
    std::error_code ec;
    std::filesystem::create_directories("tprm", ec);
    Step("change into tprm", [&] {
        std::printf("  changed into tprm, previous: %s\n", session.DirSet("tprm"));
        std::printf("  working folder now: %s\n", session.DirGet());
    });
    Step("change back", [&] {
        std::printf("  changed back, previous: %s\n", session.DirSet(home.c_str()));
    });
    Step("set the tool-parameter folder", [&] {
        session.ToolDirSet((home + "tprm").c_str());
        std::printf("  tool-parameter folder: %s\n", session.ToolDirGet());
    });
    if (Step("queue a macro", [&] { session.Macro("~ Command `ProCmdModelSave` ;"); }))
        std::printf("  macro queued (Creo runs it once it has control again)\n");
    Step("queue a macro of 1024 characters", [&] { session.Macro(std::string(1024, 'x').c_str()); });
}

}  // namespace

int main(int argc, char* argv[]) {
    // The message module must name an existing file; this program stands in.
    std::error_code ec;
    std::string module = argc > 0 && argv[0] ? argv[0] : "";
    if (!module.empty()) module = std::filesystem::absolute(module, ec).string();
    // Creo saves models into the working folder, the current folder here:
    // work in a scratch folder of our own.
    const std::filesystem::path scratch = std::filesystem::temp_directory_path(ec) / "plov2p-example";
    std::filesystem::create_directories(scratch, ec);
    std::filesystem::current_path(scratch, ec);
    std::printf("working in %s\n", std::filesystem::current_path(ec).string().c_str());
    try {
        Zorv::plov2pSession session;
        std::printf("library built %s\n", session.DllDate());

        session.PutEnv(("PRO_COMM_MSG_EXE=" + module).c_str());
        session.Textpath("text");
        session.CustomDialog(OnDialog);
        session.CustomExit(OnExit);
        std::printf("PRO_COMM_MSG_EXE set, text folder and callbacks given\n");

        session.Connect("parametric.exe -g:no_graphics -i:rpc_input");
        std::printf("started Creo and attached: %s\n", session.IsConnected() ? "yes" : "no");
        std::printf("connection identifier: %s\n", session.ConnectInfo());
        std::printf("date code: %s\n", session.DateCode());

        session.ConfigOptSet("pro_mf_tprm_dir", "C:\\plov\\tprm");
        std::printf("set pro_mf_tprm_dir\n");
        std::printf("pro_mf_tprm_dir = %s\n", session.ConfigOptGet("pro_mf_tprm_dir"));

        try {
            std::printf("display_planes = %s\n", session.ConfigOptGet("display_planes"));
        } catch (const Zorv::Error& e) {
            std::printf("display_planes not set: error %d \"%s\"\n", static_cast<int>(e.code), e.text);
        }

        SessionUtilitySteps(session);
        ModelSteps();
        ProfileSteps();

        session.Disconnect();
        std::printf("disconnected: %s\n", session.IsConnected() ? "no" : "yes");
    } catch (const Zorv::Error& e) {
        std::printf("Zorv::Error %d \"%s\"\n", static_cast<int>(e.code), e.text);
        return 1;
    } catch (const zorvtk::Error& e) {
        std::printf("zorvtk::Error %d \"%s\"\n", static_cast<int>(e.code), e.text);
        return 1;
    }
    return 0;
}
