// The dialog base driven as a real window: a small dialog over a component with a
// number in a unit, a text, a second number, a check box and a detail-only number.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "model/TypComponent.h"
#include "support/RecordingServices.h"
#include "ui/DlgBasisAbstract.h"
#include "ui/UiTestKit.h"

namespace kdv {
namespace {

// Each value is at once a field index of TLineComponent, because the fields are added in this
// order, and an index into edit[] and FLineLabels; kLineCount (5) sizes those arrays.
enum Line { kPeakForce, kName, kRmsForce, kQuadrant, kFriction, kLineCount };

// A component with one field per dialog line, under the key "idBasis".
class TLineComponent : public TKDVComponent {
public:
    TLineComponent()
        : TKDVComponent("idBasis")
    {
        AddField<TNumberField>("FLmax");    // N, shown in N; also mN and kN
        AddField<TTextField>("idFilter");   // a plain text
        AddField<TNumberField>("FLrms");
        AddField<TBoolField>("cbx1Q");
        AddField<TNumberField>("FR");       // only in the detailed view
    }
    const char* ClassName() const override { return "TLineComponent"; }
};

// Builds one row per line at y = 40 + 30*i, so for example kRmsForce (2) sits at y = 100. The
// quadrant line gets a check box and no edit, which leaves edit[kQuadrant] null. Only the
// peak-force line gets a unit box.
class TLineDialog : public TBasisDialog {
public:
    TLineComponent component;
    QLineEdit* edit[kLineCount] = {};
    QComboBox* unit = nullptr;
    QCheckBox* check = nullptr;

    TLineDialog()
    {
        for (int i = 0; i < kLineCount; ++i) {
            auto* label = new QLabel(this);
            label->setGeometry(10, 40 + 30 * i, 200, 22);
            if (i == kQuadrant) {
                check = new QCheckBox(this);
                check->setGeometry(220, 40 + 30 * i, 150, 22);
                // The check-box line is passed with no edit and no unit box.
                AddLine(label, nullptr, check, nullptr);
                continue;
            }
            edit[i] = new QLineEdit(this);
            // The names run Edt0 to Edt4 with no Edt3, because the quadrant line continues before
            // reaching this point.
            edit[i]->setObjectName(QStringLiteral("Edt%1").arg(i));
            edit[i]->setGeometry(220, 40 + 30 * i, 100, 22);
            QComboBox* combo = nullptr;
            if (i == kPeakForce) {
                unit = combo = new QComboBox(this);
                combo->setGeometry(330, 40, 80, 22);
            }
            AddLine(label, edit[i], nullptr, combo);
        }
    }

