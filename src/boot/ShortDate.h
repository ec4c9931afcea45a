#pragma once
// Dates as the launcher stores and reads them: the last update check in "KDV.INI"
// and the package dates of the manifest "kdv.txt" are written in the system's short
// date format. The format is a pattern of day, month and year fields with literal
// separators ("dd.MM.yyyy", "M/d/yy", "yyyy-MM-dd"): "d"/"dd" day, "M"/"MM" month,
// "yy"/"yyyy" year. A two-digit year is taken within fifty years of today, as
// short-date readers commonly do. A text that does not fit the pattern is also
// tried as an ISO date ("2024-05-31"), so a manifest written on a machine with
// another short format still reads the same.
#include <chrono>
#include <optional>
#include <string>

namespace kdv {

using TDate = std::chrono::sys_days;

class TShortDateFormat {
public:
    /// A pattern with the fields above; an unusable pattern (a field missing or
    /// an unknown letter) falls back to "yyyy-MM-dd".
    explicit TShortDateFormat(std::string pattern = "yyyy-MM-dd");

    const std::string& Pattern() const { return pattern_; }
    std::string Format(TDate date) const;
    /// The date of the text; `today` places two-digit years. No value when unreadable.
    std::optional<TDate> Parse(const std::string& text, TDate today) const;

private:
    std::optional<TDate> ParseWith(const std::string& pattern, const std::string& text, TDate today) const;

    std::string pattern_;
};

/// Today's date on the local calendar.
TDate LocalToday();
/// The local calendar date of a time in seconds since 1970.
TDate LocalDateOf(std::int64_t secondsSince1970);
/// Seconds since 1970 of the local midnight that starts the date.
std::int64_t LocalMidnight(TDate date);

}  // namespace kdv
