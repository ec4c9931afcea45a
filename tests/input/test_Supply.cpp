// The supply: field layout, the lower bound of the peak current in every
// evaluation step, and the file round trip.
#include <gtest/gtest.h>

#include <map>

#include "input/TypReading.h"
#include "input/TypSupply.h"
#include "model/Archive.h"
#include "model/TypComposite.h"
#include "support/PermissiveAttributeSource.h"

namespace kdv::test {
namespace {

// The document's panel list as the steps see it.
class TFakePanels : public TPanelList {
public:
    std::map<std::string, bool> panels;  // panel -> active
    // Contains looks only at the key, so a panel listed as inactive still counts as present.
    bool Contains(const std::string& panel) const override { return panels.count(panel) != 0; }
    bool IsActive(const std::string& panel) const override
    {
        const auto it = panels.find(panel);
        // A panel missing from the map counts as inactive.
        return it != panels.end() && it->second;
    }
};

class SupplyTest : public ::testing::Test {
protected:
    ScopedPermissiveAttributes attrs;
    TKDVContainer root{"idMain"};
};

TEST_F(SupplyTest, FieldsInDialogOrder)
{
    TSupplyComponent supply;
    EXPECT_EQ(supply.GetName(), "idSupply");
    const char* ids[] = {"Vpsmax", "Ipscont", "Ipsmax", "tpsmax", "Vpsmin"};
    ASSERT_EQ(supply.FieldCount(), 5);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(supply.FieldAt(k)->ID(), ids[k]);
}

TEST_F(SupplyTest, PeakCurrentIsRaisedToTheContinuousOneOnlyWithAnActivePanel)
{
    using Step = void (TAbstractComponent::*)(TAbstractComponent&, const TPanelList*);
    // Only an active PnlSupply with the peak below the continuous 5 changes anything: 3 rises to
    // 5. A peak of 8 is already above it and stays.
    struct Case {
        const char* name;
        std::map<std::string, bool> panels;
        bool noControls;
        double peakBefore, peakAfter;
    } cases[] = {
        {"active panel, peak below", {{"PnlSupply", true}}, false, 3, 5},
        {"inactive panel", {{"PnlSupply", false}}, false, 3, 3},
        {"panel not in the list", {{"PnlLoad", true}}, false, 3, 3},
        {"no panel list", {}, true, 3, 3},
        {"active panel, peak above", {{"PnlSupply", true}}, false, 8, 8},
    };
    // All three evaluation steps run through the same call, so each case is checked in every mode.
    const std::pair<const char*, Step> steps[] = {{"selection", &TAbstractComponent::CalcSelection},
                                                  {"load calculator", &TAbstractComponent::CalcLoadCalc},
                                                  {"comparison", &TAbstractComponent::CalcCompare}};
    for (const Case& c : cases) {
        for (const auto& [stepName, step] : steps) {
            // A fresh supply for each case and step, so one run's change cannot carry over into
            // the next.
            TSupplyComponent supply;
            supply.SetNumber(TSupplyComponent::posVpsmax, 24);
            supply.SetNumber(TSupplyComponent::posIpscont, 5);
            supply.SetNumber(TSupplyComponent::posIpsmax, c.peakBefore);
            supply.SetNumber(TSupplyComponent::postpsmax, 0.5);
            // Each run starts unmodified.
            supply.SetModified(false);
            TFakePanels panels;
            panels.panels = c.panels;
            (supply.*step)(root, c.noControls ? nullptr : &panels);
            EXPECT_EQ(supply.GetNumber(TSupplyComponent::posIpsmax), c.peakAfter) << c.name << ", " << stepName;
            // Only the peak may move; the other three fields must stay as they were set.
            EXPECT_EQ(supply.GetNumber(TSupplyComponent::posIpscont), 5) << c.name << ", " << stepName;
            EXPECT_EQ(supply.GetNumber(TSupplyComponent::posVpsmax), 24) << c.name << ", " << stepName;
            EXPECT_EQ(supply.GetNumber(TSupplyComponent::postpsmax), 0.5) << c.name << ", " << stepName;
        }
    }
}

TEST_F(SupplyTest, ReadsBackFromAProjectFile)
{
    FileVersion = kCurrentFileVersion;
    // Classes are registered before reading back.
    RegisterSupplyAndReadingClasses();
    TSupplyComponent supply;
    // Five distinct values, so a field read back into the wrong position would show.
    const double values[] = {48, 10, 20, 0.25, 12};
    for (int k = 0; k < 5; ++k)
        supply.SetNumber(k, values[k]);
    TArchive out;
    supply.WriteTo(out);
    TArchive in(out.Bytes());
    auto read = ReadComponent(in);
    auto* copy = dynamic_cast<TSupplyComponent*>(read.get());
    ASSERT_NE(copy, nullptr);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(copy->FieldAt(k)->ID(), supply.FieldAt(k)->ID());
        EXPECT_EQ(copy->GetNumber(k), values[k]);
    }
}

}  // namespace
}  // namespace kdv::test
