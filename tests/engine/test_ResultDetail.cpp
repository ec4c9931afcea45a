// The result detail: the row's motor and gearhead (or the direct drive's
// stand-ins), the controllers that fit a row, the limits at the motor terminals and
// the row's diagram.
#include <gtest/gtest.h>

#include <cmath>

#include "graph/RecordingCanvas.h"
#include "test_ResultSupport.h"

namespace kdv::test {
namespace {

// The catalog holds three motors known only by number, two EC motors that differ only in Hall
// sensors, and one gear combined with 100001. Three sensors are candidates, with per-motor sensor
// combinations.
class ResultDetail : public ResultFixture {
protected:
    TResultSelectComponent result;

    void SetUp() override
    {
        ResultFixture::SetUp();
        motors = {{"100001"}, {"100002"}, {"100003"}};
        MotorRow ecHall{"200001", "EC 20", "EC"};
        ecHall.NREF = 5000;
        ecHall.HallSensors = true;
        MotorRow ecPlain = ecHall;
        ecPlain.ItemNr = "200002";
        ecPlain.HallSensors = false;
        motors.push_back(ecHall);
        motors.push_back(ecPlain);
        gears = {{"300001"}};
        combis = {{"100001", "300001"}};
        sensors = {{"E1", "Enc", "encoder"}, {"T1", "Tacho", "tachodc"}, {"R1", "Res", "resolver"}};
        // Motor 100001 has only a resolver, 100002 an encoder and a resolver, and 100003 only a
        // tacho.
        sensorCombis = {{"100001", "R1", ""}, {"100002", "E1", ""}, {"100002", "R1", ""}, {"100003", "T1", "B1"}};
        OpenCatalog();
        SensorCandidates({"E1", "T1", "R1"});
    }

