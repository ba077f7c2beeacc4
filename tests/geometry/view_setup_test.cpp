/*
 * Checks the view vectors written by SetView and SetFreeView, and the light direction, against
 * tabulated figures and closed formulas. The SetView tests go from finished vectors to the
 * intermediate steps (angle reduction, reduced normal, intercepts) and then to angles where the
 * construction breaks down. Those last tests mark the axes beforehand and look at what was written
 * before the fault, so they also fix the order in which SetView writes its results. The free view
 * is then checked at such angles too, and against SetView where both work.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "base/extended_math.h"
#include "geometry/free_view.h"
#include "geometry/view_construction.h"
#include "geometry/view_setup.h"
#include "tests/fault_probe.h"

namespace {

// The figures below are given to six decimals.
constexpr double SixDecimals = 5e-7;

void ExpectNear(TPoint3D actual, TPoint3D expected, double tolerance, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what << ".x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what << ".y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what << ".z";
}

// What the view set-up writes.
struct TView {
    TPoint3D ProjCenter, PlaneNormal, AxisU, AxisV;

    // Takes the centre separately so that a test can receive it in a variable of its own; the
    // shorter overload below writes it to ProjCenter.
    void Set(double alfa, double beta, double dist, TPoint3D& center)
    {
        SetView(alfa, beta, dist, center, PlaneNormal, AxisU, AxisV);
    }
    void Set(double alfa, double beta, double dist) { Set(alfa, beta, dist, ProjCenter); }
};

// Input angles in degrees and the vectors expected for them at distance 7.
struct TViewCase {
    double Alfa, Beta;
    TPoint3D Center, Normal, U, V;
};

TEST(SetView, AxesFollowTheReducedAngleAndAreTurnedBack)
{
    // The normal is (cos Alfa cos Beta, sin Alfa cos Beta, sin Beta) and the centre is 7 times it:
    // for 20 and 30 the height is 7 * 0.5 = 3.5.
    const TViewCase cases[] = {
        {20,
         30,
         {5.696584, 2.073387, 3.5},
         {0.813798, 0.296198, 0.5},
         {-0.342020, 0.939693, 0},
         {-0.469846, -0.171010, 0.866025}},
        {100,
         30,
         {-1.052686, 5.970080, 3.5},
         {-0.150384, 0.852869, 0.5},
         {-0.984808, -0.173648, 0},
         {0.086824, -0.492404, 0.866025}},
        {200,
         30,
         {-5.696584, -2.073387, 3.5},
         {-0.813798, -0.296198, 0.5},
         {0.342020, -0.939693, 0},
         {0.469846, 0.171010, 0.866025}},
        {300, 30, {3.031089, -5.25, 3.5}, {0.433013, -0.75, 0.5}, {0.866025, 0.5, 0}, {-0.25, 0.433013, 0.866025}},
        {45, 45, {3.5, 3.5, 4.949747}, {0.5, 0.5, 0.707107}, {-0.707107, 0.707107, 0}, {-0.5, -0.5, 0.707107}},
        // Angles are not taken modulo 360: 400 is reduced only to 220 and then mirrored, while the normal is
        // that of 40.
        {400,
         30,
         {4.643898, 3.896693, 3.5},
         {0.663414, 0.556670, 0.5},
         {0.642788, 0.766044, 0},
         {-0.383022, 0.321394, 0.866025}},
        // Negative angles keep the axes of their absolute values while the centre and normal follow the sign.
        {20,
         -30,
         {5.696584, 2.073387, -3.5},
         {0.813798, 0.296198, -0.5},
         {-0.342020, 0.939693, 0},
         {-0.469846, -0.171010, 0.866025}},
        {-20,
         30,
         {5.696584, -2.073387, 3.5},
         {0.813798, -0.296198, 0.5},
         {-0.342020, 0.939693, 0},
         {-0.469846, -0.171010, 0.866025}},
    };
    for (const TViewCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "Alfa " << c.Alfa << ", Beta " << c.Beta);
        TView view;
        TPoint3D center;
        view.Set(c.Alfa, c.Beta, 7, center);
        ExpectNear(center, c.Center, SixDecimals, "Center");
        ExpectNear(view.PlaneNormal, c.Normal, SixDecimals, "PlaneNormal");
        ExpectNear(view.AxisU, c.U, SixDecimals, "AxisU");
        ExpectNear(view.AxisV, c.V, SixDecimals, "AxisV");
        // Exact, not near: the horizontal axis must have no height at all.
        EXPECT_EQ(view.AxisU.z, 0.0);
    }
}

// Follows the construction stage by stage, each fed with the result of the one before, so a
// failure shows which stage went wrong.
TEST(SetView, IntermediateValuesOfTheConstruction)
{
    struct TCase {
        double Alfa, Beta, ReducedAlfa;
        TPoint3D N;
        double InterceptX, InterceptY, InterceptZ, C1, C2, C3, C4;
    };
    // The intercepts are the reciprocals of the normal's coordinates. For Alfa 300, reduced to
    // 120, n.x is -0.433013 and the X intercept 1 / -0.433013 = -2.309401. This n points the
    // opposite way horizontally from the normal SetView finally gives for 300.
    const TCase cases[] = {
        {20, 30, 20, {0.813798, 0.296198, 0.5}, 1.228807, 3.376119, 2, -0.808479, -0.179044, 0.581148, 0.955127},
        {300, 30, 120, {-0.433013, 0.75, 0.5}, -2.309401, 1.333333, 2, -0.277350, -0.654654, 0.901388, 0.661438},
        {45, 45, 45, {0.5, 0.5, 0.707107}, 2, 2, 1.414214, -0.577350, -0.577350, 0.866025, 0.866025},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "Alfa " << c.Alfa << ", Beta " << c.Beta);
        const double reduced = ReduceHorizontalAngle(c.Alfa);
        EXPECT_EQ(reduced, c.ReducedAlfa);
        const TPoint3D n = ReducedPlaneNormal(reduced, c.Beta);
        ExpectNear(n, c.N, SixDecimals, "n");
        const TInterceptCosines k = InterceptCosines(n);
        EXPECT_NEAR(k.X.x, c.InterceptX, SixDecimals);
        EXPECT_NEAR(k.Y.y, c.InterceptY, SixDecimals);
        EXPECT_NEAR(k.Z.z, c.InterceptZ, SixDecimals);
        EXPECT_NEAR(k.C1, c.C1, SixDecimals);
        EXPECT_NEAR(k.C2, c.C2, SixDecimals);
        EXPECT_NEAR(k.C3, c.C3, SixDecimals);
        EXPECT_NEAR(k.C4, c.C4, SixDecimals);
    }
}

TEST(SetView, HorizontalAngleReduction)
{
    struct TCase {
        double Alfa, Reduced;
    };
    // 90 itself stands, 90.5 and 180 lose 90, 300 and 400 lose 180, and the negative angles pass
    // unchanged. The results are compared exactly.
    for (const TCase& c : {TCase{90, 90}, TCase{90.5, 0.5}, TCase{180, 90}, TCase{300, 120}, TCase{400, 220},
                           TCase{-20, -20}, TCase{-300, -300}})
        EXPECT_EQ(ReduceHorizontalAngle(c.Alfa), c.Reduced) << c.Alfa;
}

// Where the intercept construction degenerates, the axes are those of the closed formulas up to residues of
// about 1e-8, provided the rounding residue under the square roots comes out non-negative, as at Beta 45.
TEST(SetView, QuarterAnglesAtBeta45)
{
    for (double alfa : {90.0, 180.0, 270.0, 360.0}) {
        SCOPED_TRACE(testing::Message() << "Alfa " << alfa);
        TView view;
        view.Set(alfa, 45, 7);
        const long double a = DegToRad(alfa), b = DegToRad(45.0L);
        // The closed formulas the construction should approach. At Alfa 90 they give u = (-1, 0,
        // 0) and v = (0, -0.707107, 0.707107), up to rounding.
        const TPoint3D u{-static_cast<double>(std::sin(a)), static_cast<double>(std::cos(a)), 0};
        const TPoint3D v{static_cast<double>(-std::cos(a) * std::sin(b)),
                         static_cast<double>(-std::sin(a) * std::sin(b)), static_cast<double>(std::cos(b))};
        ExpectNear(view.AxisU, u, 1e-7, "AxisU");
        ExpectNear(view.AxisV, v, 1e-7, "AxisV");
    }
}

// No unit vector has coordinates this large, so a value still in place shows that nothing was
// written there.
constexpr TPoint3D Untouched{11, 12, 13};

TView ViewWithMarkedAxes()
{
    TView view;
    view.AxisU = Untouched;
    view.AxisV = Untouched;
    return view;
}

TEST(SetView, ZeroInterceptDivisorIsADivisionByZeroAfterCentreAndNormal)
{
    struct TCase {
        double Alfa, Beta;
        TPoint3D Center, Normal;
    };
    const double cos30 = std::sqrt(3.0) / 2;
    // Alfa 0 makes the normal's y zero and Beta 0 its z, so an intercept would be 1 / 0.
    const TCase cases[] = {
        {0, 30, {7 * cos30, 0, 3.5}, {cos30, 0, 0.5}},
        {20, 0, {6.577848, 2.394141, 0}, {0.939693, 0.342020, 0}},
        // No bit of an angle of 2^63 radians or more tells one period from the next: its sine and cosine are 0.
        {20, 1e21, {0, 0, 0}, {0, 0, 0}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "Alfa " << c.Alfa << ", Beta " << c.Beta);
        TView view = ViewWithMarkedAxes();
        EXPECT_EQ(FaultOf([&] { view.Set(c.Alfa, c.Beta, 7); }), FloatFaultKind::DivisionByZero);
        // Centre and normal must already be complete when the fault comes, while both axes still
        // hold their marks.
        ExpectNear(view.ProjCenter, c.Center, SixDecimals, "ProjCenter");
        ExpectNear(view.PlaneNormal, c.Normal, SixDecimals, "PlaneNormal");
        ExpectNear(view.AxisU, Untouched, 0, "AxisU");
        ExpectNear(view.AxisV, Untouched, 0, "AxisV");
    }
}

TEST(SetView, NegativeResidueUnderARootIsAnInvalidOperation)
{
    // At Beta 30 the residues 1 - c2^2 (Alfa 90) and 1 - c1^2 (Alfa 360) come out negative.
    TView view = ViewWithMarkedAxes();
    // The fault comes halfway: the x coordinates of both axes are written, and the marks checked
    // below are still there.
    EXPECT_EQ(FaultOf([&] { view.Set(90, 30, 7); }), FloatFaultKind::InvalidOperation);
    EXPECT_NEAR(view.AxisU.x, -1, 1e-15);
    EXPECT_NEAR(view.AxisV.x, 0, 1e-15);
    EXPECT_EQ(view.AxisU.y, Untouched.y);
    EXPECT_EQ(view.AxisV.y, Untouched.y);
    EXPECT_EQ(view.AxisV.z, Untouched.z);

    // Marked afresh, since the first call overwrote part of the axes.
    view = ViewWithMarkedAxes();
    EXPECT_EQ(FaultOf([&] { view.Set(360, 30, 7); }), FloatFaultKind::InvalidOperation);
    ExpectNear(view.AxisU, Untouched, 0, "AxisU");
    // 360 is reduced to 180, so x is cos 180 * cos 30 = -0.866025. The normal of 360 itself would
    // have a positive x, so the fault comes before that one is stored.
    ExpectNear(view.PlaneNormal, {-std::sqrt(3.0) / 2, 0, 0.5}, 1e-15, "PlaneNormal of the reduced angle");
}

TEST(SetView, CentreDistanceMayBeZeroOrNegative)
{
    TView view;
    view.Set(20, 30, 0);
    ExpectNear(view.ProjCenter, {0, 0, 0}, 0, "ProjCenter");
    // A negative distance puts the centre on the other side of the origin; the normal depends on
    // the angles alone and keeps its direction.
    view.Set(20, 30, -7);
    ExpectNear(view.ProjCenter, {-5.696584, -2.073387, -3.5}, SixDecimals, "ProjCenter");
    ExpectNear(view.PlaneNormal, {0.813798, 0.296198, 0.5}, SixDecimals, "PlaneNormal");
}

TEST(SetLight, DirectionOfTheLightAngles)
{
    // Same angle convention as the view normal: cos 60 * cos 30 = 0.433013, sin 60 * cos 30 =
    // 0.75, sin 30 = 0.5.
    ExpectNear(LightDirection(60, 30), {0.433013, 0.75, 0.5}, SixDecimals, "LightDir");
    const TPoint3D dir = LightDirection(0, 90);
    EXPECT_NE(dir.x, 0.0); // the residue of cos 90 degrees
    ExpectNear(dir, {0, 0, 1}, 1e-15, "LightDir");
}

} // namespace

namespace {

double DotOf(TPoint3D a, TPoint3D b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Includes Alfa 0 and Beta 0, where SetView divides by zero, and 90 and 360 at Beta 30, where it
// meets a negative root.
TEST(SetFreeView, OrthonormalAxesAtEveryAngle)
{
    for (double alfa : {-30.0, 0.0, 90.0, 180.0, 270.0, 360.0, 400.0}) {
        for (double beta : {-40.0, 0.0, 30.0, 90.0}) {
            SCOPED_TRACE(testing::Message() << "Alfa " << alfa << ", Beta " << beta);
            TPoint3D center, normal, u, v;
            SetFreeView(alfa, beta, 7, center, normal, u, v);
            EXPECT_NEAR(DotOf(normal, u), 0, 1e-15);
            EXPECT_NEAR(DotOf(normal, v), 0, 1e-15);
            EXPECT_NEAR(DotOf(u, v), 0, 1e-15);
            EXPECT_NEAR(DotOf(v, v), 1, 1e-15);
            EXPECT_EQ(u.z, 0.0);
            EXPECT_GE(v.z, -1e-15); // v points up, or along the horizon when looking straight down
            // The eye lies on the normal, at the distance.
            EXPECT_NEAR(DotOf(center, normal), 7, 1e-14);
        }
    }
}

TEST(SetFreeView, MatchesTheConstructionAtOrdinaryAngles)
{
    // No multiples of 90 here, as the intercept construction degenerates there. Alfa also stays
    // below 360, since at 400 SetView gives mirrored axes.
    for (const auto& [alfa, beta] : {std::pair{20.0, 30.0}, {100.0, 30.0}, {200.0, 45.0}, {300.0, 60.0}}) {
        TView view;
        view.Set(alfa, beta, 7);
        TPoint3D center, normal, u, v;
        SetFreeView(alfa, beta, 7, center, normal, u, v);
        // The centre must agree exactly; the axes and normal may differ by rounding, as they are
        // reached by different routes.
        ExpectNear(center, view.ProjCenter, 0, "ProjCenter");
        ExpectNear(u, view.AxisU, 1e-15, "AxisU");
        ExpectNear(v, view.AxisV, 1e-15, "AxisV");
        ExpectNear(normal, view.PlaneNormal, 1e-15, "PlaneNormal");
    }
}

} // namespace
