// The main window driven as the real program on the bundled catalog: the start-up
// sequence builds every window, the tests click the row's pictures, answer the
// modal dialogs through the document's model, and read back the grids, the filter
// panel, the pictures and the messages.
//
// Messages by key are recorded and answered from a script instead of opening the
// modal message windows; everything else (progress window, wait cursor, event
// pumping) is the program's own Qt services.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QSplitter>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QFileInfo>
#include <QProcess>
#include <deque>
#include <filesystem>
#include <fstream>

#include "app/AppInit.h"
#include "catalog/AppDataSource.h"
#include "engine/ProjectJson.h"
#include "engine/TypData.h"
#include "engine/TypResult.h"
#include "model/KDVDocu.h"
#include "model/TypMain.h"
#include "platform/DataPacketTable.h"
#include "ui/DlgBasisAbstract.h"
#include "ui/DlgReadingMeDia.h"
#include "ui/DlgSelProg.h"
#include "ui/FaultGuard.h"
#include "ui/FrmData.h"
#include "ui/FrmHelpXML.h"
#include "ui/FrmMain.h"
#include "ui/KdvProgram.h"
#include "ui/PanelPictures.h"
#include "ui/QtAppServices.h"
#include "ui/RecoveryFile.h"
#include "ui/ResultGridModel.h"
#include "ui/ScriptedServices.h"
#include "ui/UiTestKit.h"

namespace kdv {
namespace {

using test::ScriptedServices;

// Warnings of the item-model checker ("qt.modeltest") end up here.
std::vector<std::string>* modelWarnings = nullptr;
// The handler in place before RecordModelWarnings was installed; every message this file does not
// keep is passed on to it.
QtMessageHandler previousHandler = nullptr;

// Keeps the non-debug messages of the item-model checker while a test has set modelWarnings; with
// no collector, or for any other category, the message goes on to the earlier handler, and is
// dropped if there was none.
void RecordModelWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (modelWarnings && context.category && std::string(context.category) == "qt.modeltest" && type != QtDebugMsg)
        modelWarnings->push_back(text.toStdString());
    else if (previousHandler)
        previousHandler(type, context, text);
}

// Each test starts the whole program from a fresh user home whose settings choose English and the
// bundled catalog, with scripted message services installed in place of the current ones. Tests
// drive the main window the program shows and read results from the data source's tables.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings are written before the program exists, so its start reads them.
        home.WriteSettings("[Database]\nLanguage=ENG\n[Dir]\nStartDB=" + test::BundledCatalogDir() + "\n");
        auto owned = std::make_unique<ScriptedServices>();
        services = owned.get();
        // Ownership passes to the installed services; the raw pointer stays usable while they are
        // installed, and the services they replace are kept to be put back in TearDown.
        previous_ = InstallServices(std::move(owned));
        program = std::make_unique<TKdvProgram>();
        ASSERT_TRUE(program->Start());
        // The program's message, error, warning and progress windows are handed to the wrapped
        // services only once Start has succeeded.
        services->inner->SetWindows(program->MessageWindow(), program->ErrorWindow(), program->WarningWindow(),
                                    program->SelectionProgress());
        program->ShowMainWindow();
        main = program->MainWindow();
        // A fixed window size, so checks of positions and sizes see the same layout in every run.
        main->resize(1200, 800);
        QApplication::processEvents();
        // The global data folder starts at the home folder, so the save test can see it move to
        // the folder saved into.
        DataDir = home.Home().Dir();
    }

    void TearDown() override
    {
        // The program is destroyed while the scripted services are still installed; only then is
        // the data source released and are the earlier services restored.
        program.reset();
        FreeDataSource();
        InstallServices(std::move(previous_));
    }

    TKDVDocu& Docu() const { return *main->Docu(); }
    TKDVComponent& Component(const char* id) const { return test::ComponentOf(Docu(), id); }
    void SetNumber(const char* component, const char* field, double value) const
    {
        test::SetNumberOf(Docu(), component, field, value);
    }
    void GiveSupply() const { test::GiveSupply(Docu()); }
    /// Clicks the panel's picture; the modal dialog that opens is answered by `answer`.
    std::string ClickPanel(const std::string& panel, std::function<void(QDialog&)> answer)
    {
        // Returns the class name of the dialog the click opened, or an empty string when no dialog
        // opened.
        return test::ClickAndAnswer(test::PanelTarget(*main, panel), std::move(answer));
    }
    /// Confirms the load dialog as it stands (the model already holds the load).
    void ConfirmLoad()
    {
        // The supply is given first; confirming the load as it stands must open the rotary load
        // dialog and end with the results shown.
        GiveSupply();
        const std::string opened = ClickPanel("PnlLoad", [](QDialog& d) { d.done(TBasisDialog::kResultOK); });
        ASSERT_EQ(opened, "TDlgLoadRotaInput");
        ASSERT_TRUE(main->ResultsShown());
    }
    // The result table of the data source, the one the result grid shows.
    TDataPacketTable& Results() const { return *DataSource()->SystemResultTable(); }
    int ColumnOf(const char* field) const { return main->ResultModel->ColumnOf(field); }
    QString PictureOf(const char* panel) const { return main->PanelPicture(panel)->Picture(); }
    // A label counts as red only when its text colour is exactly pure red, which is how the active
    // mode's label is drawn.
    bool IsRed(QLabel* label) const { return label->palette().color(QPalette::WindowText) == QColor(Qt::red); }
    static void AnswerFileDialog(const std::string& path) { test::AnswerFileDialog(path); }

    test::ScopedHome home;
    // Points into the installed services; valid while they are installed.
    ScriptedServices* services = nullptr;
    std::unique_ptr<TKdvProgram> program;
    // Owned by the program; set once the window has been shown.
    TMainView* main = nullptr;

private:
    // The services in place before SetUp, restored in TearDown.
    std::unique_ptr<AppServices> previous_;
};

