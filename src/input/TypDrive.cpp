/*
 * Runs the transmission chain and turns its result into the per-phase arrays and summary values at
 * the drive shaft. CalcCompare calls CalcLoadCalc, which calls CalcSelection, which calls
 * CalcDrive, so all three evaluation steps do the same work. CalcDrive computes the chain's
 * members in list order and copies the last member's arrays, or the rotary load's arrays when the
 * chain is empty. The free functions keep the chain's shape: AppendDrive applies CanAppendDrive
 * and links the new element to the current last member, and RelinkDriveList resets every
 * predecessor after the list changes.
 */
#include "input/TypDrive.h"

#include <cmath>

#include "input/TypDriveRota.h"
#include "input/TypDriveTrans.h"
#include "model/Checked.h"

namespace kdv {

TDriveComponent::TDriveComponent() : TKDVComponent("idDrive")
{
    CreateFields(false);
}

TDriveComponent::TDriveComponent(TArchive& archive) : TKDVComponent(archive)
{
    CreateFields(true);
}

void TDriveComponent::CreateFields(bool reading)
{
    // Reading construction goes through ReplaceField and plain construction through AddField; both
    // create the fields in the same order, so both constructors give the same layout.
    auto make = [&](auto fresh) {
        using F = typename decltype(fresh)::element_type;
        return reading ? ReplaceField<F>(std::move(fresh)) : static_cast<F*>(AddField(std::move(fresh)));
    };
    for (size_t k = 0; k < kRotaryArrayIds.size(); ++k)
        FArrays[k] = make(std::make_unique<TDoubleArray>(kRotaryArrayIds[k]));
    FwLmax = make(std::make_unique<TNumberField>("wLmax"));
    FMLrms = make(std::make_unique<TNumberField>("MLrms"));
    FMLmax = make(std::make_unique<TNumberField>("MLmax"));
    FtLmax = make(std::make_unique<TNumberField>("tLmax"));
    FiGes = make(std::make_unique<TNumberField>("iGesDrive"));
    FetaGes = make(std::make_unique<TNumberField>("etaGesDrive"));
}

void TDriveComponent::CalcSelection(TAbstractComponent& root, const TPanelList* controls)
{
    CalcDrive(root, controls);
}

void TDriveComponent::CalcLoadCalc(TAbstractComponent& root, const TPanelList* controls)
{
    CalcSelection(root, controls);
}

void TDriveComponent::CalcCompare(TAbstractComponent& root, const TPanelList* controls)
{
    CalcLoadCalc(root, controls);
}

bool TDriveComponent::CalcDrive(TAbstractComponent& root, const TPanelList* controls)
{
    // The totals are reset to 1 first. An empty chain, or a last member that is not a TBasisDrive,
    // therefore reports a ratio and efficiency of 1.
    FiGes->SetValue(1.0);
    FetaGes->SetValue(1.0);
    const TKDVComponent* source = nullptr;
    if (!FDriveList || FDriveList->MemberCount() == 0) {
        // A moving load without a transmission has no shaft to drive: not used.
        source = dynamic_cast<const TKDVComponent*>(root.FindByName("idLoadRota"));
    } else {
        // Members run front to back because each one binds its predecessor's output arrays during
        // its own CalcSelection. In any other order an element would reflect its predecessor's
        // results from the previous run.
        for (int k = 0; k < FDriveList->MemberCount(); ++k)
            FDriveList->MemberAt(k)->CalcSelection(root, controls);
        // A last member that is not a TBasisDrive gives a null source, and the function returns
        // false below.
        const auto* last = dynamic_cast<const TBasisDrive*>(FDriveList->LastMember());
        if (last) {
            FiGes->SetValue(last->IGesDrive().Value());
            FetaGes->SetValue(last->EtaGesDrive().Value());
        }
        source = last;
    }
    if (!source)
        return false;

    std::array<const TDoubleArray*, 6> in{};
    for (size_t k = 0; k < in.size(); ++k)
        in[k] = dynamic_cast<const TDoubleArray*>(source->FieldByName(kRotaryArrayIds[k]));
    // An empty duration array means there are no phases; returning here leaves the previous arrays
    // and summary unchanged.
    if (!in[0] || in[0]->Count() == 0)
        return false;
    // Arrays of unequal length cannot describe one cycle: treat them as no data
    // rather than read past an end.
    for (const TDoubleArray* array : in)
        if (!array || array->Count() != in[0]->Count())
            return false;

    for (size_t k = 0; k < in.size(); ++k) {
        FArrays[k]->Clear();
        FArrays[k]->Assign(*in[k]);
    }
    const TDoubleArray& dt = *FArrays[0];
    const TDoubleArray& Mmax = *FArrays[5];
    // Example: dt = {1, 3} and Mmax = {2, -4} give sum = 4*1 + 16*3 = 52 and dt.Sum() = 4, so
    // MLrms = sqrt(13), about 3.61.
    double sum = 0.0;
    for (int k = 0; k < dt.Count(); ++k)
        sum += Mmax.GetItem(k) * Mmax.GetItem(k) * dt.GetItem(k);
    FMLrms->SetValue(CheckedSqrt(CheckedDiv(CheckedFinite(sum), dt.Sum())));
    // The same example gives peak = 1, so MLmax = -4 with its sign kept and tLmax = dt[1] = 3.
    const int peak = Mmax.IndexOfMaxAbs();
    FMLmax->SetValue(Mmax.GetItem(peak));
    FtLmax->SetValue(dt.GetItem(peak));
    // Array 2 holds the per-phase maximum speed; it is searched on its own, so wLmax may come from
    // a different phase than MLmax.
    FwLmax->SetValue(FArrays[2]->GetItem(FArrays[2]->IndexOfMaxAbs()));
    return true;
}

bool TDriveComponent::IsRotaryLoad() const
{
    // With no chain, the rotary load drives the shaft directly.
    if (!FDriveList || FDriveList->MemberCount() == 0)
        return true;
    const auto* first = dynamic_cast<const TBasisDrive*>(FDriveList->MemberAt(0));
    // A first member that is not a TBasisDrive also counts as rotary.
    return !first || first->IsRotary();
}

void TDriveComponent::SetDriveList(TKDVContainer* list)
{
    FDriveList = list;
    if (list)
        RelinkDriveList(*list);
}

bool CanAppendDrive(const TKDVContainer& list, bool rotary)
{
    // Example: an empty chain accepts a linear element. After that, only rotary elements pass, and
    // a fourth element is refused because three is the limit.
    return list.MemberCount() < kMaxDriveElements && (list.MemberCount() == 0 || rotary);
}

TBasisDrive* AppendDrive(TKDVContainer& list, std::unique_ptr<TBasisDrive> element)
{
    if (!element || !CanAppendDrive(list, element->IsRotary()))
        return nullptr;
    // The raw pointer is taken before the move empties element. The predecessor is set before
    // AddMember, while LastMember is still the former last member.
    TBasisDrive* added = element.get();
    added->SetPredecessor(list.LastMember());
    list.AddMember(std::move(element));
    return added;
}

void RelinkDriveList(TKDVContainer& list)
{
    // The first member gets a null predecessor, so it binds the load instead of another element.
    TAbstractComponent* previous = nullptr;
    for (int k = 0; k < list.MemberCount(); ++k) {
        TAbstractComponent* element = list.MemberAt(k);
        element->SetPredecessor(previous);
        previous = element;
    }
}

void RegisterDriveClasses()
{
    // Each registered name equals the string that the class's ClassName() returns.
    RegisterComponentClass<TDriveComponent>("TDriveComponent");
    RegisterComponentClass<TGearDrive>("TGearDrive");
    RegisterComponentClass<TBeltDrive>("TBeltDrive");
    RegisterComponentClass<TConveyorDrive>("TConveyorDrive");
    RegisterComponentClass<TEccentricDrive>("TEccentricDrive");
    RegisterComponentClass<TSpindleDrive>("TSpindleDrive");
    RegisterComponentClass<TCraneDrive>("TCraneDrive");
    RegisterComponentClass<TRackDrive>("TRackDrive");
}

}  // namespace kdv
