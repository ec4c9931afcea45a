#pragma once
// The component base: a named object with an ordered list of typed fields.
//
// Dialogs address fields by position, so the order in which a class adds its
// fields is part of its design. Reading a component from a project file therefore
// goes in two steps: the base reading constructor rebuilds the field list exactly
// as stored (class, identifier, flags, value); then the concrete class creates its
// fields afresh, in the same order as its plain constructor, and hands each to
// ReplaceField, which moves the stored value into the new field and puts the new
// field where the stored one stood. So:
//   - a stored field the class no longer defines stays in the list as read;
//   - a field the file lacks keeps its default and is put at the position it has
//     in a fresh component (the number of ReplaceField calls before it), clamped to
//     the list's end;
//   - each stored field is taken over once: a later new field with the same
//     identifier takes the next stored one (fields of unknown identifiers are all
//     named "NIL").
// Every value taken over goes through a setter, so such fields count as assigned.
//
// Ownership: a component owns its name field and its fields; the predecessor is a
// plain pointer to a neighbour in a chain and is never freed here.
#include "model/PanelList.h"
#include "model/TypAbstractComp.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kdv {

class TArchive;

/// The root of every model class.
class TAbstractComponent {
public:
    explicit TAbstractComponent(const std::string& name);
    /// Reads the name-field block (the caller has read the class name).
    explicit TAbstractComponent(TArchive& archive);
    virtual ~TAbstractComponent();
    TAbstractComponent(const TAbstractComponent&) = delete;
    TAbstractComponent& operator=(const TAbstractComponent&) = delete;

    // The eight shared operations (the destructor is the first).
    virtual bool IsModified() const;
    virtual TAbstractComponent* FindByName(const std::string& name);
    virtual void CalcSelection(TAbstractComponent& root, const TPanelList* controls) = 0;
    virtual void Prepare();
    virtual void CalcLoadCalc(TAbstractComponent& root, const TPanelList* controls) = 0;
    virtual void CalcCompare(TAbstractComponent& root, const TPanelList* controls) = 0;
    /// Writes the class name and the name field; clears the modified flag.
    virtual void WriteTo(TArchive& archive);

    /// The name written to and recognised in project files.
    virtual const char* ClassName() const = 0;

    std::string GetName() const { return FName->ID(); }
    std::string GetCaption() const { return FName->GetCaption(); }
    TTextField& NameField() { return *FName; }
    const TTextField& NameField() const { return *FName; }
    void SetPredecessor(TAbstractComponent* component) { FPredecessor = component; }
    TAbstractComponent* Predecessor() const { return FPredecessor; }
    void SetModified(bool value) { FModified = value; }

protected:
    std::unique_ptr<TTextField> FName;
    TAbstractComponent* FPredecessor = nullptr;
    bool FModified = false;
};

/// An entry that the component refuses: which field, and the message that says so
/// (the message key, and the text that replaces its "$").
struct TEntryProblem {
    std::string component;   ///< the component's identifier ("idSupply")
    std::string field;       ///< the refused field's identifier ("Vpsmax")
    int position = -1;       ///< its position in the component (the dialog's line)
    std::string messageKey;  ///< "msg2"
    std::string detail;      ///< the field's caption
};

/// The problem as the user reads it: the message in the current language with its
/// "$" replaced by the detail.
std::string EntryProblemText(const TEntryProblem& problem);

/// A component with fields. Concrete classes fill the list in their constructor.
class TKDVComponent : public TAbstractComponent {
public:
    explicit TKDVComponent(const std::string& name);
    /// Reads the detail flag (files after "V1.0") and the stored fields.
    explicit TKDVComponent(TArchive& archive);
    ~TKDVComponent() override;

    void CalcSelection(TAbstractComponent& root, const TPanelList* controls) override;
    void CalcLoadCalc(TAbstractComponent& root, const TPanelList* controls) override;
    void CalcCompare(TAbstractComponent& root, const TPanelList* controls) override;
    void WriteTo(TArchive& archive) override;
    const char* ClassName() const override { return "TKDVComponent"; }

    int FieldCount() const { return static_cast<int>(FFields.size()); }
    TBasicField* FieldAt(int i) const;
    int IndexOfField(const std::string& id) const;
    TBasicField* FieldByName(const std::string& id) const;
    std::string GetFieldCaption(int i) const;
    std::string GetFieldCaptionByName(const std::string& id) const;
    std::string GetFieldText(int i) const;
    std::string GetFieldDisplayText(int i) const;
    double GetNumber(int i) const;
    bool GetBool(int i) const;
    bool SetFieldText(int i, const std::string& text);
    /// False (and nothing changes) for a field that is no number or a value that is
    /// not finite.
    bool SetNumber(int i, double x);
    bool SetBool(int i, bool b);
    bool IsFieldReadOnly(int i) const;
    bool IsFieldVisible(int i) const;
    /// The field's unit choices, or null when it has none or there is no field i.
    const TUnitEntries* GetFieldUnits(int i) const;
    int GetFieldUnitIndex(int i) const;
    /// Takes a freshly created field in place of the stored one with the same
    /// identifier (see the top of this file) and returns it.
    TBasicField* ReplaceField(std::unique_ptr<TBasicField> field);
    template <class F> F* ReplaceField(std::unique_ptr<F> field)
    {
        return static_cast<F*>(ReplaceField(std::unique_ptr<TBasicField>(std::move(field))));
    }

    bool Detail() const { return FDetail; }
    void SetDetail(bool value) { FDetail = value; }

    /// The rule of the component's entries, the one its dialog, the project import
    /// and the evaluation all apply: the first entry it refuses, or nothing.
    virtual std::optional<TEntryProblem> CheckEntries() const { return std::nullopt; }

protected:
    /// The first of the positions (in the order given) that holds a number field
    /// whose value is not greater than 0, as a "msg2" problem; positions without a
    /// number field are passed over.
    std::optional<TEntryProblem> FirstNotPositive(std::initializer_list<int> positions) const;
    /// Appends a field (the plain constructors of concrete classes) and returns it.
    TBasicField* AddField(std::unique_ptr<TBasicField> field);
    template <class F> F* AddField(const std::string& id)
    {
        return static_cast<F*>(AddField(std::make_unique<F>(id)));
    }
    /// The one way concrete classes build their lists: a fresh field appended in the
    /// plain constructor, or the same field handed to ReplaceField in the reading
    /// constructor, so both constructors share one list of field calls.
    template <class F> F* MakeField(const std::string& id, bool reading)
    {
        if (reading)
            return ReplaceField(std::make_unique<F>(id));
        return AddField<F>(id);
    }

    bool FDetail = false;
    std::vector<std::unique_ptr<TBasicField>> FFields;

private:
    // Reading state of ReplaceField: how many fresh fields were handed over, and
    // which fields already came in that way (they are never replaced again).
    int FReplaceCount = 0;
    std::vector<const TBasicField*> FReplaced;
};

/// Captions of the common dialog buttons; never stored in project files.
class TBasisComponent : public TKDVComponent {
public:
    TBasisComponent();
    const char* ClassName() const override { return "TBasisComponent"; }
};

} // namespace kdv
