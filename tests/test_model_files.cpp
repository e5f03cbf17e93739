// Model files keep everything a model holds: a rich part and an assembly
// placing it survive a save, an erase and a load; a copy keeps the same
// with handles of its own; a damaged file answers a status. The references
// between models survive too: the component paths and foreign owners of
// selections in feature trees (a component's coordinate-system
// constraints) and the external references a user-defined feature leaves
// on the features it points to, with the models found anew by name; files
// of the previous version still load.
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
#include "objects/comppath.h"
#include "objects/solid.h"
#include "plov2p.h"
#include "support.h"

namespace fs = std::filesystem;

namespace {

using Handles = std::set<std::uintptr_t>;
using Zorv::CompPath;
using Zorv::Solid;

// Turns a pointer handle into an integer, so that views, surfaces, contours, edges and quilts,
// whose handle types differ, can share one Handles set. A relation set's handle goes into the set
// without it.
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
        // The width and sign of wchar_t depend on the platform. The mask keeps the code
        // non-negative and within 32 bits, so that a sign extension cannot fill the hex text with
        // leading f digits.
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
        // The classic locale keeps the decimal point and leaves out digit grouping, whatever
        // global locale the test process runs in.
        out_.imbue(std::locale::classic());
        // Seventeen significant digits tell any two different doubles apart. 3.0000000000000004 in
        // kPlacement therefore does not show as 3, and a loss in the last bit changes the row.
        out_.precision(17);
        out_ << what;
    }
    // Wide texts are quoted and escaped by Show. The narrow overload below writes its text as it
    // is, so it suits only labels and rows that are already built.
    Row& operator<<(const std::wstring& text) { out_ << ' ' << Show(text); return *this; }
    Row& operator<<(const char* text) { out_ << ' ' << text; return *this; }
    Row& operator<<(double v) { out_ << ' ' << v; return *this; }
    Row& operator<<(int v) { out_ << ' ' << v; return *this; }
    Row& operator<<(long v) { out_ << ' ' << v; return *this; }
    // A plain wchar_t pointer would pick this overload, because pointer to bool is a standard
    // conversion and pointer to std::wstring is not. The row would then hold 1 instead of the
    // text, so callers must pass a std::wstring.
    Row& operator<<(bool v) { out_ << ' ' << (v ? 1 : 0); return *this; }
    // Appends the sixteen elements row by row. The parameter is a pointer to rows of four, so the
    // caller has to supply four of them, as a ProMatrix does.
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
    // `data` must point to a vector of exactly the visited type, since the cast cannot check it.
    // The no-error answer lets the visit go on to the next item.
    static_cast<std::vector<T>*>(data)->push_back(item);
    return PRO_TK_NO_ERROR;
}
// The counterpart of Collect for visits that hand over a pointer to a structure. The structure is
// copied, so the vector does not depend on that pointer after the call returns.
template <typename T>
KitStatus CollectAt(T* item, KitStatus, void* data) {
    static_cast<std::vector<T>*>(data)->push_back(*item);
    return PRO_TK_NO_ERROR;
}
// A visit that went through: it visited something, or found nothing to
// visit.
bool Visited(KitStatus st) { return st == PRO_TK_NO_ERROR || st == PRO_TK_E_NOT_FOUND; }

// Relation sets need an action of their own, because their visit passes no status between the item
// and the data, and the two templates above do not fit that signature.
KitStatus CollectSet(ProRelset* set, void* data) {
    static_cast<std::vector<ProRelset>*>(data)->push_back(*set);
    return PRO_TK_NO_ERROR;
}

// Names a model as another model's record shows it: itself, none (not in
// session) or by name and type.
std::string Owner(int creo, ProMdl self, ProMdl owner) {
    // The order of the tests matters. "self" comes first, so that a loaded model or a copy gives
    // the same row as its original although the handles differ. ModelOf is then asked only about a
    // model known to be in session.
    if (owner == self) return "self";
    if (!owner || !kitsim::InSession(creo, owner)) return "none";
    const kitsim::ModelState st = kitsim::ModelOf(owner);
    return (Row("model") << st.name << st.type).str();
}

// The owner's parameters; `whose` names the owner (the model's own item
// carries the model's identifier in the session, which a loaded model or a
// copy does not keep).
void Params(std::vector<std::string>& rows, const std::string& whose, const ProModelitem& owner) {
    // The type and all the value fields go into the row, whichever type the parameter has. A value
    // that comes back under another type therefore shows up as a difference.
    for (const kitsim::ParamState& p : kitsim::Params(owner))
        rows.push_back((Row("param") << whose.c_str() << p.name << p.value.type << p.value.d << p.value.s
                                     << p.value.i << static_cast<int>(p.value.b) << p.description)
                           .str());
}

