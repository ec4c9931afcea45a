// The data sheet's sections on a small catalog: which sections a row gets, the
// application values with and without gearhead, the motor rows of brushed and
// brushless motors, the controller section and the motor voltage, the load fields
// of rotary and linear loads.
#include <gtest/gtest.h>

#include "engine/TypData.h"
#include "input/TypDrive.h"
#include "input/TypDriveTrans.h"
#include "model/KDVDocu.h"
#include "test_ResultSupport.h"

namespace kdv::test {
namespace {

// Fixture over a catalog of one brushed motor (100001), one brushless motor (200001), one gearhead
// and two sensors. Its Sheet helper turns a single result row into a data sheet, and each test
// reads that sheet's numbered sections.
class DataSheet : public ResultFixture {
protected:
    void SetUp() override
    {
        ResultFixture::SetUp();
        // Motor 100001 is the brushed row used by most cases. It is the only motor combined with
        // gearhead 300001 and the only motor with sensor combinations.
        MotorRow dc{"100001"};
        dc.N0 = 9000;
        // The brushless row gets a reference speed and Hall sensors; its section 3 includes nref,
        // Rpp, Lpp and TauStat.
        MotorRow ec{"200001", "EC 20", "EC"};
        ec.NREF = 5000;
        ec.HallSensors = true;
        motors = {dc, ec};
        gears = {{"300001"}};
        combis = {{"100001", "300001"}};
        sensors = {{"E1", "Enc", "encoder"}, {"T1", "Tacho", "tachodc"}};
        // Only the second combination names a brake, B9, for encoder E1. The selection sheet
        // expects exactly that text in the encoder column of section 7.
        sensorCombis = {{"100001", "T1", ""}, {"100001", "E1", "B9"}, {"100001", "E1", ""}};
        // The catalog rows are filled before OpenCatalog; the sensor candidates and the controller
        // are registered after it.
        OpenCatalog();
        SensorCandidates({"E1", "T1"});
        ControlRow c{"C1", "Servo 1"};
        c.VCCMax = 20;
        // With VCCMax 20, drop ratio 0.9 and drop 1, the load-calculator detail sheet reports 20 *
        // 0.9 - 1 = 17 V.
        c.VCCDropRatio = 0.9;
        c.VCCDrop = 1;
        c.SensorDCTacho = true;
        c.SensorEncoder = true;
        Controllers({c}, {{"100001", "C1"}});
        // These 24 V are what the load-calculator and comparison sheets report from the result
        // grid, where no controller is selected.
        SetNumber(*supply, "Vpsmax", 24);
        SetNumber(*reading, "Vccmax", 24);
    }

    // Builds a sheet for one row of the given motor and gearhead at 12 V. The steps run in a fixed
    // order: clear the results, append the row, gather requirements from the given tree (the
    // fixture's root when none is passed), load the row detail, pick the grid, then create the
    // component.
    std::unique_ptr<TDataComponent> Sheet(int mode, TResultComponent& result, const std::string& motorItem,
                                          const std::string& gearItem, bool detail, TAbstractComponent* r = nullptr)
    {
        // Clearing first means the table holds only the row appended next, even when a test loop
        // calls Sheet several times.
        DataSource()->ClearSystemResult();
        ResultRow(motorItem, gearItem, 12, 0.5, 100, 0.01);
        TAbstractComponent& tree = r ? *r : root;
        result.GatherRequirements(tree);
        result.LoadRowDetail();
        // Puts the detail table on its first row before a grid is chosen.
        DataSource()->SystemDetailTable()->First();
        if (detail)
            result.SelectDetailGrid();
        else
            result.SelectResultGrid();
        // The 12 V passed to ResultRow is the Umot the selection sheets expect.
        return CreateDataComponent(mode, tree, result);
    }

