/*
 * Sums one shape list into mass and inertia totals held in two number fields, and places new
 * shapes in a list next to the selected one, taking over its values.
 */
#include "input/TypMassCalc.h"

#include "model/Checked.h"

namespace kdv {

TMassCalcComponent::TMassCalcComponent() : TKDVComponent("idMassCalc")
{
    CreateFields(false);
}

TMassCalcComponent::TMassCalcComponent(TArchive& archive) : TKDVComponent(archive)
{
    CreateFields(true);
}

void TMassCalcComponent::CreateFields(bool reading)
{
    auto make = [&](const char* id) {
        auto fresh = std::make_unique<TNumberField>(id);
        return reading ? ReplaceField<TNumberField>(std::move(fresh)) : static_cast<TNumberField*>(AddField(std::move(fresh)));
    };
    FJGes = make("TRJGes");
    FmGes = make("TRmGes");
}

void TMassCalcComponent::CalcTotals(const TKDVContainer& list)
{
    double J = 0.0;
    double m = 0.0;
    for (int k = 0; k < list.MemberCount(); ++k) {
        const auto* shape = dynamic_cast<const TShapeComponent*>(list.MemberAt(k));
        if (!shape)
            continue;
        // A cut-away shape subtracts: a 2 kg solid with a 0.5 kg bore cut away gives 1.5 kg, and
        // its inertia is subtracted the same way.
        const double sign = shape->IsAdded() ? 1.0 : -1.0;
        J += sign * shape->Inertia();
        m += sign * shape->Mass();
    }
    // Each total passes CheckedFinite as it is stored, so a non-finite inertia leaves both fields
    // unwritten.
    FJGes->SetValue(CheckedFinite(J));
    FmGes->SetValue(CheckedFinite(m));
}

int AppendShape(TKDVContainer& list, std::unique_ptr<TShapeComponent> shape, int current)
{
    // A null shape or a list already holding 6 shapes gives -1; the unique_ptr parameter then
    // frees the shape on return.
    if (!shape || list.MemberCount() >= kMaxShapes)
        return -1;
    TAbstractComponent* selected = list.MemberAt(current);
    if (list.MemberCount() == 0 || !selected) {
        shape->SetDefaultMaterial();
        shape->Recalculate();
    } else {
        shape->SetPredecessor(selected);
        shape->Recalculate();
    }
    // Example: with 3 shapes and current 2 the shape is appended and 3 returned; with current 0 it
    // goes to 0 and the selected shape moves to 1.
    if (!selected || current == list.MemberCount() - 1)
        return list.AddMember(std::move(shape));
    list.InsertMember(current, std::move(shape));
    return current;
}

}  // namespace kdv
