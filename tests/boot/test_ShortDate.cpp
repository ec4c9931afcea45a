/*
 * Checks TShortDateFormat. Dates are written in day/month/year patterns and read back, relative to
 * a fixed today. The tests pin which texts parse to a real date and which patterns fall back to
 * ISO. They also cover the round trip between a local date and the instant of its local midnight.
 */
#include <gtest/gtest.h>

#include "boot/ShortDate.h"

namespace kdv {
namespace {

using namespace std::chrono;

// Builds a date from year, month and day with the chrono calendar operators, so each table row
// stays on one short line.
TDate D(int y, unsigned m, unsigned d)
{
    return TDate{year{y} / month{m} / day{d}};
}

// A fixed reference day is passed to every Parse, so two-digit years resolve the same way whatever
// day the tests run.
const TDate kToday = D(2025, 6, 15);

struct FormatCase {
    const char* pattern;
    TDate date;
    const char* text;
};

const FormatCase kFormats[] = {
    {"dd.MM.yyyy", D(2024, 3, 5), "05.03.2024"},
    {"d.M.yyyy", D(2024, 3, 5), "5.3.2024"},
    {"M/d/yy", D(2024, 12, 31), "12/31/24"},
    {"dd/MM/yyyy", D(1999, 1, 9), "09/01/1999"},
    {"yyyy-MM-dd", D(2025, 6, 15), "2025-06-15"},
};

TEST(ShortDate, WritesAndReadsBackInThePattern)
{
    for (const auto& c : kFormats) {
        const TShortDateFormat format(c.pattern);
        EXPECT_EQ(format.Format(c.date), c.text) << c.pattern;
        EXPECT_EQ(format.Parse(c.text, kToday), c.date) << c.pattern;
    }
}

struct ParseCase {
    const char* what;
    const char* pattern;
    const char* text;
    std::optional<TDate> date;
};

// With today in 2025, "30" reads as 2030 and "99" as 1999. The table pins these two outcomes but
// not the exact cut-off year. ISO text is accepted even when the pattern is dotted.
const ParseCase kParses[] = {
    {"one-letter fields take two digits", "d.M.yyyy", "25.12.2024", D(2024, 12, 25)},
    {"two-digit year near today", "dd.MM.yy", "01.02.30", D(2030, 2, 1)},
    {"two-digit year far ahead belongs to the last century", "dd.MM.yy", "01.02.99", D(1999, 2, 1)},
    {"ISO text is read whatever the pattern", "dd.MM.yyyy", "2024-05-31", D(2024, 5, 31)},
    {"surrounding blanks", "dd.MM.yyyy", " 05.03.2024 ", D(2024, 3, 5)},
    {"no such day", "dd.MM.yyyy", "31.02.2024", std::nullopt},
    {"wrong separator", "dd.MM.yyyy", "05/03/2024", std::nullopt},
    {"trailing text", "dd.MM.yyyy", "05.03.2024x", std::nullopt},
    {"empty", "dd.MM.yyyy", "", std::nullopt},
    {"words", "dd.MM.yyyy", "yesterday", std::nullopt},
};

TEST(ShortDate, ReadsOnlyRealDates)
{
    for (const auto& c : kParses)
        EXPECT_EQ(TShortDateFormat(c.pattern).Parse(c.text, kToday), c.date) << c.what;
}

TEST(ShortDate, AnUnusablePatternFallsBackToIso)
{
    // A month name, an empty pattern, a pattern without a year and a three-letter day field all
    // end up as yyyy-MM-dd.
    for (const char* pattern : {"d MMM yyyy", "", "dd.MM", "ddd.MM.yyyy"})
        EXPECT_EQ(TShortDateFormat(pattern).Pattern(), "yyyy-MM-dd") << pattern;
}

TEST(ShortDate, LocalMidnightStartsTheLocalDay)
{
    const TDate date = D(2024, 7, 1);
    const std::int64_t midnight = LocalMidnight(date);
    EXPECT_EQ(LocalDateOf(midnight), date);
    // The instant just before the returned value already falls on 30 June. So LocalMidnight gives
    // the very first instant of 1 July, not just some time within it.
    EXPECT_EQ(LocalDateOf(midnight - 1), D(2024, 6, 30));
}

}  // namespace
}  // namespace kdv
