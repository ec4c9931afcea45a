#include "catalog/AppDBDataSource.h"

#include "app/AppInit.h"
#include "platform/NumberText.h"

namespace kdv {

TAppDBDataSource::TAppDBDataSource() = default;

TAppDBDataSource::~TAppDBDataSource()
{
    CloseAll();
}

void TAppDBDataSource::CloseAll()
{
    for (auto* table : {attribute_.get(), unit_.get(), gear_.get(), motor_.get(), sensor_.get(), control_.get(),
                        motorGear_.get(), motorSensorBrake_.get(), motorControl_.get(), systemDetail_.get(),
                        sensorResult_.get(), gearResult_.get(), controlResult_.get(), systemResult_.get(),
                        motorResult_.get(), alienMotor_.get(), alienGear_.get()}) {
        if (!table)
            continue;
        try {
            table->Close();
        } catch (const TableError&) {
            // A result table that cannot be written loses only results, which the
            // next evaluation makes again; the other tables must still be closed.
        }
    }
}

bool TAppDBDataSource::ReadAttribute(std::vector<std::string>& captions, int& tag, int& digits,
                                     std::string& initialUnit, std::string& siUnit)
{
    tag = 0;
    if (!attribute_)
        return false;
    try {
        std::vector<std::string> read;
        for (const auto& code : LanguageList)
            read.push_back(attribute_->AsString("CAPTION_" + code));
        const std::string si = attribute_->AsString("ID_SI");
        const std::string unit = attribute_->AsString("INITUNIT");
        const std::string sig = attribute_->AsString("SIG");
        int parsedDigits = -1;
        if (auto value = ParseNumber(sig, '.'); value && *value >= 0 && *value <= 17)
            parsedDigits = static_cast<int>(*value);
        captions.insert(captions.end(), read.begin(), read.end());
        siUnit = si;
        initialUnit = unit;
        digits = parsedDigits;
        return true;
    } catch (const TableError&) {
        return false;
    }
}

bool TAppDBDataSource::NextAttribute(std::string& key)
{
    if (!attribute_)
        return false;
    try {
        attribute_->Next();
        if (attribute_->Eof())
            return false;
        key = attribute_->AsString("ID_ATTR");
        return true;
    } catch (const TableError&) {
        return false;
    }
}

bool TAppDBDataSource::ReadAttributeDefault(std::string& text)
{
    if (!attribute_)
        return false;
    try {
        text = attribute_->AsString("INITVAL");
        return true;
    } catch (const TableError&) {
        return false;
    }
}

bool TAppDBDataSource::FirstUnit(std::string& key)
{
    if (!unit_)
        return false;
    try {
        unit_->Open();
        if (unit_->RecordCount() == 0)
            return false;
        unit_->First();
        key = unit_->AsString("ID_UNIT");
        return true;
    } catch (const TableError&) {
        return false;
    }
}

bool TAppDBDataSource::NextUnit(std::string& key)
{
    if (!unit_)
        return false;
    try {
        unit_->Next();
        if (unit_->Eof())
            return false;
        key = unit_->AsString("ID_UNIT");
        return true;
    } catch (const TableError&) {
        return false;
    }
}

bool TAppDBDataSource::ReadUnit(std::string& unitKey, std::string& siUnit, std::string& longCaption,
                                std::string& shortCaption, double& factor)
{
    if (!unit_)
        return false;
    try {
        // The factor is catalog data: always "." as the separator, whatever the user's locale.
        const auto parsed = ParseNumber(unit_->AsString("FACTOR"), '.');
        // Every shown value is divided by the factor: a missing or zero factor is a
        // damaged row, and the unit is left out rather than shown as infinity.
        if (!parsed || *parsed == 0.0)
            return false;
        unitKey = unit_->AsString("ID_UNIT");
        siUnit = unit_->AsString("ID_SI");
        longCaption = unit_->AsString("CAPTION16");
        shortCaption = unit_->AsString("CAPTION8");
        factor = *parsed;
        return true;
    } catch (const TableError&) {
        return false;
    }
}

}  // namespace kdv
