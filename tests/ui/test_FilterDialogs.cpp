// The filter dialogs and the motor choice driven as real windows on the bundled
// catalog: radio groups, mode-dependent views, the panels' activity after OK, the
// order-number search, the program list and its language.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <functional>
#include <map>
#include <set>

#include "app/AppInit.h"
#include "catalog/AppDataSource.h"
#include "engine/AllClasses.h"
#include "model/KDVDocu.h"
#include "model/TypComponent.h"
#include "platform/DataPacketTable.h"
#include "support/RecordingServices.h"
#include "ui/DlgBrakeF.h"
#include "ui/DlgGearF.h"
#include "ui/DlgMotorCh.h"
#include "ui/DlgMotorF.h"
#include "ui/DlgSVXF.h"
#include "ui/DlgSensorF.h"
#include "ui/UiTestKit.h"
#include "ui/DialogTestKit.h"

namespace kdv {
namespace {

using test::Component;
using test::Keep;
using test::ShowActive;
using test::TestPanelWindows;

// The shared fixture routes panel dialogs and panel pictures to the TestPanelWindows recorder.
// TearDown clears that link before `windows` is destroyed, and it resets the language because some
// tests switch it.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::EnsureBundledCatalog();
        DataSource()->CreateCaptionFields();  // as the main window does at its creation
        RegisterAllComponentClasses();
        SetPanelWindows(&windows);
    }
    void TearDown() override
    {
        SetPanelWindows(nullptr);
        SetCurrentLanguage("ENG");
    }
    std::unique_ptr<TKDVDocu> NewDocument(int mode) { return std::make_unique<TKDVDocu>(4711, mode); }

    test::ScopedRecordingServices services;
    TestPanelWindows windows;
};

// ----------------------------------------------------------------------------- filters

TEST_F(DialogTest, UncheckingEveryGearheadKindMakesTheGearheadInactive)
{
    auto docu = NewDocument(modeSelection);
    TDlgGearFilter dialog;
    dialog.AttachTo(docu.get());
    // Registers this instance so that ExecutePanel opens it, and not another window, for the gear
    // panel.
    windows.dialogs[TPanelDialog::GearFilter] = &dialog;

    // The callback runs once the modal dialog appears, so the boxes are changed and OK is clicked
    // inside ExecutePanel's modal loop.
    test::WhenModalShown([&](QWidget*) {
        for (QCheckBox* kind : {dialog.CBxSpurGear, dialog.CBxPlanetGear, dialog.CBxMiscGear})
            kind->setChecked(false);
        QTest::mouseClick(dialog.CmdOK, Qt::LeftButton);
    });
    EXPECT_TRUE(docu->ExecutePanel("PnlGear"));
    TDialogControl* gear = docu->Panels().Find("PnlGear");
    EXPECT_FALSE(gear->IsActive());
    EXPECT_FALSE(gear->IsDone()) << "an inactive panel keeps its done flag";
    ASSERT_FALSE(windows.pictures.empty());
    // Only the last recorded picture is checked: the one set after this OK.
    EXPECT_EQ(windows.pictures.back(), std::make_pair(std::string("PnlGear"), TPanelPicture::Inactive));
    // The component's field 1 goes false together with the panel's activity.
    EXPECT_FALSE(Component(*docu, "idGear").GetBool(1));

    // One kind back on: the gearhead takes part again and is shown done.
    test::WhenModalShown([&](QWidget*) {
        dialog.CBxPlanetGear->setChecked(true);
        QTest::mouseClick(dialog.CmdOK, Qt::LeftButton);
    });
    EXPECT_TRUE(docu->ExecutePanel("PnlGear"));
    EXPECT_TRUE(gear->IsActive());
    EXPECT_EQ(windows.pictures.back(), std::make_pair(std::string("PnlGear"), TPanelPicture::Done));
}

