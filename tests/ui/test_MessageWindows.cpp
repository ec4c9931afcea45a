// The three message windows, the evaluation progress window and the Qt UI
// services, driven as real windows. A modal window is read and answered from
// inside its own event loop (WhenModalShown).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "app/AppServices.h"
#include "app/AppUtils.h"
#include "model/TypAbstractComp.h"
#include "model/TypMessage.h"
#include "support/RecordingServices.h"
#include "ui/DlgDBStart.h"
#include "ui/DlgErr.h"
#include "ui/DlgMsg.h"
#include "ui/DlgSelProg.h"
#include "ui/DlgWrn.h"
#include "ui/QtAppServices.h"
#include "ui/UiTestKit.h"

namespace kdv {
namespace {

// Reads a catalog caption through a fresh text field, so every expected text comes from the same
// catalog the windows read; the catalog must already be open.
std::string Caption(const std::string& key)
{
    return TTextField(key).GetCaption();
}

// Opens the catalog before the fixture's windows are made: their text fields read
// their captions when they are created, as in the program.
class CatalogFirst : public ::testing::Test {
protected:
    // A base class is fully built before the derived fixture's members, so this runs ahead of the
    // windows that are members of SelectionProgressTest and QtServicesTest; SetUp would come too
    // late for them.
    CatalogFirst() { test::EnsureBundledCatalog(); }
};

// SetUp is early enough here because each test makes its windows inside its own body, after the
// catalog is open.
class MessageWindowTest : public ::testing::Test {
protected:
    void SetUp() override { test::EnsureBundledCatalog(); }

    /// Shows through `show`, records the window's text and title, and presses `answer`.
    int ShowAndAnswer(TDlgMessage& window, const std::function<int()>& show,
                      const std::function<void(TDlgMessage&)>& answer)
    {
        // The callback runs inside the window's modal loop, so it reads the text and title while
        // the window is up, and the answer ends the loop; it has to be registered before show()
        // blocks in that loop.
        test::WhenModalShown([&](QWidget* modal) {
            shownText = window.MemMessage->toPlainText().toStdString();
            shownTitle = window.LblTitel->text().toStdString();
            // Proves that the modal widget is this very window and not some other window opened in
            // its place.
            wasModal = modal == &window;
            answer(window);
        });
        // Gives back whatever the show call returns once the answer has closed the window.
        return show();
    }

