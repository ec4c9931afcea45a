// The supply, drive, load and mass-calculator dialogs driven as real windows on a
// fresh document: the limits of the three picture rows, the drive chain's rules and
// its Cancel, the load dialog's views, the calculator's list handling and totals,
// and a profile typed into the editor against the same profile built in the model.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/AppInit.h"
#include "engine/AllClasses.h"
#include "input/TypDrive.h"
#include "input/TypDriveRota.h"
#include "input/TypDriveTrans.h"
#include "input/TypLoadRota.h"
#include "input/TypMassCalc.h"
#include "input/TypMotionRota.h"
#include "input/TypShapeCalc.h"
#include "model/KDVDocu.h"
#include "support/RecordingServices.h"
#include "ui/DlgDrive.h"
#include "ui/DlgLoadRota.h"
#include "ui/DlgMassCalc.h"
#include "ui/DlgSupply.h"
#include "ui/UiTestKit.h"

namespace kdv {
namespace {

// Fixture for every dialog test: each test gets its own selection-mode document and one mass
// calculator attached to it, and messages go to a recorder instead of a window. The drive dialog's
// calculator buttons show this same calculator, which is why the tests inspect it through the
// fixture's pointer inside their modal callbacks.
class InputDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The bundled catalog and the registered component classes are in place before the
        // document is built; the document and the calculator are new for every test, so no list,
        // value or shape carries over from another test.
        test::EnsureBundledCatalog();
        RegisterAllComponentClasses();
        docu = std::make_unique<TKDVDocu>(1, modeSelection);
        calculator = std::make_unique<TDlgMassCalculator>();
        calculator->AttachTo(docu.get());
    }

    // The calculator is released before the document it is attached to; both go before the
    // recording services, which as a member are destroyed only after TearDown.
    void TearDown() override
    {
        calculator.reset();
        docu.reset();
    }

    // Attaches the dialog to the test's document before it is shown, then waits until the window
    // is active so the clicks and key presses that follow reach it. A failed wait is recorded as a
    // fatal failure of this helper.
    template <class D> void Open(D& dialog)
    {
        dialog.AttachTo(docu.get());
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    // Shows the calculator SetUp already attached to the document; no second attach is made here.
    void ShowCalculator()
    {
        calculator->show();
        calculator->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(calculator.get()));
    }

