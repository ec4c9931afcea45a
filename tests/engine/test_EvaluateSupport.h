/*
 * Builds a small motor catalog and the component tree around it for the engine tests. A derived
 * SetUp first calls EngineFixture::SetUp, which builds the tree, sets every motor family flag and
 * 25 °C. It then fills the row vectors and calls OpenCatalog, which writes them once as XML tables
 * in a temporary folder and installs a data source over them. GearCandidates and SensorCandidates
 * stand in for the earlier steps by filling their result tables, and Requirement sets the
 * drive-shaft phases. Rows and Keys read the system result table back in writing order, and
 * TearDown puts the previous data source back.
 */
#pragma once
// A small catalog written by each evaluation test (motors, gearheads, sensors and
// their combinations, in catalog units), opened as the program's data source, and
// a document-like tree around it: a drive shaft with its per-phase arrays, the
// supply, and the gearhead, sensor, motor and comparison components.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "catalog/AppXMLDataSource.h"
#include "engine/TypMotorCmp.h"
#include "input/TypGear.h"
#include "input/TypMotor.h"
#include "input/TypSensor.h"
#include "model/TypComposite.h"
#include "platform/DataPacketTable.h"
#include "support/FakePanelList.h"
#include "support/PermissiveAttributeSource.h"
#include "support/RecordingServices.h"
#include "support/TempDir.h"

namespace kdv::test {

/// A motor row in catalog units (mNm, mNm/A, rpm/V, rpm/mNm, mA, rpm, g·cm²).
struct MotorRow {
    // ItemNr has no default, so every row must set it: combination and sensor-combination rows
    // refer to motors by this number.
    std::string ItemNr, Name = "TX 20", MotorKind = "DC";
    double MZUL = 100, KM = 20, KN = 477.5, DNDM = 10, I0 = 100, NMAX = 10000, NREF = 0, JR = 10;
    double TAUTH1 = 10, RTH1 = 1, RTH2 = 3, RotortempMax = 125, Mzero = 0, Mmax = 0, N0 = 0, IZUL = 5000;
    std::string Brushes = "Graphit";
    bool HallSensors = false;
};

struct GearRow {
    std::string ItemNr, Name = "Spur 20";
    // MaxEfficiency is in percent and MassInertia in g·cm² here; GearCandidates converts both to
    // SI when it builds candidates.
    double Reduction = 4, MaxEfficiency = 80, MassInertia = 0;  // ratio, %, g·cm²
};

struct CombiRow {
    std::string MotorItemNr, GearItemNr, GearBaseName = "Spur";
    // Zero values are written to the table as they stand.
    double dNdMcombi = 0, kNcombi = 0;  // rpm/mNm, rpm/V
};

struct SensorRow {
    std::string ItemNr, Name, SensorType = "encoder";
};

struct SensorCombiRow {
    std::string MotorItemNr, TachoItemNr, BrakeItemNr;
};

/// One phase of the requirement at the drive shaft (SI).
struct Phase {
    // The five values go to the drive arrays in this order; MLconst fills two of them.
    double Dt, Dw, w, JL, MLconst;
};

/// The drive component as the engine sees it: six arrays at the drive shaft.
class DriveShaft : public TKDVComponent {
public:
    // Set addresses the arrays by position, so this order (arrDt to arrMLmax) must match the
    // indices used there; the four number fields are only registered, not set here.
    DriveShaft() : TKDVComponent("idDrive")
    {
        for (const char* id : {"arrDt", "arrDw", "arrwLmax", "arrJL", "arrMLconst", "arrMLmax"})
            arrays_.push_back(AddField<TDoubleArray>(id));
        for (const char* id : {"wLmax", "MLrms", "MLmax", "tLmax"})
            AddField<TNumberField>(id);
    }
    void Set(const std::vector<Phase>& phases)
    {
        // Clearing first makes each Requirement call replace the phases instead of appending to
        // them.
        for (auto* a : arrays_)
            a->Clear();
        for (const auto& p : phases) {
            arrays_[0]->Add(p.Dt);
            arrays_[1]->Add(p.Dw);
            arrays_[2]->Add(p.w);
            arrays_[3]->Add(p.JL);
            arrays_[4]->Add(p.MLconst);
            // arrMLmax gets the same value as arrMLconst, so each phase's peak load torque equals
            // its constant torque.
            arrays_[5]->Add(p.MLconst);
        }
    }

private:
    std::vector<TDoubleArray*> arrays_;
};

/// Named number fields (the supply's limits).
class Numbers : public TKDVComponent {
public:
    // Adds one number field per pair, named by its id and preset to its value.
    Numbers(const std::string& name, std::initializer_list<std::pair<const char*, double>> values) : TKDVComponent(name)
    {
        for (const auto& [id, v] : values)
            AddField<TNumberField>(id)->SetValue(v);
    }
    // Precondition: id must name one of the number fields added by the constructor, since the
    // field is cast without a check.
    void Set(const std::string& id, double v) { static_cast<TNumberField*>(FieldByName(id))->SetValue(v); }
};

// A failing ASSERT_TRUE here returns only from this helper; the calling test goes on running, and
// the message names the field.
inline void SetFlag(TKDVComponent& c, const char* id, bool value)
{
    ASSERT_TRUE(c.SetBool(c.IndexOfField(id), value)) << id;
}

inline void SetNumber(TKDVComponent& c, const char* id, double value)
{
    ASSERT_TRUE(c.SetNumber(c.IndexOfField(id), value)) << id;
}

/// The catalog folder, the data source over it and the component tree.
class EngineFixture : public ::testing::Test {
protected:
    // The five row vectors are written only when OpenCatalog runs, so they must be filled before
    // that call; later edits reach only GearCandidates.
    std::vector<MotorRow> motors;
    std::vector<GearRow> gears;
    std::vector<CombiRow> combis;
    std::vector<SensorRow> sensors;
    std::vector<SensorCombiRow> sensorCombis;

