// Geometry items of a model through the toolkit layer, against the simulated
// Creo session: surface, contour, edge, quilt and note listings, distances,
// angles and the surface predicates.
#include <cmath>
#include <string>
#include <vector>

#include "plov2p/error.h"
#include "support.h"
#include "zorvtk/geomitems.h"

namespace {

// Written with enough digits to be the double nearest to pi, because AngleBetweenPlanes compares
// opposite normals against it with EXPECT_EQ; a shorter literal would fail those rows.
const double kPi = 3.141592653589793;

// Every test starts from two parts: BLOCK with five surfaces and EMPTY with none. The listings are
// expected to return surfaces in the order SetUp adds them, so moving or inserting an AddSurface
// call changes the expected lists, the query counts of 5 and the nth-call injections below.
class GeomItems : public testsupport::SimTest {
protected:
    // The base set-up runs first, then the client attaches, since AddModel needs the session
    // number that AttachClient returns and AddSurface needs the part.
    void SetUp() override {
        SimTest::SetUp();
        session_ = testsupport::AttachClient();
        part_ = kitsim::AddModel(session_, L"BLOCK", PRO_MDL_PART);
        empty_ = kitsim::AddModel(session_, L"EMPTY", PRO_MDL_PART);
        // The reference plane: through the origin, normal +z. The cylinder after it has the same
        // direction and origin, so a predicate that rejects it can only be doing so for its
        // surface type.
        top_ = kitsim::AddSurface(part_, PRO_SRF_PLANE, {{0, 0, 1}}, {{0, 0, 0}});
        cyl_ = kitsim::AddSurface(part_, PRO_SRF_CYL, {{0, 0, 1}}, {{0, 0, 0}});
        // Parallel to top_ at z = 5. The origin is also shifted by 3 and 4 within the plane, so a
        // point-to-point distance would give about 7.07 where 5 is expected.
        lid_ = kitsim::AddSurface(part_, PRO_SRF_PLANE, {{0, 0, 1}}, {{3, 4, 5}});
        // Points down, with a normal of length 2. A distance formula that skipped normalising
        // would give |-2 * 2| = 4 instead of the expected 2.
        under_ = kitsim::AddSurface(part_, PRO_SRF_PLANE, {{0, 0, -2}}, {{0, 0, 2}});
        // Perpendicular to the four z-directed surfaces; it gives the right angle, the zero
        // distance of planes that meet, and the one match for an x normal.
        side_ = kitsim::AddSurface(part_, PRO_SRF_PLANE, {{1, 0, 0}}, {{7, 0, 0}});
    }