    // Types a text into an edit and leaves it with Enter, as a user would.
    static void TypeAndEnter(QLineEdit* edit, const QString& text)
    {
        // Focus first so the key clicks go to this edit; selecting all makes the typed text
        // replace the old value instead of being added to it.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        // Return is what makes the dialog take the value, so a check on the entry, with its
        // message, has run by the time this helper returns.
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // The cast result is dereferenced unchecked, so the name must be that of a container in the
    // test's document.
    TKDVContainer& List(const char* name) const { return *dynamic_cast<TKDVContainer*>(docu->FindComponent(name)); }
    TLoadRotaComponent& LoadRota() const { return *dynamic_cast<TLoadRotaComponent*>(docu->FindComponent("idLoadRota")); }

    // Records the key and detail of each message; tests read these instead of answering a window.
    test::ScopedRecordingServices services;
    // One test replaces this with a fresh document of the same mode for each of its cases.
    std::unique_ptr<TKDVDocu> docu;
    std::unique_ptr<TDlgMassCalculator> calculator;
};

// ---------------------------------------------------------------- the three rows

TEST_F(InputDialogTest, EachRowRefusesOneMoreThanItsLimitSilently)
{
    // Each loop clicks once more than its row holds; every extra click must be dropped with no
    // message, which is checked once at the end for all three rows together.
    TDlgDriveInput drive;
    Open(drive);
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(drive.CmdSelect, Qt::LeftButton);
    EXPECT_EQ(drive.ChainCount(), kMaxDriveElements) << "a fourth drive element";
    drive.CmdCancelClick();

    // Cyclic operation is switched on first (true reads as cyclic in the Cancel test's state
    // text); the detail button then shows the segment list and its Select button.
    LoadRota().SetBool(TLoadComponent::posOpMode, true);
    TDlgLoadRotaInput load;
    Open(load);
    QTest::mouseClick(load.CmdDetail, Qt::LeftButton);
    for (int i = 0; i < 7; ++i)
        QTest::mouseClick(load.CmdSelect, Qt::LeftButton);
    EXPECT_EQ(List("idMotionListRota").MemberCount(), kMaxMotionSegments) << "a seventh segment";
    load.CmdCancelClick();

    // The calculator's row of shapes is the third limit, filled with whatever kind is current when
    // it opens.
    ShowCalculator();
    for (int i = 0; i < 7; ++i)
        QTest::mouseClick(calculator->CmdSelect, Qt::LeftButton);
    EXPECT_EQ(calculator->Shapes()->MemberCount(), kMaxShapes) << "a seventh shape";
    calculator->CmdCancelClick();

    // The streamed key is only evaluated when the expectation fails, that is when some message was
    // recorded, so front() is never read on an empty list.
    EXPECT_TRUE(services->messages.empty()) << services->messages.front().key;
}

// ---------------------------------------------------------------- drive dialog

TEST_F(InputDialogTest, OnceTheLoadIsEnteredTheChainKeepsTheLoadKind)
{
    // Each case decides which kinds the dialog must accept after its chain has been emptied: with
    // a rotary load and no element, or with an element of either kind entered earlier, only the
    // kinds whose rotation matches firstRotary may be selected.
    struct Case {
        const char* what;
        bool firstRotary;  // the first element the dialog is opened with; none when no element
        bool withElement;
    };
    const Case cases[] = {
        {"rotary load, empty chain", true, false},
        {"linear first element entered before", false, true},
        {"rotary first element entered before", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TKDVContainer& chain = docu->DriveList();
        // Clearing the document's chain makes every case start without elements before its own
        // first element, if any, is put in.
        chain.DeleteAll();
        if (c.withElement)
            AppendDrive(chain, c.firstRotary ? TDlgDriveInput::CreateElement(0) : TDlgDriveInput::CreateElement(4));
        // Marks the load as entered; the rule under test holds from then on.
        docu->MarkDone("PnlLoad");
        TDlgDriveInput drive;
        Open(drive);
        // Deselecting all inside the dialog removes the element the case entered, so the allowed
        // kinds must come from what the chain held when the dialog opened, not from the now empty
        // chain.
        QTest::mouseClick(drive.CmdDeSelectAll, Qt::LeftButton);
        ASSERT_EQ(drive.ChainCount(), 0);
        // For every kind: the Select button's state, then a real click, which must add an element
        // exactly when the button allows it, then the chain is emptied again for the next kind.
        for (int kind = 0; kind < TDlgDriveInput::kKindCount; ++kind) {
            drive.LBxDrive->setCurrentRow(kind);
            const bool rotary = kind < 2;  // gear stage and belt rotate
            EXPECT_EQ(drive.CmdSelect->isEnabled(), rotary == c.firstRotary) << "kind " << kind;
            QTest::mouseClick(drive.CmdSelect, Qt::LeftButton);
            EXPECT_EQ(drive.ChainCount(), rotary == c.firstRotary ? 1 : 0) << "kind " << kind;
            QTest::mouseClick(drive.CmdDeSelectAll, Qt::LeftButton);
        }
        drive.CmdCancelClick();
    }
}

TEST_F(InputDialogTest, BehindAnElementOnlyRotaryKindsCanFollow)
{
    TDlgDriveInput drive;
    Open(drive);
    drive.LBxDrive->setCurrentRow(4);  // lead screw: linear, may stand first
    QTest::mouseClick(drive.CmdSelect, Qt::LeftButton);
    ASSERT_EQ(drive.ChainCount(), 1);
    // With the lead screw in place, Select is disabled while the screw's row is still current and
    // also for row 3; the belt row (1) enables it again.
    EXPECT_FALSE(drive.CmdSelect->isEnabled());
    drive.LBxDrive->setCurrentRow(3);
    EXPECT_FALSE(drive.CmdSelect->isEnabled());
    drive.LBxDrive->setCurrentRow(1);
    EXPECT_TRUE(drive.CmdSelect->isEnabled());
    drive.CmdCancelClick();
}

// A two-element chain with values set in the model; the dialog then changes a line and empties the
// chain, and Cancel must bring back both elements with their classes, values and links.
TEST_F(InputDialogTest, CancelAfterDeselectingAllBringsBackTheWholeChainWithItsValues)
{
    TKDVContainer& chain = docu->DriveList();
    AppendDrive(chain, std::make_unique<TSpindleDrive>());
    AppendDrive(chain, std::make_unique<TGearDrive>());
    auto* screw = dynamic_cast<TBasisDrive*>(chain.MemberAt(0));
    auto* gear = dynamic_cast<TBasisDrive*>(chain.MemberAt(1));
    ASSERT_TRUE(screw->SetNumber(0, 0.004));
    ASSERT_TRUE(gear->SetNumber(0, 7.5));
    ASSERT_TRUE(gear->SetNumber(4, 2e-5));

    TDlgDriveInput drive;
    Open(drive);
    TypeAndEnter(drive.Lines[0].Edit, QStringLiteral("0.01"));  // changed, then thrown away
    QTest::mouseClick(drive.CmdDeSelectAll, Qt::LeftButton);
    ASSERT_EQ(drive.ChainCount(), 0);
    // The Cancel button is clicked rather than its handler called, so the button's own path hides
    // the window.
    QTest::mouseClick(drive.CmdCancel, Qt::LeftButton);
    EXPECT_FALSE(drive.isVisible());

    ASSERT_EQ(chain.MemberCount(), 2);
    // The members are read again after Cancel; a wrong class gives a null cast and the assert
    // below stops the test.
    auto* screwBack = dynamic_cast<TSpindleDrive*>(chain.MemberAt(0));
    auto* gearBack = dynamic_cast<TGearDrive*>(chain.MemberAt(1));
    ASSERT_TRUE(screwBack && gearBack);
    EXPECT_EQ(screwBack->GetNumber(0), 0.004);
    EXPECT_EQ(gearBack->GetNumber(0), 7.5);
    EXPECT_EQ(gearBack->GetNumber(4), 2e-5);
    // Links are compared with the members the chain holds now, so the gear must follow the
    // restored screw and the screw must stay first.
    EXPECT_EQ(gearBack->Predecessor(), screwBack);
    EXPECT_EQ(screwBack->Predecessor(), nullptr);
}

TEST_F(InputDialogTest, AnElementLineNotGreaterThanZeroKeepsTheDialogOpenWithThatElementShown)
{
    TKDVContainer& chain = docu->DriveList();
    AppendDrive(chain, std::make_unique<TGearDrive>());
    AppendDrive(chain, std::make_unique<TGearDrive>());
    ASSERT_TRUE(dynamic_cast<TKDVComponent*>(chain.MemberAt(1))->SetNumber(1, 0.0));  // efficiency

    TDlgDriveInput drive;
    Open(drive);
    // OK with the second gear's efficiency at zero: the window stays open, the second element
    // (index 1) becomes current, msg2 names the field by its caption, and focus lands on that
    // field's line.
    QTest::mouseClick(drive.CmdOK, Qt::LeftButton);
    EXPECT_TRUE(drive.isVisible());
    EXPECT_EQ(drive.Current(), 1);
    ASSERT_EQ(services->messages.size(), 1u);
    EXPECT_EQ(services->messages[0].key, "msg2");
    EXPECT_EQ(services->messages[0].detail, dynamic_cast<TKDVComponent*>(chain.MemberAt(1))->GetFieldCaption(1));
    EXPECT_EQ(QApplication::focusWidget(), drive.Lines[1].Edit);
    drive.CmdCancelClick();
}

// The calculator of a slot filled since the dialog was shown starts empty; a slot
// whose element was there at showing keeps its shapes.
TEST_F(InputDialogTest, TheCalculatorOfANewlyAppendedElementStartsWithAnEmptyList)
{
    // Two gears, and one cylinder put into each of two shape lists: the list the calculator later
    // reports for slot 0 and the one it reports for slot 2, a slot still empty when the dialog is
    // shown.
    TKDVContainer& chain = docu->DriveList();
    AppendDrive(chain, std::make_unique<TGearDrive>());
    AppendDrive(chain, std::make_unique<TGearDrive>());
    for (const char* list : {"idShapeListDriveJ10", "idShapeListDriveJ12"})
        ASSERT_EQ(AppendShape(List(list), std::make_unique<TCylinder>(), -1), 0);

    TDlgDriveInput drive;
    Open(drive);
    QTest::mouseClick(drive.CmdDetail, Qt::LeftButton);
    QTest::mouseClick(drive.CmdSelect, Qt::LeftButton);  // the third element, new
    ASSERT_EQ(drive.Current(), 2);
    ASSERT_TRUE(drive.CmdCalcJ1->isVisible());

    int shapesSeen = -1;
    // The callback must be set before the click, because the click only returns once the modal
    // calculator is closed; it counts the shapes and cancels to close it.
    test::WhenModalShown([&](QWidget*) {
        shapesSeen = calculator->Shapes()->MemberCount();
        calculator->CmdCancelClick();
    });
    QTest::mouseClick(drive.CmdCalcJ1, Qt::LeftButton);
    EXPECT_EQ(calculator->ListId(), "idShapeListDriveJ12");
    // The cylinder put into that list before the dialog was shown is not in the new element's
    // calculator.
    EXPECT_EQ(shapesSeen, 0);

    // Makes the first element current again; its calculator must still hold the cylinder that was
    // there at showing.
    drive.ImgClick(0);
    test::WhenModalShown([&](QWidget*) {
        shapesSeen = calculator->Shapes()->MemberCount();
        calculator->CmdCancelClick();
    });
    QTest::mouseClick(drive.CmdCalcJ1, Qt::LeftButton);
    EXPECT_EQ(calculator->ListId(), "idShapeListDriveJ10");
    EXPECT_EQ(shapesSeen, 1) << "the first element was there when the dialog was shown";
    drive.CmdCancelClick();
}

TEST_F(InputDialogTest, TheCalculatorsTotalGoesIntoTheLineItWasCalledFrom)
{
    AppendDrive(docu->DriveList(), std::make_unique<TBeltDrive>());
    TDlgDriveInput drive;
    Open(drive);
    QTest::mouseClick(drive.CmdDetail, Qt::LeftButton);
    test::WhenModalShown([&](QWidget*) {
        QTest::mouseClick(calculator->CmdSelect, Qt::LeftButton);  // a steel cylinder
        QTest::mouseClick(calculator->CmdOK, Qt::LeftButton);
    });
    QTest::mouseClick(drive.CmdCalcM, Qt::LeftButton);
    auto* belt = dynamic_cast<TKDVComponent*>(docu->DriveList().MemberAt(0));
    // Checked positive so the equality below cannot pass by comparing two zeros.
    EXPECT_GT(calculator->TotalMass(), 0.0);
    EXPECT_EQ(belt->GetNumber(5), calculator->TotalMass()) << "belt mass line";
    EXPECT_EQ(drive.focusWidget(), drive.Lines[5].Edit);
    drive.CmdCancelClick();
}

// ---------------------------------------------------------------- load dialogs

TEST_F(InputDialogTest, ALoadWithAProfileOpensInTheEditorWithTheNormalViewFixed)
{
    // Cyclic, the component's own view set to normal, and one segment: the dialog must still open
    // in the editor, lock both the way back to the normal view and the position mode choice, and
    // make the load lines read-only.
    LoadRota().SetBool(TLoadComponent::posOpMode, true);
    LoadRota().SetDetail(false);
    List("idMotionListRota").AddMember(std::make_unique<TConstantRotation>());

    TDlgLoadRotaInput load;
    Open(load);
    EXPECT_TRUE(load.DetailView());
    EXPECT_TRUE(load.LBxMotion->isVisible());
    EXPECT_TRUE(load.CmdNormal->isVisible());
    EXPECT_FALSE(load.CmdNormal->isEnabled());
    EXPECT_FALSE(load.RBtnPosition->isEnabled());
    EXPECT_TRUE(load.LoadLines[0].Edit->isReadOnly()) << "the load values follow from the profile";
    EXPECT_EQ(load.width(), TDlgLoadInput::kDetailWidth);

    // Removing the only segment frees the normal view again.
    QTest::mouseClick(load.CmdDeSelectAll, Qt::LeftButton);
    EXPECT_TRUE(load.CmdNormal->isEnabled()) << "enabled again once the last segment is gone";
    load.CmdCancelClick();
}

TEST_F(InputDialogTest, ContinuousOperationHidesPeakLinesAndEditorButKeepsTheSegments)
{
    LoadRota().SetBool(TLoadComponent::posOpMode, true);
    List("idMotionListRota").AddMember(std::make_unique<TConstantRotation>());
    TDlgLoadRotaInput load;
    Open(load);
    ASSERT_TRUE(load.LBxMotion->isVisible());

    // Continuous operation: the peak lines (2 and 3) and the whole editor are hidden and the
    // button back to cyclic shows, but the segment list in the document is left alone.
    load.CmdContClick();
    EXPECT_FALSE(load.LoadLines[2].Edit->isVisible());
    EXPECT_FALSE(load.LoadLines[3].Edit->isVisible());
    EXPECT_FALSE(load.LBxMotion->isVisible());
    EXPECT_FALSE(load.MotionLines[0].Edit->isVisible());
    EXPECT_TRUE(load.CmdCyclic->isVisible());
    EXPECT_FALSE(load.CmdDetail->isVisible());
    EXPECT_EQ(List("idMotionListRota").MemberCount(), 1);
    EXPECT_TRUE(LoadRota().Detail()) << "the component keeps its own view";

    // Switching back to cyclic with the segment still there reopens the editor.
    load.CmdCyclicClick();
    EXPECT_TRUE(load.LBxMotion->isVisible()) << "cyclic again: back in the editor";
    load.CmdCancelClick();
}

// The unit lists are written the way the user's language writes the units, in the
// load's own lines and in the segment editor; opened after a language switch, the
// dialog writes them in the new language and keeps the chosen unit.
TEST_F(InputDialogTest, UnitListsAreWrittenInTheUsersLanguage)
{
    LoadRota().SetBool(TLoadComponent::posOpMode, true);
    List("idMotionListRota").AddMember(std::make_unique<TTrapezoidRotation>());
    const struct {
        const char* language;
        QStringList speeds;  // the unit list of the load's maximum speed
        const char* angle;   // revolutions, as the segment's positions show them
    } cases[] = {
        {"ITA", {"rad/s", "giri/min", "1/s"}, "giri"},
        {"DT", {"rad/s", "1/min", "1/s"}, "U"},
        {"ENG", {"rad/s", "rpm", "1/s"}, "rev"},
    };
    for (const auto& c : cases) {
        // The language is set before the dialog is built, so the dialog writes its unit lists in
        // it.
        SetCurrentLanguage(c.language);
        TDlgLoadRotaInput load;
        Open(load);
        // The first load line's unit list: its three entries must match the case in order, and the
        // second entry, the one chosen, stays chosen in every language.
        QComboBox* speed = load.LoadLines[0].Combo;
        QStringList items;
        for (int i = 0; i < speed->count(); ++i)
            items << speed->itemText(i);
        EXPECT_EQ(items, c.speeds) << c.language;
        EXPECT_EQ(speed->currentIndex(), 1) << c.language;
        QStringList shown;
        // Collects the unit shown on each visible segment line; the trapezoid must show both the
        // angle unit and the speed unit of the same language.
        for (const TEditLine& line : load.MotionLines)
            if (line.Combo->isVisible())
                shown << line.Combo->currentText();
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.angle))) << c.language << " " << shown.join(u' ').toStdString();
        EXPECT_TRUE(shown.contains(c.speeds[1])) << c.language << " " << shown.join(u' ').toStdString();
        load.CmdCancelClick();
    }
    // The language is global state; the tests after this one expect English.
    SetCurrentLanguage("ENG");
}

