// The reading dialogs, the diagram dialog and the comparison dialog with its
// gradient-point dialog and user libraries, driven as real windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <map>
#include <stdexcept>

#include "catalog/AppDBDataSource.h"
#include "engine/AllClasses.h"
#include "graph/Canvas.h"
#include "model/KDVDocu.h"
#include "model/TypComponent.h"
#include "platform/DataPacketTable.h"
#include "support/RecordingServices.h"
#include "ui/DlgMotorCh.h"
#include "ui/DlgMotorCmp.h"
#include "ui/DlgMotorGC.h"
#include "ui/DlgReadingEl.h"
#include "ui/DlgReadingMeDiaNoGear.h"
#include "ui/DlgReadingMeRota.h"
#include "ui/UiTestKit.h"
#include "ui/DialogTestKit.h"

namespace kdv {
namespace {

using test::Component;
using test::Keep;
using test::ShowActive;
using test::TestPanelWindows;

// Registers the component classes and sends panel dialogs and pictures through windows; TearDown
// unhooks both and the row diagram source, so no later test sees this test's objects.
class ReadingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::EnsureBundledCatalog();
        RegisterAllComponentClasses();
        SetPanelWindows(&windows);
    }
    void TearDown() override
    {
        SetPanelWindows(nullptr);
        TDlgReadingMechDia::SetRowDiagramSource(nullptr);
    }

    test::ScopedRecordingServices services;
    TestPanelWindows windows;
};

// ----------------------------------------------------------------------------- readings

TEST_F(ReadingTest, ConfirmingAReadingDialogStartsNothingAndChangesNoPicture)
{
    auto docu = std::make_unique<TKDVDocu>(4711, modeSelection);
    TKDVComponent& mech = Component(*docu, "idMeReading");
    TKDVComponent& elec = Component(*docu, "idElReading");
    // Values with many digits show whether a rounded display text was written back into the
    // component.
    const double wLmax = 123.456789012, Vccmax = 23.987654321;
    mech.SetNumber(0, wLmax);
    elec.SetNumber(0, Vccmax);
    // Clearing the modified flags, marking both panels done and emptying pictures sets the state
    // that confirming must leave untouched.
    mech.SetModified(false);
    elec.SetModified(false);
    docu->MarkDone("PnlReadingMech");
    docu->MarkDone("PnlReadingElec");
    windows.pictures.clear();

    TDlgReadingMechRota mechDialog;
    TDlgElecReading elecDialog;
    mechDialog.AttachTo(docu.get());
    elecDialog.AttachTo(docu.get());
    // ExecutePanel finds its dialog through these entries.
    windows.dialogs[TPanelDialog::ReadingMechRota] = &mechDialog;
    windows.dialogs[TPanelDialog::ReadingElec] = &elecDialog;

    struct Case {
        const char* panel;
        TBasisDialog* dialog;
        QLineEdit* edit;
        QComboBox* unit;
    };
    const Case cases[] = {{"PnlReadingMech", &mechDialog, mechDialog.EdtLine[0], mechDialog.CmbLine[0]},
                          {"PnlReadingElec", &elecDialog, elecDialog.EdtVoltage, elecDialog.CmbVoltage}};
    for (const Case& c : cases) {
        QString before, after;
        test::WhenModalShown([&](QWidget*) {
            EXPECT_FALSE(c.dialog->CmdCancel->isVisible());
            EXPECT_TRUE(c.edit->isReadOnly());
            EXPECT_EQ(c.dialog->height(), 170);
            // Visit the read-only line, view it in another unit, leave it.
            c.edit->setFocus();
            before = c.edit->text();
            after = before;
            // Tries the units in turn until one changes the text; activated is emitted by hand
            // because setCurrentIndex alone does not emit it.
            for (int u = 0; u < c.unit->count() && after == before; ++u) {
                c.unit->setCurrentIndex(u);
                emit c.unit->activated(u);
                after = c.edit->text();
            }
            Keep(*c.dialog, QStringLiteral("reading-") + c.dialog->objectName());
            QTest::mouseClick(c.dialog->CmdOK, Qt::LeftButton);
        });
        EXPECT_FALSE(docu->ExecutePanel(c.panel)) << "confirming a reading is no confirmed dialog";
        EXPECT_FALSE(before.isEmpty()) << c.panel;
        // With only one unit the text cannot change, so the comparison applies only to longer
        // lists.
        if (c.unit->count() > 1) {
            EXPECT_NE(before, after) << c.panel << ": the unit list shows the value in another unit";
        }
    }
    EXPECT_TRUE(windows.pictures.empty()) << "no picture changed";
    EXPECT_EQ(mech.GetNumber(0), wLmax) << "no rounded display text went back into the value";
    EXPECT_EQ(elec.GetNumber(0), Vccmax);
    EXPECT_FALSE(mech.IsModified());
    EXPECT_FALSE(elec.IsModified());
    EXPECT_EQ(mechDialog.LblLine[1]->text().toStdString(), mech.GetFieldCaption(1));
}

