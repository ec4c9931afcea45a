// A whole working session on an installed copy of the program, as a user has it:
// the program folder (launcher, kdv.bin, db/, help/, pictures/) comes from
// `cmake --install` into a temporary prefix, the user's folders from a fresh
// temporary home without any settings file. The windows are the program's own,
// driven offscreen by clicks and typed text; only the keyed messages are recorded
// and answered by the test.
//
// tests/e2e/run-e2e.sh runs the two tests below in two processes, one after the
// other, with the same home: the first sizes a drive in each mode, saves the
// project and its data sheet and quits; the second starts again and loads the
// project. The first leaves what it saw in the state folder for the second.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/AppInit.h"
#include "catalog/AppDataSource.h"
#include "engine/TypResult.h"
#include "model/KDVDocu.h"
#include "platform/DataPacketTable.h"
#include "platform/IniFile.h"
#include "ui/DlgBasisAbstract.h"
#include "ui/DlgDrive.h"
#include "ui/DlgLoad.h"
#include "ui/DlgMotorCh.h"
#include "ui/DlgMotorCmp.h"
#include "ui/DlgMotorF.h"
#include "ui/DlgMotorGC.h"
#include "ui/DlgSupply.h"
#include "ui/FrmData.h"
#include "ui/FrmMain.h"
#include "ui/KdvProgram.h"
#include "ui/PanelPictures.h"
#include "ui/ResultGridModel.h"
#include "ui/ScriptedServices.h"
#include "ui/UiTestKit.h"

namespace kdv {
namespace {

namespace fs = std::filesystem;
using test::ScriptedServices;

// Returns an empty string for an unset variable, so SetUp can test both required variables with a
// single emptiness check.
std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

/// What the first session saw of the saved project, for the second.
struct Seen {
    std::string filter;
    int passing = 0;
    int total = 0;
    std::vector<std::string> rows;  ///< the passing rows' drive, in the shown order

    // Writes one value per line in this order: filter, passing, total, then the rows. Read depends
    // on exactly this order.
    void Write(const fs::path& file) const
    {
        std::ofstream out(file);
        out << filter << '\n' << passing << '\n' << total << '\n';
        for (const std::string& r : rows)
            out << r << '\n';
    }
    // Reads the filter with getline first, so a filter containing spaces stays whole. A missing
    // file leaves every field at its default, and the second test then stops on the empty rows.
    static Seen Read(const fs::path& file)
    {
        Seen seen;
        std::ifstream in(file);
        std::string line;
        std::getline(in, seen.filter);
        in >> seen.passing >> seen.total;
        // Discards the rest of the total's line that `>>` leaves behind. Without this, the first
        // row read would be an empty string.
        std::getline(in, line);
        while (std::getline(in, line))
            seen.rows.push_back(line);
        return seen;
    }
};

class InstalledProgram : public ::testing::Test {
protected:
    // Skips rather than fails when the run script has not set both folders. In that case `program`
    // stays null, and TearDown returns early.
    void SetUp() override
    {
        programDir = Env("KDV_E2E_PROGRAM_DIR");
        state = Env("KDV_E2E_STATE");
        if (programDir.empty() || state.empty())
            GTEST_SKIP() << "runs on an installed copy: tests/e2e/run-e2e.sh";
        home = Env("HOME");
        projects = fs::path(home) / "projects";
        fs::create_directories(projects);

        // The installed program folder plays the part of the folder of kdv.bin.
        ProgramDir = (fs::path(programDir) / "").string();
        // The scripted services are installed before Start, so every message the program raises
        // from its first moment is recorded. The raw pointer stays valid while the installed owner
        // lives. The previous services are kept for TearDown.
        auto owned = std::make_unique<ScriptedServices>();
        services = owned.get();
        previous_ = InstallServices(std::move(owned));
        program = std::make_unique<TKdvProgram>();
        // On failure, the first plain message recorded during start is reported as the reason.
        ASSERT_TRUE(program->Start()) << (services->plain.empty() ? "" : services->plain.front());
        // The program's message, error and warning windows and its selection progress exist only
        // after Start, so they are handed to the scripted services here.
        services->inner->SetWindows(program->MessageWindow(), program->ErrorWindow(), program->WarningWindow(),
                                    program->SelectionProgress());
        program->ShowMainWindow();
        main = program->MainWindow();
        main->showNormal();
        // Gives the window a fixed size, so every session lays out the same and screenshots match.
        main->resize(1280, 880);
        QApplication::processEvents();
    }