TEST_F(DialogTest, FilterPanelsFollowTheirBoxesAfterOK)
{
    // Each case pairs a panel name with its dialog kind, a getter for a dialog owned by the test
    // body, and a callback that clears every box deciding whether that panel takes part.
    struct Case {
        const char* panel;
        TPanelDialog kind;
        std::function<QDialog*()> make;
        std::function<void(QDialog*)> uncheckAll;
    };
    auto docu = NewDocument(modeSelection);
    TDlgSensorFilter sensor;
    TDlgBrakeFilter brake;
    TDlgSVXFilter svx;
    const Case cases[] = {
        {"PnlSensor", TPanelDialog::SensorFilter, [&] { return &sensor; },
         [&](QDialog*) {
             for (QCheckBox* b : {sensor.CBxEncoder, sensor.CBxDCTacho, sensor.CBxResovler})
                 b->setChecked(false);
         }},
        {"PnlBrake", TPanelDialog::BrakeFilter, [&] { return &brake; }, [&](QDialog*) { brake.CBxUse->setChecked(false); }},
        {"PnlSVX", TPanelDialog::SVXFilter, [&] { return &svx; },
         [&](QDialog*) {
             for (QCheckBox* b : {svx.CBxPosition, svx.CBxSpeed, svx.CBxTorque})
                 b->setChecked(false);
         }},
    };
    for (const Case& c : cases) {
        // The cast gives access to AttachTo and CmdOK, which the three filter types share through
        // TBasisDialog.
        auto* dialog = static_cast<TBasisDialog*>(c.make());
        dialog->AttachTo(docu.get());
        windows.dialogs[c.kind] = dialog;
        // The callback captures `c` and `dialog` by reference. That works because it runs inside
        // ExecutePanel within the same loop iteration.
        test::WhenModalShown([&](QWidget*) {
            c.uncheckAll(dialog);
            QTest::mouseClick(dialog->CmdOK, Qt::LeftButton);
        });
        EXPECT_TRUE(docu->ExecutePanel(c.panel)) << c.panel;
        EXPECT_FALSE(docu->Panels().Find(c.panel)->IsActive()) << c.panel;
    }
    // The brake starts inactive; checking its box makes it take part.
    test::WhenModalShown([&](QWidget*) {
        brake.CBxUse->setChecked(true);
        QTest::mouseClick(brake.CmdOK, Qt::LeftButton);
    });
    EXPECT_TRUE(docu->ExecutePanel("PnlBrake"));
    EXPECT_TRUE(docu->Panels().Find("PnlBrake")->IsActive());
}

TEST_F(DialogTest, AllowanceLinesOnlyInTheSelectionModesDetailedView)
{
    for (int mode : {modeSelection, modeLoadCalc, modeCompare}) {
        auto docu = NewDocument(mode);
        // The detailed view is stored on the component before the dialog is attached, so the
        // dialog opens directly in that view.
        Component(*docu, "idGear").SetDetail(true);
        TDlgGearFilter dialog;
        dialog.AttachTo(docu.get());
        ShowActive(dialog);
        const bool selection = mode == modeSelection;
        // In both heights CmdNormal sits 40 below... rather, 40 above the bottom: 390−350 = 40 and
        // 290−250 = 40.
        EXPECT_EQ(dialog.height(), selection ? 390 : 290) << mode;
        EXPECT_EQ(dialog.CmdNormal->y(), selection ? 350 : 250) << mode;
        EXPECT_TRUE(dialog.CBxCeramic->isVisible()) << "materials belong to every detailed view";
        for (QWidget* w : {static_cast<QWidget*>(dialog.EdtSpeedIn), static_cast<QWidget*>(dialog.EdtTorqueOut),
                           static_cast<QWidget*>(dialog.EdtShortLoad), static_cast<QWidget*>(dialog.LblShortLoad)})
            EXPECT_EQ(w->isVisible(), selection) << mode << " " << w->objectName().toStdString();
        // The picture is kept only for the selection mode, where the allowance lines are shown.
        if (selection)
            Keep(dialog, QStringLiteral("filter-GearFilter-detail"));

        // Back to the normal view: the kinds only, 170 high, in every mode.
        QTest::mouseClick(dialog.CmdNormal, Qt::LeftButton);
        EXPECT_EQ(dialog.height(), 170);
        EXPECT_FALSE(dialog.CBxCeramic->isVisible());
        EXPECT_FALSE(dialog.EdtSpeedIn->isVisible());
        EXPECT_TRUE(dialog.CmdDetail->isVisible());
        EXPECT_LE(dialog.CmdDetail->geometry().bottom(), dialog.height()) << "the detail button stays reachable";
        dialog.close();
    }
}

