/*
 * Lets the user enter a motor (designation, rated voltage, no-load speed, slope, continuous
 * torque), a gearhead (designation, reduction, efficiency, continuous torque) and a comparison
 * tolerance, and keep motors and gearheads in two user libraries shown beside the entries. The
 * constructor adds the ten lines to the base in Position order, so the base's per-line lists can
 * be indexed by Position. ShowCaptions opens the libraries and binds them to the grids; done()
 * closes them, writing their changes, when a visible dialog ends. Save, load and delete share one
 * routine each, driven by a Library record. FOwnFocusMoves keeps the dialog's own focus moves from
 * running the no-load-speed handling.
 */
#include "ui/DlgMotorCmp.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <utility>
#include <vector>

#include "app/AppServices.h"
#include "catalog/AppDBDataSource.h"
#include "engine/TypMotorCmp.h"
#include "model/Checked.h"
#include "model/KDVDocu.h"
#include "model/TypComponent.h"
#include "platform/DataPacketTable.h"
#include "ui/DlgMotorCh.h"
#include "ui/DlgMotorGC.h"

namespace kdv {

namespace {

// Order of the dialog's lines and of the component's field positions; kLineCount is 10. The speed
// and torque point positions (10 and 11) lie past the lines, have no edit, and are reached only
// through the motor library columns.
enum Position : int {
    posMotorDes = 0,
    posVoltage,
    posNoLoadSpeed,
    posDNDM,
    posMcont,
    posGearDes,
    posGearRedu,
    posEtaGear,
    posMcontGear,
    posTolerance,
    kLineCount,
    posSpeedPoint = 10,
    posTorquePoint = 11,
};


// Null when the data source is not the application's catalog source; each caller checks for it.
TDataPacketTable* AlienMotors()
{
    auto* source = dynamic_cast<TAppDBDataSource*>(DataSource());
    return source ? source->AlienMotorTable() : nullptr;
}

TDataPacketTable* AlienGears()
{
    auto* source = dynamic_cast<TAppDBDataSource*>(DataSource());
    return source ? source->AlienGearTable() : nullptr;
}

}  // namespace

/// One user library: its table, grid and which column holds which position.
struct TDlgMotorCompare::Library {
    // A function rather than a table pointer, so each use asks the data source again.
    TDataPacketTable* (*table)();
    TTableGridModel* model;
    QTableView* grid;
    // Position of the designation edit whose text names the record.
    int designation;
    // Pairs of library column name and component position, copied by save and load.
    std::vector<std::pair<const char*, int>> numbers;
};

TDlgMotorCompare::TDlgMotorCompare(QWidget* parent)
    : TBasisDialog(parent)
{
    setObjectName(QStringLiteral("TDlgMotorCompare"));
    // Columns: captions (wide enough for "Drehzahl/Drehmoment-Gradient"), entries,
    // units (for "rpm/mN·m"), the gradient button, the library buttons, the libraries.
    constexpr int kLabelWidth = 235;
    // The x positions chain from the label width: edits at 250, units at 365, the slope button at
    // 475, library buttons at 515, grids at 565.
    constexpr int kEditX = 10 + kLabelWidth + 5;
    constexpr int kUnitX = kEditX + 115;
    constexpr int kUnitWidth = 105;
    constexpr int kCalcX = kUnitX + kUnitWidth + 5;
    constexpr int kLibraryButtonX = kCalcX + 40;
    constexpr int kGridX = kLibraryButtonX + 50;
    // The grey band starts under the end of the number entries.
    FBandWidth = kClientWidth - (kEditX + 105);

    struct Line {
        const char* name;
        const char* caption;
        bool unit;
        int y;
    };
    // The gap after y 160 sets the gearhead block apart, the one after 305 the tolerance line.
    const Line lines[kLineCount] = {
        {"MotorDes", "Motorbezeichnung", false, 40}, {"Voltage", "Nennspannung", true, 70},
        {"NoLoadSpeed", "Leerlaufdrehzahl", true, 100}, {"DNDM", "Kennliniensteigung", true, 130},
        {"MCONT", "Dauerdrehmoment", true, 160},        {"GearDes", "Getriebebezeichnung", false, 215},
        {"GearRedu", "Untersetzung", true, 245},        {"EtaGear", "Wirkungsgrad", true, 275},
        {"McontGear", "Dauerdrehmoment", true, 305},    {"Tolerance", "Min. Vergleichstoleranz", true, 360},
    };
    QLineEdit* edits[kLineCount] = {};
    for (int i = 0; i < kLineCount; ++i) {
        const Line& line = lines[i];
        const QString name = QString::fromLatin1(line.name);
        auto* label = new QLabel(QString::fromUtf8(line.caption), this);
        label->setObjectName(QStringLiteral("Lbl") + name);
        label->setGeometry(10, line.y, kLabelWidth, 22);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Edt") + name);
        // A 110-wide edit ends at 360, five short of the unit box; designations are 205 wide and
        // reach over the unit column.
        edit->setGeometry(kEditX, line.y, line.unit ? 110 : 205, 22);
        QComboBox* unit = nullptr;
        if (line.unit) {
            unit = new QComboBox(this);
            unit->setObjectName(QStringLiteral("Cmb") + name);
            unit->setGeometry(kUnitX, line.y, kUnitWidth, 22);
        }
        edits[i] = edit;
        // Adds the line in loop order, which is Position order; ShowCaptions and AcceptValues
        // later index FLineLabels and FEdits by Position, so the table above and the enum must
        // keep one order.
        AddLine(label, edit, nullptr, unit);
        if (i == posMotorDes)
            LblMotorDes = label;
        if (i == posGearDes)
            LblGearDes = label;
        if (i == posTolerance) {
            LblTolerance = label;
            CmbTolerance = unit;
        }
    }
    EdtMotorDes = edits[posMotorDes];
    EdtVoltage = edits[posVoltage];
    EdtNoLoadSpeed = edits[posNoLoadSpeed];
    EdtDNDM = edits[posDNDM];
    EdtMCONT = edits[posMcont];
    EdtGearDes = edits[posGearDes];
    EdtGearRedu = edits[posGearRedu];
    EdtEtaGear = edits[posEtaGear];
    EdtMcontGear = edits[posMcontGear];
    EdtTolerance = edits[posTolerance];

    CmdCalcDNDM = new QPushButton(QStringLiteral("..."), this);
    CmdCalcDNDM->setObjectName(QStringLiteral("CmdCalcDNDM"));
    // Height 24 at y 129 straddles the 22-high slope line at 130.
    CmdCalcDNDM->setGeometry(kCalcX, 129, 30, 24);
    connect(CmdCalcDNDM, &QPushButton::clicked, this, &TDlgMotorCompare::CmdCalcDNDMClick);

    auto button = [this, kLibraryButtonX](const char* name, const char* caption, int y) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(kLibraryButtonX, y, 40, 25);
        return b;
    };
    CmdSaveMotor = button("CmdSaveMotor", ">", 40);
    CmdLoadMotor = button("CmdLoadMotor", "<", 70);
    CmdDeleteMotor = button("CmdDeleteMotor", "Del", 100);
    CmdClearMotor = button("CmdClearMotor", "Clr", 130);
    CmdSaveGear = button("CmdSaveGear", ">", 215);
    CmdLoadGear = button("CmdLoadGear", "<", 245);
    CmdDeleteGear = button("CmdDeleteGear", "Del", 275);
    CmdClearGear = button("CmdClearGear", "Clr", 305);
    connect(CmdSaveMotor, &QPushButton::clicked, this, &TDlgMotorCompare::CmdSaveMotorClick);
    connect(CmdLoadMotor, &QPushButton::clicked, this, &TDlgMotorCompare::CmdLoadMotorClick);
    connect(CmdDeleteMotor, &QPushButton::clicked, this, &TDlgMotorCompare::CmdDeleteMotorClick);
    connect(CmdClearMotor, &QPushButton::clicked, this, &TDlgMotorCompare::CmdClearMotorClick);
    connect(CmdSaveGear, &QPushButton::clicked, this, &TDlgMotorCompare::CmdSaveGearClick);
    connect(CmdLoadGear, &QPushButton::clicked, this, &TDlgMotorCompare::CmdLoadGearClick);
    connect(CmdDeleteGear, &QPushButton::clicked, this, &TDlgMotorCompare::CmdDeleteGearClick);
    connect(CmdClearGear, &QPushButton::clicked, this, &TDlgMotorCompare::CmdClearGearClick);

