/*
 * Reads components of a document and their fields by identifier. Each reader gives a default
 * instead of failing: null, the fallback, false or an empty list when the component is null, the
 * identifier is unknown or the field has another type.
 */
#include "engine/TypResultSupport.h"

#include "input/TypDrive.h"

namespace kdv::result_support {

TKDVComponent* ComponentOf(TAbstractComponent& root, const std::string& name)
{
    // The cast yields null when nothing has that name or the match is not a TKDVComponent.
    return dynamic_cast<TKDVComponent*>(root.FindByName(name));
}

TNumberField* NumberFieldOf(TKDVComponent* component, const std::string& id)
{
    // A null component is never searched; a field of another type also gives null.
    return component ? dynamic_cast<TNumberField*>(component->FieldByName(id)) : nullptr;
}

double NumberOf(TKDVComponent* component, const std::string& id, double fallback)
{
    const TNumberField* field = NumberFieldOf(component, id);
    return field ? field->Value() : fallback;
}

bool FlagOf(TKDVComponent* component, const std::string& id)
{
    const auto* field = component ? dynamic_cast<const TBoolField*>(component->FieldByName(id)) : nullptr;
    // False both for a missing field and for a field that is not a bool field.
    return field && field->Value();
}

std::vector<double> ArrayOf(TKDVComponent* component, const std::string& id)
{
    std::vector<double> values;
    const auto* array = component ? dynamic_cast<const TDoubleArray*>(component->FieldByName(id)) : nullptr;
    // No array field leaves the vector empty; otherwise it holds each item in index order.
    if (array)
        for (int i = 0; i < array->Count(); ++i)
            values.push_back(array->GetItem(i));
    return values;
}

bool IsRotary(TAbstractComponent& root)
{
    const auto* drive = dynamic_cast<const TDriveComponent*>(root.FindByName("idDrive"));
    // A document without a drive counts as rotary.
    return !drive || drive->IsRotaryLoad();
}

std::string CaptionOf(const std::string& key)
{
    // A temporary text field is built only to read the caption its key has in the current
    // language.
    const TTextField field(key);
    return field.GetCaption();
}

}  // namespace kdv::result_support
