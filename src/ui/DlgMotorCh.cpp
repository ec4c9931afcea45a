/*
 * Lets the user pick a motor either by program (a catalog name) or by typing the start of an order
 * number. Both paths refill the data source's motor result table and then rebind the grid, whose
 * table model reads that table live. The flags FProgramsActive and FSearchActive keep the program
 * combo and the order-number edit from clearing each other when one of them changes. AcceptValues
 * writes the current grid row's order number and the building-set box into the "idMotor"
 * component.
 */
#include "ui/DlgMotorCh.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <algorithm>
#include <set>

#include "app/AppServices.h"
#include "catalog/AppDBDataSource.h"
#include "model/KDVDocu.h"
#include "model/TypComponent.h"
#include "platform/DataPacketTable.h"
#include "platform/DecimalSeparator.h"
#include "platform/NumberText.h"

namespace kdv {

namespace {

// Typed digits are padded to this length, and a stored number shorter than this is discarded by
// ShowCaptions.
constexpr int kItemNrDigits = 6;      // order numbers have six digits
// Any 18-digit decimal fits in a long long, so std::stoll on such text cannot overflow.
constexpr size_t kMaxNumberDigits = 18;  // what a 64-bit number holds for sure

// These are the grid columns in order. Each one also names its title field "id<name>Title" and its
// sort index "ind<name>".
const std::vector<std::string> kGridFields = {"Available", "MotorName", "NominalPower", "MotorNr",
                                              "Brushes",   "AxleEnds",  "HallSensors",  "Diameter", "Length"};

bool AllDigits(const std::string& text)
{
    // Only ASCII digits count, with no sign, and empty text is rejected.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/// A decimal number as an integer prints it: digits without a leading zero.
bool IsPlainNumber(const std::string& text)
{
    // This is text that round-trips through std::stoll and std::to_string unchanged. For example,
    // "0" passes, while "012" and any 19-digit text fail. The order-number search relies on this
    // when it looks found numbers up again as text.
    return AllDigits(text) && text.size() <= kMaxNumberDigits && (text.size() == 1 || text[0] != '0');
}

/// Decimals of a display format such as "0.000" (-1: none given).
int FormatDecimals(const std::string& format)
{
    if (format.empty())
        return -1;
    const auto dot = format.find('.');
    // For example, "0.0" gives 3 - 1 - 1 = 1 decimal, and "0" gives 0.
    return dot == std::string::npos ? 0 : static_cast<int>(format.size() - dot - 1);
}

TAppDBDataSource* CatalogSource()
{
    // This is null when the data source is not the database kind. In that case the order-number
    // search finds nothing.
    return dynamic_cast<TAppDBDataSource*>(DataSource());
}

}  // namespace

// ------------------------------------------------------------------------------ grid model

TTableGridModel::TTableGridModel(std::vector<std::string> fields, QObject* parent)
    : QAbstractTableModel(parent)
    , FFields(std::move(fields))
{
}

void TTableGridModel::SetTable(TDataPacketTable* table)
{
    // Resetting the model makes the views drop their old rows, since rowCount reads the new table
    // directly.
    beginResetModel();
    FTable = table;
    endResetModel();
}

void TTableGridModel::Reset()
{
    // Used after the table was reordered in place, so the views refetch every row.
    beginResetModel();
    endResetModel();
}

void TTableGridModel::SetTitles(const std::vector<QString>& titles)
{
    FTitles = titles;
    // Without fields there is no column range to announce.
    if (!FFields.empty())
        emit headerDataChanged(Qt::Horizontal, 0, static_cast<int>(FFields.size()) - 1);
}

int TTableGridModel::rowCount(const QModelIndex& parent) const
{
    // An absent or inactive table shows no rows.
    if (parent.isValid() || !FTable || !FTable->Active())
        return 0;
    return FTable->RecordCount();
}

int TTableGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(FFields.size());
}

std::string TTableGridModel::TextAt(int row, const std::string& field) const
{
    // A bad row, such as the -1 AcceptValues passes when the grid is empty, or an unknown field
    // gives empty text.
    if (!FTable || !FTable->Active() || row < 0 || row >= FTable->RecordCount())
        return {};
    const int column = FTable->FieldIndex(field);
    return column < 0 ? std::string() : FTable->StringAt(row, column);
}

QVariant TTableGridModel::data(const QModelIndex& index, int role) const
{
    // Past this check rowCount() is positive, which requires FTable to be set and active.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::TextAlignmentRole) || index.row() >= rowCount())
        return {};
    const int column = FTable->FieldIndex(FFields[static_cast<size_t>(index.column())]);
    if (column < 0)
        return {};
    const FieldDef& def = FTable->FieldDefs()[static_cast<size_t>(column)];
    const bool number = def.type == FieldType::Number || def.type == FieldType::Integer;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    if (FTable->IsNullAt(index.row(), column))
        return QString();
    if (number) {
        const double value = FTable->FloatAt(index.row(), column);
        const int decimals = FormatDecimals(def.displayFormat);
        // A display format fixes the decimals; without one, up to 15 significant digits are shown.
        // Both use the user's decimal separator.
        return QString::fromStdString(decimals >= 0 ? FormatFixed(value, decimals, UserDecimalSeparator())
                                                    : FormatGeneral(value, 15, UserDecimalSeparator()));
    }
    return QString::fromStdString(FTable->StringAt(index.row(), column));
}

QVariant TTableGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return {};
    if (section < 0 || section >= static_cast<int>(FFields.size()))
        return {};
    // A non-empty title wins; otherwise the raw field name is shown.
    if (static_cast<size_t>(section) < FTitles.size() && !FTitles[static_cast<size_t>(section)].isEmpty())
        return FTitles[static_cast<size_t>(section)];
    return QString::fromStdString(FFields[static_cast<size_t>(section)]);
}

