// Both families of geometry classes: the exported Zorv::Point/Vector/Matrix
// and the toolkit layer's zorvtk::Point/Vector/Matrix. The shared behaviour
// runs as one set of typed tests against both; what only one family has
// follows at the end.
#include <cmath>
#include <limits>
#include <string>

#include "plov2p/geometry.h"
#include "support.h"
#include "zorvtk/geometry.h"

namespace {

// This is 2 to the power -52, the gap between 1.0 and the next larger double. The tolerance test
// near the end expects it as the initial tolerance of both families, so the boundary cases below
// are built around it.
constexpr double kEps = 2.220446049250313e-16;
// The nearest double to a quarter turn, not the exact value: its cosine is about 6e-17 rather than
// 0. Results computed from it are therefore mostly compared with a small margin.
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kPi = 3.141592653589793;

// Describes one family to the typed tests: its types under common names, plus what cannot be
// reached through a type. Toolkit must offer the same names and signatures, or the shared tests
// stop compiling for it.
struct Exported {
    using Point = Zorv::Point;
    using Vector = Zorv::Vector;
    using Matrix = Zorv::Matrix;
    using Error = Zorv::Error;
    // The families differ in whether IsNull allows for the tolerance. Shared tests read this flag
    // to choose the expected answer.
    static constexpr bool kTolerantNull = false;
    // The free function lives in a namespace, which a template cannot take as a parameter, so it
    // is wrapped here for points and for vectors.
    static double Dist(const Point& a, const Vector& d, const Point& p) { return Zorv::DistPointLine(a, d, p); }
    static double Dist(const Point& a, const Vector& d, const Vector& p) { return Zorv::DistPointLine(a, d, p); }
};

struct Toolkit {
    using Point = zorvtk::Point;
    using Vector = zorvtk::Vector;
    using Matrix = zorvtk::Matrix;
    using Error = zorvtk::Error;
    static constexpr bool kTolerantNull = true;
    static double Dist(const Point& a, const Vector& d, const Point& p) { return zorvtk::DistPointLine(a, d, p); }
    static double Dist(const Point& a, const Vector& d, const Vector& p) { return zorvtk::DistPointLine(a, d, p); }
};

// Every test leaves the four process-wide tolerances as it found them.
class ToleranceGuard {
public:
    // The values are read on construction and written back on destruction, so they are restored
    // however a test ends, including an early return from a fatal assertion.
    ToleranceGuard()
        : zp_(Zorv::Point::ToleranceGet()),
          zm_(Zorv::Matrix::ToleranceGet()),
          tp_(zorvtk::Point::ToleranceGet()),
          tm_(zorvtk::Matrix::ToleranceGet()) {}
    ~ToleranceGuard() {
        Zorv::Point::ToleranceSet(zp_);
        Zorv::Matrix::ToleranceSet(zm_);
        zorvtk::Point::ToleranceSet(tp_);
        zorvtk::Matrix::ToleranceSet(tm_);
    }

private:
    double zp_, zm_, tp_, tm_;
};

// Reduces a comparison of all sixteen entries to one number: tests ask for a small upper bound
// after rounding, or for exactly 0.0 where a matrix must be untouched.
template <typename M>
double MaxDiff(const M& a, const M& b) {
    double d = 0.0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) d = std::fmax(d, std::fabs(a.m[i][j] - b.m[i][j]));
    return d;
}

// M appears only in the return type, so callers must name it, as in FromRows<Matrix>(rows). Taking
// the array by reference makes the compiler reject any size other than 4 by 4.
template <typename M>
M FromRows(const double (&rows)[4][4]) {
    return M(rows);
}

// The aliases are reached in the tests through typename TestFixture::, because a typed test's base
// class depends on the family and its names are not found unqualified.
template <typename F>
class GeometryTest : public ::testing::Test {
protected:
    using Point = typename F::Point;
    using Vector = typename F::Vector;
    using Matrix = typename F::Matrix;
    using Error = typename F::Error;

    // The member function sets a matrix in place; returning the result by value lets tests use a
    // rotation directly inside an expression.
    static Matrix RotXYZ(double a, double b, double c) {
        Matrix m;
        m.RotXYZ(a, b, c);
        return m;
    }

    // GoogleTest builds a new fixture object for each test, so the tolerances are saved before and
    // restored after each one.
    ToleranceGuard guard_;
};

using Families = ::testing::Types<Exported, Toolkit>;
// Makes the reports say which family failed instead of giving a number. Any type other than
// Exported is named Toolkit, so a further family would need its own branch here.
class FamilyNames {
public:
    template <typename T>
    static std::string GetName(int) {
        return std::is_same<T, Exported>::value ? "Exported" : "Toolkit";
    }
};
TYPED_TEST_SUITE(GeometryTest, Families, FamilyNames);

