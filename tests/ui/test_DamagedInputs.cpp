// The window program on damaged inputs, as users meet them: catalog files replaced
// or broken by hand, project files cut short, projects naming motors the catalog no
// longer has, and saves into folders that cannot take the file or onto a full disk.
//
// Each case expects a message that says what is wrong, the files on disk left as
// they were, and a program that can still evaluate, open and save afterwards. Keyed
// and plain messages are recorded instead of shown.
#include "app/AppInit.h"
#include "catalog/AppDataSource.h"
#include "model/KDVDocu.h"
#include "model/TypComponent.h"
#include "platform/DataPacketTable.h"
#include "support/TableText.h"
#include "support/RecordingServices.h"
#include "ui/FrmMain.h"
#include "ui/KdvProgram.h"
#include "ui/ResultGridModel.h"
#include "ui/UiTestKit.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <cctype>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace kdv {
namespace {

// --- editing data-packet files as a careless hand would ------------------------------

// Offset of the attribute value `column="..."` inside the row that starts at `row`.
std::pair<size_t, size_t> ValueSpan(const std::string& xml, size_t row, const std::string& column)
{
    const std::string attr = " " + column + "=\"";
    const size_t end = xml.find("/>", row);
    const size_t at = xml.find(attr, row);
    if (at == std::string::npos || at > end)
        throw std::runtime_error("row has no " + column);
    const size_t value = at + attr.size();
    return { value, xml.find('"', value) - value };
}

// Start of the row whose `column` holds `value` (the first when `value` is empty).
size_t RowWith(const std::string& xml, const std::string& column, const std::string& value)
{
    for (size_t row = xml.find("<ROW "); row != std::string::npos; row = xml.find("<ROW ", row + 1)) {
        if (value.empty())
            return row;
        const auto [at, length] = ValueSpan(xml, row, column);
        if (xml.compare(at, length, value) == 0)
            return row;
    }
    throw std::runtime_error("no row with " + column + "=" + value);
}

std::string ValueIn(const std::string& xml, size_t row, const std::string& column)
{
    const auto [at, length] = ValueSpan(xml, row, column);
    return xml.substr(at, length);
}

std::string SetValue(std::string xml, size_t row, const std::string& column, const std::string& value)
{
    const auto [at, length] = ValueSpan(xml, row, column);
    xml.replace(at, length, value);
    return xml;
}

std::string DropRow(std::string xml, size_t row)
{
    xml.erase(row, xml.find("/>", row) + 2 - row);
    return xml;
}

// --- what every case checks ---------------------------------------------------------

// Every number of the result table is finite.
void ExpectFiniteResults()
{
    TDataPacketTable* table = DataSource() ? DataSource()->SystemResultTable() : nullptr;
    ASSERT_NE(table, nullptr);
    for (int column = 0; column < table->FieldCount(); ++column) {
        if (table->FieldDefs()[column].type != FieldType::Number)
            continue;
        for (int row = 0; row < table->RecordCount(); ++row)
            ASSERT_TRUE(std::isfinite(table->FloatAt(row, column)))
                << table->FieldDefs()[column].name << " in row " << row;
    }
}

std::map<std::string, std::string> FolderBytes(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = test::ReadFileBytes(entry.path().string());
    return files;
}

std::vector<std::string> Keys(const test::RecordingServices& services)
{
    std::vector<std::string> keys;
    for (const auto& message : services.messages)
        keys.push_back(message.key);
    return keys;
}

// A copy of a catalog folder in "db/" of a fresh folder, free to be broken.
class CatalogCopy {
public:
    explicit CatalogCopy(const std::string& from)
    {
        fs::create_directories(dir_.Path() / "db");
        for (const auto& entry : fs::directory_iterator(from))
            if (entry.is_regular_file())
                fs::copy_file(entry.path(), dir_.Path() / "db" / entry.path().filename());
    }
    std::string Dir() const { return dir_.Dir() + "db/"; }
    std::string Read(const std::string& file) const { return test::ReadFileBytes(Dir() + file); }
    void Write(const std::string& file, const std::string& bytes) const { dir_.Write("db/" + file, bytes); }
    std::map<std::string, std::string> Bytes() const { return FolderBytes(dir_.Path() / "db"); }

private:
    test::TempDir dir_;
};

// The program started in a temporary home on a catalog folder, with its main window.
class DamagedInputsTest : public ::testing::Test {
protected:
    void TearDown() override { Stop(); }

