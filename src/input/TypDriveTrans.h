#pragma once
// Transmission elements whose driven side moves in a straight line: eccentric,
// conveyor belt, lead screw, rope drum and rack and pinion. Their ratio is in rad/s
// per m/s, so they turn the moving load's speeds, masses and forces into rotary
// quantities at their driving shaft. Such an element can only stand first in the
// chain; its source is the moving load "idLoadTrans".
#include "input/TypDriveBasis.h"

namespace kdv {

/// @brief An element whose driven side moves linearly.
class TTransDrive : public TBasisDrive {
protected:
    TTransDrive(const std::string& name, const TDriveOwnIds& own) : TBasisDrive(name, false, own) {}
    TTransDrive(TArchive& archive, const TDriveOwnIds& own) : TBasisDrive(archive, false, own) {}
    const char* LoadName() const override { return "idLoadTrans"; }
    const TPhaseArrayIds& LoadArrayIds() const override { return kLinearArrayIds; }
};

/// @brief Eccentric: eccentricity "e", inertia "J" of the rotating part.
class TEccentricDrive : public TTransDrive {
public:
    static constexpr TDriveOwnIds kOwnIds = {"e", "etaDrive", "NIL", "J", "NIL", "NIL"};
    TEccentricDrive();
    explicit TEccentricDrive(TArchive& archive);
    const char* ClassName() const override { return "TEccentricDrive"; }
    std::unique_ptr<TBasisDrive> CreateCopy() const override;

protected:
    void Transfer() override;
};

/// @brief Conveyor belt: driving pulley "d1" with "J1", second pulley "d2" with
/// "J2", belt mass "mBelt2" (moves with the load).
class TConveyorDrive : public TTransDrive {
public:
    static constexpr TDriveOwnIds kOwnIds = {"d1", "d2", "etaDrive", "J1", "J2", "mBelt2"};
    TConveyorDrive();
    explicit TConveyorDrive(TArchive& archive);
    const char* ClassName() const override { return "TConveyorDrive"; }
    std::unique_ptr<TBasisDrive> CreateCopy() const override;

protected:
    void Transfer() override;
};

/// @brief Lead screw: lead "pScrew" per revolution, inertia "J" of the screw.
class TSpindleDrive : public TTransDrive {
public:
    static constexpr TDriveOwnIds kOwnIds = {"pScrew", "etaDrive", "NIL", "J", "NIL", "NIL"};
    TSpindleDrive();
    explicit TSpindleDrive(TArchive& archive);
    const char* ClassName() const override { return "TSpindleDrive"; }
    std::unique_ptr<TBasisDrive> CreateCopy() const override;

protected:
    void Transfer() override;
};

/// @brief Rope drum (hoist): drum diameter "d", inertia "J" of the drum.
class TCraneDrive : public TTransDrive {
public:
    static constexpr TDriveOwnIds kOwnIds = {"d", "etaDrive", "NIL", "J", "NIL", "NIL"};
    TCraneDrive();
    explicit TCraneDrive(TArchive& archive);
    const char* ClassName() const override { return "TCraneDrive"; }
    std::unique_ptr<TBasisDrive> CreateCopy() const override;

protected:
    void Transfer() override;
};

/// @brief Rack and pinion: tooth pitch "pRack", "z" pinion teeth, pinion inertia
/// "J", rack mass "mStange" (moves with the load).
class TRackDrive : public TTransDrive {
public:
    static constexpr TDriveOwnIds kOwnIds = {"pRack", "z", "etaDrive", "J", "NIL", "mStange"};
    TRackDrive();
    explicit TRackDrive(TArchive& archive);
    const char* ClassName() const override { return "TRackDrive"; }
    std::unique_ptr<TBasisDrive> CreateCopy() const override;

protected:
    void Transfer() override;
};

}  // namespace kdv
