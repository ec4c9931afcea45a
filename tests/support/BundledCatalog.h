#pragma once
// The bundled catalog (data/db) as the program's data source for a whole test
// suite: English captions, the unit list built, every component class registered.
// Use from SetUpTestSuite/TearDownTestSuite:
//     static void SetUpTestSuite() { catalog = new test::BundledCatalog; }
//     static void TearDownTestSuite() { delete catalog; }
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AppInit.h"
#include "catalog/AppXMLDataSource.h"
#include "engine/AllClasses.h"
#include "model/TypAbstractComp.h"
#include "support/TempDir.h"

namespace kdv::test {

class BundledCatalog {
public:
    BundledCatalog()
    {
        BuildLanguageList();
        SetCurrentLanguage("ENG");
        auto source = std::make_unique<TAppXMLDataSource>(std::string(KDV_SOURCE_DIR) + "/data/db/", user_.Dir());
        connected_ = source->IsConnected();
        lastStep_ = source->LastStep();
        InstallDataSource(std::move(source));
        BuildUnitList();
        RegisterAllComponentClasses();
    }
    ~BundledCatalog() { InstallDataSource(nullptr); }
    BundledCatalog(const BundledCatalog&) = delete;
    BundledCatalog& operator=(const BundledCatalog&) = delete;

    bool Connected() const { return connected_; }
    const std::string& LastStep() const { return lastStep_; }

private:
    TempDir user_;
    bool connected_ = false;
    std::string lastStep_;
};

}  // namespace kdv::test
