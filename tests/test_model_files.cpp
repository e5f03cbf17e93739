// Model files keep everything a model holds: a rich part and an assembly
// placing it survive a save, an erase and a load; a copy keeps the same
// with handles of its own; a damaged file answers a status.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <locale>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kitsim/control.h"
#include "support.h"

namespace fs = std::filesystem;

namespace {

using Handles = std::set<std::uintptr_t>;

template <typename T>
std::uintptr_t Value(T handle) {
    return reinterpret_cast<std::uintptr_t>(handle);
}

// A wide text shown exactly: every character outside printable ASCII as
// \u{hex}.
std::string Show(const std::wstring& text) {
    std::ostringstream out;
    out << '"';
    for (wchar_t c : text) {
        const unsigned long code = static_cast<unsigned long>(c) & 0xFFFFFFFFul;
        if (code >= 0x20 && code < 0x7F && code != '\\')
            out << static_cast<char>(code);
        else
            out << "\\u{" << std::hex << code << std::dec << '}';
    }
    out << '"';
    return out.str();
}

// Lines of a description: fields separated by blanks, doubles exact.
class Row {
public:
    explicit Row(const char* what) {
        out_.imbue(std::locale::classic());
        out_.precision(17);
        out_ << what;
    }
    Row& operator<<(const std::wstring& text) { out_ << ' ' << Show(text); return *this; }
    Row& operator<<(const char* text) { out_ << ' ' << text; return *this; }
    Row& operator<<(double v) { out_ << ' ' << v; return *this; }
    Row& operator<<(int v) { out_ << ' ' << v; return *this; }
    Row& operator<<(long v) { out_ << ' ' << v; return *this; }
    Row& operator<<(bool v) { out_ << ' ' << (v ? 1 : 0); return *this; }
    Row& Matrix(const double (*m)[4]) {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) *this << m[i][j];
        return *this;
    }
    std::string str() const { return out_.str(); }

private:
    std::ostringstream out_;
};

// Collects what the visits of the kit hand over.
template <typename T>
KitStatus Collect(T item, KitStatus, void* data) {
    static_cast<std::vector<T>*>(data)->push_back(item);
    return PRO_TK_NO_ERROR;
}
template <typename T>
KitStatus CollectAt(T* item, KitStatus, void* data) {
    static_cast<std::vector<T>*>(data)->push_back(*item);
    return PRO_TK_NO_ERROR;
}
// A visit that went through: it visited something, or found nothing to
// visit.
bool Visited(KitStatus st) { return st == PRO_TK_NO_ERROR || st == PRO_TK_E_NOT_FOUND; }

KitStatus CollectSet(ProRelset* set, void* data) {
    static_cast<std::vector<ProRelset>*>(data)->push_back(*set);
    return PRO_TK_NO_ERROR;
}

// Names a model as another model's record shows it: itself, none (not in
// session) or by name and type.
std::string Owner(int creo, ProMdl self, ProMdl owner) {
    if (owner == self) return "self";
    if (!owner || !kitsim::InSession(creo, owner)) return "none";
    const kitsim::ModelState st = kitsim::ModelOf(owner);
    return (Row("model") << st.name << st.type).str();
}

// The owner's parameters; `whose` names the owner (the model's own item
// carries the model's identifier in the session, which a loaded model or a
// copy does not keep).
void Params(std::vector<std::string>& rows, const std::string& whose, const ProModelitem& owner) {
    for (const kitsim::ParamState& p : kitsim::Params(owner))
        rows.push_back((Row("param") << whose.c_str() << p.name << p.value.type << p.value.d << p.value.s
                                     << p.value.i << static_cast<int>(p.value.b) << p.description)
                           .str());
}

