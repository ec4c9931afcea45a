/*
 * Implements the elements whose driven side moves linearly. Each Transfer turns the element's
 * geometry into a ratio in rad/s per m/s, so TransferLoad converts the moving load's speeds,
 * masses and forces into shaft quantities. A mass that moves with the load goes in as JOut, where
 * division by i squared turns kg into kg*m2. CreateCopy works as it does for the rotary elements.
 */
#include "input/TypDriveTrans.h"

#include <numbers>

#include "model/Checked.h"

namespace kdv {

namespace {
// Used where a lead or pitch is covered by one revolution, 2*pi rad.
constexpr double kPi = std::numbers::pi;
}

// ---------------------------------------------------------------- TEccentricDrive

TEccentricDrive::TEccentricDrive() : TTransDrive("idEccDrive", kOwnIds) {}
TEccentricDrive::TEccentricDrive(TArchive& archive) : TTransDrive(archive, kOwnIds) {}

std::unique_ptr<TBasisDrive> TEccentricDrive::CreateCopy() const
{
    return FillCopy(std::make_unique<TEccentricDrive>());
}

void TEccentricDrive::Transfer()
{
    // Example: e = 0.02 m gives i = 50 rad/s per m/s. Only the load's own mass is reflected, apart
    // from J on the shaft.
    TransferLoad(Own("etaDrive"), 0.0, 0.0, Own("J"), CheckedDiv(1.0, Own("e")));
}

// ---------------------------------------------------------------- TConveyorDrive

TConveyorDrive::TConveyorDrive() : TTransDrive("idConvDrive", kOwnIds) {}
TConveyorDrive::TConveyorDrive(TArchive& archive) : TTransDrive(archive, kOwnIds) {}

std::unique_ptr<TBasisDrive> TConveyorDrive::CreateCopy() const
{
    return FillCopy(std::make_unique<TConveyorDrive>());
}

void TConveyorDrive::Transfer()
{
    const double d1 = Own("d1");
    const double d2 = Own("d2");
    // The load moves at the pulley radius d1/2. Example: d1 = 0.1 gives i = 20.
    const double i = CheckedDiv(2.0, d1);
    // The second pulley turns at d1/d2 times the driving pulley's speed.
    const double JInLossy = CheckedDiv(CheckedFinite(d1 * d1 * Own("J2")), CheckedFinite(d2 * d2));
    TransferLoad(Own("etaDrive"), JInLossy, Own("mBelt2"), Own("J1"), i);
}

// ---------------------------------------------------------------- TSpindleDrive

TSpindleDrive::TSpindleDrive() : TTransDrive("idSpinDrive", kOwnIds) {}
TSpindleDrive::TSpindleDrive(TArchive& archive) : TTransDrive(archive, kOwnIds) {}

std::unique_ptr<TBasisDrive> TSpindleDrive::CreateCopy() const
{
    return FillCopy(std::make_unique<TSpindleDrive>());
}

void TSpindleDrive::Transfer()
{
    // Example: pScrew = 0.005 m gives i = 2*pi/0.005, about 1256.6.
    TransferLoad(Own("etaDrive"), 0.0, 0.0, Own("J"), CheckedDiv(2.0 * kPi, Own("pScrew")));
}

// ---------------------------------------------------------------- TCraneDrive

TCraneDrive::TCraneDrive() : TTransDrive("idCraneDrive", kOwnIds) {}
TCraneDrive::TCraneDrive(TArchive& archive) : TTransDrive(archive, kOwnIds) {}

std::unique_ptr<TBasisDrive> TCraneDrive::CreateCopy() const
{
    return FillCopy(std::make_unique<TCraneDrive>());
}

void TCraneDrive::Transfer()
{
    // The rope leaves the drum at radius d/2. Example: d = 0.4 gives i = 5.
    TransferLoad(Own("etaDrive"), 0.0, 0.0, Own("J"), CheckedDiv(2.0, Own("d")));
}

// ---------------------------------------------------------------- TRackDrive

TRackDrive::TRackDrive() : TTransDrive("idRackDrive", kOwnIds) {}
TRackDrive::TRackDrive(TArchive& archive) : TTransDrive(archive, kOwnIds) {}

std::unique_ptr<TBasisDrive> TRackDrive::CreateCopy() const
{
    return FillCopy(std::make_unique<TRackDrive>());
}

void TRackDrive::Transfer()
{
    // One pinion revolution moves the rack by pRack*z. Example: pRack = 0.01 and z = 20 give 0.2 m
    // and i, about 31.4. The rack mass mStange moves with the load.
    const double i = CheckedDiv(2.0 * kPi, CheckedFinite(Own("pRack") * Own("z")));
    TransferLoad(Own("etaDrive"), 0.0, Own("mStange"), Own("J"), i);
}

}  // namespace kdv
