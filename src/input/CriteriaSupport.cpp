/*
 * Finds a named component under a root and reads one typed field of it. The result is 0 or false
 * when the component or field is missing or of another type.
 */
#include "input/CriteriaSupport.h"

namespace kdv {

double NumberOf(TAbstractComponent& root, const std::string& component, const std::string& field)
{
    auto* c = dynamic_cast<TKDVComponent*>(root.FindByName(component));
    if (!c)
        return 0.0;
    auto* f = dynamic_cast<TNumberField*>(c->FieldByName(field));
    return f ? f->Value() : 0.0;
}

bool FlagOf(TAbstractComponent& root, const std::string& component, const std::string& field)
{
    auto* c = dynamic_cast<TKDVComponent*>(root.FindByName(component));
    if (!c)
        return false;
    auto* f = dynamic_cast<TBoolField*>(c->FieldByName(field));
    return f && f->Value();
}

}  // namespace kdv
