#include "ui/DlgDrive.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShowEvent>

#include "app/AppServices.h"
#include "input/TypDrive.h"
#include "input/TypDriveRota.h"
#include "input/TypDriveTrans.h"
#include "input/TypMassCalc.h"
#include "model/KDVDocu.h"
#include "ui/DlgMassCalc.h"

namespace kdv {

namespace {

// Both tables are indexed by kind in the same order as CreateElement's switch; KindOf finds a kind
// by matching an element's class name against kClassNames.
const char* const kPictureNames[TDlgDriveInput::kKindCount] = {"gear",    "belt",  "eccentric", "conveyor",
                                                               "spindle", "crane", "rack"};
const char* const kClassNames[TDlgDriveInput::kKindCount] = {
    "TGearDrive", "TBeltDrive", "TEccentricDrive", "TConveyorDrive", "TSpindleDrive", "TCraneDrive", "TRackDrive"};

// The calculator buttons stand beside lines 3, 4 and 5: the J1 list, the J2 list
// and the mass list of the element's slot, and the total each one takes over.
struct TCalcCall {
    const char* ListPrefix;
    bool TakesInertia;
};
const TCalcCall kCalcCalls[3] = {{"idShapeListDriveJ1", true}, {"idShapeListDriveJ2", true}, {"idShapeListDriveM", false}};

}  // namespace

TDlgDriveInput::TDlgDriveInput(QWidget* parent)
    : TBasisDialog(parent)
{
    setObjectName(QStringLiteral("TDlgDriveInput"));
    FBandWidth = 305;
    CmdHelp->show();

    LBxDrive = new QListWidget(this);
    LBxDrive->setObjectName(QStringLiteral("LBxDrive"));
    LBxDrive->setGeometry(10, 40, 190, 140);
    LBxDrive->setIconSize(QSize(22, 22));
    // The templates are never put into the chain; they only supply the list captions and IsRotary.
    for (int k = 0; k < kKindCount; ++k)
        FTemplates.push_back(CreateElement(k));
    connect(LBxDrive, &QListWidget::itemClicked, this, &TDlgDriveInput::LBxDriveClick);
    // Reacting to row changes as well as clicks keeps the select button right when the selection
    // moves by keyboard.
    connect(LBxDrive, &QListWidget::currentRowChanged, this, &TDlgDriveInput::LBxDriveClick);
    connect(LBxDrive, &QListWidget::itemDoubleClicked, this, [this] {
        if (CmdSelect->isEnabled())
            CmdSelectClick();
    });

    auto makeButton = [this](const char* name, const char* text, int y) {
        auto* button = new QPushButton(QString::fromLatin1(text), this);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(205, y, 32, 25);
        // With autoDefault off, these buttons never become the default button when they have the
        // focus.
        button->setAutoDefault(false);
        return button;
    };
    CmdSelect = makeButton("CmdSelect", ">", 50);
    CmdDeSelect = makeButton("CmdDeSelect", "<", 85);
    CmdDeSelectAll = makeButton("CmdDeSelectAll", "<<", 120);
    connect(CmdSelect, &QPushButton::clicked, this, &TDlgDriveInput::CmdSelectClick);
    connect(CmdDeSelect, &QPushButton::clicked, this, &TDlgDriveInput::CmdDeSelectClick);
    connect(CmdDeSelectAll, &QPushButton::clicked, this, &TDlgDriveInput::CmdDeSelectAllClick);

    // The chain row: the load on the left, then the three slots from the load on.
    PnlDriveCombi = new QWidget(this);
    PnlDriveCombi->setObjectName(QStringLiteral("PnlDriveCombi"));
    PnlDriveCombi->setGeometry(243, 40, 207, 135);
    ImgDrive0 = new QLabel(PnlDriveCombi);
    ImgDrive0->setObjectName(QStringLiteral("ImgDrive0"));
    ImgDrive0->setGeometry(0, 35, 45, 65);
    ImgDrive0->setPixmap(RenderPicture(QStringLiteral("drives/load.svg"), ImgDrive0->size()));
    for (int s = 0; s < kSlotCount; ++s) {
        PnlDrive[s] = new QWidget(PnlDriveCombi);
        PnlDrive[s]->setObjectName(QStringLiteral("PnlDrive%1").arg(s + 1));
        // The slots are 52 pixels wide at a 54-pixel pitch, starting at x 47, 101 and 155.
        PnlDrive[s]->setGeometry(47 + 54 * s, 35, 52, 65);
        ImgDrive[s] = new TClickPicture(PnlDrive[s]);
        ImgDrive[s]->setObjectName(QStringLiteral("ImgDrive%1").arg(s + 1));
        ImgDrive[s]->setGeometry(0, 0, 52, 65);
        connect(ImgDrive[s], &TClickPicture::clicked, this, [this, s] { ImgClick(s); });
    }

    // The technical drawings, one place for all fourteen (at most one is shown).
    PnlTechDraw = new QWidget(this);
    PnlTechDraw->setObjectName(QStringLiteral("PnlTechDraw"));
    // The drawing area starts at x 600 - 305 + 8 = 303 and is 305 - 110 - 16 = 179 pixels wide.
    PnlTechDraw->setGeometry(kClientWidth - FBandWidth + 8, 40, FBandWidth - kPanelWidth - 16, 330);
    for (int k = 0; k < kKindCount; ++k) {
        ImgDrawCont[k] = new QLabel(PnlTechDraw);
        ImgDrawCont[k]->setObjectName(QStringLiteral("ImgDrawCont%1").arg(k));
        ImgDrawDyna[k] = new QLabel(PnlTechDraw);
        ImgDrawDyna[k]->setObjectName(QStringLiteral("ImgDrawDyna%1").arg(k));
        for (QLabel* drawing : {ImgDrawCont[k], ImgDrawDyna[k]}) {
            drawing->setGeometry(0, 0, PnlTechDraw->width(), PnlTechDraw->height());
            drawing->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            drawing->hide();
        }
    }

    for (int k = 0; k < kLineCount; ++k) {
        Lines[k] = MakeEditLine(this, k);
        // Captions as long as "Trägheitsmoment J1 (antreibende Seite)" fit, and units
        // as wide as "g·cm²".
        Lines[k].Place(190 + 30 * k, 10, 290, 305, 85, 393, 75);
        Lines[k].Edit->installEventFilter(this);
        QComboBox* combo = Lines[k].Combo;
        connect(combo, &QComboBox::activated, this, [this, k](int index) { CmbLineSelect(k, index); });
    }
    CmdCalcJ1 = makeButton("CmdCalcJ1", "...", 0);
    CmdCalcJ2 = makeButton("CmdCalcJ2", "...", 0);
    CmdCalcM = makeButton("CmdCalcM", "...", 0);
    FCalcButtons[0] = CmdCalcJ1;
    FCalcButtons[1] = CmdCalcJ2;
    FCalcButtons[2] = CmdCalcM;
    for (int b = 0; b < 3; ++b) {
        FCalcButtons[b]->setGeometry(472, 190 + 30 * (b + 3), 28, 24);
        FCalcButtons[b]->hide();
        connect(FCalcButtons[b], &QPushButton::clicked, this, [this, b] { CmdCalcClick(b + 3); });
    }

    // The view switches and Cancel do more here than in the base.
    disconnect(CmdDetail, &QPushButton::clicked, nullptr, nullptr);
    disconnect(CmdNormal, &QPushButton::clicked, nullptr, nullptr);
    disconnect(CmdCancel, &QPushButton::clicked, nullptr, nullptr);
    connect(CmdDetail, &QPushButton::clicked, this, &TDlgDriveInput::CmdDetailClick);
    connect(CmdNormal, &QPushButton::clicked, this, &TDlgDriveInput::CmdNormalClick);
    connect(CmdCancel, &QPushButton::clicked, this, &TDlgDriveInput::CmdCancelClick);

    QStringList captions;
    QStringList icons;
    for (int k = 0; k < kKindCount; ++k) {
        captions << QString::fromStdString(FTemplates[static_cast<size_t>(k)]->GetCaption());
        icons << QStringLiteral("drives/%1_icon.svg").arg(PictureName(k));
    }
    FillIconList(LBxDrive, captions, icons);
    LBxDrive->setCurrentRow(0);
    SetDialogClientSize(*this, kClientWidth, kNormalClient);
}

TDlgDriveInput::~TDlgDriveInput() = default;

std::unique_ptr<TBasisDrive> TDlgDriveInput::CreateElement(int kind)
{
    switch (kind) {
    case 0: return std::make_unique<TGearDrive>();
    case 1: return std::make_unique<TBeltDrive>();
    case 2: return std::make_unique<TEccentricDrive>();
    case 3: return std::make_unique<TConveyorDrive>();
    case 4: return std::make_unique<TSpindleDrive>();
    case 5: return std::make_unique<TCraneDrive>();
    case 6: return std::make_unique<TRackDrive>();
    // Any other kind gives null.
    default: return nullptr;
    }
}

int TDlgDriveInput::KindOf(const TAbstractComponent* element)
{
    if (!element)
        return -1;
    for (int k = 0; k < kKindCount; ++k)
        if (std::string(element->ClassName()) == kClassNames[k])
            return k;
    return -1;
}

QString TDlgDriveInput::PictureName(int kind)
{
    // Kinds out of range give an empty name.
    return kind >= 0 && kind < kKindCount ? QString::fromLatin1(kPictureNames[kind]) : QString();
}

int TDlgDriveInput::ChainCount() const
{
    return FChain ? FChain->MemberCount() : 0;
}

TBasisDrive* TDlgDriveInput::Element(int i) const
{
    return FChain ? dynamic_cast<TBasisDrive*>(FChain->MemberAt(i)) : nullptr;
}

void TDlgDriveInput::UpdateView()
{
    TKDVDocu* docu = Docu();
    // The dialog edits the document's own list, not a copy of it.
    FChain = docu ? &docu->DriveList() : nullptr;
    FComponent = docu ? dynamic_cast<TKDVComponent*>(docu->FindComponent("idDrive")) : nullptr;
}

void TDlgDriveInput::ShowCaptions()
{
    TBasisDialog::ShowCaptions();
    if (FComponent)
        LblTitel->setText(QString::fromStdString(FComponent->GetCaption()));
    // The captions follow the language, which may have changed since creation.
    for (int k = 0; k < kKindCount && k < LBxDrive->count(); ++k)
        LBxDrive->item(k)->setText(QString::fromStdString(FTemplates[static_cast<size_t>(k)]->GetCaption()));
    FBandWidth = 305;
    // The detail view makes the client area taller.
    SetDialogClientSize(*this, kClientWidth, FDetailView ? kDetailClient : kNormalClient);
    update();
}

void TDlgDriveInput::showEvent(QShowEvent* event)
{
    // The base runs UpdateView first, so FChain and FComponent are current before the backup is
    // taken.
    TBasisDialog::showEvent(event);
    if (event->spontaneous())
        return;
    FCurrent = 0;
    ShowElement();
    // Copies of the chain as it is now, for Cancel.
    FChainBackup.clear();
    TBasisDrive* previous = nullptr;
    for (int i = 0; i < ChainCount(); ++i) {
        if (TBasisDrive* element = Element(i)) {
            std::unique_ptr<TBasisDrive> copy = element->CreateCopy();
            // Each copy is linked to the previous copy, not to the live element, so the backup
            // forms a chain of its own.
            copy->SetPredecessor(previous);
            previous = copy.get();
            FChainBackup.push_back(std::move(copy));
        }
    }
    // CmdCalcClick compares against this count to recognise slots filled after the show.
    FCountAtShow = ChainCount();
    UpdateSelectButton();
}

void TDlgDriveInput::ShowElement()
{
    // Refilling and hiding the edits moves the focus; that is no entry to store.
    const QScopedValueRollback<bool> quiet(FStoring, true);
    for (int s = 0; s < kSlotCount; ++s) {
        const int kind = KindOf(Element(s));
        // An empty slot shows the empty picture, and the current slot shows its kind's "_sel"
        // picture; for example, a belt in the current slot shows "drives/belt_sel.svg".
        if (kind < 0)
            ImgDrive[s]->ShowPicture(QStringLiteral("empty.svg"));
        else if (s == FCurrent)
            ImgDrive[s]->ShowPicture(QStringLiteral("drives/%1_sel.svg").arg(PictureName(kind)));
        else
            ImgDrive[s]->ShowPicture(QStringLiteral("drives/%1.svg").arg(PictureName(kind)));
    }
    // Everything is hidden first; only the current element's lines and drawing are shown again
    // below.
    for (const TEditLine& line : Lines)
        line.SetVisible(false);
    for (QPushButton* button : FCalcButtons)
        button->hide();
    for (int k = 0; k < kKindCount; ++k) {
        ImgDrawCont[k]->hide();
        ImgDrawDyna[k]->hide();
    }
    TBasisDrive* element = Element(FCurrent);
    // With no element in the current slot, for instance after the last one was removed, all lines
    // and drawings stay hidden.
    if (!element)
        return;
    for (int k = 0; k < kLineCount; ++k) {
        const TEditLine& line = Lines[k];
        const bool shown = (k < 3 || FDetailView) && element->GetFieldCaption(k) != "NIL" &&
                           element->FieldAt(k)->ID() != "NIL";
        ShowFieldInLine(line, *element, k, false);
        line.SetVisible(shown);
        // Each calculator button appears exactly when its line does.
        if (k >= 3)
            FCalcButtons[k - 3]->setVisible(shown);
    }
    const int kind = KindOf(element);
    QLabel* drawing = FDetailView ? ImgDrawDyna[kind] : ImgDrawCont[kind];
    // For example, a conveyor in the detail view shows "drives/conveyor_drawdetail.svg".
    const QString file = QStringLiteral("drives/%1_%2.svg").arg(PictureName(kind), FDetailView ? "drawdetail" : "draw");
    drawing->setPixmap(RenderPicture(file, drawing->size()));
    drawing->show();
    if (Lines[0].Edit->isVisibleTo(this))
        Lines[0].Edit->setFocus();
}

bool TDlgDriveInput::SelectedKindRotates() const
{
    const int row = LBxDrive->currentRow();
    return row >= 0 && row < kKindCount && FTemplates[static_cast<size_t>(row)]->IsRotary();
}

void TDlgDriveInput::UpdateSelectButton()
{
    // With elements in the chain, only a rotary kind may be appended. With an empty chain and no
    // document, or a load not yet entered, any kind may start it. Otherwise the first element must
    // keep the rotary or linear nature of the first element the chain had when shown.
    bool enabled = false;
    if (ChainCount() > 0)
        enabled = SelectedKindRotates();  // a linear element can only stand first
    else if (!Docu() || !Docu()->IsLoadDone())
        enabled = true;
    else if (FChainBackup.empty())
        enabled = SelectedKindRotates();  // the load was entered as a rotary one
    else
        enabled = SelectedKindRotates() == FChainBackup.front()->IsRotary();
    CmdSelect->setEnabled(enabled);
}

void TDlgDriveInput::LBxDriveClick()
{
    UpdateSelectButton();
}

void TDlgDriveInput::CmdSelectClick()
{
    const int row = LBxDrive->currentRow();
    // Selecting does nothing once the chain holds kMaxDriveElements.
    if (!FChain || ChainCount() >= kMaxDriveElements || row < 0 || row >= kKindCount)
        return;
    TBasisDrive* added = AppendDrive(*FChain, CreateElement(row));
    // When AppendDrive refuses the element, the current slot and the display stay as they were.
    if (!added)
        return;
    FCurrent = ChainCount() - 1;
    // After a linear element nothing more may follow, whatever kind is selected.
    CmdSelect->setEnabled(added->IsRotary());
    ShowElement();
}

void TDlgDriveInput::CmdDeSelectClick()
{
    if (!FChain || ChainCount() == 0)
        return;
    FChain->DeleteLast();
    // The new last element becomes current; an emptied chain makes it -1, and ShowElement then
    // shows no element.
    FCurrent = ChainCount() - 1;
    ShowElement();
    // An empty chain needs the full first-element rule again; otherwise only rotary kinds may be
    // appended.
    if (ChainCount() == 0)
        UpdateSelectButton();
    else
        CmdSelect->setEnabled(SelectedKindRotates());
}

void TDlgDriveInput::CmdDeSelectAllClick()
{
    // Each call removes one element and refreshes the display.
    while (ChainCount() > 0)
        CmdDeSelectClick();
}

void TDlgDriveInput::ImgClick(int slot)
{
    // The open entry is stored first, because ShowElement hides the edits under FStoring and would
    // drop it.
    StoreFocusedLine();
    // Clicking an empty slot keeps the current element.
    if (!Element(slot))
        return;
    FCurrent = slot;
    ShowElement();
}

void TDlgDriveInput::StoreFocusedLine()
{
    if (const int k = FocusedLine(Lines, kLineCount); k >= 0)
        EdtLineExit(k);
}

void TDlgDriveInput::EdtLineExit(int line)
{
    TBasisDrive* element = Element(FCurrent);
    QLineEdit* edit = Lines[line].Edit;
    // Nothing is stored while FStoring is set, without a current element, or from a hidden edit.
    if (FStoring || !element || !edit->isVisibleTo(this))
        return;
    if (element->SetFieldText(line, edit->text().toStdString()))
        return;
    // FStoring covers the message box and the refocus, so the focus leaving for the box and coming
    // back neither stores the text again nor repeats the message.
    FStoring = true;
    Services().ShowMessage(MessageKind::Error, "msg8", element->GetFieldCaption(line));
    edit->setFocus();
    FStoring = false;
}

void TDlgDriveInput::EdtLineKeyPress(int line)
{
    if (const int next = NextEntryLine(Lines, kLineCount, line, *this); next >= 0)
        Lines[next].Edit->setFocus(Qt::TabFocusReason);
    else
        CmdOK->setFocus(Qt::TabFocusReason);
}

void TDlgDriveInput::CmbLineSelect(int line, int index)
{
    if (TBasisDrive* element = Element(FCurrent))
        ChooseLineUnit(Lines[line], *element, line, index);
}

bool TDlgDriveInput::eventFilter(QObject* watched, QEvent* event)
{
    const TLineEvent e = LineEventOf(Lines, kLineCount, watched, event, *this);
    if (e.kind == TLineEvent::Enter) {
        EdtLineKeyPress(e.line);
        return true;
    }
    if (e.kind == TLineEvent::Leaving)
        EdtLineExit(e.line);
    return TBasisDialog::eventFilter(watched, event);
}

void TDlgDriveInput::CmdCalcClick(int line)
{
    TBasisDrive* element = Element(FCurrent);
    TDlgMassCalculator* calculator = TDlgMassCalculator::Shared();
    if (!element || !calculator || line < 3 || line > 5)
        return;
    // A slot filled since the dialog was shown holds a new element: the shapes
    // stored for that slot belonged to the element that was removed.
    const bool clear = ChainCount() != FCountAtShow && FCurrent >= FCountAtShow;
    if (clear)
        FCountAtShow = ChainCount();
    const TCalcCall& call = kCalcCalls[line - 3];
    const std::string list = call.ListPrefix + std::to_string(FCurrent);
    // Any result other than OK leaves the line's value unchanged.
    if (calculator->Calculate(list, clear, Docu()) != kResultOK)
        return;
    const double total = call.TakesInertia ? calculator->TotalInertia() : calculator->TotalMass();
    // The total is stored through the element's setter, and ShowElement then shows it in the
    // line's unit.
    element->SetNumber(line, total);
    ShowElement();
    Lines[line].Edit->setFocus();
    Lines[line].Edit->setCursorPosition(0);
}

void TDlgDriveInput::CmdDetailClick()
{
    // The base sets the view flag and stores it in the component; the element's lines are then
    // shown again for the new view.
    TBasisDialog::CmdDetailClick();
    ShowElement();
}

void TDlgDriveInput::CmdNormalClick()
{
    TBasisDialog::CmdNormalClick();
    ShowElement();
}

bool TDlgDriveInput::AcceptValues()
{
    // The drive component's own lines are checked first, then each element in chain order.
    if (!TBasisDialog::AcceptValues())
        return false;
    // The first element that refuses one of its values is shown, with the focus on
    // that value.
    for (int i = 0; i < ChainCount(); ++i) {
        TBasisDrive* element = Element(i);
        const auto problem = element ? element->CheckEntries() : std::nullopt;
        if (!problem)
            continue;
        FCurrent = i;
        ShowElement();
        // FStoring keeps the focus changes around the message from storing the shown element's
        // lines.
        FStoring = true;
        Services().ShowMessage(MessageKind::Error, problem->messageKey, problem->detail);
        FStoring = false;
        // The problem's position is used as the index of the line to focus.
        Lines[problem->position].Edit->setFocus();
        return false;
    }
    return true;
}

void TDlgDriveInput::CmdCancelClick()
{
    // The drive component's numbers and check states go back first, then the chain is rebuilt.
    RestoreState();
    if (FChain) {
        // The chain exactly as it was shown: fresh copies of the backup, so the
        // backup stays for the rule that keeps the load's kind.
        FChain->DeleteAll();
        for (const auto& saved : FChainBackup)
            FChain->AddMember(saved->CreateCopy());
        RelinkDriveList(*FChain);
    }
    done(kResultCancel);
}

void TDlgDriveInput::reject()
{
    // Unlike the base, Escape and the close box always cancel here, with the full chain restore,
    // whether or not Cancel is shown.
    CmdCancelClick();
}

}  // namespace kdv