TEST_F(InputDialogTest, PositionModeOffersOnlyTheKindsWithAComputableSpeed)
{
    LoadRota().SetBool(TLoadComponent::posOpMode, true);
    TDlgLoadRotaInput load;
    Open(load);
    QTest::mouseClick(load.CmdDetail, Qt::LeftButton);
    QTest::mouseClick(load.RBtnPosition, Qt::LeftButton, {}, QPoint(5, 10));  // on the button, not beside its text
    // In position mode only the kinds marked true here may be selected; each row is made current
    // and the Select button's state is read.
    const bool offered[TDlgLoadInput::kKindCount] = {true, false, false, true, true, true, false};
    for (int kind = 0; kind < TDlgLoadInput::kKindCount; ++kind) {
        load.LBxMotion->setCurrentRow(kind);
        EXPECT_EQ(load.CmdSelect->isEnabled(), offered[kind]) << "kind " << kind;
    }
    // Adding kind 4 in position mode gives a segment with speed mode off, after which the mode
    // buttons lock.
    load.LBxMotion->setCurrentRow(4);
    QTest::mouseClick(load.CmdSelect, Qt::LeftButton);
    auto* segment = dynamic_cast<TMotionComponent*>(List("idMotionListRota").MemberAt(0));
    ASSERT_NE(segment, nullptr);
    EXPECT_FALSE(segment->SpeedMode());
    EXPECT_FALSE(load.RBtnSpeed->isEnabled()) << "the choice is fixed once a segment exists";
    load.CmdCancelClick();
}

