// A long session of the window program, offscreen, in a temporary home folder:
// fifty evaluations in the selection mode, ten data sheets opened and closed, the
// display language switched, projects saved and loaded again - all through the
// main window as a user would drive it. The resident memory is printed before the
// start, after the first round (which touches every cache once), every ten rounds
// and at the end; the program fails when the end figure lies more than the margin
// above the figure after the first round.
//
//   kdv_soak [--rounds N] [--margin-mb M] [--margin-percent P]
//
// Exit codes: 0 memory stayed within the margin, 1 it grew beyond it, 2 the
// session itself went wrong (no results, a missing window, an unexpected message).
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QListWidget>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppInit.h"
#include "app/AppServices.h"
#include "catalog/AppDataSource.h"
#include "model/KDVDocu.h"
#include "model/TypComponent.h"
#include "ui/DlgBasisAbstract.h"
#include "ui/FrmMain.h"
#include "ui/KdvProgram.h"
#include "ui/PanelPictures.h"
#include "ui/QtAppServices.h"
#include "ui/ResultGridModel.h"
#include "ui/ScriptedServices.h"
#include "ui/UiTestKit.h"

namespace kdv {
namespace {

/// A failed step of the session (exit code 2).
struct SessionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void Require(bool condition, const std::string& what)
{
    if (!condition)
        throw SessionError(what);
}

/// VmRSS of this process in kB, from /proc/self/status (0 when unreadable).
long ResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

// The program's Qt services with the keyed messages answered instead of shown as
// modal windows: the question about unsaved changes ("msg1") gets "No"; any other
// message means the session went wrong.
using SessionServices = test::ScriptedServices;

/// The first message other than the unsaved-changes question (empty when none).
std::string UnexpectedMessage(const SessionServices& services)
{
    for (const test::Shown& shown : services.shown)
        if (shown.key != "msg1")
            return shown.key + (shown.detail.empty() ? "" : " (" + shown.detail + ")");
    return services.plain.empty() ? std::string() : services.plain.front();
}

struct Options {
    int rounds = 50;
    double marginMb = 10;
    double marginPercent = 10;
};

Options ReadOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const double value = std::atof(argv[i + 1]);
        if (name == "--rounds")
            options.rounds = static_cast<int>(value);
        else if (name == "--margin-mb")
            options.marginMb = value;
        else if (name == "--margin-percent")
            options.marginPercent = value;
    }
    return options;
}

/// Flushes the deferred deletes (closed windows free themselves that way).
void SettleEvents()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

class Session {
public:
    Session(const test::ScopedHome& home, SessionServices& services) : home_(home), services_(services)
    {
        program_ = std::make_unique<TKdvProgram>();
        Require(program_->Start(), "the catalog did not open");
        services_.inner->SetWindows(program_->MessageWindow(), program_->ErrorWindow(), program_->WarningWindow(),
                                    program_->SelectionProgress());
        program_->ShowMainWindow();
        main_ = program_->MainWindow();
        main_->resize(1200, 800);
        SettleEvents();
        projects_ = home_.Home().Path() / "projects";
        std::filesystem::create_directories(projects_);
    }

    ~Session()
    {
        program_.reset();
        SettleEvents();
    }

    /// One round: an evaluation with a slightly different load; on the chosen
    /// rounds a data sheet, a language switch, a project saved and loaded again.
    void Round(int round, bool sheet, const char* language, bool project)
    {
        Evaluate(round);
        if (sheet)
            OpenAndCloseSheet(round);
        if (language)
            SwitchLanguage(language);
        if (project)
            SaveAndLoad(round);
        const std::string unexpected = UnexpectedMessage(services_);
        Require(unexpected.empty(), "unexpected message " + unexpected);
        services_.shown.clear();  // the answered questions need not pile up
    }

    /// Closes the main window as the user ends the program (the settings and the
    /// grid layout are written then).
    void Close()
    {
        main_->close();
        SettleEvents();
        Require(!main_->isVisible(), "the main window did not close");
        Require(!home_.ReadSettings().empty(), "closing wrote no settings");
    }

    /// Objects the main window holds and top-level windows: a figure that climbs
    /// round by round is a leak the end of the program would hide.
    std::string ObjectCounts() const
    {
        return std::to_string(main_->findChildren<QObject*>().size()) + " objects, " +
               std::to_string(QApplication::topLevelWidgets().size()) + " windows";
    }

private:
    TKDVComponent& Component(const char* id) const
    {
        auto* component = dynamic_cast<TKDVComponent*>(main_->Docu()->FindComponent(id));
        Require(component != nullptr, std::string("no component ") + id);
        return *component;
    }

    void SetNumber(const char* component, const char* field, double value) const
    {
        TKDVComponent& c = Component(component);
        Require(c.SetNumber(c.IndexOfField(field), value), std::string(component) + "." + field);
    }

    /// Answers the next modal window with `action` from inside its own event loop.
    template <class Window> void WhenShown(std::function<void(Window&)> action)
    {
        test::WhenModalShown([action = std::move(action)](QWidget* modal) {
            if (auto* window = qobject_cast<Window*>(modal))
                action(*window);
        });
    }

    void Evaluate(int round)
    {
        SetNumber("idSupply", "Vpsmax", 24);
        SetNumber("idSupply", "Ipscont", 3);
        SetNumber("idSupply", "Ipsmax", 6);
        SetNumber("idSupply", "tpsmax", 1);
        // 15 to 25 mNm: every round evaluates a slightly different load.
        SetNumber("idLoadRota", "MLrms", 0.015 + 0.001 * (round % 11));
        bool answered = false;
        WhenShown<QDialog>([&](QDialog& dialog) {
            answered = true;
            dialog.done(TBasisDialog::kResultOK);
        });
        TSvgPicture* picture = main_->PanelPicture("PnlLoad");
        QTest::mouseClick(picture, Qt::LeftButton, {}, picture->rect().center());
        SettleEvents();
        Require(answered, "the load dialog did not open");
        Require(main_->ResultsShown() && main_->ResultModel->rowCount() > 1, "the evaluation showed no results");
    }