TEST_F(DialogTest, SensorRadioGroupsKeepExactlyOneChoice)
{
    auto docu = NewDocument(modeSelection);
    // Fields 4 to 11 hold two radio groups, four fields each, as the expected array below shows.
    TKDVComponent& sensor = Component(*docu, "idSensor");
    sensor.SetDetail(true);
    // A damaged project: no pulse class chosen, two variants chosen.
    for (int i = 4; i <= 11; ++i)
        sensor.SetBool(i, false);
    sensor.SetBool(9, true);   // line driver
    sensor.SetBool(11, true);  // line driver and index channel

    TDlgSensorFilter dialog;
    dialog.AttachTo(docu.get());
    ShowActive(dialog);
    Keep(dialog, QStringLiteral("filter-SensorFilter-detail"));
    EXPECT_EQ(dialog.height(), 410);
    EXPECT_TRUE(dialog.RBtnImpulseAll->isChecked()) << "a group without choice starts at 'any'";
    EXPECT_TRUE(dialog.RBtnWithLineDriver->isChecked()) << "of two choices the first stays";
    EXPECT_FALSE(dialog.RBtnWithLDandIC->isChecked());

    // Clicks land at a fixed point near the left edge, where the radio indicator is drawn, instead
    // of at QTest's default point in the widget centre.
    const QPoint onTheButton(8, 11);
    QTest::mouseClick(dialog.RBtnImpulse100, Qt::LeftButton, {}, onTheButton);
    // A second click on a checked button in an exclusive group leaves it checked.
    QTest::mouseClick(dialog.RBtnImpulse100, Qt::LeftButton, {}, onTheButton);  // a second click keeps it on
    QTest::mouseClick(dialog.RBtnWithIndexChannel, Qt::LeftButton, {}, onTheButton);
    QTest::mouseClick(dialog.CmdOK, Qt::LeftButton);
    // After OK each half holds exactly one true field: field 6 from RBtnImpulse100 and field 10
    // from RBtnWithIndexChannel.
    const bool expected[] = {false, false, true, false, false, false, true, false};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(sensor.GetBool(4 + i), expected[i]) << sensor.FieldAt(4 + i)->ID();
}

TEST_F(DialogTest, MotorFilterShowsFamiliesAndTheirCommutationInTheDetailedView)
{
    auto docu = NewDocument(modeSelection);
    TKDVComponent& motor = Component(*docu, "idMotor");
    TDlgMotorFilter dialog;
    dialog.AttachTo(docu.get());
    ShowActive(dialog);
    EXPECT_EQ(dialog.height(), 200);
    EXPECT_FALSE(dialog.CBxEncoder->isVisible());
    EXPECT_EQ(dialog.LblECKom->text().toStdString(), motor.GetFieldCaptionByName("idECKom"));
    // The detail click changes the height from 200 to 330 and also stores the view on the
    // component.
    QTest::mouseClick(dialog.CmdDetail, Qt::LeftButton);
    EXPECT_EQ(dialog.height(), 330);
    EXPECT_TRUE(dialog.CBxEncoder->isVisible());
    EXPECT_TRUE(motor.Detail()) << "the view is part of the project";
    Keep(dialog, QStringLiteral("filter-MotorFilter-detail"));

    dialog.CBxECslimMotor->setChecked(false);
    QTest::mouseClick(dialog.CmdOK, Qt::LeftButton);
    // Clearing only the flat EC box clears cbxECflach and leaves cbxEC set.
    EXPECT_FALSE(motor.GetBool(motor.IndexOfField("cbxECflach")));
    EXPECT_TRUE(motor.GetBool(motor.IndexOfField("cbxEC")));
}