    bool StartOn(const std::string& catalogDir)
    {
        home.WriteSettings("[Database]\nLanguage=ENG\n[Dir]\nStartDB=" + catalogDir + "\n");
        program = std::make_unique<TKdvProgram>();
        if (!program->Start())
            return false;
        program->ShowMainWindow();
        main = program->MainWindow();
        DataDir = home.Home().Dir();
        return true;
    }
    void Stop()
    {
        program.reset();
        main = nullptr;
        // The data source writes its result tables into this test's home: free it
        // while the folder is still there.
        FreeDataSource();
    }

    TKDVDocu& Docu() const { return *main->Docu(); }
    TKDVComponent& Component(const char* id) const { return test::ComponentOf(Docu(), id); }
    /// A supply and a done load: the selection runs on the load's defaults.
    void MakeSelectionReady() const
    {
        test::GiveSupply(Docu());
        Docu().MarkDone("PnlLoad");
    }
    /// The load calculation of one catalog motor, with the supply of the selection.
    void MakeLoadCalcReady(const std::string& motor) const
    {
        MakeSelectionReady();
        TKDVComponent& m = Component("idMotor");
        ASSERT_TRUE(m.SetFieldText(m.IndexOfField("idMotorNr"), motor));
        Docu().MarkDone("PnlMotor");
    }
    /// Makes every seventh result row current, which fills its detail, diagram and
    /// controller list.
    void WalkResultRows() const
    {
        if (!main->ResultsShown())
            return;
        for (int row = 0; row < main->ResultModel->rowCount(); row += 7)
            main->DBGridResult->setCurrentIndex(main->ResultModel->index(row, 0));
    }
    /// Answers the next save dialog with `path`, confirming an overwrite as the user
    /// would; `onAccepted` runs once the dialog has closed, right before the write.
    void AnswerSaveDialog(const std::string& path, std::function<void()> onAccepted = {})
    {
        test::WhenModalShown([path, onAccepted](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            // Chosen (which clears a file still selected in the list from the last
            // time), then typed as a whole path: the dialog leaves the name field
            // alone while it has the focus, and a folder that does not exist
            // cannot be chosen from the list.
            dialog->selectFile(QString::fromStdString(path));
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(QString::fromStdString(path));
            test::WhenModalShown([](QWidget* question) {
                if (auto* box = qobject_cast<QMessageBox*>(question); box && box->button(QMessageBox::Yes))
                    box->button(QMessageBox::Yes)->click();
            });
            if (onAccepted)
                QObject::connect(dialog, &QDialog::accepted, dialog, onAccepted, Qt::SingleShotConnection);
            QMetaObject::invokeMethod(dialog, "accept");
        });
    }
    /// Saves through the main window's save command path; false when it failed.
    bool SaveAs(const std::string& path, std::function<void()> onAccepted = {})
    {
        AnswerSaveDialog(path, std::move(onAccepted));
        return main->SaveDocumentAs();
    }
    /// Everything still works: a new selection evaluates, saves and opens again.
    void ExpectStillUsable(const std::string& folder)
    {
        services->messages.clear();
        services->answers = { ResultNo }; // unsaved changes, if any, are dropped
        main->CmdNewDocuClick();
        main->MenuExecute(main->LblCmdSel);
        ASSERT_EQ(Docu().GetMode(), modeSelection);
        services->messages.clear();
        services->answers.clear();
        MakeSelectionReady();
        EXPECT_TRUE(main->RunEvaluation()) << "evaluates";
        EXPECT_TRUE(main->ResultsShown());
        ExpectFiniteResults();
        const std::string path = folder + "still-usable.vanto";
        ASSERT_TRUE(SaveAs(path)) << "saves";
        ASSERT_TRUE(fs::exists(path));
        EXPECT_FALSE(Docu().IsModified());
        main->LoadDocument(path);
        EXPECT_TRUE(main->ResultsShown()) << "opens and evaluates again";
        EXPECT_TRUE(services->messages.empty()) << services->messages.front().key;
    }

