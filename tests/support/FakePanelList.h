#pragma once
// A panel list for evaluation tests: the panels it holds, each active or not.
#include <map>
#include <string>

#include "model/PanelList.h"

namespace kdv::test {

class FakePanelList : public TPanelList {
public:
    FakePanelList() = default;
    FakePanelList(std::initializer_list<std::pair<const std::string, bool>> panels) : panels(panels) {}

    std::map<std::string, bool> panels;  ///< panel name -> active

    bool Contains(const std::string& panel) const override { return panels.count(panel) > 0; }
    bool IsActive(const std::string& panel) const override
    {
        const auto it = panels.find(panel);
        return it != panels.end() && it->second;
    }

    /// Every panel of a document, all active but the brake.
    static FakePanelList AllPanels()
    {
        return FakePanelList{{"PnlMotor", true},  {"PnlGear", true},   {"PnlSensor", true},
                             {"PnlBrake", false}, {"PnlSVX", true},    {"PnlSupply", true},
                             {"PnlLoad", true},   {"PnlDrive", true},  {"PnlReadingMech", true},
                             {"PnlReadingElec", true}};
    }
};

}  // namespace kdv::test