// Everything the model holds, as the controls and the kit's requests show
// it, without what belongs to the session (name, file, version, modified,
// generic: see Header). The handles met go into `handles`.
std::vector<std::string> Describe(int creo, ProMdl m, Handles& handles) {
    std::vector<std::string> rows;
    const kitsim::ModelState st = kitsim::ModelOf(m);
    rows.push_back((Row("model") << st.type << st.subtype << st.skeleton << st.unitSystem
                                 << st.lengthUnit << st.verstamp)
                       .str());
    rows.push_back(Row("orientation").Matrix(st.viewMatrix).str());
    for (const std::wstring& name : st.views) {
        ProView view = nullptr;
        ProMatrix matrix = {};
        EXPECT_EQ(ProViewNameToView(m, name.c_str(), &view), PRO_TK_NO_ERROR);
        EXPECT_EQ(ProViewMatrixGet(m, view, matrix), PRO_TK_NO_ERROR);
        handles.insert(Value(view));
        rows.push_back((Row("view") << name).Matrix(matrix).str());
    }
    for (const kitsim::LayerState& l : kitsim::Layers(creo, m)) {
        rows.push_back((Row("layer") << l.id << l.name << static_cast<int>(l.display)).str());
        for (const ProLayerItem& item : l.items)
            rows.push_back((Row("layeritem") << item.type << item.id << Owner(creo, m, item.owner).c_str()).str());
    }
    for (const kitsim::FeatureState& f : kitsim::Features(m)) {
        Row row("feature");
        row << f.id << f.type << f.name << f.status << f.incomplete << f.group << f.ncseq << "parents";
        for (int p : f.parents) row << p;
        rows.push_back(row.str());
        const ProFeature feature{PRO_FEATURE, f.id, m};
        std::vector<ProGeomitem> items;
        EXPECT_TRUE(Visited(ProFeatureGeomitemVisit(&feature, -1, CollectAt<ProGeomitem>, nullptr, &items)));
        for (const ProGeomitem& item : items) {
            int inactive = -1;
            ProName name = {};
            EXPECT_EQ(ProGeomitemIsInactive(&item, &inactive), PRO_TK_NO_ERROR);
            const KitStatus named = ProModelitemNameGet(&item, name);
            rows.push_back((Row("item") << item.type << item.id << inactive
                                        << (named == PRO_TK_NO_ERROR ? std::wstring(name) : L"(none)"))
                               .str());
        }
        std::vector<ProModelitem> varied;
        const KitStatus flexible = ProVariantfeatItemsVisit(&feature, CollectAt<ProModelitem>, nullptr, &varied);
        for (const ProModelitem& item : varied)
            rows.push_back((Row("varies") << item.type << item.id << Owner(creo, m, item.owner).c_str()).str());
        int componentType = -1;
        const KitStatus component = ProComponentTypeGet(&feature, m, &componentType);
        rows.push_back((Row("kinds") << static_cast<int>(flexible) << static_cast<int>(component)
                                     << componentType)
                           .str());
        if (component == PRO_TK_NO_ERROR) {
            ProAsmcomppath path{m, {f.id}, 1};
            ProMdl placed = nullptr;
            ProMatrix placement = {};
            const KitStatus found = ProAsmcomppathMdlGet(&path, &placed);
            EXPECT_EQ(ProAsmcomppathTrfGet(&path, 1, placement), found);
            rows.push_back((Row("component") << static_cast<int>(found)
                                             << Owner(creo, m, found ? nullptr : placed).c_str())
                               .Matrix(placement)
                               .str());
        }
        Params(rows, "feature " + std::to_string(f.id), feature);
    }
    rows.push_back((Row("insertpoint") << kitsim::InsertPoint(m)).str());

    std::vector<ProSurface> surfaces;
    EXPECT_TRUE(Visited(ProSolidSurfaceVisit(m, Collect<ProSurface>, nullptr, &surfaces)));
    for (ProSurface srf : surfaces) {
        handles.insert(Value(srf));
        ProGeomitem item{};
        ProGeomitemdata* data = nullptr;
        ProFeature feature{};
        EXPECT_EQ(ProSurfaceToGeomitem(m, srf, &item), PRO_TK_NO_ERROR);
        EXPECT_EQ(ProSurfacedataGet(srf, &data), PRO_TK_NO_ERROR);
        const KitStatus made = ProGeomitemFeatureGet(&item, &feature);
        Row row("surface");
        row << item.id << (made == PRO_TK_NO_ERROR ? feature.id : 0);
        if (data) {
            const ProSurfacedata& s = *data->data.p_surface_data;
            const ProSurfaceshapedata& shape = s.srf_shape;
            row << s.type << shape.e3[0] << shape.e3[1] << shape.e3[2] << shape.origin[0] << shape.origin[1]
                << shape.origin[2];
        }
        EXPECT_EQ(ProGeomitemdataFree(&data), PRO_TK_NO_ERROR);
        rows.push_back(row.str());
        std::vector<ProContour> contours;
        EXPECT_TRUE(Visited(ProSurfaceContourVisit(srf, Collect<ProContour>, nullptr, &contours)));
        for (ProContour c : contours) {
            handles.insert(Value(c));
            int traversal = 0;
            EXPECT_EQ(ProContourTraversalGet(c, &traversal), PRO_TK_NO_ERROR);
            Row contour("contour");
            contour << traversal << "edges";
            std::vector<ProEdge> edges;
            EXPECT_TRUE(Visited(ProContourEdgeVisit(srf, c, Collect<ProEdge>, nullptr, &edges)));
            for (ProEdge e : edges) {
                handles.insert(Value(e));
                int type = 0;
                EXPECT_EQ(ProEdgeTypeGet(e, &type), PRO_TK_NO_ERROR);
                contour << type;
            }
            rows.push_back(contour.str());
        }
    }
    std::vector<ProQuilt> quilts;
    EXPECT_TRUE(Visited(ProSolidQuiltVisit(m, Collect<ProQuilt>, nullptr, &quilts)));
    for (ProQuilt q : quilts) handles.insert(Value(q));
    rows.push_back((Row("quilts") << static_cast<int>(quilts.size())).str());
    std::vector<ProModelitem> notes;
    EXPECT_TRUE(Visited(ProMdlNoteVisit(m, CollectAt<ProModelitem>, nullptr, &notes)));
    for (const ProModelitem& n : notes) rows.push_back((Row("note") << n.id).str());

    Params(rows, "own", kitsim::OwnItem(m));

    std::vector<ProDimension> dims;
    EXPECT_TRUE(Visited(ProSolidDimensionVisit(m, 0, CollectAt<ProDimension>, nullptr, &dims)));
    for (const ProDimension& d : dims) {
        const kitsim::DimensionState ds = kitsim::DimensionOf(d);
        const kitsim::DimensionSpec& s = ds.desc;
        Row row("dimension");
        row << d.id << ds.feature << s.symbol << s.value << s.type << s.tolType << s.bound << s.regenNegative
            << s.relDriven << ds.shown << "text";
        for (const std::wstring& t : s.text) row << t;
        row << "symtext";
        for (const std::wstring& t : s.symtext) row << t;
        rows.push_back(row.str());
        Params(rows, "dimension " + std::to_string(d.id), d);
    }

    std::vector<ProRelset> sets;
    EXPECT_EQ(ProSolidRelsetVisit(m, CollectSet, &sets), PRO_TK_NO_ERROR);
    for (const ProRelset& set : sets) {
        handles.insert(set.handle);
        ProModelitem owner{};
        EXPECT_EQ(ProRelsetToModelitem(&set, &owner), PRO_TK_NO_ERROR);
        Row row("relset");
        if (owner.type == PRO_FEATURE)
            row << "feature" << owner.id;
        else
            row << (owner.id == PRO_RELSET_POST_REGEN_ID ? "postregen" : "own");
        for (const std::wstring& line : kitsim::RelsetLines(set)) row << line;
        rows.push_back(row.str());
    }

    const kitsim::SolidState solid = kitsim::SolidOf(m);
    rows.push_back((Row("solid") << solid.accuracyType << solid.accuracy << solid.regenerations
                                 << solid.lastRegenerationFlags << solid.importedFrom << solid.importType)
                       .str());
    const kitsim::OutlineBox box = kitsim::OutlineOf(m);
    rows.push_back((Row("outline") << box.min[0] << box.min[1] << box.min[2] << box.max[0] << box.max[1]
                                   << box.max[2])
                       .str());
    return rows;
}