// A profile typed into the editor and confirmed gives the arrays the model
// computes for the same entries.
TEST_F(InputDialogTest, AProfileConfirmedWithOkGivesTheModelsLoadArrays)
{
    // Each entry names the segment kind, the segment line and the text typed there; a change of
    // kind appends a new segment before the text is typed.
    struct Entry {
        int kind;
        int position;
        const char* text;
    };
    // Constant run, then a trapezoid in thirds; inertia typed on the first only,
    // so the second follows it.
    const Entry entries[] = {
        {0, 0, "30"}, {0, 5, "0.5"}, {0, 9, "0.2"}, {0, 10, "0.001"},
        {4, 1, "0"},  {4, 2, "80"},  {4, 5, "0.3"}, {4, 8, "0.05"},
    };
    LoadRota().SetBool(TLoadComponent::posOpMode, true);
    TDlgLoadRotaInput load;
    Open(load);
    QTest::mouseClick(load.CmdDetail, Qt::LeftButton);
    // Starts at -1 so the first entry always appends a segment.
    int kind = -1;
    for (const Entry& e : entries) {
        if (e.kind != kind) {
            kind = e.kind;
            load.LBxMotion->setCurrentRow(kind);
            QTest::mouseClick(load.CmdSelect, Qt::LeftButton);
        }
        QLineEdit* edit = load.MotionLines[e.position].Edit;
        // Only a shown, writable line can take the value; a hidden or read-only one would leave
        // the field unset and the arrays would differ for another reason.
        ASSERT_TRUE(edit->isVisible() && !edit->isReadOnly()) << e.position;
        TypeAndEnter(edit, QString::fromLatin1(e.text));
    }
    QTest::mouseClick(load.CmdOK, Qt::LeftButton);
    // The key streamed is that of the first message, the one that kept the window open.
    ASSERT_FALSE(load.isVisible()) << (services->messages.empty() ? "" : services->messages.front().key);
    EXPECT_EQ(load.result(), TBasisDialog::kResultOK);

    // The same profile built in the model alone.
    TKDVContainer motions("idMotionListRota");
    TLoadRotaComponent model;
    model.SetBool(TLoadComponent::posOpMode, true);
    // The model reads its segments from the standalone container declared above, which carries the
    // document list's id and, declared first, is destroyed after the model.
    model.SetMotionList(&motions);
    kind = -1;
    TMotionComponent* segment = nullptr;
    for (const Entry& e : entries) {
        if (e.kind != kind) {
            kind = e.kind;
            // The dialog's own factory gives the same segment classes the dialog appended; each
            // new segment is linked behind the last one and put in speed mode before it joins the
            // list.
            std::unique_ptr<TMotionComponent> made = load.CreateSegment(kind);
            made->SetPredecessor(motions.LastMember());
            made->SetSpeedMode(true);
            segment = made.get();
            motions.AddMember(std::move(made));
        }
        ASSERT_TRUE(segment->SetFieldText(e.position, e.text));
        // After each entry every segment is recalculated in list order, so the trapezoid picks up
        // the inertia typed only on the constant segment.
        for (int i = 0; i < motions.MemberCount(); ++i)
            dynamic_cast<TMotionComponent*>(motions.MemberAt(i))->Recalculate();
    }
    ASSERT_TRUE(model.CalcLoad());

    // All six arrays compared value by value with exact equality: the same entries must give bit
    // for bit the same phases through the dialog as through the model.
    for (int k = 0; k < 6; ++k) {
        const TDoubleArray& shown = LoadRota().Array(k);
        const TDoubleArray& expected = model.Array(k);
        ASSERT_EQ(shown.Count(), expected.Count()) << "array " << k;
        for (int i = 0; i < expected.Count(); ++i)
            EXPECT_EQ(shown.GetItem(i), expected.GetItem(i)) << "array " << k << " phase " << i;
    }
    EXPECT_EQ(LoadRota().RmsLoad(), model.RmsLoad());
    EXPECT_EQ(LoadRota().PeakLoad(), model.PeakLoad());
    EXPECT_EQ(LoadRota().Array(0).Count(), 4) << "one constant phase and three thirds";
}

