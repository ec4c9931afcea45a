// Loads: the per-phase arrays and summary values in the three operating modes,
// failures that leave the arrays empty, the evaluation steps, the drive component
// reading the arrays by identifier, and a load written and read back.
#include "input/TypDrive.h"
#include "input/TypDriveTrans.h"
#include "input/TypLoad.h"
#include "input/TypLoadRota.h"
#include "input/TypLoadTrans.h"
#include "input/TypMotionRota.h"
#include "input/TypMotionTrans.h"
#include "model/Archive.h"
#include "model/TypComposite.h"
#include "support/FakePanelList.h"
#include "support/PermissiveAttributeSource.h"
#include "support/RecordingServices.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace kdv::test {
namespace {

using R = TMotionRole;
using L = TLoadComponent;

// Copies an array into a vector for whole-array comparison.
std::vector<double> Items(const TDoubleArray& array)
{
    std::vector<double> items;
    for (int i = 0; i < array.Count(); ++i)
        items.push_back(array.GetItem(i));
    return items;
}

// PositionOf gives the dialog position of a role and is negative when the segment does not show
// that role. The value is written at that position, and SetNumber must accept it.
void Type(TMotionComponent& segment, R role, double value)
{
    ASSERT_GE(segment.PositionOf(role), 0) << "role not shown";
    ASSERT_TRUE(segment.SetNumber(segment.PositionOf(role), value));
}

class LoadTest : public ::testing::Test {
protected:
    // Registers the motion and load classes, sets FileVersion to kCurrentFileVersion, and gives
    // each load its own motion list.
    LoadTest()
    {
        RegisterMotionClasses();
        RegisterLoadClasses();
        FileVersion = kCurrentFileVersion;
        rota.SetMotionList(&rotaList);
        trans.SetMotionList(&transList);
    }

    // The load's lines as the dialog fills them.
    static void Enter(
        TLoadComponent& load, bool cyclic, double speed, double rms, double peak, double peakTime)
    {
        // The dialog lines: OpMode true means cyclic operation. The other four lines hold the
        // speed, the RMS, the peak and the peak duration.
        load.SetBool(L::posOpMode, cyclic);
        load.SetNumber(L::posSpeed, speed);
        load.SetNumber(L::posRms, rms);
        load.SetNumber(L::posPeak, peak);
        load.SetNumber(L::posPeakTime, peakTime);
    }

    // Links the new segment to the list's current last member before adding it, so the segments
    // form a chain in list order.
    template <class C> C& Append(TKDVContainer& list)
    {
        auto segment = std::make_unique<C>();
        segment->SetPredecessor(list.LastMember());
        C& ref = *segment;
        list.AddMember(std::move(segment));
        return ref;
    }

    // Runs each segment's selection step in list order, so each segment is computed after the one
    // it follows.
    static void Recalculate(TKDVContainer& list)
    {
        for (int k = 0; k < list.MemberCount(); ++k)
            list.MemberAt(k)->CalcSelection(list, nullptr);
    }

    // Checks the six arrays by index.
    static void ExpectArraysEmpty(const TLoadComponent& load)
    {
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(load.Array(k).Count(), 0) << load.Array(k).ID();
    }