TYPED_TEST(GeometryTest, EqualityHoldsAtTheToleranceAndNotPastIt) {
    using Point = typename TestFixture::Point;
    using Vector = typename TestFixture::Vector;
    using Matrix = typename TestFixture::Matrix;
    struct Case {
        double offset;
        bool equal;
    };
    // The tolerance itself still counts as equal and 3e-16, just above 2.22e-16, does not. The
    // negative offset shows that the size of the difference decides, not its sign.
    const Case cases[] = {{0.0, true}, {2e-16, true}, {kEps, true}, {3e-16, false}, {-3e-16, false}};
    for (const Case& c : cases) {
        // One coordinate is moved at a time, so a comparison that skipped an axis would fail here.
        for (int axis = 0; axis < 3; ++axis) {
            double d[3] = {0.0, 0.0, 0.0};
            d[axis] = c.offset;
            EXPECT_EQ(Point() == Point(d), c.equal) << c.offset << " axis " << axis;
            EXPECT_EQ(Point() != Point(d), !c.equal);
            EXPECT_EQ(Vector() == Vector(d), c.equal);
            EXPECT_EQ(Vector() != Vector(d), !c.equal);
        }
        for (int e : {1, 3, 6, 12}) {  // off the diagonal: 1 + 3e-16 would round to 1 + eps
            Matrix a, b;
            // The entry number is split into row and column: 1, 3, 6 and 12 become (0,1), (0,3),
            // (1,2) and (3,0). The translation column and the last row are thus covered as well.
            b.m[e / 4][e % 4] = c.offset;
            EXPECT_EQ(a == b, c.equal) << c.offset << " entry " << e;
            EXPECT_EQ(a != b, !c.equal);
        }
    }
}

TYPED_TEST(GeometryTest, IsNullIsExactForTheHostAndTolerantInTheToolkit) {
    using Vector = typename TestFixture::Vector;
    // 1e-20 and 2e-16 lie below the tolerance but are not zero, so the two families must answer
    // differently. 3e-16 lies above it and is not null for either.
    const bool tolerant = TypeParam::kTolerantNull;
    EXPECT_TRUE(Vector().IsNull());
    EXPECT_EQ(Vector(1e-20, 0, 0).IsNull(), tolerant);
    EXPECT_EQ(Vector(0, -2e-16, 1e-17).IsNull(), tolerant);
    EXPECT_FALSE(Vector(0, 0, 3e-16).IsNull());
    EXPECT_FALSE(Vector(1, 0, 0).IsNull());
}

// The third vector gives the sign. From X to Y is +90 degrees seen along Z; reversing that vector
// or swapping the two operands makes it -90. Its length does not matter, as the (0,0,3) case
// shows.
TYPED_TEST(GeometryTest, AngleSignsParallelsAndFailures) {
    using Vector = typename TestFixture::Vector;
    using Error = typename TestFixture::Error;
    const Vector X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
    struct Case {
        Vector a, b, n;
        double angle;
        const char* error;  // null: no error
    };
    // Parallel and opposite vectors have a null cross product, so they answer 0 or pi whatever the
    // third vector is. With X, Y and X the cross product is Z, which is perpendicular to the third
    // vector and leaves the sign undecided, hence the error.
    const Case cases[] = {
        {X, Y, Z, kHalfPi, nullptr},
        {X, Y, Vector(0, 0, -1), -kHalfPi, nullptr},
        {Y, X, Z, -kHalfPi, nullptr},
        {X, Vector(1, 1, 0), Vector(0, 0, 3), kPi / 4, nullptr},
        {X, Vector(2, 0, 0), Y, 0.0, nullptr},
        {Vector(1, 1, 1), Vector(3, 3, 3), Z, 0.0, nullptr},  // a rounded cosine clamps to 1
        {X, Vector(-1, 0, 0), Z, kPi, nullptr},
        {X, Y, X, 0.0, "falscher Projektionsvektor"},
        {Vector(), Y, Z, 0.0, "NULLVEKTOR"},
        {X, Vector(), Z, 0.0, "NULLVEKTOR"},
        // a x b = (0, 0, 1e-20): null only for the toolkit's tolerant test
        {X, Vector(1, 1e-20, 0), X, 0.0, TypeParam::kTolerantNull ? nullptr : "falscher Projektionsvektor"},
    };
    for (const Case& c : cases) {
        // The failures all come from the same lines, so the trace names the pair of vectors being
        // tested.
        SCOPED_TRACE(::testing::Message() << "(" << c.a.x << "," << c.a.y << "," << c.a.z << ") to ("
                                          << c.b.x << "," << c.b.y << "," << c.b.z << ")");
        if (c.error) {
            EXPECT_THROW_CODE_TEXT(c.a.Angle(c.b, c.n), Error, -1, c.error);
        } else {
            EXPECT_NEAR(c.a.Angle(c.b, c.n), c.angle, 1e-15);
        }
    }
}

TYPED_TEST(GeometryTest, NormScalesToUnitLengthAndRefusesTheNullVector) {
    using Vector = typename TestFixture::Vector;
    using Error = typename TestFixture::Error;
    Vector v(3, 0, 4);
    // Norm works in place and returns the object itself, which is what lets calls be chained. The
    // length is 5, so 3 and 4 become 0.6 and 0.8.
    EXPECT_EQ(&v.Norm(), &v);
    EXPECT_DOUBLE_EQ(v.x, 0.6);
    EXPECT_DOUBLE_EQ(v.y, 0.0);
    EXPECT_DOUBLE_EQ(v.z, 0.8);
    EXPECT_DOUBLE_EQ(v.Length(), 1.0);

    Vector zero;
    EXPECT_THROW_CODE_TEXT(zero.Norm(), Error, -1, "NULLVEKTOR");
    // The refusal comes before any division, so the components are still zero and not NaN.
    EXPECT_TRUE(zero.x == 0.0 && zero.y == 0.0 && zero.z == 0.0);
}

