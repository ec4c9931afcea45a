/*
 * Builds a load dialog with a normal view of four load lines and a detailed profile editor. The
 * editor has a list of seven segment kinds, a row of six picture slots and eleven motion lines for
 * the current segment. UpdateView finds the load and the motion list in the document by their
 * identifiers, ShowCaptions picks the view and sizes the dialog, and showEvent makes segment 0
 * current and fills the values. Each append, removal or slot change goes through the motion
 * container and redraws the row, which recalculates every segment from the first. Motion entries
 * are stored when focus leaves a line or Enter is pressed, and FStoring keeps programmatic refills
 * from being stored back. SaveState keeps the load's fields and the profile as serialized strings,
 * and RestoreState writes them back.
 */
#include "ui/DlgLoad.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QShowEvent>

#include "app/AppServices.h"
#include "input/TypLoad.h"
#include "input/TypMotionRota.h"
#include "input/TypMotionTrans.h"
#include "model/Archive.h"
#include "model/KDVDocu.h"
#include "model/TypComposite.h"
#include "ui/DlgMassCalc.h"

namespace kdv {

namespace {

// Picture name of each kind index, in the order CreateSegment numbers the kinds. It is used both
// for the list icons and for the slot pictures, so the two orders must stay the same.
const char* const kPictureNames[TDlgLoadInput::kKindCount] = {"const", "accl", "reta", "trap",
                                                              "trap3", "tri",  "onoff"};

// The parameterless constructor uses these identifiers, so a default-built dialog edits the rotary
// load and takes a total inertia into "JL".
const TLoadDialogIds kRotaryIds = {"idLoadRota", "idMotionListRota", "idShapeListLoadRota", "JL", true};

// Kinds that can be appended in position mode: those whose end position can give
// the plateau speed (constant, trapezoid, trapezoid in thirds, triangle).
bool OfferedInPositionMode(int kind)
{
    // The current row is -1 when no kind is selected, which gives false here, so in position mode
    // CmdSelect stays disabled until a permitted kind is chosen.
    return kind == 0 || kind == 3 || kind == 4 || kind == 5;
}

// Design places of the two views.
constexpr int kLineY0 = 40;
constexpr int kLineStep = 30;
constexpr int kNormalEditX = 320;
constexpr int kNormalComboX = 400;
// ShowCaptions moves the load edits and combos to these columns when the wider detailed view is
// shown.
constexpr int kDetailEditX = 700;
constexpr int kDetailComboX = 780;
// Motion line p sits at y = 295 + 32·p, so the last line (p = 10) sits at 615. CmdCalcJM is placed
// on that same row.
constexpr int kMotionY0 = 295;
constexpr int kMotionStep = 32;

}  // namespace

// Delegates with the rotary identifiers.
TDlgLoadInput::TDlgLoadInput(QWidget* parent)
    : TDlgLoadInput(kRotaryIds, parent)
{
}

TDlgLoadInput::TDlgLoadInput(const TLoadDialogIds& ids, QWidget* parent)
    : TBasisDialog(parent)
    , FIds(ids)
{
    // Build needs FIds to be set already, because it creates the kind templates through
    // CreateSegment, which picks the rotary or linear family from FIds.Rotary.
    Build();
}

TDlgLoadInput::~TDlgLoadInput() = default;

void TDlgLoadInput::Build()
{
    setObjectName(QStringLiteral("TDlgLoadInput"));
    CmdHelp->show();
    for (int i = 0; i < kLoadLineCount; ++i) {
        // Load lines get indices 0 to 3. Motion lines get p + kLoadLineCount, which is 4 to 14.
        LoadLines[i] = MakeEditLine(this, i);
        LoadLines[i].Place(kLineY0 + kLineStep * i, 10, 300, kNormalEditX, 75, kNormalComboX, 88);
        LoadLines[i].SetVisible(true);
        AddLine(LoadLines[i].Label, LoadLines[i].Edit, nullptr, LoadLines[i].Combo);
    }

    CmdCyclic = new QPushButton(QStringLiteral("&Zyklisch"), PnlComand);
    CmdCyclic->setObjectName(QStringLiteral("CmdCyclic"));
    CmdCont = new QPushButton(QStringLiteral("&Dauerbetrieb"), PnlComand);
    CmdCont->setObjectName(QStringLiteral("CmdCont"));
    // Wider than the column's other buttons, for "Dauerbetrieb" and its kin; the
    // right edges line up.
    for (QPushButton* button : {CmdCyclic, CmdCont}) {
        // Both buttons share one place. ShowCaptions shows CmdCyclic only in continuous operation
        // and CmdCont only in the cyclic normal view, so the two are never visible at the same
        // time.
        button->setGeometry(5, 125, 100, 25);
        // Without auto-default, focusing these buttons does not make them take the dialog's Enter
        // key.
        button->setAutoDefault(false);
    }
    connect(CmdCyclic, &QPushButton::clicked, this, &TDlgLoadInput::CmdCyclicClick);
    connect(CmdCont, &QPushButton::clicked, this, &TDlgLoadInput::CmdContClick);

    // The profile editor (detailed view only).
    LblMotionProfile = new QLabel(QStringLiteral("Bewegungsprofil"), this);
    LblMotionProfile->setObjectName(QStringLiteral("LblMotionProfile"));
    LblMotionProfile->setGeometry(10, 170, 300, 22);
    RBtnSpeed = new QRadioButton(QStringLiteral("Geschwindigkeit"), this);
    RBtnSpeed->setObjectName(QStringLiteral("RBtnSpeed"));
    RBtnSpeed->setGeometry(10, 195, 185, 22);
    RBtnSpeed->setChecked(true);
    RBtnPosition = new QRadioButton(QStringLiteral("Position"), this);
    RBtnPosition->setObjectName(QStringLiteral("RBtnPosition"));
    RBtnPosition->setGeometry(240, 195, 185, 22);
    // A change of mode only needs to re-evaluate CmdSelect, because position mode limits which
    // kinds can be appended.
    connect(RBtnSpeed, &QRadioButton::clicked, this, &TDlgLoadInput::LBxMotionClick);
    connect(RBtnPosition, &QRadioButton::clicked, this, &TDlgLoadInput::LBxMotionClick);

    LBxMotion = new QListWidget(this);
    LBxMotion->setObjectName(QStringLiteral("LBxMotion"));
    LBxMotion->setGeometry(10, 225, 185, 240);  // tall enough for every kind, long names wrapped
    LBxMotion->setIconSize(QSize(24, 24));
    connect(LBxMotion, &QListWidget::itemClicked, this, &TDlgLoadInput::LBxMotionClick);
    // The list is connected both to clicks and to row changes, so moving through it with the
    // keyboard also updates CmdSelect.
    connect(LBxMotion, &QListWidget::currentRowChanged, this, &TDlgLoadInput::LBxMotionClick);
    // A double click appends only while CmdSelect is enabled, so it keeps the same position-mode
    // rule as the button.
    connect(LBxMotion, &QListWidget::itemDoubleClicked, this, [this] {
        if (CmdSelect->isEnabled())
            CmdSelectClick();
    });
    auto makeButton = [this](const char* name, const char* text, int y) {
        auto* button = new QPushButton(QString::fromLatin1(text), this);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(201, y, 32, 25);
        button->setAutoDefault(false);
        return button;
    };
    // The three buttons are stacked at x 201, between the kind list and the slot row.
    CmdSelect = makeButton("CmdSelect", ">", 240);
    CmdDeSelect = makeButton("CmdDeSelect", "<", 275);
    CmdDeSelectAll = makeButton("CmdDeSelectAll", "<<", 310);
    connect(CmdSelect, &QPushButton::clicked, this, &TDlgLoadInput::CmdSelectClick);
    connect(CmdDeSelect, &QPushButton::clicked, this, &TDlgLoadInput::CmdDeSelectClick);
    connect(CmdDeSelectAll, &QPushButton::clicked, this, &TDlgLoadInput::CmdDeSelectAllClick);

    PnlLoadCurveTotal = new QWidget(this);
    PnlLoadCurveTotal->setObjectName(QStringLiteral("PnlLoadCurveTotal"));
    // Each slot is 58 wide: a 56-wide picture plus a gap of 2. Slot s starts at x = 58·s, so slot
    // 5 starts at 290.
    PnlLoadCurveTotal->setGeometry(240, 225, 6 * 58, 60);
    for (int s = 0; s < kSlotCount; ++s) {
        PnlLoadMotion[s] = new QWidget(PnlLoadCurveTotal);
        PnlLoadMotion[s]->setObjectName(QStringLiteral("PnlLoadMotion%1").arg(s + 1));
        PnlLoadMotion[s]->setGeometry(58 * s, 0, 56, 60);
        ImgLoadMotion[s] = new TClickPicture(PnlLoadMotion[s]);
        ImgLoadMotion[s]->setObjectName(QStringLiteral("ImgLoadMotion%1").arg(s + 1));
        ImgLoadMotion[s]->setGeometry(0, 0, 56, 60);
        // The slot index is captured by value, so each picture reports its own slot to ImgClick.
        connect(ImgLoadMotion[s], &TClickPicture::clicked, this, [this, s] { ImgClick(s); });
    }

    for (int p = 0; p < kMotionLineCount; ++p) {
        TEditLine& line = MotionLines[p];
        line = MakeEditLine(this, p + kLoadLineCount);
        // Captions as long as "Geschwindigkeit ausgeschaltet" fit.
        line.Place(kMotionY0 + kMotionStep * p, 240, 225, 468, 75, 546, 82);
        // The filter routes Enter and the focus leaving these edits to eventFilter, which stores
        // the entry or moves on to the next line.
        line.Edit->installEventFilter(this);
        // The line index is captured, so a unit choice applies to that field of the current
        // segment.
        connect(line.Combo, &QComboBox::activated, this, [this, p](int index) { CmbMotionUnitSelect(p, index); });
        FMotionLabels.push_back(line.Label);
        FMotionEdits.push_back(line.Edit);
        FMotionCombos.push_back(line.Combo);
    }
    CmdCalcJM = new QPushButton(QStringLiteral("..."), this);
    CmdCalcJM->setObjectName(QStringLiteral("CmdCalcJM"));
    CmdCalcJM->setGeometry(624, kMotionY0 + kMotionStep * (kMotionLineCount - 1), 34, 24);
    CmdCalcJM->setAutoDefault(false);
    // Hidden at first. ShowMotionLines shows it only while the last motion line is visible.
    CmdCalcJM->hide();
    connect(CmdCalcJM, &QPushButton::clicked, this, &TDlgLoadInput::CmdCalcJMClick);

    QStringList captions;
    QStringList icons;
    for (int k = 0; k < kKindCount; ++k) {
        // One template per kind is kept for the life of the dialog, only to supply the list
        // captions. ShowCaptions reads them again so the captions can be refreshed.
        FTemplates.push_back(CreateSegment(k));
        captions << QString::fromStdString(FTemplates.back()->GetCaption());
        icons << QStringLiteral("segments/%1_icon.svg").arg(PictureName(k));
    }
    FillIconList(LBxMotion, captions, icons);
    // Row 0 is the constant kind, which can be appended in both modes.
    LBxMotion->setCurrentRow(0);
    // The dialog starts at the normal size of 600 by 190. ShowCaptions resizes it for the view it
    // picks.
    SetDialogClientSize(*this, kNormalWidth, kNormalClient);
}

std::unique_ptr<TMotionComponent> TDlgLoadInput::CreateSegment(int kind) const
{
    // Both families use the same kind numbering. Only the concrete class differs.
    if (FIds.Rotary) {
        switch (kind) {
        case 0: return std::make_unique<TConstantRotation>();
        case 1: return std::make_unique<TAccelerationRotation>();
        case 2: return std::make_unique<TRetardedRotation>();
        case 3: return std::make_unique<TTrapezoidRotation>();
        case 4: return std::make_unique<TTrapezoid3Rotation>();
        case 5: return std::make_unique<TTriangleRotation>();
        case 6: return std::make_unique<TOnOffMotionRotation>();
        // An out-of-range kind gives null. CmdSelectClick checks the row range before calling, so
        // the segment it creates is never null there.
        default: return nullptr;
        }
    }
    switch (kind) {
    case 0: return std::make_unique<TConstantTranslation>();
    case 1: return std::make_unique<TAccelerationTranslation>();
    case 2: return std::make_unique<TRetardedTranslation>();
    case 3: return std::make_unique<TTrapezoidTranslation>();
    case 4: return std::make_unique<TTrapezoid3Translation>();
    case 5: return std::make_unique<TTriangleTranslation>();
    case 6: return std::make_unique<TOnOffMotionTranslation>();
    default: return nullptr;
    }
}

QString TDlgLoadInput::PictureName(int kind)
{
    // An out-of-range kind gives an empty name.
    return kind >= 0 && kind < kKindCount ? QString::fromLatin1(kPictureNames[kind]) : QString();
}

TLoadComponent* TDlgLoadInput::Load() const
{
    // Null when no component was found or the component is not a load.
    return dynamic_cast<TLoadComponent*>(FComponent);
}

TMotionComponent* TDlgLoadInput::Segment(int i) const
{
    // Null without a motion list or when the member is not a motion segment. RedrawMotionRow and
    // EdtMotionLineKeyPress pass indices past the last segment and test the result for null.
    return FMotions ? dynamic_cast<TMotionComponent*>(FMotions->MemberAt(i)) : nullptr;
}

void TDlgLoadInput::UpdateView()
{
    TKDVDocu* docu = Docu();
    // Both pointers are looked up again on every UpdateView and are null without a document or
    // without a matching component. Every other method checks them before use.
    FComponent = docu ? dynamic_cast<TKDVComponent*>(docu->FindComponent(FIds.Load)) : nullptr;
    FMotions = docu ? dynamic_cast<TKDVContainer*>(docu->FindComponent(FIds.Motions)) : nullptr;
}

void TDlgLoadInput::ShowCaptions()
{
    TBasisDialog::ShowCaptions();
    TLoadComponent* load = Load();
    const bool hasSegments = FMotions && FMotions->MemberCount() > 0;
    // A project with a profile always opens in the profile editor.
    if (!FDetailView && hasSegments) {
        FDetailView = true;
        // The switch to the detailed view is also recorded in the component.
        if (FComponent)
            FComponent->SetDetail(true);
    }
    if (load) {
        CmdCyclic->setText(QString::fromStdString(load->GetFieldCaption(TLoadComponent::posCmdCyclic)));
        CmdCont->setText(QString::fromStdString(load->GetFieldCaption(TLoadComponent::posCmdCont)));
        LblMotionProfile->setText(QString::fromStdString(load->GetFieldCaption(TLoadComponent::posMotionProfile)));
        RBtnSpeed->setText(QString::fromStdString(load->GetFieldCaption(TLoadComponent::posRbtnSpeed)));
        RBtnPosition->setText(QString::fromStdString(load->GetFieldCaption(TLoadComponent::posRbtnPosition)));
        LblTitel->setText(QString::fromStdString(load->GetCaption()));
        for (int i = 0; i < kLoadLineCount; ++i)
            LoadLines[i].Label->setText(QString::fromStdString(load->GetFieldCaption(i)));
    }
    // Continuous operation has no profile: the editor is off for this showing,
    // while the component keeps its own choice of view.
    const bool cyclic = load && load->IsCyclic();
    // In continuous operation the editor is forced off in the dialog, while the component's detail
    // flag is left as it was.
    if (!cyclic)
        FDetailView = false;
    // In the cyclic normal view, CmdDetail and CmdCont show. In the cyclic detailed view, only
    // CmdNormal shows. In continuous operation, only CmdCyclic shows.
    CmdDetail->setVisible(cyclic && !FDetailView);
    CmdCont->setVisible(cyclic && !FDetailView);
    CmdCyclic->setVisible(!cyclic);
    CmdNormal->setVisible(FDetailView);
    for (int i = 2; i < kLoadLineCount; ++i)
        LoadLines[i].SetVisible(cyclic);

    // The loop is bounded by both counts, so a list with fewer rows than kinds is handled.
    for (int k = 0; k < kKindCount && k < LBxMotion->count(); ++k)
        LBxMotion->item(k)->setText(QString::fromStdString(FTemplates[static_cast<size_t>(k)]->GetCaption()));
    for (QWidget* editor : std::initializer_list<QWidget*>{LblMotionProfile, RBtnSpeed, RBtnPosition, LBxMotion,
                                                           CmdSelect, CmdDeSelect, CmdDeSelectAll, PnlLoadCurveTotal})
        editor->setVisible(FDetailView);

    const bool detail = FDetailView;
    FBandWidth = detail ? 320 : 300;
    // 985 by 650 for the detailed view, 600 by 190 for the normal view.
    SetDialogClientSize(*this, detail ? kDetailWidth : kNormalWidth, detail ? kDetailClient : kNormalClient);
    for (int i = 0; i < kLoadLineCount; ++i) {
        const TEditLine& line = LoadLines[i];
        // Only x changes, so the lines keep their rows in both views.
        line.Edit->move(detail ? kDetailEditX : kNormalEditX, line.Edit->y());
        line.Combo->move(detail ? kDetailComboX : kNormalComboX, line.Combo->y());
        // In the editor the four values follow from the profile.
        SetEditReadOnly(line.Edit, detail);
    }
    if (detail)
        CentreOverShortMainWindow(*this, parentWidget() ? parentWidget()->window() : nullptr);
    else
        LoadLines[0].Edit->setFocus();

    // The radio buttons are set from the load's stored mode on each showing. Without a load, speed
    // mode is shown.
    const bool position = load && load->IsPositionMode();
    RBtnSpeed->setChecked(!position);
    RBtnPosition->setChecked(position);
    // Redrawing also recalculates every segment and fills the current segment's lines. The buttons
    // are updated after it, because they depend on the segment count.
    RedrawMotionRow();
    UpdateProfileButtons();
    update();
}

void TDlgLoadInput::showEvent(QShowEvent* event)
{
    TBasisDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when the window is
    // restored. They leave the current segment and the edits as they were.
    if (event->spontaneous())
        return;
    FCurrent = 0;
    ShowMotionLines();
    ShowValues();
    LoadLines[0].Edit->selectAll();
    LoadLines[0].Edit->setFocus();
}

namespace {

// The list as a project file holds it. Writing marks a member saved; a copy for
// Cancel is no save, so the members keep their modified flags.
std::string StoredList(TKDVContainer& list)
{
    // The flags are captured before WriteTo marks each member saved and are put back afterwards,
    // so taking a Cancel copy changes nothing the project would see.
    std::vector<bool> modified;
    for (int i = 0; i < list.MemberCount(); ++i)
        modified.push_back(list.MemberAt(i)->IsModified());
    TArchive stored;
    list.WriteTo(stored);
    for (int i = 0; i < list.MemberCount(); ++i)
        list.MemberAt(i)->SetModified(modified[static_cast<size_t>(i)]);
    // The string serves both as the Cancel copy and as the value RestoreState compares to see
    // whether the profile changed.
    return stored.BytesAsString();
}

}  // namespace

void TDlgLoadInput::SaveState()
{
    TBasisDialog::SaveState();
    FSavedFields.clear();
    // Both are cleared first, so a dialog without a component or list does not keep an earlier
    // showing's state.
    FSavedProfile.clear();
    if (FComponent) {
        for (int i = 0; i < FComponent->FieldCount(); ++i) {
            TArchive stored;
            FComponent->FieldAt(i)->WriteTo(stored);
            // One string per field, in field order. RestoreState uses them only while the field
            // count still matches.
            FSavedFields.push_back(stored.BytesAsString());
        }
    }
    if (FMotions)
        FSavedProfile = StoredList(*FMotions);
}

void TDlgLoadInput::RestoreState()
{
    TBasisDialog::RestoreState();
    // If the component now has a different number of fields, no field is restored.
    if (FComponent && static_cast<int>(FSavedFields.size()) == FComponent->FieldCount()) {
        for (int i = 0; i < FComponent->FieldCount(); ++i) {
            TBasicField* field = FComponent->FieldAt(i);
            if (std::string(field->ClassName()) == "TTextField")
                continue;  // a text taken from its edit stays, as in every dialog
            TArchive stored = TArchive::FromString(FSavedFields[static_cast<size_t>(i)]);
            // In the stored form, the class and the identifier come before the field's data, so
            // both are read past to let ReadFrom start at the data.
            stored.ReadText();  // class
            stored.ReadText();  // identifier
            field->ReadFrom(stored);
        }
    }
    if (!FMotions || FSavedProfile.empty())
        return;
    // An unchanged profile is left alone, so its segment objects and their modified flags stay as
    // they are.
    if (StoredList(*FMotions) == FSavedProfile)
        return;
    // Fresh copies of the profile as it was shown, read as the current file format
    // whatever project was opened last.
    struct CurrentFormat {
        // The guard saves the global file version and sets the current one. Its destructor puts
        // the saved version back, even if reading throws.
        std::string version = FileVersion;
        CurrentFormat() { FileVersion = kCurrentFileVersion; }
        ~CurrentFormat() { FileVersion = version; }
    };
    std::unique_ptr<TAbstractComponent> read;
    {
        // The inner scope ends right after reading, so the global version is back before the list
        // is rebuilt.
        const CurrentFormat format;
        TArchive stored = TArchive::FromString(FSavedProfile);
        read = ReadComponent(stored);
    }
    auto* list = dynamic_cast<TKDVContainer*>(read.get());
    // If the stored data does not read back as a container, the current profile is kept.
    if (!list)
        return;
    // All current segments are deleted, then the restored ones are appended in their stored order.
    FMotions->DeleteAll();
    TAbstractComponent* previous = nullptr;
    for (std::unique_ptr<TAbstractComponent>& segment : list->DetachAll()) {
        // The first restored segment gets no predecessor, and each later one gets the segment
        // before it. This is the same chain CmdSelectClick builds with LastMember.
        segment->SetPredecessor(previous);
        segment->SetModified(true);  // put back through a change, as the base's numbers are
        previous = segment.get();
        FMotions->AddMember(std::move(segment));
    }
}

void TDlgLoadInput::RedrawMotionRow()
{
    for (int s = 0; s < kSlotCount; ++s) {
        const TMotionComponent* segment = Segment(s);
        if (!segment) {
            // Slots past the last segment show the empty picture.
            ImgLoadMotion[s]->ShowPicture(QStringLiteral("empty.svg"));
            continue;
        }
        const QString name = PictureName(static_cast<int>(segment->Kind()));
        // The current slot uses the "_sel" picture. A trapezoid in the current slot shows
        // "segments/trap_sel.svg", and in any other slot it shows "segments/trap.svg".
        ImgLoadMotion[s]->ShowPicture(s == FCurrent ? QStringLiteral("segments/%1_sel.svg").arg(name)
                                                    : QStringLiteral("segments/%1.svg").arg(name));
    }
    // Every segment is recalculated from the first, because each one is linked to its predecessor.
    RecalculateFrom(0);
    ShowMotionLines();
}

void TDlgLoadInput::RecalculateFrom(int first)
{
    for (int i = first; FMotions && i < FMotions->MemberCount(); ++i)
        if (TMotionComponent* segment = Segment(i))
            segment->Recalculate();
}

void TDlgLoadInput::ShowMotionLines()
{
    // FStoring stays true while lines are hidden and filled, so focus leaving an edit here does
    // not store its text. The rollback restores the flag at scope end.
    const QScopedValueRollback<bool> quiet(FStoring, true);
    for (const TEditLine& line : MotionLines)
        line.SetVisible(false);
    CmdCalcJM->hide();
    TMotionComponent* segment = Segment(FCurrent);
    if (!segment || !FDetailView)
        return;
    // At most eleven fields are shown. A segment with fewer fields leaves the remaining lines
    // hidden.
    for (int p = 0; p < kMotionLineCount && p < segment->FieldCount(); ++p) {
        const TEditLine& line = MotionLines[p];
        ShowFieldInLine(line, *segment, p, segment->IsFieldReadOnly(p));
        line.SetVisible(segment->IsFieldVisible(p));
    }
    // isVisibleTo checks visibility relative to the dialog, so this works even before the dialog
    // itself is shown.
    CmdCalcJM->setVisible(MotionLines[kMotionLineCount - 1].Edit->isVisibleTo(this));
    for (const TEditLine& line : MotionLines) {
        // Focus goes to the first visible line that can be edited.
        if (line.Edit->isVisibleTo(this) && !line.Edit->isReadOnly()) {
            line.Edit->setFocus();
            break;
        }
    }
}

void TDlgLoadInput::UpdateProfileButtons()
{
    // The view and the speed/position choice are fixed once a segment exists.
    const bool empty = !FMotions || FMotions->MemberCount() == 0;
    // The controls are enabled only while the profile is empty.
    RBtnSpeed->setEnabled(empty);
    RBtnPosition->setEnabled(empty);
    CmdNormal->setEnabled(empty);
    UpdateSelectButton();
}

void TDlgLoadInput::UpdateSelectButton()
{
    // In speed mode any kind can be appended. In position mode only the kinds allowed by
    // OfferedInPositionMode can.
    CmdSelect->setEnabled(RBtnSpeed->isChecked() || OfferedInPositionMode(LBxMotion->currentRow()));
}

void TDlgLoadInput::LBxMotionClick()
{
    UpdateSelectButton();
}

void TDlgLoadInput::CmdCyclicClick()
{
    // True selects cyclic operation. ShowCaptions then decides the view and which buttons show
    // again.
    if (FComponent)
        FComponent->SetBool(TLoadComponent::posOpMode, true);
    ShowCaptions();
}

void TDlgLoadInput::CmdContClick()
{
    if (FComponent)
        FComponent->SetBool(TLoadComponent::posOpMode, false);
    ShowCaptions();
}

void TDlgLoadInput::CmdSelectClick()
{
    const int row = LBxMotion->currentRow();
    // Nothing is appended once the list holds kMaxMotionSegments, or when no valid kind is
    // selected.
    if (!FMotions || FMotions->MemberCount() >= kMaxMotionSegments || row < 0 || row >= kKindCount)
        return;
    if (!RBtnSpeed->isChecked() && !OfferedInPositionMode(row))
        return;
    // A pending entry is stored first, because EdtMotionLineExit writes into Segment(FCurrent),
    // and FCurrent is about to change.
    StoreFocusedMotionLine();
    std::unique_ptr<TMotionComponent> segment = CreateSegment(row);
    segment->SetPredecessor(FMotions->LastMember());
    segment->SetSpeedMode(RBtnSpeed->isChecked());
    // The new segment becomes current at the index AddMember returns. The third segment appended
    // gets index 2.
    FCurrent = FMotions->AddMember(std::move(segment));
    RedrawMotionRow();
    UpdateProfileButtons();
}

void TDlgLoadInput::CmdDeSelectClick()
{
    if (!FMotions || FMotions->MemberCount() == 0)
        return;
    FMotions->DeleteLast();
    // Deleting the only segment leaves FCurrent at -1, so no slot is drawn as selected.
    FCurrent = FMotions->MemberCount() - 1;
    RedrawMotionRow();
    UpdateProfileButtons();
}

void TDlgLoadInput::CmdDeSelectAllClick()
{
    // Segments are deleted one at a time, so each deletion redraws the row and updates the
    // buttons.
    while (FMotions && FMotions->MemberCount() > 0)
        CmdDeSelectClick();
}

void TDlgLoadInput::ImgClick(int slot)
{
    // The pending entry is stored even when the clicked slot is empty and the current segment
    // stays.
    StoreFocusedMotionLine();
    if (!Segment(slot))
        return;
    FCurrent = slot;
    RedrawMotionRow();
}

void TDlgLoadInput::StoreFocusedMotionLine()
{
    // A negative result means no motion edit has the focus.
    if (const int p = FocusedLine(MotionLines, kMotionLineCount); p >= 0)
        EdtMotionLineExit(p);
}

void TDlgLoadInput::EdtMotionLineExit(int p)
{
    TMotionComponent* segment = Segment(FCurrent);
    QLineEdit* edit = MotionLines[p].Edit;
    // Nothing is stored during a refill, without a current segment, or for a hidden or read-only
    // line.
    if (FStoring || !segment || !edit->isVisibleTo(this) || edit->isReadOnly())
        return;
    // The flag stays set while the focus is moved back and the lines are refreshed, so those focus
    // changes do not call this method again.
    const QScopedValueRollback<bool> quiet(FStoring, true);
    // Text the segment rejects reports "msg8" with the field's caption and returns the focus to
    // the edit.
    if (!segment->SetFieldText(p, edit->text().toStdString())) {
        Services().ShowMessage(MessageKind::Error, "msg8", segment->GetFieldCaption(p));
        edit->setFocus();
        return;
    }
    // The edited segment and every later one are recalculated, because later segments depend on
    // their predecessors.
    RecalculateFrom(FCurrent);
    if (!segment->IsValid()) {
        Services().ShowMessage(MessageKind::Error, "msg2", segment->GetFieldCaption(p));
        edit->setFocus();
        return;
    }
    // The segment's other lines and the load lines are shown again with the recalculated values.
    RefreshOtherLines(MotionLines, kMotionLineCount, p, *segment, *this);
    RefreshLoadLines();
}

void TDlgLoadInput::EdtMotionLineKeyPress(int p)
{
    if (const int next = NextEntryLine(MotionLines, kMotionLineCount, p, *this); next >= 0) {
        MotionLines[next].Edit->setFocus(Qt::TabFocusReason);
        return;
    }
    // The last entry of a segment: on to the next segment, after the last to OK.
    if (Segment(FCurrent + 1)) {
        ImgClick(FCurrent + 1);
        return;
    }
    CmdOK->setFocus(Qt::TabFocusReason);
}

void TDlgLoadInput::CmbMotionUnitSelect(int p, int index)
{
    if (TMotionComponent* segment = Segment(FCurrent))
        ChooseLineUnit(MotionLines[p], *segment, p, index);
}

bool TDlgLoadInput::eventFilter(QObject* watched, QEvent* event)
{
    const TLineEvent e = LineEventOf(MotionLines, kMotionLineCount, watched, event, *this);
    if (e.kind == TLineEvent::Enter) {
        EdtMotionLineKeyPress(e.line);
        // Enter is consumed here, so it does not also reach the dialog's default button.
        return true;
    }
    if (e.kind == TLineEvent::Leaving)
        EdtMotionLineExit(e.line);
    return TBasisDialog::eventFilter(watched, event);
}

void TDlgLoadInput::RefreshLoadLines()
{
    TLoadComponent* load = Load();
    if (!FDetailView || !load)
        return;
    // The result of the computation is not checked here. AcceptValues checks it on OK.
    load->CalcLoad();
    for (int i = 0; i < kLoadLineCount; ++i) {
        QLineEdit* edit = LoadLines[i].Edit;
        if (!edit->isVisibleTo(this))
            continue;
        edit->setText(QString::fromStdString(load->GetFieldDisplayText(i)));
        // The cursor is moved to position 0, so the start of a long number stays visible.
        edit->setCursorPosition(0);
    }
}

void TDlgLoadInput::CmdCalcJMClick()
{
    TMotionComponent* segment = Segment(FCurrent);
    TDlgMassCalculator* calculator = TDlgMassCalculator::Shared();
    if (!segment || !calculator)
        return;
    StoreFocusedMotionLine();
    // A cancelled or failed calculation leaves the segment unchanged.
    if (calculator->Calculate(FIds.ShapeList, false, Docu()) != kResultOK)
        return;
    // The rotary family takes the total inertia, and the linear family takes the total mass.
    const double total = FIds.Rotary ? calculator->TotalInertia() : calculator->TotalMass();
    const int position = segment->IndexOfField(FIds.LoadField);
    // When the segment has no field with that identifier, nothing is set, but the lines are still
    // recalculated and shown.
    if (position >= 0)
        segment->SetNumber(position, total);
    RecalculateFrom(FCurrent);
    ShowMotionLines();
    RefreshLoadLines();
    MotionLines[kMotionLineCount - 1].Edit->setFocus();
}

bool TDlgLoadInput::AcceptProfile()
{
    // The base's checks come first. If they fail, the mode is not stored.
    if (!TBasisDialog::AcceptValues())
        return false;
    // The detailed view needs at least one segment before OK is accepted.
    if (FDetailView && (!FMotions || FMotions->MemberCount() == 0)) {
        Services().ShowMessage(MessageKind::Error, "msg6", "");
        return false;
    }
    if (FComponent)
        FComponent->SetBool(TLoadComponent::posPosMode, RBtnPosition->isChecked());
    return true;
}

bool TDlgLoadInput::AcceptValues()
{
    // A pending motion entry is stored first, so OK uses the value just typed.
    StoreFocusedMotionLine();
    if (!AcceptProfile())
        return false;
    TLoadComponent* load = Load();
    // Without a load there is nothing to compute, and a load that computes successfully is
    // accepted.
    if (!load || load->CalcLoad())
        return true;
    // With a profile or a positive peak duration, the failure is reported as "msg6". In the normal
    // view with a peak duration of 0, "msg2" names the peak time line and focuses it.
    if (FDetailView || load->PeakDuration() > 0) {
        Services().ShowMessage(MessageKind::Error, "msg6", "");
        return false;
    }
    Services().ShowMessage(MessageKind::Error, "msg2", load->GetFieldCaption(TLoadComponent::posPeakTime));
    LoadLines[TLoadComponent::posPeakTime].Edit->setFocus();
    return false;
}

}  // namespace kdv
