// The comparison mode: derived values of the foreign drive, the rating of a
// candidate characteristic, and the run over a small catalog.
#include "engine/test_EvaluateSupport.h"
#include "model/Checked.h"

namespace kdv {
namespace {

using test::CombiRow;
using test::GearRow;
using test::MotorRow;

class CompareTest : public test::EngineFixture {
protected:
    void Foreign(double Unenn, double n0, double dndM, double iGear, double etaGear, double tol = 0.1)
    {
        test::SetNumber(*compare, "Unenn", Unenn);
        test::SetNumber(*compare, "n0", n0);
        test::SetNumber(*compare, "dndM", dndM);
        test::SetNumber(*compare, "iGear", iGear);
        test::SetNumber(*compare, "etaGear", etaGear);
        test::SetNumber(*compare, "ratioTol", tol);
    }
    double Field(const char* id) { return compare->GetNumber(compare->IndexOfField(id)); }
};

TEST_F(CompareTest, FieldsInTheirOrder)
{
    const char* ids[] = {"idMotorDes", "Unenn", "n0", "dndM", "Mcont", "idGearDes", "iGear", "etaGear", "McontGear",
                         "ratioTol", "nNenn", "Mnenn", "cbxMH", "RdndM", "Rkn", "RMcont", "MH", "IA", "kM",
                         "idGradPoint", "cmdCalcDNDMHint", "cmdSaveMotorHint", "cmdLoadMotorHint",
                         "cmdDeleteMotorHint", "cmdClearMotorHint", "cmdSaveGearHint", "cmdLoadGearHint",
                         "cmdDeleteGearHint", "cmdClearGearHint"};
    ASSERT_EQ(compare->FieldCount(), static_cast<int>(std::size(ids)));
    for (int i = 0; i < compare->FieldCount(); ++i)
        EXPECT_EQ(compare->FieldAt(i)->ID(), ids[i]) << i;
    EXPECT_EQ(compare->GetName(), "idMotorCompare");
}

TEST_F(CompareTest, DerivedValues)
{
    // 24 V, 600 rad/s, 50 rad/s/N·m behind 4:1 at 80 %: RdndM = 50 / (0.8 * 16),
    // Rkn = 600 / 96, stall torque 12 N·m, kM = 0.04 N·m/A, starting current 300 A.
    Foreign(24, 600, 50, 4, 0.8);
    ASSERT_TRUE(compare->Derive());
    EXPECT_DOUBLE_EQ(Field("RdndM"), 3.90625);
    EXPECT_DOUBLE_EQ(Field("Rkn"), 6.25);
    EXPECT_DOUBLE_EQ(Field("MH"), 12);
    EXPECT_DOUBLE_EQ(Field("kM"), 0.04);
    EXPECT_DOUBLE_EQ(Field("IA"), 300);

    struct Case {
        const char* what;
        double Mcont, McontGear, RMcont;
    };
    const Case cases[] = {
        {"motor torque through the gearhead", 0.1, 0, 0.32},
        {"the gearhead's rating is lower", 0.1, 0.2, 0.2},
        {"the gearhead's rating is higher", 0.1, 0.5, 0.32},
        {"no motor torque given", 0, 0.2, 0},
    };
    for (const auto& c : cases) {
        test::SetNumber(*compare, "Mcont", c.Mcont);
        test::SetNumber(*compare, "McontGear", c.McontGear);
        ASSERT_TRUE(compare->Derive());
        EXPECT_NEAR(Field("RMcont"), c.RMcont, 1e-15) << c.what;
    }

    const double invalid[][3] = {{0, 4, 0.8}, {50, 0, 0.8}, {50, 4, 0}, {-1, 4, 0.8}};
    for (const auto& v : invalid) {
        Foreign(24, 600, v[0], v[1], v[2]);
        EXPECT_FALSE(compare->Derive()) << v[0] << " " << v[1] << " " << v[2];
    }
    Foreign(24, 0, 50, 1, 1);
    EXPECT_THROW(compare->Derive(), CalcError) << "no-load speed 0";
}

TEST_F(CompareTest, GradientPoint)
{
    Foreign(24, 600, 50, 1, 1);
    compare->InitGradientPoint();
    EXPECT_DOUBLE_EQ(Field("Mnenn"), 12);
    compare->InitGradientPoint();  // only when no point is set
    test::SetNumber(*compare, "Mnenn", 4);
    test::SetNumber(*compare, "nNenn", 400);
    compare->InitGradientPoint();
    EXPECT_DOUBLE_EQ(Field("Mnenn"), 4);
    compare->GradientFromPoint();
    EXPECT_DOUBLE_EQ(Field("dndM"), 50);
    test::SetNumber(*compare, "nNenn", 500);
    compare->GradientFromPoint();
    EXPECT_DOUBLE_EQ(Field("dndM"), 25);
}

TEST_F(CompareTest, RatingIsOneLessTheAreaBetweenTheLines)
{
    // Foreign line per volt: from 10 rad/s/V at no load to the stall torque 10
    // (gradient 1); its triangle has the area 50.
    Foreign(1, 10, 1, 1, 1);
    ASSERT_TRUE(compare->Derive());
    struct Case {
        const char* what;
        double kn, dndM, quality;
    };
    const Case cases[] = {
        {"identical", 10, 1, 1},
        {"parallel below: strip 16 + corner 2", 8, 1, 1 - 18.0 / 50},
        {"parallel above: strip 20 + corner 2", 12, 1, 1 - 22.0 / 50},
        {"crossing at torque 2: 2 before, 16 after", 12, 2, 1 - 18.0 / 50},
        {"crossing the other way at torque 4: 4 before, 18 after", 8, 0.5, 1 - 22.0 / 50},
        {"same stall torque", 5, 0.5, 1},
        {"far above: the area exceeds the triangle", 40, 1, -14},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(compare->CompareQuality(c.kn, c.dndM), c.quality, 1e-12) << c.what;
}

// Foreign: 24 V, no-load 100 rpm/V (10.4719762 rad/s/V), gradient 10 rpm/mNm,
// no gearhead, tolerance 10 %; the supply gives 24 V. Motors (kn * 24 / nmax):
//   100001  exactly the foreign characteristic, 75 % of nmax     accepted, 100
//   100002  the same, at 115 % of nmax                           no-load test fails
//   100003  the same, at 65 % of nmax                            no-load test fails
//   100004  gradient 20 % above                                   out of the band
// Combinations (output characteristic in rpm/V and rpm/mNm): 100004 with 700001 at
// the foreign values (listed: the combination's characteristic counts), 100002
// with 700001 (its motor fails the no-load test), 100001 with 700002 (not a
// gearhead candidate), 100001 with 700001 at 8 % below in speed constant.
class CompareRunTest : public CompareTest {
protected:
    void SetUp() override
    {
        CompareTest::SetUp();
        MotorRow m1;
        m1.ItemNr = "100001";
        m1.KN = 100;
        m1.DNDM = 10;
        m1.NMAX = 100.0 * 24 / 0.75;
        MotorRow m2 = m1;
        m2.ItemNr = "100002";
        m2.NMAX = 100.0 * 24 / 1.15;
        MotorRow m3 = m1;
        m3.ItemNr = "100003";
        m3.NMAX = 100.0 * 24 / 0.65;
        MotorRow m4 = m1;
        m4.ItemNr = "100004";
        m4.DNDM = 12;
        motors = {m1, m2, m3, m4};
        gears = {GearRow{"700001", "Spur 20", 4, 80, 0}, GearRow{"700002", "Planet 22", 10, 70, 0}};
        combis = {CombiRow{"100004", "700001", "Spur", 10, 100}, CombiRow{"100002", "700001", "Spur", 10, 100},
                  CombiRow{"100001", "700002", "Planet", 10, 100}, CombiRow{"100001", "700001", "Spur", 10, 92}};
        sensors = {{"300001", "E1", "encoder"}};
        sensorCombis = {{"100001", "300001", ""}};
        OpenCatalog();
        GearCandidates({"700001"});
        Foreign(24, 24 * 100 * 0.104719762, 10 * 104.7197, 1, 1);
        services->progressSteps = 0;  // opening the catalog made its own steps
    }
};

TEST_F(CompareRunTest, CandidatesAloneAndWithGearheads)
{
    struct Case {
        const char* what;
        bool gearStep, noGear;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"gearhead step inactive: motors alone", false, false, {"100001/"}},
        {"gearhead step active: combinations", true, false, {"100004/700001", "100001/700001"}},
        {"with \"cbxNoGear\": both", true, true, {"100001/", "100004/700001", "100001/700001"}},
    };
    for (const auto& c : cases) {
        panels.panels["PnlGear"] = c.gearStep;
        test::SetFlag(*gear, "cbxNoGear", c.noGear);
        compare->CalcCompare(root, &panels);
        EXPECT_EQ(Keys(), c.rows) << c.what;
    }
    // Identical characteristics score 100; 8 % less speed constant at the same
    // gradient is a parallel line: 1 - (0.92 * 0.16 + 0.08 * 0.08) / 1 = 0.8464.
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].quality, 100);
    EXPECT_EQ(rows[1].quality, 100);
    EXPECT_EQ(rows[2].quality, 85);
    EXPECT_EQ(rows[2].usage, 0);
    EXPECT_EQ(rows[2].imax, 0);
}

