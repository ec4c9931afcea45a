/*
 * Turns a short-date pattern into tokens and uses them in both directions: Format writes each
 * field of a date zero-padded to its letter count, and Parse trims the text and reads it against
 * the pattern, then against the ISO pattern. The constructor replaces a pattern that does not
 * tokenize with the ISO one, so the stored pattern always tokenizes. Every call tokenizes the
 * pattern again, and the pattern is the only state. The local-time helpers convert between seconds
 * since 1970 and calendar dates through the C library's local time zone.
 */
#include "boot/ShortDate.h"

#include <cctype>
#include <ctime>
#include <vector>

namespace kdv {

namespace {

// One run of the pattern: either a field letter with its count, or a literal that holds a run of
// consecutive non-letters.
struct Token {
    char field = 0;   // 'd', 'M', 'y' or 0 for a literal
    int width = 0;    // letters in the pattern
    std::string literal;
};

// Splits the pattern into runs, so "dd.MM.yyyy" gives d/2, ".", M/2, ".", y/4. The pattern is
// unusable if it has any letter other than d, M or y, a day or month run longer than two, a year
// run of neither two nor four letters, or a missing field. A field may appear twice, and when
// parsing the later one wins.
std::optional<std::vector<Token>> Tokenize(const std::string& pattern)
{
    std::vector<Token> tokens;
    bool day = false, month = false, year = false;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (std::isalpha(static_cast<unsigned char>(c))) {
            std::size_t j = i;
            while (j < pattern.size() && pattern[j] == c)
                ++j;
            const int width = static_cast<int>(j - i);
            const bool ok = (c == 'd' && width <= 2) || (c == 'M' && width <= 2)
                || (c == 'y' && (width == 2 || width == 4));
            if (!ok)
                return std::nullopt;
            (c == 'd' ? day : c == 'M' ? month : year) = true;
            tokens.push_back({c, width, {}});
            i = j;
        } else {
            // Each non-letter is appended to the preceding literal, so ".,  " becomes one literal
            // token.
            if (tokens.empty() || tokens.back().field != 0)
                tokens.push_back({0, 0, {}});
            tokens.back().literal += c;
            ++i;
        }
    }
    if (!day || !month || !year)
        return std::nullopt;
    return tokens;
}

// Left-pads with zeros to the width but never cuts: Padded(5, 2) is "05", while Padded(2024, 2)
// stays "2024".
std::string Padded(unsigned value, int width)
{
    std::string text = std::to_string(value);
    while (static_cast<int>(text.size()) < width)
        text.insert(text.begin(), '0');
    return text;
}

constexpr const char* kIsoPattern = "yyyy-MM-dd";

}  // namespace

TShortDateFormat::TShortDateFormat(std::string pattern) : pattern_(std::move(pattern))
{
    if (!Tokenize(pattern_))
        pattern_ = kIsoPattern;
}

std::string TShortDateFormat::Format(TDate date) const
{
    const std::chrono::year_month_day ymd{date};
    std::string text;
    // The empty fallback cannot be reached for a constructed object, because the constructor keeps
    // only a pattern that tokenizes.
    const auto tokens = Tokenize(pattern_);
    for (const Token& token : tokens.value_or(std::vector<Token>{})) {
        switch (token.field) {
        case 'd': text += Padded(unsigned(ymd.day()), token.width); break;
        case 'M': text += Padded(unsigned(ymd.month()), token.width); break;
        case 'y': {
            const int year = int(ymd.year());
            // A "yy" field writes the last two digits, so 2024 gives "24" and 2005 gives "05". A
            // "yyyy" field pads to four digits, so year 812 gives "0812".
            text += token.width == 2 ? Padded(static_cast<unsigned>(year % 100), 2) : Padded(static_cast<unsigned>(year), 4);
            break;
        }
        default: text += token.literal;
        }
    }
    return text;
}

