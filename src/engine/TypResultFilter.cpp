#include "engine/TypResultFilter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/NumberText.h"

namespace kdv {

namespace {

// A bound far outside the range still gives a position an int can hold.
int ToPosition(double x)
{
    if (!std::isfinite(x))
        return 0;
    return static_cast<int>(RoundHalfEven(std::clamp(x, -1e9, 1e9)));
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
    FMin = min;
    FMax = max;
    FLower = FMin;
    FUpper = FMax;
}

void TResultFilter::SetLowerPos(int pos)
{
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
        lowerPos = ToPosition((lower - FMin) / span * FSteps);
        upperPos = ToPosition((upper - FMin) / span * FSteps);
    } else {
        lowerPos = 1;
        upperPos = FSteps;
    }
}

} // namespace kdv