TEST_F(MainWindowTest, StartsWithTheFirstDocumentTheStartPageAndTheRowInItsFirstState)
{
    EXPECT_EQ(CurrentDocument(), main->Docu());
    // The first document's number; the mode switch test expects the next number on the new
    // document.
    EXPECT_EQ(Docu().Number(), 4711);
    EXPECT_EQ(Docu().GetMode(), modeSelection);
    EXPECT_EQ(main->windowTitle().toStdString(), Component("idMain").GetCaption());
    EXPECT_TRUE(IsRed(main->LblCmdSel));
    EXPECT_FALSE(IsRed(main->LblCmdData));
    EXPECT_FALSE(main->ResultsShown());
    EXPECT_TRUE(main->WebBrowser->CurrentPage().endsWith(QStringLiteral("help/TMainView1_ENG.xml")))
        << main->WebBrowser->CurrentPage().toStdString();
    EXPECT_FALSE(main->WebBrowser->toPlainText().isEmpty()) << "the start page is shown";
    EXPECT_EQ(main->WebBrowser->contextMenuPolicy(), Qt::NoContextMenu);
    // Open pictures everywhere, the brake inactive, the drive on its inactive picture.
    EXPECT_EQ(PictureOf("PnlLoad"), QStringLiteral("load_open"));
    EXPECT_EQ(PictureOf("PnlGear"), QStringLiteral("gear_open"));
    EXPECT_EQ(PictureOf("PnlBrake"), QStringLiteral("brake_inactive"));
    EXPECT_TRUE(main->ImgDriveInactive->isVisible());
    EXPECT_FALSE(main->ImgDriveActive->isVisible());
    // Captions and hints from the language table; the step numbers of the selection.
    EXPECT_EQ(main->findChild<QLabel*>(QStringLiteral("LblGear"))->text().toStdString(),
              Component("idMain").FieldByName("idGearLbl")->GetCaption());
    EXPECT_EQ(main->CmdSaveDocu->toolTip().toStdString(), Component("idMain").FieldByName("cmdSaveHint")->GetCaption());
    // The x position of step label 3 in selection mode; in load calculator mode it stands
    // elsewhere.
    EXPECT_EQ(main->LblNo3->x(), 40);
    EXPECT_EQ(main->LblVersion->text(), QStringLiteral(" V1.2 - 11/2007"));
    EXPECT_EQ(main->CBxLang->count(), 5);
    EXPECT_EQ(main->CBxLang->currentData().toString(), QStringLiteral("ENG"));
    // Every picture of the row exists as artwork.
    for (const char* name : {"load_open", "load_done", "gear_inactive", "drive_active", "drive_inactive", "logo",
                             "button_help", "datasheet"})
        EXPECT_TRUE(QFileInfo::exists(PanelPictureFile(QString::fromLatin1(name)))) << name;
    // No message was raised during start-up.
    EXPECT_TRUE(services->shown.empty());
}

TEST_F(MainWindowTest, SwitchingToTheActiveModeDoesNothing)
{
    GiveSupply();
    ASSERT_TRUE(Docu().IsModified());
    TKDVDocu* before = main->Docu();
    // Clicking the label of the mode already active neither replaces the document nor asks about
    // its unsaved changes.
    QTest::mouseClick(main->LblCmdSel, Qt::LeftButton);
    EXPECT_EQ(main->Docu(), before);
    EXPECT_TRUE(services->shown.empty()) << "not even the question about unsaved changes";
    EXPECT_EQ(Docu().GetMode(), modeSelection);
}

TEST_F(MainWindowTest, SwitchingModeWithUnsavedChangesAndCancelKeepsTheOldDocumentAndItsRedLabel)
{
    GiveSupply();
    TKDVDocu* before = main->Docu();
    // Cancel to the unsaved-changes question keeps the document, its mode and its red label as
    // they were.
    services->answers = {ResultCancel};
    QTest::mouseClick(main->LblCmdData, Qt::LeftButton);
    ASSERT_EQ(services->Keys(), std::vector<std::string>{"msg1"});
    EXPECT_EQ(services->shown[0].kind, MessageKind::Warning);
    EXPECT_EQ(main->Docu(), before);
    EXPECT_EQ(Docu().GetMode(), modeSelection);
    EXPECT_TRUE(IsRed(main->LblCmdSel));
    EXPECT_FALSE(IsRed(main->LblCmdData));

    // No: a fresh document of the new mode with the next number, its label red.
    services->answers = {ResultNo};
    QTest::mouseClick(main->LblCmdData, Qt::LeftButton);
    EXPECT_NE(main->Docu(), nullptr);
    EXPECT_EQ(Docu().GetMode(), modeLoadCalc);
    EXPECT_EQ(Docu().Number(), 4712);
    EXPECT_FALSE(Docu().IsModified());
    EXPECT_TRUE(IsRed(main->LblCmdData));
    EXPECT_FALSE(IsRed(main->LblCmdSel));
    EXPECT_EQ(main->LblNo3->x(), 390) << "step 3 stands over the motor";
    EXPECT_TRUE(main->WebBrowser->CurrentPage().endsWith(QStringLiteral("TMainView2_ENG.xml")));
    EXPECT_EQ(dynamic_cast<TResultComponent*>(Docu().FindComponent("idResult"))->ClassName(),
              std::string("TResultLoadCalcComponent"));
}