    // Holds the db/ and user/ folders that OpenCatalog creates.
    TempDir dir;
    ScopedPermissiveAttributes attributes;
    ScopedRecordingServices services;
    // The data source that was installed before OpenCatalog, handed back by InstallDataSource and
    // restored in TearDown.
    std::unique_ptr<TAppDataSource> previous;
    // Owns every component; the raw pointers below point into it and stay valid as long as the
    // fixture lives.
    TKDVContainer root{"idAbstractComponent"};
    DriveShaft* drive = nullptr;
    Numbers* supply = nullptr;
    TGearComponent* gear = nullptr;
    TSensorComponent* sensor = nullptr;
    TMotorComponent* motor = nullptr;
    TMotorCompareComponent* compare = nullptr;
    // Panel activity for the run: the sensor step is off by default, the motor, gearhead and
    // supply steps are on.
    FakePanelList panels{{"PnlMotor", true}, {"PnlGear", true}, {"PnlSensor", false}, {"PnlSupply", true}};

    void SetUp() override
    {
        // Each component's raw pointer is taken before its ownership moves into root.
        auto d = std::make_unique<DriveShaft>();
        drive = d.get();
        root.AddMember(std::move(d));
        auto s = std::make_unique<Numbers>(
            "idSupply", std::initializer_list<std::pair<const char*, double>>{
                            {"Vpsmax", 24}, {"Ipscont", 3}, {"Ipsmax", 6}, {"tpsmax", 1}, {"Vpsmin", 0}});
        supply = s.get();
        root.AddMember(std::move(s));
        auto g = std::make_unique<TGearComponent>();
        gear = g.get();
        root.AddMember(std::move(g));
        auto se = std::make_unique<TSensorComponent>();
        sensor = se.get();
        root.AddMember(std::move(se));
        auto m = std::make_unique<TMotorComponent>();
        motor = m.get();
        root.AddMember(std::move(m));
        auto c = std::make_unique<TMotorCompareComponent>();
        compare = c.get();
        root.AddMember(std::move(c));
        // Every family and commutation acceptable, 25 °C.
        for (const char* id : {"cbxTX", "cbxQline", "cbxTXline", "cbxZOK", "cbxEC", "cbxECline", "cbxECflach",
                               "cbxECheavyline", "cbxGB", "cbxEB", "cbxNoSens", "cbxHallSens", "cbxSinus"})
            SetFlag(*motor, id, true);
        // Ambient temperature for derating; tests may change it through SetNumber.
        SetNumber(*motor, "Tamb", 25);
    }