    int session_ = 0;
    ProMdl part_ = nullptr;
    ProMdl empty_ = nullptr;
    ProSurface top_ = nullptr, cyl_ = nullptr, lid_ = nullptr, under_ = nullptr, side_ = nullptr;
};

// Makes a handle from a plain number that the kit never handed out, to show how an unknown handle
// is answered. The result must only be passed on, never dereferenced here.
template <typename T>
T Bogus(std::uintptr_t value) {
    return reinterpret_cast<T>(value);
}

// ------------------------------------------------------------- surfaces ----

TEST_F(GeomItems, SurfacesBySurfaceType) {
    // Vectors are compared element by element, so these lists fix the order of the result as well
    // as its members.
    const std::vector<ProSurface> all{top_, cyl_, lid_, under_, side_};
    const std::vector<ProSurface> planes{top_, lid_, under_, side_};
    // A row with single set goes through the overload taking one int, where -3 means no filter;
    // the others go through the list overload, where -3 matches no surface and gives an empty
    // result. typeQueries is one query for each of the five surfaces when a filter runs, even for
    // an empty type list, and 0 without one.
    struct Case {
        std::vector<int> types;
        bool single;
        std::vector<ProSurface> expected;
        int typeQueries;
    } cases[] = {
        {{-3}, true, all, 0},               // every surface, no filter
        {{34}, true, planes, 5},
        {{36}, true, {cyl_}, 5},
        {{34, -3}, false, planes, 5},       // -3 in a list is a type like any other
        {{36, 34}, false, all, 5},
        {{-3}, false, {}, 5},
        {{}, false, {}, 5},
    };
    for (const Case& c : cases) {
        // Counts and CallsOf(...)[0] are read per row, so the journal must start empty each time.
        kitsim::ClearJournal();
        // A single row passes types[0], so it must hold at least one type.
        const std::vector<ProSurface> found = c.single ? zorvtk::SolidSurfaceList(part_, c.types[0])
                                                       : zorvtk::SolidSurfaceList(part_, c.types);
        EXPECT_EQ(found, c.expected) << c.types.size() << " types, first " << (c.types.empty() ? 0 : c.types[0]);
        EXPECT_EQ(kitsim::CountOf("ProSurfaceTypeGet"), c.typeQueries);
        // An assertion that stops the test, because the next line indexes the first recorded
        // visit.
        ASSERT_EQ(kitsim::CountOf("ProSolidSurfaceVisit"), 1);
        EXPECT_EQ(kitsim::CallsOf("ProSolidSurfaceVisit")[0].args["filter"],
                  c.typeQueries ? "given" : "(null)");
    }
}

// Surface listings turn every failing visit tried here into an empty list. Edge and note listings
// differ: they throw the visit's status, so the two styles must not be merged.
TEST_F(GeomItems, SurfaceListingsNeverThrow) {
    EXPECT_TRUE(zorvtk::SolidSurfaceList(empty_, -3).empty());           // visit answers -4
    EXPECT_TRUE(zorvtk::SolidSurfaceList(Bogus<ProMdl>(0x9), 34).empty());  // -19
    // The injected status is used up by the one call it hits, which is why each failure below is
    // set up again right before its check.
    kitsim::FailCall("ProSolidSurfaceVisit", PRO_TK_GENERAL_ERROR);
    EXPECT_TRUE(zorvtk::SolidSurfaceList(part_, -3).empty());
    // A surface whose type cannot be read is left out.
    kitsim::FailCall("ProSurfaceTypeGet", PRO_TK_COMM_ERROR, 3);
    // The third type query is the one for lid_ (after top_ and cyl_). Only lid_ drops out; under_
    // and side_ are still found, so the visit carries on past an unreadable type.
    EXPECT_EQ(zorvtk::SolidSurfaceList(part_, 34), (std::vector<ProSurface>{top_, under_, side_}));
}

// ------------------------------------------------------------- contours ----

TEST_F(GeomItems, ContoursOfTraversalOneOrAll) {
    // An inner contour sits between two outer ones, so a listing that stopped at the first
    // mismatch would miss the last contour.
    const ProContour outer = kitsim::AddContour(top_, PRO_CONTOUR_OUTER);
    const ProContour hole = kitsim::AddContour(top_, PRO_CONTOUR_INNER);
    const ProContour second = kitsim::AddContour(top_, PRO_CONTOUR_OUTER);

    // With false only outer contours are kept, which takes one traversal query per contour: three
    // queries, two results.
    EXPECT_EQ(zorvtk::SurfaceContourList(top_, false), (std::vector<ProContour>{outer, second}));
    EXPECT_EQ(kitsim::CountOf("ProContourTraversalGet"), 3);
    kitsim::ClearJournal();
    // With true the traversal does not matter, so no filter is handed to the visit and no query is
    // made.
    EXPECT_EQ(zorvtk::SurfaceContourList(top_, true), (std::vector<ProContour>{outer, hole, second}));
    EXPECT_EQ(kitsim::CountOf("ProContourTraversalGet"), 0);
    EXPECT_EQ(kitsim::CallsOf("ProSurfaceContourVisit")[0].args["filter"], "(null)");

    // Nothing thrown: no contours, a failing visit, an unknown surface, a
    // traversal that cannot be read (left out).
    EXPECT_TRUE(zorvtk::SurfaceContourList(cyl_, true).empty());
    kitsim::FailCall("ProSurfaceContourVisit", PRO_TK_GENERAL_ERROR);
    EXPECT_TRUE(zorvtk::SurfaceContourList(top_, true).empty());
    // This goes through the filtering variant, the checks above through the unfiltered one;
    // neither lets a failed visit out as an exception.
    EXPECT_TRUE(zorvtk::SurfaceContourList(Bogus<ProSurface>(0x9), false).empty());
    kitsim::FailCall("ProContourTraversalGet", PRO_TK_GENERAL_ERROR, 1);
    // The failed first query belongs to outer, which is left out. hole is still skipped as an
    // inner contour, so second alone remains.
    EXPECT_EQ(zorvtk::SurfaceContourList(top_, false), (std::vector<ProContour>{second}));
}

// ---------------------------------------------------------------- edges ----

TEST_F(GeomItems, EdgesOfAContourByType) {
    const ProContour contour = kitsim::AddContour(lid_);
    const ProEdge a = kitsim::AddEdge(contour, PRO_EDGE_LINE);
    const ProEdge b = kitsim::AddEdge(contour, PRO_EDGE_ARC);
    const ProEdge c = kitsim::AddEdge(contour, PRO_EDGE_LINE);
    const ProContour bare = kitsim::AddContour(lid_);
    // Type -1 asks for every edge and passes no filter to the visit; any other value is compared
    // with each edge's type. A contour without edges and a type that matches none both give an
    // empty list, although the visit answers with a status other than success.
    struct Case {
        ProContour contour;
        int type;
        std::vector<ProEdge> expected;
    } cases[] = {
        {contour, -1, {a, b, c}},
        {contour, PRO_EDGE_LINE, {a, c}},
        {contour, PRO_EDGE_ARC, {b}},
        {contour, 99, {}},   // nothing taken: -4, no error
        {bare, -1, {}},      // no edges: -4, no error
        {bare, PRO_EDGE_LINE, {}},
    };
    for (const Case& k : cases) {
        // Cleared per row so that index 0 below is the visit made for this row.
        kitsim::ClearJournal();
        EXPECT_EQ(zorvtk::ContourEdgeList(lid_, k.contour, k.type), k.expected) << k.type;
        EXPECT_EQ(kitsim::CallsOf("ProContourEdgeVisit")[0].args["filter"], k.type == -1 ? "(null)" : "given");
    }
    EXPECT_EQ(zorvtk::EdgeTypeGet(b), PRO_EDGE_ARC);
    // A single type query throws the kit's status for an unknown handle, where the surface listing
    // simply returned nothing.
    EXPECT_THROW_CODE_TEXT(zorvtk::EdgeTypeGet(Bogus<ProEdge>(0x9)), zorvtk::Error, PRO_TK_INVALID_PTR, "");
}

// Here a failing visit has to surface as zorvtk::Error with the status unchanged; only the -4 of a
// visit that took nothing counts as an empty result.
TEST_F(GeomItems, EdgeListingThrowsFailingVisitsAndTypeQueries) {
    const ProContour contour = kitsim::AddContour(lid_);
    kitsim::AddEdge(contour, PRO_EDGE_LINE);
    kitsim::AddEdge(contour, PRO_EDGE_ARC);
    // Belongs to top_, yet is passed below together with lid_; the kit refuses the mismatched
    // pair.
    const ProContour elsewhere = kitsim::AddContour(top_);

    // Type -1 keeps the filter and its type queries out of play, so the status thrown can only
    // come from the visit. PRO_TK_USER_ABORT is among them: a visit ending that way must not pass
    // for a normal end.
    for (KitStatus status : {PRO_TK_GENERAL_ERROR, PRO_TK_BAD_INPUTS, PRO_TK_COMM_ERROR, PRO_TK_USER_ABORT}) {
        kitsim::FailCall("ProContourEdgeVisit", status);
        EXPECT_THROW_CODE_TEXT(zorvtk::ContourEdgeList(lid_, contour, -1), zorvtk::Error, status, "");
    }
    // A contour of another surface.
    EXPECT_THROW_CODE_TEXT(zorvtk::ContourEdgeList(lid_, elsewhere, -1), zorvtk::Error, PRO_TK_BAD_INPUTS, "");
    // The type query's error inside the filter is carried across the visit
    // and thrown unchanged; the visit stops at it.
    kitsim::ClearJournal();
    // Hits the query for the first of the contour's two edges. A count of 2 afterwards would mean
    // that the visit went on after the error.
    kitsim::FailCall("ProEdgeTypeGet", PRO_TK_INVALID_PTR, 1);
    EXPECT_THROW_CODE_TEXT(zorvtk::ContourEdgeList(lid_, contour, PRO_EDGE_ARC), zorvtk::Error,
                           PRO_TK_INVALID_PTR, "");
    EXPECT_EQ(kitsim::CountOf("ProEdgeTypeGet"), 1);
    // (the fixture checks that nothing escaped into the kit)
}

// --------------------------------------------------------- quilts, notes ----

TEST_F(GeomItems, Quilts) {
    // Like surfaces, quilts come back in the order added, without a filter, and failures give an
    // empty list; even a null model does.
    const ProQuilt q1 = kitsim::AddQuilt(part_, 4);
    const ProQuilt q2 = kitsim::AddQuilt(part_);
    EXPECT_EQ(zorvtk::SolidQuiltList(part_), (std::vector<ProQuilt>{q1, q2}));
    EXPECT_EQ(kitsim::CallsOf("ProSolidQuiltVisit")[0].args["filter"], "(null)");
    EXPECT_TRUE(zorvtk::SolidQuiltList(empty_).empty());
    kitsim::FailCall("ProSolidQuiltVisit", PRO_TK_GENERAL_ERROR);
    EXPECT_TRUE(zorvtk::SolidQuiltList(part_).empty());
    EXPECT_TRUE(zorvtk::SolidQuiltList(nullptr).empty());
}

// Notes are returned as model items, so type, id and owner must all be filled for a note to be
// usable later. Like edges, notes throw on a failing visit and treat -4 as none.
TEST_F(GeomItems, Notes) {
    const int n1 = kitsim::AddNote(part_);
    const int n2 = kitsim::AddNote(part_);
    const std::vector<ProModelitem> notes = zorvtk::MdlNoteList(part_);
    // Stops the test on a wrong size, since the loop indexes ids, which has two entries, by the
    // position in notes.
    ASSERT_EQ(notes.size(), 2u);
    const int ids[] = {n1, n2};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(notes[i].type, PRO_NOTE);
        EXPECT_EQ(notes[i].id, ids[i]);
        EXPECT_EQ(notes[i].owner, part_);
    }
    EXPECT_TRUE(zorvtk::MdlNoteList(empty_).empty());   // visit answers -4
    for (KitStatus status : {PRO_TK_GENERAL_ERROR, PRO_TK_COMM_ERROR, PRO_TK_USER_ABORT}) {
        kitsim::FailCall("ProMdlNoteVisit", status);
        EXPECT_THROW_CODE_TEXT(zorvtk::MdlNoteList(part_), zorvtk::Error, status, "");
    }
    EXPECT_THROW_CODE_TEXT(zorvtk::MdlNoteList(Bogus<ProMdl>(0x9)), zorvtk::Error, PRO_TK_INVALID_PTR, "");
}

