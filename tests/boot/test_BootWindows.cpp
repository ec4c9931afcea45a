// The launcher's windows, driven offscreen: clicks on the real buttons, texts read
// back from the real controls, and whole launcher runs answered by a "robot" that
// plays the user.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/AppInit.h"
#include "boot/BootTestKit.h"
#include "boot/DlgBootProg.h"
#include "boot/DlgDLoadUpdate.h"
#include "boot/DlgErrUpdate.h"
#include "boot/DlgMsgUpdate.h"
#include "boot/DlgQstUpdate.h"
#include "boot/DlgUnZip.h"

namespace kdv {
namespace {

using test::BootInstallation;

// One QApplication for the whole process, created on first use and never deleted. argc and argv
// are static because Qt keeps using them for the application's lifetime.
QApplication& Application()
{
    static int argc = 1;
    static char name[] = "kdv_tests_boot";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Runs `act` on the window as soon as the modal dialog is running.
void WhenShown(QWidget* dialog, std::function<void()> act)
{
    // The modal loop blocks the caller, so a timer owned by the dialog checks every 5 ms until the
    // dialog is visible. The timer is removed with the dialog at the latest.
    auto* timer = new QTimer(dialog);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, dialog, [dialog, timer, act] {
        if (dialog->isVisible()) {
            // The timer is stopped before act runs, so act runs once, even if it spins the event
            // loop itself.
            timer->stop();
            timer->deleteLater();
            act();
        }
    });
    timer->start();
}

// The captions of the installation's table in German.
struct GermanTexts {
    // Members are built in order, so the installation exists before the constructor body opens its
    // table.
    BootInstallation install;
    TUpdateDataSource texts;
    GermanTexts()
    {
        // A QApplication must exist before any widget is built.
        Application();
        ReadConfiguration();
        BuildLanguageList();
        SetCurrentLanguage("DT");
        texts.Open(DatabaseDir);
    }
    // Restores the process-wide language for later tests.
    ~GermanTexts() { SetCurrentLanguage("ENG"); }
};

TEST(BootWindows, TheQuestionWindowIsAnsweredByItsButtons)
{
    GermanTexts german;
    struct Case {
        const char* button;
        bool answer;
    };
    // A fresh dialog for each button, so no state carries over from the previous answer.
    for (const Case c : {Case{"CmdOK", true}, Case{"CmdCancel", false}}) {
        TDlgQuestionUpdate question(german.texts);
        QString title, yes, no, text;
        // The texts are read while the dialog is open, before the click closes it.
        WhenShown(&question, [&] {
            title = question.LblTitel->text();
            yes = question.CmdOK->text();
            no = question.CmdCancel->text();
            text = question.MemMessage->toPlainText();
            QTest::mouseClick(question.findChild<QPushButton*>(c.button), Qt::LeftButton);
        });
        // Ask blocks until the click inside WhenShown ends the modal loop.
        EXPECT_EQ(question.Ask("updateMsg1"), c.answer) << c.button;
        EXPECT_EQ(title, "Meldung");
        EXPECT_EQ(yes, "Ja");
        EXPECT_EQ(no, "Nein");
        EXPECT_EQ(text, "Nach Aktualisierungen suchen?");
        EXPECT_TRUE(question.MemMessage->isReadOnly());
    }
}

TEST(BootWindows, EscapeAnswersNo)
{
    GermanTexts german;
    TDlgQuestionUpdate question(german.texts);
    // Escape rejects the dialog, the same as the cancel button.
    WhenShown(&question, [&] { QTest::keyClick(&question, Qt::Key_Escape); });
    EXPECT_FALSE(question.Ask("updateMsg1"));
}

TEST(BootWindows, MessageAndErrorWindowsShowTheirKeyWithTheArgument)
{
    GermanTexts german;
    TDlgMessageUpdate message(german.texts);
    TDlgErrorUpdate error(german.texts);
    // Switched to English after the dialogs are built, so ShowMessage takes its texts from the
    // English side.
    SetCurrentLanguage("ENG");
    // The error window is a message window, so the same checks run for both.
    for (TDlgMessageUpdate* dialog : std::vector<TDlgMessageUpdate*>{&message, &error}) {
        QString title;
        bool cancelHidden = false;
        WhenShown(dialog, [&] {
            title = dialog->LblTitel->text();
            cancelHidden = dialog->CmdCancel->isHidden();
            QTest::mouseClick(dialog->CmdOK, Qt::LeftButton);
        });
        // The argument is added in parentheses: "3 files" becomes "Up to date (3 files)."
        EXPECT_EQ(dialog->ShowMessage("updateMsg2", "3 files"), QDialog::Accepted);
        EXPECT_EQ(dialog->MemMessage->toPlainText(), "Up to date (3 files).");
        EXPECT_TRUE(cancelHidden);
        EXPECT_EQ(title, dialog == &error ? "Error" : "Message") << "English stand-in where the table has no text";
        EXPECT_EQ(dialog->height(), 140);
    }
}

TEST(BootWindows, CancelInTheDownloadWindowOnlyRaisesTheFlag)
{
    GermanTexts german;
    TDlgDownloadUpdate download(german.texts);
    // Start shows the window without a modal loop and sets the bar's maximum to 2.
    download.Start("updateMsg6", 2);
    EXPECT_TRUE(download.isVisible());
    EXPECT_TRUE(download.CmdOK->isHidden());
    // Step moves the bar on by one and reports whether cancel was pressed.
    EXPECT_FALSE(download.Step());
    EXPECT_EQ(download.PgbDownload->value(), 1);
    QTest::mouseClick(download.CmdCancel, Qt::LeftButton);
    EXPECT_TRUE(download.Step());
    EXPECT_TRUE(download.Step()) << "the flag stays until the next start";
    // Worked numbers: steps one and two reach 2, and the third step stays at the maximum.
    EXPECT_EQ(download.PgbDownload->value(), 2) << "the bar stops at its maximum";
    EXPECT_TRUE(download.isVisible()) << "the download closes the window, not the button";
    // A new Start clears the flag and sets the bar back to 0.
    download.Start("updateMsg7", 200);
    EXPECT_FALSE(download.Cancelled());
    EXPECT_EQ(download.PgbDownload->value(), 0);
}

// A whole launcher run with real windows; `robot` is called every few
// milliseconds while the run lasts and plays the user.
struct WindowRun {
    // Runs the real launcher window; the robot plays the user while it is open.
    explicit WindowRun(BootInstallation& i) : install(i) {}
    BootInstallation& install;
    test::RecordingStarter starter;
    TUpdateInstaller installer;
    std::vector<std::string> plain;

