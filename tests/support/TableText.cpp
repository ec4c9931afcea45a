/*
 * Removes a column from data-packet XML text by erasing its FIELD definition, then every attribute
 * of that name in the rows.
 */
#include "support/TableText.h"

#include <stdexcept>

namespace kdv::test {

std::string DropColumn(const std::string& xml, const std::string& column)
{
    std::string out = xml;
    const size_t field = out.find("<FIELD attrname=\"" + column + "\"");
    if (field == std::string::npos)
        throw std::runtime_error("no column " + column);
    out.erase(field, out.find("/>", field) + 2 - field);
    const std::string attr = " " + column + "=\"";
    std::string result;
    size_t pos = 0;
    // Each pass copies text up to the attribute, then skips past its closing quote.
    for (size_t at; (at = out.find(attr, pos)) != std::string::npos; pos = out.find('"', at + attr.size()) + 1)
        result.append(out, pos, at - pos);
    result.append(out, pos);
    return result;
}

}  // namespace kdv::test