// Cancel leaves the load as the dialog found it, whatever was changed on the way:
// the window's results were computed from it, and the next evaluation or a saved
// project would otherwise pick up what the user threw away.
TEST_F(InputDialogTest, CancelPutsBackTheOperatingModeTheProfileAndWhatTheEditorComputed)
{
    struct Case {
        const char* what;
        bool withProfile;
        std::function<void(TDlgLoadRotaInput&)> change;
    };
    const Case cases[] = {
        {"continuous operation chosen", false,
         [](TDlgLoadRotaInput& d) { QTest::mouseClick(d.CmdCont, Qt::LeftButton); }},
        {"a segment appended", true,
         [](TDlgLoadRotaInput& d) {
             d.LBxMotion->setCurrentRow(0);
             QTest::mouseClick(d.CmdSelect, Qt::LeftButton);
         }},
        {"every segment removed", true,
         [](TDlgLoadRotaInput& d) { QTest::mouseClick(d.CmdDeSelectAll, Qt::LeftButton); }},
        {"a segment's value typed", true,
         [](TDlgLoadRotaInput& d) { TypeAndEnter(d.MotionLines[5].Edit, QStringLiteral("1.5")); }},
    };
    // Everything of the load an evaluation reads, as text.
    auto state = [this] {
        TLoadRotaComponent& load = LoadRota();
        std::string text = load.GetBool(TLoadComponent::posOpMode) ? "cyclic" : "continuous";
        for (int i = 0; i < 4; ++i)
            text += " " + load.GetFieldText(i);
        for (int k = 0; k < 6; ++k)
            for (int i = 0; i < load.Array(k).Count(); ++i)
                text += " a" + std::to_string(k) + "=" + std::to_string(load.Array(k).GetItem(i));
        TKDVContainer& motions = List("idMotionListRota");
        for (int m = 0; m < motions.MemberCount(); ++m) {
            auto* segment = dynamic_cast<TKDVComponent*>(motions.MemberAt(m));
            text += std::string(" | ") + segment->ClassName();
            for (int i = 0; i < segment->FieldCount(); ++i)
                text += " " + segment->GetFieldText(i);
            // A segment not linked to the member before it is marked in the text, so a Cancel that
            // restored values but not links would still show as a difference.
            text += segment->Predecessor() == (m > 0 ? motions.MemberAt(m - 1) : nullptr) ? "" : " (badly linked)";
        }
        return text;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh document per case, so each starts from the same untouched load.
        docu = std::make_unique<TKDVDocu>(1, modeSelection);
        LoadRota().SetBool(TLoadComponent::posOpMode, true);
        if (c.withProfile) {
            auto segment = std::make_unique<TConstantRotation>();
            ASSERT_TRUE(segment->SetFieldText(0, "30"));
            ASSERT_TRUE(segment->SetFieldText(5, "0.5"));
            segment->Recalculate();
            List("idMotionListRota").AddMember(std::move(segment));
            // The arrays are computed from the single segment, so they are part of the state
            // recorded before the change.
            ASSERT_TRUE(LoadRota().CalcLoad());
        }
        const std::string before = state();

        TDlgLoadRotaInput load;
        Open(load);
        if (c.withProfile) {
            ASSERT_TRUE(load.LBxMotion->isVisible()) << "a load with a profile opens in the editor";
        }
        c.change(load);
        // Without this check, the final equality could hold only because the change never reached
        // the model.
        ASSERT_NE(state(), before) << "the change reached the model";
        QTest::mouseClick(load.CmdCancel, Qt::LeftButton);
        EXPECT_FALSE(load.isVisible());
        EXPECT_EQ(state(), before);
    }
}