TYPED_TEST(GeometryTest, VectorAndPointArithmetic) {
    using Point = typename TestFixture::Point;
    using Vector = typename TestFixture::Vector;
    using Matrix = typename TestFixture::Matrix;
    const Vector a(1, 2, 3), b(-2, 0.5, 4);
    // Between two vectors * is the dot product, here 11, and % is the cross product, here (6.5,
    // -10, 4.5). With a number, * scales.
    EXPECT_DOUBLE_EQ(a * b, -2 + 1 + 12);
    EXPECT_TRUE((a % b) == Vector(2 * 4 - 3 * 0.5, 3 * -2 - 1 * 4, 1 * 0.5 - 2 * -2));
    EXPECT_TRUE(a * 2.0 == Vector(2, 4, 6));
    Vector n = a;
    // On a vector ! reverses the direction in place and returns the same object; it is not a test
    // for null. The constant a is copied first for that reason.
    EXPECT_EQ(&!n, &n);
    EXPECT_TRUE(n == Vector(-1, -2, -3));

    // A matrix moves a point by rotation and translation, a vector by the
    // rotation alone.
    Matrix m;
    m.RotZ(kHalfPi);
    m.TransAdd(10, 20, 30);
    // The quarter turn takes (1,0,0) to (0,1,0), and adding (10,20,30) gives (10,21,30). The
    // vector below stops at (0,1,0).
    const Point p = Point(1, 0, 0) * m;
    EXPECT_NEAR(p.x, 10, 1e-15);
    EXPECT_NEAR(p.y, 21, 1e-15);
    EXPECT_NEAR(p.z, 30, 1e-15);
    const Vector v = m * Vector(1, 0, 0);
    EXPECT_NEAR(v.x, 0, 1e-15);
    EXPECT_NEAR(v.y, 1, 1e-15);
    EXPECT_NEAR(v.z, 0, 1e-15);
    Point q(1, 0, 0);
    q *= m;
    EXPECT_TRUE(q == p);
    EXPECT_TRUE(Point(1, 1, 1) + a - a == Point(1, 1, 1));

    Vector w;
    // Assigning a point to a vector takes over its coordinates, and the value of the assignment
    // can itself be used as a vector.
    const Vector copy = (w = Point(7, 8, 9));
    EXPECT_TRUE(copy == Vector(7, 8, 9));
    EXPECT_TRUE(w == Vector(7, 8, 9));
}

TYPED_TEST(GeometryTest, IsIdentNeedsEveryDiagonalEntryWithinToleranceOfOne) {
    using Matrix = typename TestFixture::Matrix;
    struct Case {
        int row, col;
        double value;
        bool ident;
    };
    // Each case changes one entry of a new identity matrix. On the diagonal the distance from 1
    // counts, so one step above 1 passes and two steps fail; elsewhere the distance from 0 counts.
    const Case cases[] = {
        {0, 0, 1.0, true},        {1, 1, 1.0 + kEps, true},  {2, 2, 1.0 + 2 * kEps, false},
        {3, 3, 0.5, false},       {0, 0, 0.0, false},        {1, 1, -1.0, false},
        {0, 3, 2e-16, true},      {2, 1, -3e-16, false},     {3, 0, 1.0, false},
    };
    for (const Case& c : cases) {
        Matrix m;
        m.m[c.row][c.col] = c.value;
        EXPECT_EQ(m.IsIdent(), c.ident) << c.row << c.col << " = " << c.value;
    }
    Matrix zero;
    // Init without an argument sets every entry to zero. All entries off the diagonal are then
    // right, so only the diagonal can make the answer false.
    zero.Init();
    EXPECT_FALSE(zero.IsIdent());
}

TYPED_TEST(GeometryTest, RotGetRebuildsRotXYZOverAGrid) {
    using Matrix = typename TestFixture::Matrix;
    // The middle angles stay inside a quarter turn either way, 1.4 against 1.5708, and the outer
    // ones inside a half turn. Within these ranges the three angles are unique, so they can be
    // compared with the input and not just through the rebuilt matrix.
    const double as[] = {-3.0, -1.2, -0.3, 0.0, 0.1, 0.7, 2.5};
    const double bs[] = {-1.4, -0.5, 0.0, 0.2, 1.3};
    for (double a : as)
        for (double b : bs)
            for (double c : as) {
                const Matrix m = TestFixture::RotXYZ(a, b, c);
                // The angles in the grid never reach 9, so an output that RotGet failed to write
                // would show up.
                double ra = 9, rb = 9, rc = 9;
                m.RotGet(&ra, &rb, &rc);
                EXPECT_NEAR(ra, a, 1e-12) << a << " " << b << " " << c;
                EXPECT_NEAR(rb, b, 1e-12) << a << " " << b << " " << c;
                EXPECT_NEAR(rc, c, 1e-12) << a << " " << b << " " << c;
                EXPECT_LT(MaxDiff(TestFixture::RotXYZ(ra, rb, rc), m), 1e-14);
            }
}

