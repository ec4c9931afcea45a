/*
 * Builds the snapshot by walking each table's stored row ids directly, filling the lookup maps and
 * the per-row combination columns by column position. Each table's change count is taken in the
 * member initialisers, before any row is read; IsCurrent later compares against those counts. The
 * lookups return a function-local static empty vector when a key is absent, so a miss still gives
 * a reference that stays valid after the call.
 */
#include "catalog/CatalogSnapshot.h"

#include "platform/DataPacketTable.h"

namespace kdv {

namespace {

// A missing column throws TableError naming the file and the column, so the snapshot is never
// built with a -1 position that every later row read would use.
int Column(const TDataPacketTable& table, const char* name)
{
    const int c = table.FieldIndex(name);
    if (c < 0)
        throw TableError("Table \"" + table.FileName() + "\" has no column \"" + name + "\"");
    return c;
}

}  // namespace

TCatalogSnapshot::TCatalogSnapshot(const TDataPacketTable& motors, const TDataPacketTable& combis,
                                   const TDataPacketTable& sensorCombis)
    : motorChanges_(motors.ChangeCount()), combiChanges_(combis.ChangeCount()),
      sensorChanges_(sensorCombis.ChangeCount())
{
    // Walking the row ids upwards, the first row of each item number is the lowest,
    // which is the row the descending index puts first among equal keys.
    const int itemNr = Column(motors, "ItemNr");
    const int motorCount = motors.StoredRowCount();
    motorRows_.reserve(static_cast<size_t>(motorCount));
    // emplace leaves an existing key alone, so if rows 3 and 7 share an item number, the map keeps
    // row 3.
    for (int r = 0; r < motorCount; ++r)
        motorRows_.emplace(motors.StringAtRow(r, itemNr), r);

    const int motorItem = Column(combis, "MotorItemNr"), gearItem = Column(combis, "GearItemNr"),
              gearBase = Column(combis, "GearBaseName"), dndM = Column(combis, "dNdMcombi"),
              kn = Column(combis, "kNcombi");
    const int n = combis.StoredRowCount();
    const auto size = static_cast<size_t>(n);
    // Every column is sized to the stored row count so a row id indexes it directly. A row whose
    // floats throw keeps readable 0 and values 0, and a row whose motor is not found keeps
    // motorRow -1.
    combis_.readable.assign(size, 0);
    combis_.kNcombi.assign(size, 0.0);
    combis_.dNdMcombi.assign(size, 0.0);
    combis_.motorItemNr.resize(size);
    combis_.gearBaseName.resize(size);
    combis_.gear.assign(size, 0);
    combis_.motorRow.assign(size, -1);
    ByText<int> gearKeys;
    for (int r = 0; r < n; ++r) {
        const auto i = static_cast<size_t>(r);
        combis_.motorItemNr[i] = combis.StringAtRow(r, motorItem);
        combis_.gearBaseName[i] = combis.StringAtRow(r, gearBase);
        std::string gear = combis.StringAtRow(r, gearItem);
        // As ReadCombi converts them; a value it cannot read makes the whole row unreadable.
        try {
            const double d = combis.FloatAtRow(r, dndM) * kRpmPerMNmToRadSPerNm;
            const double k = combis.FloatAtRow(r, kn) * kRpmToRadS;
            // Both values are stored only after both reads have succeeded, so a throw on kNcombi
            // leaves dNdMcombi at 0 as well.
            combis_.dNdMcombi[i] = d;
            combis_.kNcombi[i] = k;
            combis_.readable[i] = 1;
        } catch (const TableError&) {
        }
        // This uses motorRows_, filled above, so the motors must be walked before the
        // combinations.
        combis_.motorRow[i] = MotorRowOf(combis_.motorItemNr[i]);
        // Each new gearhead item number gets the next position in gearItems: gears A, B, A give
        // gear positions 0, 1, 0 and gearItems {A, B}.
        auto [key, added] = gearKeys.try_emplace(gear, static_cast<int>(combis_.gearItems.size()));
        if (added)
            combis_.gearItems.push_back(gear);
        combis_.gear[i] = key->second;
        // gear is moved only here, after its last other use. Rows are pushed in rising row id,
        // which gives the order CombisOfGear promises.
        combisOfGear_[std::move(gear)].push_back(r);
    }

    const int sensorMotor = Column(sensorCombis, "MotorItemNr"), sensor = Column(sensorCombis, "TachoItemNr");
    const int sensorRows = sensorCombis.StoredRowCount();
    for (int r = 0; r < sensorRows; ++r)
        sensorsOfMotor_[sensorCombis.StringAtRow(r, sensorMotor)].push_back(sensorCombis.StringAtRow(r, sensor));
}

bool TCatalogSnapshot::IsCurrent(const TDataPacketTable& motors, const TDataPacketTable& combis,
                                 const TDataPacketTable& sensorCombis) const
{
    // All three counts must match; a change to any one table makes the whole snapshot stale.
    return motors.ChangeCount() == motorChanges_ && combis.ChangeCount() == combiChanges_ &&
           sensorCombis.ChangeCount() == sensorChanges_;
}

int TCatalogSnapshot::MotorRowOf(std::string_view itemNr) const
{
    const auto it = motorRows_.find(itemNr);
    return it == motorRows_.end() ? -1 : it->second;
}

const std::vector<int>& TCatalogSnapshot::CombisOfGear(std::string_view gearItemNr) const
{
    static const std::vector<int> none;
    const auto it = combisOfGear_.find(gearItemNr);
    return it == combisOfGear_.end() ? none : it->second;
}

const std::vector<std::string>& TCatalogSnapshot::SensorsOfMotor(std::string_view motorItemNr) const
{
    static const std::vector<std::string> none;
    const auto it = sensorsOfMotor_.find(motorItemNr);
    return it == sensorsOfMotor_.end() ? none : it->second;
}

}  // namespace kdv