TEST_F(InputDialogTest, DirectValuesThatCannotBeComputedKeepTheDialogOpen)
{
    LoadRota().SetBool(TLoadComponent::posOpMode, true);
    TDlgLoadRotaInput load;
    Open(load);
    // A negative value in the fourth load line; OK must refuse it and keep the window open, with
    // msg2 naming the peak time field by its caption.
    TypeAndEnter(load.LoadLines[3].Edit, QStringLiteral("-1"));
    QTest::mouseClick(load.CmdOK, Qt::LeftButton);
    EXPECT_TRUE(load.isVisible());
    ASSERT_FALSE(services->messages.empty());
    EXPECT_EQ(services->messages.back().key, "msg2");
    EXPECT_EQ(services->messages.back().detail, LoadRota().GetFieldCaption(TLoadComponent::posPeakTime));
    load.CmdCancelClick();
}

// ---------------------------------------------------------------- mass calculator

TEST_F(InputDialogTest, AShapeInsertedWhileTheSecondOfFourIsCurrentBecomesSecond)
{
    ShowCalculator();
    for (int kind : {0, 3, 4, 7}) {  // cylinder, cuboid, sphere, cone
        calculator->LBxShape->setCurrentRow(kind);
        QTest::mouseClick(calculator->CmdSelect, Qt::LeftButton);
    }
    TKDVContainer& shapes = *calculator->Shapes();
    ASSERT_EQ(shapes.MemberCount(), 4);
    // Clicking the second picture makes the cuboid current.
    QTest::mouseClick(calculator->ImgShape[1], Qt::LeftButton);
    ASSERT_EQ(calculator->Current(), 1);

    calculator->LBxShape->setCurrentRow(6);  // torus
    // The torus goes in at the current position, pushing the cuboid and the rest one place on; the
    // current index stays 1, now the torus.
    QTest::mouseClick(calculator->CmdSelect, Qt::LeftButton);
    ASSERT_EQ(shapes.MemberCount(), 5);
    EXPECT_EQ(calculator->Current(), 1);
    const char* order[] = {"TCylinder", "TTorus", "TCuboid", "TSphere", "TCone"};
    for (int i = 0; i < 5; ++i)
        EXPECT_STREQ(shapes.MemberAt(i)->ClassName(), order[i]) << i;

    // Removing the current shape leaves nothing pointing at it.
    QTest::mouseClick(calculator->ImgShape[2], Qt::LeftButton);
    // The cuboid, moved to index 2 by the insertion, is made current and kept by address before it
    // is removed.
    const TAbstractComponent* removed = shapes.MemberAt(2);
    QTest::mouseClick(calculator->CmdDeSelect, Qt::LeftButton);
    ASSERT_EQ(shapes.MemberCount(), 4);
    for (int i = 0; i < shapes.MemberCount(); ++i)
        EXPECT_NE(shapes.MemberAt(i)->Predecessor(), removed) << i;
    TypeAndEnter(calculator->ShapeLines[2].Edit, QStringLiteral("0.1"));  // recalculates without the removed one
    calculator->CmdCancelClick();
}

