#pragma once
// What the evaluation runs read of the catalog's large tables, gathered once when the
// catalog opens and shared by every run:
//
//   motors         item number -> row id of the row a key search on "ItemNr" finds
//                  (the first in the descending index, that is the lowest row id);
//   combinations   per row id the values ReadCombi gives (and whether it can give
//                  them), the row id of its motor, and per gearhead item number the
//                  rows a key search on "GearItemNr" walks (in row-id order);
//   sensor-brake   per motor item number the sensors a key search on "MotorItemNr"
//   combinations   walks (in row-id order).
//
// A run used to find each of these by a key search and read it column by column by
// name, thousands of times over; now it finds them by position. Row ids are the
// table engine's file positions (TDataPacketTable::RowId): the snapshot is only good
// while the three tables keep their ChangeCount, and the data source builds it again
// when one of them has changed. It is read-only; which rows a run visits and in what
// order still comes from the tables' own cursors and indexes.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "catalog/CatalogRecords.h"

namespace kdv {

class TDataPacketTable;

class TCatalogSnapshot {
public:
    /// Reads the three tables (open, whatever their filters and orders).
    TCatalogSnapshot(const TDataPacketTable& motors, const TDataPacketTable& combis,
                     const TDataPacketTable& sensorCombis);

    /// True while none of the three tables has changed since the snapshot was taken.
    bool IsCurrent(const TDataPacketTable& motors, const TDataPacketTable& combis,
                   const TDataPacketTable& sensorCombis) const;

    /// Row id of the motor a key search on "ItemNr" finds in the whole table; -1 none.
    int MotorRowOf(std::string_view itemNr) const;
    /// The combinations by row id (see CombiColumns).
    const CombiColumns& Combinations() const { return combis_; }
    /// Row ids of the combinations whose "GearItemNr" is `gearItemNr`, in row-id order.
    const std::vector<int>& CombisOfGear(std::string_view gearItemNr) const;
    /// Sensor item numbers ("TachoItemNr") of the sensor-brake combinations whose
    /// "MotorItemNr" is `motorItemNr`, in row-id order.
    const std::vector<std::string>& SensorsOfMotor(std::string_view motorItemNr) const;

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    template <typename T>
    using ByText = std::unordered_map<std::string, T, Hash, std::equal_to<>>;

    uint64_t motorChanges_ = 0, combiChanges_ = 0, sensorChanges_ = 0;
    ByText<int> motorRows_;
    CombiColumns combis_;
    ByText<std::vector<int>> combisOfGear_;
    ByText<std::vector<std::string>> sensorsOfMotor_;
};

}  // namespace kdv
