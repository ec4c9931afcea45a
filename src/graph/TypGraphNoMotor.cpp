/*
 * Makes the motor-less diagram from zeroed input, then sets its viewport and fills the background.
 */
#include "graph/TypGraphNoMotor.h"

namespace kdv {

namespace {

TAppGraphInput NoMotorInput()
{
    TAppGraphInput input;
    // Overrides the defaults of 25 °C and of ratio and efficiency 1, so every value is zero.
    input.Tamb = 0;
    input.iGesDrive = 0;
    input.etaGesDrive = 0;
    return input;
}

} // namespace

TNoMotorAppGraph::TNoMotorAppGraph(Canvas& surface)
    : TBasisAppGraph(surface, NoMotorInput())
{
}

std::unique_ptr<TBasisAppGraph> DrawEmptyApplicationDiagram(Canvas& surface, bool wide)
{
    auto graph = std::make_unique<TNoMotorAppGraph>(surface);
    graph->SetProportions(0.1, 0.9, wide ? 0.15 : 0.1, 0.9);
    graph->FillBackground(kDiagramBackground);
    return graph;
}

} // namespace kdv
