#pragma once
// Motion segments: one piece of a load's cycle (constant speed, acceleration,
// deceleration, trapezoid with free phase times, trapezoid in thirds, triangle,
// on/off). A segment holds its inputs, computes what follows from them and splits
// itself into one to three phases that the load reads as (duration, speed change,
// maximum speed, inertia, constant load).
//
// Two families share all of this: rotary segments (rad/s, rad, kg·m², N·m) and
// linear segments (m/s, m, kg, N). They differ only in their field identifiers and
// in two rules, kept as data in TMotionFamily so that the shared code reads the
// same for both:
//   - the plateau speed of an acceleration/deceleration segment: the rotary family
//     takes the end speed of the larger magnitude, the linear one the larger value
//     by signed comparison (the start speed on a tie in both);
//   - the linear on/off segment checks the speed signs already when its phase
//     durations are asked for.
//
// Field roles. The shared code addresses a segment's fields by role (start speed,
// end speed, plateau speed, ...). An on/off segment has no end and plateau speed
// nor friction and constant load of its own: its "off" speed plays the end speed,
// its "on" speed the plateau speed, and its two torques (forces) the friction and
// constant-load roles. That is also how a segment following an on/off segment
// takes over its predecessor's values.
//
// Field list. Every kind shows exactly eleven positions, in the order the profile
// editor shows them and the project file stores them; "NIL" (invisible) fills the
// positions a kind does not use. Fields a kind computes with but does not show
// (the plateau speed of a constant segment, the total time of a trapezoid, the
// inertia of an on/off segment, ...) exist all the same, outside the list, and are
// not stored.
//
// Following the predecessor. The load fields (inertia or mass, friction, constant
// load) of a segment that has a predecessor copy the predecessor's values at every
// recalculation as long as the user has not typed a value into them: the copy
// clears the field's assigned flag again, so only a typed value stops the
// following. Reading a project file keeps the stored assigned flags of these three
// fields, so a segment that followed before saving still follows after loading.
//
// Recalculation failures. A zero divisor in a position-mode formula (or a result
// out of the number range) abandons the rest of the profile's own step without a
// message; fields not yet written keep their values, so no infinity reaches a
// field.
#include "model/TypComponent.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace kdv {

class TArchive;

/// The seven profile kinds, in the order the profile editor lists them.
enum class TMotionKind { Constant, Acceleration, Retarded, Trapezoid, Trapezoid3, Triangle, OnOff };

/// The identifier of a kind (its name field; the same in both families).
const char* MotionKindName(TMotionKind kind);

/// The fields a segment computes with, by what they mean.
enum class TMotionRole {
    Start, ///< speed at the start ("wLstart")
    End, ///< speed at the end ("wLend"; on/off: "wLoff")
    Max, ///< plateau speed ("wLmax"; on/off: "wLon")
    PosStart, ///< position at the start ("aLstart")
    PosEnd, ///< position at the end ("aLend")
    Time, ///< duration of the segment ("t")
    Ta, ///< trapezoid: acceleration time
    Tb, ///< trapezoid: plateau time
    Tc, ///< trapezoid: deceleration time
    Ton, ///< on/off: time on
    Toff, ///< on/off: time off
    Load, ///< inertia or mass ("JL")
    Friction, ///< friction torque or force ("MR"; on/off: "MRon")
    ConstLoad, ///< constant load ("Mfest"; on/off: "MRoff")
};
inline constexpr int kMotionRoleCount = 14;

/// Number of positions in every segment's field list.
inline constexpr int kMotionFieldCount = 11;
/// A motion list holds at most this many segments.
inline constexpr int kMaxMotionSegments = 6;

/// Identifiers and rules of one family (rotary or linear).
struct TMotionFamily {
    /// Identifier of each role for the six kinds other than on/off.
    std::array<const char*, kMotionRoleCount> Ids;
    /// The on/off kind's identifiers of the end, plateau, friction and constant-load roles.
    const char* OffSpeed;
    const char* OnSpeed;
    const char* OnLoad;
    const char* OffLoad;
    /// Plateau speed of a ramp: larger value by sign (true) or by magnitude (false).
    bool SignedRampPeak;
    /// The on/off segment checks the speed signs when its durations are asked for.
    bool OnOffDurationChecksSigns;
};

/// The base of every segment.
class TMotionComponent : public TKDVComponent {
public:
    ~TMotionComponent() override;

    /// The recalculation (root and controls are not used).
    void CalcSelection(TAbstractComponent& root, const TPanelList* controls) override;
    /// Writes the component and then the speed/position mode.
    void WriteTo(TArchive& archive) override;

    /// Duration of phase i (s).
    virtual double GetPhaseDuration(int i);
    /// Sets speed mode (true) or position mode (false) and the read-only flags that
    /// follow from it and from the predecessor link; returns the new mode.
    virtual bool SetSpeedMode(bool speedMode);
    /// Speed change over phase i; checks the speed signs first.
    virtual double GetPhaseSpeedChange(int i);
    /// Maximum speed of phase i.
    virtual double GetPhaseMaxSpeed(int i);
    /// Inertia (rotary) or mass (linear) of the load during the segment.
    virtual double GetLoadInertia();
    /// Constant load of phase i (torque or force), with the friction's sign.
    virtual double GetPhaseConstLoad(int i);

    /// Recomputes what follows from the inputs (see the top of this file).
    void Recalculate();
    /// Reports inconsistent signs of start and end speed against the maximum speed
    /// of phase i through the error message "msg8"; changes nothing.
    void CheckSpeedSigns(int i);

    bool IsValid() const { return FValid; }
    int GetPhaseCount() const { return FPhaseCount; }
    bool SpeedMode() const { return FSpeedMode; }
    TMotionKind Kind() const { return FKind; }
    const TMotionFamily& Family() const { return FFamily; }

    /// The field of a role, or null when the kind has no such field (the trapezoid
    /// times outside a trapezoid, the on/off times outside an on/off segment).
    TNumberField* RoleField(TMotionRole role) const { return FRoles[static_cast<size_t>(role)]; }
    /// The value of a role's field (0 when the kind has none).
    double Value(TMotionRole role) const;
    /// The list position of a role's field, or -1 when the kind does not show it.
    int PositionOf(TMotionRole role) const;

protected:
    TMotionComponent(const TMotionFamily& family, TMotionKind kind);
    TMotionComponent(const TMotionFamily& family, TMotionKind kind, TArchive& archive);

private:
    struct TStoredFlags {
        std::string Id;
        bool ReadOnly;
        bool Assigned;
        bool Taken = false;
    };

    void BuildFields(bool reading);
    void RunProfileStep();
    void TakeOverFromPredecessor(const TMotionComponent& predecessor);
    void Put(TMotionRole role, double value);
    double RampPeak(double start, double end) const;
    const char* IdOf(TMotionRole role) const;

    const TMotionFamily& FFamily;
    TMotionKind FKind;
    bool FValid = true;
    bool FSpeedMode = true;
    int FPhaseCount = 1;
    std::array<TNumberField*, kMotionRoleCount> FRoles {};
    /// Fields the kind computes with but does not show or store.
    std::vector<std::unique_ptr<TNumberField>> FHidden;
    /// Flags of the fields as a project file held them (reading only).
    std::vector<TStoredFlags> FStored;
};

/// Registers the reading constructors of all fourteen segment classes.
void RegisterMotionClasses();

} // namespace kdv