std::optional<TDate> TShortDateFormat::Parse(const std::string& text, TDate today) const
{
    // Whitespace around the text is dropped, but whitespace inside it must match the pattern's
    // literals exactly.
    std::string trimmed = text;
    while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.back())))
        trimmed.pop_back();
    while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.front())))
        trimmed.erase(trimmed.begin());
    // The ISO fallback lets a date written as "2024-05-31" be read under any local pattern.
    if (auto date = ParseWith(pattern_, trimmed, today))
        return date;
    return ParseWith(kIsoPattern, trimmed, today);
}

std::optional<TDate> TShortDateFormat::ParseWith(const std::string& pattern, const std::string& text, TDate today) const
{
    const auto tokens = Tokenize(pattern);
    if (!tokens)
        return std::nullopt;
    int day = 0, month = 0, year = 0, yearDigits = 0;
    std::size_t pos = 0;
    for (std::size_t t = 0; t < tokens->size(); ++t) {
        const Token& token = (*tokens)[t];
        if (token.field == 0) {
            if (text.compare(pos, token.literal.size(), token.literal) != 0)
                return std::nullopt;
            pos += token.literal.size();
            continue;
        }
        // A one-letter field takes one or two digits; a fixed-width field exactly its width.
        const std::size_t maxDigits = token.width == 1 ? 2 : static_cast<std::size_t>(token.width);
        std::size_t digits = 0;
        int value = 0;
        // Digits are taken greedily up to the maximum, so with "d.M.yy" the text "5.12.24" reads
        // day 5 and month 12. Where one-letter fields have no separator between them, the first
        // field takes two digits when it can.
        while (digits < maxDigits && pos + digits < text.size()
               && std::isdigit(static_cast<unsigned char>(text[pos + digits]))) {
            value = value * 10 + (text[pos + digits] - '0');
            ++digits;
        }
        // A fixed-width field must fill its width. "5.12.2024" fails "dd.MM.yyyy" because "5" is
        // one digit, and it is then tried as an ISO date.
        if (digits == 0 || (token.width > 1 && digits != static_cast<std::size_t>(token.width)))
            return std::nullopt;
        pos += digits;
        if (token.field == 'd')
            day = value;
        else if (token.field == 'M')
            month = value;
        else {
            year = value;
            yearDigits = static_cast<int>(digits);
        }
    }
    // Any characters left after the last token make the text unreadable.
    if (pos != text.size())
        return std::nullopt;
    // A two-digit year lands in the hundred years from thisYear-49 to thisYear+50. With 2024, "24"
    // gives 2024 and "74" gives 2074, while "75" first gives 2075 and then 1975.
    if (yearDigits == 2) {
        const int thisYear = int(std::chrono::year_month_day{today}.year());
        year += thisYear - thisYear % 100;
        if (year > thisYear + 50)
            year -= 100;
        else if (year <= thisYear - 50)
            year += 100;
    }
    const std::chrono::year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                          std::chrono::day{static_cast<unsigned>(day)}};
    // ok() rejects impossible dates such as "31.02.2024", and also a day or month of zero.
    if (!ymd.ok())
        return std::nullopt;
    return TDate{ymd};
}

TDate LocalDateOf(std::int64_t secondsSince1970)
{
    const std::time_t time = static_cast<std::time_t>(secondsSince1970);
    std::tm local{};
    localtime_r(&time, &local);
    // tm_year counts from 1900 and tm_mon counts from zero, which is why the offsets are added.
    return TDate{std::chrono::year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
}

TDate LocalToday()
{
    return LocalDateOf(static_cast<std::int64_t>(std::time(nullptr)));
}

// Inverse of LocalDateOf for the start of the day: the fields are set as local time and mktime
// converts them to seconds since 1970.
std::int64_t LocalMidnight(TDate date)
{
    const std::chrono::year_month_day ymd{date};
    std::tm local{};
    local.tm_year = int(ymd.year()) - 1900;
    local.tm_mon = static_cast<int>(unsigned(ymd.month())) - 1;
    local.tm_mday = static_cast<int>(unsigned(ymd.day()));
    // A negative tm_isdst lets mktime decide whether daylight saving applies at that midnight, so
    // the result is the local midnight in either season.
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local));
}

}  // namespace kdv