    test::ScopedHome home;
    test::ScopedRecordingServices services;
    std::unique_ptr<TKdvProgram> program;
    TMainView* main = nullptr;
};

// What the intact bundled catalog gives the selection on the load's defaults: the
// best drive's motor and gearhead (the rows the damage cases break, so the damaged
// rows are ones the evaluation surely reads), and the project saved from that run.
struct Reference {
    std::string motor, gear;
    std::string ecMotor; // the best brushless motor, whose limit is an arc
    std::string project; // bytes of a saved selection project with its load done
};

class ReferenceRun : public DamagedInputsTest {
public:
    void TestBody() override { }
    Reference Make()
    {
        Reference r;
        if (!StartOn(test::BundledCatalogDir()))
            return r;
        MakeSelectionReady();
        if (main->RunEvaluation()) {
            TDataPacketTable& table = *DataSource()->SystemResultTable();
            table.First();
            r.motor = table.AsString("MotorItemNr");
            r.gear = table.AsString("GearItemNr");
            const std::string motors = test::ReadFileBytes(test::BundledCatalogDir() + "Motor.xml");
            for (int row = 0; row < table.RecordCount() && r.ecMotor.empty(); ++row) {
                const std::string item = table.StringAt(row, table.FieldIndex("MotorItemNr"));
                if (ValueIn(motors, RowWith(motors, "ItemNr", item), "MotorKind") == "EC")
                    r.ecMotor = item;
            }
        }
        const std::string path = home.Home().Dir() + "reference.vanto";
        if (Docu().SaveToFile(path))
            r.project = test::ReadFileBytes(path);
        Stop();
        return r;
    }
};

const Reference& TheReference()
{
    static const Reference reference = ReferenceRun().Make();
    return reference;
}

// --- 1. damaged catalog tables --------------------------------------------------------

enum class Damage {
    Truncated, // cut in the middle of the file
    Emptied, // 0 bytes
    NoColumn, // `column` and its values removed
    Value, // `value` in `column` of the target row
    DuplicateKey, // the first other row takes the target row's `column` value
    RowRemoved, // the target row removed (combinations still name it)
};

struct CatalogCase {
    const char* what;
    const char* file;
    Damage damage;
    const char* column;
    const char* value;
    const char* failedStep; // null: the program starts and evaluates
};

const CatalogCase kCatalogCases[] = {
    // A file that cannot be read names its table and ends the start.
    { "language table cut short", "AppValues.xml", Damage::Truncated, nullptr, nullptr,
        "Attribute not initialized." },
    { "unit table cut short", "Unit.xml", Damage::Truncated, nullptr, nullptr, "Unit not initialized." },
    { "gearhead table cut short", "Gear.xml", Damage::Truncated, nullptr, nullptr, "Gear not initialized." },
    { "motor table cut short", "Motor.xml", Damage::Truncated, nullptr, nullptr, "Motor not initialized." },
    { "sensor table cut short", "Tacho.xml", Damage::Truncated, nullptr, nullptr, "Sensor not initialized." },
    { "controller table cut short", "Controls.xml", Damage::Truncated, nullptr, nullptr,
        "Control not initialized." },
    { "combination table cut short", "MotGearCombi.xml", Damage::Truncated, nullptr, nullptr,
        "MotorGear not initialized." },
    { "sensor combinations cut short", "motsensorbrakecombi.xml", Damage::Truncated, nullptr, nullptr,
        "MotorSensor not initialized." },
    { "controller combinations cut short", "motcontrolcombi.xml", Damage::Truncated, nullptr, nullptr,
        "MotorControl not initialized." },
    { "language table emptied", "AppValues.xml", Damage::Emptied, nullptr, nullptr,
        "Attribute not initialized." },
    { "unit table emptied", "Unit.xml", Damage::Emptied, nullptr, nullptr, "Unit not initialized." },
    { "gearhead table emptied", "Gear.xml", Damage::Emptied, nullptr, nullptr, "Gear not initialized." },
    { "motor table emptied", "Motor.xml", Damage::Emptied, nullptr, nullptr, "Motor not initialized." },
    { "sensor table emptied", "Tacho.xml", Damage::Emptied, nullptr, nullptr, "Sensor not initialized." },
    { "controller table emptied", "Controls.xml", Damage::Emptied, nullptr, nullptr,
        "Control not initialized." },
    { "combination table emptied", "MotGearCombi.xml", Damage::Emptied, nullptr, nullptr,
        "MotorGear not initialized." },
    { "sensor combinations emptied", "motsensorbrakecombi.xml", Damage::Emptied, nullptr, nullptr,
        "MotorSensor not initialized." },
    { "controller combinations emptied", "motcontrolcombi.xml", Damage::Emptied, nullptr, nullptr,
        "MotorControl not initialized." },
    // A table of another format: the program would read nothing from it, so it says so.
    { "language table without English captions", "AppValues.xml", Damage::NoColumn, "CAPTION_ENG", nullptr,
        "Attribute not initialized." },
    { "language table without keys", "AppValues.xml", Damage::NoColumn, "ID_ATTR", nullptr,
        "Attribute not initialized." },
    { "unit table without factors", "Unit.xml", Damage::NoColumn, "FACTOR", nullptr,
        "Unit not initialized." },
    { "unit table without keys", "Unit.xml", Damage::NoColumn, "ID_UNIT", nullptr, "Unit not initialized." },
    { "gearhead table without reductions", "Gear.xml", Damage::NoColumn, "Reduction", nullptr,
        "Gear not initialized." },
    { "gearhead table without item numbers", "Gear.xml", Damage::NoColumn, "ItemNr", nullptr,
        "Gear not initialized." },
    { "motor table without torque constants", "Motor.xml", Damage::NoColumn, "KM", nullptr,
        "Motor not initialized." },
    { "motor table without item numbers", "Motor.xml", Damage::NoColumn, "ItemNr", nullptr,
        "Motor not initialized." },
    { "sensor table without kinds", "Tacho.xml", Damage::NoColumn, "SensorType", nullptr,
        "Sensor not initialized." },
    { "controller table without voltages", "Controls.xml", Damage::NoColumn, "VCCMax", nullptr,
        "Control not initialized." },
    { "combinations without motors", "MotGearCombi.xml", Damage::NoColumn, "MotorItemNr", nullptr,
        "MotorGear not initialized." },
    { "combinations without gradients", "MotGearCombi.xml", Damage::NoColumn, "dNdMcombi", nullptr,
        "MotorGear not initialized." },
    { "sensor combinations without sensors", "motsensorbrakecombi.xml", Damage::NoColumn, "TachoItemNr",
        nullptr, "MotorSensor not initialized." },
    { "controller combinations without controllers", "motcontrolcombi.xml", Damage::NoColumn,
        "ControlsItemNr", nullptr, "MotorControl not initialized." },
    // Text in a number column makes the whole file unreadable: refused, naming it.
    { "text as a motor's torque constant", "Motor.xml", Damage::Value, "KM", "n/a",
        "Motor not initialized." },
    { "text as a gearhead's reduction", "Gear.xml", Damage::Value, "Reduction", "n/a",
        "Gear not initialized." },
    { "text as a combination's gradient", "MotGearCombi.xml", Damage::Value, "dNdMcombi", "n/a",
        "MotorGear not initialized." },
    { "text as a sensor's frequency", "Tacho.xml", Damage::Value, "MaxFreq", "n/a",
        "Sensor not initialized." },
    { "text as a controller's voltage", "Controls.xml", Damage::Value, "VCCMax", "n/a",
        "Control not initialized." },
    // Harmless damage: the program starts; the row is left out or read as it stands,
    // and an evaluation that reads it gives finite numbers.
    { "text as a unit factor", "Unit.xml", Damage::Value, "FACTOR", "n/a", nullptr },
    { "text as a display precision", "AppValues.xml", Damage::Value, "SIG", "n/a", nullptr },
    { "text as a default value", "AppValues.xml", Damage::Value, "INITVAL", "n/a", nullptr },
    { "zero torque constant of the best motor", "Motor.xml", Damage::Value, "KM", "0", nullptr },
    { "zero resistance of the best motor", "Motor.xml", Damage::Value, "R", "0", nullptr },
    { "zero speed constant of the best motor", "Motor.xml", Damage::Value, "KN", "0", nullptr },
    { "zero reduction of the best gearhead", "Gear.xml", Damage::Value, "Reduction", "0", nullptr },
    { "zero efficiency of the best gearhead", "Gear.xml", Damage::Value, "MaxEfficiency", "0", nullptr },
    { "zero gradient of the best combination", "MotGearCombi.xml", Damage::Value, "dNdMcombi", "0", nullptr },
    { "zero voltage of a controller", "Controls.xml", Damage::Value, "VCCMax", "0", nullptr },
    { "zero frequency of a sensor", "Tacho.xml", Damage::Value, "MaxFreq", "0", nullptr },
    { "unit factor zero", "Unit.xml", Damage::Value, "FACTOR", "0", nullptr },
    { "negative reduction of the best gearhead", "Gear.xml", Damage::Value, "Reduction", "-4.3", nullptr },
    { "negative efficiency of the best gearhead", "Gear.xml", Damage::Value, "MaxEfficiency", "-70",
        nullptr },
    { "best motor's rotor limit at the reference temperature", "Motor.xml", Damage::Value, "RotortempMax",
        "25", nullptr },
    { "zero thermal resistances of the best motor", "Motor.xml", Damage::Value, "RTH1", "0", nullptr },
    { "zero thermal time constant of the best motor", "Motor.xml", Damage::Value, "TAUTH1", "0", nullptr },
    { "zero rotor inertia of the best motor", "Motor.xml", Damage::Value, "JR", "0", nullptr },
    { "best motor of an unknown kind", "Motor.xml", Damage::Value, "MotorKind", "AC", nullptr },
    { "two motors with the best motor's number", "Motor.xml", Damage::DuplicateKey, "ItemNr", nullptr,
        nullptr },
    { "two gearheads with the best gearhead's number", "Gear.xml", Damage::DuplicateKey, "ItemNr", nullptr,
        nullptr },
    { "two sensors with one number", "Tacho.xml", Damage::DuplicateKey, "ItemNr", nullptr, nullptr },
    { "two controllers with one number", "Controls.xml", Damage::DuplicateKey, "ItemNr", nullptr, nullptr },
    { "two language rows with one key", "AppValues.xml", Damage::DuplicateKey, "ID_ATTR", nullptr, nullptr },
    { "two units with one key", "Unit.xml", Damage::DuplicateKey, "ID_UNIT", nullptr, nullptr },
    { "combination repeated", "MotGearCombi.xml", Damage::DuplicateKey, "MotorItemNr", nullptr, nullptr },
    { "best gearhead removed, its combinations kept", "Gear.xml", Damage::RowRemoved, "ItemNr", nullptr,
        nullptr },
    { "best motor removed, its combinations kept", "Motor.xml", Damage::RowRemoved, "ItemNr", nullptr,
        nullptr },
};

// The row a case breaks: with a reference, its motor, gearhead or combination;
// else (and in a table without them) the fourth row, or the last of a shorter table.
size_t TargetRow(const std::string& xml, const std::string& file, const Reference* reference)
{
    std::string row;
    if (reference && file == "Motor.xml")
        row = "<ROW ItemNr=\"" + reference->motor + "\"";
    else if (reference && file == "Gear.xml")
        row = "<ROW ItemNr=\"" + reference->gear + "\"";
    else if (reference && file == "MotGearCombi.xml")
        row = "<ROW MotorItemNr=\"" + reference->motor + "\" GearItemNr=\"" + reference->gear + "\"";
    else if (reference && file == "AppValues.xml")
        row = "<ROW ID_ATTR=\"Vpsmax\""; // a default the selection reads
    if (const size_t at = row.empty() ? std::string::npos : xml.find(row); at != std::string::npos)
        return at;
    size_t fourth = xml.find("<ROW ");
    for (int i = 0; i < 3 && xml.find("<ROW ", fourth + 1) != std::string::npos; ++i)
        fourth = xml.find("<ROW ", fourth + 1);
    return fourth;
}

std::string Damaged(const std::string& xml, const CatalogCase& c, const Reference* reference)
{
    switch (c.damage) {
    case Damage::Truncated:
        return xml.substr(0, xml.size() / 2);
    case Damage::Emptied:
        return {};
    case Damage::NoColumn:
        return test::DropColumn(xml, c.column);
    case Damage::Value:
        return SetValue(xml, TargetRow(xml, c.file, reference), c.column, c.value);
    case Damage::DuplicateKey: {
        const size_t target = TargetRow(xml, c.file, reference);
        const std::string key = ValueIn(xml, target, c.column);
        size_t other = RowWith(xml, c.column, "");
        if (other == target)
            other = xml.find("<ROW ", other + 1);
        if (std::string(c.file) == "MotGearCombi.xml") {
            // The whole combination again, right behind itself.
            const std::string row = xml.substr(target, xml.find("/>", target) + 2 - target);
            return std::string(xml).insert(target, row + "\n");
        }
        return SetValue(xml, other, c.column, key);
    }
    case Damage::RowRemoved:
        return DropRow(xml, TargetRow(xml, c.file, reference));
    }
    return xml;
}

void PrintTo(const CatalogCase& c, std::ostream* os)
{
    *os << c.what;
}

class DamagedCatalogTest : public DamagedInputsTest, public ::testing::WithParamInterface<CatalogCase> { };

TEST_P(DamagedCatalogTest, StartsOnlyWhenTheCatalogCanServeAndNeverTouchesIt)
{
    const CatalogCase& c = GetParam();
    // Refusals need no evaluation: the small fixture catalog shows them. The
    // harmless damage goes to the bundled catalog, into rows the selection reads.
    const Reference* reference = c.failedStep ? nullptr : &TheReference();
    if (reference) {
        ASSERT_FALSE(reference->motor.empty()) << "the intact catalog gives a selection";
    }
    CatalogCopy catalog(reference ? test::BundledCatalogDir() : test::FixtureDir() + "catalog");
    catalog.Write(c.file, Damaged(catalog.Read(c.file), c, reference));
    const auto before = catalog.Bytes();

    const bool started = StartOn(catalog.Dir());
    if (c.failedStep) {
        EXPECT_FALSE(started);
        ASSERT_EQ(services->plainMessages.size(), 1u);
        EXPECT_EQ(services->plainMessages[0], CatalogFailureText(c.failedStep));
        EXPECT_EQ(program->MainWindow(), nullptr);
        EXPECT_TRUE(program->Windows().empty());
    } else {
        ASSERT_TRUE(started) << (services->plainMessages.empty() ? "" : services->plainMessages[0]);
        EXPECT_TRUE(services->plainMessages.empty());
        MakeSelectionReady();
        // Either drives are found or the user is told that none is; nothing else.
        if (!main->RunEvaluation())
            EXPECT_EQ(Keys(*services), std::vector<std::string> { "msg3" });
        else
            EXPECT_TRUE(services->messages.empty()) << services->messages.front().key;
        ExpectFiniteResults();
        WalkResultRows();

        // The load calculation of the best motor reads the same rows.
        services->answers = { ResultNo }; // the selection's changes are dropped
        main->MenuExecute(main->LblCmdData);
        ASSERT_EQ(Docu().GetMode(), modeLoadCalc);
        MakeLoadCalcReady(TheReference().motor);
        services->messages.clear();
        // A motor gone from the catalog is named as such; otherwise no drive fits.
        std::string oldItemNr, name;
        const char* empty = DataSource()->FindMotor(TheReference().motor, oldItemNr, name) ? "msg3" : "msg19";
        if (!main->RunEvaluation())
            EXPECT_EQ(Keys(*services), std::vector<std::string> { empty });
        else
            EXPECT_TRUE(services->messages.empty()) << services->messages.front().key;
        ExpectFiniteResults();
        WalkResultRows();
        Stop();
    }
    EXPECT_EQ(catalog.Bytes(), before) << "the catalog folder is never written";
}

INSTANTIATE_TEST_SUITE_P(Catalog, DamagedCatalogTest, ::testing::ValuesIn(kCatalogCases),
    [](const ::testing::TestParamInfo<CatalogCase>& info) {
        std::string name;
        for (const char* p = info.param.what; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p)))
                name += *p;
        return name;
    });