// What a model's record in the session says besides its contents.
std::string Header(ProMdl m) {
    const kitsim::ModelState st = kitsim::ModelOf(m);
    return (Row("header") << st.name << st.file << st.fileVersion << st.modified << (st.generic != nullptr))
        .str();
}

void ExpectSameRows(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
    for (std::size_t i = 0; i < actual.size() && i < expected.size(); ++i)
        EXPECT_EQ(actual[i], expected[i]) << "row " << i;
    EXPECT_EQ(actual.size(), expected.size());
}

bool Disjoint(const Handles& a, const Handles& b) {
    for (std::uintptr_t h : a)
        if (b.count(h)) return false;
    return true;
}

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteText(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// A text with blanks, a newline, '=', '%', a quote and characters outside
// Latin-1.
const std::wstring kTricky = L"steel = \"A\" 100%\nsecond line \u0416\u20AC\u00E9";

const double kPlacement[4][4] = {{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {12.5, -0.1, 3.0000000000000004, 1}};

class ModelFilesTest : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        creo = testsupport::AttachClient();
        folder = testsupport::OwnTempFolder("plov2p_test_model_files");
        kitsim::SetWorkingFolder(creo, folder.wstring());
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
        SimTest::TearDown();
    }

    // A part with something of everything a solid holds.
    void BuildPart() {
        ASSERT_EQ(ProSolidCreate(L"BRACKET", PRO_MDL_PART, &part), PRO_TK_NO_ERROR);
        kitsim::SetModelSubtype(part, 3);
        kitsim::SetModelUnits(part, L"Inch Pound Second (IPS)", L"in");

        kitsim::FeatureSpec desc;
        desc.type = 911;
        desc.name = L"BASE";
        base = kitsim::AddFeature(part, desc);
        desc = kitsim::FeatureSpec();
        desc.type = 917;
        desc.name = L"HOLE_1";
        desc.status = PRO_FEAT_SUPPRESSED;
        desc.incomplete = true;
        desc.parents = {base};
        desc.group = kitsim::AddGroup(part);
        desc.ncseq = true;
        hole = kitsim::AddFeature(part, desc);
        kitsim::SetFeatureTree(part, hole, kitsim::ElementSpec::Node(PRO_E_FEATURE_TREE, {kitsim::ElementSpec::Int(PRO_E_FEATURE_TYPE, 917), kitsim::ElementSpec::Wstring(151, kTricky)}));
        desc = kitsim::FeatureSpec();
        desc.type = 923;
        desc.status = 77;
        desc.flexible = true;
        desc.parents = {hole, base};
        const int flex = kitsim::AddFeature(part, desc);
        kitsim::AddFeatureItem(part, hole, PRO_EDGE, L"AXIS_EDGE", true);
        const int point = kitsim::AddFeatureItem(part, base, PRO_POINT);
        kitsim::SetVariantItems(part, flex, {{PRO_FEATURE, hole}, {PRO_POINT, point}});

        top = kitsim::AddSurface(part, PRO_SRF_PLANE, {{0, 0, 1}}, {{0, 0, 5}}, base);
        const ProContour outer = kitsim::AddContour(top);
        kitsim::AddEdge(outer, PRO_EDGE_LINE);
        kitsim::AddEdge(outer, PRO_EDGE_ARC);
        kitsim::AddEdge(kitsim::AddContour(top, PRO_CONTOUR_INNER), PRO_EDGE_ARC);
        kitsim::AddSurface(part, PRO_SRF_CYL, {{1, 0, 0}}, {{0.1, 0.2, 1.0 / 3}}, hole);
        kitsim::AddQuilt(part, hole);
        kitsim::AddQuilt(part);
        kitsim::AddNote(part);

        // Parameters of all four types, of the model and of a feature.
        const kitsim::ParamValueState values[] = {kitsim::DoubleParam(-2.0 / 3), kitsim::StringParam(kTricky),
                                                  kitsim::IntegerParam(-7), kitsim::BooleanParam(1)};
        const wchar_t* const names[] = {L"MASS", L"MATERIAL", L"COUNT", L"MADE"};
        const ProModelitem owners[] = {kitsim::OwnItem(part), ProModelitem{PRO_FEATURE, hole, part}};
        for (const ProModelitem& owner : owners)
            for (std::size_t i = 0; i < 4; ++i)
                kitsim::AddParam(owner, names[i], values[i], i % 2 ? kTricky : L"");

        kitsim::DimensionSpec dim;
        dim.symbol = L"d0";
        dim.value = 12.345678901234567;
        dim.type = PRO_DIMTYPE_RADIUS;
        dim.tolType = PRO_TOL_PLUS_MINUS;
        dim.bound = PRO_DIM_BOUND_MIDDLE;
        dim.regenNegative = true;
        dim.text = {L"@D", kTricky};
        dim.symtext = {L"d0 = r"};
        shown = kitsim::AddDimension(part, base, dim);
        ASSERT_EQ(ProDimensionShow(&shown, nullptr, nullptr, nullptr), PRO_TK_NO_ERROR);
        dim = kitsim::DimensionSpec();
        dim.symbol = L"d1";
        dim.value = -0.5;
        dim.relDriven = true;
        kitsim::AddDimension(part, hole, dim);

        kitsim::AddRelset(part, kitsim::RelsetOwner::Solid, {L"d0 = 2 * d1", kTricky});
        kitsim::AddRelset(part, kitsim::RelsetOwner::PostRegeneration, {L"x = 1"});
        kitsim::AddRelset(part, kitsim::RelsetOwner::Feature, {L"d1 = d0 / 4", L""}, hole);

        ProLayer layer{};
        ProLayerItem item{};
        ASSERT_EQ(ProLayerCreate(part, L"DATUMS", &layer), PRO_TK_NO_ERROR);
        ASSERT_EQ(ProLayerDisplaystatusSet(&layer, PRO_LAYER_DISPLAY_BLANK), PRO_TK_NO_ERROR);
        ASSERT_EQ(ProLayerItemInit(PRO_FEATURE, base, part, &item), PRO_TK_NO_ERROR);
        ASSERT_EQ(ProLayerItemAdd(&layer, &item), PRO_TK_NO_ERROR);

        ProMatrix turned = {{0, 0, 1, 0}, {0, 1, 0, 0}, {-1, 0, 0, 0}, {1.5, 2.5, -3.25, 1}};
        ProView view = nullptr;
        ASSERT_EQ(ProViewMatrixSet(part, nullptr, turned), PRO_TK_NO_ERROR);
        ASSERT_EQ(ProViewStore(part, L"SIDE", &view), PRO_TK_NO_ERROR);
        turned[3][0] = 0.1;
        ASSERT_EQ(ProViewMatrixSet(part, nullptr, turned), PRO_TK_NO_ERROR);

        ASSERT_EQ(ProSolidAccuracySet(part, PRO_ACCURACY_ABSOLUTE, 0.004), PRO_TK_NO_ERROR);
        ASSERT_EQ(ProSolidRegenerate(part, 5), PRO_TK_NO_ERROR);
        kitsim::OutlineBox box;
        box.min[0] = -1.25;
        box.max[2] = 1.0 / 7;
        kitsim::SetOutline(part, box);

        ProFeature insertAfter{};
        ASSERT_EQ(ProFeatureInit(part, hole, &insertAfter), PRO_TK_NO_ERROR);
        ASSERT_EQ(ProFeatureInsertModeActivate(&insertAfter), PRO_TK_NO_ERROR);
    }

    // An assembly placing the part, flexibly, with a non-identity placement.
    void BuildAssembly() {
        ASSERT_EQ(ProSolidCreate(L"FRAME", PRO_MDL_ASSEMBLY, &assembly), PRO_TK_NO_ERROR);
        component = kitsim::AddComponent(assembly, part, 3, kPlacement);
        kitsim::SetComponentFlexible(assembly, component, true);
        kitsim::SetVariantItems(assembly, component, {{PRO_SURFACE, kitsim::SurfaceId(top)}});
        kitsim::AddParam(ProModelitem{PRO_FEATURE, component, assembly}, L"LENGTH", kitsim::DoubleParam(40));
        kitsim::AddRelset(assembly, kitsim::RelsetOwner::Feature, {L"LENGTH = 40"}, component);
        ProLayer layer{};
        ProLayerItem item{};
        ASSERT_EQ(ProLayerCreate(assembly, L"COMPONENTS", &layer), PRO_TK_NO_ERROR);
        ASSERT_EQ(ProLayerItemInit(PRO_SURFACE, kitsim::SurfaceId(top), part, &item), PRO_TK_NO_ERROR);
        ASSERT_EQ(ProLayerItemAdd(&layer, &item), PRO_TK_NO_ERROR);
        ASSERT_EQ(ProLayerItemInit(PRO_FEATURE, component, assembly, &item), PRO_TK_NO_ERROR);
        ASSERT_EQ(ProLayerItemAdd(&layer, &item), PRO_TK_NO_ERROR);
    }

    int creo = 0;
    fs::path folder;
    ProMdl part = nullptr;
    ProMdl assembly = nullptr;
    int base = 0;
    int hole = 0;
    int component = 0;
    ProSurface top = nullptr;
    ProDimension shown{};
};