TEST_F(MainWindowTest, AConfirmedLoadDialogRunsTheSelectionAndShowsRowsByUsageRate)
{
    std::vector<std::string> warnings;
    // Checker warnings are collected through the message handler; the testers report in Warning
    // mode, so a fault in a model shows up as text in this list.
    modelWarnings = &warnings;
    previousHandler = qInstallMessageHandler(RecordModelWarnings);
    // The testers follow every change the run and the row walk below make to the two models.
    QAbstractItemModelTester resultTester(main->ResultModel, QAbstractItemModelTester::FailureReportingMode::Warning);
    QAbstractItemModelTester detailTester(main->DetailModel, QAbstractItemModelTester::FailureReportingMode::Warning);

    ConfirmLoad();
    EXPECT_TRUE(Docu().IsLoadDone());
    EXPECT_TRUE(Docu().Panels().Find("PnlReadingMech")->IsDone()) << "the mechanical reading point opens now";
    EXPECT_EQ(PictureOf("PnlLoad"), QStringLiteral("load_done"));
    EXPECT_EQ(PictureOf("PnlReadingMech"), QStringLiteral("readingmech_done"));
    EXPECT_TRUE(main->PnlFilter->isVisible());
    EXPECT_FALSE(main->PnlMainHelp->isVisible());

    const int rows = main->ResultModel->rowCount();
    ASSERT_GT(rows, 1);
    EXPECT_EQ(rows, main->TotalCount());
    EXPECT_EQ(Results().IndexName(), "indUsageRate");
    const int usage = Results().FieldIndex("UsageRate");
    // The result index orders rows by usage rate, highest first; the first 200 rows are checked
    // pairwise.
    for (int r = 1; r < std::min(rows, 200); ++r)
        ASSERT_GE(Results().FloatAt(r - 1, usage), Results().FloatAt(r, usage)) << "row " << r;
    // The grid shows what the table holds, in the table's display format.
    const QModelIndex first = main->ResultModel->index(0, ColumnOf("MotorNr"));
    EXPECT_EQ(first.data().toString().toStdString(), Results().StringAt(0, Results().FieldIndex("MotorNr")));
    EXPECT_FALSE(main->DBGridResult->isColumnHidden(ColumnOf("UsageRate")));
    EXPECT_TRUE(main->DBGridResult->isColumnHidden(ColumnOf("QualityRate")));
    EXPECT_EQ(main->ResultModel->headerData(ColumnOf("MotorNr"), Qt::Horizontal).toString().toStdString(),
              Component("idResult").FieldByName("idMotorNrTitle")->GetCaption());
    EXPECT_EQ(main->LblFilterCount->text(), QStringLiteral("%1 / %1").arg(rows));

    // Walking the rows refills the detail grid through its model.
    for (int r : {1, 2, 0})
        main->DBGridResult->setCurrentIndex(main->ResultModel->index(r, 0));
    // After rows 1, 2 and 0 the detail holds the last current row's controllers, and its diagram
    // is drawn.
    EXPECT_EQ(main->DetailModel->rowCount(), DataSource()->SystemDetailTable()->RecordCount());
    EXPECT_FALSE(main->ImgDetail->pixmap().isNull());

    // The handler is restored and the pointer cleared before the final check, so the global never
    // points at this local vector after the test.
    qInstallMessageHandler(previousHandler);
    modelWarnings = nullptr;
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(MainWindowTest, ASavedProjectReloadsWithItsRunAndItsFilterPositions)
{
    ConfirmLoad();
    // Three range bars narrowed; the length bar puts a Length< term into the filter expression.
    main->TrackBar("TBarMaxRate")->setValue(90);
    main->TrackBar("TBarMinUmax")->setValue(20);
    main->TrackBar("TBarMaxLength")->setValue(60);
    const std::string expression = main->ResultComponent()->GetFilterText();
    const int passing = main->ResultModel->rowCount();
    ASSERT_LT(passing, main->TotalCount());
    ASSERT_NE(expression.find("Length<"), std::string::npos);

    const std::string path = home.Home().Dir() + "projects/first.vanto";
    std::filesystem::create_directories(home.Home().Dir() + "projects");
    // The file dialog is answered with a path in a newly made projects folder.
    AnswerFileDialog(path);
    QTest::mouseClick(main->CmdSaveDocu, Qt::LeftButton);
    ASSERT_TRUE(std::filesystem::exists(path));
    // The data folder follows the folder saved into.
    EXPECT_EQ(DataDir, home.Home().Dir() + "projects/");
    EXPECT_TRUE(main->windowTitle().endsWith(QStringLiteral(" - first.vanto")));
    EXPECT_FALSE(Docu().IsModified());

    // A fresh document, then the saved one again.
    QTest::mouseClick(main->CmdNewDocu, Qt::LeftButton);
    // A new document drops the results and the entered load, so what comes back next is from the
    // file.
    EXPECT_FALSE(main->ResultsShown());
    EXPECT_FALSE(Docu().IsLoadDone());
    AnswerFileDialog(path);
    QTest::mouseClick(main->CmdLoadDocu, Qt::LeftButton);
    ASSERT_TRUE(main->ResultsShown()) << "the selection ran again at once";
    EXPECT_TRUE(services->shown.empty());
    // The stored expression and every bar position come back, and with them the same count of
    // passing rows.
    EXPECT_EQ(main->ResultComponent()->GetFilterText(), expression);
    EXPECT_EQ(main->TrackBar("TBarMaxRate")->value(), 90);
    EXPECT_EQ(main->TrackBar("TBarMinUmax")->value(), 20);
    EXPECT_EQ(main->TrackBar("TBarMaxLength")->value(), 60);
    EXPECT_EQ(main->ResultModel->rowCount(), passing);
    EXPECT_EQ(main->LblFilterCount->text(), QStringLiteral("%1 / %2").arg(passing).arg(main->TotalCount()));
    EXPECT_TRUE(main->windowTitle().endsWith(QStringLiteral(" - first.vanto")));
}

TEST_F(MainWindowTest, AProjectWithAnotherExtensionIsRefusedWithMsg9)
{
    const std::string path = home.Home().Dir() + "project.txt";
    std::ofstream(path) << "V1.2;";
    TKDVDocu* before = main->Docu();
    // The file has content but the wrong extension; loading must stop with msg9 as an error naming
    // the file without its folder, and leave the document in place.
    main->LoadDocument(path);
    ASSERT_EQ(services->Keys(), std::vector<std::string>{"msg9"});
    EXPECT_EQ(services->shown[0].kind, MessageKind::Error);
    EXPECT_EQ(services->shown[0].detail, "project.txt");
    EXPECT_EQ(main->Docu(), before) << "nothing is loaded";
}

TEST_F(MainWindowTest, ReadingPointsOpenOnlyAfterTheKeyPanelIsDone)
{
    bool anyDialog = false;
    for (const char* panel : {"PnlReadingMech", "PnlReadingElec"}) {
        // Before the load is confirmed neither reading point opens a dialog; the callback would
        // record one if it did.
        const std::string opened = ClickPanel(panel, [&](QDialog& d) {
            anyDialog = true;
            d.done(TBasisDialog::kResultCancel);
        });
        EXPECT_TRUE(opened.empty()) << panel << " opened " << opened;
    }
    EXPECT_FALSE(anyDialog);
    EXPECT_FALSE(main->ResultsShown());

    // Once the load is confirmed, the mechanical reading point opens its rotary dialog.
    ConfirmLoad();
    const std::string opened = ClickPanel("PnlReadingMech", [](QDialog& d) { d.done(TBasisDialog::kResultCancel); });
    EXPECT_EQ(opened, "TDlgReadingMechRota");
}

TEST_F(MainWindowTest, AGearheadFilterWithNoKindCheckedDrawsTheGearheadInactive)
{
    // Inside the gear filter dialog every kind is unchecked in the model, then the dialog is
    // confirmed.
    const std::string opened = ClickPanel("PnlGear", [this](QDialog& d) {
        TKDVComponent& gear = Component("idGear");
        for (const char* kind : {"cbxSGear", "cbxPGear", "cbxMiscGear"})
            gear.SetBool(gear.IndexOfField(kind), false);
        d.done(TBasisDialog::kResultOK);
    });
    EXPECT_EQ(opened, "TDlgGearFilter");
    EXPECT_EQ(PictureOf("PnlGear"), QStringLiteral("gear_inactive"));
    EXPECT_FALSE(Docu().Panels().Find("PnlGear")->IsActive());
    EXPECT_FALSE(Docu().Panels().Find("PnlGear")->IsDone()) << "the done flag stays as it was";
}

TEST_F(MainWindowTest, OptimalRangeTwiceGivesTheSameFilter)
{
    ConfirmLoad();
    main->TrackBar("TBarMaxDiameter")->setValue(30);  // reset by the button
    // The optimal range sets the rate bars and opens the others; the resulting expression, bars
    // and count are kept to compare.
    QTest::mouseClick(main->CmdFilterOptima, Qt::LeftButton);
    const std::string once = main->ResultComponent()->GetFilterText();
    std::vector<int> bars;
    for (const char* name : {"TBarMinRate", "TBarMaxRate", "TBarMinUmax", "TBarMaxUmax", "TBarMaxDiameter"})
        bars.push_back(main->TrackBar(name)->value());
    const QString count = main->LblFilterCount->text();
    // A second click on the same results must give the same expression, bars and count.
    QTest::mouseClick(main->CmdFilterOptima, Qt::LeftButton);
    EXPECT_EQ(main->ResultComponent()->GetFilterText(), once);
    std::vector<int> again;
    for (const char* name : {"TBarMinRate", "TBarMaxRate", "TBarMinUmax", "TBarMaxUmax", "TBarMaxDiameter"})
        again.push_back(main->TrackBar(name)->value());
    EXPECT_EQ(again, bars);
    EXPECT_EQ(main->LblFilterCount->text(), count);
    EXPECT_EQ(bars[4], 100) << "other ranges at full width";
    EXPECT_NE(once.find("UsageRate>"), std::string::npos);

    // The reset button opens everything again.
    QTest::mouseClick(main->CmdFilterReset, Qt::LeftButton);
    EXPECT_EQ(main->LblFilterCount->text(), QStringLiteral("%1 / %1").arg(main->TotalCount()));
    EXPECT_EQ(main->TrackBar("TBarMinRate")->value(), 0);
}

TEST_F(MainWindowTest, AValueFilterOnATextColumnQuotesTheValueAndASecondClickRemovesIt)
{
    ConfirmLoad();
    const int column = ColumnOf("MotorName");
    // The value filter takes the grid's current cell, so the grid needs focus in an active window;
    // on failure the message names which widget and window hold them.
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    main->DBGridResult->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(main->DBGridResult->hasFocus())
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none") << " "
        << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none");
    main->DBGridResult->setCurrentIndex(main->ResultModel->index(0, column));
    const std::string name = Results().StringAt(0, Results().FieldIndex("MotorName"));
    const int slot = Results().FieldIndex("MotorName");

    main->MnuFilterClick();
    // A text column's value is quoted, and its term stands first in the expression, joined to the
    // range terms by " and ".
    EXPECT_EQ(main->ValueFilters()[static_cast<size_t>(slot)], "MotorName='" + name + "'");
    EXPECT_EQ(main->ResultComponent()->GetFilterText().rfind("MotorName='" + name + "' and ", 0), 0u)
        << main->ResultComponent()->GetFilterText();
    const int filtered = main->ResultModel->rowCount();
    EXPECT_LT(filtered, main->TotalCount());
    for (int r = 0; r < filtered; ++r)
        ASSERT_EQ(Results().StringAt(r, slot), name);
    // Cells of the filtered column get this background; other columns get none.
    EXPECT_EQ(main->ResultModel->index(0, column).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 187, 170));
    EXPECT_FALSE(main->ResultModel->index(0, ColumnOf("Length")).data(Qt::BackgroundRole).isValid());
    // Opening the context menu checks the filter entry and appends in brackets the filter's
    // operator and value, cut to 25 characters.
    main->PopupMenuResultPopup();
    EXPECT_TRUE(main->MnuFilter->isChecked());
    EXPECT_EQ(main->MnuFilter->text().toStdString(),
              Component("idMain").FieldByName("idMnuFilter")->GetCaption() + " (" + ("='" + name + "'").substr(0, 25) + ")");

    // The same cell again: the value filter is taken off.
    main->DBGridResult->setCurrentIndex(main->ResultModel->index(0, column));
    main->MnuFilterClick();
    EXPECT_TRUE(main->ValueFilters()[static_cast<size_t>(slot)].empty());
    EXPECT_FALSE(main->HasValueFilter("MotorName"));
    // Only the ranges remain (at full width they still drop rows with a 0 in a range column).
    EXPECT_EQ(main->ResultComponent()->GetFilterText().rfind("UsageRate>", 0), 0u);
    EXPECT_GT(main->ResultModel->rowCount(), filtered);
}

