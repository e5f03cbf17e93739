// A small host: drives Creo through the exported interface the way the tool
// data application does, and prints every step.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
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
    int requests = 0;
    for (const std::string& c : calls) requests += c.compare(0, 3, "Pro") == 0;
    std::printf("  %s: %lld kit call%s (%d request%s to Creo):", what, n, n == 1 ? "" : "s", requests,
                requests == 1 ? "" : "s");
    if (calls.size() <= 24) {
        for (const std::string& c : calls) std::printf(" %s", c.c_str());
    } else {
        // A long step: each function once, with how often it was called,
        // in the order of its first call.
        std::vector<std::pair<std::string, int>> tally;
        for (const std::string& c : calls) {
            auto t = tally.begin();
            while (t != tally.end() && t->first != c) ++t;
            if (t == tally.end())
                tally.emplace_back(c, 1);
            else
                ++t->second;
        }
        for (const auto& t : tally) std::printf(" %s x%d", t.first.c_str(), t.second);
    }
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

// ---- The manufacturing model as a Creo user left it (stand-in controls,
// not the library): MILL_JOB, current, with two workcells (MILL_2H with
// empty tool tables for heads 1 and 2, LATHE with one head) and an
// operation on each; OP010 on MILL_2H is the active one, and its NC
// sequence ROUGH waits for tool T1 in pocket 1 of head 1.
void UserLeavesTheManufacturingModel() {
    const int creo = kitsim::AttachedSession();
    const ProMdl mfg = kitsim::AddMfgModel(creo, L"MILL_JOB");
    kitsim::WcellSpec mill;
    mill.name = L"MILL_2H";
    mill.heads = {1, 2};
    const int millCell = kitsim::AddWorkcell(mfg, mill);
    kitsim::WcellSpec lathe;
    lathe.name = L"LATHE";
    lathe.type = 2;
    lathe.axes = 2;
    lathe.heads = {1};
    const int latheCell = kitsim::AddWorkcell(mfg, lathe);
    kitsim::OperationSpec op;
    op.name = L"OP010";
    op.workcell = millCell;
    const int op010 = kitsim::AddOperation(mfg, op);
    op.name = L"OP020";
    op.workcell = latheCell;
    kitsim::AddOperation(mfg, op);
    kitsim::NcseqSpec rough;
    rough.name = L"ROUGH";
    rough.type = 1100;
    rough.operation = op010;
    rough.tool = L"T1";
    rough.head = 1;
    rough.pocket = 1;
    kitsim::AddNcseq(mfg, rough);
    kitsim::SetActiveOperation(mfg, op010);
    kitsim::SetCurrentModel(creo, mfg);
}

// One tool-table row as the host wrote it, to print beside what the
// workcell gives back.
struct Written {
    std::string tool;
    int head, pocket, tipCount;
    std::vector<int> number;
    std::vector<std::string> text;
    std::vector<double> gaugeX, gaugeZ;   // slots 1 on: the table's own cells
};

void PrintRow(const char* what, const std::string& tool, int head, int pocket, int tipCount,
              const std::vector<int>& number, const std::vector<std::string>& text, const std::vector<double>& gaugeX,
              const std::vector<double>& gaugeZ) {
    std::printf("    %-8s %-8s head %d pocket %d, %d tip%s:", what, tool.c_str(), head, pocket, tipCount,
                tipCount == 1 ? "" : "s");
    for (std::size_t i = 0; i < number.size(); ++i) {
        std::printf(" [%d \"%s\"", number[i], text[i].c_str());
        if (i > 0) std::printf(" gauge X %g Z %g", gaugeX[i], gaugeZ[i]);
        std::printf("]");
    }
    std::printf("\n");
}

