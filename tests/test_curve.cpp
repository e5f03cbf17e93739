// Curve segments and chains through the toolkit layer: the operations on
// segments and lists, chain building with its tolerance, and the
// converters from curve features, edges and sketch sections against the
// simulated Creo session's geometry.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "plov2p/error.h"
#include "support.h"
#include "zorvtk/curve.h"
#include "zorvtk/errors.h"

namespace {

using zorvtk::CurveElement;
using zorvtk::CurveElementList;
using zorvtk::Point;
using zorvtk::Vector;

constexpr double kPi = 3.141592653589793;
// Absolute bound for coordinates that went through trigonometry or a matrix. Values that must come
// through unchanged, such as the stored tolerance, are compared with EXPECT_EQ instead.
constexpr double kNear = 1e-9;

// Builds a straight segment in the plane z = 0. Centre and normal keep whatever a new CurveElement
// holds, so tests that look at them on a line are checking the code under test, not this helper.
CurveElement Line(double x0, double y0, double x1, double y1, bool flag = false) {
    CurveElement e;
    e.isLine = true;
    e.flag = flag;
    e.start = Point(x0, y0, 0);
    e.end = Point(x1, y1, 0);
    return e;
}

// Start, end and centre do not settle which way round the arc runs; the normal does,
// counter-clockwise seen from its tip. The flag stays at the element's default.
CurveElement Arc(Point start, Point end, Point centre, Vector normal) {
    CurveElement e;
    e.isLine = false;
    e.start = start;
    e.end = end;
    e.centre = centre;
    e.normal = normal;
    return e;
}

// Also used for normals, so a Vector has to be acceptable where a Point is expected.
void ExpectNear(const Point& actual, const Point& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kNear) << what;
    EXPECT_NEAR(actual.y, expected.y, kNear) << what;
    EXPECT_NEAR(actual.z, expected.z, kNear) << what;
}

// Start and end of every segment, as text, for comparing chains.
std::string Ends(const CurveElementList& list) {
    // The text leaves out z, rounds to six significant digits through %g and puts a blank after
    // each segment, which is why the expected strings below end in a blank.
    std::string out;
    for (const CurveElement& e : list) {
        char buf[128];
        std::snprintf(buf, sizeof buf, "(%g,%g)-(%g,%g) ", e.start.x, e.start.y, e.end.x, e.end.y);
        out += buf;
    }
    return out;
}

// The tolerance starts each test at its initial value.
class Chains : public ::testing::Test {
protected:
    // The tolerance is state shared by all Points, and the chain functions overwrite it and leave
    // it changed. Without this reset a test would start with the value of whichever test ran
    // before it.
    void SetUp() override { Point::ToleranceSet(2.220446049250313e-16); }
};

TEST_F(Chains, ReverseSwapsEndsAndTurnsTheNormal) {
    // A quarter circle counter-clockwise about +z. Run backwards it is the same arc from (0,1) to
    // (1,0) about -z, so swapping the ends without turning the normal would describe the other
    // three quarters.
    CurveElement e = Arc(Point(1, 0, 0), Point(0, 1, 0), Point(0, 0, 0), Vector(0, 0, 1));
    // Set before the reversal so that the last check can tell a kept flag from one put back to
    // false.
    e.flag = true;
    zorvtk::CurveElementReverse(e);
    ExpectNear(e.start, Point(0, 1, 0), "start");
    ExpectNear(e.end, Point(1, 0, 0), "end");
    ExpectNear(e.normal, Point(0, 0, -1), "normal");
    ExpectNear(e.centre, Point(0, 0, 0), "centre");
    EXPECT_FALSE(e.isLine);
    EXPECT_TRUE(e.flag);
}