    // Sets the four supply limits read by the controller checks. The voltage defaults to 24 V.
    void Supply(double Ipscont, double Ipsmax, double tpsmax, double Vpsmax = 24)
    {
        supply->Set("Vpsmax", Vpsmax);
        supply->Set("Ipscont", Ipscont);
        supply->Set("Ipsmax", Ipsmax);
        supply->Set("tpsmax", tpsmax);
    }
};

TEST_F(ResultDetail, DirectDriveGetsGearLimitsOfFourTimesTheDeratedTorqueAndNmax)
{
    struct Case {
        const char* name;
        double Tamb;
        const char* gear;
    };
    const Case cases[] = {{"direct at 25 degrees", 25, ""}, {"direct at 65 degrees", 65, ""},
                          {"with gearhead", 25, "300001"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetNumber(*motor, "Tamb", c.Tamb);
        DataSource()->ClearSystemResult();
        ResultRow("100001", c.gear, 12, 1);
        result.GatherRequirements(root);
        result.LoadRowDetail();
        // At 25 degrees this gives sqrt(1) × 0.1 = 0.1. At 65 degrees it gives sqrt(0.6) × 0.1 ≈
        // 0.0775.
        const double McontT = std::sqrt((125 - c.Tamb) / 100) * 0.1;  // MZUL 100 mNm
        EXPECT_NEAR(result.McontT(), McontT, 1e-12);
        // With the gearhead, the catalog gear's values appear (reduction 4, torque 10).
        if (*c.gear) {
            EXPECT_TRUE(result.HasGear());
            EXPECT_EQ(result.RowGear().Reduction, 4);
            EXPECT_EQ(result.RowGear().MaxContTorque, 10);
        } else {
            EXPECT_FALSE(result.HasGear());
            EXPECT_EQ(result.RowGear().Reduction, 1);
            EXPECT_EQ(result.RowGear().MaxEfficiency, 1);
            EXPECT_NEAR(result.RowGear().MaxContTorque, 4 * McontT, 1e-12);
            EXPECT_NEAR(result.RowGear().MaxIntTorque, 4 * McontT, 1e-12);
            EXPECT_NEAR(result.RowGear().RecInputSpeed, 10000 * kRpmToRadS, 1e-9);
        }
    }
}

TEST_F(ResultDetail, PeakCurrentOverTimeAndItsInverse)
{
    ControlRecord c;
    c.ICont = 5;
    c.IMax = 10;
    c.TMax = 0.5;
    ControlRecord longPeak = c;
    longPeak.TMax = 1;
    struct Case {
        const char* name;
        const ControlRecord* control;
        double t, Ipk;
    };
    // Up to TMax the peak current is IMax. It then falls linearly to ICont at 1 s and stays there.
    // For example, at 0.75 s, halfway from 0.5 to 1, it is (10 + 5) / 2 = 7.5. When TMax is 1 or
    // more, IMax holds at any time.
    const Case cases[] = {
        {"before TMax the peak", &c, 0.2, 10},      {"at TMax the peak", &c, 0.5, 10},
        {"halfway down", &c, 0.75, 7.5},            {"at one second the continuous", &c, 1, 5},
        {"after one second the continuous", &c, 3, 5},
        {"TMax of 1 always delivers IMax", &longPeak, 0.2, 10},
        {"TMax of 1 still IMax after 1 s", &longPeak, 5, 10},
        {"TMax of 1 at 100 s", &longPeak, 100, 10},
    };
    for (const Case& k : cases)
        EXPECT_DOUBLE_EQ(ControllerPeakCurrent(*k.control, k.t), k.Ipk) << k.name;
    // The inverse: the peak's TMax, the line between, the drive's longest peak below ICont.
    EXPECT_DOUBLE_EQ(ControllerPeakTime(c, 12, 9), 0.5);
    EXPECT_DOUBLE_EQ(ControllerPeakTime(c, 7.5, 9), 0.75);
    EXPECT_DOUBLE_EQ(ControllerPeakTime(c, 5, 9), 9);
}

TEST_F(ResultDetail, ControllerMatch)
{
    ControlRow dc{"C1"};
    ControlRow volt = dc;
    volt.VCCMax = 24;
    volt.VCCDropRatio = 0.9;
    volt.VCCDrop = 1;  // output 20.6 V from a 24 V supply
    ControlRow longPeak = dc;
    longPeak.TMax = 1.5;
    ControlRow ecHall{"C1"};
    ecHall.TypeDC = false;
    ecHall.TypeEC = true;
    ecHall.SensorHall = true;
    ControlRow ecNoHall = ecHall;
    ecNoHall.SensorHall = false;
    ControlRow ecOnlyTacho = ecNoHall;  // reads no Hall sensors and drives no brushed motor
    ecOnlyTacho.SensorLess = false;
    ecOnlyTacho.SensorDCTacho = true;
    ControlRow feedback = dc;  // reads every sensor kind, not sensorless
    feedback.SensorLess = false;
    feedback.SensorEncoder = true;
    feedback.SensorDCTacho = true;
    ControlRow lineDriverOnly = feedback;
    lineDriverOnly.NoLD = "no";
    ControlRow threeChannelOnly = feedback;
    threeChannelOnly.Two = "no";

    struct Case {
        const char* name;
        const char* motor;
        ControlRow control;
        double Umax, Imax, wmax;
        double tLmax, Ipscont, Ipsmax, tpsmax;
        bool encoderWish, noSensorOk;
        bool fits;
    };
    const Case cases[] = {
        {"plain brushed controller", "100001", dc, 12, 1, 100, 0.2, 20, 20, 1, false, false, true},
        {"voltage within the output", "100001", volt, 20.5, 1, 100, 0.2, 20, 20, 1, false, false, true},
        {"voltage above the output", "100001", volt, 20.7, 1, 100, 0.2, 20, 20, 1, false, false, false},
        // Peak of 0.4 s: the controller gives 10 A for 0.5 s, but the supply only 0.2 s
        // above its continuous 3 A, so the peak must be carried by min(ICont, Ipscont).
        {"long peak against the continuous limit", "100001", dc, 12, 3.5, 100, 0.4, 3, 20, 0.2, false, false, false},
        {"long peak within the continuous limit", "100001", dc, 12, 2.9, 100, 0.4, 3, 20, 0.2, false, false, true},
        {"short peak against the peak limit", "100001", dc, 12, 3.5, 100, 0.1, 3, 20, 0.2, false, false, true},
        {"TMax of 1 or more delivers IMax after 1 s", "100001", longPeak, 12, 9.9, 100, 1.2, 20, 20, 10, false, false,
         true},
        {"TMax below 1 delivers ICont after 1 s", "100001", dc, 12, 9.9, 100, 1.2, 20, 20, 10, false, false, false},
        {"brushless with Hall and a Hall controller", "200001", ecHall, 12, 1, 100, 0.2, 20, 20, 1, false, false, true},
        {"brushless with Hall needs a Hall controller", "200001", ecNoHall, 12, 1, 100, 0.2, 20, 20, 1, false, false,
         false},
        {"brushless without Hall and no Hall input", "200002", ecNoHall, 12, 1, 100, 0.2, 20, 20, 1, false, false,
         true},
        {"brushless without Hall and a Hall input", "200002", ecHall, 12, 1, 100, 0.2, 20, 20, 1, false, false, false},
        {"no Hall sensors match any controller without Hall input", "100003", ecOnlyTacho, 12, 1, 100, 0.2, 20, 20, 1,
         true, false, true},
        {"encoder wish with only resolvers fits nothing", "100001", feedback, 12, 1, 100, 0.2, 20, 20, 1, true, false,
         false},
        {"encoder wish with only resolvers, no sensor fine", "100001", dc, 12, 1, 100, 0.2, 20, 20, 1, true, true,
         true},
        // 512 pulses and 100 kHz allow 195.3 turns per second, 1227 rad/s.
        {"encoder below its frequency", "100002", feedback, 12, 1, 1200, 0.2, 20, 20, 1, true, false, true},
        {"encoder above its frequency", "100002", feedback, 12, 1, 1250, 0.2, 20, 20, 1, true, false, false},
        {"controller wants line drivers", "100002", lineDriverOnly, 12, 1, 100, 0.2, 20, 20, 1, true, false, false},
        {"controller wants three channels", "100002", threeChannelOnly, 12, 1, 100, 0.2, 20, 20, 1, true, false,
         false},
        {"DC tacho and a tacho input", "100003", feedback, 12, 1, 100, 0.2, 20, 20, 1, true, false, true},
        {"sensorless controller without wish", "100003", feedback, 12, 1, 100, 0.2, 20, 20, 1, false, false, false},
    };
    // Each case installs one controller combined with the case's motor, sets the supply, the
    // drive's peak time and the sensor wishes, and writes one result row. The detail list and
    // ControllerFits must then agree.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Controllers({c.control}, {{c.motor, c.control.ItemNr}});
        Supply(c.Ipscont, c.Ipsmax, c.tpsmax);
        SetNumber(*drive, "tLmax", c.tLmax);
        SetFlag(*sensor, "cbxEncoder", c.encoderWish);
        SetFlag(*sensor, "cbxNoSensor", c.noSensorOk);
        DataSource()->ClearSystemResult();
        ResultRow(c.motor, "", c.Umax, c.Imax, c.wmax);
        result.GatherRequirements(root);
        result.LoadRowDetail();
        EXPECT_EQ(DetailItems(), c.fits ? std::vector<std::string>{"C1"} : std::vector<std::string>{});
        EXPECT_EQ(result.ControllerFits(ToRecord(c.control)), c.fits);
    }
}

TEST_F(ResultDetail, DetailListsOnlyCombinedValidCandidatesInCombinationOrder)
{
    ControlRow a{"C1"}, b{"C2"}, notCandidate{"C3"}, invalid{"C4"}, otherMotor{"C5"};
    invalid.VCCDropRatio = 1.01;
    Controllers({a, b, notCandidate, invalid, otherMotor},
                {{"100001", "C2"}, {"100001", "C1"}, {"100001", "C3"}, {"100001", "C4"}, {"100002", "C5"}}, {"C3"});
    Supply(20, 20, 1);
    ResultRow("100001", "", 12, 1);
    result.GatherRequirements(root);
    result.LoadRowDetail();
    EXPECT_EQ(DetailItems(), (std::vector<std::string>{"C2", "C1"}));

    // An empty result table empties the detail too.
    DataSource()->ClearSystemResult();
    result.LoadRowDetail();
    EXPECT_TRUE(DetailItems().empty());
}

TEST_F(ResultDetail, ReadingLimitsFromSupplyOrFromTheChosenController)
{
    ControlRow c{"C1"};
    c.VCCMax = 30;
    c.VCCDropRatio = 0.9;
    c.VCCDrop = 1;
    c.ICont = 2;
    c.IMax = 8;
    c.TMax = 0.5;
    Controllers({c}, {{"100001", "C1"}});
    // The supply gives 24 V, 3 A continuous and 6 A for 1 s. The controller gives 30 V at most, 2
    // A continuous and 8 A for 0.5 s.
    Supply(3, 6, 1, 24);
    SetNumber(*drive, "tLmax", 0.2);
    ResultRow("100001", "", 12, 1);
    result.GatherRequirements(root);
    result.LoadRowDetail();
    ASSERT_EQ(DetailItems(), std::vector<std::string>{"C1"});

    struct Case {
        const char* name;
        bool detail;
        double V, Ic, Ip, t;
    };
    // Controller: 24 V * 0.9 - 1; min(2, 3); min(6, 8); the supply's peak 6 A lasts
    // 1 - (6 - 2) * 0.5 / 6 s by the controller's line.
    const Case cases[] = {{"result grid: supply", false, 24, 3, 6, 1},
                          {"detail grid: controller", true, 20.6, 2, 6, 1 - 4 * 0.5 / 6}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        if (k.detail)
            result.SelectDetailGrid();
        else
            result.SelectResultGrid();
        // Positions the detail table on its only row, C1, before the limits are read.
        DataSource()->SystemDetailTable()->First();
        result.UpdateReadingLimits();
        EXPECT_NEAR(reading->GetNumber(reading->IndexOfField("Vccmax")), k.V, 1e-12);
        EXPECT_NEAR(reading->GetNumber(reading->IndexOfField("Icccont")), k.Ic, 1e-12);
        EXPECT_NEAR(reading->GetNumber(reading->IndexOfField("Iccmax")), k.Ip, 1e-12);
        EXPECT_NEAR(reading->GetNumber(reading->IndexOfField("tccmax")), k.t, 1e-12);
    }
}

TEST_F(ResultDetail, DiagramOfADirectDriveDrawsNoGearheadLinesAndNoForeignMotor)
{
    Supply(3, 6, 1, 24);
    Requirement({{0.1, 50, 50, 1e-5, 0.01}, {0.2, 0, 50, 1e-5, 0.01}});
    // Turns on every limit switch from posLimitScaleMot to posLimitNmaxgear, so each limit's
    // letter is drawn when it applies.
    for (int p = TResultComponent::posLimitScaleMot; p <= TResultComponent::posLimitNmaxgear; ++p)
        result.SetBool(p, true);
    struct Case {
        const char* name;
        const char* gear;
        bool gearLetters;
    };
    const Case cases[] = {{"direct drive", "", false}, {"with gearhead", "300001", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataSource()->ClearSystemResult();
        ResultRow("100001", c.gear, 12, 1);
        result.GatherRequirements(root);
        result.LoadRowDetail();
        RecordingCanvas canvas(600, 400);
        result.DrawRowDiagram(canvas, true);
        ASSERT_NE(result.Diagram(), nullptr);
        EXPECT_NE(canvas.FindText("a"), nullptr);  // the motor's continuous torque
        // The letter "g" appears only when the row has a real gearhead.
        EXPECT_EQ(canvas.FindText("g") != nullptr, c.gearLetters);  // the gearhead's input speed
        RecordingCanvas reduced(300, 200);
        // The reduced drawing is made with false and must contain no blue line in either case.
        result.DrawRowDiagram(reduced, false);
        for (const auto& p : reduced.Primitives())
            EXPECT_FALSE(p.kind == RecordingCanvas::Kind::Line && p.pen.color == colors::Blue);
    }
}

// Records the titles the component assigns. The titles vector must be sized to match the columns
// first, since SetColumnTitle indexes it without growing it.
class GridTitles : public TResultGridTitles {
public:
    std::vector<std::string> columns, titles;
    int ColumnCount() const override { return static_cast<int>(columns.size()); }
    std::string ColumnFieldName(int c) const override { return columns[static_cast<size_t>(c)]; }
    void SetColumnTitle(int c, const std::string& t) override { titles[static_cast<size_t>(c)] = t; }
};

TEST_F(ResultDetail, GridTitlesFromTheTitleFields)
{
    GridTitles grid;
    grid.columns = {"MotorName", "Umax", "wLmaxmot"};
    grid.titles = {"", "", "kept"};
    GridTitles detail;
    detail.columns = {"ControlItemNr"};
    detail.titles = {""};
    // Assigning the grids writes the titles at once. The third column has no title written here
    // and keeps "kept".
    result.SetGrids(&grid, &detail);
    // Captions are the keys here; a number field adds its unit (none here).
    EXPECT_EQ(grid.titles, (std::vector<std::string>{"idMotorNameTitle", "idUmaxTitle []", "kept"}));
    EXPECT_EQ(detail.titles, std::vector<std::string>{"idControlItemNrTitle"});
}

}  // namespace
}  // namespace kdv::test