// Prints the rows listed last (plov2pWcell::ToolList), each beside the row
// written with its head and pocket.
void PrintTables(Zorv::plov2pWcell& cell, int n, const std::vector<Written>& written) {
    for (int i = 0; i < n; ++i) {
        const Zorv::plov2pMachTool r = cell.ToolListAt(i);
        const int slots = r.tipCount < 1 ? 1 : (r.tipCount > 8 ? 8 : r.tipCount);
        std::vector<int> number;
        std::vector<std::string> text;
        std::vector<double> gaugeX, gaugeZ;
        for (int s = 0; s < slots; ++s) {
            number.push_back(r.tipNumber[s]);
            text.emplace_back(r.tipText[s]);
            gaugeX.push_back(r.tipGauge[s][0]);
            gaugeZ.push_back(r.tipGauge[s][2]);
        }
        std::printf("  row %d%s, the tool's own gauge lengths X %g Y %g Z %g\n", i,
                    r.used ? " (used by an NC sequence)" : "", r.tipGauge[0][0], r.tipGauge[0][1], r.tipGauge[0][2]);
        for (const Written& w : written)
            if (w.head == r.head && w.pocket == r.pocket)
                PrintRow("written", w.tool, w.head, w.pocket, w.tipCount, w.number, w.text, w.gaugeX, w.gaugeZ);
        PrintRow("read", r.toolId, r.head, r.pocket, r.tipCount, number, text, gaugeX, gaugeZ);
    }
}

