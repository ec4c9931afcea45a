/*
 * Implements the part that every transmission element shares: field creation, copying own values,
 * binding the source arrays and reflecting them phase by phase. CalcSelection seeds the running
 * ratio and efficiency from the predecessor's totals, or 1 without them. It then binds the source
 * and calls the subclass's Transfer, which forms the ratio terms and passes them to TransferLoad.
 * TransferLoad multiplies the totals, clears the outputs and rebuilds them from FSource. Each
 * intermediate value passes through the checked helpers. FSource is reset at every binding, so a
 * failed binding leaves the outputs empty.
 */
#include "input/TypDriveBasis.h"

#include "model/Archive.h"
#include "model/Checked.h"

namespace kdv {

namespace {

const TNumberField* NumberByName(const TKDVComponent& component, const char* id)
{
    // Returns null when the field is absent or is not a number field.
    return dynamic_cast<const TNumberField*>(component.FieldByName(id));
}

// Values go into arrays and fields only when finite; an overflow ends the step
// like a zero divisor does instead of being dropped silently by the setter.
void Append(TDoubleArray& array, double x)
{
    array.Add(CheckedFinite(x));
}

}  // namespace

TBasisDrive::TBasisDrive(const std::string& name, bool rotary, const TDriveOwnIds& own)
    : TKDVComponent(name), FRotary(rotary)
{
    CreateFields(own, false);
}

TBasisDrive::TBasisDrive(TArchive& archive, bool rotary, const TDriveOwnIds& own)
    : TKDVComponent(archive), FRotary(rotary)
{
    CreateFields(own, true);
}

TBasisDrive::~TBasisDrive() = default;

void TBasisDrive::CreateFields(const TDriveOwnIds& own, bool reading)
{
    // Plain and reading construction create the same fields in the same order;
    // when reading, each takes over the stored value of its identifier.
    auto make = [&](auto fresh) {
        using F = typename decltype(fresh)::element_type;
        return reading ? ReplaceField<F>(std::move(fresh)) : static_cast<F*>(AddField(std::move(fresh)));
    };
    // Own positions come first, then the six outputs, then the two totals. CheckEntries reads
    // field indexes 0 to 2 as own positions and depends on this order.
    for (size_t k = 0; k < own.size(); ++k)
        FOwn[k] = make(std::make_unique<TNumberField>(own[k]));
    for (size_t k = 0; k < kRotaryArrayIds.size(); ++k)
        FOut[k] = make(std::make_unique<TDoubleArray>(kRotaryArrayIds[k]));
    FIGes = make(std::make_unique<TNumberField>("iGesDrive"));
    FEtaGes = make(std::make_unique<TNumberField>("etaGesDrive"));
}

TNumberField* TBasisDrive::OwnField(int k) const
{
    // k is range-checked because dialog lines map directly to own positions.
    if (k < 0 || k >= static_cast<int>(FOwn.size()))
        return nullptr;
    return FOwn[static_cast<size_t>(k)];
}

double TBasisDrive::Own(const char* id) const
{
    // Returns the first own field whose ID matches. An identifier the element lacks yields 0,
    // which then acts as a zero ratio, divisor or inertia in Transfer.
    for (const TNumberField* field : FOwn)
        if (field->ID() == id)
            return field->Value();
    return 0.0;
}

std::unique_ptr<TBasisDrive> TBasisDrive::FillCopy(std::unique_ptr<TBasisDrive> copy) const
{
    // Copies value, unit index and assigned flag position by position. copy must be the same class
    // so that its FOwn holds the same identifiers in the same order.
    for (size_t k = 0; k < FOwn.size(); ++k) {
        copy->FOwn[k]->SetValue(FOwn[k]->Value());
        copy->FOwn[k]->SetUnitIndex(FOwn[k]->UnitIndex());
        copy->FOwn[k]->SetAssigned(FOwn[k]->Assigned());
    }
    return copy;
}

bool TBasisDrive::BindSource(TAbstractComponent& root)
{
    // Resetting first means a failed binding keeps no pointers into an earlier source.
    FSource = {};
    const TKDVComponent* source = nullptr;
    // Behind another element, the source's rotary arrays are read. At the front of the chain, the
    // load named by LoadName is read under LoadArrayIds, which are the linear names for linear
    // elements.
    const TPhaseArrayIds* ids = &kRotaryArrayIds;
    if (FPredecessor) {
        source = dynamic_cast<const TKDVComponent*>(FPredecessor);
    } else {
        source = dynamic_cast<const TKDVComponent*>(root.FindByName(LoadName()));
        ids = &LoadArrayIds();
    }
    if (!source)
        return false;
    std::array<const TDoubleArray*, 6> bound{};
    for (size_t k = 0; k < bound.size(); ++k)
        bound[k] = dynamic_cast<const TDoubleArray*>(source->FieldByName((*ids)[k]));
    // The first five arrays are read phase by phase; a source whose arrays are
    // missing or of different lengths holds no usable data.
    for (size_t k = 0; k < 5; ++k)
        if (!bound[k] || bound[k]->Count() != bound[0]->Count())
            return false;
    // Only five arrays are checked; the sixth may be null, and TransferLoad never reads it.
    FSource = bound;
    return true;
}

void TBasisDrive::CalcSelection(TAbstractComponent& root, const TPanelList*)
{
    const auto* predecessor = dynamic_cast<const TKDVComponent*>(FPredecessor);
    // If the predecessor lacks these fields, the totals start at 1, as they do for a first
    // element.
    const TNumberField* iPrev = predecessor ? NumberByName(*predecessor, "iGesDrive") : nullptr;
    const TNumberField* etaPrev = predecessor ? NumberByName(*predecessor, "etaGesDrive") : nullptr;
    FIGes->SetValue(iPrev ? iPrev->Value() : 1.0);
    FEtaGes->SetValue(etaPrev ? etaPrev->Value() : 1.0);
    // The result is ignored. After a failed binding, Transfer still runs, so the totals are still
    // multiplied while the outputs end up empty.
    BindSource(root);
    Transfer();
}

void TBasisDrive::TransferLoad(double eta, double JInLossy, double JOut, double JIn, double i)
{
    // Example: a stage with i = 5 and eta = 0.9 behind one with i = 2 and eta = 0.95 gives iGes =
    // 10 and etaGes = 0.855.
    FIGes->SetValue(CheckedFinite(FIGes->Value() * i));
    FEtaGes->SetValue(CheckedFinite(FEtaGes->Value() * eta));
    for (TDoubleArray* array : FOut)
        array->Clear();
    // A null first source array means no phases.
    const int count = FSource[0] ? FSource[0]->Count() : 0;
    for (int k = 0; k < count; ++k) {
        const double dt = FSource[0]->GetItem(k);
        const double dw = FSource[1]->GetItem(k);
        const double w = FSource[2]->GetItem(k);
        const double J = FSource[3]->GetItem(k);
        const double Mc = FSource[4]->GetItem(k);
        const double dwOut = CheckedFinite(i * dw);
        const double wOut = CheckedFinite(i * w);
        // Example: i = 10, eta = 0.9, JIn = 0.001, JInLossy = 0, JOut = 0.02 and J = 0.18. Then
        // (0.2 / 10 / 10) / 0.9 = 0.00222, plus 0.001 gives 0.00322.
        const double JOutShaft = CheckedFinite(JIn + CheckedDiv(JInLossy + CheckedDiv(CheckedDiv(JOut + J, i), i), eta));
        const double McOut = CheckedDiv(CheckedDiv(Mc, i), eta);
        // Continuing the example: dw = 5, so dwOut = 50, and over dt = 0.1 the acceleration part
        // is 0.00322*50/0.1 = 1.61, to which McOut is added.
        const double MmaxOut = CheckedFinite(CheckedDiv(CheckedFinite(JOutShaft * dwOut), dt) + McOut);
        Append(*FOut[0], dt);
        Append(*FOut[1], dwOut);
        Append(*FOut[2], wOut);
        Append(*FOut[3], JOutShaft);
        Append(*FOut[4], McOut);
        Append(*FOut[5], MmaxOut);
    }
}

std::optional<TEntryProblem> TBasisDrive::CheckEntries() const
{
    for (int k = 0; k < 3; ++k) {
        const TBasicField* field = FieldAt(k);
        // A "NIL" slot or a positive value passes. The first zero or negative value is reported
        // with its index and caption.
        if (!field || field->ID() == "NIL" || GetNumber(k) > 0)
            continue;
        return TEntryProblem{GetName(), field->ID(), k, "msg2", GetFieldCaption(k)};
    }
    return std::nullopt;
}

}  // namespace kdv
