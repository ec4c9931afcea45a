// A drive list and the drive component written to a project file and read back.
#include <gtest/gtest.h>

#include "input/TypDrive.h"
#include "input/TypDriveRota.h"
#include "input/TypDriveTrans.h"
#include "model/Archive.h"
#include "model/TypComposite.h"
#include "support/ArchiveRoundTrip.h"
#include "support/PermissiveAttributeSource.h"

namespace kdv::test {
namespace {

// Field ids in order, so comparing two lists checks both which fields exist and where they sit.
std::vector<std::string> Ids(const TKDVComponent& component)
{
    std::vector<std::string> ids;
    for (int k = 0; k < component.FieldCount(); ++k)
        ids.push_back(component.FieldAt(k)->ID());
    return ids;
}

class DriveArchiveTest : public ::testing::Test {
protected:
    // FileVersion is global, so each test starts and ends at the current version. The drive
    // classes are registered before ReadComponent has to create them from their names.
    void SetUp() override
    {
        FileVersion = kCurrentFileVersion;
        RegisterDriveClasses();
    }
    void TearDown() override { FileVersion = kCurrentFileVersion; }

    static std::unique_ptr<TAbstractComponent> RoundTrip(TAbstractComponent& component)
    {
        return WriteAndReadBack(component);
    }

    ScopedPermissiveAttributes attrs;
};

TEST_F(DriveArchiveTest, DriveListReadsBackElementForElement)
{
    TKDVContainer list("idDriveList");
    auto* rack = AppendDrive(list, std::make_unique<TRackDrive>());
    auto* gear = AppendDrive(list, std::make_unique<TGearDrive>());
    auto* belt = AppendDrive(list, std::make_unique<TBeltDrive>());
    // The first six fields of each drive are set by index. The zeros among them check that a zero
    // value still reads back and counts as assigned.
    const double rackValues[] = {0.005, 17, 0.85, 1.25e-5, 0, 0.7};
    const double gearValues[] = {3.5, 0.93, 0, 1e-7, 2.5e-6, 0};
    const double beltValues[] = {0.02, 0.07, 0.96, 3e-6, 4.5e-5, 0.12};
    for (int k = 0; k < 6; ++k) {
        rack->SetNumber(k, rackValues[k]);
        gear->SetNumber(k, gearValues[k]);
        belt->SetNumber(k, beltValues[k]);
    }
    rack->Output(0).Add(0.25);  // arrays are stored like every field
    rack->IGesDrive().SetValue(1234.5);

    auto read = RoundTrip(list);
    auto* copy = dynamic_cast<TKDVContainer*>(read.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "idDriveList");
    ASSERT_EQ(copy->MemberCount(), 3);
    const TBasisDrive* originals[] = {rack, gear, belt};
    // Each member must match its original in class, name, rotary flag, field ids and numbers. The
    // numbers are compared exactly, so full double precision must survive.
    for (int m = 0; m < 3; ++m) {
        const auto* element = dynamic_cast<const TBasisDrive*>(copy->MemberAt(m));
        ASSERT_NE(element, nullptr) << m;
        const TBasisDrive& original = *originals[m];
        EXPECT_STREQ(element->ClassName(), original.ClassName());
        EXPECT_EQ(element->GetName(), original.GetName());
        EXPECT_EQ(element->IsRotary(), original.IsRotary());
        EXPECT_EQ(Ids(*element), Ids(original));
        for (int k = 0; k < element->FieldCount(); ++k) {
            EXPECT_EQ(element->GetNumber(k), original.GetNumber(k)) << element->ClassName() << " " << k;
            // Every number taken over counts as given (an empty array takes nothing over).
            if (dynamic_cast<const TNumberField*>(element->FieldAt(k))) {
                EXPECT_TRUE(element->FieldAt(k)->Assigned()) << element->ClassName() << " " << k;
            }
        }
    }
    const auto* rackCopy = static_cast<const TBasisDrive*>(copy->MemberAt(0));
    EXPECT_EQ(rackCopy->Output(0).Count(), 1);
    EXPECT_EQ(rackCopy->IGesDrive().Value(), 1234.5);

    // The loader re-links the chain through the drive component.
    TDriveComponent drive;
    // After SetDriveList each element is linked to the one before it, so member 2's predecessor is
    // member 1.
    drive.SetDriveList(copy);
    EXPECT_FALSE(drive.IsRotaryLoad());
    EXPECT_EQ(copy->MemberAt(2)->Predecessor(), copy->MemberAt(1));
}

TEST_F(DriveArchiveTest, DriveComponentKeepsItsArraysAndSummary)
{
    TDriveComponent drive;
    for (int k = 0; k < 6; ++k) {
        // Two values per array, one with a repeating fraction, so the round trip must keep each
        // double unchanged.
        drive.Array(k).Add(k + 0.5);
        drive.Array(k).Add(-k - 1.0 / 3.0);
    }
    drive.SetNumber(drive.IndexOfField("MLrms"), 0.123456789012345);
    drive.SetNumber(drive.IndexOfField("etaGesDrive"), 0.72);

    auto read = RoundTrip(drive);
    auto* copy = dynamic_cast<TDriveComponent*>(read.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Ids(*copy), Ids(drive));
    for (int k = 0; k < 6; ++k) {
        ASSERT_EQ(copy->Array(k).Count(), 2) << k;
        EXPECT_EQ(copy->Array(k).GetItem(0), k + 0.5);
        EXPECT_EQ(copy->Array(k).GetItem(1), -k - 1.0 / 3.0);
    }
    EXPECT_EQ(copy->MLrms(), 0.123456789012345);
    EXPECT_EQ(copy->EtaGesDrive(), 0.72);
    EXPECT_EQ(copy->DriveList(), nullptr) << "the document links the list after reading";
}

TEST_F(DriveArchiveTest, ElementFromAnOlderFileGetsItsMissingFieldsInPlace)
{
    // A stored gear stage without the totals (as an older program wrote it).
    TArchive out;
    // Written by hand in the reader's layout: class name, name field, detail flag, a count of 6,
    // then six number fields in the older order.
    out.WriteText("TGearDrive");
    TTextField("idGearDrive").WriteTo(out);
    out.WriteFlag(false);
    const char* stored[] = {"iGear", "etaDrive", "NIL", "J1", "J2", "NIL"};
    out.WriteInteger(6);
    for (const char* id : stored) {
        TNumberField field(id);
        // iGear gets 7 and every other stored field gets 0.5, so positions 0 and 1 can be told
        // apart after reading.
        field.SetValue(id == std::string("iGear") ? 7.0 : 0.5);
        field.WriteTo(out);
    }
    TArchive in(out.Bytes());
    auto read = ReadComponent(in);
    auto* gear = dynamic_cast<TGearDrive*>(read.get());
    ASSERT_NE(gear, nullptr);
    // The element has exactly the ids of a fresh TGearDrive, so the fields the file lacked were
    // inserted in place.
    EXPECT_EQ(Ids(*gear), Ids(TGearDrive()));
    EXPECT_EQ(gear->GetNumber(0), 7.0);
    EXPECT_EQ(gear->GetNumber(1), 0.5);
    // Nothing from the file lands in the first output array, so it reads back empty.
    EXPECT_EQ(gear->Output(0).Count(), 0);
}

}  // namespace
}  // namespace kdv::test
