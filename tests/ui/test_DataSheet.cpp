// The data-sheet window driven offscreen on candidates of the bundled catalog: a
// document is built from JSON, evaluated, a row of the result table is chosen and
// the sheet is opened for it as the main window does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QPointer>
#include <QTest>
#include <vector>

#include <functional>
#include <memory>
#include <string>

#include "catalog/AppDataSource.h"
#include "engine/AllClasses.h"
#include "engine/ProjectJson.h"
#include "engine/TypData.h"
#include "engine/TypResult.h"
#include "model/KDVDocu.h"
#include "platform/DataPacketTable.h"
#include "support/RecordingServices.h"
#include "support/TempDir.h"
#include "ui/FrmData.h"
#include "app/AppInit.h"
#include "ui/UiTestKit.h"

namespace kdv {
namespace {

using RowPredicate = std::function<bool(TDataPacketTable&)>;

// A rotary selection: 24 V supply, a small load at about 950 rpm.
std::string RotarySelection(const std::string& driveList = "[]", const std::string& motions = "[]")
{
    // The caller's drive list and motion list are spliced into the JSON unchanged, so each must be
    // a JSON array; the default "[]" leaves both lists empty.
    return R"({ "format": "kdv-project", "version": 1, "mode": 1,
      "panels": { "PnlLoad": { "done": true }, "PnlSupply": { "done": true } },
      "components": {
        "idSupply": { "fields": { "Vpsmax": 24, "Ipscont": 3, "Ipsmax": 6 } },
        "idLoadRota": { "fields": { "wLmax": 100, "MLrms": 0.02, "MLmax": 0.05, "tLmax": 0.1 } }
      },
      "lists": { "idDriveList": )" + driveList + R"(, "idMotionListRota": )" + motions + R"( } })";
}

// Each test runs Evaluate before Open. Evaluate replaces the document and moves the result table
// to a row, and Open builds the sheet from that document. In looped cases both are called again on
// every pass.
class DataSheetTest : public ::testing::Test {
protected:
    // Runs before each test, so every test body finds the bundled catalog in place and the
    // component classes registered before it imports a document.
    void SetUp() override
    {
        test::EnsureBundledCatalog();
        RegisterAllComponentClasses();
    }

    /// Evaluates the document and makes the first row that `pick` accepts current.
    bool Evaluate(const std::string& json, const RowPredicate& pick)
    {
        // Assigning to the unique_ptr destroys the document left by an earlier call in the same
        // test.
        docu = ImportProjectJson(json);
        bool ran = false;
        // The document's mode chooses the run. Every mode other than selection and load
        // calculation goes to the comparison, including mode 3 of kComparison.
        switch (docu->GetMode()) {
        case modeSelection: ran = docu->RunSelection(); break;
        case modeLoadCalc: ran = docu->RunLoadCalc(); break;
        default: ran = docu->RunCompare(); break;
        }
        // A false return makes the callers' ASSERT_TRUE stop the test before any sheet is opened.
        if (!ran)
            return false;
        // The rows live in the data source's system result table, not in the document, so that
        // table's cursor is what selects the row for the sheet.
        TDataPacketTable* table = DataSource()->SystemResultTable();
        // dynamic_cast yields null if no component is named "idResult" or if it has another type,
        // and either case ends in false below.
        result = dynamic_cast<TResultComponent*>(docu->MainContainer().FindByName("idResult"));
        if (!table || !result)
            return false;
        table->SetIndexName("");
        // The loop stops with the cursor on the first row that pick accepts. A null pick accepts
        // the first row.
        for (table->First(); !table->Eof(); table->Next())
            if (!pick || pick(*table))
                break;
        // Eof here means the table was empty or no row matched.
        if (table->Eof())
            return false;
        // Requirements are gathered and the current row's detail is loaded before the limits are
        // updated, so the limits come from the chosen row.
        result->GatherRequirements(docu->MainContainer());
        result->LoadRowDetail();
        // As the main window does before it opens a sheet.
        result->UpdateReadingLimits();
        return true;
    }

