// The result area of the main window: the result and detail grids, the diagram of
// the chosen row, the icons of the open data sheets and the filter panel of the
// command column.
//
// Track bars: every range filter of the mode has a panel named after it
// ("PnlFilerRate" ...) holding its title label "LblFilter<name>", the bound labels
// "LblMin<name>" and "LblMax<name>", the upper bar "TBarMax<name>" and, for Rate
// and Umax, the lower bar "TBarMin<name>"; the window finds them by these names.
// A bar's name without "TBar" is what the result component takes to move a bound.
// While filters are reset or restored, bar changes are suppressed or the grid's
// updates suspended, so the table is filtered once per step and not once per bar.
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QSplitter>
#include <QTableView>
#include <QTextStream>
#include <QVBoxLayout>

#include "app/AppInit.h"
#include "app/AppServices.h"
#include "catalog/AppDataSource.h"
#include "engine/TypResult.h"
#include "model/Checked.h"
#include "model/KDVDocu.h"
#include "model/TypMain.h"
#include "platform/DataPacketTable.h"
#include "qt/QtCanvas.h"
#include "ui/FrmData.h"
#include "ui/FrmHelpXML.h"
#include "ui/FrmMain.h"
#include "ui/PanelPictures.h"
#include "ui/DlgReadingMeDia.h"
#include "ui/FaultGuard.h"
#include "ui/ResultGridModel.h"

namespace kdv {

namespace {

// The five range filters in the order their panels are built and kept in FFilterPanels;
// BuildFilterPanel gives only Rate and Umax a lower bar, so only those two can bound from below.
const char* const kFilterNames[] = {"Rate", "Umax", "Imax", "Length", "Diameter"};

// The fields of the result table that the result grid offers as columns, in this order;
// SaveGridLayout writes these names and LoadGridLayout finds columns again by them, so renaming
// one here makes older "kdv.grid" files skip that column.
const std::vector<std::string> kResultColumns = {"GearName", "GearItemNr", "Reduction",  "MotorName", "MotorNr",
                                                 "Brushes",  "AxleEnds",   "UsageRate",  "QualityRate", "Imax",
                                                 "Umax",     "Diameter",   "Length",     "Available"};
// The columns of the detail grid, which lists the controllers of the chosen result row.
const std::vector<std::string> kDetailColumns = {"MotorNr", "ControlItemNr", "ControlName", "ControlType"};

// Joined to UserDir by both SaveGridLayout and LoadGridLayout, and both do nothing while UserDir
// is empty.
const char* const kGridLayoutFile = "kdv.grid";

// Null while there is no data source; every caller checks the pointer before using the table.
TDataPacketTable* ResultTable()
{
    return DataSource() ? DataSource()->SystemResultTable() : nullptr;
}

TDataPacketTable* DetailTable()
{
    return DataSource() ? DataSource()->SystemDetailTable() : nullptr;
}

// Both grids are read-only with one selected cell; movable header sections are what SaveGridLayout
// records as the visual order, and the custom context-menu policy lets BuildResultArea open its
// own pop-up menu instead of a default one.
QTableView* MakeGrid(QWidget* parent, const char* name, TResultGridModel* model)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setShowGrid(true);
    grid->setAlternatingRowColors(false);
    grid->horizontalHeader()->setSectionsMovable(true);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->horizontalHeader()->setSectionsClickable(true);
    // Fixed rows of 20 pixels that the user cannot resize.
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The model decides which columns a mode shows; the grid hides them, and RunEvaluation's
    // first-time column sizing skips hidden columns.
    QObject::connect(model, &TResultGridModel::columnHiddenChanged, grid,
                     [grid](int column, bool hidden) { grid->setColumnHidden(column, hidden); });
    return grid;
}

}  // namespace

// --- the reading dialog's diagram --------------------------------------------------

namespace {

// Gives the reading dialog the diagram of the main window's current result row. Nothing is cached:
// each call asks the window's result component again, so the source follows new runs and row
// changes, and it must not outlive the window it refers to.
class TMainRowDiagram final : public TRowDiagramSource {
public:
    explicit TMainRowDiagram(TMainView& main) : main_(main) {}

    bool HasGear() const override
    {
        const TResultComponent* result = main_.ResultComponent();
        // No gear is reported while no row is shown, even if the component still holds one from an
        // earlier run.
        return result && HasRow() && result->HasGear();
    }
    void LabelLimitLines() override
    {
        if (TResultComponent* result = main_.ResultComponent())
            result->SetLimitLetters();
    }
    // Three cases: without a result component nothing is drawn; without a row the empty diagram is
    // drawn; otherwise the limit letters are set before the full diagram is drawn, so the lines
    // carry their labels.
    void DrawRowDiagram(Canvas& canvas) override
    {
        TResultComponent* result = main_.ResultComponent();
        if (!result)
            return;
        if (!HasRow()) {
            result->DrawEmptyDiagram(canvas, true);
            return;
        }
        result->SetLimitLetters();
        result->DrawRowDiagram(canvas, true);
    }

private:
    // A row counts only while the result area is shown, so a table left over from an earlier run,
    // behind the start page, gives the dialog the empty diagram.
    bool HasRow() const
    {
        const TDataPacketTable* table = ResultTable();
        return main_.ResultsShown() && table && table->Active() && table->RecordCount() > 0;
    }

    TMainView& main_;
};

}  // namespace

std::unique_ptr<TRowDiagramSource> MakeRowDiagramSource(TMainView& main)
{
    return std::make_unique<TMainRowDiagram>(main);
}

// --- building ---------------------------------------------------------------------