// Everything the model holds, as the controls and the kit's requests show
// it, without what belongs to the session (name, file, version, modified,
// generic: see Header). The handles met go into `handles`.
std::vector<std::string> Describe(int creo, ProMdl m, Handles& handles) {
    // The rows are compared by position, so their order is part of the result: a model that keeps
    // its items but returns them in another order counts as changed.
    std::vector<std::string> rows;
    const kitsim::ModelState st = kitsim::ModelOf(m);
    rows.push_back((Row("model") << st.type << st.subtype << st.skeleton << st.unitSystem
                                 << st.lengthUnit << st.verstamp)
                       .str());
    rows.push_back(Row("orientation").Matrix(st.viewMatrix).str());
    for (const std::wstring& name : st.views) {
        // The view's handle goes into `handles`, while the row holds only its name and matrix.
        // Rows must stay equal across a load, handles must not.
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
        // The word "parents" in the row marks where the list begins, so a parent identifier cannot
        // be mistaken for one of the numbered fields before it.
        for (int p : f.parents) row << p;
        rows.push_back(row.str());
        const ProFeature feature{PRO_FEATURE, f.id, m};
        std::vector<ProGeomitem> items;
        EXPECT_TRUE(Visited(ProFeatureGeomitemVisit(&feature, -1, CollectAt<ProGeomitem>, nullptr, &items)));
        for (const ProGeomitem& item : items) {
            int inactive = -1;
            ProName name = {};
            EXPECT_EQ(ProGeomitemIsInactive(&item, &inactive), PRO_TK_NO_ERROR);
            // An item without a name is a normal case, so the status is not required to be good
            // but only chooses between the name and "(none)". Without that, an unnamed item would
            // look like one with an empty name.
            const KitStatus named = ProModelitemNameGet(&item, name);
            rows.push_back((Row("item") << item.type << item.id << inactive
                                        << (named == PRO_TK_NO_ERROR ? std::wstring(name) : L"(none)"))
                               .str());
        }
        std::vector<ProModelitem> varied;
        // This status and the component status below are written into the "kinds" row instead of
        // being required to succeed. An ordinary feature may answer otherwise than a flexible one
        // or a component, and what counts is that it answers the same after a load or a copy.
        const KitStatus flexible = ProVariantfeatItemsVisit(&feature, CollectAt<ProModelitem>, nullptr, &varied);
        for (const ProModelitem& item : varied)
            rows.push_back((Row("varies") << item.type << item.id << Owner(creo, m, item.owner).c_str()).str());
        int componentType = -1;
        const KitStatus component = ProComponentTypeGet(&feature, m, &componentType);
        rows.push_back((Row("kinds") << static_cast<int>(flexible) << static_cast<int>(component)
                                     << componentType)
                           .str());
        if (component == PRO_TK_NO_ERROR) {
            // A path of depth 1 from the model itself to the component feature, for example
            // {FRAME, {component}, 1}.
            ProAsmcomppath path{m, {f.id}, 1};
            ProMdl placed = nullptr;
            ProMatrix placement = {};
            // A component whose model cannot be reached is still described: both requests must
            // answer the same status, the model is then shown as "none", and the placement is
            // whatever the second request left in the zeroed matrix.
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
        // A surface that no feature made is allowed and is recorded with feature number 0, instead
        // of failing the description.
        const KitStatus made = ProGeomitemFeatureGet(&item, &feature);
        Row row("surface");
        row << item.id << (made == PRO_TK_NO_ERROR ? feature.id : 0);
        if (data) {
            // The fields have to be copied into the row before ProGeomitemdataFree below releases
            // the block they live in.
            const ProSurfacedata& s = *data->data.p_surface_data;
            const ProSurfaceshapedata& shape = s.srf_shape;
            row << s.type << shape.e3[0] << shape.e3[1] << shape.e3[2] << shape.origin[0] << shape.origin[1]
                << shape.origin[2];
        }
        EXPECT_EQ(ProGeomitemdataFree(&data), PRO_TK_NO_ERROR);
        rows.push_back(row.str());
        std::vector<ProContour> contours;
        EXPECT_TRUE(Visited(ProSurfaceContourVisit(srf, Collect<ProContour>, nullptr, &contours)));
        // Contour rows follow the row of their surface, and each lists its edge types in visiting
        // order. The nesting of surface, contour and edge is thus checked by position, as contours
        // and edges are shown without identifiers.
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
        // The "text" and "symtext" markers keep the two lists apart. Without them a line that
        // moved from the end of the first list to the start of the second would leave the row
        // unchanged.
        row << "symtext";
        for (const std::wstring& t : s.symtext) row << t;
        rows.push_back(row.str());
        Params(rows, "dimension " + std::to_string(d.id), d);
    }

    std::vector<ProRelset> sets;
    EXPECT_EQ(ProSolidRelsetVisit(m, CollectSet, &sets), PRO_TK_NO_ERROR);
    for (const ProRelset& set : sets) {
        handles.insert(set.handle);
        // A set found on a feature is named by the feature's identifier. A set of the model is
        // told apart from the post-regeneration set by the owner's identifier alone.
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
    // These fields are kept out of Describe so that a copy, which has another name, can still be
    // compared row by row. `generic` is reduced to whether there is one, since its handle would
    // change with a load.
    const kitsim::ModelState st = kitsim::ModelOf(m);
    return (Row("header") << st.name << st.file << st.fileVersion << st.modified << (st.generic != nullptr))
        .str();
}

// Compares the rows both sides have before the counts. If a row is missing, the first reported
// mismatch shows where the two descriptions part.
void ExpectSameRows(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
    for (std::size_t i = 0; i < actual.size() && i < expected.size(); ++i)
        EXPECT_EQ(actual[i], expected[i]) << "row " << i;
    EXPECT_EQ(actual.size(), expected.size());
}

// Two empty sets are disjoint too. The tests therefore compare the sizes of the sets as well,
// which shows that as many handles were met on both sides.
bool Disjoint(const Handles& a, const Handles& b) {
    for (std::uintptr_t h : a)
        if (b.count(h)) return false;
    return true;
}

// Binary mode keeps the bytes as they are in the file, so offsets into the text are offsets into
// the file. A file that cannot be opened gives an empty text.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is a temporary, so the file is flushed and closed when the statement ends, and a load
// on the next line reads the whole content. Zero bytes inside the text are written too.
void WriteText(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// A text with blanks, a newline, '=', '%', a quote and characters outside
// Latin-1.
const std::wstring kTricky = L"steel = \"A\" 100%\nsecond line \u0416\u20AC\u00E9";

// A quarter turn about the z axis: the first row sends x to y, the second sends y to -x, and the
// last row is the translation. -0.1 has no exact binary form and 3.0000000000000004 is the next
// double above 3, so rounding on the way to the file would show.
const double kPlacement[4][4] = {{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {12.5, -0.1, 3.0000000000000004, 1}};

class ModelFilesTest : public testsupport::SimTest {
protected:
    // The working folder is set on the attached session, so AttachClient has to come first. Each
    // test starts with a folder of its own, which lets it name, damage and remove files such as
    // bracket.prt freely.
    void SetUp() override {
        SimTest::SetUp();
        creo = testsupport::AttachClient();
        folder = testsupport::OwnTempFolder("plov2p_test_model_files");
        kitsim::SetWorkingFolder(creo, folder.wstring());
    }
    void TearDown() override {
        // With an error code, remove_all does not throw, so a file that cannot be deleted neither
        // fails the test nor keeps the base class from cleaning up.
        std::error_code ec;
        fs::remove_all(folder, ec);
        SimTest::TearDown();
    }

    // A part with something of everything a solid holds.
    void BuildPart() {
        // A failing ASSERT leaves only this helper, and the calling test goes on with a part that
        // is half built. When several failures are reported, look at the first one.
        ASSERT_EQ(ProSolidCreate(L"BRACKET", PRO_MDL_PART, &part), PRO_TK_NO_ERROR);
        kitsim::SetModelSubtype(part, 3);
        kitsim::SetModelUnits(part, L"Inch Pound Second (IPS)", L"in");

        kitsim::FeatureSpec desc;
        desc.type = 911;
        desc.name = L"BASE";
        base = kitsim::AddFeature(part, desc);
        // The specification is started afresh for each feature, so that the name and flags of one
        // do not carry over to the next.
        desc = kitsim::FeatureSpec();
        desc.type = PRO_FEAT_PROTRUSION;
        desc.name = L"HOLE_1";
        desc.status = PRO_FEAT_SUPPRESSED;
        desc.incomplete = true;
        desc.parents = {base};
        desc.group = kitsim::AddGroup(part);
        desc.ncseq = true;
        hole = kitsim::AddFeature(part, desc);
        // The feature tree carries the tricky text as well, because trees are stored as one text
        // inside a line of the file and their strings have to survive both levels.
        kitsim::SetFeatureTree(
            part, hole,
            kitsim::ElementSpec::Node(PRO_E_FEATURE_TREE,
                                      {kitsim::ElementSpec::Int(PRO_E_FEATURE_TYPE, PRO_FEAT_PROTRUSION),
                                       kitsim::ElementSpec::Wstring(PRO_E_FEAT_NAME, kTricky)}));
        desc = kitsim::FeatureSpec();
        desc.type = PRO_FEAT_DATUM;
        desc.status = 77;
        desc.flexible = true;
        // The parents are given as hole, then base, against the order in which they were made. A
        // file that sorted the list would be noticed.
        desc.parents = {hole, base};
        const int flex = kitsim::AddFeature(part, desc);
        kitsim::AddFeatureItem(part, hole, PRO_EDGE, L"AXIS_EDGE", true);
        const int point = kitsim::AddFeatureItem(part, base, PRO_POINT);
        kitsim::SetVariantItems(part, flex, {{PRO_FEATURE, hole}, {PRO_POINT, point}});

        // `top` is kept because BuildAssembly refers to this surface from another model, both as a
        // varied item and as a layer item.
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
        // The same awkward text is used in dimension texts, parameters, relations and a tree, so
        // that each kind of line in the file has to escape it correctly.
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
        // The second relation is an empty line on purpose: it has to come back as a line and not
        // be dropped, or the number of relations would change.
        kitsim::AddRelset(part, kitsim::RelsetOwner::Feature, {L"d1 = d0 / 4", L""}, hole);

        ProLayer layer{};
        ProLayerItem item{};
        ASSERT_EQ(ProLayerCreate(part, L"DATUMS", &layer), PRO_TK_NO_ERROR);
        ASSERT_EQ(ProLayerDisplaystatusSet(&layer, PRO_LAYER_DISPLAY_BLANK), PRO_TK_NO_ERROR);
        ASSERT_EQ(ProLayerItemInit(PRO_FEATURE, base, part, &item), PRO_TK_NO_ERROR);
        ASSERT_EQ(ProLayerItemAdd(&layer, &item), PRO_TK_NO_ERROR);

        // The first matrix is stored as the view SIDE, then the x translation goes from 1.5 to 0.1
        // and is set again. The current orientation and the stored view differ, so a file that
        // mixed them up would fail the comparison.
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

        // The insert point is put after `hole`, a feature that is not the last one. A loaded part
        // that fell back to the end of its features would give another value.
        ProFeature insertAfter{};
        ASSERT_EQ(ProFeatureInit(part, hole, &insertAfter), PRO_TK_NO_ERROR);
        ASSERT_EQ(ProFeatureInsertModeActivate(&insertAfter), PRO_TK_NO_ERROR);
    }

    // An assembly placing the part, flexibly, with a non-identity placement.
    void BuildAssembly() {
        // Needs BuildPart to have run, since it places `part` and refers to `top`.
        ASSERT_EQ(ProSolidCreate(L"FRAME", PRO_MDL_ASSEMBLY, &assembly), PRO_TK_NO_ERROR);
        component = kitsim::AddComponent(assembly, part, 3, kPlacement);
        kitsim::SetComponentFlexible(assembly, component, true);
        // The varied surface belongs to the part, but only its type and identifier are given here.
        // The layer below, in contrast, names the owner of each item.
        kitsim::SetVariantItems(assembly, component, {{PRO_SURFACE, kitsim::SurfaceId(top)}});
        kitsim::AddParam(ProModelitem{PRO_FEATURE, component, assembly}, L"LENGTH", kitsim::DoubleParam(40));
        kitsim::AddRelset(assembly, kitsim::RelsetOwner::Feature, {L"LENGTH = 40"}, component);
        ProLayer layer{};
        ProLayerItem item{};
        ASSERT_EQ(ProLayerCreate(assembly, L"COMPONENTS", &layer), PRO_TK_NO_ERROR);
        // The part's surface is added first and so becomes item 0 of the layer.
        // AComponentWithoutItsFileIsKeptByName reads the owner of exactly that item.
        ASSERT_EQ(ProLayerItemInit(PRO_SURFACE, kitsim::SurfaceId(top), part, &item), PRO_TK_NO_ERROR);
        ASSERT_EQ(ProLayerItemAdd(&layer, &item), PRO_TK_NO_ERROR);
        ASSERT_EQ(ProLayerItemInit(PRO_FEATURE, component, assembly, &item), PRO_TK_NO_ERROR);
        ASSERT_EQ(ProLayerItemAdd(&layer, &item), PRO_TK_NO_ERROR);
    }

    int creo = 0;
    fs::path folder;
    ProMdl part = nullptr;
    ProMdl assembly = nullptr;
    // Identifiers such as `base`, `hole` and `component` stay valid for a loaded model and are
    // used on it. The handles `part`, `assembly` and `top` belong to the models first built, and
    // after an erase the models have to be found again.
    int base = 0;
    int hole = 0;
    int component = 0;
    ProSurface top = nullptr;
    ProDimension shown{};
};

TEST_F(ModelFilesTest, SaveEraseLoadKeepsEverything) {
    BuildPart();
    BuildAssembly();
    // Both models are saved before they are described, because the header holds the file, its
    // version and the modified flag, which the loaded models must match.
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
    // The name is given in lower case although the model is called FRAME: names are matched
    // without regard to case.
    ASSERT_EQ(ProMdlLoad(L"frame", PRO_MDL_ASSEMBLY, 0, &loaded), PRO_TK_NO_ERROR);
    const ProMdl loadedPart = kitsim::FindModelByName(creo, L"BRACKET", PRO_MDL_PART);
    ASSERT_NE(loadedPart, nullptr);
    // The part came along with the assembly, without a load request of its own in the journal.
    EXPECT_EQ(kitsim::CountOf("ProMdlLoad"), 1);

    Handles after;
    ExpectSameRows(Describe(creo, loadedPart, after), partRows);
    ExpectSameRows(Describe(creo, loaded, after), assemblyRows);
    EXPECT_EQ(Header(loadedPart), partHeader);
    EXPECT_EQ(Header(loaded), assemblyHeader);
    // Equal counts together with disjoint sets mean that every view, surface, contour, edge, quilt
    // and relation set has come back under a new handle.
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
    // The elements are compared exactly and not within a tolerance, so the file has to write
    // doubles with enough digits to read the same bits back.
    ASSERT_EQ(ProAsmcomppathTrfGet(&path, 1, placement), PRO_TK_NO_ERROR);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(placement[i][j], kPlacement[i][j]);
    EXPECT_EQ(kitsim::DimensionOf(ProDimension{PRO_DIMENSION, shown.id, loadedPart}).desc.text.at(1), kTricky);
    EXPECT_EQ(kitsim::SolidOf(loadedPart).accuracy, 0.004);
    EXPECT_EQ(kitsim::InsertPoint(loadedPart), hole);

    // New items of the loaded model get identifiers the file does not hold.
    const int note = kitsim::AddNote(loadedPart);
    // An identifier counter that started again from 1 after a load would give the note a number
    // already taken by a feature.
    EXPECT_GT(note, kitsim::FeatureIds(loadedPart).back());
    EXPECT_EQ(kitsim::LiveAllocations(), 0);
}

TEST_F(ModelFilesTest, CopyKeepsEverythingWithHandlesOfItsOwn) {
    BuildPart();
    BuildAssembly();
    const ProMdl originals[] = {part, assembly};
    for (ProMdl original : originals) {
        ProMdl copy = nullptr;
        // Both rounds use the name COPIED. The first copy is a part and the second an assembly, so
        // the two can be in session together.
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
        // This pairs the original model with the handle of a set of its copy. The handle is looked
        // up within the model, so the request has to fail and not reach the copy's relations.
        const ProRelset foreign{original, sets[0].handle};
        EXPECT_EQ(ProRelsetRelationsSet(&foreign, &line, 1), PRO_TK_E_NOT_FOUND);
        Handles again;
        // The original is described again after the copy's relations were changed, which would
        // show relation lines shared between the two.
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
    // By now the part is gone from the session, so the assembly can write only what it remembers
    // about its component: the name and the type.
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
    // The component type comes from the assembly's own record, so it is known even though the
    // placed model cannot be found.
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
    // The header is 19 characters with its newline. The damage that turns version 5 into 6 relies
    // on this text, so a new file version has to be entered in both places.
    ASSERT_EQ(text.compare(0, 19, "plov2p-sim-model 5\n"), 0);

    auto load = [&](const std::string& content) {
        WriteText(file, content);
        ProMdl m = nullptr;
        const KitStatus st = ProMdlLoad(L"bracket", PRO_MDL_PART, 0, &m);
        // A model that did load is erased at once. If it stayed in session, the next round could
        // be answered with it instead of reading the newly damaged file.
        if (st == PRO_TK_NO_ERROR) {
            EXPECT_EQ(ProMdlErase(m), PRO_TK_NO_ERROR);
        }
        return st;
    };
    auto refused = [&](const std::string& content, const std::string& what) {
        EXPECT_EQ(load(content), PRO_TK_GENERAL_ERROR) << what;
        // A refused file must not leave a partly read model behind under its name, where later
        // requests would find it.
        EXPECT_EQ(kitsim::FindModelByName(creo, L"BRACKET", PRO_MDL_PART), nullptr) << what;
    };

    // Cut at every line's end and in the middle of every line.
    for (std::size_t at = text.find('\n'); at + 1 < text.size(); at = text.find('\n', at + 1)) {
        // The condition at + 1 < size leaves out the last newline, so the whole file is not among
        // the cuts. The shortest cut is the version line alone, the longest lacks only the line
        // "end".
        refused(text.substr(0, at + 1), "cut after offset " + std::to_string(at));
        const std::size_t next = text.find('\n', at + 1);
        // Halfway between the start of the line and its newline. For the last line "end" starting
        // at s, the cut is at (s + s + 3) / 2 = s + 1, which leaves "e".
        refused(text.substr(0, (at + 1 + next) / 2), "cut inside the line after offset " + std::to_string(at));
    }
    // Damaged lines.
    const struct {
        std::string find;
        // A std::string and not a pointer, because one entry holds a zero byte. It is built with
        // its length, 7, since a plain literal would end before that byte.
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
        {"plov2p-sim-model 5", "plov2p-sim-model 6"}, // a version not known
        {"\ntree \"", "\ntree \"x"},                 // a tree that is none
        {"\nfeature ", "\ntree \"386%20;0%20;0%20;0%20;\nfeature "}, // a tree of no feature
        {"\nsurface ", "\nsurface\t"},               // not separated by blanks
        {"\nview ", std::string("\nview \0", 7)},  // a text that is no text
    };
    for (const auto& d : damages) {
        // Each damage is applied to a new copy of the text, so that a refusal can be put down to
        // that one change. Only the first place found is changed: "dimension 12" would become
        // "dimension x12".
        std::string damaged = text;
        const std::size_t at = damaged.find(d.find);
        // An entry whose text the file does not contain is passed over without a failure. A new
        // entry therefore tests something only if the part built above writes that kind of line.
        if (at == std::string::npos) continue;
        damaged.replace(at, d.find.size(), d.put);
        refused(damaged, "damage " + d.put);
    }
    // Bytes changed anywhere: a status or a model, never a crash.
    unsigned long seed = 12345;
    // The start value is fixed, so a run can be repeated on the same platform. The sequence
    // depends on the width of unsigned long, so another platform may damage other bytes.
    for (int trial = 0; trial < 300; ++trial) {
        std::string damaged = text;
        for (int k = 0; k < 3; ++k) {
            seed = seed * 1103515245ul + 12345ul;
            // Position and value are taken from different bits of the same number. A byte may be
            // hit twice or receive the value it had, so some of these files can still be valid,
            // and either status is accepted.
            damaged[(seed >> 8) % damaged.size()] = static_cast<char>((seed >> 20) & 0xFF);
        }
        const KitStatus st = load(damaged);
        EXPECT_TRUE(st == PRO_TK_NO_ERROR || st == PRO_TK_GENERAL_ERROR) << st;
    }
    // The whole file loads; so does a file of the previous version, which
    // has none of the newer kinds of line.
    EXPECT_EQ(load(text), PRO_TK_NO_ERROR);
    // The smallest useful file of that version: a name, a type, one feature and the end. It has
    // none of the version 5 lines, and the reader must not insist on them.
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
    // The counts are asserted before the items are indexed, since a missing layer or item would
    // otherwise be read out of bounds.
    ASSERT_EQ(layers.size(), 1u);
    ASSERT_EQ(layers[0].items.size(), 3u);
    EXPECT_EQ(layers[0].items[0].type, PRO_NOTE);
    EXPECT_EQ(layers[0].items[1].type, PRO_QUILT);
    // Code 66 was written to the file and is read as a point unchanged, while 28 and 38 in the two
    // items before it were translated.
    EXPECT_EQ(layers[0].items[2].type, PRO_POINT);
    ProModelitem item{};
    EXPECT_EQ(ProModelitemByNameInit(m, PRO_EDGE, L"E", &item), PRO_TK_NO_ERROR);
    EXPECT_EQ(item.id, 6);
    EXPECT_EQ(ProModelitemByNameInit(m, 23, L"A", &item), PRO_TK_NO_ERROR);
    EXPECT_EQ(ProModelitemInit(m, 3, PRO_QUILT, &item), PRO_TK_NO_ERROR);
    EXPECT_EQ(ProModelitemInit(m, 2, PRO_NOTE, &item), PRO_TK_NO_ERROR);
    // The parameter's line names its owner by the old edge code 21. It is found under PRO_EDGE
    // only if the codes of parameter owners are translated as well as those of the items.
    EXPECT_EQ(kitsim::Params({PRO_EDGE, 6, m}).size(), 1u);
    ASSERT_EQ(ProMdlErase(m), PRO_TK_NO_ERROR);
}

// The lines of a model file that hold external references.
std::vector<std::string> ExtRefLines(const fs::path& p) {
    // The lines are kept whole and in file order, so comparing two results also compares the order
    // of the references. The blank is part of the seven characters compared, which leaves out
    // longer words that begin alike.
    std::vector<std::string> lines;
    std::ifstream in(p, std::ios::binary);
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, 7, "extref ") == 0) lines.push_back(line);
    return lines;
}

// Cuts each character down to a char, so it fits only the plain ASCII names used in these tests.
// Show is the one to use for other texts.
std::string Narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out += static_cast<char>(c);
    return out;
}

// References between models in files: the models as the records show them,
// read through the kit.
class ReferenceFiles : public ModelFilesTest {
protected:
    // A model as the records show it: by name, "none" for a null handle,
    // "gone" for one no longer in session.
    std::string Named(ProMdl m) const {
        // Names stand in for handles because handles change with every load, while these texts are
        // compared before and after one. "none" and "gone" differ, so a dangling handle is not
        // taken for a missing reference.
        if (!m) return "none";
        if (!kitsim::InSession(creo, m)) return "gone";
        return Narrow(kitsim::ModelOf(m).name);
    }

    // A path of depth 1 shows as "FRAME [7]" and one of depth 0 as "FRAME []". Only the first
    // table_num identifiers are read, as the rest of the table carries no meaning.
    std::string PathText(const ProAsmcomppath& p) const {
        std::string out = Named(p.owner) + " [";
        for (int k = 0; k < p.table_num; ++k) out += (k ? " " : "") + std::to_string(p.comp_id_table[k]);
        return out + "]";
    }

    // A stored tree with its models by name.
    std::string TreeText(const kitsim::ElementSpec& e) const {
        // Works recursively: an element writes its identifier, its values and then its children in
        // stored order, within brackets. Two trees give the same text only if their nesting agrees
        // too.
        std::string out = "(" + std::to_string(e.id);
        for (const kitsim::ValueSpec& v : e.values) {
            // The type number is written before the switch, so a value of a type without a case
            // below still leaves a trace in the text.
            out += " <" + std::to_string(v.type) + (v.null ? " null" : "");
            switch (v.type) {
            case PRO_VALUE_TYPE_INT: out += " " + std::to_string(v.i); break;
            case PRO_VALUE_TYPE_POINTER: out += " " + Named(static_cast<ProMdl>(v.p)); break;
            case PRO_VALUE_TYPE_WSTRING: out += " " + Narrow(v.w); break;
            case PRO_VALUE_TYPE_SELECTION:
                out += " " + std::to_string(v.item.type) + " " + std::to_string(v.item.id) + " of " +
                       Named(v.item.owner);
                if (v.hasPath) out += " through " + PathText(v.path);
                break;
            default: break;
            }
            out += ">";
        }
        for (const kitsim::ElementSpec& c : e.children) out += " " + TreeText(c);
        return out + ")";
    }

    // A reference of a constraint as the kit hands it out.
    std::string ReferenceText(KitStatus (*get)(ProAsmcompconstraint, ProSelection*, int*),
                              ProAsmcompconstraint c) const {
        // `get` chooses the side of the constraint: the reference on the component or the one on
        // the assembly. Both requests have the same signature, and the third answer is not wanted
        // here.
        ProSelection selection = nullptr;
        if (KitStatus st = get(c, &selection, nullptr)) return "status " + std::to_string(st);
        ProModelitem item{};
        ProAsmcomppath path{};
        // Item and path are asked for separately, because one can be there without the other. A
        // reference into a model that is not in session reads "no item, through FRAME [...]".
        const KitStatus hasItem = ProSelectionModelitemGet(selection, &item);
        const KitStatus hasPath = ProSelectionAsmcomppathGet(selection, &path);
        std::string out = hasItem ? "no item" : std::to_string(item.type) + " " + std::to_string(item.id) + " of " +
                                                    Named(item.owner);
        return out + (hasPath ? std::string(", no path") : ", through " + PathText(path));
    }

    // The component's constraints read through the kit.
    std::vector<std::string> Constraints(ProMdl assembly, int component) const {
        const ProAsmcomp c{PRO_FEATURE, component, assembly};
        ProAsmcompconstraint* all = nullptr;
        // A failure becomes the only row. The comparison in the test then fails and shows the
        // status, instead of comparing two empty lists as equal.
        if (KitStatus st = ProAsmcompConstraintsGet(&c, &all)) return {"status " + std::to_string(st)};
        std::vector<std::string> rows;
        int n = 0;
        EXPECT_EQ(KitArraySizeGet(all, &n), PRO_TK_NO_ERROR);
        for (int i = 0; i < n; ++i) {
            int type = -1;
            EXPECT_EQ(ProAsmcompconstraintTypeGet(all[i], &type), PRO_TK_NO_ERROR);
            rows.push_back("type " + std::to_string(type) + ": " +
                           ReferenceText(ProAsmcompconstraintCompreferenceGet, all[i]) + " onto " +
                           ReferenceText(ProAsmcompconstraintAsmreferenceGet, all[i]));
        }
        EXPECT_EQ(ProAsmcompconstraintArrayFree(all), PRO_TK_NO_ERROR);
        return rows;
    }

    // The external references that point to the feature, through the kit.
    std::vector<std::string> ExternalRefs(ProMdl model, int feature) const {
        ProFeature f{PRO_FEATURE, feature, model};
        ProExtRefInfo* info = nullptr;
        int kinds = 0;
        // The references come grouped by kind: `kinds` is the number of groups, and each group has
        // its own count n_refs, hence the two loops.
        if (KitStatus st = ProFeatureExternChildrenGet(&f, PRO_ALL_REF_TYPES, &info, &kinds))
            return {"status " + std::to_string(st)};
        std::vector<std::string> rows;
        for (int k = 0; k < kinds; ++k)
            for (int i = 0; i < info[k].n_refs; ++i) {
                ProAsmcomppath own{}, referenced{};
                ProFeature owner{};
                const KitStatus paths = ProExtRefAsmcompsGet(info[k].ext_refs[i], &own, &referenced);
                const KitStatus owned = ProExtRefOwnFeatGet(info[k].ext_refs[i], &owner);
                rows.push_back("kind " + std::to_string(info[k].type) + ": " +
                               (paths ? "paths " + std::to_string(paths)
                                      : "own " + PathText(own) + ", referenced " + PathText(referenced)) +
                               (owned ? ", owner " + std::to_string(owned)
                                      : ", owner " + std::to_string(owner.id) + " of " + Named(owner.owner)));
            }
        // Released only after all rows are built, since the references read in the loops are held
        // in this array.
        EXPECT_EQ(ProExtRefInfoFree(&info), PRO_TK_NO_ERROR);
        return rows;
    }

    // A coordinate-system feature making the system of that name; answers
    // the feature.
    static int System(ProMdl model, const wchar_t* name, const kitsim::Frame& frame = kitsim::Frame()) {
        kitsim::FeatureSpec desc;
        desc.type = PRO_FEAT_CSYS;
        desc.name = name;
        // The answer is the identifier of the feature, not of the coordinate system it makes.
        // Selections and constraints name the system, which has a number of its own.
        const int feature = kitsim::AddFeature(model, desc);
        kitsim::AddCsys(model, feature, frame, name);
        return feature;
    }

    void SaveAndErase(const std::vector<ProMdl>& models) {
        // All models are saved before the first one is erased, so that each save still finds in
        // session the models it refers to.
        for (ProMdl m : models) ASSERT_EQ(ProMdlSave(m), PRO_TK_NO_ERROR);
        for (ProMdl m : models) ASSERT_EQ(ProMdlErase(m), PRO_TK_NO_ERROR);
    }
};

// FRAME places PIN by coordinate systems twice: onto its own ASM_CS, and
// onto HOLE_2 of the sub-assembly PLATE it places; PLATE places PIN onto
// its HOLE_1.
class ConstraintFiles : public ReferenceFiles {
protected:
    void SetUp() override {
        ReferenceFiles::SetUp();
        part = kitsim::AddModel(creo, L"PIN", PRO_MDL_PART);
        assembly = kitsim::AddModel(creo, L"FRAME", PRO_MDL_ASSEMBLY);
        sub = kitsim::AddModel(creo, L"PLATE", PRO_MDL_ASSEMBLY);
        System(part, L"PIN_CS", kitsim::Frame{{{2, -1, 4}}, {{0, 1, 0}}, {{-1, 0, 0}}, {{0, 0, 1}}});
        System(assembly, L"ASM_CS", kitsim::Frame{{{-8, 6, 12}}, {{1, 0, 0}}, {{0, 1, 0}}, {{0, 0, 1}}});
        kitsim::Frame hole{{{3, 0, 0}}, {{1, 0, 0}}, {{0, 0, 1}}, {{0, -1, 0}}};
        System(sub, L"HOLE_1", hole);
        // HOLE_2 is HOLE_1 moved along y, from (3, 0, 0) to (3, 15, 0), with the same axes.
        hole.origin[1] = 15;
        System(sub, L"HOLE_2", hole);
        Solid frame(assembly);
        top = frame.Add(Solid(part), L"PIN_CS", L"ASM_CS").IdGetAt(0);
        plate = kitsim::AddComponent(assembly, sub, 0, nullptr);
        ProAsmcomppath toPlate{assembly, {plate}, 1};
        // The component is added to FRAME, although the system it is placed on lies in PLATE.
        // `onHole` is therefore an identifier in FRAME, and the constraint needs the path through
        // `plate` to reach its target.
        onHole = frame.Add(Solid(part), L"PIN_CS", CompPath(toPlate), L"HOLE_2").IdGetAt(0);
        // This one is an identifier in PLATE, and from FRAME it is reached only as {plate,
        // inPlate}.
        inPlate = Solid(sub).Add(Solid(part), L"PIN_CS", L"HOLE_1").IdGetAt(0);
        kitsim::ClearJournal();
    }

    // Everything the constraints of the three components answer.
    std::vector<std::string> Answers(ProMdl frame, ProMdl plateModel) const {
        std::vector<std::string> rows;
        // Each component gives its tree and then its constraints. With one constraint each, rows 0
        // and 1 are for `top`, rows 2 and 3 for `onHole`, and rows 4 and 5 for `inPlate`, so at(3)
        // in the test is the constraint onto HOLE_2.
        for (const auto& c : {std::make_pair(frame, top), std::make_pair(frame, onHole),
                              std::make_pair(plateModel, inPlate)}) {
            rows.push_back("tree " + TreeText(kitsim::FeatureTree(c.first, c.second)));
            for (const std::string& row : Constraints(c.first, c.second)) rows.push_back(row);
        }
        return rows;
    }

    ProMdl sub = nullptr;
    int top = 0, plate = 0, onHole = 0, inPlate = 0;
};

TEST_F(ConstraintFiles, ConstraintReferencesKeepTheirPathsThroughSaveEraseLoad) {
    const std::vector<std::string> before = Answers(assembly, sub);
    // The onto-HOLE_2 constraint reaches into PLATE through the component.
    ASSERT_NE(before.at(3).find("of PIN, no path onto " + std::to_string(PRO_CSYS) + " "), std::string::npos)
        << before.at(3);
    ASSERT_NE(before.at(3).find("of PLATE, through FRAME [" + std::to_string(plate) + "]"), std::string::npos)
        << before.at(3);
    SaveAndErase({part, sub, assembly});

    ProMdl frame = nullptr;
    ASSERT_EQ(ProMdlLoad(L"frame", PRO_MDL_ASSEMBLY, 0, &frame), PRO_TK_NO_ERROR);
    const ProMdl plateModel = kitsim::FindModelByName(creo, L"PLATE", PRO_MDL_ASSEMBLY);
    ASSERT_NE(plateModel, nullptr);
    const std::vector<std::string> after = Answers(frame, plateModel);
    // The rows contain names and numbers but no handles, so they can be compared directly although
    // all three models have been loaded anew.
    EXPECT_EQ(after, before);

    // The library finds the components placed on the systems as before.
    Solid loaded(frame);
    ProAsmcomppath toPlate{frame, {plate}, 1};
    EXPECT_TRUE(loaded.CsysComponent("HOLE_2", CompPath(toPlate)) == CompPath(ProAsmcomppath{frame, {onHole}, 1}));
    // The same path leads to both holes, but the answers differ in depth. HOLE_2 is used by a
    // component of FRAME, giving {onHole}, while HOLE_1 is used by one inside PLATE, giving
    // {plate, inPlate}.
    EXPECT_TRUE(loaded.CsysComponent("HOLE_1", CompPath(toPlate)) ==
                CompPath(ProAsmcomppath{frame, {plate, inPlate}, 2}));
    EXPECT_TRUE(loaded.CsysComponent("ASM_CS", CompPath(ProAsmcomppath{frame, {}, 0})) ==
                CompPath(ProAsmcomppath{frame, {top}, 1}));
}

// A copy's constraint paths start at the copy; references into other
// models stay theirs.
TEST_F(ConstraintFiles, ACopysConstraintPathsStartAtTheCopy) {
    ProMdl copy = nullptr;
    ASSERT_EQ(ProMdlCopy(assembly, L"FRAME_2", &copy), PRO_TK_NO_ERROR);
    const std::string through = "through FRAME_2 [" + std::to_string(plate) + "]";
    // PIN's system has number 2 and HOLE_2 number 4. Both still belong to the original PIN and
    // PLATE; only the start of the path has changed to FRAME_2.
    EXPECT_EQ(Constraints(copy, onHole),
              (std::vector<std::string>{"type 6: " + std::to_string(PRO_CSYS) + " 2 of PIN, no path onto " +
                                        std::to_string(PRO_CSYS) + " 4 of PLATE, " + through}));
    // ASM_CS lies in the copied assembly itself, so here the owner of the selected item has to
    // change to the copy along with the path, which is empty.
    EXPECT_NE(TreeText(kitsim::FeatureTree(copy, top)).find("of FRAME_2 through FRAME_2 []"), std::string::npos);
    EXPECT_NE(Constraints(assembly, onHole).at(0).find("through FRAME ["), std::string::npos);
}

TEST_F(ConstraintFiles, ModelsNotInSessionWhenLoadedAreNone) {
    // PLATE saved, then erased before FRAME is saved: FRAME's file still
    // names it; without PLATE's file the references into it name no model.
    SaveAndErase({part, sub});
    ASSERT_EQ(ProMdlSave(assembly), PRO_TK_NO_ERROR);
    ASSERT_EQ(ProMdlErase(assembly), PRO_TK_NO_ERROR);
    const fs::path plateFile = folder / "plate.asm";
    const std::string plateText = ReadText(plateFile);
    fs::remove(plateFile);

    ProMdl frame = nullptr;
    ASSERT_EQ(ProMdlLoad(L"frame", PRO_MDL_ASSEMBLY, 0, &frame), PRO_TK_NO_ERROR);
    const std::vector<std::string> rows = Constraints(frame, onHole);
    ASSERT_EQ(rows.size(), 1u);
    // The item is lost with PLATE, but the path is not: it starts at FRAME and holds only the
    // component's identifier, and both are present.
    EXPECT_NE(rows[0].find("onto no item, through FRAME [" + std::to_string(plate) + "]"), std::string::npos)
        << rows[0];

    // With the file back, a new load finds PLATE by the name FRAME keeps.
    ASSERT_EQ(ProMdlErase(frame), PRO_TK_NO_ERROR);
    WriteText(plateFile, plateText);
    ASSERT_EQ(ProMdlLoad(L"frame", PRO_MDL_ASSEMBLY, 0, &frame), PRO_TK_NO_ERROR);
    EXPECT_NE(Constraints(frame, onHole).at(0).find("of PLATE, through FRAME"), std::string::npos);
}

// TOOLASM places HOLDER (component `comp`), whose coordinate system CS_C a
// user-defined feature of TOOLASM references through the component.
class ExternalRefFiles : public ReferenceFiles {
protected:
    void SetUp() override {
        ReferenceFiles::SetUp();
        holder.Create("HOLDER", Zorv::PLOV2P_MDL_PART);
        // The models are created through the library, and their kit handles are then looked up by
        // name, because the checks below read the references through the kit.
        holderModel = kitsim::FindModelByName(creo, L"HOLDER", PRO_MDL_PART);
        csysFeature = System(holderModel, L"CS_C");
        tools.Create("TOOLASM", Zorv::PLOV2P_MDL_ASSEMBLY);
        asmModel = kitsim::FindModelByName(creo, L"TOOLASM", PRO_MDL_ASSEMBLY);
        comp = kitsim::AddComponent(asmModel, holderModel, 0, nullptr);

        kitsim::UdfFileSpec content;
        content.references = {{L"CSYS_REF", PRO_CSYS}};
        content.features = {{PRO_FEAT_PROTRUSION, L"USES_CS", -1, -1}};
        kitsim::WriteUdfFile(creo, L"on_csys.gph", content);
        // The steps depend on each other: the file must exist before UdfInit reads it, UdfInit
        // announces the one reference to fill, UdfAddSetRef fills it by its index 0, and UdfAdd
        // then makes the feature that leaves the external reference on CS_C.
        ASSERT_EQ(tools.UdfInit("on_csys"), 1);
        tools.UdfAddSetRef(0, "CS_C", ToHolder(tools));
        tools.UdfAdd(true, false);
        kitsim::ClearJournal();
    }

    // The root is a parameter so that the same path can be built from the loaded assembly. `comp`
    // stays valid there, as identifiers are kept in the file.
    Zorv::plov2pCompPath ToHolder(const Zorv::plov2pMdl& root) {
        Zorv::plov2pCompPath path(root);
        path.Add(comp);
        return path;
    }

    Zorv::plov2pMdl holder, tools;
    ProMdl holderModel = nullptr, asmModel = nullptr;
    int csysFeature = 0, comp = 0;
};

TEST_F(ExternalRefFiles, ExternalReferencesSurviveSaveEraseLoad) {
    const std::vector<std::string> before = ExternalRefs(holderModel, csysFeature);
    ASSERT_EQ(before.size(), 1u);
    // The two paths differ on purpose. The feature that uses the system lies in TOOLASM itself, so
    // its own path is empty, while the referenced system is reached through the component.
    ASSERT_NE(before[0].find("own TOOLASM [], referenced TOOLASM [" + std::to_string(comp) + "]"),
              std::string::npos)
        << before[0];
    // The call with a name and a path collects the references and answers their number. The call
    // with an index reads from that result, so it has to come second.
    ASSERT_EQ(tools.CsysExtRefs("CS_C", ToHolder(tools)), 1);
    const int owner = tools.CsysExtRefs(0).id;
    holder.Save();
    tools.Save();
    tools.Erase();
    holder.Erase();

    // Loaded from the top: the assembly is in session when the part comes.
    Zorv::plov2pMdl loaded;
    loaded.Load("toolasm", Zorv::PLOV2P_MDL_ASSEMBLY, false);
    const ProMdl held = kitsim::FindModelByName(creo, L"HOLDER", PRO_MDL_PART);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(ExternalRefs(held, csysFeature), before);
    const auto kept = kitsim::ExternalReferences(held, csysFeature);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].own.owner, kitsim::FindModelByName(creo, L"TOOLASM", PRO_MDL_ASSEMBLY));
    ASSERT_EQ(loaded.CsysExtRefs("CS_C", ToHolder(loaded)), 1);
    EXPECT_EQ(loaded.CsysExtRefs(0).id, owner);
    EXPECT_TRUE(loaded.CsysExtRefs(0).path == Zorv::plov2pCompPath(loaded));

    // Saved again from the loaded models, the file keeps the same.
    const std::vector<std::string> lines = ExtRefLines(folder / "holder.prt");
    EXPECT_EQ(lines.size(), 1u);
    ASSERT_EQ(ProMdlSave(held), PRO_TK_NO_ERROR);
    EXPECT_EQ(ExtRefLines(folder / "holder.prt"), lines);
}

