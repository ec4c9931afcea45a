#pragma once
// The two reading points of the drive-train picture: the mechanical one shows the
// requirement at the drive shaft (a copy of the drive component's summary made in
// every selection run), the electrical one the voltage and current limits at the
// motor terminals (written by the result detail).
#include <string>

#include "model/TypComponent.h"

namespace kdv {

class TArchive;

/// @brief The base of both reading points.
class TReadingComponent : public TKDVComponent {
public:
    explicit TReadingComponent(const std::string& name) : TKDVComponent(name) {}
    explicit TReadingComponent(TArchive& archive) : TKDVComponent(archive) {}
    const char* ClassName() const override { return "TReadingComponent"; }
};

/// @brief "idElReading": "Vccmax", "Icccont", "Iccmax", "tccmax" available at the
/// motor terminals. It computes nothing itself.
class TElecReadingComponent : public TReadingComponent {
public:
    TElecReadingComponent();
    explicit TElecReadingComponent(TArchive& archive);
    const char* ClassName() const override { return "TElecReadingComponent"; }

private:
    void CreateFields(bool reading);
};

/// @brief "idMeReading": the base of the mechanical reading point.
class TMechReadingComponent : public TReadingComponent {
public:
    TMechReadingComponent() : TReadingComponent("idMeReading") {}
    explicit TMechReadingComponent(TArchive& archive) : TReadingComponent(archive) {}
    const char* ClassName() const override { return "TMechReadingComponent"; }
};

/// @brief The rotary mechanical reading point: "wLmax", "MLrms", "MLmax", "tLmax"
/// at the drive shaft.
class TMechRotaReadComponent : public TMechReadingComponent {
public:
    TMechRotaReadComponent();
    explicit TMechRotaReadComponent(TArchive& archive);
    const char* ClassName() const override { return "TMechRotaReadComponent"; }

    /// Copies the four summary values of "idDrive" (found through the root). The
    /// other two modes keep the values of the last selection run.
    void CalcSelection(TAbstractComponent& root, const TPanelList* controls) override;

private:
    void CreateFields(bool reading);
};

/// Registers the reading constructors of the supply and the two reading points.
void RegisterSupplyAndReadingClasses();

}  // namespace kdv