QWidget* TMainView::BuildFilterPanelOf(const QString& name, bool withLowerBar)
{
    // Parented to PnlFilter so that TrackBar, which searches PnlFilter's children, finds its bars
    // by name.
    auto* panel = new QWidget(PnlFilter);
    panel->setObjectName(QStringLiteral("PnlFiler") + name);
    // Panels with two bars are 70 pixels high, others 55; the bound labels sit 18 pixels above the
    // bottom (at 52 or 37), and LayoutFilterPanels stacks panels by this height.
    const int height = withLowerBar ? 70 : 55;
    panel->setGeometry(0, 0, 190, height);
    QFont small = font();
    small.setPixelSize(12);
    auto* title = new QLabel(panel);
    title->setObjectName(QStringLiteral("LblFilter") + name);
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(0, 0, 190, 17);
    title->setFont(small);
    // Each bar starts at 50 on a 0 to 100 scale; LayoutFilterPanels later widens the Rate upper
    // bar to 1000 in the load calculator.
    auto makeBar = [&](const QString& barName, int y) {
        auto* bar = new QSlider(Qt::Horizontal, panel);
        bar->setObjectName(barName);
        bar->setRange(0, 100);
        bar->setPageStep(10);
        bar->setTickInterval(10);
        bar->setTickPosition(QSlider::NoTicks);
        bar->setValue(50);
        bar->setGeometry(8, y, 174, 18);
        // Every value change, including those made by setValue in ResetFilters, SetBar and
        // ApplyFilterText, reaches TBarChange; only FSuppressFilter stops the filtering it starts.
        connect(bar, &QSlider::valueChanged, this, [this, bar] { TBarChange(bar); });
    };
    makeBar(QStringLiteral("TBarMax") + name, 17);
    if (withLowerBar)
        makeBar(QStringLiteral("TBarMin") + name, 34);
    auto* minimum = new QLabel(QStringLiteral("Min"), panel);
    minimum->setObjectName(QStringLiteral("LblMin") + name);
    minimum->setFont(small);
    minimum->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    minimum->setGeometry(10, height - 18, 80, 16);
    auto* maximum = new QLabel(QStringLiteral("Max"), panel);
    maximum->setObjectName(QStringLiteral("LblMax") + name);
    maximum->setFont(small);
    maximum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    maximum->setGeometry(100, height - 18, 80, 16);
    return panel;
}

void TMainView::BuildFilterPanel()
{
    // The filter panel lives in the command column below the mode labels and stays hidden until
    // RunEvaluation shows results.
    PnlFilter = new QWidget(PnlCmd);
    PnlFilter->setObjectName(QStringLiteral("PnlFilter"));
    PnlFilter->setGeometry(0, 210, 190, 391);
    auto* titleBar = new QWidget(PnlFilter);
    titleBar->setObjectName(QStringLiteral("PnlFilterTitel"));
    titleBar->setGeometry(0, 0, 190, 26);
    titleBar->setAutoFillBackground(true);
    QPalette bar = titleBar->palette();
    bar.setColor(QPalette::Window, QColor(0xC8, 0xC8, 0xC8));
    titleBar->setPalette(bar);
    LblFilter = new QLabel(QStringLiteral("Filter"), titleBar);
    LblFilter->setObjectName(QStringLiteral("LblFilter"));
    QFont bold = font();
    bold.setBold(true);
    LblFilter->setFont(bold);
    LblFilter->setGeometry(8, 2, 90, 22);
    // A placeholder text until UpdateFilterCount writes the real "passing / total" counts.
    LblFilterCount = new QLabel(QStringLiteral("99999 / 99999"), titleBar);
    LblFilterCount->setObjectName(QStringLiteral("LblFilterCount"));
    LblFilterCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LblFilterCount->setGeometry(80, 2, 102, 22);
    // Five panels are built for every mode; LayoutFilterPanels later shows and stacks only those
    // the result component names.
    for (const char* name : kFilterNames) {
        const QString n = QString::fromLatin1(name);
        FFilterPanels.push_back(BuildFilterPanelOf(n, n == QStringLiteral("Rate") || n == QStringLiteral("Umax")));
    }
    CmdFilterReset = new QPushButton(QString::fromUtf8("Filter zurücksetzen"), PnlFilter);
    CmdFilterReset->setObjectName(QStringLiteral("CmdFilterReset"));
    CmdFilterReset->setGeometry(10, 335, 171, 21);
    CmdFilterOptima = new QPushButton(QStringLiteral("Optimaler Bereich"), PnlFilter);
    CmdFilterOptima->setObjectName(QStringLiteral("CmdFilterOptima"));
    CmdFilterOptima->setGeometry(10, 360, 171, 21);
    connect(CmdFilterReset, &QPushButton::clicked, this, &TMainView::CmdFilterResetClick);
    connect(CmdFilterOptima, &QPushButton::clicked, this, &TMainView::CmdFilterOptimaClick);
    // Hidden here; RunEvaluation shows it together with the result area and HideResults hides it
    // again.
    PnlFilter->hide();
}