TEST_F(Chains, TransformMovesPointsAndTurnsNormals) {
    // The normal lies along x on purpose, although the arc is in the xy plane: a normal along z
    // would look the same after a turn about z and prove nothing.
    CurveElementList list{Arc(Point(1, 0, 0), Point(0, 1, 0), Point(0, 0, 0), Vector(1, 0, 0))};
    zorvtk::Matrix m;
    m.RotZ(kPi / 2);   // x onto y
    m.TransSet(Vector(10, 0, 0));
    zorvtk::CurveElementsTransform(list, m);
    // The turn comes first and the shift second: (1,0,0) turns to (0,1,0) and moves to (10,1,0).
    // In the other order it would be (11,0,0) turned to (0,11,0).
    ExpectNear(list.front().start, Point(10, 1, 0), "start");
    ExpectNear(list.front().end, Point(9, 0, 0), "end");
    ExpectNear(list.front().centre, Point(10, 0, 0), "centre");
    ExpectNear(list.front().normal, Point(0, 1, 0), "normal is only turned");
}

TEST_F(Chains, ClosedTestAndClosing) {
    CurveElementList empty;
    // An empty list counts as open, and the 0.5 passed here must not be stored as the tolerance.
    EXPECT_FALSE(zorvtk::CurveChainIsClosed(empty, 0.5));
    EXPECT_EQ(Point::ToleranceGet(), 2.220446049250313e-16) << "an empty list leaves the tolerance";
    zorvtk::CurveChainClose(empty);
    EXPECT_TRUE(empty.empty()) << "closing an empty list does nothing";

    // The gap is the distance between the chain's end and its start. Closing works with a
    // tolerance of 0.01, so 0.02 gets a third segment while 0.005 already counts as closed and the
    // two segments stay alone.
    struct Row {
        double gap;
        std::size_t segments;
    } rows[] = {{0.02, 3}, {0.005, 2}};
    for (const Row& r : rows) {
        // Both segments carry a true flag, so the false flag expected on the closing line shows
        // that it is not copied from a neighbour.
        CurveElementList chain{Line(0, 0, 1, 0, true), Line(1, 0, 0, r.gap, true)};
        zorvtk::CurveChainClose(chain);
        EXPECT_EQ(chain.size(), r.segments) << "gap " << r.gap;
        // The tolerance used for closing stays set afterwards, whether or not a segment was added.
        EXPECT_EQ(Point::ToleranceGet(), 0.01);
        if (chain.size() == 3) {
            // Reached for the 0.02 row: the added line runs from the chain's open end (0,0.02)
            // back to its start (0,0), which keeps the direction of travel.
            const CurveElement& closing = chain.back();
            EXPECT_TRUE(closing.isLine);
            EXPECT_FALSE(closing.flag);
            ExpectNear(closing.start, Point(0, r.gap, 0), "closing start");
            ExpectNear(closing.end, Point(0, 0, 0), "closing end");
            ExpectNear(closing.normal, Point(0, 0, 0), "closing normal");
        }
    }
}

