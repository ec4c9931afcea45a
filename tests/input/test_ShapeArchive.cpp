// Shape lists and the calculator's totals written to a project file and read back.
#include <gtest/gtest.h>

#include "input/TypMassCalc.h"
#include "input/TypShapeCalc.h"
#include "model/Archive.h"
#include "support/ArchiveRoundTrip.h"
#include "support/PermissiveAttributeSource.h"

namespace kdv::test {
namespace {

class ShapeArchiveTest : public ::testing::Test {
protected:
    // Every test starts at the current file version, with the shape classes registered for reading
    // back.
    void SetUp() override
    {
        FileVersion = kCurrentFileVersion;
        RegisterShapeClasses();
    }
    // Restores the file version so a test that changes it does not leak into the next one.
    void TearDown() override { FileVersion = kCurrentFileVersion; }

    static std::unique_ptr<TAbstractComponent> RoundTrip(TAbstractComponent& component)
    {
        return WriteAndReadBack(component);
    }

    ScopedPermissiveAttributes attrs;
};

TEST_F(ShapeArchiveTest, TorusAndPyramidListReadsBackIntact)
{
    TKDVContainer list("idShapeListDriveJ21");
    auto torus = std::make_unique<TTorus>();
    const double torusValues[] = {0.2, 0.02, 0.015, 7850, 3};  // d1, d2, a, rho, material
    // Positions 2 and 3 are the first two dimension slots, which on a torus are TRd1 and TRd2, so
    // d1 = 0.2 and d2 = 0.02.
    for (int k : {2, 3}) torus->SetNumber(k, torusValues[k - 2]);
    torus->SetNumber(TShapeComponent::posa, torusValues[2]);
    torus->SetNumber(TShapeComponent::posrho, torusValues[3]);
    torus->SetNumber(TShapeComponent::posMat, torusValues[4]);
    torus->Recalculate();
    auto pyramid = std::make_unique<TPyramid>();
    // Sets TRl, TRb and TRh to 0.2, 0.3 and 0.4. The density 1/3 has no exact binary form, so the
    // exact comparisons below show that every stored bit survives.
    for (int k : {2, 3, 4}) pyramid->SetNumber(k, 0.1 * k);
    pyramid->SetNumber(TShapeComponent::posrho, 1.0 / 3.0);
    // Marks the pyramid as cut away, which the totals below turn into a subtraction.
    pyramid->SetAdded(false);
    // Linked to the torus before Recalculate, so the written values already include whatever it
    // takes over.
    pyramid->SetPredecessor(torus.get());
    pyramid->Recalculate();
    // Pointers are kept before ownership moves into the list, for comparison after the read.
    const TShapeComponent* originals[] = {torus.get(), pyramid.get()};
    list.AddMember(std::move(torus));
    list.AddMember(std::move(pyramid));

    auto read = RoundTrip(list);
    auto* copy = dynamic_cast<TKDVContainer*>(read.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "idShapeListDriveJ21");
    ASSERT_EQ(copy->MemberCount(), 2);
    for (int m = 0; m < 2; ++m) {
        const auto* shape = dynamic_cast<const TShapeComponent*>(copy->MemberAt(m));
        ASSERT_NE(shape, nullptr) << m;
        const TShapeComponent& original = *originals[m];
        EXPECT_STREQ(shape->ClassName(), original.ClassName());
        EXPECT_EQ(shape->GetName(), original.GetName());
        ASSERT_EQ(shape->FieldCount(), original.FieldCount());
        // Every field must match in ID, number and flag, and must come back marked as assigned.
        for (int k = 0; k < shape->FieldCount(); ++k) {
            EXPECT_EQ(shape->FieldAt(k)->ID(), original.FieldAt(k)->ID()) << m << " " << k;
            EXPECT_EQ(shape->GetNumber(k), original.GetNumber(k)) << m << " " << k;
            EXPECT_EQ(shape->GetBool(k), original.GetBool(k)) << m << " " << k;
            EXPECT_TRUE(shape->FieldAt(k)->Assigned()) << m << " " << k;
        }
        // The read-only marks on the shown inertia and mass are restored on reading as well.
        EXPECT_TRUE(shape->IsFieldReadOnly(TShapeComponent::posJk));
        EXPECT_TRUE(shape->IsFieldReadOnly(TShapeComponent::posmk));
    }
    EXPECT_FALSE(static_cast<const TShapeComponent*>(copy->MemberAt(1))->IsAdded());

    // The read shapes compute what the written ones did.
    TMassCalcComponent totals;
    totals.CalcTotals(*copy);
    // Torus minus pyramid, because the pyramid is cut away.
    EXPECT_DOUBLE_EQ(totals.TotalMass(), originals[0]->Mass() - originals[1]->Mass());
    EXPECT_DOUBLE_EQ(totals.TotalInertia(), originals[0]->Inertia() - originals[1]->Inertia());
    // Taken over from the file, the pyramid's values count as its own: a new
    // predecessor does not change them.
    auto* pyramidCopy = static_cast<TShapeComponent*>(copy->MemberAt(1));
    // The torus in front of it has density 7850, yet the pyramid keeps its 1/3.
    pyramidCopy->SetPredecessor(copy->MemberAt(0));
    pyramidCopy->Recalculate();
    EXPECT_EQ(pyramidCopy->GetNumber(TShapeComponent::posrho), 1.0 / 3.0);
}

TEST_F(ShapeArchiveTest, TotalsComponentReadsBack)
{
    TMassCalcComponent totals;
    // Position 0 holds the total inertia and position 1 the total mass, as the accessors below
    // read them.
    totals.SetNumber(0, 0.00123);
    totals.SetNumber(1, 4.5);
    auto read = RoundTrip(totals);
    auto* copy = dynamic_cast<TMassCalcComponent*>(read.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->TotalInertia(), 0.00123);
    EXPECT_EQ(copy->TotalMass(), 4.5);
}

}  // namespace
}  // namespace kdv::test