// ------------------------------------------------------------------------------ programs

TMotorName::TMotorName(std::string catalogName, const std::string& flatWord)
    : FCatalogName(std::move(catalogName))
{
    const auto flat = FCatalogName.find("Flach");
    // Everything from "Flach" on is replaced by flatWord. For example, "ABC Flach 20" is shown as
    // "ABC " followed by flatWord.
    FDisplayName = flat == std::string::npos ? FCatalogName : FCatalogName.substr(0, flat) + flatWord;
}

// ------------------------------------------------------------------------------ dialog

TDlgMotorChoise::TDlgMotorChoise(QWidget* parent)
    : TBasisDialog(parent)
{
    setObjectName(QStringLiteral("TDlgMotorChoise"));
    FBandWidth = 430;

    LblTamb = new QLabel(QStringLiteral("Umgebungstemperatur"), this);
    LblTamb->setObjectName(QStringLiteral("LblTamb"));
    LblTamb->setGeometry(10, 40, 200, 22);
    EdtTamb = new QLineEdit(this);
    EdtTamb->setObjectName(QStringLiteral("EdtTamb"));
    EdtTamb->setGeometry(215, 40, 90, 22);
    CmbTamb = new QComboBox(this);
    CmbTamb->setObjectName(QStringLiteral("CmbTamb"));
    CmbTamb->setGeometry(310, 40, 80, 22);

    LblItemNr = new QLabel(QStringLiteral("Bestellnummer"), this);
    LblItemNr->setObjectName(QStringLiteral("LblItemNr"));
    LblItemNr->setGeometry(10, 70, 200, 22);
    EdtItemNr = new QLineEdit(this);
    EdtItemNr->setObjectName(QStringLiteral("EdtItemNr"));
    EdtItemNr->setGeometry(215, 70, 90, 22);
    EdtItemNr->installEventFilter(this);
    // Every change of the text starts a new search, unless FSearchActive is false.
    connect(EdtItemNr, &QLineEdit::textChanged, this, &TDlgMotorChoise::EdtItemNrChange);

    LblType = new QLabel(QStringLiteral("Programm"), this);
    LblType->setObjectName(QStringLiteral("LblType"));
    LblType->setGeometry(10, 100, 200, 22);
    CBxType = new QComboBox(this);
    CBxType->setObjectName(QStringLiteral("CBxType"));
    CBxType->setGeometry(215, 100, 175, 22);
    CBxType->setMaxVisibleItems(20);
    connect(CBxType, &QComboBox::currentIndexChanged, this, &TDlgMotorChoise::CBxTypeChange);

    // A line of its own below the program list: its caption is long in every language.
    CBxBuildingSet = new QCheckBox(QStringLiteral("nur Baukasten"), this);
    CBxBuildingSet->setObjectName(QStringLiteral("CBxBuildingSet"));
    CBxBuildingSet->setGeometry(10, 130, 620, 22);

    FGridModel = new TTableGridModel(kGridFields, this);
    DBGridResult = new QTableView(this);
    DBGridResult->setObjectName(QStringLiteral("DBGridResult"));
    DBGridResult->setGeometry(10, 160, 625, 285);
    DBGridResult->setModel(FGridModel);
    DBGridResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridResult->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridResult->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridResult->verticalHeader()->setDefaultSectionSize(20);
    DBGridResult->verticalHeader()->setFixedWidth(14);
    DBGridResult->horizontalHeader()->setSectionsClickable(true);
    DBGridResult->horizontalHeader()->setHighlightSections(false);
    connect(DBGridResult->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TDlgMotorChoise::DBGridResultTitleClick);
    // Double-clicking a row accepts it like OK.
    connect(DBGridResult, &QTableView::doubleClicked, this, [this] { CmdOKClick(); });

    setTabOrder(EdtTamb, CmbTamb);
    setTabOrder(CmbTamb, EdtItemNr);
    setTabOrder(EdtItemNr, CBxType);
    setTabOrder(CBxType, CBxBuildingSet);
    setTabOrder(CBxBuildingSet, DBGridResult);

    AddLine(LblTamb, EdtTamb, nullptr, CmbTamb);
    // The order-number line is registered with its label only. AcceptValues stores the order
    // number itself, taken from the chosen grid row.
    AddLine(LblItemNr, nullptr, nullptr, nullptr);
    // This field's caption replaces "Flach" in the shown program names.
    FFlat = std::make_unique<TTextField>("idFlat");
    FProgramsActive = true;
    // Both flags are set before RebuildPrograms so that its CBxTypeChange fills the grid.
    FSearchActive = true;
    RebuildPrograms();
    SetClientSize(kClientWidth, kClientHeight);
}

