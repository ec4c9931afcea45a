/*
 * Implements the gear stage and the belt drive. Each Transfer reads the element's own values by
 * identifier, forms the ratio and inertia terms and passes them to TransferLoad. CreateCopy builds
 * a fresh instance of the same class and fills in its own values through FillCopy.
 */
#include "input/TypDriveRota.h"

#include "model/Checked.h"

namespace kdv {

// ---------------------------------------------------------------- TGearDrive

TGearDrive::TGearDrive() : TRotaDrive("idGearDrive", kOwnIds) {}
TGearDrive::TGearDrive(TArchive& archive) : TRotaDrive(archive, kOwnIds) {}

std::unique_ptr<TBasisDrive> TGearDrive::CreateCopy() const
{
    return FillCopy(std::make_unique<TGearDrive>());
}

void TGearDrive::Transfer()
{
    // The ratio is given directly, there is no lossy inertia, J2 is reflected through i squared
    // and J1 counts on the driving shaft.
    TransferLoad(Own("etaDrive"), 0.0, Own("J2"), Own("J1"), Own("iGear"));
}

// ---------------------------------------------------------------- TBeltDrive

TBeltDrive::TBeltDrive() : TRotaDrive("idBeltDrive", kOwnIds) {}
TBeltDrive::TBeltDrive(TArchive& archive) : TRotaDrive(archive, kOwnIds) {}

std::unique_ptr<TBasisDrive> TBeltDrive::CreateCopy() const
{
    return FillCopy(std::make_unique<TBeltDrive>());
}

void TBeltDrive::Transfer()
{
    const double d1 = Own("d1");
    // Example: d1 = 0.05 and d2 = 0.2 give i = 4.
    const double i = CheckedDiv(Own("d2"), d1);
    // The belt runs at the driving pulley's circumference: its mass counts there.
    const double JInLossy = CheckedFinite(Own("mBelt1") * d1 * d1 / 4.0);
    TransferLoad(Own("etaDrive"), JInLossy, Own("J2"), Own("J1"), i);
}

}  // namespace kdv
