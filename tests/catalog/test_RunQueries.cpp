// The data source's operations for the evaluation runs (motor rows, motor records
// kept per temperature and voltage, combinations by gearhead, sensors by motor, the
// result batch) against the queries they stand for, in every state the catalog
// tables can be in: filtered, in another order, changed after opening.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "app/AppInit.h"
#include "catalog/AppXMLDataSource.h"
#include "platform/DataPacketTable.h"
#include "support/TempDir.h"

namespace kdv {
namespace {

// "%a" prints the exact binary value in hex, so two strings are equal exactly when the doubles are
// bit-identical, including the sign of zero. 48 characters hold any double printed this way.
std::string Bits(double x)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%a", x);
    return buf;
}

/// Every value of a motor record, numbers to the bit.
std::string Describe(bool valid, const MotorData& m)
{
    // Puts every text, number, count and flag of a record into one string in a fixed order. A
    // mismatch then shows as a single failed comparison with both records printed.
    std::string out = valid ? "valid" : "invalid";
    for (const std::string* s : {&m.ItemNr, &m.OldItemNr, &m.Name, &m.MotorKind, &m.Spare, &m.Bearing, &m.Brushes,
                                 &m.AvailStd})
        out += "|" + *s;
    for (double x : {m.MZUL, m.KM, m.KN, m.DNDM, m.I0, m.NMAX, m.NREF, m.JR, m.TAUTH1, m.RTH1, m.RTH2, m.EnvTempMin,
                     m.EnvTempMax, m.RotortempMax, m.WeightMin, m.Mzero, m.Mmax, m.NominalPower, m.UN, m.N0, m.MH,
                     m.IA, m.R, m.IZUL, m.PMAX, m.ETAMAX, m.TAUM, m.L, m.TAUTH2, m.Dimension, m.Length, m.knT, m.kMT,
                     m.dndMT, m.n0U, m.MHU, m.IAU, m.IcontT, m.McontT})
        out += "|" + Bits(x);
    out += "|" + std::to_string(m.AxleEnds);
    for (bool b : {m.HallSensors, m.IntElectronics, m.TX, m.QLine, m.TXLine, m.ZOK, m.ZOKFlat, m.EC, m.ECLine, m.Flat,
                   m.ECHeavy, m.Graphite, m.PreciousMetal, m.BallBearings, m.SleeveBearings, m.ECWithoutHall})
        out += b ? "1" : "0";
    return out;
}

// The fixture catalog with a combination table of its own: numbers stored as text
// (one that is no number, one empty), an unknown motor, a row without gearhead and
// several rows per gearhead.
class RunQueryTest : public ::testing::Test {
protected:
    // Rewrites the copy's combination table before the source opens it. All six columns are text
    // of width 20, and MotorBaseName is never set. The inner block closes the table so the file is
    // complete before the data source reads it.
    void SetUp() override
    {
        {
            TDataPacketTable t(copy.CatalogDir() + "MotGearCombi.xml");
            for (const char* c : {"MotorItemNr", "GearItemNr", "MotorBaseName", "GearBaseName", "dNdMcombi", "kNcombi"})
                t.AddFieldDef(c, FieldType::Text, 20);
            t.CreateDataSet();
            // Columns: motor, gear, dNdMcombi, kNcombi. Note the unknown motor 199999, the "n/a"
            // gradient, the empty gear, the empty kN and three rows for 700101.
            const char* rows[][4] = {
                {"100001", "700101", "1.5", "52.9"}, {"100002", "700102", "2.5", "40"},  {"100002", "700101", "2.0", "45"},
                {"199999", "700101", "3", "30"},     {"100005", "700101", "n/a", "20"}, {"100001", "", "1", "1"},
                {"100006", "700090", "4.5", ""},     {"100003", "700102", "0.5", "12.25"}, {"100001", "700102", "7", "8"},
            };
            for (const auto& r : rows) {
                t.Append();
                t.SetString("MotorItemNr", r[0]);
                t.SetString("GearItemNr", r[1]);
                t.SetString("GearBaseName", std::string("base ") + r[1]);
                t.SetString("dNdMcombi", r[2]);
                t.SetString("kNcombi", r[3]);
                t.Post();
            }
            t.Close();
        }
        BuildLanguageList();
        SetCurrentLanguage("ENG");
        source = std::make_unique<TAppXMLDataSource>(copy.CatalogDir(), copy.UserDir());
        ASSERT_TRUE(source->IsConnected()) << source->LastStep();
        SetAttributeSource(source.get());
        source->CreateCaptionFields();
    }
    void TearDown() override { SetAttributeSource(nullptr); }

