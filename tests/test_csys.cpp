// Coordinate systems and interface curves through the toolkit layer,
// against the simulated Creo session: transforms by item, name and
// component path, the listing by pattern, and the import of segments as an
// interface curve feature.
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "plov2p/error.h"
#include "support.h"
#include "zorvtk/csys.h"
#include "zorvtk/errors.h"
#include "zorvtk/intf.h"

namespace {

using zorvtk::CurveElement;
using zorvtk::Point;
using zorvtk::Vector;

// Quarter turns are compared within 1e-12, which these digits resolve with room to spare.
constexpr double kPi = 3.141592653589793;

class Csys : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        // The tolerance belongs to the class and not to an object, so it is set before each test;
        // otherwise a value left by an earlier test could change how points compare.
        Point::ToleranceSet(2.220446049250313e-16);
        testsupport::AttachClient();
        // The model is added to session 1 by number. The result of AttachClient is not kept, so
        // the fixture relies on the attached session having that number.
        part_ = kitsim::AddModel(1, L"TOOL", PRO_MDL_PART);
    }

    int Add(const std::wstring& name, const kitsim::Frame& frame = kitsim::Frame()) {
        kitsim::FeatureSpec desc;
        desc.type = PRO_FEAT_CSYS;
        desc.name = name;
        const int f = kitsim::AddFeature(part_, desc);
        return kitsim::AddCsys(part_, f, frame, name);
    }

    // The id is not looked up here, so a test can also build a record for a coordinate system that
    // does not exist.
    ProGeomitem Item(int id) const { return ProGeomitem{PRO_CSYS, id, part_}; }

    std::vector<std::string> Names(const std::vector<ProGeomitem>& items) const {
        std::vector<std::string> out;
        for (const ProGeomitem& item : items) {
            // Zeroed first, so a failed read gives an empty string; the expectation inside the
            // loop reports the failure without ending it.
            ProName name{};
            EXPECT_EQ(ProModelitemNameGet(&item, name), PRO_TK_NO_ERROR);
            std::string narrow;
            // Each wide character is cut to one byte, which is enough for the plain ASCII names
            // used in these tests.
            for (const wchar_t* c = name; *c; ++c) narrow += static_cast<char>(*c);
            out.push_back(narrow);
        }
        return out;
    }

    ProMdl part_ = nullptr;
};

TEST_F(Csys, TransformsHaveTheAxesAsColumns) {
    kitsim::Frame moved;
    moved.origin = {{10, 20, 30}};
    const int plain = Add(L"CS0", moved);
    kitsim::Frame turned;
    turned.origin = {{1, 2, 3}};
    // The x axis points along the part's y and the y axis along its negative x. The z axis keeps
    // its default, which the check of r.m[2][2] relies on.
    turned.x = {{0, 1, 0}};
    turned.y = {{-1, 0, 0}};
    const int rotated = Add(L"CS1", turned);

    const zorvtk::Matrix m = zorvtk::CsysTransformGet(Item(plain));
    // A frame that is only moved must equal a pure translation, so the expected matrix is built
    // without any rotation.
    zorvtk::Matrix expected;
    expected.TransSet(Vector(10, 20, 30));
    EXPECT_TRUE(m == expected);
    // The wide, the narrow and the std::string overload must all find the same coordinate system
    // by its name.
    for (const zorvtk::Matrix& r : {zorvtk::CsysTransformGet(part_, L"CS1"), zorvtk::CsysTransformGet(part_, "CS1"),
                                    zorvtk::CsysTransformGet(part_, std::string("CS1"))}) {
        EXPECT_EQ(r.m[1][0], 1) << "x axis in column 0";
        EXPECT_EQ(r.m[0][1], -1) << "y axis in column 1";
        EXPECT_EQ(r.m[2][2], 1);
        EXPECT_EQ(r.m[2][3], 3) << "origin in column 3";
    }
    (void)rotated;
    kitsim::ClearJournal();
    (void)zorvtk::CsysTransformGet(Item(plain));
    // The data record is released last, after the matrix has been built from it. An access by item
    // needs no lookup by name.
    EXPECT_EQ(kitsim::CallNames(),
              (std::vector<std::string>{"ProCsysInit", "ProCsysdataGet", "ProMatrixInit", "ProGeomitemdataFree"}));
}

