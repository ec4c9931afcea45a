/*
 * Holds the fields common to every shape and recomputes its mass and inertia. Subclasses supply
 * the dimension identifiers and Compute. Recalculate first fills a missing distance, density or
 * material from the predecessor. It then asks the subclass for mass and inertia and stores them
 * through the finiteness check. Material choice writes both the list position and its density, and
 * SetAdded keeps the add/cut pair opposite. The registration lists the ten shapes and the totals
 * component.
 */
#include "input/TypShape.h"

#include "input/TypMassCalc.h"
#include "input/TypShapeCalc.h"
#include "model/Checked.h"
#include "model/TypComposite.h"

namespace kdv {

TShapeComponent::TShapeComponent(const std::string& name, const TShapeDimIds& dims) : TKDVComponent(name)
{
    CreateFields(dims, false);
    // A new shape belongs to the body unless the value table says otherwise.
    if (!FAdd->Value() && !FSub->Value())
        SetAdded(true);
}

TShapeComponent::TShapeComponent(TArchive& archive, const TShapeDimIds& dims) : TKDVComponent(archive)
{
    CreateFields(dims, true);
}

void TShapeComponent::CreateFields(const TShapeDimIds& dims, bool reading)
{
    // The field type is taken from the unique_ptr's element type, so each pointer member gets its
    // own field type back from either branch.
    auto make = [&](auto fresh) {
        using F = typename decltype(fresh)::element_type;
        return reading ? ReplaceField<F>(std::move(fresh)) : static_cast<F*>(AddField(std::move(fresh)));
    };
    // The two results come first and are read-only. Creation follows the Position enum, posJk = 0
    // to posMat = 9, so reordering these calls would shift every position.
    auto computed = std::make_unique<TNumberField>("TRJk");
    computed->SetReadOnly(true);
    FJk = make(std::move(computed));
    computed = std::make_unique<TNumberField>("TRmk");
    computed->SetReadOnly(true);
    Fmk = make(std::move(computed));
    // A "NIL" dimension still gets a field, which keeps "TRa" at position 5 for every shape.
    for (size_t k = 0; k < dims.size(); ++k)
        FDims[k] = make(std::make_unique<TNumberField>(dims[k]));
    Fa = make(std::make_unique<TNumberField>("TRa"));
    Frho = make(std::make_unique<TNumberField>("TRrho"));
    FAdd = make(std::make_unique<TBoolField>("rbtAdd"));
    FSub = make(std::make_unique<TBoolField>("rbtSub"));
    FMat = make(std::make_unique<TNumberField>("TRMat"));
}

double TShapeComponent::Dim(const char* id) const
{
    // The search returns the first of the three fields with that identifier. Identifiers absent
    // from the shape give 0.
    for (const TNumberField* field : FDims)
        if (field->ID() == id)
            return field->Value();
    return 0.0;
}

void TShapeComponent::CalcSelection(TAbstractComponent&, const TPanelList*)
{
    Recalculate();
}

void TShapeComponent::Recalculate()
{
    if (const auto* previous = dynamic_cast<const TKDVComponent*>(FPredecessor)) {
        for (TNumberField* own : {Fa, Frho, FMat}) {
            // Only values not yet given are taken over.
            if (own->Assigned())
                continue;
            if (const auto* theirs = dynamic_cast<const TNumberField*>(previous->FieldByName(own->ID())))
                own->SetValue(theirs->Value());
        }
    }
    // The subclass computes from the density and distance now in the fields, including any just
    // taken over.
    const TMassInertia result = Compute(Frho->Value(), Fa->Value());
    // The hollow cylinder's signed mass is shown as its magnitude through ShownMass.
    Fmk->SetValue(CheckedFinite(ShownMass(result.m)));
    FJk->SetValue(CheckedFinite(result.J));
}

void TShapeComponent::SetDefaultMaterial()
{
    // Position 0 stays the choice when no entry is "rhoSteel".
    int index = 0;
    for (size_t n = 0; n < DensityList.size(); ++n) {
        if (DensityList[n].Field && DensityList[n].Field->ID() == "rhoSteel") {
            index = static_cast<int>(n);
            break;
        }
    }
    // This fails only when DensityList is empty or entry 0 has no field. Then "TRMat" becomes 0
    // and "TRrho" keeps its value.
    if (!SelectMaterial(index))
        FMat->SetValue(0.0);
}

bool TShapeComponent::SelectMaterial(int n)
{
    // Out-of-range positions and entries without a field change nothing.
    if (n < 0 || n >= static_cast<int>(DensityList.size()) || !DensityList[static_cast<size_t>(n)].Field)
        return false;
    FMat->SetValue(n);
    Frho->SetValue(DensityList[static_cast<size_t>(n)].Field->Value());
    return true;
}

void TShapeComponent::SetAdded(bool added)
{
    // The two flags are always written as a pair, so exactly one of them is set.
    FAdd->SetValue(added);
    FSub->SetValue(!added);
}

void RegisterShapeClasses()
{
    // Ten shapes are registered, then the mass calculator's totals component.
    RegisterComponentClass<THollowCylinder>("THollowCylinder");
    RegisterComponentClass<TCylinder>("TCylinder");
    RegisterComponentClass<TCylinderAcross>("TCylinderAcross");
    RegisterComponentClass<TSphere>("TSphere");
    RegisterComponentClass<THemisphere>("THemisphere");
    RegisterComponentClass<TCone>("TCone");
    RegisterComponentClass<TTorus>("TTorus");
    RegisterComponentClass<TCuboid>("TCuboid");
    RegisterComponentClass<TPyramid>("TPyramid");
    RegisterComponentClass<TArbitraryShape>("TArbitraryShape");
    RegisterComponentClass<TMassCalcComponent>("TMassCalcComponent");
}

}  // namespace kdv
