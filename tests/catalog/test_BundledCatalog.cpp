// Checks the catalog shipped in data/db through the table engine: every table
// loads with the columns the queries read, every combination row names items
// that exist, and every motor's values agree with DC-motor physics, so that
// the evaluation never meets a motor whose constants contradict each other.
// The tables are written by tools/catalog-gen/gen_catalog.py.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/DataPacketTable.h"

namespace kdv {
namespace {

// KDV_SOURCE_DIR comes from the build, so the tests read the shipped files in place.
const std::string kCatalogDir = KDV_SOURCE_DIR "/data/db/";
// KN in rpm/V times KM in mNm/A is 60/(2π)·1000 = 30000/π ≈ 9549.3 for an ideal motor, because
// both constants describe the same property in these units.
constexpr double kKnKm = 30000.0 / 3.14159265358979323846;  // rpm/V times mNm/A

std::unique_ptr<TDataPacketTable> OpenCatalogTable(const std::string& file)
{
    auto table = std::make_unique<TDataPacketTable>(kCatalogDir + file);
    // Open may throw on a broken file, which is why the column test wraps this call in
    // ASSERT_NO_THROW.
    table->Open();
    return table;
}

// A catalog table opened with its descending item-number index active, as the
// data source opens it.
std::unique_ptr<TDataPacketTable> OpenItemTable(const std::string& file)
{
    auto table = OpenCatalogTable(file);
    // FindKey searches the active index, so each target table needs this index active before item
    // numbers are looked up.
    table->AddIndex("indItemNr", "ItemNr");
    table->SetIndexName("indItemNr");
    return table;
}

bool Near(double got, double want, double tolerance)
{
    // The tolerance is relative to the larger magnitude. For example, got 100 and want 100.15 at
    // 0.002 give 0.15 <= 0.2003, which passes. Two zeros also pass.
    return std::fabs(got - want) <= tolerance * std::max(std::fabs(got), std::fabs(want));
}

// Collects findings and shows the first few, so that one broken rule does not
// flood the output with thousands of lines.
class Findings {
public:
    void Add(const std::string& text)
    {
        // Only the first 12 findings are kept as text, but every one is counted, so the failure
        // message reports the true total.
        if (count_ < 12)
            text_ << "\n  " << text;
        ++count_;
    }
    int Count() const { return count_; }
    std::string Text() const { return text_.str(); }

private:
    int count_ = 0;
    std::ostringstream text_;
};

struct TableCase {
    const char* file;
    std::vector<const char*> columns;
};

// Every listed column must exist, while columns not listed here are allowed in the file.
const TableCase kTables[] = {
    {"Motor.xml",
     {"ItemNr", "OldItemNr", "Name", "MotorKind", "MZUL", "KM", "KN", "DNDM", "I0", "NMAX", "NREF",
      "JR", "TAUTH1", "RTH1", "RTH2", "EnvTempMin", "EnvTempMax", "RotortempMax", "WeightMin",
      "Mzero", "Mmax", "NominalPower", "UN", "N0", "MH", "IA", "R", "IZUL", "PMAX", "ETAMAX",
      "TAUM", "L", "TAUTH2", "Bearing", "AxleEnds", "Brushes", "HallSensors", "IntElectronics",
      "AvailStd", "Dimension", "Length"}},
    {"Gear.xml",
     {"ItemNr", "Name", "GearBaseID", "MaxContTorque", "MaxIntTorque", "RecInputSpeed",
      "MaxEfficiency", "Stages", "Reduction", "MassInertia", "BearingOutput", "Version",
      "AvailStd", "GearheadLength", "Dimension"}},
    {"Tacho.xml", {"ItemNr", "Name", "SensorType", "LineDrivers", "ImpulsRot", "Channels", "MaxFreq"}},
    {"Controls.xml",
     {"ItemNr", "Name", "AddData", "VCCMax", "VCCMin", "ICont", "IMax", "TMax", "VCCDrop",
      "VCCDropRatio", "TypeDC", "TypeEC", "RegSpeed", "RegTorque", "RegPos", "Quadrants",
      "SensorLess", "SensorHall", "SensorDCTacho", "SensorEncoder", "SensorEncoderNoLD",
      "SensorEncoderYesLD", "SensorEncoder2CH", "SensorEncoder3CH"}},
    {"MotGearCombi.xml",
     {"MotorItemNr", "GearItemNr", "MotorBaseName", "GearBaseName", "dNdMcombi", "kNcombi"}},
    {"motsensorbrakecombi.xml", {"MotorItemNr", "TachoItemNr", "BrakeItemNr"}},
    {"motcontrolcombi.xml", {"MotorItemNr", "ControlsItemNr"}},
};

class BundledTableTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(BundledTableTest, LoadsWithRowsAndTheColumnsTheQueriesRead)
{
    const TableCase& c = GetParam();
    std::unique_ptr<TDataPacketTable> table;
    ASSERT_NO_THROW(table = OpenCatalogTable(c.file)) << c.file;
    EXPECT_GT(table->RecordCount(), 0) << c.file;
    for (const char* column : c.columns)
        EXPECT_GE(table->FieldIndex(column), 0) << c.file << " lacks " << column;
}

INSTANTIATE_TEST_SUITE_P(Catalog, BundledTableTest, ::testing::ValuesIn(kTables),
                         [](const ::testing::TestParamInfo<TableCase>& info) {
                             // The test name is the file name up to its first dot, so Motor.xml
                             // gives Motor.
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

TEST(BundledCatalog, EveryCombinationNamesExistingItems)
{
    auto motors = OpenItemTable("Motor.xml");
    auto gears = OpenItemTable("Gear.xml");
    auto sensors = OpenItemTable("Tacho.xml");
    auto controls = OpenItemTable("Controls.xml");

    struct Link {
        const char* file;
        const char* column;
        TDataPacketTable* target;
    };
    const Link links[] = {
        {"MotGearCombi.xml", "MotorItemNr", motors.get()},
        {"MotGearCombi.xml", "GearItemNr", gears.get()},
        {"motsensorbrakecombi.xml", "MotorItemNr", motors.get()},
        {"motsensorbrakecombi.xml", "TachoItemNr", sensors.get()},
        {"motcontrolcombi.xml", "MotorItemNr", motors.get()},
        {"motcontrolcombi.xml", "ControlsItemNr", controls.get()},
    };
    for (const Link& link : links) {
        auto combi = OpenCatalogTable(link.file);
        Findings missing;
        // Every combination row is checked, and each value not found as an item number in the
        // target table is collected under its column name.
        for (combi->First(); !combi->Eof(); combi->Next()) {
            const std::string nr = combi->AsString(link.column);
            if (!link.target->FindKey({nr}))
                missing.Add(std::string(link.column) + " " + nr);
        }
        EXPECT_EQ(missing.Count(), 0) << link.file << ":" << missing.Text();
    }
}

TEST(BundledCatalog, CombinationCharacteristicIsTheMotorSeenThroughTheGearhead)
{
    auto motors = OpenItemTable("Motor.xml");
    auto gears = OpenItemTable("Gear.xml");
    auto combi = OpenCatalogTable("MotGearCombi.xml");
    Findings wrong;
    for (combi->First(); !combi->Eof(); combi->Next()) {
        const std::string motorNr = combi->AsString("MotorItemNr");
        const std::string gearNr = combi->AsString("GearItemNr");
        // FindKey also moves motors and gears onto the found rows, which the AsFloat calls below
        // read.
        if (!motors->FindKey({motorNr}) || !gears->FindKey({gearNr}))
            continue;  // reported by the reference test
        // MaxEfficiency is stored in percent, so it is divided by 100.
        const double i = gears->AsFloat("Reduction");
        const double eta = gears->AsFloat("MaxEfficiency") / 100.0;
        // Through a gearhead with ratio i and efficiency eta, the speed/torque gradient is divided
        // by eta·i² and the speed constant by i. For example, DNDM 100 with i 4 and eta 0.8 gives
        // 100/(0.8·16) = 7.8125, and KN 200 gives 50.
        if (!Near(combi->AsFloat("dNdMcombi"), motors->AsFloat("DNDM") / (eta * i * i), 0.002) ||
            !Near(combi->AsFloat("kNcombi"), motors->AsFloat("KN") / i, 0.002))
            wrong.Add(motorNr + " with " + gearNr);
        // The base names must equal the current catalog names exactly, so a motor or gear renamed
        // in its own table is flagged here.
        if (combi->AsString("MotorBaseName") != motors->AsString("Name") ||
            combi->AsString("GearBaseName") != gears->AsString("Name"))
            wrong.Add(motorNr + " with " + gearNr + ": base names");
    }
    EXPECT_EQ(wrong.Count(), 0) << wrong.Text();
}

// One relation between catalog columns (catalog units: mNm, mA, rpm, Ohm, g cm2, ms, mW, %).
struct Relation {
    const char* name;
    double tolerance;
    double (*got)(const TDataPacketTable&);
    double (*want)(const TDataPacketTable&);
};

double F(const TDataPacketTable& t, const char* column) { return t.AsFloat(column); }

// The factors of 1000 and 100 convert between catalog units. For example, UN/R gives amperes and
// ×1000 turns that into mA, so 24 V over 2 Ohm expects IA 12000.
const Relation kRelations[] = {
    {"KN*KM = 30000/pi", 0.002, [](const TDataPacketTable& t) { return F(t, "KN") * F(t, "KM"); },
     [](const TDataPacketTable&) { return kKnKm; }},
    {"IA = UN/R", 0.002, [](const TDataPacketTable& t) { return F(t, "IA"); },
     [](const TDataPacketTable& t) { return F(t, "UN") / F(t, "R") * 1000.0; }},
    {"MH = KM*IA", 0.002, [](const TDataPacketTable& t) { return F(t, "MH"); },
     [](const TDataPacketTable& t) { return F(t, "KM") * F(t, "IA") / 1000.0; }},
    {"N0 = KN*UN - DNDM*KM*I0", 0.003, [](const TDataPacketTable& t) { return F(t, "N0"); },
     [](const TDataPacketTable& t) {
         // DNDM in rpm/mNm times the friction torque KM·I0/1000 in mNm gives the speed lost below
         // the ideal KN·UN.
         return F(t, "KN") * F(t, "UN") - F(t, "DNDM") * F(t, "KM") * F(t, "I0") / 1000.0;
     }},
    {"DNDM = 30000/pi*R/KM^2", 0.003, [](const TDataPacketTable& t) { return F(t, "DNDM"); },
     [](const TDataPacketTable& t) { return kKnKm * F(t, "R") / (F(t, "KM") * F(t, "KM")); }},
    {"DNDM ~ N0/MH", 0.12, [](const TDataPacketTable& t) { return F(t, "DNDM"); },
     [](const TDataPacketTable& t) { return F(t, "N0") / F(t, "MH"); }},
    {"MZUL = KM*IZUL", 0.002, [](const TDataPacketTable& t) { return F(t, "MZUL"); },
     [](const TDataPacketTable& t) { return F(t, "KM") * F(t, "IZUL") / 1000.0; }},
    {"TAUM = JR*R/KM^2", 0.01, [](const TDataPacketTable& t) { return F(t, "TAUM"); },
     [](const TDataPacketTable& t) {
         return 100.0 * F(t, "JR") * F(t, "R") / (F(t, "KM") * F(t, "KM"));
     }},
    {"ETAMAX = (1 - sqrt(I0/IA))^2", 0.005, [](const TDataPacketTable& t) { return F(t, "ETAMAX"); },
     [](const TDataPacketTable& t) {
         // Maximum efficiency follows from no-load and stall current. I0/IA = 0.04 gives (1 −
         // 0.2)² = 0.64, stored as 64 percent.
         const double r = 1.0 - std::sqrt(F(t, "I0") / F(t, "IA"));
         return 100.0 * r * r;
     }},
};

// The validity rule the data source applies before the engine uses a motor.
bool PassesValidityRule(const TDataPacketTable& t)
{
    // An EC motor also needs a positive NREF, a DC motor passes without one, and any other kind
    // fails.
    const std::string kind = t.AsString("MotorKind");
    return F(t, "RotortempMax") > 0 && F(t, "RTH1") > 0 && F(t, "RTH2") > 0 && F(t, "MZUL") > 0 &&
           ((F(t, "NREF") > 0 && kind == "EC") || kind == "DC");
}

TEST(BundledCatalog, MotorValuesAgreeWithDcMotorPhysics)
{
    auto motors = OpenCatalogTable("Motor.xml");
    Findings wrong;
    int valid = 0;
    for (motors->First(); !motors->Eof(); motors->Next()) {
        const std::string nr = motors->AsString("ItemNr");
        for (const Relation& relation : kRelations) {
            const double got = relation.got(*motors);
            const double want = relation.want(*motors);
            if (!Near(got, want, relation.tolerance))
                wrong.Add(nr + ": " + relation.name + ": " + std::to_string(got) + " vs " +
                          std::to_string(want));
        }
        // These two range checks run for every motor, before the validity rule skips any.
        if (!(F(*motors, "MZUL") > 0 && F(*motors, "MZUL") < F(*motors, "MH")))
            wrong.Add(nr + ": continuous torque not below stall torque");
        if (!(F(*motors, "NREF") > 0 && F(*motors, "NREF") < F(*motors, "NMAX")))
            wrong.Add(nr + ": NREF not between 0 and NMAX");
        // Motors that fail the rule are left out of the thermal check and the valid count.
        if (!PassesValidityRule(*motors))
            continue;
        ++valid;
        // The continuous current is the one that heats the winding to its limit.
        const double dT = F(*motors, "RotortempMax") - 25.0;
        // Worked example: RotortempMax 125 gives dT 100. With RTH1 + RTH2 = 10 and R 2, the
        // denominator is 10·2·1.39 = 27.8, and 1000·sqrt(100/27.8) ≈ 1897 mA.
        const double thermal = 1000.0 * std::sqrt(dT / ((F(*motors, "RTH1") + F(*motors, "RTH2")) *
                                                        F(*motors, "R") * (1.0 + 0.0039 * dT)));
        if (!Near(F(*motors, "IZUL"), thermal, 0.005))
            wrong.Add(nr + ": IZUL does not match the thermal resistances");
    }
    EXPECT_EQ(wrong.Count(), 0) << wrong.Text();
    // Integer division rounds the bound down, so 250 motors need at least 247 valid ones.
    EXPECT_GE(valid, motors->RecordCount() * 99 / 100) << "too many motors fail the validity rule";
}

// Continuous torque limit of a brushless motor at speed n: the circle through
// (Mc + Mzero, 0), (Mc, nref) and (Mc - Mmax, nmax), speeds scaled by
// (Mc + Mzero) / nmax, larger-torque side.
double EcArcTorque(double mc, double mzero, double mmax, double nref, double nmax, double n)
{
    // Scaling speed by s puts both axes in torque units, so the circle's shape does not depend on
    // the size of the speed values.
    const double s = (mc + mzero) / nmax;
    const double x1 = mc + mzero, y1 = 0.0, x2 = mc, y2 = nref * s, x3 = mc - mmax, y3 = nmax * s;
    // Each row states that the centre is equally far from two of the points, in the form a·cx +
    // b·cy = c. Cramer's rule with det then solves the pair for the centre.
    const double a1 = x2 - x1, b1 = y2 - y1, c1 = (x2 * x2 - x1 * x1 + y2 * y2 - y1 * y1) / 2.0;
    const double a2 = x3 - x2, b2 = y3 - y2, c2 = (x3 * x3 - x2 * x2 + y3 * y3 - y2 * y2) / 2.0;
    const double det = a1 * b2 - a2 * b1;
    const double cx = (c1 * b2 - c2 * b1) / det;
    const double cy = (a1 * c2 - a2 * c1) / det;
    const double r2 = (x3 - cx) * (x3 - cx) + (y3 - cy) * (y3 - cy);
    // The plus root picks the larger-torque side of the circle. Clamping at zero returns cx, not
    // NaN, for speeds beyond the circle's reach.
    return cx + std::sqrt(std::max(0.0, r2 - (n * s - cy) * (n * s - cy)));
}

TEST(BundledCatalog, BrushlessContinuousLimitIsAFallingArcThroughItsThreePoints)
{
    auto motors = OpenCatalogTable("Motor.xml");
    Findings wrong;
    for (motors->First(); !motors->Eof(); motors->Next()) {
        if (motors->AsString("MotorKind") != "EC")
            continue;
        const std::string nr = motors->AsString("ItemNr");
        const double mc = F(*motors, "MZUL"), mzero = F(*motors, "Mzero"), mmax = F(*motors, "Mmax");
        const double nref = F(*motors, "NREF"), nmax = F(*motors, "NMAX");
        // The arc needs positive Mzero and Mmax and a torque at nmax that stays above zero, so
        // Mmax must be below MZUL.
        if (!(mzero > 0 && mmax > 0 && mmax < mc)) {
            wrong.Add(nr + ": Mzero/Mmax");
            continue;
        }
        struct Point {
            double n, torque;
        };
        // The arc must pass through the three points it was built from, within a relative 1e-6.
        for (const Point p : {Point{0.0, mc + mzero}, Point{nref, mc}, Point{nmax, mc - mmax}})
            if (!Near(EcArcTorque(mc, mzero, mmax, nref, nmax, p.n), p.torque, 1e-6))
                wrong.Add(nr + ": arc misses a point");
        double previous = EcArcTorque(mc, mzero, mmax, nref, nmax, 0.0);
        // Torque is sampled at 50 equal steps up to nmax. A rise of more than 1e-9 between
        // neighbouring samples records that motor once and stops its sampling.
        for (int k = 1; k <= 50; ++k) {
            const double torque = EcArcTorque(mc, mzero, mmax, nref, nmax, nmax * k / 50.0);
            if (torque > previous + 1e-9) {
                wrong.Add(nr + ": arc rises with speed");
                break;
            }
            previous = torque;
        }
    }
    EXPECT_EQ(wrong.Count(), 0) << wrong.Text();
}

}  // namespace
}  // namespace kdv
