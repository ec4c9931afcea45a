#pragma once
// What the dialog tests share: keeping a picture of a window, showing it active,
// finding a component of the document, and a panel-window side that runs the
// test's dialogs and records the pictures the panels would show.
#include <QDialog>
#include <QString>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model/KDVDocu.h"
#include "model/TypComponent.h"
#include "model/TypDialog.h"

namespace kdv::test {

/// Saves a picture of the window in the test output folder as `name`.png.
inline void Keep(QWidget& window, const QString& name)
{
    window.grab().save(QStringLiteral(KDV_TEST_OUTPUT_DIR "/") + name + QStringLiteral(".png"));
}

inline void ShowActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

inline TKDVComponent& Component(TKDVDocu& docu, const char* id)
{
    auto* c = dynamic_cast<TKDVComponent*>(docu.FindComponent(id));
    EXPECT_NE(c, nullptr) << id;
    return *c;
}

/// The window side of the panels for tests.
class TestPanelWindows : public TPanelWindows {
public:
    std::map<TPanelDialog, QDialog*> dialogs;
    std::vector<std::pair<std::string, TPanelPicture>> pictures;
    int RunDialog(TPanelDialog dialog) override
    {
        const auto it = dialogs.find(dialog);
        return it == dialogs.end() ? 2 : it->second->exec();
    }
    void ShowPicture(const std::string& panel, TPanelPicture picture) override { pictures.emplace_back(panel, picture); }
};

}  // namespace kdv::test