TDlgMotorChoise::~TDlgMotorChoise() = default;

void TDlgMotorChoise::SetClientSize(int width, int height)
{
    SetClientHeight(height);
    setFixedSize(width, height);
    // The command panel is kept at the right edge of the fixed size.
    PnlComand->setGeometry(width - kPanelWidth, 0, kPanelWidth, height);
}

void TDlgMotorChoise::UpdateView()
{
    TKDVDocu* docu = Docu();
    FComponent = docu ? dynamic_cast<TKDVComponent*>(docu->FindComponent("idMotor")) : nullptr;
}

void TDlgMotorChoise::ShowCaptions()
{
    TBasisDialog::ShowCaptions();
    CmdDetail->hide();
    CmdNormal->hide();
    SetClientSize(kClientWidth, kClientHeight);
    if (!FComponent)
        return;
    auto caption = [this](const char* id) { return QString::fromStdString(FComponent->GetFieldCaptionByName(id)); };
    LblTitel->setText(caption("idMotorData"));
    LblType->setText(caption("idMotorPrg"));
    LblTamb->setText(caption("Tamb"));
    LblItemNr->setText(caption("idMotorNr"));

    std::vector<QString> titles;
    for (const std::string& field : kGridFields) {
        const TBasicField* title = FComponent->FieldByName("id" + field + "Title");
        QString text = title ? QString::fromStdString(title->GetCaption()) : QString();
        // Only number fields with a unit get it appended, as in "caption [unit]".
        if (dynamic_cast<const TNumberField*>(title) && !title->GetUnitCaption().empty())
            text += QStringLiteral(" [") + QString::fromStdString(title->GetUnitCaption()) + QStringLiteral("]");
        titles.push_back(text);
    }
    FGridModel->SetTitles(titles);

    CBxBuildingSet->setText(caption("cbxBuildingSet"));
    CBxBuildingSet->setChecked(FComponent->GetBool(FComponent->IndexOfField("cbxBuildingSet")));

    // A stored number shorter than an order number is no order number: show the
    // first program instead. The grid follows the edit at once.
    std::string stored = FComponent->GetFieldText(FComponent->IndexOfField("idMotorNr"));
    // An empty edit makes EdtItemNrChange show the first program instead of searching.
    if (stored.size() < static_cast<size_t>(kItemNrDigits))
        stored.clear();
    {
        // The text is set with signals blocked and EdtItemNrChange is called once explicitly. This
        // way it runs even when the text is unchanged and textChanged would not fire.
        const QSignalBlocker quiet(EdtItemNr);
        EdtItemNr->setText(QString::fromStdString(stored));
    }
    EdtItemNrChange();
}

void TDlgMotorChoise::showEvent(QShowEvent* event)
{
    TBasisDialog::showEvent(event);
    EdtItemNr->setFocus();
}