TEST_F(MainWindowTest, AnEmptySavedExpressionShowsTheTotalTwice)
{
    ConfirmLoad();
    main->TrackBar("TBarMaxRate")->setValue(50);
    // An empty saved expression opens every bar to full width and shows all rows, even after a bar
    // had been narrowed.
    main->ApplyFilterText("");
    EXPECT_EQ(main->LblFilterCount->text(), QStringLiteral("%1 / %1").arg(main->TotalCount()));
    EXPECT_EQ(main->ResultModel->rowCount(), main->TotalCount());
    EXPECT_EQ(main->TrackBar("TBarMaxRate")->value(), 100);
}

TEST_F(MainWindowTest, ATitleClickTogglesBetweenAscendingAndDescendingWhicheverColumn)
{
    ConfirmLoad();
    QHeaderView* header = main->DBGridResult->horizontalHeader();
    // Clicks the middle of a column's title, a few pixels below its top edge.
    auto click = [&](const char* field) {
        const int column = ColumnOf(field);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, 5));
    };
    // The run left the descending index of the usage rate: the next click orders ascending.
    click("MotorNr");
    EXPECT_EQ(Results().OrderBy(), "MotorNr");
    // Length next: the direction flips to descending, served by the length index with no order
    // clause, so the toggle follows the last click whatever column it was on.
    click("Length");
    EXPECT_EQ(Results().OrderBy(), "");
    EXPECT_EQ(Results().IndexName(), "indLength");
    // Length again: ascending by clause; the first row's length is then no larger than the last
    // row's.
    click("Length");
    EXPECT_EQ(Results().OrderBy(), "Length");
    const int length = Results().FieldIndex("Length");
    EXPECT_LE(Results().FloatAt(0, length), Results().FloatAt(main->ResultModel->rowCount() - 1, length));
    // The current cell moves to the first row of the clicked column.
    EXPECT_EQ(main->DBGridResult->currentIndex().row(), 0);
    EXPECT_EQ(main->DBGridResult->currentIndex().column(), ColumnOf("Length"));
}

