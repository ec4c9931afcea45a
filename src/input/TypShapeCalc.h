#pragma once
// The ten shapes of the mass calculator and their mass and inertia formulas
// (dimensions in m, density rho in kg/m3, distance a of the shape's axis from the
// axis of rotation in m; each inertia includes the parallel-axis term m * a^2).
#include "input/TypShape.h"

namespace kdv {

/// @brief Hollow cylinder about its own axis: length "TRl", outer diameter "TRd",
/// inner "TRdi". An inner diameter beyond the outer one gives a negative body: the
/// shown mass is its magnitude, the inertia keeps the sign.
class THollowCylinder : public TShapeComponent {
public:
    static constexpr TShapeDimIds kDimIds = {"TRl", "TRd", "TRdi"};
    THollowCylinder() : TShapeComponent("idHollowCylinder", kDimIds) {}
    explicit THollowCylinder(TArchive& archive) : TShapeComponent(archive, kDimIds) {}
    const char* ClassName() const override { return "THollowCylinder"; }

protected:
    TMassInertia Compute(double rho, double a) const override;
    double ShownMass(double m) const override;
};

/// @brief Solid cylinder about its own axis: length "TRl", diameter "TRd".
class TCylinder : public TShapeComponent {
public:
    static constexpr TShapeDimIds kDimIds = {"TRl", "TRd", "NIL"};
    TCylinder() : TShapeComponent("idCylinder", kDimIds) {}
    explicit TCylinder(TArchive& archive) : TShapeComponent(archive, kDimIds) {}
    const char* ClassName() const override { return "TCylinder"; }

protected:
    TMassInertia Compute(double rho, double a) const override;
};

/// @brief Solid cylinder turning across its axis: length "TRl", diameter "TRd".
class TCylinderAcross : public TShapeComponent {
public:
    static constexpr TShapeDimIds kDimIds = {"TRl", "TRd", "NIL"};
    TCylinderAcross() : TShapeComponent("idCylinderAcross", kDimIds) {}
    explicit TCylinderAcross(TArchive& archive) : TShapeComponent(archive, kDimIds) {}
    const char* ClassName() const override { return "TCylinderAcross"; }

protected:
    TMassInertia Compute(double rho, double a) const override;
};

/// @brief Sphere of diameter "TRd".
class TSphere : public TShapeComponent {
public:
    static constexpr TShapeDimIds kDimIds = {"TRd", "NIL", "NIL"};
    TSphere() : TShapeComponent("idSphere", kDimIds) {}
    explicit TSphere(TArchive& archive) : TShapeComponent(archive, kDimIds) {}
    const char* ClassName() const override { return "TSphere"; }

protected:
    TMassInertia Compute(double rho, double a) const override;
};

/// @brief Hemisphere of diameter "TRd" about its axis of symmetry.
class THemisphere : public TShapeComponent {
public:
    static constexpr TShapeDimIds kDimIds = {"TRd", "NIL", "NIL"};
    THemisphere() : TShapeComponent("idHemisphere", kDimIds) {}
    explicit THemisphere(TArchive& archive) : TShapeComponent(archive, kDimIds) {}
    const char* ClassName() const override { return "THemisphere"; }

protected:
    TMassInertia Compute(double rho, double a) const override;
};

/// @brief Truncated cone of length "TRl" between the end diameters "TRd1" and "TRd2", about its axis.
class TCone : public TShapeComponent {
public:
    static constexpr TShapeDimIds kDimIds = {"TRl", "TRd1", "TRd2"};
    TCone() : TShapeComponent("idCone", kDimIds) {}
    explicit TCone(TArchive& archive) : TShapeComponent(archive, kDimIds) {}
    const char* ClassName() const override { return "TCone"; }

protected:
    TMassInertia Compute(double rho, double a) const override;
};

/// @brief Torus (ring) of outer diameter "TRd1" and cross-section diameter "TRd2", about its axis.
class TTorus : public TShapeComponent {
public:
    static constexpr TShapeDimIds kDimIds = {"TRd1", "TRd2", "NIL"};
    TTorus() : TShapeComponent("idTorus", kDimIds) {}
    explicit TTorus(TArchive& archive) : TShapeComponent(archive, kDimIds) {}
    const char* ClassName() const override { return "TTorus"; }

protected:
    TMassInertia Compute(double rho, double a) const override;
};

/// @brief Cuboid of length "TRl" along the axis and cross-section "TRb" x "TRh".
class TCuboid : public TShapeComponent {
public:
    static constexpr TShapeDimIds kDimIds = {"TRl", "TRb", "TRh"};
    TCuboid() : TShapeComponent("idCuboid", kDimIds) {}
    explicit TCuboid(TArchive& archive) : TShapeComponent(archive, kDimIds) {}
    const char* ClassName() const override { return "TCuboid"; }

protected:
    TMassInertia Compute(double rho, double a) const override;
};

/// @brief Pyramid of height "TRl" along the axis on a base "TRb" x "TRh".
class TPyramid : public TShapeComponent {
public:
    static constexpr TShapeDimIds kDimIds = {"TRl", "TRb", "TRh"};
    TPyramid() : TShapeComponent("idPyramid", kDimIds) {}
    explicit TPyramid(TArchive& archive) : TShapeComponent(archive, kDimIds) {}
    const char* ClassName() const override { return "TPyramid"; }

protected:
    TMassInertia Compute(double rho, double a) const override;
};

/// @brief A body given by its mass "TRm" and its own inertia "TRJ" about its centre.
class TArbitraryShape : public TShapeComponent {
public:
    static constexpr TShapeDimIds kDimIds = {"TRm", "TRJ", "NIL"};
    TArbitraryShape() : TShapeComponent("idArbitraryShape", kDimIds) {}
    explicit TArbitraryShape(TArchive& archive) : TShapeComponent(archive, kDimIds) {}
    const char* ClassName() const override { return "TArbitraryShape"; }

protected:
    TMassInertia Compute(double rho, double a) const override;
};

}  // namespace kdv
