#include "ui/UiTestKit.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "app/AppInit.h"
#include "catalog/AppDataSource.h"
#include "model/TypAbstractComp.h"

namespace kdv::test {

namespace {

const char* const kHomeVariables[] = {"HOME", "APPDATA", "HOMEDRIVE", "HOMEPATH", "HOMESHARE"};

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
        saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
        unsetenv(name);
    }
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
    if (!catalogHome || !DataSource() || !DataSource()->IsConnected()) {
        catalogHome.reset();
        catalogHome = std::make_unique<ScopedHome>();
        catalogHome->WriteSettings("[Dir]\nStartDB=" + BundledCatalogDir() + "\n");
        ASSERT_TRUE(CreateDataSource()) << DataSource()->LastStep();
        BuildUnitList();
        BuildLanguageList();
        AttachLanguageFields();
    }
    SetCurrentLanguage("ENG");
}

void ReleaseBundledCatalog()
{
    FreeDataSource();
    catalogHome.reset();
}

void WhenModalShown(std::function<void(QWidget* modal)> action)
{
    QTimer::singleShot(0, qApp, [action = std::move(action)] { action(QApplication::activeModalWidget()); });
}

}  // namespace kdv::test