TEST_F(ModelFilesTest, SaveEraseLoadKeepsEverything) {
    BuildPart();
    BuildAssembly();
    ASSERT_EQ(ProMdlSave(part), PRO_TK_NO_ERROR);
    ASSERT_EQ(ProMdlSave(assembly), PRO_TK_NO_ERROR);
    Handles before;
    const std::vector<std::string> partRows = Describe(creo, part, before);
    const std::vector<std::string> assemblyRows = Describe(creo, assembly, before);
    const std::string partHeader = Header(part);
    const std::string assemblyHeader = Header(assembly);
    ASSERT_EQ(ProMdlErase(assembly), PRO_TK_NO_ERROR);
    ASSERT_EQ(ProMdlErase(part), PRO_TK_NO_ERROR);

    // Loading the assembly brings the part it places from its file.
    ProMdl loaded = nullptr;
    ASSERT_EQ(ProMdlLoad(L"frame", PRO_MDL_ASSEMBLY, 0, &loaded), PRO_TK_NO_ERROR);
    const ProMdl loadedPart = kitsim::FindModelByName(creo, L"BRACKET", PRO_MDL_PART);
    ASSERT_NE(loadedPart, nullptr);
    EXPECT_EQ(kitsim::CountOf("ProMdlLoad"), 1);

    Handles after;
    ExpectSameRows(Describe(creo, loadedPart, after), partRows);
    ExpectSameRows(Describe(creo, loaded, after), assemblyRows);
    EXPECT_EQ(Header(loadedPart), partHeader);
    EXPECT_EQ(Header(loaded), assemblyHeader);
    EXPECT_EQ(after.size(), before.size());
    EXPECT_TRUE(Disjoint(before, after)) << "handles are issued anew";

    // A few values read back directly, so that the description is not empty
    // on both sides.
    EXPECT_EQ(kitsim::Params(kitsim::OwnItem(loadedPart)).at(1).value.s, kTricky);
    EXPECT_EQ(kitsim::Params(ProModelitem{PRO_FEATURE, hole, loadedPart}).at(3).value.b, 1);
    ProAsmcomppath path{loaded, {component}, 1};
    ProMdl placed = nullptr;
    ProMatrix placement = {};
    // The component is flexible: the path leads to its variant model; the
    // component feature names the part it places.
    ASSERT_EQ(ProAsmcomppathMdlGet(&path, &placed), PRO_TK_NO_ERROR);
    int variant = 0;
    ASSERT_EQ(ProMdlIsVariantfeatMdl(placed, &variant), PRO_TK_NO_ERROR);
    EXPECT_EQ(variant, 1);
    const ProAsmcomp placing{PRO_FEATURE, component, loaded};
    ASSERT_EQ(ProAsmcompMdlGet(&placing, &placed), PRO_TK_NO_ERROR);
    EXPECT_EQ(placed, loadedPart);
    ASSERT_EQ(ProAsmcomppathTrfGet(&path, 1, placement), PRO_TK_NO_ERROR);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(placement[i][j], kPlacement[i][j]);
    EXPECT_EQ(kitsim::DimensionOf(ProDimension{PRO_DIMENSION, shown.id, loadedPart}).desc.text.at(1), kTricky);
    EXPECT_EQ(kitsim::SolidOf(loadedPart).accuracy, 0.004);
    EXPECT_EQ(kitsim::InsertPoint(loadedPart), hole);

    // New items of the loaded model get identifiers the file does not hold.
    const int note = kitsim::AddNote(loadedPart);
    EXPECT_GT(note, kitsim::FeatureIds(loadedPart).back());
    EXPECT_EQ(kitsim::LiveAllocations(), 0);
}

