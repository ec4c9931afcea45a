#pragma once
// The single catalog data source. It holds every catalog, language, unit, result
// and foreign table and answers every lookup and query the program makes of them.
//
//   TAppDataSource      the abstract operations (what every caller sees)
//   TAppDBDataSource    the tables and the operations that work on open tables
//   TAppXMLDataSource   opening the data-packet files, key searches, table creation
//
// Every operation catches table-engine errors and reports false; the callers keep
// their defaults. Opening the catalog records the text of the step it is working
// on, so a failure can name the step that failed.
#include <memory>
#include <string>
#include <vector>

#include "catalog/CatalogRecords.h"
#include "model/AttributeSource.h"

namespace kdv {

class TDataPacketTable;

class TAppDataSource : public TAttributeSource {
public:
    ~TAppDataSource() override = default;

    bool IsConnected() const { return connected_; }
    /// Text of the step that was being done last ("Motor not initialized." ...).
    const std::string& LastStep() const { return lastStep_; }

    /// Creates the caption fields the result writers use ("idStd", "idLager", ...).
    virtual void CreateCaptionFields() = 0;
    /// The caption of one of those keys in the current language ("" before creation).
    virtual std::string CaptionOf(const std::string& key) const = 0;
    /// The brush text in the user's language for the catalog's brush entry
    /// ("Edelmetall", "Graphit" or "keine"), as the result rows show it.
    std::string BrushCaption(const std::string& catalogBrushes) const;

    // Gearheads.
    virtual bool FirstGear(std::string& itemNr) = 0;
    virtual bool NextGear(std::string& itemNr) = 0;
    virtual bool FindGearName(const std::string& itemNr, std::string& name) = 0;
    virtual bool ReadGear(GearRecord& gear) = 0;
    virtual bool ClearGearResult() = 0;
    virtual bool AppendGearResult(const GearRecord& gear) = 0;
    virtual bool FirstGearResult(std::string& itemNr, std::string& name) = 0;
    virtual bool NextGearResult(std::string& itemNr, std::string& name) = 0;
    virtual bool ReadGearResult(GearRecord& gear) = 0;
    virtual TDataPacketTable* GearResultTable() = 0;
    virtual bool FindGearResult(const std::string& itemNr) = 0;

    // Motors.
    virtual bool FilterMotors(const std::string& name, std::string& itemNr, std::string& oldItemNr,
                              std::string& motorName) = 0;
    virtual bool NextMotor(std::string& itemNr, std::string& oldItemNr, std::string& motorName) = 0;
    virtual bool FindMotor(const std::string& itemNr, std::string& oldItemNr, std::string& motorName) = 0;
    /// The current motor row derated to temperature (°C) and voltage (V); false for
    /// motors the engine must skip. The record is filled whenever the row could be
    /// read, also for a motor the engine skips (what cannot be derived stays 0), so
    /// only an empty item number means "not found".
    virtual bool GetMotorData(double temperature, double voltage, MotorData& motor) = 0;

    // Motor-gearhead combinations.
    virtual int CombiCount() = 0;
    virtual bool FirstCombi(std::string& gearItemNr, std::string& motorItemNr) = 0;
    virtual bool ReadCombi(CombiRecord& combi) = 0;
    virtual bool FindCombi(std::string& gearItemNr, std::string& motorItemNr) = 0;
    virtual bool NextCombiInGroup(std::string& gearItemNr, std::string& motorItemNr) = 0;
    virtual bool NextCombi(std::string& gearItemNr, std::string& motorItemNr) = 0;

    // Sensor-brake and controller combinations.
    virtual bool FindSensorBrakeCombi(const std::string& motorItemNr, std::string& sensorItemNr,
                                      std::string& brakeItemNr) = 0;
    virtual bool NextSensorBrakeCombi(const std::string& motorItemNr, std::string& sensorItemNr,
                                      std::string& brakeItemNr) = 0;
    virtual bool FindControlCombi(const std::string& motorItemNr, std::string& controlItemNr) = 0;
    virtual bool NextControlCombi(const std::string& motorItemNr, std::string& controlItemNr) = 0;

    // Controllers.
    virtual bool FirstControl(std::string& itemNr) = 0;
    virtual bool NextControl(std::string& itemNr) = 0;
    virtual bool FindControl(const std::string& itemNr) = 0;
    virtual bool ReadControl(ControlRecord& control) = 0;
    virtual bool ClearControlResult() = 0;
    virtual bool AppendControlResult(const std::string& itemNr, const std::string& name) = 0;
    virtual bool FindControlResult(const std::string& itemNr) = 0;
    virtual TDataPacketTable* ControlResultTable() = 0;

    // Sensors.
    virtual bool FirstSensor(std::string& itemNr) = 0;
    virtual bool NextSensor(std::string& itemNr) = 0;
    virtual bool FindSensor(const std::string& itemNr) = 0;
    virtual bool ReadSensor(SensorRecord& sensor) = 0;
    virtual bool ClearSensorResult() = 0;
    virtual bool AppendSensorResult(const std::string& itemNr, const std::string& name) = 0;
    virtual bool FindSensorResult(const std::string& itemNr) = 0;

