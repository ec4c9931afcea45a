#pragma once
// Motor criteria ("idMotor"): the ambient temperature, the acceptable motor
// families, brushes and commutation, the motor chosen for the load calculator, and
// the captions of the motor choice grid. The motor evaluation (selection run and
// load-calculator list) works on these fields.
//
// The six motor-side arrays ("arrDt" ... "arrMLmax") are the load profile seen by
// the motor during an evaluation: they are not in the field list and are not stored.
#include <memory>

#include "model/TypComponent.h"

namespace kdv {

class TArchive;

class TMotorComponent : public TKDVComponent {
public:
    TMotorComponent();
    explicit TMotorComponent(TArchive& archive);
    const char* ClassName() const override { return "TMotorComponent"; }

    TDoubleArray& Dt() { return *FDt; }
    TDoubleArray& Dw() { return *FDw; }
    TDoubleArray& WLmax() { return *FwLmax; }
    TDoubleArray& JL() { return *FJL; }
    TDoubleArray& MLconst() { return *FMLconst; }
    TDoubleArray& MLmax() { return *FMLmax; }

private:
    void MakeFields(bool reading);

    std::unique_ptr<TDoubleArray> FDt, FDw, FwLmax, FJL, FMLconst, FMLmax;
};

}  // namespace kdv
