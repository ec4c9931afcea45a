#pragma once
// The data source over data-packet XML files: opens the catalog folder, defines and
// creates the result and foreign tables in the user's folder, builds the indexes,
// and does the key searches.
//
// Opening never writes into the catalog folder. Result tables are created empty at
// every start. A foreign table that is missing is created empty in the user's folder;
// one that exists but cannot be read is first kept aside as "<name>.damaged" (then
// ".damaged1", ...) so the user's own motors and gearheads are never overwritten.
#include <string>
#include <vector>

#include "catalog/AppDBDataSource.h"

namespace kdv {

class TAppXMLDataSource : public TAppDBDataSource {
public:
    /// Opens everything in `databaseDir` and `userDir` (both ending in a delimiter).
    TAppXMLDataSource(std::string databaseDir, std::string userDir);

    bool LocateAttribute(const std::string& key) override;
    bool FindGearName(const std::string& itemNr, std::string& name) override;
    bool FindGearResult(const std::string& itemNr) override;
    bool FindMotor(const std::string& itemNr, std::string& oldItemNr, std::string& motorName) override;
    bool FindCombi(std::string& gearItemNr, std::string& motorItemNr) override;
    bool FindSensorBrakeCombi(const std::string& motorItemNr, std::string& sensorItemNr,
                              std::string& brakeItemNr) override;
    bool FindControlCombi(const std::string& motorItemNr, std::string& controlItemNr) override;
    bool FindControl(const std::string& itemNr) override;
    bool FindControlResult(const std::string& itemNr) override;
    bool FindSensor(const std::string& itemNr) override;
    bool FindSensorResult(const std::string& itemNr) override;

    int MotorRowOf(const std::string& itemNr) override;
    const std::vector<int>& CombiRowsOfGear(const std::string& gearItemNr) override;
    const std::vector<std::string>& SensorsOfMotor(const std::string& motorItemNr) override;

    bool CreateTables() override;
    bool CreateIndexes() override;
    bool CreateEmptyTable(TDataPacketTable& table) override;
    void EmptyTable(TDataPacketTable& table) override;

    /// Damaged foreign tables that were kept aside while opening (their new paths),
    /// so the program can tell the user where they went.
    const std::vector<std::string>& SetAsideFiles() const { return setAside_; }

    /// File names of the nine catalog tables, in opening order.
    static const char* const kCatalogFiles[9];

private:
    void Connect();
    bool OpenForeignTable(TDataPacketTable& table, const char* step, void (*define)(TDataPacketTable&));
    void Step(const char* text);

    std::string databaseDir_;
    std::string userDir_;
    std::vector<std::string> setAside_;
    // What CombiRowsOfGear and SensorsOfMotor give when they must walk the tables.
    std::vector<int> combiRows_;
    std::vector<std::string> sensors_;
};

/// Column definitions of the result and foreign tables (also used by tests and tools).
void DefineGearResult(TDataPacketTable& table);
void DefineSensorResult(TDataPacketTable& table);
void DefineControlResult(TDataPacketTable& table);
void DefineSystemResult(TDataPacketTable& table);
void DefineSystemDetail(TDataPacketTable& table);
void DefineMotorResult(TDataPacketTable& table);
void DefineAlienGear(TDataPacketTable& table);
void DefineAlienMotor(TDataPacketTable& table);

}  // namespace kdv