    void TearDown() override
    {
        // Restores only when a source was swapped in or one is present, so a test that never
        // opened a catalog leaves the global state as it found it.
        if (previous || DataSource())
            InstallDataSource(std::move(previous));
        // Points the attribute source at the fixture's permissive source again after the data
        // source swap, as OpenCatalog does after installing.
        SetAttributeSource(&attributes.source);
    }

    /// Writes the rows given so far as the catalog and opens it.
    void OpenCatalog()
    {
        namespace fs = std::filesystem;
        const fs::path db = dir.Path() / "db";
        fs::create_directories(db);
        fs::create_directories(dir.Path() / "user");
        // These four tables come ready-made from the fixture folder; only the five tables below
        // are generated from the row vectors.
        for (const char* file : {"AppValues.xml", "Unit.xml", "Controls.xml", "motcontrolcombi.xml"})
            fs::copy_file(FixtureDir() + "catalog/" + file, db / file);
        WriteMotors((db / "Motor.xml").string());
        WriteGears((db / "Gear.xml").string());
        WriteCombis((db / "MotGearCombi.xml").string());
        WriteSensors((db / "Tacho.xml").string());
        WriteSensorCombis((db / "motsensorbrakecombi.xml").string());
        // The paths are built from dir.Dir() and end in a slash, so they name the folders
        // themselves.
        auto source = std::make_unique<TAppXMLDataSource>(dir.Dir() + "db/", dir.Dir() + "user/");
        // On failure this reports the source's last step and returns from OpenCatalog before
        // installing anything.
        ASSERT_TRUE(source->IsConnected()) << source->LastStep();
        previous = InstallDataSource(std::move(source));
        SetAttributeSource(&attributes.source);
        // Runs only after the new source is installed, so the caption fields come from this
        // catalog.
        DataSource()->CreateCaptionFields();
    }

    /// Fills the gearhead candidates with catalog gearheads, in SI as the gearhead step writes them.
    void GearCandidates(std::initializer_list<const char*> items)
    {
        // Clears the previous candidates first. Item numbers that are not in gears add nothing,
        // and a repeated item is appended twice; for example, 80 % becomes 0.8, and 1 g·cm²
        // becomes 1e-7 kg·m².
        DataSource()->ClearGearResult();
        for (const char* item : items)
            for (const auto& g : gears)
                if (g.ItemNr == item) {
                    GearRecord r;
                    r.ItemNr = g.ItemNr;
                    r.Name = g.Name;
                    r.Reduction = g.Reduction;
                    r.MaxEfficiency = g.MaxEfficiency / 100;
                    r.MassInertia = g.MassInertia * 1e-7;
                    ASSERT_TRUE(DataSource()->AppendGearResult(r));
                }
    }

    // Each item number is passed as both arguments and is not looked up in sensors, so any string
    // becomes a candidate.
    void SensorCandidates(std::initializer_list<const char*> items)
    {
        DataSource()->ClearSensorResult();
        for (const char* item : items)
            ASSERT_TRUE(DataSource()->AppendSensorResult(item, item));
    }

    // Replaces all phases of the drive shaft; see DriveShaft::Set.
    void Requirement(const std::vector<Phase>& phases) { drive->Set(phases); }

