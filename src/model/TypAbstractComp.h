#pragma once
// Units, display formats and the typed fields every component is made of.
//
// A field is created from its identifier alone; its captions (one per language),
// its unit family, the unit it is first shown in, its significant digits and its
// default come from the attribute table (AttributeSource()). Values are held in SI;
// the current unit only changes how a value is shown and how typed text is read:
// SI value = shown value x unit factor.
//
// An identifier that the attribute table lacks gives a field named "NIL" without
// captions, units or format. Every accessor still answers: the caption and the unit
// caption are empty, the unit index is -1, numbers show in the general format.
//
// No infinity or NaN can enter a number field or an array: the setters refuse such
// values (and text that parses to them) and return false, and the archive refuses
// them when reading.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kdv {

class TArchive;

/// One row of the unit table.
struct TUnit {
    std::string FID; ///< "ID_UNIT"
    std::string FSIUnit; ///< "ID_SI": the SI unit of the family
    std::string FCaption8; ///< short caption, the same in every language
    std::string FCaption16; ///< long caption
    double FFactor = 1.0; ///< SI value = shown value * FFactor
    /// Short captions in the order of LanguageList, from the language table's row
    /// "unit." + FID (for example "1/min" beside "rpm"); empty when it has none.
    std::vector<std::string> FCaptions;

    /// The short caption in the current language: what unit selectors and fields show.
    std::string ShortCaption() const;
};

/// Significant digits for display ("SIG"; -1 when empty: general format).
struct TFormat {
    int FDigits = -1;
};

/// The global unit list in the order of the unit table (each entry's key is its
/// FSIUnit). Units are shared with the fields that show them.
extern std::vector<std::shared_ptr<const TUnit>> UnitList;
/// Rebuilds UnitList from the unit table, with each unit's captions in the languages
/// of LanguageList (build that first).
void BuildUnitList();

/// A field's unit choices: the unit table's short caption with the unit (selectors show
/// Unit->ShortCaption(), which follows the current language).
struct TUnitEntry {
    std::string Caption;
    std::shared_ptr<const TUnit> Unit;
};
using TUnitEntries = std::vector<TUnitEntry>;

class TTextField;
class TNumberField;

/// Gives every entry of LanguageList a text field whose caption names the language.
void AttachLanguageFields();
/// The caption field of LanguageList entry i (null when i has none).
TTextField* LanguageField(size_t i);

/// One material of the mass calculator: its caption in the current language and a
/// number field holding its density in SI (kg/m3).
struct TDensityEntry {
    std::string Caption;
    std::unique_ptr<TNumberField> Field;
};
/// Materials sorted by caption (letters compared without case and accents).
extern std::vector<TDensityEntry> DensityList;
/// Rebuilds DensityList from the attributes "rhoZrO" onwards that begin with "rho".
void BuildDensityList();

/// Position of CurrentLanguage in LanguageList; English, else the first language,
/// when CurrentLanguage is none of them.
size_t CaptionLanguageIndex();

/// The base of every field.
class TBasicField {
public:
    explicit TBasicField(const std::string& id);
    virtual ~TBasicField() = default;
    TBasicField(const TBasicField&) = delete;
    TBasicField& operator=(const TBasicField&) = delete;

    virtual bool SetText(const std::string& text) = 0;
    virtual std::string GetText() const = 0;
    virtual std::string GetDisplayText() const = 0;
    virtual std::string ConvertSIText(const std::string& text) const;
    virtual std::string GetExtraText() const;
    /// Reads what follows the class name and identifier (the owner has read those).
    virtual void ReadFrom(TArchive& archive);
    virtual void WriteTo(TArchive& archive) const;
    /// Appends diagnostic lines to a text file.
    virtual void DumpTo(const std::string& fileName) const;
    /// The class name written to project files.
    virtual const char* ClassName() const = 0;

    const std::string& ID() const { return FID; }
    std::string GetCaption() const;
    std::string GetUnitCaption() const;
    int UnitIndex() const { return FUnitIndex; }
    bool SetUnitIndex(int index);
    /// The unit choices (empty when the field has no units).
    const TUnitEntries& Units() const { return FUnits; }
    const std::vector<std::string>& Captions() const { return FCaptions; }
    const std::optional<TFormat>& Format() const { return FFormat; }
    bool AttrFound() const { return FAttrFound; }

    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }
    bool Assigned() const { return FAssigned; }
    void SetAssigned(bool value) { FAssigned = value; }

