// Entry of the window tests: one QApplication on the offscreen platform (unless the
// caller chose another, e.g. xcb under Xvfb for pictures), and the bundled catalog
// released before the program ends.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/FaultGuard.h"
#include "ui/UiTestKit.h"

namespace {

class CatalogEnvironment : public ::testing::Environment {
public:
    void TearDown() override { kdv::test::ReleaseBundledCatalog(); }
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new CatalogEnvironment);
    kdv::TKdvApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
