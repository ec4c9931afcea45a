#pragma once
// Gearhead criteria ("idGear"): which gearhead kinds and materials are acceptable,
// how far their catalog ratings may be exceeded, and the gearhead pre-selection.
//
// In the selection mode every catalog gearhead that suits the criteria and the
// drive shaft's requirement is written, with the user's allowances applied, into
// the gearhead result table; the engine pairs only those with motors. A peak
// longer than 1 s + "ratioTGear" must be carried continuously; a shorter one may
// use the intermittent rating. Drive-shaft values are compared by magnitude.
#include "catalog/CatalogRecords.h"
#include "model/TypComponent.h"

namespace kdv {

class TArchive;

class TGearComponent : public TKDVComponent {
public:
    TGearComponent();
    explicit TGearComponent(TArchive& archive);
    const char* ClassName() const override { return "TGearComponent"; }

    void CalcSelection(TAbstractComponent& root, const TPanelList* controls) override;
    void CalcLoadCalc(TAbstractComponent& root, const TPanelList* controls) override;
    void CalcCompare(TAbstractComponent& root, const TPanelList* controls) override;

    /// Kind and material test of a catalog row.
    bool MatchesGearKind(const GearRecord& gear) const;

private:
    void MakeFields(bool reading);
    bool Flag(const char* id) const;
    double Number(const char* id) const;
};

}  // namespace kdv
