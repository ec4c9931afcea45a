// The selection run over a small catalog: which candidates are listed alone and
// with gearheads, the sensor gate, the figures stored, progress, cancelling and
// failure.
#include "engine/test_EvaluateSupport.h"
#include "model/Checked.h"

namespace kdv {
namespace {

using test::CombiRow;
using test::GearRow;
using test::MotorRow;

// Four motors at 25 °C (see MotorRow: Mcont 0.1 N·m, kM 0.02, kn 477.5 rpm/V =
// 50.0037 rad/s/V, gradient 10 rpm/mNm = 1047.197 rad/s/N·m, I0 0.1 A):
//   100001  TX, sensor 300001              accepted
//   100002  TX with I0 = 5 A > Ipscont     never accepted
//   100003  EC with Hall sensors, sensor 300002 only
//   100004  TX without any sensor
// Gearheads 700001 (4:1, 80 %) and 700002 (10:1, 70 %). The requirement: 2 s at
// 50 rad/s and 0.05 N·m at the drive shaft; supply 24 V, 3 A, 6 A for 1 s.
class SelectionRunTest : public test::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        MotorRow m1;
        m1.ItemNr = "100001";
        MotorRow m2 = m1;
        m2.ItemNr = "100002";
        m2.I0 = 5000;
        MotorRow m3 = m1;
        m3.ItemNr = "100003";
        m3.Name = "EC 22";
        m3.MotorKind = "EC";
        m3.Brushes = "keine";
        m3.HallSensors = true;
        m3.Mzero = 10;
        m3.Mmax = 50;
        m3.NREF = 3000;
        MotorRow m4 = m1;
        m4.ItemNr = "100004";
        motors = {m1, m2, m3, m4};
        gears = {GearRow{"700001", "Spur 20", 4, 80, 0}, GearRow{"700002", "Planet 22", 10, 70, 0}};
        combis = {CombiRow{"100001", "700001"}, CombiRow{"100002", "700001"}, CombiRow{"100004", "700001"},
                  CombiRow{"100001", "700002"}, CombiRow{"100003", "700001"}};
        sensors = {{"300001", "E1", "encoder"}, {"300002", "T1", "tachodc"}};
        sensorCombis = {{"100001", "300001", ""}, {"100003", "300002", ""}, {"100002", "300001", ""}};
        OpenCatalog();
        Requirement({{2, 0, 50, 0, 0.05}});
        panels.panels["PnlGear"] = false;  // direct drives unless a case says otherwise
        services->progressSteps = 0;       // opening the catalog made its own steps
    }
};

TEST_F(SelectionRunTest, DirectAndGearedCandidates)
{
    struct Case {
        const char* what;
        bool gearStep, noGear, sensorStep, noSensor;
        std::initializer_list<const char*> gearCandidates, sensorCandidates;
        std::vector<std::string> rows;  // motor/gear in writing order
    };
    // Motors are walked in descending item number order, gearhead candidates too;
    // the combinations of one gearhead in their table order.
    const Case cases[] = {
        {"gearhead step inactive: direct rows only", false, false, false, false, {}, {},
         {"100004/", "100003/", "100001/"}},
        {"no gearhead unwanted: geared rows only", true, false, false, false, {"700001", "700002"}, {},
         {"100001/700002", "100001/700001", "100004/700001", "100003/700001"}},
        {"with \"cbxNoGear\": both", true, true, false, false, {"700001"}, {},
         {"100004/", "100003/", "100001/", "100001/700001", "100004/700001", "100003/700001"}},
        {"sensor gate: 100003 has no candidate sensor even with \"cbxNoSensor\"", false, false, true, true, {},
         {"300001"}, {"100004/", "100001/"}},
        {"sensor gate: without \"cbxNoSensor\" a motor without sensors is dropped", false, false, true, false, {},
         {"300001"}, {"100001/"}},
        {"sensor gate: the tacho is the candidate", false, false, true, true, {}, {"300002"},
         {"100004/", "100003/"}},
        {"sensor gate with gearheads", true, false, true, false, {"700001"}, {"300002"}, {"100003/700001"}},
    };
    for (const auto& c : cases) {
        panels.panels["PnlGear"] = c.gearStep;
        panels.panels["PnlSensor"] = c.sensorStep;
        test::SetFlag(*gear, "cbxNoGear", c.noGear);
        test::SetFlag(*sensor, "cbxNoSensor", c.noSensor);
        GearCandidates(c.gearCandidates);
        SensorCandidates(c.sensorCandidates);
        motor->CalcSelection(root, &panels);
        EXPECT_EQ(Keys(), c.rows) << c.what;
    }
}

