/*
 * Range filters over columns of the system result table, and the filter expression built from
 * them. A TResultFilter keeps its column's full range (from the table through Reset) and a lower
 * and upper bound that track-bar positions 0 to FSteps move linearly. TResultComponent joins
 * single equality conditions and each filter's slightly widened bounds with " and " and hands the
 * text to the table, remembering the text the table accepted. RestoreFilters parses such a saved
 * text back into bounds and equality entries, undoing the widening. SplitCondition accepts exactly
 * one comparison, which is how both directions tell a single condition from anything else.
 */
#include "engine/TypResultFilter.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>
#include <cmath>
#include <utility>

#include "catalog/AppDataSource.h"
#include "engine/TypResult.h"
#include "platform/DataPacketTable.h"
#include "platform/DecimalSeparator.h"
#include "platform/FilterExpression.h"
#include "platform/NumberText.h"

namespace kdv {

namespace {

// A bound far outside the range still gives a position an int can hold.
int ToPosition(double x)
{
    // Infinite or NaN input gives 0; finite input is clamped to ±1e9 before rounding half-even, so
    // the cast always fits an int.
    if (!std::isfinite(x))
        return 0;
    return static_cast<int>(RoundHalfEven(std::clamp(x, -1e9, 1e9)));
}

// Widening of the bounds, so rows exactly at a bound stay visible.
constexpr double kLowerWiden = 0.999;
// Example: bounds 10 and 50 become "col>9.99 and col<50.05", so a row at exactly 10 or 50 passes
// the strict comparisons.
constexpr double kUpperWiden = 1.001;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// One comparison "column op value"; the value is a quoted text (its quotes
// removed, doubled quotes undone) or a number. False for anything else, so an
// entry that holds more than one condition is recognised.
struct Condition {
    std::string Column, Op, Value;
    bool Quoted = false;
};

// Reads blanks, a column of letters, digits and underscores, one operator, then a quoted text or
// one blank-free token, and requires the whole term to be used up. Example: "Umax >= 12" gives
// Umax, ">=", "12".
bool SplitCondition(const std::string& term, Condition& out)
{
    size_t i = 0;
    const size_t n = term.size();
    auto skip = [&] {
        while (i < n && IsBlank(term[i]))
            ++i;
    };
    skip();
    const size_t start = i;
    while (i < n && (std::isalnum(static_cast<unsigned char>(term[i])) || term[i] == '_'))
        ++i;
    if (i == start)
        return false;
    out.Column = term.substr(start, i - start);
    skip();
    // Two-character operators come before their one-character prefixes, so "<=" is not read as "<"
    // followed by a value "=...".
    static const char* const kOps[] = { "<>", "<=", ">=", "=", "<", ">" };
    out.Op.clear();
    for (const char* op : kOps)
        if (term.compare(i, std::char_traits<char>::length(op), op) == 0) {
            out.Op = op;
            break;
        }
    if (out.Op.empty())
        return false;
    i += out.Op.size();
    skip();
    out.Value.clear();
    out.Quoted = i < n && term[i] == '\'';
    if (out.Quoted) {
        ++i;
        bool closed = false;
        while (i < n) {
            // A doubled quote inside the text adds one quote and goes on: 'a''b' gives a'b.
            if (term[i] == '\'') {
                if (i + 1 < n && term[i + 1] == '\'') {
                    out.Value += '\'';
                    i += 2;
                    continue;
                }
                ++i;
                closed = true;
                break;
            }
            out.Value += term[i++];
        }
        // A text without a closing quote rejects the whole term.
        if (!closed)
            return false;
        skip();
        // Only blanks may follow the closing quote, so "x='a' and y=1" is rejected as one
        // condition.
        return i == n;
    }
    const size_t vs = i;
    while (i < n && !IsBlank(term[i]))
        ++i;
    out.Value = term.substr(vs, i - vs);
    skip();
    // An empty value or anything after the first blank-free token rejects the term, e.g. "Umax=12
    // or 1=1".
    if (i != n || out.Value.empty())
        return false;
    // The value must read as a number with a point or with the user's separator, e.g. "1,5" where
    // the user writes commas; "abc" fails.
    return ParseNumber(out.Value, '.').has_value() || ParseNumber(out.Value, UserDecimalSeparator()).has_value();
}

// Splits an expression at " and " outside quoted texts.
std::vector<std::string> SplitAtAnd(const std::string& text)
{
    std::vector<std::string> terms;
    std::string current;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\'')
            quoted = !quoted; // a doubled quote toggles twice
        // " and " is matched case-sensitively and only outside quotes; i += 4 plus the loop's step
        // skips all five characters. Example: "a=1 and b='x and y'" gives two terms.
        if (!quoted && text.compare(i, 5, " and ") == 0) {
            terms.push_back(current);
            current.clear();
            i += 4;
            continue;
        }
        current += c;
    }
    // The last piece is always pushed, so "" yields one empty term, which SplitCondition rejects.
    terms.push_back(current);
    return terms;
}