TEST_F(CompareRunTest, NoGearheadRatioGivesAnEmptyResult)
{
    panels.panels["PnlGear"] = true;
    test::SetFlag(*gear, "cbxNoGear", true);
    compare->CalcCompare(root, &panels);
    ASSERT_FALSE(Keys().empty());
    test::SetNumber(*compare, "iGear", 0);
    compare->CalcCompare(root, &panels);
    EXPECT_TRUE(Keys().empty());
}

TEST_F(CompareRunTest, SensorGateAppliesToo)
{
    panels.panels["PnlGear"] = false;
    panels.panels["PnlSensor"] = true;
    test::SetFlag(*sensor, "cbxNoSensor", true);
    SensorCandidates({});
    compare->CalcCompare(root, &panels);
    EXPECT_TRUE(Keys().empty()) << "100001's only sensor is no candidate";
    SensorCandidates({"300001"});
    compare->CalcCompare(root, &panels);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"100001/"}));
}

TEST_F(CompareRunTest, ProgressEveryFourthMotorAndCancelling)
{
    panels.panels["PnlGear"] = true;
    test::SetFlag(*gear, "cbxNoGear", true);
    compare->CalcCompare(root, &panels);
    // 4 motors: one step; 4 combinations, one step each (4 div 9600 + 1 = 1).
    EXPECT_EQ(services->progressSteps, 5);
    EXPECT_EQ(services->processEventsCalls, 8);

    services->progressSteps = 0;
    services->cancelAfterSteps = 1;
    compare->CalcCompare(root, &panels);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"100001/"}));
}

}  // namespace
}  // namespace kdv
