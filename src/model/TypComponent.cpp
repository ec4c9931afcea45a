/*
 * Implements the component base: the name field, the ordered field list and the position-based
 * accessors that dialogs use. The archive constructors rebuild the name and the stored fields in
 * file order. Concrete classes then hand fresh fields to ReplaceField, whose FReplaceCount and
 * FReplaced state pairs each fresh field with one stored field of the same identifier. Accessors
 * take a position and answer a neutral value (empty text, 0, false, true for read-only, null) when
 * there is no field there or it is of another kind. WriteTo emits the class name, the name block,
 * the detail flag, the count and each field, in the order the reading constructors consume them.
 */
#include "model/TypComponent.h"

#include "app/AppUtils.h"
#include "model/Archive.h"

#include <algorithm>

namespace kdv {

// ---------------------------------------------------------------- TAbstractComponent

TAbstractComponent::TAbstractComponent(const std::string& name)
    : FName(std::make_unique<TTextField>(name))
{
}

TAbstractComponent::TAbstractComponent(TArchive& archive)
{
    // The name-field block always starts with its class name; anything else means
    // the reader is no longer where the layout puts the items.
    if (archive.ReadText() != "TTextField")
        throw ArchiveError("component name block expected");
    const std::string id = archive.ReadText();
    FName = std::make_unique<TTextField>(id);
    FName->ReadFrom(archive);
}

TAbstractComponent::~TAbstractComponent() = default;

bool TAbstractComponent::IsModified() const
{
    return FModified;
}

TAbstractComponent* TAbstractComponent::FindByName(const std::string& name)
{
    return GetName() == name ? this : nullptr;
}

void TAbstractComponent::Prepare() { }

// The class name is written first because the owner reads it before choosing which reading
// constructor to run.
void TAbstractComponent::WriteTo(TArchive& archive)
{
    archive.WriteText(ClassName());
    FName->WriteTo(archive);
    FModified = false;
}

// ---------------------------------------------------------------- TKDVComponent

TKDVComponent::TKDVComponent(const std::string& name)
    : TAbstractComponent(name)
{
}

TKDVComponent::TKDVComponent(TArchive& archive)
    : TAbstractComponent(archive)
{
    // Older files carry no detail flag, so FDetail keeps false for them; WriteTo always writes the
    // flag.
    if (FileVersion > "V1.0")
        FDetail = archive.ReadFlag();
    const std::int32_t count = archive.ReadCount();
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string className = archive.ReadText();
        // CreateFieldOfClass gives null for any other class name, so checking here keeps the
        // ReadFrom below from running on a null field.
        if (className != "TNumberField" && className != "TTextField" && className != "TBoolField"
            && className != "TDoubleArray")
            throw ArchiveError("unknown field class \"" + className + "\" in project file");
        const std::string id = archive.ReadText();
        auto field = CreateFieldOfClass(className, id);
        field->ReadFrom(archive);
        FFields.push_back(std::move(field));
    }
}

TKDVComponent::~TKDVComponent() = default;

void TKDVComponent::CalcSelection(TAbstractComponent&, const TPanelList*) { }
void TKDVComponent::CalcLoadCalc(TAbstractComponent&, const TPanelList*) { }
void TKDVComponent::CalcCompare(TAbstractComponent&, const TPanelList*) { }

void TKDVComponent::WriteTo(TArchive& archive)
{
    TAbstractComponent::WriteTo(archive);
    archive.WriteFlag(FDetail);
    // The count written here is what the reading constructor reads back with ReadCount before the
    // field blocks.
    archive.WriteInteger(static_cast<std::int32_t>(FFields.size()));
    for (const auto& field : FFields)
        field->WriteTo(archive);
}

TBasicField* TKDVComponent::FieldAt(int i) const
{
    // A failed IndexOfField lookup gives -1, so FieldByName and the other by-name accessors return
    // null or neutral values through this check.
    if (i < 0 || i >= FieldCount())
        return nullptr;
    return FFields[static_cast<size_t>(i)].get();
}

int TKDVComponent::IndexOfField(const std::string& id) const
{
    for (size_t i = 0; i < FFields.size(); ++i)
        if (FFields[i]->ID() == id)
            return static_cast<int>(i);
    return -1;
}

TBasicField* TKDVComponent::FieldByName(const std::string& id) const
{
    return FieldAt(IndexOfField(id));
}

std::string TKDVComponent::GetFieldCaption(int i) const
{
    const TBasicField* field = FieldAt(i);
    return field ? field->GetCaption() : std::string();
}

std::string TKDVComponent::GetFieldCaptionByName(const std::string& id) const
{
    return GetFieldCaption(IndexOfField(id));
}

std::string TKDVComponent::GetFieldText(int i) const
{
    const TBasicField* field = FieldAt(i);
    return field ? field->GetText() : std::string();
}

std::string TKDVComponent::GetFieldDisplayText(int i) const
{
    const TBasicField* field = FieldAt(i);
    return field ? field->GetDisplayText() : std::string();
}

double TKDVComponent::GetNumber(int i) const
{
    const auto* field = dynamic_cast<const TNumberField*>(FieldAt(i));
    return field ? field->Value() : 0.0;
}

bool TKDVComponent::GetBool(int i) const
{
    const auto* field = dynamic_cast<const TBoolField*>(FieldAt(i));
    return field ? field->Value() : false;
}

bool TKDVComponent::SetFieldText(int i, const std::string& text)
{
    TBasicField* field = FieldAt(i);
    if (!field)
        return false;
    const bool accepted = field->SetText(text);
    // The component counts as modified even when the field refused the text.
    FModified = true;
    return accepted;
}

