// Artwork of the drive, load and mass-calculator dialogs: every picture a dialog
// asks for exists and is a drawable SVG, and each dialog is painted in its views
// (pictures kept in the build folder, so a person can look at them).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTest>

#include "engine/AllClasses.h"
#include "input/TypDrive.h"
#include "input/TypDriveRota.h"
#include "input/TypDriveTrans.h"
#include "input/TypMotionRota.h"
#include "model/KDVDocu.h"
#include "support/RecordingServices.h"
#include "ui/DlgDrive.h"
#include "ui/DlgLoadRota.h"
#include "ui/DlgMassCalc.h"
#include "ui/DlgSupply.h"
#include "ui/UiTestKit.h"

namespace kdv {
namespace {

// The list of files is built from each dialog's kind count and picture name, so a kind added to a
// dialog is checked here without changing the test. Load segments need three variants per kind,
// drives five and shapes four.
TEST(DialogArtwork, EveryPictureTheDialogsAskForIsADrawableSvg)
{
    // These two pictures sit outside the per-kind loops and are requested once each.
    QStringList files{QStringLiteral("empty.svg"), QStringLiteral("drives/load.svg")};
    for (int k = 0; k < TDlgLoadInput::kKindCount; ++k)
        for (const char* variant : {"", "_sel", "_icon"})
            files << QStringLiteral("segments/%1%2.svg").arg(TDlgLoadInput::PictureName(k), variant);
    for (int k = 0; k < TDlgDriveInput::kKindCount; ++k)
        for (const char* variant : {"", "_sel", "_icon", "_draw", "_drawdetail"})
            files << QStringLiteral("drives/%1%2.svg").arg(TDlgDriveInput::PictureName(k), variant);
    for (int k = 0; k < TDlgMassCalculator::kKindCount; ++k)
        for (const char* variant : {"", "_sel", "_icon", "_draw"})
            files << QStringLiteral("shapes/%1%2.svg").arg(TDlgMassCalculator::PictureName(k), variant);
    // Paths point into the source tree, so the pictures that ship with the sources are checked
    // rather than copies in the build folder.
    const QString dir = QStringLiteral(KDV_SOURCE_DIR) + QStringLiteral("/data/pictures/");
    for (const QString& file : files) {
        EXPECT_TRUE(QFile::exists(dir + file)) << file.toStdString();
        // Existence alone is not enough. isValid is false for a file QSvgRenderer cannot parse, so
        // a broken or empty SVG fails here even when the file is present.
        QSvgRenderer renderer(dir + file);
        EXPECT_TRUE(renderer.isValid()) << file.toStdString();
    }
}

class DialogPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::EnsureBundledCatalog();
        RegisterAllComponentClasses();
        docu = std::make_unique<TKDVDocu>(1, modeSelection);
        // mkpath also creates missing parent folders. Keep saves its PNGs into this folder, so the
        // folder must exist before the first image is saved.
        QDir().mkpath(Folder());
    }
    static QString Folder() { return QStringLiteral(KDV_TEST_OUTPUT_DIR) + QStringLiteral("/pictures"); }

    // Paints the dialog in both views; `prepare` fills it first.
    void Keep(TBasisDialog& dialog, const QString& name, const std::function<void(bool detail)>& prepare)
    {
        dialog.AttachTo(docu.get());
        // Each dialog is painted twice, first in the normal view and then in the detail view,
        // giving one PNG per view.
        for (bool detail : {false, true}) {
            dialog.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            // The detail view is only switched on when the dialog offers its button. A dialog
            // without one is grabbed twice in its normal view, but the two images are still saved
            // under different names.
            if (detail && dialog.CmdDetail->isVisible())
                dialog.CmdDetailClick();
            prepare(detail);
            // Lets layout and repaint work queued by prepare run before the grab, so the picture
            // shows what prepare did.
            QCoreApplication::processEvents();
            const QImage image = dialog.grab().toImage();
            EXPECT_FALSE(image.isNull());
            image.save(Folder() + QStringLiteral("/%1_%2.png").arg(name, detail ? "detail" : "normal"));
            // Cancel closes the dialog between passes, so show() at the top of the next pass
            // exposes it again.
            dialog.CmdCancelClick();
        }
    }

    test::ScopedRecordingServices services;
    std::unique_ptr<TKDVDocu> docu;
};

TEST_F(DialogPictures, EachDialogIsPaintedInItsViews)
{
    TDlgMassCalculator calculator;
    TDlgSupplyInput supply;
    Keep(supply, QStringLiteral("supply"), [](bool) {});

    // The drive dialog gets two drives in the document before it is attached. ImgClick(0) then
    // picks the first picture in both views.
    AppendDrive(docu->DriveList(), std::make_unique<TRackDrive>());
    AppendDrive(docu->DriveList(), std::make_unique<TBeltDrive>());
    TDlgDriveInput drive;
    Keep(drive, QStringLiteral("drive"), [&](bool) { drive.ImgClick(0); });

    TDlgLoadRotaInput load;
    Keep(load, QStringLiteral("loadrota"), [&](bool detail) {
        if (!detail)
            return;
        // Only the detail pass fills the load dialog. The rows are chosen one after another, each
        // taken over with CmdSelectClick, and then picture 2 is clicked.
        for (int kind : {1, 0, 4, 6}) {
            load.LBxMotion->setCurrentRow(kind);
            load.CmdSelectClick();
        }
        load.ImgClick(2);
    });

    Keep(calculator, QStringLiteral("masscalc"), [&](bool) {
        // Deselecting first keeps the shape list the same in both passes: rows 0, 1 and 6 only,
        // with picture 1 clicked.
        calculator.CmdDeSelectAllClick();
        for (int kind : {0, 1, 6}) {
            calculator.LBxShape->setCurrentRow(kind);
            calculator.CmdSelectClick();
        }
        calculator.ImgShapeClick(1);
    });
}

}  // namespace
}  // namespace kdv