TEST_F(DamagedInputsTest, ABrushlessMotorWhoseLimitPointsFallInALineIsLeftOut)
{
    // The continuous limit of a brushless motor is the arc through three points of
    // its row; when they stand in a line there is no arc. That motor is left out and
    // the others are still offered.
    const std::string motor = TheReference().ecMotor;
    ASSERT_FALSE(motor.empty()) << "the intact catalog offers a brushless drive";
    const std::string intact = test::ReadFileBytes(test::BundledCatalogDir() + "Motor.xml");
    const size_t row = RowWith(intact, "ItemNr", motor);
    const std::string halfMaxSpeed = std::to_string(std::stod(ValueIn(intact, row, "NMAX")) / 2);
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, std::string>> values;
    };
    const Case cases[] = {
        { "no torque above or below the rated one", { { "Mzero", "0" }, { "Mmax", "0" } } },
        { "rated speed halfway, equal torques above and below",
            { { "Mzero", "5" }, { "Mmax", "5" }, { "NREF", halfMaxSpeed } } },
    };
    for (const Case& c : cases) {
        CatalogCopy catalog(test::BundledCatalogDir());
        std::string motors = intact;
        for (const auto& [column, value] : c.values)
            motors = SetValue(motors, row, column, value);
        catalog.Write("Motor.xml", motors);
        services->messages.clear();
        ASSERT_TRUE(StartOn(catalog.Dir())) << c.what;
        MakeSelectionReady();
        EXPECT_TRUE(main->RunEvaluation()) << c.what;
        EXPECT_TRUE(services->messages.empty()) << c.what;
        ExpectFiniteResults();
        TDataPacketTable& table = *DataSource()->SystemResultTable();
        for (int r = 0; r < table.RecordCount(); ++r)
            ASSERT_NE(table.StringAt(r, table.FieldIndex("MotorItemNr")), motor) << c.what;
        Stop();
    }
}