// A bound printed with a "%W.Pf" format in the user's decimal separator.
std::string FormatBound(const std::string& format, double value)
{
    const size_t dot = format.find('.');
    const size_t f = format.find('f');
    // The format must start with '%' and hold a '.' before the 'f'; otherwise the bound is printed
    // with 15 significant digits.
    if (format.empty() || format[0] != '%' || dot == std::string::npos || f == std::string::npos || f < dot)
        return FormatGeneral(value, 15, UserDecimalSeparator());
    const auto decimals = ParseNumber(format.substr(dot + 1, f - dot - 1), '.');
    // The precision between '.' and 'f' is clamped to 0..15, and is 0 when it does not read as a
    // number; "%1.1f" prints 12.345 as 12.3.
    const int d = decimals ? std::clamp(static_cast<int>(*decimals), 0, 15) : 0;
    return FormatFixed(value, d, UserDecimalSeparator());
}

std::string BoundText(double value)
{
    // Fifteen significant digits keep the bound close enough that RestoreFilters can divide the
    // widening back out; the user's separator is why RestoreFilters tries it first.
    return FormatGeneral(value, 15, UserDecimalSeparator());
}

} // namespace

TResultFilter::TResultFilter(std::string name, int steps, const TNumberField* titleField, std::string column)
    : FName(std::move(name))
    , FTitleField(titleField)
    , FColumn(std::move(column))
    , FSteps(steps)
{
}

void TResultFilter::SetRange(double min, double max)
{
    // Opening both bounds to the new range makes the filter select everything again.
    FMin = min;
    FMax = max;
    FLower = FMin;
    FUpper = FMax;
}

void TResultFilter::Reset()
{
    // With no data source or table the range becomes 0 to 0.
    double min = 0, max = 0;
    TAppDataSource* source = DataSource();
    TDataPacketTable* table = source ? source->SystemResultTable() : nullptr;
    if (table) {
        // The range walk runs the cursor to the end; the grid keeps its row.
        int position = -1;
        try {
            // When the position cannot be read it stays -1, and no return is attempted afterwards.
            position = table->RecNo();
        } catch (const std::exception&) {
        }
        // A failed range walk also leaves the range 0 to 0.
        if (!source->GetSystemResultRange(FColumn, min, max)) {
            min = 0;
            max = 0;
        }
        try {
            if (position >= 0)
                table->SetRecNo(position);
        } catch (const std::exception&) {
        }
    }
    SetRange(min, max);
}

void TResultFilter::SetLowerPos(int pos)
{
    // Linear mapping from position to value: range 0 to 200 with 100 steps puts position 25 at 50.
    FLower = FMin + (FMax - FMin) * pos / FSteps;
}

void TResultFilter::SetUpperPos(int pos)
{
    FUpper = FMin + (FMax - FMin) * pos / FSteps;
}

void TResultFilter::SetBounds(double lower, double upper, int& lowerPos, int& upperPos)
{
    FLower = lower;
    FUpper = upper;
    if (FMax != FMin) {
        const double span = FMax - FMin;
        // Inverse of SetLowerPos/SetUpperPos, rounded: range 0 to 200 with 100 steps puts bound 50
        // at position 25. Bounds outside the range give positions outside 0..FSteps.
        lowerPos = ToPosition((lower - FMin) / span * FSteps);
        upperPos = ToPosition((upper - FMin) / span * FSteps);
    } else {
        // A range of one value cannot be divided, so the bars go to 1 and FSteps.
        lowerPos = 1;
        upperPos = FSteps;
    }
}

// ------------------------------------------------------------- TResultComponent