TEST_F(MainWindowTest, DoubleClickingTheDiagramTwiceReturnsItToItsSmallSize)
{
    ConfirmLoad();
    EXPECT_EQ(main->PnlDetail->height(), TMainView::kSmallDiagramHeight);
    EXPECT_EQ(main->PnlDetailImage->width(), TMainView::kSmallDiagramWidth);
    // Each double click switches the diagram panel between its small and large size; events are
    // processed so the new layout is in place before sizes are read.
    QTest::mouseDClick(main->ImgDetail, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(main->PnlDetail->height(), TMainView::kLargeDiagramHeight);
    EXPECT_EQ(main->PnlDetailImage->width(), TMainView::kLargeDiagramWidth);
    QTest::mouseDClick(main->ImgDetail, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(main->PnlDetail->height(), TMainView::kSmallDiagramHeight);
    EXPECT_EQ(main->PnlDetailImage->width(), TMainView::kSmallDiagramWidth);
}

TEST_F(MainWindowTest, ClosingOneOfSeveralDataSheetsRemovesExactlyItsIcon)
{
    ConfirmLoad();
    std::vector<QString> captions;
    // Each of three rows is made current and double-clicked, which opens one data sheet and adds
    // one icon to the list view.
    for (int r : {0, 1, 2}) {
        main->DBGridResult->setFocus();
        main->DBGridResult->setCurrentIndex(main->ResultModel->index(r, 0));
        main->DBGridResultDblClick();
        captions.push_back(main->ResultListView->item(r)->text());
    }
    ASSERT_EQ(main->Sheets().size(), 3u);
    EXPECT_EQ(main->Sheets()[0]->objectName(), QStringLiteral("TFrmDataSheet"));
    EXPECT_EQ(main->Sheets()[0]->windowTitle(), main->windowTitle());
    const std::string motor = Results().StringAt(1, Results().FieldIndex("MotorNr"));
    // The icon of the second sheet starts with the motor number of row 1.
    EXPECT_TRUE(captions[1].startsWith(QString::fromStdString(motor)));

    QWidget* middle = main->Sheets()[1];
    // Closing the middle sheet must remove its own icon, leaving the first and third captions in
    // order.
    middle->close();
    QApplication::processEvents();
    ASSERT_EQ(main->Sheets().size(), 2u);
    ASSERT_EQ(main->ResultListView->count(), 2);
    EXPECT_EQ(main->ResultListView->item(0)->text(), captions[0]);
    EXPECT_EQ(main->ResultListView->item(1)->text(), captions[2]);
}

TEST_F(MainWindowTest, HelpShowsTheRightPageInTheRightPlace)
{
    // Without results the help button replaces the start page.
    QTest::mouseClick(main->CmdHelp, Qt::LeftButton);
    // Without results, the main browser shows the update page and no separate help window is open.
    EXPECT_TRUE(main->WebBrowser->CurrentPage().endsWith(QStringLiteral("TUpdateView1_ENG.xml")));
    EXPECT_FALSE(main->HelpWindow() && main->HelpWindow()->isVisible());

    // A dialog's help button: the shared window, and the same one again.
    auto* drive = main->findChild<TBasisDialog*>(QStringLiteral("TDlgDriveInput"));
    // The drive dialog exists as a child of the main window without being shown; its help button
    // opens the shared help window.
    ASSERT_NE(drive, nullptr);
    drive->CmdHelpClick();
    TFrmXMLHelp* help = main->HelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->WebBrowser->CurrentPage().endsWith(QStringLiteral("TDlgDriveInput_ENG.xml")));
    EXPECT_EQ(help->width(), TFrmXMLHelp::kWidth);

    // With results: the result page in the shared window, titled with the program.
    ConfirmLoad();
    QTest::mouseClick(main->CmdHelp, Qt::LeftButton);
    // With results, the main help button uses the same window instead of a new one.
    EXPECT_EQ(main->HelpWindow(), help);
    EXPECT_TRUE(help->WebBrowser->CurrentPage().endsWith(QStringLiteral("TMainViewResult_ENG.xml")));
    EXPECT_EQ(help->windowTitle().toStdString(), Component("idMain").GetCaption());
    help->close();
    EXPECT_EQ(main->HelpWindow(), help) << "closing only hides it";
}

TEST_F(MainWindowTest, ALanguageSwitchRecaptionsTheWindowAndReloadsTheStartPage)
{
    const int german = main->CBxLang->findData(QStringLiteral("DT"));
    ASSERT_GE(german, 0);
    // setCurrentIndex alone does not emit activated, which Qt emits only for a user's choice, so
    // the signal is emitted by hand.
    main->CBxLang->setCurrentIndex(german);
    emit main->CBxLang->activated(german);
    EXPECT_EQ(CurrentLanguage, "DT");
    EXPECT_TRUE(main->WebBrowser->CurrentPage().endsWith(QStringLiteral("TMainView1_DT.xml")));
    EXPECT_EQ(main->LblCmdSel->text().toStdString(), Component("idMain").FieldByName("idCmdSel")->GetCaption());
    const std::string before = main->LblCmdSel->text().toStdString();
    emit main->CBxLang->activated(german);  // the same language again changes nothing
    EXPECT_EQ(main->LblCmdSel->text().toStdString(), before);
    // The language is global; the tests after this one expect English.
    SetCurrentLanguage("ENG");
}

TEST_F(MainWindowTest, TheSystemInformationNamesTheFolders)
{
    // A right click on the help button shows the system information as one plain message; only its
    // fixed start and some labelled parts are checked.
    QTest::mouseClick(main->CmdHelp, Qt::RightButton);
    ASSERT_EQ(services->plain.size(), 1u);
    const std::string& text = services->plain[0];
    EXPECT_EQ(text.rfind("V1.2 - 11/2007 (ENG)\r\n\r\nDirectories:\r\nProgram = ", 0), 0u) << text;
    // The user folder as the program's global holds it.
    EXPECT_NE(text.find("\r\nUser = " + UserDir + "\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nMemory phys. = "), std::string::npos);
    EXPECT_NE(text.find(" ppi"), std::string::npos);
}

// A project of each mode with results, loaded as the user would, and the window
// kept as a picture in the build folder ("mainwin-<mode>.png"); under Xvfb with the
// xcb platform the pictures show the real window system's rendering.
TEST_F(MainWindowTest, ARunEndedByAnArithmeticFaultSaysWhyInsteadOfNothing)
{
    // A peak that lasts no time cannot be weighed against the motor's heating: the
    // run stops.
    const std::string json = R"({ "format": "kdv-project", "version": 1, "mode": 1,
        "panels": { "PnlLoad": { "done": true }, "PnlSupply": { "done": true }, "PnlDrive": { "done": true } },
        "components": { "idSupply": { "fields": { "Vpsmax": 24, "Ipscont": 3, "Ipsmax": 6, "tpsmax": 1 } },
                        "idLoadRota": { "fields": { "tLmax": 0 } } } })";
    // The project goes through the same save-and-load path a user takes; its zero peak time makes
    // the run stop.
    const std::string path = home.Home().Dir() + "stuck.vanto";
    ASSERT_TRUE(ImportProjectJson(json)->SaveToFile(path));
    main->LoadDocument(path);
    EXPECT_FALSE(main->ResultsShown());
    ASSERT_EQ(services->Keys(), std::vector<std::string>{"msg18"});
    EXPECT_EQ(services->shown[0].kind, MessageKind::Error);
    EXPECT_FALSE(services->shown[0].detail.empty()) << "the fault is named";
    // The message's detail is the document's own run error, so the user learns what stopped the
    // run.
    EXPECT_EQ(services->shown[0].detail, Docu().RunError());
}