    // The program is destroyed first, then the data source is freed, and only then are the
    // previous services restored. The program may still use the scripted services while it shuts
    // down.
    void TearDown() override
    {
        if (!program)
            return;
        program.reset();
        FreeDataSource();
        InstallServices(std::move(previous_));
    }

    TKDVDocu& Docu() const { return *main->Docu(); }
    double Number(const char* component, const char* field) const
    {
        TKDVComponent& c = test::ComponentOf(Docu(), component);
        return c.GetNumber(c.IndexOfField(field));
    }
    TDataPacketTable& Results() const { return *DataSource()->SystemResultTable(); }

    // Clears the old text by selecting it before typing. Return commits the value. A failed ASSERT
    // here leaves only this helper, not the test.
    static void Type(QLineEdit* edit, const QString& text)
    {
        ASSERT_TRUE(edit->isVisible()) << edit->objectName().toStdString();
        ASSERT_FALSE(edit->isReadOnly()) << edit->objectName().toStdString();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    /// The line of the dialog's current element that edits `id` (its own fields
    /// are its lines, in field order).
    template <class Lines> static QLineEdit* LineOf(Lines& lines, TKDVComponent& element, const char* id)
    {
        const int position = element.IndexOfField(id);
        EXPECT_GE(position, 0) << id;
        return position < 0 ? nullptr : lines[position].Edit;
    }

    /// Clicks `target`; the modal dialog that opens is answered by `answer`; a
    /// dialog that refuses the answer's OK is given up and reported as refused.
    static std::string ClickAndAnswer(QWidget* target, std::function<void(QDialog&)> answer)
    {
        return test::ClickAndAnswer(target, [answer = std::move(answer)](QDialog& dialog) {
            answer(dialog);
            if (dialog.isVisible()) {
                dialog.setObjectName(dialog.objectName() + QStringLiteral(" (refused)"));
                dialog.reject();
            }
        });
    }
    std::string ClickPanel(const std::string& panel, std::function<void(QDialog&)> answer)
    {
        return ClickAndAnswer(test::PanelTarget(*main, panel), std::move(answer));
    }
    // Must be called before the click that opens the file dialog. `shownFolder`, when given,
    // receives the folder the dialog offered.
    static void AnswerFileDialog(const fs::path& path, QString* shownFolder = nullptr)
    {
        test::AnswerFileDialog(path.string(), shownFolder);
    }
    static void Click(QAbstractButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    // The mode switches are labels, not buttons, so the click is placed at the label's centre.
    void ClickMode(QLabel* label)
    {
        QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
        QApplication::processEvents();
    }

    // The peak current lines only appear in the detail view. The check on Ipsmax = 6 shows that
    // the peak value (6), not the continuous current (3), becomes the supply's maximum.
    void EnterSupply()
    {
        const std::string opened = ClickPanel("PnlSupply", [](QDialog& d) {
            auto& supply = static_cast<TDlgSupplyInput&>(d);
            if (!supply.DetailView())  // the peak current lines
                Click(supply.CmdDetail);
            Type(supply.EdtMaxVoltage, QStringLiteral("24"));
            Type(supply.EdtCurrent, QStringLiteral("3"));
            Type(supply.EdtPeekCurrent, QStringLiteral("6"));
            Type(supply.EdtPeekTimeCurrent, QStringLiteral("1"));
            Click(supply.CmdOK);
        });
        ASSERT_EQ(opened, "TDlgSupplyInput");
        EXPECT_DOUBLE_EQ(Number("idSupply", "Vpsmax"), 24.0);
        EXPECT_DOUBLE_EQ(Number("idSupply", "Ipsmax"), 6.0);
    }

    /// What the result grid shows of its rows: the drive of every passing row.
    std::vector<std::string> ShownRows() const
    {
        std::vector<std::string> rows;
        const int motor = main->ResultModel->ColumnOf("MotorNr");
        const int gear = main->ResultModel->ColumnOf("GearNr");
        const int rate = main->ResultModel->ColumnOf("UsageRate");
        for (int r = 0; r < main->ResultModel->rowCount(); ++r) {
            std::string row;
            for (int column : {motor, gear, rate})
                if (column >= 0)
                    row += main->ResultModel->index(r, column).data().toString().toStdString() + "|";
            rows.push_back(row);
        }
        return rows;
    }

    // Saves only when KDV_E2E_SHOTS names a folder. Pending events are processed first so the grab
    // shows the latest state.
    void Screenshot(const char* name) const
    {
        const std::string folder = Env("KDV_E2E_SHOTS");
        if (folder.empty())
            return;
        QApplication::processEvents();
        main->grab().save(QString::fromStdString(folder + "/" + name + ".png"));
    }

    std::string programDir, state, home;
    fs::path projects;
    ScriptedServices* services = nullptr;
    std::unique_ptr<TKdvProgram> program;
    TMainView* main = nullptr;

private:
    std::unique_ptr<AppServices> previous_;
};

// ------------------------------------------------------------------ first start

TEST_F(InstalledProgram, WholeSessionInEachMode)
{
    // The settings file belongs in vanto/kdv under the fresh home, and the run script leaves that
    // folder without it.
    const fs::path settings = fs::path(home) / "vanto" / "kdv" / kSettingsFileName;
    EXPECT_FALSE(fs::exists(settings)) << "the first start runs without a settings file";
    EXPECT_EQ(DatabaseDir, ProgramDir + "db/");
    EXPECT_EQ(HelpDir, ProgramDir + "help/");
    EXPECT_EQ(UserDir, home + "/vanto/kdv/");
    ASSERT_EQ(Docu().GetMode(), modeSelection);

    // --- selection: supply, a belt and a gear stage, a three-segment profile ---
    EnterSupply();
    // After each Select, the new element is the dialog's current one and its lines are shown. The
    // belt is chosen before the gear stage, which gives the member order checked below.
    std::string opened = ClickPanel("PnlDrive", [this](QDialog& d) {
        auto& drive = static_cast<TDlgDriveInput&>(d);
        drive.LBxDrive->setCurrentRow(1);  // belt
        Click(drive.CmdSelect);
        TKDVComponent& belt = *dynamic_cast<TKDVComponent*>(Docu().DriveList().MemberAt(drive.Current()));
        Type(LineOf(drive.Lines, belt, "d1"), QStringLiteral("20"));
        Type(LineOf(drive.Lines, belt, "d2"), QStringLiteral("40"));
        drive.LBxDrive->setCurrentRow(0);  // gear stage
        Click(drive.CmdSelect);
        TKDVComponent& gear = *dynamic_cast<TKDVComponent*>(Docu().DriveList().MemberAt(drive.Current()));
        Type(LineOf(drive.Lines, gear, "iGear"), QStringLiteral("3"));
        Click(drive.CmdOK);
    });
    ASSERT_EQ(opened, "TDlgDriveInput");
    ASSERT_EQ(Docu().DriveList().MemberCount(), 2);
    EXPECT_EQ(std::string(Docu().DriveList().MemberAt(0)->ClassName()), "TBeltDrive");
    EXPECT_EQ(std::string(Docu().DriveList().MemberAt(1)->ClassName()), "TGearDrive");

    // `kind` is the row in the profile editor's motion list. `typed` pairs a field id with the
    // text entered for it.
    struct Segment {
        int kind;  // in the list of the profile editor
        std::vector<std::pair<const char*, const char*>> typed;
    };
    const Segment profile[] = {
        {1, {{"wLend", "100"}, {"t", "0.1"}}},  // accelerate to 100 in 0.1 s
        {0, {{"t", "0.3"}}},                    // run
        {2, {{"wLend", "0"}, {"t", "0.1"}}},    // stop
    };
    // Cyclic mode is chosen, then every existing motion is deselected, so exactly the three
    // segments below make up the profile.
    opened = ClickPanel("PnlLoad", [&](QDialog& d) {
        auto& load = static_cast<TDlgLoadInput&>(d);
        Click(load.CmdCyclic);
        if (!load.DetailView())
            Click(load.CmdDetail);
        Click(load.CmdDeSelectAll);
        for (const Segment& s : profile) {
            load.LBxMotion->setCurrentRow(s.kind);
            Click(load.CmdSelect);
            auto& segment = *dynamic_cast<TKDVComponent*>(load.Motions()->MemberAt(load.Current()));
            for (const auto& [id, text] : s.typed)
                Type(LineOf(load.MotionLines, segment, id), QString::fromLatin1(text));
        }
        Click(load.CmdOK);
    });
    // The open dialog's name is the rotary variant, although it is driven through the
    // TDlgLoadInput interface. The recorded message keys are printed to explain a failure.
    ASSERT_EQ(opened, "TDlgLoadRotaInput") << ::testing::PrintToString(services->Keys());
    ASSERT_TRUE(main->ResultsShown()) << ::testing::PrintToString(services->Keys());
    auto* motions = dynamic_cast<TKDVContainer*>(Docu().FindComponent("idMotionListRota"));
    ASSERT_NE(motions, nullptr);
    EXPECT_EQ(motions->MemberCount(), 3);
    // The count before any motor criterion, used as the upper bound once the filter is applied.
    const int withAllMotors = main->TotalCount();
    ASSERT_GT(withAllMotors, 1);

    // Criteria: no slim brushless motors.
    opened = ClickPanel("PnlMotor", [](QDialog& d) {
        auto& filter = static_cast<TDlgMotorFilter&>(d);
        filter.CBxECslimMotor->setChecked(false);
        Click(filter.CmdOK);
    });
    ASSERT_EQ(opened, "TDlgMotorFilter");
    ASSERT_TRUE(main->ResultsShown());
    EXPECT_LE(main->TotalCount(), withAllMotors);
    const int usage = Results().FieldIndex("UsageRate");
    // Checks that each row's usage rate is no greater than the previous row's, i.e. a descending
    // order. This relies on the table rows and the model rows being in the same order.
    for (int r = 1; r < main->ResultModel->rowCount(); ++r)
        ASSERT_GE(Results().FloatAt(r - 1, usage), Results().FloatAt(r, usage)) << "sorted by usage rate, row " << r;

    // The result filter: the usage rate slider.
    main->TrackBar("TBarMaxRate")->setValue(90);
    QApplication::processEvents();
    Seen seen;
    seen.filter = main->ResultComponent()->GetFilterText();
    seen.passing = main->ResultModel->rowCount();
    seen.total = main->TotalCount();
    seen.rows = ShownRows();
    ASSERT_FALSE(seen.filter.empty());
    ASSERT_GT(seen.passing, 0);
    // Strictly fewer rows than the total, so the filter visibly removes some rows and restoring it
    // can be checked.
    EXPECT_LT(seen.passing, seen.total);
    // The label reads "passing / total", e.g. "12 / 40".
    EXPECT_EQ(main->LblFilterCount->text(), QStringLiteral("%1 / %2").arg(seen.passing).arg(seen.total));
    Screenshot("e2e-selection");

    // A data sheet of the first row, saved as a PDF.
    main->DBGridResult->setCurrentIndex(main->ResultModel->index(0, 0));
    main->MnuDataSheet->trigger();
    QApplication::processEvents();
    ASSERT_EQ(main->Sheets().size(), 1u);
    auto* sheet = dynamic_cast<TFrmDataSheet*>(main->Sheets().front());
    ASSERT_NE(sheet, nullptr);
    const fs::path pdf = projects / "drive.pdf";
    // The answer is prepared before the click, because the save dialog opens inside the click.
    AnswerFileDialog(pdf);
    Click(sheet->CmdPdf);
    ASSERT_TRUE(fs::exists(pdf));
    std::ifstream pdfIn(pdf, std::ios::binary);
    // Checks the first five bytes for the PDF file signature.
    std::string magic(5, '\0');
    pdfIn.read(magic.data(), 5);
    EXPECT_EQ(magic, "%PDF-");
    EXPECT_GT(fs::file_size(pdf), 20000u) << "four pages with diagrams";
    sheet->close();
    QApplication::processEvents();
    EXPECT_TRUE(main->Sheets().empty());

    // Saved as a project.
    const fs::path project = projects / "drive.vanto";
    AnswerFileDialog(project);
    Click(main->CmdSaveDocu);
    ASSERT_TRUE(fs::exists(project));
    EXPECT_FALSE(Docu().IsModified());
    EXPECT_TRUE(main->windowTitle().endsWith(QStringLiteral(" - drive.vanto")));
    // Written only after a successful save, so a missing or empty file tells the second session
    // that this one stopped earlier.
    seen.Write(fs::path(state) / "seen.txt");

    // --- load calculator: one motor by its order number ---
    ClickMode(main->LblCmdData);
    ASSERT_EQ(Docu().GetMode(), modeLoadCalc);
    EnterSupply();
    std::string chosen;
    opened = ClickPanel("PnlMotor", [&](QDialog& d) {
        auto& choice = static_cast<TDlgMotorChoise&>(d);
        choice.EdtItemNr->setFocus();
        choice.EdtItemNr->selectAll();
        // Typing without Return filters the motor grid. `chosen` is only set when the grid narrows
        // to exactly one row, otherwise it stays empty and the next check fails.
        QTest::keyClicks(choice.EdtItemNr, QStringLiteral("100525"));
        if (choice.GridModel()->rowCount() == 1)
            chosen = choice.GridModel()->TextAt(0, "MotorItemNr");
        Click(choice.CmdOK);
    });
    ASSERT_EQ(opened, "TDlgMotorChoise");
    ASSERT_EQ(chosen, "100525");
    ASSERT_TRUE(main->ResultsShown()) << ::testing::PrintToString(services->Keys());
    EXPECT_GT(main->TotalCount(), 1) << "the motor with its gearheads";
    const int motorItem = Results().FieldIndex("MotorItemNr");
    ASSERT_GE(motorItem, 0);
    // Every row of the result must belong to the chosen motor, with its gearheads as the other
    // rows.
    for (int r = 0; r < main->ResultModel->rowCount(); ++r) {
        ASSERT_EQ(Results().StringAt(r, motorItem), chosen) << "row " << r;
    }
    main->DBGridResult->setCurrentIndex(main->ResultModel->index(0, 0));
    Screenshot("e2e-loadcalc");

    // --- comparison: a foreign motor described by its data ---
    services->answers = {ResultNo};  // the load calculation is not kept
    ClickMode(main->LblCmdComp);
    ASSERT_EQ(Docu().GetMode(), modeCompare);
    EnterSupply();
    opened = ClickPanel("PnlMotor", [](QDialog& d) {
        auto& compare = static_cast<TDlgMotorCompare&>(d);
        Type(compare.EdtMotorDes, QStringLiteral("Rival 42"));
        Type(compare.EdtVoltage, QStringLiteral("24"));
        Type(compare.EdtNoLoadSpeed, QStringLiteral("700"));
        Type(compare.EdtDNDM, QStringLiteral("3"));
        Type(compare.EdtMCONT, QStringLiteral("30"));
        Click(compare.CmdSaveMotor);
        Click(compare.CmdOK);
    });
    ASSERT_EQ(opened, "TDlgMotorCompare") << ::testing::PrintToString(services->Keys());
    ASSERT_TRUE(main->ResultsShown()) << ::testing::PrintToString(services->Keys());
    EXPECT_GT(main->TotalCount(), 0) << "replacements from the catalog";
    main->DBGridResult->setCurrentIndex(main->ResultModel->index(0, 0));
    Screenshot("e2e-compare");

    // The language for next time, then quit without keeping the comparison.
    const int french = main->CBxLang->findData(QStringLiteral("FRA"));
    ASSERT_GE(french, 0);
    main->CBxLang->setCurrentIndex(french);
    // setCurrentIndex alone does not emit activated, which Qt reserves for user choices, so the
    // signal is emitted to take the language change.
    emit main->CBxLang->activated(french);
    ASSERT_EQ(CurrentLanguage, "FRA");
    // Closing asks about keeping the comparison, and this No answers it. Together with the mode
    // switch that makes the two "msg1" questions expected below.
    services->answers = {ResultNo};
    EXPECT_TRUE(main->close());
    EXPECT_EQ(services->Keys(), (std::vector<std::string>{"msg1", "msg1"})) << "asked twice, nothing else";

    // Closing wrote the settings: the language and the folder last used for projects. Saving the
    // foreign motor wrote AlienMotor.xml to the user folder.
    const TIniFile ini(settings.string());
    EXPECT_EQ(ini.ReadString("Database", "Language", ""), "FRA");
    EXPECT_EQ(ini.ReadString("Dir", "kdvdata", ""), (projects / "").string());
    EXPECT_TRUE(fs::exists(fs::path(UserDir) / "AlienMotor.xml"));
}

// ------------------------------------------------------------------ the next day

TEST_F(InstalledProgram, AfterARestartTheProjectComesBackAsSaved)
{
    // Everything the first session saw of the saved project, read from the shared state folder.
    const Seen seen = Seen::Read(fs::path(state) / "seen.txt");
    ASSERT_FALSE(seen.rows.empty()) << "the first session did not finish";
    // The language comes from the settings the first session left in the same home.
    EXPECT_EQ(CurrentLanguage, "FRA") << "the language of the last session";
    EXPECT_EQ(DataDir, (projects / "").string());
    // A fresh start shows no results until a project is loaded.
    EXPECT_FALSE(main->ResultsShown());

    QString folder;
    AnswerFileDialog(projects / "drive.vanto", &folder);
    Click(main->CmdLoadDocu);
    // The load dialog offered the folder where the project was saved.
    EXPECT_EQ(folder.toStdString() + "/", DataDir) << "offered where the projects were saved";
    ASSERT_TRUE(main->ResultsShown()) << ::testing::PrintToString(services->Keys());
    EXPECT_EQ(Docu().GetMode(), modeSelection);
    // The filter, slider, counts and shown rows must match what the first session recorded before
    // saving.
    EXPECT_EQ(main->ResultComponent()->GetFilterText(), seen.filter);
    EXPECT_EQ(main->TrackBar("TBarMaxRate")->value(), 90);
    EXPECT_EQ(main->TotalCount(), seen.total);
    EXPECT_EQ(main->ResultModel->rowCount(), seen.passing);
    EXPECT_EQ(ShownRows(), seen.rows);
    EXPECT_EQ(Docu().DriveList().MemberCount(), 2);
    // Loading the project raised no message at all.
    EXPECT_TRUE(services->shown.empty()) << ::testing::PrintToString(services->Keys());
    EXPECT_TRUE(main->close());
}

}  // namespace
}  // namespace kdv
