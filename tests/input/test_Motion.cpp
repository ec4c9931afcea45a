// Motion segments: the field lists of all fourteen classes, the recalculation in
// speed and position mode, the phase queries, following the predecessor, the sign
// check and its message, and a motion list written and read back.
#include "input/TypMotion.h"
#include "input/TypMotionRota.h"
#include "input/TypMotionTrans.h"
#include "model/Archive.h"
#include "model/TypComposite.h"
#include "support/ArchiveRoundTrip.h"
#include "support/PermissiveAttributeSource.h"
#include "support/RecordingServices.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace kdv::test {
namespace {

using R = TMotionRole;
using Factory = std::function<std::unique_ptr<TMotionComponent>()>;

// Tests the rotary and linear motion segments through their role interface. Type writes a value at
// the position a role occupies, Recalculate or CalcSelection derive the dependent values, and the
// phase queries report duration, speed change, plateau speed and constant load per phase. The
// fixture constructor registers the motion classes and sets the current file version before each
// test body runs. Segments chained with SetPredecessor take their start speed, start position and
// load fields from the segment before, so a list is computed front to back. MotionFileTest writes
// a list out, reads it back and re-links the chain before comparing fields exactly.
template <class C> Factory Make()
{
    return [] { return std::make_unique<C>(); };
}

// Types a value into the line of a role, as the profile editor does.
void Type(TMotionComponent& segment, R role, double value)
{
    // A role with no position fails here; the ASSERT only returns from this helper, so the calling
    // test goes on with the value untyped.
    ASSERT_GE(segment.PositionOf(role), 0) << "role not shown";
    ASSERT_TRUE(segment.SetNumber(segment.PositionOf(role), value));
}

class MotionTest : public ::testing::Test {
protected:
    MotionTest()
    {
        RegisterMotionClasses();
        FileVersion = kCurrentFileVersion;
    }
    ScopedPermissiveAttributes attrs;
    ScopedRecordingServices services;
};

// ---------------------------------------------------------------- field lists

struct LayoutCase {
    const char* className;
    Factory make;
    const char* name;
    int phases;
    // One id per position; NIL marks a position the class does not show.
    std::array<const char*, kMotionFieldCount> ids;
};

// Positions run: start speed, end speed, plateau, start position, end position, up to three times,
// friction, constant load, load. On/off segments put their on speed (the Max role) at 1 and their
// off speed (the End role) at 2. They use MRon and MRoff for friction and constant load, and show
// no load.
const LayoutCase kLayouts[] = {
    { "TConstantRotation", Make<TConstantRotation>(), "idConst", 1,
        { "wLstart", "NIL", "NIL", "aLstart", "aLend", "t", "NIL", "NIL", "MR", "Mfest", "JL" } },
    { "TAccelerationRotation", Make<TAccelerationRotation>(), "idAccl", 1,
        { "wLstart", "wLend", "NIL", "aLstart", "aLend", "t", "NIL", "NIL", "MR", "Mfest", "JL" } },
    { "TRetardedRotation", Make<TRetardedRotation>(), "idReta", 1,
        { "wLstart", "wLend", "NIL", "aLstart", "aLend", "t", "NIL", "NIL", "MR", "Mfest", "JL" } },
    { "TTrapezoidRotation", Make<TTrapezoidRotation>(), "idTrap", 3,
        { "wLstart", "wLend", "wLmax", "aLstart", "aLend", "ta", "tb", "tc", "MR", "Mfest", "JL" } },
    { "TTrapezoid3Rotation", Make<TTrapezoid3Rotation>(), "idTrap3", 3,
        { "wLstart", "wLend", "wLmax", "aLstart", "aLend", "t", "NIL", "NIL", "MR", "Mfest", "JL" } },
    { "TTriangleRotation", Make<TTriangleRotation>(), "idTri", 2,
        { "wLstart", "wLend", "wLmax", "aLstart", "aLend", "t", "NIL", "NIL", "MR", "Mfest", "JL" } },
    { "TOnOffMotionRotation", Make<TOnOffMotionRotation>(), "idOnOff", 2,
        { "wLstart", "wLon", "wLoff", "aLstart", "aLend", "ton", "toff", "NIL", "MRon", "MRoff", "NIL" } },
    { "TConstantTranslation", Make<TConstantTranslation>(), "idConst", 1,
        { "vLstart", "NIL", "NIL", "sLstart", "sLend", "t", "NIL", "NIL", "FR", "Ffest", "mL" } },
    { "TAccelerationTranslation", Make<TAccelerationTranslation>(), "idAccl", 1,
        { "vLstart", "vLend", "NIL", "sLstart", "sLend", "t", "NIL", "NIL", "FR", "Ffest", "mL" } },
    { "TRetardedTranslation", Make<TRetardedTranslation>(), "idReta", 1,
        { "vLstart", "vLend", "NIL", "sLstart", "sLend", "t", "NIL", "NIL", "FR", "Ffest", "mL" } },
    { "TTrapezoidTranslation", Make<TTrapezoidTranslation>(), "idTrap", 3,
        { "vLstart", "vLend", "vLmax", "sLstart", "sLend", "ta", "tb", "tc", "FR", "Ffest", "mL" } },
    { "TTrapezoid3Translation", Make<TTrapezoid3Translation>(), "idTrap3", 3,
        { "vLstart", "vLend", "vLmax", "sLstart", "sLend", "t", "NIL", "NIL", "FR", "Ffest", "mL" } },
    { "TTriangleTranslation", Make<TTriangleTranslation>(), "idTri", 2,
        { "vLstart", "vLend", "vLmax", "sLstart", "sLend", "t", "NIL", "NIL", "FR", "Ffest", "mL" } },
    { "TOnOffMotionTranslation", Make<TOnOffMotionTranslation>(), "idOnOff", 2,
        { "vLstart", "vLon", "vLoff", "sLstart", "sLend", "ton", "toff", "NIL", "FRon", "FRoff", "NIL" } },
};

TEST_F(MotionTest, EveryClassShowsItsElevenPositionsInOrder)
{
    for (const auto& c : kLayouts) {
        SCOPED_TRACE(c.className);
        auto segment = c.make();
        EXPECT_STREQ(segment->ClassName(), c.className);
        EXPECT_EQ(segment->GetName(), c.name);
        EXPECT_EQ(segment->GetPhaseCount(), c.phases);
        EXPECT_TRUE(segment->IsValid());
        EXPECT_TRUE(segment->SpeedMode());
        ASSERT_EQ(segment->FieldCount(), kMotionFieldCount);
        for (int i = 0; i < kMotionFieldCount; ++i) {
            EXPECT_EQ(segment->FieldAt(i)->ID(), c.ids[static_cast<size_t>(i)]) << "position " << i;
            // Visibility follows the id alone: a position is hidden exactly where its id is NIL.
            EXPECT_EQ(segment->IsFieldVisible(i), std::string(c.ids[static_cast<size_t>(i)]) != "NIL")
                << "position " << i;
        }
    }
}

TEST_F(MotionTest, FieldsOutsideTheListStillTakePartInTheComputation)
{
    // A constant segment does not show its plateau speed, but computes and reports it.
    TConstantRotation constant;
    // −1 means the role has no position, yet RoleField still returns its field.
    EXPECT_EQ(constant.PositionOf(R::Max), -1);
    ASSERT_NE(constant.RoleField(R::Max), nullptr);
    Type(constant, R::Start, 4.0);
    constant.Recalculate();
    // Recalculate carries the start speed into the plateau: 4 in, 4 reported.
    EXPECT_EQ(constant.GetPhaseMaxSpeed(0), 4.0);
    // An on/off segment has an inertia field, not shown, and reports none.
    TOnOffMotionRotation onOff;
    EXPECT_EQ(onOff.PositionOf(R::Load), -1);
    onOff.RoleField(R::Load)->SetValue(5.0);
    // The value 5 is set on the field directly, since Type would fail on an unshown role, yet
    // GetLoadInertia still reports 0.
    EXPECT_EQ(onOff.GetLoadInertia(), 0.0);
}

// ---------------------------------------------------------------- worked examples

TEST_F(MotionTest, ConstantSegmentCarriesItsSpeedAndMovesOn)
{
    TConstantRotation segment;
    Type(segment, R::Start, 2.0);
    Type(segment, R::Time, 3.0);
    Type(segment, R::PosStart, 1.0);
    segment.Recalculate();
    EXPECT_TRUE(segment.IsValid());
    EXPECT_EQ(segment.Value(R::End), 2.0);
    EXPECT_EQ(segment.Value(R::Max), 2.0);
    // End position is start position plus speed times time: 1 + 2 × 3 = 7.
    EXPECT_EQ(segment.Value(R::PosEnd), 7.0);
    EXPECT_EQ(segment.GetPhaseDuration(0), 3.0);
    EXPECT_EQ(segment.GetPhaseSpeedChange(0), 0.0);
    // services records messages; an empty list shows that the computation raised none.
    EXPECT_TRUE(services->messages.empty());
}

TEST_F(MotionTest, TrapezoidInThirdsInPositionModeFindsItsPlateau)
{
    TTrapezoid3Rotation segment;
    // In position mode the end position and the time are given, and the plateau speed is derived.
    segment.SetSpeedMode(false);
    Type(segment, R::PosStart, 0.0);
    Type(segment, R::PosEnd, 10.0);
    Type(segment, R::Time, 3.0);
    Type(segment, R::End, 4.0); // position mode always ends at rest
    segment.Recalculate();
    EXPECT_EQ(segment.Value(R::End), 0.0);
    // Each third lasts 1 s. Ramp, plateau and ramp cover max × (0.5 + 1 + 0.5) = 2 × max = 10, so
    // max = 5. The change of 5 in phase 0 shows the ramp started from 0.
    EXPECT_EQ(segment.Value(R::Max), 5.0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(segment.GetPhaseDuration(i), 1.0) << "phase " << i;
    EXPECT_EQ(segment.GetPhaseSpeedChange(0), 5.0);
    EXPECT_EQ(segment.GetPhaseSpeedChange(1), 0.0);
    EXPECT_EQ(segment.GetPhaseSpeedChange(2), -5.0);
}

// Speed-mode end positions of every kind, and the phase tables they go with.
struct SpeedModeCase {
    const char* what;
    Factory make;
    double start, end, max, t, ta, tb, tc;
    double posEnd;
    std::vector<double> durations, changes;
};

TEST_F(MotionTest, SpeedModeComputesTheEndPositionAndThePhases)
{
    // Each phase covers its mean speed times its duration. Trapezoid: (1+4)/2·1 + 4·2 + (4+2)/2·3
    // = 2.5 + 8 + 9. Thirds of 6 s: 5 + 8 + 6 = 19. Triangle halves of 4 s: 5 + 6 = 11. Ramps
    // between 1 and 3 over 2 s: 4.
    const SpeedModeCase cases[] = {
        { "acceleration", Make<TAccelerationRotation>(), 1, 3, 0, 2, 0, 0, 0, 1 + 4, { 2 }, { 2 } },
        { "deceleration", Make<TRetardedRotation>(), 3, 1, 0, 2, 0, 0, 0, 1 + 4, { 2 }, { -2 } },
        { "trapezoid", Make<TTrapezoidRotation>(), 1, 2, 4, 0, 1, 2, 3, 1 + 2.5 + 8 + 9, { 1, 2, 3 },
            { 3, 0, -2 } },
        { "trapezoid in thirds", Make<TTrapezoid3Rotation>(), 1, 2, 4, 6, 0, 0, 0, 1 + 19, { 2, 2, 2 },
            { 3, 0, -2 } },
        { "triangle", Make<TTriangleRotation>(), 1, 2, 4, 4, 0, 0, 0, 1 + 11, { 2, 2 }, { 3, -2 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto segment = c.make();
        Type(*segment, R::Start, c.start);
        Type(*segment, R::End, c.end);
        // Acceleration and deceleration segments show no plateau, so it is typed only where a
        // position exists.
        if (segment->PositionOf(R::Max) >= 0)
            Type(*segment, R::Max, c.max);
        // Segments of the trapezoid kind take three phase times instead of the single time.
        if (segment->Kind() == TMotionKind::Trapezoid) {
            Type(*segment, R::Ta, c.ta);
            Type(*segment, R::Tb, c.tb);
            Type(*segment, R::Tc, c.tc);
        } else {
            Type(*segment, R::Time, c.t);
        }
        Type(*segment, R::PosStart, 1.0);
        segment->Recalculate();
        EXPECT_TRUE(segment->IsValid());
        EXPECT_DOUBLE_EQ(segment->Value(R::PosEnd), c.posEnd);
        ASSERT_EQ(segment->GetPhaseCount(), static_cast<int>(c.durations.size()));
        for (int i = 0; i < segment->GetPhaseCount(); ++i) {
            EXPECT_DOUBLE_EQ(segment->GetPhaseDuration(i), c.durations[static_cast<size_t>(i)])
                << "phase " << i;
            EXPECT_DOUBLE_EQ(segment->GetPhaseSpeedChange(i), c.changes[static_cast<size_t>(i)])
                << "phase " << i;
        }
    }
}

TEST_F(MotionTest, RampPlateauIsTheLargerMagnitudeRotaryButTheLargerValueLinear)
{
    struct Case {
        const char* what;
        Factory make;
        double start, end, max;
    };
    // Rotary ramps take the speed of larger magnitude as their plateau, linear ramps the larger
    // signed value. So −1 to −3 gives −3 for a rotary ramp but −1 for a linear one. On a tie, the
    // start speed is kept.
    const Case cases[] = {
        { "rotary -1 to -3", Make<TAccelerationRotation>(), -1, -3, -3 },
        { "linear -1 to -3", Make<TAccelerationTranslation>(), -1, -3, -1 },
        { "rotary deceleration 3 to 1", Make<TRetardedRotation>(), 3, 1, 3 },
        { "linear deceleration -3 to -1", Make<TRetardedTranslation>(), -3, -1, -1 },
        { "rotary tie -2 and 2 keeps the start", Make<TAccelerationRotation>(), -2, 2, -2 },
        { "linear tie keeps the start", Make<TAccelerationTranslation>(), 2, 2, 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto segment = c.make();
        Type(*segment, R::Start, c.start);
        Type(*segment, R::End, c.end);
        segment->Recalculate();
        EXPECT_EQ(segment->Value(R::Max), c.max);
        EXPECT_EQ(segment->GetPhaseMaxSpeed(0), c.max);

        // The plateau is not stored: it is derived the same way after loading.
        TArchive archive;
        segment->WriteTo(archive);
        // A reader built over the written bytes; ReadComponent recreates the segment from them.
        TArchive reader(archive.Bytes());
        auto read = ReadComponent(reader);
        auto* loaded = dynamic_cast<TMotionComponent*>(read.get());
        ASSERT_NE(loaded, nullptr);
        // The loaded segment is not recalculated, yet it reports the same plateau.
        EXPECT_EQ(loaded->Value(R::Max), c.max);
    }
}

TEST_F(MotionTest, FrictionActsAgainstTheMotionAndVanishesAtRest)
{
    struct Case {
        const char* what;
        double speed;
        double expected;
    };
    // Constant segments: no speed change, so only the speed decides.
    const Case cases[] = {
        { "at rest: constant load alone", 0.0, 10.0 },
        { "forwards: friction adds", 2.0, 10.0 + 3.0 },
        { "backwards: friction subtracts", -2.0, 10.0 - 3.0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TConstantRotation segment;
        Type(segment, R::Start, c.speed);
        Type(segment, R::Friction, 3.0);
        Type(segment, R::ConstLoad, 10.0);
        Type(segment, R::Time, 1.0);
        segment.Recalculate();
        EXPECT_EQ(segment.GetPhaseConstLoad(0), c.expected);
    }
    // A zero plateau speed with a speed change still moves: friction counts as forwards.
    TTriangleRotation ramp;
    Type(ramp, R::Start, -2.0);
    Type(ramp, R::End, 0.0);
    Type(ramp, R::Max, 0.0);
    Type(ramp, R::Friction, 3.0);
    Type(ramp, R::ConstLoad, 10.0);
    // Going from start −2 to plateau 0 is a speed change of +2, so friction counts as forwards: 10
    // + 3 = 13, with no Recalculate call.
    EXPECT_EQ(ramp.GetPhaseConstLoad(0), 13.0);
}

TEST_F(MotionTest, OnOffContributesNoInertiaAndItsTorquesUnchanged)
{
    TOnOffMotionRotation segment;
    Type(segment, R::Start, 0.0);
    Type(segment, R::Max, 5.0); // "wLon"
    Type(segment, R::End, 2.0); // "wLoff"
    Type(segment, R::Ton, 1.5);
    Type(segment, R::Toff, 0.5);
    Type(segment, R::Friction, -4.0); // "MRon"
    Type(segment, R::ConstLoad, 7.0); // "MRoff"
    Type(segment, R::PosStart, 1.0);
    segment.Recalculate();
    EXPECT_TRUE(segment.IsValid());
    // On speed 5 for 1.5 s, then off speed 2 for 0.5 s, starting at position 1: 1 + 7.5 + 1 = 9.5.
    EXPECT_EQ(segment.Value(R::PosEnd), 5.0 * 1.5 + 1.0 + 2.0 * 0.5);
    EXPECT_EQ(segment.GetLoadInertia(), 0.0);
    EXPECT_EQ(segment.GetPhaseDuration(0), 1.5);
    EXPECT_EQ(segment.GetPhaseDuration(1), 0.5);
    EXPECT_EQ(segment.GetPhaseMaxSpeed(0), 5.0);
    EXPECT_EQ(segment.GetPhaseMaxSpeed(1), 2.0);
    EXPECT_EQ(segment.GetPhaseSpeedChange(0), 0.0);
    EXPECT_EQ(segment.GetPhaseSpeedChange(1), 0.0);
    // MRon and MRoff come back unchanged as the two phases' constant loads; no speed sign is
    // applied to the −4.
    EXPECT_EQ(segment.GetPhaseConstLoad(0), -4.0);
    EXPECT_EQ(segment.GetPhaseConstLoad(1), 7.0);

    // A negative off time makes the segment invalid on the next Recalculate.
    Type(segment, R::Toff, -1.0);
    segment.Recalculate();
    EXPECT_FALSE(segment.IsValid());
}

TEST_F(MotionTest, NegativeTimesMakeTheSegmentInvalid)
{
    TConstantRotation constant;
    Type(constant, R::Time, -1.0);
    constant.Recalculate();
    EXPECT_FALSE(constant.IsValid());

    TTrapezoidRotation trapezoid; // its own "t" is not shown; its three times decide
    Type(trapezoid, R::Ta, 1.0);
    // One negative phase time is enough to invalidate; zero is accepted, as the run with tb = 0
    // below shows.
    Type(trapezoid, R::Tb, -0.5);
    Type(trapezoid, R::Tc, 1.0);
    trapezoid.Recalculate();
    EXPECT_FALSE(trapezoid.IsValid());
    Type(trapezoid, R::Tb, 0.0);
    trapezoid.Recalculate();
    EXPECT_TRUE(trapezoid.IsValid());
}

// ---------------------------------------------------------------- position mode failures

TEST_F(MotionTest, ZeroDivisorInPositionModeAbandonsTheStepQuietly)
{
    struct Case {
        const char* what;
        Factory make;
    };
    const Case cases[] = {
        { "trapezoid with ta + tc + 2 tb = 0", Make<TTrapezoidRotation>() },
        { "trapezoid in thirds with t = 0", Make<TTrapezoid3Rotation>() },
        { "triangle with t = 0", Make<TTriangleRotation>() },
        { "linear triangle with t = 0", Make<TTriangleTranslation>() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto segment = c.make();
        // Position mode divides by the time sum, which is zero in every case: 1 + 2·0 − 1 for the
        // trapezoid, and the untyped t of 0 for the others.
        segment->SetSpeedMode(false);
        Type(*segment, R::End, 3.0);
        // Set on the field directly, because in position mode the plateau line is read-only, as
        // the next test shows.
        segment->RoleField(R::Max)->SetValue(7.0);
        Type(*segment, R::PosEnd, 10.0);
        if (segment->Kind() == TMotionKind::Trapezoid) {
            Type(*segment, R::Ta, 1.0);
            Type(*segment, R::Tb, 0.0);
            Type(*segment, R::Tc, -1.0);
        }
        segment->Recalculate();
        // The end speed is still forced to 0, but the plateau keeps 7: the step stops at the zero
        // divisor without any message.
        EXPECT_EQ(segment->Value(R::End), 0.0);
        EXPECT_EQ(segment->Value(R::Max), 7.0);
        EXPECT_TRUE(services->messages.empty());
    }
}

// ---------------------------------------------------------------- modes and read-only lines

TEST_F(MotionTest, SpeedModeDecidesWhichLinesAreReadOnly)
{
    struct Case {
        const char* what;
        Factory make;
        bool speedMode;
        bool linked;
        // read-only of start, end, max, start position, end position
        bool start, end, max, posStart, posEnd;
    };
    // In speed mode only the end position is read-only. In position mode the three speeds are
    // read-only and the positions are open. A predecessor also locks the start speed and the start
    // position. Constant segments keep their end position read-only in both modes.
    const Case cases[] = {
        { "first trapezoid, speed mode", Make<TTrapezoidRotation>(), true, false, false, false, false, false,
            true },
        { "first trapezoid, position mode", Make<TTrapezoidRotation>(), false, false, true, true, true, false,
            false },
        { "linked trapezoid, speed mode", Make<TTrapezoidRotation>(), true, true, true, false, false, true,
            true },
        { "linked triangle, position mode", Make<TTriangleTranslation>(), false, true, true, true, true, true,
            false },
        { "constant, position mode", Make<TConstantRotation>(), false, false, true, true, true, false, true },
        { "on/off, speed mode", Make<TOnOffMotionRotation>(), true, false, false, false, false, false, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // before is only linked, never filled in or computed.
        TConstantRotation before;
        auto segment = c.make();
        if (c.linked)
            segment->SetPredecessor(&before);
        // SetSpeedMode returns the mode the segment ends up in; in these cases that is the mode
        // requested.
        EXPECT_EQ(segment->SetSpeedMode(c.speedMode), c.speedMode);
        EXPECT_EQ(segment->RoleField(R::Start)->ReadOnly(), c.start);
        EXPECT_EQ(segment->RoleField(R::End)->ReadOnly(), c.end);
        EXPECT_EQ(segment->RoleField(R::Max)->ReadOnly(), c.max);
        EXPECT_EQ(segment->RoleField(R::PosStart)->ReadOnly(), c.posStart);
        EXPECT_EQ(segment->RoleField(R::PosEnd)->ReadOnly(), c.posEnd);
    }
    // A new constant segment cannot take an end position in either mode.
    EXPECT_TRUE(TConstantRotation().RoleField(R::PosEnd)->ReadOnly());
}

// ---------------------------------------------------------------- predecessor

TEST_F(MotionTest, SegmentStartsWhereItsPredecessorEnds)
{
    TOnOffMotionRotation first;
    Type(first, R::End, 6.0); // "wLoff" is an on/off segment's end speed
    Type(first, R::PosEnd, 2.5);
    TTriangleRotation second;
    // first is never recalculated: its typed off speed wLoff 6 and its end position 2.5 pass over
    // as they are.
    second.SetPredecessor(&first);
    second.Recalculate();
    EXPECT_EQ(second.Value(R::Start), 6.0);
    EXPECT_EQ(second.Value(R::PosStart), 2.5);
}

TEST_F(MotionTest, LoadFieldsFollowThePredecessorUntilTyped)
{
    TConstantRotation first;
    Type(first, R::Load, 0.5);
    Type(first, R::Friction, 1.0);
    Type(first, R::ConstLoad, 2.0);
    TAccelerationRotation second;
    second.SetPredecessor(&first);
    // Load, friction and constant load are copied on Recalculate while they are untyped in the
    // second segment.
    second.Recalculate();
    EXPECT_EQ(second.Value(R::Load), 0.5);
    EXPECT_EQ(second.Value(R::Friction), 1.0);
    EXPECT_EQ(second.Value(R::ConstLoad), 2.0);

    // Later changes of the first segment still arrive ...
    Type(first, R::Load, 0.8);
    second.Recalculate();
    EXPECT_EQ(second.Value(R::Load), 0.8);

    // ... until the user types a value, even one equal to what was copied.
    Type(second, R::Load, 0.8);
    Type(first, R::Load, 1.2);
    Type(first, R::ConstLoad, 3.0);
    second.Recalculate();
    EXPECT_EQ(second.Value(R::Load), 0.8);
    EXPECT_EQ(second.Value(R::ConstLoad), 3.0);
}

TEST_F(MotionTest, OnOffHandsItsTorquesOnAndReceivesThemIntoItsOwn)
{
    TOnOffMotionRotation first;
    Type(first, R::Friction, 1.5); // "MRon" plays the friction
    Type(first, R::ConstLoad, 2.5); // "MRoff" the constant load
    TConstantRotation second;
    second.SetPredecessor(&first);
    // The on/off segment's MRon is passed on as friction and its MRoff as constant load.
    second.Recalculate();
    EXPECT_EQ(second.Value(R::Friction), 1.5);
    EXPECT_EQ(second.Value(R::ConstLoad), 2.5);

    TOnOffMotionRotation third;
    Type(second, R::Friction, 4.0);
    third.SetPredecessor(&second);
    // In the other direction, second's typed friction 4 arrives in MRon, and its followed constant
    // load 2.5 arrives in MRoff.
    third.Recalculate();
    EXPECT_EQ(third.RoleField(R::Friction)->ID(), "MRon");
    EXPECT_EQ(third.Value(R::Friction), 4.0);
    EXPECT_EQ(third.Value(R::ConstLoad), 2.5);
}

// ---------------------------------------------------------------- sign check

TEST_F(MotionTest, InconsistentSpeedSignsAreReportedEveryTimeAndChangeNothing)
{
    TTrapezoidRotation segment;
    Type(segment, R::Start, 1.0);
    Type(segment, R::Max, -2.0);
    Type(segment, R::End, 0.0);
    // The change is plateau minus start, −2 − 1 = −3, and it is still returned although the signs
    // conflict.
    EXPECT_EQ(segment.GetPhaseSpeedChange(0), -3.0);
    ASSERT_EQ(services->messages.size(), 1u);
    EXPECT_EQ(services->messages[0].kind, MessageKind::Error);
    // Key msg8, with the three ids joined by slashes, end speed first.
    EXPECT_EQ(services->messages[0].key, "msg8");
    EXPECT_EQ(services->messages[0].detail, "wLend/wLstart/wLmax");
    EXPECT_EQ(segment.GetPhaseSpeedChange(1), 0.0);
    // A second query reports again: one message per query, not one per segment.
    EXPECT_EQ(services->messages.size(), 2u);
    EXPECT_EQ(segment.Value(R::Start), 1.0);
}

TEST_F(MotionTest, SignCheckCases)
{
    struct Case {
        const char* what;
        double start, end, max;
        bool reported;
    };
    // Traced from the cases: a zero plateau accepts any signs. Otherwise a nonzero start or end
    // whose sign opposes the plateau is reported, while a zero start or end passes.
    const Case cases[] = {
        { "all forwards", 1, 2, 3, false },
        { "all backwards", -1, -2, -3, false },
        { "from rest to rest", 0, 0, 5, false },
        { "start against plateau", -1, 2, 3, true },
        { "end against plateau", 1, -2, 3, true },
        { "backward plateau, forward end", -1, 2, -3, true },
        { "plateau at rest accepts any signs", -1, 2, 0, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages are cleared per case, so each count covers one check only.
        services->messages.clear();
        TTriangleTranslation segment;
        Type(segment, R::Start, c.start);
        Type(segment, R::End, c.end);
        Type(segment, R::Max, c.max);
        segment.CheckSpeedSigns(0);
        EXPECT_EQ(services->messages.size(), c.reported ? 1u : 0u);
        if (c.reported) {
            EXPECT_EQ(services->messages[0].detail, "vLend/vLstart/vLmax");
        }
    }
}

TEST_F(MotionTest, OnlyTheLinearOnOffChecksSignsWhenAskedForDurations)
{
    TOnOffMotionRotation rotary;
    TOnOffMotionTranslation linear;
    for (TMotionComponent* segment :
        { static_cast<TMotionComponent*>(&rotary), static_cast<TMotionComponent*>(&linear) }) {
        Type(*segment, R::Start, -1.0);
        Type(*segment, R::Max, 2.0); // on speed against the start
        Type(*segment, R::Ton, 1.0);
    }
    // The rotary on/off returns its duration silently. The linear one checks its signs in the same
    // query, here a start of −1 against an on speed of 2.
    EXPECT_EQ(rotary.GetPhaseDuration(0), 1.0);
    EXPECT_TRUE(services->messages.empty());
    EXPECT_EQ(linear.GetPhaseDuration(0), 1.0);
    ASSERT_EQ(services->messages.size(), 1u);
    // For on/off the ids run off speed, start speed, on speed.
    EXPECT_EQ(services->messages[0].detail, "vLoff/vLstart/vLon");
}

// ---------------------------------------------------------------- project file

class MotionFileTest : public MotionTest {
protected:
    static std::unique_ptr<TKDVContainer> RoundTrip(TKDVContainer& list)
    {
        auto read = test::WriteAndReadBack(list);
        auto* container = dynamic_cast<TKDVContainer*>(read.get());
        if (!container)
            return nullptr;
        // Ownership moves from read to result only once the cast has succeeded; on failure, read
        // frees the object when the function returns.
        read.release();
        std::unique_ptr<TKDVContainer> result(container);
        // The document re-links every list after reading.
        for (int k = 1; k < result->MemberCount(); ++k)
            result->MemberAt(k)->SetPredecessor(result->MemberAt(k - 1));
        return result;
    }

    template <class C> static C& Append(TKDVContainer& list, bool speedMode)
    {
        auto segment = std::make_unique<C>();
        // The predecessor is the list's last member, taken before adding, so the chain grows with
        // the list.
        segment->SetPredecessor(list.LastMember());
        segment->SetSpeedMode(speedMode);
        // The reference stays valid after the move, because the list now owns the same object.
        C& ref = *segment;
        list.AddMember(std::move(segment));
        return ref;
    }
};

TEST_F(MotionFileTest, MotionListReadsBackBitForBit)
{
    TKDVContainer list("idMotionListRota");
    auto& constant = Append<TConstantRotation>(list, true);
    Type(constant, R::Start, 1.0 / 3.0);
    Type(constant, R::Time, 0.1);
    // Values without short decimal forms (1/3, π·1e5, 2/7, −1e-9) turn the exact comparisons below
    // into a check of bit-exact storage.
    Type(constant, R::PosStart, std::acos(-1.0) * 1e5);
    Type(constant, R::Load, 2.0 / 7.0);
    Type(constant, R::ConstLoad, -1e-9);
    auto& trapezoid = Append<TTrapezoidRotation>(list, false);
    Type(trapezoid, R::PosEnd, 1e6 / 3.0);
    Type(trapezoid, R::Ta, 0.3);
    Type(trapezoid, R::Tb, 0.7);
    Type(trapezoid, R::Tc, 0.2);
    Type(trapezoid, R::Friction, 0.01); // typed: no longer follows
    auto& onOff = Append<TOnOffMotionRotation>(list, true);
    Type(onOff, R::Max, 3.0);
    Type(onOff, R::End, -0.25);
    Type(onOff, R::Ton, 2.0);
    Type(onOff, R::Toff, 1.0 / 9.0);
    Append<TTriangleRotation>(list, true);
    // Members are computed front to back, so each segment works from an already computed
    // predecessor.
    for (int k = 0; k < list.MemberCount(); ++k)
        list.MemberAt(k)->CalcSelection(list, nullptr);

    auto read = RoundTrip(list);
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(read->ClassName(), "TKDVContainer");
    EXPECT_EQ(read->GetName(), "idMotionListRota");
    ASSERT_EQ(read->MemberCount(), list.MemberCount());
    for (int k = 0; k < list.MemberCount(); ++k) {
        SCOPED_TRACE(k);
        auto* original = dynamic_cast<TMotionComponent*>(list.MemberAt(k));
        auto* loaded = dynamic_cast<TMotionComponent*>(read->MemberAt(k));
        ASSERT_NE(loaded, nullptr);
        EXPECT_STREQ(loaded->ClassName(), original->ClassName());
        EXPECT_EQ(loaded->GetName(), original->GetName());
        EXPECT_EQ(loaded->SpeedMode(), original->SpeedMode());
        EXPECT_FALSE(loaded->IsValid()); // not computed since loading
        ASSERT_EQ(loaded->FieldCount(), kMotionFieldCount);
        for (int i = 0; i < kMotionFieldCount; ++i) {
            SCOPED_TRACE(original->FieldAt(i)->ID());
            EXPECT_EQ(loaded->FieldAt(i)->ID(), original->FieldAt(i)->ID());
            EXPECT_EQ(loaded->GetNumber(i), original->GetNumber(i)); // exact
            EXPECT_EQ(loaded->IsFieldReadOnly(i), original->IsFieldReadOnly(i));
            EXPECT_EQ(loaded->IsFieldVisible(i), original->IsFieldVisible(i));
        }
        for (R role : { R::Load, R::Friction, R::ConstLoad })
            EXPECT_EQ(loaded->RoleField(role)->Assigned(), original->RoleField(role)->Assigned());
    }

    // What followed before saving follows after loading; what was typed stays.
    auto* first = dynamic_cast<TMotionComponent*>(read->MemberAt(0));
    auto* second = dynamic_cast<TMotionComponent*>(read->MemberAt(1));
    // After loading, the first segment's load and friction change. The second follows the load but
    // keeps its typed friction 0.01. The triangle at index 3 gets load 9 through the segments
    // before it.
    Type(*first, R::Load, 9.0);
    Type(*first, R::Friction, 8.0);
    for (int k = 0; k < read->MemberCount(); ++k)
        read->MemberAt(k)->CalcSelection(*read, nullptr);
    // CalcSelection makes the loaded segments valid again.
    EXPECT_TRUE(second->IsValid());
    EXPECT_EQ(second->Value(R::Load), 9.0);
    EXPECT_EQ(second->Value(R::Friction), 0.01);
    EXPECT_EQ(dynamic_cast<TMotionComponent*>(read->MemberAt(3))->Value(R::Load), 9.0);
}

TEST_F(MotionFileTest, LinearListKeepsItsIdentifiersAndMode)
{
    TKDVContainer list("idMotionListTrans");
    auto& triangle = Append<TTriangleTranslation>(list, false);
    Type(triangle, R::PosEnd, 0.4);
    Type(triangle, R::Time, 0.8);
    Type(triangle, R::Load, 12.5);
    triangle.Recalculate();
    // A triangle in position mode covers max × 0.8 / 2 = 0.4, so max = 1.0.
    ASSERT_EQ(triangle.Value(R::Max), 1.0);
    auto read = RoundTrip(list);
    ASSERT_NE(read, nullptr);
    auto* loaded = dynamic_cast<TTriangleTranslation*>(read->MemberAt(0));
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(loaded->SpeedMode());
    EXPECT_EQ(loaded->FieldAt(4)->ID(), "sLend");
    // Position 0 is the start speed, read-only in position mode; position 4, sLend, stays open for
    // typing.
    EXPECT_TRUE(loaded->IsFieldReadOnly(0)); // start speed: position mode
    EXPECT_FALSE(loaded->IsFieldReadOnly(4)); // end position is typed
    EXPECT_EQ(loaded->Value(R::Max), 1.0);
    EXPECT_EQ(loaded->Value(R::Load), 12.5);
}

} // namespace
} // namespace kdv::test
