// The persistent part of the result components: the field list every mode shares
// (its order is the order in project files), the limit letters of the diagram
// switches, and the range filters each mode creates.
#include <gtest/gtest.h>

#include "app/AppInit.h"
#include "engine/TypResultCompare.h"
#include "engine/TypResultLoadCalc.h"
#include "engine/TypResultSelect.h"
#include "model/Archive.h"
#include "support/PermissiveAttributeSource.h"

namespace kdv {
namespace {

// SetUp installs the permissive attribute source and remembers the one it replaces; TearDown puts
// the old one back so the swap does not reach later tests.
class ResultFields : public ::testing::Test {
protected:
    void SetUp() override
    {
        BuildLanguageList();
        // The current source is saved before the swap, because TearDown needs it to restore the
        // original.
        previous = AttributeSource();
        SetAttributeSource(&attributes);
    }
    void TearDown() override { SetAttributeSource(previous); }
    test::PermissiveAttributeSource attributes;
    TAttributeSource* previous = nullptr;
};

// Returns one new component per mode in the order Select, LoadCalc, Compare;
// EachModeCreatesItsFilters indexes its expected table by this order, so reordering here breaks
// it.
std::vector<std::unique_ptr<TResultComponent>> AllModes()
{
    std::vector<std::unique_ptr<TResultComponent>> out;
    out.push_back(std::make_unique<TResultSelectComponent>());
    out.push_back(std::make_unique<TResultLoadCalcComponent>());
    out.push_back(std::make_unique<TResultCompareComponent>());
    return out;
}

TEST_F(ResultFields, EveryModeHasTheSameFieldsInFileOrder)
{
    // Positional: entry i must match FieldAt(i) by ID and by class name, so inserting a field
    // anywhere but the end shifts every later index.
    const std::vector<std::pair<std::string, std::string>> expected = {
        { "idGearNameTitle", "TTextField" },      { "idGearItemNrTitle", "TTextField" },
        { "idReductionTitle", "TNumberField" },   { "idMotorNameTitle", "TTextField" },
        { "idMotorNrTitle", "TTextField" },       { "idMotorOldItemNrTitle", "TTextField" },
        { "idBrushesTitle", "TTextField" },       { "idAxleEndsTitle", "TTextField" },
        { "idUsageRateTitle", "TNumberField" },   { "idQualityRateTitle", "TNumberField" },
        { "idImaxTitle", "TNumberField" },        { "idUmaxTitle", "TNumberField" },
        { "idDiameterTitle", "TNumberField" },    { "idLengthTitle", "TNumberField" },
        { "idAvailableTitle", "TTextField" },     { "idControlItemNrTitle", "TTextField" },
        { "idControlNameTitle", "TTextField" },   { "idControlTypeTitle", "TTextField" },
        { "idScaleM", "TTextField" },             { "idScaleN", "TTextField" },
        { "idScaleF", "TTextField" },             { "idScaleV", "TTextField" },
        { "cbxLimitScaleMot", "TBoolField" },     { "cbxLimitOpPoints", "TBoolField" },
        { "cbxLimitMcontmot", "TBoolField" },     { "cbxLimitIcccont", "TBoolField" },
        { "cbxLimitIccmax", "TBoolField" },       { "cbxLimitVccmax", "TBoolField" },
        { "cbxLimitMcontgear", "TBoolField" },    { "cbxLimitMmaxgear", "TBoolField" },
        { "cbxLimitNmaxgear", "TBoolField" },     { "cbxViewDrive", "TBoolField" },
    };
    for (const auto& result : AllModes()) {
        EXPECT_EQ(result->GetName(), "idResult");
        // A count mismatch ends the whole test here, before the inner loop, so the remaining modes
        // are not checked and expected is never indexed out of range.
        ASSERT_EQ(result->FieldCount(), static_cast<int>(expected.size())) << result->ClassName();
        for (int i = 0; i < result->FieldCount(); ++i) {
            EXPECT_EQ(result->FieldAt(i)->ID(), expected[i].first) << result->ClassName() << " " << i;
            EXPECT_STREQ(result->FieldAt(i)->ClassName(), expected[i].second.c_str()) << expected[i].first;
        }
    }
}

// The first seven switch IDs in kLimitSwitches carry the letters a to g in order; cbxLimitScaleMot
// is not among them and has empty text. ClearLimitLetters empties every listed switch.
TEST_F(ResultFields, LimitSwitchesCarryTheLettersAToG)
{
    TResultSelectComponent result;
    const char* letters[] = { "a", "b", "c", "d", "e", "f", "g" };
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(result.FieldByName(TResultComponent::kLimitSwitches[k])->GetText(), letters[k]);
    EXPECT_EQ(result.FieldByName("cbxLimitScaleMot")->GetText(), "");
    result.ClearLimitLetters();
    for (const char* id : TResultComponent::kLimitSwitches)
        EXPECT_EQ(result.FieldByName(id)->GetText(), "") << id;
}

TEST_F(ResultFields, EachModeCreatesItsFilters)
{
    struct Filter {
        const char* name;
        int steps;
        const char* title;
        const char* column;
        const char* format;
    };
    // The outer index follows AllModes: Select has five filters and the other modes three each,
    // and the Rate filter reads usage, reduction or quality depending on the mode, with 1000 steps
    // only for reduction.
    const std::vector<std::vector<Filter>> expected = {
        { { "Rate", 100, "idUsageRateTitle", "UsageRate", "%1.0f" },
          { "Umax", 100, "idUmaxTitle", "Umax", "%1.1f" },
          { "Imax", 100, "idImaxTitle", "Imax", "%1.3f" },
          { "Length", 100, "idLengthTitle", "Length", "%1.1f" },
          { "Diameter", 100, "idDiameterTitle", "Diameter", "%1.1f" } },
        { { "Rate", 1000, "idReductionTitle", "Reduction", "%1.0f" },
          { "Length", 100, "idLengthTitle", "Length", "%1.1f" },
          { "Diameter", 100, "idDiameterTitle", "Diameter", "%1.1f" } },
        { { "Rate", 100, "idQualityRateTitle", "QualityRate", "%1.0f" },
          { "Length", 100, "idLengthTitle", "Length", "%1.1f" },
          { "Diameter", 100, "idDiameterTitle", "Diameter", "%1.1f" } },
    };
    const auto modes = AllModes();
    for (size_t m = 0; m < modes.size(); ++m) {
        const TResultComponent& result = *modes[m];
        ASSERT_EQ(result.FilterCount(), static_cast<int>(expected[m].size())) << result.ClassName();
        for (int i = 0; i < result.FilterCount(); ++i) {
            const Filter& f = expected[m][static_cast<size_t>(i)];
            const TResultFilter* filter = result.FilterAt(i);
            EXPECT_EQ(filter->GetName(), f.name);
            EXPECT_EQ(filter->Steps(), f.steps);
            EXPECT_EQ(filter->GetColumn(), f.column);
            // Compares pointers: the filter's title must be the component's own field object, not
            // just one with the same ID.
            EXPECT_EQ(filter->TitleField(), result.FieldByName(f.title)) << f.title;
            EXPECT_EQ(result.FilterFormat(i), f.format);
        }
        // Indexes one below and one past the filter list both give an empty name instead of
        // failing.
        EXPECT_EQ(result.FilterName(-1), "");
        EXPECT_EQ(result.FilterName(result.FilterCount()), "");
        // Rate is the first filter in every mode, so the name lookup must find index 0.
        EXPECT_EQ(result.FindFilter("Rate"), result.FilterAt(0));
        EXPECT_EQ(result.FindFilter("Nothing"), nullptr);
        EXPECT_EQ(result.GetFilterText(), "");
    }
}

// With range 10 to 110 and 100 steps each position is one unit: 60 and 85 map to 50 and 75, and
// position 25 maps back to 10 + 25 = 35. A zero-width range (7 to 7) still yields positions 1 and
// 100.
TEST_F(ResultFields, FilterBoundsAndTrackBarPositions)
{
    // The filter is built without a title field.
    TResultFilter filter("Rate", 100, nullptr, "UsageRate");
    filter.SetRange(10, 110);
    int lower = 0, upper = 0;
    filter.SetBounds(60, 85, lower, upper);
    EXPECT_EQ(lower, 50);
    EXPECT_EQ(upper, 75);
    filter.SetBounds(10.5, 1e300, lower, upper); // halves go to the even neighbour; far bounds stay ints
    EXPECT_EQ(lower, 0);
    EXPECT_GT(upper, 100);
    filter.SetLowerPos(25);
    EXPECT_DOUBLE_EQ(filter.Lower(), 35.0);
    filter.SetRange(7, 7);
    filter.SetBounds(7, 7, lower, upper);
    EXPECT_EQ(lower, 1);
    EXPECT_EQ(upper, 100);
}

TEST_F(ResultFields, ReadBackKeepsValuesAndRestoresLettersAndFilters)
{
    // Round trip: WriteTo writes the class name first, and the reader must consume that name
    // before the component is built from the archive.
    TResultCompareComponent written;
    written.SetBool(TResultComponent::posViewDrive, true);
    written.SetFieldText(TResultComponent::posScaleM, "torque");
    TArchive archive;
    written.WriteTo(archive);
    // A new archive over the written bytes reads from the start.
    TArchive input(archive.Bytes());
    ASSERT_EQ(input.ReadText(), "TResultCompareComponent");
    TResultCompareComponent read(input);
    ASSERT_EQ(read.FieldCount(), TResultComponent::kResultFieldCount);
    EXPECT_TRUE(read.GetBool(TResultComponent::posViewDrive));
    EXPECT_EQ(read.GetFieldText(TResultComponent::posScaleM), "torque");
    // The limit letter is not one of the values set on written, yet it is present after reading,
    // and the filters come back with their titles pointing at the read component's own fields.
    EXPECT_EQ(read.FieldByName("cbxLimitNmaxgear")->GetText(), "g");
    EXPECT_EQ(read.FilterCount(), 3);
    EXPECT_EQ(read.FilterAt(0)->TitleField(), read.FieldByName("idQualityRateTitle"));
}

} // namespace
} // namespace kdv