// A stand-in for the result detail: draws a red frame, or fails when asked to.
class FakeRowDiagram : public TRowDiagramSource {
public:
    // hasGear is what HasGear reports, fail makes the next draw throw, and draws counts finished
    // draws.
    bool hasGear = false;
    bool fail = false;
    int draws = 0;
    bool HasGear() const override { return hasGear; }
    void DrawRowDiagram(Canvas& canvas) override
    {
        if (fail)
            throw std::runtime_error("no row");
        ++draws;
        Pen pen;
        pen.color = colors::Red;
        pen.width = 3;
        canvas.SetPen(pen);
        // The line runs from (20,20) to (400,260), 3 pixels wide; at x 210 it is at 20 + 190 · 240
        // / 380 = 140, which is why the test looks for red at (210,140).
        canvas.Line(20, 20, 400, 260);
    }
};

TEST_F(ReadingTest, DiagramSwitchesFollowTheResultAndCloseWithOnlyTheVoltageLine)
{
    auto docu = std::make_unique<TKDVDocu>(4711, modeLoadCalc);
    TKDVComponent& result = Component(*docu, "idResult");
    const int first = result.IndexOfField("cbxLimitScaleMot");
    ASSERT_GE(first, 0);
    // Nine switch fields start at cbxLimitScaleMot; all are on except first + 5, the voltage line.
    for (int i = 0; i < 9; ++i)
        result.SetBool(first + i, i != 5);  // everything on except the voltage line

    FakeRowDiagram row;
    TDlgReadingMechDia::SetRowDiagramSource(&row);
    TDlgReadingMechDiaNoDrive dialog;
    dialog.AttachTo(docu.get());
    ShowActive(dialog);
    EXPECT_EQ(dialog.size(), QSize(890, 340)) << "wide enough for the longest switch caption";
    EXPECT_FALSE(dialog.CBxMcontgear->isVisible()) << "no gearhead, no gearhead switches";
    EXPECT_FALSE(dialog.CBxNmaxgear->isVisible());
    EXPECT_TRUE(dialog.CBxMcontmot->isChecked());
    EXPECT_FALSE(dialog.CBxVccmax->isChecked());
    EXPECT_TRUE(dialog.CBxMcontmot->text().endsWith(QStringLiteral(" (a)"))) << "the limit line's letter";
    EXPECT_FALSE(dialog.CBxScaleMotor->text().contains(QLatin1Char('(')));
    EXPECT_EQ(dialog.Diagram().pixelColor(210, 140), QColor(Qt::red)) << "the row's diagram is shown";
    EXPECT_FALSE(result.GetBool(result.IndexOfField("cbxViewDrive"))) << "without drive the axes stay at the motor side";
    Keep(dialog, QStringLiteral("reading-ReadingMechDia"));

    // CBxIcccont is first + 3: one click turns it off in the result and draws the diagram again.
    const int drawsBefore = row.draws;
    QTest::mouseClick(dialog.CBxIcccont, Qt::LeftButton);
    EXPECT_FALSE(result.GetBool(first + 3)) << "a click stores the switch";
    EXPECT_GT(row.draws, drawsBefore) << "and draws again";

    // From here every draw throws, so the image must stay the one taken before.
    row.fail = true;
    const QImage shown = dialog.Diagram();
    QTest::mouseClick(dialog.CBxIcccont, Qt::LeftButton);
    EXPECT_EQ(dialog.Diagram(), shown) << "a diagram that cannot be drawn keeps the picture";

    // OK on this dialog gives kResultCancel; closing turns every switch off except the voltage
    // line and turns cbxViewDrive on.
    QTest::mouseClick(dialog.CmdOK, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), TBasisDialog::kResultCancel);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(result.GetBool(first + i), i == 5) << result.FieldAt(first + i)->ID();
    EXPECT_TRUE(result.GetBool(result.IndexOfField("cbxViewDrive")));

    // Shown again for a candidate with a gearhead; reject must leave the switches in the same
    // state as closing with OK.
    row.fail = false;
    row.hasGear = true;
    dialog.show();
    EXPECT_TRUE(dialog.CBxMcontgear->isVisible()) << "a candidate with gearhead shows its switches";
    dialog.reject();  // Escape closes the same way
    EXPECT_TRUE(result.GetBool(first + 5));
    EXPECT_FALSE(result.GetBool(first + 2));
}