    auto grid = [this, kGridX](const char* name, int y, int height, TTableGridModel* model) {
        auto* view = new QTableView(this);
        view->setObjectName(QString::fromLatin1(name));
        view->setGeometry(kGridX, y, 300, height);
        view->setModel(model);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->horizontalHeader()->setStretchLastSection(true);
        view->verticalHeader()->setDefaultSectionSize(20);
        view->verticalHeader()->setFixedWidth(14);
        return view;
    };
    // Both grids show a single "Name" column.
    FMotorModel = new TTableGridModel({"Name"}, this);
    FGearModel = new TTableGridModel({"Name"}, this);
    DBGridAlienMotor = grid("DBGridAlienMotor", 40, 145, FMotorModel);
    DBGridAlienGear = grid("DBGridAlienGear", 215, 115, FGearModel);
    // A double-click makes the row current before the load slot runs, and the load reads the
    // current row.
    connect(DBGridAlienMotor, &QTableView::doubleClicked, this, &TDlgMotorCompare::CmdLoadMotorClick);
    connect(DBGridAlienGear, &QTableView::doubleClicked, this, &TDlgMotorCompare::CmdLoadGearClick);
    // textEdited fires only on typing, not on setText, so refilling the edits from the component
    // leaves the grid selection alone.
    connect(EdtMotorDes, &QLineEdit::textEdited, this,
            [this](const QString& text) { SearchName(DBGridAlienMotor, FMotorModel, text); });
    connect(EdtGearDes, &QLineEdit::textEdited, this,
            [this](const QString& text) { SearchName(DBGridAlienGear, FGearModel, text); });