    TFrmDataSheet* Open(int page = 0)
    {
        // reset deletes any sheet opened earlier in the test before the new one is kept. The page
        // argument becomes the sheet's current tab, as HelpDiagnosticsAndClosing checks with page
        // 4.
        sheet.reset(OpenDataSheet(*docu, nullptr, page));
        if (sheet) {
            // The fixture's unique_ptr owns the sheet. If closing also deleted it, the widget
            // would be freed twice.
            sheet->setAttribute(Qt::WA_DeleteOnClose, false);
            sheet->setWindowTitle(QStringLiteral("kdv - Selection - test.vanto"));
            sheet->show();
        }
        return sheet.get();
    }

    // Records the messages the code under test shows, so tests read them from messages and
    // plainMessages instead of a dialog appearing.
    test::ScopedRecordingServices services;
    std::unique_ptr<TKDVDocu> docu;
    // Not owned: it points into the current document's container and is reset on each Evaluate.
    TResultComponent* result = nullptr;
    std::unique_ptr<TFrmDataSheet> sheet;
};

// Result rows without a gearhead item number are direct drives.
bool DirectDrive(TDataPacketTable& t)
{
    return t.AsString("GearItemNr").empty();
}

bool WithGearhead(TDataPacketTable& t)
{
    return !t.AsString("GearItemNr").empty();
}

// Three drives, enough to make the inputs page's drive list reach the 14-row threshold in
// ALongDriveEnlargesTheInputsPage.
const char* const kThreeDrives = R"([ { "class": "TGearDrive", "fields": { "iGear": 3 } },
    { "class": "TBeltDrive", "fields": { "d1": 0.02, "d2": 0.04 } },
    { "class": "TGearDrive", "fields": { "iGear": 2 } } ])";

const char* const kMotions = R"([
    { "class": "TTrapezoidRotation", "speedMode": true, "fields": { "ta": 0.1, "tb": 0.3, "tc": 0.1, "JL": 0.00001 } },
    { "class": "TConstantRotation", "fields": { "t": 0.5 } } ])";

// A linear selection: a spindle turns the motor's rotation into the load's travel.
const char* const kLinearSelection = R"({ "format": "kdv-project", "version": 1, "mode": 1,
  "panels": { "PnlLoad": { "done": true }, "PnlSupply": { "done": true } },
  "components": {
    "idSupply": { "fields": { "Vpsmax": 24, "Ipscont": 3, "Ipsmax": 6 } },
    "idLoadTrans": { "fields": { "vLmax": 0.05, "FLrms": 5, "FLmax": 10, "tLmax": 0.1 } }
  },
  "lists": { "idDriveList": [ { "class": "TSpindleDrive", "fields": { "pScrew": 0.002 } } ] } })";

// A comparison against a foreign motor of about the same size.
const char* const kComparison = R"({ "format": "kdv-project", "version": 1, "mode": 3,
  "panels": { "PnlMotor": { "done": true }, "PnlSupply": { "done": true } },
  "components": {
    "idSupply": { "fields": { "Vpsmax": 24, "Ipscont": 3, "Ipsmax": 6 } },
    "idMotorCompare": { "fields": { "Unenn": 24, "n0": 700, "dndM": 3000, "Mcont": 0.03, "MH": 0.2,
                                    "IA": 8, "kM": 0.03 } }
  } })";

// A load-calculation document (mode 2) naming a catalog motor. Its sheet has no inputs page, so it
// prints sheet pages 1, 3 and 4.
const char* const kLoadCalc = R"({ "format": "kdv-project", "version": 1, "mode": 2,
  "panels": { "PnlMotor": { "done": true }, "PnlSupply": { "done": true } },
  "components": { "idSupply": { "fields": { "Vpsmax": 24, "Ipscont": 3, "Ipsmax": 6 } },
                  "idMotor": { "fields": { "idMotorNr": "100101" } } } })";

QString OutputFile(const QString& name)
{
    // KDV_TEST_OUTPUT_DIR is joined to "/" as a string literal at compile time, so the build sets
    // the output folder.
    return QStringLiteral(KDV_TEST_OUTPUT_DIR "/") + name;
}

