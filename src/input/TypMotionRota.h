#pragma once
// Motion segments of a rotating load.
// Speeds in rad/s, positions in rad, inertia in kg·m², torques in N·m.
// Everything they compute is shared with the other family (input/TypMotion.h).
#include "input/TypMotion.h"

namespace kdv {

/// Identifiers and rules of the rotary family.
const TMotionFamily& TMotionRotationFamily();

/// The base of the rotary segments (rad/s, rad, kg·m², N·m).
class TMotionRotation : public TMotionComponent {
protected:
    explicit TMotionRotation(TMotionKind kind)
        : TMotionComponent(TMotionRotationFamily(), kind)
    {
    }
    TMotionRotation(TMotionKind kind, TArchive& archive)
        : TMotionComponent(TMotionRotationFamily(), kind, archive)
    {
    }
};

/// Constant speed.
class TConstantRotation : public TMotionRotation {
public:
    TConstantRotation()
        : TMotionRotation(TMotionKind::Constant)
    {
    }
    explicit TConstantRotation(TArchive& archive)
        : TMotionRotation(TMotionKind::Constant, archive)
    {
    }
    const char* ClassName() const override { return "TConstantRotation"; }
};

/// Acceleration from start to end speed.
class TAccelerationRotation : public TMotionRotation {
public:
    TAccelerationRotation()
        : TMotionRotation(TMotionKind::Acceleration)
    {
    }
    explicit TAccelerationRotation(TArchive& archive)
        : TMotionRotation(TMotionKind::Acceleration, archive)
    {
    }
    const char* ClassName() const override { return "TAccelerationRotation"; }
};

/// Deceleration from start to end speed (computes like the acceleration).
class TRetardedRotation : public TMotionRotation {
public:
    TRetardedRotation()
        : TMotionRotation(TMotionKind::Retarded)
    {
    }
    explicit TRetardedRotation(TArchive& archive)
        : TMotionRotation(TMotionKind::Retarded, archive)
    {
    }
    const char* ClassName() const override { return "TRetardedRotation"; }
};

/// Trapezoid with its own acceleration, plateau and deceleration times.
class TTrapezoidRotation : public TMotionRotation {
public:
    TTrapezoidRotation()
        : TMotionRotation(TMotionKind::Trapezoid)
    {
    }
    explicit TTrapezoidRotation(TArchive& archive)
        : TMotionRotation(TMotionKind::Trapezoid, archive)
    {
    }
    const char* ClassName() const override { return "TTrapezoidRotation"; }
};

/// Trapezoid in three equal thirds of its time.
class TTrapezoid3Rotation : public TMotionRotation {
public:
    TTrapezoid3Rotation()
        : TMotionRotation(TMotionKind::Trapezoid3)
    {
    }
    explicit TTrapezoid3Rotation(TArchive& archive)
        : TMotionRotation(TMotionKind::Trapezoid3, archive)
    {
    }
    const char* ClassName() const override { return "TTrapezoid3Rotation"; }
};

/// Triangle: two equal halves of its time.
class TTriangleRotation : public TMotionRotation {
public:
    TTriangleRotation()
        : TMotionRotation(TMotionKind::Triangle)
    {
    }
    explicit TTriangleRotation(TArchive& archive)
        : TMotionRotation(TMotionKind::Triangle, archive)
    {
    }
    const char* ClassName() const override { return "TTriangleRotation"; }
};

/// On/off: two speeds that are switched without a ramp.
class TOnOffMotionRotation : public TMotionRotation {
public:
    TOnOffMotionRotation()
        : TMotionRotation(TMotionKind::OnOff)
    {
    }
    explicit TOnOffMotionRotation(TArchive& archive)
        : TMotionRotation(TMotionKind::OnOff, archive)
    {
    }
    const char* ClassName() const override { return "TOnOffMotionRotation"; }
};

} // namespace kdv
