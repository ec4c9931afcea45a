#pragma once
// The base of the mechanical transmission elements between the load and the
// gearhead (gear stage, belt, conveyor, eccentric, lead screw, rope drum, rack).
//
// Every element takes the six per-phase arrays of its source - the element before
// it in the drive list, or the load when it stands first - and offers the same six
// arrays at its own driving shaft, always in rotary quantities (s, rad/s, rad/s,
// kg*m2, N*m, N*m). For each phase, with the element's ratio i (speed of the
// driving shaft / speed of the driven side) and efficiency eta:
//   dt'   = dt
//   dw'   = i * dw                w' = i * w
//   J'    = JIn + (JInLossy + (JOut + J) / i / i) / eta
//   Mc'   = Mc / i / eta
//   Mmax' = J' * dw' / dt' + Mc'
// JIn is the inertia on the driving shaft, JOut what moves with the driven side and
// JInLossy an inertia already reflected to the driving shaft but behind the losses.
// The efficiency divides every phase alike, braking phases included, and the
// acceleration torque is rebuilt at every element from the reflected inertia, so
// each element's own inertias show in every phase with a speed change. The source's
// maximum-load array is therefore never read.
//
// A ratio of zero, an efficiency of zero, a zero divisor inside a ratio term or a
// phase of zero duration ends the calculation with CalcError: the evaluation run
// that called it fails, and no infinity reaches an array.
//
// Field list of every element: its six own positions (the drive dialog's lines 0
// to 5; "NIL" marks an empty one), the six output arrays, "iGesDrive" (product of
// the ratios from the load up to this element) and "etaGesDrive" (product of the
// efficiencies).
#include <array>
#include <memory>
#include <string>

#include "model/TypComponent.h"

namespace kdv {

class TArchive;

/// Identifiers of the six per-phase arrays of a source, in the order duration,
/// speed change, maximum speed, inertia (or mass), constant load, maximum load.
using TPhaseArrayIds = std::array<const char*, 6>;
/// Rotary arrays (loads, elements and the drive component).
inline constexpr TPhaseArrayIds kRotaryArrayIds = {"arrDt", "arrDw", "arrwLmax", "arrJL", "arrMLconst", "arrMLmax"};
/// Linear arrays of the moving load.
inline constexpr TPhaseArrayIds kLinearArrayIds = {"arrDt", "arrDv", "arrvLmax", "arrmL", "arrFLconst", "arrFLmax"};

/// Identifiers of an element's six own positions ("NIL" where it has none).
using TDriveOwnIds = std::array<const char*, 6>;

/// @brief A transmission element: reflects its source's per-phase requirement
/// through its ratio, efficiency and own inertias.
class TBasisDrive : public TKDVComponent {
public:
    ~TBasisDrive() override;

    /// True when the driven side rotates (it may then follow another element).
    bool IsRotary() const { return FRotary; }

    /// Fetches the source and transfers its arrays (see the top of this file).
    void CalcSelection(TAbstractComponent& root, const TPanelList* controls) override;

    /// A new element of the same class and identifier with the values (and units)
    /// of the six own positions; the arrays are not copied.
    virtual std::unique_ptr<TBasisDrive> CreateCopy() const = 0;

    /// Reflects the bound source arrays into the output arrays and multiplies
    /// the totals by i and eta (see the top of this file).
    void TransferLoad(double eta, double JInLossy, double JOut, double JIn, double i);

    /// The element's first three values (the places an element leaves unused are
    /// "NIL") must be positive.
    std::optional<TEntryProblem> CheckEntries() const override;

    /// Own position k (0 to 5); null outside.
    TNumberField* OwnField(int k) const;
    TNumberField& IGesDrive() const { return *FIGes; }
    TNumberField& EtaGesDrive() const { return *FEtaGes; }
    /// Output array k in the order of kRotaryArrayIds.
    TDoubleArray& Output(int k) const { return *FOut[static_cast<size_t>(k)]; }

protected:
    TBasisDrive(const std::string& name, bool rotary, const TDriveOwnIds& own);
    TBasisDrive(TArchive& archive, bool rotary, const TDriveOwnIds& own);

    /// The source arrays used when the element stands first in the chain.
    virtual const char* LoadName() const = 0;
    virtual const TPhaseArrayIds& LoadArrayIds() const = 0;
    /// Evaluates the element's ratio terms from its fields and calls TransferLoad.
    virtual void Transfer() = 0;

    /// Value of the own field with the given identifier (0 when it has none).
    double Own(const char* id) const;
    /// Copies the own values and units of this element into copy.
    std::unique_ptr<TBasisDrive> FillCopy(std::unique_ptr<TBasisDrive> copy) const;

private:
    void CreateFields(const TDriveOwnIds& own, bool reading);
    /// Binds the source arrays; false when the source has no usable data.
    bool BindSource(TAbstractComponent& root);

    bool FRotary;
    std::array<TNumberField*, 6> FOwn{};
    std::array<TDoubleArray*, 6> FOut{};
    TNumberField* FIGes = nullptr;
    TNumberField* FEtaGes = nullptr;
    // The source's arrays, bound at each calculation (not owned).
    std::array<const TDoubleArray*, 6> FSource{};
};

}  // namespace kdv
