// Mass and inertia of the ten shapes, the field layout the calculator dialog
// relies on, and what a shape takes over from its predecessor.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "input/TypShapeCalc.h"
#include "model/TypComposite.h"
#include "support/PermissiveAttributeSource.h"

namespace kdv::test {
namespace {

constexpr double kPi = std::numbers::pi;

// Sets a field by ID. The ASSERTs stop only this helper, not the calling test, and they report the
// ID that failed.
void Set(TKDVComponent& component, const char* id, double value)
{
    const int position = component.IndexOfField(id);
    ASSERT_GE(position, 0) << id;
    ASSERT_TRUE(component.SetNumber(position, value)) << id;
}

struct Case {
    const char* name;
    std::function<std::unique_ptr<TShapeComponent>()> make;
    std::vector<std::pair<const char*, double>> values;  // dimensions, "TRrho", "TRa"
    double m;                                           // shown mass
    // Expected inertia, in which the offset a adds m·a²; for example, a cylinder off the axis with
    // a = 0.2 gains 0.04·m.
    double J;
};

// Gives each case a factory, so every run starts from a freshly built shape of type S.
template <class S>
std::function<std::unique_ptr<TShapeComponent>()> Make()
{
    return [] { return std::make_unique<S>(); };
}

class ShapeCalcTest : public ::testing::Test {
protected:
    ScopedPermissiveAttributes attrs;
};

TEST_F(ShapeCalcTest, MassAndInertiaOfEachShape)
{
    // rho·π·l·d²/4 with d = 0.05, so d² = 0.0025.
    const double mCyl = 7850 * kPi * 0.1 * 0.0025 / 4;
    // d = 0.02 and di = 0.04 give d² - di² = -0.0012, so mHollow is about -0.2545. The case below
    // expects -mHollow as its mass together with a negative inertia.
    const double mHollow = 2700 * kPi * 0.1 * (0.02 * 0.02 - 0.04 * 0.04) / 4;  // inner beyond outer
    // Frustum volume π·l·(d1² + d1·d2 + d2²)/12 with d1 = 0.04 and d2 = 0.08.
    const double mCone = 1000 * kPi * 0.1 * (0.0016 + 0.0032 + 0.0064) / 12;
    // In diameters, the frustum factor 3/10·(R⁵ - r⁵)/(R³ - r³) becomes 0.075·(d2⁵ - d1⁵)/(d2³ -
    // d1³), since 3/10 · 1/4 = 0.075.
    const double hCone = (std::pow(0.08, 5) - std::pow(0.04, 5)) * 0.075 / (std::pow(0.08, 3) - std::pow(0.04, 3));
    // A ring diameter of d2 = 0.02 gives 0.0004 and a centre diameter of d1 - d2 = 0.18, so the
    // volume is π²·d2²·(d1 - d2)/4.
    const double mTorus = 1000 * kPi * kPi * 0.0004 * 0.18 / 4;
    // π·d³/6 written as 4π·d³/24, with d = 0.1.
    const double mSphere = 7850 * 4 * kPi * 0.001 / 24;
    // l·b·h = 0.3·0.1·0.2 at a density of 2000.
    const double mCuboid = 2000 * 0.3 * 0.1 * 0.2;
    // Inertia factors per shape: d²/8 for a cylinder, l²/12 + d²/16 across, d²/10 for sphere and
    // hemisphere, (b² + h²)/12 for a cuboid and (b² + h²)/20 for a pyramid. The arbitrary body
    // adds m·a² = 3·0.01 to its given 0.01. A cone with equal ends must fall back to the cylinder.
    const Case cases[] = {
        {"cylinder", Make<TCylinder>(), {{"TRl", 0.1}, {"TRd", 0.05}, {"TRrho", 7850}, {"TRa", 0}},
         mCyl, mCyl * 0.0025 / 8},
        {"cylinder off the axis", Make<TCylinder>(), {{"TRl", 0.1}, {"TRd", 0.05}, {"TRrho", 7850}, {"TRa", 0.2}},
         mCyl, mCyl * (0.0025 / 8 + 0.04)},
        {"cylinder across", Make<TCylinderAcross>(), {{"TRl", 0.1}, {"TRd", 0.05}, {"TRrho", 7850}, {"TRa", 0}},
         mCyl, mCyl * (0.01 / 12 + 0.0025 / 16)},
        {"hollow cylinder, inner diameter beyond the outer", Make<THollowCylinder>(),
         {{"TRl", 0.1}, {"TRd", 0.02}, {"TRdi", 0.04}, {"TRrho", 2700}, {"TRa", 0}},
         -mHollow, mHollow * (0.0004 + 0.0016) / 8},
        {"sphere", Make<TSphere>(), {{"TRd", 0.1}, {"TRrho", 7850}, {"TRa", 0.5}},
         mSphere, mSphere * (0.01 / 10 + 0.25)},
        {"hemisphere", Make<THemisphere>(), {{"TRd", 0.1}, {"TRrho", 7850}, {"TRa", 0}},
         mSphere / 2, mSphere / 2 * 0.01 / 10},
        {"cone", Make<TCone>(), {{"TRl", 0.1}, {"TRd1", 0.04}, {"TRd2", 0.08}, {"TRrho", 1000}, {"TRa", 0}},
         mCone, mCone * hCone},
        {"cone with equal ends is a cylinder", Make<TCone>(),
         {{"TRl", 0.1}, {"TRd1", 0.05}, {"TRd2", 0.05}, {"TRrho", 7850}, {"TRa", 0}}, mCyl, mCyl * 0.0025 / 8},
        {"torus", Make<TTorus>(), {{"TRd1", 0.2}, {"TRd2", 0.02}, {"TRrho", 1000}, {"TRa", 0}},
         mTorus, mTorus * ((0.18 * 0.18 + 0.0004 * 3 / 4) / 4)},
        {"cuboid", Make<TCuboid>(), {{"TRl", 0.3}, {"TRb", 0.1}, {"TRh", 0.2}, {"TRrho", 2000}, {"TRa", 0.1}},
         mCuboid, mCuboid * ((0.04 + 0.01) / 12 + 0.01)},
        {"pyramid", Make<TPyramid>(), {{"TRl", 0.3}, {"TRb", 0.1}, {"TRh", 0.2}, {"TRrho", 2000}, {"TRa", 0}},
         mCuboid / 3, mCuboid / 3 * (0.04 + 0.01) / 20},
        {"arbitrary body", Make<TArbitraryShape>(), {{"TRm", 3}, {"TRJ", 0.01}, {"TRrho", 1}, {"TRa", 0.1}},
         3, 0.01 * 3 + 0.01},
    };
    for (const Case& c : cases) {
        auto shape = c.make();
        // Values are set in the listed order, dimensions before density and offset, and only then
        // recalculated.
        for (const auto& [id, value] : c.values)
            Set(*shape, id, value);
        shape->Recalculate();
        // The tolerance is 1e-12 of the expected value, so large and small shapes are held to the
        // same relative precision.
        EXPECT_NEAR(shape->Mass(), c.m, 1e-12 * std::fabs(c.m)) << c.name;
        EXPECT_NEAR(shape->Inertia(), c.J, 1e-12 * std::fabs(c.J)) << c.name;
        // The read-only display fields hold exactly what Mass() and Inertia() return.
        EXPECT_EQ(shape->GetNumber(TShapeComponent::posmk), shape->Mass()) << c.name;
        EXPECT_EQ(shape->GetNumber(TShapeComponent::posJk), shape->Inertia()) << c.name;
    }
}

TEST_F(ShapeCalcTest, HollowCylinderTooThinShowsPositiveMassNegativeInertia)
{
    THollowCylinder shape;
    Set(shape, "TRl", 0.1);
    Set(shape, "TRd", 0.02);
    // d² - di² = 0.0004 - 0.0009 is negative, as in the hollow case of the table above.
    Set(shape, "TRdi", 0.03);
    Set(shape, "TRrho", 1000);
    TKDVContainer root("idMain");
    shape.CalcSelection(root, nullptr);  // the evaluation step recalculates too
    EXPECT_GT(shape.Mass(), 0);
    EXPECT_LT(shape.Inertia(), 0);
}

TEST_F(ShapeCalcTest, ConeWithNearlyEqualEndsStaysFinite)
{
    // Ends one rounding step apart: the plain quotient of differences of fifth
    // powers and cubes would cancel to noise; the shape must stay a cylinder.
    TCone cone;
    Set(cone, "TRl", 0.1);
    Set(cone, "TRd1", 0.05);
    Set(cone, "TRd2", std::nextafter(0.05, 1.0));
    Set(cone, "TRrho", 1000);
    cone.Recalculate();
    EXPECT_TRUE(std::isfinite(cone.Inertia()));
    // The expected value is the cylinder's m·d²/8 with d = 0.05, within a relative 1e-9.
    EXPECT_NEAR(cone.Inertia(), cone.Mass() * 0.0025 / 8, 1e-9 * cone.Inertia());
}

// Every shape has ten fields: the shown inertia and mass, three dimension slots padded with "NIL",
// then offset, density, the add/cut pair and the material.
TEST_F(ShapeCalcTest, FieldLayoutOfEveryShape)
{
    struct Layout {
        std::unique_ptr<TShapeComponent> shape;
        const char* name;
        std::vector<std::string> dims;
    };
    std::vector<Layout> layouts;
    layouts.push_back({std::make_unique<THollowCylinder>(), "idHollowCylinder", {"TRl", "TRd", "TRdi"}});
    layouts.push_back({std::make_unique<TCylinder>(), "idCylinder", {"TRl", "TRd", "NIL"}});
    layouts.push_back({std::make_unique<TCylinderAcross>(), "idCylinderAcross", {"TRl", "TRd", "NIL"}});
    layouts.push_back({std::make_unique<TSphere>(), "idSphere", {"TRd", "NIL", "NIL"}});
    layouts.push_back({std::make_unique<THemisphere>(), "idHemisphere", {"TRd", "NIL", "NIL"}});
    layouts.push_back({std::make_unique<TCone>(), "idCone", {"TRl", "TRd1", "TRd2"}});
    layouts.push_back({std::make_unique<TTorus>(), "idTorus", {"TRd1", "TRd2", "NIL"}});
    layouts.push_back({std::make_unique<TCuboid>(), "idCuboid", {"TRl", "TRb", "TRh"}});
    layouts.push_back({std::make_unique<TPyramid>(), "idPyramid", {"TRl", "TRb", "TRh"}});
    layouts.push_back({std::make_unique<TArbitraryShape>(), "idArbitraryShape", {"TRm", "TRJ", "NIL"}});
    for (const Layout& l : layouts) {
        // The fixed head of every layout; each shape's dimension slots go between it and the fixed
        // tail.
        std::vector<std::string> expected = {"TRJk", "TRmk"};
        expected.insert(expected.end(), l.dims.begin(), l.dims.end());
        expected.insert(expected.end(), {"TRa", "TRrho", "rbtAdd", "rbtSub", "TRMat"});
        std::vector<std::string> ids;
        for (int k = 0; k < l.shape->FieldCount(); ++k)
            ids.push_back(l.shape->FieldAt(k)->ID());
        EXPECT_EQ(ids, expected) << l.name;
        EXPECT_EQ(l.shape->GetName(), l.name);
        EXPECT_TRUE(l.shape->IsFieldReadOnly(TShapeComponent::posJk)) << l.name;
        EXPECT_TRUE(l.shape->IsFieldReadOnly(TShapeComponent::posmk)) << l.name;
        EXPECT_FALSE(l.shape->IsFieldReadOnly(TShapeComponent::posrho)) << l.name;
        // Without defaults from the value table a new shape is added, not cut away.
        EXPECT_TRUE(l.shape->GetBool(TShapeComponent::posAdd)) << l.name;
        EXPECT_FALSE(l.shape->GetBool(TShapeComponent::posSub)) << l.name;
    }
}

TEST_F(ShapeCalcTest, AddCutPairFollowsTheValueTableWhenItHasDefaults)
{
    // The defaults go into the permissive source before the cuboid is built, so it starts as a
    // cut.
    attrs.source.defaults["rbtAdd"] = "FALSE";
    attrs.source.defaults["rbtSub"] = "TRUE";
    TCuboid cut;
    EXPECT_FALSE(cut.IsAdded());
    // SetAdded sets both radio flags together, leaving exactly one of them on.
    cut.SetAdded(true);
    EXPECT_TRUE(cut.GetBool(TShapeComponent::posAdd));
    EXPECT_FALSE(cut.GetBool(TShapeComponent::posSub));
}

TEST_F(ShapeCalcTest, PredecessorValuesAreTakenOverOnce)
{
    TCylinder first;
    Set(first, "TRa", 0.3);
    Set(first, "TRrho", 2700);
    Set(first, "TRMat", 4);
    TSphere second;
    Set(second, "TRd", 0.1);
    // On the next Recalculate, the predecessor's offset, density and material fill those fields in
    // the sphere.
    second.SetPredecessor(&first);
    second.Recalculate();
    EXPECT_EQ(second.GetNumber(TShapeComponent::posa), 0.3);
    EXPECT_EQ(second.GetNumber(TShapeComponent::posrho), 2700);
    EXPECT_EQ(second.GetNumber(TShapeComponent::posMat), 4);
    // 2700·π·0.1³/6 is about 1.4137, so the mass already uses the density taken over.
    const double m = 2700 * 4 * kPi * 0.001 / 24;
    EXPECT_NEAR(second.Mass(), m, 1e-12);

    // Later changes of the first shape stay there.
    Set(first, "TRrho", 7850);
    Set(first, "TRa", 0);
    // The second Recalculate does not take the values over again.
    second.Recalculate();
    EXPECT_EQ(second.GetNumber(TShapeComponent::posrho), 2700);
    EXPECT_EQ(second.GetNumber(TShapeComponent::posa), 0.3);

    // A value the shape was given itself is never overwritten.
    TCuboid third;
    // The density is given before the predecessor is linked, so the cuboid keeps 1000.
    Set(third, "TRrho", 1000);
    third.SetPredecessor(&first);
    third.Recalculate();
    EXPECT_EQ(third.GetNumber(TShapeComponent::posrho), 1000);
    EXPECT_EQ(third.GetNumber(TShapeComponent::posa), 0);
}

}  // namespace
}  // namespace kdv::test