TEST_F(Csys, TransformFailures) {
    const int cs = Add(L"CS0");
    // An unknown id raises its own exception type with an empty text, while an unknown name raises
    // the general error with a message. Both carry code 0, since no kit status is passed on.
    EXPECT_THROW_CODE_TEXT(zorvtk::CsysTransformGet(Item(cs + 100)), zorvtk::csys_not_found, 0, "");
    EXPECT_THROW_CODE_TEXT(zorvtk::CsysTransformGet(part_, L"NONE"), zorvtk::Error, 0,
                           "CsysGetTransform CSYS nicht gefunden");
    kitsim::ClearJournal();
    // A ProName has 32 slots including the terminator, so 32 characters are one too many and must
    // be refused instead of being cut to some other name.
    const std::string name32(32, 'C');
    EXPECT_THROW_CODE_TEXT(zorvtk::CsysTransformGet(part_, name32), zorvtk::Error, PRO_TK_LINE_TOO_LONG,
                           "zorvtk::CsysTransformGet");
    EXPECT_THROW_CODE_TEXT(zorvtk::CsysTransformGet(part_, std::wstring(32, L'C').c_str()), zorvtk::Error,
                           PRO_TK_LINE_TOO_LONG, "zorvtk::CsysTransformGet");
    EXPECT_TRUE(kitsim::CallNames().empty()) << "refused before any request";
    struct Row {
        const char* call;
        KitStatus status;
    } rows[] = {{"ProCsysdataGet", PRO_TK_GENERAL_ERROR},
                {"ProMatrixInit", PRO_TK_BAD_INPUTS},
                {"ProCsysInit", PRO_TK_COMM_ERROR},
                {"ProModelitemByNameInit", PRO_TK_COMM_ERROR}};
    // The access goes by name because the lookup request is made only on that route. A failing
    // ProMatrixInit comes after the data was obtained, so the allocation count shows that it is
    // released on the error path too.
    for (const Row& r : rows) {
        kitsim::FailCall(r.call, r.status, 1);
        EXPECT_THROW_CODE_TEXT(zorvtk::CsysTransformGet(part_, "CS0"), zorvtk::Error, r.status,
                               "zorvtk::CsysTransformGet");
        EXPECT_EQ(kitsim::LiveAllocations(), 0) << r.call;
    }
    // Depth 0 with -1 in slot 0 is a path that stops at its root, whose placement relative to
    // itself is the identity.
    ProAsmcomppath root{part_, {-1}, 0};
    EXPECT_TRUE(zorvtk::CsysTransformGet(root, true).IsIdent());
    kitsim::FailCall("ProAsmcomppathTrfGet", PRO_TK_BAD_INPUTS, 1);
    EXPECT_THROW_CODE_TEXT(zorvtk::CsysTransformGet(root, false), zorvtk::Error, PRO_TK_BAD_INPUTS,
                           "zorvtk::CsysTransformGet");
}