void TMainView::BuildResultArea()
{
    PnlResult = new QWidget(this);
    PnlResult->setObjectName(QStringLiteral("PnlResult"));
    auto* layout = new QVBoxLayout(PnlResult);
    layout->setContentsMargins(0, 0, 0, 0);

    // Both models are owned by the window and start unbound; RunEvaluation binds them to the data
    // source's result and detail tables.
    ResultModel = new TResultGridModel(kResultColumns, this);
    ResultModel->setObjectName(QStringLiteral("DSrcResult"));
    DetailModel = new TResultGridModel(kDetailColumns, this);
    DetailModel->setObjectName(QStringLiteral("DSrcDetail"));
    // Columns carrying a value filter stand out; the current cell keeps the
    // selection colour of the focused grid.
    ResultModel->SetColumnBackground([this](const std::string& field) {
        return HasValueFilter(field) ? QColor(255, 187, 170) : QColor();
    });

    // The outer split puts the result and detail part above the icon list of the open data sheets.
    SplitterRes = new QSplitter(Qt::Vertical, PnlResult);
    SplitterRes->setObjectName(QStringLiteral("SplitterRes"));
    // The grid is on top and the detail panel (diagram and controller grid) below it;
    // PnlDetailImageDblClick changes this split to resize the diagram.
    SplitterTable = new QSplitter(Qt::Vertical, SplitterRes);
    SplitterTable->setObjectName(QStringLiteral("SplitterTable"));
    DBGridResult = MakeGrid(SplitterTable, "DBGridResult", ResultModel);

    PnlDetail = new QWidget(SplitterTable);
    PnlDetail->setObjectName(QStringLiteral("PnlDetail"));
    auto* detailLayout = new QHBoxLayout(PnlDetail);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    SplitterDetail = new QSplitter(Qt::Horizontal, PnlDetail);
    SplitterDetail->setObjectName(QStringLiteral("SplitterDetail"));
    detailLayout->addWidget(SplitterDetail);
    PnlDetailImage = new QWidget(SplitterDetail);
    PnlDetailImage->setObjectName(QStringLiteral("PnlDetailImage"));
    auto* imageLayout = new QVBoxLayout(PnlDetailImage);
    imageLayout->setContentsMargins(1, 1, 1, 1);
    ImgDetail = new QLabel(PnlDetailImage);
    ImgDetail->setObjectName(QStringLiteral("ImgDetail"));
    ImgDetail->setFrameShape(QFrame::Panel);
    ImgDetail->setFrameShadow(QFrame::Sunken);
    ImgDetail->setMinimumSize(20, 20);
    // With the ignored size policy the pixmap does not hold the label at its size, so the diagram
    // panel can shrink and DrawDetailDiagram redraws at the new size.
    ImgDetail->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    imageLayout->addWidget(ImgDetail);
    DBGridDetail = MakeGrid(SplitterDetail, "DBGridDetail", DetailModel);
    // Extra width goes to the detail grid and extra height to the result grid; the diagram keeps
    // its size when the window grows.
    SplitterDetail->setStretchFactor(0, 0);
    SplitterDetail->setStretchFactor(1, 1);
    SplitterTable->setStretchFactor(0, 1);
    SplitterTable->setStretchFactor(1, 0);

    ResultListView = new QListWidget(SplitterRes);
    ResultListView->setObjectName(QStringLiteral("ResultListView"));
    ResultListView->setViewMode(QListView::IconMode);
    ResultListView->setIconSize(QSize(32, 32));
    ResultListView->setMovement(QListView::Static);
    ResultListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ResultListView->setMinimumHeight(60);
    SplitterRes->setStretchFactor(0, 1);
    SplitterRes->setStretchFactor(1, 0);
    // The diagram starts at the small size, 250 by 135 pixels.
    SplitterRes->setSizes({400, 100});
    SplitterTable->setSizes({265, kSmallDiagramHeight});
    SplitterDetail->setSizes({kSmallDiagramWidth, 500});
    layout->addWidget(SplitterRes);

    PopupMenuResult = new QMenu(this);
    PopupMenuResult->setObjectName(QStringLiteral("PopupMenuResult"));
    MnuDataSheet = PopupMenuResult->addAction(QStringLiteral("Datenblatt zeigen"));
    MnuDataSheet->setObjectName(QStringLiteral("MnuDataSheet"));
    MnuSensorDataSheet = PopupMenuResult->addAction(QStringLiteral("Sensorliste zeigen"));
    MnuSensorDataSheet->setObjectName(QStringLiteral("MnuSensorDataSheet"));
    MnuFilter = PopupMenuResult->addAction(QStringLiteral("Filter"));
    MnuFilter->setObjectName(QStringLiteral("MnuFilter"));
    // Checkable: PopupMenuResultPopup shows as checked whether the current column already carries
    // a value filter.
    MnuFilter->setCheckable(true);
    // The data-sheet item opens the same page as a double click, the page held in FSheetPage.
    connect(MnuDataSheet, &QAction::triggered, this, &TMainView::DBGridResultDblClick);
    connect(MnuSensorDataSheet, &QAction::triggered, this, &TMainView::MnuSensorDataSheetClick);
    connect(MnuFilter, &QAction::triggered, this, &TMainView::MnuFilterClick);

    PopupMenuDiagram = new QMenu(this);
    PopupMenuDiagram->setObjectName(QStringLiteral("PopupMenuDiagram"));
    MnuDiaSize = PopupMenuDiagram->addAction(QString::fromUtf8("Diagrammgrösse ändern"));
    MnuDiaSize->setObjectName(QStringLiteral("MnuDiaSize"));
    PopupMenuDiagram->addSeparator();
    MnuHelp = PopupMenuDiagram->addAction(QStringLiteral("Hilfe"));
    MnuHelp->setObjectName(QStringLiteral("MnuHelp"));
    // The resize item does what a double click on the diagram does.
    connect(MnuDiaSize, &QAction::triggered, this, &TMainView::PnlDetailImageDblClick);
    connect(MnuHelp, &QAction::triggered, this, &TMainView::MnuHelpClick);

    // The window filters both grids' events, so focus changes reach ResultEventFilter, which tells
    // the result component which grid is active.
    for (QTableView* grid : {DBGridResult, DBGridDetail}) {
        grid->installEventFilter(this);
        connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this, grid](int column) { DBGridResultTitleClick(grid, column); });
        connect(grid, &QTableView::doubleClicked, this, &TMainView::DBGridResultDblClick);
        // The grid is focused before the menu is prepared, because PopupMenuResultPopup shows the
        // filter item only when the result grid has focus.
        connect(grid, &QTableView::customContextMenuRequested, this, [this, grid](const QPoint& at) {
            grid->setFocus();
            PopupMenuResultPopup();
            PopupMenuResult->popup(grid->viewport()->mapToGlobal(at));
        });
    }
    // A click on a result row redraws the diagram even when the current row did not change.
    connect(DBGridResult, &QTableView::clicked, this, [this] { DrawDetailDiagram(); });
    // A click on a controller row marks "PnlReadingElec" done after updating the reading limits;
    // focus leaving the detail grid clears the mark again in ResultEventFilter.
    connect(DBGridDetail, &QTableView::clicked, this, [this] {
        DrawDetailDiagram();
        TDataPacketTable* detail = DetailTable();
        if (!detail || !detail->Active() || detail->RecordCount() == 0)
            return;  // no controller chosen: the reading point keeps the supply's limits
        if (FResult)
            FResult->UpdateReadingLimits();
        FDocument->MarkDone("PnlReadingElec");
    });
    // The selection models are replaced with every reset of their models: follow them.
    auto followRows = [this](QTableView* grid, void (TMainView::*handler)()) {
        connect(grid->model(), &QAbstractItemModel::modelReset, this, [this, grid, handler] {
            connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, handler,
                    Qt::UniqueConnection);
        });
        connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, handler, Qt::UniqueConnection);
    };
    // Like a data-aware grid, the grid's current row follows the table's cursor
    // when the rows change (filter, order, new run); the column stays.
    for (QTableView* grid : {DBGridResult, DBGridDetail}) {
        // The current column is kept in a property across the reset; with no current cell the
        // column is -1, stored as 0.
        connect(grid->model(), &QAbstractItemModel::modelAboutToBeReset, grid, [grid] {
            grid->setProperty("kdvColumn", std::max(0, grid->currentIndex().column()));
        });
        // After a reset the grid's current row is put at the table's record number, clamped to the
        // rows present: record 7 with 5 rows gives row 4, in the remembered column.
        connect(grid->model(), &QAbstractItemModel::modelReset, grid, [grid] {
            auto* model = static_cast<TResultGridModel*>(grid->model());
            TDataPacketTable* table = model->Table();
            if (!table || !table->Active() || model->rowCount() == 0)
                return;
            const int row = std::clamp(table->RecNo(), 0, model->rowCount() - 1);
            grid->setCurrentIndex(model->index(row, grid->property("kdvColumn").toInt()));
        });
    }
    followRows(DBGridResult, &TMainView::ResultRowChanged);
    followRows(DBGridDetail, &TMainView::DetailRowChanged);
    // A grid left without rows has no current row to announce a change: the detail
    // and the diagram must still follow, or they would go on showing a row the
    // table no longer has (and a click there would read it).
    connect(ResultModel, &QAbstractItemModel::modelReset, this, [this] {
        // Only a bound model with no rows counts; the resets of Bind(nullptr) at the start of
        // RunEvaluation do not call ResultRowChanged.
        if (ResultModel->IsBound() && ResultModel->rowCount() == 0)
            ResultRowChanged();
    });

    // The diagram panel and its label take double clicks and resizes through the event filter and
    // open the diagram menu on a right click.
    for (QWidget* w : {PnlDetailImage, static_cast<QWidget*>(ImgDetail)}) {
        w->installEventFilter(this);
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& at) { PopupMenuDiagram->popup(w->mapToGlobal(at)); });
    }
    // The list row of an icon is the index into FSheets, because AddSheetItem appends to both
    // lists and RemoveSheetItem removes the same index from both.
    connect(ResultListView, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = ResultListView->row(item);
        if (row >= 0 && row < static_cast<int>(FSheets.size())) {
            FSheets[static_cast<size_t>(row)]->showNormal();
            FSheets[static_cast<size_t>(row)]->raise();
        }
    });

    // The default factory opens the program's data sheet of the current document; SetSheetFactory
    // can replace it, and a null result makes ShowSheet stop without an icon.
    FSheetFactory = [](TMainView& main, int page) -> QWidget* {
        return main.Docu() ? OpenDataSheet(*main.Docu(), &main, page) : nullptr;
    };
}