void TResultComponent::FilterLabels(int i, const std::string& format, std::string& title, std::string& upperText,
                                    std::string& lowerText) const
{
    // All three are cleared first, so an index outside the list leaves them empty.
    title.clear();
    upperText.clear();
    lowerText.clear();
    const TResultFilter* filter = FilterAt(i);
    if (!filter)
        return;
    // A given format wins over the mode's format for this filter.
    const std::string f = format.empty() ? FilterFormat(i) : format;
    upperText = FormatBound(f, filter->Upper());
    lowerText = FormatBound(f, filter->Lower());
    if (const TNumberField* t = filter->TitleField())
        title = t->GetCaption() + " [" + t->GetUnitCaption() + "]";
}

void TResultComponent::TrackBarMoved(const std::string& barName, int pos)
{
    // A name shorter than the three-letter prefix names no filter.
    if (barName.size() < 3)
        return;
    // The filter name follows the prefix: "MaxRate" names "Rate".
    TResultFilter* filter = FindFilter(barName.substr(3));
    if (!filter)
        return;
    // Any prefix other than "Max" moves the lower bound.
    if (barName.compare(0, 3, "Max") == 0)
        filter->SetUpperPos(pos);
    else
        filter->SetLowerPos(pos);
}

void TResultComponent::SetFilterBounds(const std::string& name, double lower, double upper, int& lowerPos,
                                       int& upperPos)
{
    TResultFilter* filter = FindFilter(name);
    if (!filter) {
        lowerPos = 0;
        upperPos = 100;
        return;
    }
    filter->SetBounds(lower, upper, lowerPos, upperPos);
}

void TResultComponent::ApplyFilters(const std::vector<std::string>& extra)
{
    std::string text;
    // The last column position is never used; an entry that is not one single
    // comparison is left out, so no entry can widen what the others select.
    const size_t used = std::min<size_t>(extra.size(), kExtraConditions - 1);
    for (size_t k = 0; k < used; ++k) {
        Condition c;
        if (extra[k].empty() || !SplitCondition(extra[k], c))
            continue;
        // Accepted entries are copied verbatim in column-position order, each followed by " and ".
        text += extra[k] + " and ";
    }
    for (size_t k = 0; k < FFilters.size(); ++k) {
        const TResultFilter& f = *FFilters[k];
        // Each filter adds two strict comparisons: QualityRate 50 to 80 gives "QualityRate>49.95
        // and QualityRate<80.08".
        text += f.GetColumn() + ">" + BoundText(f.Lower() * kLowerWiden) + " and " + f.GetColumn() + "<"
                + BoundText(f.Upper() * kUpperWiden);
        if (k + 1 < FFilters.size())
            text += " and ";
    }
    // The result is not checked; a refused expression leaves the previous filter on the table and
    // in FFilterText.
    SetFilterText(text);
}

bool TResultComponent::SetFilterText(const std::string& text)
{
    // The same text returns true without touching the table.
    if (text == FFilterText)
        return true;
    TAppDataSource* source = DataSource();
    TDataPacketTable* table = source ? source->SystemResultTable() : nullptr;
    if (!table)
        return false;
    try {
        table->SetFilter(text);
        table->SetFiltered(true);
    } catch (const std::exception&) {
        return false;
    }
    // The text is remembered only after the table took it, so a refused text is tried again on the
    // next call.
    FFilterText = text;
    return true;
}

void TResultComponent::ClearFilters()
{
    try {
        // Repainting stops while the filter is dropped and every filter rereads its range.
        if (FResultGrid)
            FResultGrid->DisableControls();
        // Clearing the remembered text first means the next SetFilterText reaches the table even
        // with an earlier text.
        FFilterText.clear();
        TAppDataSource* source = DataSource();
        if (TDataPacketTable* table = source ? source->SystemResultTable() : nullptr) {
            table->SetFilter("");
            table->SetFiltered(false);
        }
        // Reset reads each column's range from the now unfiltered table, so the bounds open to the
        // full new range.
        for (const auto& filter : FFilters)
            filter->Reset();
        if (FResultGrid)
            FResultGrid->EnableControls();
    } catch (const std::exception&) {
        // A grid that cannot repaint or a table that cannot be read leaves the
        // filters as far as they got; the next run resets them again.
        try {
            if (FResultGrid)
                FResultGrid->EnableControls();
        } catch (const std::exception&) {
            // the grid stays as it was; its next refresh shows the table
        }
    }
}