bool TKDVComponent::SetNumber(int i, double x)
{
    auto* field = dynamic_cast<TNumberField*>(FieldAt(i));
    // A refused value leaves both the field and the modified flag unchanged.
    if (!field || !field->SetValue(x))
        return false;
    FModified = true;
    return true;
}

bool TKDVComponent::SetBool(int i, bool b)
{
    auto* field = dynamic_cast<TBoolField*>(FieldAt(i));
    if (!field)
        return false;
    field->SetValue(b);
    FModified = true;
    return true;
}

bool TKDVComponent::IsFieldReadOnly(int i) const
{
    const TBasicField* field = FieldAt(i);
    return field ? field->ReadOnly() : true;
}

bool TKDVComponent::IsFieldVisible(int i) const
{
    const TBasicField* field = FieldAt(i);
    return field ? field->Visible() : false;
}

const TUnitEntries* TKDVComponent::GetFieldUnits(int i) const
{
    const TBasicField* field = FieldAt(i);
    if (!field || field->Units().empty())
        return nullptr;
    return &field->Units();
}

int TKDVComponent::GetFieldUnitIndex(int i) const
{
    const TBasicField* field = FieldAt(i);
    // A missing field answers 0 here, while a field without units answers -1 through UnitIndex.
    return field ? field->UnitIndex() : 0;
}

namespace {

// Moves the stored value into the fresh field through its setters. Fields of
// different kinds (the file and the class disagree on a field's type) take nothing:
// the fresh field keeps its default.
void TakeOverValue(const TBasicField& stored, TBasicField& fresh)
{
    // TBoolField derives from TTextField, so the number and flag cases must be tested before the
    // plain text case, or a flag would be copied as text.
    if (const auto* number = dynamic_cast<const TNumberField*>(&stored)) {
        if (auto* target = dynamic_cast<TNumberField*>(&fresh))
            target->SetValue(number->Value());
    } else if (const auto* flag = dynamic_cast<const TBoolField*>(&stored)) {
        if (auto* target = dynamic_cast<TBoolField*>(&fresh))
            target->SetValue(flag->Value());
    } else if (const auto* text = dynamic_cast<const TTextField*>(&stored)) {
        if (auto* target = dynamic_cast<TTextField*>(&fresh); target && !dynamic_cast<TBoolField*>(&fresh))
            target->SetText(text->GetText());
    } else if (const auto* array = dynamic_cast<const TDoubleArray*>(&stored)) {
        if (auto* target = dynamic_cast<TDoubleArray*>(&fresh))
            target->Assign(*array);
    }
}

} // namespace

TBasicField* TKDVComponent::ReplaceField(std::unique_ptr<TBasicField> field)
{
    if (!field)
        return nullptr;
    // Counts the fields handed in so far; the third call (value 2) places a field the file lacks
    // at position 2.
    const size_t freshPosition = static_cast<size_t>(FReplaceCount++);
    TBasicField* fresh = field.get();
    // Picks the first stored field with the same identifier that has not yet been paired. Fresh
    // fields are also in FReplaced, so a field inserted earlier is never matched again.
    const auto stored = std::find_if(FFields.begin(), FFields.end(), [&](const auto& candidate) {
        return candidate->ID() == fresh->ID()
            && std::find(FReplaced.begin(), FReplaced.end(), candidate.get()) == FReplaced.end();
    });
    if (stored == FFields.end()) {
        // The file lacks this field: it keeps its default where a fresh component has it.
        const size_t position = std::min(freshPosition, FFields.size());
        FFields.insert(FFields.begin() + static_cast<std::ptrdiff_t>(position), std::move(field));
    } else {
        // The value is copied before the assignment below, because that assignment destroys the
        // stored field.
        TakeOverValue(**stored, *fresh);
        *stored = std::move(field); // frees the stored field
    }
    // Recording the fresh field makes a later field with the same identifier pair with the next
    // stored one.
    FReplaced.push_back(fresh);
    return fresh;
}

TBasicField* TKDVComponent::AddField(std::unique_ptr<TBasicField> field)
{
    if (!field)
        return nullptr;
    FFields.push_back(std::move(field));
    return FFields.back().get();
}

// ---------------------------------------------------------------- TBasisComponent

TBasisComponent::TBasisComponent()
    : TKDVComponent("idBasis")
{
    // Adds the buttons in this order, so they take positions 0 to 4.
    for (const char* id : { "cmdOK", "cmdCancel", "cmdHelp", "cmdDetail", "cmdNormal" })
        AddField<TTextField>(id);
}

std::string EntryProblemText(const TEntryProblem& problem)
{
    // A temporary field built from the message key looks up the message's caption in the attribute
    // table.
    std::string text = TTextField(problem.messageKey).GetCaption();
    // Without a caption the key itself is shown: key "msg2" with detail "Density" gives "msg2:
    // Density".
    if (text.empty() || text == problem.messageKey)
        text = problem.messageKey + ": $";
    return ReplaceAll(text, "$", problem.detail);
}

std::optional<TEntryProblem> TKDVComponent::FirstNotPositive(std::initializer_list<int> positions) const
{
    for (const int i : positions) {
        const auto* number = dynamic_cast<const TNumberField*>(FieldAt(i));
        // Only number fields count. Example: positions {3, 5} holding 2.0 and 0 give a problem for
        // position 5.
        if (!number || number->Value() > 0)
            continue;
        return TEntryProblem{GetName(), number->ID(), i, "msg2", GetFieldCaption(i)};
    }
    return std::nullopt;
}

} // namespace kdv