TEST_F(ExternalRefFiles, APartLoadedAloneFindsItsAssemblyWhenItComes) {
    holder.Save();
    tools.Save();
    tools.Erase();
    holder.Erase();

    ProMdl held = nullptr;
    ASSERT_EQ(ProMdlLoad(L"holder", PRO_MDL_PART, 0, &held), PRO_TK_NO_ERROR);
    // Without the assembly both paths have no root model, yet the component identifier is kept,
    // and the owning feature answers "not found". The part itself loads without an error.
    EXPECT_EQ(ExternalRefs(held, csysFeature),
              (std::vector<std::string>{"kind 1: own none [], referenced none [" + std::to_string(comp) +
                                        "], owner " + std::to_string(PRO_TK_E_NOT_FOUND)}));
    ProMdl top = nullptr;
    ASSERT_EQ(ProMdlLoad(L"toolasm", PRO_MDL_ASSEMBLY, 0, &top), PRO_TK_NO_ERROR);
    // `held` is the same handle as before and was not loaded again. The reference kept by name is
    // resolved once an assembly of that name is in session.
    const std::vector<std::string> rows = ExternalRefs(held, csysFeature);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NE(rows[0].find("own TOOLASM [], referenced TOOLASM [" + std::to_string(comp) + "], owner "),
              std::string::npos)
        << rows[0];
    EXPECT_EQ(rows[0].find("status"), std::string::npos);
}

