// The range filters over the result grid: ranges from the table, track-bar
// positions, the expression with its widened bounds, equality conditions that keep
// quotes inside their value, and a saved expression read back.
#include <gtest/gtest.h>

#include "platform/DecimalSeparator.h"
#include "test_ResultSupport.h"

namespace kdv::test {
namespace {

// Each test opens the catalog after the base set-up, so the system result table exists before Rows
// writes into it.
class FilterResult : public ResultFixture {
protected:
    void SetUp() override
    {
        ResultFixture::SetUp();
        OpenCatalog();
    }

    struct Row {
        std::string name;
        double usage, umax, imax, length, diameter;
    };
    // Rows written straight into the system result table.
    void Rows(const std::vector<Row>& rows)
    {
        // Clears first, so each call leaves exactly the rows given. QualityRate and Reduction copy
        // the usage, so the "Rate" filter sees the same numbers whichever of those columns a
        // component uses.
        DataSource()->ClearSystemResult();
        TDataPacketTable& t = *DataSource()->SystemResultTable();
        for (const Row& r : rows) {
            t.Append();
            t.SetString("MotorName", r.name);
            t.SetString("MotorItemNr", r.name);
            t.SetFloat("UsageRate", r.usage);
            t.SetFloat("Umax", r.umax);
            t.SetFloat("Imax", r.imax);
            t.SetFloat("Length", r.length);
            t.SetFloat("Diameter", r.diameter);
            t.SetFloat("QualityRate", r.usage);
            t.SetFloat("Reduction", r.usage);
            t.Post();
        }
    }
    // Iterates the table as currently filtered, so rows excluded by the filter expression do not
    // appear.
    std::vector<std::string> Visible()
    {
        std::vector<std::string> names;
        TDataPacketTable& t = *DataSource()->SystemResultTable();
        for (t.First(); !t.Eof(); t.Next())
            names.push_back(t.AsString("MotorName"));
        return names;
    }
    // One empty extra condition per slot, so ApplyFilters adds no equality terms.
    std::vector<std::string> NoExtra() { return std::vector<std::string>(TResultComponent::kExtraConditions); }
};

TEST_F(FilterResult, ConstantColumnGivesPositionsOneAndSteps)
{
    // Length is 30 in both rows, a column with a single value.
    Rows({{"a", 40, 10, 1, 30, 20}, {"b", 60, 12, 2, 30, 20}});
    TResultSelectComponent result;
    result.ClearFilters();
    struct Case {
        double lower, upper;
    };
    // For a constant column the positions are 1 and 100, whatever bounds are asked for.
    for (const Case& c : {Case{30, 30}, Case{0, 100}, Case{29, 31}}) {
        int lowerPos = -1, upperPos = -1;
        result.SetFilterBounds("Length", c.lower, c.upper, lowerPos, upperPos);
        EXPECT_EQ(lowerPos, 1);
        EXPECT_EQ(upperPos, 100);
    }
    int lowerPos = -1, upperPos = -1;
    // Rate spans 40 to 60: 50 maps to (50 - 40) / (60 - 40) * 100 = 50, and 60 maps to 100.
    result.SetFilterBounds("Rate", 50, 60, lowerPos, upperPos);
    EXPECT_EQ(lowerPos, 50);
    EXPECT_EQ(upperPos, 100);
    // A filter name that does not exist still overwrites both positions, with 0 and 100.
    result.SetFilterBounds("Nothing", 50, 60, lowerPos, upperPos);
    EXPECT_EQ(lowerPos, 0);
    EXPECT_EQ(upperPos, 100);
}

TEST_F(FilterResult, ZerosAreIgnoredForTheMinimumAndDropOut)
{
    // The zero length is left out of the minimum (25, not 0), and once the filters apply, the
    // lower bound of 25 drops that row.
    Rows({{"zero", 40, 10, 1, 0, 20}, {"short", 60, 12, 2, 25, 20}, {"long", 70, 14, 3, 35, 22}});
    TResultSelectComponent result;
    result.ClearFilters();
    const TResultFilter& length = *result.FindFilter("Length");
    EXPECT_EQ(length.Min(), 25);
    EXPECT_EQ(length.Max(), 35);
    EXPECT_EQ(length.Lower(), 25);
    result.ApplyFilters(NoExtra());
    EXPECT_EQ(Visible(), (std::vector<std::string>{"short", "long"}));

    // All zero or empty: 0 and 0.
    Rows({{"z", 0, 0, 0, 0, 0}});
    result.ClearFilters();
    EXPECT_EQ(result.FindFilter("Rate")->Min(), 0);
    EXPECT_EQ(result.FindFilter("Rate")->Max(), 0);
    Rows({});
    result.ClearFilters();
    EXPECT_EQ(result.FindFilter("Umax")->Max(), 0);
}

TEST_F(FilterResult, ExpressionWithWidenedBoundsAndTheSameExpressionOnlyOnce)
{
    // Bounds are widened by a thousandth: 40 × 0.999 = 39.96, 80 × 1.001 = 80.08, 30 × 0.999 =
    // 29.97, 40 × 1.001 = 40.04.
    Rows({{"a", 40, 10, 1, 30, 20}, {"b", 80, 20, 2, 40, 30}});
    TResultCompareComponent result;
    result.ClearFilters();
    result.ApplyFilters(NoExtra());
    EXPECT_EQ(result.GetFilterText(),
              "QualityRate>39.96 and QualityRate<80.08 and Length>29.97 and Length<40.04 and Diameter>19.98 and "
              "Diameter<30.03");
    TDataPacketTable& t = *DataSource()->SystemResultTable();
    EXPECT_TRUE(t.Filtered());

    // Applying the same expression again leaves the table alone.
    t.SetFilter("MotorName='a'");
    result.ApplyFilters(NoExtra());
    EXPECT_EQ(t.Filter(), "MotorName='a'");
    EXPECT_EQ(Visible(), std::vector<std::string>{"a"});

    // A moved bound re-applies.
    result.TrackBarMoved("MinRate", 50);  // 40 + 40 * 50 / 100
    // Only row b, with 80, lies above the new lower bound of 60.
    EXPECT_EQ(result.FindFilter("Rate")->Lower(), 60);
    result.ApplyFilters(NoExtra());
    EXPECT_EQ(Visible(), std::vector<std::string>{"b"});

    // The user's decimal separator.
    SetUserDecimalSeparator(',');
    // The widened bound is 35.5 × 1.001 = 35.5355, printed with the comma separator.
    result.TrackBarMoved("MaxLength", 55);  // 30 + 10 * 0.55
    result.ApplyFilters(NoExtra());
    // Resets the separator before the checks so later tests are formatted with the point again.
    SetUserDecimalSeparator('.');
    EXPECT_NE(result.GetFilterText().find("Length<35,5355"), std::string::npos) << result.GetFilterText();

    result.ClearFilters();
    EXPECT_EQ(result.GetFilterText(), "");
    EXPECT_FALSE(t.Filtered());
    EXPECT_EQ(Visible().size(), 2u);
}

TEST_F(FilterResult, LoadCalculatorReductionHasAThousandSteps)
{
    // Reduction spans 1 to 1001, so each of the 1000 steps is 1: position 1 gives 1 + 1000 × 1 /
    // 1000 = 2, and 501 gives position (501 - 1) / 1000 × 1000 = 500.
    Rows({{"a", 1, 0, 0, 30, 20}, {"b", 1001, 0, 0, 40, 30}});
    TResultLoadCalcComponent result;
    result.ClearFilters();
    const TResultFilter& rate = *result.FindFilter("Rate");
    EXPECT_EQ(rate.Steps(), 1000);
    EXPECT_EQ(rate.GetColumn(), "Reduction");
    result.TrackBarMoved("MaxRate", 1);
    EXPECT_DOUBLE_EQ(rate.Upper(), 2);
    int lowerPos = 0, upperPos = 0;
    result.SetFilterBounds("Rate", 501, 1001, lowerPos, upperPos);
    EXPECT_EQ(lowerPos, 500);
    EXPECT_EQ(upperPos, 1000);
}

TEST_F(FilterResult, LabelsPrintTheBoundsInTheFiltersFormats)
{
    Rows({{"a", 40, 10.25, 1.2345, 30, 20}, {"b", 80, 20, 2, 40, 30}});
    TResultSelectComponent result;
    result.ClearFilters();
    struct Case {
        int index;
        std::string format, title, upper, lower;
    };
    const Case cases[] = {
        {0, "", "idUsageRateTitle []", "80", "40"},
        {1, "", "idUmaxTitle []", "20.0", "10.2"},  // 10.25: the nearest to the double below
        {2, "", "idImaxTitle []", "2.000", "1.234"},
        {2, "%1.1f", "idImaxTitle []", "2.0", "1.2"},
        {5, "", "", "", ""},
    };
    for (const Case& c : cases) {
        std::string title, upper, lower;
        result.FilterLabels(c.index, c.format, title, upper, lower);
        EXPECT_EQ(title, c.title) << c.index;
        EXPECT_EQ(upper, c.upper) << c.index;
        EXPECT_EQ(lower, c.lower) << c.index;
    }
}

TEST_F(FilterResult, QuotedValuesStayValuesAndComeBackExactly)
{
    // The value holds quotes and an "or", so a term that did not keep its quotes inside the value
    // would end early and widen the condition.
    const std::string tricky = "O'Neil' or MotorName<>'";
    Rows({{tricky, 40, 10, 1, 30, 20}, {"plain", 60, 12, 2, 30, 20}, {"O", 50, 11, 1, 30, 20}});
    TResultSelectComponent result;
    result.ClearFilters();
    const int position = DataSource()->SystemResultTable()->FieldIndex("MotorName");
    ASSERT_GE(position, 0);

    auto extra = NoExtra();
    extra[static_cast<size_t>(position)] = FilterEqualityTerm("MotorName", tricky, true);
    result.ApplyFilters(extra);
    EXPECT_EQ(Visible(), std::vector<std::string>{tricky});
    const std::string saved = result.GetFilterText();

    // A hand-made entry with more than one condition cannot widen the selection.
    auto injected = NoExtra();
    // The entry holds more than one condition; it is left out entirely, so all three rows stay
    // visible and no " or " reaches the expression.
    injected[static_cast<size_t>(position)] = "MotorName='O' or UsageRate>0";
    result.ApplyFilters(injected);
    EXPECT_EQ(result.GetFilterText().find(" or "), std::string::npos);
    EXPECT_EQ(Visible().size(), 3u);

    // Read back: the value exactly, the bounds as they were.
    TResultSelectComponent reloaded;
    reloaded.ClearFilters();
    std::vector<std::string> back;
    // Returns the range bounds and fills back with one extra condition per slot, read from the
    // saved expression.
    const auto bounds = reloaded.RestoreFilters(saved, back);
    ASSERT_EQ(back.size(), static_cast<size_t>(TResultComponent::kExtraConditions));
    std::string column, value;
    ASSERT_TRUE(ParseFilterEqualityTerm(back[static_cast<size_t>(position)], column, value));
    EXPECT_EQ(column, "MotorName");
    EXPECT_EQ(value, tricky);
    EXPECT_EQ(bounds.size(), 5u);
    reloaded.ApplyFilters(back);
    EXPECT_EQ(reloaded.GetFilterText(), saved);
    EXPECT_EQ(Visible(), std::vector<std::string>{tricky});
}

TEST_F(FilterResult, OptimalRangeOfTheSelection)
{
    Rows({{"a", 0, 0, 1, 30, 20}, {"b", 100, 24, 2, 40, 30}});
    TResultSelectComponent result;
    // GatherRequirements reads the supply limit set here, so it must come after SetNumber and
    // before OptimalRange.
    SetNumber(*supply, "Vpsmax", 20);
    result.GatherRequirements(root);
    result.ClearFilters();
    const auto positions = result.OptimalRange();
    ASSERT_EQ(positions.size(), 2u);
    // Usage 0 is ignored: the range is 100 to 100, a single value.
    EXPECT_EQ(positions[0].Name, "Rate");
    EXPECT_EQ(positions[0].LowerPos, 1);
    EXPECT_EQ(positions[1].Name, "Umax");
    EXPECT_EQ(positions[1].LowerPos, 1);
    EXPECT_DOUBLE_EQ(result.FindFilter("Umax")->Lower(), 10);
    EXPECT_DOUBLE_EQ(result.FindFilter("Umax")->Upper(), 16);
}

}  // namespace
}  // namespace kdv::test