// ---- From here on the host uses the exported interface only: the second
// road, tools into the tool tables of the active operation's workcell.
void ToolTableSteps() {
    std::printf("tool tables:\n");
    UserLeavesTheManufacturingModel();
    Zorv::plov2pMfg mfg;
    if (!Counted("take the current model", [&] {
            mfg.Current();
            std::printf("  %s, a manufacturing model: %s\n", mfg.NameGet(), mfg.IsMfg() ? "yes" : "no");
        }))
        return;
    Counted("list the operations", [&] {
        const int n = mfg.OperList(".*");
        for (int i = 0; i < n; ++i) {
            Zorv::plov2pOperation op = mfg.OperList(i);
            std::printf("  operation %d: %s\n", op.ID(), op.Name());
        }
    });
    Counted("list the workcells", [&] {
        const int n = mfg.WcellList(".*");
        for (int i = 0; i < n; ++i) {
            Zorv::plov2pWcell cell = mfg.WcellList(i);
            std::printf("  workcell %s: type %d, %d axes, heads %d\n", cell.Name(), static_cast<int>(cell.Type()),
                        cell.Axis(), static_cast<int>(cell.Heads()));
        }
    });
    Zorv::plov2pOperation op;
    Zorv::plov2pWcell cell;
    if (!Counted("the active operation and its workcell", [&] {
            op = mfg.OperCurrent();
            cell = op.WcellGet();
            std::printf("  %s on %s\n", op.Name(), cell.Name());
        }))
        return;

    // A tool model: a part whose "TOOL_TYPE" names the type of its tool.
    Zorv::plov2pMdl ballModel;
    Counted("make the tool model BALL_R3", [&] {
        ballModel.Create("BALL_R3", Zorv::PLOV2P_MDL_PART);
        ballModel.ParamSet("TOOL_TYPE", "BALL MILL");
    });
    // Three tools: two by their parameters, one by its tool model (whose
    // name becomes the identifier). Only the tool model is asked for: its
    // name and its "TOOL_TYPE".
    Zorv::plov2pTool t1, t2, ball;
    Counted("fill T1, T2 (parameters) and the ball mill (tool model)", [&] {
        t1.IdSet("T1");
        t1.ToolParamAdd("CUTTER_DIAM", 12.0);
        t1.ToolParamAdd("GAUGE_Z_LENGTH", 75.0);
        t1.ToolParamAdd("COMMENTS", "roughing end mill");
        t2.IdSet("T2");
        t2.ToolParamAdd("CUTTER_DIAM", 8.0);
        t2.ToolParamAdd("GAUGE_X_LENGTH", 2.5);
        t2.ToolParamAdd("GAUGE_Z_LENGTH", 60.0);
        ball.ModelSet(ballModel, 1, true);
        std::printf("  T1 type %d, T2 type %d, %s type %d\n", static_cast<int>(t1.TypeGet()),
                    static_cast<int>(t2.TypeGet()), ball.IdGet(), static_cast<int>(ball.TypeGet()));
    });

    // Into the active operation's workcell through the manufacturing model:
    // each add creates its tool unless it exists; the write redefines the
    // workcell once. A tip number of 0 means none: the table holds -1.
    std::vector<Written> written;
    char rough[] = "roughing", drill[] = "pilot", finish[] = "finishing";
    Counted("clear the model's pending list", [&] { mfg.ToolAdd2WcellToolListInit(); });
    if (Counted("add T1: head 1, pocket 1, tip 1 (created)", [&] {
            mfg.ToolAdd2WcellToolList(t1, Zorv::PLOV2P_MACH_HEAD_1, 1, 1, rough);
        }))
        written.push_back({"T1", 1, 1, 1, {1}, {rough}, {0}, {0}});
    if (Counted("add T2: head 1, pocket 2, tip 0 (created)", [&] {
            mfg.ToolAdd2WcellToolList(t2, Zorv::PLOV2P_MACH_HEAD_1, 2, 0, drill);
        }))
        written.push_back({"T2", 1, 2, 1, {0}, {drill}, {0}, {0}});
    if (Counted("add BALL_R3: head 2, pocket 1, tip 3 (created from its model)", [&] {
            mfg.ToolAdd2WcellToolList(ball, Zorv::PLOV2P_MACH_HEAD_2, 1, 3, finish);
        }))
        written.push_back({"BALL_R3", 2, 1, 1, {3}, {finish}, {0}, {0}});
    // A tip text over 255 characters is refused before Creo is asked.
    const std::string longText(256, 't');
    std::vector<char> tooLong(longText.begin(), longText.end());
    tooLong.push_back('\0');
    Counted("add T1 with a tip text of 256 characters", [&] {
        mfg.ToolAdd2WcellToolList(t1, Zorv::PLOV2P_MACH_HEAD_1, 3, 1, tooLong.data());
    });
    Counted("write the pending entries into the workcell", [&] { mfg.ToolAdd2Wcell(); });

    // A two-tip row through the workcell: the record's tip slots 0 and 1;
    // the tool T2 exists now, so it is only verified.
    Zorv::plov2pMachTool record;
    record.head = 2;
    record.pocket = 5;
    record.tipCount = 2;
    record.tipNumber[0] = 1;
    record.tipNumber[1] = 2;
    std::strcpy(record.tipText[0], "upper step");
    std::strcpy(record.tipText[1], "lower step");
    record.tipGauge[1][0] = 4.5;
    record.tipGauge[1][2] = 32.0;
    Counted("clear the workcell's pending list", [&] { cell.ToolAdd2ToolListInit(); });
    if (Counted("add T2 as a two-tip record: head 2, pocket 5 (exists)", [&] { cell.ToolAdd2ToolList(t2, record); }))
        written.push_back({"T2", 2, 5, 2, {1, 2}, {"upper step", "lower step"}, {0, 4.5}, {0, 32.0}});
    Counted("write it into the workcell", [&] { cell.ToolAdd(); });

    std::printf("the tool tables read back beside what was written (a tip number of 0 or less is kept as -1,"
                " no tip number):\n");
    int n = 0;
    if (Counted("list the workcell's rows", [&] { n = cell.ToolList(); })) PrintTables(cell, n, written);
    std::printf("the rows the active operation's NC sequences use:\n");
    if (Counted("list the rows for OP010", [&] { n = cell.ToolList(op); })) PrintTables(cell, n, written);
    Counted("list the model's tools", [&] {
        const int tools = mfg.ToolList();
        for (int i = 0; i < tools; ++i) std::printf("  tool %s\n", mfg.ToolList(i));
    });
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
        ToolTableSteps();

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