    // Item numbers to probe: empty, unknown, one with a trailing space, a motor name, then every
    // stored row's ItemNr. Duplicates appear once the test appends a second row with an existing
    // number.
    std::vector<std::string> MotorItems()
    {
        std::vector<std::string> items = {"", "999999", "100001 ", "Px 12 flat"};
        TDataPacketTable& t = *source->MotorTable();
        for (int r = 0; r < t.StoredRowCount(); ++r)
            items.push_back(t.StringAtRow(r, t.FieldIndex("ItemNr")));
        return items;
    }

    // The reference answer: the row id of the row FindMotor lands on, or -1 when it finds nothing.
    int ClassicMotorRow(const std::string& item)
    {
        std::string old, name;
        return source->FindMotor(item, old, name) ? source->MotorTable()->RowId() : -1;
    }

    // Compares each precomputed lookup of the source with the cursor walk it replaces, in whatever
    // state the tables are left by the steps so far.
    void ExpectClassicAnswers(const std::string& state)
    {
        TDataPacketTable& motors = *source->MotorTable();
        TDataPacketTable& combis = *source->MotorGearTable();
        SCOPED_TRACE(state);

        // The motor walk and the records at the conditions of a selection and a
        // comparison (the second pass and the next state from memory), and a third
        // condition that takes the place of one of them.
        std::vector<int> walk;
        // The visible rows in the active order and filter, by row id.
        for (motors.First(); !motors.Eof(); motors.Next())
            walk.push_back(motors.RowId());
        EXPECT_EQ(source->MotorRows(), walk);
        using Conditions = std::vector<std::pair<double, double>>;
        // Repeating a pass checks answers kept from an earlier call. The -40 °C, 48 V pass brings
        // in a third condition between two repeats of the first.
        for (const Conditions& pass : {Conditions{{70, 12}, {25, 24}}, Conditions{{70, 12}, {25, 24}},
                                       Conditions{{-40, 48}, {25, 24}}, Conditions{{70, 12}, {25, 24}}})
            for (const auto& [T, U] : pass)
                for (const int row : walk) {
                    // The kept record is taken before the cursor moves to the same row.
                    // GetMotorData there gives the answer to match.
                    const MotorAtConditions& kept = source->MotorAt(row, T, U);
                    const std::string got = Describe(kept.valid, kept.data);
                    ASSERT_TRUE(motors.GoToRowId(row));
                    MotorData m;
                    const bool valid = source->GetMotorData(T, U, m);
                    EXPECT_EQ(got, Describe(valid, m)) << "row " << row << " at " << T << " °C, " << U << " V";
                }
        // Row ids outside 0 to StoredRowCount - 1 give an invalid record rather than a read.
        EXPECT_FALSE(source->MotorAt(-1, 25, 24).valid);
        EXPECT_FALSE(source->MotorAt(motors.StoredRowCount(), 25, 24).valid);

        for (const std::string& item : MotorItems()) {
            const int expected = ClassicMotorRow(item);
            EXPECT_EQ(source->MotorRowOf(item), expected) << "motor " << item;
        }

        // The combination walk as it stands, then each as ReadCombi reads it.
        std::vector<int> combiWalk;
        std::string gear, motor;
        for (bool more = source->FirstCombi(gear, motor); more; more = source->NextCombi(gear, motor))
            combiWalk.push_back(combis.RowId());
        EXPECT_EQ(source->CombiRows(), combiWalk);
        const CombiColumns& c = source->Combinations();
        // The column arrays cover every stored row, not just those of the active walk.
        ASSERT_EQ(c.readable.size(), static_cast<size_t>(combis.StoredRowCount()));
        for (int r = 0; r < combis.StoredRowCount(); ++r) {
            ASSERT_TRUE(combis.GoToRowId(r));
            CombiRecord read;
            const bool readable = source->ReadCombi(read);
            const auto i = static_cast<size_t>(r);
            // The readable flag must agree with ReadCombi, as for the "n/a" row. The numbers are
            // compared only for rows that read.
            EXPECT_EQ(c.readable[i] != 0, readable) << "combination " << r;
            if (readable) {
                EXPECT_EQ(Bits(c.kNcombi[i]), Bits(read.kNcombi)) << r;
                EXPECT_EQ(Bits(c.dNdMcombi[i]), Bits(read.dNdMcombi)) << r;
            }
            EXPECT_EQ(c.motorItemNr[i], combis.StringAtRow(r, combis.FieldIndex("MotorItemNr"))) << r;
            // gear holds an index into gearItems, not the item text itself.
            EXPECT_EQ(c.gearItems[static_cast<size_t>(c.gear[i])], combis.StringAtRow(r, combis.FieldIndex("GearItemNr")));
            EXPECT_EQ(c.gearBaseName[i], combis.StringAtRow(r, combis.FieldIndex("GearBaseName"))) << r;
            EXPECT_EQ(source->CombiMotorRow(r), ClassicMotorRow(c.motorItemNr[i])) << r;
        }

        // The combinations of each gearhead, as FindCombi and NextCombiInGroup walk them.
        for (const std::string item : {"700101", "700102", "700090", "700080", "", "799999"}) {
            std::vector<int> group;
            std::string g = item, m;
            // FindCombi can succeed on a row of another gearhead, so the walk stops as soon as the
            // gear read differs.
            for (bool found = source->FindCombi(g, m); found && g == item; found = source->NextCombiInGroup(g, m))
                group.push_back(combis.RowId());
            // The index is cleared before the call to show that CombiRowsOfGear sets it to
            // indGearItemNr for a non-empty item, as FindCombi does.
            combis.SetIndexName("");
            EXPECT_EQ(source->CombiRowsOfGear(item), group) << "gearhead " << item;
            if (!item.empty()) {
                EXPECT_EQ(combis.IndexName(), "indGearItemNr") << "as FindCombi leaves it";
            }
        }

        // The sensors of each motor.
        for (const std::string& item : MotorItems()) {
            std::vector<std::string> sensors;
            std::string sensor, brake;
            if (source->FindSensorBrakeCombi(item, sensor, brake)) {
                do
                    sensors.push_back(sensor);
                while (source->NextSensorBrakeCombi(item, sensor, brake));
            }
            EXPECT_EQ(source->SensorsOfMotor(item), sensors) << "motor " << item;
        }
    }