TEST_F(ModelFilesTest, CopyKeepsEverythingWithHandlesOfItsOwn) {
    BuildPart();
    BuildAssembly();
    const ProMdl originals[] = {part, assembly};
    for (ProMdl original : originals) {
        ProMdl copy = nullptr;
        ASSERT_EQ(ProMdlCopy(original, L"COPIED", &copy), PRO_TK_NO_ERROR);
        Handles mine;
        Handles theirs;
        const std::vector<std::string> rows = Describe(creo, original, mine);
        ExpectSameRows(Describe(creo, copy, theirs), rows);
        EXPECT_EQ(theirs.size(), mine.size());
        EXPECT_TRUE(Disjoint(mine, theirs));

        // The copy's relation sets are its own.
        std::vector<ProRelset> sets;
        ASSERT_EQ(ProSolidRelsetVisit(copy, CollectSet, &sets), PRO_TK_NO_ERROR);
        ASSERT_FALSE(sets.empty());
        const wchar_t* const line = L"changed = 1";
        ASSERT_EQ(ProRelsetRelationsSet(&sets[0], &line, 1), PRO_TK_NO_ERROR);
        const ProRelset foreign{original, sets[0].handle};
        EXPECT_EQ(ProRelsetRelationsSet(&foreign, &line, 1), PRO_TK_E_NOT_FOUND);
        Handles again;
        EXPECT_EQ(Describe(creo, original, again), rows);
    }
}