TEST_F(Csys, ListingByPattern) {
    Add(L"CS0");
    Add(L"ACS0");
    Add(L"CS1");
    Add(L"CS");
    using NameList = std::vector<std::string>;
    EXPECT_EQ(Names(zorvtk::SolidCsysList(part_, "CS.*")), (NameList{"CS0", "CS1", "CS"}));
    EXPECT_EQ(Names(zorvtk::SolidCsysList(part_, "CS")), (NameList{"CS"}));
    EXPECT_EQ(Names(zorvtk::SolidCsysList(part_, L"CS.")), (NameList{"CS0", "CS1"}));
    EXPECT_EQ(Names(zorvtk::SolidCsysList(part_, std::wstring(40, L'x').append(L"|ACS0").c_str())),
              (NameList{"ACS0"}))
        << "a wide pattern is taken whole";
    std::string message;
    try {
        std::regex bad("[", std::regex_constants::ECMAScript);
    } catch (const std::regex_error& e) {
        message = e.what();
    }
    EXPECT_THROW_CODE_TEXT(zorvtk::SolidCsysList(part_, "["), zorvtk::Error, 0, message.c_str());
    EXPECT_THROW_CODE_TEXT(zorvtk::SolidCsysList(part_, static_cast<const char*>(nullptr)), zorvtk::Error, 0,
                           "null pattern");
    EXPECT_THROW_CODE_TEXT(zorvtk::SolidCsysList(part_, static_cast<const wchar_t*>(nullptr)), zorvtk::Error, 0,
                           "null pattern");

    // Two requests per coordinate system.
    kitsim::ClearJournal();
    EXPECT_EQ(zorvtk::SolidCsysList(part_, ".*").size(), 4u);
    EXPECT_EQ(kitsim::CallNames().size(), 1u + 2u * 4u);
    // An item that cannot be made, a name that cannot be read and a failing
    // visit are thrown; a system without a name ("not found") is unnamed.
    for (const char* call : {"ProSolidCsysVisit", "ProCsysToGeomitem", "ProModelitemNameGet"}) {
        kitsim::FailCall(call, PRO_TK_GENERAL_ERROR, 1);
        SCOPED_TRACE(call);
        EXPECT_THROW_CODE_TEXT(zorvtk::SolidCsysList(part_, "CS.*"), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
    }
    kitsim::FailCall("ProSolidCsysVisit", PRO_TK_E_NOT_FOUND, 1);
    EXPECT_TRUE(zorvtk::SolidCsysList(part_, ".*").empty());
    kitsim::FailCall("ProModelitemNameGet", PRO_TK_E_NOT_FOUND, 1);
    EXPECT_EQ(zorvtk::SolidCsysList(part_, "CS.*").size(), 2u);
    kitsim::FailCall("ProModelitemNameGet", PRO_TK_E_NOT_FOUND, 1);
    EXPECT_EQ(zorvtk::SolidCsysList(part_, ".*").size(), 4u);
    for (const char* call : {"ProSolidCsysVisit", "ProCsysToGeomitem", "ProModelitemNameGet"}) {
        kitsim::FailCall(call, PRO_TK_COMM_ERROR, 1);
        SCOPED_TRACE(call);
        EXPECT_THROW_CODE_TEXT(zorvtk::SolidCsysList(part_, ".*"), zorvtk::Error, PRO_TK_COMM_ERROR, "");
    }
}

// ------------------------------------------------------- interface curves

CurveElement Arc(Point start, Point end, Point centre, Vector normal) {
    // The line flag is left at its default, which the importer treats as an arc; the tests with
    // lines set it themselves.
    CurveElement e;
    e.start = start;
    e.end = end;
    e.centre = centre;
    e.normal = normal;
    return e;
}

class IntfCurves : public Csys {
protected:
    void SetUp() override {
        Csys::SetUp();
        csysId_ = Add(L"PLACE");
        // The import takes a coordinate system handle, not an id. PLACE has the default frame, so
        // in tests that use it the imported coordinates equal the given ones.
        ASSERT_EQ(ProCsysInit(part_, csysId_, &csys_), PRO_TK_NO_ERROR);
    }

    // The geometry of the imported feature's curves.
    std::vector<kitsim::CurveSpec> Imported(const ProFeature& f) const {
        // Finds the feature by its id in the part and collects the curves among its items. The
        // list stays empty if the part has no such feature.
        std::vector<kitsim::CurveSpec> out;
        for (const kitsim::FeatureState& s : kitsim::Features(part_))
            if (s.id == f.id)
                for (int item : s.items) out.push_back(kitsim::CurveOf(part_, item));
        return out;
    }

    int csysId_ = 0;
    ProCsys csys_ = nullptr;
};

TEST_F(IntfCurves, ArcsTakeTheirSenseFromTheNormal) {
    struct Row {
        const char* what;
        Point end;
        Vector normal;
        // The expected second axis of the arc, which is the normal crossed with the direction from
        // centre to start: (0, 0, 1) x (1, 0, 0) = (0, 1, 0).
        double q[3];
        // The signed angle from the first axis towards the second. For the end (0, 10, 0) about -z
        // the second axis is (0, -1, 0), so the angle is -kPi / 2: sin(-kPi / 2) * (0, -1, 0) =
        // (0, 1, 0).
        double endAngle;
    } rows[] = {
        {"quarter about +z", Point(0, 10, 0), Vector(0, 0, 1), {0, 1, 0}, kPi / 2},
        // About -z the same points are three quarters of a turn: imported as
        // the quarter between them.
        {"three quarters about -z", Point(0, 10, 0), Vector(0, 0, -1), {0, -1, 0}, -kPi / 2},
        {"three quarters about +z", Point(0, -10, 0), Vector(0, 0, 1), {0, 1, 0}, -kPi / 2},
        {"quarter about -z", Point(0, -10, 0), Vector(0, 0, -1), {0, -1, 0}, kPi / 2},
    };
    for (const Row& r : rows) {
        const zorvtk::CurveElementList list{Arc(Point(10, 0, 0), r.end, Point(0, 0, 0), r.normal)};
        const ProFeature f = zorvtk::IntfCurveFeatureCreate(part_, csys_, list);
        const std::vector<kitsim::CurveSpec> got = Imported(f);
        ASSERT_EQ(got.size(), 1u) << r.what;
        EXPECT_EQ(got[0].type, PRO_ENT_ARC);
        EXPECT_NEAR(got[0].radius, 10, 1e-12);
        EXPECT_EQ(got[0].startAngle, 0);
        EXPECT_NEAR(got[0].endAngle, r.endAngle, 1e-12) << r.what;
        // The first axis points from the centre to the start in every row, which is why the start
        // angle is always 0.
        EXPECT_NEAR(got[0].vector1[0], 1, 1e-12);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(got[0].vector2[i], r.q[i], 1e-12) << r.what;
    }
    EXPECT_EQ(kitsim::LiveAllocations(), 0);
}

TEST_F(IntfCurves, LinesAndThePlacement) {
    kitsim::Frame frame;
    frame.origin = {{100, 0, 0}};
    frame.x = {{0, 1, 0}};
    frame.y = {{-1, 0, 0}};
    const int moved = Add(L"MOVED", frame);
    ProCsys at = nullptr;
    ASSERT_EQ(ProCsysInit(part_, moved, &at), PRO_TK_NO_ERROR);
    CurveElement line;
    line.isLine = true;
    line.start = Point(1, 0, 0);
    line.end = Point(1, 2, 0);
    kitsim::ClearJournal();
    const ProFeature f = zorvtk::IntfCurveFeatureCreate(part_, at, {line});
    EXPECT_EQ(kitsim::CallNames(),
              (std::vector<std::string>{"KitIntfDataAlloc", "KitCurveEntityAlloc", "KitCurveGeomCopy",
                                        "KitCurveEntityInit", "KitIntfDataEntityAdd", "KitDataSourceInit",
                                        "ProImportfeatCreate", "KitIntfDataFree", "KitCurveEntityFree"}));
    const std::vector<kitsim::CurveSpec> got = Imported(f);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, PRO_ENT_LINE);
    EXPECT_EQ(got[0].end1, (kitsim::Xyz3{{100, 1, 0}})) << "moved from the coordinate system";
    EXPECT_EQ(got[0].end2, (kitsim::Xyz3{{98, 1, 0}}));
    EXPECT_EQ(kitsim::Features(part_).back().type, PRO_FEAT_IMPORT);
}