protected:
    /// The current unit, or null when the field has none.
    const TUnit* CurrentUnit() const;
    /// The current unit's factor; 1 without a unit (and for a factor that is 0 or
    /// not finite, which a broken unit row could hold).
    double UnitFactor() const;
    std::vector<std::string> DumpLines() const;
    static void AppendLines(const std::string& fileName, const std::vector<std::string>& lines);

    bool FVisible = false;
    bool FReadOnly = false;
    bool FAssigned = false;
    std::string FID;
    int FUnitIndex = -1;
    std::vector<std::string> FCaptions;
    std::optional<TFormat> FFormat;
    bool FAttrFound = false;
    TUnitEntries FUnits;
};

/// A text.
class TTextField : public TBasicField {
public:
    explicit TTextField(const std::string& id);
    bool SetText(const std::string& text) override;
    std::string GetText() const override { return FText; }
    std::string GetDisplayText() const override { return FText; }
    void ReadFrom(TArchive& archive) override;
    void WriteTo(TArchive& archive) const override;
    const char* ClassName() const override { return "TTextField"; }

protected:
    std::string FText;
};

/// A yes/no choice. It keeps the inherited text (normally empty); its meaning is
/// the value.
class TBoolField : public TTextField {
public:
    explicit TBoolField(const std::string& id);
    bool Value() const { return FValue; }
    void SetValue(bool value);
    void ReadFrom(TArchive& archive) override;
    void WriteTo(TArchive& archive) const override;
    const char* ClassName() const override { return "TBoolField"; }

private:
    bool FValue = false;
};

/// A physical quantity held in SI.
class TNumberField : public TBasicField {
public:
    explicit TNumberField(const std::string& id);
    /// Reads typed text in the current unit with the user's decimal separator.
    bool SetText(const std::string& text) override;
    /// Edit text in the current unit ("2" for an integral value).
    std::string GetText() const override;
    /// Display text in the current unit with the field's significant digits.
    std::string GetDisplayText() const override;
    std::string ConvertSIText(const std::string& text) const override;
    void ReadFrom(TArchive& archive) override;
    void WriteTo(TArchive& archive) const override;
    void DumpTo(const std::string& fileName) const override;
    const char* ClassName() const override { return "TNumberField"; }

    double Value() const { return FValue; }
    /// Stores x (SI); magnitudes below 1e-12 become exactly 0. Refuses an infinity
    /// or NaN: returns false and changes nothing.
    bool SetValue(double x);

private:
    double FValue = 0.0;
};

/// A growable array of numbers (the per-phase requirement arrays).
class TDoubleArray : public TBasicField {
public:
    static constexpr size_t kInitialCapacity = 18;

    explicit TDoubleArray(const std::string& id);
    bool SetText(const std::string& text) override;
    std::string GetText() const override { return {}; }
    std::string GetDisplayText() const override { return {}; }
    void ReadFrom(TArchive& archive) override;
    void WriteTo(TArchive& archive) const override;
    void DumpTo(const std::string& fileName) const override;
    const char* ClassName() const override { return "TDoubleArray"; }

    int Count() const { return FCount; }
    size_t Capacity() const { return FValues.size(); }
    /// The value at i; outside the array a plain message box reports the fault and
    /// the result is 0.
    double GetItem(int i) const;
    double Sum() const;
    /// -1 when empty, else the first index of the largest magnitude.
    int IndexOfMaxAbs() const;
    /// Appends x (the storage doubles when full). Refuses an infinity or NaN.
    bool Add(double x);
    /// Takes over the values of other; an empty other changes nothing.
    void Assign(const TDoubleArray& other);
    /// Zeroes the values and empties the array; the capacity stays.
    void Clear();

private:
    int FCount = 0;
    std::vector<double> FValues;
};

/// A field of the named class with the given identifier, or null for any other
/// class name ("TNumberField", "TTextField", "TBoolField", "TDoubleArray").
std::unique_ptr<TBasicField> CreateFieldOfClass(const std::string& className, const std::string& id);

} // namespace kdv
