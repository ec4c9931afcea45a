// The load-calculator list of one chosen motor: the gearhead-less row, its
// combined gearhead candidates, the other candidates unless only the building set
// is wanted, and the order the list is shown in.
#include "engine/test_EvaluateSupport.h"

namespace kdv {
namespace {

using test::CombiRow;
using test::GearRow;
using test::MotorRow;

// Motor 100001 is combined with 700001 (4:1), 700002 (10:1) and 700003 (not a
// candidate); 700005 (7:1) is a candidate combined only with another motor.
class LoadCalcTest : public test::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        MotorRow m1;
        m1.ItemNr = "100001";
        MotorRow m2 = m1;
        m2.ItemNr = "100002";
        motors = {m1, m2};
        gears = {GearRow{"700001", "Spur 20", 4, 80, 0}, GearRow{"700002", "Planet 22", 10, 70, 0},
                 GearRow{"700003", "Spur 30", 20, 70, 0}, GearRow{"700005", "Planet 32", 7, 70, 0}};
        combis = {CombiRow{"100002", "700005"}, CombiRow{"100001", "700001"}, CombiRow{"100001", "700002"},
                  CombiRow{"100001", "700003"}, CombiRow{"100002", "700001"}};
        OpenCatalog();
        GearCandidates({"700001", "700002", "700005"});
        panels.panels["PnlGear"] = true;
        motor->SetFieldText(motor->IndexOfField("idMotorNr"), "100001");
    }
};

TEST_F(LoadCalcTest, ListOfTheChosenMotor)
{
    struct Case {
        const char* what;
        const char* motorNr;
        bool gearStep, noGear, buildingSet;
        std::vector<std::string> rows;  // gear:availability in writing order
    };
    // Combined candidates in the combination table's order for the motor, then the
    // other candidates in descending item number order, without availability.
    const Case cases[] = {
        {"everything", "100001", true, true, false, {"NULL:Lager", "700001:Lager", "700002:Lager", "700005:"}},
        {"building set only", "100001", true, true, true, {"NULL:Lager", "700001:Lager", "700002:Lager"}},
        {"a gearhead is wanted: no row without", "100001", true, false, true, {"700001:Lager", "700002:Lager"}},
        {"gearhead step inactive: the row without", "100001", false, false, true, {"NULL:Lager", "700001:Lager",
                                                                                    "700002:Lager"}},
        {"another motor", "100002", true, false, true, {"700005:Lager", "700001:Lager"}},
        {"a motor the catalog lacks", "999999", true, true, false, {}},
        {"no motor chosen", "", true, true, false, {}},
    };
    for (const auto& c : cases) {
        motor->SetFieldText(motor->IndexOfField("idMotorNr"), c.motorNr);
        panels.panels["PnlGear"] = c.gearStep;
        test::SetFlag(*gear, "cbxNoGear", c.noGear);
        test::SetFlag(*motor, "cbxBuildingSet", c.buildingSet);
        motor->CalcLoadCalc(root, &panels);
        std::vector<std::string> rows;
        for (const auto& r : Rows()) {
            EXPECT_EQ(r.motor, c.motorNr) << c.what;
            EXPECT_EQ(r.usage, 0) << c.what;
            EXPECT_EQ(r.imax, 0) << c.what;
            rows.push_back((r.gear.empty() ? std::string("NULL") : r.gear) + ":" + r.available);
        }
        EXPECT_EQ(rows, c.rows) << c.what;
    }
}

TEST_F(LoadCalcTest, RowsSortByReduction)
{
    test::SetFlag(*gear, "cbxNoGear", true);
    motor->CalcLoadCalc(root, &panels);
    auto* t = DataSource()->SystemResultTable();
    t->SetOrderBy("Reduction");
    std::vector<double> reductions;
    for (t->First(); !t->Eof(); t->Next())
        reductions.push_back(t->AsFloat("Reduction"));
    t->SetOrderBy("");
    // The row without gearhead stands first with its reduction of 1.
    EXPECT_EQ(reductions, (std::vector<double>{1, 4, 7, 10}));
}

}  // namespace
}  // namespace kdv