// A component whose model has no file beside the assembly keeps it by name
// and type: it is then not in session, and a later save still names it.
TEST_F(ModelFilesTest, AComponentWithoutItsFileIsKeptByName) {
    BuildPart();
    BuildAssembly();
    ASSERT_EQ(ProMdlSave(part), PRO_TK_NO_ERROR);
    // Erased while the assembly is in session, then saved from it.
    ASSERT_EQ(ProMdlErase(part), PRO_TK_NO_ERROR);
    ASSERT_EQ(ProMdlSave(assembly), PRO_TK_NO_ERROR);
    ASSERT_EQ(ProMdlErase(assembly), PRO_TK_NO_ERROR);
    const fs::path partFile = folder / "bracket.prt";
    const std::string partText = ReadText(partFile);
    fs::remove(partFile);

    ProMdl loaded = nullptr;
    ASSERT_EQ(ProMdlLoad(L"frame.asm", 0, 0, &loaded), PRO_TK_NO_ERROR);
    EXPECT_EQ(kitsim::FindModelByName(creo, L"BRACKET", PRO_MDL_PART), nullptr);
    ProAsmcomppath path{loaded, {component}, 1};
    ProMdl placed = nullptr;
    EXPECT_EQ(ProAsmcomppathMdlGet(&path, &placed), PRO_TK_E_NOT_FOUND);
    int type = 0;
    const ProFeature feature{PRO_FEATURE, component, loaded};
    EXPECT_EQ(ProComponentTypeGet(&feature, loaded, &type), PRO_TK_NO_ERROR);
    EXPECT_EQ(type, 3);
    EXPECT_EQ(kitsim::Layers(creo, loaded).at(0).items.at(0).owner, nullptr);   // owner not in session

    // Saved again and read with the part's file back: the part comes along.
    ASSERT_EQ(ProMdlSave(loaded), PRO_TK_NO_ERROR);
    ASSERT_EQ(ProMdlErase(loaded), PRO_TK_NO_ERROR);
    WriteText(partFile, partText);
    ASSERT_EQ(ProMdlLoad(L"frame", PRO_MDL_ASSEMBLY, 0, &loaded), PRO_TK_NO_ERROR);
    const ProAsmcomp placing{PRO_FEATURE, component, loaded};
    ASSERT_EQ(ProAsmcompMdlGet(&placing, &placed), PRO_TK_NO_ERROR);
    EXPECT_EQ(placed, kitsim::FindModelByName(creo, L"BRACKET", PRO_MDL_PART));
}

