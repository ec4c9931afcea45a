/*
 * Tests the catalog queries of TAppXMLDataSource against a fresh copy of the fixture catalog. The
 * queries covered are motor data at a given temperature and voltage, the motor validity rule, the
 * system result, detail, gear and motor result rows, motor filtering by name, combination walks,
 * and sensor, controller and gearhead records. Each test gets a source that is opened in English
 * and registered as the attribute source, with caption fields created. The helpers Motor and Row
 * position on a motor or build a result input, so each test only states its expectations.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/AppInit.h"
#include "catalog/AppXMLDataSource.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace kdv {
namespace {

// The fixture catalog, opened with its caption fields, English captions.
class QueryTest : public ::testing::Test {
protected:
    // The language list and the current language are set before the source opens. The assertion
    // stops the test on a failed connection and prints LastStep, which names the step that failed.
    // The source is registered as the attribute source before CreateCaptionFields runs.
    void SetUp() override
    {
        BuildLanguageList();
        SetCurrentLanguage("ENG");
        source = std::make_unique<TAppXMLDataSource>(copy.CatalogDir(), copy.UserDir());
        ASSERT_TRUE(source->IsConnected()) << source->LastStep();
        SetAttributeSource(source.get());
        source->CreateCaptionFields();
    }
    // Unregisters the source before the fixture's members, source among them, are destroyed.
    void TearDown() override { SetAttributeSource(nullptr); }

    // GetMotorData takes no item number and reads the motor that FindMotor positioned on, so the
    // order of the two calls matters. When valid is given, the caller checks the result itself, as
    // the validity tests do. Otherwise a failed read is reported against the item number.
    MotorData Motor(const std::string& itemNr, double T, double U, bool* valid = nullptr)
    {
        std::string old, name;
        EXPECT_TRUE(source->FindMotor(itemNr, old, name)) << itemNr;
        MotorData m;
        const bool ok = source->GetMotorData(T, U, m);
        if (valid)
            *valid = ok;
        else
            EXPECT_TRUE(ok) << itemNr;
        return m;
    }

    // Builds a result input for a motor and an optional gear. GearName is filled only when a gear
    // is given, and Usage is fixed at 0.5 unless the test overrides it.
    SystemResultInput Row(const std::string& motor, const std::string& gear = "")
    {
        SystemResultInput in;
        in.MotorItemNr = motor;
        in.MotorName = "given name";
        in.GearItemNr = gear;
        in.GearName = gear.empty() ? "" : "Spur 12";
        in.Usage = 0.5;
        return in;
    }

    test::FixtureCatalogCopy copy;
    std::unique_ptr<TAppXMLDataSource> source;
};

// At 25 °C the temperature-dependent values equal the catalog values, so knT matches KN. The
// voltage values follow from U = 12: MHU = KN·12/DNDM, IAU = MHU/kMT and McontT = IcontT·kMT =
// 0.5·0.020 = 0.01.
TEST_F(QueryTest, MotorDataAtTwentyFiveDegreesIsTheCatalogConverted)
{
    const MotorData m = Motor("100001", 25, 12);
    EXPECT_DOUBLE_EQ(m.KN, 477.5 * 0.104719762);
    EXPECT_DOUBLE_EQ(m.knT, m.KN);
    EXPECT_DOUBLE_EQ(m.kMT, 0.020);
    EXPECT_DOUBLE_EQ(m.dndMT, 50 * 104.7197);
    EXPECT_DOUBLE_EQ(m.IcontT, 0.5);
    EXPECT_DOUBLE_EQ(m.McontT, 0.5 * 0.020);
    EXPECT_DOUBLE_EQ(m.n0U, m.KN * 12 - m.DNDM * 0.020 * 0.020);
    EXPECT_DOUBLE_EQ(m.MHU, m.KN * 12 / m.DNDM);
    EXPECT_DOUBLE_EQ(m.IAU, m.MHU / 0.020);
    EXPECT_DOUBLE_EQ(m.JR, 5e-7);
    EXPECT_DOUBLE_EQ(m.ETAMAX, 0.8);
    EXPECT_DOUBLE_EQ(m.WeightMin, 0.05);
    EXPECT_TRUE(m.TX);
    EXPECT_TRUE(m.Graphite);
    EXPECT_TRUE(m.BallBearings);
    EXPECT_EQ(m.AxleEnds, 1);
}

TEST_F(QueryTest, MagnetCoefficientDependsOnTheFamily)
{
    struct Case {
        const char* motor;
        double a;
    };
    // 100001 "TX": 0.0013; 100006 "Q-line": 0.0002; 12345 "Px ": 0.002.
    for (const Case c : {Case{"100001", 0.0013}, Case{"100006", 0.0002}, Case{"12345", 0.002}}) {
        const MotorData m = Motor(c.motor, 125, 12);
        const double mag = 1 - c.a * 100;
        EXPECT_NEAR(m.knT, m.KN / mag, 1e-9) << c.motor;
        EXPECT_NEAR(m.kMT, mag * m.KM, 1e-12) << c.motor;
        EXPECT_NEAR(m.dndMT, 1.39 * m.DNDM / (mag * mag), 1e-6) << c.motor;
        // At 125 °C the rotor is at its limit, so no continuous current remains for any family.
        EXPECT_NEAR(m.IcontT, 0, 1e-12) << c.motor;  // 125 °C is the rotor limit
    }
    const MotorData m = Motor("100001", 125, 12);
    EXPECT_NEAR(m.dndMT, 1.39 * m.DNDM / 0.7569, 1e-6);
}

// A flat motor's gradient is taken from two speeds and a torque rather than read from DNDM. Here
// (6000 - 4000)·0.104719762/0.010 ≈ 20943.95.
TEST_F(QueryTest, FlatMotorGradientComesFromSpeedsAndTorque)
{
    const MotorData m = Motor("100003", 25, 24);
    EXPECT_TRUE(m.Flat);
    EXPECT_FALSE(m.EC);  // flat motors are not of the EC series, though named "EC "
    EXPECT_NEAR(m.dndMT, (6000 - 4000) * 0.104719762 / 0.010, 1e-9);
}

// Each case names the catalog field whose absence or presence decides validity. An NREF of 0 makes
// only an EC motor invalid.
TEST_F(QueryTest, ValidityRuleRejectsIncompleteMotors)
{
    struct Case {
        const char* motor;
        bool valid;
        const char* why;
    };
    const Case cases[] = {
        {"100001", true, "complete DC motor"},
        {"100004", false, "DC motor without RTH2"},
        {"100005", false, "EC motor without NREF"},
        {"100002", true, "EC motor with NREF"},
        {"100006", true, "DC motor with NREF 0 is fine"},
    };
    for (const auto& c : cases) {
        bool valid = false;
        Motor(c.motor, 25, 12, &valid);
        EXPECT_EQ(valid, c.valid) << c.why;
    }
    // Above the rotor limit no continuous current exists: skipped, never NaN.
    bool valid = true;
    // At 130 °C the read reports invalid instead of returning values computed from a negative
    // continuous current.
    Motor("100001", 130, 12, &valid);
    EXPECT_FALSE(valid);
}

// The rates are stored as whole percents, Imax with three decimals and Umax with one, each
// rounding half to even. Traced: 0.125 gives 12.5, which becomes 12; 0.875 gives 87.5, which
// becomes 88; 23.25 becomes 23.2.
TEST_F(QueryTest, SystemResultRoundsHalvesToEven)
{
    ASSERT_TRUE(source->ClearSystemResult());
    auto in = Row("100001");
    in.Usage = 0.125;
    in.Quality = 0.875;
    in.Imax = 1.23456;
    in.Umax = 23.25;
    ASSERT_TRUE(source->AppendSystemResult(in));
    auto* t = source->SystemResultTable();
    t->First();
    EXPECT_EQ(t->AsFloat("UsageRate"), 12);
    EXPECT_EQ(t->AsFloat("QualityRate"), 88);
    EXPECT_DOUBLE_EQ(t->AsFloat("Imax"), 1.235);
    EXPECT_DOUBLE_EQ(t->AsFloat("Umax"), 23.2);

    // The stored value is the double nearest to the rounded decimal, as a reader expects.
    in.Umax = 38.84;
    in.Imax = 0.0295;
    ASSERT_TRUE(source->AppendSystemResult(in));
    t->Last();
    EXPECT_EQ(t->AsFloat("Umax"), 38.8);
    EXPECT_EQ(t->AsFloat("Imax"), 0.03);
}

// Without a gear, Reduction stays null, and diameter, length and availability come from the motor
// row alone. MotorName keeps the name given in the input.
TEST_F(QueryTest, DirectDriveTakesSizeAndAvailabilityFromTheMotor)
{
    ASSERT_TRUE(source->ClearSystemResult());
    ASSERT_TRUE(source->AppendSystemResult(Row("100001")));
    auto* t = source->SystemResultTable();
    t->First();
    EXPECT_TRUE(t->IsNull("Reduction"));
    EXPECT_EQ(t->AsString("GearItemNr"), "");
    EXPECT_DOUBLE_EQ(t->AsFloat("Diameter"), 22);
    EXPECT_DOUBLE_EQ(t->AsFloat("Length"), 40);
    EXPECT_EQ(t->AsString("AvailStd"), "Lager");
    EXPECT_EQ(t->AsString("Available"), "In stock");
    EXPECT_EQ(t->AsString("MotorName"), "given name");
    EXPECT_EQ(t->AsString("Brushes"), "Graphite");  // "&" removed
    EXPECT_EQ(t->AsString("MotorNr"), "100001");
}

// The AvailStd of a geared row is the worse of the two: a motor to order ("Sonder") beats a gear
// in stock. Length is the motor's plus the gear's, 36.5 + 15.5 = 52. The gear item "NULL" counts
// as no gear but gives Reduction 1, unlike the null of a direct drive. An unknown gear adds no
// row, which leaves 3.
TEST_F(QueryTest, GearedRowAddsTheGearheadAndTakesTheWorseAvailability)
{
    ASSERT_TRUE(source->ClearSystemResult());
    ASSERT_TRUE(source->AppendSystemResult(Row("100002", "700101")));  // gear in stock, motor to order
    ASSERT_TRUE(source->AppendSystemResult(Row("100001", "700102")));  // gear standard, motor in stock
    auto in = Row("100001", "NULL");
    ASSERT_TRUE(source->AppendSystemResult(in));
    EXPECT_FALSE(source->AppendSystemResult(Row("100001", "799999")));  // unknown gearhead: no row
    auto* t = source->SystemResultTable();
    ASSERT_EQ(t->RecordCount(), 3);
    t->First();
    EXPECT_EQ(t->AsString("GearItemNr"), "700101");
    EXPECT_DOUBLE_EQ(t->AsFloat("Reduction"), 19);
    EXPECT_EQ(t->AsString("AvailStd"), "Sonder");
    EXPECT_DOUBLE_EQ(t->AsFloat("Length"), 52);  // 36.5 + 15.5
    EXPECT_DOUBLE_EQ(t->AsFloat("Diameter"), 16);
    EXPECT_EQ(t->AsString("MotorNr"), "100002");
    EXPECT_EQ(t->AsString("MotorOldItemNr"), "2230.100");
    EXPECT_EQ(t->AsString("Brushes"), "brushless");
    t->Next();
    EXPECT_EQ(t->AsString("AvailStd"), "Standard");
    EXPECT_DOUBLE_EQ(t->AsFloat("Length"), 60.1);
    t->Next();
    EXPECT_DOUBLE_EQ(t->AsFloat("Reduction"), 1);
    EXPECT_EQ(t->AsString("GearItemNr"), "");
    EXPECT_EQ(t->AsString("AvailStd"), "Lager");
}

// RefreshSystemResultTexts rewrites the stored captions in the new current language. For a DC
// motor it also replaces the given name with the catalog name.
TEST_F(QueryTest, FlatMotorNameAndLanguageRefresh)
{
    ASSERT_TRUE(source->ClearSystemResult());
    ASSERT_TRUE(source->AppendSystemResult(Row("100003")));
    ASSERT_TRUE(source->AppendSystemResult(Row("100004")));
    auto* t = source->SystemResultTable();
    t->First();
    EXPECT_EQ(t->AsString("MotorName"), "EC 45 flat");
    EXPECT_EQ(t->AsString("Available"), "Standard");

    SetCurrentLanguage("DT");
    ASSERT_TRUE(source->RefreshSystemResultTexts());
    t->First();
    EXPECT_EQ(t->AsString("MotorName"), "EC 45 flach");
    EXPECT_EQ(t->AsString("Brushes"), "bürstenlos");
    t->Next();
    EXPECT_EQ(t->AsString("MotorName"), "TX 10 3V Edelmetall");  // catalog name after a refresh
    EXPECT_EQ(t->AsString("Brushes"), "Edelmetall");
    EXPECT_EQ(t->AsString("Available"), "Ab Lager");
}

// An empty table still succeeds and reports 0 to 0. Zero values are left out of the range, so
// usages 0, 0.4 and 0.9 give 40 to 90, and a column that is all zero gives 0 to 0.
TEST_F(QueryTest, ResultRangeIgnoresZerosAndEmptyTables)
{
    double lo = -1, hi = -1;
    ASSERT_TRUE(source->ClearSystemResult());
    ASSERT_TRUE(source->GetSystemResultRange("UsageRate", lo, hi));
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 0);
    for (double usage : {0.0, 0.4, 0.9}) {
        auto in = Row("100001");
        in.Usage = usage;
        ASSERT_TRUE(source->AppendSystemResult(in));
    }
    ASSERT_TRUE(source->GetSystemResultRange("UsageRate", lo, hi));
    EXPECT_EQ(lo, 40);
    EXPECT_EQ(hi, 90);
    ASSERT_TRUE(source->GetSystemResultRange("QualityRate", lo, hi));  // all zero
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 0);
}

// The name is compared as a plain value, so quotes and filter syntax in it match no motor. An
// empty name lists every motor. The count starts at 1 because FilterMotors already returns the
// first motor.
TEST_F(QueryTest, FilterMotorsTakesTheNameAsAValueOnly)
{
    std::string nr, old, name;
    ASSERT_TRUE(source->FilterMotors("TX 13 6V", nr, old, name));
    EXPECT_EQ(nr, "100001");
    EXPECT_FALSE(source->NextMotor(nr, old, name));
    EXPECT_FALSE(source->FilterMotors("x' or Name<>'", nr, old, name));
    EXPECT_FALSE(source->FilterMotors("TX 13 6V' or '1'='1", nr, old, name));
    ASSERT_TRUE(source->FilterMotors("", nr, old, name));
    int count = 1;
    while (source->NextMotor(nr, old, name))
        ++count;
    EXPECT_EQ(count, 7);
}

// The walk order is not asserted, so the sensors are sorted before the comparison. An unknown
// motor finds no combination at all.
TEST_F(QueryTest, SensorCombinationsOfOneMotorAreWalkedInARow)
{
    std::string sensor, brake;
    ASSERT_TRUE(source->FindSensorBrakeCombi("100001", sensor, brake));
    std::vector<std::string> sensors{sensor};
    while (source->NextSensorBrakeCombi("100001", sensor, brake))
        sensors.push_back(sensor);
    std::sort(sensors.begin(), sensors.end());
    EXPECT_EQ(sensors, (std::vector<std::string>{"300001", "300002", "300003"}));
    EXPECT_FALSE(source->FindSensorBrakeCombi("199999", sensor, brake));

    std::string control;
    ASSERT_TRUE(source->FindControlCombi("100001", control));
    int controls = 1;
    while (source->NextControlCombi("100001", control))
        ++controls;
    EXPECT_EQ(controls, 2);
}

TEST_F(QueryTest, SensorRowsGiveKindNameAndFrequency)
{
    struct Case {
        const char* item;
        bool valid;
        const char* display;
    };
    // 300004 reads as invalid, so its display name is not checked. Each valid name joins the
    // sensor kind and the catalog name.
    const Case cases[] = {{"300001", true, "Encoder ABC"},
                          {"300002", true, "DC tacho Tacho 13"},
                          {"300003", true, "Resolver Res 22"},
                          {"300004", false, ""}};
    for (const auto& c : cases) {
        ASSERT_TRUE(source->FindSensor(c.item));
        SensorRecord s;
        EXPECT_EQ(source->ReadSensor(s), c.valid) << c.item;
        if (c.valid) {
            EXPECT_EQ(s.DisplayName, c.display);
        }
    }
    ASSERT_TRUE(source->FindSensor("300001"));
    SensorRecord s;
    ASSERT_TRUE(source->ReadSensor(s));
    EXPECT_TRUE(s.Encoder);
    EXPECT_DOUBLE_EQ(s.MaxFrequency, 100000);
    EXPECT_EQ(s.Pulses, 512);
    EXPECT_EQ(s.Channels, 2);
}

// In a detail row, MotorNr shows the old item number when one is given, here 2345.678, and
// otherwise the item number.
TEST_F(QueryTest, ControllerValidityAndDetailTexts)
{
    struct Case {
        const char* item;
        bool valid;
    };
    for (const Case c : {Case{"400001", true}, Case{"400002", true}, Case{"400003", false}, Case{"400004", false}}) {
        ASSERT_TRUE(source->FindControl(c.item));
        ControlRecord r;
        EXPECT_EQ(source->ReadControl(r), c.valid) << c.item;
    }
    ASSERT_TRUE(source->FindControl("400001"));
    ControlRecord r;
    ASSERT_TRUE(source->ReadControl(r));
    EXPECT_TRUE(r.FourQuadrant);
    EXPECT_TRUE(r.EncoderNoLD);
    EXPECT_FALSE(r.EncoderYesLD);

    ASSERT_TRUE(source->ClearSystemDetail());
    ASSERT_TRUE(source->AppendSystemDetail("100001", "", "400001"));
    ASSERT_TRUE(source->AppendSystemDetail("12345", "2345.678", "400002"));
    auto* t = source->SystemDetailTable();
    t->First();
    EXPECT_EQ(t->AsString("ControlName"), "D'Amp 4Q 50/5");
    EXPECT_EQ(t->AsString("ControlType"), "Position / Speed");
    EXPECT_EQ(t->AsString("MotorNr"), "100001");
    t->Next();
    EXPECT_EQ(t->AsString("ControlName"), "Modul Servo-Q 24/3");
    EXPECT_EQ(t->AsString("MotorNr"), "2345.678");
}

// Each case edits the current row of 400001 in the control table, then rebuilds the detail row.
// The modes present are joined with " / " in the fixed order position, speed, torque, and none
// gives an empty text.
TEST_F(QueryTest, ControlModesListOnlyTheModesAControllerHas)
{
    struct Case {
        bool position, speed, torque;
        const char* text;
    };
    const Case cases[] = {
        {true, true, true, "Position / Speed / Torque"},
        {true, true, false, "Position / Speed"},
        {true, false, true, "Position / Torque"},
        {false, true, true, "Speed / Torque"},
        {true, false, false, "Position"},
        {false, true, false, "Speed"},
        {false, false, true, "Torque"},
        {false, false, false, ""},
    };
    TDataPacketTable* controls = source->ControlTable();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(source->FindControl("400001"));
        controls->Edit();
        controls->SetBoolean("RegPos", c.position);
        controls->SetBoolean("RegSpeed", c.speed);
        controls->SetBoolean("RegTorque", c.torque);
        controls->Post();
        ASSERT_TRUE(source->ClearSystemDetail());
        ASSERT_TRUE(source->AppendSystemDetail("100001", "", "400001"));
        auto* t = source->SystemDetailTable();
        t->First();
        EXPECT_EQ(t->AsString("ControlType"), c.text);
    }
}

// FirstGear walks the gearheads in descending item numbers, so 700102 comes first. RecInputSpeed
// is the catalog's 8000 scaled by 0.104719762.
TEST_F(QueryTest, GearheadsAndCandidates)
{
    std::string item;
    ASSERT_TRUE(source->FirstGear(item));
    EXPECT_EQ(item, "700102");  // descending item numbers
    GearRecord g;
    ASSERT_TRUE(source->ReadGear(g));
    EXPECT_TRUE(g.Planet);
    EXPECT_TRUE(g.Metal);  // an empty version is metal
    EXPECT_DOUBLE_EQ(g.MaxEfficiency, 0.80);
    EXPECT_DOUBLE_EQ(g.RecInputSpeed, 8000 * 0.104719762);
    EXPECT_DOUBLE_EQ(g.MassInertia, 0.08e-7);

    // The gear result stores the record read above and finds only that item. MaxEfficiency reads
    // back unchanged.
    ASSERT_TRUE(source->ClearGearResult());
    ASSERT_TRUE(source->AppendGearResult(g));
    EXPECT_TRUE(source->FindGearResult("700102"));
    EXPECT_FALSE(source->FindGearResult("700101"));
    GearRecord back;
    ASSERT_TRUE(source->ReadGearResult(back));
    EXPECT_DOUBLE_EQ(back.MaxEfficiency, 0.80);  // stored in SI, read as stored

    std::string gear = "700101", motor;
    ASSERT_TRUE(source->FindCombi(gear, motor));
    CombiRecord c;
    ASSERT_TRUE(source->ReadCombi(c));
    EXPECT_EQ(c.GearItemNr, "700101");
    EXPECT_DOUBLE_EQ(c.kNcombi, c.GearItemNr == "700101" && c.MotorItemNr == "100002" ? 33.5 * 0.104719762
                                                                                   : 52.9 * 0.104719762);
    // 700101 has two combinations in its group, and CombiCount counts all three in the table.
    int inGroup = 1;
    while (source->NextCombiInGroup(gear, motor))
        ++inGroup;
    EXPECT_EQ(inGroup, 2);
    EXPECT_EQ(source->CombiCount(), 3);
}

// MotorNr prefers the old item number when it is not empty. HallSensors is written as "yes" or
// "no", and availability as a caption.
TEST_F(QueryTest, MotorResultNumbersAndFlags)
{
    ASSERT_TRUE(source->ClearMotorResult());
    ASSERT_TRUE(source->AppendMotorResult("12345", "2345.678", "Px 12 flat"));
    ASSERT_TRUE(source->AppendMotorResult("100002", "", "EC 16 24V"));
    auto* t = source->MotorResultTable();
    t->First();
    EXPECT_EQ(t->AsString("MotorNr"), "2345.678");
    EXPECT_EQ(t->AsString("HallSensors"), "no");
    t->Next();
    EXPECT_EQ(t->AsString("MotorNr"), "100002");
    EXPECT_EQ(t->AsString("HallSensors"), "yes");
    EXPECT_EQ(t->AsString("Available"), "To order");
    EXPECT_DOUBLE_EQ(t->AsFloat("Diameter"), 16);
}

}  // namespace
}  // namespace kdv
