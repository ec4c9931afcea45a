/*
 * Keeps the user's decimal separator in one function-local static, which is filled from the
 * environment's locale on first use and can be overwritten afterwards. Reading and setting both go
 * through that one static.
 */
#include "platform/DecimalSeparator.h"

#include <array>
#include <cstdlib>
#include <string>
#include <string_view>

namespace kdv {

namespace {

char& Separator()
{
    // Initialised once, on the first call of UserDecimalSeparator or SetUserDecimalSeparator; a
    // later set replaces it for the whole program.
    static char separator = DecimalSeparatorFromEnvironment();
    return separator;
}

}  // namespace

char DecimalSeparatorFromEnvironment()
{
    std::string locale;
    // The first variable that is set and non-empty wins, so LC_ALL goes before LC_NUMERIC, which
    // goes before LANG.
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            locale = value;
            break;
        }
    }
    if (locale.size() < 2 || locale == "C" || locale == "POSIX")
        return '.';
    // Languages whose number format writes a decimal comma.
    static constexpr std::array<std::string_view, 24> comma = {
        "de", "fr", "es", "it", "nl", "pt", "da", "sv", "nb", "nn", "fi", "pl",
        "cs", "sk", "hu", "ru", "uk", "tr", "el", "ro", "sl", "hr", "bg", "id"};
    // Only the first two characters are compared: "de_DE.UTF-8" gives "de" and so ',', while
    // "en_US" gives '.'.
    const std::string_view language = std::string_view(locale).substr(0, 2);
    for (auto c : comma)
        if (c == language)
            return ',';
    return '.';
}

char UserDecimalSeparator()
{
    return Separator();
}

void SetUserDecimalSeparator(char separator)
{
    Separator() = separator;
}

}  // namespace kdv