    ScopedPermissiveAttributes attrs;
    ScopedRecordingServices services;
    TKDVContainer rotaList { "idMotionListRota" };
    TKDVContainer transList { "idMotionListTrans" };
    TLoadRotaComponent rota;
    TLoadTransComponent trans;
};

// Both loads have the same layout with their own identifiers: four summary values, two modes, the
// six arrays at positions 6 to 11, then the commands, the profile and the radio buttons. A new
// load has empty arrays.
TEST_F(LoadTest, FieldListsOfBothLoads)
{
    const std::vector<std::string> rotary { "wLmax", "MLrms", "MLmax", "tLmax", "OpMode", "PosMode", "arrDt",
        "arrDw", "arrwLmax", "arrJL", "arrMLconst", "arrMLmax", "cmdCyclic", "cmdCont", "idMotionProfile",
        "rbtnSpeed", "rbtnPosition" };
    const std::vector<std::string> linear { "vLmax", "FLrms", "FLmax", "tLmax", "OpMode", "PosMode", "arrDt",
        "arrDv", "arrvLmax", "arrmL", "arrFLconst", "arrFLmax", "cmdCyclic", "cmdCont", "idMotionProfile",
        "rbtnSpeed", "rbtnPosition" };
    for (const auto& [load, ids, name] :
        { std::tuple<TLoadComponent*, const std::vector<std::string>*, const char*> {
              &rota, &rotary, "idLoadRota" },
            { &trans, &linear, "idLoadTrans" } }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(load->GetName(), name);
        ASSERT_EQ(load->FieldCount(), static_cast<int>(ids->size()));
        for (int i = 0; i < load->FieldCount(); ++i)
            EXPECT_EQ(load->FieldAt(i)->ID(), (*ids)[static_cast<size_t>(i)]) << "position " << i;
        ExpectArraysEmpty(*load);
    }
}

// ---------------------------------------------------------------- continuous and direct values

TEST_F(LoadTest, ContinuousOperationIsOneEndlessPhase)
{
    // The motion list plays no part in continuous operation.
    Type(Append<TConstantRotation>(rotaList), R::Time, 1.0);
    // In continuous operation there is one phase of 86400 s at the typed speed, with no inertia
    // and with the typed RMS as its torque. The peak and the peak time are not used.
    Enter(rota, false, 100.0, -0.5, 7.0, 3.0);
    ASSERT_TRUE(rota.CalcLoad());
    EXPECT_EQ(Items(rota.Array(L::arrDt)), std::vector<double> { 86400.0 });
    EXPECT_EQ(Items(rota.Array(L::arrDw)), std::vector<double> { 0.0 });
    EXPECT_EQ(Items(rota.Array(L::arrMaxSpeed)), std::vector<double> { 100.0 });
    EXPECT_EQ(Items(rota.Array(L::arrInertia)), std::vector<double> { 0.0 });
    EXPECT_EQ(Items(rota.Array(L::arrConstLoad)), std::vector<double> { -0.5 });
    EXPECT_EQ(Items(rota.Array(L::arrMaxLoad)), std::vector<double> { -0.5 });
    // The RMS is a magnitude, so −0.5 gives 0.5, while the peak keeps the sign.
    EXPECT_EQ(rota.RmsLoad(), 0.5);
    EXPECT_EQ(rota.PeakLoad(), -0.5);
    EXPECT_EQ(rota.PeakDuration(), 86400.0);
    EXPECT_EQ(rota.MaxSpeed(), 100.0);
}

TEST_F(LoadTest, DirectValuesWriteBackTheRmsOfTheTwoPhaseCycle)
{
    // Cyclic with direct values gives two phases: the peak for its time, then the RMS for 86400 s.
    Enter(rota, true, 50.0, 1.0, 2.0, 1.0);
    ASSERT_TRUE(rota.CalcLoad());
    EXPECT_EQ(Items(rota.Array(L::arrDt)), (std::vector<double> { 1.0, 86400.0 }));
    EXPECT_EQ(Items(rota.Array(L::arrMaxLoad)), (std::vector<double> { 2.0, 1.0 }));
    // sqrt((2²·1 + 1²·86400)/86401) = sqrt(86404/86401).
    const double first = std::sqrt(86404.0 / 86401.0);
    EXPECT_DOUBLE_EQ(rota.RmsLoad(), first);
    EXPECT_EQ(rota.PeakLoad(), 2.0);
    EXPECT_EQ(rota.PeakDuration(), 1.0);
    EXPECT_EQ(rota.MaxSpeed(), 50.0);

    // The next calculation starts from the stored RMS, so it creeps upwards.
    ASSERT_TRUE(rota.CalcLoad());
    EXPECT_EQ(rota.Array(L::arrDt).Count(), 2);
    // The result is written back into the RMS line, so the second run uses first as its RMS. That
    // gives sqrt((4 + first²·86400)/86401), which is larger again.
    EXPECT_DOUBLE_EQ(rota.RmsLoad(), std::sqrt((4.0 + first * first * 86400.0) / 86401.0));
    EXPECT_GT(rota.RmsLoad(), first);
}

TEST_F(LoadTest, DirectValuesPeakCases)
{
    struct Case {
        const char* what;
        double rms, peak, peakTime;
        double expectPeak, expectPeakTime;
    };
    // The larger magnitude of peak and RMS becomes the peak, with its phase's duration. On equal
    // magnitudes the peak's sign is kept with the longer duration, 86400 s. In direct mode a zero
    // peak duration still leaves two phases.
    const Case cases[] = {
        { "peak above RMS", 1.0, 2.0, 1.0, 2.0, 1.0 },
        { "RMS above peak", 3.0, 2.0, 1.0, 3.0, 86400.0 },
        { "equal magnitudes: the peak's sign, the longer time", 2.0, -2.0, 1.0, -2.0, 86400.0 },
        { "zero peak duration", 1.0, 2.0, 0.0, 2.0, 0.0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TLoadRotaComponent load;
        Enter(load, true, 1.0, c.rms, c.peak, c.peakTime);
        ASSERT_TRUE(load.CalcLoad());
        EXPECT_EQ(load.PeakLoad(), c.expectPeak);
        EXPECT_EQ(load.PeakDuration(), c.expectPeakTime);
        EXPECT_EQ(load.Array(L::arrDt).Count(), 2);
    }
}

TEST_F(LoadTest, NegativePeakDurationFailsAndLeavesTheFieldsAlone)
{
    Enter(rota, true, 5.0, 1.0, 2.0, 1.0);
    ASSERT_TRUE(rota.CalcLoad());
    ASSERT_EQ(rota.Array(L::arrDt).Count(), 2);
    // A negative peak duration makes the next calculation fail.
    rota.SetNumber(L::posPeakTime, -1.0);
    const double rms = rota.RmsLoad();
    EXPECT_FALSE(rota.CalcLoad());
    // The failure empties the arrays but leaves the summary lines as they were. The peak duration
    // shows the typed −1.
    ExpectArraysEmpty(rota);
    EXPECT_EQ(rota.RmsLoad(), rms);
    EXPECT_EQ(rota.PeakLoad(), 2.0);
    EXPECT_EQ(rota.PeakDuration(), -1.0);
    EXPECT_EQ(rota.MaxSpeed(), 5.0);
}

// ---------------------------------------------------------------- motion profiles

TEST_F(LoadTest, ConstantThenAccelerationGivesTheWorkedCycle)
{
    struct Case {
        const char* what;
        bool typeSecondConstLoad;
        double secondEntry;
        double rms;
    };
    // Typed 0: Mmax = 1, RMS = sqrt((10²·2 + 1²·1)/3). Left out: the second segment takes the
    // constant load 10, so Mmax = 11 and RMS = sqrt((200 + 121)/3).
    const Case cases[] = {
        { "constant load typed as 0", true, 1.0, std::sqrt(201.0 / 3.0) },
        { "constant load follows the first segment", false, 11.0, std::sqrt((200.0 + 121.0) / 3.0) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TKDVContainer list("idMotionListRota");
        TLoadRotaComponent load;
        load.SetMotionList(&list);
        auto& constant = Append<TConstantRotation>(list);
        Type(constant, R::Time, 2.0);
        Type(constant, R::Friction, 0.0);
        Type(constant, R::ConstLoad, 10.0);
        auto& acceleration = Append<TAccelerationRotation>(list);
        Type(acceleration, R::Time, 1.0);
        Type(acceleration, R::End, 100.0);
        Type(acceleration, R::Load, 0.01);
        if (c.typeSecondConstLoad)
            Type(acceleration, R::ConstLoad, 0.0);
        Recalculate(list);
        load.SetBool(L::posOpMode, true);

        ASSERT_TRUE(load.CalcLoad());
        EXPECT_EQ(Items(load.Array(L::arrDt)), (std::vector<double> { 2.0, 1.0 }));
        EXPECT_EQ(Items(load.Array(L::arrDw)), (std::vector<double> { 0.0, 100.0 }));
        EXPECT_EQ(Items(load.Array(L::arrMaxSpeed)), (std::vector<double> { 0.0, 100.0 }));
        EXPECT_EQ(Items(load.Array(L::arrInertia)), (std::vector<double> { 0.0, 0.01 }));
        ASSERT_EQ(load.Array(L::arrMaxLoad).Count(), 2);
        EXPECT_EQ(load.Array(L::arrMaxLoad).GetItem(0), 10.0);
        EXPECT_DOUBLE_EQ(load.Array(L::arrMaxLoad).GetItem(1), c.secondEntry);
        EXPECT_DOUBLE_EQ(load.RmsLoad(), c.rms);
        // With Mmax 1, the 10 of the first phase is the peak and lasts 2 s. With Mmax 11, the
        // second phase is the peak and lasts 1 s.
        EXPECT_EQ(load.PeakLoad(), c.typeSecondConstLoad ? 10.0 : load.Array(L::arrMaxLoad).GetItem(1));
        EXPECT_EQ(load.PeakDuration(), c.typeSecondConstLoad ? 2.0 : 1.0);
        EXPECT_EQ(load.MaxSpeed(), 100.0);
    }
}

TEST_F(LoadTest, LinearLoadComputesTheSameCycleWithItsOwnIdentifiers)
{
    // The same cycle as a moving load: mass 0.01 kg brought to 100 in 1 s needs a force of 1, and
    // the values are read back by the linear identifiers.
    auto& constant = Append<TConstantTranslation>(transList);
    Type(constant, R::Time, 2.0);
    Type(constant, R::ConstLoad, 10.0);
    auto& acceleration = Append<TAccelerationTranslation>(transList);
    Type(acceleration, R::Time, 1.0);
    Type(acceleration, R::End, 100.0);
    Type(acceleration, R::Load, 0.01);
    Type(acceleration, R::ConstLoad, 0.0);
    Recalculate(transList);
    trans.SetBool(L::posOpMode, true);
    ASSERT_TRUE(trans.CalcLoad());
    auto* forces = dynamic_cast<TDoubleArray*>(trans.FieldByName("arrFLmax"));
    ASSERT_NE(forces, nullptr);
    ASSERT_EQ(forces->Count(), 2);
    EXPECT_EQ(forces->GetItem(0), 10.0);
    EXPECT_DOUBLE_EQ(forces->GetItem(1), 1.0);
    EXPECT_EQ(dynamic_cast<TDoubleArray*>(trans.FieldByName("arrmL"))->GetItem(1), 0.01);
    EXPECT_DOUBLE_EQ(trans.GetNumber(trans.IndexOfField("FLrms")), std::sqrt(201.0 / 3.0));
    EXPECT_EQ(trans.GetNumber(trans.IndexOfField("vLmax")), 100.0);
}

TEST_F(LoadTest, EqualPeaksKeepTheFirstSignAndTheLongerDuration)
{
    // 3 for 1 s, then −3 for 2 s. On equal magnitudes the load keeps the first sign but the longer
    // duration, unlike the drive shaft, which takes the earlier phase's duration.
    auto& forwards = Append<TConstantRotation>(rotaList);
    Type(forwards, R::Time, 1.0);
    Type(forwards, R::ConstLoad, 3.0);
    auto& backwards = Append<TConstantRotation>(rotaList);
    Type(backwards, R::Time, 2.0);
    Type(backwards, R::ConstLoad, -3.0);
    Recalculate(rotaList);
    rota.SetBool(L::posOpMode, true);
    ASSERT_TRUE(rota.CalcLoad());
    EXPECT_EQ(Items(rota.Array(L::arrMaxLoad)), (std::vector<double> { 3.0, -3.0 }));
    EXPECT_EQ(rota.PeakLoad(), 3.0);
    EXPECT_EQ(rota.PeakDuration(), 2.0);
}

TEST_F(LoadTest, PhasesWithoutDurationAreLeftOut)
{
    // Acceleration 0.5 s to 10, no constant part, braking 0.25 s, J = 0.1. The 0 s phase is
    // dropped. Torques: 0.1·10/0.5 = 2 and 0.1·(−10)/0.25 = −4.
    auto& trapezoid = Append<TTrapezoidRotation>(rotaList);
    Type(trapezoid, R::Max, 10.0);
    Type(trapezoid, R::Ta, 0.5);
    Type(trapezoid, R::Tb, 0.0);
    Type(trapezoid, R::Tc, 0.25);
    Type(trapezoid, R::Load, 0.1);
    Recalculate(rotaList);
    rota.SetBool(L::posOpMode, true);
    ASSERT_TRUE(rota.CalcLoad());
    EXPECT_EQ(Items(rota.Array(L::arrDt)), (std::vector<double> { 0.5, 0.25 }));
    EXPECT_EQ(Items(rota.Array(L::arrDw)), (std::vector<double> { 10.0, -10.0 }));
    EXPECT_EQ(Items(rota.Array(L::arrMaxLoad)), (std::vector<double> { 2.0, -4.0 }));
    EXPECT_EQ(rota.PeakLoad(), -4.0);
}

TEST_F(LoadTest, OnOffSegmentAddsNoAccelerationTorque)
{
    // On for 1 s at 20, then off for 3 s at 5. Neither phase has inertia. The on phase carries the
    // friction 0.7 and the off phase the constant load −0.2.
    auto& onOff = Append<TOnOffMotionRotation>(rotaList);
    Type(onOff, R::Max, 20.0);
    Type(onOff, R::End, 5.0);
    Type(onOff, R::Ton, 1.0);
    Type(onOff, R::Toff, 3.0);
    Type(onOff, R::Friction, 0.7);
    Type(onOff, R::ConstLoad, -0.2);
    Recalculate(rotaList);
    rota.SetBool(L::posOpMode, true);
    ASSERT_TRUE(rota.CalcLoad());
    EXPECT_EQ(Items(rota.Array(L::arrInertia)), (std::vector<double> { 0.0, 0.0 }));
    EXPECT_EQ(Items(rota.Array(L::arrMaxLoad)), (std::vector<double> { 0.7, -0.2 }));
    EXPECT_EQ(Items(rota.Array(L::arrMaxSpeed)), (std::vector<double> { 20.0, 5.0 }));
    EXPECT_EQ(rota.MaxSpeed(), 20.0);
}

TEST_F(LoadTest, CycleWithoutDurationFailsAndEmptiesEarlierArrays)
{
    // Direct values fill the arrays first, so the later failure has something to empty.
    Enter(rota, true, 3.0, 1.0, 2.0, 1.0);
    ASSERT_TRUE(rota.CalcLoad()); // direct values fill the arrays first
    const double rms = rota.RmsLoad();
    Append<TConstantRotation>(rotaList); // t = 0
    Append<TTriangleRotation>(rotaList); // t = 0
    Recalculate(rotaList);
    // Every segment lasts 0 s, so the cycle has no duration and the calculation fails. The arrays
    // are emptied and the summary values stay.
    EXPECT_FALSE(rota.CalcLoad());
    ExpectArraysEmpty(rota);
    EXPECT_EQ(rota.RmsLoad(), rms);
    EXPECT_EQ(rota.PeakLoad(), 2.0);
    EXPECT_EQ(rota.PeakDuration(), 1.0);
    EXPECT_EQ(rota.MaxSpeed(), 3.0);
}

TEST_F(LoadTest, SignCheckReportsOncePerQueryThatRunsIt)
{
    // The speed runs from 1 to −2 over 2 s, giving two phases. The services record one message for
    // each phase's query of its speed change, so the count is 2.
    auto& segment = Append<TTriangleRotation>(rotaList);
    Type(segment, R::Start, 1.0);
    Type(segment, R::Max, -2.0);
    Type(segment, R::Time, 2.0);
    rota.SetBool(L::posOpMode, true);
    ASSERT_TRUE(rota.CalcLoad());
    // Two phases, each asked for its speed change once: the constant load of a
    // moving phase does not need it.
    EXPECT_EQ(services->messages.size(), 2u);
    EXPECT_EQ(rota.Array(L::arrDt).Count(), 2);
}

// ---------------------------------------------------------------- evaluation steps

TEST_F(LoadTest, SelectionComputesOnlyWhenTheLoadPanelTakesPart)
{
    struct Case {
        const char* what;
        FakePanelList panels;
        bool computes;
    };
    // The step computes only if the panel list holds PnlLoad marked as taking part. A different
    // panel, or PnlLoad not taking part, leaves the load alone.
    const Case cases[] = {
        { "panel missing", FakePanelList { { "PnlDrive", true } }, false },
        { "panel not taking part", FakePanelList { { "PnlLoad", false } }, false },
        { "panel taking part", FakePanelList { { "PnlLoad", true } }, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TMechContainer root("idMech");
        auto* load = new TLoadRotaComponent;
        root.AddMember(std::unique_ptr<TAbstractComponent>(load));
        Enter(*load, false, 10.0, 2.0, 0.0, 0.0);
        // The return value tells whether the load was computed, and one phase shows that it was.
        EXPECT_EQ(load->CalcSelectionStep(root, &c.panels), c.computes);
        EXPECT_EQ(load->Array(L::arrDt).Count(), c.computes ? 1 : 0);
        // The same outcome is reached through the container's walk.
        root.CalcSelection(root, &c.panels); // the container's walk reaches it too
        EXPECT_EQ(load->Array(L::arrDt).Count(), c.computes ? 1 : 0);
    }
    TLoadRotaComponent alone;
    // A load alone with no panel list does not compute.
    EXPECT_FALSE(alone.CalcSelectionStep(alone, nullptr));
}

TEST_F(LoadTest, LinearLoadIsLeftAloneWhileTheDriveChainMakesTheLoadRotary)
{
    const FakePanelList panels = FakePanelList::AllPanels();
    TMechContainer root("idMech");
    auto* load = new TLoadTransComponent;
    auto* drive = new TDriveComponent;
    root.AddMember(std::unique_ptr<TAbstractComponent>(load));
    root.AddMember(std::unique_ptr<TAbstractComponent>(drive));
    TKDVContainer chain("idDriveList");
    drive->SetDriveList(&chain);
    Enter(*load, false, 0.5, 20.0, 0.0, 0.0);

    // An empty chain makes the load rotary, so the linear load's step returns true yet computes
    // nothing.
    ASSERT_TRUE(drive->IsRotaryLoad());
    EXPECT_TRUE(load->CalcSelectionStep(root, &panels));
    EXPECT_EQ(load->Array(L::arrDt).Count(), 0);

    // A lead screw makes the load linear, and the same step now fills one phase.
    ASSERT_NE(AppendDrive(chain, std::make_unique<TSpindleDrive>()), nullptr);
    ASSERT_FALSE(drive->IsRotaryLoad());
    EXPECT_TRUE(load->CalcSelectionStep(root, &panels));
    EXPECT_EQ(load->Array(L::arrDt).Count(), 1);

    // The rotary load does not ask the drive.
    TLoadRotaComponent rotary;
    Enter(rotary, false, 1.0, 1.0, 0.0, 0.0);
    EXPECT_TRUE(rotary.CalcSelectionStep(root, &panels));
}

TEST_F(LoadTest, LoadCalculatorAndComparisonComputeOnlyAnEmptyLoad)
{
    // Both steps behave the same and are run through one lambda.
    for (bool compare : { false, true }) {
        SCOPED_TRACE(compare ? "comparison" : "load calculator");
        TLoadRotaComponent load;
        Enter(load, false, 10.0, 2.0, 0.0, 0.0);
        const FakePanelList panels;
        auto step = [&] {
            if (compare)
                load.CalcCompare(load, &panels);
            else
                load.CalcLoadCalc(load, &panels);
        };
        // With empty arrays the step computes one 86400 s phase from rest and no load. The typed
        // speed 10 and RMS 2 are not used.
        step();
        // Without phases it starts from rest and no load.
        EXPECT_EQ(Items(load.Array(L::arrDt)), std::vector<double> { 86400.0 });
        EXPECT_EQ(load.MaxSpeed(), 0.0);
        EXPECT_EQ(load.RmsLoad(), 0.0);
        // With phases it keeps them, whatever the lines say now.
        load.SetNumber(L::posRms, 5.0);
        // The phase is already there, so the step keeps it. The arrays stay at load 0, and the RMS
        // line keeps the 5 typed in between.
        step();
        EXPECT_EQ(Items(load.Array(L::arrMaxLoad)), std::vector<double> { 0.0 });
        EXPECT_EQ(load.RmsLoad(), 5.0);
    }
}

// With an empty chain the drive finds the load's arrays by identifier in the tree and takes them
// unchanged. Its maximum speed and peak equal the load's.
TEST_F(LoadTest, DriveComponentReadsTheLoadArraysByIdentifier)
{
    const FakePanelList panels = FakePanelList::AllPanels();
    TMechContainer root("idMech");
    auto* load = new TLoadRotaComponent;
    auto* drive = new TDriveComponent;
    root.AddMember(std::unique_ptr<TAbstractComponent>(load));
    root.AddMember(std::unique_ptr<TAbstractComponent>(drive));
    TKDVContainer chain("idDriveList");
    drive->SetDriveList(&chain);
    load->SetMotionList(&rotaList);
    auto& constant = Append<TConstantRotation>(rotaList);
    Type(constant, R::Time, 2.0);
    Type(constant, R::Start, 4.0);
    Type(constant, R::ConstLoad, 10.0);
    auto& acceleration = Append<TAccelerationRotation>(rotaList);
    Type(acceleration, R::Time, 1.0);
    Type(acceleration, R::End, 100.0);
    Type(acceleration, R::Load, 0.01);
    Recalculate(rotaList);
    load->SetBool(L::posOpMode, true);
    ASSERT_TRUE(load->CalcLoad());
    ASSERT_TRUE(drive->CalcDrive(root, &panels));
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(Items(drive->Array(k)), Items(load->Array(k))) << load->Array(k).ID();
    EXPECT_EQ(drive->WLmax(), load->MaxSpeed());
    EXPECT_EQ(drive->MLmax(), load->PeakLoad());
}

// ---------------------------------------------------------------- project file

TEST_F(LoadTest, LoadReadsBackBitForBit)
{
    // Values with no short decimal form, such as 1/3 and pi, make the exact comparisons fail if
    // the archive rounds anything.
    auto& constant = Append<TConstantRotation>(rotaList);
    Type(constant, R::Time, 1.0 / 3.0);
    Type(constant, R::Start, std::acos(-1.0));
    Type(constant, R::Friction, 0.1);
    auto& triangle = Append<TTriangleRotation>(rotaList);
    Type(triangle, R::Time, 0.7);
    Type(triangle, R::Max, 2.0 / 3.0);
    Type(triangle, R::Load, 1e-5 / 3.0);
    Recalculate(rotaList);
    rota.SetBool(L::posOpMode, true);
    rota.SetBool(L::posPosMode, true);
    rota.SetDetail(true);
    // One constant phase and the triangle's two phases give three phases.
    ASSERT_TRUE(rota.CalcLoad());

    TArchive archive;
    rota.WriteTo(archive);
    TArchive reader(archive.Bytes());
    auto read = ReadComponent(reader);
    // The reader must consume the whole record, no more and no less.
    EXPECT_TRUE(reader.AtEnd());
    auto* loaded = dynamic_cast<TLoadRotaComponent*>(read.get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetName(), "idLoadRota");
    EXPECT_TRUE(loaded->Detail());
    // The motion list is not part of the record, so it is null after reading.
    EXPECT_EQ(loaded->MotionList(), nullptr); // the document links it after reading
    ASSERT_EQ(loaded->FieldCount(), rota.FieldCount());
    for (int i = 0; i < rota.FieldCount(); ++i)
        EXPECT_EQ(loaded->FieldAt(i)->ID(), rota.FieldAt(i)->ID()) << "position " << i;
    EXPECT_EQ(loaded->MaxSpeed(), rota.MaxSpeed());
    EXPECT_EQ(loaded->RmsLoad(), rota.RmsLoad());
    EXPECT_EQ(loaded->PeakLoad(), rota.PeakLoad());
    EXPECT_EQ(loaded->PeakDuration(), rota.PeakDuration());
    EXPECT_TRUE(loaded->IsCyclic());
    EXPECT_TRUE(loaded->IsPositionMode());
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(loaded->Array(k).ID(), rota.Array(k).ID());
        // Exact comparison, not DOUBLE_EQ: every array item must come back with the same bits.
        EXPECT_EQ(Items(loaded->Array(k)), Items(rota.Array(k))) << rota.Array(k).ID(); // exact
    }
    EXPECT_EQ(loaded->Array(L::arrDt).Count(), 3);

    // The linear load keeps its identity as well.
    TArchive linear;
    trans.WriteTo(linear);
    TArchive linearReader(linear.Bytes());
    // The record of the linear load reads back as the linear class with its own name.
    auto readLinear = ReadComponent(linearReader);
    ASSERT_NE(dynamic_cast<TLoadTransComponent*>(readLinear.get()), nullptr);
    EXPECT_EQ(readLinear->GetName(), "idLoadTrans");
}

} // namespace
} // namespace kdv::test
