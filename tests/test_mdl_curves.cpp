// The exported model's segment list end to end through the library against
// the simulated Creo: filling it from curve features and record by record,
// reading it back, chaining and moving it, and its failures.
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>
#include <string>

#include "plov2p.h"
#include "support.h"

using Zorv::plov2pCurveElement;
using Zorv::plov2pMdl;

namespace {

constexpr double kPi = 3.141592653589793;

// Builds a record in the plane z = 0. Centre and normal stay zero, so a caller that wants a usable
// arc has to set its normal, and its centre too unless that is the origin.
plov2pCurveElement Segment(double x0, double y0, double x1, double y1, bool isLine = true) {
    plov2pCurveElement e;
    e.start = Zorv::Point(x0, y0, 0);
    e.end = Zorv::Point(x1, y1, 0);
    e.isLine = isLine;
    return e;
}

class MdlCurves : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        creo = testsupport::AttachClient();
        mdl.Create("TOOL", Zorv::PLOV2P_MDL_PART);
        part = kitsim::FindModelByName(creo, L"TOOL", PRO_MDL_PART);
        ASSERT_NE(part, nullptr);
        // The segment list is shared between handles and not tied to this fixture's mdl, so
        // records of an earlier test could otherwise still be in it.
        mdl.CurveElementsClear();
    }

    int CurveFeature(int type = PRO_FEAT_CURVE) {
        kitsim::FeatureSpec desc;
        desc.type = type;
        const int f = kitsim::AddFeature(part, desc);
        kitsim::AddCurve(part, f, kitsim::CurveSpec::Line({{0, 0, 0}}, {{10, 0, 0}}));
        kitsim::AddCurve(part, f, kitsim::CurveSpec::Arc({{10, 5, 0}}, {{0, -1, 0}}, {{1, 0, 0}}, 0, kPi, 5));
        return f;
    }

    int creo = 0;
    ProMdl part = nullptr;
    plov2pMdl mdl;
};

TEST_F(MdlCurves, RecordsGoInAndComeBackUnchanged) {
    // The points get different numbers and both switches differ from a plain line's, so a mixed-up
    // or dropped field is noticed on the way back.
    plov2pCurveElement e;
    e.start = Zorv::Point(1, 2, 3);
    e.end = Zorv::Point(4, 5, 6);
    e.centre = Zorv::Point(7, 8, 9);
    e.normal = Zorv::Vector(0, 0, -1);
    e.isLine = false;
    e.flag = true;
    kitsim::ClearJournal();
    // Adding returns the new length of the list, so the index of the added record is the result
    // less one.
    EXPECT_EQ(mdl.CurveElementsAdd(e), 1);
    EXPECT_EQ(mdl.CurveElementsAdd(Segment(0, 0, 1, 1)), 2);
    EXPECT_TRUE(kitsim::CallNames().empty()) << "the list is the library's own";
    const plov2pCurveElement back = mdl.CurveElementsAt(0);
    EXPECT_EQ(back.start, e.start);
    EXPECT_EQ(back.end, e.end);
    EXPECT_EQ(back.centre, e.centre);
    EXPECT_EQ(back.normal, e.normal);
    EXPECT_FALSE(back.isLine);
    EXPECT_TRUE(back.flag);
    // The list is shared by every handle.
    plov2pMdl other;
    EXPECT_TRUE(other.CurveElementsAt(1).isLine);
    // With two records, 2 is the first index past the end. A negative index is refused the same
    // way.
    for (int index : {2, -1}) EXPECT_THROW(mdl.CurveElementsAt(index), std::out_of_range) << index;
    mdl.CurveElementsClear();
    EXPECT_THROW(mdl.CurveElementsAt(0), std::out_of_range);
    // A fresh record starts zeroed; Segment() and the tests that leave out the centre or the
    // normal rely on this.
    const plov2pCurveElement zero;
    EXPECT_EQ(zero.start, Zorv::Point(0, 0, 0));
    EXPECT_EQ(zero.normal, Zorv::Vector(0, 0, 0));
}

