#pragma once
// A range filter of the result grid: a pair of track bars (lower and upper bound)
// over one numeric column of the system result table. The filter keeps the
// column's range at the last reset and the current bounds; a track-bar position p
// of FSteps maps to FMin + (FMax - FMin) * p / FSteps. Not stored in project files.
//
// Zeros are left out of the range's minimum (a column that is 0 where it does not
// apply, such as the length of a placeholder row), so after a reset such rows drop
// out of the filtered grid.
//
// The filter part of the result component lives in TypResultFilter.cpp too: the
// expression is "Column>lower*0.999 and Column<upper*1.001" per filter, joined by
// " and " after the equality conditions of the grid's pop-up menu. Equality values
// are quoted by the table engine's rule (a quote doubled), so a value holding a
// quote stays one value; reading a saved expression back splits it only at " and "
// outside quotes and undoes the widening, so a saved filter comes back unchanged.
#include <string>

namespace kdv {

class TNumberField;

/// @brief One range filter over a column of the system result table.
class TResultFilter {
public:
    /// `titleField` (not owned) gives the caption and unit shown above the bars.
    TResultFilter(std::string name, int steps, const TNumberField* titleField, std::string column);

    const std::string& GetName() const { return FName; }
    const std::string& GetColumn() const { return FColumn; }
    int Steps() const { return FSteps; }
    const TNumberField* TitleField() const { return FTitleField; }

    /// Takes a new range of the column (largest value, smallest positive value) and
    /// opens the bounds to it.
    void SetRange(double min, double max);
    /// Takes the column's range over the rows the system result table shows now
    /// (smallest value above 0, largest value; 0 and 0 for an empty table) and opens
    /// the bounds to it. The table's current row stays where it was.
    void Reset();
    double Min() const { return FMin; }
    double Max() const { return FMax; }

    void SetLowerPos(int pos);
    void SetUpperPos(int pos);
    /// Stores both bounds and gives the track-bar positions that show them (1 and
    /// FSteps when the range is a single value).
    void SetBounds(double lower, double upper, int& lowerPos, int& upperPos);
    double Lower() const { return FLower; }
    double Upper() const { return FUpper; }

private:
    std::string FName;
    const TNumberField* FTitleField;
    std::string FColumn;
    int FSteps;
    double FMax = 0.0;
    double FMin = 0.0;
    double FUpper = 0.0;
    double FLower = 0.0;
};

} // namespace kdv