    CmdNormal->move(20, 410);
    SetClientSize(kClientWidth, kNormalClientHeight);
}

// Keeps the command panel at the right edge over the full height.
void TDlgMotorCompare::SetClientSize(int width, int height)
{
    SetClientHeight(height);
    setFixedSize(width, height);
    PnlComand->setGeometry(width - kPanelWidth, 0, kPanelWidth, height);
}

// A null component leaves most handlers below doing nothing.
void TDlgMotorCompare::UpdateView()
{
    TKDVDocu* docu = Docu();
    FComponent = docu ? dynamic_cast<TKDVComponent*>(docu->FindComponent("idMotorCompare")) : nullptr;
}

void TDlgMotorCompare::ShowCaptions()
{
    TBasisDialog::ShowCaptions();
    if (FComponent) {
        // The component's captions replace the German defaults the constructor set.
        LblTitel->setText(QString::fromStdString(FComponent->GetCaption()));
        for (int i = 0; i < kLineCount; ++i)
            FLineLabels[static_cast<size_t>(i)]->setText(QString::fromStdString(FComponent->GetFieldCaption(i)));
        const std::pair<QPushButton*, const char*> hints[] = {
            {CmdCalcDNDM, "cmdCalcDNDMHint"},       {CmdSaveMotor, "cmdSaveMotorHint"},
            {CmdLoadMotor, "cmdLoadMotorHint"},     {CmdDeleteMotor, "cmdDeleteMotorHint"},
            {CmdClearMotor, "cmdClearMotorHint"},   {CmdSaveGear, "cmdSaveGearHint"},
            {CmdLoadGear, "cmdLoadGearHint"},       {CmdDeleteGear, "cmdDeleteGearHint"},
            {CmdClearGear, "cmdClearGearHint"}};
        for (const auto& [b, id] : hints)
            b->setToolTip(QString::fromStdString(FComponent->GetFieldCaptionByName(id)));
    }
    // The tolerance line is shown only in the detail view, which also uses the taller client
    // height below.
    for (QWidget* w : {static_cast<QWidget*>(LblTolerance), static_cast<QWidget*>(EdtTolerance),
                       static_cast<QWidget*>(CmbTolerance)})
        w->setVisible(FDetailView);
    // The grid headers take the designation captions, so this must follow the caption update
    // above.
    FMotorModel->SetTitles({LblMotorDes->text()});
    FGearModel->SetTitles({LblGearDes->text()});
    // On a low main window the dialog would cover its own row: centre it instead.
    if (QWidget* main = parentWidget(); main && main->height() < 800)
        move(main->x() + (main->width() - kClientWidth) / 2, y());
    SetClientSize(kClientWidth, FDetailView ? kDetailClientHeight : kNormalClientHeight);
    // Runs on every caption refresh; tables already open are not opened again, only reordered and
    // rebound.
    OpenLibraries();
}