// ----------------------------------------------------------------------------- motor choice

class MotorChoiceTest : public DialogTest {
protected:
    // The fixture reads the whole motor catalog once, in catalog order, with an empty filter. The
    // pairs may repeat an order number; CatalogItemsBeginningWith removes repeats later.
    void SetUp() override
    {
        DialogTest::SetUp();
        docu = NewDocument(modeLoadCalc);
        motor = &Component(*docu, "idMotor");
        // Every catalog motor in catalog order, read without the dialog's search.
        std::string itemNr, oldItemNr, name;
        // FilterMotors starts the walk and NextMotor continues it, each returning false once there
        // are no more motors.
        for (bool more = DataSource()->FilterMotors("", itemNr, oldItemNr, name); more;
             more = DataSource()->NextMotor(itemNr, oldItemNr, name))
            catalog.emplace_back(itemNr, name);
        dialog = std::make_unique<TDlgMotorChoise>();
        dialog->AttachTo(docu.get());
    }
    void Show()
    {
        ShowActive(*dialog);
    }
    std::vector<std::string> GridItems() const
    {
        std::vector<std::string> items;
        for (int r = 0; r < dialog->GridModel()->rowCount(); ++r)
            items.push_back(dialog->GridModel()->TextAt(r, "MotorItemNr"));
        return items;
    }
    // Builds the expected grid contents. It keeps only six-character order numbers that start with
    // the prefix (rfind with position 0 tests for a prefix), and the std::set sorts them ascending
    // and drops duplicates.
    std::vector<std::string> CatalogItemsBeginningWith(const std::string& prefix) const
    {
        std::set<std::string> items;
        for (const auto& [item, name] : catalog)
            if (item.size() == 6 && item.rfind(prefix, 0) == 0)
                items.insert(item);
        return {items.begin(), items.end()};
    }
    // Selecting all first makes the typed keys replace the field's text instead of appending to
    // it.
    void Type(const QString& text)
    {
        dialog->EdtItemNr->setFocus();
        dialog->EdtItemNr->selectAll();
        QTest::keyClicks(dialog->EdtItemNr, text);
    }

    std::unique_ptr<TKDVDocu> docu;
    TKDVComponent* motor = nullptr;
    std::vector<std::pair<std::string, std::string>> catalog;
    std::unique_ptr<TDlgMotorChoise> dialog;
};

TEST_F(MotorChoiceTest, TypedDigitsNarrowTheListToTheirOrderNumbers)
{
    Show();
    struct Case {
        const char* typed;
        const char* prefix;
    };
    // Typing on: "2", then "25", then "250"; a prefix without motors lists none.
    const Case cases[] = {{"2", "2"}, {"5", "25"}, {"0", "250"}};
    // Each case types one more character at the end of the field, so the text grows from "2" to
    // "25" to "250" and the grid narrows with it.
    dialog->EdtItemNr->clear();
    for (const Case& c : cases) {
        dialog->EdtItemNr->setFocus();
        dialog->EdtItemNr->end(false);
        QTest::keyClicks(dialog->EdtItemNr, QString::fromLatin1(c.typed));
        const std::vector<std::string> expected = CatalogItemsBeginningWith(c.prefix);
        // Asserting a non-empty expectation keeps an empty grid from passing by matching an empty
        // list.
        ASSERT_FALSE(expected.empty()) << c.prefix;
        EXPECT_EQ(GridItems(), expected) << "after " << c.prefix << ": ascending, each order number once";
        EXPECT_EQ(dialog->CBxType->currentIndex(), -1) << "the program list is emptied";
    }
    Type(QStringLiteral("21"));
    // Per the message, both sides are empty here.
    EXPECT_EQ(GridItems(), CatalogItemsBeginningWith("21")) << "the bundled catalog has no 21xxxx motor";
    Type(QStringLiteral("2"));
    EXPECT_EQ(GridItems().size(), CatalogItemsBeginningWith("2").size());
    Keep(*dialog, QStringLiteral("filter-MotorChoise-search"));

    // front() of the sorted list is the lowest 3xxxxx order number.
    const std::string whole = CatalogItemsBeginningWith("3").front();
    Type(QString::fromStdString(whole));
    EXPECT_EQ(GridItems(), std::vector<std::string>{whole}) << "six digits: that motor alone";
    Type(QStringLiteral("2a"));
    EXPECT_TRUE(GridItems().empty()) << "not a whole number: nothing";
    EXPECT_TRUE(services->messages.empty()) << "and no message";
}

