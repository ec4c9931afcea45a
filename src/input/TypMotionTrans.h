#pragma once
// Motion segments of a load that moves in a straight line.
// Speeds in m/s, positions in m, mass in kg, forces in N.
// Everything they compute is shared with the other family (input/TypMotion.h).
#include "input/TypMotion.h"

namespace kdv {

/// Identifiers and rules of the linear family.
const TMotionFamily& TMotionTranslationFamily();

/// The base of the linear segments (m/s, m, kg, N).
class TMotionTranslation : public TMotionComponent {
protected:
    explicit TMotionTranslation(TMotionKind kind)
        : TMotionComponent(TMotionTranslationFamily(), kind)
    {
    }
    TMotionTranslation(TMotionKind kind, TArchive& archive)
        : TMotionComponent(TMotionTranslationFamily(), kind, archive)
    {
    }
};

/// Constant speed.
class TConstantTranslation : public TMotionTranslation {
public:
    TConstantTranslation()
        : TMotionTranslation(TMotionKind::Constant)
    {
    }
    explicit TConstantTranslation(TArchive& archive)
        : TMotionTranslation(TMotionKind::Constant, archive)
    {
    }
    const char* ClassName() const override { return "TConstantTranslation"; }
};

/// Acceleration from start to end speed.
class TAccelerationTranslation : public TMotionTranslation {
public:
    TAccelerationTranslation()
        : TMotionTranslation(TMotionKind::Acceleration)
    {
    }
    explicit TAccelerationTranslation(TArchive& archive)
        : TMotionTranslation(TMotionKind::Acceleration, archive)
    {
    }
    const char* ClassName() const override { return "TAccelerationTranslation"; }
};

/// Deceleration from start to end speed (computes like the acceleration).
class TRetardedTranslation : public TMotionTranslation {
public:
    TRetardedTranslation()
        : TMotionTranslation(TMotionKind::Retarded)
    {
    }
    explicit TRetardedTranslation(TArchive& archive)
        : TMotionTranslation(TMotionKind::Retarded, archive)
    {
    }
    const char* ClassName() const override { return "TRetardedTranslation"; }
};

/// Trapezoid with its own acceleration, plateau and deceleration times.
class TTrapezoidTranslation : public TMotionTranslation {
public:
    TTrapezoidTranslation()
        : TMotionTranslation(TMotionKind::Trapezoid)
    {
    }
    explicit TTrapezoidTranslation(TArchive& archive)
        : TMotionTranslation(TMotionKind::Trapezoid, archive)
    {
    }
    const char* ClassName() const override { return "TTrapezoidTranslation"; }
};

/// Trapezoid in three equal thirds of its time.
class TTrapezoid3Translation : public TMotionTranslation {
public:
    TTrapezoid3Translation()
        : TMotionTranslation(TMotionKind::Trapezoid3)
    {
    }
    explicit TTrapezoid3Translation(TArchive& archive)
        : TMotionTranslation(TMotionKind::Trapezoid3, archive)
    {
    }
    const char* ClassName() const override { return "TTrapezoid3Translation"; }
};

/// Triangle: two equal halves of its time.
class TTriangleTranslation : public TMotionTranslation {
public:
    TTriangleTranslation()
        : TMotionTranslation(TMotionKind::Triangle)
    {
    }
    explicit TTriangleTranslation(TArchive& archive)
        : TMotionTranslation(TMotionKind::Triangle, archive)
    {
    }
    const char* ClassName() const override { return "TTriangleTranslation"; }
};

/// On/off: two speeds that are switched without a ramp.
class TOnOffMotionTranslation : public TMotionTranslation {
public:
    TOnOffMotionTranslation()
        : TMotionTranslation(TMotionKind::OnOff)
    {
    }
    explicit TOnOffMotionTranslation(TArchive& archive)
        : TMotionTranslation(TMotionKind::OnOff, archive)
    {
    }
    const char* ClassName() const override { return "TOnOffMotionTranslation"; }
};

} // namespace kdv