// --- 2. project files cut short -------------------------------------------------------

TEST_F(DamagedInputsTest, EveryCutOfAProjectIsRefusedWithMsg9AndTheProgramGoesOn)
{
    const std::string project = TheReference().project;
    ASSERT_GT(project.size(), 97u * 3);
    ASSERT_TRUE(StartOn(test::BundledCatalogDir()));
    const std::string folder = home.Home().Dir() + "projects/";
    fs::create_directories(folder);
    const std::string full = folder + "full.vanto";
    home.Home().Write("projects/full.vanto", project);

    // The whole file opens and evaluates.
    main->LoadDocument(full);
    ASSERT_TRUE(main->ResultsShown());
    ASSERT_TRUE(services->messages.empty());

    const std::string cutPath = folder + "cut.vanto";
    for (size_t length = 97; length < project.size(); length += 97) {
        const std::string cut = project.substr(0, length);
        home.Home().Write("projects/cut.vanto", cut);
        const int mode = Docu().GetMode();
        services->messages.clear();
        main->LoadDocument(cutPath);
        ASSERT_EQ(Keys(*services), std::vector<std::string> { "msg9" }) << "cut at " << length;
        EXPECT_EQ(services->messages[0].kind, MessageKind::Error);
        EXPECT_EQ(services->messages[0].detail, "cut.vanto");
        // What the file did hold is not half taken over: a fresh document of the
        // mode in use stands in its place.
        ASSERT_NE(main->Docu(), nullptr);
        EXPECT_EQ(Docu().GetMode(), mode);
        EXPECT_FALSE(Docu().IsModified());
        EXPECT_FALSE(Docu().IsLoadDone());
        EXPECT_FALSE(main->ResultsShown());
        EXPECT_EQ(test::ReadFileBytes(cutPath), cut) << "opening never writes";
    }
    EXPECT_EQ(test::ReadFileBytes(full), project);

    // The whole file still opens, and the program evaluates, saves and opens.
    services->messages.clear();
    main->LoadDocument(full);
    EXPECT_TRUE(main->ResultsShown());
    EXPECT_TRUE(services->messages.empty());
    ExpectStillUsable(folder);
}

