/*
 * Exercises TAppXMLDataSource, which opens the catalog tables from one folder and keeps per-user
 * tables in another. Each test gets a fresh copy of the fixture catalog and an empty user folder.
 * It opens a source with both paths ending in a slash, then checks the connection result, the name
 * of the last step reached, and the files on disk that were created, set aside or left alone.
 * Later tests walk the attribute and unit tables with Locate, Read and Next calls. The last test
 * goes through CreateDataSource, which takes its catalog folder from an INI file under HOME.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "app/AppInit.h"
#include "catalog/AppXMLDataSource.h"
#include "platform/DecimalSeparator.h"
#include "support/RecordingServices.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace kdv {
namespace {

// A copy of the small fixture catalog and an empty user folder per test.
class DataSourceTest : public ::testing::Test {
protected:
    // Tests that loop over cases call this again, after removing both folders first, because
    // copy_file fails when the target file already exists.
    void SetUp() override
    {
        fs::create_directories(catalog());
        for (const auto& entry : fs::directory_iterator(test::FixtureDir() + "catalog"))
            fs::copy_file(entry.path(), catalog() / entry.path().filename());
        fs::create_directories(user());
        BuildLanguageList();
        SetCurrentLanguage("ENG");
    }

    fs::path catalog() const { return dir.Path() / "db"; }
    fs::path user() const { return dir.Path() / "user"; }
    std::unique_ptr<TAppXMLDataSource> Open()
    {
        return std::make_unique<TAppXMLDataSource>(catalog().string() + "/", user().string() + "/");
    }
    // Names, sizes and times of every file of the catalog folder.
    std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> CatalogState() const
    {
        // Size and write time together catch a rewritten file as well as one changed in place, and
        // an added or removed file changes the keys.
        std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> state;
        for (const auto& entry : fs::directory_iterator(catalog()))
            state[entry.path().filename().string()] = {entry.file_size(), entry.last_write_time()};
        return state;
    }

    test::TempDir dir;
};

TEST_F(DataSourceTest, OpensTheWholeCatalogWithElevenProgressSteps)
{
    // Records the progress calls made while opening, so that the step count and the dialog title
    // can be checked.
    test::ScopedRecordingServices services;
    auto source = Open();
    EXPECT_TRUE(source->IsConnected()) << source->LastStep();
    // A connected source still reports the last step it reached, here the index step, rather than
    // an empty text.
    EXPECT_EQ(source->LastStep(), "Indices not initialized.");
    EXPECT_EQ(services->progressMaximum, 11);
    EXPECT_EQ(services->progressSteps, 11);
    EXPECT_EQ(services->progressTitles, std::vector<std::string>{"Database..."});
    EXPECT_EQ(source->MotorTable()->RecordCount(), 7);
    // The gear combination table has its index defined but not active, while the sensor-brake
    // combination table opens with its motor index active.
    EXPECT_EQ(source->MotorGearTable()->IndexName(), "");
    EXPECT_TRUE(source->MotorGearTable()->HasIndex("indGearItemNr"));
    EXPECT_EQ(source->MotorSensorBrakeTable()->IndexName(), "indMotorItemNr");
}

TEST_F(DataSourceTest, FailingStepIsNamedAndTheCatalogFolderIsNotTouched)
{
    struct Case {
        const char* what;
        const char* file;
        const char* content;  // nullptr: remove the file
        const char* step;
    };
    // Each case spoils one catalog file. A missing file stops opening with a general text, while
    // an unreadable one names the step that failed, such as MotorGear for the combination file.
    const Case cases[] = {
        {"missing controller table", "Controls.xml", nullptr, "missing xml-file"},
        {"missing language table", "AppValues.xml", nullptr, "missing xml-file"},
        {"malformed motor table", "Motor.xml", "<DATAPACKET><METADATA><FIELDS><FIELD", "Motor not initialized."},
        {"motor table of another format", "Motor.xml", "<html><body>not a table</body></html>",
         "Motor not initialized."},
        {"empty unit file", "Unit.xml", "", "Unit not initialized."},
        {"unreadable combination numbers", "MotGearCombi.xml",
         "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"dNdMcombi\" fieldtype=\"r8\"/>"
         "</FIELDS></METADATA><ROWDATA><ROW dNdMcombi=\"fast\"/></ROWDATA></DATAPACKET>",
         "MotorGear not initialized."},
    };
    for (const auto& c : cases) {
        // Rebuilding both folders for each case keeps one case's damaged file from reaching the
        // next.
        fs::remove_all(dir.Path() / "db");
        fs::remove_all(dir.Path() / "user");
        SetUp();
        if (c.content)
            dir.Write("db/" + std::string(c.file), c.content);
        else
            fs::remove(catalog() / c.file);
        const auto before = CatalogState();
        {
            auto source = Open();
            EXPECT_FALSE(source->IsConnected()) << c.what;
            EXPECT_EQ(source->LastStep(), c.step) << c.what;
        }
        EXPECT_EQ(CatalogState(), before) << c.what;
    }
}

TEST_F(DataSourceTest, FirstStartCreatesEmptyForeignTablesInTheUserFolder)
{
    {
        auto source = Open();
        ASSERT_TRUE(source->IsConnected()) << source->LastStep();
    }
    // The column lists are compared in order, so adding or moving a column in the created tables
    // breaks this test.
    for (const auto& [name, columns] :
         std::map<std::string, std::vector<std::string>>{
             {"AlienGear.xml", {"Name", "Reduction", "MaxEfficiency", "Mcont"}},
             {"AlienMotor.xml", {"Name", "UNENN", "N0", "DNDM", "NNENN", "MNENN", "I0", "MCONT"}}}) {
        ASSERT_TRUE(fs::exists(user() / name)) << name;
        TDataPacketTable table((user() / name).string());
        table.Open();
        EXPECT_EQ(table.RecordCount(), 0);
        std::vector<std::string> read;
        for (const auto& def : table.FieldDefs())
            read.push_back(def.name);
        EXPECT_EQ(read, columns) << name;
        EXPECT_EQ(table.FieldDefs()[0].type, FieldType::Text);
        EXPECT_EQ(table.FieldDefs()[0].width, 30);
    }
    // First start must leave the catalog folder without foreign tables.
    EXPECT_FALSE(fs::exists(catalog() / "AlienMotor.xml"));
}

TEST_F(DataSourceTest, ForeignTablesInTheCatalogFolderAreUsedThere)
{
    // A foreign motor table created in the catalog folder beforehand makes the source use that
    // copy instead of one in the user folder.
    TDataPacketTable shared((catalog() / "AlienMotor.xml").string());
    DefineAlienMotor(shared);
    shared.CreateDataSet();
    shared.Append();
    shared.SetString("Name", "Rival 22");
    shared.Post();
    shared.Close();

    auto source = Open();
    ASSERT_TRUE(source->IsConnected()) << source->LastStep();
    EXPECT_EQ(source->AlienMotorTable()->FileName(), (catalog() / "AlienMotor.xml").string());
    EXPECT_EQ(source->AlienMotorTable()->RecordCount(), 1);
    // The gearhead table is missing there: it is made in the user's folder, not in the catalog.
    EXPECT_TRUE(fs::exists(user() / "AlienGear.xml"));
    EXPECT_FALSE(fs::exists(catalog() / "AlienGear.xml"));
}

TEST_F(DataSourceTest, DamagedForeignTableIsKeptAsideNotOverwritten)
{
    // The text breaks off inside a row, so the table cannot be read. The source moves the file
    // aside with its bytes unchanged and starts an empty table.
    const std::string damaged = "<DATAPACKET><ROWDATA><ROW Name=\"my own motor\"";
    dir.Write("user/AlienMotor.xml", damaged);
    auto source = Open();
    ASSERT_TRUE(source->IsConnected()) << source->LastStep();
    ASSERT_EQ(source->SetAsideFiles().size(), 1u);
    EXPECT_EQ(test::ReadFileBytes(source->SetAsideFiles()[0]), damaged);
    EXPECT_EQ(source->AlienMotorTable()->RecordCount(), 0);
}

TEST_F(DataSourceTest, ResultTablesAreEmptyAfterEveryStart)
{
    {
        auto source = Open();
        ASSERT_TRUE(source->IsConnected());
        auto* result = source->SystemResult();
        result->Append();
        result->SetString("MotorName", "TX 13");
        result->SetFloat("UsageRate", 55);
        result->Post();
    }  // closing writes the result file
    ASSERT_TRUE(fs::exists(user() / "sysres.xml"));
    {
        TDataPacketTable written((user() / "sysres.xml").string());
        written.Open();
        EXPECT_EQ(written.RecordCount(), 1);
    }
    // Opening again must not load the row written before, and this holds for all six result
    // tables.
    auto source = Open();
    ASSERT_TRUE(source->IsConnected());
    for (auto* table : {source->SystemResult(), source->SystemDetailResult(), source->MotorResult(),
                        source->GearResult(), source->SensorResult(), source->ControlResult()})
        EXPECT_EQ(table->RecordCount(), 0) << table->FileName();
}

TEST_F(DataSourceTest, DensityWalkVisitsRhoKeysInDescendingOrder)
{
    auto source = Open();
    ASSERT_TRUE(source->IsConnected());
    // LocateAttribute puts the cursor on rhoZrO, and NextAttribute moves on in descending key
    // order, so rhoZrO itself is not collected. The rfind at position 0 is a prefix test that ends
    // the loop at the first key without rho.
    ASSERT_TRUE(source->LocateAttribute("rhoZrO"));
    std::vector<std::string> keys;
    std::string key;
    while (source->NextAttribute(key) && key.rfind("rho", 0) == 0)
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"rhoSteel", "rhoPOM", "rhoCu", "rhoAl"}));
    EXPECT_EQ(key, "msg8");  // the first key after the materials ends the walk
}

TEST_F(DataSourceTest, AttributeRowGivesCaptionsUnitsAndDigits)
{
    auto source = Open();
    ASSERT_TRUE(source->IsConnected());
    struct Case {
        const char* key;
        const char* english;
        const char* si;
        const char* unit;
        int digits;
        const char* initial;
    };
    const Case cases[] = {
        {"sLength", "Length", "m", "mm", 3, "10"},
        {"wLmax", "Max. speed", "rad/s", "rpm", -1, ""},
        {"rpmZero", "Zero", "rad/s", "rpm", 0, "0"},
        {"idDrive", "Drive", "", "", -1, ""},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(source->LocateAttribute(c.key)) << c.key;
        // The list starts with one entry to show that ReadAttribute appends its five captions
        // instead of replacing the list, which puts English at index 2. The preset tag and digits
        // show that both are overwritten, with digits becoming -1 for rows that give no count.
        std::vector<std::string> captions{"kept"};
        int tag = 5, digits = 99;
        std::string unit, si;
        ASSERT_TRUE(source->ReadAttribute(captions, tag, digits, unit, si)) << c.key;
        ASSERT_EQ(captions.size(), 6u);  // appended after what the list held
        EXPECT_EQ(captions[2], c.english);
        EXPECT_EQ(tag, 0);
        EXPECT_EQ(digits, c.digits) << c.key;
        EXPECT_EQ(si, c.si);
        EXPECT_EQ(unit, c.unit);
        // Preset to x so that an empty default shows it was written, not left alone.
        std::string initial = "x";
        ASSERT_TRUE(source->ReadAttributeDefault(initial));
        EXPECT_EQ(initial, c.initial);
    }
    ASSERT_TRUE(source->LocateAttribute("idDrive"));
    std::vector<std::string> captions;
    int tag, digits;
    std::string unit, si;
    source->ReadAttribute(captions, tag, digits, unit, si);
    EXPECT_EQ(captions, (std::vector<std::string>{"Antrieb", "Drive", "Entraînement", "Accionamiento", "Azionamento"}));
    EXPECT_FALSE(source->LocateAttribute("noSuchKey"));
}

TEST_F(DataSourceTest, NextAttributeAfterTheLastRowKeepsTheKey)
{
    auto source = Open();
    ASSERT_TRUE(source->IsConnected());
    // With the cursor on the last row in descending order, NextAttribute fails and must not change
    // its argument.
    ASSERT_TRUE(source->LocateAttribute("ENG"));  // the smallest key, last in descending order
    std::string key = "unchanged";
    EXPECT_FALSE(source->NextAttribute(key));
    EXPECT_EQ(key, "unchanged");
}

TEST_F(DataSourceTest, UnitFactorsIgnoreTheUsersDecimalSeparator)
{
    auto source = Open();
    ASSERT_TRUE(source->IsConnected());
    const char saved = UserDecimalSeparator();
    // The factors must come out the same with a comma as the user's separator, so the source must
    // parse them without the user's setting.
    SetUserDecimalSeparator(',');
    std::map<std::string, double> factors;
    std::vector<std::string> order;
    std::string key;
    for (bool more = source->FirstUnit(key); more; more = source->NextUnit(key)) {
        std::string id, si, longCaption, shortCaption;
        double factor = 0;
        ASSERT_TRUE(source->ReadUnit(id, si, longCaption, shortCaption, factor)) << key;
        EXPECT_EQ(id, key);
        factors[id] = factor;
        order.push_back(id);
    }
    SetUserDecimalSeparator(saved);
    // Units come in table order, not sorted. The rpm factor is 2π/60, one revolution per minute
    // expressed in rad/s.
    EXPECT_EQ(order, (std::vector<std::string>{"rad/s", "rpm", "m", "mm", "cm", "kg/m3", "g/cm3"}));
    EXPECT_DOUBLE_EQ(factors["mm"], 0.001);
    EXPECT_DOUBLE_EQ(factors["rpm"], 0.10471975511965977);
}

TEST_F(DataSourceTest, CatalogFileNamesMatchWhateverTheirCase)
{
    // Only the letter case differs from the names the source asks for.
    fs::rename(catalog() / "AppValues.xml", catalog() / "appvalues.xml");
    fs::rename(catalog() / "MotGearCombi.xml", catalog() / "motgearcombi.xml");
    auto source = Open();
    EXPECT_TRUE(source->IsConnected()) << source->LastStep();
}

TEST_F(DataSourceTest, CreateDataSourceUsesTheConfiguredFolders)
{
    test::TempDir home;
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    // HOME points at a temporary folder and the other home-related variables are removed, so that
    // the INI written below is the one CreateDataSource finds.
    setenv("HOME", home.Path().c_str(), 1);
    for (const char* name : {"APPDATA", "HOMEDRIVE", "HOMEPATH", "HOMESHARE"})
        unsetenv(name);
    home.Write("vanto/kdv/KDV.INI", "[Dir]\nStartDB=" + catalog().string() + "\n");
    EXPECT_TRUE(CreateDataSource());
    // Attribute reads go through the same source object as the tables.
    EXPECT_EQ(AttributeSource(), DataSource());
    EXPECT_TRUE(AttributeSource()->LocateAttribute("idDrive"));
    FreeDataSource();
    EXPECT_EQ(AttributeSource(), nullptr);

    // A StartDB folder without catalog files makes CreateDataSource fail. DataSource still holds
    // the source, so its last step can be read before it is freed.
    home.Write("vanto/kdv/KDV.INI", "[Dir]\nStartDB=" + home.Path().string() + "/nothing\n");
    EXPECT_FALSE(CreateDataSource());
    EXPECT_EQ(DataSource()->LastStep(), "missing xml-file");
    FreeDataSource();
    // HOME is restored only if it was set before the test.
    if (oldHome)
        setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
}  // namespace kdv