// Returns true only for a double click on the diagram, which is consumed; every other event goes
// on to the watched widget.
bool TMainView::ResultEventFilter(QObject* watched, QEvent* event)
{
    // When the result grid gains focus, the component is told and the diagram is redrawn for the
    // result row.
    if (watched == DBGridResult && event->type() == QEvent::FocusIn) {
        if (FResult)
            FResult->SelectResultGrid();
        DrawDetailDiagram();
    } else if (watched == DBGridDetail && event->type() == QEvent::FocusIn) {
        if (FResult)
            FResult->SelectDetailGrid();
    } else if (watched == DBGridDetail && event->type() == QEvent::FocusOut) {
        if (FDocument)
            FDocument->ClearDone("PnlReadingElec");
    } else if ((watched == PnlDetailImage || watched == ImgDetail) && event->type() == QEvent::MouseButtonDblClick) {
        PnlDetailImageDblClick();
        return true;
    } else if (watched == PnlDetailImage && event->type() == QEvent::Resize) {
        if (PnlResult->isVisible())
            DrawDetailDiagram();
    }
    return false;
}

// --- evaluation -------------------------------------------------------------------

bool TMainView::ChosenMotorMissing() const
{
    // Only the load calculator with a data source can report a missing motor; other modes always
    // get false.
    if (!FDocument || FDocument->GetMode() != modeLoadCalc || !DataSource())
        return false;
    auto* motor = dynamic_cast<TKDVComponent*>(FDocument->FindComponent("idMotor"));
    const TBasicField* number = motor ? motor->FieldByName("idMotorNr") : nullptr;
    // No order number entered means nothing is missing.
    if (!number || number->GetText().empty())
        return false;
    std::string oldItemNr, name;
    // The name and old order number that FindMotor returns are not used; only whether the catalog
    // has the number matters.
    return !DataSource()->FindMotor(number->GetText(), oldItemNr, name);
}

bool TMainView::ResultsShown() const
{
    // Uses the result area's own hidden flag rather than isVisible, so the answer does not depend
    // on whether the main window itself is on screen.
    return PnlResult && !PnlResult->isHidden();
}