TEST_F(IntfCurves, Failures) {
    CurveElement line;
    line.isLine = true;
    line.end = Point(1, 0, 0);
    const zorvtk::CurveElementList one{line};
    // Taken after the set-up, which has already added the feature of PLACE, so only features made
    // by the import change the count.
    const std::size_t features = kitsim::Features(part_).size();
    // The requests are failed one at a time in the order they are made, so each round stops with
    // one more piece already allocated, and each round must release what it holds.
    for (const char* call : {"KitIntfDataAlloc", "KitCurveEntityAlloc", "KitCurveGeomCopy", "KitCurveEntityInit",
                             "KitIntfDataEntityAdd", "KitDataSourceInit", "ProImportfeatCreate"}) {
        kitsim::FailCall(call, PRO_TK_GENERAL_ERROR, 1);
        EXPECT_THROW_CODE_TEXT(zorvtk::IntfCurveFeatureCreate(part_, csys_, one), zorvtk::Error,
                               PRO_TK_GENERAL_ERROR, "");
        EXPECT_EQ(kitsim::LiveAllocations(), 0) << call;
        EXPECT_EQ(kitsim::Features(part_).size(), features) << call << ": nothing made";
    }
    // The release of the data fails after the feature exists.
    kitsim::FailCall("KitIntfDataFree", PRO_TK_BAD_INPUTS, 1);
    EXPECT_THROW_CODE_TEXT(zorvtk::IntfCurveFeatureCreate(part_, csys_, one), zorvtk::Error, PRO_TK_BAD_INPUTS, "");
    // The error is reported although the import succeeded, and the feature is not taken back. A
    // caller that simply tries again would get a second one.
    EXPECT_EQ(kitsim::Features(part_).size(), features + 1);
    kitsim::Reset();
}

TEST_F(IntfCurves, DegenerateArcsAndTheEmptyList) {
    // Start and centre coincide, so there is no direction from which to take the first axis.
    EXPECT_THROW_CODE_TEXT(zorvtk::IntfCurveFeatureCreate(part_, csys_, {Arc(Point(0, 0, 0), Point(1, 0, 0),
                                                                             Point(0, 0, 0), Vector(0, 0, 1))}),
                           zorvtk::Error, -1, "NULLVEKTOR");
    // A zero normal defines no plane for the arc and is reported with a text of its own.
    EXPECT_THROW_CODE_TEXT(zorvtk::IntfCurveFeatureCreate(part_, csys_, {Arc(Point(1, 0, 0), Point(0, 1, 0),
                                                                             Point(0, 0, 0), Vector(0, 0, 0))}),
                           zorvtk::Error, -1, "falscher Projektionsvektor");
    // The normal runs along the start direction, so their cross product is zero and there is no
    // second axis.
    EXPECT_THROW_CODE_TEXT(zorvtk::IntfCurveFeatureCreate(part_, csys_, {Arc(Point(1, 0, 0), Point(-1, 0, 0),
                                                                             Point(0, 0, 0), Vector(1, 0, 0))}),
                           zorvtk::Error, -1, "NULLVEKTOR");
    EXPECT_EQ(kitsim::LiveAllocations(), 0);
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(zorvtk::IntfCurveFeatureCreate(part_, csys_, {}), zorvtk::Error, PRO_TK_GENERAL_ERROR,
                           "");
    // An empty list is not refused beforehand: the import is still requested once, and its status
    // becomes the error.
    EXPECT_EQ(kitsim::CallsOf("ProImportfeatCreate").size(), 1u) << "the import decides";
}

}  // namespace