void TDlgMotorCompare::showEvent(QShowEvent* event)
{
    TBasisDialog::showEvent(event);
    // Focus on the motor designation, so typing searches the motor library at once.
    EdtMotorDes->setFocus();
}

// Each library is ordered by name, which SearchName relies on, and moved to its first record
// before its model is bound.
void TDlgMotorCompare::OpenLibraries()
{
    const std::pair<TDataPacketTable*, TTableGridModel*> libraries[] = {{AlienMotors(), FMotorModel},
                                                                        {AlienGears(), FGearModel}};
    for (const auto& [table, model] : libraries) {
        if (!table) {
            model->SetTable(nullptr);
            continue;
        }
        try {
            if (!table->Active())
                table->Open();
            table->SetOrderBy("Name");
            table->First();
            model->SetTable(table);
        } catch (const TableError&) {
            model->SetTable(nullptr);  // an unreadable library shows empty
        }
    }
}

// The models are unbound first, so the grids no longer read tables being closed.
void TDlgMotorCompare::CloseLibraries()
{
    FMotorModel->SetTable(nullptr);
    FGearModel->SetTable(nullptr);
    for (TDataPacketTable* table : {AlienMotors(), AlienGears()}) {
        if (!table || !table->Active())
            continue;
        try {
            table->Close();  // writes the changes, atomically
        } catch (const TableError& error) {
            // The table stays open with its changes; the next closing tries again.
            Services().ShowPlainMessage(error.what());
        }
    }
}

// Only a visible dialog has libraries to close; they are written before the base ends the dialog.
void TDlgMotorCompare::done(int result)
{
    if (isVisible())
        CloseLibraries();
    TBasisDialog::done(result);
}

// The two designations are kept beside the base's state and written back by RestoreState.
void TDlgMotorCompare::SaveState()
{
    TBasisDialog::SaveState();
    FSavedMotorDes = FComponent ? FComponent->GetFieldText(posMotorDes) : std::string();
    FSavedGearDes = FComponent ? FComponent->GetFieldText(posGearDes) : std::string();
}

void TDlgMotorCompare::RestoreState()
{
    TBasisDialog::RestoreState();
    if (!FComponent)
        return;
    FComponent->SetFieldText(posMotorDes, FSavedMotorDes);
    FComponent->SetFieldText(posGearDes, FSavedGearDes);
}

bool TDlgMotorCompare::AcceptValues()
{
    // Storing the entries may move focus between edits; without the flag, leaving the no-load
    // speed would run the slope handling in the middle of storing.
    FOwnFocusMoves = true;
    const bool stored = TBasisDialog::AcceptValues();
    FOwnFocusMoves = false;
    if (!stored || !FComponent)
        return stored;
    // A problem names a message and the Position of the offending entry, whose edit then gets the
    // focus, again without triggering the slope handling.
    const auto problem = FComponent->CheckEntries();
    if (!problem)
        return true;
    Services().ShowMessage(MessageKind::Error, problem->messageKey, problem->detail);
    FOwnFocusMoves = true;
    FEdits[static_cast<size_t>(problem->position)]->setFocus();
    FOwnFocusMoves = false;
    return false;
}

// ------------------------------------------------------------------------------ libraries

namespace {

// The last two columns carry the speed and torque point into positions 10 and 11, so a stored
// motor keeps the point its slope turns about.
const std::vector<std::pair<const char*, int>> kMotorColumns = {{"UNENN", posVoltage},  {"N0", posNoLoadSpeed},
                                                                {"DNDM", posDNDM},      {"MCONT", posMcont},
                                                                {"NNENN", posSpeedPoint}, {"MNENN", posTorquePoint}};
const std::vector<std::pair<const char*, int>> kGearColumns = {
    {"Reduction", posGearRedu}, {"MaxEfficiency", posEtaGear}, {"Mcont", posMcontGear}};

}  // namespace

