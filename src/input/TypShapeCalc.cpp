/*
 * Gives each shape a mass from density rho and its dimensions, which are read by identifier with
 * Dim, and an inertia about the axis of rotation at distance a. Every Compute returns the pair
 * {mass, inertia}. The inertia is m times the squared radius of gyration about the shape's own
 * axis, plus m * a^2. Sq and kPi are local helpers, and THollowCylinder alone overrides ShownMass.
 */
#include "input/TypShapeCalc.h"

#include <cmath>
#include <numbers>

namespace kdv {

namespace {
constexpr double kPi = std::numbers::pi;
double Sq(double x)
{
    return x * x;
}
}  // namespace

TShapeComponent::TMassInertia THollowCylinder::Compute(double rho, double a) const
{
    const double l = Dim("TRl"), d = Dim("TRd"), di = Dim("TRdi");
    // Example: l = 1, d = 0.2, di = 0.1, rho = 7850 gives m = 7850 * pi * 0.03 / 4 ≈ 185 kg; with
    // a = 0 the inertia is m * 0.05 / 8 ≈ 1.16 kg m^2.
    const double m = rho * kPi * l * (Sq(d) - Sq(di)) / 4.0;
    return {m, m * ((Sq(d) + Sq(di)) / 8.0 + Sq(a))};
}

double THollowCylinder::ShownMass(double m) const
{
    // Only the displayed mass drops the sign; the negative m from Compute still enters the
    // inertia.
    return std::fabs(m);
}

TShapeComponent::TMassInertia TCylinder::Compute(double rho, double a) const
{
    const double l = Dim("TRl"), d = Dim("TRd");
    const double m = rho * kPi * l * Sq(d) / 4.0;
    return {m, m * (Sq(d) / 8.0 + Sq(a))};
}

TShapeComponent::TMassInertia TCylinderAcross::Compute(double rho, double a) const
{
    const double l = Dim("TRl"), d = Dim("TRd");
    const double m = rho * kPi * l * Sq(d) / 4.0;
    // Turning about a diameter through the centre: l^2 / 12 comes from the length and d^2 / 16, a
    // quarter of the radius squared, from the cross-section.
    return {m, m * (Sq(l) / 12.0 + Sq(d) / 16.0 + Sq(a))};
}

TShapeComponent::TMassInertia TSphere::Compute(double rho, double a) const
{
    const double d = Dim("TRd");
    // 4 * pi * d^3 / 24 is the sphere volume pi * d^3 / 6, and d^2 / 10 equals two fifths of the
    // radius squared.
    const double m = rho * 4.0 * kPi * d * Sq(d) / 24.0;
    return {m, m * (Sq(d) / 10.0 + Sq(a))};
}

TShapeComponent::TMassInertia THemisphere::Compute(double rho, double a) const
{
    const double d = Dim("TRd");
    // Half the sphere's mass; the d^2 / 10 term matches the sphere's because the symmetry axis
    // divides the hemisphere like the whole sphere.
    const double m = d * Sq(d) * (rho * 4.0 * kPi) / 48.0;
    return {m, m * (Sq(d) / 10.0 + Sq(a))};
}

TShapeComponent::TMassInertia TCone::Compute(double rho, double a) const
{
    const double l = Dim("TRl"), d1 = Dim("TRd1"), d2 = Dim("TRd2");
    const double m = rho * kPi * l * (Sq(d1) + d1 * d2 + Sq(d2)) / 12.0;
    // Radius-of-gyration term of a truncated cone, (d2^5 - d1^5) * 0.075 /
    // (d2^3 - d1^3). Both differences share the factor (d2 - d1); dividing it out
    // first keeps the term exact for ends that differ by little, where the plain
    // quotient would be lost to cancellation. Equal ends give the cylinder's d^2/8.
    double h = Sq(d1) / 8.0;
    if (d2 != d1) {
        const double numerator = Sq(Sq(d2)) + Sq(d2) * d2 * d1 + Sq(d2) * Sq(d1) + d2 * Sq(d1) * d1 + Sq(Sq(d1));
        const double denominator = Sq(d2) + d2 * d1 + Sq(d1);
        if (denominator != 0.0)
            h = numerator * 0.075 / denominator;
    }
    return {m, m * (h + Sq(a))};
}

TShapeComponent::TMassInertia TTorus::Compute(double rho, double a) const
{
    const double d1 = Dim("TRd1"), d2 = Dim("TRd2");
    // d1 - d2 is the diameter of the ring's centre circle, giving the volume pi^2 * (d1 - d2) *
    // d2^2 / 4; the inertia uses the centre-circle radius squared plus three quarters of the
    // section radius squared.
    const double m = rho * Sq(kPi) * Sq(d2) * (d1 - d2) / 4.0;
    return {m, m * ((Sq(d1 - d2) + Sq(d2) * 3.0 / 4.0) / 4.0 + Sq(a))};
}

TShapeComponent::TMassInertia TCuboid::Compute(double rho, double a) const
{
    const double l = Dim("TRl"), b = Dim("TRb"), h = Dim("TRh");
    const double m = rho * l * h * b;
    // l lies along the axis and does not enter the radius of gyration; only the cross-section b x
    // h does.
    return {m, m * ((Sq(h) + Sq(b)) / 12.0 + Sq(a))};
}

TShapeComponent::TMassInertia TPyramid::Compute(double rho, double a) const
{
    const double l = Dim("TRl"), b = Dim("TRb"), h = Dim("TRh");
    const double m = rho * l * h * b / 3.0;
    // A third of the enclosing cuboid's mass, with the cross-section term over 20 instead of 12.
    return {m, m * ((Sq(h) + Sq(b)) / 20.0 + Sq(a))};
}

TShapeComponent::TMassInertia TArbitraryShape::Compute(double, double a) const
{
    const double m = Dim("TRm");
    // rho is unused: the mass is given directly, and the given own inertia only gets the
    // parallel-axis term added.
    return {m, Sq(a) * m + Dim("TRJ")};
}

}  // namespace kdv