    // The base dialog works on FComponent; this is all the test dialog needs to bind it.
    void UpdateView() override { FComponent = &component; }
    void ShowCaptions() override
    {
        // The base runs first, and its captions are then replaced with the component's own.
        TBasisDialog::ShowCaptions();
        LblTitel->setText(QString::fromStdString(component.GetCaption()));
        for (int i = 0; i < kLineCount; ++i)
            FLineLabels[i]->setText(QString::fromStdString(component.GetFieldCaption(i)));
        // The friction line belongs to the detailed view.
        edit[kFriction]->setVisible(FDetailView);
        FLineLabels[kFriction]->setVisible(FDetailView);
        // In the detailed view the dialog grows to 400 so the friction line fits; otherwise it
        // keeps the base height.
        SetClientHeight(FDetailView ? 400 : kNormalHeight);
    }
};

class BasisDialogTest : public ::testing::Test {
protected:
    // The two numbers are stored and then marked unmodified, so each test sees only the changes it
    // makes itself.
    void SetUp() override
    {
        test::EnsureBundledCatalog();  // before the component, whose fields read the tables
        dialog = std::make_unique<TLineDialog>();
        ASSERT_TRUE(dialog->component.SetNumber(kPeakForce, 10.0));
        ASSERT_TRUE(dialog->component.SetNumber(kRmsForce, 5.0));
        dialog->component.SetModified(false);
        dialog->show();
        dialog->activateWindow();
        // Keys and focus only reach the dialog once it is the active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    // Selecting all first makes the typed text replace the shown value instead of being inserted
    // into it.
    void TypeInto(int line, const QString& text)
    {
        QLineEdit* edit = dialog->edit[line];
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // Declared before the dialog, so the dialog is destroyed first while the recording services
    // are still installed.
    test::ScopedRecordingServices services;
    std::unique_ptr<TLineDialog> dialog;
};

// Enter moves from name to rates because the quadrant line has no edit to stop at.
TEST_F(BasisDialogTest, EnterWalksTheVisibleEditsThenOkAndASecondEnterConfirms)
{
    dialog->edit[kPeakForce]->setFocus();
    QTest::keyClick(dialog->edit[kPeakForce], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dialog->edit[kName]);
    QTest::keyClick(dialog->edit[kName], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dialog->edit[kRmsForce]);

    // The friction edit is hidden in the normal view, so the rates edit is the last one.
    QTest::keyClick(dialog->edit[kRmsForce], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dialog->CmdOK);
    EXPECT_TRUE(dialog->isVisible()) << "the first Enter only moves on";

    QTest::keyClick(dialog->CmdOK, Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), TBasisDialog::kResultOK);
    EXPECT_TRUE(services->messages.empty());
}

// Enter leaves the edit, and leaving is what stores the value; with the unit in N, "25" becomes
// 25.0.
TEST_F(BasisDialogTest, LeavingAnEditStoresItsValueInTheCurrentUnit)
{
    TypeInto(kPeakForce, QStringLiteral("25"));
    QTest::keyClick(dialog->edit[kPeakForce], Qt::Key_Return);
    EXPECT_DOUBLE_EQ(dialog->component.GetNumber(kPeakForce), 25.0);
    EXPECT_TRUE(dialog->component.IsModified());
}

// The flag is cleared after the edit, so the true flag afterwards comes from Cancel putting back
// the 10 that was shown.
TEST_F(BasisDialogTest, CancelPutsTheNumberBackYetTheComponentCountsAsChanged)
{
    TypeInto(kPeakForce, QStringLiteral("25"));
    QTest::keyClick(dialog->edit[kPeakForce], Qt::Key_Return);
    ASSERT_DOUBLE_EQ(dialog->component.GetNumber(kPeakForce), 25.0);
    dialog->component.SetModified(false);

    QTest::mouseClick(dialog->CmdCancel, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), TBasisDialog::kResultCancel);
    EXPECT_DOUBLE_EQ(dialog->component.GetNumber(kPeakForce), 10.0);
    EXPECT_TRUE(dialog->component.IsModified());
}

// The click at x = 8 hits the box itself; AcceptValues takes the new state into the component
// without closing the dialog.
TEST_F(BasisDialogTest, CancelPutsTheCheckBoxBack)
{
    const bool shown = dialog->component.GetBool(kQuadrant);
    ASSERT_EQ(dialog->check->isChecked(), shown);
    QTest::mouseClick(dialog->check, Qt::LeftButton, {}, QPoint(8, dialog->check->height() / 2));
    ASSERT_TRUE(dialog->AcceptValues());
    ASSERT_EQ(dialog->component.GetBool(kQuadrant), !shown);
    QTest::mouseClick(dialog->CmdCancel, Qt::LeftButton);
    EXPECT_EQ(dialog->component.GetBool(kQuadrant), shown) << "as it was when the dialog was shown";
}

// Only the numbers and the check box go back on Cancel; a text taken when its edit was left stays.
TEST_F(BasisDialogTest, CancelKeepsATextTakenWhenItsEditWasLeft)
{
    TypeInto(kName, QStringLiteral("Axis 2"));
    QTest::mouseClick(dialog->CmdCancel, Qt::LeftButton);  // the click leaves the edit first
    EXPECT_EQ(dialog->component.GetFieldText(kName), "Axis 2");
}

TEST_F(BasisDialogTest, EscapeCancelsLikeTheCancelButton)
{
    TypeInto(kPeakForce, QStringLiteral("30"));
    QTest::keyClick(dialog->edit[kPeakForce], Qt::Key_Return);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), TBasisDialog::kResultCancel);
    EXPECT_DOUBLE_EQ(dialog->component.GetNumber(kPeakForce), 10.0);
}

