// The start-up sequence of the window program, run in-process against a temporary
// home folder whose "KDV.INI" points "StartDB" at the bundled catalog or at an
// empty folder. Plain message boxes are recorded instead of shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>

#include "app/AppInit.h"
#include "catalog/AppDataSource.h"
#include "model/TypAbstractComp.h"
#include "ui/DlgPlaceholder.h"
#include "ui/DlgStartProg.h"
#include "ui/FrmMain.h"
#include "ui/KdvProgram.h"
#include "ui/QtAppServices.h"
#include "ui/UiTestKit.h"

namespace kdv {
namespace {

// Notes every top-level window as it is shown, and the start-up bar at the moment
// the main window appears.
class ShowRecorder : public QObject {
public:
    explicit ShowRecorder(const TKdvProgram& program) : program_(program) { qApp->installEventFilter(this); }
    ~ShowRecorder() override { qApp->removeEventFilter(this); }

    std::vector<std::string> shown;
    int barAtMainShow = -1;
    int barMaximumAtMainShow = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && widget && widget->isWindow()) {
            shown.push_back(widget->objectName().toStdString());
            if (widget->objectName() == QStringLiteral("TMainView") && program_.StartProgress()) {
                barAtMainShow = program_.StartProgress()->Position();
                barMaximumAtMainShow = program_.StartProgress()->Maximum();
            }
        }
        return false;
    }

private:
    const TKdvProgram& program_;
};

class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto owned = std::make_unique<TQtAppServices>();
        owned->SetPlainMessageSink([this](const std::string& text) { plainMessages.push_back(text); });
        previous_ = InstallServices(std::move(owned));
    }
    void TearDown() override
    {
        // The data source writes its result tables into this test's home: free it
        // while the folder is still there.
        FreeDataSource();
        InstallServices(std::move(previous_));
    }

    test::ScopedHome home;
    std::vector<std::string> plainMessages;

private:
    std::unique_ptr<AppServices> previous_;
};

TEST_F(StartUpTest, StartsOnTheBundledCatalogWithTheBarFullWhenTheMainWindowShows)
{
    home.WriteSettings("[Dir]\nStartDB=" + test::BundledCatalogDir() + "\n");
    TKdvProgram program;
    ShowRecorder recorder(program);

    ASSERT_TRUE(program.Start());
    EXPECT_TRUE(plainMessages.empty());
    ASSERT_NE(program.StartProgress(), nullptr);
    EXPECT_EQ(program.StartProgress()->LblTitel->text().toStdString(), TTextField("idBusyStart").GetCaption());
    EXPECT_EQ(program.StartProgress()->windowTitle().toStdString(), TTextField("idMain").GetCaption());

    // The windows exist in their fixed order.
    std::vector<std::string> created;
    for (QWidget* window : program.Windows())
        created.push_back(window->objectName().toStdString());
    EXPECT_EQ(created, TKdvProgram::WindowOrder());
    ASSERT_EQ(created.size(), 27u);

    program.ShowMainWindow();
    EXPECT_EQ(recorder.barAtMainShow, 27);
    EXPECT_EQ(recorder.barMaximumAtMainShow, 27);
    EXPECT_EQ(program.StartProgress(), nullptr) << "the start-up window is freed once the main window shows";
    EXPECT_TRUE(program.MainWindow()->isVisible());

    // The catalog window came first, then the start-up window, then the main window;
    // no other window showed itself.
    const std::vector<std::string> expected = {"TDlgDBStartProgress", "TDlgStartProgress", "TMainView"};
    EXPECT_EQ(recorder.shown, expected);

    // The global lists were built by the start-up window.
    EXPECT_FALSE(UnitList.empty());
    EXPECT_EQ(LanguageList.size(), 5u);
    EXPECT_FALSE(DensityList.empty());
}

TEST_F(StartUpTest, WindowsNotBuiltYetSayItPlainly)
{
    home.WriteSettings("[Dir]\nStartDB=" + test::BundledCatalogDir() + "\n");
    TKdvProgram program;
    ASSERT_TRUE(program.Start());
    // Whatever is still a placeholder says so, naming its window.
    for (QWidget* window : program.Windows()) {
        if (auto* placeholder = qobject_cast<TPlaceholderDialog*>(window)) {
            auto* label = placeholder->findChild<QLabel*>(QStringLiteral("LblNotBuilt"));
            ASSERT_NE(label, nullptr);
            EXPECT_TRUE(label->text().contains(QStringLiteral("not built yet"))) << label->text().toStdString();
            EXPECT_TRUE(label->text().contains(placeholder->objectName()));
        }
    }
}

TEST_F(StartUpTest, ClosingTheMainWindowWritesTheSettings)
{
    home.WriteSettings("[Database]\nLanguage=DT\n[Dir]\nStartDB=" + test::BundledCatalogDir() + "\n");
    TKdvProgram program;
    ASSERT_TRUE(program.Start());
    program.ShowMainWindow();
    EXPECT_EQ(program.MainWindow()->windowTitle().toStdString(), TTextField("idMain").GetCaption());
    SetCurrentLanguage("FRA");  // as a language switch in the main window would
    DataDir = home.Home().Dir() + "projects/";

    EXPECT_TRUE(program.MainWindow()->close());
    const std::string settings = home.ReadSettings();
    EXPECT_NE(settings.find("Language=FRA"), std::string::npos) << settings;
    EXPECT_NE(settings.find("kdvdata=" + home.Home().Dir() + "projects/"), std::string::npos) << settings;
    EXPECT_NE(settings.find("StartDB=" + test::BundledCatalogDir()), std::string::npos) << "read only, kept";
}

TEST_F(StartUpTest, AnEmptyCatalogFolderEndsWithTheConflictMessageNamingTheMissingFile)
{
    test::TempDir empty;
    home.WriteSettings("[Dir]\nStartDB=" + empty.Dir() + "\n");
    TKdvProgram program;
    ShowRecorder recorder(program);

    EXPECT_FALSE(program.Start());
    ASSERT_EQ(plainMessages.size(), 1u);
    EXPECT_EQ(plainMessages[0], "V1.2 - 11/2007\r\n\r\nConflict in database.\r\nError: missing xml-file\r\nPlease contact " +
                                    std::string(kDefaultContact));
    EXPECT_EQ(program.MainWindow(), nullptr);
    EXPECT_EQ(program.StartProgress(), nullptr);
    EXPECT_TRUE(program.Windows().empty());
    const std::vector<std::string> onlyTheCatalogWindow = {"TDlgDBStartProgress"};
    EXPECT_EQ(recorder.shown, onlyTheCatalogWindow);
}

TEST_F(StartUpTest, TheContactAddressComesFromTheSettings)
{
    test::TempDir empty;
    home.WriteSettings("[Dir]\nStartDB=" + empty.Dir() + "\n[System]\nContact=support@drives.example\n");
    TKdvProgram program;
    EXPECT_FALSE(program.Start());
    ASSERT_EQ(plainMessages.size(), 1u);
    EXPECT_NE(plainMessages[0].find("\r\nPlease contact support@drives.example"), std::string::npos) << plainMessages[0];
}

TEST(CatalogExceptionText, NamesTheLanguageAndTheUninitialisedDatabase)
{
    SetCurrentLanguage("ESP");
    const std::string text = CatalogExceptionText();
    SetCurrentLanguage("ENG");
    EXPECT_EQ(text.rfind("V1.2 - 11/2007 (ESP)\r\n\r\nConflict in database.\r\nError: Database not initialized.\r\n"
                         "Please contact ",
                         0),
              0u)
        << text;
}

}  // namespace
}  // namespace kdv