TEST_F(MainWindowTest, KeepsAPictureOfEveryModeWithResults)
{
    // The same supply fields are pasted into each of the three projects.
    const char* const supply = R"("idSupply": { "fields": { "Vpsmax": 24, "Ipscont": 3, "Ipsmax": 6, "tpsmax": 1 } })";
    struct Case {
        const char* name;
        std::string json;
        int mode;
    };
    const Case cases[] = {
        {"selection",
         std::string(R"({ "format": "kdv-project", "version": 1, "mode": 1, "panels": { "PnlLoad": { "done": true },
            "PnlSupply": { "done": true }, "PnlDrive": { "done": true } }, "components": { )") + supply + " } }",
         1},
        {"loadcalc",
         std::string(R"({ "format": "kdv-project", "version": 1, "mode": 2, "panels": { "PnlMotor": { "done": true },
            "PnlSupply": { "done": true }, "PnlDrive": { "done": true }, "PnlLoad": { "done": true } },
            "components": { "idMotor": { "fields": { "idMotorNr": "100525" } }, )") + supply + " } }",
         2},
        {"compare",
         std::string(R"({ "format": "kdv-project", "version": 1, "mode": 3, "panels": { "PnlMotor": { "done": true },
            "PnlSupply": { "done": true }, "PnlDrive": { "done": true } },
            "components": { "idMotorCompare": { "fields": { "Unenn": 12, "n0": 8000, "dndM": 500000, "Mnenn": 0.005,
            "nNenn": 6000, "Mcont": 0.006, "iGear": 4, "etaGear": 0.8, "ratioTol": 0.3 } }, )") + supply + " } }",
         3},
    };
    // Maximised first, so every picture shows the full window.
    main->showMaximized();
    QApplication::processEvents();
    main->grab().save(QStringLiteral(KDV_TEST_OUTPUT_DIR "/mainwin-start.png"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = home.Home().Dir() + c.name + ".vanto";
        ASSERT_TRUE(ImportProjectJson(c.json)->SaveToFile(path));
        main->LoadDocument(path);
        ASSERT_TRUE(main->ResultsShown());
        EXPECT_EQ(Docu().GetMode(), c.mode);
        // The maximum rate bar runs to 1000 in the load calculator and to 100 in the other modes.
        EXPECT_EQ(main->TrackBar("TBarMaxRate")->maximum(), c.mode == 2 ? 1000 : 100);
        EXPECT_EQ(main->TrackBar("TBarMinRate")->maximum(), 100);
        // The optimal range button is offered only in selection mode.
        EXPECT_EQ(main->CmdFilterOptima->isVisible(), c.mode == 1);
        // Each mode shows other columns of the result table: every shown title fits,
        // also in a column the earlier modes kept hidden.
        QHeaderView* header = main->DBGridResult->horizontalHeader();
        // Every shown column is at least as wide as its title needs, also in columns an earlier
        // mode kept hidden.
        for (int column = 0; column < main->ResultModel->columnCount(); ++column) {
            if (!main->DBGridResult->isColumnHidden(column)) {
                EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column))
                    << main->ResultModel->FieldName(column);
            }
        }
        // Row 1 is made current so the detail and diagram in the picture belong to a chosen row.
        main->DBGridResult->setCurrentIndex(main->ResultModel->index(1, 0));
        QApplication::processEvents();
        main->grab().save(QStringLiteral(KDV_TEST_OUTPUT_DIR "/mainwin-") + QString::fromLatin1(c.name) +
                          QStringLiteral(".png"));
        // In selection mode the large diagram is pictured as well, then switched back so the next
        // case starts small.
        if (c.mode == 1) {
            main->PnlDetailImageDblClick();
            QApplication::processEvents();
            main->grab().save(QStringLiteral(KDV_TEST_OUTPUT_DIR "/mainwin-selection-large.png"));
            main->PnlDetailImageDblClick();
        }
    }
    EXPECT_TRUE(services->shown.empty()) << services->shown.front().key;
}

// --- paths a user took that once ended the program or lost work --------------------

/// A load-calculator project of one motor, with the supply many drives can work with.
std::string LoadCalcProject(const char* motor)
{
    // Builds a load calculator project around the given motor number, with the motor, reading
    // point, supply, drive and load panels marked done; the number is pasted in as it is.
    return std::string(R"({ "format": "kdv-project", "version": 1, "mode": 2, "panels": { "PnlMotor": { "done": true },
        "PnlReadingMech": { "done": true }, "PnlSupply": { "done": true }, "PnlDrive": { "done": true }, "PnlLoad": { "done": true } },
        "components": { "idMotor": { "fields": { "idMotorNr": ")") +
           motor + R"(" } }, "idSupply": { "fields": { "Vpsmax": 24, "Ipscont": 3, "Ipsmax": 6, "tpsmax": 1 } } } })";
}