TEST_F(ModelFilesTest, ADamagedFileAnswersAStatus) {
    BuildPart();
    ASSERT_EQ(ProMdlSave(part), PRO_TK_NO_ERROR);
    ASSERT_EQ(ProMdlErase(part), PRO_TK_NO_ERROR);
    const fs::path file = folder / "bracket.prt";
    const std::string text = ReadText(file);
    ASSERT_EQ(text.compare(0, 19, "plov2p-sim-model 4\n"), 0);

    auto load = [&](const std::string& content) {
        WriteText(file, content);
        ProMdl m = nullptr;
        const KitStatus st = ProMdlLoad(L"bracket", PRO_MDL_PART, 0, &m);
        if (st == PRO_TK_NO_ERROR) {
            EXPECT_EQ(ProMdlErase(m), PRO_TK_NO_ERROR);
        }
        return st;
    };
    auto refused = [&](const std::string& content, const std::string& what) {
        EXPECT_EQ(load(content), PRO_TK_GENERAL_ERROR) << what;
        EXPECT_EQ(kitsim::FindModelByName(creo, L"BRACKET", PRO_MDL_PART), nullptr) << what;
    };

    // Cut at every line's end and in the middle of every line.
    for (std::size_t at = text.find('\n'); at + 1 < text.size(); at = text.find('\n', at + 1)) {
        refused(text.substr(0, at + 1), "cut after offset " + std::to_string(at));
        const std::size_t next = text.find('\n', at + 1);
        refused(text.substr(0, (at + 1 + next) / 2), "cut inside the line after offset " + std::to_string(at));
    }
    // Damaged lines.
    const struct {
        std::string find;
        std::string put;
    } damages[] = {
        {"\nend\n", "\nend\nend\n"},                 // something after the end
        {"\nparam ", "\nparameter "},                // an unknown kind of line
        {"\ndimension ", "\ndimension x"},           // a number that is none
        {"\nrelation \"", "\nrelation \"%110000000;"}, // a character too large
        {"\nrelation \"", "\nrelation \"%4"},        // an escape without its end
        {"\nrelation \"", "\nrelation x\""},         // a text that is no text
        {"\nfeature ", "\nparent 1\nfeature "},      // a parent of no feature
        {"\naccuracy 2 ", "\naccuracy 2 0.004 "},    // a field too many
        {"\nfeatitem ", "\nfeatitem 1 "},            // a field too many
        {"plov2p-sim-model 4", "plov2p-sim-model 5"}, // a version not known
        {"\ntree \"", "\ntree \"x"},                 // a tree that is none
        {"\nfeature ", "\ntree \"386%20;0%20;0%20;0%20;\nfeature "}, // a tree of no feature
        {"\nsurface ", "\nsurface\t"},               // not separated by blanks
        {"\nview ", std::string("\nview \0", 7)},  // a text that is no text
    };
    for (const auto& d : damages) {
        std::string damaged = text;
        const std::size_t at = damaged.find(d.find);
        if (at == std::string::npos) continue;
        damaged.replace(at, d.find.size(), d.put);
        refused(damaged, "damage " + d.put);
    }
    // Bytes changed anywhere: a status or a model, never a crash.
    unsigned long seed = 12345;
    for (int trial = 0; trial < 300; ++trial) {
        std::string damaged = text;
        for (int k = 0; k < 3; ++k) {
            seed = seed * 1103515245ul + 12345ul;
            damaged[(seed >> 8) % damaged.size()] = static_cast<char>((seed >> 20) & 0xFF);
        }
        const KitStatus st = load(damaged);
        EXPECT_TRUE(st == PRO_TK_NO_ERROR || st == PRO_TK_GENERAL_ERROR) << st;
    }
    // The whole file loads; so does a file of the previous version, which
    // has none of the newer kinds of line.
    EXPECT_EQ(load(text), PRO_TK_NO_ERROR);
    EXPECT_EQ(load("plov2p-sim-model 2\nname \"BRACKET\ntype 2\nfeature 1 911 0 0 0 0 0 \"\nend\n"), PRO_TK_NO_ERROR);
    EXPECT_EQ(load("plov2p-sim-model 1\nname \"BRACKET\ntype 2\nnextitem 3\nnote 2\nend\n"), PRO_TK_NO_ERROR);
    EXPECT_EQ(kitsim::LiveAllocations(), 0);
}