TEST_F(Chains, MakeChainOrdersAndReverses) {
    // In these rows the first segment keeps its direction and the others are fitted to it. In the
    // first row (2,0)-(1,0) is turned and put behind, and (-1,0)-(0,0) goes in front. In the
    // second both segments start at (0,0), so the new one is turned and put in front. Joined ends
    // are not moved together: 1.005 stays 1.005 next to 1.
    struct Row {
        const char* what;
        CurveElementList in;
        double tolerance;
        std::string chain;   // "" : no chain
    } rows[] = {
        {"C, A, B reversed", {Line(0, 0, 1, 0), Line(2, 0, 1, 0), Line(-1, 0, 0, 0)}, 0.01,
         "(-1,0)-(0,0) (0,0)-(1,0) (1,0)-(2,0) "},
        {"front start meets start", {Line(0, 0, 1, 0), Line(0, 0, 0, 1)}, 0.01, "(0,1)-(0,0) (0,0)-(1,0) "},
        {"ends 0.005 apart join at 0.01", {Line(0, 0, 1, 0), Line(1.005, 0, 2, 0)}, 0.01,
         "(0,0)-(1,0) (1.005,0)-(2,0) "},
        {"ends 0.005 apart do not join at 0.001", {Line(0, 0, 1, 0), Line(1.005, 0, 2, 0)}, 0.001, ""},
        {"a segment touching nothing", {Line(0, 0, 1, 0), Line(1, 0, 2, 0), Line(5, 5, 6, 6)}, 0.01, ""},
        {"one segment", {Line(3, 3, 4, 4)}, 0.01, "(3,3)-(4,4) "},
    };
    for (Row& r : rows) {
        // A working copy, so that r.in remains available for comparison after a failed call.
        CurveElementList list = r.in;
        if (r.chain.empty()) {
            // One segment that finds no partner makes the whole call fail, even if the others
            // would form a chain, as (0,0)-(1,0)-(2,0) does beside (5,5)-(6,6).
            EXPECT_THROW_CODE_TEXT(zorvtk::CurveElementsMakeChain(list, r.tolerance), zorvtk::no_chain, 0, "");
            EXPECT_EQ(Ends(list), Ends(r.in)) << r.what << ": the list stays as it was";
        } else {
            zorvtk::CurveElementsMakeChain(list, r.tolerance);
            EXPECT_EQ(Ends(list), r.chain) << r.what;
        }
        // Checked after both branches: the caller's tolerance remains set even when the call
        // threw.
        EXPECT_EQ(Point::ToleranceGet(), r.tolerance) << r.what;
    }
    // The tolerance stays after the chain; an empty list touches nothing.
    CurveElementList empty;
    // The last row left 0.01 behind. Neither the 0.5 here nor the 0.7 in the next call may replace
    // it, since both get an empty list.
    zorvtk::CurveElementsMakeChain(empty, 0.5);
    EXPECT_FALSE(zorvtk::CurveChainIsClosed(empty, 0.7));
    EXPECT_EQ(Point::ToleranceGet(), 0.01);
    // Catching by the base type is the point here: the handler matches only if no_chain derives
    // from zorvtk::Error, so callers that handle just the general error also see this one.
    try {
        CurveElementList lonely{Line(0, 0, 1, 0), Line(7, 7, 8, 8)};
        zorvtk::CurveElementsMakeChain(lonely, 0.01);
        ADD_FAILURE() << "no chain expected";
    } catch (const zorvtk::Error& e) {
        EXPECT_EQ(e.code, 0) << "no_chain is a zorvtk::Error";
    }
}

TEST_F(Chains, MakeChainsSplitsAndEmptiesTheList) {
    // Two chains interleaved: segments one and three belong together, as do two and four. The
    // third has to be reversed to join at (1,0).
    CurveElementList list{Line(0, 0, 1, 0), Line(5, 5, 6, 6), Line(2, 0, 1, 0), Line(6, 6, 7, 7)};
    // Starts with an unrelated chain; the count of two further down shows that the output is
    // replaced, not extended.
    zorvtk::CurveChainList chains{CurveElementList{Line(9, 9, 9, 9)}};
    zorvtk::CurveElementsMakeChains(list, chains, 0.01);
    EXPECT_TRUE(list.empty());
    ASSERT_EQ(chains.size(), 2u);
    EXPECT_EQ(Ends(chains[0]), "(0,0)-(1,0) (1,0)-(2,0) ");
    EXPECT_EQ(Ends(chains[1]), "(5,5)-(6,6) (6,6)-(7,7) ");
    // The first call used up the list, so this one runs on an empty list and must clear the two
    // chains from before.
    zorvtk::CurveElementsMakeChains(list, chains, 0.01);
    EXPECT_TRUE(chains.empty()) << "an empty list leaves no chains";
}

// ---------------------------------------------------------------- converters

class Converters : public testsupport::SimTest {
protected:
    // The base set-up has to run first, then the client is attached, and only then are the model
    // and its feature made. The curve feature starts without curves; each test adds what it needs.
    void SetUp() override {
        SimTest::SetUp();
        Point::ToleranceSet(2.220446049250313e-16);
        testsupport::AttachClient();
        part_ = kitsim::AddModel(1, L"TOOL", PRO_MDL_PART);
        kitsim::FeatureSpec desc;
        desc.type = PRO_FEAT_CURVE;
        curve_ = kitsim::AddFeature(part_, desc);
    }

