/*
 * Builds the shared unit and density tables from the attribute source and implements the field
 * classes that hold a component's values: text, flag, number and number array. Each field
 * constructor looks its ID up in the attribute source for captions, display digits and a unit
 * family; a field whose ID is not found gets the ID "NIL". Number fields keep their value in SI
 * units and divide or multiply by the current unit's factor whenever text is parsed or shown,
 * using the user's decimal separator. WriteTo writes class name and ID before the flags, while
 * ReadFrom starts at the flags; each subclass adds its own items after its base's, in the same
 * order both ways. A field created before BuildUnitList has filled UnitList gets no units.
 */
#include "model/TypAbstractComp.h"

#include "app/AppInit.h"
#include "app/AppServices.h"
#include "model/Archive.h"
#include "model/AttributeSource.h"
#include "platform/DecimalSeparator.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <fstream>

namespace kdv {

std::vector<std::shared_ptr<const TUnit>> UnitList;
std::vector<TDensityEntry> DensityList;

namespace {

// One text field per code in LanguageList, rebuilt by AttachLanguageFields; LanguageField gives
// nullptr past the end.
std::vector<std::unique_ptr<TTextField>> gLanguageFields;

// A broken source could report rows for ever; no real table comes near this.
constexpr int kMaxRowsWalked = 1000000;

// Below 2^63 a double that equals its truncation is a 64-bit integer.
bool IsIntegral(double v)
{
    return std::fabs(v) < 9223372036854775808.0 && v == std::trunc(v);
}

std::string WithSeparator(std::string text, char separator)
{
    // Every '.' is replaced, so this suits only texts formatted with '.' and no grouping
    // character.
    if (separator != '.')
        std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

std::string PadLeft(const std::string& text, size_t width)
{
    // Right-aligns in `width` columns; a longer text is returned whole, never cut.
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Sort key of a caption: letters without case and without accents (Latin-1 range),
// so that "Édelstahl", "edel" and "Eisen" sort the way a reader expects.
std::u32string CaptionSortKey(const std::string& text)
{
    // Base letters of U+00C0..U+00FF; '\0' keeps the character itself.
    static const char kBase[] = "AAAAAAACEEEEIIII"
                                "DNOOOOO\0OUUUUYT\0"
                                "aaaaaaaceeeeiiii"
                                "dnooooo\0ouuuuyty";
    std::u32string key;
    // Decodes two- and three-byte UTF-8 sequences; four-byte leads, stray continuation bytes and
    // sequences cut off at the end are taken one byte at a time as their own value.
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        char32_t c = lead;
        size_t length = 1;
        if (lead >= 0xC0 && lead < 0xE0 && i + 1 < text.size()) {
            c = ((lead & 0x1Fu) << 6) | (static_cast<std::uint8_t>(text[i + 1]) & 0x3Fu);
            length = 2;
        } else if (lead >= 0xE0 && lead < 0xF0 && i + 2 < text.size()) {
            c = ((lead & 0x0Fu) << 12) | ((static_cast<std::uint8_t>(text[i + 1]) & 0x3Fu) << 6)
                | (static_cast<std::uint8_t>(text[i + 2]) & 0x3Fu);
            length = 3;
        }
        // A zero entry in the table leaves the character as decoded; only ASCII capitals are
        // folded to lower case here.
        if (c >= 0xC0 && c <= 0xFF && kBase[c - 0xC0] != '\0')
            c = static_cast<unsigned char>(kBase[c - 0xC0]);
        if (c >= 'A' && c <= 'Z')
            c = c - 'A' + 'a';
        key += c;
        i += length;
    }
    return key;
}

} // namespace

size_t CaptionLanguageIndex()
{
    // Falls back from the current language to kDefaultLanguage and then to the first language, so
    // a caption list is always indexed somewhere.
    const auto current = std::find(LanguageList.begin(), LanguageList.end(), CurrentLanguage);
    if (current != LanguageList.end())
        return static_cast<size_t>(current - LanguageList.begin());
    const auto english = std::find(LanguageList.begin(), LanguageList.end(), std::string(kDefaultLanguage));
    if (english != LanguageList.end())
        return static_cast<size_t>(english - LanguageList.begin());
    return 0;
}

// ---------------------------------------------------------------- global lists

std::string TUnit::ShortCaption() const
{
    const size_t k = CaptionLanguageIndex();
    // An empty or missing caption for the language falls back to FCaption8.
    return k < FCaptions.size() && !FCaptions[k].empty() ? FCaptions[k] : FCaption8;
}

void BuildUnitList()
{
    // Cleared first, so without an attribute source the list stays empty and fields built
    // afterwards have no units. Fields keep shared pointers to their units, so rebuilding the list
    // does not free units they still use.
    UnitList.clear();
    TAttributeSource* source = AttributeSource();
    if (!source)
        return;
    std::vector<TUnit> units;
    std::string key;
    bool more = source->FirstUnit(key);
    for (int row = 0; more && row < kMaxRowsWalked; ++row) {
        TUnit unit;
        // A row that fails to read is skipped, but the walk still moves on to the next key.
        if (source->ReadUnit(unit.FID, unit.FSIUnit, unit.FCaption16, unit.FCaption8, unit.FFactor))
            units.push_back(std::move(unit));
        more = source->NextUnit(key);
    }
    // The unit table is the same in every language; where a unit is written
    // differently ("1/min", "tr/min", "giri/min" for rpm), the language table says so.
    for (TUnit& unit : units) {
        int tag = 0;
        int digits = -1;
        std::string initialUnit;
        std::string siUnit;
        try {
            // A missing or unreadable "unit.<ID>" attribute, or one that throws, leaves no
            // per-language captions, and ShortCaption then uses FCaption8.
            if (!source->LocateAttribute("unit." + unit.FID)
                || !source->ReadAttribute(unit.FCaptions, tag, digits, initialUnit, siUnit))
                unit.FCaptions.clear();
        } catch (const std::exception&) {
            unit.FCaptions.clear();
        }
        UnitList.push_back(std::make_shared<const TUnit>(std::move(unit)));
    }
}

void AttachLanguageFields()
{
    gLanguageFields.clear();
    for (const std::string& code : LanguageList)
        gLanguageFields.push_back(std::make_unique<TTextField>(code));
}

TTextField* LanguageField(size_t i)
{
    return i < gLanguageFields.size() ? gLanguageFields[i].get() : nullptr;
}

void BuildDensityList()
{
    DensityList.clear();
    TAttributeSource* source = AttributeSource();
    // The walk starts at "rhoZrO"; without that attribute there is no density list at all.
    if (!source || !source->LocateAttribute("rhoZrO"))
        return;
    std::vector<TDensityEntry> entries;
    std::string key = "rhoZrO";
    // Stops at the first key that no longer begins with "rho", at the row limit, or when
    // NextAttribute finds no further row.
    for (int row = 0; row < kMaxRowsWalked && key.rfind("rho", 0) == 0; ++row) {
        // Creating the field locates its own row again, so the walk goes on from it.
        auto field = std::make_unique<TNumberField>(key);
        std::string caption = field->GetCaption();
        entries.push_back({ std::move(caption), std::move(field) });
        if (!source->NextAttribute(key))
            break;
    }
    // Stable sort on the accent- and case-free key; equal keys fall back to the raw caption bytes,
    // so the order does not depend on the attribute order unless captions are identical.
    std::stable_sort(entries.begin(), entries.end(), [](const TDensityEntry& a, const TDensityEntry& b) {
        const std::u32string ka = CaptionSortKey(a.Caption);
        const std::u32string kb = CaptionSortKey(b.Caption);
        return ka != kb ? ka < kb : a.Caption < b.Caption;
    });
    DensityList = std::move(entries);
}

// ---------------------------------------------------------------- TBasicField

TBasicField::TBasicField(const std::string& id)
    : FID(id)
{
    TAttributeSource* source = AttributeSource();
    std::vector<std::string> captions;
    int tag = 0;
    int digits = -1;
    std::string initialUnit;
    std::string siUnit;
    try {
        // FAttrFound needs both a source and a readable attribute, so the subclasses may call
        // AttributeSource() unchecked when it is true; an exception counts as not found.
        FAttrFound = source && source->LocateAttribute(id)
            && source->ReadAttribute(captions, tag, digits, initialUnit, siUnit);
    } catch (const std::exception&) {
        FAttrFound = false;
    }
    if (!FAttrFound) {
        // A field that is not found keeps its other defaults and gets no units, captions or
        // format.
        FID = "NIL";
        return;
    }
    FCaptions = std::move(captions);
    FVisible = true;
    FReadOnly = false;
    FAssigned = false;
    // Default when the initial unit is not in the run: the first unit of the family becomes
    // current.
    FUnitIndex = 0;
    // A family's units stand next to each other; take the run starting at the
    // first unit of the SI key.
    auto unit = siUnit.empty()
        ? UnitList.end()
        : std::find_if(UnitList.begin(), UnitList.end(), [&](const auto& u) { return u->FSIUnit == siUnit; });
    if (unit == UnitList.end()) {
        // No SI key or no unit with that key: -1 means no current unit, and UnitFactor then gives
        // 1.
        FUnitIndex = -1;
    } else {
        // Only the contiguous run is taken; e.g. with three units of the key in a row and the
        // initial unit second, FUnits gets three entries and FUnitIndex becomes 1.
        for (; unit != UnitList.end() && (*unit)->FSIUnit == siUnit; ++unit) {
            FUnits.push_back({ (*unit)->FCaption8, *unit });
            if ((*unit)->FID == initialUnit)
                FUnitIndex = static_cast<int>(FUnits.size()) - 1;
        }
    }
    FFormat = TFormat { digits };
}

std::string TBasicField::ConvertSIText(const std::string&) const
{
    return {};
}

std::string TBasicField::GetExtraText() const
{
    return {};
}

void TBasicField::ReadFrom(TArchive& archive)
{
    // Starts at the visible flag; the class name and ID that WriteTo writes first are not read
    // here.
    FVisible = archive.ReadFlag();
    FReadOnly = archive.ReadFlag();
    FAssigned = archive.ReadFlag();
}

void TBasicField::WriteTo(TArchive& archive) const
{
    archive.WriteText(ClassName());
    archive.WriteText(FID);
    archive.WriteFlag(FVisible);
    archive.WriteFlag(FReadOnly);
    archive.WriteFlag(FAssigned);
}

std::string TBasicField::GetCaption() const
{
    if (FCaptions.empty())
        return {};
    const size_t k = CaptionLanguageIndex();
    // A language index past the caption list uses the first caption.
    return k < FCaptions.size() ? FCaptions[k] : FCaptions.front();
}

std::string TBasicField::GetUnitCaption() const
{
    const TUnit* unit = CurrentUnit();
    return unit ? unit->ShortCaption() : std::string();
}

bool TBasicField::SetUnitIndex(int index)
{
    // A negative index would leave the field without a current unit while it has
    // units; only real positions are taken.
    if (index < 0 || index >= static_cast<int>(FUnits.size()))
        return false;
    FUnitIndex = index;
    return true;
}

const TUnit* TBasicField::CurrentUnit() const
{
    if (FUnitIndex < 0 || FUnitIndex >= static_cast<int>(FUnits.size()))
        return nullptr;
    return FUnits[static_cast<size_t>(FUnitIndex)].Unit.get();
}

double TBasicField::UnitFactor() const
{
    const TUnit* unit = CurrentUnit();
    // A zero or non-finite factor is treated as 1, so the divisions in the text methods stay
    // finite.
    if (!unit || unit->FFactor == 0.0 || !std::isfinite(unit->FFactor))
        return 1.0;
    return unit->FFactor;
}

std::vector<std::string> TBasicField::DumpLines() const
{
    // Shows the first unit of the family, not the current one.
    return { std::string(60, '-'), "ID : " + FID,
        "Unit : " + (FUnits.empty() ? std::string() : FUnits.front().Caption) };
}

void TBasicField::AppendLines(const std::string& fileName, const std::vector<std::string>& lines)
{
    bool needsBreak = false;
    {
        std::ifstream existing(fileName, std::ios::binary | std::ios::ate);
        // Looks at the file's last byte so that appended lines never join a previous line that
        // lacks its newline.
        if (existing && existing.tellg() > 0) {
            existing.seekg(-1, std::ios::end);
            needsBreak = existing.get() != '\n';
        }
    }
    std::ofstream out(fileName, std::ios::binary | std::ios::app);
    if (!out)
        return; // diagnostics only: a file that cannot be written is skipped
    if (needsBreak)
        out << '\n';
    for (const std::string& line : lines)
        out << line << '\n';
}

void TBasicField::DumpTo(const std::string& fileName) const
{
    AppendLines(fileName, DumpLines());
}

// ---------------------------------------------------------------- TTextField

TTextField::TTextField(const std::string& id)
    : TBasicField(id)
{
}

bool TTextField::SetText(const std::string& text)
{
    // Any text is accepted and marks the field as assigned.
    FText = text;
    FAssigned = true;
    return true;
}

void TTextField::ReadFrom(TArchive& archive)
{
    TBasicField::ReadFrom(archive);
    FText = archive.ReadText();
}

void TTextField::WriteTo(TArchive& archive) const
{
    TBasicField::WriteTo(archive);
    archive.WriteText(FText);
}

// ---------------------------------------------------------------- TBoolField

TBoolField::TBoolField(const std::string& id)
    : TTextField(id)
{
    if (!FAttrFound)
        return;
    std::string text;
    try {
        // Only the exact text "TRUE" gives true; another default gives false, and a missing
        // default or an exception leaves FValue as initialised.
        if (AttributeSource()->ReadAttributeDefault(text))
            FValue = text == "TRUE";
    } catch (const std::exception&) {
    }
}

void TBoolField::SetValue(bool value)
{
    FValue = value;
    FAssigned = true;
}

void TBoolField::ReadFrom(TArchive& archive)
{
    TTextField::ReadFrom(archive);
    // Read after the text item, matching WriteTo's order.
    FValue = archive.ReadFlag();
}

void TBoolField::WriteTo(TArchive& archive) const
{
    TTextField::WriteTo(archive);
    archive.WriteFlag(FValue);
}

// ---------------------------------------------------------------- TNumberField

TNumberField::TNumberField(const std::string& id)
    : TBasicField(id)
{
    if (!FAttrFound)
        return;
    std::string text;
    try {
        // The default is given in the initial unit and always with ".".
        if (AttributeSource()->ReadAttributeDefault(text))
            if (const auto value = ParseNumber(text, '.'))
                SetValue(*value * UnitFactor());
    } catch (const std::exception&) {
    }
    // The default went through SetValue, which marks the field assigned; this takes that back so a
    // default does not count as an entered value.
    FAssigned = false;
}

bool TNumberField::SetValue(double x)
{
    if (!std::isfinite(x))
        return false;
    // Values within 1e-12 of zero are stored as exactly 0, e.g. 5e-13 becomes 0; non-finite values
    // are refused and leave the field unchanged.
    FValue = (x >= 1e-12 || x <= -1e-12) ? x : 0.0;
    FAssigned = true;
    return true;
}

bool TNumberField::SetText(const std::string& text)
{
    const auto value = ParseNumber(text, UserDecimalSeparator());
    if (!value)
        return false;
    // Text is in the current unit; e.g. "1,5" with a comma separator and factor 1000 stores 1500.
    return SetValue(*value * UnitFactor());
}

std::string TNumberField::GetText() const
{
    double v = FValue / UnitFactor();
    if (!std::isfinite(v))
        v = FValue; // a tiny factor could overflow; show the SI value rather than "INF"
    if (v == 0.0)
        v = 0.0; // no "-0"
    const char separator = UserDecimalSeparator();
    // Integral values get no decimals: 2000 with factor 1000 shows "2", while 1500 shows the up to
    // 15 significant digits of 1.5.
    if (IsIntegral(v))
        return FormatFixed(v, 0, separator);
    return FormatGeneral(v, 15, separator);
}

std::string TNumberField::GetDisplayText() const
{
    double v = FValue / UnitFactor();
    if (!std::isfinite(v))
        v = FValue;
    if (v == 0.0)
        v = 0.0;
    const char separator = UserDecimalSeparator();
    const int digits = FFormat ? FFormat->FDigits : -1;
    // No format digits: general form with 15 significant digits; 0 and 1 digits mean a fixed
    // number of decimals rather than significant digits.
    if (digits < 0)
        return FormatGeneral(v, 15, separator);
    if (digits == 0)
        return FormatFixed(v, 0, separator);
    if (digits == 1)
        return FormatFixed(v, 1, separator);
    // Reduce to `digits` significant digits; a number that this writes in scientific
    // notation is shown in full fixed notation where the general format allows, and
    // a small one with as many decimals as its digits need.
    std::string text = FormatGeneral(v, digits, '.');
    // Example: with 3 digits, a general text "1.23E-4" is read back as 0.000123, its exponent 4
    // gives 4 + 3 - 1 = 6 decimals, and 0.000123 is shown. Note that the fixed form is made from
    // v, not from the reduced value.
    if (text.find('E') != std::string::npos) {
        const auto reduced = ParseNumber(text, '.');
        // A positive exponent keeps the 15-digit general text of the reduced value.
        text = FormatGeneral(reduced ? *reduced : v, 15, '.');
        const auto negative = text.find("E-");
        if (negative != std::string::npos) {
            const auto exponent = ParseNumber(text.substr(negative + 2, 3), '.');
            const int decimals = exponent ? static_cast<int>(*exponent) + digits - 1 : -1;
            // Beyond 40 decimals the fixed form would be a row of zeros; keep the
            // scientific text there.
            if (decimals >= 0 && decimals <= 40)
                text = FormatFixed(v, decimals, '.');
        }
    }
    return WithSeparator(text, separator);
}

std::string TNumberField::ConvertSIText(const std::string& text) const
{
    const TUnit* unit = CurrentUnit();
    const auto value = ParseNumber(text, UserDecimalSeparator());
    // Without a current unit or a parsable number the result is empty, not a copy of the input.
    if (!unit || !value)
        return {};
    double v = *value / UnitFactor();
    if (!std::isfinite(v))
        return {};
    if (v == 0.0)
        v = 0.0;
    // Two decimals unless the converted value is integral.
    return FormatFixed(v, IsIntegral(v) ? 0 : 2, UserDecimalSeparator());
}

void TNumberField::ReadFrom(TArchive& archive)
{
    TBasicField::ReadFrom(archive);
    // Reads exactly one real after the base flags, matching WriteTo.
    FValue = archive.ReadReal();
}

void TNumberField::WriteTo(TArchive& archive) const
{
    TBasicField::WriteTo(archive);
    archive.WriteReal(FValue);
}

void TNumberField::DumpTo(const std::string& fileName) const
{
    auto lines = DumpLines();
    // Three decimals right-aligned in ten columns, in SI units, not in the current unit.
    lines.push_back("value = " + PadLeft(FormatFixed(FValue, 3, UserDecimalSeparator()), 10));
    AppendLines(fileName, lines);
}

// ---------------------------------------------------------------- TDoubleArray

TDoubleArray::TDoubleArray(const std::string& id)
    : TBasicField(id)
    , FValues(kInitialCapacity, 0.0)
{
}

bool TDoubleArray::SetText(const std::string&)
{
    return true;
}

double TDoubleArray::GetItem(int i) const
{
    // Only indexes below FCount count, even though FValues has room beyond it.
    if (i >= 0 && i < FCount)
        return FValues[static_cast<size_t>(i)];
    // An index out of range reports the fault to the user and yields 0 instead of failing.
    Services().ShowPlainMessage("Internal program error (TDoubleArray.GetItem[" + std::to_string(i) + "])");
    return 0.0;
}

double TDoubleArray::Sum() const
{
    double sum = 0.0;
    for (int i = 0; i < FCount; ++i)
        sum += FValues[static_cast<size_t>(i)];
    return sum;
}

int TDoubleArray::IndexOfMaxAbs() const
{
    // -1 for an empty array; on equal magnitudes the earliest index wins, since only a strictly
    // greater value replaces it.
    int best = -1;
    for (int i = 0; i < FCount; ++i)
        if (best < 0
            || std::fabs(FValues[static_cast<size_t>(i)]) > std::fabs(FValues[static_cast<size_t>(best)]))
            best = i;
    return best;
}

bool TDoubleArray::Add(double x)
{
    // Non-finite values are refused and the count stays as it was.
    if (!std::isfinite(x))
        return false;
    if (static_cast<size_t>(FCount) == FValues.size())
        FValues.resize(std::max(kInitialCapacity, 2 * FValues.size()), 0.0);
    FValues[static_cast<size_t>(FCount++)] = x;
    return true;
}

void TDoubleArray::Assign(const TDoubleArray& other)
{
    // An empty source or self-assignment leaves this array as it was, including its own values and
    // flag.
    if (other.FCount == 0 || &other == this)
        return;
    FValues = other.FValues;
    FCount = other.FCount;
    FAssigned = true;
}

void TDoubleArray::Clear()
{
    // Keeps the capacity; slots are zeroed so values beyond FCount are always 0.
    std::fill(FValues.begin(), FValues.end(), 0.0);
    FCount = 0;
}

void TDoubleArray::ReadFrom(TArchive& archive)
{
    TBasicField::ReadFrom(archive);
    // A negative count turns into a huge size_t below and is refused by the same check.
    const std::int32_t count = archive.ReadCount();
    // Check the length before making room, so a garbled count cannot ask for
    // gigabytes.
    if (archive.Remaining() / 10 < static_cast<size_t>(count))
        throw ArchiveError("project file ends inside an array");
    size_t capacity = kInitialCapacity;
    // The capacity doubles from kInitialCapacity until it covers the count, the same sizes Add
    // would reach.
    while (capacity < static_cast<size_t>(count))
        capacity *= 2;
    std::vector<double> values(capacity, 0.0);
    for (std::int32_t i = 0; i < count; ++i)
        values[static_cast<size_t>(i)] = archive.ReadReal();
    // Replaced only after every value was read, so a read that throws leaves the old values.
    FValues = std::move(values);
    FCount = count;
}

void TDoubleArray::WriteTo(TArchive& archive) const
{
    TBasicField::WriteTo(archive);
    // The count is written before the values; ReadFrom expects exactly this order.
    archive.WriteInteger(FCount);
    for (int i = 0; i < FCount; ++i)
        archive.WriteReal(FValues[static_cast<size_t>(i)]);
}

void TDoubleArray::DumpTo(const std::string& fileName) const
{
    auto lines = DumpLines();
    const char separator = UserDecimalSeparator();
    for (int i = 0; i < FCount; ++i) {
        std::string index = std::to_string(i);
        // Indexes below 10 get a leading zero, e.g. "val[03] = ".
        if (index.size() < 2)
            index = "0" + index;
        lines.push_back("val[" + index
            + "] = " + PadLeft(FormatFixed(FValues[static_cast<size_t>(i)], 3, separator), 10));
    }
    AppendLines(fileName, lines);
}

std::unique_ptr<TBasicField> CreateFieldOfClass(const std::string& className, const std::string& id)
{
    if (className == "TNumberField")
        return std::make_unique<TNumberField>(id);
    if (className == "TTextField")
        return std::make_unique<TTextField>(id);
    if (className == "TBoolField")
        return std::make_unique<TBoolField>(id);
    if (className == "TDoubleArray")
        return std::make_unique<TDoubleArray>(id);
    // An unknown class name gives nullptr; the caller decides what that means for the file.
    return nullptr;
}

} // namespace kdv