TYPED_TEST(GeometryTest, RotGetAnswersTheQuarterTurnsOfYFromItsTable) {
    using Matrix = typename TestFixture::Matrix;
    struct Case {
        double b, c;
    };
    // Listed in the order the table tests them.
    const Case cases[] = {{kHalfPi, 0.0},       {-kHalfPi, 0.0},     {kHalfPi, kPi},
                          {-kHalfPi, kPi},      {-kHalfPi, -kHalfPi}, {kHalfPi, -kHalfPi},
                          {kHalfPi, kHalfPi},   {-kHalfPi, kHalfPi}};
    for (const Case& c : cases) {
        // At a quarter turn about y the first and third angles act about the same line, so they
        // cannot be told apart from the matrix. The first is taken as 0 and the third carries the
        // whole turn.
        const Matrix m = TestFixture::RotXYZ(0.0, c.b, c.c);
        double a = 9, b = 9, rc = 9;
        m.RotGet(&a, &b, &rc);
        EXPECT_EQ(a, 0.0);
        // Compared exactly: the answer has to be the constant itself, not a value computed close
        // to it.
        EXPECT_EQ(b, c.b) << c.b << " " << c.c;
        EXPECT_EQ(rc, c.c) << c.b << " " << c.c;
    }
    Matrix y;
    // A turn made by RotY alone must be recognised like the first case of the table, with b at a
    // quarter turn and c at 0.
    y.RotY(kHalfPi);
    double a = 9, b = 9, c = 9;
    y.RotGet(&a, &b, &c);
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(b, kHalfPi);
    EXPECT_EQ(c, 0.0);

    Matrix ident;
    a = b = c = 9;
    ident.RotGet(&a, &b, &c);
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(b, 0.0);
    EXPECT_EQ(c, 0.0);
}

TYPED_TEST(GeometryTest, InverseOfARigidTransformAndTheSingularRefusal) {
    using Matrix = typename TestFixture::Matrix;
    using Error = typename TestFixture::Error;
    Matrix rigid = TestFixture::RotXYZ(0.4, -1.1, 2.3);
    rigid.TransAdd(1.5, -2, 30);
    Matrix ident;
    // The product is checked from both sides here and for the general matrix below, since rounding
    // can affect them differently.
    EXPECT_LT(MaxDiff(rigid.Inverse() * rigid, ident), 1e-14);
    EXPECT_LT(MaxDiff(rigid * rigid.Inverse(), ident), 1e-14);

    // Needs row exchanges: the first column's largest entry is not on top.
    const double rows[4][4] = {{0, 2, 1, 4}, {3, 0, 2, 1}, {1, 5, 0, 2}, {0, 1, 3, 1}};
    const Matrix general = FromRows<Matrix>(rows);
    // The determinant also confirms that this matrix can be inverted at all. Its top left entry is
    // 0, so elimination without exchanging rows would divide by zero at the first step.
    EXPECT_DOUBLE_EQ(general.Det(), -144.0);
    EXPECT_LT(MaxDiff(general * general.Inverse(), ident), 1e-14);
    EXPECT_LT(MaxDiff(general.Inverse() * general, ident), 1e-14);

    Matrix t;
    t.Trans(1, 2, 3);
    Matrix expected;
    expected.Trans(-1, -2, -3);
    // On a matrix ! inverts the object itself. Undoing a shift by (1,2,3) is a shift by
    // (-1,-2,-3).
    EXPECT_EQ(&!t, &t);  // in place
    EXPECT_TRUE(t == expected);

    Matrix zero;
    zero.Init();
    // The second row is twice the first, which makes the determinant 0 although the matrix is far
    // from empty.
    const double rankTwo[4][4] = {{1, 2, 3, 4}, {2, 4, 6, 8}, {0, 1, 0, 0}, {0, 0, 0, 1}};
    // The loop variable is a copy that may be changed, because ! works in place. After both
    // refused calls it must still match the matrix saved before them.
    for (Matrix singular : {zero, FromRows<Matrix>(rankTwo)}) {
        const Matrix before = singular;
        EXPECT_THROW_CODE_TEXT(singular.Inverse(), Error, -1, "keine inverse MAtrix moeglich");
        EXPECT_THROW_CODE_TEXT(!singular, Error, -1, "keine inverse MAtrix moeglich");
        EXPECT_EQ(MaxDiff(singular, before), 0.0);
    }
}

TYPED_TEST(GeometryTest, DetTransposeAndProducts) {
    using Matrix = typename TestFixture::Matrix;
    const double rows[4][4] = {{2, -1, 0, 3}, {1, 4, 2, 0}, {0, 1, 5, 1}, {3, 0, 1, 2}};
    Matrix a = FromRows<Matrix>(rows);
    EXPECT_DOUBLE_EQ(a.Det(), -86.0);
    Matrix t = a;
    // ~ transposes in place and returns the same object, so the original rows are kept to compare
    // with. Transposing must leave the determinant as it was.
    EXPECT_EQ(&~t, &t);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(t.m[i][j], rows[j][i]);
    EXPECT_DOUBLE_EQ(t.Det(), a.Det());
    // A pure rotation keeps volume and orientation, hence 1.
    EXPECT_DOUBLE_EQ(TestFixture::RotXYZ(0.3, 0.2, 0.1).Det(), 1.0);

    // (A B) p = A (B p), and *= multiplies from the right.
    const Matrix b = TestFixture::RotXYZ(0.3, 0.2, 0.1);
    Matrix ab = a;
    ab *= b;
    EXPECT_EQ(MaxDiff(ab, a * b), 0.0);
    const typename TestFixture::Point p(1, -2, 0.5);
    // The rotation b is applied to the point first and leaves its fourth coordinate at 1, so the
    // unusual last row of a, {3, 0, 1, 2}, does not make the two sides differ.
    const typename TestFixture::Point lhs = (a * b) * p, rhs = a * (b * p);
    EXPECT_NEAR(lhs.x, rhs.x, 1e-13);
    EXPECT_NEAR(lhs.y, rhs.y, 1e-13);
    EXPECT_NEAR(lhs.z, rhs.z, 1e-13);
    Matrix twice = a;
    twice *= 2.0;
    // Scaling covers all sixteen entries, the last row included: 3 becomes 6.
    EXPECT_DOUBLE_EQ(twice.m[3][0], 6.0);
}

