#include "input/TypMotor.h"

#include "model/Archive.h"

namespace kdv {

TMotorComponent::TMotorComponent() : TKDVComponent("idMotor")
{
    MakeFields(false);
}

TMotorComponent::TMotorComponent(TArchive& archive) : TKDVComponent(archive)
{
    // Older files lack "cbxECheavyline" (up to "V1.0") and "cbxBuildingSet" (up to
    // "V1.1"); such fields keep their initial values at their places in the list.
    MakeFields(true);
}

void TMotorComponent::MakeFields(bool reading)
{
    MakeField<TNumberField>("Tamb", reading);
    for (const char* id : {"cbxTX", "cbxQline", "cbxTXline", "cbxZOK", "cbxEC", "cbxECline", "cbxECflach",
                           "cbxECheavyline", "cbxGB", "cbxEB", "cbxNoSens", "cbxHallSens", "cbxSinus"})
        MakeField<TBoolField>(id, reading);
    MakeField<TTextField>("idMotorNr", reading);
    MakeField<TBoolField>("cbxBuildingSet", reading);
    for (const char* id : {"idAvailableTitle", "idMotorNameTitle", "idMotorNrTitle", "idBrushesTitle",
                           "idAxleEndsTitle", "idHallSensorsTitle"})
        MakeField<TTextField>(id, reading);
    for (const char* id : {"idNominalPowerTitle", "idDiameterTitle", "idLengthTitle"})
        MakeField<TNumberField>(id, reading);
    for (const char* id : {"idDCKom", "idECKom", "idMotorData", "idMotorPrg"})
        MakeField<TTextField>(id, reading);

    FDt = std::make_unique<TDoubleArray>("arrDt");
    FDw = std::make_unique<TDoubleArray>("arrDw");
    FwLmax = std::make_unique<TDoubleArray>("arrwLmax");
    FJL = std::make_unique<TDoubleArray>("arrJL");
    FMLconst = std::make_unique<TDoubleArray>("arrMLconst");
    FMLmax = std::make_unique<TDoubleArray>("arrMLmax");
}

}  // namespace kdv
