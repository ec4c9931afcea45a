/*
 * Reads the launcher's texts from the attribute table. Open finds the table in the given folder
 * regardless of name case, opens it and selects an index on the key column; Caption then seeks a
 * key and reads the column for the current language. Text falls back to a built-in English table
 * whenever Caption yields nothing, so callers can use it before or without a successful Open.
 */
#include "boot/UpdateDataSource.h"

#include <cctype>
#include <filesystem>
#include <map>

#include "app/AppInit.h"
#include "platform/DataPacketTable.h"
#include "platform/FileSystem.h"

namespace kdv {

namespace {

constexpr const char* kTableName = "appvalues.xml";
// Name of the index added on ID_ATTR; the FindKey call in Caption searches through it.
constexpr const char* kKeyIndex = "indID_ATTR";

}  // namespace

TUpdateDataSource::TUpdateDataSource() = default;
TUpdateDataSource::~TUpdateDataSource() = default;

// Plain concatenation with the expected spelling of the name, so the folder text must already end
// with a separator.
std::string TUpdateDataSource::TablePath(const std::string& databaseDir)
{
    return databaseDir + kTableName;
}

bool TUpdateDataSource::Open(const std::string& databaseDir)
{
    // The state is cleared first, so a failed reopen leaves the object disconnected rather than
    // still on the old table.
    connected_ = false;
    table_.reset();
    const std::string file = FindFileNoCase(databaseDir, kTableName);
    if (file.empty())
        return false;
    try {
        auto table = std::make_unique<TDataPacketTable>(file);
        table->Open();
        table->AddIndex(kKeyIndex, "ID_ATTR");
        table->SetIndexName(kKeyIndex);
        // The table is kept only after opening, indexing and selecting the index have all
        // succeeded. An exception in any of these steps leaves table_ empty and connected_ false.
        table_ = std::move(table);
        connected_ = true;
    } catch (const std::exception&) {
        table_.reset();
    }
    return connected_;
}

std::string TUpdateDataSource::Caption(const std::string& key) const
{
    // An out-of-range LanguageIndex gives an empty text instead of indexing past the end of
    // LanguageList.
    if (!connected_ || LanguageIndex < 0 || LanguageIndex >= static_cast<int>(LanguageList.size()))
        return {};
    try {
        // FindKey positions the table on the record, and the AsString call below reads from that
        // record.
        if (!table_->FindKey({key}))
            return {};
        // For example, a language code "en" selects the column "CAPTION_en". A language without
        // such a column gives an empty text.
        const std::string column = "CAPTION_" + LanguageList[static_cast<std::size_t>(LanguageIndex)];
        if (table_->FieldIndex(column) < 0)
            return {};
        return table_->AsString(column);
    } catch (const std::exception&) {
        return {};
    }
}

std::string TUpdateDataSource::Text(const std::string& key) const
{
    std::string text = Caption(key);
    // A record whose caption is present but empty also falls back to the English text.
    return text.empty() ? DefaultUpdateText(key) : text;
}

std::string DefaultUpdateText(const std::string& key)
{
    // The map is built once, on the first call; an unknown key yields an empty string.
    static const std::map<std::string, std::string> texts = {
        {"cmdOK", "OK"},
        {"cmdCancel", "Cancel"},
        {"cmdYes", "Yes"},
        {"cmdNo", "No"},
        {"idMessage", "Message"},
        {"idError", "Error"},
        {"updateMsg0", "The update could not be downloaded or installed. Please try again later."},
        {"updateMsg1", "Do you want to look for updates of the program, the language table and the catalog now?"},
        {"updateMsg2", "The installed program, language table and catalog are up to date."},
        {"updateMsg3", "Newer packages are available. Do you want to install them now?"},
        {"updateMsg4", "The update has been installed."},
        {"updateMsg5", "The download was cancelled."},
        {"updateMsg6", "Downloading the program ..."},
        {"updateMsg7", "Downloading the language table ..."},
        {"updateMsg8", "Downloading the catalog ..."},
        {"updateMsg9", "Unpacking ..."},
        {"updateMsg10", "Looking for updates ..."},
        {"updateMsg11", "The update server did not send a valid list of updates. Nothing was installed."},
        {"updateMsg12", "The list of updates on the server is not signed. Nothing was installed."},
        {"updateMsg13", "The signature of the list of updates does not match the program's update keys. "
                        "Nothing was installed."},
        {"updateMsg14", "The update server offers an older release than the one installed. Nothing was installed."},
        {"updateMsg15", "A downloaded package is damaged or holds files that may not be installed. "
                        "Nothing was installed."},
        {"updateMsg16", "The updated program did not start. The installation before the update has been restored."},
        {"updateMsg17", "An update that was interrupted has been undone. The installation before it is in place."},
        {"updateMsg18", "An interrupted update could neither be completed nor undone. Please reinstall the program."},
        {"updateMsg19", "There is not enough free space in the program folder for the update. Nothing was installed."},
    };
    const auto it = texts.find(key);
    return it == texts.end() ? std::string() : it->second;
}

}  // namespace kdv
