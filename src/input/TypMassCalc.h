#pragma once
// The totals of the mass and inertia calculator and the rules of its shape lists.
//
// A body is described by a shape list (a container of at most kMaxShapes shapes).
// Its totals are the sums of the shapes' masses and inertias about the axis of
// rotation, where a shape that is cut away counts negatively. The document owns one
// totals component "idMassCalc"; it holds the totals of whichever list the
// calculator last worked on.
#include <memory>

#include "input/TypShape.h"
#include "model/TypComposite.h"

namespace kdv {

/// Most shapes a shape list holds.
inline constexpr int kMaxShapes = 6;

/// @brief The totals "TRJGes" (kg*m2) and "TRmGes" (kg) of one shape list.
class TMassCalcComponent : public TKDVComponent {
public:
    TMassCalcComponent();
    explicit TMassCalcComponent(TArchive& archive);
    const char* ClassName() const override { return "TMassCalcComponent"; }

    /// Sums the list's shapes: added ones count, cut-away ones are subtracted.
    void CalcTotals(const TKDVContainer& list);

    double TotalInertia() const { return FJGes->Value(); }
    double TotalMass() const { return FmGes->Value(); }

private:
    void CreateFields(bool reading);

    TNumberField* FJGes = nullptr;
    TNumberField* FmGes = nullptr;
};

/// Puts a new shape into a list the way the calculator's select command does and
/// returns its position, or -1 when the list is full (the shape is then freed).
/// The first shape of a list (or any shape while nothing is selected) gets the
/// default material; any other takes the shape at `current` (the selected one) as
/// predecessor and is recalculated at once, so
/// it starts with that shape's distance, density and material. The new shape is
/// appended when nothing (current outside the list) or the last shape is selected,
/// otherwise it is inserted at `current`, before the selected shape.
int AppendShape(TKDVContainer& list, std::unique_ptr<TShapeComponent> shape, int current);

}  // namespace kdv