std::vector<TResultComponent::TRestoredBounds> TResultComponent::RestoreFilters(const std::string& text,
                                                                                std::vector<std::string>& extra)
{
    // Growing to the 17 positions lets every usable column index be written; a longer vector keeps
    // its size.
    if (extra.size() < static_cast<size_t>(kExtraConditions))
        extra.resize(kExtraConditions);
    TAppDataSource* source = DataSource();
    TDataPacketTable* table = source ? source->SystemResultTable() : nullptr;

    struct Bounds {
        std::optional<double> lower, upper;
    };
    std::vector<Bounds> bounds(FFilters.size());
    for (const std::string& term : SplitAtAnd(text)) {
        Condition c;
        if (!SplitCondition(term, c))
            continue;
        if (c.Op == "=") {
            // An equality condition goes to its table column's index, rebuilt through
            // FilterEqualityTerm so quotes are doubled again; without a table or at the last
            // position it is dropped.
            const int position = table ? table->FieldIndex(c.Column) : -1;
            if (position >= 0 && position < kExtraConditions - 1)
                extra[static_cast<size_t>(position)] = FilterEqualityTerm(c.Column, c.Value, c.Quoted);
            continue;
        }
        // Only unquoted ">" and "<" give bounds; "<>", "<=", ">=" and quoted comparisons are
        // skipped.
        if (c.Quoted || (c.Op != ">" && c.Op != "<"))
            continue;
        // The user's separator is tried first because BoundText writes it.
        auto value = ParseNumber(c.Value, UserDecimalSeparator());
        if (!value)
            value = ParseNumber(c.Value, '.');
        if (!value)
            continue;
        // Only the first filter over the column takes the value, and the first value of each
        // direction wins. Example: "QualityRate>49.95" restores 49.95 / 0.999 = 50.
        for (size_t k = 0; k < FFilters.size(); ++k) {
            if (FFilters[k]->GetColumn() != c.Column)
                continue;
            // Undo the widening, so applying the restored bounds gives the saved text.
            if (c.Op == ">" && !bounds[k].lower)
                bounds[k].lower = *value / kLowerWiden;
            else if (c.Op == "<" && !bounds[k].upper)
                bounds[k].upper = *value / kUpperWiden;
            break;
        }
    }
    std::vector<TRestoredBounds> restored;
    for (size_t k = 0; k < FFilters.size(); ++k) {
        // A filter with neither bound in the text is left unchanged and not reported.
        if (!bounds[k].lower && !bounds[k].upper)
            continue;
        TResultFilter& f = *FFilters[k];
        TRestoredBounds r;
        r.Name = f.GetName();
        // A side missing from the text keeps the filter's current bound.
        SetFilterBounds(r.Name, bounds[k].lower.value_or(f.Lower()), bounds[k].upper.value_or(f.Upper()), r.LowerPos,
                        r.UpperPos);
        restored.push_back(r);
    }
    return restored;
}

std::vector<TResultComponent::TRestoredBounds> TResultComponent::OptimalRange()
{
    // Both names are reported even when the mode has no such filter; SetFilterBounds then gives
    // positions 0 and 100.
    std::vector<TRestoredBounds> out(2);
    out[0].Name = "Rate";
    SetFilterBounds("Rate", 50, 80, out[0].LowerPos, out[0].UpperPos);
    out[1].Name = "Umax";
    // Example: a supply of 24 V gives Umax bounds 12 to 19.2.
    SetFilterBounds("Umax", 0.5 * Requirements().Vpsmax, 0.8 * Requirements().Vpsmax, out[1].LowerPos,
                    out[1].UpperPos);
    return out;
}

std::string FilterEqualityTerm(const std::string& column, const std::string& value, bool textColumn)
{
    // A text column always gets a quoted value.
    if (textColumn)
        return column + "=" + QuoteFilterText(value);
    // A number column takes a number only; anything else is quoted so it stays a
    // value (the table engine then refuses the condition instead of reading it).
    Condition c;
    // "Umax" with "12" gives Umax=12; a value such as "12 or 1=1" fails SplitCondition and is
    // quoted.
    if (SplitCondition(column + "=" + value, c) && !c.Quoted)
        return column + "=" + value;
    return column + "=" + QuoteFilterText(value);
}

bool ParseFilterEqualityTerm(const std::string& term, std::string& column, std::string& value)
{
    Condition c;
    // Only "=" conditions pass; the value comes back without quotes and with doubled quotes
    // undone.
    if (!SplitCondition(term, c) || c.Op != "=")
        return false;
    column = c.Column;
    value = c.Value;
    return true;
}

} // namespace kdv