TEST_F(MainWindowTest, EveryWayToEmptyTheListEmptiesTheDetailAndAClickThereIsHarmless)
{
    struct Case {
        const char* name;
        std::function<void(TMainView&)> empty;
    };
    // Three ways to reach an empty result list; each case is run on a freshly confirmed load.
    const Case cases[] = {
        {"rate bars crossed",
         [](TMainView& m) {
             m.TrackBar("TBarMinRate")->setValue(100);
             m.TrackBar("TBarMaxRate")->setValue(0);
         }},
        {"value filter, then optimal range",
         [](TMainView& m) {
             // The smallest motors rarely reach a usage rate of 50 to 80.
             const int column = m.ResultModel->ColumnOf("MotorName");
             // The value filter takes the name in the last row, then the optimal range narrows it
             // further.
             int last = m.ResultModel->rowCount() - 1;
             m.DBGridResult->setFocus();
             m.DBGridResult->setCurrentIndex(m.ResultModel->index(last, column));
             m.MnuFilterClick();
             QTest::mouseClick(m.CmdFilterOptima, Qt::LeftButton);
             if (m.ResultModel->rowCount() > 0) {  // the family reaches that band: narrow it to nothing
                 m.TrackBar("TBarMinRate")->setValue(100);
                 m.TrackBar("TBarMaxRate")->setValue(0);
             }
         }},
        {"empty list, then a language switch",
         [](TMainView& m) {
             m.TrackBar("TBarMinRate")->setValue(100);
             m.TrackBar("TBarMaxRate")->setValue(0);
             // A language change while the list is empty, then the bars crossed again.
             m.CBxLang->setCurrentIndex(m.CBxLang->findData(QStringLiteral("DT")));
             m.TrackBar("TBarMinRate")->setValue(100);
             m.TrackBar("TBarMaxRate")->setValue(0);
         }},
    };
    // The fault counter starts at zero before the first case.
    ResetUnexpectedFaults();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a confirmed load with the first row current, whose detail holds
        // rows to lose.
        ConfirmLoad();
        main->DBGridResult->setCurrentIndex(main->ResultModel->index(0, 0));
        QApplication::processEvents();
        ASSERT_GT(main->DetailModel->rowCount(), 0) << "the first row has controllers to lose";
        // The diagram of that row, kept to prove it is replaced once the row is gone.
        const QImage before = main->ImgDetail->pixmap().toImage();

        c.empty(*main);
        QApplication::processEvents();
        ASSERT_EQ(main->ResultModel->rowCount(), 0);
        EXPECT_EQ(main->LblFilterCount->text(), QStringLiteral("0 / %1").arg(main->TotalCount()));
        EXPECT_EQ(main->DetailModel->rowCount(), 0) << "no controllers of a row that is gone";
        EXPECT_EQ(DataSource()->SystemDetailTable()->RecordCount(), 0);
        EXPECT_NE(main->ImgDetail->pixmap().toImage(), before) << "the diagram of the gone row was replaced";

        // A click and a double click in the empty detail grid, then a forced repaint: none of
        // these may raise an unexpected fault.
        QTest::mouseClick(main->DBGridDetail->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        QTest::mouseDClick(main->DBGridDetail->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        main->DBGridDetail->viewport()->repaint();
        QApplication::processEvents();
        EXPECT_EQ(UnexpectedFaultCount(), 0) << LastUnexpectedFault();
        ResetUnexpectedFaults();

        // Opening the list again brings the detail back.
        QTest::mouseClick(main->CmdFilterReset, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_GT(main->ResultModel->rowCount(), 0);
        EXPECT_GT(main->DetailModel->rowCount(), 0);
        // Back to English before the next case.
        main->CBxLang->setCurrentIndex(main->CBxLang->findData(QStringLiteral("ENG")));
    }
    EXPECT_TRUE(services->shown.empty()) << services->shown.front().key;
}

TEST_F(MainWindowTest, TheGridModelHandsOutNoRowTheTableNoLongerHas)
{
    ConfirmLoad();
    ResetUnexpectedFaults();
    const int shown = main->ResultModel->rowCount();
    ASSERT_GT(shown, 2);
    // The table loses rows behind the model's back, as a filter set elsewhere would.
    main->ResultComponent()->SetFilterText("UsageRate<0");
    // A filter set on the result component empties the table without the model being told.
    ASSERT_EQ(Results().RecordCount(), 0);
    // The model must answer an empty value for a row its table no longer has.
    EXPECT_EQ(main->ResultModel->index(1, ColumnOf("MotorNr")).data(), QVariant());
    main->DBGridResult->viewport()->repaint();
    QApplication::processEvents();
    // The repaint and processed events let the model catch up with the table's row count.
    EXPECT_EQ(main->ResultModel->rowCount(), 0) << "the model caught up with its table";
    EXPECT_EQ(UnexpectedFaultCount(), 0) << LastUnexpectedFault();
}

TEST_F(MainWindowTest, SavingWhenAskedDuringAModeSwitchSavesTheProjectInItsOwnMode)
{
    ConfirmLoad();
    const int rows = main->TotalCount();
    const std::string path = home.Home().Dir() + "before-switch.vanto";
    // Yes to the unsaved-changes question, with a path ready for the file dialog that Yes leads
    // to.
    services->answers = {ResultYes};
    AnswerFileDialog(path);
    QTest::mouseClick(main->LblCmdComp, Qt::LeftButton);
    ASSERT_EQ(services->Keys(), std::vector<std::string>{"msg1"});
    EXPECT_EQ(Docu().GetMode(), modeCompare) << "the switch goes on after the save";
    EXPECT_TRUE(IsRed(main->LblCmdComp));

    // The saved file is opened apart from the window: it keeps the mode it was saved in and its
    // confirmed load.
    std::unique_ptr<TKDVDocu> saved = TKDVDocu::OpenFile(path);
    ASSERT_TRUE(saved && saved->IsValid());
    EXPECT_EQ(saved->GetMode(), modeSelection);
    EXPECT_TRUE(saved->IsLoadDone());

    // Reopened, it is the selection it was, with its rows.
    services->answers = {ResultNo};
    main->LoadDocument(path);
    EXPECT_EQ(Docu().GetMode(), modeSelection);
    ASSERT_TRUE(main->ResultsShown());
    EXPECT_EQ(main->TotalCount(), rows);
}

TEST_F(MainWindowTest, TheReadingDialogOfTheLoadCalculatorShowsTheChosenRowsDiagram)
{
    const std::string path = home.Home().Dir() + "loadcalc.vanto";
    ASSERT_TRUE(ImportProjectJson(LoadCalcProject("100525"))->SaveToFile(path));
    main->LoadDocument(path);
    ASSERT_TRUE(main->ResultsShown());
    // A row with an empty gear item number is a direct drive; any other is geared.
    const int gear = Results().FieldIndex("GearItemNr");
    int direct = -1, geared = -1;
    // Each row goes to direct or geared by its gear number; the last row of each kind wins.
    for (int r = 0; r < main->ResultModel->rowCount(); ++r)
        (Results().StringAt(r, gear).empty() ? direct : geared) = r;
    ASSERT_GE(direct, 0);
    ASSERT_GE(geared, 0);

    for (const int row : {geared, direct}) {
        SCOPED_TRACE(row == geared ? "geared row" : "direct row");
        main->DBGridResult->setCurrentIndex(main->ResultModel->index(row, 0));
        QApplication::processEvents();
        QImage picture;
        bool gearSwitches = false;
        // The dialog's diagram and gear switches are read while it is open, then it is cancelled.
        const std::string opened = ClickPanel("PnlReadingMech", [&](QDialog& d) {
            auto& dia = dynamic_cast<TDlgReadingMechDia&>(d);
            picture = dia.Diagram();
            gearSwitches = dia.CBxMcontgear->isVisible() && dia.CBxNmaxgear->isVisible();
            EXPECT_TRUE(dia.CBxMcontmot->text().endsWith(QStringLiteral(" (a)"))) << "the limit line's letter";
            d.done(TBasisDialog::kResultCancel);
        });
        ASSERT_EQ(opened, "TDlgReadingMechDiaNoDrive");
        ASSERT_FALSE(picture.isNull()) << "the dialog drew a diagram";
        // Every third pixel is sampled; more than three colours means something was drawn on the
        // background.
        std::set<QRgb> colours;
        for (int y = 0; y < picture.height(); y += 3)
            for (int x = 0; x < picture.width(); x += 3)
                colours.insert(picture.pixel(x, y));
        EXPECT_GT(colours.size(), 3u) << "more than a grey picture";
        // The gear switches are shown only for the geared row.
        EXPECT_EQ(gearSwitches, row == geared);
    }
}

TEST_F(MainWindowTest, AMotorTheEngineWouldSkipStillShowsItsDataInTheLoadCalculator)
{
    for (const char* motor : {"350113", "350137", "350213"}) {
        SCOPED_TRACE(motor);
        const std::string path = home.Home().Dir() + motor + ".vanto";
        ASSERT_TRUE(ImportProjectJson(LoadCalcProject(motor))->SaveToFile(path));
        main->LoadDocument(path);
        ASSERT_TRUE(main->ResultsShown());
        main->DBGridResult->setCurrentIndex(main->ResultModel->index(0, 0));
        QApplication::processEvents();
        TResultComponent& result = *main->ResultComponent();
        EXPECT_TRUE(result.RowMotorFound());

        // The data sheet has the motor's figures at the output, not zeros.
        TFrmDataSheet* sheet = OpenDataSheet(Docu(), main, 0);
        // The sheet for row 0 is opened directly and deleted by the test at the end of each pass.
        ASSERT_NE(sheet, nullptr);
        ASSERT_NE(sheet->Data(), nullptr);
        // Four output figures of the motor, each of which must be above zero.
        for (const char* id : {"n0TU", "McontTU", "IcontTU", "MHTU"}) {
            const auto* field = dynamic_cast<const TNumberField*>(sheet->Data()->FieldByName(id));
            ASSERT_NE(field, nullptr) << id;
            EXPECT_GT(field->Value(), 0) << id;
        }
        delete sheet;
    }
    EXPECT_TRUE(services->shown.empty()) << services->shown.front().key;
}

TEST_F(MainWindowTest, AProjectWithAValueTheDialogsRefuseNamesItInsteadOfFindingNothing)
{
    // Written by a script, not through the dialogs: a gear stage without efficiency.
    const std::string json = R"({ "format": "kdv-project", "version": 1, "mode": 1,
        "panels": { "PnlLoad": { "done": true }, "PnlSupply": { "done": true }, "PnlDrive": { "done": true } },
        "lists": { "idDriveList": [ { "class": "TGearDrive", "fields": { "iGear": 3 } } ] } })";
    // The project is built in memory, one field of the gear stage is set to zero there, and the
    // result is saved as a file.
    std::unique_ptr<TKDVDocu> written = ImportProjectJson(json);
    auto* stage = dynamic_cast<TKDVComponent*>(written->DriveList().MemberAt(0));
    ASSERT_NE(stage, nullptr);
    ASSERT_TRUE(stage->SetNumber(stage->IndexOfField("etaDrive"), 0));
    const std::string path = home.Home().Dir() + "no-efficiency.vanto";
    ASSERT_TRUE(written->SaveToFile(path));

    // Loading runs the selection; it must stop with msg2 naming the efficiency field's caption and
    // show no results.
    main->LoadDocument(path);
    EXPECT_FALSE(main->ResultsShown());
    ASSERT_EQ(services->Keys(), std::vector<std::string>{"msg2"});
    EXPECT_EQ(services->shown[0].detail, stage->GetFieldCaption(stage->IndexOfField("etaDrive")));
}