// TransAdd and Trans both set the translation, but Trans also resets the rotation part to the
// identity. That is why kept matches rot and reset matches the unit matrix in the loop.
TYPED_TEST(GeometryTest, TransAddReplacesTheTranslationAndKeepsTheRotation) {
    using Matrix = typename TestFixture::Matrix;
    Matrix rot;
    rot.RotZ(0.7);
    Matrix kept = rot;
    kept.TransAdd(1, 2, 3);
    // The result is (4,5,6), not the sum (5,7,9).
    kept.TransAdd(4, 5, 6);  // replaces, does not add
    Matrix reset = rot;
    reset.Trans(4, 5, 6);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(kept.m[i][j], rot.m[i][j]);
            EXPECT_EQ(reset.m[i][j], i == j ? 1.0 : 0.0);
        }
    for (const Matrix& m : {kept, reset}) {
        EXPECT_EQ(m.TransGetX(), 4.0);
        EXPECT_EQ(m.TransGetY(), 5.0);
        EXPECT_EQ(m.TransGetZ(), 6.0);
        EXPECT_TRUE(m.TransGet() == typename TestFixture::Vector(4, 5, 6));
    }
    // RemoveTrans and RemoveRot each undo one half, so kept turns into rot or into reset, the two
    // matrices it was compared with above.
    Matrix cleared = kept;
    cleared.RemoveTrans();
    EXPECT_TRUE(cleared == rot);
    Matrix unrotated = kept;
    unrotated.RemoveRot();
    EXPECT_TRUE(unrotated == reset);
}

TYPED_TEST(GeometryTest, NormalizeClearsTheTranslationAndRefusesAZeroFirstColumn) {
    using Matrix = typename TestFixture::Matrix;
    using Error = typename TestFixture::Error;
    Matrix m = TestFixture::RotXYZ(0.2, 0.4, 0.6);
    Matrix rot = m;
    // Scaling by 3 makes each rotation column three units long, which Normalize has to bring back
    // to 1. It also turns the corner entry into 3, which is why the test sets that one back by
    // hand.
    m *= 3.0;
    m.TransAdd(1, 2, 3);
    EXPECT_EQ(&m.Normalize(), &m);
    m.m[3][3] = 1.0;  // row 3 is not part of the normalisation
    EXPECT_LT(MaxDiff(m, rot), 1e-15);

    // The first column is zero in its top three rows and has no direction to scale. The refusal
    // must leave the matrix as it was, its translation (1,2,3) included.
    const double rows[4][4] = {{0, 1, 0, 1}, {0, 0, 1, 2}, {0, 1, 0, 3}, {0, 0, 0, 1}};
    Matrix bad = FromRows<Matrix>(rows);
    EXPECT_THROW_CODE_TEXT(bad.Normalize(), Error, -1, "NULLVEKTOR");
    EXPECT_EQ(MaxDiff(bad, FromRows<Matrix>(rows)), 0.0);
}

TYPED_TEST(GeometryTest, DistPointLineForPointsAndVectors) {
    using Point = typename TestFixture::Point;
    using Vector = typename TestFixture::Vector;
    using Error = typename TestFixture::Error;
    const Point a(1, 1, 0);
    // The line runs through a along the given direction, whose length has no influence. From a to
    // the point is (3,4,9); without the part along z, (3,4) remains, so the distance is 5.
    EXPECT_DOUBLE_EQ(TypeParam::Dist(a, Vector(0, 0, 5), Point(4, 5, 9)), 5.0);
    // The point (-7,1,0) lies on the line itself, on the side opposite to the direction, so the
    // line is taken as endless both ways.
    EXPECT_DOUBLE_EQ(TypeParam::Dist(a, Vector(2, 0, 0), Vector(-7, 1, 0)), 0.0);
    EXPECT_THROW_CODE_TEXT(TypeParam::Dist(a, Vector(), Point(1, 2, 3)), Error, -1, "NULLVEKTOR");
    EXPECT_THROW_CODE_TEXT(TypeParam::Dist(a, Vector(), Vector(1, 2, 3)), Error, -1, "NULLVEKTOR");
}

TYPED_TEST(GeometryTest, ArraysCopyInitialiseAndANullArrayIsRefused) {
    using Point = typename TestFixture::Point;
    using Vector = typename TestFixture::Vector;
    using Matrix = typename TestFixture::Matrix;
    using Error = typename TestFixture::Error;
    const double xyz[3] = {1, 2, 3};
    const double rows[4][4] = {{1, 0, 0, 4}, {0, 1, 0, 5}, {0, 0, 1, 6}, {0, 0, 0, 1}};
    // Host code copy-initialises from arrays.
    const Point p = xyz;
    const Vector v = xyz;
    const Matrix m = rows;
    EXPECT_EQ(p, Point(1, 2, 3));
    EXPECT_EQ(v, Vector(1, 2, 3));
    // The translation is read from the last column of the rows, which fixes how the array is laid
    // out.
    EXPECT_EQ(m.TransGet(), Vector(4, 5, 6));

    // Typed null pointers select the array constructor and the array forms of Set and Init, as a
    // host's own pointer would.
    const double* noXyz = nullptr;
    const double(*noRows)[4] = nullptr;
    // Braces are used because Point(noXyz) standing alone as a statement would declare a variable
    // called noXyz instead of building a point.
    EXPECT_THROW_CODE_TEXT(Point{noXyz}, Error, -1, "NULLVEKTOR");
    EXPECT_THROW_CODE_TEXT(Vector{noXyz}, Error, -1, "NULLVEKTOR");
    EXPECT_THROW_CODE_TEXT(Matrix{noRows}, Error, -1, "NULLVEKTOR");
    // The array forms of Set and Init refuse it too and change nothing.
    Point q(7, 8, 9);
    Vector w(7, 8, 9);
    Matrix n = m;
    EXPECT_THROW_CODE_TEXT(q.Set(noXyz), Error, -1, "NULLVEKTOR");
    EXPECT_THROW_CODE_TEXT(w.Set(noXyz), Error, -1, "NULLVEKTOR");
    EXPECT_THROW_CODE_TEXT(n.Init(noRows), Error, -1, "NULLVEKTOR");
    EXPECT_EQ(q, Point(7, 8, 9));
    EXPECT_EQ(w, Vector(7, 8, 9));
    EXPECT_EQ(n, m);
}