// ----------------------------------------------------------------------------- comparison

class CompareTest : public ReadingTest {
protected:
    // Each test gets a comparison document and dialog of its own; the data source must be the
    // catalog's, whose AlienMotorTable and AlienGearTable the dialog writes.
    void SetUp() override
    {
        ReadingTest::SetUp();
        docu = std::make_unique<TKDVDocu>(4711, modeCompare);
        cmp = &Component(*docu, "idMotorCompare");
        dialog = std::make_unique<TDlgMotorCompare>();
        dialog->AttachTo(docu.get());
        auto* source = dynamic_cast<TAppDBDataSource*>(DataSource());
        ASSERT_NE(source, nullptr);
        motors = source->AlienMotorTable();
        gears = source->AlienGearTable();
    }
    void Show()
    {
        ShowActive(*dialog);
    }
    // Opens a second table on the file and counts rows whose Name matches exactly, so it sees what
    // was written to the file rather than the dialog's open table.
    int RowsNamed(const std::string& file, const std::string& name)
    {
        TDataPacketTable copy(file);
        copy.Open();
        int n = 0;
        for (copy.First(); !copy.Eof(); copy.Next())
            n += copy.AsString("Name") == name;
        return n;
    }

    std::unique_ptr<TKDVDocu> docu;
    TKDVComponent* cmp = nullptr;
    std::unique_ptr<TDlgMotorCompare> dialog;
    TDataPacketTable* motors = nullptr;
    TDataPacketTable* gears = nullptr;
};