    // One system result row as the tests compare it: item numbers, the rates, the peak current and
    // voltage, the reduction and availability.
    struct ResultRow {
        std::string motor, gear;
        double usage, quality, imax, umax, reduction;
        std::string available;
    };
    /// The system result rows in table (writing) order.
    std::vector<ResultRow> Rows()
    {
        std::vector<ResultRow> rows;
        auto* t = DataSource()->SystemResultTable();
        // An empty index name drops any index, so iteration follows the order in which the rows
        // were written.
        t->SetIndexName("");
        for (t->First(); !t->Eof(); t->Next())
            rows.push_back({t->AsString("MotorItemNr"), t->AsString("GearItemNr"), t->AsFloat("UsageRate"),
                            t->AsFloat("QualityRate"), t->AsFloat("Imax"), t->AsFloat("Umax"), t->AsFloat("Reduction"),
                            t->AsString("AvailStd")});
        return rows;
    }
    /// "motor/gear" of every row, in table order.
    std::vector<std::string> Keys()
    {
        std::vector<std::string> keys;
        // Direct rows have an empty gear number, so their key ends in a slash, e.g. "100001/".
        for (const auto& r : Rows())
            keys.push_back(r.motor + "/" + r.gear);
        return keys;
    }

private:
    // Text columns are 40 characters wide.
    static void Text(TDataPacketTable& t, const char* name) { t.AddFieldDef(name, FieldType::Text, 40); }
    static void Number(TDataPacketTable& t, const char* name) { t.AddFieldDef(name, FieldType::Number); }

    void WriteMotors(const std::string& path)
    {
        TDataPacketTable t(path);
        for (const char* c : {"ItemNr", "OldItemNr", "Name", "MotorKind"})
            Text(t, c);
        // Every row first sets all of these columns to 0 and then overwrites the subset in values,
        // so columns such as EnvTempMin read 0 rather than empty.
        const char* numbers[] = {"MZUL", "KM",         "KN",         "DNDM",         "I0",        "NMAX",   "NREF",
                                 "JR",   "TAUTH1",     "RTH1",       "RTH2",         "EnvTempMin", "EnvTempMax",
                                 "RotortempMax", "WeightMin", "Mzero", "Mmax", "NominalPower", "UN", "N0", "MH", "IA",
                                 "R",    "IZUL",       "PMAX",       "ETAMAX",       "TAUM",      "L",      "TAUTH2",
                                 "Dimension", "Length"};
        for (const char* c : numbers)
            Number(t, c);
        Text(t, "Bearing");
        t.AddFieldDef("AxleEnds", FieldType::Integer);
        Text(t, "Brushes");
        t.AddFieldDef("HallSensors", FieldType::Boolean);
        t.AddFieldDef("IntElectronics", FieldType::Boolean);
        Text(t, "AvailStd");
        t.CreateDataSet();
        for (const auto& m : motors) {
            t.Append();
            for (const char* c : numbers)
                t.SetFloat(c, 0);
            t.SetString("ItemNr", m.ItemNr);
            // The old item number is derived from the current one, e.g. "old100001".
            t.SetString("OldItemNr", "old" + m.ItemNr);
            t.SetString("Name", m.Name);
            t.SetString("MotorKind", m.MotorKind);
            // Dimension 20 and Length 30 are the same for every motor.
            const std::pair<const char*, double> values[] = {
                {"MZUL", m.MZUL}, {"KM", m.KM}, {"KN", m.KN}, {"DNDM", m.DNDM}, {"I0", m.I0}, {"NMAX", m.NMAX},
                {"NREF", m.NREF}, {"JR", m.JR}, {"TAUTH1", m.TAUTH1}, {"RTH1", m.RTH1}, {"RTH2", m.RTH2},
                {"RotortempMax", m.RotortempMax}, {"Mzero", m.Mzero}, {"Mmax", m.Mmax}, {"N0", m.N0},
                {"IZUL", m.IZUL}, {"Dimension", 20}, {"Length", 30}};
            for (const auto& [c, v] : values)
                t.SetFloat(c, v);
            t.SetString("Bearing", "K");
            t.SetInteger("AxleEnds", 1);
            t.SetString("Brushes", m.Brushes);
            t.SetBoolean("HallSensors", m.HallSensors);
            t.SetBoolean("IntElectronics", false);
            // Every motor gets the same bearing, axle ends, electronics flag and availability.
            t.SetString("AvailStd", "Lager");
            t.Post();
        }
        t.Save();
    }

