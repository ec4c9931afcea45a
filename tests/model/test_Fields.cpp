// Typed fields: creation from the attribute table, the SI/unit rules, edit and
// display texts, arrays, and the global unit, language and density lists.
#include "model/FakeAttributeSource.h"
#include "model/TypAbstractComp.h"
#include "platform/DecimalSeparator.h"
#include "support/RecordingServices.h"
#include "support/TempDir.h"

#include <cfloat>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>

namespace kdv::test {
namespace {

// Values that must never be stored in a number field or an array.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class FieldTest : public ModelTest { };

TEST_F(FieldTest, SetValueStoresMagnitudesBelowOneTrillionthAsZero)
{
    // The boundary is 1e-12: that magnitude is kept, while anything smaller, including the
    // smallest denormal and negative zero, is stored as +0.
    struct Case {
        double in;
        double stored;
    } cases[] = {
        { 5e-13, 0.0 },
        { -5e-13, 0.0 },
        { 9.999e-13, 0.0 },
        { 1e-12, 1e-12 },
        { -1e-12, -1e-12 },
        { -0.0, 0.0 },
        { 4.9e-324, 0.0 },
        { 1.5, 1.5 },
        { DBL_MAX, DBL_MAX },
    };
    for (const Case& c : cases) {
        TNumberField field("xGen");
        EXPECT_TRUE(field.SetValue(c.in)) << c.in;
        EXPECT_EQ(field.Value(), c.stored) << c.in;
        // Checks that a value rounded to zero never keeps a negative sign.
        EXPECT_FALSE(std::signbit(field.Value()) && c.stored == 0.0) << "negative zero stored for " << c.in;
        EXPECT_TRUE(field.Assigned());
    }
}

TEST_F(FieldTest, NoInfinityOrNaNEntersANumberField)
{
    // Rejected values leave the default 0.01 (10 mm) in place, and the field stays unassigned.
    for (double bad : { kInf, -kInf, kNaN }) {
        TNumberField field("sLen");
        EXPECT_FALSE(field.SetValue(bad));
        EXPECT_EQ(field.Value(), 0.01);
        EXPECT_FALSE(field.Assigned());
    }
    // Texts that are not numbers, or whose value is not finite once converted to SI.
    TNumberField field("sLen");
    // In km, "1e306" becomes 1e309 m in SI, which is larger than DBL_MAX (about 1.8e308), so it is
    // rejected like the texts that are not numbers.
    ASSERT_TRUE(field.SetUnitIndex(2)); // km
    for (const char* text : { "", "abc", "1e999", "inf", "nan", "-INF", "1.2.3", "1e306" }) {
        EXPECT_FALSE(field.SetText(text)) << text;
        EXPECT_EQ(field.Value(), 0.01) << text;
        EXPECT_FALSE(field.Assigned()) << text;
    }
    // Arrays reject non-finite values in the same way and stay empty.
    TDoubleArray array("arrDt");
    EXPECT_FALSE(array.Add(kNaN));
    EXPECT_FALSE(array.Add(kInf));
    EXPECT_EQ(array.Count(), 0);
}

TEST_F(FieldTest, CreationReadsCaptionsUnitsDigitsAndDefault)
{
    TNumberField length("sLen");
    EXPECT_EQ(length.ID(), "sLen");
    EXPECT_TRUE(length.AttrFound());
    EXPECT_TRUE(length.Visible());
    EXPECT_FALSE(length.ReadOnly());
    EXPECT_FALSE(length.Assigned()) << "the default does not count as assigned";
    ASSERT_EQ(length.Units().size(), 3u);
    EXPECT_EQ(length.Units()[0].Caption, "m");
    EXPECT_EQ(length.UnitIndex(), 1) << "initial unit mm";
    EXPECT_EQ(length.GetUnitCaption(), "mm");
    ASSERT_TRUE(length.Format());
    EXPECT_EQ(length.Format()->FDigits, 3);
    // The default text 10 is given in the initial unit mm and stored in SI as 0.01 m.
    EXPECT_DOUBLE_EQ(length.Value(), 0.01) << "default 10 given in mm";
    EXPECT_EQ(length.GetDisplayText(), "10");

    TNumberField general("xGen");
    EXPECT_TRUE(general.Units().empty());
    // Without units, the unit index and the digit count are both -1.
    EXPECT_EQ(general.UnitIndex(), -1);
    EXPECT_EQ(general.Format()->FDigits, -1);
    EXPECT_EQ(general.Value(), 1.5);

    // A default that cannot be parsed, or an empty one, gives 0.
    EXPECT_EQ(TNumberField("xThree").Value(), 0.0) << "unparsable default";
    EXPECT_EQ(TNumberField("tTime").Value(), 0.0) << "empty default";
    EXPECT_TRUE(TBoolField("cbxFlag").Value());
    EXPECT_FALSE(TBoolField("cbxOff").Value());
    EXPECT_FALSE(TBoolField("cbxFlag").Assigned());
}

TEST_F(FieldTest, UnknownIdentifierGivesAQuietNilField)
{
    // An identifier missing from the table gives a field with ID "NIL". It has no caption, no
    // units and is not visible.
    TNumberField number("noSuchKey");
    EXPECT_EQ(number.ID(), "NIL");
    EXPECT_FALSE(number.AttrFound());
    EXPECT_FALSE(number.Visible());
    EXPECT_EQ(number.GetCaption(), "");
    EXPECT_EQ(number.GetUnitCaption(), "");
    EXPECT_EQ(number.UnitIndex(), -1);
    EXPECT_TRUE(number.Units().empty());
    EXPECT_FALSE(number.SetUnitIndex(0));
    EXPECT_EQ(number.GetText(), "0");
    EXPECT_EQ(number.GetDisplayText(), "0");
    EXPECT_EQ(number.ConvertSIText("1"), "");
    // Without units, the typed text is taken as the value directly.
    EXPECT_TRUE(number.SetText("2.5"));
    EXPECT_EQ(number.GetDisplayText(), "2.5");
    TBoolField flag("noSuchFlag");
    EXPECT_FALSE(flag.Value());
    TDoubleArray array("noSuchArray");
    EXPECT_EQ(array.Count(), 0);

    // With no attribute source at all, fields are also created as NIL fields.
    SetAttributeSource(nullptr); // before the data source exists
    EXPECT_EQ(TTextField("sLen").ID(), "NIL");
}

TEST_F(FieldTest, CaptionFollowsTheCurrentLanguageAndFallsBackToEnglish)
{
    struct Case {
        const char* language;
        const char* caption;
    } cases[] = { { "DT", "Länge" }, { "ENG", "Length" }, { "FRA", "Longueur" }, { "ESP", "Longitud" },
        { "ITA", "Lunghezza" }, { "XX", "Length" }, { "", "Length" } };
    TTextField field("sLen");
    for (const Case& c : cases) {
        // The unknown language "XX" and the empty one fall back to the English caption.
        SetCurrentLanguage(c.language);
        EXPECT_EQ(field.GetCaption(), c.caption) << c.language;
    }
}

TEST_F(FieldTest, MillimetreFieldEditAndDisplayTexts)
{
    TNumberField field("sLen"); // mm, 3 digits
    ASSERT_TRUE(field.SetText("12.5"));
    EXPECT_DOUBLE_EQ(field.Value(), 0.0125);
    EXPECT_EQ(field.GetText(), "12.5");
    EXPECT_EQ(field.GetDisplayText(), "12.5");
    ASSERT_TRUE(field.SetText("2.0"));
    // A value that is integral in the current unit is shown without a decimal part.
    EXPECT_EQ(field.GetText(), "2") << "integral in the current unit";

    TNumberField whole("sZero"); // mm, 0 digits
    // With 0 digits, 12.6 is shown rounded to 13. With 1 digit, 12.66 is shown as 12.7, while the
    // edit text keeps 12.66.
    ASSERT_TRUE(whole.SetText("12.6"));
    EXPECT_EQ(whole.GetDisplayText(), "13");
    TNumberField one("sOne"); // mm, 1 digit
    ASSERT_TRUE(one.SetText("12.66"));
    EXPECT_EQ(one.GetDisplayText(), "12.7");
    EXPECT_EQ(one.GetText(), "12.66");
}

TEST_F(FieldTest, DisplayTextWithThreeDigits)
{
    // Three significant digits: 1234.5 becomes 1230 and 999.6 rounds up to 1000. Very large values
    // switch to E notation, while small ones stay decimal with trailing zeros, as in
    // 0.0000000000150.
    struct Case {
        double value;
        const char* shown;
    } cases[] = {
        { 1234.5, "1230" },
        { 0.000001234, "0.00000123" },
        { 12.345, "12.3" },
        { 1.23e20, "1.23E20" },
        { -1234.5, "-1230" },
        { 0.0, "0" },
        { 0.5, "0.5" },
        { 0.0001234, "0.000123" },
        { 999.6, "1000" },
        { 1.5e-11, "0.0000000000150" },
        { 123456789.0, "123000000" },
    };
    for (const Case& c : cases) {
        TNumberField field("xThree");
        ASSERT_TRUE(field.SetValue(c.value));
        EXPECT_EQ(field.GetDisplayText(), c.shown) << c.value;
    }
}

TEST_F(FieldTest, EditTextUsesFifteenDigitsUnlessIntegral)
{
    // 15 significant digits: 0.1 + 0.2 (0.30000000000000004) shows as 0.3, while 1e-5 and 1e20 use
    // E notation.
    struct Case {
        double value;
        const char* text;
    } cases[] = { { 2.0, "2" }, { -7.0, "-7" }, { 1.0 / 3.0, "0.333333333333333" }, { 1e20, "1E20" },
        { 123456789012.0, "123456789012" }, { 0.00001, "1E-5" }, { 0.1 + 0.2, "0.3" } };
    for (const Case& c : cases) {
        TNumberField field("xGen");
        ASSERT_TRUE(field.SetValue(c.value));
        EXPECT_EQ(field.GetText(), c.text) << c.value;
        EXPECT_EQ(field.GetDisplayText(), c.text) << "digits -1 shows the edit text";
    }
}

TEST_F(FieldTest, CommaSeparatorForTypedAndShownTextsWhileDefaultsKeepTheDot)
{
    // The user separator applies to typed and shown texts, while default texts from the table are
    // still parsed with '.'.
    SetUserDecimalSeparator(',');
    TNumberField general("xGen");
    EXPECT_EQ(general.Value(), 1.5) << "default text \"1.5\" still parsed with \".\"";
    EXPECT_EQ(general.GetDisplayText(), "1,5");
    TNumberField length("sLen");
    EXPECT_DOUBLE_EQ(length.Value(), 0.01);
    ASSERT_TRUE(length.SetText("12,5"));
    EXPECT_DOUBLE_EQ(length.Value(), 0.0125);
    EXPECT_EQ(length.GetText(), "12,5");
    EXPECT_EQ(length.GetDisplayText(), "12,5");
    EXPECT_FALSE(length.SetText("12.5")) << "the dot is no separator now";
    TNumberField small("xThree");
    small.SetValue(0.000001234);
    EXPECT_EQ(small.GetDisplayText(), "0,00000123");
    // ConvertSIText writes with the user separator as well.
    EXPECT_EQ(length.ConvertSIText("0,0125"), "12,50");
}

TEST_F(FieldTest, UnitSwitchingChangesOnlyTheShownValue)
{
    TNumberField field("sLen");
    // 1500 mm is stored as 1.5 m in SI. Switching units changes only the text: 1.5 in m, 0.0015 in
    // km.
    ASSERT_TRUE(field.SetText("1500")); // mm
    EXPECT_TRUE(field.SetUnitIndex(0));
    EXPECT_EQ(field.GetUnitCaption(), "m");
    EXPECT_EQ(field.GetText(), "1.5");
    EXPECT_TRUE(field.SetUnitIndex(2));
    EXPECT_EQ(field.GetText(), "0.0015");
    EXPECT_DOUBLE_EQ(field.Value(), 1.5);
    // Indexes outside the unit list are rejected, and the current unit stays km.
    EXPECT_FALSE(field.SetUnitIndex(3));
    EXPECT_FALSE(field.SetUnitIndex(-1));
    EXPECT_EQ(field.UnitIndex(), 2);
}

TEST_F(FieldTest, ConvertSITextShowsAnSIValueInTheCurrentUnit)
{
    struct Case {
        const char* id;
        const char* in;
        const char* out;
    } cases[] = { { "sLen", "0.0125", "12.50" }, { "sLen", "0.002", "2" }, { "sLen", "abc", "" },
        { "xGen", "3", "" }, { "txtName", "3", "" } };
    for (const Case& c : cases) {
        // Only number fields that have units convert. A unitless number field and a text field
        // give "".
        auto field = CreateFieldOfClass(std::string(c.id) == "txtName" ? "TTextField" : "TNumberField", c.id);
        EXPECT_EQ(field->ConvertSIText(c.in), c.out) << c.id << " " << c.in;
        EXPECT_EQ(field->GetExtraText(), "");
    }
}

TEST_F(FieldTest, TextAndBoolSettersMarkAssigned)
{
    TTextField text("txtName");
    EXPECT_FALSE(text.Assigned());
    EXPECT_TRUE(text.SetText("Förderband; Linie 2"));
    EXPECT_EQ(text.GetText(), "Förderband; Linie 2");
    EXPECT_EQ(text.GetDisplayText(), "Förderband; Linie 2");
    EXPECT_TRUE(text.Assigned());
    TBoolField flag("cbxOff");
    flag.SetValue(true);
    EXPECT_TRUE(flag.Value());
    EXPECT_TRUE(flag.Assigned());
    // Setting a bool field does not change the text it inherits.
    EXPECT_EQ(flag.GetText(), "") << "the inherited text stays";
}

TEST_F(FieldTest, ArrayGrowsFrom18To36KeepingItsValues)
{
    // The array starts with room for 18 values; the 19th Add grows it to 36 and keeps the earlier
    // values.
    TDoubleArray array("arrDt");
    EXPECT_EQ(array.Capacity(), 18u);
    for (int i = 0; i < 18; ++i)
        ASSERT_TRUE(array.Add(i + 0.5));
    EXPECT_EQ(array.Capacity(), 18u);
    ASSERT_TRUE(array.Add(99.0));
    EXPECT_EQ(array.Capacity(), 36u);
    ASSERT_EQ(array.Count(), 19);
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(array.GetItem(i), i + 0.5);
    EXPECT_EQ(array.GetItem(18), 99.0);
    array.Clear();
    EXPECT_EQ(array.Count(), 0);
    EXPECT_EQ(array.Capacity(), 36u) << "clearing keeps the room";
}

TEST_F(FieldTest, AssignFromAnEmptyArrayLeavesTheTargetAlone)
{
    // Assigning from an empty array changes nothing, not even the assigned flag.
    TDoubleArray target("arrDt");
    target.Add(1.0);
    target.Add(2.0);
    const TDoubleArray empty("arrDt");
    target.Assign(empty);
    EXPECT_EQ(target.Count(), 2);
    EXPECT_EQ(target.GetItem(1), 2.0);
    EXPECT_FALSE(target.Assigned());

    TDoubleArray source("arrDt");
    for (int i = 0; i < 20; ++i)
        source.Add(-i);
    target.Assign(source);
    EXPECT_EQ(target.Count(), 20);
    EXPECT_EQ(target.GetItem(19), -19.0);
    EXPECT_TRUE(target.Assigned());
}

TEST_F(FieldTest, GetItemOutsideTheArrayShowsThePlainMessageAndGivesZero)
{
    // Each out-of-range GetItem records one plain message naming the index. A valid index adds no
    // message.
    ScopedRecordingServices services;
    TDoubleArray array("arrDt");
    array.Add(4.0);
    for (int index : { -1, 1, 18 }) {
        EXPECT_EQ(array.GetItem(index), 0.0);
        ASSERT_FALSE(services->plainMessages.empty());
        EXPECT_EQ(services->plainMessages.back(),
            "Internal program error (TDoubleArray.GetItem[" + std::to_string(index) + "])");
    }
    EXPECT_EQ(services->plainMessages.size(), 3u);
    EXPECT_EQ(array.GetItem(0), 4.0);
    EXPECT_EQ(services->plainMessages.size(), 3u);
}

TEST_F(FieldTest, ArraySumAndIndexOfMaxAbs)
{
    struct Case {
        std::vector<double> values;
        double sum;
        // An empty array gives -1. For the largest magnitude, the first index wins: for 1, -3, 3
        // that is 1.
        int maxAbs;
    } cases[] = { { {}, 0.0, -1 }, { { 1.0, -3.0, 3.0 }, 1.0, 1 }, { { 0.0, 0.0 }, 0.0, 0 },
        { { 2.0, -1.0, 5.0 }, 6.0, 2 } };
    for (const Case& c : cases) {
        TDoubleArray array("arrDt");
        for (double v : c.values)
            array.Add(v);
        EXPECT_EQ(array.Sum(), c.sum);
        EXPECT_EQ(array.IndexOfMaxAbs(), c.maxAbs);
    }
}

TEST_F(FieldTest, DumpAppendsDiagnosticLines)
{
    // DumpTo appends to the file. The expected text shows a line break after the earlier
    // unterminated line, then a 60-dash separator, the ID, the SI unit, and the values with three
    // decimals.
    TempDir dir;
    const std::string file = dir.File("dump.txt");
    {
        std::ofstream existing(file);
        existing << "earlier line"; // no line break at its end
    }
    TNumberField number("sLen");
    number.SetValue(12.25);
    number.DumpTo(file);
    TDoubleArray array("arrDt");
    array.Add(1.5);
    array.Add(-20.125);
    array.DumpTo(file);
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    const std::string dash(60, '-');
    EXPECT_EQ(all.str(),
        "earlier line\n" + dash + "\nID : sLen\nUnit : m\nvalue =     12.250\n" + dash
            + "\nID : arrDt\nUnit : s\nval[00] =      1.500\nval[01] =    -20.125\n");
}

TEST_F(FieldTest, UnitListKeepsTableOrder)
{
    // UnitList mirrors the fixture's unit table entry for entry and in the same order.
    ASSERT_EQ(UnitList.size(), source.units.size());
    for (size_t i = 0; i < UnitList.size(); ++i) {
        EXPECT_EQ(UnitList[i]->FID, source.units[i].id);
        EXPECT_EQ(UnitList[i]->FSIUnit, source.units[i].si);
        EXPECT_EQ(UnitList[i]->FFactor, source.units[i].factor);
    }
    EXPECT_EQ(UnitList[1]->FCaption16, "mm (long)");
}

TEST_F(FieldTest, LanguageFieldsNameEachLanguageInTheCurrentOne)
{
    // Five language fields exist, indexes 0 to 4; index 5 gives null. Each field names a language
    // in the current language.
    AttachLanguageFields();
    ASSERT_NE(LanguageField(4), nullptr);
    EXPECT_EQ(LanguageField(5), nullptr);
    EXPECT_EQ(LanguageField(0)->GetCaption(), "German");
    SetCurrentLanguage("DT");
    EXPECT_EQ(LanguageField(0)->GetCaption(), "Deutsch");
    EXPECT_EQ(LanguageField(2)->GetCaption(), "Französisch");
}

TEST_F(FieldTest, DensityListIsSortedByCaptionInTheCurrentLanguage)
{
    struct Case {
        const char* language;
        std::vector<std::string> captions;
    } cases[] = {
        { "ENG", { "Aluminium", "Copper", "Steel", "Tin", "Zirconia" } },
        { "DT", { "Aluminium", "Kupfer", "Stahl", "Zinn", "Zirkonoxid" } },
        // Case and accents do not push "cuivre" or "Étain" to the end.
        { "FRA", { "Acier", "Aluminium", "cuivre", "Étain", "Zircone" } },
    };
    for (const Case& c : cases) {
        SetCurrentLanguage(c.language);
        // The list has to be rebuilt after a language change, because it is sorted by the captions
        // of that moment.
        BuildDensityList();
        std::vector<std::string> captions;
        for (const auto& entry : DensityList)
            captions.push_back(entry.Caption);
        EXPECT_EQ(captions, c.captions) << c.language;
    }
    SetCurrentLanguage("ENG");
    BuildDensityList();
    ASSERT_EQ(DensityList.size(), 5u);
    EXPECT_EQ(DensityList[3].Field->ID(), "rhoSn");
    // 7.3 g/cm3 is held in SI as 7300 kg/m3.
    EXPECT_DOUBLE_EQ(DensityList[3].Field->Value(), 7300.0) << "default 7.3 g/cm3 held in SI";
    EXPECT_EQ(DensityList[2].Field->Value(), 7850.0);
}

} // namespace
} // namespace kdv::test