// ------------------------------------------------------------- distance ----

TEST_F(GeomItems, DistanceBetweenSurfaces) {
    // Expected values follow from the fixture: lid_ lies at z = 5 and under_ at z = 2 above top_
    // at z = 0, while side_ (x = 7) crosses z = 0 and so has distance 0. Swapping the arguments
    // must not change the result.
    struct Case {
        ProSurface a, b;
        double distance;
    } cases[] = {
        {top_, lid_, 5.0},     // parallel, same orientation
        {lid_, top_, 5.0},
        {top_, under_, 2.0},   // parallel, opposite orientation
        {top_, side_, 0.0},    // they meet
        {top_, top_, 0.0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(zorvtk::SurfaceDistanceEval(part_, c.a, c.b), c.distance);

    kitsim::ClearJournal();
    // The value is dropped on purpose; this call only fills the journal for the order check below.
    zorvtk::SurfaceDistanceEval(part_, top_, lid_);
    // Both surfaces are converted before anything is allocated, and both selections are allocated
    // before either is filled. The free counts in DistanceFailuresFreeTheSelections rest on this
    // order.
    const std::vector<std::string> expected{
        "ProSurfaceToGeomitem", "ProSurfaceToGeomitem", "ProSelectionAlloc", "ProSelectionAlloc",
        "ProSelectionSet",      "ProSelectionSet",      "ProGeomitemDistanceEval",
        "ProSelectionFree",     "ProSelectionFree"};
    EXPECT_EQ(kitsim::CallNames(), expected);
    EXPECT_EQ(kitsim::LiveAllocations(), 0);
}

TEST_F(GeomItems, DistanceFailuresFreeTheSelections) {
    // frees follows from how far the call got: 0 while converting surfaces or when the first
    // allocation fails, 1 when the second allocation fails, 2 once both selections exist and
    // filling or measuring fails.
    struct Case {
        const char* fn;
        int nth;
        KitStatus injected;
        KitStatus thrown;
        int frees;
    } cases[] = {
        {"ProSurfaceToGeomitem", 1, PRO_TK_GENERAL_ERROR, PRO_TK_GENERAL_ERROR, 0},
        {"ProSurfaceToGeomitem", 2, PRO_TK_INVALID_PTR, PRO_TK_INVALID_PTR, 0},
        {"ProGeomitemDistanceEval", 1, PRO_TK_GENERAL_ERROR, PRO_TK_GENERAL_ERROR, 2},
        {"ProGeomitemDistanceEval", 1, PRO_TK_COMM_ERROR, PRO_TK_COMM_ERROR, 2},
        // A selection that cannot be made or filled is thrown with its own
        // status; what was allocated is freed.
        {"ProSelectionAlloc", 1, PRO_TK_OUT_OF_MEMORY, PRO_TK_OUT_OF_MEMORY, 0},
        {"ProSelectionAlloc", 2, PRO_TK_OUT_OF_MEMORY, PRO_TK_OUT_OF_MEMORY, 1},
        {"ProSelectionSet", 1, PRO_TK_GENERAL_ERROR, PRO_TK_GENERAL_ERROR, 2},
        {"ProSelectionSet", 2, PRO_TK_COMM_ERROR, PRO_TK_COMM_ERROR, 2},
    };
    for (const Case& c : cases) {
        kitsim::ClearJournal();
        // nth counts from this point on, so calls made by earlier rows do not shift it.
        kitsim::FailCall(c.fn, c.injected, c.nth);
        EXPECT_THROW_CODE_TEXT(zorvtk::SurfaceDistanceEval(part_, top_, lid_), zorvtk::Error, c.thrown, "");
        EXPECT_EQ(kitsim::CountOf("ProSelectionFree"), c.frees) << c.fn;
        EXPECT_EQ(kitsim::LiveAllocations(), 0) << c.fn;
    }
    // Only planes are measured by the stand-in.
    EXPECT_THROW_CODE_TEXT(zorvtk::SurfaceDistanceEval(part_, top_, cyl_), zorvtk::Error,
                           PRO_TK_NOT_IMPLEMENTED, "");
    // A surface of another model.
    EXPECT_THROW_CODE_TEXT(zorvtk::SurfaceDistanceEval(empty_, top_, lid_), zorvtk::Error,
                           PRO_TK_BAD_INPUTS, "");
    // Covers the two refusals just above as well: they too must leave no selection behind.
    EXPECT_EQ(kitsim::LiveAllocations(), 0);
}

// ---------------------------------------------------------------- angle ----

TEST_F(GeomItems, AngleBetweenPlanes) {
    // Normals whose unit dot product rounds past 1 or -1 still give exactly 0
    // and pi.
    const ProSurface slant = kitsim::AddSurface(part_, PRO_SRF_PLANE, {{1, 1, 1}});
    // The same direction as slant at three times the length, so the angle comes out as 0 only if
    // length is divided out. Where rounding pushes the cosine above 1, std::acos would return NaN
    // unless the value is held within [-1, 1].
    const ProSurface slant3 = kitsim::AddSurface(part_, PRO_SRF_PLANE, {{3, 3, 3}});
    const ProSurface back = kitsim::AddSurface(part_, PRO_SRF_PLANE, {{-3, -3, -3}});
    struct Case {
        ProSurface a, b;
        double angle;
    } cases[] = {
        {top_, lid_, 0.0},  {top_, under_, kPi}, {top_, side_, kPi / 2},
        {slant, slant3, 0.0}, {slant3, slant, 0.0}, {slant, back, kPi}, {slant, slant, 0.0},
    };
    for (const Case& c : cases) {
        // The model is null here and part_ further down; the angle depends on the two surfaces
        // alone.
        const double angle = zorvtk::PlaneAngleEval(nullptr, c.a, c.b);
        // The same expression as in the table, so the exact comparison picks the right-angle row
        // reliably. That row allows a tiny tolerance; 0 and pi must be hit exactly.
        if (c.angle == kPi / 2) {
            EXPECT_NEAR(angle, c.angle, 1e-15);
        } else {
            EXPECT_EQ(angle, c.angle);   // exact, never NaN
        }
    }
    kitsim::ClearJournal();
    zorvtk::PlaneAngleEval(part_, top_, side_);
    // The type is checked before any data is fetched, and the first surface's record is freed
    // before the second surface is touched. At most one record is live at a time, so a failure on
    // the second surface has nothing of the first to release.
    const std::vector<std::string> expected{"ProSurfaceTypeGet", "ProSurfacedataGet", "ProPlanedataGet",
                                            "ProGeomitemdataFree", "ProSurfaceTypeGet", "ProSurfacedataGet",
                                            "ProPlanedataGet", "ProGeomitemdataFree"};
    EXPECT_EQ(kitsim::CallNames(), expected);
}

TEST_F(GeomItems, AngleFailuresFreeTheData) {
    // A plane whose normal has no length has no direction either. This is reported with the
    // library's own code -1 and a text, not with a kit status.
    const ProSurface flat = kitsim::AddSurface(part_, PRO_SRF_PLANE, {{0, 0, 0}});
    // A surface that is not a plane is an error with code 0, since no kit call has failed. Rows
    // without fn fail through the surfaces themselves; the others use two good planes and break
    // the nth call of fn.
    struct Case {
        ProSurface a, b;
        const char* fn;   // injected failure, or null
        int nth;
        int code;
        const char* text;
    } cases[] = {
        {cyl_, top_, nullptr, 0, 0, ""},   // first not a plane
        {top_, cyl_, nullptr, 0, 0, ""},   // second not a plane
        {top_, lid_, "ProSurfaceTypeGet", 1, PRO_TK_COMM_ERROR, ""},
        {top_, lid_, "ProSurfaceTypeGet", 2, PRO_TK_INVALID_PTR, ""},
        {top_, lid_, "ProSurfacedataGet", 1, PRO_TK_GENERAL_ERROR, ""},
        {top_, lid_, "ProSurfacedataGet", 2, PRO_TK_OUT_OF_MEMORY, ""},
        {top_, lid_, "ProPlanedataGet", 1, PRO_TK_GENERAL_ERROR, ""},
        {top_, lid_, "ProPlanedataGet", 2, PRO_TK_BAD_INPUTS, ""},
        {flat, top_, nullptr, 0, -1, "NULLVEKTOR"},
        {top_, flat, nullptr, 0, -1, "NULLVEKTOR"},
        {Bogus<ProSurface>(0x9), top_, nullptr, 0, PRO_TK_INVALID_PTR, ""},
    };
    for (const Case& c : cases) {
        if (c.fn) kitsim::FailCall(c.fn, c.code, c.nth);
        EXPECT_THROW_CODE_TEXT(zorvtk::PlaneAngleEval(part_, c.a, c.b), zorvtk::Error, c.code, c.text);
        // Checked after every row, so a leak is reported with the call that caused it and not
        // hidden among later rows.
        EXPECT_EQ(kitsim::LiveAllocations(), 0) << (c.fn ? c.fn : c.text);
    }
}

// ----------------------------------------------------------- predicates ----

TEST_F(GeomItems, SurfacePredicates) {
    // The default-built predicates look for normal +z, and the one with an origin for the point
    // (0, 0, 0): in the table notZAtOrigin is false for top_ alone.
    const zorvtk::PlaneWithNormal facesZ;
    const zorvtk::NotPlaneWithNormal notFacesZ;
    const zorvtk::NotPlaneWithNormalAndOrigin notZAtOrigin;
    const zorvtk::PlaneWithNormal facesX(zorvtk::Vector(1, 0, 0));
    const zorvtk::NotPlaneWithNormalAndOrigin notLid(zorvtk::Vector(0, 0, 1), zorvtk::Point(3, 4, 5));
    // Each row lists what the five predicates answer for one surface. under_ fails facesZ because
    // -z is not +z, side_ passes facesX although its origin is at x = 7, and notLid is true for
    // top_ because the origins differ despite equal normals. An unknown handle counts as no plane
    // and does not throw.
    struct Case {
        ProSurface surface;
        bool facesZ, notFacesZ, notZAtOrigin, facesX, notLid;
    } cases[] = {
        {top_, true, false, false, false, true},
        {lid_, true, false, true, false, false},
        {cyl_, false, true, true, false, true},   // a cylinder is no plane
        {under_, false, true, true, false, true},
        {side_, false, true, true, true, true},
        {Bogus<ProSurface>(0x9), false, true, true, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(facesZ(c.surface), c.facesZ);
        EXPECT_EQ(notFacesZ(c.surface), c.notFacesZ);
        EXPECT_EQ(notZAtOrigin(c.surface), c.notZAtOrigin);
        EXPECT_EQ(facesX(c.surface), c.facesX);
        EXPECT_EQ(notLid(c.surface), c.notLid);
    }
    // Data that cannot be read: no plane with that normal; nothing left live.
    kitsim::FailCall("ProSurfacedataGet", PRO_TK_GENERAL_ERROR);
    EXPECT_FALSE(facesZ(top_));
    kitsim::FailCall("ProSurfacedataGet", PRO_TK_GENERAL_ERROR);
    EXPECT_TRUE(notZAtOrigin(top_));
    // The two failed reads handed out no record, so frees must trail reads by exactly 2. The
    // counts run over the whole test, which is why the journal is not cleared in between.
    EXPECT_EQ(kitsim::CountOf("ProGeomitemdataFree"), kitsim::CountOf("ProSurfacedataGet") - 2);
    kitsim::FailCall("ProPlanedataGet", PRO_TK_GENERAL_ERROR);
    EXPECT_FALSE(facesZ(top_));
    // This time the record was obtained before the plane read failed, so it has to be freed: reads
    // and frees both grow by one and the difference stays 2.
    EXPECT_EQ(kitsim::CountOf("ProGeomitemdataFree"), kitsim::CountOf("ProSurfacedataGet") - 2);
}

// ------------------------------------------------------------ the kit ----

TEST_F(GeomItems, KitChecksHandlesAndOwnsWhatItHandsOut) {
    int type = 0;
    EXPECT_EQ(ProSurfaceTypeGet(nullptr, &type), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(ProSurfaceTypeGet(Bogus<ProSurface>(0x9), &type), PRO_TK_INVALID_PTR);
    EXPECT_EQ(ProContourTraversalGet(Bogus<ProContour>(0x9), &type), PRO_TK_INVALID_PTR);
    // Still the initial value: a refused query leaves its output alone.
    EXPECT_EQ(type, 0);

    ProGeomitemdata* data = nullptr;
    // On success the caller owns the record and must hand it to ProGeomitemdataFree.
    ASSERT_EQ(ProSurfacedataGet(lid_, &data), PRO_TK_NO_ERROR);
    // The record: the item type, the surface data by pointer; the plane's
    // axes and origin from the plane-data read (e3 the normal).
    EXPECT_EQ(data->obj_type, PRO_SURFACE);
    ASSERT_NE(data->data.p_surface_data, nullptr);
    EXPECT_EQ(data->data.p_surface_data->type, PRO_SRF_PLANE);
    ProVector e1 = {}, e2 = {}, e3 = {}, origin = {};
    ASSERT_EQ(ProPlanedataGet(&data->data.p_surface_data->srf_shape, e1, e2, e3, origin), PRO_TK_NO_ERROR);
    EXPECT_EQ(origin[0], 3.0);
    EXPECT_EQ(e3[2], 1.0);
    // e1, e2, e3 at right angles, e1 and e2 of unit length.
    EXPECT_NEAR(e1[0] * e2[0] + e1[1] * e2[1] + e1[2] * e2[2], 0.0, 1e-15);
    // Only the angle to e3 is checked, not its length: e3 is the normal as the surface was given
    // it and need not be a unit vector.
    EXPECT_NEAR(e1[0] * e3[0] + e1[1] * e3[1] + e1[2] * e3[2], 0.0, 1e-15);
    EXPECT_NEAR(e1[0] * e1[0] + e1[1] * e1[1] + e1[2] * e1[2], 1.0, 1e-15);
    EXPECT_NEAR(e2[0] * e2[0] + e2[1] * e2[1] + e2[2] * e2[2], 1.0, 1e-15);
    EXPECT_EQ(ProPlanedataGet(nullptr, e1, e2, e3, origin), PRO_TK_BAD_INPUTS);
    // The one live allocation is the geometry record; reading the plane out of it allocates
    // nothing more.
    EXPECT_EQ(kitsim::LiveAllocations(), 1);
    EXPECT_EQ(KitBlockFree(data), PRO_TK_BAD_INPUTS);   // not a block of that kind
    // The free sets data to null, so a second pointer is needed to try freeing the same record
    // again.
    ProGeomitemdata* copy = data;
    EXPECT_EQ(ProGeomitemdataFree(&data), PRO_TK_NO_ERROR);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(ProGeomitemdataFree(&copy), PRO_TK_BAD_INPUTS);   // already freed

    ProGeomitem item{0, 0, nullptr};
    ASSERT_EQ(ProSurfaceToGeomitem(part_, lid_, &item), PRO_TK_NO_ERROR);
    EXPECT_EQ(item.type, PRO_SURFACE);
    EXPECT_EQ(item.id, kitsim::SurfaceId(lid_));
    ProSelection sel = nullptr;
    ASSERT_EQ(ProSelectionAlloc(nullptr, &item, &sel), PRO_TK_NO_ERROR);
    EXPECT_EQ(kitsim::LiveAllocations(), 1);
    // Keeps the old address for the same reason; after the free it is refused both for freeing and
    // for measuring.
    ProSelection stale = sel;
    EXPECT_EQ(ProSelectionFree(&sel), PRO_TK_NO_ERROR);
    EXPECT_EQ(sel, nullptr);
    EXPECT_EQ(ProSelectionFree(&stale), PRO_TK_BAD_INPUTS);
    // No real distance is negative, so -1 shows that the refused measurements wrote nothing.
    double distance = -1;
    EXPECT_EQ(ProGeomitemDistanceEval(stale, stale, &distance), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(distance, -1);
    // Only planes and points are measured: a note is not.
    const ProModelitem note{PRO_NOTE, kitsim::AddNote(part_), part_};
    ASSERT_EQ(ProSelectionAlloc(nullptr, &note, &sel), PRO_TK_NO_ERROR);
    EXPECT_EQ(ProGeomitemDistanceEval(sel, sel, &distance), PRO_TK_NOT_IMPLEMENTED);
    EXPECT_EQ(ProSelectionSet(sel, nullptr, nullptr), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(ProSelectionFree(&sel), PRO_TK_NO_ERROR);
    EXPECT_EQ(distance, -1);

    // Requests need the session; frees do not.
    ASSERT_EQ(ProSurfacedataGet(lid_, &data), PRO_TK_NO_ERROR);
    // The record above was fetched while the session still answered. Everything that asks the
    // session from here on fails as a lost connection.
    kitsim::SetAnswering(session_, false);
    EXPECT_EQ(ProSurfaceTypeGet(lid_, &type), PRO_TK_COMM_ERROR);
    EXPECT_EQ(ProSelectionAlloc(nullptr, nullptr, &sel), PRO_TK_COMM_ERROR);
    // Frees have to work without a connection; otherwise clean-up after a lost session would leak.
    EXPECT_EQ(ProGeomitemdataFree(&data), PRO_TK_NO_ERROR);
}

}  // namespace