    void OpenAndCloseSheet(int round)
    {
        const size_t before = main_->Sheets().size();
        main_->DBGridResult->setFocus();
        main_->DBGridResult->setCurrentIndex(main_->ResultModel->index(round % main_->ResultModel->rowCount(), 0));
        main_->DBGridResultDblClick();
        SettleEvents();
        Require(main_->Sheets().size() == before + 1, "no data sheet opened");
        QPointer<QWidget> sheet = main_->Sheets().back();
        sheet->close();
        SettleEvents();
        Require(sheet.isNull(), "a closed data sheet stayed alive");
        Require(main_->Sheets().size() == before && main_->ResultListView->count() == static_cast<int>(before),
                "a closed data sheet kept its icon");
    }

    void SwitchLanguage(const char* code)
    {
        const int index = main_->CBxLang->findData(QString::fromLatin1(code));
        Require(index >= 0, std::string("no language ") + code);
        main_->CBxLang->setCurrentIndex(index);
        emit main_->CBxLang->activated(index);
        SettleEvents();
        Require(CurrentLanguage == code, std::string("the language did not switch to ") + code);
    }

    void AnswerFileDialog(const std::string& path)
    {
        WhenShown<QFileDialog>([path](QFileDialog& dialog) {
            dialog.selectFile(QString::fromStdString(path));
            QMetaObject::invokeMethod(&dialog, "accept");
        });
    }

    void SaveAndLoad(int round)
    {
        // A handful of files, written again and again; the old one goes first, so
        // the file dialog asks no question about overwriting it.
        const std::string path = (projects_ / ("soak" + std::to_string(round % 3) + ".vanto")).string();
        std::filesystem::remove(path);
        AnswerFileDialog(path);
        QTest::mouseClick(main_->CmdSaveDocu, Qt::LeftButton);
        SettleEvents();
        Require(std::filesystem::exists(path), "the project was not saved");
        QTest::mouseClick(main_->CmdNewDocu, Qt::LeftButton);
        SettleEvents();
        Require(!main_->ResultsShown(), "a new document kept the results");
        AnswerFileDialog(path);
        QTest::mouseClick(main_->CmdLoadDocu, Qt::LeftButton);
        SettleEvents();
        Require(main_->ResultsShown(), "the loaded project showed no results");
    }

    const test::ScopedHome& home_;
    SessionServices& services_;
    std::unique_ptr<TKdvProgram> program_;
    TMainView* main_ = nullptr;
    std::filesystem::path projects_;
};

// The offscreen platform says for every shown window that it cannot raise it or
// pass size hints on; the session's own figures are easier to read without that.
QtMessageHandler previousHandler = nullptr;

void QuietPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.startsWith(QStringLiteral("This plugin does not support")))
        return;
    if (previousHandler)
        previousHandler(type, context, text);
}

void PrintFigure(const char* when, long kb, const std::string& objects = {})
{
    std::printf("%-24s VmRSS %8ld kB (%.1f MB)%s%s\n", when, kb, kb / 1024.0, objects.empty() ? "" : ", ",
                objects.c_str());
    std::fflush(stdout);
}

int RunSession(const Options& options, const char* programFile)
{
    test::ScopedHome home;
    home.WriteSettings("[Database]\nLanguage=ENG\n[Dir]\nStartDB=" + test::BundledCatalogDir() + "\n");
    SetProgramPath(programFile);
    auto owned = std::make_unique<SessionServices>();
    SessionServices& services = *owned;
    services.fallback = ResultNo;
    std::unique_ptr<AppServices> previous = InstallServices(std::move(owned));
    PrintFigure("before the start", ResidentKb());

    const char* const languages[] = {"DT", "FRA", "ESP", "ITA", "ENG"};
    long warm = 0;
    long end = 0;
    int code = 0;
    try {
        Session session(home, services);
        for (int round = 1; round <= options.rounds; ++round) {
            const bool sheet = (round - 1) % 5 == 0;
            const char* language = (round - 1) % 10 == 0 ? languages[((round - 1) / 10) % 5] : nullptr;
            const bool project = (round - 1) % 5 == 0;
            session.Round(round, sheet, language, project);
            if (round == 1) {
                warm = ResidentKb();
                PrintFigure("after round 1", warm, session.ObjectCounts());
            } else if (round % 10 == 0) {
                PrintFigure(("after round " + std::to_string(round)).c_str(), ResidentKb(), session.ObjectCounts());
            }
        }
        end = ResidentKb();
        PrintFigure("at the end", end);
        session.Close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kdv_soak: %s\n", e.what());
        code = 2;
    }
    FreeDataSource();
    InstallServices(std::move(previous));
    if (code != 0)
        return code;

    const double marginKb =
        std::max(options.marginMb * 1024.0, warm * options.marginPercent / 100.0);
    const double growth = static_cast<double>(end - warm);
    std::printf("growth after round 1: %.1f MB (margin %.1f MB)\n", growth / 1024.0, marginKb / 1024.0);
    if (growth > marginKb) {
        std::fprintf(stderr, "kdv_soak: resident memory grew beyond the margin\n");
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace kdv

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const kdv::Options options = kdv::ReadOptions(argc, argv);
    kdv::previousHandler = qInstallMessageHandler(kdv::QuietPlatformNotes);
    int code = 0;
    {
        QApplication app(argc, argv);
        code = kdv::RunSession(options, argv[0]);
    }
    return code;
}