TEST_F(MdlCurves, CurveFeaturesReplaceOrExtendTheList) {
    const int f = CurveFeature();
    mdl.CurveElementsAdd(Segment(5, 5, 6, 6));
    EXPECT_EQ(mdl.CurveElements(f, true, 1.0), 2) << "replaces";
    EXPECT_EQ(mdl.CurveElementsAdd(f, false, 1.0), 4) << "appends";
    const plov2pCurveElement arc = mdl.CurveElementsAt(1);
    EXPECT_FALSE(arc.isLine);
    EXPECT_TRUE(arc.flag);
    EXPECT_NEAR(arc.start.x, 10, 1e-12);
    EXPECT_NEAR(arc.start.y, 0, 1e-12);
    EXPECT_NEAR(arc.end.y, 10, 1e-12);
    EXPECT_NEAR(arc.normal.z, 1, 1e-12) << "(0, -1, 0) x (1, 0, 0) = +z";
    EXPECT_FALSE(mdl.CurveElementsAt(3).flag);

    // Failures leave the list as it was.
    EXPECT_THROW_CODE_TEXT(mdl.CurveElements(9999, false, 1.0), Zorv::Error, PRO_TK_E_NOT_FOUND,
                           "Zorv::plov2pMdl::CurveElements");
    EXPECT_THROW_CODE_TEXT(mdl.CurveElementsAdd(9999, false, 1.0), Zorv::Error, PRO_TK_E_NOT_FOUND,
                           "Zorv::plov2pMdl::CurveElementsAdd");
    const int solid = CurveFeature(PRO_FEAT_PROTRUSION);
    EXPECT_THROW_CODE_TEXT(mdl.CurveElements(solid, false, 1.0), zorvtk::Error, -1, "feature is no curve");
    kitsim::FailCall("ProCurveTypeGet", PRO_TK_COMM_ERROR, 2);
    EXPECT_THROW_CODE_TEXT(mdl.CurveElementsAdd(f, false, 1.0), zorvtk::Error, PRO_TK_COMM_ERROR, "");
    // A visit of the curve items that fails is thrown, never a short list;
    // one that finds nothing ("not found") gives no segment.
    kitsim::FailCall("ProFeatureGeomitemVisit", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(mdl.CurveElements(f, true, 1.0), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
    kitsim::FailCall("ProFeatureGeomitemVisit", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(mdl.CurveElementsAdd(f, false, 1.0), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
    EXPECT_NO_THROW(mdl.CurveElementsAt(3));
    EXPECT_THROW(mdl.CurveElementsAt(4), std::out_of_range);
    kitsim::FailCall("ProFeatureGeomitemVisit", PRO_TK_E_NOT_FOUND);
    EXPECT_EQ(mdl.CurveElementsAdd(f, false, 1.0), 4) << "nothing added";
    EXPECT_NO_THROW(mdl.CurveElementsAt(3));
    EXPECT_THROW(mdl.CurveElementsAt(4), std::out_of_range);
}

TEST_F(MdlCurves, ChainAndTransform) {
    mdl.CurveElementsAdd(Segment(1, 0, 2, 0));
    // Added after the segment that follows it, and its end misses that one's start by 0.005. The
    // chain has to reorder the two and accept the small gap.
    mdl.CurveElementsAdd(Segment(0, 0, 1, 0.005));
    mdl.CurveElementsMakeChain();
    EXPECT_EQ(mdl.CurveElementsAt(0).start, Zorv::Point(0, 0, 0));

    // Nothing touches this segment, so the chain cannot be built. The checks below show that the
    // list keeps its order and that the stray record stays at index 2.
    mdl.CurveElementsAdd(Segment(50, 50, 60, 60));
    EXPECT_THROW_CODE_TEXT(mdl.CurveElementsMakeChain(), zorvtk::Error, 0, "");
    EXPECT_EQ(mdl.CurveElementsAt(0).start, Zorv::Point(0, 0, 0)) << "the host's profile is kept";
    EXPECT_EQ(mdl.CurveElementsAt(2).start, Zorv::Point(50, 50, 0));
    mdl.CurveElementsClear();

    plov2pCurveElement arc = Segment(1, 0, 0, 1, false);
    // This normal is not perpendicular to the arc's plane. It lies along x so that the later turn
    // about z visibly changes it; a normal along z would come out the same.
    arc.normal = Zorv::Vector(1, 0, 0);
    mdl.CurveElementsAdd(arc);
    Zorv::Matrix shift;
    // A new Matrix is the identity, so setting one element gives a pure shift by 10 in x. Start
    // and centre move, from 1 to 11 and from 0 to 10, while the normal is a direction and takes
    // only the rotation.
    shift.m[0][3] = 10;
    mdl.CurveElementsTransform(shift);
    plov2pCurveElement moved = mdl.CurveElementsAt(0);
    EXPECT_EQ(moved.start, Zorv::Point(11, 0, 0));
    EXPECT_EQ(moved.centre, Zorv::Point(10, 0, 0));
    EXPECT_EQ(moved.normal, Zorv::Vector(1, 0, 0)) << "a translation leaves normals";
    Zorv::Matrix turn;
    turn.RotZ(kPi / 2);
    mdl.CurveElementsTransform(turn);
    moved = mdl.CurveElementsAt(0);
    EXPECT_NEAR(moved.normal.x, 0, 1e-12);
    EXPECT_NEAR(moved.normal.y, 1, 1e-12);
}

class MdlIntfCurves : public MdlCurves {
protected:
    void SetUp() override {
        MdlCurves::SetUp();
        kitsim::FeatureSpec desc;
        desc.type = PRO_FEAT_CSYS;
        desc.name = L"PLACE";
        kitsim::Frame frame;
        frame.origin = {{1, 2, 3}};
        frame.x = {{0, 1, 0}};
        frame.y = {{-1, 0, 0}};
        kitsim::AddCsys(part, kitsim::AddFeature(part, desc), frame, L"PLACE");
        place = Zorv::Matrix();
        place.m[0][0] = 0;
        place.m[1][0] = 1;
        place.m[0][1] = -1;
        place.m[1][1] = 0;
        place.m[0][3] = 1;
        place.m[1][3] = 2;
        place.m[2][3] = 3;
    }

    Zorv::Matrix place;   // the coordinate system's transform
};

// Compares two records with a tolerance, since the coordinates have gone through a transform and
// back. The index only labels the messages.
void ExpectSame(const plov2pCurveElement& a, const plov2pCurveElement& b, int i) {
    const double near = 1e-9;
    for (const auto& pair : {std::make_pair(a.start, b.start), std::make_pair(a.end, b.end)}) {
        EXPECT_NEAR(pair.first.x, pair.second.x, near) << i;
        EXPECT_NEAR(pair.first.y, pair.second.y, near) << i;
        EXPECT_NEAR(pair.first.z, pair.second.z, near) << i;
    }
    EXPECT_EQ(a.isLine, b.isLine) << i;
    // A line ends here: its centre and normal carry no meaning and need not agree.
    if (a.isLine) return;
    EXPECT_NEAR(a.centre.x, b.centre.x, near) << i;
    EXPECT_NEAR(a.centre.y, b.centre.y, near) << i;
    EXPECT_NEAR(a.normal.x, b.normal.x, near) << i;
    EXPECT_NEAR(a.normal.y, b.normal.y, near) << i;
    EXPECT_NEAR(a.normal.z, b.normal.z, near) << i;
}

TEST_F(MdlIntfCurves, ReadChainedMovedImportedAndReadBack) {
    kitsim::FeatureSpec desc;
    desc.type = PRO_FEAT_CURVE;
    const int f = kitsim::AddFeature(part, desc);
    kitsim::AddCurve(part, f, kitsim::CurveSpec::Line({{0, 0, 0}}, {{10, 0, 0}}));
    kitsim::AddCurve(part, f, kitsim::CurveSpec::Line({{0, 0, 0}}, {{0, 10, 0}}));   // reversed by the chain
    kitsim::AddCurve(part, f, kitsim::CurveSpec::Arc({{10, 5, 0}}, {{0, -1, 0}}, {{1, 0, 0}}, 0, kPi, 5));
    kitsim::AddCurve(part, f, kitsim::CurveSpec::Arc({{5, 10, 0}}, {{1, 0, 0}}, {{0, 1, 0}}, 0, kPi / 2, 5));
    kitsim::AddCurve(part, f, kitsim::CurveSpec::Arc({{-5, 10, 0}}, {{0, 1, 0}}, {{-1, 0, 0}}, -kPi / 2, -kPi, 5));
    ASSERT_EQ(mdl.CurveElements(f, false, 1.0), 5);
    mdl.CurveElementsMakeChain();
    std::vector<plov2pCurveElement> model;
    for (int i = 0; i < 5; ++i) model.push_back(mdl.CurveElementsAt(i));
    // Into the coordinate system's coordinates, imported there, read back.
    Zorv::Matrix into = place.Inverse();
    mdl.CurveElementsTransform(into);
    const int imported = mdl.CreateIntfCurveFeature("PL.*", "IMPORTED");
    EXPECT_EQ(kitsim::Features(part).back().id, imported);
    EXPECT_EQ(kitsim::Features(part).back().name, L"IMPORTED");
    EXPECT_EQ(kitsim::Features(part).back().type, PRO_FEAT_IMPORT);
    ASSERT_EQ(mdl.CurveElements(imported, false, 1.0), 5);
    for (int i = 0; i < 5; ++i) ExpectSame(mdl.CurveElementsAt(i), model[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(kitsim::LiveAllocations(), 0);
}

TEST_F(MdlIntfCurves, CoordinateSystemNameAndFailures) {
    mdl.CurveElementsAdd(Segment(0, 0, 1, 0));
    const char* op = "Zorv::plov2pMdl::CreateIntfCurveFeature";
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(mdl.CreateIntfCurveFeature(".*", std::string(32, 'N').c_str()), Zorv::Error,
                           PRO_TK_LINE_TOO_LONG, op);
    EXPECT_TRUE(kitsim::CallNames().empty());
    EXPECT_THROW_CODE_TEXT(mdl.CreateIntfCurveFeature("NONE", ""), Zorv::Error, PRO_TK_E_NOT_FOUND, "no csys found");
    // A null pattern is the empty one.
    EXPECT_THROW_CODE_TEXT(mdl.CreateIntfCurveFeature(nullptr, ""), Zorv::Error, PRO_TK_E_NOT_FOUND, "no csys found");
    kitsim::FeatureSpec desc;
    desc.type = PRO_FEAT_CSYS;
    kitsim::AddCsys(part, kitsim::AddFeature(part, desc), kitsim::Frame(), L"PLACE2");
    EXPECT_THROW_CODE_TEXT(mdl.CreateIntfCurveFeature("PLACE.*", ""), Zorv::Error, PRO_TK_E_NOT_FOUND,
                           "no csys found");

    const std::size_t before = kitsim::Features(part).size();
    kitsim::ClearJournal();
    const int id = mdl.CreateIntfCurveFeature("PLACE", "");
    EXPECT_TRUE(kitsim::CallsOf("ProModelitemNameSet").empty()) << "an empty name sets none";
    EXPECT_EQ(kitsim::Features(part).back().id, id);
    kitsim::FailCall("ProCsysInit", PRO_TK_GENERAL_ERROR, 1);
    EXPECT_THROW_CODE_TEXT(mdl.CreateIntfCurveFeature("PLACE", "X"), Zorv::Error, PRO_TK_GENERAL_ERROR, op);
    kitsim::FailCall("ProModelitemNameSet", PRO_TK_E_IN_USE, 1);
    EXPECT_THROW_CODE_TEXT(mdl.CreateIntfCurveFeature("PLACE", "X"), Zorv::Error, PRO_TK_E_IN_USE, op);
    EXPECT_EQ(kitsim::Features(part).size(), before + 2) << "the unnamed feature stays";
}

class MdlRevolve : public MdlCurves {
protected:
    void SetUp() override {
        MdlCurves::SetUp();
        // The origin must be set before AddCsys(), which reads the frame member. The axes are left
        // at their defaults, so the later expectations differ from model coordinates by this
        // origin alone.
        frame.origin = {{1, 2, 3}};
        csys = AddCsys(L"CS0");
    }

    int AddCsys(const std::wstring& name) {
        kitsim::FeatureSpec desc;
        desc.type = PRO_FEAT_CSYS;
        desc.name = name;
        return kitsim::AddCsys(part, kitsim::AddFeature(part, desc), frame, name);
    }

    // A closed profile beside the axis with an arc of more than half a turn:
    // (0,0) (10,0), the long way round about (12,5) to (10,10), (0,10), back.
    void Profile() {
        mdl.CurveElementsAdd(Segment(0, 0, 10, 0));
        // About (12, 5) both ends lie at a radius of sqrt(29), about 5.39. Counter-clockwise from
        // (10, 0) to (10, 10) the sweep is about 223.6 degrees, which a solution limited to half a
        // turn would get wrong.
        plov2pCurveElement arc = Segment(10, 0, 10, 10, false);
        arc.centre = Zorv::Point(12, 5, 0);
        arc.normal = Zorv::Vector(0, 0, 1);
        mdl.CurveElementsAdd(arc);
        mdl.CurveElementsAdd(Segment(10, 10, 0, 10));
        mdl.CurveElementsAdd(Segment(0, 10, 0, 0));
    }

    ProSection SketchOf(int feature) const {
        const kitsim::ElementSpec tree = kitsim::FeatureTree(part, feature);
        for (const kitsim::ElementSpec& e : tree.children)
            if (e.id == PRO_E_STD_SECTION)
                for (const kitsim::ElementSpec& c : e.children)
                    if (c.id == PRO_E_SKETCHER) return static_cast<ProSection>(c.values.at(0).p);
        return nullptr;
    }

    kitsim::Frame frame;
    int csys = 0;
};

TEST_F(MdlRevolve, TheProfileKeepsItsArcsOnTheSketchPlane) {
    Profile();
    const std::size_t before = kitsim::Features(part).size();
    const int id = mdl.CreateRevolveFeature("CS.*", "BODY");
    const std::vector<kitsim::FeatureState> features = kitsim::Features(part);
    ASSERT_EQ(features.size(), before + 4) << "three datum planes, then the solid";
    for (std::size_t i = before; i < before + 3; ++i) EXPECT_EQ(features[i].type, PRO_FEAT_DATUM);
    const kitsim::FeatureState& body = features.back();
    EXPECT_EQ(body.id, id);
    EXPECT_EQ(body.type, PRO_FEAT_PROTRUSION);
    EXPECT_EQ(body.name, L"BODY");
    EXPECT_FALSE(body.incomplete) << "completed by the redefinition";
    std::vector<int> ids;
    for (const kitsim::ElementSpec& e : kitsim::FeatureTree(part, id).children) ids.push_back(e.id);
    EXPECT_EQ(ids,
              (std::vector<int>{PRO_E_STD_FEATURE_NAME, PRO_E_FEATURE_FORM, PRO_E_EXT_SURF_CUT_SOLID_TYPE,
                                PRO_E_REMOVE_MATERIAL, PRO_E_FEAT_FORM_IS_THIN, PRO_E_REV_ANGLE, PRO_E_STD_SECTION}));

    const kitsim::SectionState sketch = kitsim::SectionOf(SketchOf(id));
    EXPECT_TRUE(sketch.solved);
    EXPECT_EQ(sketch.epsilon, 0.1);
    EXPECT_TRUE(sketch.dimensioned);
    // Sketch x along the system's x, sketch y along its z, at its origin.
    EXPECT_EQ(sketch.location[0][0], 1);
    EXPECT_EQ(sketch.location[1][2], 1);
    EXPECT_EQ(sketch.location[2][1], -1);
    EXPECT_EQ(sketch.location[3][0], 1);
    EXPECT_EQ(sketch.location[3][2], 3);
    ASSERT_EQ(sketch.entities.size(), 2u + 4u);
    EXPECT_TRUE(sketch.entities[0].projection);
    EXPECT_EQ(sketch.entities[1].def.type, PRO_2D_CENTER_LINE);
    EXPECT_FALSE(sketch.entities[1].construction);
    // Every segment comes back as it went in, the arc with its sense and sweep.
    for (int i = 0; i < 4; ++i) {
        const plov2pCurveElement e = mdl.CurveElementsAt(i);
        const kitsim::SketchDef& def = sketch.entities[static_cast<std::size_t>(i + 2)].def;
        if (e.isLine) {
            ASSERT_EQ(def.type, PRO_2D_LINE);
            EXPECT_NEAR(def.line.end1[0], e.start.x, 1e-9);
            EXPECT_NEAR(def.line.end2[1], e.end.y, 1e-9);
            continue;
        }
        ASSERT_EQ(def.type, PRO_2D_ARC);
        const Pro2dArcdef& a = def.arc;
        EXPECT_NEAR(a.center[0] + a.radius * std::cos(a.start_angle), e.start.x, 1e-9);
        EXPECT_NEAR(a.center[1] + a.radius * std::sin(a.start_angle), e.start.y, 1e-9);
        EXPECT_NEAR(a.center[0] + a.radius * std::cos(a.end_angle), e.end.x, 1e-9);
        EXPECT_NEAR(a.center[1] + a.radius * std::sin(a.end_angle), e.end.y, 1e-9);
        double sweep = a.end_angle - a.start_angle;
        if (sweep < 0) sweep += 2 * kPi;
        EXPECT_NEAR(sweep, 2 * kPi - 2 * std::atan2(5.0, 2.0), 1e-9) << "more than half a turn, counter-clockwise";
    }
    // The same arc about -z runs the other way: its entity from end to start.
    mdl.CurveElementsClear();
    plov2pCurveElement quarter = Segment(10, 0, 0, 10, false);
    quarter.normal = Zorv::Vector(0, 0, -1);
    mdl.CurveElementsAdd(quarter);
    mdl.CurveElementsAdd(Segment(0, 10, 0, 0));
    mdl.CurveElementsAdd(Segment(0, 0, 10, 0));
    const int quarterId = mdl.CreateRevolveFeature("CS0", "");
    const kitsim::SectionState q = kitsim::SectionOf(SketchOf(quarterId));
    EXPECT_NEAR(q.entities.at(2).def.arc.start_angle, kPi / 2, 1e-12);
    EXPECT_NEAR(q.entities.at(2).def.arc.end_angle, 0, 1e-12);
    EXPECT_EQ(kitsim::Features(part).back().name, L"") << "an empty name names nothing";
    EXPECT_EQ(kitsim::LiveAllocations(), 0);
}

TEST_F(MdlRevolve, FromACurveFeature) {
    kitsim::FeatureSpec desc;
    desc.type = PRO_FEAT_CURVE;
    const int curve = kitsim::AddFeature(part, desc);
    // In the XZ plane of CS0 (origin (1, 2, 3)), in model coordinates.
    const double x0 = 1, y = 2, z0 = 3;
    kitsim::AddCurve(part, curve, kitsim::CurveSpec::Line({{x0, y, z0}}, {{x0 + 10, y, z0}}));
    kitsim::AddCurve(part, curve,
                     kitsim::CurveSpec::Arc({{x0 + 10, y, z0 + 5}}, {{0, 0, -1}}, {{1, 0, 0}}, 0, kPi, 5));
    kitsim::AddCurve(part, curve, kitsim::CurveSpec::Line({{x0 + 10, y, z0 + 10}}, {{x0, y, z0 + 10}}));
    kitsim::AddCurve(part, curve, kitsim::CurveSpec::Line({{x0, y, z0 + 10}}, {{x0, y, z0}}));
    const int id = mdl.CreateRevolveFeature(curve, "CS0", "TURNED", true);
    EXPECT_FALSE(kitsim::Features(part).back().incomplete);
    bool fromCurve = false;
    for (const kitsim::ElementSpec& e : kitsim::FeatureTree(part, id).children)
        fromCurve = fromCurve || e.id == KIT_E_FROM_CURVE;
    EXPECT_TRUE(fromCurve);
    const kitsim::SectionState sketch = kitsim::SectionOf(SketchOf(id));
    ASSERT_EQ(sketch.entities.size(), 2u + 4u);
    const Pro2dArcdef& a = sketch.entities[3].def.arc;
    EXPECT_NEAR(a.center[0], 10, 1e-12);
    EXPECT_NEAR(a.center[1], 5, 1e-12);
    EXPECT_NEAR(a.end_angle - a.start_angle, kPi, 1e-12);
    EXPECT_EQ(kitsim::LiveAllocations(), 0);

    // Two matching systems: the list form takes the first, this one fails.
    AddCsys(L"CS1");
    EXPECT_THROW_CODE_TEXT(mdl.CreateRevolveFeature(curve, "CS.*", "", false), Zorv::Error, PRO_TK_E_NOT_FOUND,
                           "no csys found");
    EXPECT_THROW_CODE_TEXT(mdl.CreateRevolveFeature(curve + 1000, "CS1", "", false), Zorv::Error,
                           PRO_TK_E_NOT_FOUND, "Zorv::plov2pMdl::CreateRevolveFeature");
}

TEST_F(MdlRevolve, Failures) {
    const char* op = "Zorv::plov2pMdl::CreateRevolveFeature";
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(mdl.CreateRevolveFeature("CS0", std::string(32, 'B').c_str()), Zorv::Error,
                           PRO_TK_LINE_TOO_LONG, op);
    EXPECT_TRUE(kitsim::CallNames().empty());
    EXPECT_THROW_CODE_TEXT(mdl.CreateRevolveFeature("NONE", ""), Zorv::Error, PRO_TK_E_NOT_FOUND, "no csys found");
    // A null pattern is the empty one, in both forms.
    for (const char* pattern : {"", static_cast<const char*>(nullptr)}) {
        EXPECT_THROW_CODE_TEXT(mdl.CreateRevolveFeature(pattern, ""), Zorv::Error, PRO_TK_E_NOT_FOUND,
                               "no csys found");
        EXPECT_THROW_CODE_TEXT(mdl.CreateRevolveFeature(1, pattern, nullptr, true), Zorv::Error, PRO_TK_E_NOT_FOUND,
                               "no csys found");
    }
    // An open profile: the planes and the incomplete solid stay.
    mdl.CurveElementsAdd(Segment(0, 0, 10, 0));
    mdl.CurveElementsAdd(Segment(10, 0, 10, 10));
    const std::size_t before = kitsim::Features(part).size();
    EXPECT_THROW_CODE_TEXT(mdl.CreateRevolveFeature("CS0", "OPEN"), Zorv::Error, PRO_TK_GENERAL_ERROR, op);
    const std::vector<kitsim::FeatureState> features = kitsim::Features(part);
    ASSERT_EQ(features.size(), before + 4);
    EXPECT_TRUE(features.back().incomplete);
    EXPECT_EQ(kitsim::LiveAllocations(), 0);
    // A curve loop that does not close: the solve's messages are read, the
    // redefinition fails, the solid stays incomplete.
    kitsim::FeatureSpec desc;
    desc.type = PRO_FEAT_CURVE;
    const int open = kitsim::AddFeature(part, desc);
    kitsim::AddCurve(part, open, kitsim::CurveSpec::Line({{1, 2, 3}}, {{11, 2, 3}}));
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(mdl.CreateRevolveFeature(open, "CS0", "", false), Zorv::Error, PRO_TK_GENERAL_ERROR, op);
    EXPECT_EQ(kitsim::CallsOf("ProSecerrorCount").size(), 1u);
    EXPECT_EQ(kitsim::CallsOf("ProSecerrorMsgGet").size(), 1u) << "one message: not closed";
    EXPECT_EQ(kitsim::CallsOf("ProSecerrorFree").size(), 1u);
    EXPECT_TRUE(kitsim::Features(part).back().incomplete);
    EXPECT_EQ(kitsim::LiveAllocations(), 0);
    // An arc without a normal cannot tell its angles.
    mdl.CurveElementsClear();
    plov2pCurveElement arc = Segment(10, 0, 0, 10, false);
    mdl.CurveElementsAdd(arc);
    EXPECT_THROW_CODE_TEXT(mdl.CreateRevolveFeature("CS0", ""), zorvtk::Error, -1, "falscher Projektionsvektor");
    EXPECT_EQ(kitsim::LiveAllocations(), 0);
}

}  // namespace