void TDlgMotorChoise::RebuildPrograms()
{
    const int remembered = CBxType->currentIndex();
    FPrograms.clear();
    std::vector<std::unique_ptr<TMotorName>> programs;
    if (TAppDataSource* source = DataSource()) {
        std::string itemNr, oldItemNr, name, previous;
        bool first = true;
        // All motors are walked with no program filter. A new entry starts only when the name
        // differs from the previous motor's, so only runs of equal names collapse here.
        for (bool more = source->FilterMotors("", itemNr, oldItemNr, name); more;
             more = source->NextMotor(itemNr, oldItemNr, name)) {
            if (first || name != previous)
                programs.push_back(std::make_unique<TMotorName>(name, FFlat->GetCaption()));
            previous = name;
            first = false;
        }
    }
    // Sorted by the shown name; a name that differs only in case counts as the same.
    auto less = [](const std::unique_ptr<TMotorName>& a, const std::unique_ptr<TMotorName>& b) {
        return QString::fromStdString(a->DisplayName())
                   .compare(QString::fromStdString(b->DisplayName()), Qt::CaseInsensitive) < 0;
    };
    std::stable_sort(programs.begin(), programs.end(), less);
    // After sorting, an entry is kept only if it is strictly greater than the last one kept. This
    // drops names equal up to case that were not adjacent in the catalog; the first of each such
    // group wins.
    for (auto& program : programs)
        if (FPrograms.empty() || less(FPrograms.back(), program))
            FPrograms.push_back(std::move(program));

    {
        const QSignalBlocker quiet(CBxType);
        CBxType->clear();
        for (const auto& program : FPrograms)
            CBxType->addItem(QString::fromStdString(program->DisplayName()));
        const int count = static_cast<int>(FPrograms.size());
        // The previous choice is kept when still in range; otherwise the first program is chosen,
        // or none when there are no programs.
        CBxType->setCurrentIndex(remembered >= 0 && remembered < count ? remembered : (count > 0 ? 0 : -1));
    }
    // Signals were blocked during the refill, so the grid is refilled here exactly once.
    CBxTypeChange();
}

void TDlgMotorChoise::BindGrid()
{
    TAppDataSource* source = DataSource();
    FGridModel->SetTable(source ? source->MotorResultTable() : nullptr);
    if (TDataPacketTable* table = FGridModel->Table(); table && table->Active())
        table->First();
    if (FGridModel->rowCount() > 0)
        DBGridResult->setCurrentIndex(FGridModel->index(0, 0));
    DBGridResult->resizeColumnsToContents();
}

void TDlgMotorChoise::CBxTypeChange()
{
    // This is ignored while EdtItemNrChange deselects the combo, so an order-number search does
    // not clear its own edit.
    if (!FProgramsActive)
        return;
    // Clearing the edit with FSearchActive off keeps textChanged from starting a search.
    FSearchActive = false;
    EdtItemNr->clear();
    FSearchActive = true;

    TAppDataSource* source = DataSource();
    FGridModel->SetTable(nullptr);  // the grid rests while its table is refilled
    if (source) {
        source->ClearMotorResult();
        const int selected = CBxType->currentIndex();
        // Index -1 leaves the result empty, which is what the order-number search relies on.
        if (selected >= 0 && selected < static_cast<int>(FPrograms.size())) {
            struct Motor {
                std::string itemNr, oldItemNr, name;
            };
            // Read the program's motors first: appending looks each motor up again,
            // which moves the catalog table's cursor.
            std::vector<Motor> motors;
            Motor m;
            for (bool more = source->FilterMotors(FPrograms[static_cast<size_t>(selected)]->CatalogName(), m.itemNr,
                                                  m.oldItemNr, m.name);
                 more; more = source->NextMotor(m.itemNr, m.oldItemNr, m.name))
                motors.push_back(m);
            std::string a, b, c;
            source->FilterMotors("", a, b, c);  // the order-number lookups need every motor
            for (const Motor& motor : motors)
                source->AppendMotorResult(motor.itemNr, motor.oldItemNr, motor.name);
        }
    }
    BindGrid();
}

void TDlgMotorChoise::EdtItemNrChange()
{
    if (!FSearchActive)
        return;
    const std::string text = EdtItemNr->text().trimmed().toStdString();
    // Empty text returns to the first program. With signals blocked, CBxTypeChange runs exactly
    // once even if index 0 was already current.
    if (text.empty()) {
        if (CBxType->count() > 0) {
            const QSignalBlocker quiet(CBxType);
            CBxType->setCurrentIndex(0);
        }
        CBxTypeChange();
        return;
    }
    FProgramsActive = false;
    // FProgramsActive is off, so deselecting the program does not clear the typed text.
    CBxType->setCurrentIndex(-1);
    FProgramsActive = true;
    const WaitCursor wait;
    SearchItemNumbers(text);
}

