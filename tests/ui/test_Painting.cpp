// What the start-up windows and a message window paint: the light grey band on the
// right, the red line under the title that turns down beside the command column,
// and the red title. Each picture is also written to the test's build folder (and,
// on a real display such as Xvfb, the whole screen as well) so it can be looked at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "ui/DlgDBStart.h"
#include "ui/DlgErr.h"
#include "ui/DlgStartProg.h"
#include "ui/DlgWrn.h"
#include "ui/UiTestKit.h"

namespace kdv {
namespace {

// The band colour; pixels are compared with it exactly.
const QColor kGrey(224, 224, 224);

// Saves the picture as name.png under KDV_TEST_OUTPUT_DIR; on any platform other than offscreen it
// also grabs the whole primary screen as screen-name.png.
void Keep(const QImage& picture, const QString& name)
{
    picture.save(QStringLiteral(KDV_TEST_OUTPUT_DIR "/") + name + QStringLiteral(".png"));
    if (QGuiApplication::platformName() != QStringLiteral("offscreen"))
        if (QScreen* screen = QGuiApplication::primaryScreen())
            screen->grabWindow(0).save(QStringLiteral(KDV_TEST_OUTPUT_DIR "/screen-") + name + QStringLiteral(".png"));
}

// Returns true at the first pixel in the area, edges included, with red above 200 and green and
// blue below 120; this catches anti-aliased red text that an exact colour comparison could miss.
bool HasRedText(const QImage& picture, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 120 && c.blue() < 120)
                return true;
        }
    return false;
}

// Samples single pixels of a 600 by 80 picture: just inside and just outside the left edge of the
// 250-pixel band, the title line at y 30, the line in the bottom row 115 pixels from the right,
// and grey two pixels to the right of it.
void ExpectStartWindowLook(const QImage& picture, const QLabel& title)
{
    const int w = picture.width();
    const int h = picture.height();
    EXPECT_EQ(w, 600);
    EXPECT_EQ(h, 80);
    EXPECT_EQ(picture.pixelColor(w - 250 + 1, h - 2), kGrey) << "the band covers the rightmost 250 pixels";
    EXPECT_EQ(picture.pixelColor(w - 250 - 2, h - 2), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(2, 30), QColor(Qt::red)) << "the line under the title";
    EXPECT_EQ(picture.pixelColor(w - 115, h - 1), QColor(Qt::red)) << "the line turns down to the bottom";
    EXPECT_EQ(picture.pixelColor(w - 113, h - 2), kGrey);
    EXPECT_TRUE(HasRedText(picture, title.geometry()));
}

// Waits until the window is exposed and then handles pending events, so the grab shows the window
// fully painted.
void ShowAndSettle(QWidget& window)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
}

TEST(Painting, CatalogWindow)
{
    TDlgDBStartProgress window;
    ShowAndSettle(window);
    // A few steps give the bar something to paint before the grab.
    for (int i = 0; i < 4; ++i)
        window.Step();
    const QImage picture = window.grab().toImage();
    Keep(picture, QStringLiteral("DlgDBStart"));
    ExpectStartWindowLook(picture, *window.LblTitel);
}

TEST(Painting, StartUpWindow)
{
    test::EnsureBundledCatalog();
    TDlgStartProgress window;
    ShowAndSettle(window);
    for (int i = 0; i < 20; ++i)
        window.Step();
    const QImage picture = window.grab().toImage();
    Keep(picture, QStringLiteral("DlgStartProg"));
    ExpectStartWindowLook(picture, *window.LblTitel);
}

// The message windows are modal, so each picture is taken and the window rejected inside its own
// loop; ShowWith returns only after that.
TEST(Painting, MessageWindows)
{
    test::EnsureBundledCatalog();
    struct Case {
        const char* name;
        std::unique_ptr<TDlgMessage> window;
        int height;
    };
    Case cases[] = {
        {"DlgErr", std::make_unique<TDlgError>(), 140},
        {"DlgWrn", std::make_unique<TDlgWarning>(), 160},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDlgMessage& window = *c.window;
        QImage picture;
        test::WhenModalShown([&](QWidget*) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
            QApplication::processEvents();
            picture = window.grab().toImage();
            Keep(picture, QString::fromLatin1(c.name));
            window.reject();
        });
        window.ShowWith("msg8", "Peak force");
        ASSERT_FALSE(picture.isNull());
        const int w = picture.width();
        const int h = picture.height();
        EXPECT_EQ(h, c.height);
        // These windows have a 150-pixel band, but the line turns down at the same 115 pixels from
        // the right as in the start windows.
        EXPECT_EQ(picture.pixelColor(w - 150 + 1, h - 2), kGrey) << "message windows have a 150 pixel band";
        EXPECT_EQ(picture.pixelColor(w - 150 - 2, h - 2), QColor(Qt::white));
        EXPECT_EQ(picture.pixelColor(w - 115, h - 1), QColor(Qt::red));
        EXPECT_TRUE(HasRedText(picture, window.LblTitel->geometry()));
    }
}

}  // namespace
}  // namespace kdv
