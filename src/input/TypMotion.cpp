/*
 * Implements the motion segments of both families. Each kind maps its roles (speeds, positions,
 * times, loads) onto an eleven-position field list, and roles it has but does not show live in
 * hidden fields. Recalculate first takes the start speed, start position and untyped load values
 * from a predecessor segment, then derives the remaining profile values for the kind in speed or
 * position mode. The load reads a segment through the per-phase getters (duration, speed change,
 * maximum speed, inertia, constant load), which split it into one to three phases. Reading
 * constructors apply the mode first and then give back the read-only and assigned flags stored
 * with the fields.
 */
#include "input/TypMotion.h"

#include "app/AppServices.h"
#include "input/TypMotionRota.h"
#include "input/TypMotionTrans.h"
#include "model/Archive.h"
#include "model/Checked.h"
#include "model/TypComposite.h"

#include <cmath>

namespace kdv {

namespace {

using R = TMotionRole;
// Marks a layout position without a role; such a position gets an invisible field with the id
// "NIL".
constexpr int kNil = -1;

// A role's slot is its enum value, which indexes FRoles and the family's Ids.
constexpr int Slot(R role)
{
    return static_cast<int>(role);
}

// The eleven list positions of each kind: a role, or kNil for an empty position.
using TLayout = std::array<int, kMotionFieldCount>;

const TLayout& LayoutOf(TMotionKind kind)
{
    // A constant segment shows one speed and one time; End and Max become hidden fields set from
    // Start.
    static const TLayout constant { Slot(R::Start), kNil, kNil, Slot(R::PosStart), Slot(R::PosEnd),
        Slot(R::Time), kNil, kNil, Slot(R::Friction), Slot(R::ConstLoad), Slot(R::Load) };
    static const TLayout ramp { Slot(R::Start), Slot(R::End), kNil, Slot(R::PosStart), Slot(R::PosEnd),
        Slot(R::Time), kNil, kNil, Slot(R::Friction), Slot(R::ConstLoad), Slot(R::Load) };
    // Only the trapezoid shows three separate phase times; its Time role becomes a hidden field.
    static const TLayout trapezoid { Slot(R::Start), Slot(R::End), Slot(R::Max), Slot(R::PosStart),
        Slot(R::PosEnd), Slot(R::Ta), Slot(R::Tb), Slot(R::Tc), Slot(R::Friction), Slot(R::ConstLoad),
        Slot(R::Load) };
    static const TLayout plateau { Slot(R::Start), Slot(R::End), Slot(R::Max), Slot(R::PosStart),
        Slot(R::PosEnd), Slot(R::Time), kNil, kNil, Slot(R::Friction), Slot(R::ConstLoad), Slot(R::Load) };
    // On/off: the "on" speed (plateau role) stands before the "off" speed (end role).
    static const TLayout onOff { Slot(R::Start), Slot(R::Max), Slot(R::End), Slot(R::PosStart),
        Slot(R::PosEnd), Slot(R::Ton), Slot(R::Toff), kNil, Slot(R::Friction), Slot(R::ConstLoad), kNil };
    // The OnOff case and any value outside the enum both get the on/off layout.
    switch (kind) {
    case TMotionKind::Constant:
        return constant;
    case TMotionKind::Acceleration:
    case TMotionKind::Retarded:
        return ramp;
    case TMotionKind::Trapezoid:
        return trapezoid;
    case TMotionKind::Trapezoid3:
    case TMotionKind::Triangle:
        return plateau;
    case TMotionKind::OnOff:
        break;
    }
    return onOff;
}

int PhaseCountOf(TMotionKind kind)
{
    // Trapezoid kinds have accelerate, plateau and decelerate phases; triangle and on/off have
    // two; constant and ramps one.
    switch (kind) {
    case TMotionKind::Trapezoid:
    case TMotionKind::Trapezoid3:
        return 3;
    case TMotionKind::Triangle:
    case TMotionKind::OnOff:
        return 2;
    default:
        return 1;
    }
}

// Whether a kind has a field for the role at all (shown or not).
bool HasRole(TMotionKind kind, R role)
{
    // Ta, Tb and Tc exist only for the trapezoid and Ton and Toff only for on/off, so no hidden
    // field is made for them elsewhere.
    switch (role) {
    case R::Ta:
    case R::Tb:
    case R::Tc:
        return kind == TMotionKind::Trapezoid;
    case R::Ton:
    case R::Toff:
        return kind == TMotionKind::OnOff;
    default:
        return true;
    }
}

// The load fields that follow the predecessor until the user types a value.
constexpr R kFollowingRoles[] = { R::Load, R::Friction, R::ConstLoad };

// Used when reading, to decide which fields take back their stored assigned flag.
bool IsFollowingRole(int slot)
{
    for (R role : kFollowingRoles)
        if (Slot(role) == slot)
            return true;
    return false;
}

} // namespace

const char* MotionKindName(TMotionKind kind)
{
    // The kind's name is also the component name the default constructor gives the segment.
    switch (kind) {
    case TMotionKind::Constant:
        return "idConst";
    case TMotionKind::Acceleration:
        return "idAccl";
    case TMotionKind::Retarded:
        return "idReta";
    case TMotionKind::Trapezoid:
        return "idTrap";
    case TMotionKind::Trapezoid3:
        return "idTrap3";
    case TMotionKind::Triangle:
        return "idTri";
    case TMotionKind::OnOff:
        break;
    }
    return "idOnOff";
}

TMotionComponent::TMotionComponent(const TMotionFamily& family, TMotionKind kind)
    : TKDVComponent(MotionKindName(kind))
    , FFamily(family)
    , FKind(kind)
    , FPhaseCount(PhaseCountOf(kind))
{
    // SetSpeedMode needs the role fields because it sets their read-only flags; a new segment
    // starts in speed mode.
    BuildFields(false);
    SetSpeedMode(true);
}

TMotionComponent::TMotionComponent(const TMotionFamily& family, TMotionKind kind, TArchive& archive)
    : TKDVComponent(archive)
    , FFamily(family)
    , FKind(kind)
    , FPhaseCount(PhaseCountOf(kind))
{
    // The mode flag follows the base component's data, the same order WriteTo writes it in.
    FSpeedMode = archive.ReadFlag();
    // Snapshots id, read-only and assigned flag of the fields present at this point so BuildFields
    // can give them back.
    for (const auto& field : FFields)
        FStored.push_back({ field->ID(), field->ReadOnly(), field->Assigned() });
    BuildFields(true);
    FStored.clear();
    // Not computed since loading.
    FValid = false;
    // The plateau speed of these kinds is neither shown nor stored: it follows from
    // the stored speeds.
    switch (FKind) {
    case TMotionKind::Constant:
        // Example: a stored constant segment at 10 gets Max and End of 10 again.
        RoleField(R::Max)->SetValue(Value(R::Start));
        RoleField(R::End)->SetValue(Value(R::Start));
        break;
    case TMotionKind::Acceleration:
    case TMotionKind::Retarded:
        // Example: a ramp from -5 to 3 gets Max -5 in the unsigned form and 3 in the signed one.
        RoleField(R::Max)->SetValue(RampPeak(Value(R::Start), Value(R::End)));
        break;
    default:
        break;
    }
}

TMotionComponent::~TMotionComponent() = default;

const char* TMotionComponent::IdOf(TMotionRole role) const
{
    // On/off reuses the End, Max, Friction and ConstLoad slots under its own ids: off speed, on
    // speed, on load and off load.
    if (FKind == TMotionKind::OnOff) {
        switch (role) {
        case R::End:
            return FFamily.OffSpeed;
        case R::Max:
            return FFamily.OnSpeed;
        case R::Friction:
            return FFamily.OnLoad;
        case R::ConstLoad:
            return FFamily.OffLoad;
        default:
            break;
        }
    }
    return FFamily.Ids[static_cast<size_t>(role)];
}

void TMotionComponent::BuildFields(bool reading)
{
    const TLayout& layout = LayoutOf(FKind);
    // Records which roles have a visible field; the others get hidden fields below.
    bool shown[kMotionRoleCount] = {};
    // With the mode known, the read-only flags follow from the rules below; a file
    // also holds the flags as they were when the segment was appended next to its
    // predecessor, and those win for the fields it holds.
    std::vector<std::pair<TNumberField*, const TStoredFlags*>> restored;
    for (int slot : layout) {
        // Empty positions share the id "NIL"; taking the first unused entry hands each one its own
        // stored entry in order.
        const std::string id = slot == kNil ? "NIL" : IdOf(static_cast<R>(slot));
        const TStoredFlags* stored = nullptr;
        if (reading) {
            for (auto& candidate : FStored)
                if (!candidate.Taken && candidate.Id == id) {
                    candidate.Taken = true;
                    stored = &candidate;
                    break;
                }
        }
        // An empty position still gets a field, kept invisible, so each layout position occupies
        // one list position.
        auto* field = MakeField<TNumberField>(id, reading);
        if (slot == kNil) {
            field->SetVisible(false);
            continue;
        }
        shown[slot] = true;
        FRoles[static_cast<size_t>(slot)] = field;
        if (stored) {
            restored.emplace_back(field, stored);
            // Only the following roles take back their assigned flag, which decides whether
            // TakeOverFromPredecessor overwrites them.
            if (IsFollowingRole(slot))
                field->SetAssigned(stored->Assigned);
        }
    }
    for (int slot = 0; slot < kMotionRoleCount; ++slot) {
        const auto role = static_cast<R>(slot);
        if (shown[slot] || !HasRole(FKind, role))
            continue;
        // Hidden fields are owned through FHidden and not made with MakeField, which is why the
        // reading constructor recomputes the constant and ramp plateau speed.
        FHidden.push_back(std::make_unique<TNumberField>(IdOf(role)));
        FRoles[static_cast<size_t>(slot)] = FHidden.back().get();
    }
    if (reading) {
        // The mode sets default read-only flags first; the stored flags then overwrite them for
        // the fields found in the file.
        SetSpeedMode(FSpeedMode);
        for (const auto& [field, stored] : restored)
            field->SetReadOnly(stored->ReadOnly);
    }
}

double TMotionComponent::Value(TMotionRole role) const
{
    const TNumberField* field = RoleField(role);
    // A role without a field reads as 0.
    return field ? field->Value() : 0.0;
}

int TMotionComponent::PositionOf(TMotionRole role) const
{
    const TNumberField* field = RoleField(role);
    // Searches the visible field list, so a hidden or missing role gives -1.
    for (int i = 0; field && i < FieldCount(); ++i)
        if (FieldAt(i) == field)
            return i;
    return -1;
}

void TMotionComponent::CalcSelection(TAbstractComponent&, const TPanelList*)
{
    Recalculate();
}

void TMotionComponent::WriteTo(TArchive& archive)
{
    TKDVComponent::WriteTo(archive);
    archive.WriteFlag(FSpeedMode);
}

bool TMotionComponent::SetSpeedMode(bool speedMode)
{
    FSpeedMode = speedMode;
    const bool linked = FPredecessor != nullptr;
    // Start speed is locked when linked, since it takes the predecessor's end speed, and in
    // position mode.
    RoleField(R::Start)->SetReadOnly(linked || !speedMode);
    RoleField(R::End)->SetReadOnly(!speedMode);
    RoleField(R::Max)->SetReadOnly(!speedMode);
    // Start position is locked when linked, since it takes the predecessor's end position.
    RoleField(R::PosStart)->SetReadOnly(linked);
    // A constant segment's end position always follows from its speed and time.
    RoleField(R::PosEnd)->SetReadOnly(speedMode || FKind == TMotionKind::Constant);
    return FSpeedMode;
}

void TMotionComponent::Recalculate()
{
    // Validity starts from a non-negative total time; the trapezoid and on/off steps replace it
    // with checks of their own phase times.
    FValid = Value(R::Time) >= 0;
    // FPredecessor may be any component; only a motion segment passes values on.
    if (const auto* predecessor = dynamic_cast<const TMotionComponent*>(FPredecessor))
        TakeOverFromPredecessor(*predecessor);
    try {
        // Put checks each value before writing, so a failure part-way leaves the earlier writes in
        // place.
        RunProfileStep();
    } catch (const CalcError&) {
        // Abandoned: what was written stays, the rest keeps its previous values.
    }
}

void TMotionComponent::TakeOverFromPredecessor(const TMotionComponent& predecessor)
{
    // Example: after a ramp ending at speed 20 and position 3, this segment starts at speed 20 and
    // position 3.
    RoleField(R::Start)->SetValue(predecessor.Value(R::End));
    RoleField(R::PosStart)->SetValue(predecessor.Value(R::PosEnd));
    for (R role : kFollowingRoles) {
        TNumberField* field = RoleField(role);
        // A typed value stays; an untyped one is copied and its assigned flag cleared again, so it
        // keeps following the predecessor.
        if (field->Assigned())
            continue;
        field->SetValue(predecessor.Value(role));
        field->SetAssigned(false);
    }
}

void TMotionComponent::Put(TMotionRole role, double value)
{
    // A value CheckedFinite rejects is not written and ends the profile step.
    RoleField(role)->SetValue(CheckedFinite(value));
}

double TMotionComponent::RampPeak(double start, double end) const
{
    // The signed form picks the larger value; the other picks the larger magnitude, start on a
    // tie.
    if (FFamily.SignedRampPeak)
        return start >= end ? start : end;
    return std::abs(start) >= std::abs(end) ? start : end;
}

void TMotionComponent::RunProfileStep()
{
    const double s = Value(R::Start);
    const double e = Value(R::End);
    const double m = Value(R::Max);
    const double a0 = Value(R::PosStart);
    const double a1 = Value(R::PosEnd);
    const double t = Value(R::Time);
    switch (FKind) {
    case TMotionKind::Constant:
        Put(R::End, s);
        Put(R::Max, s);
        // Example: speed 2 for 5 s from position 1 ends at 11.
        Put(R::PosEnd, s * t + a0);
        break;
    case TMotionKind::Acceleration:
    case TMotionKind::Retarded:
        // Ramp distance is the mean speed times time: from 0 to 4 over 3 s starting at 0 gives 6.
        Put(R::PosEnd, (e + s) * t / 2 + a0);
        Put(R::Max, RampPeak(s, e));
        break;
    case TMotionKind::Trapezoid: {
        const double ta = Value(R::Ta);
        const double tb = Value(R::Tb);
        const double tc = Value(R::Tc);
        FValid = ta >= 0 && tb >= 0 && tc >= 0;
        if (FSpeedMode) {
            // Ramp, cruise and ramp areas: s=0, m=2, e=0, ta=1, tb=3, tc=1 from 0 gives 1+6+1 = 8.
            Put(R::PosEnd, (m + s) * ta / 2 + a0 + m * tb + (e + m) * tc / 2);
        } else {
            // Position mode starts from rest and ends at rest.
            Put(R::End, 0.0);
            // Inverse of the formula above with s=e=0: moving 8 with ta=1, tb=3, tc=1 gives
            // 8/(1+3) = 2; a zero denominator leaves Max unchanged.
            Put(R::Max, CheckedDiv(a1 - a0, (tc + ta) / 2 + tb));
        }
        break;
    }
    case TMotionKind::Trapezoid3:
        if (FSpeedMode) {
            // The time is split in thirds: (s+m)/2·t/3 + m·t/3 + (m+e)/2·t/3 = (4m+s+e)·t/6.
            Put(R::PosEnd, (4 * m + s + e) * t / 6 + a0);
        } else {
            Put(R::End, 0.0);
            // Inverse with s=e=0: distance 6 in t=3 gives Max 3, and 4·3·3/6 = 6 checks it.
            Put(R::Max, CheckedDiv((a1 - a0) * 3 / 2, t));
        }
        break;
    case TMotionKind::Triangle:
        if (FSpeedMode) {
            // Two halves of t: (s+m)/2·t/2 + (m+e)/2·t/2.
            Put(R::PosEnd, (2 * m + s + e) * t / 4 + a0);
        } else {
            Put(R::End, 0.0);
            // Inverse with s=e=0: distance 4 in t=2 gives Max 4.
            Put(R::Max, CheckedDiv((a1 - a0) * 2, t));
        }
        break;
    case TMotionKind::OnOff: {
        const double ton = Value(R::Ton);
        const double toff = Value(R::Toff);
        FValid = ton >= 0 && toff >= 0;
        // Runs at the on speed for ton, then at the off speed for toff, with no ramp.
        Put(R::PosEnd, m * ton + a0 + e * toff);
        break;
    }
    }
}

double TMotionComponent::GetPhaseDuration(int i)
{
    switch (FKind) {
    case TMotionKind::Trapezoid:
        // Trapezoid phases use their own times; an index past 2 falls back to the total time.
        if (i >= 0 && i <= 2)
            return Value(i == 0 ? R::Ta : i == 1 ? R::Tb : R::Tc);
        return Value(R::Time);
    case TMotionKind::OnOff:
        // In families with this flag the sign check, and its message, runs here as well as in the
        // speed-change query.
        if (FFamily.OnOffDurationChecksSigns)
            CheckSpeedSigns(i);
        if (i == 0 || i == 1)
            return Value(i == 0 ? R::Ton : R::Toff);
        return Value(R::Time);
    default:
        // Other kinds split the total time evenly: a 6 s triangle gives two 3 s phases.
        return Value(R::Time) / FPhaseCount;
    }
}

double TMotionComponent::GetPhaseSpeedChange(int i)
{
    // Every speed-change query runs the sign check first; the shown check only reports a message
    // and returns nothing.
    CheckSpeedSigns(i);
    const double s = Value(R::Start);
    const double e = Value(R::End);
    const double m = Value(R::Max);
    switch (FKind) {
    case TMotionKind::Acceleration:
    case TMotionKind::Retarded:
        return i == 0 ? e - s : 0.0;
    case TMotionKind::Trapezoid:
    case TMotionKind::Trapezoid3:
        // Example: trapezoid 0 to 2 to 1 gives +2 in phase 0, 0 on the plateau and -1 in phase 2.
        return i == 0 ? m - s : i == 2 ? e - m : 0.0;
    case TMotionKind::Triangle:
        return i == 0 ? m - s : i == 1 ? e - m : 0.0;
    default: // constant speed; on/off jumps without a ramp
        return 0.0;
    }
}

double TMotionComponent::GetPhaseMaxSpeed(int i)
{
    // On/off's second phase runs at the off speed; every other phase reports the plateau speed.
    if (FKind == TMotionKind::OnOff && i == 1)
        return Value(R::End);
    return Value(R::Max);
}

double TMotionComponent::GetLoadInertia()
{
    // An on/off segment jumps between its speeds: no acceleration torque arises.
    return FKind == TMotionKind::OnOff ? 0.0 : Value(R::Load);
}

double TMotionComponent::GetPhaseConstLoad(int i)
{
    // On/off takes the on load in phase 0 and the off load in phase 1, without a friction sign.
    if (FKind == TMotionKind::OnOff)
        return i == 0 ? Value(R::Friction) : i == 1 ? Value(R::ConstLoad) : 0.0;
    const double w = GetPhaseMaxSpeed(i);
    // At standstill without a speed change only the constant load is left; this call runs the sign
    // check once more.
    if (w == 0 && GetPhaseSpeedChange(i) == 0)
        return Value(R::ConstLoad);
    // Friction acts against the direction of motion.
    const double sign = w >= 0 ? 1.0 : -1.0;
    // Example: friction 2 and constant load 5 give 7 at a positive or zero speed, 3 at a negative
    // one.
    return Value(R::Friction) * sign + Value(R::ConstLoad);
}

void TMotionComponent::CheckSpeedSigns(int i)
{
    const double w = GetPhaseMaxSpeed(i);
    const double s = Value(R::Start);
    const double e = Value(R::End);
    // A phase speed whose sign differs from the start or end speed fails; a zero on either side
    // never fails.
    const bool fails = (w > 0 && s < 0) || (w < 0 && s > 0) || (w > 0 && e < 0) || (w < 0 && e > 0);
    if (!fails)
        return;
    // The message names the end, start and plateau speed captions, separated by slashes.
    const std::string detail = RoleField(R::End)->GetCaption() + "/" + RoleField(R::Start)->GetCaption() + "/"
        + RoleField(R::Max)->GetCaption();
    Services().ShowMessage(MessageKind::Error, "msg8", detail);
}

void RegisterMotionClasses()
{
    // Registers the seven kinds of each family under their class names, rotary first.
    RegisterComponentClass<TConstantRotation>("TConstantRotation");
    RegisterComponentClass<TAccelerationRotation>("TAccelerationRotation");
    RegisterComponentClass<TRetardedRotation>("TRetardedRotation");
    RegisterComponentClass<TTrapezoidRotation>("TTrapezoidRotation");
    RegisterComponentClass<TTrapezoid3Rotation>("TTrapezoid3Rotation");
    RegisterComponentClass<TTriangleRotation>("TTriangleRotation");
    RegisterComponentClass<TOnOffMotionRotation>("TOnOffMotionRotation");
    RegisterComponentClass<TConstantTranslation>("TConstantTranslation");
    RegisterComponentClass<TAccelerationTranslation>("TAccelerationTranslation");
    RegisterComponentClass<TRetardedTranslation>("TRetardedTranslation");
    RegisterComponentClass<TTrapezoidTranslation>("TTrapezoidTranslation");
    RegisterComponentClass<TTrapezoid3Translation>("TTrapezoid3Translation");
    RegisterComponentClass<TTriangleTranslation>("TTriangleTranslation");
    RegisterComponentClass<TOnOffMotionTranslation>("TOnOffMotionTranslation");
}

} // namespace kdv