    void Go(const std::vector<std::string>& arguments, const std::function<void(TDlgMainBoot&)>& robot)
    {
        Application();
        TDlgMainBoot::Parts parts;
        parts.installer = &installer;
        parts.starter = &starter;
        parts.format = TShortDateFormat(BootInstallation::kPattern);
        parts.today = install.today;
        TDlgMainBoot launcher(arguments, std::move(parts));
        // Plain messages are collected instead of shown.
        launcher.plainMessage = [this](const std::string& text) { plain.push_back(text); };
        QTimer timer;
        timer.setInterval(10);
        // The robot runs between events on the GUI thread, so on each tick it checks which dialog
        // is visible before it acts.
        QObject::connect(&timer, &QTimer::timeout, [&] { robot(launcher); });
        timer.start();
        launcher.show();
        // Waits up to 20 s for the launcher to hide, which ends the run.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !launcher.isVisible(); }, 20000)) << "the launcher must close";
        timer.stop();
    }
};

TEST(BootWindows, TheLauncherWithNoCheckStartsTheProgramAndCloses)
{
    BootInstallation install;
    install.WriteSettings("01.01.2020");
    WindowRun run(install);
    // A robot that does nothing: /nocheck must finish without any window needing an answer.
    run.Go({"/nocheck"}, [](TDlgMainBoot&) {});
    ASSERT_EQ(run.starter.started.size(), 1u);
    EXPECT_EQ(run.starter.started[0].first, install.program + "kdv.bin");
    EXPECT_EQ(install.StoredLastCheck(), "15.06.2025");
    EXPECT_TRUE(run.plain.empty());
}

TEST(BootWindows, CancellingTheDownloadShowsTheCancelMessage)
{
    BootInstallation install;
    install.WriteSettings("01.01.2025");
    // A large program package on a slow line, so that the user has time to cancel.
    std::string big;
    // Each step is a linear congruential update, and the top byte is kept. The 400000 bytes stay
    // large after deflate, so the download takes long enough to cancel.
    std::uint32_t noise = 12345;  // hardly compressible bytes
    for (int i = 0; i < 400000; ++i) {
        noise = noise * 1664525u + 1013904223u;
        big += static_cast<char>(noise >> 24);
    }
    install.ServePackage("app.zip", {{"kdv.bin", big, 0100755}});
    install.ServePackage("lan.zip", {{"db/AppValues.xml", "x"}});
    install.ServePackage("dbs.zip", {{"db/MotGearCombi.xml", "x"}});
    install.ServeManifest("20.05.2025", "20.05.2025", "20.05.2025");
    // Each piece the server sends is delayed 5 ms, which slows the download.
    install.server.SetPieceDelay(std::chrono::milliseconds(5));

    WindowRun run(install);
    std::vector<std::string> errors;
    std::vector<std::string> questions;
    std::string downloadTitle;
    // Says yes to every question and confirms every error. It cancels only the program download,
    // once its bar has moved; the title check leaves the manifest download alone.
    run.Go({}, [&](TDlgMainBoot& launcher) {
        if (launcher.DlgQuestion()->isVisible()) {
            questions.push_back(launcher.DlgQuestion()->MemMessage->toPlainText().toStdString());
            QTest::mouseClick(launcher.DlgQuestion()->CmdOK, Qt::LeftButton);  // yes
        } else if (launcher.DlgError()->isVisible()) {
            errors.push_back(launcher.DlgError()->MemMessage->toPlainText().toStdString());
            QTest::mouseClick(launcher.DlgError()->CmdOK, Qt::LeftButton);
        } else if (launcher.DlgDownload()->isVisible() && launcher.DlgDownload()->PgbDownload->value() > 0
                   && launcher.DlgDownload()->LblTitel->text().toStdString() == DefaultUpdateText("updateMsg6")) {
            downloadTitle = launcher.DlgDownload()->LblTitel->text().toStdString();
            QTest::mouseClick(launcher.DlgDownload()->CmdCancel, Qt::LeftButton);
        }
    });
    EXPECT_EQ(questions, (std::vector<std::string>{"Look for updates?", DefaultUpdateText("updateMsg3")}));
    EXPECT_EQ(downloadTitle, DefaultUpdateText("updateMsg6"));
    EXPECT_EQ(errors, std::vector<std::string>{DefaultUpdateText("updateMsg5")});
    EXPECT_EQ(test::ReadFileBytes(install.program + "kdv.bin"), "old program");
    // The cancel stops the run after app.zip, so lan.zip and dbs.zip are never requested.
    EXPECT_EQ(install.Fetched(), (std::vector<std::string>{"kdv.txt", "kdv.txt.sig", "app.zip"}));
    EXPECT_EQ(run.starter.started.size(), 1u);
    EXPECT_EQ(install.StoredLastCheck(), "15.06.2025");
}

TEST(BootWindows, ASlowManifestCanBeCancelledInTheDownloadWindow)
{
    BootInstallation install;
    install.WriteSettings("01.01.2025");
    install.ServePackage("app.zip", {{"kdv.bin", "new", 0100755}});
    install.ServePackage("lan.zip", {{"db/AppValues.xml", "x"}});
    install.ServePackage("dbs.zip", {{"db/MotGearCombi.xml", "x"}});
    install.ServeManifest("20.05.2025", "20.05.2025", "20.05.2025");
    // One byte every 800 ms, so the manifest download is still running when the robot cancels it.
    install.server.SetPieceDelay(std::chrono::milliseconds(800), 1);  // one byte at a time

    WindowRun run(install);
    std::vector<std::string> errors;
    std::string downloadTitle;
    bool cancelVisible = false;
    run.Go({}, [&](TDlgMainBoot& launcher) {
        if (launcher.DlgQuestion()->isVisible()) {
            QTest::mouseClick(launcher.DlgQuestion()->CmdOK, Qt::LeftButton);  // yes, look now
        } else if (launcher.DlgError()->isVisible()) {
            errors.push_back(launcher.DlgError()->MemMessage->toPlainText().toStdString());
            QTest::mouseClick(launcher.DlgError()->CmdOK, Qt::LeftButton);
        } else if (launcher.DlgDownload()->isVisible() && launcher.DlgDownload()->PgbDownload->value() > 0
                   && downloadTitle.empty()) {
            downloadTitle = launcher.DlgDownload()->LblTitel->text().toStdString();
            cancelVisible = launcher.DlgDownload()->CmdCancel->isVisible();
            QTest::mouseClick(launcher.DlgDownload()->CmdCancel, Qt::LeftButton);
        }
    });
    // The first download window belongs to the manifest, titled with updateMsg10.
    EXPECT_EQ(downloadTitle, DefaultUpdateText("updateMsg10"));
    EXPECT_TRUE(cancelVisible);
    EXPECT_EQ(errors, std::vector<std::string>{DefaultUpdateText("updateMsg5")});
    EXPECT_EQ(run.starter.started.size(), 1u) << "the program starts after the cancelled check";
    EXPECT_EQ(install.StoredLastCheck(), "15.06.2025");
    EXPECT_EQ(test::ReadFileBytes(install.program + "kdv.bin"), "old program");
}

}  // namespace
}  // namespace kdv
