#pragma once
// The result component "idResult": the model behind the result and detail grids.
// This file holds its persistent part - the column titles, the diagram's axis
// titles and the diagram switches, in the order the project file stores them - and
// the range filters of the grid, which each mode subclass creates.
//
// The seven limit switches also carry a letter as their text ("a" for the motor's
// continuous torque to "g" for the gearhead's input speed); the diagram writes the
// letter beside the line it draws. A fresh or read component has its letters set.
#include <memory>
#include <string>
#include <vector>

#include "engine/TypResultFilter.h"
#include "model/TypComponent.h"

namespace kdv {

class TArchive;

/// @brief Column titles, diagram switches and range filters of the result grid.
class TResultComponent : public TKDVComponent {
public:
    /// The persistent fields in list order.
    enum Position : int {
        posGearNameTitle = 0,
        posGearItemNrTitle,
        posReductionTitle,
        posMotorNameTitle,
        posMotorNrTitle,
        posMotorOldItemNrTitle,
        posBrushesTitle,
        posAxleEndsTitle,
        posUsageRateTitle,
        posQualityRateTitle,
        posImaxTitle,
        posUmaxTitle,
        posDiameterTitle,
        posLengthTitle,
        posAvailableTitle,
        posControlItemNrTitle,
        posControlNameTitle,
        posControlTypeTitle,
        posScaleM,
        posScaleN,
        posScaleF,
        posScaleV,
        posLimitScaleMot,
        posLimitOpPoints,
        posLimitMcontmot,
        posLimitIcccont,
        posLimitIccmax,
        posLimitVccmax,
        posLimitMcontgear,
        posLimitMmaxgear,
        posLimitNmaxgear,
        posViewDrive,
        kResultFieldCount
    };
    /// The seven limit switches in letter order ("a" to "g").
    static const char* const kLimitSwitches[7];

    ~TResultComponent() override;

    /// Creates the filter list and the format list of the mode.
    virtual void CreateFilters() = 0;

    /// Puts the letters "a" to "g" on the seven limit switches, or clears them.
    void SetLimitLetters();
    void ClearLimitLetters();

    int FilterCount() const { return static_cast<int>(FFilters.size()); }
    /// The filter's name, or "" outside 0 to FilterCount() - 1.
    std::string FilterName(int i) const;
    TResultFilter* FilterAt(int i) const;
    /// The first filter of that name, or null.
    TResultFilter* FindFilter(const std::string& name) const;
    /// The printf-style format of filter i's bounds ("" outside the list).
    std::string FilterFormat(int i) const;
    /// The filter expression last applied (stored as "idFilter" when saving).
    const std::string& GetFilterText() const { return FFilterText; }

protected:
    TResultComponent();
    explicit TResultComponent(TArchive& archive);

    /// Adds a filter over `column` titled by the number field `titleId`.
    void AddFilter(const char* name, int steps, const char* titleId, const char* column, const char* format);

    std::vector<std::unique_ptr<TResultFilter>> FFilters;
    std::vector<std::string> FFormats;
    std::string FFilterText;

private:
    void CreateFields(bool reading);
};

} // namespace kdv