// Table-driven: the same rotary document is evaluated once on a direct-drive row and once on a
// gearhead row. The gearhead adds three limit boxes (12 against 9), the gear labels, and a " / "
// in the print title.
TEST_F(DataSheetTest, DirectDriveShowsNoGearheadLinesAndNineLimitBoxes)
{
    struct Case {
        const char* what;
        bool (*pick)(TDataPacketTable&);
        size_t boxes;
        bool gearLabels;
    };
    const Case cases[] = {{"direct drive", DirectDrive, 9, false}, {"with gearhead", WithGearhead, 12, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Evaluate(RotarySelection(), c.pick));
        // Read before Open, while the table cursor still stands on the row Evaluate picked.
        const std::string gearNr = DataSource()->SystemResultTable()->AsString("GearItemNr");
        ASSERT_NE(Open(), nullptr);
        EXPECT_EQ(sheet->LimitBoxes().size(), c.boxes);
        EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("LblGearTyp")) != nullptr, c.gearLabels);
        EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("LblGearNr")) != nullptr, c.gearLabels);
        if (c.gearLabels) {
            EXPECT_EQ(sheet->LblGearNr->text().trimmed().toStdString(), gearNr);
        }
        // The boxes carry the switches in order, the letters on the limit lines.
        EXPECT_EQ(sheet->LimitBox("cbxLimitMcontmot"), sheet->LimitBoxes()[2]);
        EXPECT_TRUE(sheet->LimitBoxes()[2]->text().endsWith(QStringLiteral(" (a)")));
        EXPECT_EQ(sheet->LimitBox("cbxLimitNmaxgear") != nullptr, c.gearLabels);
        EXPECT_TRUE(sheet->PrintTitle().contains(QStringLiteral(" / ")) == c.gearLabels)
            << sheet->PrintTitle().toStdString();
    }
}

