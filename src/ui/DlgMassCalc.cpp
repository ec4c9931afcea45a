/*
 * Builds a modal calculator that edits one shape list of the document as up to six slot pictures
 * plus the current shape's field lines, and shows the totals held by the "idMassCalc" component.
 * UpdateView resolves the list named by SetList, emptying it when asked, together with the totals
 * component. ShowCaptions picks the first shape as current, and showEvent then draws the slots and
 * lines. An edited line flows through EdtShapeLineExit into the shape, then Recalculate, then
 * ShowTotals, which has the totals component sum the whole list. The FStoring flag keeps focus
 * changes made while lines are refilled or checked from storing again.
 */
#include "ui/DlgMassCalc.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QShowEvent>

#include "app/AppServices.h"
#include "input/TypMassCalc.h"
#include "input/TypShapeCalc.h"
#include "model/Checked.h"
#include "model/KDVDocu.h"

namespace kdv {

namespace {

// Both tables are indexed by kind in the same order as CreateShape's switch. KindOf maps a shape
// back to its kind through kClassNames, so a shape class listed in a different place here gets the
// wrong pictures, and an unlisted one gets kind -1.
const char* const kPictureNames[TDlgMassCalculator::kKindCount] = {
    "cylinder", "hollowcylinder", "cylinderacross", "cuboid", "sphere",
    "hemisphere", "torus", "cone", "pyramid", "arbitrary"};
const char* const kClassNames[TDlgMassCalculator::kKindCount] = {
    "TCylinder", "THollowCylinder", "TCylinderAcross", "TCuboid", "TSphere",
    "THemisphere", "TTorus", "TCone", "TPyramid", "TArbitraryShape"};

// Shape lines show the shape's positions 0 to 6; the first editable one is the
// first dimension (line 4), the density is line 8.
constexpr int kFirstDimLine = 2;
// This is an index into ShapeLines, the same way kFirstDimLine is.
constexpr int kDensityLine = 6;
// This is the x where both radio buttons end; ShowShape sizes each button to its text and
// right-aligns it here.
constexpr int kRadioRight = 575;

// QPointer resets to null when the dialog it tracks is destroyed, so Shared() then returns nullptr
// instead of a dangling pointer.
QPointer<TDlgMassCalculator> sharedCalculator;

}  // namespace

TDlgMassCalculator::TDlgMassCalculator(QWidget* parent)
    : TBasisDialog(parent)
{
    setObjectName(QStringLiteral("TDlgMassCalculator"));
    // Each newly constructed calculator replaces the previous one as the shared one.
    sharedCalculator = this;

    LBxShape = new QListWidget(this);
    LBxShape->setObjectName(QStringLiteral("LBxShape"));
    LBxShape->setGeometry(10, 40, 202, 330);  // tall enough for every shape, long names wrapped
    LBxShape->setIconSize(QSize(24, 24));
    // Double-clicking a shape kind appends it, the same as the ">" button.
    connect(LBxShape, &QListWidget::itemDoubleClicked, this, &TDlgMassCalculator::CmdSelectClick);

    // With autoDefault off, these buttons do not become the dialog's default button when they
    // receive focus.
    auto makeButton = [this](const char* name, const char* text, int y) {
        auto* button = new QPushButton(QString::fromLatin1(text), this);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(216, y, 32, 25);
        button->setAutoDefault(false);
        return button;
    };
    CmdSelect = makeButton("CmdSelect", ">", 55);
    CmdDeSelect = makeButton("CmdDeSelect", "<", 90);
    CmdDeSelectAll = makeButton("CmdDeSelectAll", "<<", 125);
    connect(CmdSelect, &QPushButton::clicked, this, &TDlgMassCalculator::CmdSelectClick);
    connect(CmdDeSelect, &QPushButton::clicked, this, &TDlgMassCalculator::CmdDeSelectClick);
    connect(CmdDeSelectAll, &QPushButton::clicked, this, &TDlgMassCalculator::CmdDeSelectAllClick);

    PnlShapeTotal = new QWidget(this);
    PnlShapeTotal->setObjectName(QStringLiteral("PnlShapeTotal"));
    // The width holds kSlotCount pictures at a 73-pixel pitch (70 wide plus a 3-pixel gap). For
    // example, slot 5 sits at x = 365.
    PnlShapeTotal->setGeometry(255, 40, 6 * 73, 75);
    for (int s = 0; s < kSlotCount; ++s) {
        ImgShape[s] = new TClickPicture(PnlShapeTotal);
        ImgShape[s]->setObjectName(QStringLiteral("ImgShape%1").arg(s + 1));
        ImgShape[s]->setGeometry(73 * s, 0, 70, 75);
        // s is captured by value, so each picture reports its own slot.
        connect(ImgShape[s], &TClickPicture::clicked, this, [this, s] { ImgShapeClick(s); });
    }
    for (int k = 0; k < kKindCount; ++k) {
        ImgDrawInertia[k] = new QLabel(this);
        ImgDrawInertia[k]->setObjectName(QStringLiteral("ImgDrawInertia%1").arg(k));
        // There is one drawing label per kind, all stacked on the same spot in the right band.
        // ShowShape shows only the label of the current shape's kind.
        ImgDrawInertia[k]->setGeometry(kClientWidth - FBandWidth + 10, 40, FBandWidth - kPanelWidth - 20, 470);
        ImgDrawInertia[k]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        ImgDrawInertia[k]->hide();
    }

    // Lines 0 and 1: the totals, edited through the base like any line. Every line's
    // caption has room for the longest of every language ("Momento de inercia propio J").
    for (int i = 0; i < 2; ++i) {
        TotalLines[i] = MakeEditLine(this, i);
        TotalLines[i].Place(130 + 30 * i, 250, 222, 475, 90, 570, 70);
        TotalLines[i].SetVisible(true);
        // Only the total lines are registered with the base. The shape lines are stored into the
        // current shape directly through the event filter.
        AddLine(TotalLines[i].Label, TotalLines[i].Edit, nullptr, TotalLines[i].Combo);
    }
    // Lines 2 to 8: positions 0 to 6 of the current shape.
    for (int p = 0; p < kShapeLineCount; ++p) {
        TEditLine& line = ShapeLines[p];
        // The dialog line number is p + 2, and ShapeLines[p] shows field position p of the current
        // shape at y = 205 + 30p. For example, p = 6 sits at y = 385.
        line = MakeEditLine(this, p + 2);
        line.Place(205 + 30 * p, 250, 222, 475, 90, 570, 70);
        // Enter and focus-leaving on a shape edit reach eventFilter, which calls
        // EdtShapeLineKeyPress or EdtShapeLineExit.
        line.Edit->installEventFilter(this);
        connect(line.Combo, &QComboBox::activated, this, [this, p](int index) { CmbShapeUnitSelect(p, index); });
        FShapeLabels.push_back(line.Label);
        FShapeEdits.push_back(line.Edit);
        FShapeCombos.push_back(line.Combo);
    }
    // The combo's item index equals the position in DensityList and is the value ShowShape reads
    // from the shape's "TRMat" field.
    CmbMaterial = new QComboBox(this);
    CmbMaterial->setObjectName(QStringLiteral("CmbMaterial"));
    CmbMaterial->setGeometry(475, 420, 165, 24);
    CmbMaterial->hide();
    connect(CmbMaterial, &QComboBox::activated, this, &TDlgMassCalculator::CmbMaterialSelect);
    RBtnAdd = new QRadioButton(QStringLiteral("zufügen"), this);
    RBtnAdd->setObjectName(QStringLiteral("RBtnAdd"));
    RBtnSub = new QRadioButton(QStringLiteral("wegschneiden"), this);
    RBtnSub->setObjectName(QStringLiteral("RBtnSub"));
    RBtnAdd->setGeometry(460, 455, 110, 22);
    RBtnSub->setGeometry(460, 480, 110, 22);
    for (QRadioButton* radio : {RBtnAdd, RBtnSub}) {
        radio->hide();
        // Both radios call the same slot, which copies the state of both into the shape.
        connect(radio, &QRadioButton::clicked, this, &TDlgMassCalculator::RBtnAddClick);
    }

    // These templates are never added to the document. They only supply the captions of the shape
    // list, in kind order.
    for (int k = 0; k < kKindCount; ++k)
        FTemplates.push_back(CreateShape(k));
    BuildDensityList();
    // FillMaterials lists DensityList, so it runs after BuildDensityList.
    FillMaterials();
    QStringList captions;
    QStringList icons;
    for (int k = 0; k < kKindCount; ++k) {
        captions << QString::fromStdString(FTemplates[static_cast<size_t>(k)]->GetCaption());
        // For example, kind 7 gives "shapes/cone_icon.svg".
        icons << QStringLiteral("shapes/%1_icon.svg").arg(PictureName(k));
    }
    FillIconList(LBxShape, captions, icons);
    // ShowCaptions hides the detail button again each time it runs.
    CmdDetail->hide();
    SetDialogClientSize(*this, kClientWidth, kClientHeight);
}

TDlgMassCalculator::~TDlgMassCalculator() = default;

TDlgMassCalculator* TDlgMassCalculator::Shared()
{
    // This is nullptr once the last constructed calculator has been destroyed.
    return sharedCalculator.data();
}

// The case numbers must match the kPictureNames and kClassNames tables. Any other kind yields
// nullptr, so CmdSelectClick bounds the list row to kKindCount before calling.
std::unique_ptr<TShapeComponent> TDlgMassCalculator::CreateShape(int kind)
{
    switch (kind) {
    case 0: return std::make_unique<TCylinder>();
    case 1: return std::make_unique<THollowCylinder>();
    case 2: return std::make_unique<TCylinderAcross>();
    case 3: return std::make_unique<TCuboid>();
    case 4: return std::make_unique<TSphere>();
    case 5: return std::make_unique<THemisphere>();
    case 6: return std::make_unique<TTorus>();
    case 7: return std::make_unique<TCone>();
    case 8: return std::make_unique<TPyramid>();
    case 9: return std::make_unique<TArbitraryShape>();
    default: return nullptr;
    }
}

// The lookup compares ClassName as text against kClassNames. A null or unknown shape gives -1,
// which ShowShape draws as an empty slot.
int TDlgMassCalculator::KindOf(const TAbstractComponent* shape)
{
    if (!shape)
        return -1;
    for (int k = 0; k < kKindCount; ++k)
        if (std::string(shape->ClassName()) == kClassNames[k])
            return k;
    return -1;
}

QString TDlgMassCalculator::PictureName(int kind)
{
    // An out-of-range kind gives an empty name.
    return kind >= 0 && kind < kKindCount ? QString::fromLatin1(kPictureNames[kind]) : QString();
}

void TDlgMassCalculator::SetList(const std::string& listId, bool clearList)
{
    FListId = listId;
    FClearList = clearList;
}

// A null document, or the one already attached, keeps the current attachment. The return value is
// exec()'s modal result.
int TDlgMassCalculator::Calculate(const std::string& listId, bool clearList, TKDVDocu* document)
{
    SetList(listId, clearList);
    if (document && document != Docu())
        AttachTo(document);
    return exec();
}

double TDlgMassCalculator::TotalInertia() const
{
    // The totals component is looked up again on each call, so the value reflects the document
    // even without a fresh UpdateView. The result is 0.0 without a document or a TKDVComponent of
    // that id.
    const auto* totals = Docu() ? dynamic_cast<TKDVComponent*>(Docu()->FindComponent("idMassCalc")) : nullptr;
    return totals ? totals->GetNumber(0) : 0.0;
}

double TDlgMassCalculator::TotalMass() const
{
    const auto* totals = Docu() ? dynamic_cast<TKDVComponent*>(Docu()->FindComponent("idMassCalc")) : nullptr;
    return totals ? totals->GetNumber(1) : 0.0;
}

TShapeComponent* TDlgMassCalculator::Shape(int i) const
{
    // The member is cast with dynamic_cast, so a member that is not a TShapeComponent reads as no
    // shape.
    return FShapes ? dynamic_cast<TShapeComponent*>(FShapes->MemberAt(i)) : nullptr;
}

void TDlgMassCalculator::UpdateView()
{
    TKDVDocu* docu = Docu();
    FShapes = docu ? dynamic_cast<TKDVContainer*>(docu->FindComponent(FListId)) : nullptr;
    if (FShapes && FClearList)
        FShapes->DeleteAll();
    FComponent = docu ? dynamic_cast<TKDVComponent*>(docu->FindComponent("idMassCalc")) : nullptr;
}

void TDlgMassCalculator::FillMaterials()
{
    // Blocking signals keeps the refill from firing CmbMaterialSelect. The previous index is
    // restored so a change of language does not change the selection.
    const QSignalBlocker quiet(CmbMaterial);
    const int index = CmbMaterial->currentIndex();
    CmbMaterial->clear();
    for (const TDensityEntry& material : DensityList)
        CmbMaterial->addItem(QString::fromStdString(material.Field ? material.Field->GetCaption() : material.Caption));
    CmbMaterial->setCurrentIndex(index);
}

void TDlgMassCalculator::ShowCaptions()
{
    TBasisDialog::ShowCaptions();
    CmdDetail->hide();
    SetDialogClientSize(*this, kClientWidth, kClientHeight);
    CentreOverShortMainWindow(*this, parentWidget() ? parentWidget()->window() : nullptr);
    if (FComponent) {
        LblTitel->setText(QString::fromStdString(FComponent->GetCaption()));
        for (int i = 0; i < 2; ++i)
            TotalLines[i].Label->setText(QString::fromStdString(FComponent->GetFieldCaption(i)));
    }
    for (int k = 0; k < kKindCount && k < LBxShape->count(); ++k)
        LBxShape->item(k)->setText(QString::fromStdString(FTemplates[static_cast<size_t>(k)]->GetCaption()));
    FillMaterials();
    // The first shape becomes current, or -1 when the list is empty or missing.
    FCurrent = FShapes && FShapes->MemberCount() > 0 ? 0 : -1;
    LBxShape->setCurrentRow(0);
    ShowTotals();
}

void TDlgMassCalculator::showEvent(QShowEvent* event)
{
    TBasisDialog::showEvent(event);
    // Show events from the window system, such as restoring a minimized window, leave focus and
    // the shown shape as they were.
    if (event->spontaneous())
        return;
    TotalLines[0].Edit->setFocus();
    ShowShape();
}

void TDlgMassCalculator::ShowShape()
{
    // The rollback restores the previous FStoring value on every return, including the early one
    // when no shape is current.
    const QScopedValueRollback<bool> quiet(FStoring, true);
    const bool computed = FShapes && FShapes->MemberCount() > 0;
    for (const TEditLine& line : TotalLines)
        SetEditReadOnly(line.Edit, computed);
    for (int s = 0; s < kSlotCount; ++s) {
        // Each slot shows one of three pictures: empty, the "_sel" picture for the current shape,
        // or the plain picture. For example, a cone in slot 2 that is current shows
        // "shapes/cone_sel.svg".
        const int kind = KindOf(Shape(s));
        if (kind < 0)
            ImgShape[s]->ShowPicture(QStringLiteral("empty.svg"));
        else if (s == FCurrent)
            ImgShape[s]->ShowPicture(QStringLiteral("shapes/%1_sel.svg").arg(PictureName(kind)));
        else
            ImgShape[s]->ShowPicture(QStringLiteral("shapes/%1.svg").arg(PictureName(kind)));
    }
    for (const TEditLine& line : ShapeLines)
        line.SetVisible(false);
    RBtnAdd->hide();
    RBtnSub->hide();
    CmbMaterial->hide();
    for (QLabel* drawing : ImgDrawInertia)
        drawing->hide();
    TShapeComponent* shape = Shape(FCurrent);
    // With no current shape, all shape-specific controls stay hidden.
    if (!shape)
        return;

    const int addIndex = shape->IndexOfField("rbtAdd");
    const int subIndex = shape->IndexOfField("rbtSub");
    RBtnAdd->setText(QString::fromStdString(shape->GetFieldCaption(addIndex)));
    RBtnSub->setText(QString::fromStdString(shape->GetFieldCaption(subIndex)));
    for (int r = 0; r < 2; ++r) {
        QRadioButton* radio = r == 0 ? RBtnAdd : RBtnSub;
        // The width is the text's advance plus 25 pixels for the indicator. For example, an
        // 80-pixel text gives width 105 at x = 470.
        const int width = radio->fontMetrics().horizontalAdvance(radio->text()) + 25;
        radio->setGeometry(kRadioRight - width, 455 + 25 * r, width, 22);
    }
    const bool added = shape->GetBool(addIndex);
    RBtnAdd->setChecked(added);
    RBtnSub->setChecked(!added);
    // Writing back what the radios show makes the two booleans exclusive: "rbtSub" always becomes
    // the opposite of "rbtAdd".
    shape->SetBool(addIndex, RBtnAdd->isChecked());
    shape->SetBool(subIndex, RBtnSub->isChecked());
    RBtnAdd->show();
    RBtnSub->show();

    // The material is stored as a number and truncated to an index. An index outside the combo
    // clears the selection.
    const int material = static_cast<int>(shape->GetNumber(shape->IndexOfField("TRMat")));
    CmbMaterial->setCurrentIndex(material >= 0 && material < CmbMaterial->count() ? material : -1);
    CmbMaterial->show();

    for (int p = 0; p < kShapeLineCount; ++p) {
        // A line is still filled but hidden when its field's caption or ID is "NIL".
        const bool shown = shape->GetFieldCaption(p) != "NIL" && shape->FieldAt(p)->ID() != "NIL";
        ShowFieldInLine(ShapeLines[p], *shape, p, shape->IsFieldReadOnly(p));
        ShapeLines[p].SetVisible(shown);
    }
    const int kind = KindOf(shape);
    QLabel* drawing = ImgDrawInertia[kind];
    drawing->setPixmap(RenderPicture(QStringLiteral("shapes/%1_draw.svg").arg(PictureName(kind)), drawing->size()));
    drawing->show();
    // Focus goes to the first dimension only when that line is shown for this shape.
    if (ShapeLines[kFirstDimLine].Edit->isVisibleTo(this))
        ShapeLines[kFirstDimLine].Edit->setFocus();
}

void TDlgMassCalculator::ShowTotals()
{
    // Totals are computed only with a TMassCalcComponent and a resolved list.
    auto* totals = dynamic_cast<TMassCalcComponent*>(FComponent);
    if (!totals || !FShapes)
        return;
    try {
        totals->CalcTotals(*FShapes);
    } catch (const CalcError&) {
        return;  // out of the number range: the totals keep their last values
    }
    for (int i = 0; i < 2; ++i) {
        QLineEdit* edit = TotalLines[i].Edit;
        if (!edit->isVisibleTo(this))
            continue;
        edit->setText(QString::fromStdString(totals->GetFieldDisplayText(i)));
        // Cursor position 0 shows the start of a number longer than the edit.
        edit->setCursorPosition(0);
    }
}

void TDlgMassCalculator::CmdSelectClick()
{
    const int row = LBxShape->currentRow();
    // The list is capped at kMaxShapes, and only a valid list row adds a shape.
    if (!FShapes || FShapes->MemberCount() >= kMaxShapes || row < 0 || row >= kKindCount)
        return;
    // A pending typed value is stored into the current shape before AppendShape receives FCurrent.
    StoreFocusedLine();
    int position = -1;
    try {
        position = AppendShape(*FShapes, CreateShape(row), FCurrent);
    } catch (const CalcError&) {
        return;  // the current shape's values are out of range; nothing was added
    }
    // A negative position means AppendShape added nothing.
    if (position < 0)
        return;
    FCurrent = position;
    ShowShape();
    ShowTotals();
}

void TDlgMassCalculator::CmdDeSelectClick()
{
    // This does nothing when no shape is current.
    if (!FShapes || !Shape(FCurrent))
        return;
    const TAbstractComponent* removed = FShapes->MemberAt(FCurrent);
    // A shape appended behind the removed one may still name it as predecessor.
    for (int i = 0; i < FShapes->MemberCount(); ++i)
        if (FShapes->MemberAt(i)->Predecessor() == removed)
            FShapes->MemberAt(i)->SetPredecessor(nullptr);
    FShapes->DeleteMember(FCurrent);
    // FCurrent is clamped to the new last member, and becomes -1 once the list is empty. For
    // example, removing index 2 of three shapes leaves FCurrent = 1.
    if (FCurrent >= FShapes->MemberCount())
        FCurrent = FShapes->MemberCount() - 1;
    ShowShape();
    ShowTotals();
}

void TDlgMassCalculator::CmdDeSelectAllClick()
{
    // Each call removes the current shape, and CmdDeSelectClick clamps FCurrent to the last
    // remaining member after each removal.
    while (FShapes && FShapes->MemberCount() > 0)
        CmdDeSelectClick();
}

void TDlgMassCalculator::ImgShapeClick(int slot)
{
    // A pending edit is stored into the old shape before the selection moves. It is stored even
    // when the clicked slot is empty.
    StoreFocusedLine();
    if (!Shape(slot))
        return;
    FCurrent = slot;
    ShowShape();
}

void TDlgMassCalculator::StoreFocusedLine()
{
    // FocusedLine gives the index of the shape line that holds focus, or -1 when none does.
    if (const int p = FocusedLine(ShapeLines, kShapeLineCount); p >= 0)
        EdtShapeLineExit(p);
}

void TDlgMassCalculator::RBtnAddClick()
{
    TShapeComponent* shape = Shape(FCurrent);
    if (!shape)
        return;
    shape->SetBool(shape->IndexOfField("rbtAdd"), RBtnAdd->isChecked());
    shape->SetBool(shape->IndexOfField("rbtSub"), RBtnSub->isChecked());
    // The totals are recomputed with the new add or subtract setting.
    ShowTotals();
}

void TDlgMassCalculator::CmbMaterialSelect(int index)
{
    TShapeComponent* shape = Shape(FCurrent);
    // An index the shape refuses leaves everything unchanged.
    if (!shape || !shape->SelectMaterial(index))
        return;
    try {
        // A range error is ignored here; the shape keeps whatever Recalculate left, and the lines
        // show it.
        shape->Recalculate();
    } catch (const CalcError&) {
    }
    ShowShape();
    ShowTotals();
    ShapeLines[kDensityLine].Edit->setFocus();
}

void TDlgMassCalculator::EdtShapeLineExit(int line)
{
    TShapeComponent* shape = Shape(FCurrent);
    QLineEdit* edit = ShapeLines[line].Edit;
    // Nothing is stored during another store or a refill (FStoring), without a current shape, or
    // for a hidden or read-only line.
    if (FStoring || !shape || !edit->isVisibleTo(this) || edit->isReadOnly())
        return;
    // FStoring stays set while message boxes and setFocus move focus, so the leave event they
    // cause does not store again.
    const QScopedValueRollback<bool> quiet(FStoring, true);
    // Text that will not parse is reported with "msg8", and focus returns to the edit.
    if (!shape->SetFieldText(line, edit->text().toStdString())) {
        Services().ShowMessage(MessageKind::Error, "msg8", shape->GetFieldCaption(line));
        edit->setFocus();
        return;
    }
    if (shape->GetNumber(line) < 0) {
        Services().ShowMessage(MessageKind::Error, "msg10", shape->GetFieldCaption(line));
        edit->setFocus();
        return;
    }
    try {
        shape->Recalculate();
    } catch (const CalcError&) {
        Services().ShowMessage(MessageKind::Error, "msg10", shape->GetFieldCaption(line));
        edit->setFocus();
        return;
    }
    // The other lines and the totals are refreshed only after the value passed every check.
    RefreshOtherLines(ShapeLines, kShapeLineCount, line, *shape, *this);
    ShowTotals();
}

void TDlgMassCalculator::EdtShapeLineKeyPress(int line)
{
    // Enter moves to the next entry line of the current shape, or to OK after the last one.
    if (const int next = NextEntryLine(ShapeLines, kShapeLineCount, line, *this); next >= 0)
        ShapeLines[next].Edit->setFocus(Qt::TabFocusReason);
    else
        CmdOK->setFocus(Qt::TabFocusReason);
}

void TDlgMassCalculator::CmbShapeUnitSelect(int line, int index)
{
    if (TShapeComponent* shape = Shape(FCurrent))
        ChooseLineUnit(ShapeLines[line], *shape, line, index);
}

bool TDlgMassCalculator::eventFilter(QObject* watched, QEvent* event)
{
    const TLineEvent e = LineEventOf(ShapeLines, kShapeLineCount, watched, event, *this);
    if (e.kind == TLineEvent::Enter) {
        EdtShapeLineKeyPress(e.line);
        // Enter is consumed so it does not also trigger the default button.
        return true;
    }
    if (e.kind == TLineEvent::Leaving)
        EdtShapeLineExit(e.line);
    return TBasisDialog::eventFilter(watched, event);
}

bool TDlgMassCalculator::AcceptValues()
{
    if (!TBasisDialog::AcceptValues())
        return false;
    // Focus moves caused by the messages below must not store lines again.
    const QScopedValueRollback<bool> quiet(FStoring, true);
    // The base stored the totals' shown (rounded) texts; computed totals are
    // taken again at full precision.
    if (FShapes && FShapes->MemberCount() > 0)
        ShowTotals();
    for (int i = 0; FShapes && i < FShapes->MemberCount(); ++i) {
        TShapeComponent* shape = Shape(i);
        if (!shape)
            continue;
        // Positions 0 and 1 of each shape are checked. The first negative one is reported, and
        // that shape is shown so it can be corrected.
        for (int p = 0; p < 2; ++p) {
            if (shape->GetNumber(p) >= 0)
                continue;
            Services().ShowMessage(MessageKind::Error, "msg10", shape->GetFieldCaption(p));
            FCurrent = i;
            ShowShape();
            return false;
        }
    }
    // The totals are checked last, with focus on the offending line.
    if (FComponent) {
        for (int i = 0; i < 2; ++i) {
            if (FComponent->GetNumber(i) >= 0)
                continue;
            Services().ShowMessage(MessageKind::Error, "msg10", FComponent->GetFieldCaption(i));
            TotalLines[i].Edit->setFocus();
            return false;
        }
    }
    return true;
}

}  // namespace kdv