// -1 when nothing is current or the current row lies past the model's rows.
int TDlgMotorCompare::CurrentRow(QTableView* grid, TTableGridModel* model) const
{
    const QModelIndex current = grid->currentIndex();
    if (current.isValid() && current.row() < model->rowCount())
        return current.row();
    return -1;
}

// The name is the designation edit's text as typed; no check for an existing name is made, so
// saving twice gives two records. A failed write cancels the appended record and is reported once
// by the outer handler.
void TDlgMotorCompare::SaveRecord(const Library& library)
{
    TDataPacketTable* table = library.table();
    if (!FComponent || !table || !table->Active())
        return;
    const QLineEdit* designation = FEdits[static_cast<size_t>(library.designation)];
    try {
        table->Append();
        try {
            table->SetString("Name", designation->text().toStdString());
            for (const auto& [column, position] : library.numbers)
                table->SetFloat(column, FComponent->GetNumber(position));
            table->Post();
        } catch (const TableError&) {
            table->Cancel();
            throw;
        }
    } catch (const TableError& error) {
        Services().ShowPlainMessage(error.what());
        return;
    }
    // The posted record's number is taken as its grid row in the name order, so the new record
    // becomes the selection.
    const int row = table->RecNo();
    library.model->Reset();
    if (row >= 0)
        library.grid->setCurrentIndex(library.model->index(row, 0));
}

// Grid row and record number are the same index, since the model shows the table's rows in table
// order.
void TDlgMotorCompare::LoadRecord(const Library& library)
{
    TDataPacketTable* table = library.table();
    const int row = CurrentRow(library.grid, library.model);
    if (!FComponent || !table || row < 0)
        return;
    try {
        table->SetRecNo(row);
        FComponent->SetFieldText(library.designation, table->AsString("Name"));
        for (const auto& [column, position] : library.numbers)
            FComponent->SetNumber(position, table->AsFloat(column));
    } catch (const TableError&) {
        return;  // a record of another layout loads as far as it goes
    }
    ShowValues();
}

// Nothing is deleted unless the warning is confirmed with OK.
void TDlgMotorCompare::DeleteRecord(const Library& library, const char* warningKey)
{
    TDataPacketTable* table = library.table();
    const int row = CurrentRow(library.grid, library.model);
    if (!table || row < 0)
        return;
    if (Services().ShowMessage(MessageKind::Warning, warningKey, "") != ResultOK)
        return;
    try {
        table->SetRecNo(row);
        table->Delete();
    } catch (const TableError&) {  // nothing deleted
    }
    // The selection stays at the same row, or the last one: deleting row 4 of rows 0 to 4 leaves
    // four rows and selects row 3.
    library.model->Reset();
    const int rows = library.model->rowCount();
    if (rows > 0)
        library.grid->setCurrentIndex(library.model->index(std::min(row, rows - 1), 0));
}

void TDlgMotorCompare::CmdSaveMotorClick()
{
    SaveRecord({AlienMotors, FMotorModel, DBGridAlienMotor, posMotorDes, kMotorColumns});
}

void TDlgMotorCompare::CmdLoadMotorClick()
{
    LoadRecord({AlienMotors, FMotorModel, DBGridAlienMotor, posMotorDes, kMotorColumns});
}

void TDlgMotorCompare::CmdDeleteMotorClick()
{
    // "msg4" and "msg5" are the warning keys asked before deleting a motor or a gearhead.
    DeleteRecord({AlienMotors, FMotorModel, DBGridAlienMotor, posMotorDes, kMotorColumns}, "msg4");
}

void TDlgMotorCompare::CmdSaveGearClick()
{
    SaveRecord({AlienGears, FGearModel, DBGridAlienGear, posGearDes, kGearColumns});
}

void TDlgMotorCompare::CmdLoadGearClick()
{
    LoadRecord({AlienGears, FGearModel, DBGridAlienGear, posGearDes, kGearColumns});
}

void TDlgMotorCompare::CmdDeleteGearClick()
{
    DeleteRecord({AlienGears, FGearModel, DBGridAlienGear, posGearDes, kGearColumns}, "msg5");
}