// Looks up kN in the field's unit table and selects it. activated is emitted by hand because
// setCurrentIndex alone does not emit it. The SI value stays 10 N while the edit shows it in kN,
// and a typed "2" is then stored as 2000 N.
TEST_F(BasisDialogTest, SwitchingTheUnitKeepsTheSIValueAndReformatsTheEdit)
{
    const TUnitEntries* units = dialog->component.GetFieldUnits(kPeakForce);
    ASSERT_NE(units, nullptr);
    int kilo = -1;
    for (size_t i = 0; i < units->size(); ++i)
        if ((*units)[i].Caption == "kN")
            kilo = static_cast<int>(i);
    ASSERT_GE(kilo, 0) << "the unit table offers kN for forces";
    ASSERT_EQ(dialog->unit->count(), static_cast<int>(units->size()));
    const QString before = dialog->edit[kPeakForce]->text();

    dialog->unit->setCurrentIndex(kilo);
    emit dialog->unit->activated(kilo);

    EXPECT_DOUBLE_EQ(dialog->component.GetNumber(kPeakForce), 10.0);
    EXPECT_EQ(dialog->component.GetFieldUnitIndex(kPeakForce), kilo);
    EXPECT_NE(dialog->edit[kPeakForce]->text(), before);
    EXPECT_EQ(dialog->edit[kPeakForce]->text().toStdString(), dialog->component.GetFieldDisplayText(kPeakForce));
    // The cursor at 0 keeps the start of the reformatted text in view.
    EXPECT_EQ(dialog->edit[kPeakForce]->cursorPosition(), 0);

    // A value typed in the new unit is stored in SI.
    TypeInto(kPeakForce, QStringLiteral("2"));
    QTest::keyClick(dialog->edit[kPeakForce], Qt::Key_Return);
    EXPECT_DOUBLE_EQ(dialog->component.GetNumber(kPeakForce), 2000.0);
}

// "abc" is refused with msg8, which carries the field's caption; the edit keeps the text and the
// stored value stays 10.
TEST_F(BasisDialogTest, ARefusedEntryIsReportedWhenTheEditIsLeftAndStaysInIt)
{
    TypeInto(kPeakForce, QStringLiteral("abc"));
    QTest::keyClick(dialog->edit[kPeakForce], Qt::Key_Return);
    ASSERT_EQ(services->messages.size(), 1u);
    EXPECT_EQ(services->messages[0].kind, MessageKind::Error);
    EXPECT_EQ(services->messages[0].key, "msg8");
    EXPECT_EQ(services->messages[0].detail, dialog->component.GetFieldCaption(kPeakForce));
    EXPECT_EQ(dialog->edit[kPeakForce]->text(), QStringLiteral("abc"));
    EXPECT_DOUBLE_EQ(dialog->component.GetNumber(kPeakForce), 10.0);
}

// setText sends no focus events, so both refusals only show up at OK. The messages follow line
// order, peak before rates, even though rates was set first.
TEST_F(BasisDialogTest, TwoRefusedEntriesOnOkGiveTwoMessagesInLineOrderAndTheDialogStays)
{
    dialog->edit[kRmsForce]->setText(QStringLiteral("x1"));
    dialog->edit[kPeakForce]->setText(QStringLiteral("abc"));
    dialog->CmdOK->setFocus();
    QTest::mouseClick(dialog->CmdOK, Qt::LeftButton);

    ASSERT_EQ(services->messages.size(), 2u);
    EXPECT_EQ(services->messages[0].key, "msg8");
    EXPECT_EQ(services->messages[0].detail, dialog->component.GetFieldCaption(kPeakForce));
    EXPECT_EQ(services->messages[1].key, "msg8");
    EXPECT_EQ(services->messages[1].detail, dialog->component.GetFieldCaption(kRmsForce));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), dialog->edit[kRmsForce]) << "the focus ends on the last refused edit";
}