// --- 3. projects naming items the catalog no longer has --------------------------------

TEST_F(DamagedInputsTest, ALoadCalculationOfAMotorTheCatalogNoLongerHasOpensAndSaysTheMotorIsGone)
{
    const std::string motor = TheReference().motor;
    ASSERT_FALSE(motor.empty());
    const std::string path = home.Home().Dir() + "loadcalc.vanto";
    {
        // Made on the intact catalog: the load calculation of the best motor.
        ASSERT_TRUE(StartOn(test::BundledCatalogDir()));
        main->MenuExecute(main->LblCmdData);
        ASSERT_EQ(Docu().GetMode(), modeLoadCalc);
        MakeLoadCalcReady(motor);
        ASSERT_TRUE(main->RunEvaluation()) << "the motor is in the intact catalog";
        ASSERT_TRUE(Docu().SaveToFile(path));
        Stop();
    }
    const std::string saved = test::ReadFileBytes(path);

    // The motor is gone from the catalog; its combinations still name it.
    CatalogCopy catalog(test::BundledCatalogDir());
    const std::string motors = catalog.Read("Motor.xml");
    catalog.Write("Motor.xml", DropRow(motors, RowWith(motors, "ItemNr", motor)));
    const auto before = catalog.Bytes();
    ASSERT_TRUE(StartOn(catalog.Dir()));
    services->messages.clear();
    main->LoadDocument(path);
    ASSERT_NE(main->Docu(), nullptr);
    EXPECT_EQ(Docu().GetMode(), modeLoadCalc) << "the project itself is sound and opens";
    EXPECT_EQ(Component("idMotor").FieldByName("idMotorNr")->GetText(), motor);
    EXPECT_FALSE(main->ResultsShown());
    EXPECT_EQ(Keys(*services), std::vector<std::string> { "msg19" }) << "the user learns that the motor is gone";
    ExpectFiniteResults();

    // Evaluating again, e.g. after another dialog, is just as calm.
    services->messages.clear();
    EXPECT_FALSE(main->RunEvaluation());
    EXPECT_EQ(Keys(*services), std::vector<std::string> { "msg19" });
    EXPECT_EQ(test::ReadFileBytes(path), saved);
    ExpectStillUsable(home.Home().Dir());
    Stop();
    EXPECT_EQ(catalog.Bytes(), before);
}

