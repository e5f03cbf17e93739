// Creating coordinate systems, datum planes and datum points through the
// toolkit layer against the simulated Creo, which computes their geometry;
// the datum point listing and quilt surfaces.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "plov2p.h"
#include "plov2p/error.h"
#include "support.h"
#include "zorvtk/csys.h"
#include "zorvtk/curve.h"
#include "zorvtk/datum.h"
#include "zorvtk/featlist.h"
#include "zorvtk/geomitems.h"
#include "zorvtk/guard.h"

namespace {

using kitsim::ElementSpec;

// Most tests place their geometry relative to one coordinate system, REF, that is shifted and
// turned against the model. Code that mixed up model axes and reference axes would give visibly
// different numbers.
class Datums : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        testsupport::AttachClient();
        part_ = kitsim::AddModel(1, L"TOOL", PRO_MDL_PART);
        kitsim::FeatureSpec desc;
        desc.type = PRO_FEAT_CSYS;
        desc.name = L"REF";
        refFeature_ = kitsim::AddFeature(part_, desc);
        kitsim::Frame frame;
        // The reference's x runs along the model's +y and its y along the model's -x, a quarter
        // turn about z. A point (a, b, c) in REF therefore lies at (10 - b, a, c) in the model.
        frame.origin = {{10, 0, 0}};
        frame.x = {{0, 1, 0}};
        frame.y = {{-1, 0, 0}};
        ref_ = kitsim::AddCsys(part_, refFeature_, frame, L"REF");
    }

    // The only item of a type of the feature.
    int ItemOf(int feature) const {
        // Gives the first item's id, or 0 when the part has no such feature or the feature has no
        // items.
        for (const kitsim::FeatureState& f : kitsim::Features(part_))
            if (f.id == feature && !f.items.empty()) return f.items.front();
        return 0;
    }

    ProMdl part_ = nullptr;
    int refFeature_ = 0;
    int ref_ = 0;
};

// Allows 1e-12, since a turn by 90 degrees leaves remainders near 1e-17 where the exact result is
// 0.
void ExpectXyz(const std::array<double, 3>& got, double x, double y, double z, const std::string& what) {
    EXPECT_NEAR(got[0], x, 1e-12) << what;
    EXPECT_NEAR(got[1], y, 1e-12) << what;
    EXPECT_NEAR(got[2], z, 1e-12) << what;
}

