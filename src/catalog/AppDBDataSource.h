#pragma once
// The tables of the data source and the operations that work on open tables.
#include <memory>
#include <string>
#include <vector>

#include "catalog/AppDataSource.h"
#include "platform/DataPacketTable.h"

namespace kdv {

class TAppDBDataSource : public TAppDataSource {
public:
    TAppDBDataSource();
    ~TAppDBDataSource() override;

    // Attribute and unit lookups (LocateAttribute is the key search of the XML source).
    bool ReadAttribute(std::vector<std::string>& captions, int& tag, int& digits, std::string& initialUnit,
                       std::string& siUnit) override;
    bool NextAttribute(std::string& key) override;
    bool ReadAttributeDefault(std::string& text) override;
    bool FirstUnit(std::string& key) override;
    bool NextUnit(std::string& key) override;
    bool ReadUnit(std::string& unitKey, std::string& siUnit, std::string& longCaption, std::string& shortCaption,
                  double& factor) override;

    // The tables, for the queries and the data-aware grids. Catalog tables exist only
    // when their files were found.
    TDataPacketTable* AttributeTable() const { return attribute_.get(); }
    TDataPacketTable* UnitTable() const { return unit_.get(); }
    TDataPacketTable* GearTable() const { return gear_.get(); }
    TDataPacketTable* MotorTable() const { return motor_.get(); }
    TDataPacketTable* SensorTable() const { return sensor_.get(); }
    TDataPacketTable* ControlTable() const { return control_.get(); }
    TDataPacketTable* MotorGearTable() const { return motorGear_.get(); }
    TDataPacketTable* MotorSensorBrakeTable() const { return motorSensorBrake_.get(); }
    TDataPacketTable* MotorControlTable() const { return motorControl_.get(); }
    TDataPacketTable* SystemDetailResult() const { return systemDetail_.get(); }
    TDataPacketTable* SensorResult() const { return sensorResult_.get(); }
    TDataPacketTable* GearResult() const { return gearResult_.get(); }
    TDataPacketTable* ControlResult() const { return controlResult_.get(); }
    TDataPacketTable* SystemResult() const { return systemResult_.get(); }
    TDataPacketTable* MotorResult() const { return motorResult_.get(); }
    TDataPacketTable* AlienMotorTable() const { return alienMotor_.get(); }
    TDataPacketTable* AlienGearTable() const { return alienGear_.get(); }

protected:
    /// Closes every table; changed tables (results, foreign tables) are written.
    void CloseAll();

    std::unique_ptr<TDataPacketTable> attribute_;
    std::unique_ptr<TDataPacketTable> unit_;
    std::unique_ptr<TDataPacketTable> gear_;
    std::unique_ptr<TDataPacketTable> motor_;
    std::unique_ptr<TDataPacketTable> sensor_;
    std::unique_ptr<TDataPacketTable> control_;
    std::unique_ptr<TDataPacketTable> motorGear_;
    std::unique_ptr<TDataPacketTable> motorSensorBrake_;
    std::unique_ptr<TDataPacketTable> motorControl_;
    std::unique_ptr<TDataPacketTable> systemDetail_;
    std::unique_ptr<TDataPacketTable> sensorResult_;
    std::unique_ptr<TDataPacketTable> gearResult_;
    std::unique_ptr<TDataPacketTable> controlResult_;
    std::unique_ptr<TDataPacketTable> systemResult_;
    std::unique_ptr<TDataPacketTable> motorResult_;
    std::unique_ptr<TDataPacketTable> alienMotor_;
    std::unique_ptr<TDataPacketTable> alienGear_;
};

}  // namespace kdv