TEST_F(InputDialogTest, CuttingAShapeAwayLowersBothTotals)
{
    ShowCalculator();
    // Two shapes of the default kind; the second, added last, is the current one the radio button
    // acts on.
    QTest::mouseClick(calculator->CmdSelect, Qt::LeftButton);
    QTest::mouseClick(calculator->CmdSelect, Qt::LeftButton);
    TKDVComponent& totals = *calculator->Component();
    const double J = totals.GetNumber(0);
    const double m = totals.GetNumber(1);
    ASSERT_GT(J, 0.0);
    ASSERT_GT(m, 0.0);

    QTest::mouseClick(calculator->RBtnSub, Qt::LeftButton, {}, QPoint(5, 10));
    auto* cut = dynamic_cast<TShapeComponent*>(calculator->Shapes()->MemberAt(1));
    ASSERT_FALSE(cut->IsAdded());
    EXPECT_LT(totals.GetNumber(0), J);
    EXPECT_LT(totals.GetNumber(1), m);
    EXPECT_DOUBLE_EQ(totals.GetNumber(0), J - 2 * cut->Inertia());
    EXPECT_DOUBLE_EQ(totals.GetNumber(1), m - 2 * cut->Mass());
    calculator->CmdCancelClick();
}

TEST_F(InputDialogTest, NegativeShapeEntriesAndTotalsAreRefused)
{
    ShowCalculator();
    QTest::mouseClick(calculator->CmdSelect, Qt::LeftButton);
    // A negative dimension is refused as soon as it is entered: exactly one msg10, and focus stays
    // on the line.
    TypeAndEnter(calculator->ShapeLines[2].Edit, QStringLiteral("-0.1"));
    ASSERT_EQ(services->messages.size(), 1u);
    EXPECT_EQ(services->messages[0].key, "msg10");
    EXPECT_EQ(QApplication::focusWidget(), calculator->ShapeLines[2].Edit);

    // A hollow cylinder bored wider than it is has a negative inertia: OK refuses it.
    services->messages.clear();
    TypeAndEnter(calculator->ShapeLines[2].Edit, QStringLiteral("0.1"));
    // The cylinder is replaced by the kind in row 1, whose inner line is then set far past any
    // outer size.
    QTest::mouseClick(calculator->CmdDeSelectAll, Qt::LeftButton);
    calculator->LBxShape->setCurrentRow(1);
    QTest::mouseClick(calculator->CmdSelect, Qt::LeftButton);
    TypeAndEnter(calculator->ShapeLines[4].Edit, QStringLiteral("10000"));  // inner diameter, in any unit past the outer one
    QTest::mouseClick(calculator->CmdOK, Qt::LeftButton);
    EXPECT_TRUE(calculator->isVisible());
    ASSERT_FALSE(services->messages.empty());
    EXPECT_EQ(services->messages.back().key, "msg10");
    calculator->CmdCancelClick();
}