void TDlgMotorCompare::CmdClearMotorClick()
{
    if (!FComponent)
        return;
    FComponent->SetFieldText(posMotorDes, "");
    // Zeroes positions 1 to 4 (voltage to continuous torque); the speed and torque point at 10 and
    // 11 keep their values.
    for (int position = posVoltage; position <= posMcont; ++position)
        FComponent->SetNumber(position, 0.0);
    ShowValues();
    EdtMotorDes->setFocus();
}

void TDlgMotorCompare::CmdClearGearClick()
{
    if (!FComponent)
        return;
    // No gearhead is a neutral one: it neither reduces nor loses anything.
    FComponent->SetFieldText(posGearDes, "");
    FComponent->SetNumber(posGearRedu, 1.0);
    FComponent->SetNumber(posEtaGear, 1.0);
    FComponent->SetNumber(posMcontGear, 0.0);
    ShowValues();
    EdtGearDes->setFocus();
}

// Typed text moves the selection but does not filter the grid.
void TDlgMotorCompare::SearchName(QTableView* grid, TTableGridModel* model, const QString& typed)
{
    const int rows = model->rowCount();
    if (rows == 0 || typed.isEmpty())
        return;
    // The grid is in name order: the first name not below the typed text is the nearest.
    int row = rows - 1;
    // Linear scan in name order, case-insensitive: with names "A12", "B3", "C7", typing "b" stops
    // at "B3"; typing "z" finds none and keeps the last row.
    for (int r = 0; r < rows; ++r)
        if (QString::fromStdString(model->TextAt(r, "Name")).compare(typed, Qt::CaseInsensitive) >= 0) {
            row = r;
            break;
        }
    grid->setCurrentIndex(model->index(row, 0));
    grid->scrollTo(model->index(row, 0));
}

// ------------------------------------------------------------------------------ slope

void TDlgMotorCompare::EdtNoLoadSpeedExit()
{
    // Only a compare component has a slope point to turn about; any other component is left
    // unchanged.
    auto* compare = dynamic_cast<TMotorCompareComponent*>(FComponent);
    if (!compare)
        return;
    try {
        // The point is kept first (the stall point of the old line when none was
        // set), so the new no-load speed turns the line about it.
        compare->InitGradientPoint();
        EdtExit(EdtNoLoadSpeed);
        compare->GradientFromPoint();
    } catch (const CalcError&) {  // a line that cannot be turned stays as it was
    }
    // Runs after a failure too, so the edits show the values the component actually holds.
    ShowValues();
}

// Prefers a gradient dialog the parent already has as a direct child, else creates one of its own;
// either is cached for later clicks.
TDlgMotorGradCalc* TDlgMotorCompare::GradientDialog()
{
    if (!FGradDialog && parentWidget())
        FGradDialog = parentWidget()->findChild<TDlgMotorGradCalc*>(QString(), Qt::FindDirectChildrenOnly);
    if (!FGradDialog)
        FGradDialog = new TDlgMotorGradCalc(this);
    return FGradDialog;
}

void TDlgMotorCompare::CmdCalcDNDMClick()
{
    TDlgMotorGradCalc* point = GradientDialog();
    point->AttachTo(Document());
    const int result = point->exec();
    auto* compare = dynamic_cast<TMotorCompareComponent*>(FComponent);
    // The slope is recomputed only when the point dialog was accepted and a positive no-load speed
    // is set.
    if (result == kResultOK && compare && compare->GetNumber(posNoLoadSpeed) > 0) {
        try {
            compare->GradientFromPoint();
        } catch (const CalcError&) {
        }
        ShowValues();
    }
}

// Leaving the no-load-speed edit runs the slope handling, except when the dialog moves focus
// itself, when focus leaves because the window was deactivated or a popup opened, or when the
// dialog is hidden.
bool TDlgMotorCompare::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EdtNoLoadSpeed && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (!FOwnFocusMoves && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            isVisible())
            EdtNoLoadSpeedExit();
        return QDialog::eventFilter(watched, event);  // the base's exit is part of the above
    }
    // Every other object and event goes through the base's filter.
    return TBasisDialog::eventFilter(watched, event);
}

}  // namespace kdv
