// Catalog tables that were edited or replaced by hand, opened through the data
// source: a table lacking any column the queries read is refused at its own step,
// while damage confined to single rows (a unit factor that is no number, two rows
// with one item number) leaves the catalog usable.
#include "app/AppInit.h"
#include "catalog/AppXMLDataSource.h"
#include "model/TypAbstractComp.h"
#include "support/TableText.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace kdv {
namespace {

// The column names a data-packet file defines, in file order.
std::vector<std::string> ColumnsOf(const std::string& xml)
{
    std::vector<std::string> columns;
    const std::string field = "<FIELD attrname=\"";
    for (size_t at = xml.find(field); at != std::string::npos; at = xml.find(field, at + 1)) {
        const size_t name = at + field.size();
        columns.push_back(xml.substr(name, xml.find('"', name) - name));
    }
    return columns;
}

// `value` in `column` of the first row whose text holds `rowMark`.
std::string WithValue(
    std::string xml, const std::string& rowMark, const std::string& column, const std::string& value)
{
    const size_t row = xml.rfind("<ROW ", xml.find(rowMark));
    const std::string attr = " " + column + "=\"";
    const size_t at = xml.find(attr, row) + attr.size();
    xml.replace(at, xml.find('"', at) - at, value);
    return xml;
}

class DamagedCatalogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BuildLanguageList();
        SetCurrentLanguage("ENG");
    }
    std::unique_ptr<TAppXMLDataSource> Open() const
    {
        return std::make_unique<TAppXMLDataSource>(copy.CatalogDir(), copy.UserDir());
    }
    std::string Read(const std::string& file) const { return test::ReadFileBytes(copy.CatalogDir() + file); }
    void Write(const std::string& file, const std::string& bytes) const
    {
        copy.Dir().Write("db/" + file, bytes);
    }
    std::map<std::string, std::string> CatalogBytes() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(copy.CatalogDir()))
            files[entry.path().filename().string()] = test::ReadFileBytes(entry.path().string());
        return files;
    }

    test::FixtureCatalogCopy copy;
};

TEST_F(DamagedCatalogTest, EveryColumnTheQueriesReadIsRequiredAndItsTableIsNamed)
{
    // A table without a column used to open, and every query of it then failed row
    // by row: the selection found no drive and nobody learnt why.
    const std::pair<const char*, const char*> tables[] = {
        { "AppValues.xml", "Attribute not initialized." },
        { "Unit.xml", "Unit not initialized." },
        { "Gear.xml", "Gear not initialized." },
        { "Motor.xml", "Motor not initialized." },
        { "Tacho.xml", "Sensor not initialized." },
        { "Controls.xml", "Control not initialized." },
        { "MotGearCombi.xml", "MotorGear not initialized." },
        { "motsensorbrakecombi.xml", "MotorSensor not initialized." },
        { "motcontrolcombi.xml", "MotorControl not initialized." },
    };
    for (const auto& [file, step] : tables) {
        const std::string intact = Read(file);
        const std::vector<std::string> columns = ColumnsOf(intact);
        ASSERT_FALSE(columns.empty()) << file;
        for (const std::string& column : columns) {
            Write(file, test::DropColumn(intact, column));
            const auto before = CatalogBytes();
            {
                auto source = Open();
                EXPECT_FALSE(source->IsConnected()) << file << " without " << column;
                EXPECT_EQ(source->LastStep(), step) << file << " without " << column;
            }
            EXPECT_EQ(CatalogBytes(), before) << file << " without " << column;
        }
        Write(file, intact);
    }
    auto source = Open();
    EXPECT_TRUE(source->IsConnected()) << "the intact fixture holds every column: " << source->LastStep();
}

TEST_F(DamagedCatalogTest, ColumnsBeyondTheOnesReadAreAccepted)
{
    // A newer catalog may carry more; what the program reads is still there.
    const std::string motors = Read("Motor.xml");
    std::string wider = motors;
    wider.insert(wider.find("</FIELDS>"), "<FIELD attrname=\"Colour\" fieldtype=\"string\" WIDTH=\"10\"/>\n");
    Write("Motor.xml", wider);
    auto source = Open();
    EXPECT_TRUE(source->IsConnected()) << source->LastStep();
}

TEST_F(DamagedCatalogTest, AUnitRowWithoutAUsableFactorIsLeftOutAndTheOthersStay)
{
    struct Case {
        const char* what;
        const char* factor;
    };
    const Case cases[]
        = { { "text", "n/a" }, { "empty", "" }, { "zero", "0" }, { "decimal comma", "0,001" } };
    const std::string intact = Read("Unit.xml");
    for (const Case& c : cases) {
        Write("Unit.xml", WithValue(intact, "ID_UNIT=\"mm\"", "FACTOR", c.factor));
        auto source = Open();
        ASSERT_TRUE(source->IsConnected()) << c.what << ": " << source->LastStep();
        SetAttributeSource(source.get());
        BuildUnitList();
        SetAttributeSource(nullptr);
        std::set<std::string> ids;
        for (const auto& unit : UnitList) {
            ids.insert(unit->FID);
            EXPECT_GT(unit->FFactor, 0) << c.what << " " << unit->FID;
        }
        EXPECT_EQ(ids, (std::set<std::string> { "rad/s", "rpm", "m", "cm", "kg/m3", "g/cm3" })) << c.what;
        UnitList.clear();
    }
}

TEST_F(DamagedCatalogTest, TwoRowsWithOneItemNumberStillOpenAndAreBothWalked)
{
    const std::string gears = Read("Gear.xml");
    const std::vector<std::string> intactOrder = [&] {
        auto source = Open();
        std::vector<std::string> items;
        std::string item;
        for (bool more = source->FirstGear(item); more; more = source->NextGear(item))
            items.push_back(item);
        return items;
    }();
    ASSERT_GE(intactOrder.size(), 2u);

    // The second gearhead of the file takes the first one's number.
    const size_t first = gears.find("<ROW ItemNr=\"") + std::strlen("<ROW ItemNr=\"");
    const std::string number = gears.substr(first, gears.find('"', first) - first);
    const size_t second = gears.find("<ROW ", first);
    Write("Gear.xml", WithValue(gears, gears.substr(second, 40), "ItemNr", number));
    auto source = Open();
    ASSERT_TRUE(source->IsConnected()) << source->LastStep();
    std::vector<std::string> items;
    std::string item;
    for (bool more = source->FirstGear(item); more; more = source->NextGear(item))
        items.push_back(item);
    EXPECT_EQ(items.size(), intactOrder.size()) << "both rows are still there";
    EXPECT_EQ(std::count(items.begin(), items.end(), number), 2);
    std::string name;
    EXPECT_TRUE(source->FindGearName(number, name)) << "the key search finds one of them";
    EXPECT_FALSE(name.empty());
}

} // namespace
} // namespace kdv
