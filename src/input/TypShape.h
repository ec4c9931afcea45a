#pragma once
// The shapes of the mass and inertia calculator: simple bodies of one material,
// each added to or cut away from the body being described, at a distance "TRa"
// of its own axis from the axis of rotation (parallel-axis offset).
//
// Field list of every shape (the calculator dialog's lines, in this order):
// "TRJk" (inertia about the axis of rotation, read-only), "TRmk" (mass, read-only),
// three dimension positions ("NIL" where a shape needs fewer), "TRa", "TRrho"
// (density), "rbtAdd", "rbtSub" (added / cut away), "TRMat" (position of the
// material in DensityList, held as a number).
//
// A shape appended behind another takes that shape as predecessor and, at its next
// recalculation, takes over the predecessor's distance, density and material for
// each of the three that it has not been given yet. Taking a value over marks it as
// given, so this happens once; later changes of the predecessor do not follow.
#include <array>
#include <string>

#include "model/TypComponent.h"

namespace kdv {

class TArchive;

/// Identifiers of a shape's three dimension positions ("NIL" where it has none).
using TShapeDimIds = std::array<const char*, 3>;

/// @brief A body of the mass calculator with its mass and inertia about the axis.
class TShapeComponent : public TKDVComponent {
public:
    /// Field positions shared by every shape.
    enum Position { posJk = 0, posmk = 1, posDim1 = 2, posDim2 = 3, posDim3 = 4, posa = 5, posrho = 6,
                    posAdd = 7, posSub = 8, posMat = 9 };

    /// Recalculates the shape (roots and controls play no part).
    void CalcSelection(TAbstractComponent& root, const TPanelList* controls) override;
    /// Takes over what the predecessor has and this shape lacks, then computes
    /// "TRmk" and "TRJk". Throws CalcError only for entries so large that a result
    /// is no longer a finite number.
    void Recalculate();

    /// Chooses the material whose identifier is "rhoSteel" (else the first one).
    void SetDefaultMaterial();
    /// Chooses material n of DensityList: "TRMat" := n, "TRrho" := its density.
    /// False (nothing changes) when there is no entry n.
    bool SelectMaterial(int n);

    double Mass() const { return Fmk->Value(); }
    double Inertia() const { return FJk->Value(); }
    bool IsAdded() const { return FAdd->Value(); }
    /// Sets the add/cut pair: added = true adds the shape, false cuts it away.
    void SetAdded(bool added);

protected:
    TShapeComponent(const std::string& name, const TShapeDimIds& dims);
    TShapeComponent(TArchive& archive, const TShapeDimIds& dims);

    /// Mass (signed for the hollow cylinder) and inertia about the axis, from the
    /// dimension fields, density rho and distance a.
    struct TMassInertia {
        double m;
        double J;
    };
    virtual TMassInertia Compute(double rho, double a) const = 0;
    /// The value shown as the mass; the hollow cylinder shows its magnitude.
    virtual double ShownMass(double m) const { return m; }
    /// Value of the dimension field with the given identifier (0 when it has none).
    double Dim(const char* id) const;

private:
    void CreateFields(const TShapeDimIds& dims, bool reading);

    TNumberField* FJk = nullptr;
    TNumberField* Fmk = nullptr;
    std::array<TNumberField*, 3> FDims{};
    TNumberField* Fa = nullptr;
    TNumberField* Frho = nullptr;
    TBoolField* FAdd = nullptr;
    TBoolField* FSub = nullptr;
    TNumberField* FMat = nullptr;
};

/// Registers the reading constructors of the ten shapes and of the mass
/// calculator's totals component "TMassCalcComponent".
void RegisterShapeClasses();

}  // namespace kdv
