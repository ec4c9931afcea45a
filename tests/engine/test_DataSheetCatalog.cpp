// One full data sheet of a bundled-catalog candidate, every value checked against
// a hand computation from the catalog rows: motor "100101" (TX 6 S, brushed) behind
// gearhead "500003" (Planet6) at 40 degrees, a 12 V row of the selection.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/TypData.h"
#include "engine/TypResultSelect.h"
#include "input/TypMotor.h"
#include "input/TypSensor.h"
#include "model/KDVDocu.h"
#include "platform/DataPacketTable.h"
#include "support/BundledCatalog.h"
#include "test_EvaluateSupport.h"

namespace kdv::test {
namespace {

// The bundled catalog is built once for the whole suite and deleted after it. Each test first
// asserts that it connected.
class DataSheetCatalog : public ::testing::Test {
protected:
    static void SetUpTestSuite() { catalog = new BundledCatalog; }
    static void TearDownTestSuite()
    {
        delete catalog;
        catalog = nullptr;
    }
    /// The document's components the sheet reads: a load at 10 rad/s, the supply,
    /// the motor criteria at 40 degrees.
    static void BuildRoot(TKDVContainer& root)
    {
        // The sheet reads these components: drive shaft, supply, electrical reading, rotary load,
        // motor criteria and sensor.
        root.AddMember(std::make_unique<DriveShaft>());
        // Section 9 later checks Vpsmax 24, Ipscont 3, Ipsmax 6 and tpsmax 1 exactly as entered
        // here.
        root.AddMember(std::make_unique<Numbers>("idSupply", std::initializer_list<std::pair<const char*, double>>{
                                                                 {"Vpsmin", 0}, {"Vpsmax", 24}, {"Ipscont", 3},
                                                                 {"Ipsmax", 6}, {"tpsmax", 1}}));
        root.AddMember(std::make_unique<Numbers>("idElReading", std::initializer_list<std::pair<const char*, double>>{
                                                                    {"Vccmax", 0}, {"Icccont", 0}, {"Iccmax", 0},
                                                                    {"tccmax", 0}}));
        root.AddMember(std::make_unique<Numbers>("idLoadRota", std::initializer_list<std::pair<const char*, double>>{
                                                                   {"wLmax", 10}, {"MLrms", 0.001}, {"MLmax", 0.002},
                                                                   {"tLmax", 0.1}}));
        auto motor = std::make_unique<TMotorComponent>();
        // An ambient of 40 °C is 15 K above the catalog's 25 °C; all derated expectations come
        // from this step.
        SetNumber(*motor, "Tamb", 40);
        root.AddMember(std::move(motor));
        root.AddMember(std::make_unique<TSensorComponent>());
    }

    /// The 12 V row of 100101 behind 500003, made the current row.
    static void AppendRow()
    {
        ASSERT_TRUE(DataSource()->ClearSystemResult());
        SystemResultInput in;
        in.MotorItemNr = "100101";
        in.MotorName = "TX 6 S";
        in.GearItemNr = "500003";
        in.GearName = "Planet6";
        // Umax becomes Umot, Imax becomes Imax, Usage 0.4 shows as "40", and Mrms 0.0002 sets the
        // winding current used for Tw.
        in.Umax = 12;
        in.Imax = 0.2;
        in.wmax = 500;
        in.Mrms = 0.0002;
        in.Usage = 0.4;
        ASSERT_TRUE(DataSource()->AppendSystemResult(in));
        // Last makes the appended row the current one, so the sheet reads it.
        DataSource()->SystemResultTable()->Last();
    }