bool TMainView::RunEvaluation()
{
    // Every return below leaves the start page showing; only a successful run ends with the result
    // area and the filters shown.
    PnlResult->hide();
    PnlFilter->hide();
    PnlMainHelp->show();
    if (!FDocument)
        return false;
    const int mode = FDocument->GetMode();
    // Selection needs the load step done; the load calculator and comparison need the motor step.
    // Without it the method returns false with no message.
    const bool ready = (mode == modeSelection && FDocument->IsLoadDone()) ||
                       ((mode == modeLoadCalc || mode == modeCompare) && FDocument->IsMotorDone());
    if (!ready)
        return false;

    // The grids let go of the tables before the run rebuilds them.
    ResultModel->Bind(nullptr);
    DetailModel->Bind(nullptr);
    // Indexed by the mode value, reached only for the three modes accepted above; the entries are
    // busy-message keys.
    static const char* const kTitles[] = {"", "idBusySel", "idBusyLoadCalc", "idBusyCmp"};
    Services().ProgressStart(kTitles[mode], 0);
    bool ok = false;
    // The default order: selection by UsageRate descending, the load calculator by Reduction
    // ascending, comparison by QualityRate descending; a descending order needs the table's index
    // "ind" plus the field, otherwise SortTable orders by the field.
    const char* sortKey = "UsageRate";
    bool ascending = false;
    if (mode == modeSelection) {
        ok = FDocument->RunSelection();
    } else if (mode == modeLoadCalc) {
        ok = FDocument->RunLoadCalc();
        sortKey = "Reduction";
        ascending = true;
    } else {
        ok = FDocument->RunCompare();
        sortKey = "QualityRate";
    }
    // The progress display ends before any message box appears.
    Services().ProgressEnd();
    if (!ok) {
        // A run refused an entry (a project written by hand or by a script) or was
        // ended by an arithmetic fault; either way the start page alone would say
        // nothing: say what stopped it.
        if (const auto& problem = FDocument->EntryProblem())
            Services().ShowMessage(MessageKind::Error, problem->messageKey, problem->detail);
        else
            Services().ShowMessage(MessageKind::Error, "msg18", FDocument->RunError());
        return false;
    }

    TDataPacketTable* table = ResultTable();
    // A filter of the previous run would hide rows of this one from the count.
    if (FResult)
        FResult->ClearFilters();
    // Counted after the filters were cleared, so this is the unfiltered total that
    // UpdateFilterCount shows after the slash.
    FTotalCount = table ? table->RecordCount() : 0;
    // No rows: a message, and the start page stays.
    if (FTotalCount < 1) {
        // In the load calculator an empty list can mean that the chosen motor is no
        // longer in the catalog (an older project): that is what the user must hear.
        Services().ShowMessage(MessageKind::Information, ChosenMotorMissing() ? "msg19" : "msg3", "");
        return false;
    }
    ResultModel->Bind(table);
    UpdateCaptions();
    if (FResult) {
        // The requirements are gathered and the first row's detail is loaded before the detail
        // model binds, so the detail grid starts with the first row's controllers.
        FResult->GatherRequirements(FDocument->MainContainer());
        table->First();
        FResult->LoadRowDetail();
    }
    DetailModel->Bind(DetailTable());
    SortTable(table, sortKey, ascending);
    // A column takes the width of its title and values the first time it is shown,
    // unless the saved layout gave it one. The modes show different columns of the
    // same table, so a column first shown by a later mode is sized then.
    DBGridResult->horizontalHeader()->setResizeContentsPrecision(200);
    // insert reports true only the first time: a column sized in selection mode keeps its width
    // when a comparison later shows it again.
    for (int column = 0; column < ResultModel->columnCount(); ++column)
        if (!DBGridResult->isColumnHidden(column) && FSizedResultColumns.insert(column).second)
            DBGridResult->resizeColumnToContents(column);
    if (FResult)
        FResult->UpdateReadingLimits();
    // A new run starts with no controller chosen.
    FDocument->ClearDone("PnlReadingElec");
    PnlMainHelp->hide();
    PnlResult->show();
    PnlFilter->show();
    UpdateFilterCount();
    // Called after the result area is shown, because ResultRowChanged skips the detail while the
    // area is invisible.
    ResultRowChanged();
    DBGridResult->setFocus();
    return true;
}

void TMainView::HideResults()
{
    // Clears a suppression that may still be set, so later bar changes filter again.
    FSuppressFilter = false;
    PnlResult->hide();
    PnlFilter->hide();
    PnlMainHelp->show();
}

void TMainView::SortTable(TDataPacketTable* table, const std::string& field, bool ascending)
{
    if (!table || !table->Active())
        return;
    // Only the two tables the grids show have a model to refresh; any other table is just
    // reordered.
    TResultGridModel* model = table == ResultTable() ? ResultModel : table == DetailTable() ? DetailModel : nullptr;
    // Ascending, or descending without the index, orders by the field; otherwise the order is
    // cleared so that the index "ind" plus the field decides.
    if (ascending || !table->HasIndex("ind" + field)) {
        table->SetOrderBy(field);
    } else {
        table->SetOrderBy("");
        table->SetIndexName("ind" + field);
    }
    // The table's cursor and the grid's current cell both go to the first row, keeping the grid's
    // column.
    table->First();
    if (model && model->Table() == table) {
        model->Refresh();
        QTableView* grid = model == ResultModel ? DBGridResult : DBGridDetail;
        if (model->rowCount() > 0)
            grid->setCurrentIndex(model->index(0, std::max(0, grid->currentIndex().column())));
    }
}

void TMainView::DBGridResultTitleClick(QTableView* grid, int column)
{
    auto* model = static_cast<TResultGridModel*>(grid->model());
    TDataPacketTable* table = model->Table();
    const std::string field = model->FieldName(column);
    if (!table || !table->Active() || field.empty())
        return;
    // An index order switches to ascending, anything else to the descending index:
    // successive clicks alternate, whichever column is clicked.
    const bool byIndex = table->OrderBy().empty() && !table->IndexName().empty();
    SortTable(table, field, byIndex);
    if (model->rowCount() > 0)
        grid->setCurrentIndex(model->index(0, column));
}

void TMainView::ResultRowChanged()
{
    TDataPacketTable* table = ResultTable();
    // Acts only while the result model shows the data source's result table.
    if (!table || ResultModel->Table() != table)
        return;
    const QModelIndex current = DBGridResult->currentIndex();
    // The table's cursor follows the grid's current row; the detail and diagram below read the row
    // at the cursor.
    if (current.isValid() && current.row() < table->RecordCount())
        table->SetRecNo(current.row());
    if (!PnlResult->isVisible())
        return;
    // The detail model is suspended while the row's controllers are reloaded and sorted, and
    // resumed on both paths so it never stays suspended.
    DetailModel->BeginUpdate();
    try {
        if (FResult)
            FResult->LoadRowDetail();
        DrawDetailDiagram();
        if (TDataPacketTable* detail = DetailTable(); detail && detail->Active()) {
            // Controllers are listed by name, starting at the first.
            detail->SetOrderBy("ControlName");
            detail->First();
        }
    } catch (const std::exception& e) {
        // A row whose detail cannot be read shows an empty detail; the user hears why.
        DetailModel->EndUpdate();
        DetailModel->Refresh();
        ReportUnexpectedFault(e.what());
        return;
    }
    DetailModel->EndUpdate();
    DetailModel->Refresh();
    // The detail columns are sized once per window, with the first row that has controllers.
    if (!FDetailColumnsSized && DetailModel->rowCount() > 0) {
        FDetailColumnsSized = true;
        DBGridDetail->resizeColumnsToContents();
    }
}