// --- the recovery copy ----------------------------------------------------------------

TEST_F(MainWindowTest, TheRecoveryCopyFollowsUnsavedChangesAndGoesWithASave)
{
    TRecoveryFile* recovery = main->Recovery();
    ASSERT_NE(recovery, nullptr);
    ASSERT_TRUE(recovery->Active());
    const std::string copy = recovery->Path();
    // Check then Flush is the order used before every look at the copy file.
    recovery->Check();
    recovery->Flush();
    EXPECT_FALSE(std::filesystem::exists(copy)) << "nothing to keep for an unchanged document";

    GiveSupply();
    ASSERT_TRUE(Docu().IsModified());
    recovery->Check();
    recovery->Flush();
    ASSERT_TRUE(std::filesystem::exists(copy));
    EXPECT_TRUE(Docu().IsModified()) << "keeping a copy is no save";
    // The copy opens as a valid project holding the supply value just given.
    std::unique_ptr<TKDVDocu> kept = TKDVDocu::OpenFile(copy);
    ASSERT_TRUE(kept && kept->IsValid());
    EXPECT_EQ(test::ComponentOf(*kept, "idSupply").GetNumber(0), 24);

    const std::string path = home.Home().Dir() + "saved.vanto";
    AnswerFileDialog(path);
    QTest::mouseClick(main->CmdSaveDocu, Qt::LeftButton);
    ASSERT_FALSE(Docu().IsModified());
    recovery->Check();
    recovery->Flush();
    EXPECT_FALSE(std::filesystem::exists(copy)) << "a saved project needs no copy";
    EXPECT_TRUE(recovery->LeftOvers().empty()) << "our own copy is never a left-over";
}

TEST_F(MainWindowTest, AProjectOfAKilledProgramIsOfferedBackAndRestored)
{
    // A second program in its own process works on a project and is killed.
    QProcess child;
    // A separate program started on the offscreen platform; it prints ready once it has reached
    // the state the test waits for.
    child.setProgram(QStringLiteral(KDV_RECOVERY_CHILD));
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start();
    ASSERT_TRUE(child.waitForStarted(10000));
    QByteArray said;
    // Output is gathered until it contains ready; each wait gives up after 30 seconds without
    // output.
    while (!said.contains("ready") && child.waitForReadyRead(30000))
        said += child.readAllStandardOutput();
    ASSERT_TRUE(said.contains("ready")) << said.toStdString();
    child.kill();  // SIGKILL: no clean end, no question
    ASSERT_TRUE(child.waitForFinished(10000));

    const auto left = main->Recovery()->LeftOvers();
    ASSERT_EQ(left.size(), 1u);
    // The killed program's project was never saved, so its copy names no project file.
    EXPECT_EQ(left[0].projectPath, "");

    // No keeps the copy for the next start? No: No discards, Cancel keeps.
    services->answers = {ResultCancel};
    main->OfferRecovery();
    EXPECT_EQ(services->Keys(), std::vector<std::string>{"msg22"});
    EXPECT_EQ(main->Recovery()->LeftOvers().size(), 1u) << "Cancel keeps the copy";

    services->shown.clear();
    services->answers = {ResultYes};
    // Yes restores the left-over into the current document.
    main->OfferRecovery();
    ASSERT_EQ(services->Keys(), std::vector<std::string>{"msg22"});
    EXPECT_EQ(test::ComponentOf(Docu(), "idSupply").GetNumber(0), 33) << "the killed program's entry is back";
    EXPECT_TRUE(Docu().IsModified()) << "restored work is still unsaved work";
    EXPECT_TRUE(main->Recovery()->LeftOvers().empty()) << "the old copy went once ours holds the work";
    EXPECT_TRUE(std::filesystem::exists(main->Recovery()->Path()));

    services->shown.clear();
    // A third offer finds no left-over and asks nothing.
    main->OfferRecovery();
    EXPECT_TRUE(services->shown.empty()) << "nothing is offered twice";
}

}  // namespace
}  // namespace kdv
