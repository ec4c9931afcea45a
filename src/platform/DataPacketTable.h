#pragma once
// The in-memory table engine behind every catalog, language, unit, result and
// foreign table. A table is loaded from and saved to a "data packet" XML file:
//
//   <DATAPACKET Version="2.0">
//     <METADATA><FIELDS>
//       <FIELD attrname="ItemNr" fieldtype="string" WIDTH="15"/>
//       <FIELD attrname="Reduction" fieldtype="r8"/>
//     </FIELDS></METADATA>
//     <ROWDATA><ROW ItemNr="123456" Reduction="3.5"/></ROWDATA>
//   </DATAPACKET>
//
// Column types: "string" (text with a width), "r8" (number), "i4" (integer),
// "boolean". A ROW lacking a column's attribute holds an empty (null) value
// there. Numbers in the file always use "." as the decimal separator.
//
// The cursor walks the rows that pass the filter, in the order of the active
// index (none: file order). Indexes are descending, as the catalog expects:
// walking forward from a located key visits smaller keys next. An ascending
// order by one column can be chosen instead (`SetOrderBy`), used by the grids.
// Text keys compare byte by byte (case-sensitive), numbers numerically; rows with
// equal keys keep their file order.
//
// Failures (missing or malformed file, unknown column, malformed filter)
// throw TableError; the table is left as it was before the call.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kdv {

class TableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class FieldType { Text, Number, Integer, Boolean };

struct FieldDef {
    std::string name;
    FieldType type = FieldType::Text;
    int width = 0;               // text columns only; 0 = unbounded
    std::string displayFormat;   // e.g. "0.000"; used by the grids only
};

class TRowBatch;

class TDataPacketTable {
public:
    explicit TDataPacketTable(std::string fileName = {});
    /// Closes the table, writing its changes (a write failure is swallowed here: call
    /// Close() first to learn of it).
    ~TDataPacketTable();
    TDataPacketTable(const TDataPacketTable&) = delete;
    TDataPacketTable& operator=(const TDataPacketTable&) = delete;

    // --- file and life cycle -------------------------------------------------
    void SetFileName(std::string fileName);
    const std::string& FileName() const;
    /// Loads the file (its columns and rows). Throws when the file is missing or malformed.
    void Open();
    /// Saves the file when it was changed since opening or creating, then drops the rows.
    void Close();
    bool Active() const;
    /// Creates an empty, open table from the current column definitions (replaces any rows).
    void CreateDataSet();
    /// Removes every row (the table stays open and counts as changed).
    void EmptyTable();
    /// Writes the table to its file now (atomically: temporary file, then rename).
    /// A value in a column whose name is no XML name could not be read back: such a
    /// table is not written (TableError).
    void Save();
    /// Writes the table to another file (atomically) without rebinding it.
    void SaveAs(const std::string& fileName) const;
    bool Modified() const;

    // --- columns --------------------------------------------------------------
    void ClearFieldDefs();
    void AddFieldDef(std::string name, FieldType type, int width = 0);
    const std::vector<FieldDef>& FieldDefs() const;
    int FieldCount() const;
    /// Position of a column (names compare case-insensitively), -1 when absent.
    int FieldIndex(std::string_view name) const;
    void SetDisplayFormat(std::string_view field, std::string format);

    // --- navigation (over the rows that pass the filter, in the active order) ---
    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const;
    bool Bof() const;
    /// Number of rows that pass the filter.
    int RecordCount() const;
    /// 0-based position of the cursor among the visible rows; -1 when there is none.
    int RecNo() const;
    void SetRecNo(int position);

    // --- rows by file position -------------------------------------------------
    // A row's file position ("row id") counts from 0 in the order rows were loaded and
    // appended; it stays the same until a row is deleted or the table is emptied,
    // created or opened again, all of which change ChangeCount. Readers that keep
    // what they read of a table (the catalog's snapshot) key it by row id and check
    // ChangeCount before they trust it.
    /// Row id of the current row (the row being edited while editing); -1 when there is
    /// none or a new row is being appended.
    int RowId() const;
    /// Row id of the visible row at `position` (as SetRecNo counts).
    int RowIdAt(int position) const;
    /// Makes the row with that id current when it is visible; false (cursor unchanged)
    /// when there is no such row or the filter hides it.
    bool GoToRowId(int row);
    /// Row ids of the visible rows in the active order (RowIdAt of every position).
    std::vector<int> VisibleRowIds() const;
    /// Changes with every change of the rows (opening, posting, deleting, emptying,
    /// appending); it only grows, and no other table ever shows the same value.
    uint64_t ChangeCount() const;
    /// Every row, whatever the filter hides: how many there are, and their values by
    /// row id and column position (as StringAt and FloatAt give them).
    int StoredRowCount() const;
    std::string StringAtRow(int row, int column) const;
    double FloatAtRow(int row, int column) const;