void TMainView::DetailRowChanged()
{
    TDataPacketTable* detail = DetailTable();
    const QModelIndex current = DBGridDetail->currentIndex();
    // The controller table's cursor follows the grid when the row exists.
    if (detail && detail->Active() && current.isValid() && current.row() < detail->RecordCount())
        detail->SetRecNo(current.row());
    // The diagram is redrawn for a new controller row only while the user is in the controller
    // grid.
    if (PnlResult->isVisible() && DBGridDetail->hasFocus())
        DrawDetailDiagram();
}

void TMainView::DrawDetailDiagram()
{
    TDataPacketTable* table = ResultTable();
    // The image has the label's contents size, at least 20 by 20, in device pixels: a 250 by 135
    // label at a pixel ratio of 2 gives a 500 by 270 image.
    const QSize size = ImgDetail->contentsRect().size().expandedTo(QSize(20, 20));
    const qreal ratio = devicePixelRatioF();
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    {
        // The painter is scoped so it ends before the image becomes the label's pixmap.
        QPainter painter(&image);
        QtCanvas canvas(painter, size);
        try {
            if (!FResult) {
            } else if (!table || table->RecordCount() == 0) {
                FResult->DrawEmptyDiagram(canvas, false);
                FResult->LoadRowDetail();
                DetailModel->Refresh();
            } else if (PnlDetail->height() < kLargeDiagramHeight || PnlDetailImage->width() < kLargeDiagramWidth) {
                FResult->DrawRowDiagram(canvas, false);
            } else {
                // The large form draws without letters and sets them afterwards, for the reading
                // dialog's diagram.
                FResult->ClearLimitLetters();
                FResult->DrawRowDiagram(canvas, true);
                FResult->SetLimitLetters();
            }
        } catch (const CalcError&) {  // a row whose figures cannot be drawn leaves the picture empty
        } catch (const TableError&) {  // so does a row the catalog cannot give
        }
    }
    ImgDetail->setPixmap(QPixmap::fromImage(image));
}

// Toggles the diagram size: a detail panel at most 135 pixels high grows to 500 by 270, any higher
// one shrinks to 250 by 135.
void TMainView::PnlDetailImageDblClick()
{
    int height = kSmallDiagramHeight;
    int width = kSmallDiagramWidth;
    if (PnlDetail->height() < kSmallDiagramHeight + 1) {
        height = kLargeDiagramHeight;
        width = kLargeDiagramWidth;
    }
    const int table = SplitterTable->height();
    // The grid above gets what remains after the diagram and the handle, never less than zero.
    SplitterTable->setSizes({std::max(0, table - height - SplitterTable->handleWidth()), height});
    const int detail = SplitterDetail->width();
    SplitterDetail->setSizes({width, std::max(0, detail - width - SplitterDetail->handleWidth())});
    if (PnlResult->isVisible())
        DrawDetailDiagram();
}

void TMainView::MnuHelpClick()
{
    // The help page name ends in the current language.
    ShowHelpPage("TFrmDataSheet_" + CurrentLanguage, MainCaption());
}

// --- data sheets --------------------------------------------------------------------

void TMainView::ShowSheet(int page)
{
    // Without a document, or outside the three modes, there is no sheet to show and message "msg0"
    // is given.
    const int mode = FDocument ? FDocument->GetMode() : 0;
    if (mode < 1 || mode > 3) {
        Services().ShowMessage(MessageKind::Information, "msg0", "");
        return;
    }
    try {
        // The busy cursor lasts until the sheet is shown or the error is reported.
        WaitCursor wait;
        // The reading limits are brought up to date before the sheet is made, so it uses the
        // current row and controller.
        if (FResult)
            FResult->UpdateReadingLimits();
        QWidget* sheet = FSheetFactory ? FSheetFactory(*this, page) : nullptr;
        if (!sheet)
            return;
        AddSheetItem(sheet);
        // The sheet carries the main window's title.
        sheet->setWindowTitle(windowTitle());
        sheet->show();
    } catch (const std::exception& e) {
        // A failure while making the sheet is reported as "msg7" with the exception's text.
        Services().ShowMessage(MessageKind::Error, "msg7", e.what());
    }
}

void TMainView::DBGridResultDblClick()
{
    ShowSheet(FSheetPage);
}

void TMainView::MnuSensorDataSheetClick()
{
    // Page 4 holds for this one call; it is set back to 0 so later double clicks open the first
    // page again.
    FSheetPage = 4;
    ShowSheet(FSheetPage);
    FSheetPage = 0;
}

void TMainView::AddSheetItem(QWidget* sheet)
{
    QString caption;
    // The icon's caption joins the row's motor number with its gear number when there is one:
    // motor "M1" and gear "G2" give "M1/G2".
    if (TDataPacketTable* table = ResultTable(); table && table->Active() && table->RecordCount() > 0) {
        caption = QString::fromStdString(table->AsString("MotorNr"));
        const std::string gear = table->AsString("GearItemNr");
        if (!gear.empty())
            caption += QStringLiteral("/") + QString::fromStdString(gear);
    }
    // The controller number is added only when the controller grid has focus, as the sheet was
    // then opened for that controller.
    if (DBGridDetail->hasFocus())
        if (TDataPacketTable* detail = DetailTable(); detail && detail->Active() && detail->RecordCount() > 0) {
            const std::string control = detail->AsString("ControlItemNr");
            if (!control.empty())
                caption += QStringLiteral("/") + QString::fromStdString(control);
        }
    auto* item = new QListWidgetItem(PanelIcon(QStringLiteral("datasheet"), QSize(32, 32)), caption);
    ResultListView->addItem(item);
    // The sheet's position in FSheets matches its icon's row in the list.
    FSheets.push_back(sheet);
    // However the sheet goes, its icon goes with it.
    connect(sheet, &QObject::destroyed, this, [this, sheet] { RemoveSheetItem(sheet); });
}

void TMainView::RemoveSheetItem(QWidget* sheet)
{
    for (size_t i = 0; i < FSheets.size(); ++i)
        if (FSheets[i] == sheet) {
            FSheets.erase(FSheets.begin() + static_cast<std::ptrdiff_t>(i));
            // The icon at the same index is taken out of the list and deleted; a sheet not in the
            // list changes nothing.
            delete ResultListView->takeItem(static_cast<int>(i));
            return;
        }
}

// --- filters ------------------------------------------------------------------------