void TDlgMotorChoise::SearchItemNumbers(const std::string& digits)
{
    TAppDataSource* source = DataSource();
    FGridModel->SetTable(nullptr);
    if (!source)
        return;
    source->ClearMotorResult();

    // The typed digits stand for the order numbers lo..hi: the digits followed by
    // zeros up to six digits, and every number up to the same digits followed by nines.
    std::set<long long> found;
    TAppDBDataSource* catalog = CatalogSource();
    TDataPacketTable* motors = catalog ? catalog->MotorTable() : nullptr;
    // Text with a non-digit or more than 18 digits finds nothing, and the grid stays empty.
    if (AllDigits(digits) && digits.size() <= kMaxNumberDigits && motors) {
        long long lo = std::stoll(digits);
        long long span = 1;
        // Short input is padded to six digits. For example, "12" gives lo = 120000, span = 10000
        // and hi = 129999. Input of six or more digits gives span 1, so lo = hi = the typed
        // number.
        for (size_t i = digits.size(); i < static_cast<size_t>(kItemNrDigits); ++i) {
            lo *= 10;
            span *= 10;
        }
        const long long hi = lo + span - 1;
        try {
            std::string a, b, c;
            source->FilterMotors("", a, b, c);  // no program filter on the lookups
            motors->SetIndexName("indItemNr");
            // Numbers from lo to hi begin with the digits of lo / span (all of them
            // when that is 0): walk that block of the index only.
            const long long head = lo / span;
            const std::string prefix = head > 0 ? std::to_string(head) : std::string();
            // With "12" the head is 12, and the walk starts at the first order number beginning
            // with "12". With "0" the head is 0 and the whole index is walked for 0..99999. "05"
            // gives lo = 50000 and prefix "5".
            const bool any = head > 0 ? motors->FindKeyPrefix(prefix) : (motors->First(), !motors->Eof());
            for (bool more = any; more && !motors->Eof(); motors->Next()) {
                const std::string itemNr = motors->AsString("ItemNr");
                // The walk stops at the first order number without the prefix. This relies on
                // "indItemNr" ordering the numbers by their text.
                if (itemNr.compare(0, prefix.size(), prefix) != 0)
                    break;
                // Order numbers with leading zeros or non-digits are skipped, because they would
                // not round-trip through std::to_string.
                if (!IsPlainNumber(itemNr))
                    continue;
                const long long number = std::stoll(itemNr);
                if (number >= lo && number <= hi)
                    found.insert(number);
            }
        } catch (const TableError&) {
            // A failed index walk discards any partial result, so the grid shows nothing rather
            // than part of the matches.
            found.clear();
        }
    }
    // Ascending, each number through the catalog's own lookup, as typed numbers are.
    for (long long number : found) {
        std::string oldItemNr, name;
        const std::string itemNr = std::to_string(number);
        // A number the catalog lookup does not find is left out.
        if (source->FindMotor(itemNr, oldItemNr, name))
            source->AppendMotorResult(itemNr, oldItemNr, name);
    }
    BindGrid();
}

void TDlgMotorChoise::DBGridResultTitleClick(int column)
{
    TDataPacketTable* table = FGridModel->Table();
    // Clicks are ignored without an active table or outside the grid's columns.
    if (!table || !table->Active() || column < 0 || column >= FGridModel->columnCount())
        return;
    const std::string& field = FGridModel->Fields()[static_cast<size_t>(column)];
    try {
        // Alternates: after a descending index comes the ascending order, and back.
        if (table->OrderBy().empty() && !table->IndexName().empty())
            table->SetOrderBy(field);
        else
            table->SetIndexName("ind" + field);
        table->First();
    } catch (const TableError&) {
        return;
    }
    // The rows were reordered in place, so the model is reset and the first row of the clicked
    // column is selected.
    FGridModel->Reset();
    if (FGridModel->rowCount() > 0)
        DBGridResult->setCurrentIndex(FGridModel->index(0, column));
}

bool TDlgMotorChoise::AcceptValues()
{
    if (!TBasisDialog::AcceptValues())
        return false;
    if (!FComponent)
        return true;
    const QModelIndex current = DBGridResult->currentIndex();
    // With no current index the first row is taken. An empty grid gives row -1, which stores an
    // empty order number.
    const int row = current.isValid() ? current.row() : (FGridModel->rowCount() > 0 ? 0 : -1);
    // "MotorItemNr" is read from the table even though it is not one of the grid columns.
    FComponent->SetFieldText(FComponent->IndexOfField("idMotorNr"), FGridModel->TextAt(row, "MotorItemNr"));
    FComponent->SetBool(FComponent->IndexOfField("cbxBuildingSet"), CBxBuildingSet->isChecked());
    return true;
}

bool TDlgMotorChoise::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EdtItemNr && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter in the order-number edit only moves focus to OK, so a search result is not
        // accepted by accident. The key is consumed.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            CmdOK->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return TBasisDialog::eventFilter(watched, event);
}

}  // namespace kdv
