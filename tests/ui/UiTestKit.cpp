/*
 * Builds the shared fixtures of the window tests. ScopedHome saves and clears the home variables,
 * points HOME at a temporary folder, and puts everything back when destroyed; WriteSettings and
 * ReadSettings work on the "KDV.INI" under that home. EnsureBundledCatalog keeps one ScopedHome
 * alive in a file-level pointer for as long as the data source stays connected, so the catalog is
 * opened once per program; ReleaseBundledCatalog frees the source and then the home.
 * WhenModalShown queues an action on the event loop, and ClickAndAnswer and AnswerFileDialog build
 * on it to answer a modal window from inside its own loop.
 */
#include "ui/UiTestKit.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "app/AppInit.h"
#include "catalog/AppDataSource.h"
#include "model/KDVDocu.h"
#include "model/TypAbstractComp.h"
#include "model/TypComponent.h"
#include "ui/FrmMain.h"
#include "ui/PanelPictures.h"

namespace kdv::test {

namespace {

// ScopedHome saves and unsets each of these, and its destructor restores them in the same way.
const char* const kHomeVariables[] = {"HOME", "APPDATA", "HOMEDRIVE", "HOMEPATH", "HOMESHARE"};

// The home of the opened bundled catalog, kept alive between tests; it stays null until the first
// EnsureBundledCatalog call.
std::unique_ptr<ScopedHome> catalogHome;

}  // namespace

std::string BundledCatalogDir()
{
    return std::string(KDV_SOURCE_DIR) + "/data/db/";
}

ScopedHome::ScopedHome()
{
    for (const char* name : kHomeVariables) {
        const char* value = std::getenv(name);
        // nullopt marks a variable that was absent, so the destructor unsets it instead of setting
        // it to an empty value.
        saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
        unsetenv(name);
    }
    // Set only after the loop, because HOME is one of the variables the loop unsets.
    setenv("HOME", home_.Path().c_str(), 1);
}

ScopedHome::~ScopedHome()
{
    for (const auto& [name, value] : saved_) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
}

void ScopedHome::WriteSettings(const std::string& content) const
{
    const std::filesystem::path folder = home_.Path() / "vanto" / "kdv";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "KDV.INI", std::ios::binary) << content;
}

std::string ScopedHome::ReadSettings() const
{
    return ReadFileBytes((home_.Path() / "vanto" / "kdv" / "KDV.INI").string());
}

void EnsureBundledCatalog()
{
    // Reopens when there is no home yet, no source, or a source that is no longer connected. The
    // reset comes before make_unique so the old home restores the real environment before the new
    // one saves it; otherwise the new home would save the old temporary HOME.
    if (!catalogHome || !DataSource() || !DataSource()->IsConnected()) {
        catalogHome.reset();
        catalogHome = std::make_unique<ScopedHome>();
        catalogHome->WriteSettings("[Dir]\nStartDB=" + BundledCatalogDir() + "\n");
        // On failure ASSERT_TRUE returns from this function, so the lists below are not built.
        ASSERT_TRUE(CreateDataSource()) << DataSource()->LastStep();
        BuildLanguageList();
        BuildUnitList();
        AttachLanguageFields();
    }
    // Set on every call, even when the catalog is already open, so a language changed by one test
    // does not carry into the next.
    SetCurrentLanguage("ENG");
}

void ReleaseBundledCatalog()
{
    // The source is freed first, while the home folder it was opened under still exists.
    FreeDataSource();
    catalogHome.reset();
}

void WhenModalShown(std::function<void(QWidget* modal)> action)
{
    // activeModalWidget is read when the zero-delay timer fires, which is already inside the
    // modal's own event loop.
    QTimer::singleShot(0, qApp, [action = std::move(action)] { action(QApplication::activeModalWidget()); });
}

std::string ClickAndAnswer(QWidget* target, std::function<void(QDialog&)> answer)
{
    std::string opened;
    // mouseClick below returns only after the modal loop has run this action, so `opened` is
    // filled before it is returned.
    WhenModalShown([&opened, answer = std::move(answer)](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (!dialog)
            return;
        answer(*dialog);
        // Read after `answer`, so the result stays empty when the active modal is not a QDialog.
        opened = dialog->objectName().toStdString();
    });
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    QApplication::processEvents();
    return opened;
}

QWidget* PanelTarget(const TMainView& main, const std::string& panel)
{
    // The drive panel has two pictures, and only the visible one takes the click.
    if (panel == "PnlDrive")
        return main.ImgDriveInactive->isVisible() ? static_cast<QWidget*>(main.ImgDriveInactive)
                                                  : static_cast<QWidget*>(main.ImgDriveActive);
    return main.PanelPicture(panel);
}

void AnswerFileDialog(const std::string& path, QString* shownFolder)
{
    WhenModalShown([path, shownFolder](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        // Any other kind of modal window fails the test here.
        ASSERT_NE(dialog, nullptr);
        if (shownFolder)
            *shownFolder = dialog->directory().absolutePath();
        dialog->selectFile(QString::fromStdString(path));
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

TKDVComponent& ComponentOf(const TKDVDocu& docu, const char* id)
{
    // The cast result is used without a check, so `id` must name a TKDVComponent in the document.
    return *dynamic_cast<TKDVComponent*>(docu.FindComponent(id));
}

void SetNumberOf(const TKDVDocu& docu, const char* component, const char* field, double value)
{
    TKDVComponent& c = ComponentOf(docu, component);
    // The failure message names the refused field as "component.field".
    ASSERT_TRUE(c.SetNumber(c.IndexOfField(field), value)) << component << "." << field;
}

void GiveSupply(const TKDVDocu& docu)
{
    SetNumberOf(docu, "idSupply", "Vpsmax", 24);
    SetNumberOf(docu, "idSupply", "Ipscont", 3);
    SetNumberOf(docu, "idSupply", "Ipsmax", 6);
    SetNumberOf(docu, "idSupply", "tpsmax", 1);
}

}  // namespace kdv::test