TEST_F(MotorChoiceTest, ClearingTheFieldListsTheFirstProgram)
{
    Show();
    Type(QStringLiteral("3"));
    ASSERT_FALSE(GridItems().empty());
    // Emptying the field lists the first program in the combo box. The grid is compared as a set
    // because only membership is checked: every catalog item whose name equals that program's
    // catalog name.
    dialog->EdtItemNr->clear();
    ASSERT_FALSE(dialog->Programs().empty());
    EXPECT_EQ(dialog->CBxType->currentIndex(), 0);
    const TMotorName& first = *dialog->Programs().front();
    EXPECT_EQ(dialog->CBxType->currentText().toStdString(), first.DisplayName());
    std::set<std::string> expected;
    for (const auto& [item, name] : catalog)
        if (name == first.CatalogName())
            expected.insert(item);
    const std::vector<std::string> shown = GridItems();
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()), expected);
}

TEST_F(MotorChoiceTest, ProgramsAreSortedUniqueAndFlatIsLocalized)
{
    // The programs are read without showing the dialog. One program exists per distinct catalog
    // name, and display names must be strictly increasing without regard to case, which also means
    // no two of them are equal.
    const auto& programs = dialog->Programs();
    std::set<std::string> names;
    for (const auto& [item, name] : catalog)
        names.insert(name);
    EXPECT_EQ(programs.size(), names.size());
    for (size_t i = 1; i < programs.size(); ++i)
        EXPECT_LT(QString::fromStdString(programs[i - 1]->DisplayName())
                      .compare(QString::fromStdString(programs[i]->DisplayName()), Qt::CaseInsensitive),
                  0);

    struct Case {
        const char* language;
        const char* shown;
    };
    // Each language must offer its own spelling of the flat motor, and the capitalised "EC 20
    // Flach" must appear in none of them.
    for (const Case& c : {Case{"ENG", "EC 20 flat"}, Case{"DT", "EC 20 flach"}, Case{"FRA", "EC 20 plat"}}) {
        SetCurrentLanguage(c.language);
        dialog->RebuildPrograms();
        EXPECT_GE(dialog->CBxType->findText(QString::fromLatin1(c.shown)), 0) << c.language;
        EXPECT_LT(dialog->CBxType->findText(QStringLiteral("EC 20 Flach")), 0) << c.language;
    }
}

TEST_F(MotorChoiceTest, ALanguageSwitchKeepsTheChosenProgram)
{
    Show();
    // A program is picked, and the grid must fill, before the switch. Then the selection and the
    // grid's name column must both follow the new language.
    const int flat = dialog->CBxType->findText(QStringLiteral("EC 20 flat"));
    ASSERT_GE(flat, 0);
    dialog->CBxType->setCurrentIndex(flat);
    ASSERT_GT(dialog->GridModel()->rowCount(), 0);
    SetCurrentLanguage("DT");
    dialog->RebuildPrograms();
    EXPECT_EQ(dialog->CBxType->currentText(), QStringLiteral("EC 20 flach"));
    EXPECT_EQ(dialog->GridModel()->TextAt(0, "MotorName"), "EC 20 flach") << "the grid shows the new word too";
}

