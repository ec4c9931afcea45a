// The reading points: the mechanical one copies the drive shaft's summary in the
// selection run only; both keep their fields through a project file.
#include <gtest/gtest.h>

#include "input/TypDrive.h"
#include "input/TypReading.h"
#include "model/Archive.h"
#include "model/TypComposite.h"
#include "support/PermissiveAttributeSource.h"

namespace kdv::test {
namespace {

// Collects the field IDs by position, from 0 to FieldCount() - 1, so a whole layout can be
// compared in one EXPECT_EQ.
std::vector<std::string> Ids(const TKDVComponent& component)
{
    std::vector<std::string> ids;
    for (int k = 0; k < component.FieldCount(); ++k)
        ids.push_back(component.FieldAt(k)->ID());
    return ids;
}

// A rotary load as the drive reads it: one phase of 2 s at 30 rad/s, 1.5 N*m.
class TOnePhaseLoad : public TKDVComponent {
public:
    // Each rotary array gets exactly one entry, so the load has a single phase; values[k] goes to
    // kRotaryArrayIds[k] by position.
    TOnePhaseLoad() : TKDVComponent("idLoadRota")
    {
        const double values[] = {2, 0, 30, 0, 1.5, 1.5};
        for (size_t k = 0; k < kRotaryArrayIds.size(); ++k)
            static_cast<TDoubleArray*>(AddField(std::make_unique<TDoubleArray>(kRotaryArrayIds[k])))->Add(values[k]);
    }
    const char* ClassName() const override { return "TOnePhaseLoad"; }
};

class ReadingTest : public ::testing::Test {
protected:
    // Builds idMain > idMechanic, holding the load, the drive and the reading point in that order.
    ReadingTest()
    {
        auto mech = std::make_unique<TMechContainer>("idMechanic");
        mech->AddMember(std::make_unique<TOnePhaseLoad>());
        auto drive = std::make_unique<TDriveComponent>();
        auto reading = std::make_unique<TMechRotaReadComponent>();
        // The raw pointers are taken before the moves below, which leave the unique_ptrs empty;
        // root then owns the objects, and they live as long as the fixture.
        this->drive = drive.get();
        this->reading = reading.get();
        // The drive stands before the reading point, so one walk computes both.
        mech->AddMember(std::move(drive));
        mech->AddMember(std::move(reading));
        root.AddMember(std::move(mech));
    }

    // Declared before root, so it is constructed before root and destroyed after it.
    ScopedPermissiveAttributes attrs;
    TKDVContainer root{"idMain"};
    TDriveComponent* drive = nullptr;
    TMechRotaReadComponent* reading = nullptr;
};

TEST_F(ReadingTest, FieldsAndNames)
{
    EXPECT_EQ(reading->GetName(), "idMeReading");
    EXPECT_EQ(Ids(*reading), (std::vector<std::string>{"wLmax", "MLrms", "MLmax", "tLmax"}));
    TElecReadingComponent elec;
    EXPECT_EQ(elec.GetName(), "idElReading");
    EXPECT_EQ(Ids(elec), (std::vector<std::string>{"Vccmax", "Icccont", "Iccmax", "tccmax"}));
}

TEST_F(ReadingTest, SelectionRunCopiesTheDriveShaftSummary)
{
    root.CalcSelection(root, nullptr);
    // The expected numbers are the load's own: 30 for the top speed, 1.5 for both torque figures
    // and 2 for the time.
    EXPECT_EQ(reading->GetNumber(0), 30);
    EXPECT_EQ(reading->GetNumber(1), 1.5);
    EXPECT_EQ(reading->GetNumber(2), 1.5);
    EXPECT_EQ(reading->GetNumber(3), 2);
    // Ties each reading field to the drive's matching accessor, not only to the expected number.
    EXPECT_EQ(reading->GetNumber(0), drive->WLmax());
    EXPECT_EQ(reading->GetNumber(1), drive->MLrms());
    EXPECT_EQ(reading->GetNumber(2), drive->MLmax());
    EXPECT_EQ(reading->GetNumber(3), drive->TLmax());
}

TEST_F(ReadingTest, OtherModesKeepTheLastSelectionValues)
{
    root.CalcSelection(root, nullptr);
    // The drive changes (as the load calculator would run it); the reading stays.
    drive->SetNumber(drive->IndexOfField("wLmax"), 99);
    drive->SetNumber(drive->IndexOfField("MLmax"), 9);
    // Called directly on the reading point while the drive holds 99 and 9; its fields must still
    // show the selection values.
    reading->CalcLoadCalc(root, nullptr);
    reading->CalcCompare(root, nullptr);
    EXPECT_EQ(reading->GetNumber(0), 30);
    EXPECT_EQ(reading->GetNumber(2), 1.5);

    // Without a drive component in the tree nothing changes either.
    TKDVContainer bare("idMain");
    // A selection run over a tree without a drive leaves the earlier 30 in place.
    reading->CalcSelection(bare, nullptr);
    EXPECT_EQ(reading->GetNumber(0), 30);
}

TEST_F(ReadingTest, ReadingPointsReadBackFromAProjectFile)
{
    // The file version is set and the supply and reading classes are registered before anything is
    // read back.
    FileVersion = kCurrentFileVersion;
    RegisterSupplyAndReadingClasses();
    TElecReadingComponent elec;
    const double values[] = {23.5, 2, 6, 0.3};
    for (int k = 0; k < 4; ++k) {
        elec.SetNumber(k, values[k]);
        // The mechanical point gets the negated values, so the two components hold different
        // numbers and negative values take the round trip too.
        reading->SetNumber(k, -values[k]);
    }
    for (TKDVComponent* component : {static_cast<TKDVComponent*>(&elec), static_cast<TKDVComponent*>(reading)}) {
        TArchive out;
        component->WriteTo(out);
        // Reads from the bytes just written, so only what WriteTo stored reaches the copy.
        TArchive in(out.Bytes());
        auto read = ReadComponent(in);
        auto* copy = dynamic_cast<TKDVComponent*>(read.get());
        // ASSERT ends the test here if ReadComponent returned something that is not a
        // TKDVComponent.
        ASSERT_NE(copy, nullptr);
        EXPECT_STREQ(copy->ClassName(), component->ClassName());
        EXPECT_EQ(copy->GetName(), component->GetName());
        EXPECT_EQ(Ids(*copy), Ids(*component));
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(copy->GetNumber(k), component->GetNumber(k)) << component->ClassName() << " " << k;
    }
}

}  // namespace
}  // namespace kdv::test