    test::FixtureCatalogCopy copy;
    std::unique_ptr<TAppXMLDataSource> source;
};

// The steps apply cumulatively and are never undone, so each check runs on every change made
// before it. a, b and c only receive FilterMotors' outputs.
TEST_F(RunQueryTest, GiveWhatTheQueriesTheyStandForGiveInEveryTableState)
{
    std::string a, b, c;
    struct Step {
        const char* state;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"as opened", [] {}},
        {"motor table restricted to one name", [&] { source->FilterMotors("TX 13 6V", a, b, c); }},
        {"motor table whole again", [&] { source->FilterMotors("", a, b, c); }},
        {"combinations walked by motor", [&] {
             // Searching by motor with an empty gear moves the combination table's cursor, and
             // possibly its index, away from the gearhead order.
             std::string gear, motor = "100002";
             source->FindCombi(gear, motor);
         }},
        {"a second motor row with an item number already there", [&] {
             TDataPacketTable& t = *source->MotorTable();
             t.Append();
             t.SetString("ItemNr", "100002");
             t.SetString("Name", "TX 99 second");
             t.SetString("MotorKind", "DC");
             t.Post();
         }},
        {"a changed motor row", [&] {
             std::string old, name;
             ASSERT_TRUE(source->FindMotor("100001", old, name));
             TDataPacketTable& t = *source->MotorTable();
             t.Edit();
             t.SetFloat("KN", 999);
             t.SetString("Name", "EC 13 Flach");
             t.Post();
         }},
        {"combinations and sensor combinations added", [&] {
             TDataPacketTable& t = *source->MotorGearTable();
             t.Append();
             t.SetString("MotorItemNr", "100004");
             t.SetString("GearItemNr", "700080");
             t.SetString("dNdMcombi", "3");
             t.SetString("kNcombi", "4");
             t.Post();
             TDataPacketTable& s = *source->MotorSensorBrakeTable();
             s.Append();
             s.SetString("MotorItemNr", "100004");
             s.SetString("TachoItemNr", "300002");
             s.Post();
         }},
        {"sensor combinations without an index", [&] { source->MotorSensorBrakeTable()->SetIndexName(""); }},
        {"motor table in name order", [&] { source->MotorTable()->SetOrderBy("Name"); }},
        {"back to the indexes", [&] {
             source->MotorTable()->SetOrderBy("");
             source->MotorSensorBrakeTable()->SetIndexName("indMotorItemNr");
         }},
    };
    for (const auto& step : steps) {
        step.change();
        ExpectClassicAnswers(step.state);
    }
}