TEST_F(Datums, CoordinateSystemsByName) {
    kitsim::ClearJournal();
    const ProFeature cs1 = zorvtk::CsysCreate(part_, L"CS1");
    // The order matters: the name is looked up before anything is allocated, the selection is
    // released right after the feature is made, and the name is set on the finished feature. The
    // element tree is freed last.
    EXPECT_EQ(kitsim::CallNames(),
              (std::vector<std::string>{"ProModelitemByNameInit", "ProElementAlloc", "ProElementAlloc",
                                        "ProElementIntegerSet", "ProElemtreeElementAdd", "ProMdlToModelitem",
                                        "ProSelectionAlloc", "ProFeatureCreate", "ProSelectionFree",
                                        "ProModelitemNameSet", "ProElementFree"}));
    const kitsim::Frame f = kitsim::CsysFrameOf(part_, ItemOf(cs1.id));
    ExpectXyz(f.origin, 0, 0, 0, "the model's frame");
    EXPECT_EQ(zorvtk::SolidCsysList(part_, "CS1").size(), 1u) << "the item shares the feature's name";
    // The count to compare with: a refused or failed creation must not leave a feature behind,
    // apart from the case marked below.
    const std::size_t features = kitsim::Features(part_).size();
    EXPECT_THROW_CODE_TEXT(zorvtk::CsysCreate(part_, std::string("CS1")), zorvtk::Error, PRO_TK_E_IN_USE, "");
    EXPECT_EQ(kitsim::Features(part_).size(), features);
    // Only "not found" leaves the name free: a lookup that fails otherwise
    // is thrown, and no second, unnamed system is made.
    kitsim::FailCall("ProModelitemByNameInit", PRO_TK_GENERAL_ERROR, 1);
    // CS1 does exist here, but the failing lookup cannot tell. Its own status is passed on instead
    // of PRO_TK_E_IN_USE.
    EXPECT_THROW_CODE_TEXT(zorvtk::CsysCreate(part_, L"CS1"), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
    EXPECT_EQ(kitsim::Features(part_).size(), features);
    // A name of 32 characters is refused, not cut short. The count checked after the next failure
    // shows that no feature was made for it.
    EXPECT_THROW_CODE_TEXT(zorvtk::CsysCreate(part_, std::string(32, 'C')), zorvtk::Error, PRO_TK_LINE_TOO_LONG,
                           "zorvtk::CsysCreate");
    // Naming comes after creation, so when it fails the feature already exists and is not taken
    // back. A caller who tries again gets a further feature.
    kitsim::FailCall("ProModelitemNameSet", PRO_TK_E_IN_USE, 1);
    EXPECT_THROW_CODE_TEXT(zorvtk::CsysCreate(part_, L"CS2"), zorvtk::Error, PRO_TK_E_IN_USE, "");
    EXPECT_EQ(kitsim::Features(part_).size(), features + 1) << "the unnamed feature stays";
    kitsim::FailCall("ProFeatureCreate", PRO_TK_GENERAL_ERROR, 1);
    EXPECT_THROW_CODE_TEXT(zorvtk::CsysCreate(part_, L"CS3"), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
    // Covers all the failures above: selections and element trees are released on the throwing
    // paths too.
    EXPECT_EQ(kitsim::LiveAllocations(), 0);
}

TEST_F(Datums, OffsetCoordinateSystems) {
    // The first three numbers are shifts along the reference's axes, the last three turns about
    // them in degrees.
    const ProFeature off = zorvtk::CsysCreate(part_, ProFeature{PRO_FEATURE, refFeature_, part_}, 1, 2, 3, 0, 0,
                                              90, L"");
    // The moves in the tree: rotations first.
    const ElementSpec tree = kitsim::FeatureTree(part_, off.id);
    const ElementSpec* moves = nullptr;
    for (const ElementSpec& e : tree.children) {
        EXPECT_NE(e.id, PRO_E_STD_FEATURE_NAME) << "an empty name adds no name element";
        // Points into tree, so it is valid only as long as that local copy lives.
        if (e.id == PRO_E_CSYS_ORIENTMOVES) moves = &e;
    }
    ASSERT_NE(moves, nullptr);
    // The codes 3, 4, 5 go with the three turns and 0, 1, 2 with the three shifts. All six moves
    // are written, including those with value 0.
    const int types[] = {3, 4, 5, 0, 1, 2};
    const double values[] = {0, 0, 90, 1, 2, 3};
    // Must stop the test on failure, because the loop indexes six children.
    ASSERT_EQ(moves->children.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(moves->children[i].children.at(0).values.at(0).i, types[i]);
        EXPECT_EQ(moves->children[i].children.at(1).values.at(0).d, values[i]);
    }
    // T(1, 2, 3) Rz(90) in the reference (origin (10, 0, 0), x = +y, y = -x).
    const kitsim::Frame f = kitsim::CsysFrameOf(part_, ItemOf(off.id));
    // From the reference's origin (10,0,0): 1 along its x adds (0,1,0), 2 along its y adds
    // (-2,0,0) and 3 along z adds (0,0,3), which gives (8,1,3).
    ExpectXyz(f.origin, 10 - 2, 1, 3, "origin");
    ExpectXyz(f.x, -1, 0, 0, "x: the reference's y");
    ExpectXyz(f.y, 0, -1, 0, "y: minus the reference's x");
    ExpectXyz(f.z, 0, 0, 1, "z");

    // Rotations about the reference's axes in tree order: Rx(90), then Ry(90).
    const ProFeature turned = zorvtk::CsysCreate(part_, ProFeature{PRO_FEATURE, refFeature_, part_}, 0, 0, 0, 90,
                                                 90, 0, L"TURNED");
    // This case shows that the axes stay fixed between turns. If the second turn went about the
    // already turned y axis, the new x would be the reference's y, (-1,0,0), instead of (0,0,-1).
    const kitsim::Frame g = kitsim::CsysFrameOf(part_, ItemOf(turned.id));
    // Ry Rx maps x to -z, y to x, z to -y (in the reference's axes).
    ExpectXyz(g.x, 0, 0, -1, "turned x");
    ExpectXyz(g.y, 0, 1, 0, "turned y: the reference's x");
    ExpectXyz(g.z, 1, 0, 0, "turned z: minus the reference's y");
    EXPECT_EQ(kitsim::Features(part_).back().name, L"TURNED");

    kitsim::FeatureSpec empty;
    empty.type = PRO_FEAT_PROTRUSION;
    // A feature without any item, so there is no coordinate system to refer to. This is reported
    // with code 0, as no kit call failed.
    const int none = kitsim::AddFeature(part_, empty);
    EXPECT_THROW_CODE_TEXT(zorvtk::CsysCreate(part_, ProFeature{PRO_FEATURE, none, part_}, 0, 0, 0, 0, 0, 0, L"X"),
                           zorvtk::Error, 0, "no csys found");
    // Here the kit's status is kept as the code and the text names the function that was running.
    kitsim::FailCall("ProSelectionAlloc", PRO_TK_BAD_INPUTS, 1);
    EXPECT_THROW_CODE_TEXT(
        zorvtk::CsysCreate(part_, ProFeature{PRO_FEATURE, refFeature_, part_}, 0, 0, 0, 0, 0, 0, L"X"),
        zorvtk::Error, PRO_TK_BAD_INPUTS, "zorvtk::CsysCreate");
    EXPECT_EQ(kitsim::LiveAllocations(), 0);
}

TEST_F(Datums, PlanesNormalToAnAxis) {
    // The axis counts from 1 and picks the reference's x, y or z as the plane's normal; the offset
    // is measured along it. For axis 2 the normal is (-1,0,0), so an offset of -2 moves the origin
    // from x = 10 to 12.
    struct Row {
        int axis;
        double offset;
        std::array<double, 3> normal;
        std::array<double, 3> origin;
    } rows[] = {{1, 5, {{0, 1, 0}}, {{10, 5, 0}}}, {2, -2, {{-1, 0, 0}}, {{12, 0, 0}}}, {3, 0, {{0, 0, 1}}, {{10, 0, 0}}}};
    for (const Row& r : rows) {
        // The reference is given as a pattern: the dot stands for any character, so "RE." finds
        // REF. The three rounds use the same plane name, which is accepted here, unlike a repeated
        // name in CsysCreate.
        const ProFeature plane = zorvtk::DtmPlaneOffsetCsys(part_, L"RE.", r.axis, r.offset, L"DTM_A");
        const std::vector<ProGeomitem> surfaces = zorvtk::FeatureGeomitemList(plane, PRO_SURFACE);
        ASSERT_EQ(surfaces.size(), 1u);
        ProSurface s = nullptr;
        ASSERT_EQ(ProGeomitemToSurface(&surfaces[0], &s), PRO_TK_NO_ERROR);
        // Releases the surface data at the end of each round; d and shape below refer into it and
        // must not outlive it.
        zorvtk::GeomdataGuard data;
        ASSERT_EQ(ProSurfacedataGet(s, data.out()), PRO_TK_NO_ERROR);
        const ProSurfacedata& d = *data.get()->data.p_surface_data;
        EXPECT_EQ(d.type, PRO_SRF_PLANE);
        const ProSurfaceshapedata& shape = d.srf_shape;
        // For a plane, e3 is the normal and origin is a point on the plane.
        ExpectXyz({{shape.e3[0], shape.e3[1], shape.e3[2]}}, r.normal[0], r.normal[1], r.normal[2], "normal");
        ExpectXyz({{shape.origin[0], shape.origin[1], shape.origin[2]}}, r.origin[0], r.origin[1], r.origin[2],
                  "origin");
        EXPECT_EQ(kitsim::Features(part_).back().name, L"DTM_A");
        // The name has to be in the element tree too, not just on the finished feature.
        bool named = false;
        for (const ElementSpec& e : kitsim::FeatureTree(part_, plane.id).children)
            named = named || e.id == PRO_E_STD_FEATURE_NAME;
        EXPECT_TRUE(named);
    }
    // The overload that takes the reference's feature directly. An empty name must add no name
    // element.
    const ProFeature unnamed = zorvtk::DtmPlaneOffsetCsys(part_, ProFeature{PRO_FEATURE, refFeature_, part_}, 1, 0, L"");
    for (const ElementSpec& e : kitsim::FeatureTree(part_, unnamed.id).children)
        EXPECT_NE(e.id, PRO_E_STD_FEATURE_NAME);
    // A pattern that matches nothing gives the same error as a feature without a coordinate
    // system.
    EXPECT_THROW_CODE_TEXT(zorvtk::DtmPlaneOffsetCsys(part_, L"NONE", 1, 0, L""), zorvtk::Error, 0, "no csys found");
    kitsim::FailCall("ProSelectionAlloc", PRO_TK_GENERAL_ERROR, 1);
    EXPECT_THROW_CODE_TEXT(zorvtk::DtmPlaneOffsetCsys(part_, L"REF", 1, 0, L""), zorvtk::Error, PRO_TK_GENERAL_ERROR,
                           "zorvtk::DtmPlaneOffsetCsys");
    EXPECT_EQ(kitsim::LiveAllocations(), 0);
}

TEST_F(Datums, PointsAndTheirListing) {
    ProModelitem ref{PRO_CSYS, ref_, part_};
    // Keeps the selection alive for the whole test and releases it at the end; DatumPointCreate is
    // handed the plain handle.
    zorvtk::SelectionGuard csys;
    ASSERT_EQ(ProSelectionAlloc(nullptr, &ref, csys.out()), PRO_TK_NO_ERROR);
    // The coordinates are in the axes of the selected system, so (10,0,0) lands at (10,10,0) in
    // the model and (0,5,0) at (5,0,0).
    EXPECT_EQ(zorvtk::DatumPointCreate(part_, csys.get(), {{0, 0, 0}, {10, 0, 0}, {0, 5, 0}}, L"PNT0"), 0);
    // A copy of the last feature's state, so it does not change when further features are added
    // below.
    const kitsim::FeatureState made = kitsim::Features(part_).back();
    EXPECT_EQ(made.type, PRO_FEAT_DATUM_POINT);
    ASSERT_EQ(made.items.size(), 3u);
    ExpectXyz(kitsim::PointOf(part_, made.items[1]), 10, 10, 0, "x 10 along the reference's x (+y)");
    ExpectXyz(kitsim::PointOf(part_, made.items[2]), 5, 0, 0, "y 5 along the reference's y (-x)");
    const ElementSpec tree = kitsim::FeatureTree(part_, made.id);
    ASSERT_EQ(tree.children.back().id, PRO_E_DPOINT_OFST_CSYS_PNTS_ARRAY);
    EXPECT_EQ(tree.children.back().children.size(), 3u);
    // The third entry carries the given name unchanged; the tree does not number the points.
    EXPECT_EQ(tree.children.back().children[2].children.at(0).values.at(0).w, L"PNT0");

    kitsim::FeatureSpec desc;
    desc.type = PRO_FEAT_DATUM_POINT;
    const int other = kitsim::AddFeature(part_, desc);
    kitsim::AddPoint(part_, other, {{1, 1, 1}}, L"PNT_TIP");
    kitsim::AddPoint(part_, other, {{1, 1, 1}}, L"APNT");
    // Three created points plus PNT_TIP. APNT contains PNT but does not begin with it, so the
    // pattern has to match from the start of the name.
    EXPECT_EQ(zorvtk::AsmcomppathPointList(part_, L"PNT.*").size(), 4u);
    kitsim::ClearJournal();
    // The pattern that matches everything takes a short cut: with five points in the part, the
    // journal shows the visit and no name reads.
    EXPECT_EQ(zorvtk::AsmcomppathPointList(part_, L".*").size(), 5u);
    EXPECT_EQ(kitsim::CallNames(), (std::vector<std::string>{"ProAsmcomppathDispPointVisit"})) << "no names read";
    EXPECT_THROW_CODE_TEXT(zorvtk::AsmcomppathPointList(part_, nullptr), zorvtk::Error, 0, "null pattern");
    // A point whose name cannot be read ends the listing with code 0, not with the kit's status,
    // while a failed conversion to an item, tested next, passes its status on.
    kitsim::FailCall("ProModelitemNameGet", PRO_TK_E_NOT_FOUND, 1);
    EXPECT_THROW_CODE_TEXT(zorvtk::AsmcomppathPointList(part_, L"P.*"), zorvtk::Error, 0, "");
    kitsim::FailCall("ProPointToGeomitem", PRO_TK_COMM_ERROR, 1);
    EXPECT_THROW_CODE_TEXT(zorvtk::AsmcomppathPointList(part_, L"P.*"), zorvtk::Error, PRO_TK_COMM_ERROR, "");
}

TEST_F(Datums, QuiltSurfaces) {
    kitsim::FeatureSpec desc;
    desc.type = PRO_FEAT_PROTRUSION;
    const int owner = kitsim::AddFeature(part_, desc);
    const ProQuilt quilt = kitsim::AddQuilt(part_, owner);
    // Plane, cylinder, plane in this order; the failing type read further down hits the first
    // plane.
    kitsim::AddQuiltSurface(quilt, kitsim::AddSurface(part_, PRO_SRF_PLANE));
    kitsim::AddQuiltSurface(quilt, kitsim::AddSurface(part_, PRO_SRF_CYL));
    kitsim::AddQuiltSurface(quilt, kitsim::AddSurface(part_, PRO_SRF_PLANE));
    kitsim::AddSurface(part_, PRO_SRF_PLANE);   // not in the quilt
    EXPECT_EQ(zorvtk::QuiltSurfaceList(quilt, zorvtk::kAllQuiltSurfaces).size(), 3u);
    EXPECT_EQ(zorvtk::QuiltSurfaceList(quilt, PRO_SRF_PLANE).size(), 2u);
    // Several types mean any of them. An empty list, in the next check, means none, so it does not
    // stand in for kAllQuiltSurfaces.
    EXPECT_EQ(zorvtk::QuiltSurfaceList(quilt, std::vector<int>{PRO_SRF_CYL, PRO_SRF_PLANE}).size(), 3u);
    EXPECT_TRUE(zorvtk::QuiltSurfaceList(quilt, std::vector<int>{}).empty());
    // The same listing starting from a geometry item, which has to be turned into a quilt handle
    // first.
    const std::vector<ProGeomitem> items = zorvtk::FeatureGeomitemList(ProFeature{PRO_FEATURE, owner, part_}, PRO_QUILT);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(zorvtk::QuiltSurfaceList(items[0], PRO_SRF_CYL).size(), 1u);
    EXPECT_EQ(zorvtk::QuiltSurfaceList(items[0], std::vector<int>{PRO_SRF_PLANE}).size(), 2u);
    kitsim::FailCall("ProSurfaceTypeGet", PRO_TK_GENERAL_ERROR, 1);
    // The first plane's type cannot be read and is left out, so one of the two planes remains. A
    // failure of the visit itself is thrown instead, because the list would be incomplete without
    // a sign of it.
    EXPECT_EQ(zorvtk::QuiltSurfaceList(quilt, PRO_SRF_PLANE).size(), 1u) << "an unreadable type is not taken";
    kitsim::FailCall("ProQuiltSurfaceVisit", PRO_TK_COMM_ERROR, 1);
    EXPECT_THROW_CODE_TEXT(zorvtk::QuiltSurfaceList(quilt, -3), zorvtk::Error, PRO_TK_COMM_ERROR, "");
    // The item says it is a surface, not a quilt, and is refused.
    EXPECT_THROW_CODE_TEXT(zorvtk::QuiltSurfaceList(ProGeomitem{PRO_SURFACE, 1, part_}, -3), zorvtk::Error,
                           PRO_TK_BAD_INPUTS, "");
}

}  // namespace

namespace {

// A revolved profile read back from its section and mapped into the model
// by the section's location lands where the coordinate system puts it:
// sketch (x, y) at origin + x X + y Z; every arc keeps its sense and sweep
// (one given about -z comes back reversed, which is the same arc).
TEST_F(Datums, RevolvedProfilesMapBackThroughTheLocation) {
    // Finds the fixture's part by its name, so features made through this object can be read back
    // through part_.
    Zorv::plov2pMdl mdl;
    mdl.NameSet("TOOL");
    mdl.TypeSet(Zorv::PLOV2P_MDL_PART);
    mdl.Load(false);
    mdl.CurveElementsClear();
    // A closed outline. The arc about (12,5) runs counter-clockwise from (10,0) to (10,10), about
    // 224 degrees, so a mix-up with the shorter way would show. The arc about (5,14) is a
    // clockwise quarter and tests the reversal.
    struct Seg {
        double x0, y0, x1, y1, cx, cy, nz;   // nz 0: a line
    } profile[] = {{1, 0, 10, 0, 0, 0, 0},   {10, 0, 10, 10, 12, 5, 1}, {10, 10, 5, 10, 0, 0, 0},
                   {5, 10, 1, 14, 5, 14, -1}, {1, 14, 1, 0, 0, 0, 0}};
    for (const Seg& g : profile) {
        Zorv::plov2pCurveElement e;
        e.start = Zorv::Point(g.x0, g.y0, 0);
        e.end = Zorv::Point(g.x1, g.y1, 0);
        e.centre = Zorv::Point(g.cx, g.cy, 0);
        e.normal = Zorv::Vector(0, 0, g.nz);
        e.isLine = g.nz == 0;
        mdl.CurveElementsAdd(e);
    }
    const int id = mdl.CreateRevolveFeature("REF", "");
    ProSection section = nullptr;
    // The section's handle sits two levels down in the feature's tree: the sketcher element inside
    // the section element holds it as a pointer value.
    for (const ElementSpec& e : kitsim::FeatureTree(part_, id).children)
        if (e.id == PRO_E_STD_SECTION)
            for (const ElementSpec& c : e.children)
                if (c.id == PRO_E_SKETCHER) section = static_cast<ProSection>(c.values.at(0).p);
    ASSERT_NE(section, nullptr);
    zorvtk::CurveElementList back;
    zorvtk::SectionCurveElementsGet(section, back, false);
    // Reading gives sketch coordinates; this step carries points and normals into the model with
    // the section's own location.
    zorvtk::CurveElementsTransform(back, zorvtk::SectionLocationGet(section));
    // Must hold before the loop, which steps through the five profile entries in parallel with the
    // segments.
    ASSERT_EQ(back.size(), 5u);
    // REF: origin (10, 0, 0), X = (0, 1, 0), Y = (-1, 0, 0), Z = (0, 0, 1).
    const auto model = [](double x, double y) { return std::array<double, 3>{{10, x, y}}; };
    const auto xyz = [](const zorvtk::Point& p) { return std::array<double, 3>{{p.x, p.y, p.z}}; };
    std::size_t i = 0;
    for (const zorvtk::CurveElement& e : back) {
        // The increment happens here, so the messages below count segments from 1.
        const Seg& g = profile[i++];
        const bool reversed = g.nz < 0;
        // Where the arc came back reversed, the given end is expected as start. The quarter given
        // from (5,10) to (1,14) starts at (10,1,14) and ends at (10,5,10) in the model.
        ExpectXyz(xyz(e.start), model(reversed ? g.x1 : g.x0, reversed ? g.y1 : g.y0)[0],
                  model(reversed ? g.x1 : g.x0, reversed ? g.y1 : g.y0)[1],
                  model(reversed ? g.x1 : g.x0, reversed ? g.y1 : g.y0)[2], "start " + std::to_string(i));
        ExpectXyz(xyz(e.end), model(reversed ? g.x0 : g.x1, reversed ? g.y0 : g.y1)[0],
                  model(reversed ? g.x0 : g.x1, reversed ? g.y0 : g.y1)[1],
                  model(reversed ? g.x0 : g.x1, reversed ? g.y0 : g.y1)[2], "end " + std::to_string(i));
        EXPECT_EQ(e.isLine, g.nz == 0) << i;
        // Centre and normal mean nothing on a line, so they are compared for arcs alone.
        if (e.isLine) continue;
        ExpectXyz(xyz(e.centre), 10, g.cx, g.cy, "centre " + std::to_string(i));
        // The sketch normal in the model: X x Z = -Y = (1, 0, 0).
        ExpectXyz(xyz(e.normal), 1, 0, 0, "normal " + std::to_string(i));
    }
    EXPECT_EQ(kitsim::LiveAllocations(), 0);
}

TEST_F(Datums, ModelFilesKeepFramesPointsAndQuiltSurfaces) {
    kitsim::FeatureSpec desc;
    desc.type = PRO_FEAT_DATUM_POINT;
    const int points = kitsim::AddFeature(part_, desc);
    const int pnt = kitsim::AddPoint(part_, points, {{1, 2, 3.5}}, L"PNT0");
    // The quilt hangs on the point feature; any feature can own it for this check.
    const ProQuilt quilt = kitsim::AddQuilt(part_, points);
    kitsim::AddQuiltSurface(quilt, kitsim::AddSurface(part_, PRO_SRF_CYL));
    namespace fs = std::filesystem;
    const fs::path folder = testsupport::OwnTempFolder("plov2p_test_datum");
    kitsim::SetWorkingFolder(1, folder.wstring());
    ASSERT_EQ(ProMdlSave(part_), PRO_TK_NO_ERROR);
    // Takes the part out of the session so that loading must rely on the saved file. From here on
    // the old part_ and quilt handles are not used again.
    ASSERT_EQ(ProMdlErase(part_), PRO_TK_NO_ERROR);
    ProMdl loaded = nullptr;
    ASSERT_EQ(ProMdlLoad(L"tool", PRO_MDL_PART, 0, &loaded), PRO_TK_NO_ERROR);
    fs::remove_all(folder);
    // The ids taken before the save still address the same items in the loaded part.
    const kitsim::Frame f = kitsim::CsysFrameOf(loaded, ref_);
    ExpectXyz(f.origin, 10, 0, 0, "origin");
    ExpectXyz(f.y, -1, 0, 0, "y axis");
    ExpectXyz(kitsim::PointOf(loaded, pnt), 1, 2, 3.5, "point");
    // Listed anew from the loaded part, because a quilt handle, unlike an id, belongs to the
    // erased model.
    const std::vector<ProQuilt> quilts = zorvtk::SolidQuiltList(loaded);
    ASSERT_EQ(quilts.size(), 1u);
    // Shows that both the surface's membership in the quilt and its cylinder type were saved.
    EXPECT_EQ(zorvtk::QuiltSurfaceList(quilts[0], PRO_SRF_CYL).size(), 1u);
    EXPECT_EQ(zorvtk::SolidCsysList(loaded, "REF").size(), 1u);
}

}  // namespace