TEST_F(ModelFilesTest, FilesOfEarlierVersionsKeepTheirItemTypes) {
    // Version 2 wrote edges as 21, quilts as 38 and notes as 28; they are
    // read as edges, quilts and notes, and other codes stay as they are.
    WriteText(folder / "bracket.prt",
              "plov2p-sim-model 2\nname \"BRACKET\ntype 2\nnextitem 20\n"
              "layer 1 0 \"L\nlayeritem 28 2 self\nlayeritem 38 3 self\nlayeritem 66 4 self\n"
              "note 2\nquilt 3 5\n"
              "feature 5 917 0 0 0 0 1 \"F\nfeatitem 21 6 0 \"E\nfeatitem 23 7 0 \"A\n"
              "variantitem 21 6\nvariantitem 66 4\n"
              "param 21 6 \"P 50 1 0 0 \" \"\nend\n");
    ProMdl m = nullptr;
    ASSERT_EQ(ProMdlLoad(L"bracket", PRO_MDL_PART, 0, &m), PRO_TK_NO_ERROR);
    const std::vector<kitsim::LayerState> layers = kitsim::Layers(creo, m);
    ASSERT_EQ(layers.size(), 1u);
    ASSERT_EQ(layers[0].items.size(), 3u);
    EXPECT_EQ(layers[0].items[0].type, PRO_NOTE);
    EXPECT_EQ(layers[0].items[1].type, PRO_QUILT);
    EXPECT_EQ(layers[0].items[2].type, PRO_POINT);
    ProModelitem item{};
    EXPECT_EQ(ProModelitemByNameInit(m, PRO_EDGE, L"E", &item), PRO_TK_NO_ERROR);
    EXPECT_EQ(item.id, 6);
    EXPECT_EQ(ProModelitemByNameInit(m, 23, L"A", &item), PRO_TK_NO_ERROR);
    EXPECT_EQ(ProModelitemInit(m, 3, PRO_QUILT, &item), PRO_TK_NO_ERROR);
    EXPECT_EQ(ProModelitemInit(m, 2, PRO_NOTE, &item), PRO_TK_NO_ERROR);
    EXPECT_EQ(kitsim::Params({PRO_EDGE, 6, m}).size(), 1u);
    ASSERT_EQ(ProMdlErase(m), PRO_TK_NO_ERROR);
}

}  // namespace
