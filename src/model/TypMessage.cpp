/*
 * Builds the message component's fields, "msg0" upward for kMessageCount keys plus "cmdYes",
 * "cmdNo" and "idError", and fills in a message's caption text.
 */
#include "model/TypMessage.h"

#include <string>

namespace kdv {

TMessageComponent::TMessageComponent()
    : TKDVComponent("idMessage")
{
    for (int i = 0; i < kMessageCount; ++i)
        AddField<TTextField>("msg" + std::to_string(i));
    for (const char* id : { "cmdYes", "cmdNo", "idError" })
        AddField<TTextField>(id);
}

std::string TMessageComponent::MessageText(const std::string& key, const std::string& detail) const
{
    const std::string text = GetFieldCaptionByName(key);
    std::string result;
    // Each '$' is replaced by detail: "File $ missing" with "a.kdv" becomes "File a.kdv missing".
    for (const char c : text) {
        if (c == '$')
            result += detail;
        else
            result += c;
    }
    return result;
}

} // namespace kdv
