#pragma once
// The lookups a field needs to create itself from its identifier alone: the
// attribute table (captions in every language, unit family, initial unit, digits,
// default) and the unit table. The catalog's data source implements them; the
// model only sees this interface, so it never depends on the catalog layer.
#include <string>
#include <vector>

namespace kdv {

class TAttributeSource {
public:
    virtual ~TAttributeSource() = default;

    /// Key search on "ID_ATTR"; the found row becomes current.
    virtual bool LocateAttribute(const std::string& key) = 0;
    /// Appends the caption of every code of LanguageList (in its order) to `captions`;
    /// gives "ID_SI", "INITUNIT" and digits = "SIG" (-1 when empty). Tag is always 0.
    virtual bool ReadAttribute(std::vector<std::string>& captions, int& tag, int& digits,
                               std::string& initialUnit, std::string& siUnit) = 0;
    /// Moves to the next row in the active (descending) order and gives its key.
    virtual bool NextAttribute(std::string& key) = 0;
    /// "INITVAL" of the current row.
    virtual bool ReadAttributeDefault(std::string& text) = 0;
    /// Opens the unit table; on rows goes to the first and gives "ID_UNIT".
    virtual bool FirstUnit(std::string& key) = 0;
    /// Next unit row in file order.
    virtual bool NextUnit(std::string& key) = 0;
    /// "ID_UNIT", "ID_SI", "CAPTION16", "CAPTION8" and "FACTOR" (parsed with ".").
    virtual bool ReadUnit(std::string& unitKey, std::string& siUnit, std::string& longCaption,
                          std::string& shortCaption, double& factor) = 0;
};

/// The source every field reads from (null until the data source is created).
TAttributeSource* AttributeSource();
void SetAttributeSource(TAttributeSource* source);

}  // namespace kdv
