#include "engine/TypResult.h"

namespace kdv {

namespace {

struct TResultFieldDef {
    const char* Id;
    enum Kind { Text, Number, Flag } Kind;
};

// In list order; this is also the order in the project file.
constexpr TResultFieldDef kResultFields[TResultComponent::kResultFieldCount] = {
    { "idGearNameTitle", TResultFieldDef::Text },       { "idGearItemNrTitle", TResultFieldDef::Text },
    { "idReductionTitle", TResultFieldDef::Number },    { "idMotorNameTitle", TResultFieldDef::Text },
    { "idMotorNrTitle", TResultFieldDef::Text },        { "idMotorOldItemNrTitle", TResultFieldDef::Text },
    { "idBrushesTitle", TResultFieldDef::Text },        { "idAxleEndsTitle", TResultFieldDef::Text },
    { "idUsageRateTitle", TResultFieldDef::Number },    { "idQualityRateTitle", TResultFieldDef::Number },
    { "idImaxTitle", TResultFieldDef::Number },         { "idUmaxTitle", TResultFieldDef::Number },
    { "idDiameterTitle", TResultFieldDef::Number },     { "idLengthTitle", TResultFieldDef::Number },
    { "idAvailableTitle", TResultFieldDef::Text },      { "idControlItemNrTitle", TResultFieldDef::Text },
    { "idControlNameTitle", TResultFieldDef::Text },    { "idControlTypeTitle", TResultFieldDef::Text },
    { "idScaleM", TResultFieldDef::Text },              { "idScaleN", TResultFieldDef::Text },
    { "idScaleF", TResultFieldDef::Text },              { "idScaleV", TResultFieldDef::Text },
    { "cbxLimitScaleMot", TResultFieldDef::Flag },      { "cbxLimitOpPoints", TResultFieldDef::Flag },
    { "cbxLimitMcontmot", TResultFieldDef::Flag },      { "cbxLimitIcccont", TResultFieldDef::Flag },
    { "cbxLimitIccmax", TResultFieldDef::Flag },        { "cbxLimitVccmax", TResultFieldDef::Flag },
    { "cbxLimitMcontgear", TResultFieldDef::Flag },     { "cbxLimitMmaxgear", TResultFieldDef::Flag },
    { "cbxLimitNmaxgear", TResultFieldDef::Flag },      { "cbxViewDrive", TResultFieldDef::Flag },
};

} // namespace

const char* const TResultComponent::kLimitSwitches[7] = {
    "cbxLimitMcontmot", "cbxLimitIcccont", "cbxLimitIccmax", "cbxLimitVccmax",
    "cbxLimitMcontgear", "cbxLimitMmaxgear", "cbxLimitNmaxgear",
};

TResultComponent::TResultComponent()
    : TKDVComponent("idResult")
{
    CreateFields(false);
}

TResultComponent::TResultComponent(TArchive& archive)
    : TKDVComponent(archive)
{
    CreateFields(true);
}

TResultComponent::~TResultComponent() = default;

void TResultComponent::CreateFields(bool reading)
{
    for (const auto& def : kResultFields) {
        switch (def.Kind) {
        case TResultFieldDef::Text:
            MakeField<TTextField>(def.Id, reading);
            break;
        case TResultFieldDef::Number:
            MakeField<TNumberField>(def.Id, reading);
            break;
        case TResultFieldDef::Flag:
            MakeField<TBoolField>(def.Id, reading);
            break;
        }
    }
}

void TResultComponent::SetLimitLetters()
{
    char letter[2] = { 'a', '\0' };
    for (const char* id : kLimitSwitches) {
        if (TBasicField* field = FieldByName(id))
            field->SetText(letter);
        ++letter[0];
    }
}

void TResultComponent::ClearLimitLetters()
{
    for (const char* id : kLimitSwitches)
        if (TBasicField* field = FieldByName(id))
            field->SetText("");
}

std::string TResultComponent::FilterName(int i) const
{
    const TResultFilter* filter = FilterAt(i);
    return filter ? filter->GetName() : std::string();
}

TResultFilter* TResultComponent::FilterAt(int i) const
{
    if (i < 0 || i >= FilterCount())
        return nullptr;
    return FFilters[static_cast<size_t>(i)].get();
}

TResultFilter* TResultComponent::FindFilter(const std::string& name) const
{
    for (const auto& filter : FFilters)
        if (filter->GetName() == name)
            return filter.get();
    return nullptr;
}

std::string TResultComponent::FilterFormat(int i) const
{
    if (i < 0 || i >= static_cast<int>(FFormats.size()))
        return {};
    return FFormats[static_cast<size_t>(i)];
}

void TResultComponent::AddFilter(const char* name, int steps, const char* titleId, const char* column,
                                 const char* format)
{
    FFilters.push_back(std::make_unique<TResultFilter>(
        name, steps, dynamic_cast<const TNumberField*>(FieldByName(titleId)), column));
    FFormats.emplace_back(format);
}

} // namespace kdv
