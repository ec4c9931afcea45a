#pragma once
// The empty diagram shown while no candidate is selected: the background only.
#include "graph/TypGraphBasis.h"

namespace kdv {

/// @brief A diagram without motor: every drawing step draws nothing.
class TNoMotorAppGraph : public TBasisAppGraph {
public:
    /// A diagram with all values zero and no arrays.
    explicit TNoMotorAppGraph(Canvas& surface);

    void DrawBase(bool) override { }
    void DrawRequiredVoltageLine(const std::string&, int) override { }
    void DrawVoltageLine(const std::string&, int) override { }
    void DrawMcontLine(const std::string&) override { }
    void DrawIcontLine(const std::string&) override { }
    void DrawImaxLine(const std::string&) override { }
    void DrawGearMcontLine(const std::string&) override { }
    void DrawGearMmaxLine(const std::string&) override { }
    void DrawGearNmaxLine(const std::string&) override { }
};

/// The empty diagram of the result area: background colour in the viewport
/// (left 0.1, right 0.9, bottom 0.15 when wide else 0.1, top 0.9).
std::unique_ptr<TBasisAppGraph> DrawEmptyApplicationDiagram(Canvas& surface, bool wide);

} // namespace kdv