// ---------------------------------------------------------------- supply dialog

TEST_F(InputDialogTest, SupplyRequiresTheFirstFourValuesPositive)
{
    // Each case zeroes one of the first five supply fields and sets the others to 10; a zero in
    // any of the first four keeps the dialog open with msg2 naming that field, while the fifth may
    // be zero.
    struct Case {
        int position;
        bool refused;
    };
    const Case cases[] = {{0, true}, {1, true}, {2, true}, {3, true}, {4, false}};
    auto* supply = dynamic_cast<TKDVComponent*>(docu->FindComponent("idSupply"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(supply->SetNumber(i, i == c.position ? 0.0 : 10.0));
        // Cleared per case, so the count below holds only this dialog's messages.
        services->messages.clear();
        TDlgSupplyInput dialog;
        Open(dialog);
        QTest::mouseClick(dialog.CmdOK, Qt::LeftButton);
        EXPECT_EQ(dialog.isVisible(), c.refused);
        if (c.refused) {
            ASSERT_EQ(services->messages.size(), 1u);
            EXPECT_EQ(services->messages[0].key, "msg2");
            EXPECT_EQ(services->messages[0].detail, supply->GetFieldCaption(c.position));
            // A refused dialog is still open and is closed here; an accepted one has already
            // hidden itself.
            dialog.CmdCancelClick();
        }
    }
}

}  // namespace
}  // namespace kdv
