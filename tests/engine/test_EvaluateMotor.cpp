// One candidate at a time: the motor-side profile, the EC arc and every test of
// the evaluation, on motor records given directly in SI.
#include <cmath>

#include "engine/test_EvaluateSupport.h"
#include "model/Checked.h"

namespace kdv {
namespace {

using test::Phase;

// A DC motor of the TX series with graphite brushes and round numbers:
// Mcont 0.1 N·m, kM 0.02 N·m/A, kn 500 rad/s/V, gradient 100 rad/s/N·m, I0 0.1 A,
// nmax 1000 rad/s, RTH1/(RTH1+RTH2) = 1/4 (so the thermal factor is 0.5), TAUTH1 10 s,
// rotor limit 125 °C. At 25 °C the derating is 1, so Mav = 0.1 - 0.02 * 0.1 = 0.098.
MotorData RoundMotor()
{
    MotorData m;
    m.ItemNr = "100001";
    m.Name = "TX 20";
    m.MotorKind = "DC";
    m.TX = true;
    m.Graphite = true;
    m.MZUL = 0.1;
    m.KM = m.kMT = 0.02;
    m.KN = m.knT = 500;
    m.DNDM = m.dndMT = 100;
    m.I0 = 0.1;
    m.NMAX = 1000;
    m.JR = 1e-6;
    m.TAUTH1 = 10;
    m.RTH1 = 1;
    m.RTH2 = 3;
    m.RotortempMax = 125;
    return m;
}

class EvaluateMotorTest : public test::EngineFixture {
protected:
    // Supply: 24 V, continuous 3 A, peak 6 A for 1 s unless a case says otherwise.
    bool Evaluate(const std::vector<Phase>& phases, double Ic = 3, double Ipk = 6, double tps = 1,
                  const MotorData& m = RoundMotor(), double eta = 1, double JG = 0, double i = 1)
    {
        Requirement(phases);
        motor->ReadRequirement(root, &panels);
        return motor->EvaluateMotor(m, eta, JG, i, tps, Ipk, Ic, 24);
    }
};

TEST_F(EvaluateMotorTest, ProfileAtTheMotorShaftThroughAGearhead)
{
    // i = 4, eta = 0.8, JR + JG = 3e-6. Accelerating phase: J = 0.01/16/0.8 + 3e-6
    // = 0.00078425, Mc = 2/4/0.8 = 0.625, M = 0.00078425 * 40 / 0.1 + 0.625 = 0.9387.
    // Braking phase: M = 0.00078425 * -40 / 0.2 + 0.625 = 0.46815 (the efficiency
    // still divides).
    Requirement({{0.1, 10, 10, 0.01, 2}, {0.2, -10, -12, 0.01, 2}});
    motor->ReadRequirement(root, &panels);
    motor->BuildMotorProfile(0.8, 3e-6, 4);
    ASSERT_EQ(motor->MLmax().Count(), 2);
    EXPECT_DOUBLE_EQ(motor->Dw().GetItem(1), -40);
    EXPECT_DOUBLE_EQ(motor->JL().GetItem(0), 0.00078425);
    EXPECT_DOUBLE_EQ(motor->MLconst().GetItem(0), 0.625);
    EXPECT_NEAR(motor->MLmax().GetItem(0), 0.9387, 1e-12);
    EXPECT_NEAR(motor->MLmax().GetItem(1), 0.46815, 1e-12);
    EXPECT_NEAR(motor->Mrms(), std::sqrt((0.1 * 0.9387 * 0.9387 + 0.2 * 0.46815 * 0.46815) / 0.3), 1e-12);
    EXPECT_NEAR(motor->Mmax(), 0.9387, 1e-12);
    EXPECT_DOUBLE_EQ(motor->Tpeak(), 0.1);
    EXPECT_DOUBLE_EQ(motor->Wmax(), 48);  // |-12| * 4
}

TEST_F(EvaluateMotorTest, FiguresOfAnAcceptedCandidate)
{
    // One phase of 2 s at 100 rad/s and 0.05 N·m: Mrms = Mmax = 0.05,
    // x = (0.05 + 0.02 * 0.1) * 100 + 100 = 105.2 V·rad/s per rad/s/V.
    ASSERT_TRUE(Evaluate({{2, 0, 100, 0, 0.05}}));
    EXPECT_NEAR(motor->UsageRate(), 0.05 / 0.098, 1e-12);
    EXPECT_NEAR(motor->Imax(), 0.05 / 0.02 + 0.1, 1e-12);
    EXPECT_NEAR(motor->Umax(), 105.2 / 500, 1e-12);
    EXPECT_DOUBLE_EQ(motor->Wmax(), 100);
}

TEST_F(EvaluateMotorTest, EachTestRejectsInItsOrder)
{
    MotorData noFamily = RoundMotor();
    noFamily.TX = false;
    MotorData noBrushes = RoundMotor();
    noBrushes.Graphite = false;
    MotorData otherKind = RoundMotor();
    otherKind.MotorKind = "AC";
    MotorData hot = RoundMotor();  // at 100 °C only sqrt(25/100) = 0.5 of Mcont is left
    struct Case {
        const char* what;
        std::vector<Phase> phases;
        MotorData motor;
        double Ic, Ipk, tps, i;
        bool accepted;
    };
    const Case cases[] = {
        {"accepted", {{2, 0, 100, 0, 0.05}}, RoundMotor(), 3, 6, 1, 1, true},
        {"family not acceptable", {{2, 0, 100, 0, 0.05}}, noFamily, 3, 6, 1, 1, false},
        {"brushes not acceptable", {{2, 0, 100, 0, 0.05}}, noBrushes, 3, 6, 1, 1, false},
        {"negative peak speed within nmax", {{2, 0, -900, 0, 0.05}}, RoundMotor(), 3, 6, 1, 1, true},
        {"negative peak speed beyond nmax by magnitude", {{2, 0, -1100, 0, 0.05}}, RoundMotor(), 3, 6, 1, 1, false},
        {"peak speed times the reduction beyond nmax", {{2, 0, -600, 0, 0.2}}, RoundMotor(), 3, 6, 1, 2, false},
        {"continuous current cannot carry Mrms: 0.06/2.9 > 0.02", {{2, 0, 100, 0, 0.06}}, RoundMotor(), 3, 6, 1, 1,
         false},
        {"Mrms 0.099 above Mav 0.098", {{2, 0, 100, 0, 0.099}}, RoundMotor(), 10, 20, 1, 1, false},
        {"Mrms 0.097 below Mav 0.098", {{2, 0, 100, 0, 0.097}}, RoundMotor(), 10, 20, 1, 1, true},
        {"high speed within the voltage limit", {{2, 0, 990, 0, 0.05}}, RoundMotor(), 3, 6, 1, 1,
         true},
        {"kind neither DC nor EC", {{2, 0, 100, 0, 0.05}}, otherKind, 3, 6, 1, 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Evaluate(c.phases, c.Ic, c.Ipk, c.tps, c.motor, 1, 0, c.i), c.accepted) << c.what;

    // The voltage limit: kn * Vps = 12000 rad/s of "x"; with a gradient of 1e5 the
    // torque term alone needs (0.05 + 0.002) * 1e5 = 5200, with 7000 rad/s on top 12200.
    MotorData steep = RoundMotor();
    steep.dndMT = 1e5;
    steep.NMAX = 8000;
    EXPECT_TRUE(Evaluate({{2, 0, 6700, 0, 0.05}}, 3, 6, 1, steep)) << "x = 11900";
    EXPECT_FALSE(Evaluate({{2, 0, 7000, 0, 0.05}}, 3, 6, 1, steep)) << "x = 12200";

    test::SetNumber(*motor, "Tamb", 100);
    EXPECT_FALSE(Evaluate({{2, 0, 100, 0, 0.05}}, 3, 6, 1, hot)) << "Mav = 0.5 * 0.1 - 0.002 = 0.048 < 0.05";
    EXPECT_TRUE(Evaluate({{2, 0, 100, 0, 0.04}}, 3, 6, 1, hot)) << "Mav = 0.048 > 0.04";
}

TEST_F(EvaluateMotorTest, NoLoadCurrentAtOrAboveTheSupplysRejectsBeforeAnyProfile)
{
    // Phases of no duration would fail the profile; the current test comes first.
    const std::vector<Phase> broken = {{0, 0, 100, 0, 0.05}};
    EXPECT_FALSE(Evaluate(broken, 0.1));
    EXPECT_FALSE(Evaluate(broken, 0.05));
    EXPECT_EQ(motor->MLmax().Count(), 0);
    EXPECT_EQ(motor->UsageRate(), 0);
    EXPECT_THROW(Evaluate(broken, 0.1000001), CalcError);
}

TEST_F(EvaluateMotorTest, PhaseAsLongAsThePeakTimeUsesThePeakCurrent)
{
    // A heavy phase of 0.07 N·m and a long light one (Mrms about 0.024): the heavy
    // phase needs 0.07 / 0.02 = 3.5 A above I0. The peak current gives 3.9 A, the
    // continuous only 2.9 A.
    struct Case {
        double heavy;
        bool accepted;
    };
    const Case cases[] = {{1.0, true}, {0.5, true}, {1.0000001, false}, {1.5, false}};
    for (const auto& c : cases)
        EXPECT_EQ(Evaluate({{c.heavy, 0, 100, 0, 0.07}, {9, 0, 100, 0, 0.01}}, 3, 4, 1), c.accepted)
            << "heavy phase of " << c.heavy << " s, peak time 1 s";
}

TEST_F(EvaluateMotorTest, ThermalOverloadAllowsALongTimeJustAboveOneThatShrinks)
{
    // K = 0.5 * M / 0.1, so M = 0.2 * K. A rest phase of 1000 s keeps the RMS torque
    // low; the supply gives 40 A for every phase, so only the thermal test can fail.
    auto run = [&](double K, double seconds) {
        return Evaluate({{seconds, 0, 100, 0, 0.2 * K}, {1000, 0, 0, 0, 0}}, 10, 40, 1e6);
    };
    EXPECT_TRUE(run(1, 200)) << "K exactly 1 passes whatever the duration";
    struct Case {
        double K;
        double allowed;  // 10 * log10(K² / (K² - 1)), by hand
    };
    const Case cases[] = {
        {1 + 1e-6, 10 * std::log10((1 + 2e-6) / 2e-6)},  // about 57 s
        {1.01, 10 * std::log10(1.0201 / 0.0201)},        // about 17.1 s
        {1.1, 10 * std::log10(1.21 / 0.21)},             // about 7.6 s
        {2, 10 * std::log10(4.0 / 3.0)},                 // about 1.25 s
    };
    double previous = 1e9;
    for (const auto& c : cases) {
        EXPECT_LT(c.allowed, previous);
        previous = c.allowed;
        EXPECT_TRUE(run(c.K, c.allowed * 0.999)) << "K = " << c.K;
        EXPECT_FALSE(run(c.K, c.allowed * 1.001)) << "K = " << c.K;
    }
    // With the natural logarithm 1.1 would allow 17.5 s.
    EXPECT_FALSE(run(1.1, 10));
}

TEST_F(EvaluateMotorTest, ECContinuousTorqueFollowsTheArc)
{
    // Through (0.11, 0) at standstill, (0.1, 300) at nref and (0.05, 1000) at nmax.
    MotorData ec;
    ec.MZUL = 0.1;
    ec.Mzero = 0.01;
    ec.Mmax = 0.05;
    ec.NREF = 300;
    ec.NMAX = 1000;
    struct Case {
        double n, torque;
    };
    const Case cases[] = {{0, 0.11}, {300, 0.1}, {1000, 0.05}};
    for (const auto& c : cases)
        EXPECT_NEAR(TMotorComponent::ECContTorqueAtSpeed(ec, c.n), c.torque, 1e-12) << "n = " << c.n;
    // Between nref and nmax the arc lies on the side of larger torque than the chord.
    const double mid = TMotorComponent::ECContTorqueAtSpeed(ec, 650);
    EXPECT_GT(mid, 0.1 + (0.05 - 0.1) * 350 / 700);
    EXPECT_LT(mid, 0.1);

    // An arc that bends the other way (its centre on the side of larger torque)
    // still passes through its three points.
    MotorData flat = ec;
    flat.Mzero = 0.02;
    flat.Mmax = 0.03;
    const Case other[] = {{0, 0.12}, {300, 0.1}, {1000, 0.07}};
    for (const auto& c : other)
        EXPECT_NEAR(TMotorComponent::ECContTorqueAtSpeed(flat, c.n), c.torque, 1e-12) << "n = " << c.n;
}

TEST_F(EvaluateMotorTest, ECMotorIsJudgedWithItsTorqueAtThePeakSpeed)
{
    MotorData ec = RoundMotor();
    ec.MotorKind = "EC";
    ec.TX = false;
    ec.EC = true;
    ec.Graphite = false;
    ec.HallSensors = true;
    ec.Mzero = 0.01;
    ec.Mmax = 0.05;
    ec.NREF = 300;
    // At nmax the continuous torque is 0.05, so Mav = 0.048: 0.04 passes at 1000
    // rad/s; at 300 rad/s Mav = 0.098 and 0.09 passes, at 1000 it does not.
    EXPECT_TRUE(Evaluate({{2, 0, 1000, 0, 0.04}}, 10, 20, 1, ec));
    EXPECT_NEAR(motor->UsageRate(), 0.04 / 0.048, 1e-9);
    EXPECT_TRUE(Evaluate({{2, 0, 300, 0, 0.09}}, 10, 20, 1, ec));
    EXPECT_FALSE(Evaluate({{2, 0, 1000, 0, 0.09}}, 10, 20, 1, ec));
}

TEST_F(EvaluateMotorTest, ArithmeticFaultsEndTheEvaluation)
{
    EXPECT_THROW(Evaluate({{0, 0, 100, 0, 0.05}}), CalcError) << "phases of no total duration";
    EXPECT_THROW(Evaluate({{0, 10, 100, 0, 0.05}, {1, 0, 100, 0, 0.05}}), CalcError) << "a phase of no duration";
    EXPECT_THROW(Evaluate({{2, 0, 100, 0, 0.05}}, 3, 6, 1, RoundMotor(), 0, 0, 1), CalcError) << "efficiency 0";
}

}  // namespace
}  // namespace kdv