// Each step clicks a curve switch, then checks that the box, the data field of the same id and the
// scale list's current index all follow.
TEST_F(DataSheetTest, ScaleListFollowsTheCurveSwitches)
{
    struct Step {
        const char* box;
        bool check;
        int item;
    };
    struct Case {
        const char* what;
        std::string json;
        QString first;
        std::vector<Step> steps;
    };
    // Each step must start from the opposite state, which the ASSERT_NE below enforces. In the
    // linear case, checking P2 selects item 2 and checking Eta selects item 3. Unchecking Eta goes
    // back to item 0, the first scale.
    const Case cases[] = {
        {"linear load", kLinearSelection, QStringLiteral("idScaleV"),
         {{"cbxLimitP2", true, 2}, {"cbxLimitEta", true, 3}, {"cbxLimitEta", false, 0},
          {"cbxLimitScaleMot", true, 1}, {"cbxLimitTw", true, 4}, {"cbxLimitTw", false, 1},
          {"cbxLimitScaleMot", false, 0}}},
        {"rotary load", RotarySelection(), QStringLiteral("idScaleN"),
         {{"cbxLimitP2", true, 1}, {"cbxLimitTw", true, 3}, {"cbxLimitTw", false, 0}, {"cbxLimitScaleMot", true, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Evaluate(c.json, nullptr));
        ASSERT_NE(Open(), nullptr);
        const TBasicField* first = sheet->Data()->Field(c.first.toStdString());
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(sheet->CBxScale->currentIndex(), 0);
        // The first entry is two spaces, the caption, then the unit in brackets, e.g. a field
        // captioned "X" with unit "u" gives "  X [u]".
        EXPECT_EQ(sheet->CBxScale->itemText(0).toStdString(),
                  "  " + first->GetCaption() + " [" + first->GetUnitCaption() + "]");
        // The linear list has one more entry than the rotary one: five against four.
        EXPECT_EQ(sheet->CBxScale->count(), c.first == QStringLiteral("idScaleV") ? 5 : 4);
        for (const Step& s : c.steps) {
            QCheckBox* box = sheet->LimitBox(s.box);
            ASSERT_NE(box, nullptr) << s.box;
            ASSERT_NE(box->isChecked(), s.check) << s.box;
            // A real mouse click near the box's left edge, at half its height, so the toggle goes
            // through the widget's own signal path.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
            EXPECT_EQ(box->isChecked(), s.check) << s.box;
            // The box's object name is also the id of the bool field that stores the switch.
            EXPECT_EQ(sheet->Data()->GetBool(sheet->Data()->IndexOfField(s.box)), s.check) << s.box;
            EXPECT_EQ(sheet->CBxScale->currentIndex(), s.item) << s.box << (s.check ? " checked" : " unchecked");
        }
    }
}

// n0 and the min and max rows that follow it share one unit list. Only the n0 row has a combo, and
// choosing a unit there converts all three rows.
TEST_F(DataSheetTest, ChoosingAUnitConvertsTheRowWithItsMinAndMax)
{
    ASSERT_TRUE(Evaluate(RotarySelection(), nullptr));
    ASSERT_NE(Open(), nullptr);
    TDataComponent& d = *sheet->Data();
    const int n0 = d.IndexOfField("n0");
    const int n0min = d.IndexOfField("n0_min");
    const int n0max = d.IndexOfField("n0_max");
    ASSERT_GE(n0, 0);
    ASSERT_GT(n0min, n0);
    QComboBox* combo = sheet->UnitControls()[static_cast<size_t>(n0)];
    ASSERT_NE(combo, nullptr);
    ASSERT_GT(combo->count(), 1);
    EXPECT_EQ(sheet->UnitControls()[static_cast<size_t>(n0min)], nullptr) << "the min row has no unit list";
    // Picks an index different from the current one: 1 when the current is 0, otherwise 0.
    const int other = combo->currentIndex() == 0 ? 1 : 0;
    combo->setCurrentIndex(other);
    // setCurrentIndex does not emit activated, which Qt sends only on user choice, so the signal
    // is emitted by hand.
    emit combo->activated(other);
    for (int p : {n0, n0min, n0max}) {
        EXPECT_EQ(d.FieldAt(p)->UnitIndex(), other) << d.FieldAt(p)->ID();
        // The shown value is the field's display text in the new unit, followed by three spaces.
        EXPECT_EQ(sheet->ValueControls()[static_cast<size_t>(p)]->text().toStdString(),
                  d.GetFieldDisplayText(p) + "   ");
    }
}

// Page numbers in the footer count within the print job, not on the sheet. Printing pages 2 to 4
// records sheet pages 2, 3, 4 with footers "1 / 3", "2 / 3", "3 / 3".
TEST_F(DataSheetTest, PrintingSelectedPagesNumbersThemWithinTheJob)
{
    test::TempDir dir;
    struct Case {
        const char* what;
        std::string json;
        int from, to;
        std::vector<int> sheetPages;
    };
    const Case cases[] = {
        {"only page 3", RotarySelection(), 3, 3, {3}},
        {"all pages", RotarySelection(), 0, 0, {1, 2, 3, 4}},
        {"pages 2 to 4", RotarySelection(), 2, 4, {2, 3, 4}},
        {"load calculator has no inputs page", kLoadCalc, 0, 0, {1, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Evaluate(c.json, nullptr));
        ASSERT_NE(Open(), nullptr);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(dir.Dir()) + QStringLiteral("print.pdf"));
        // A zero from leaves the printer's default range, so every page the sheet has is printed.
        if (c.from > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(c.from, c.to);
        }
        sheet->PrintSheet(printer);
        const auto& pages = sheet->PrintedPages();
        ASSERT_EQ(pages.size(), c.sheetPages.size());
        for (size_t i = 0; i < pages.size(); ++i) {
            EXPECT_EQ(pages[i].sheetPage, c.sheetPages[i]);
            EXPECT_EQ(pages[i].pageText, QStringLiteral("%1 / %2").arg(i + 1).arg(pages.size()));
            EXPECT_TRUE(pages[i].lines.contains(sheet->PrintTitle()));
            EXPECT_TRUE(pages[i].lines.contains(sheet->PrintHeader()));
        }
        // The job's document name is "kdv " followed by the print title.
        EXPECT_EQ(printer.docName(), QStringLiteral("kdv ") + sheet->PrintTitle());
        EXPECT_TRUE(sheet->PrintHeader().contains(QStringLiteral("kdv (V1.2) - Selection")));
    }
}

// A drive list of 14 rows or more grows the inputs page (index 1) to rows × 20 + 445 and its drive
// panel to rows × 20 + 80. For example, 14 rows give 725 and 360.
TEST_F(DataSheetTest, ALongDriveEnlargesTheInputsPage)
{
    struct Case {
        const char* what;
        std::string json;
        bool longDrive;
    };
    const Case cases[] = {{"no drive", RotarySelection(), false}, {"three drives", RotarySelection(kThreeDrives), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Evaluate(c.json, nullptr));
        ASSERT_NE(Open(), nullptr);
        const int t = sheet->DriveRowCount();
        EXPECT_EQ(t >= 14, c.longDrive) << t;
        const int expected = c.longDrive ? t * 20 + 445 : TFrmDataSheet::kPageHeight;
        EXPECT_EQ(sheet->PageHeight(1), expected);
        if (c.longDrive) {
            EXPECT_EQ(sheet->PnlDrive->height(), t * 20 + 80);
        }
        // The tab widget's height follows the current page: the inputs page its own height, the
        // motor page (index 2) kMotorPageHeight, and others kPageHeight.
        sheet->PageControl->setCurrentIndex(1);
        EXPECT_EQ(sheet->PageControl->height(), expected);
        sheet->PageControl->setCurrentIndex(2);
        EXPECT_EQ(sheet->PageControl->height(), TFrmDataSheet::kMotorPageHeight);
        sheet->PageControl->setCurrentIndex(0);
        EXPECT_EQ(sheet->PageControl->height(), TFrmDataSheet::kPageHeight);
    }
}

// The three curve switches are set on the data directly, without clicks, before saving.
TEST_F(DataSheetTest, SavedDiagramIsAJpegOfThePrintSize)
{
    test::TempDir dir;
    ASSERT_TRUE(Evaluate(RotarySelection(), WithGearhead));
    ASSERT_NE(Open(), nullptr);
    // With all three curves the plot moves right to make room for their axes.
    for (const char* id : {"cbxLimitP2", "cbxLimitEta", "cbxLimitTw"})
        sheet->Data()->SetBool(sheet->Data()->IndexOfField(id), true);
    const QString path = QString::fromStdString(dir.Dir()) + QStringLiteral("diagram.jpg");
    ASSERT_TRUE(sheet->SaveDiagram(path));
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    // 750 × 340 is the size the saved JPEG must have.
    EXPECT_EQ(reader.size(), QSize(750, 340));
    // A successful save records its folder in JpegDir.
    EXPECT_EQ(JpegDir, dir.Dir());
    QString error;
    // Saving into a folder that does not exist fails and fills the error text.
    EXPECT_FALSE(sheet->SaveDiagram(QString::fromStdString(dir.Dir()) + QStringLiteral("missing/d.jpg"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(DataSheetTest, UnknownModeShowsMsg7AndOpensNoSheet)
{
    // A document with mode 5 matches no mode the sheet knows. Opening it returns null and shows
    // exactly one msg7 message naming the mode in its detail.
    TKDVDocu unknown(4711, 5);
    EXPECT_EQ(OpenDataSheet(unknown, nullptr, 0), nullptr);
    ASSERT_EQ(services->messages.size(), 1u);
    EXPECT_EQ(services->messages[0].key, "msg7");
    EXPECT_EQ(services->messages[0].detail, "TKDVDocu(Document).Modus=5");
}

TEST_F(DataSheetTest, HelpDiagnosticsAndClosing)
{
    ASSERT_TRUE(Evaluate(RotarySelection(), nullptr));
    std::string page;
    // The handler captures page by reference, so it is removed again at the end of this block,
    // before page goes out of scope.
    TBasisDialog::SetHelpHandler([&](const std::string& p) { page = p; });
    // This sheet is not handed to the fixture, so it keeps the close behaviour OpenDataSheet gave
    // it, and the QPointer below watches whether it is freed.
    TFrmDataSheet* window = OpenDataSheet(*docu, nullptr, 4);
    ASSERT_NE(window, nullptr);
    QPointer<TFrmDataSheet> alive(window);
    EXPECT_EQ(window->PageControl->currentIndex(), 4);
    window->show();
    // A left click on the help button passes the sheet's help page to the handler. A right click
    // shows the diagnostics text as a plain message instead.
    QTest::mouseClick(window->CmdHelp, Qt::LeftButton);
    EXPECT_EQ(page, "TFrmDataSheet_ENG.xml");
    QTest::mouseClick(window->CmdHelp, Qt::RightButton);
    ASSERT_EQ(services->plainMessages.size(), 1u);
    EXPECT_EQ(services->plainMessages[0].rfind("V1.2 - 11/2007 (ENG)\r\n\r\nDirectories:\r\n", 0), 0u);
    EXPECT_NE(services->plainMessages[0].find("\r\nResolution = "), std::string::npos);
    TBasisDialog::SetHelpHandler(nullptr);

    int closed = 0;
    // Counts only emissions carrying this window, so a single close must give exactly 1.
    QObject::connect(window, &TFrmDataSheet::closed, [&](TFrmDataSheet* s) { closed += s == window; });
    window->close();
    EXPECT_EQ(closed, 1);
    // Delivers deferred deletions now, so a deleteLater posted on close takes effect before the
    // QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull()) << "a closed sheet frees itself";
}

// The four pages of a selection (with gearhead, controller and motion pictures) and
// of a comparison, written to the build folder to be looked at.
TEST_F(DataSheetTest, FourPagePdfOfASelectionAndAComparison)
{
    struct Case {
        const char* file;
        std::string json;
        bool controller;
    };
    const Case cases[] = {{"datasheet-selection.pdf", RotarySelection(kThreeDrives, kMotions), true},
                          {"datasheet-comparison.pdf", kComparison, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(Evaluate(c.json, WithGearhead));
        // The selection with motions has a controller. Its detail grid is selected and its first
        // row made current, then the limits are updated again from that row.
        if (c.controller) {
            result->SelectDetailGrid();
            TDataPacketTable* detail = DataSource()->SystemDetailTable();
            ASSERT_NE(detail, nullptr);
            ASSERT_GT(detail->RecordCount(), 0);
            detail->First();
            result->UpdateReadingLimits();
        }
        ASSERT_NE(Open(), nullptr);
        EXPECT_EQ(sheet->Data()->HasController(), c.controller);
        const QString path = OutputFile(QLatin1String(c.file));
        // Removing any earlier file makes the exists check prove that this run wrote it.
        QFile::remove(path);
        ASSERT_TRUE(sheet->SavePdf(path));
        EXPECT_TRUE(QFile::exists(path));
        ASSERT_EQ(sheet->PrintedPages().size(), 4u);
        EXPECT_EQ(sheet->PrintedPages()[3].pageText, QStringLiteral("4 / 4"));
        // Every caption is printed on the row of its value and unit, also below
        // rows that have no unit; captions go without access keys.
        TDataComponent& d = *sheet->Data();
        // Page numbers here start at 1, and the lookup below subtracts one to index PrintedPages.
        const struct {
            int page;
            const char* id;
        } rows[] = {{2, "Vpsmax"}, {2, "Ipsmax"}, {4, "Vccmaxsvx"}, {4, "Iccmax"}, {4, "etaGear"}};
        for (const auto& r : rows) {
            const int p = d.IndexOfField(r.id);
            // Fields absent from this sheet, or shown without a caption control, are skipped, so
            // the comparison only checks the rows it has.
            if (p < 0 || !sheet->CaptionControls()[static_cast<size_t>(p)])
                continue;
            const TPrintedPage& page = sheet->PrintedPages()[static_cast<size_t>(r.page - 1)];
            const QString caption = sheet->CaptionControls()[static_cast<size_t>(p)]->text();
            EXPECT_FALSE(caption.contains(QLatin1Char('&'))) << caption.toStdString();
            const QString unit = QString::fromStdString(d.FieldAt(p)->GetUnitCaption());
            const qsizetype at = page.lines.indexOf(caption);
            ASSERT_GE(at, 0) << r.id;
            bool unitOnRow = false;
            for (qsizetype i = 0; i < page.lines.size(); ++i)
                unitOnRow |= page.lines[i] == unit && page.rows[static_cast<size_t>(i)] == page.rows[static_cast<size_t>(at)];
            EXPECT_TRUE(unitOnRow) << r.id << " " << unit.toStdString();
        }
        // The on-screen sheet is also saved as a PNG beside the PDF, with the same name.
        sheet->grab().save(OutputFile(QLatin1String(c.file)).replace(QStringLiteral(".pdf"), QStringLiteral(".png")));
    }
}

}  // namespace
}  // namespace kdv