TEST_F(MotorChoiceTest, AStoredShortNumberIsNotShownAStoredOrderNumberIs)
{
    const int nr = motor->IndexOfField("idMotorNr");
    // A five-digit stored number is not shown in the field. The dialog falls back to listing the
    // first program.
    motor->SetFieldText(nr, "12345");
    Show();
    EXPECT_TRUE(dialog->EdtItemNr->text().isEmpty());
    EXPECT_EQ(dialog->CBxType->currentIndex(), 0) << "the first program is listed instead";
    dialog->close();

    // The lowest stored 4xxxxx number is shown in the field and is the grid's only row.
    const std::string stored = CatalogItemsBeginningWith("4").front();
    motor->SetFieldText(nr, stored);
    Show();
    EXPECT_EQ(dialog->EdtItemNr->text().toStdString(), stored);
    EXPECT_EQ(GridItems(), std::vector<std::string>{stored});
    Keep(*dialog, QStringLiteral("filter-MotorChoise-stored"));
}

TEST_F(MotorChoiceTest, DoubleClickConfirmsWithThatMotor)
{
    Show();
    Type(QStringLiteral("25"));
    ASSERT_GE(dialog->GridModel()->rowCount(), 3);
    dialog->CBxBuildingSet->setChecked(true);
    const std::string third = dialog->GridModel()->TextAt(2, "MotorItemNr");
    // Column 1 of row 2 is clicked once to make it current, then double-clicked. The double click
    // closes the dialog with OK and stores that row's number and the building-set box.
    const QRect cell = dialog->DBGridResult->visualRect(dialog->GridModel()->index(2, 1));
    QTest::mouseClick(dialog->DBGridResult->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(dialog->DBGridResult->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), TBasisDialog::kResultOK);
    EXPECT_EQ(motor->GetFieldText(motor->IndexOfField("idMotorNr")), third);
    EXPECT_TRUE(motor->GetBool(motor->IndexOfField("cbxBuildingSet")));
    EXPECT_EQ(motor->GetFieldText(1), "");
}

TEST_F(MotorChoiceTest, AnEmptyListStoresAnEmptyNumberAndTitlesToggleTheOrder)
{
    Show();
    // No catalog number starts with 9, so the grid is empty and OK stores an empty number.
    Type(QStringLiteral("9"));
    ASSERT_EQ(dialog->GridModel()->rowCount(), 0);
    QTest::mouseClick(dialog->CmdOK, Qt::LeftButton);
    EXPECT_EQ(motor->GetFieldText(motor->IndexOfField("idMotorNr")), "");

    Show();
    Type(QStringLiteral("25"));
    // std::stod needs every Length cell to hold numeric text, otherwise the test throws.
    auto lengths = [&] {
        std::vector<double> v;
        for (int r = 0; r < dialog->GridModel()->rowCount(); ++r)
            v.push_back(std::stod(dialog->GridModel()->TextAt(r, "Length")));
        return v;
    };
    const int length = 8;  // "Length"
    // Column 8 is the Length column. The first title click sorts descending, the second ascending,
    // and the current cell moves to row 0 of that column.
    dialog->DBGridResultTitleClick(length);
    const std::vector<double> first = lengths();
    EXPECT_TRUE(std::is_sorted(first.rbegin(), first.rend())) << "first click: descending index";
    dialog->DBGridResultTitleClick(length);
    const std::vector<double> second = lengths();
    EXPECT_TRUE(std::is_sorted(second.begin(), second.end())) << "second click: ascending";
    EXPECT_EQ(dialog->DBGridResult->currentIndex().column(), length);
    EXPECT_EQ(dialog->DBGridResult->currentIndex().row(), 0);
}

}  // namespace
}  // namespace kdv