// --- Separate families ---------------------------------------------------------

TEST(GeometryFamilies, TolerancesAreSeparate) {
    // These plain tests have no fixture class, so the guard is a local object. It is needed
    // because the tolerances set below are shared by the whole process.
    ToleranceGuard guard;
    // The initial values can be checked here only because the other tests put back what they
    // changed.
    EXPECT_EQ(Zorv::Point::ToleranceGet(), kEps);
    EXPECT_EQ(Zorv::Matrix::ToleranceGet(), kEps);
    EXPECT_EQ(zorvtk::Point::ToleranceGet(), kEps);
    EXPECT_EQ(zorvtk::Matrix::ToleranceGet(), kEps);

    // As a chain function leaves it: 0.005 apart is equal in the toolkit only.
    zorvtk::Point::ToleranceSet(0.01);
    EXPECT_EQ(zorvtk::Vector::ToleranceGet(), 0.01);  // one value for Point and Vector
    EXPECT_TRUE(zorvtk::Point(0, 0, 0) == zorvtk::Point(0.005, 0, 0));
    EXPECT_TRUE(zorvtk::Vector(0.005, 0, 0).IsNull());
    EXPECT_FALSE(Zorv::Point(0, 0, 0) == Zorv::Point(0.005, 0, 0));
    zorvtk::Matrix shifted;
    shifted.m[0][1] = 0.005;
    EXPECT_FALSE(shifted == zorvtk::Matrix());  // the matrix tolerance is its own

    // Now the other way round: the exported matrix tolerance is widened, while the exported point
    // tolerance and the toolkit's matrix tolerance must stay as they were.
    Zorv::Matrix::ToleranceSet(0.01);
    Zorv::Matrix zshifted;
    zshifted.m[0][1] = 0.005;
    EXPECT_TRUE(zshifted == Zorv::Matrix());
    EXPECT_TRUE(zshifted.IsIdent());
    EXPECT_FALSE(Zorv::Point(0, 0, 0) == Zorv::Point(0.005, 0, 0));
    EXPECT_EQ(zorvtk::Matrix::ToleranceGet(), kEps);
}

TEST(GeometryFamilies, EachFamilyThrowsItsOwnError) {
    // The flags make the test fail also when nothing is thrown. They are set only if the error
    // carries the code -1.
    bool exportedCaught = false, toolkitCaught = false;
    try {
        Zorv::Vector().Norm();
    } catch (const zorvtk::Error&) {
        ADD_FAILURE() << "the exported family threw the toolkit's error";
    } catch (const Zorv::Error& e) {
        exportedCaught = e.code == -1;
    }
    try {
        zorvtk::Vector().Norm();
    } catch (const Zorv::Error&) {
        ADD_FAILURE() << "the toolkit family threw the exported error";
    } catch (const zorvtk::Error& e) {
        toolkitCaught = e.code == -1;
    }
    EXPECT_TRUE(exportedCaught);
    EXPECT_TRUE(toolkitCaught);
}

TEST(ExportedMatrix, Get4X4ProEIsTheKitLayout) {
    Zorv::Matrix m;
    m.RotZ(0.5);
    m.TransAdd(1, 2, 3);
    double kit[4][4], stored[4][4];
    // The two getters differ by a transposition. Get4X4 returns the entries as stored, with the
    // translation in the last column; Get4X4ProE puts it in the last row, so (1,2,3) appears in
    // kit[3].
    m.Get4X4ProE(kit);
    m.Get4X4(stored);
    EXPECT_EQ(kit[3][0], 1.0);
    EXPECT_EQ(kit[3][1], 2.0);
    EXPECT_EQ(kit[3][2], 3.0);
    EXPECT_EQ(kit[0][3], 0.0);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(kit[i][j], m.m[j][i]);
            EXPECT_EQ(stored[i][j], m.m[i][j]);
        }
    // The stored form can be given back to the constructor and yields the same matrix.
    EXPECT_EQ(MaxDiff(Zorv::Matrix(stored), m), 0.0);
    // A null array is refused as the constructors refuse one.
    double(*none)[4] = nullptr;
    EXPECT_THROW_CODE_TEXT(m.Get4X4(none), Zorv::Error, -1, "NULLVEKTOR");
    EXPECT_THROW_CODE_TEXT(m.Get4X4ProE(none), Zorv::Error, -1, "NULLVEKTOR");
}

// --- Toolkit only ----------------------------------------------------------------

