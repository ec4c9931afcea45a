/*
 * Opens the catalog's data-packet files, builds the result and foreign tables, and answers the
 * key-search lookups of the data source. The constructor runs Connect under a progress display.
 * Connect makes table objects for the files it finds, opens and column-checks each catalog table,
 * opens or recreates the foreign tables, creates the result tables empty, then builds the indexes
 * and takes the snapshot. Each step stores its text in lastStep_ before it runs, so an early
 * return leaves the failed step named, and connected_ becomes true only after the last one. The
 * row-list lookups answer from the snapshot when the table shows its whole index; otherwise they
 * walk with Find and Next.
 */
#include "catalog/AppXMLDataSource.h"

#include <filesystem>

#include "app/AppInit.h"
#include "app/AppServices.h"
#include "platform/FileSystem.h"

namespace kdv {

// Position i here pairs with the i-th pointer of the catalog array in CreateTables (attribute_,
// unit_, gear_, ...), so both lists must keep the same order and length.
const char* const TAppXMLDataSource::kCatalogFiles[9] = {
    "AppValues.xml", "Unit.xml",         "Gear.xml",
    "Motor.xml",     "Tacho.xml",        "Controls.xml",
    "MotGearCombi.xml", "motsensorbrakecombi.xml", "motcontrolcombi.xml"};

namespace {

constexpr const char* kProgressTitle = "Database...";
// Connect makes one step at its start, one per catalog table (nine) and one after that loop: 1 + 9
// + 1 = 11.
constexpr int kProgressSteps = 11;

using FT = FieldType;

// Text columns take a width; Number columns take none.
void Text(TDataPacketTable& t, const char* name, int width) { t.AddFieldDef(name, FT::Text, width); }
void Number(TDataPacketTable& t, const char* name) { t.AddFieldDef(name, FT::Number); }

// Adds one descending index per column, named "ind" + column.
void IndexEveryColumn(TDataPacketTable& table)
{
    // Index names are "ind" plus the column, e.g. "indGearItemNr" for "GearItemNr". FindCombi and
    // CombiRowsOfGear select indexes by exactly these names.
    for (const auto& field : table.FieldDefs())
        table.AddIndex("ind" + field.name, field.name);
}

// Adds the index and makes it the active one, so FindKey on the table searches this column. For
// example, motor_ gets "indItemNr", the name MotorRowOf tests.
void IndexOneColumn(TDataPacketTable& table, const std::string& column)
{
    table.AddIndex("ind" + column, column);
    table.SetIndexName("ind" + column);
}

// False at the first column FieldIndex cannot find (negative index); an empty list passes.
bool HasColumns(const TDataPacketTable& table, const std::vector<const char*>& columns)
{
    for (const char* column : columns)
        if (table.FieldIndex(column) < 0)
            return false;
    return true;
}

// A name beside `path` that no file has yet: path.damaged, path.damaged1, ...
std::string FreeBackupName(const std::string& path)
{
    // The first try has no number. If "x.damaged" exists, the loop tries "x.damaged1", then
    // "x.damaged2", and so on.
    std::string candidate = path + ".damaged";
    for (int i = 1; std::filesystem::exists(candidate); ++i)
        candidate = path + ".damaged" + std::to_string(i);
    return candidate;
}

}  // namespace

// ClearFieldDefs comes first so that defining a table again does not add its columns twice.
void DefineGearResult(TDataPacketTable& t)
{
    t.ClearFieldDefs();
    Text(t, "ItemNr", 15);
    Text(t, "Name", 15);
    Text(t, "GearBaseID", 5);
    for (const char* n : {"MaxContTorque", "MaxIntTorque", "RecInputSpeed", "MaxEfficiency", "Stages", "Reduction",
                          "MassInertia"})
        Number(t, n);
}

void DefineSensorResult(TDataPacketTable& t)
{
    t.ClearFieldDefs();
    Text(t, "ItemNr", 15);
    Text(t, "Name", 70);
}

// The controller result has the same two columns as the sensor result: ItemNr and a 70-wide Name.
void DefineControlResult(TDataPacketTable& t)
{
    DefineSensorResult(t);
}

// The columns stand in the same order as the fields of ResultColumns in the class header.
void DefineSystemResult(TDataPacketTable& t)
{
    t.ClearFieldDefs();
    Text(t, "GearName", 8);
    Text(t, "GearItemNr", 6);
    Number(t, "Reduction");
    Text(t, "MotorName", 12);
    Text(t, "MotorNr", 20);
    Text(t, "MotorItemNr", 15);
    Text(t, "MotorOldItemNr", 20);
    Text(t, "Brushes", 25);
    for (const char* n : {"AxleEnds", "UsageRate", "QualityRate", "Imax", "Umax", "Diameter", "Length"})
        Number(t, n);
    Text(t, "Available", 15);
    Number(t, "wLmaxmot");
    Number(t, "MLrmsmot");
    Text(t, "AvailStd", 15);
}

void DefineSystemDetail(TDataPacketTable& t)
{
    t.ClearFieldDefs();
    Text(t, "MotorNr", 15);
    Text(t, "ControlItemNr", 8);
    Text(t, "ControlName", 15);
    Text(t, "ControlType", 35);
}

void DefineMotorResult(TDataPacketTable& t)
{
    t.ClearFieldDefs();
    Text(t, "Available", 10);
    Text(t, "MotorName", 12);
    Number(t, "NominalPower");
    Text(t, "MotorNr", 20);
    Text(t, "MotorItemNr", 15);
    Text(t, "Brushes", 20);
    Number(t, "AxleEnds");
    Text(t, "HallSensors", 5);
    Number(t, "Diameter");
    Number(t, "Length");
}

// The foreign table definitions are used only when OpenForeignTable has to create the table anew.
void DefineAlienGear(TDataPacketTable& t)
{
    t.ClearFieldDefs();
    Text(t, "Name", 30);
    for (const char* n : {"Reduction", "MaxEfficiency", "Mcont"})
        Number(t, n);
}

void DefineAlienMotor(TDataPacketTable& t)
{
    t.ClearFieldDefs();
    Text(t, "Name", 30);
    for (const char* n : {"UNENN", "N0", "DNDM", "NNENN", "MNENN", "I0", "MCONT"})
        Number(t, n);
}

// Both folders get a trailing delimiter because file names are later joined by plain concatenation
// (userDir_ + name).
TAppXMLDataSource::TAppXMLDataSource(std::string databaseDir, std::string userDir)
    : databaseDir_(IncludeTrailingDelimiter(databaseDir)), userDir_(IncludeTrailingDelimiter(userDir))
{
    // ProgressEnd follows the catch, so the progress display closes whether Connect returns or
    // throws a std::exception. A caught exception leaves the source disconnected.
    Services().ProgressStart(kProgressTitle, kProgressSteps);
    try {
        Connect();
    } catch (const std::exception&) {
        connected_ = false;
    }
    Services().ProgressEnd();
}

void TAppXMLDataSource::Step(const char* text)
{
    lastStep_ = text;
}

// connected_ is cleared first, so every early return below leaves the source disconnected.
void TAppXMLDataSource::Connect()
{
    Services().ProgressStep();
    connected_ = false;
    // The step text is set before CreateTables, so a missing catalog file leaves "missing
    // xml-file" as the failed step.
    Step("missing xml-file");
    if (!CreateTables())
        return;

    // With each table, every column the queries read from it. A table that lacks one
    // was made for another version or edited by hand: it is refused while opening, so
    // the failed step names it, instead of each of its rows quietly failing its query
    // later and the user seeing no drive at all.
    struct Open {
        // The table to open.
        TDataPacketTable* table;
        // The text LastStep reports if this table fails.
        const char* step;
        // The columns it must have.
        std::vector<const char*> columns;
    };
    const Open catalog[] = {
        {attribute_.get(), "Attribute not initialized.",
         {"ID_ATTR", "CAPTION_DT", "CAPTION_ENG", "CAPTION_FRA", "CAPTION_ESP", "CAPTION_ITA", "ID_SI", "INITUNIT",
          "SIG", "INITVAL"}},
        {unit_.get(), "Unit not initialized.", {"ID_UNIT", "ID_SI", "CAPTION8", "CAPTION16", "FACTOR"}},
        {gear_.get(), "Gear not initialized.",
         {"ItemNr", "Name", "GearBaseID", "MaxContTorque", "MaxIntTorque", "RecInputSpeed", "MaxEfficiency", "Stages",
          "Reduction", "MassInertia", "BearingOutput", "Version", "AvailStd", "GearheadLength", "Dimension"}},
        {motor_.get(), "Motor not initialized.",
         {"ItemNr", "OldItemNr", "Name", "MotorKind", "MZUL", "KM", "KN", "DNDM", "I0", "NMAX", "NREF", "JR", "TAUTH1",
          "RTH1", "RTH2", "EnvTempMin", "EnvTempMax", "RotortempMax", "WeightMin", "Mzero", "Mmax", "NominalPower",
          "UN", "N0", "MH", "IA", "R", "IZUL", "PMAX", "ETAMAX", "TAUM", "L", "TAUTH2", "Bearing", "AxleEnds",
          "Brushes", "HallSensors", "IntElectronics", "AvailStd", "Dimension", "Length"}},
        {sensor_.get(), "Sensor not initialized.",
         {"ItemNr", "Name", "SensorType", "LineDrivers", "ImpulsRot", "Channels", "MaxFreq"}},
        {control_.get(), "Control not initialized.",
         {"ItemNr", "Name", "AddData", "VCCMax", "VCCMin", "ICont", "IMax", "TMax", "VCCDrop", "VCCDropRatio",
          "TypeDC", "TypeEC", "RegSpeed", "RegTorque", "RegPos", "Quadrants", "SensorLess", "SensorHall",
          "SensorDCTacho", "SensorEncoder", "SensorEncoderNoLD", "SensorEncoderYesLD", "SensorEncoder2CH",
          "SensorEncoder3CH"}},
        {motorGear_.get(), "MotorGear not initialized.",
         {"MotorItemNr", "GearItemNr", "MotorBaseName", "GearBaseName", "dNdMcombi", "kNcombi"}},
        {motorSensorBrake_.get(), "MotorSensor not initialized.", {"MotorItemNr", "TachoItemNr", "BrakeItemNr"}},
        {motorControl_.get(), "MotorControl not initialized.", {"MotorItemNr", "ControlsItemNr"}},
    };
    // Tables are opened in array order. The first one that fails to open, or lacks a column, ends
    // the connect; tables opened before it stay open.
    for (const Open& open : catalog) {
        Services().ProgressStep();
        Step(open.step);
        try {
            open.table->Open();
        } catch (const TableError&) {
            return;
        }
        if (!HasColumns(*open.table, open.columns))
            return;
    }
    // The eleventh progress step.
    Services().ProgressStep();

    // The foreign gear table is tried before the foreign motor table; each failure returns with
    // its own step text.
    if (!OpenForeignTable(*alienGear_, "AlienGear not initialized. ", DefineAlienGear))
        return;
    if (!OpenForeignTable(*alienMotor_, "AlienMotor not initialized.", DefineAlienMotor))
        return;

    struct Result {
        TDataPacketTable* table;
        const char* step;
        void (*define)(TDataPacketTable&);
    };
    const Result results[] = {
        {gearResult_.get(), "GearResult not initialized.", DefineGearResult},
        {sensorResult_.get(), "SensorResult not initialized.", DefineSensorResult},
        {controlResult_.get(), "ControlResult not initialized.", DefineControlResult},
        {systemResult_.get(), "SystemResult not initialized.", DefineSystemResult},
        {systemDetail_.get(), "SystemDetail not initialized.", DefineSystemDetail},
        {motorResult_.get(), "MotorResult not initialized.", DefineMotorResult},
    };
    // Each result table is defined, created empty from that definition, given display formats and
    // opened. A failure at any point ends the connect with that table's step text.
    for (const auto& result : results) {
        Step(result.step);
        result.define(*result.table);
        if (!CreateEmptyTable(*result.table))
            return;
        try {
            // Display formats are set before Open. For example, "0.000" shows Imax with three
            // decimals, and "0" shows whole numbers.
            if (result.table == systemResult_.get()) {
                for (const char* n : {"AxleEnds", "UsageRate", "QualityRate"})
                    systemResult_->SetDisplayFormat(n, "0");
                systemResult_->SetDisplayFormat("Imax", "0.000");
                for (const char* n : {"Umax", "Diameter", "Length"})
                    systemResult_->SetDisplayFormat(n, "0.0");
            } else if (result.table == motorResult_.get()) {
                motorResult_->SetDisplayFormat("Diameter", "0.0");
                motorResult_->SetDisplayFormat("Length", "0.0");
            }
            result.table->Open();
        } catch (const TableError&) {
            return;
        }
    }

    Step("Indices not initialized.");
    // Only a full index build marks the source connected.
    if (CreateIndexes()) {
        connected_ = true;
        // Taken now, so the first run finds it ready (it is taken again if a table changes).
        Snapshot();
    }
}

// Makes up to three attempts. First it opens the file where it stands. Next it tries the same file
// name in the user's folder. Last it moves an unreadable user file aside and creates an empty
// table from `define`. The Open and Close pairs only test that the file can be read; CreateIndexes
// reopens the table later.
bool TAppXMLDataSource::OpenForeignTable(TDataPacketTable& table, const char* step,
                                         void (*define)(TDataPacketTable&))
{
    Step(step);
    try {
        table.Open();
        table.Close();
        return true;
    } catch (const TableError&) {
    }
    try {
        // New foreign tables belong to the user, never to the catalog folder: a shared
        // table there that cannot be read gives way to the user's own one.
        const std::string name = ExtractFileName(table.FileName());
        const std::string target = userDir_ + name;
        // The second attempt is skipped when the table already points at the user's file.
        if (table.FileName() != target) {
            table.SetFileName(target);
            try {
                table.Open();
                table.Close();
                return true;
            } catch (const TableError&) {
            }
        }
        // An unreadable user file is renamed, not deleted, and its new name is kept in setAside_.
        if (FileExists(target)) {
            std::error_code ec;
            const std::string backup = FreeBackupName(target);
            std::filesystem::rename(target, backup, ec);
            // If the rename fails, the method returns before creating anything, so no empty table
            // is made at the path still held by the old file.
            if (ec)
                return false;
            setAside_.push_back(backup);
        }
        define(table);
        if (!CreateEmptyTable(table))
            return false;
        // The new table goes through the same close-open-close check as the earlier attempts.
        table.Close();
        table.Open();
        table.Close();
        return true;
    } catch (const TableError&) {
        return false;
    }
}

// Only constructs table objects; no file is read here. The first missing catalog file returns
// false and leaves the earlier objects in place.
bool TAppXMLDataSource::CreateTables()
{
    std::unique_ptr<TDataPacketTable>* catalog[] = {&attribute_, &unit_,      &gear_,
                                                   &motor_,     &sensor_,    &control_,
                                                   &motorGear_, &motorSensorBrake_, &motorControl_};
    // The loop count of 9 matches the length of kCatalogFiles and of the catalog array.
    for (int i = 0; i < 9; ++i) {
        const std::string path = FindFileNoCase(databaseDir_, kCatalogFiles[i]);
        if (path.empty())
            return false;
        *catalog[i] = std::make_unique<TDataPacketTable>(path);
    }

    const std::pair<std::unique_ptr<TDataPacketTable>*, const char*> results[] = {
        {&systemDetail_, "sysdetail.xml"}, {&sensorResult_, "tachores.xml"},  {&gearResult_, "gearres.xml"},
        {&controlResult_, "controlres.xml"}, {&systemResult_, "sysres.xml"}, {&motorResult_, "motorres.xml"}};
    // Result tables always live in the user's folder, under fixed file names.
    for (const auto& [table, name] : results)
        *table = std::make_unique<TDataPacketTable>(userDir_ + name);

    // The foreign tables live in the catalog folder when a shared foreign motor
    // table stands there, else in the user's folder.
    const std::string sharedMotor = FindFileNoCase(databaseDir_, "AlienMotor.xml");
    // The shared foreign motor table decides where the foreign tables live. For example, a catalog
    // folder with AlienMotor.xml but no AlienGear.xml gives a shared motor table and a foreign
    // gear table in the user's folder.
    if (!sharedMotor.empty()) {
        const std::string sharedGear = FindFileNoCase(databaseDir_, "AlienGear.xml");
        alienMotor_ = std::make_unique<TDataPacketTable>(sharedMotor);
        alienGear_ = std::make_unique<TDataPacketTable>(sharedGear.empty() ? userDir_ + "AlienGear.xml" : sharedGear);
    } else {
        alienMotor_ = std::make_unique<TDataPacketTable>(userDir_ + "AlienMotor.xml");
        alienGear_ = std::make_unique<TDataPacketTable>(userDir_ + "AlienGear.xml");
    }
    return true;
}

// Any table error ends the build with false, which keeps the source disconnected.
bool TAppXMLDataSource::CreateIndexes()
{
    try {
        IndexOneColumn(*attribute_, "ID_ATTR");
        IndexOneColumn(*gear_, "ItemNr");
        IndexOneColumn(*motor_, "ItemNr");
        IndexOneColumn(*control_, "ItemNr");
        IndexOneColumn(*sensor_, "ItemNr");
        // Every combination column gets an index, so FindCombi can search by gearhead or by motor.
        IndexEveryColumn(*motorGear_);
        // The sensor-brake and controller combination tables are keyed on the motor, so KeySearch
        // with a motor item number finds that motor's first row.
        IndexOneColumn(*motorSensorBrake_, "MotorItemNr");
        IndexOneColumn(*motorControl_, "MotorItemNr");
        IndexOneColumn(*sensorResult_, "ItemNr");
        IndexOneColumn(*controlResult_, "ItemNr");
        IndexOneColumn(*gearResult_, "ItemNr");
        IndexEveryColumn(*systemResult_);
        IndexEveryColumn(*systemDetail_);
        IndexEveryColumn(*motorResult_);
        // The foreign tables are opened here because OpenForeignTable left them closed.
        alienMotor_->Open();
        IndexOneColumn(*alienMotor_, "Name");
        alienGear_->Open();
        IndexOneColumn(*alienGear_, "Name");
        return true;
    } catch (const TableError&) {
        return false;
    }
}

// Reports a table error as false instead of throwing.
bool TAppXMLDataSource::CreateEmptyTable(TDataPacketTable& table)
{
    try {
        table.CreateDataSet();
        return true;
    } catch (const TableError&) {
        return false;
    }
}

void TAppXMLDataSource::EmptyTable(TDataPacketTable& table)
{
    table.EmptyTable();
}

// Searches the "indID_ATTR" index that CreateIndexes made active. Unlike KeySearch, it does not
// open the table first.
bool TAppXMLDataSource::LocateAttribute(const std::string& key)
{
    if (!attribute_)
        return false;
    try {
        return attribute_->FindKey({key});
    } catch (const TableError&) {
        return false;
    }
}

namespace {

// Key search on the table's active index; a table error is a miss.
bool KeySearch(TDataPacketTable* table, const std::string& key)
{
    // A table that CreateTables never made (null) counts as a miss.
    if (!table)
        return false;
    try {
        // Open is called before the search, so a closed table is opened first.
        table->Open();
        return table->FindKey({key});
    } catch (const TableError&) {
        return false;
    }
}

// Lookup by value in "ItemNr" of a result table. Their active index is on that
// column, so the lookup is a key search rather than a walk: the engine asks once
// per combination.
bool LocateItem(TDataPacketTable* table, const std::string& itemNr)
{
    return KeySearch(table, itemNr);
}

}  // namespace

// `name` is written only on a hit; on a miss it keeps the caller's value.
bool TAppXMLDataSource::FindGearName(const std::string& itemNr, std::string& name)
{
    if (!KeySearch(gear_.get(), itemNr))
        return false;
    try {
        name = gear_->AsString("Name");
        return true;
    } catch (const TableError&) {
        return false;
    }
}

bool TAppXMLDataSource::FindGearResult(const std::string& itemNr)
{
    return LocateItem(gearResult_.get(), itemNr);
}

// On a hit the motor table's cursor stays on the found row; MotorRowOf reads RowId from there.
bool TAppXMLDataSource::FindMotor(const std::string& itemNr, std::string& oldItemNr, std::string& motorName)
{
    if (!KeySearch(motor_.get(), itemNr))
        return false;
    try {
        oldItemNr = motor_->AsString("OldItemNr");
        motorName = motor_->AsString("Name");
        return true;
    } catch (const TableError&) {
        return false;
    }
}

// The gearhead number takes precedence over the motor number. If both are empty, the result is
// false and the active index is unchanged.
bool TAppXMLDataSource::FindCombi(std::string& gearItemNr, std::string& motorItemNr)
{
    if (!motorGear_)
        return false;
    try {
        motorGear_->Open();
        bool found = false;
        if (!gearItemNr.empty()) {
            motorGear_->SetIndexName("indGearItemNr");
            found = motorGear_->FindKey({gearItemNr});
        } else if (!motorItemNr.empty()) {
            motorGear_->SetIndexName("indMotorItemNr");
            found = motorGear_->FindKey({motorItemNr});
        }
        // On a hit both parameters are overwritten from the row found. For example, gear "G" with
        // motor "" returns G's first combination in index order, with its motor number.
        if (found) {
            gearItemNr = motorGear_->AsString("GearItemNr");
            motorItemNr = motorGear_->AsString("MotorItemNr");
        }
        return found;
    } catch (const TableError&) {
        return false;
    }
}

// The search leaves the cursor on the motor's first row in the MotorItemNr index, and
// SensorsOfMotor continues the walk from there with NextSensorBrakeCombi.
bool TAppXMLDataSource::FindSensorBrakeCombi(const std::string& motorItemNr, std::string& sensorItemNr,
                                             std::string& brakeItemNr)
{
    if (!KeySearch(motorSensorBrake_.get(), motorItemNr))
        return false;
    try {
        sensorItemNr = motorSensorBrake_->AsString("TachoItemNr");
        brakeItemNr = motorSensorBrake_->AsString("BrakeItemNr");
        return true;
    } catch (const TableError&) {
        return false;
    }
}

// Reads the first controller row of the motor; NextControlCombi walks the rest.
bool TAppXMLDataSource::FindControlCombi(const std::string& motorItemNr, std::string& controlItemNr)
{
    if (!KeySearch(motorControl_.get(), motorItemNr))
        return false;
    try {
        controlItemNr = motorControl_->AsString("ControlsItemNr");
        return true;
    } catch (const TableError&) {
        return false;
    }
}

bool TAppXMLDataSource::FindControl(const std::string& itemNr)
{
    return KeySearch(control_.get(), itemNr);
}

bool TAppXMLDataSource::FindControlResult(const std::string& itemNr)
{
    return LocateItem(controlResult_.get(), itemNr);
}

bool TAppXMLDataSource::FindSensor(const std::string& itemNr)
{
    return KeySearch(sensor_.get(), itemNr);
}

bool TAppXMLDataSource::FindSensorResult(const std::string& itemNr)
{
    return LocateItem(sensorResult_.get(), itemNr);
}

int TAppXMLDataSource::MotorRowOf(const std::string& itemNr)
{
    // The snapshot answers only when the motor table shows its whole ItemNr index and a snapshot
    // can be had.
    if (motor_ && SearchesWholeIndex(*motor_, "indItemNr"))
        if (const TCatalogSnapshot* snapshot = Snapshot())
            return snapshot->MotorRowOf(itemNr);
    // A filter or another order in force: the key search itself says what it finds.
    std::string oldItemNr, name;
    // A null motor table or a miss gives -1.
    return FindMotor(itemNr, oldItemNr, name) ? motor_->RowId() : -1;
}

const std::vector<int>& TAppXMLDataSource::CombiRowsOfGear(const std::string& gearItemNr)
{
    // combiRows_ is cleared first, so the returned reference holds only this call's rows. An empty
    // gearhead number gives an empty list.
    combiRows_.clear();
    if (!motorGear_ || gearItemNr.empty())
        return combiRows_;
    try {
        motorGear_->Open();
        // The index is made active before the snapshot test, so both paths leave "indGearItemNr"
        // active, as FindCombi does.
        motorGear_->SetIndexName("indGearItemNr");
    } catch (const TableError&) {
        return combiRows_;
    }
    if (SearchesWholeIndex(*motorGear_, "indGearItemNr"))
        if (const TCatalogSnapshot* snapshot = Snapshot())
            return snapshot->CombisOfGear(gearItemNr);
    std::string gear = gearItemNr, motor;
    // The walk stops at the first row whose gearhead differs from the one asked for, so only that
    // gearhead's group is collected.
    for (bool found = FindCombi(gear, motor); found && gear == gearItemNr; found = NextCombiInGroup(gear, motor))
        combiRows_.push_back(motorGear_->RowId());
    return combiRows_;
}

const std::vector<std::string>& TAppXMLDataSource::SensorsOfMotor(const std::string& motorItemNr)
{
    // The snapshot path returns the snapshot's own list; sensors_ is used only by the walk.
    sensors_.clear();
    if (motorSensorBrake_ && SearchesWholeIndex(*motorSensorBrake_, "indMotorItemNr"))
        if (const TCatalogSnapshot* snapshot = Snapshot())
            return snapshot->SensorsOfMotor(motorItemNr);
    std::string sensor, brake;
    // The first sensor comes from the Find call and the rest from Next, in the same order a
    // caller's own walk would see.
    if (FindSensorBrakeCombi(motorItemNr, sensor, brake)) {
        do
            sensors_.push_back(sensor);
        while (NextSensorBrakeCombi(motorItemNr, sensor, brake));
    }
    return sensors_;
}

namespace {
// Owns the program's single data source; DataSource hands out a pointer to it without giving up
// ownership.
std::unique_ptr<TAppDataSource> theDataSource;
}

TAppDataSource* DataSource()
{
    return theDataSource.get();
}

bool CreateDataSource()
{
    // The old source is freed before the new one is built, so its tables are closed before the new
    // source opens its files.
    ReadConfiguration();
    FreeDataSource();
    theDataSource = std::make_unique<TAppXMLDataSource>(DatabaseDir, UserDir);
    SetAttributeSource(theDataSource.get());
    // A source that failed to connect stays installed, so LastStep can still name the failed step.
    return theDataSource->IsConnected();
}

std::unique_ptr<TAppDataSource> InstallDataSource(std::unique_ptr<TAppDataSource> source)
{
    // The new source becomes the attribute source before the swap. The caller receives the
    // previous source and owns it from then on.
    SetAttributeSource(source.get());
    auto previous = std::move(theDataSource);
    theDataSource = std::move(source);
    return previous;
}

void FreeDataSource()
{
    // The attribute source is cleared only when it is this data source, so one set elsewhere is
    // left alone.
    if (AttributeSource() == theDataSource.get())
        SetAttributeSource(nullptr);
    theDataSource.reset();
}

}  // namespace kdv