    // Built from the current members at each call, so a test that assigns a new part_ and curve_
    // gets the new feature.
    ProFeature Feature() const { return ProFeature{PRO_FEATURE, curve_, part_}; }
    // Returns the curve's id, by which a test can find the curve again in a reloaded model.
    int Add(const kitsim::CurveSpec& content) { return kitsim::AddCurve(part_, curve_, content); }

    ProMdl part_ = nullptr;
    int curve_ = 0;
};

TEST_F(Converters, LinesAndArcsOfACurveFeature) {
    Add(kitsim::CurveSpec::Line({{0, 0, 0}}, {{10, 0, 0}}));
    // The arguments are centre, the axes p and q, start angle, end angle and radius. A point lies
    // at centre + radius (cos a p + sin a q), here from (10,0,0) to (0,10,0).
    Add(kitsim::CurveSpec::Arc({{0, 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}, 0, kPi / 2, 10));
    // From 90 degrees down to 0 about (5,5) with radius 2: starts at (5,7), ends at (7,5). The
    // falling angles are expressed by turning the normal to -z, not by swapping the ends.
    Add(kitsim::CurveSpec::Arc({{5, 5, 0}}, {{1, 0, 0}}, {{0, 1, 0}}, kPi / 2, 0, 2));
    // A sweep of 270 degrees, ending at (0,-3,1). Code that took the shorter way between the ends
    // would turn the normal here.
    Add(kitsim::CurveSpec::Arc({{0, 0, 1}}, {{1, 0, 0}}, {{0, 1, 0}}, 0, 1.5 * kPi, 3));
    Add(kitsim::CurveSpec::Polyline(7, {{{0, 0, 0}}, {{1, 1, 1}}}));   // another curve type: skipped
    // Drops the calls made while building the model, so that the counts below cover the conversion
    // alone.
    kitsim::ClearJournal();
    const CurveElementList list = zorvtk::CurveElementsGet(Feature(), true, 1.0);
    ASSERT_EQ(list.size(), 4u);
    auto it = list.begin();
    EXPECT_TRUE(it->isLine);
    ExpectNear(it->start, Point(0, 0, 0), "line start");
    ExpectNear(it->end, Point(10, 0, 0), "line end");
    ++it;   // a quarter counter-clockwise about p x q = +z
    EXPECT_FALSE(it->isLine);
    ExpectNear(it->start, Point(10, 0, 0), "arc start");
    ExpectNear(it->end, Point(0, 10, 0), "arc end");
    ExpectNear(it->normal, Point(0, 0, 1), "arc normal p x q");
    ++it;   // angles falling: clockwise about +z
    ExpectNear(it->start, Point(5, 7, 0), "falling start");
    ExpectNear(it->end, Point(7, 5, 0), "falling end");
    ExpectNear(it->normal, Point(0, 0, -1), "falling normal");
    ExpectNear(it->centre, Point(5, 5, 0), "falling centre");
    ++it;   // three quarters keep their sense
    ExpectNear(it->start, Point(3, 0, 1), "long start");
    ExpectNear(it->end, Point(0, -3, 1), "long end");
    ExpectNear(it->normal, Point(0, 0, 1), "long normal");
    for (const CurveElement& e : list) EXPECT_TRUE(e.flag);
    // Per line or arc: the curve, its type, its data and the data's release.
    EXPECT_EQ(kitsim::CallsOf("ProGeomitemdataGet").size(), 4u);
    // Five, not four: the type is known only once the item has been turned into a curve, so the
    // skipped one costs this call too.
    EXPECT_EQ(kitsim::CallsOf("ProGeomitemToCurve").size(), 5u);
    EXPECT_EQ(kitsim::CallsOf("ProGeomitemdataFree").size(), 4u);
    // Twenty calls: two for the conversion as a whole, two for each of the five curves, and
    // reading plus releasing the data for the four lines and arcs. A stray extra call would show
    // up here.
    EXPECT_EQ(kitsim::CallNames().size(), 2u + 5u * 2u + 4u * 2u);
}

TEST_F(Converters, SampledCurvesArePiecesOfEqualParameter) {
    // The piece count is length / step rounded up, with at least one: 10/3 gives 4 pieces of 2.5,
    // 7/1 gives exactly 7, and 2/5 gives one. Pieces are therefore not longer than the step, and a
    // curve of length 0 still yields one line.
    struct Row {
        double length;
        double step;
        std::size_t lines;
    } rows[] = {{10, 3, 4}, {7, 1, 7}, {7, 7, 1}, {2, 5, 1}, {0, 1, 1}};
    for (const Row& r : rows) {
        // The set-up is repeated for each row so that the feature holds just that row's curve.
        kitsim::Reset();
        testsupport::AttachClient();
        part_ = kitsim::AddModel(1, L"TOOL", PRO_MDL_PART);
        kitsim::FeatureSpec desc;
        // An import feature is accepted as a source of curves as well as a curve feature.
        desc.type = PRO_FEAT_IMPORT;
        curve_ = kitsim::AddFeature(part_, desc);
        Add(kitsim::CurveSpec::Polyline(PRO_ENT_SPLINE, {{{0, 0, 0}}, {{r.length, 0, 0}}}));
        kitsim::ClearJournal();
        const CurveElementList list = zorvtk::CurveElementsGet(Feature(), false, r.step);
        ASSERT_EQ(list.size(), r.lines) << r.length << "/" << r.step;
        // Tracks where the next piece should begin, which checks both equal lengths and that each
        // piece starts where the one before ended.
        double x = 0;
        for (const CurveElement& e : list) {
            EXPECT_TRUE(e.isLine);
            EXPECT_NEAR(e.start.x, x, kNear);
            x += r.length / static_cast<double>(r.lines);
            EXPECT_NEAR(e.end.x, x, kNear) << "no sliver";
        }
        // Compared exactly: adding up rounded steps could stop just short of 1 and leave a tiny
        // gap at the curve's end.
        EXPECT_EQ(list.back().end.x, r.length) << "the last piece ends at parameter 1";
        // Neighbouring pieces share a point, so 4 lines need 5 evaluations, not 8.
        EXPECT_EQ(kitsim::CallsOf("ProCurveXyzdataEval").size(), r.lines + 1) << "each point once";
        EXPECT_EQ(kitsim::CallsOf("ProCurveLengthEval").size(), 1u);
        EXPECT_EQ(kitsim::CallsOf("ProGeomitemdataGet").size(), 0u);
    }
}

TEST_F(Converters, Refusals) {
    // An arc with radius 0 or with equal start and end angles has no usable direction and is
    // refused. A step of 0 or less is refused once a sampled curve needs it.
    struct Row {
        const char* what;
        kitsim::CurveSpec curve;
        int featureType;
        double step;
        int code;
        const char* text;
    } rows[] = {
        {"not a curve feature", kitsim::CurveSpec::Line({{0, 0, 0}}, {{1, 0, 0}}), PRO_FEAT_PROTRUSION, 1, -1,
         "feature is no curve"},
        {"arc without radius", kitsim::CurveSpec::Arc({{0, 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}, 0, 1, 0), PRO_FEAT_CURVE,
         1, -1, "NULLVEKTOR"},
        {"arc without sweep", kitsim::CurveSpec::Arc({{0, 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}, 1, 1, 2), PRO_FEAT_CURVE, 1,
         -1, "NULLVEKTOR"},
        {"sampled curve, step 0", kitsim::CurveSpec::Polyline(PRO_ENT_CMP_CRV, {{{0, 0, 0}}, {{1, 0, 0}}}),
         PRO_FEAT_CURVE, 0, -1, "zorvtk::CurveElementsGet"},
        {"sampled curve, negative step", kitsim::CurveSpec::Polyline(PRO_ENT_SPLINE, {{{0, 0, 0}}, {{1, 0, 0}}}),
         PRO_FEAT_IMPORT, -2, -1, "zorvtk::CurveElementsGet"},
    };
    for (const Row& r : rows) {
        kitsim::FeatureSpec desc;
        desc.type = r.featureType;
        // Each row gets a feature of its own, so a refused curve cannot disturb the next row or
        // the fixture's curve_, which the last check needs free of sampled curves.
        const int f = kitsim::AddFeature(part_, desc);
        kitsim::AddCurve(part_, f, r.curve);
        EXPECT_THROW_CODE_TEXT(zorvtk::CurveElementsGet((ProFeature{PRO_FEATURE, f, part_}), false, r.step),
                               zorvtk::Error, r.code, r.text);
    }
    // A step of 0 is no matter while no sampled curve comes.
    Add(kitsim::CurveSpec::Line({{0, 0, 0}}, {{1, 0, 0}}));
    EXPECT_EQ(zorvtk::CurveElementsGet(Feature(), false, 0).size(), 1u);
}

TEST_F(Converters, KitFailuresEndTheConversion) {
    // A line and a spline together reach all the calls named below: the line needs its data read
    // and released, the spline its length and points.
    Add(kitsim::CurveSpec::Line({{0, 0, 0}}, {{1, 0, 0}}));
    Add(kitsim::CurveSpec::Polyline(PRO_ENT_SPLINE, {{{0, 0, 0}}, {{4, 0, 0}}}));
    for (const char* call : {"ProFeatureTypeGet", "ProGeomitemToCurve", "ProCurveTypeGet", "ProGeomitemdataGet",
                             "ProCurveLengthEval", "ProCurveXyzdataEval", "ProGeomitemdataFree"}) {
        // The last argument says which call of that name fails, counted from now.
        // ProGeomitemdataFree stands last in the list because the data it leaves behind would be
        // counted in later rounds.
        kitsim::FailCall(call, PRO_TK_GENERAL_ERROR, 1);
        EXPECT_THROW_CODE_TEXT(zorvtk::CurveElementsGet(Feature(), false, 1.0), zorvtk::Error,
                               PRO_TK_GENERAL_ERROR, "");
        // The data whose release failed stays live; nothing else does.
        EXPECT_EQ(kitsim::LiveAllocations(), std::string(call) == "ProGeomitemdataFree" ? 1 : 0) << call;
    }
    // Clears the data left by the failed release before the fixture is torn down.
    kitsim::Reset();
}

TEST_F(Converters, Edges) {
    ProSurface s = kitsim::AddSurface(part_, PRO_SRF_PLANE);
    ProContour c = kitsim::AddContour(s);
    std::vector<ProEdge> edges{
        kitsim::AddCurveEdge(c, kitsim::CurveSpec::Line({{0, 0, 0}}, {{1, 0, 0}})),
        kitsim::AddCurveEdge(c, kitsim::CurveSpec::Arc({{0, 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}, 0, kPi / 2, 1)),
        kitsim::AddCurveEdge(c, kitsim::CurveSpec::Polyline(PRO_ENT_SPLINE, {{{0, 1, 0}}, {{0, 0, 0}}})),
    };
    // The spline is 1 long, so a step of 0.4 gives 3 pieces; with the line and the arc that makes
    // 5.
    const CurveElementList list = zorvtk::EdgeCurveElementsGet(edges, true, 0.4);
    ASSERT_EQ(list.size(), 5u);
    auto it = std::next(list.begin());
    ExpectNear(it->normal, Point(0, 0, 1), "edge arc normal as for curves");
    ExpectNear(list.back().end, Point(0, 0, 0), "last piece");
    // The refusal names the function that was called, so edge and feature conversions can be told
    // apart in a message.
    EXPECT_THROW_CODE_TEXT(zorvtk::EdgeCurveElementsGet(edges, true, 0), zorvtk::Error, -1,
                           "zorvtk::EdgeCurveElementsGet");
    // The second read belongs to the arc, so the failure comes after the line has been converted.
    kitsim::FailCall("ProEdgedataGet", PRO_TK_BAD_CONTEXT, 2);
    EXPECT_THROW_CODE_TEXT(zorvtk::EdgeCurveElementsGet(edges, true, 1), zorvtk::Error, PRO_TK_BAD_CONTEXT, "");
    // The release of edge data is not tested.
    kitsim::FailCall("ProGeomitemdataFree", PRO_TK_GENERAL_ERROR, 1);
    // Differs from CurveElementsGet, where a failed release is thrown: here all three segments are
    // still delivered. A step of 1 gives the spline a single piece.
    EXPECT_EQ(zorvtk::EdgeCurveElementsGet(edges, true, 1).size(), 3u);
    kitsim::Reset();   // the data whose release failed
}

kitsim::SketchDef SketchLine(double x0, double y0, double x1, double y1) {
    // Zeroes the whole entity first, so members not set here hold no chance values.
    kitsim::SketchDef e{};
    e.type = PRO_2D_LINE;
    e.line.end1[0] = x0;
    e.line.end1[1] = y0;
    e.line.end2[0] = x1;
    e.line.end2[1] = y1;
    return e;
}

TEST_F(Converters, SectionEntities) {
    // Each of the first three rows is a sketch axis in model coordinates and the last row is the
    // origin: sketch x is (1,0,0), sketch y is (0,0,1), and the origin is (5,6,7).
    const double location[4][4] = {{1, 0, 0, 0}, {0, 0, 1, 0}, {0, -1, 0, 0}, {5, 6, 7, 1}};
    ProSection sec = kitsim::AddSection(part_, location);
    kitsim::AddSectionEntity(sec, SketchLine(0, 0, 1, 1));
    kitsim::AddSectionEntity(sec, SketchLine(9, 9, 9, 8), true);   // a projection
    kitsim::SketchDef arc{};
    arc.type = PRO_2D_ARC;
    arc.arc.center[0] = 1;
    arc.arc.center[1] = 2;
    arc.arc.radius = 1;
    arc.arc.start_angle = 0;
    arc.arc.end_angle = kPi / 2;
    kitsim::AddSectionEntity(sec, arc);
    kitsim::SketchDef centre = SketchLine(0, 0, 0, 1);
    // Keeps the end points of a line and changes only the type, so it must be the type that makes
    // the converter skip it.
    centre.type = PRO_2D_CENTER_LINE;
    kitsim::AddSectionEntity(sec, centre);

    CurveElementList list{Line(7, 7, 8, 8)};
    // The segments come back in sketch coordinates; the location is not applied. The arc about
    // (1,2) with radius 1 thus starts at (2,2) and ends at (1,3).
    zorvtk::SectionCurveElementsGet(sec, list, true);
    ASSERT_EQ(list.size(), 3u) << "appended; the projection and the centre line skipped";
    const CurveElement& a = list.back();
    EXPECT_FALSE(a.isLine);
    ExpectNear(a.start, Point(2, 2, 0), "arc start");
    ExpectNear(a.end, Point(1, 3, 0), "arc end");
    ExpectNear(a.normal, Point(0, 0, 1), "section arcs turn about +z");
    EXPECT_TRUE(a.flag);

    const zorvtk::Matrix m = zorvtk::SectionLocationGet(sec);
    // zorvtk::Matrix holds the transpose of the kit's array: the origin moves from the last row to
    // the last column, so location[3][0] = 5 is found at m[0][3], and location[1][2] at m[2][1].
    EXPECT_EQ(m.m[0][3], 5);
    EXPECT_EQ(m.m[2][3], 7);
    EXPECT_EQ(m.m[2][1], 1) << "sketch y is the model's z";

    // An entity the section does not find is skipped; a failing id list,
    // projection test or any other failing entity read is thrown and the
    // list stays.
    kitsim::FailCall("ProSectionEntityGet", PRO_TK_E_NOT_FOUND, 1);
    CurveElementList skipped;
    zorvtk::SectionCurveElementsGet(sec, skipped, false);
    // The line was the entity not found, so the arc is what remains.
    EXPECT_EQ(skipped.size(), 1u);
    for (const char* call : {"ProSectionEntityIdsGet", "ProSectionEntityIsProjection", "ProSectionEntityGet"}) {
        for (KitStatus st : {PRO_TK_GENERAL_ERROR, PRO_TK_BAD_INPUTS, PRO_TK_COMM_ERROR}) {
            kitsim::FailCall(call, st, 1);
            // A fresh list with one segment for each of the nine combinations; it must come out
            // unchanged, so callers can go on using their list after an error.
            CurveElementList kept{Line(1, 1, 2, 2)};
            EXPECT_THROW_CODE_TEXT(zorvtk::SectionCurveElementsGet(sec, kept, false), zorvtk::Error, st, "");
            EXPECT_EQ(kept.size(), 1u) << call;
        }
    }
    // The line has already been read when the arc fails, yet the list still holds just the arc
    // from the earlier call. Segments must not reach the caller's list before the whole section
    // has been read.
    kitsim::FailCall("ProSectionEntityGet", PRO_TK_GENERAL_ERROR, 2);   // the arc, after the line
    EXPECT_THROW_CODE_TEXT(zorvtk::SectionCurveElementsGet(sec, skipped, false), zorvtk::Error,
                           PRO_TK_GENERAL_ERROR, "");
    EXPECT_EQ(skipped.size(), 1u) << "nothing appended from a listing that failed half-way";
    kitsim::FailCall("ProSectionLocationGet", PRO_TK_BAD_INPUTS, 1);
    EXPECT_THROW_CODE_TEXT(zorvtk::SectionLocationGet(sec), zorvtk::Error, PRO_TK_BAD_INPUTS, "");
}

TEST_F(Converters, ModelFilesKeepCurveShapes) {
    // The falling angles, 0.25 down to -2, must come back as given; swapping them or bringing them
    // into 0 to 2 pi would change the arc's sense or its text.
    const int arc = Add(kitsim::CurveSpec::Arc({{1, 2, 3}}, {{0, 1, 0}}, {{0, 0, 1}}, 0.25, -2, 4));
    // The 1e-17 would turn into 0 if the file stored a fixed number of decimals.
    const int spline = Add(kitsim::CurveSpec::Polyline(PRO_ENT_SPLINE, {{{0, 0, 0}}, {{1, 0, 0}}, {{1, 1e-17, 5}}}));
    namespace fs = std::filesystem;
    const fs::path folder = testsupport::OwnTempFolder("plov2p_test_curve");
    kitsim::SetWorkingFolder(1, folder.wstring());
    ASSERT_EQ(ProMdlSave(part_), PRO_TK_NO_ERROR);
    // Erasing drops the model from the session, so the load below has to read the file and cannot
    // hand back the model in memory.
    ASSERT_EQ(ProMdlErase(part_), PRO_TK_NO_ERROR);
    ProMdl loaded = nullptr;
    // Asks for the model in lower case although it was created as TOOL.
    ASSERT_EQ(ProMdlLoad(L"tool", PRO_MDL_PART, 0, &loaded), PRO_TK_NO_ERROR);
    fs::remove_all(folder);
    // The ids from before the save still find the curves, so the file keeps ids as well as shapes.
    const kitsim::CurveSpec a = kitsim::CurveOf(loaded, arc);
    EXPECT_EQ(a.type, PRO_ENT_ARC);
    EXPECT_EQ(a.origin, (kitsim::Xyz3{{1, 2, 3}}));
    EXPECT_EQ(a.vector2, (kitsim::Xyz3{{0, 0, 1}}));
    EXPECT_EQ(a.startAngle, 0.25);
    EXPECT_EQ(a.endAngle, -2);
    EXPECT_EQ(a.radius, 4);
    const kitsim::CurveSpec s = kitsim::CurveOf(loaded, spline);
    ASSERT_EQ(s.points.size(), 3u);
    EXPECT_EQ(s.points[2], (kitsim::Xyz3{{1, 1e-17, 5}}));
}

}  // namespace