// --- 4. saving where the file cannot go ---------------------------------------------------

// Saves the reference project as `previous`, opens it, and changes the supply, so the
// document holds unsaved work.
class FailedSaveTest : public DamagedInputsTest {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(TheReference().project.empty());
        ASSERT_TRUE(StartOn(test::BundledCatalogDir()));
        previous = home.Home().Write("projects/previous.vanto", TheReference().project);
        main->LoadDocument(previous);
        ASSERT_TRUE(services->messages.empty());
        test::SetNumberOf(Docu(), "idSupply", "Vpsmax", 30);
        ASSERT_TRUE(Docu().IsModified());
        services->messages.clear();
        titleBefore = main->windowTitle();
    }

    /// The failed save was reported, nothing is lost, and a good place still works.
    void ExpectReportedAndNothingLost(bool saved, const std::string& target)
    {
        EXPECT_FALSE(saved) << "a failed write is never reported as done";
        ASSERT_EQ(Keys(*services), std::vector<std::string> { "msg7" });
        EXPECT_EQ(services->messages[0].kind, MessageKind::Error);
        EXPECT_NE(services->messages[0].detail.find(fs::path(target).filename().string()), std::string::npos)
            << "the message names the file: " << services->messages[0].detail;
        EXPECT_EQ(test::ReadFileBytes(previous), TheReference().project) << "the previous file is unchanged";
        EXPECT_TRUE(Docu().IsModified()) << "the changes are still marked unsaved";
        EXPECT_EQ(main->windowTitle(), titleBefore) << "the caption names no file that was not written";
        for (const auto& entry : fs::directory_iterator(fs::path(previous).parent_path()))
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
                << "no half-written file is left: " << entry.path();

        // A good place takes the same document, with the change.
        services->messages.clear();
        const std::string good = home.Home().Dir() + "good.vanto";
        ASSERT_TRUE(SaveAs(good));
        ASSERT_TRUE(fs::exists(good));
        EXPECT_TRUE(services->messages.empty());
        EXPECT_FALSE(Docu().IsModified());
        main->LoadDocument(good);
        EXPECT_DOUBLE_EQ(
            dynamic_cast<TNumberField*>(Component("idSupply").FieldByName("Vpsmax"))->Value(), 30.0);
        EXPECT_TRUE(main->ResultsShown());
    }

    std::string previous;
    QString titleBefore;
};