// Files of version 4 keep trees with selections of the model itself only
// and pointers as numbers, and no external references.
TEST_F(ReferenceFiles, FilesOfVersionFourStillLoad) {
    WriteText(folder / "frame.asm",
              "plov2p-sim-model 4\nname \"FRAME\ntype 1\nnextitem 20\n"
              "feature 5 979 0 0 0 0 0 \"ASM_CS\n"
              "feature 6 917 0 0 0 0 0 \"F\n"
              "tree \"386%20;2%20;0%20;3%20;387%20;0%20;1%20;1%20;0%20;917%20;0%20;"
              "609%20;0%20;1%20;6%20;0%20;4%20;5%20;1%20;0%20;"
              "612%20;0%20;1%20;3%20;0%20;4660%20;0%20;\n"
              "end\n");
    ProMdl m = nullptr;
    ASSERT_EQ(ProMdlLoad(L"frame", PRO_MDL_ASSEMBLY, 0, &m), PRO_TK_NO_ERROR);
    const kitsim::ElementSpec tree = kitsim::FeatureTree(m, 6);
    // Guards the indexes used below: the second child holds the selection, the third the pointer.
    ASSERT_EQ(tree.children.size(), 3u);
    const kitsim::ValueSpec& selected = tree.children[1].values.at(0);
    EXPECT_EQ(selected.item.type, 4);
    EXPECT_EQ(selected.item.id, 5);
    EXPECT_EQ(selected.item.owner, m);
    EXPECT_FALSE(selected.hasPath);
    // In this version a pointer is a plain number, so it comes back as that number, 4660, and is
    // not looked up as a model.
    EXPECT_EQ(tree.children[2].values.at(0).p, reinterpret_cast<void*>(static_cast<std::uintptr_t>(4660)));
    // A version 4 file has no external references: such a line is refused.
    ASSERT_EQ(ProMdlErase(m), PRO_TK_NO_ERROR);
    // Feature 5 exists and the line is well formed, so it is the version in the header that makes
    // the load fail.
    WriteText(folder / "frame.asm",
              "plov2p-sim-model 4\nname \"FRAME\ntype 1\nfeature 5 979 0 0 0 0 0 \"ASM_CS\n"
              "extref 5 5 self 0 self 0\nend\n");
    EXPECT_EQ(ProMdlLoad(L"frame", PRO_MDL_ASSEMBLY, 0, &m), PRO_TK_GENERAL_ERROR);
}