    // Filled by the latest ShowAndAnswer; if no modal window appears, the callback never runs and
    // the values of the previous call stay.
    std::string shownText;
    std::string shownTitle;
    bool wasModal = false;
};

TEST_F(MessageWindowTest, DetailTextReplacesTheDollarOrTheDollarIsRemoved)
{
    // The test relies on msg8 holding a "$" and msg0 holding none; these asserts stop it if the
    // catalog no longer has that.
    ASSERT_NE(Caption("msg8").find('$'), std::string::npos);
    ASSERT_EQ(Caption("msg0").find('$'), std::string::npos);
    TDlgMessage window;
    const auto ok = [](TDlgMessage& w) { QTest::mouseClick(w.CmdOK, Qt::LeftButton); };

    // Without "$" the text is shown as it stands.
    ShowAndAnswer(window, [&] { return window.Show("msg0"); }, ok);
    EXPECT_EQ(shownText, Caption("msg0"));

    // "$" without any detail given yet: the "$" disappears.
    ShowAndAnswer(window, [&] { return window.Show("msg8"); }, ok);
    EXPECT_EQ(shownText, ReplaceAll(Caption("msg8"), "$", ""));

    ShowAndAnswer(window, [&] { return window.ShowWith("msg8", "Peak force"); }, ok);
    EXPECT_EQ(shownText, ReplaceAll(Caption("msg8"), "$", "Peak force"));
    EXPECT_EQ(shownText.find('$'), std::string::npos);

    // Show keeps the detail of the last ShowWith on this window.
    ShowAndAnswer(window, [&] { return window.Show("msg2"); }, ok);
    // Show is given no detail, yet the "Peak force" stored by the ShowWith above still replaces
    // any "$" in msg2.
    EXPECT_EQ(shownText, ReplaceAll(Caption("msg2"), "$", "Peak force"));
}

// Reuses one window for every key from msg0 to msg(kMessageCount - 1), so a detail or text left
// from one message would show up in the next comparison.
TEST_F(MessageWindowTest, EveryMessageTheProgramCanShowHasItsText)
{
    TDlgMessage window;
    const auto ok = [](TDlgMessage& w) { QTest::mouseClick(w.CmdOK, Qt::LeftButton); };
    for (int i = 0; i < TMessageComponent::kMessageCount; ++i) {
        const std::string key = "msg" + std::to_string(i);
        ShowAndAnswer(window, [&] { return window.ShowWith(key, "detail"); }, ok);
        EXPECT_FALSE(shownText.empty()) << key << " shows an empty window";
        EXPECT_EQ(shownText, ReplaceAll(Caption(key), "$", "detail")) << key;
    }
}

TEST_F(MessageWindowTest, InformationAndErrorAnswerOneAndCarryTheirTitles)
{
    TDlgMessage information;
    const int infoResult = ShowAndAnswer(information, [&] { return information.Show("msg3"); },
                                         [](TDlgMessage& w) { QTest::mouseClick(w.CmdOK, Qt::LeftButton); });
    // The information window answers 1 with only OK visible and is 140 pixels high.
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(infoResult, 1);
    EXPECT_EQ(shownTitle, Caption("idMessage"));
    EXPECT_FALSE(information.CmdCancel->isVisible());
    EXPECT_EQ(information.height(), 140);

    TDlgError error;
    const int errorResult = ShowAndAnswer(error, [&] { return error.ShowWith("msg9", "project.txt"); },
                                          [](TDlgMessage& w) {
                                              EXPECT_FALSE(w.CmdCancel->isVisible());
                                              QTest::keyClick(&w, Qt::Key_Escape);
                                          });
    EXPECT_EQ(errorResult, 1) << "the error window has only OK; closing it acknowledges";
    EXPECT_EQ(shownTitle, Caption("idError"));
    EXPECT_NE(shownText.find("project.txt"), std::string::npos);
}

// One way of answering the warning window and the result it must give.
struct WarningCase {
    const char* name;
    std::function<void(TDlgWarning&)> answer;
    int expected;
};

TEST_F(MessageWindowTest, WarningAnswersYesNoCancelEscapeAndCloseBox)
{
    // Yes gives 1, No gives 7, and Cancel, Escape and the close box all give 2.
    const WarningCase cases[] = {
        {"Yes", [](TDlgWarning& w) { QTest::mouseClick(w.CmdOK, Qt::LeftButton); }, 1},
        {"No", [](TDlgWarning& w) { QTest::mouseClick(w.CmdNo, Qt::LeftButton); }, 7},
        {"Cancel", [](TDlgWarning& w) { QTest::mouseClick(w.CmdCancel, Qt::LeftButton); }, 2},
        {"Escape", [](TDlgWarning& w) { QTest::keyClick(&w, Qt::Key_Escape); }, 2},
        {"close box", [](TDlgWarning& w) { w.close(); }, 2},
    };
    // One window serves all five cases, so each answer must also leave it hidden and ready to be
    // shown again.
    TDlgWarning warning;
    for (const WarningCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int result = ShowAndAnswer(warning, [&] { return warning.Show("msg1"); },
                                          [&](TDlgMessage& w) { c.answer(static_cast<TDlgWarning&>(w)); });
        EXPECT_EQ(result, c.expected);
        EXPECT_FALSE(warning.isVisible());
    }
    EXPECT_EQ(warning.CmdOK->text().toStdString(), Caption("cmdYes"));
    EXPECT_EQ(warning.CmdNo->text().toStdString(), Caption("cmdNo"));
    EXPECT_EQ(warning.height(), 160);
}

// progress is a member, so the catalog has to open first through CatalogFirst; services records
// the wait-cursor calls the window makes.
class SelectionProgressTest : public CatalogFirst {
protected:
    test::ScopedRecordingServices services;
    TDlgSelectionProgress progress;
};

TEST_F(SelectionProgressTest, KindSetsTitleAndStep)
{
    struct Case {
        int kind;
        std::string title;
        int stepSize;
    };
    // kLoadCalc steps by 3 and the other kinds by 1; kind 7 matches none of them, shows an empty
    // title and still steps by 1.
    const Case cases[] = {
        {TDlgSelectionProgress::kSelection, Caption("idBusySel"), 1},
        {TDlgSelectionProgress::kLoadCalc, Caption("idBusySel"), 3},
        {TDlgSelectionProgress::kCompare, Caption("idBusyCmp"), 1},
        {7, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        progress.ShowFor(c.kind);
        EXPECT_TRUE(progress.isVisible());
        EXPECT_FALSE(progress.isModal());
        EXPECT_EQ(progress.LblTitel->text().toStdString(), c.title);
        EXPECT_EQ(progress.Position(), 0);
        progress.Step();
        EXPECT_EQ(progress.Position(), c.stepSize);
        progress.hide();
        EXPECT_EQ(progress.Position(), 0) << "hiding sets the bar back";
    }
    EXPECT_TRUE(progress.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(progress.ProgressBar->maximum(), TDlgSelectionProgress::kBarMaximum);
}

// With a step of 3, 3333 steps reach 9999 and the next step wraps to 0 instead of going past the
// end; with a step of 1 the same takes 9999 steps. ShowFor between the two runs starts the bar
// again at 0.
TEST_F(SelectionProgressTest, TheBarStartsAgainFromZeroWhenItGetsToTheEnd)
{
    progress.ShowFor(TDlgSelectionProgress::kLoadCalc);
    for (int i = 0; i < 3333; ++i)
        progress.Step();
    EXPECT_EQ(progress.Position(), 9999);
    progress.Step();
    EXPECT_EQ(progress.Position(), 0);

    progress.ShowFor(TDlgSelectionProgress::kSelection);
    for (int i = 0; i < 9999; ++i)
        progress.Step();
    EXPECT_EQ(progress.Position(), 9999);
    progress.Step();
    EXPECT_EQ(progress.Position(), 0);
}

// Cancel sets the flag but leaves the window up and takes a wait cursor that only hide gives back;
// a second press must not take another one.
TEST_F(SelectionProgressTest, CancelSetsTheFlagAndWaitsUntilTheWindowIsHidden)
{
    progress.ShowFor(TDlgSelectionProgress::kSelection);
    EXPECT_EQ(progress.focusWidget(), progress.CmdCancel);
    EXPECT_FALSE(progress.IsCancelled());
    QTest::mouseClick(progress.CmdCancel, Qt::LeftButton);
    EXPECT_TRUE(progress.IsCancelled());
    EXPECT_TRUE(progress.isVisible()) << "the evaluation is still stopping";
    EXPECT_EQ(services->waitDepth, 1);
    QTest::mouseClick(progress.CmdCancel, Qt::LeftButton);
    EXPECT_EQ(services->waitDepth, 1) << "one wait cursor however often Cancel is pressed";

    progress.hide();  // the evaluation has returned
    EXPECT_EQ(services->waitDepth, 0);
    // ShowFor clears the cancel flag.
    progress.ShowFor(TDlgSelectionProgress::kSelection);
    EXPECT_FALSE(progress.IsCancelled()) << "a new run starts uncancelled";
}

TEST_F(SelectionProgressTest, EscapeAndTheCloseBoxCancelToo)
{
    progress.ShowFor(TDlgSelectionProgress::kSelection);
    QTest::keyClick(&progress, Qt::Key_Escape);
    EXPECT_TRUE(progress.IsCancelled());
    progress.hide();
    // ShowFor cleared the flag that Escape set, so the check after close proves that the close box
    // cancels on its own.
    progress.ShowFor(TDlgSelectionProgress::kSelection);
    progress.close();
    EXPECT_TRUE(progress.IsCancelled());
}

// Installs a TQtAppServices as the program's services for each test and reinstalls the previous
// services in TearDown.
class QtServicesTest : public CatalogFirst {
protected:
    void SetUp() override
    {
        auto owned = std::make_unique<TQtAppServices>();
        // qt is a plain pointer for the calls only TQtAppServices has; the installed services own
        // the object from here on.
        qt = owned.get();
        previous = InstallServices(std::move(owned));
        // Hands the services the fixture's own windows, so each test can see which window a call
        // opens.
        qt->SetWindows(&information, &error, &warning, &progress);
    }
    // The TQtAppServices that InstallServices returns is discarded and destroyed here, before the
    // member windows it points to are destroyed.
    void TearDown() override { InstallServices(std::move(previous)); }

    TDlgMessage information;
    TDlgError error;
    TDlgWarning warning;
    TDlgSelectionProgress progress;
    TQtAppServices* qt = nullptr;
    std::unique_ptr<AppServices> previous;
};

// Escape closes each window: the information and error windows answer 1, the warning answers 2.
TEST_F(QtServicesTest, MessagesGoToTheirWindowsAndTheWarningClosedByEscapeAnswersCancel)
{
    struct Case {
        MessageKind kind;
        TDlgMessage* window;
    };
    const Case cases[] = {{MessageKind::Information, &information}, {MessageKind::Error, &error},
                          {MessageKind::Warning, &warning}};
    for (const Case& c : cases) {
        QWidget* shown = nullptr;
        test::WhenModalShown([&](QWidget* modal) {
            shown = modal;
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        // msg1 with an empty detail each time; only the kind decides which window opens.
        const int result = Services().ShowMessage(c.kind, "msg1", "");
        EXPECT_EQ(shown, c.window);
        EXPECT_EQ(result, c.kind == MessageKind::Warning ? 2 : 1);
    }
}

// Both calls go to the same error window, which keeps the detail of its last ShowWith; the second
// call passes an empty detail and must not show "Peak force".
TEST_F(QtServicesTest, AMessageNeverShowsTheDetailOfAnEarlierOne)
{
    std::vector<std::string> texts;
    for (const char* detail : {"Peak force", ""}) {
        test::WhenModalShown([&](QWidget*) {
            texts.push_back(error.MemMessage->toPlainText().toStdString());
            QTest::mouseClick(error.CmdOK, Qt::LeftButton);
        });
        Services().ShowMessage(MessageKind::Error, "msg8", detail);
    }
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find("Peak force"), std::string::npos);
    EXPECT_EQ(texts[1].find("Peak force"), std::string::npos);
}

// Two nested WaitCursor objects, the inner one ended by an exception, must leave the override
// cursor in place until the outer one ends.
TEST_F(QtServicesTest, WaitCursorNestsAndEveryExitRestoresIt)
{
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        WaitCursor outer;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        try {
            WaitCursor inner;
            throw std::runtime_error("step failed");
        } catch (const std::runtime_error&) {
        }
        // The inner destructor ran during unwinding, yet the outer wait cursor is still there.
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    Services().EndWait();  // one too many changes nothing
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A step count with a plain title opens the database start window, reachable through
// CatalogProgress; 11 steps bring it to its maximum of 11, and ProgressEnd removes it.
TEST_F(QtServicesTest, CatalogProgressShowsTheDatabaseWindow)
{
    Services().ProgressStart("Database...", TDlgDBStartProgress::kSteps);
    TDlgDBStartProgress* window = qt->CatalogProgress();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("vanto selection program"));
    EXPECT_EQ(window->LblTitel->text(), QStringLiteral("Database..."));
    EXPECT_EQ(window->Maximum(), 11);
    for (int i = 0; i < 11; ++i)
        Services().ProgressStep();
    EXPECT_EQ(window->Position(), 11);
    Services().ProgressEnd();
    EXPECT_EQ(qt->CatalogProgress(), nullptr);
}

// A catalog key as the title opens the evaluation window in the kLoadCalc kind, so one step moves
// the bar by 3; the cancel click shows up in IsCancelled after ProcessEvents.
TEST_F(QtServicesTest, EvaluationProgressStepsAndCancelsThroughTheServices)
{
    Services().ProgressStart("idBusyLoadCalc", 0);
    ASSERT_TRUE(progress.isVisible());
    EXPECT_EQ(progress.Kind(), TDlgSelectionProgress::kLoadCalc);
    Services().ProgressStep();
    EXPECT_EQ(progress.Position(), 3);
    EXPECT_FALSE(Services().IsCancelled());
    QTest::mouseClick(progress.CmdCancel, Qt::LeftButton);
    Services().ProcessEvents();
    EXPECT_TRUE(Services().IsCancelled());
    Services().ProgressEnd();
    EXPECT_FALSE(progress.isVisible());
    // ProgressEnd hides the window, and hiding releases the wait cursor that Cancel took.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the cancel's wait cursor ends with the run";
}

TEST_F(QtServicesTest, PlainMessageTurnsWindowsLineEndsIntoLineBreaks)
{
    // Each "\r\n" and each lone "\r" becomes "\n"; a plain "\n" stays, so the blank line between a
    // and b is kept.
    EXPECT_EQ(PlainMessageLines("a\r\n\r\nb\rc\nd"), "a\n\nb\nc\nd");
}

}  // namespace
}  // namespace kdv
