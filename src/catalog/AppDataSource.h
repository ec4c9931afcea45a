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

#include "model/AttributeSource.h"

namespace kdv {

class TDataPacketTable;

class TAppDataSource : public TAttributeSource {
public:
    ~TAppDataSource() override = default;

    bool IsConnected() const { return connected_; }
    /// Text of the step that was being done last ("Motor not initialized." ...).
    const std::string& LastStep() const { return lastStep_; }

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

/// The program's data source (null before CreateDataSource).
TAppDataSource* DataSource();
/// Reads the configuration, opens the catalog in DatabaseDir and installs the data
/// source (also as the fields' attribute source). Returns whether it is connected.
bool CreateDataSource();
/// Closes every table (writing the result tables) and drops the data source.
void FreeDataSource();

}  // namespace kdv