// The rows of the system result table, every value, in the active order.
std::string ResultRows(TDataPacketTable& t)
{
    // Prints the count, the cursor position and every cell in the active order, with "~" for null.
    // Both the rows and the position left behind then compare as text.
    std::string out = std::to_string(t.RecordCount()) + " rows, at " + std::to_string(t.RecNo()) + "\n";
    for (int p = 0; p < t.RecordCount(); ++p) {
        for (int c = 0; c < t.FieldCount(); ++c)
            out += (t.IsNullAt(p, c) ? std::string("~") : t.StringAt(p, c)) + "|";
        out += "\n";
    }
    return out;
}

// Writes the same inputs once directly and once inside a batch. The batch must hold every row
// until its end and then leave the table identical, in index order and in file order.
TEST_F(RunQueryTest, ResultRowsOfABatchAreTheRowsWrittenOneByOne)
{
    struct Row {
        const char* motor;
        const char* gear;
        double usage;
        double imax;
        bool accepted;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Row rows[] = {
        {"100001", "", 0.5, 1.25, true},        {"100002", "700101", 0.125, 2, true},
        {"100003", "700102", 0.7, 0.5, true},   {"100001", "NULL", 0.9, 3, true},
        {"100001", "799999", 0.4, 1, false},    {"199999", "", 0.3, 1, false},
        {"100004", "700090", 0.2, inf, false},  {"12345", "700080", 0.55, 0.25, true},
        {"100001", "700101", 0.5, 1.25, true},
    };
    // The index is set before the clear, so the rows and the cursor position are compared under
    // the grid's usual order.
    auto write = [&](bool batched) {
        std::string out;
        TDataPacketTable& t = *source->SystemResultTable();
        t.SetIndexName("indUsageRate");  // as the grid leaves it after a run
        EXPECT_TRUE(source->ClearSystemResult());
        if (batched)
            source->BeginSystemResultBatch();
        for (const Row& r : rows) {
            SystemResultInput in;
            in.MotorItemNr = r.motor;
            in.MotorName = std::string("name of ") + r.motor;
            in.GearItemNr = r.gear;
            in.GearName = std::string("gear ") + r.gear;
            in.Usage = r.usage;
            in.Imax = r.imax;
            in.Umax = 12.25;
            EXPECT_EQ(source->AppendSystemResult(in), r.accepted) << r.motor << "/" << r.gear;
        }
        if (batched) {
            out += "before the end: " + std::to_string(t.RecordCount()) + "\n";
            source->EndSystemResultBatch();
        }
        out += ResultRows(t);
        t.SetIndexName("");
        return out + ResultRows(t);
    };
    const std::string oneByOne = write(false);
    // "before the end: 0" shows that a batched append writes nothing to the table until
    // EndSystemResultBatch.
    EXPECT_EQ(write(true), "before the end: 0\n" + oneByOne);
}

// Trace: the clear drops the one waiting row. The inner end writes nothing. The outer end writes
// the 2 waiting rows, and the extra end is ignored. An append outside a batch makes 3, and the
// throwing run's row makes 4, so WithSystemResultBatch still ends its batch when the function it
// runs throws.
TEST_F(RunQueryTest, NestedBatchesWriteAtTheOutermostEndAndAClearDropsWaitingRows)
{
    SystemResultInput in;
    in.MotorItemNr = "100001";
    in.MotorName = "TX";
    TDataPacketTable& t = *source->SystemResultTable();
    ASSERT_TRUE(source->ClearSystemResult());
    source->BeginSystemResultBatch();
    ASSERT_TRUE(source->AppendSystemResult(in));
    ASSERT_TRUE(source->ClearSystemResult());  // drops the row that waits
    source->BeginSystemResultBatch();
    ASSERT_TRUE(source->AppendSystemResult(in));
    source->EndSystemResultBatch();
    EXPECT_EQ(t.RecordCount(), 0) << "an inner end writes nothing";
    ASSERT_TRUE(source->AppendSystemResult(in));
    source->EndSystemResultBatch();
    EXPECT_EQ(t.RecordCount(), 2);
    source->EndSystemResultBatch();  // one end too many changes nothing
    ASSERT_TRUE(source->AppendSystemResult(in));
    EXPECT_EQ(t.RecordCount(), 3) << "outside a batch a row is written at once";

    // A run that throws keeps the rows it wrote.
    EXPECT_THROW(WithSystemResultBatch(*source, [&] {
        source->AppendSystemResult(in);
        throw std::runtime_error("stop");
    }),
                 std::runtime_error);
    EXPECT_EQ(t.RecordCount(), 4);
}

}  // namespace
}  // namespace kdv