QSlider* TMainView::TrackBar(const std::string& name) const
{
    // The search covers all descendants of PnlFilter, so bars inside the filter panels are found.
    return PnlFilter->findChild<QSlider*>(QString::fromStdString(name));
}

void TMainView::SetBar(const std::string& name, int position)
{
    if (QSlider* bar = TrackBar(name))
        bar->setValue(position);
}

// The sixteen value slots are copied into the first entries of a list of the component's size; the
// rest stay empty, so kExtraConditions must be at least kValueSlots.
std::vector<std::string> TMainView::ValueTerms() const
{
    std::vector<std::string> extra(TResultComponent::kExtraConditions);
    for (int i = 0; i < kValueSlots; ++i)
        extra[static_cast<size_t>(i)] = FValueFilters[static_cast<size_t>(i)];
    return extra;
}

void TMainView::UpdateFilterCount()
{
    TDataPacketTable* table = ResultTable();
    // The filtered table's record count: 37 of 120 rows passing shows "37 / 120".
    const int passing = table && table->Active() ? table->RecordCount() : 0;
    LblFilterCount->setText(QStringLiteral("%1 / %2").arg(passing).arg(FTotalCount));
}

void TMainView::ApplyValueFilters()
{
    // The bar bounds stay as they are; the value terms are applied with them.
    if (FResult)
        FResult->ApplyFilters(ValueTerms());
    ResultModel->Refresh();
    UpdateFilterCount();
}

void TMainView::TBarChange(QSlider* bar)
{
    if (FSuppressFilter || !FResult)
        return;
    // The bar's name without "TBar" tells the component which bound moved: "TBarMaxRate" gives
    // "MaxRate".
    FResult->TrackBarMoved(bar->objectName().mid(4).toStdString(), bar->value());
    FResult->ApplyFilters(ValueTerms());
    // The bound labels are laid out again, since the component's captions follow the bars.
    LayoutFilterPanels();
    ResultModel->Refresh();
    UpdateFilterCount();
}

void TMainView::LayoutFilterPanels()
{
    int y = 0;
    std::vector<QWidget*> placed;
    // Panels are stacked in the component's filter order, each below a 30-pixel title band. With
    // Rate (70 high) and Imax (55) the panels sit at 30 and 100, the reset button at 155 and the
    // optimum button at 180.
    for (int i = 0; FResult && i < FResult->FilterCount(); ++i) {
        const std::string name = FResult->FilterName(i);
        for (QWidget* panel : FFilterPanels) {
            // A panel belongs to a filter when it holds the title label of that name.
            auto* title = panel->findChild<QLabel*>(QStringLiteral("LblFilter") + QString::fromStdString(name));
            if (!title)
                continue;
            std::string caption, upper, lower;
            FResult->FilterLabels(i, "", caption, upper, lower);
            panel->move(0, y + 30);
            title->setText(QString::fromStdString(caption));
            panel->findChild<QLabel*>(QStringLiteral("LblMin") + QString::fromStdString(name))
                ->setText(QString::fromStdString(lower));
            panel->findChild<QLabel*>(QStringLiteral("LblMax") + QString::fromStdString(name))
                ->setText(QString::fromStdString(upper));
            y += panel->height();
            placed.push_back(panel);
            break;
        }
    }
    // Panels the mode has no filter for would only be half covered by the others.
    for (QWidget* panel : FFilterPanels)
        panel->setVisible(std::find(placed.begin(), placed.end(), panel) != placed.end());
    // The Rate upper bar runs to 1000 in the load calculator and to 100 in the other modes.
    const int mode = FDocument ? FDocument->GetMode() : 0;
    if (QSlider* rate = TrackBar("TBarMaxRate")) {
        const int maximum = mode == modeLoadCalc ? 1000 : 100;
        if (rate->maximum() != maximum) {
            // The change is made without signals, so it does not filter; a bar at the top stays at
            // the top, 100 becoming 1000.
            const QSignalBlocker block(rate);
            const bool atTop = rate->value() == rate->maximum();
            rate->setMaximum(maximum);
            if (atTop)
                rate->setValue(maximum);
        }
        // Ticks and page steps stay at one tenth of the range.
        rate->setTickInterval(maximum / 10);
        rate->setPageStep(maximum / 10);
    }
    // The optimum range is offered only in selection mode.
    CmdFilterOptima->setVisible(mode == modeSelection);
    CmdFilterReset->move(CmdFilterReset->x(), y + 30);
    CmdFilterOptima->move(CmdFilterOptima->x(), y + 55);
}

void TMainView::ResetFilters()
{
    // Bar moves do not filter while the bars go back to their ends; the filters are cleared once
    // at the end.
    FSuppressFilter = true;
    for (std::string& term : FValueFilters)
        term.clear();
    MnuFilter->setChecked(false);
    ResultModel->BeginUpdate();
    for (int i = 0; FResult && i < FResult->FilterCount(); ++i) {
        const std::string name = FResult->FilterName(i);
        // Upper bars go to their maximum and lower bars to 0, the unfiltered ends.
        if (QSlider* upper = TrackBar("TBarMax" + name))
            upper->setValue(upper->maximum());
        if (QSlider* lower = TrackBar("TBarMin" + name))
            lower->setValue(0);
    }
    if (FResult)
        FResult->ClearFilters();
    ResultModel->EndUpdate();
    ResultModel->Refresh();
    // The cursor goes back to the first row of the unfiltered table.
    if (TDataPacketTable* table = ResultTable(); table && table->Active())
        table->First();
    FSuppressFilter = false;
}

void TMainView::CmdFilterResetClick()
{
    ResetFilters();
    LayoutFilterPanels();
    UpdateFilterCount();
    DBGridResult->setFocus();
}

void TMainView::CmdFilterOptimaClick()
{
    if (!FResult)
        return;
    WaitCursor wait;
    // The grid's updates stay suspended across the reset and all bar moves, so it is redrawn once.
    ResultModel->BeginUpdate();
    // The value filters survive the reset: they are put back before the bars move, so each bar
    // change applies them together with the new bounds.
    const auto kept = FValueFilters;
    ResetFilters();
    FValueFilters = kept;
    for (const TResultComponent::TRestoredBounds& bounds : FResult->OptimalRange()) {
        SetBar("TBarMin" + bounds.Name, bounds.LowerPos);
        SetBar("TBarMax" + bounds.Name, bounds.UpperPos);
    }
    ResultModel->EndUpdate();
    ResultModel->Refresh();
    UpdateFilterCount();
    DBGridResult->setFocus();
}

