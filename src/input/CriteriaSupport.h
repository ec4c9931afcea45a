#pragma once
// Small helpers the criteria components share: reading a neighbour's values.
#include <string>

#include "model/TypComponent.h"

namespace kdv {

/// The SI value of a number field of the component named `component` found under
/// `root`; 0 when the component or the field is missing.
double NumberOf(TAbstractComponent& root, const std::string& component, const std::string& field);
/// The value of a flag field of a named component; false when missing.
bool FlagOf(TAbstractComponent& root, const std::string& component, const std::string& field);

}  // namespace kdv