// Damaged references of a version 5 file make it unreadable.
TEST_F(ReferenceFiles, DamagedReferencesAnswerAStatus) {
    // Every case is put after the same small model with its one feature 5. A tree line therefore
    // belongs to that feature, and an extref line that names 5 finds it.
    const std::string head = "plov2p-sim-model 5\nname \"FRAME\ntype 1\nfeature 5 979 0 0 0 0 0 \"ASM_CS\n";
    auto load = [&](const std::string& line) {
        WriteText(folder / "frame.asm", head + line + "end\n");
        ProMdl m = nullptr;
        const KitStatus st = ProMdlLoad(L"frame", PRO_MDL_ASSEMBLY, 0, &m);
        if (st == PRO_TK_NO_ERROR) {
            EXPECT_EQ(ProMdlErase(m), PRO_TK_NO_ERROR);
        }
        return st;
    };
    // A selection of item 4/5 of the model itself through a path of depth 1.
    const std::string path = "tree \"386%20;0%20;1%20;6%20;0%20;4%20;5%20;1%20;1%20;1%20;";
    struct Case {
        std::string line;
        KitStatus status;
    };
    // After `path` comes the depth, then that many identifiers. With depth 1, the 7 is the
    // identifier; with depth 2, the 7 and the 0 are both used up and the tree ends too early. The
    // extref lines follow the same pattern: "self 0" is complete, "self 1" lacks an identifier.
    const Case cases[] = {
        {path + "1%20;7%20;0%20;\n", PRO_TK_NO_ERROR},
        {path + "26%20;7%20;0%20;\n", PRO_TK_GENERAL_ERROR},        // deeper than a path goes
        {path + "2%20;7%20;0%20;\n", PRO_TK_GENERAL_ERROR},         // an identifier missing
        {"tree \"386%20;0%20;1%20;6%20;0%20;4%20;5%20;3%20;0%20;0%20;\n", PRO_TK_GENERAL_ERROR},   // no such model
        {"tree \"386%20;0%20;1%20;3%20;0%20;2%20;5:FRAME%20;1%20;0%20;\n", PRO_TK_NO_ERROR},   // a named model
        {"tree \"386%20;0%20;1%20;3%20;0%20;2%20;5:FRAME%20;0%20;\n", PRO_TK_GENERAL_ERROR},   // its type missing
        {"extref 5 9 self 0 \"TOOLASM 1 1 3\n", PRO_TK_NO_ERROR},
        {"extref 6 9 self 0 self 0\n", PRO_TK_GENERAL_ERROR},        // a feature the model lacks
        {"extref 5 9 self 0 self 1\n", PRO_TK_GENERAL_ERROR},        // an identifier missing
        {"extref 5 9 self 0 self 0 7\n", PRO_TK_GENERAL_ERROR},      // a field too many
        {"extref 5 9 self 0 \"TOOLASM 1\n", PRO_TK_GENERAL_ERROR},   // no depth
        {"extref 5 9 self 26 self 0\n", PRO_TK_GENERAL_ERROR},       // deeper than a path goes
    };
    // The accepted extref line names TOOLASM, which is not in session. A model that cannot be
    // found is no damage; only a malformed line is.
    for (const Case& c : cases) EXPECT_EQ(load(c.line), c.status) << c.line;
}

}  // namespace
