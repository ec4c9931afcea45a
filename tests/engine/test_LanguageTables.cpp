// The bundled language table must know every field of every component class: a
// field whose identifier it lacks turns into "NIL" and shows as an empty line.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/AppInit.h"
#include "catalog/AppXMLDataSource.h"
#include "engine/AllClasses.h"
#include "model/TypComposite.h"
#include "support/BundledCatalog.h"
#include "support/TempDir.h"

namespace kdv {
namespace {

// The bundled catalog is shared by the whole suite, as in the JSON tests. It is created once and
// must connect, or setup fails with its last step.
class LanguageTables : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        catalog = new test::BundledCatalog;
        ASSERT_TRUE(catalog->Connected()) << catalog->LastStep();
    }
    static void TearDownTestSuite() { delete catalog; }
    static test::BundledCatalog* catalog;
};
test::BundledCatalog* LanguageTables::catalog = nullptr;

// Every problem of one field, as text ("" when none).
std::string Problems(const TBasicField& field)
{
    // Each problem appends a message ending in ";". An empty result means the field has none.
    std::string problems;
    if (!field.AttrFound())
        problems += " not in the language table;";
    // A field needs exactly one caption per entry of LanguageList.
    if (field.Captions().size() != LanguageList.size())
        problems += " caption missing for a language;";
    // Empty captions are tolerated only on a field whose ID is "NIL".
    for (size_t i = 0; i < field.Captions().size(); ++i)
        if (field.Captions()[i].empty() && field.ID() != "NIL")
            problems += " empty " + LanguageList[i] + " caption;";
    return problems;
}

TEST_F(LanguageTables, EveryFieldOfEveryComponentClassFindsItsAttribute)
{
    // Covers every registered factory plus TBasisComponent, which is made directly.
    std::vector<std::string> classes = RegisteredComponentFactories();
    ASSERT_FALSE(classes.empty());
    std::vector<std::unique_ptr<TAbstractComponent>> made;
    for (const auto& name : classes)
        made.push_back(CreateComponent(name));
    made.push_back(std::make_unique<TBasisComponent>());

    for (const auto& c : made) {
        // A factory that returns null fails here before any of its fields are read.
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(Problems(c->NameField()), "") << c->ClassName() << " name \"" << c->NameField().ID() << "\"";
        EXPECT_NE(c->GetName(), "NIL") << c->ClassName();
        auto* k = dynamic_cast<TKDVComponent*>(c.get());
        // Components that are not TKDVComponent have only their name checked.
        if (!k)
            continue;
        for (int i = 0; i < k->FieldCount(); ++i) {
            const TBasicField* f = k->FieldAt(i);
            EXPECT_EQ(Problems(*f), "") << c->ClassName() << " field " << i << " \"" << f->ID() << "\"";
        }
    }
}

TEST_F(LanguageTables, CaptionsFollowTheCurrentLanguage)
{
    // The order of the codes must match the index order of Captions(), since caption l is compared
    // with language codes[l].
    const char* codes[] = {"DT", "ENG", "FRA", "ESP", "ITA"};
    for (const auto& name : RegisteredComponentFactories()) {
        auto c = CreateComponent(name);
        for (size_t l = 0; l < 5; ++l) {
            SetCurrentLanguage(codes[l]);
            EXPECT_EQ(c->GetCaption(), c->NameField().Captions().at(l)) << name << " " << codes[l];
        }
    }
    // Restores English for later tests. Under English, the field for code "DT" is captioned
    // "German".
    SetCurrentLanguage("ENG");
    TTextField german("DT");
    EXPECT_EQ(german.GetCaption(), "German");
}

// A unit is written the way the user's language writes it, also in a field made
// before the language changed; units that every language writes alike keep the unit
// table's caption.
TEST_F(LanguageTables, UnitsAreWrittenInTheCurrentLanguage)
{
    const struct {
        const char* field;  // a field first shown in the unit of interest
        std::vector<std::string> shown;  // DT, ENG, FRA, ESP, ITA
    } cases[] = {
        {"n0", {"1/min", "rpm", "tr/min", "rpm", "giri/min"}},
        {"aLend", {"U", "rev", "tr", "vuelta", "giri"}},
        {"kn", {"1/min/V", "rpm/V", "tr/min/V", "rpm/V", "giri/min/V"}},
        {"MH", {"mN·m", "mN·m", "mN·m", "mN·m", "mN·m"}},
        {"dndM", {"rpm/mNm", "rpm/mNm", "rpm/mNm", "rpm/mNm", "rpm/mNm"}},
    };
    const char* codes[] = {"DT", "ENG", "FRA", "ESP", "ITA"};
    for (const auto& c : cases) {
        // The field is made once, before the language loop. Both the field's unit caption and the
        // unit entry it selected must follow each later SetCurrentLanguage.
        TNumberField field(c.field);
        ASSERT_TRUE(field.AttrFound()) << c.field;
        // The unit selected at construction time. at() throws if UnitIndex is out of range.
        const TUnitEntry& current = field.Units().at(static_cast<size_t>(field.UnitIndex()));
        for (size_t l = 0; l < 5; ++l) {
            SetCurrentLanguage(codes[l]);
            EXPECT_EQ(field.GetUnitCaption(), c.shown[l]) << c.field << " " << codes[l];
            EXPECT_EQ(current.Unit->ShortCaption(), c.shown[l]) << c.field << " " << codes[l];
        }
    }
    SetCurrentLanguage("ENG");
}

TEST_F(LanguageTables, UnitFamiliesAreConsecutiveWithTheSIUnitFirst)
{
    ASSERT_FALSE(UnitList.empty());
    std::vector<std::string> seen;
    for (size_t i = 0; i < UnitList.size(); ++i) {
        const auto& u = *UnitList[i];
        // A family starts at index 0 or wherever FSIUnit changes. The sequence A, A, B, A would
        // report family A as split.
        const bool starts = i == 0 || UnitList[i - 1]->FSIUnit != u.FSIUnit;
        if (starts) {
            EXPECT_EQ(std::find(seen.begin(), seen.end(), u.FSIUnit), seen.end()) << "family " << u.FSIUnit << " split";
            seen.push_back(u.FSIUnit);
            // Each family must begin with its SI unit, whose factor is exactly 1.
            EXPECT_EQ(u.FID, u.FSIUnit) << "family " << u.FSIUnit << " does not start with its SI unit";
            EXPECT_EQ(u.FFactor, 1.0) << u.FID;
        }
        // Every factor must be positive, including those of units that do not start a family.
        EXPECT_GT(u.FFactor, 0.0) << u.FID;
    }
}

}  // namespace
}  // namespace kdv