TEST(ToolkitVector, LessComparesComponentByComponentBeyondTheTolerance) {
    ToleranceGuard guard;
    // 0.5 is exact in binary, so 1.5 - 1 hits the tolerance precisely and the boundary cases are
    // not blurred by rounding.
    zorvtk::Point::ToleranceSet(0.5);
    using V = zorvtk::Vector;
    struct Case {
        V a, b;
        bool less;
    };
    const Case cases[] = {
        {V(0, 0, 0), V(0.4, -0.4, 0.4), false},  // all within the tolerance
        {V(0, 0, 0), V(1, 0, 0), true},
        {V(1, 0, 0), V(0, 0, 0), false},
        {V(0, 5, 5), V(1, 0, 0), true},           // x decides
        {V(0, 0, 0), V(0.25, 1, 0), true},        // x within: y decides
        {V(0.25, 1, 0), V(0, 0, 0), false},
        {V(0, 0, 0), V(0, 0.25, 1), true},        // z decides
        {V(0, 0, 1), V(0, 0.25, 0), false},
        {V(0, 0, 0.25), V(0.25, 0.25, 1), true},
        // Exactly at the tolerance both orders answer true: not a strict
        // weak ordering.
        {V(1.5, 1, 0), V(1, 0, 0), true},
        {V(1, 0, 0), V(1.5, 1, 0), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.a < c.b, c.less) << "(" << c.a.x << "," << c.a.y << "," << c.a.z << ") < (" << c.b.x
                                     << "," << c.b.y << "," << c.b.z << ")";
}

TEST(ToolkitVector, RotateUsesTheAxisAsGiven) {
    zorvtk::Vector v(1, 0, 0);
    EXPECT_EQ(&v.Rotate(zorvtk::Vector(0, 0, 1), kHalfPi), &v);
    EXPECT_NEAR(v.x, 0, 1e-15);
    EXPECT_NEAR(v.y, 1, 1e-15);
    EXPECT_NEAR(v.z, 0, 1e-15);
    zorvtk::Vector w(1, 0, 0);
    // The axis has length 2, so the vector is doubled as it turns and ends at y = 2. Callers who
    // want a pure rotation must pass a unit axis.
    w.Rotate(zorvtk::Vector(0, 0, 2), kHalfPi);  // not normalised: scales too
    EXPECT_NEAR(w.y, 2, 1e-15);

    const double triple[3] = {4, 5, 6};
    zorvtk::Vector fromMemory(triple);
    EXPECT_TRUE(fromMemory == zorvtk::Vector(4, 5, 6));
    // Set returns the vector, so it can be compared at once.
    EXPECT_TRUE(zorvtk::Vector().Set(triple) == fromMemory);
}

TEST(ToolkitMatrix, RotAxisMatchesRotZAndRotate) {
    for (double a : {-2.0, 0.0, 0.3, kHalfPi, 3.0}) {
        zorvtk::Matrix axis, z;
        axis.TransAdd(9, 9, 9);  // replaced with the rest
        axis.RotAxis(zorvtk::Vector(0, 0, 1), a);
        z.RotZ(a);
        EXPECT_LT(MaxDiff(axis, z), 1e-16) << a;
    }
    zorvtk::Vector u(1, 2, 2);
    // (1,2,2) has length 3 and becomes (1/3, 2/3, 2/3). This step is needed because Rotate takes
    // its axis as given; with a unit axis the matrix and Rotate must agree.
    u.Norm();
    zorvtk::Matrix r;
    r.RotAxis(u, 0.8);
    zorvtk::Vector p(0.3, -1, 4);
    const zorvtk::Vector byMatrix = r * p;
    p.Rotate(u, 0.8);
    EXPECT_TRUE(byMatrix == p);
    EXPECT_NEAR(r.Det(), 1.0, 1e-15);
    EXPECT_TRUE((r * u) == u);  // the axis stays where it is
}

// NormalizeRot and Normalize both bring the rotation columns to length 1; the first keeps the
// translation and the second clears it. Both start from copies of the same matrix to show just
// that.
TEST(ToolkitMatrix, NormalizeRotKeepsTheTranslationAndTransSetReplacesIt) {
    zorvtk::Matrix m;
    m.RotX(0.5);
    m *= 2.0;
    m.m[3][3] = 1.0;
    // Set after the scaling, so the translation is still (1,2,3) and not doubled.
    m.TransSet(zorvtk::Vector(1, 2, 3));
    zorvtk::Matrix rot;
    rot.RotX(0.5);
    zorvtk::Matrix n = m;
    n.NormalizeRot();
    zorvtk::Matrix expected = rot;
    expected.TransSet(zorvtk::Vector(1, 2, 3));
    EXPECT_LT(MaxDiff(n, expected), 1e-15);
    zorvtk::Matrix cleared = m;
    cleared.Normalize();
    EXPECT_LT(MaxDiff(cleared, rot), 1e-15);

    zorvtk::Matrix bad;
    // Zeroing this entry of an identity matrix leaves the first column without a direction, and
    // the refusal must not touch the translation either.
    bad.m[0][0] = 0.0;
    bad.TransSet(zorvtk::Vector(1, 2, 3));
    const zorvtk::Matrix before = bad;
    EXPECT_THROW_CODE_TEXT(bad.NormalizeRot(), zorvtk::Error, -1, "NULLVEKTOR");
    EXPECT_EQ(MaxDiff(bad, before), 0.0);
}

// The angles of AnglesGet rebuild a rotation whose third column is along z
// as RotZ(a) RotY(b) RotZ(c).
zorvtk::Matrix RebuildZYZ(double a, double b, double c) {
    zorvtk::Matrix za, yb, zc;
    za.RotZ(a);
    yb.RotY(b);
    zc.RotZ(c);
    // The rightmost factor acts first: the turn by c about z, then b about y, then a about z.
    // Changing the order would break each comparison that uses this function.
    return za * yb * zc;
}

TEST(ToolkitMatrix, AnglesGetOfARotationAboutZAlone) {
    // When the third column points along +z, b is 0 and only the sum of a and c is fixed by the
    // matrix. The whole turn is expected in a, with c at 0, and a half turn must come back as +pi.
    for (double g : {0.3, -1.2, kHalfPi, 2.5, -kPi + 0.1, kPi}) {
        zorvtk::Matrix m;
        m.RotZ(g);
        double a = 9, b = 9, c = 9;
        m.AnglesGet(&a, &b, &c);
        EXPECT_FALSE(std::isnan(a) || std::isnan(b) || std::isnan(c)) << g;
        EXPECT_NEAR(a, g, 1e-15) << g;
        EXPECT_EQ(b, 0.0) << g;
        EXPECT_EQ(c, 0.0) << g;
        EXPECT_LT(MaxDiff(RebuildZYZ(a, b, c), m), 1e-15) << g;

        // Turned over: the third column along -z.
        zorvtk::Matrix over;
        over.RotX(kPi);
        over = m * over;
        over.AnglesGet(&a, &b, &c);
        // Half a turn either way gives the same orientation, so the sign of b is left open and the
        // rebuilt matrix decides.
        EXPECT_NEAR(std::fabs(b), kPi, 1e-15) << g;
        EXPECT_LT(MaxDiff(RebuildZYZ(a, b, c), over), 1e-15) << g;
    }
    // RotX(kPi) leaves a sine of about 1e-16 in the matrix, so its third column is only nearly
    // opposite to z. This one is exactly opposite and takes the other path.
    const double flip[4][4] = {{1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, -1, 0}, {0, 0, 0, 1}};
    const zorvtk::Matrix exact(flip);  // w x Z exactly null
    double a, b, c;
    exact.AnglesGet(&a, &b, &c);
    EXPECT_LT(MaxDiff(RebuildZYZ(a, b, c), exact), 1e-15);
}

TEST(ToolkitMatrix, AnglesGetDoesNotHangOnThePointTolerance) {
    zorvtk::Matrix z, x;
    z.RotZ(0.7);
    // The tilt of 0.005 lies below the point tolerance of 0.01 set further down. A tolerant test
    // for null would then take the third column to be along z and give different angles.
    x.RotX(0.005);
    const zorvtk::Matrix m = z * x;   // tilted just off z
    double a0, b0, c0, a1, b1, c1;
    m.AnglesGet(&a0, &b0, &c0);
    const double initial = zorvtk::Point::ToleranceGet();
    zorvtk::Point::ToleranceSet(0.01);   // as a chain function leaves it
    m.AnglesGet(&a1, &b1, &c1);
    // Restored before the results are compared, so later tests see the initial tolerance even if
    // an expectation fails.
    zorvtk::Point::ToleranceSet(initial);
    EXPECT_NEAR(a1, a0, 1e-12);
    EXPECT_NEAR(b1, b0, 1e-12);
    EXPECT_NEAR(c1, c0, 1e-12);
}

TEST(ToolkitMatrix, AnglesGetOfOtherOrientations) {
    zorvtk::Matrix ident;
    double a = 9, b = 9, c = 9;
    ident.AnglesGet(&a, &b, &c);
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(b, 0.0);
    EXPECT_EQ(c, 0.0);

    // Turns about x or y alone go through the general steps.
    for (double t : {0.3, -0.8}) {
        zorvtk::Matrix x, y;
        x.RotX(t);
        y.RotY(t);
        for (const zorvtk::Matrix& m : {x, y}) {
            m.AnglesGet(&a, &b, &c);
            // Checked through the rebuilt matrix, because different sets of angles can describe
            // the same orientation.
            EXPECT_LT(MaxDiff(RebuildZYZ(a, b, c), m), 1e-15) << t;
        }
    }

    // Errors of Angle pass to the caller; the outputs read 0.
    zorvtk::Matrix zero;
    zero.Init();
    a = b = c = 9;
    EXPECT_THROW_CODE_TEXT(zero.AnglesGet(&a, &b, &c), zorvtk::Error, -1, "NULLVEKTOR");
    // The outputs were 9 each, so a sum of 0 shows that they were cleared before the error left
    // AnglesGet.
    EXPECT_EQ(a + b + c, 0.0);
}

TEST(ToolkitFree, PointLessZAndSwapDoubles) {
    EXPECT_TRUE(zorvtk::PointLessZ(zorvtk::Point(9, 9, 1), zorvtk::Point(0, 0, 2)));
    // Only z is compared: the larger x and y play no part, and equal heights are not less.
    EXPECT_FALSE(zorvtk::PointLessZ(zorvtk::Point(0, 0, 2), zorvtk::Point(9, 9, 2)));
    double p = 1.5, q = -2.0;
    zorvtk::SwapDoubles(&p, &q);
    EXPECT_EQ(p, -2.0);
    EXPECT_EQ(q, 1.5);
    // Swapping a value with itself must keep it, and a null pointer in the call below makes the
    // swap do nothing.
    zorvtk::SwapDoubles(&p, &p);
    EXPECT_EQ(p, -2.0);
    zorvtk::SwapDoubles(&p, nullptr);
    EXPECT_EQ(p, -2.0);
}

}  // namespace
