#pragma once
// The launcher's captions and messages. The launcher does not open the catalog: it
// reads only the attribute table "appvalues.xml" in the catalog folder and looks a
// key up in "ID_ATTR", taking the text from "CAPTION_" + the current language code.
#include <memory>
#include <string>

namespace kdv {

class TDataPacketTable;

class TUpdateDataSource {
public:
    TUpdateDataSource();
    ~TUpdateDataSource();
    TUpdateDataSource(const TUpdateDataSource&) = delete;
    TUpdateDataSource& operator=(const TUpdateDataSource&) = delete;

    /// Opens the attribute table in the folder (its name matched case-insensitively).
    bool Open(const std::string& databaseDir);
    bool Connected() const { return connected_; }
    /// The path the table was looked for under (for the failure message).
    static std::string TablePath(const std::string& databaseDir);

    /// The text of the key in the current language; empty when the key, the
    /// language's column or the table is missing.
    std::string Caption(const std::string& key) const;
    /// Caption(key), or a plain English text when that is empty, so that no window
    /// of the launcher shows up blank.
    std::string Text(const std::string& key) const;

private:
    std::unique_ptr<TDataPacketTable> table_;
    bool connected_ = false;
};

/// The English stand-in for a launcher key (empty for unknown keys).
std::string DefaultUpdateText(const std::string& key);

}  // namespace kdv