    // Collects the IDs of the first count fields of a section, or of the whole section when count
    // is negative. Motor tests pass n to read only the nominal block of section 3.
    static std::vector<std::string> Ids(const TDataComponent& d, int section, int count = -1)
    {
        std::vector<std::string> ids;
        const int n = count < 0 ? d.SectionCount(section) : count;
        for (int i = 0; i < n; ++i)
            ids.push_back(d.FieldAt(d.SectionStart(section) + i)->ID());
        return ids;
    }
};

TEST_F(DataSheet, DirectDriveHasNoGearheadSectionAndNoGearheadFactors)
{
    struct Case {
        const char* name;
        const char* gear;
        int gearFields;
        double i, eta;
    };
    // Direct drive stands for ratio 1 and efficiency 1 with no gearhead fields; gearhead 300001
    // stands for 8 fields, ratio 4 and efficiency 0.8.
    const Case cases[] = {{"direct drive", "", 0, 1, 1}, {"with gearhead", "300001", 8, 4, 0.8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TResultSelectComponent result;
        auto d = Sheet(modeSelection, result, "100001", c.gear, false);
        EXPECT_EQ(d->SectionCount(5), c.gearFields);
        EXPECT_EQ(d->HasGear(), c.gearFields > 0);
        // At 25 degrees the hot constants are the catalog's.
        const double U = 12, knT = 477.5 * kRpmToRadS, kM = 0.02, dndM = 10 * kRpmPerMNmToRadSPerNm, I0 = 0.1;
        // The no-load speed is divided by the ratio, so the gearhead case expects a quarter of the
        // direct value.
        EXPECT_NEAR(d->Number("n0Ua"), (U * knT - kM * dndM * I0) / c.i, 1e-9);
        // Stall torque scales with i * eta; for the gearhead case that is 4 * 0.8 = 3.2 times the
        // motor's value.
        EXPECT_NEAR(d->Number("MHUa"), c.i * (knT * U / dndM) * c.eta, 1e-12);
        // Stall current carries no gearhead factor, so both cases expect the same value.
        EXPECT_NEAR(d->Number("IAUa"), knT * U / dndM / kM, 1e-9);
        // The gearhead description follows the ratio with ":1".
        const std::string description = d->FieldAt(d->SectionStart(1) + 6)->GetText();
        EXPECT_EQ(description, *c.gear ? "iGear 4:1" : "");
    }
}

TEST_F(DataSheet, BrushlessAndBrushedMotorRows)
{
    struct Case {
        const char* name;
        const char* motor;
        std::vector<std::string> rows;
    };
    // Brushed rows have IA, Rmot and Lmot (22 IDs). Brushless rows have nref, Rpp, Lpp and TauStat
    // but no IA (23 IDs).
    const Case cases[] = {
        {"brushed", "100001",
         {"Unenn", "n0", "I0", "Mcont", "Icont", "MH", "IA", "etamax", "Rmot", "Lmot", "kM", "kn", "dndM", "TauMech",
          "Jrot", "Rth2", "Rth1", "TauWickl", "Tenv", "Trotmax", "nmax", "weight"}},
        {"brushless", "200001",
         {"Unenn", "n0", "I0", "nref", "Mcont", "Icont", "MH", "etamax", "Rpp", "Lpp", "kM", "kn", "dndM", "TauMech",
          "Jrot", "Rth2", "Rth1", "TauWickl", "TauStat", "Tenv", "Trotmax", "nmax", "weight"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TResultSelectComponent result;
        auto d = Sheet(modeSelection, result, c.motor, "", false);
        const int n = static_cast<int>(c.rows.size());
        // Section 3 holds three blocks of n fields: nominal, minimum and maximum. The brushed case
        // therefore expects 66 fields.
        ASSERT_EQ(d->SectionCount(3), 3 * n);
        EXPECT_EQ(Ids(*d, 3, n), c.rows);
        // The minimum block starts at offset n and repeats the first ID with "_min"; the maximum
        // block starts at 2n with "_max".
        EXPECT_EQ(d->FieldAt(d->SectionStart(3) + n)->ID(), c.rows[0] + "_min");
        EXPECT_EQ(d->FieldAt(d->SectionStart(3) + 2 * n)->ID(), c.rows[0] + "_max");
        // Section 4 has 21 fields for both motor kinds.
        EXPECT_EQ(d->SectionCount(4), 21);
        // The expected kind follows the item number's first digit: "1" gives DC, anything else EC.
        EXPECT_EQ(d->MotorKind(), c.motor[0] == '1' ? "DC" : "EC");
    }
}

TEST_F(DataSheet, ControllerSectionOnlyFromTheDetailGrid)
{
    struct Case {
        const char* name;
        int mode;
        bool detail;
        int controllerFields;
        const char* voltageId;
        double voltage;
    };
    // Only detail-grid sheets have the 9 controller fields. Selection reports the row's 12 V as
    // Umot. The other modes report Umotlast: 24 V from the result grid, or 17 V from controller C1
    // in the load-calculator detail grid.
    const Case cases[] = {
        {"selection, result grid", modeSelection, false, 0, "Umot", 12},
        {"selection, detail grid", modeSelection, true, 9, "Umot", 12},
        {"load calculator, result grid", modeLoadCalc, false, 0, "Umotlast", 24},
        {"load calculator, detail grid", modeLoadCalc, true, 9, "Umotlast", 20 * 0.9 - 1},
        {"comparison, result grid", modeCompare, false, 0, "Umotlast", 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TResultComponent> result;
        // Each mode needs its own result component type, so the pointer is filled per case.
        if (c.mode == modeSelection)
            result = std::make_unique<TResultSelectComponent>();
        else if (c.mode == modeLoadCalc)
            result = std::make_unique<TResultLoadCalcComponent>();
        else
            result = std::make_unique<TResultCompareComponent>();
        auto d = Sheet(c.mode, *result, "100001", "", c.detail);
        EXPECT_EQ(d->SectionCount(6), c.controllerFields);
        EXPECT_DOUBLE_EQ(d->Number(c.voltageId), c.voltage);
        EXPECT_EQ(d->FieldAt(d->SectionStart(1) + 2)->GetText(), c.detail ? "C1" : "");
        // The application section has 11 fields in selection mode and 7 in the other modes.
        EXPECT_EQ(d->SectionCount(2), c.mode == modeSelection ? 11 : 7);
        if (c.controllerFields) {
            EXPECT_EQ(Ids(*d, 6), (std::vector<std::string>{"nControl", "MControl", "PosControl", "Vccmaxsvx", "Vccmin",
                                                            "Icccont", "Iccmax", "DUsvx", "DUsvxRel"}));
        }
    }
}

TEST_F(DataSheet, SectionsOfASelectionSheet)
{
    TResultSelectComponent result;
    // The detail grid with a gearhead fills every section this test reads, including the
    // controller-dependent sensor table.
    auto d = Sheet(modeSelection, result, "100001", "300001", true);
    EXPECT_EQ(Ids(*d, 2), (std::vector<std::string>{"Umot", "n0Ua", "MHUa", "IAUa", "Imax", "idUsageRate",
                                                    "idDiameter", "idLength", "TambTU", "Tw", "Tg"}));
    EXPECT_EQ(Ids(*d, 8), (std::vector<std::string>{"wLmax", "MLrms", "MLmax", "tLmax"}));
    EXPECT_EQ(Ids(*d, 9), (std::vector<std::string>{"Vpsmin", "Vpsmax", "Ipscont", "Ipsmax", "tpsmax"}));
    // Sensors fitting the controller (a DC tacho, the encoder wants no line drivers
    // and two channels), sorted; the encoder's brake from a combination listing it.
    ASSERT_EQ(d->SectionCount(7), 7 * 3);
    // Section 7 reads as seven rows of three columns: label, encoder, tacho. Index 7 is therefore
    // the encoder's value in row three, and 19 and 20 are the encoder's and tacho's entries in the
    // last row.
    auto text = [&](int i) { return d->FieldAt(d->SectionStart(7) + i)->GetText(); };
    EXPECT_EQ(text(0), "  idSensorNameTitle");
    EXPECT_EQ(text(1), "cbxEncoder Enc");
    EXPECT_EQ(text(2), "cbxDCTacho Tacho");
    EXPECT_EQ(text(6), "NEnc");
    EXPECT_EQ(text(7), "512");
    EXPECT_EQ(text(8), "-");
    EXPECT_EQ(text(19), "B9");
    EXPECT_EQ(text(20), "idFALSE");
    // Section 0 counts the fields of sections 1 to 10 only, not section 11.
    int sum = 0;
    for (int k = 1; k <= 10; ++k)
        sum += d->SectionCount(k);
    EXPECT_EQ(d->SectionCount(0), sum);
    // Section numbers outside the sheet, such as 12 or -1, give 0 rather than failing.
    EXPECT_EQ(d->SectionCount(12), 0);
    EXPECT_EQ(d->SectionCount(-1), 0);
    // Switches with their letters (no "j"), then the drive's snapshot arrays.
    const TBasicField* tw = d->FieldByName("cbxLimitTw");
    ASSERT_NE(tw, nullptr);
    EXPECT_EQ(tw->GetText(), "g");
    EXPECT_EQ(d->FieldByName("cbxLimitNmaxgear")->GetText(), "k");
    // Selection sheets carry the operating-points switch; comparison sheets carry the
    // reference-motor switch instead.
    EXPECT_NE(d->FieldByName("cbxLimitOpPoints"), nullptr);
    EXPECT_EQ(d->FieldByName("cbxLimitRefMotor"), nullptr);
}

TEST_F(DataSheet, ComparisonSheetShowsTheForeignDrive)
{
    TResultCompareComponent result;
    auto d = Sheet(modeCompare, result, "100001", "", false);
    // In comparison mode section 8 shows the foreign drive's 13 motor and gearhead fields in place
    // of the load.
    EXPECT_EQ(Ids(*d, 8), (std::vector<std::string>{"idMotorDes", "Unenn", "n0", "dndM", "Mcont", "MH", "IA", "kM",
                                                    "idGearDes", "iGear", "etaGear", "McontGear", "ratioTol"}));
    EXPECT_EQ(d->FieldByName("cbxLimitOpPoints"), nullptr);
    EXPECT_NE(d->FieldByName("cbxLimitRefMotor"), nullptr);
    TResultLoadCalcComponent loadCalc;
    // A load-calculator sheet leaves section 8 empty.
    EXPECT_EQ(Sheet(modeLoadCalc, loadCalc, "100001", "", false)->SectionCount(8), 0);
}

TEST_F(DataSheet, RotaryAndLinearLoadFields)
{
    // A drive chain whose first element moves the load in a straight line.
    TKDVContainer linearRoot{"idAbstractComponent"};
    // The test keeps ownership of the list; the drive component receives only its raw pointer.
    auto driveList = std::make_unique<TKDVContainer>("idDriveList");
    AppendDrive(*driveList, std::make_unique<TSpindleDrive>());
    auto linearDrive = std::make_unique<TDriveComponent>();
    linearDrive->SetDriveList(driveList.get());
    linearRoot.AddMember(std::move(linearDrive));
    // The transmission load's vLmax, FLrms, FLmax and tLmax become section 8 of the linear sheet.
    linearRoot.AddMember(std::make_unique<Numbers>(
        "idLoadTrans", std::initializer_list<std::pair<const char*, double>>{
                           {"vLmax", 0.5}, {"FLrms", 10}, {"FLmax", 20}, {"tLmax", 0.1}}));
    linearRoot.AddMember(std::make_unique<Numbers>(
        "idSupply", std::initializer_list<std::pair<const char*, double>>{{"Vpsmax", 24}, {"Ipscont", 3}}));

    struct Case {
        const char* name;
        TAbstractComponent* tree;
        std::vector<std::string> load;
        const char* speed;
    };
    // A rotary tree gives angular-speed and torque load fields and n0Ua; a linear tree gives
    // vLmax, forces and v0Ua at offset 1 of section 2.
    const Case cases[] = {
        {"rotary", &root, {"wLmax", "MLrms", "MLmax", "tLmax"}, "n0Ua"},
        {"linear", &linearRoot, {"vLmax", "FLrms", "FLmax", "tLmax"}, "v0Ua"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TResultSelectComponent result;
        auto d = Sheet(modeSelection, result, "100001", "", false, c.tree);
        EXPECT_EQ(Ids(*d, 8), c.load);
        EXPECT_EQ(d->FieldAt(d->SectionStart(2) + 1)->ID(), c.speed);
        // The load counts as rotary only for the fixture's root.
        EXPECT_EQ(d->IsRotaryLoad(), c.tree == &root);
    }
    // The spindle's shown fields, and its label with one empty entry per further field.
    TResultSelectComponent result;
    auto d = Sheet(modeSelection, result, "100001", "", false, &linearRoot);
    EXPECT_GT(d->SectionCount(10), 0);
    EXPECT_GT(d->SectionCount(11), 0);
    // Section 11 starts with the spindle's label, idSpinDrive.
    EXPECT_EQ(d->FieldAt(d->SectionStart(11))->ID(), "idSpinDrive");
}

}  // namespace
}  // namespace kdv::test