bool TMainView::HasValueFilter(const std::string& field) const
{
    // True when any non-empty term contains the field name as text.
    for (const std::string& term : FValueFilters)
        if (!term.empty() && term.find(field) != std::string::npos)
            return true;
    return false;
}

void TMainView::MnuFilterClick()
{
    TDataPacketTable* table = ResultTable();
    const QModelIndex current = DBGridResult->currentIndex();
    if (!table || !table->Active() || !current.isValid())
        return;
    const std::string field = ResultModel->FieldName(current.column());
    // The slot is the field's position in the table, not in the grid; only the first sixteen
    // fields of the table can carry a value filter.
    const int slot = table->FieldIndex(field);
    if (slot < 0 || slot >= kValueSlots)
        return;
    std::string& term = FValueFilters[static_cast<size_t>(slot)];
    // Whether the field holds text decides how FilterEqualityTerm writes the value.
    const bool text = table->FieldDefs()[static_cast<size_t>(slot)].type == FieldType::Text;
    const std::string value = table->StringAt(current.row(), slot);
    // A second click on a filtered column removes its filter; an empty value
    // filters nothing.
    if (!term.empty() || value.empty())
        term.clear();
    else
        term = FilterEqualityTerm(field, value, text);
    // The grid is repainted so the filtered column's background follows.
    ApplyValueFilters();
    DBGridResult->viewport()->update();
}

void TMainView::PopupMenuResultPopup()
{
    // The filter item is shown only for the result grid; the detail grid's menu keeps the
    // data-sheet items.
    const bool resultGrid = DBGridResult->hasFocus();
    MnuFilter->setVisible(resultGrid);
    if (!resultGrid)
        return;
    // The caption comes from the "idMnuFilter" field of the main component, or "Filter" without
    // one.
    TBasicField* captionField = FMain ? FMain->FieldByName("idMnuFilter") : nullptr;
    QString caption = captionField ? QString::fromStdString(captionField->GetCaption()) : QStringLiteral("Filter");
    TDataPacketTable* table = ResultTable();
    const QModelIndex current = DBGridResult->currentIndex();
    const int slot = (table && current.isValid()) ? table->FieldIndex(ResultModel->FieldName(current.column())) : -1;
    const std::string term = (slot >= 0 && slot < kValueSlots) ? FValueFilters[static_cast<size_t>(slot)] : "";
    MnuFilter->setChecked(!term.empty());
    // A filtered column's caption shows the term from its '=' on, at most 25 characters.
    if (!term.empty()) {
        const auto equals = term.find('=');
        caption += QStringLiteral(" (") + QString::fromStdString(term.substr(equals, 25)) + QStringLiteral(")");
    }
    MnuFilter->setText(caption);
}

void TMainView::ApplyFilterText(const std::string& expression)
{
    // Starts from a full reset, so filters of the previous state do not mix with the restored
    // ones.
    ResetFilters();
    if (expression.empty() || !FResult) {
        // With no expression the count shows all rows passing, total over total.
        LblFilterCount->setText(QStringLiteral("%1 / %2").arg(FTotalCount).arg(FTotalCount));
        return;
    }
    ResultModel->BeginUpdate();
    std::vector<std::string> extra(TResultComponent::kExtraConditions);
    // The component splits the saved expression into bar positions, which it returns, and value
    // terms, which it writes into extra.
    const auto bounds = FResult->RestoreFilters(expression, extra);
    for (int i = 0; i < kValueSlots; ++i)
        FValueFilters[static_cast<size_t>(i)] = extra[static_cast<size_t>(i)];
    // Each bar set here goes through TBarChange, while the grid's updates stay suspended.
    for (const TResultComponent::TRestoredBounds& b : bounds) {
        SetBar("TBarMax" + b.Name, b.UpperPos);
        SetBar("TBarMin" + b.Name, b.LowerPos);
    }
    // After the bars, each of which rebuilt the filter, the saved expression itself is given to
    // the component.
    FResult->SetFilterText(expression);
    ResultModel->EndUpdate();
    ResultModel->Refresh();
    LayoutFilterPanels();
    UpdateFilterCount();
}

// --- column layout ------------------------------------------------------------------

void TMainView::SaveGridLayout()
{
    // One line per column in the order shown: field name, width, hidden flag.
    QFile file(QString::fromStdString(UserDir + kGridLayoutFile));
    // Nothing is written without a user directory or when the file cannot be opened.
    if (UserDir.empty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return;
    QTextStream out(&file);
    QHeaderView* header = DBGridResult->horizontalHeader();
    // The lines follow the visual order, so LoadGridLayout can rebuild the order by moving each
    // column to the next position.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        // A hidden column has size 0, which LoadGridLayout takes as no width.
        out << QString::fromStdString(ResultModel->FieldName(logical)) << ' ' << header->sectionSize(logical) << '\n';
    }
}

void TMainView::LoadGridLayout()
{
    QFile file(QString::fromStdString(UserDir + kGridLayoutFile));
    if (UserDir.empty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    QHeaderView* header = DBGridResult->horizontalHeader();
    int visual = 0;
    while (!in.atEnd()) {
        // Only lines of exactly two parts, a field name and a width, are read.
        const QStringList parts = in.readLine().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() != 2)
            continue;
        const int logical = ResultModel->ColumnOf(parts[0].toStdString());
        bool ok = false;
        const int width = parts[1].toInt(&ok);
        // Unknown fields, unreadable numbers and widths outside 0 to 2000 are skipped without
        // taking a position.
        if (logical < 0 || !ok || width < 0 || width > 2000)
            continue;
        if (width > 0) {  // a column hidden when the layout was saved keeps no width
            header->resizeSection(logical, width);
            // A column sized here is left alone by RunEvaluation's first-time sizing.
            FSizedResultColumns.insert(logical);
        }
        // Each accepted line takes the next visual position: lines "MotorName 120" then "GearName
        // 80" put MotorName first at 120 pixels and GearName second at 80.
        header->moveSection(header->visualIndex(logical), visual++);
    }
}

}  // namespace kdv