    // System result (the candidates).
    virtual bool ClearSystemResult() = 0;
    virtual bool AppendSystemResult(const SystemResultInput& row) = 0;
    virtual bool ReadSystemResult(SystemResultRecord& row) = 0;
    virtual bool RefreshSystemResultTexts() = 0;
    virtual TDataPacketTable* SystemResultTable() = 0;
    virtual bool GetSystemResultRange(const std::string& column, double& minimum, double& maximum) = 0;
    virtual bool FirstSystemResult(std::string& motorItemNr) = 0;
    virtual bool NextSystemResult(std::string& motorItemNr) = 0;

    // System detail (controllers of the chosen candidate).
    virtual bool ClearSystemDetail() = 0;
    virtual bool AppendSystemDetail(const std::string& motorItemNr, const std::string& oldItemNr,
                                    const std::string& controlItemNr) = 0;
    virtual bool ReadSystemDetail(std::string& motorNr, std::string& controlItemNr) = 0;
    virtual TDataPacketTable* SystemDetailTable() = 0;

    // Motor result (the motor choice list).
    virtual bool ClearMotorResult() = 0;
    virtual bool AppendMotorResult(const std::string& itemNr, const std::string& secondNr,
                                   const std::string& motorName) = 0;
    virtual TDataPacketTable* MotorResultTable() = 0;

    // What the evaluation runs read thousands of times over. Each operation gives what
    // the queries it names give, from the catalog snapshot where the tables' state
    // allows, and leaves the catalog tables' cursors alone. Row ids are the table
    // engine's (TDataPacketTable::RowId).

    /// Row ids of the motors NextMotor walks from the first now, in that order (the
    /// runs call FilterMotors first, as before a walk).
    virtual std::vector<int> MotorRows() = 0;
    /// Row id of the motor row FindMotor(itemNr) finds; -1 when it finds none.
    virtual int MotorRowOf(const std::string& itemNr) = 0;
    /// GetMotorData(T, U) of a motor row the motor table shows (MotorRows, MotorRowOf).
    /// Kept for later calls with the same T and U until the motor table changes; the
    /// reference holds until a call with another temperature or voltage.
    virtual const MotorAtConditions& MotorAt(int row, double temperature, double voltage) = 0;
    /// Row ids of the combinations FindCombi(gearItemNr, "") and NextCombiInGroup walk
    /// for that gearhead; like FindCombi, it makes the index on "GearItemNr" active. The
    /// reference holds until the next call.
    virtual const std::vector<int>& CombiRowsOfGear(const std::string& gearItemNr) = 0;
    /// Row ids of the combinations FirstCombi and NextCombi walk now, in that order.
    virtual std::vector<int> CombiRows() = 0;
    /// Every combination by row id, as ReadCombi reads it.
    virtual const CombiColumns& Combinations() = 0;
    /// Row id of the motor FindMotor finds for the combination's "MotorItemNr".
    virtual int CombiMotorRow(int combiRow) = 0;
    /// The sensor item numbers FindSensorBrakeCombi(motorItemNr) and NextSensorBrakeCombi
    /// walk, in that order. The reference holds until the next call.
    virtual const std::vector<std::string>& SensorsOfMotor(const std::string& motorItemNr) = 0;

    /// Rows that AppendSystemResult writes between these two calls reach the system
    /// result table together at the end, finding their places in its order in one step
    /// (calls may nest; the outermost End writes). Nothing reads the rows before then.
    virtual void BeginSystemResultBatch() = 0;
    virtual void EndSystemResultBatch() = 0;

    // Table creation and emptying.
    virtual bool CreateTables() = 0;
    virtual bool CreateIndexes() = 0;
    /// Creates the table empty from its column definitions; false on failure.
    virtual bool CreateEmptyTable(TDataPacketTable& table) = 0;
    virtual void EmptyTable(TDataPacketTable& table) = 0;

protected:
    bool connected_ = false;
    std::string lastStep_;
};

/// Runs `write` inside a system result batch; the rows written so far reach the table
/// also when `write` throws (a run that fails keeps its rows, as one that is cancelled).
template <typename Write>
void WithSystemResultBatch(TAppDataSource& source, Write&& write)
{
    source.BeginSystemResultBatch();
    try {
        write();
    } catch (...) {
        source.EndSystemResultBatch();
        throw;
    }
    source.EndSystemResultBatch();
}

/// The program's data source (null before CreateDataSource).
TAppDataSource* DataSource();
/// Reads the configuration, opens the catalog in DatabaseDir and installs the data
/// source (also as the fields' attribute source). Returns whether it is connected.
bool CreateDataSource();
/// Closes every table (writing the result tables) and drops the data source.
void FreeDataSource();
/// Installs a data source that is already open (tools and tests) and returns the
/// previous one; it also becomes the fields' attribute source.
std::unique_ptr<TAppDataSource> InstallDataSource(std::unique_ptr<TAppDataSource> source);

}  // namespace kdv