TEST_F(FailedSaveTest, IntoAFolderThatIsAFileEvenForTheSuperUser)
{
    // A regular file where the folder should be: no one can create a file inside it.
    const std::string blocker = home.Home().Write("projects/blocker", "not a folder");
    const std::string target = blocker + "/new.vanto";
    const bool saved = SaveAs(target);
    EXPECT_EQ(test::ReadFileBytes(blocker), "not a folder");
    ExpectReportedAndNothingLost(saved, target);
}

TEST_F(FailedSaveTest, IntoAFolderThatDoesNotExist)
{
    const std::string target = home.Home().Dir() + "no/such/folder/new.vanto";
    const bool saved = SaveAs(target);
    EXPECT_FALSE(fs::exists(home.Home().Path() / "no"));
    ExpectReportedAndNothingLost(saved, target);
}

TEST_F(FailedSaveTest, OverAFileInAReadOnlyFolder)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root: folder permissions do not stop root's writes "
                        "(the folder-that-is-a-file case covers a failed create for root)";
    const fs::path folder = fs::path(previous).parent_path();
    fs::permissions(folder,
        fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec
            | fs::perms::others_read | fs::perms::others_exec);
    const bool saved = SaveAs(previous);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    ExpectReportedAndNothingLost(saved, previous);
}

// File size limit for one scope with SIGXFSZ ignored, so a write past it fails with
// EFBIG as on a full disk instead of ending the process; both are restored after.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        active_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool Active() const { return active_; }

private:
    rlimit saved_ {};
    void (*previousHandler_)(int) = SIG_DFL;
    bool active_ = false;
};

TEST_F(FailedSaveTest, OverAFileWhenTheDiskFillsUpHalfWay)
{
    std::unique_ptr<FileSizeLimit> limit;
    const bool saved = SaveAs(previous, [&] { limit = std::make_unique<FileSizeLimit>(1024); });
    ASSERT_NE(limit, nullptr);
    ASSERT_TRUE(limit->Active());
    limit.reset();
    ASSERT_GT(TheReference().project.size(), 1024u) << "the write must fail part way";
    ExpectReportedAndNothingLost(saved, previous);
}

} // namespace
} // namespace kdv
