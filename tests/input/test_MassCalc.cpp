// The mass calculator's totals and the rules of its shape lists: at most six
// shapes, the default material, take-over from the selected shape, insertion.
#include <gtest/gtest.h>

#include <numbers>

#include "input/TypMassCalc.h"
#include "input/TypShapeCalc.h"
#include "model/TypAbstractComp.h"
#include "support/PermissiveAttributeSource.h"

namespace kdv::test {
namespace {

// Checks the mass calculator's shape list and totals, using the free functions AppendShape and
// SetDefaultMaterial, the shape components and the totals component. Each test fills the fixture's
// list through AppendShape or AddMember, reads fields by position or through Set's id lookup, and
// lets CalcTotals sum the list. The fixture swaps the global DensityList for three materials and
// puts the saved list back in its destructor. So in every test, material indexes 0, 1 and 2 mean
// densities 2700, 8500 and 7850.
void Set(TKDVComponent& component, const char* id, double value)
{
    const int position = component.IndexOfField(id);
    ASSERT_GE(position, 0) << id;
    ASSERT_TRUE(component.SetNumber(position, value)) << id;
}

// A small material list in place of the one built from the value table.
class MassCalcTest : public ::testing::Test {
protected:
    // DensityList is moved into saved before it is cleared, and the destructor moves it back, so
    // the three entries below never reach other tests.
    MassCalcTest() : saved(std::move(DensityList))
    {
        DensityList.clear();
        AddMaterial("rhoAlu", "Aluminium", 2700);
        AddMaterial("rhoBrass", "Brass", 8500);
        AddMaterial("rhoSteel", "Steel", 7850);
    }
    ~MassCalcTest() override { DensityList = std::move(saved); }

    // Entries are appended in order, so a caption's index is its position: Aluminium 0, Brass 1,
    // Steel 2.
    static void AddMaterial(const char* id, const char* caption, double density)
    {
        auto field = std::make_unique<TNumberField>(id);
        field->SetValue(density);
        DensityList.push_back({caption, std::move(field)});
    }

    // Yields nullptr when the member at k is not a shape; the tests dereference the result, so
    // they rely on k holding one.
    static TShapeComponent* At(const TKDVContainer& list, int k)
    {
        return dynamic_cast<TShapeComponent*>(list.MemberAt(k));
    }