// The view choice is stored in the component, which the dialog reads through Detail().
TEST_F(BasisDialogTest, DetailButtonsSwitchTheViewAndStoreItInTheComponent)
{
    EXPECT_TRUE(dialog->CmdDetail->isVisible());
    EXPECT_FALSE(dialog->CmdNormal->isVisible());
    QTest::mouseClick(dialog->CmdDetail, Qt::LeftButton);
    EXPECT_TRUE(dialog->component.Detail());
    EXPECT_TRUE(dialog->edit[kFriction]->isVisible());
    EXPECT_TRUE(dialog->CmdNormal->isVisible());
    EXPECT_FALSE(dialog->CmdDetail->isVisible());

    // In the detailed view Enter in the rates edit goes on to the friction edit.
    dialog->edit[kRmsForce]->setFocus();
    QTest::keyClick(dialog->edit[kRmsForce], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dialog->edit[kFriction]);

    QTest::mouseClick(dialog->CmdNormal, Qt::LeftButton);
    EXPECT_FALSE(dialog->component.Detail());
    EXPECT_FALSE(dialog->edit[kFriction]->isVisible());
}

// Each button's caption comes from the language table through a TTextField with the button's key.
TEST_F(BasisDialogTest, ShowingTakesTheCaptionsFromTheLanguageTable)
{
    EXPECT_EQ(dialog->CmdOK->text().toStdString(), TTextField("cmdOK").GetCaption());
    EXPECT_EQ(dialog->CmdCancel->text().toStdString(), TTextField("cmdCancel").GetCaption());
    EXPECT_EQ(dialog->CmdDetail->text().toStdString(), TTextField("cmdDetail").GetCaption());
    EXPECT_FALSE(dialog->CmdHelp->isVisible());
    EXPECT_EQ(dialog->width(), TBasisDialog::kClientWidth);
    EXPECT_EQ(QApplication::focusWidget(), dialog->CmdOK);
}

// With the main window at (40, 30) the dialog goes to (230, 210). The main window is reset to null
// afterwards so later tests are not placed relative to this local widget once it is gone.
TEST_F(BasisDialogTest, DialogsArePlacedBelowTheRowRightOfTheCommandColumn)
{
    QWidget main;
    main.move(40, 30);
    TBasisDialog::SetMainWindow(&main);
    dialog->hide();
    dialog->show();
    TBasisDialog::SetMainWindow(nullptr);
    EXPECT_EQ(dialog->pos(), main.pos() + QPoint(190, 180));
}

// The picture is saved to the test output folder. The pixels two to the left and right of width
// minus BandWidth mark the edge of the grey band; the red line stands at width minus kPanelWidth
// minus 5, with grey just to its right.
TEST_F(BasisDialogTest, PaintsTheGreyBandAndTheRedLine)
{
    const QImage picture = dialog->grab().toImage();
    picture.save(QStringLiteral(KDV_TEST_OUTPUT_DIR "/TBasisDialog.png"));
    const int lineX = dialog->width() - TBasisDialog::kPanelWidth - 5;
    const QColor grey(0xE0, 0xE0, 0xE0);
    EXPECT_EQ(picture.pixelColor(dialog->width() - dialog->BandWidth() + 2, dialog->height() - 2), grey);
    EXPECT_EQ(picture.pixelColor(dialog->width() - dialog->BandWidth() - 2, dialog->height() - 2), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(5, 30), QColor(Qt::red));
    EXPECT_EQ(picture.pixelColor(lineX, dialog->height() - 2), QColor(Qt::red));
    EXPECT_EQ(picture.pixelColor(lineX + 2, dialog->height() - 2), grey);
}

}  // namespace
}  // namespace kdv
