#pragma once
// Transmission elements whose driven side rotates: the gear stage and the belt.
// They may stand anywhere in the drive chain; behind another element their source
// is that element, at the front of the chain the rotary load "idLoadRota".
#include "input/TypDriveBasis.h"

namespace kdv {

/// @brief An element whose driven side rotates.
class TRotaDrive : public TBasisDrive {
protected:
    TRotaDrive(const std::string& name, const TDriveOwnIds& own) : TBasisDrive(name, true, own) {}
    TRotaDrive(TArchive& archive, const TDriveOwnIds& own) : TBasisDrive(archive, true, own) {}
    const char* LoadName() const override { return "idLoadRota"; }
    const TPhaseArrayIds& LoadArrayIds() const override { return kRotaryArrayIds; }
};

/// @brief Gear stage: ratio "iGear", "J1" on the driving, "J2" on the driven shaft.
class TGearDrive : public TRotaDrive {
public:
    static constexpr TDriveOwnIds kOwnIds = {"iGear", "etaDrive", "NIL", "J1", "J2", "NIL"};
    TGearDrive();
    explicit TGearDrive(TArchive& archive);
    const char* ClassName() const override { return "TGearDrive"; }
    std::unique_ptr<TBasisDrive> CreateCopy() const override;

protected:
    void Transfer() override;
};

/// @brief Belt drive: pulleys "d1" (driving) and "d2", inertias "J1", "J2", belt
/// mass "mBelt1" (reflected at the driving pulley).
class TBeltDrive : public TRotaDrive {
public:
    static constexpr TDriveOwnIds kOwnIds = {"d1", "d2", "etaDrive", "J1", "J2", "mBelt1"};
    TBeltDrive();
    explicit TBeltDrive(TArchive& archive);
    const char* ClassName() const override { return "TBeltDrive"; }
    std::unique_ptr<TBasisDrive> CreateCopy() const override;

protected:
    void Transfer() override;
};

}  // namespace kdv