    static BundledCatalog* catalog;
};
BundledCatalog* DataSheetCatalog::catalog = nullptr;

TEST_F(DataSheetCatalog, FullSheetOfAGearedBrushedCandidate)
{
    // A connection failure prints the catalog's last step.
    ASSERT_TRUE(catalog->Connected()) << catalog->LastStep();
    ScopedRecordingServices services;
    DataSource()->CreateCaptionFields();
    TKDVContainer root{"idAbstractComponent"};
    BuildRoot(root);
    AppendRow();

    TResultSelectComponent result;
    result.GatherRequirements(root);
    result.LoadRowDetail();
    result.SelectResultGrid();
    auto d = CreateDataComponent(modeSelection, root, result);

    // The catalog row of 100101 in catalog units, and the derating to 40 degrees:
    // copper factor 1 + 0.0039 * 15, magnet factor 1 - 0.0013 * 15.
    const double KM = 1.476e-3, KN = 6470 * kRpmToRadS, DNDM = 22820 * kRpmPerMNmToRadSPerNm, I0 = 23.9e-3;
    const double IZUL = 0.2927, R = 5.206, RTH1 = 28.3, RTH2 = 80.7, Trot = 85, T = 40, U = 12;
    // For 15 K, k = 1.0585 and m = 0.9805, so m² = 0.96138. knT is KN/m, and the gradient rises by
    // k/m² ≈ 1.101.
    const double k = 1 + 0.0039 * 15, m = 1 - 0.0013 * 15;
    const double knT = KN / m, kMT = m * KM, g = k * DNDM / (m * m);
    const double MHU = knT * U / g;
    // Continuous current scales with sqrt(45/60) ≈ 0.866, giving about 0.2535 A.
    const double IcontT = IZUL * std::sqrt((Trot - T) / (Trot - 25));
    const double i = 3.7143, eta = 0.9;
    const double rel = 1e-12;
    // Tolerance is relative (1e-12); the added 1e-300 keeps the bound above zero when the expected
    // value is 0.
    auto near = [&](const char* id, double expected) {
        EXPECT_NEAR(d->Number(id), expected, std::fabs(expected) * rel + 1e-300) << id;
    };

    // Section 1: labels.
    std::vector<std::string> labels;
    // Section 1 lists item numbers, then names, then descriptions, each in the order gearhead,
    // motor, controller. The controller entries stay empty in the result grid.
    for (int j = 0; j < d->SectionCount(1); ++j)
        labels.push_back(d->FieldAt(d->SectionStart(1) + j)->GetText());
    EXPECT_EQ(labels, (std::vector<std::string>{"500003", "100101", "", "Planet6", "TX 6 S", "",
                                                "Reduction ratio 3.7143:1, sleeve bearings",
                                                "0.5W, Noble-metal brushes, 1 shaft end, sleeve bearings", ""}));

    // Section 2: the application at the row's 12 V, through the gearhead.
    ASSERT_EQ(d->SectionCount(2), 11);
    near("Umot", 12);
    // The derated knT is reduced by the catalog KM times the derated gradient and I0, then divided
    // by the ratio.
    near("n0Ua", (U * knT - KM * g * I0) / i);
    // MHUa is 3.7143 * 0.9 ≈ 3.343 times the motor's stall torque at 12 V.
    near("MHUa", i * MHU * eta);
    near("IAUa", MHU / kMT);
    near("Imax", 0.2);
    EXPECT_EQ(d->FieldByName("idUsageRate")->GetText(), "40");
    EXPECT_EQ(d->FieldByName("idDiameter")->GetText(), "6.0");
    // 20.08 is shown rounded to one decimal.
    EXPECT_EQ(d->FieldByName("idLength")->GetText(), "20.1");  // 16 + 4.08
    near("TambTU", 40);
    // I = 0.0002 / 1.44722e-3 + 0.0239 ≈ 0.1621 A. I² * 109 * 5.206 ≈ 14.91, the denominator ≈
    // 0.9415, so Tw ≈ 55.8 °C and Tg ≈ 51.7 °C.
    const double I = 0.0002 / kMT + I0;
    const double Tw = I * I * (RTH1 + RTH2) * R / (1 - I * I * (RTH1 + RTH2) * 0.00392 * R) + T;
    near("Tw", Tw);
    near("Tg", RTH2 / (RTH1 + RTH2) * (Tw - T) + T);

    // Section 3: the catalog's nominal values in SI, with tolerances.
    const std::pair<const char*, double> nominal[] = {
        {"Unenn", 3},        {"n0", 18600 * kRpmToRadS}, {"I0", I0},       {"Mcont", 0.432e-3},
        {"Icont", IZUL},     {"MH", 0.8506e-3},          {"IA", 0.5763},   {"etamax", 0.634},
        {"Rmot", R},         {"Lmot", 0.416e-3},         {"kM", KM},       {"kn", KN},
        {"dndM", DNDM},      {"TauMech", 1.83e-3},       {"Jrot", 0.00767e-7}, {"Rth2", RTH2},
        {"Rth1", RTH1},      {"TauWickl", 2.8},          {"Tenv", 25},     {"Trotmax", Trot},
        {"nmax", 31300 * kRpmToRadS}, {"weight", 2.26e-3},
    };
    const int n = static_cast<int>(std::size(nominal));
    ASSERT_EQ(d->SectionCount(3), 3 * n);
    for (int j = 0; j < n; ++j) {
        // A null cast means the field at this position is not numeric.
        const auto* field = dynamic_cast<const TNumberField*>(d->FieldAt(d->SectionStart(3) + j));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->ID(), nominal[j].first);
        EXPECT_NEAR(field->Value(), nominal[j].second, std::fabs(nominal[j].second) * rel) << nominal[j].first;
    }
    // Row indexes the nominal list: 1 n0, 2 I0, 8 Rmot, 18 Tenv. The minimum sits at offset n +
    // row and the maximum at 2n + row.
    auto range = [&](int row, double lo, double hi) {
        const auto* mn = dynamic_cast<const TNumberField*>(d->FieldAt(d->SectionStart(3) + n + row));
        const auto* mx = dynamic_cast<const TNumberField*>(d->FieldAt(d->SectionStart(3) + 2 * n + row));
        EXPECT_NEAR(mn->Value(), lo, std::fabs(lo) * rel) << mn->ID();
        EXPECT_NEAR(mx->Value(), hi, std::fabs(hi) * rel) << mx->ID();
    };
    range(1, 0.92 * 18600 * kRpmToRadS, 1.08 * 18600 * kRpmToRadS);  // n0: 8 %
    range(2, 0.5 * I0, 1.5 * I0);                                      // I0: 50 %
    range(8, 0.9 * R, 1.1 * R);                                        // Rmot: 10 %
    range(18, -30, 65);                                                // Tenv: the permissible ambient range
    // Offset n + 3 is the minimum of Mcont; its caption "NIL" marks the missing tolerance.
    EXPECT_EQ(d->FieldAt(d->SectionStart(3) + n + 3)->GetCaption(), "NIL");  // Mcont has no tolerance