    void WriteGears(const std::string& path)
    {
        TDataPacketTable t(path);
        for (const char* c : {"ItemNr", "Name", "GearBaseID"})
            Text(t, c);
        for (const char* c : {"MaxContTorque", "MaxIntTorque", "RecInputSpeed", "MaxEfficiency", "Stages", "Reduction",
                              "MassInertia"})
            Number(t, c);
        for (const char* c : {"BearingOutput", "Version", "AvailStd"})
            Text(t, c);
        Number(t, "GearheadLength");
        Number(t, "Dimension");
        t.CreateDataSet();
        for (const auto& g : gears) {
            t.Append();
            t.SetString("ItemNr", g.ItemNr);
            t.SetString("Name", g.Name);
            // Apart from the item number, name, efficiency, reduction and inertia, every gearhead
            // gets these same fixed figures.
            t.SetString("GearBaseID", "S");
            t.SetFloat("MaxContTorque", 10);
            t.SetFloat("MaxIntTorque", 10);
            t.SetFloat("RecInputSpeed", 10000);
            t.SetFloat("MaxEfficiency", g.MaxEfficiency);
            t.SetFloat("Stages", 1);
            t.SetFloat("Reduction", g.Reduction);
            t.SetFloat("MassInertia", g.MassInertia);
            t.SetString("BearingOutput", "K");
            t.SetString("Version", "Metal");
            t.SetString("AvailStd", "Lager");
            t.SetFloat("GearheadLength", 10);
            t.SetFloat("Dimension", 20);
            t.Post();
        }
        t.Save();
    }

    void WriteCombis(const std::string& path)
    {
        TDataPacketTable t(path);
        for (const char* c : {"MotorItemNr", "GearItemNr", "MotorBaseName", "GearBaseName"})
            Text(t, c);
        Number(t, "dNdMcombi");
        Number(t, "kNcombi");
        t.CreateDataSet();
        for (const auto& c : combis) {
            t.Append();
            t.SetString("MotorItemNr", c.MotorItemNr);
            t.SetString("GearItemNr", c.GearItemNr);
            // The motor base name is "TX" for every combination, whatever the motor kind.
            t.SetString("MotorBaseName", "TX");
            t.SetString("GearBaseName", c.GearBaseName);
            t.SetFloat("dNdMcombi", c.dNdMcombi);
            t.SetFloat("kNcombi", c.kNcombi);
            t.Post();
        }
        t.Save();
    }

    void WriteSensors(const std::string& path)
    {
        TDataPacketTable t(path);
        for (const char* c : {"ItemNr", "Name", "SensorType"})
            Text(t, c);
        for (const char* c : {"LineDrivers", "ImpulsRot", "Channels"})
            t.AddFieldDef(c, FieldType::Integer);
        Number(t, "MaxFreq");
        t.CreateDataSet();
        for (const auto& s : sensors) {
            t.Append();
            t.SetString("ItemNr", s.ItemNr);
            t.SetString("Name", s.Name);
            t.SetString("SensorType", s.SensorType);
            // Every sensor gets the same line drivers, pulses, channels and frequency.
            t.SetInteger("LineDrivers", 0);
            t.SetInteger("ImpulsRot", 512);
            t.SetInteger("Channels", 2);
            t.SetFloat("MaxFreq", 100);
            t.Post();
        }
        t.Save();
    }

    void WriteSensorCombis(const std::string& path)
    {
        TDataPacketTable t(path);
        for (const char* c : {"MotorItemNr", "TachoItemNr", "BrakeItemNr"})
            Text(t, c);
        t.CreateDataSet();
        for (const auto& s : sensorCombis) {
            t.Append();
            t.SetString("MotorItemNr", s.MotorItemNr);
            t.SetString("TachoItemNr", s.TachoItemNr);
            t.SetString("BrakeItemNr", s.BrakeItemNr);
            t.Post();
        }
        t.Save();
    }
};

}  // namespace kdv::test
