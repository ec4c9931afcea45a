#pragma once
// The tables of the data source and the operations that work on open tables.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <string>
#include <vector>

#include "catalog/AppDataSource.h"
#include "catalog/CatalogSnapshot.h"
#include "model/TypAbstractComp.h"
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

    void CreateCaptionFields() override;
    std::string CaptionOf(const std::string& key) const override;

    bool FirstGear(std::string& itemNr) override;
    bool NextGear(std::string& itemNr) override;
    bool ReadGear(GearRecord& gear) override;
    bool ClearGearResult() override;
    bool AppendGearResult(const GearRecord& gear) override;
    bool FirstGearResult(std::string& itemNr, std::string& name) override;
    bool NextGearResult(std::string& itemNr, std::string& name) override;
    bool ReadGearResult(GearRecord& gear) override;
    TDataPacketTable* GearResultTable() override { return gearResult_.get(); }

    bool FilterMotors(const std::string& name, std::string& itemNr, std::string& oldItemNr,
                      std::string& motorName) override;
    bool NextMotor(std::string& itemNr, std::string& oldItemNr, std::string& motorName) override;
    bool GetMotorData(double temperature, double voltage, MotorData& motor) override;

    int CombiCount() override;
    bool FirstCombi(std::string& gearItemNr, std::string& motorItemNr) override;
    bool ReadCombi(CombiRecord& combi) override;
    bool NextCombiInGroup(std::string& gearItemNr, std::string& motorItemNr) override;
    bool NextCombi(std::string& gearItemNr, std::string& motorItemNr) override;

    bool NextSensorBrakeCombi(const std::string& motorItemNr, std::string& sensorItemNr,
                              std::string& brakeItemNr) override;
    bool NextControlCombi(const std::string& motorItemNr, std::string& controlItemNr) override;

    bool FirstControl(std::string& itemNr) override;
    bool NextControl(std::string& itemNr) override;
    bool ReadControl(ControlRecord& control) override;
    bool ClearControlResult() override;
    bool AppendControlResult(const std::string& itemNr, const std::string& name) override;
    TDataPacketTable* ControlResultTable() override { return controlResult_.get(); }

    bool FirstSensor(std::string& itemNr) override;
    bool NextSensor(std::string& itemNr) override;
    bool ReadSensor(SensorRecord& sensor) override;
    bool ClearSensorResult() override;
    bool AppendSensorResult(const std::string& itemNr, const std::string& name) override;

    bool ClearSystemResult() override;
    bool AppendSystemResult(const SystemResultInput& row) override;
    bool ReadSystemResult(SystemResultRecord& row) override;
    bool RefreshSystemResultTexts() override;
    TDataPacketTable* SystemResultTable() override { return systemResult_.get(); }
    bool GetSystemResultRange(const std::string& column, double& minimum, double& maximum) override;
    bool FirstSystemResult(std::string& motorItemNr) override;
    bool NextSystemResult(std::string& motorItemNr) override;

    bool ClearSystemDetail() override;
    bool AppendSystemDetail(const std::string& motorItemNr, const std::string& oldItemNr,
                            const std::string& controlItemNr) override;
    bool ReadSystemDetail(std::string& motorNr, std::string& controlItemNr) override;
    TDataPacketTable* SystemDetailTable() override { return systemDetail_.get(); }

    std::vector<int> MotorRows() override;
    const MotorAtConditions& MotorAt(int row, double temperature, double voltage) override;
    std::vector<int> CombiRows() override;
    const CombiColumns& Combinations() override;
    int CombiMotorRow(int combiRow) override;
    void BeginSystemResultBatch() override;
    void EndSystemResultBatch() override;

    bool ClearMotorResult() override;
    bool AppendMotorResult(const std::string& itemNr, const std::string& secondNr,
                           const std::string& motorName) override;
    TDataPacketTable* MotorResultTable() override { return motorResult_.get(); }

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
    /// The motor name a result shows: a catalog name with "Flach" ends at that word,
    /// followed by the caption of "idFlat"; otherwise `given`.
    std::string ResultMotorName(const std::string& catalogName, const std::string& given) const;
    /// The brush text of the current motor row.
    std::string BrushText() const;
    /// The availability caption of an "AvailStd" text.
    std::string AvailabilityText(const std::string& availStd) const;

    /// What a result row takes of one gearhead or motor of the catalog.
    struct ResultRowPart {
        bool found = false;
        std::string oldItemNr, catalogName, availStd, brushText;
        double reduction = 0, length = 0, diameter = 0, axleEnds = 0;
        bool flat = false;     ///< the catalog name contains "Flach"
        std::string flatName;  ///< then the name a result shows
    };
    const ResultRowPart& GearPart(const std::string& itemNr);
    const ResultRowPart& MotorPart(const std::string& itemNr);
    /// Positions of the system result's columns, found once.
    struct ResultColumns {
        int GearName, GearItemNr, Reduction, MotorName, MotorNr, MotorItemNr, MotorOldItemNr, Brushes, AxleEnds,
            UsageRate, QualityRate, Imax, Umax, Diameter, Length, Available, wLmaxmot, MLrmsmot, AvailStd;
    };

    /// The availability caption of "Lager", "Sonder" or "Standard", looked up once per run.
    const std::string& RunAvailabilityText(const char* availStd);

    /// The snapshot of the motor, combination and sensor-brake tables (opened if need
    /// be), taken again when one of them has changed; null when they cannot be read.
    const TCatalogSnapshot* Snapshot();
    /// True when the table shows every row in the order of the index named, so a key
    /// search on it finds what the snapshot finds.
    static bool SearchesWholeIndex(const TDataPacketTable& table, const char* index);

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
    std::map<std::string, std::unique_ptr<TTextField>> captions_;
    std::unordered_map<std::string, ResultRowPart> gearParts_;
    std::unordered_map<std::string, ResultRowPart> motorParts_;
    std::optional<ResultColumns> resultColumns_;
    std::optional<std::array<std::string, 3>> availability_;  // "Lager", "Sonder", other

    std::unique_ptr<TCatalogSnapshot> snapshot_;
    std::array<uint64_t, 3> failedSnapshot_{};  // change counts at a failed attempt

    /// GetMotorData of every motor row at one temperature and voltage, filled as asked.
    struct MotorMemo {
        bool used = false;
        double temperature = 0, voltage = 0;
        uint64_t changes = 0;  // of the motor table
        std::vector<uint8_t> known;
        std::vector<MotorAtConditions> records;
    };
    std::array<MotorMemo, 2> motorMemos_;  // the selection's and the comparison's conditions
    size_t lastMemo_ = 0;

    std::unique_ptr<TRowBatch> resultBatch_;
    int resultBatchDepth_ = 0;
};

}  // namespace kdv