    // Section 4: at 40 degrees and 12 V.
    ASSERT_EQ(d->SectionCount(4), 21);
    near("UmotTU", 12);
    // Same as n0Ua without the division by the gearhead ratio.
    near("n0TU", knT * U - g * KM * I0);
    // 0.2535 A * 1.44722e-3 N·m/A ≈ 3.67e-4 N·m.
    near("McontTU", IcontT * kMT);
    near("IcontTU", IcontT);
    near("MHTU", MHU);
    near("IATU", MHU / kMT);

    // Section 5: the gearhead in SI.
    ASSERT_EQ(d->SectionCount(5), 8);
    near("iGear", i);
    near("etaGear", eta);
    near("McontGear", 0.013);
    near("MmaxGear", 0.0194);
    near("nmaxGear", 14900 * kRpmToRadS);
    near("JGear", 0.00277e-7);
    near("StagesGear", 1);

    // Sections 6 to 9: no controller (result grid), the load and the supply as given.
    EXPECT_EQ(d->SectionCount(6), 0);
    near("wLmax", 10);
    near("MLrms", 0.001);
    near("MLmax", 0.002);
    near("tLmax", 0.1);
    ASSERT_EQ(d->SectionCount(9), 5);
    near("Vpsmax", 24);
    near("Ipscont", 3);
    near("Ipsmax", 6);
    near("tpsmax", 1);
    // The motor and gearhead text join each name with its description, comma-separated.
    EXPECT_EQ(d->FieldByName("idMotorTyp")->GetText(),
              "TX 6 S, 0.5W, Noble-metal brushes, 1 shaft end, sleeve bearings");
    EXPECT_EQ(d->FieldByName("idGearTyp")->GetText(), "Planet6, Reduction ratio 3.7143:1, sleeve bearings");
}

TEST_F(DataSheetCatalog, TheMotorLineNamesTheBrushesInTheUsersLanguageAlsoWithoutTheRowsText)
{
    ASSERT_TRUE(catalog->Connected()) << catalog->LastStep();
    ScopedRecordingServices services;
    DataSource()->CreateCaptionFields();
    TKDVContainer root{"idAbstractComponent"};
    BuildRoot(root);
    AppendRow();
    // A row that carries no brush text of its own: the catalog's word ("Edelmetall")
    // is translated all the same.
    TDataPacketTable& rows = *DataSource()->SystemResultTable();
    // The blank is written into the current row, the one AppendRow left selected.
    rows.Edit();
    rows.SetString("Brushes", "");
    rows.Post();

    TResultSelectComponent result;
    result.GatherRequirements(root);
    result.LoadRowDetail();
    result.SelectResultGrid();
    auto d = CreateDataComponent(modeSelection, root, result);
    EXPECT_EQ(d->FieldByName("idMotorTyp")->GetText(),
              "TX 6 S, 0.5W, Noble-metal brushes, 1 shaft end, sleeve bearings");
}

}  // namespace
}  // namespace kdv::test
