// libFuzzer target: typed text in a number field, in every unit family of the bundled
// unit table. The input picks a family, a unit, the user's decimal separator and the
// field's significant digits; the rest is the typed text. Whatever the text, SetText
// either refuses it (and keeps the value) or stores a finite value; the edit text and
// the display text of that value, in every unit of the family, read back as the same
// number (the display text within its rounding).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "model/AttributeSource.h"
#include "model/TypAbstractComp.h"
#include "platform/DataPacketTable.h"
#include "platform/DecimalSeparator.h"
#include "platform/NumberText.h"

#ifndef KDV_FUZZ_DATA_DIR
#error "KDV_FUZZ_DATA_DIR must name the bundled catalog folder (fuzz/build.sh sets it)"
#endif

namespace {

using kdv::fuzz::Check;

/// The bundled unit table and one made-up attribute, "xFuzz", whose family and digits
/// the current input chooses.
class UnitTableSource : public kdv::TAttributeSource {
public:
    std::string family;
    int digits = -1;

    explicit UnitTableSource(const std::string& unitFile) : units_(unitFile) { units_.Open(); }

    bool LocateAttribute(const std::string& key) override { return key == "xFuzz"; }
    bool ReadAttribute(std::vector<std::string>& captions, int& tag, int& sig, std::string& initialUnit,
        std::string& siUnit) override
    {
        captions.assign(1, "Fuzz");
        tag = 0;
        sig = digits;
        initialUnit = family;
        siUnit = family;
        return true;
    }
    bool NextAttribute(std::string&) override { return false; }
    bool ReadAttributeDefault(std::string& text) override
    {
        text = "1.5";
        return true;
    }
    bool FirstUnit(std::string& key) override
    {
        units_.First();
        return Key(key);
    }
    bool NextUnit(std::string& key) override
    {
        units_.Next();
        return Key(key);
    }
    bool ReadUnit(std::string& unitKey, std::string& siUnit, std::string& longCaption, std::string& shortCaption,
        double& factor) override
    {
        const auto parsed = kdv::ParseNumber(units_.AsString("FACTOR"), '.');
        if (!parsed || *parsed == 0.0)
            return false;
        unitKey = units_.AsString("ID_UNIT");
        siUnit = units_.AsString("ID_SI");
        longCaption = units_.AsString("CAPTION16");
        shortCaption = units_.AsString("CAPTION8");
        factor = *parsed;
        return true;
    }

private:
    bool Key(std::string& key)
    {
        if (units_.Eof())
            return false;
        key = units_.AsString("ID_UNIT");
        return true;
    }

    kdv::TDataPacketTable units_;
};

UnitTableSource* source = nullptr;
std::vector<std::string> families;

/// The text read as a number with the user's separator; aborts when it is none.
double ReadBack(const std::string& text, char separator, const char* what)
{
    const auto value = kdv::ParseNumber(text, separator);
    if (!value) {
        std::fprintf(stderr, "%s \"%s\" does not read back with '%c'\n", what, text.c_str(), separator);
        std::abort();
    }
    return *value;
}

bool Near(double a, double b, double relative, double absolute)
{
    return std::fabs(a - b) <= absolute + relative * std::max(std::fabs(a), std::fabs(b));
}

/// The edit and display texts of the field in its current unit read back as its value.
void CheckTexts(const kdv::TNumberField& field, char separator, int digits)
{
    const auto& unit = field.Units()[static_cast<size_t>(field.UnitIndex())].Unit;
    const double factor = unit->FFactor;
    double shown = field.Value() / factor;
    if (!std::isfinite(shown))
        shown = field.Value();  // the field falls back to SI for a value no unit can show
    const double edit = ReadBack(field.GetText(), separator, "edit text");
    if (!Near(edit, shown, 1e-14, 0)) {
        std::fprintf(stderr, "edit text \"%s\" reads %.17g, value %.17g\n", field.GetText().c_str(), edit, shown);
        std::abort();
    }
    const std::string display = field.GetDisplayText();
    const double read = ReadBack(display, separator, "display text");
    // Rounding to d significant digits moves a value by at most half a unit in the
    // d-th digit; fixed forms with 0 or 1 decimals by half of their last decimal.
    double relative = 1e-14, absolute = 0;
    if (digits == 0)
        absolute = 0.5;
    else if (digits == 1)
        absolute = 0.05;
    else if (digits > 1)  // more than 15 digits are never shown: a double holds no more for sure
        relative = std::pow(10.0, 1 - std::min(digits, 15)) * 0.5 * (1 + 1e-9);
    if (!Near(read, shown, relative + 1e-15, absolute * (1 + 1e-9))) {
        std::fprintf(stderr, "display text \"%s\" (digits %d) reads %.17g, value %.17g\n", display.c_str(), digits,
            read, shown);
        std::abort();
    }
    (void)field.ConvertSIText(field.GetText());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    source = new UnitTableSource(std::string(KDV_FUZZ_DATA_DIR) + "/Unit.xml");
    kdv::SetAttributeSource(source);
    kdv::BuildUnitList();
    for (const auto& unit : kdv::UnitList)
        if (std::find(families.begin(), families.end(), unit->FSIUnit) == families.end())
            families.push_back(unit->FSIUnit);
    if (families.empty()) {
        std::fprintf(stderr, "no units in the bundled unit table\n");
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    source->family = families[data[0] % families.size()];
    source->digits = data[3] % 20 - 1;  // -1 (general format) to 18 (more than a double holds)
    const char separator = (data[2] & 1) ? ',' : '.';
    kdv::SetUserDecimalSeparator(separator);
    const std::string text(reinterpret_cast<const char*>(data + 4), size - 4);

    kdv::TNumberField field("xFuzz");
    Check(field.AttrFound() && !field.Units().empty(), "every family has units");
    const int units = static_cast<int>(field.Units().size());
    Check(field.SetUnitIndex(data[1] % units), "every unit of the family can be chosen");
    const double before = field.Value();
    if (!field.SetText(text)) {
        Check(field.Value() == before && !field.Assigned(), "refused text changes nothing");
        return 0;
    }
    Check(std::isfinite(field.Value()), "a stored value is finite");
    Check(field.Assigned(), "typed text assigns the field");
    for (int u = 0; u < units; ++u) {
        Check(field.SetUnitIndex(u), "every unit of the family can be chosen");
        CheckTexts(field, separator, source->digits);
    }
    return 0;
}