TEST_F(CompareTest, SavingAMotorTwiceGivesTwoRecordsWrittenOnClose)
{
    Show();
    cmp->SetNumber(1, 24.0);
    cmp->SetNumber(2, 800.0);
    cmp->SetNumber(3, 40.0);
    dialog->ShowValues();
    dialog->EdtMotorDes->setText(QStringLiteral("Rival 42"));
    // Saving twice under the same name adds a second record instead of replacing the first.
    QTest::mouseClick(dialog->CmdSaveMotor, Qt::LeftButton);
    QTest::mouseClick(dialog->CmdSaveMotor, Qt::LeftButton);
    ASSERT_TRUE(motors->Active());
    int named = 0;
    for (int r = 0; r < dialog->MotorGridModel()->rowCount(); ++r)
        named += dialog->MotorGridModel()->TextAt(r, "Name") == "Rival 42";
    EXPECT_EQ(named, 2);
    Keep(*dialog, QStringLiteral("reading-MotorCompare"));

    // Load brings the numbers back; delete asks first and keeps the record on No.
    QTest::mouseClick(dialog->CmdClearMotor, Qt::LeftButton);
    EXPECT_EQ(cmp->GetNumber(2), 0.0);
    EXPECT_EQ(dialog->EdtMotorDes->text(), QString());
    // The lowercase "rival" still moves the grid to "Rival 42".
    QTest::keyClicks(dialog->EdtMotorDes, QStringLiteral("rival"));
    EXPECT_EQ(dialog->MotorGridModel()->TextAt(dialog->DBGridAlienMotor->currentIndex().row(), "Name"), "Rival 42")
        << "typing moves the grid to the nearest name";
    QTest::mouseClick(dialog->CmdLoadMotor, Qt::LeftButton);
    EXPECT_EQ(cmp->GetNumber(2), 800.0);
    EXPECT_EQ(cmp->GetFieldText(0), "Rival 42");
    // answers holds the replies the recording services give to the next questions: No keeps both
    // records.
    services->answers = {ResultNo};
    QTest::mouseClick(dialog->CmdDeleteMotor, Qt::LeftButton);
    ASSERT_EQ(services->messages.size(), 1u);
    EXPECT_EQ(services->messages[0].key, "msg4");
    EXPECT_EQ(dialog->MotorGridModel()->rowCount(), 2);

    // Closing writes the library and closes it, so RowsNamed reads the file itself.
    dialog->reject();
    EXPECT_FALSE(motors->Active()) << "closing writes and closes the library";
    EXPECT_EQ(RowsNamed(motors->FileName(), "Rival 42"), 2);

    // Reopened, the library still holds both; Yes deletes one of them.
    Show();
    EXPECT_EQ(dialog->MotorGridModel()->rowCount(), 2);
    dialog->DBGridAlienMotor->setCurrentIndex(dialog->MotorGridModel()->index(0, 0));
    services->answers = {ResultOK};
    QTest::mouseClick(dialog->CmdDeleteMotor, Qt::LeftButton);
    EXPECT_EQ(dialog->MotorGridModel()->rowCount(), 1);
    dialog->reject();
    EXPECT_EQ(RowsNamed(motors->FileName(), "Rival 42"), 1);
}