    // --- values of the current row (field by name; throws on an unknown column) ---
    bool IsNull(std::string_view field) const;
    std::string AsString(std::string_view field) const;   // numbers in general format with "."
    double AsFloat(std::string_view field) const;         // text is parsed with "."; null = 0
    int AsInteger(std::string_view field) const;
    bool AsBoolean(std::string_view field) const;          // "true"/"TRUE"/"1" are true
    /// The current row's values by column position (FieldIndex), for loops that look
    /// a column up once instead of by name for every row.
    std::string AsStringAt(int column) const;
    double AsFloatAt(int column) const;
    /// Values by row position in the visible order and column position (for the grids).
    std::string StringAt(int position, int column) const;
    double FloatAt(int position, int column) const;
    bool IsNullAt(int position, int column) const;

    // --- editing ----------------------------------------------------------------
    /// Adds an empty row and makes it current; values are set, then Post() keeps it.
    void Append();
    /// Starts changing the current row.
    void Edit();
    void SetString(std::string_view field, std::string_view value); // text; numbers parsed with "."
    void SetFloat(std::string_view field, double value);
    /// Column-position forms of SetString and SetFloat (see AsStringAt).
    void SetStringAt(int column, std::string_view value);
    void SetFloatAt(int column, double value);
    void SetInteger(std::string_view field, int value);
    void SetBoolean(std::string_view field, bool value);
    void SetNull(std::string_view field);
    /// Keeps the appended or edited row; it takes its place in the active order.
    void Post();
    /// Drops an appended row or restores an edited one.
    void Cancel();
    /// Removes the current row.
    void Delete();
    /// Appends the rows of `rows` (which is left empty) after the last row, as Append,
    /// the values and Post for each of them in turn would: the same rows, places in the
    /// active order and the view, cursor (on the last of them that passes the filter)
    /// and change flag, but the rows find their places in one step. Throws TableError
    /// (nothing appended) when the batch was made for other columns.
    void AppendRows(TRowBatch& rows);

    // --- indexes and order -------------------------------------------------------
    /// Adds a descending index over one or more columns (separated by ";").
    void AddIndex(std::string name, std::string fields);
    bool HasIndex(std::string_view name) const;
    /// Makes the named index active (empty: file order). Throws on an unknown name.
    void SetIndexName(std::string_view name);
    const std::string& IndexName() const;
    /// Ascending order by one column (empty: back to the active index or file order).
    void SetOrderBy(std::string_view field);
    /// The column of `SetOrderBy` while that order is in force, else empty.
    const std::string& OrderBy() const;

    // --- searching ---------------------------------------------------------------
    /// Key search on the active index: the first row whose key columns equal the values
    /// becomes current. Returns false (cursor unchanged) when none matches or no index is active;
    /// more values than the index has columns is a caller's mistake and throws TableError.
    bool FindKey(const std::vector<std::string>& values);
    /// Search by value in one column over the visible rows, from the first; the match becomes current.
    bool Locate(std::string_view field, std::string_view value);
    /// Prefix search on the first column of the active order (index or ascending order), which
    /// must be a text column: the first visible row, in that order, whose value begins with
    /// `prefix` becomes current. Such rows stand together in the order, so Next() walks on
    /// through them until a value no longer begins with the prefix. Returns false (cursor
    /// unchanged) when no row matches, no order is active or the column is not text.
    bool FindKeyPrefix(std::string_view prefix);

    // --- filter ------------------------------------------------------------------
    /// Sets the filter expression. Grammar:
    ///   expr   := term { ("and" | "or") term }   ("and" binds tighter than "or")
    ///   term   := "(" expr ")" | "not" term | column op value
    ///   op     := "=" | "<>" | "<" | ">" | "<=" | ">="
    ///   value  := 'text with '' for a quote' | number (with "." or the user's decimal separator)
    /// A malformed expression or an unknown column throws TableError and changes nothing.
    void SetFilter(std::string_view expression);
    const std::string& Filter() const;
    /// Switches filtering on or off (the expression is kept).
    void SetFiltered(bool on);
    bool Filtered() const;

private:
    friend class TRowBatch;
    struct Impl;
    std::unique_ptr<Impl> d;
};

/// Rows gathered for one table before they go in with AppendRows: a writer of many rows
/// (the evaluation's result rows) hands them over at once. Values are converted and
/// refused exactly as SetStringAt and SetFloatAt convert and refuse them.
class TRowBatch {
public:
    /// A batch for rows with the current columns of `table`.
    explicit TRowBatch(const TDataPacketTable& table);
    ~TRowBatch();
    TRowBatch(const TRowBatch&) = delete;
    TRowBatch& operator=(const TRowBatch&) = delete;

    /// Starts a new row, every value null (the row before it is kept).
    void AddRow();
    /// Values of the row begun last, by column position (TableError as the table's own).
    void SetStringAt(int column, std::string_view value);
    void SetFloatAt(int column, double value);
    /// Drops the row begun last (after a refused value, as Cancel does).
    void CancelRow();
    /// Rows kept, the one begun last included.
    int RowCount() const;

private:
    friend class TDataPacketTable;
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace kdv
