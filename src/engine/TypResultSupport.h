#pragma once
// Small readers the result detail and the data sheet share: components of the
// document by identifier and their fields by identifier, with a default when the
// component or the field is missing (a document without that step).
#include <string>
#include <vector>

#include "model/TypComponent.h"

namespace kdv::result_support {

/// The component of that identifier under `root` (null when there is none).
TKDVComponent* ComponentOf(TAbstractComponent& root, const std::string& name);
TNumberField* NumberFieldOf(TKDVComponent* component, const std::string& id);
double NumberOf(TKDVComponent* component, const std::string& id, double fallback = 0);
bool FlagOf(TKDVComponent* component, const std::string& id);
std::vector<double> ArrayOf(TKDVComponent* component, const std::string& id);
/// Whether the drive's load rotates (also when there is no drive).
bool IsRotary(TAbstractComponent& root);
/// The caption of a language key in the current language.
std::string CaptionOf(const std::string& key);

}  // namespace kdv::result_support