// Clearing gives an empty name in field 5, sets fields 6 and 7 to 1 and field 8 to 0, and moves
// focus to the gearhead name.
TEST_F(CompareTest, ClearingTheGearheadLeavesANeutralGearhead)
{
    cmp->SetFieldText(5, "Planet 3:1");
    cmp->SetNumber(6, 3.0);
    cmp->SetNumber(7, 0.8);
    cmp->SetNumber(8, 2.5);
    Show();
    QTest::mouseClick(dialog->CmdClearGear, Qt::LeftButton);
    EXPECT_EQ(cmp->GetFieldText(5), "");
    EXPECT_EQ(cmp->GetNumber(6), 1.0);
    EXPECT_EQ(cmp->GetNumber(7), 1.0);
    EXPECT_EQ(cmp->GetNumber(8), 0.0);
    EXPECT_EQ(QApplication::focusWidget(), dialog->EdtGearDes);

    // A saved gearhead comes back with its three numbers.
    cmp->SetNumber(6, 5.0);
    dialog->ShowValues();
    dialog->EdtGearDes->setText(QStringLiteral("Spur 5"));
    QTest::mouseClick(dialog->CmdSaveGear, Qt::LeftButton);
    QTest::mouseClick(dialog->CmdClearGear, Qt::LeftButton);
    // The click selects the current cell of the gearhead grid and the double click loads that
    // record, whose numbers and name the checks below compare with what was saved.
    const QPoint cell = dialog->DBGridAlienGear->visualRect(dialog->DBGridAlienGear->currentIndex()).center();
    QTest::mouseClick(dialog->DBGridAlienGear->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(dialog->DBGridAlienGear->viewport(), Qt::LeftButton, {}, cell);
    EXPECT_EQ(cmp->GetNumber(6), 5.0);
    EXPECT_EQ(cmp->GetFieldText(5), "Spur 5");
    dialog->reject();
}

// After the new n0 of 2000 the line goes through the kept point: with no point, the stall point of
// 100 N·m gives 2000 / 100 = 20; the point at 500 rad/s and 50 N·m gives (2000 − 500) / 50 = 30.
TEST_F(CompareTest, ANewNoLoadSpeedTurnsTheLineAboutTheRememberedPoint)
{
    struct Case {
        const char* what;
        double Mnenn, nNenn;    // the point before
        double expectMnenn;     // the point after
        double expectdndM;      // the slope after
    };
    // Old line: n0 = 1000 rad/s, 10 rad/s per N·m (stall torque 100 N·m); new n0 = 2000.
    const Case cases[] = {
        {"no point yet: the old stall point is kept", 0, 0, 100, 20},
        {"a point at 500 rad/s and 50 N·m stays on the line", 50, 500, 50, 30},
    };
    Show();
    for (const Case& c : cases) {
        // The component's own display text for 2000 is taken first and the old values are put
        // back, so the edit receives exactly what the program would show.
        cmp->SetNumber(2, 2000.0);
        const QString typed = QString::fromStdString(cmp->GetFieldDisplayText(2));
        cmp->SetNumber(2, 1000.0);
        cmp->SetNumber(3, 10.0);
        cmp->SetNumber(10, c.nNenn);
        cmp->SetNumber(11, c.Mnenn);
        dialog->ShowValues();
        dialog->EdtNoLoadSpeed->setFocus();
        dialog->EdtNoLoadSpeed->setText(typed);
        // Tab leaves the edit, which stores the typed value and turns the line.
        QTest::keyClick(dialog->EdtNoLoadSpeed, Qt::Key_Tab);
        // The display text may be rounded, so the speed is checked within 1 and the slope within
        // 0.02.
        EXPECT_NEAR(cmp->GetNumber(2), 2000.0, 1.0) << c.what;
        EXPECT_NEAR(cmp->GetNumber(11), c.expectMnenn, 1e-9) << c.what;
        EXPECT_NEAR(cmp->GetNumber(3), c.expectdndM, 0.02) << c.what;
        EXPECT_EQ(dialog->EdtDNDM->text().toStdString(), cmp->GetFieldDisplayText(3)) << "values are shown again";
    }
}

TEST_F(CompareTest, OKWantsPositiveValuesExceptTheContinuousTorques)
{
    Show();
    // Field 5 holds the gearhead name as text, so it is skipped; field 3, the slope, is 0, which
    // OK must refuse with msg2 naming that field and focus on its edit.
    const double values[] = {24, 800, 0, 0, 0, 1, 1, 0, 0.1};  // positions 1..9; slope 0
    for (int i = 0; i < 9; ++i)
        if (i + 1 != 5)
            cmp->SetNumber(i + 1, values[i]);
    dialog->ShowValues();
    QTest::mouseClick(dialog->CmdOK, Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_EQ(services->messages.size(), 1u);
    EXPECT_EQ(services->messages[0].key, "msg2");
    EXPECT_EQ(services->messages[0].detail, cmp->GetFieldCaption(3));
    EXPECT_EQ(QApplication::focusWidget(), dialog->EdtDNDM);

    cmp->SetNumber(3, 12.0);
    dialog->ShowValues();
    QTest::mouseClick(dialog->CmdOK, Qt::LeftButton);
    // Fields 4 and 8 are still 0 here, and OK accepts them.
    EXPECT_FALSE(dialog->isVisible()) << "Mcont and McontGear may be 0";
    EXPECT_EQ(dialog->result(), TBasisDialog::kResultOK);
}

// Leaving the motor name edit stores its text at once; Cancel must restore both names as they were
// when the dialog was shown.
TEST_F(CompareTest, CancelPutsTheDesignationsBack)
{
    cmp->SetFieldText(0, "Old motor");
    cmp->SetFieldText(5, "Old gear");
    Show();
    dialog->EdtMotorDes->setFocus();
    dialog->EdtMotorDes->setText(QStringLiteral("New motor"));
    dialog->EdtGearDes->setFocus();  // leaving stores the text
    ASSERT_EQ(cmp->GetFieldText(0), "New motor");
    QTest::mouseClick(dialog->CmdCancel, Qt::LeftButton);
    EXPECT_EQ(cmp->GetFieldText(0), "Old motor");
    EXPECT_EQ(cmp->GetFieldText(5), "Old gear");
}

// Checking the box stores true in field 12, sets field 10 to 0, locks its edit with a grey base
// and moves focus to the torque; with a torque of 0, OK refuses with msg2 naming field 11.
TEST_F(CompareTest, StallTorqueSetsThePointSpeedToZeroAndLocksIt)
{
    TDlgMotorGradCalc point;
    point.AttachTo(docu.get());
    cmp->SetNumber(10, 300.0);
    cmp->SetNumber(11, 0.0);
    ShowActive(point);
    EXPECT_EQ(point.height(), 140);
    EXPECT_FALSE(point.EdtSpeed->isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), point.EdtSpeed);

    QTest::mouseClick(point.CBxStallTorque, Qt::LeftButton);
    EXPECT_TRUE(cmp->GetBool(12));
    EXPECT_EQ(cmp->GetNumber(10), 0.0);
    EXPECT_TRUE(point.EdtSpeed->isReadOnly());
    EXPECT_EQ(point.EdtSpeed->text().toStdString(), cmp->GetFieldDisplayText(10));
    EXPECT_EQ(point.EdtSpeed->palette().color(QPalette::Base), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(QApplication::focusWidget(), point.EdtTorque);
    Keep(point, QStringLiteral("reading-MotorGradCalc"));

    QTest::mouseClick(point.CmdOK, Qt::LeftButton);
    EXPECT_TRUE(point.isVisible()) << "the point's torque must be greater than 0";
    ASSERT_FALSE(services->messages.empty());
    EXPECT_EQ(services->messages.back().key, "msg2");
    EXPECT_EQ(services->messages.back().detail, cmp->GetFieldCaption(11));

    QTest::mouseClick(point.CBxStallTorque, Qt::LeftButton);
    EXPECT_FALSE(point.EdtSpeed->isReadOnly()) << "unchecked, the speed is free again";
    point.close();
}

// With n0 1000 and a point typed at 600 rad/s and 20 N·m, the slope becomes (1000 − 600) / 20 =
// 20; the first check uses whatever field 10 holds after rounding of the display text.
TEST_F(CompareTest, TheGradientPointSetsTheSlope)
{
    cmp->SetNumber(2, 1000.0);
    cmp->SetNumber(3, 10.0);
    Show();
    TDlgMotorGradCalc point;
    dialog->SetGradientDialog(&point);
    test::WhenModalShown([&](QWidget*) {
        point.EdtSpeed->setFocus();
        // Sets field 10 only to get its display text for the typed speed.
        point.EdtSpeed->setText(QString::fromStdString([&] {
            cmp->SetNumber(10, 600.0);
            return cmp->GetFieldDisplayText(10);
        }()));
        point.EdtTorque->setFocus();
        // The torque is stored directly and shown through ShowValues, not typed.
        cmp->SetNumber(11, 20.0);
        point.ShowValues();
        QTest::mouseClick(point.CmdOK, Qt::LeftButton);
    });
    QTest::mouseClick(dialog->CmdCalcDNDM, Qt::LeftButton);
    EXPECT_NEAR(cmp->GetNumber(3), (1000.0 - cmp->GetNumber(10)) / 20.0, 1e-9);
    EXPECT_NEAR(cmp->GetNumber(3), 20.0, 0.1);
    dialog->reject();
}

}  // namespace
}  // namespace kdv