TEST_F(SelectionRunTest, StoredFiguresOfADirectAndAGearedRow)
{
    panels.panels["PnlGear"] = true;
    test::SetFlag(*gear, "cbxNoGear", true);
    GearCandidates({"700001"});
    motor->CalcSelection(root, &panels);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 6u);
    // Direct, 100001: Mrms = 0.05, Mav = 0.1 - 0.002 = 0.098, usage 51 %;
    // Imax = 0.05/0.02 + 0.1 = 2.6 A; x = 0.052 * 1047.197 + 50 = 104.454,
    // Umax = x / 50.0037 = 2.089 V, stored as 2.1.
    const auto& direct = rows[2];
    ASSERT_EQ(direct.motor, "100001");
    EXPECT_EQ(direct.usage, 51);
    EXPECT_DOUBLE_EQ(direct.imax, 2.6);
    EXPECT_DOUBLE_EQ(direct.umax, 2.1);
    EXPECT_EQ(direct.gear, "");
    // Through 700001 (4:1, 80 %): M = 0.05/4/0.8 = 0.015625 at 200 rad/s; usage
    // 0.015625/0.098 = 15.9 %, Imax 0.88125 stored as 0.881, x = 0.017625 * 1047.197
    // + 200 = 218.457, Umax = 4.369 stored as 4.4.
    const auto& geared = rows[3];
    ASSERT_EQ(geared.motor + "/" + geared.gear, "100001/700001");
    EXPECT_EQ(geared.usage, 16);
    EXPECT_DOUBLE_EQ(geared.imax, 0.881);
    EXPECT_DOUBLE_EQ(geared.umax, 4.4);
    EXPECT_EQ(geared.reduction, 4);
    EXPECT_EQ(geared.quality, 0);
}

TEST_F(SelectionRunTest, ProgressStepsEveryCandidateAndCancellingKeepsTheRows)
{
    panels.panels["PnlGear"] = true;
    test::SetFlag(*gear, "cbxNoGear", true);
    GearCandidates({"700001", "700002"});
    motor->CalcSelection(root, &panels);
    // 4 motors alone, 1 combination of 700002 and 4 of 700001.
    EXPECT_EQ(motor->Count(), 9);
    EXPECT_EQ(services->progressSteps, 9);
    EXPECT_GE(services->processEventsCalls, 9);

    services->progressSteps = 0;
    services->cancelAfterSteps = 2;
    motor->CalcSelection(root, &panels);
    EXPECT_EQ(motor->Count(), 2);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"100004/", "100003/"}));

    services->progressSteps = 0;
    services->cancelled = false;
    services->cancelAfterSteps = 6;
    motor->CalcSelection(root, &panels);
    EXPECT_EQ(motor->Count(), 6);
    EXPECT_EQ(Keys(),
              (std::vector<std::string>{"100004/", "100003/", "100001/", "100001/700002", "100001/700001"}));
}

TEST_F(SelectionRunTest, InactiveMotorStepLeavesTheResultAlone)
{
    motor->CalcSelection(root, &panels);
    ASSERT_EQ(Keys().size(), 3u);
    panels.panels["PnlMotor"] = false;
    Requirement({{0, 0, 50, 0, 0.05}});
    motor->CalcSelection(root, &panels);
    EXPECT_EQ(Keys().size(), 3u);
}

TEST_F(SelectionRunTest, ArithmeticFaultFailsTheRun)
{
    // Phases of no total duration: the first motor that reaches the profile ends the run.
    Requirement({{0, 0, 50, 0, 0.05}});
    EXPECT_THROW(motor->CalcSelection(root, &panels), CalcError);
    // A gearhead candidate of no efficiency fails the same way.
    Requirement({{2, 0, 50, 0, 0.05}});
    panels.panels["PnlGear"] = true;
    gears[0].MaxEfficiency = 0;
    GearCandidates({"700001"});
    EXPECT_THROW(motor->CalcSelection(root, &panels), CalcError);
}

TEST_F(SelectionRunTest, HotterMotorsAreDeratedAndSkippedAboveTheirLimit)
{
    // Above the rotor limit of 125 °C no motor has a continuous current left.
    test::SetNumber(*motor, "Tamb", 130);
    motor->CalcSelection(root, &panels);
    EXPECT_TRUE(Keys().empty());
    test::SetNumber(*motor, "Tamb", 25);
    motor->CalcSelection(root, &panels);
    EXPECT_EQ(Keys().size(), 3u);
}

}  // namespace
}  // namespace kdv