    ScopedPermissiveAttributes attrs;
    std::vector<TDensityEntry> saved;
    TKDVContainer list{"idShapeList"};
    TMassCalcComponent totals;
};

TEST_F(MassCalcTest, FirstShapeStartsWithSteel)
{
    EXPECT_EQ(AppendShape(list, std::make_unique<TCylinder>(), -1), 0);
    EXPECT_EQ(At(list, 0)->GetNumber(TShapeComponent::posMat), 2);
    EXPECT_EQ(At(list, 0)->GetNumber(TShapeComponent::posrho), 7850);

    // Without a steel entry the first material is taken.
    DensityList.pop_back();
    // With steel popped, only Aluminium and Brass remain, so the fallback is index 0 with density
    // 2700.
    TSphere sphere;
    sphere.SetDefaultMaterial();
    EXPECT_EQ(sphere.GetNumber(TShapeComponent::posMat), 0);
    EXPECT_EQ(sphere.GetNumber(TShapeComponent::posrho), 2700);
}

TEST_F(MassCalcTest, ChoosingAMaterialSetsIndexAndDensity)
{
    TCuboid cuboid;
    ASSERT_TRUE(cuboid.SelectMaterial(1));
    EXPECT_EQ(cuboid.GetNumber(TShapeComponent::posMat), 1);
    EXPECT_EQ(cuboid.GetNumber(TShapeComponent::posrho), 8500);
    // With three materials, index 3 is past the end; refused choices return false and leave index
    // 1 in place.
    EXPECT_FALSE(cuboid.SelectMaterial(3));
    EXPECT_FALSE(cuboid.SelectMaterial(-1));
    EXPECT_EQ(cuboid.GetNumber(TShapeComponent::posMat), 1);
}

TEST_F(MassCalcTest, NewShapeTakesOverTheSelectedShapesValues)
{
    AppendShape(list, std::make_unique<TCylinder>(), -1);
    TShapeComponent* first = At(list, 0);
    Set(*first, "TRa", 0.05);
    first->SelectMaterial(0);
    auto second = std::make_unique<TCuboid>();
    Set(*second, "TRl", 0.1);
    Set(*second, "TRb", 0.1);
    Set(*second, "TRh", 0.1);
    // With current 0, the cuboid lands at position 1 and gets the cylinder as predecessor, from
    // which it copies a, the material and the density.
    ASSERT_EQ(AppendShape(list, std::move(second), 0), 1);
    TShapeComponent* added = At(list, 1);
    EXPECT_EQ(added->Predecessor(), first);
    EXPECT_EQ(added->GetNumber(TShapeComponent::posa), 0.05);
    EXPECT_EQ(added->GetNumber(TShapeComponent::posrho), 2700);
    EXPECT_EQ(added->GetNumber(TShapeComponent::posMat), 0);
    // The cuboid is 0.1 × 0.1 × 0.1 = 0.001 m³, and 0.001 × 2700 = 2.7 kg.
    EXPECT_DOUBLE_EQ(added->Mass(), 2.7) << "recalculated at once";

    // Switching the predecessor to brass afterwards must not reach the cuboid, which keeps 2700
    // even after recalculating.
    first->SelectMaterial(1);
    added->Recalculate();
    EXPECT_EQ(added->GetNumber(TShapeComponent::posrho), 2700) << "taken over once only";
}

TEST_F(MassCalcTest, PlacementAndLimitOfTheList)
{
    struct Step {
        int current;   // selected shape when appending
        int expected;  // position the new shape gets (-1: refused)
    } steps[] = {{-1, 0}, {0, 1}, {1, 2}, {2, 3}, {1, 1}, {-1, 5}, {2, -1}, {5, -1}};
    int tag = 0;
    for (const Step& s : steps) {
        auto shape = std::make_unique<TArbitraryShape>();
        // tag counts every attempt, refused ones included, and is stored in TRm, which position 2
        // reads back.
        Set(*shape, "TRm", ++tag);
        const int position = AppendShape(list, std::move(shape), s.current);
        EXPECT_EQ(position, s.expected) << "shape " << tag;
        if (position >= 0) {
            EXPECT_EQ(At(list, position)->GetNumber(2), tag);
        }
    }
    ASSERT_EQ(list.MemberCount(), kMaxShapes) << "a seventh shape is refused";
    // The fifth went in before the second of four, where it took second place.
    const double order[] = {1, 5, 2, 3, 4, 6};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(At(list, k)->GetNumber(2), order[k]) << k;
}

TEST_F(MassCalcTest, TotalsAddAndCut)
{
    struct Case {
        const char* name;
        std::vector<std::pair<double, bool>> shapes;  // mass of an arbitrary body at a = 1 m, added?
        double J, m;
    } cases[] = {
        {"empty list", {}, 0, 0},
        {"one added", {{2, true}}, 2, 2},
        {"equal shapes, one cut away", {{2, true}, {2, false}}, 0, 0},
        {"cut lowers both totals", {{5, true}, {1.5, false}, {0.25, true}}, 3.75, 3.75},
        {"only cut away", {{1, false}}, -1, -1},
    };
    // Cut shapes subtract: 5 − 1.5 + 0.25 gives 3.75, and a list holding only a cut shape goes
    // negative to −1. In every case J equals m.
    for (const Case& c : cases) {
        // Clears the list so each case sums only its own shapes.
        list.DeleteAll();
        for (const auto& [mass, added] : c.shapes) {
            auto shape = std::make_unique<TArbitraryShape>();
            Set(*shape, "TRm", mass);
            Set(*shape, "TRa", 1);
            shape->SetAdded(added);
            // Recalculate derives the shape's values from TRm and TRa before the list is summed.
            shape->Recalculate();
            list.AddMember(std::move(shape));
        }
        totals.CalcTotals(list);
        EXPECT_DOUBLE_EQ(totals.TotalInertia(), c.J) << c.name;
        EXPECT_DOUBLE_EQ(totals.TotalMass(), c.m) << c.name;
        // The totals are also held as fields: position 0 is TRJGes and position 1 is TRmGes, as
        // checked after the loop.
        EXPECT_EQ(totals.GetNumber(0), c.J) << c.name;
        EXPECT_EQ(totals.GetNumber(1), c.m) << c.name;
    }
    EXPECT_EQ(totals.GetName(), "idMassCalc");
    EXPECT_EQ(totals.FieldAt(0)->ID(), "TRJGes");
    EXPECT_EQ(totals.FieldAt(1)->ID(), "TRmGes");
}

}  // namespace
}  // namespace kdv::test
