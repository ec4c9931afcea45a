/*
 * Shows a project's results as a window of five tabbed pages, and prints them or writes them to
 * PDF. The constructor runs BuildForm for the fixed frame, then FormCreate, which checks the
 * document's mode, builds the data component and lets CreateControls lay out bands of column
 * panels. The row controls of those panels are indexed by field position in FCaptions, FValues and
 * FUnits. FormShow fills these controls once, on the first show. The limit boxes and the scale
 * list write fields of the data component and redraw the diagram. Printing reads the same column
 * rows back into a grid of twenty columns and keeps each page's lines in FPrinted.
 */
#include "ui/FrmData.h"

#include "ui/SystemInfo.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFontMetricsF>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/AppInit.h"
#include "app/AppServices.h"
#include "app/AppUtils.h"
#include "engine/TypData.h"
#include "engine/TypResult.h"
#include "input/TypMotion.h"
#include "model/KDVDocu.h"
#include "model/TypAbstractComp.h"
#include "platform/Environment.h"
#include "platform/NumberText.h"
#include "qt/JpegWriter.h"
#include "qt/QtCanvas.h"
#include "ui/DlgInputKit.h"
#include "ui/ProgramFont.h"

namespace kdv {

namespace {

// Background of the diagram and limit panels and of every other row of a band; printing fills
// alternate grid rows with it too.
const QColor kGrey(224, 224, 224);
// Fill of the title bars on screen and in print, and colour of the logo.
const QColor kTitleRed(204, 0, 0);

// Marks the empty label that stands in the unit column for a field without units:
// printing leaves its row empty.
constexpr const char* kSkipPrint = "kdvSkipPrint";

// Geometry of the pages (pixels inside a page).
constexpr int kPageWidth = 744;
// Vertical gap between two bands stacked on one page.
constexpr int kBandGap = 5;
// The limit panel right of the diagram takes the rest of the page: wide enough for
// the longest switch caption of every language.
constexpr int kDiagramWidth = 480;
// Full height of the diagram panel; the picture below the scale row gets kDiagramHeight -
// kScaleRowHeight of it.
constexpr int kDiagramHeight = 330;
constexpr int kScaleRowHeight = 28;
// Tops of the red order bar, the grey type line under it and the first data band on the motor,
// gear and sensor pages.
constexpr int kOrderBarTop = 0;
constexpr int kTypeLineTop = 20;
constexpr int kDataTop = 45;
constexpr int kDriveDesignHeight = 280;  // title bar and 13 rows
// A drive with fewer rows than this keeps kDriveDesignHeight; from 14 rows on, band and page grow
// with the row count (see CreateControls).
constexpr int kDriveRowsBeforeGrowing = 14;

// Names of the segment pictures by motion kind, as the load dialogs show them.
const char* const kSegmentPictures[] = {"const", "accl", "reta", "trap", "trap3", "tri", "onoff"};

// Keys after the counted sections, by position.
enum Key {
    // Key k names the field at SectionStart(11) + SectionCount(11) + k, so this order must match
    // the field list; the first five give the tab captions in tab order.
    keySheetResult, keySheetInputs, keySheetMotor, keySheetGear, keySheetSensor,
    keyVantoDrive, keyApplDrive, keyLoadInput, keyCompInput, keySupplyInput, keyDriveInput,
    keyMotorData, keyMotorMin, keyMotorNorm, keyMotorMax, keyMotorTemp, keyMotorTempNorm,
    keyMotorOrder, keyGearData, keyGearOrder, keySVXData, keySVXOrder, keySensorData,
    keyMotorTyp, keyMotorNr, keyGearTyp, keyGearNr, keyControlTyp, keyControlNr, keyCount
};

// Makes a label with an opaque background in the given colour and black text; vertical centring is
// added to whatever alignment is passed.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QRect& geometry, const QColor& background,
                  Qt::Alignment alignment)
{
    auto* label = new QLabel(parent);
    // An empty name leaves the object name unset, as for the row labels of the columns.
    if (!name.isEmpty())
        label->setObjectName(name);
    label->setGeometry(geometry);
    // Without auto-fill the palette's Window colour would not be painted behind the text.
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(p);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

// A title bar spans the given width at the top of its parent, one row high, with bold white text
// on red.
QLabel* MakeTitleBar(QWidget* parent, const QString& name, int width)
{
    QLabel* bar = MakeLabel(parent, name, QRect(0, 0, width, TFrmDataSheet::kRowHeight), kTitleRed, Qt::AlignLeft);
    QPalette p = bar->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    bar->setPalette(p);
    QFont f = bar->font();
    f.setBold(true);
    bar->setFont(f);
    return bar;
}

// An opaque child widget in one colour; bands and column panels are built from it.
QWidget* MakePanel(QWidget* parent, const QString& name, const QRect& geometry, const QColor& background)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setGeometry(geometry);
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, background);
    panel->setPalette(p);
    return panel;
}

// Converts through fromStdString, which reads the bytes as UTF-8.
QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// Captions carry the dialogs' access keys ("&Peak current"); a sheet shows and
// prints them plain ("&&" stands for one "&").
QString WithoutAccessKeys(const QString& caption)
{
    // Example: "&&Save &as" becomes "&Save as"; an "&" at the very end is kept.
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            // A doubled "&" adds one "&". An "&" before any other character is dropped, and that
            // character is read in the next pass.
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&'))
                plain += QLatin1Char('&');
            else if (i + 1 < caption.size())
                continue;
            else
                plain += QLatin1Char('&');
            // Skips the second "&" of a pair, or ends the loop after a final one.
            ++i;
            continue;
        }
        plain += caption[i];
    }
    return plain;
}

// Paints the sheet's logo into the rectangle: the maker's name on a red field and
// a thin red rule under the rest of the width.
void PaintLogo(QPainter& painter, const QRectF& rect)
{
    // save() and restore() let the caller's font and pen survive the logo.
    painter.save();
    const qreal h = rect.height();
    const QRectF field(rect.left(), rect.top() + h * 0.1, h * 3.2, h * 0.8);
    painter.fillRect(field, kTitleRed);
    QFont font(ResolveFontFamily("Arial"));
    font.setBold(true);
    // At least one pixel, because QFont does not accept a pixel size below one.
    font.setPixelSize(std::max(1, static_cast<int>(h * 0.5)));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(field, Qt::AlignCenter, QStringLiteral("vanto"));
    QFont small(ResolveFontFamily("Arial"));
    small.setPixelSize(std::max(1, static_cast<int>(h * 0.28)));
    painter.setFont(small);
    painter.setPen(kTitleRed);
    // The small line starts 0.3 h right of the field and takes the top three quarters of the
    // height.
    const QRectF text(field.right() + h * 0.3, rect.top(), rect.width() - field.width() - h * 0.3, h * 0.75);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("drive systems"));
    // The rule lies at 0.8 h and runs to the right edge. It is 0.04 h thick, but at least one
    // unit.
    painter.fillRect(QRectF(field.right() + h * 0.3, rect.top() + h * 0.8, rect.right() - field.right() - h * 0.3,
                            std::max<qreal>(1.0, h * 0.04)),
                     kTitleRed);
    painter.restore();
}

}  // namespace

// One column of a band: its row controls in row order (null for an empty row).
struct TFrmDataSheet::Column {
    // The column's panel inside its band; its row controls are children of it, placed by row.
    QWidget* panel = nullptr;
    // Index is the row within the column; printing walks this vector top to bottom.
    std::vector<QWidget*> rows;
    // True for value columns, whose labels are right-aligned (set from the place table).
    bool right = false;

    // Stores control at row, growing the vector with null rows in between; a negative row is
    // ignored.
    void Put(int row, QWidget* control)
    {
        if (row < 0)
            return;
        if (static_cast<int>(rows.size()) <= row)
            rows.resize(static_cast<size_t>(row) + 1, nullptr);
        rows[static_cast<size_t>(row)] = control;
    }
};

namespace {

// Order matters: DrawPrintPage reaches a band's value and unit columns as cap + 1, cap + 2 and so
// on, and each panel is named PnlCol plus this number.
enum ColumnId {
    colVantoCap, colVantoNr, colVantoName, colVantoDesc,
    colApplCap, colApplVal, colApplUnit,
    colLoadCap, colLoadVal, colLoadUnit,
    colSupplyCap, colSupplyVal, colSupplyUnit,
    colDriveTitle, colDriveCap, colDriveVal, colDriveUnit,
    colMotorCap, colMotorMin, colMotorNom, colMotorMax, colMotorUnit,
    colTempCap, colTempMin, colTempNom, colTempMax, colTempUnit,
    colGearCap, colGearVal, colGearUnit,
    colSVXCap, colSVXVal, colSVXUnit,
    colSensor0, colSensor1, colSensor2, colSensor3, colSensor4, colSensor5, colSensor6,
    colCount
};

// Title bars of the bands, by band.
enum TitleId {
    // Index into FTitleBars, filled in CreateControls and captioned in FormShow.
    titleVanto, titleAppl, titleLoad, titleSupply, titleDrive, titleMotorData, titleMotorTemp, titleGear, titleSVX,
    titleSensor, titleCount
};

}  // namespace

// ------------------------------------------------------------------ creation

TFrmDataSheet::TFrmDataSheet(TKDVDocu& docu, QWidget* mainWindow)
    : TBasisDialog(mainWindow)
    , FMainWindow(mainWindow)
{
    setObjectName(QStringLiteral("TFrmDataSheet"));
    // Closing deletes the window, so a sheet lives until its close event is accepted.
    setAttribute(Qt::WA_DeleteOnClose);
    // A top-level window with minimise and close boxes but no maximise box.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // Non-modal, so the main window stays usable beside the sheet.
    setModal(false);
    // One Column per ColumnId must exist before CreateControls, which indexes FColumns by id.
    for (int c = 0; c < colCount; ++c)
        FColumns.push_back(std::make_unique<Column>());
    BuildForm();
    // FormCreate reports its own errors. A sheet that failed closes itself once the event loop
    // runs, and OpenDataSheet deletes it at once.
    FCreated = FormCreate(docu);
    if (!FCreated)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

TFrmDataSheet::~TFrmDataSheet() = default;

// The fixed part of the form: buttons, title, page control, the hidden pictures.
void TFrmDataSheet::BuildForm()
{
    // The base's command column is not part of a sheet; its help button is.
    PnlComand->hide();
    // Lifts any size limits, so the window can be resized freely.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(kClientWidth, kClientHeight);
    FBandWidth = 0;

    // The sheet scrolls inside an area of client size. PnlSheet keeps its own size because
    // setWidgetResizable is false, and PageControlChange sets that size for each page.
    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setFrameShape(QFrame::NoFrame);
    ScrollBox->setWidgetResizable(false);
    ScrollBox->setGeometry(0, 0, kClientWidth, kClientHeight);
    // Created without a parent; setWidget hands it to the scroll area.
    PnlSheet = new QWidget;
    PnlSheet->setObjectName(QStringLiteral("PnlSheet"));
    PnlSheet->setAutoFillBackground(true);
    QPalette white = PnlSheet->palette();
    white.setColor(QPalette::Window, Qt::white);
    PnlSheet->setPalette(white);
    // Starting size is a 45-pixel title strip plus one page; PageControlChange resizes it later.
    PnlSheet->resize(kClientWidth - 20, 45 + kPageHeight);
    ScrollBox->setWidget(PnlSheet);
    // The viewport is white as well, so no other colour shows beside or below a short sheet.
    ScrollBox->viewport()->setAutoFillBackground(true);
    ScrollBox->viewport()->setPalette(white);

    // Title and help button come from the base and are moved into the scrolled sheet.
    LblTitel->setParent(PnlSheet);
    LblTitel->setText(QStringLiteral("Datenblatt"));
    LblTitel->setFont(ProgramFontPixels(16));
    LblTitel->setGeometry(10, 8, 470, 24);

    CmdPdf = new QPushButton(QStringLiteral("PDF..."), PnlSheet);
    CmdPdf->setObjectName(QStringLiteral("CmdPdf"));
    CmdPdf->setGeometry(486, 8, 85, 25);
    CmdPrint = new QPushButton(QStringLiteral("&Drucken"), PnlSheet);
    CmdPrint->setObjectName(QStringLiteral("CmdPrint"));
    CmdPrint->setGeometry(576, 8, 85, 25);
    CmdHelp->setParent(PnlSheet);
    CmdHelp->setGeometry(666, 8, 85, 25);
    CmdHelp->show();
    // The filter catches a right click on the help button (see eventFilter).
    CmdHelp->installEventFilter(this);
    // No button is a default, so Enter in the sheet presses none of them.
    for (QPushButton* b : {CmdPdf, CmdPrint, CmdHelp}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(CmdPrint, &QPushButton::clicked, this, &TFrmDataSheet::CmdPrintClick);
    connect(CmdPdf, &QPushButton::clicked, this, &TFrmDataSheet::CmdPdfClick);

    PageControl = new QTabWidget(PnlSheet);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->setDocumentMode(true);
    PageControl->setFont(ProgramFontPixels(13));
    // The five tabs share the page's width: each gets what its caption needs and an
    // equal part of the rest, so a long caption of one language is never cut.
    PageControl->setStyleSheet(QStringLiteral("QTabBar::tab { height: %1px; min-width: %2px; }"
                                              "QTabWidget::pane { border: 0px; }")
                                   .arg(kTabHeight)
                                   .arg(kTabMinWidth));
    PageControl->tabBar()->setExpanding(true);
    PageControl->tabBar()->setElideMode(Qt::ElideNone);
    PageControl->setGeometry(5, 40, kPageWidth + 6, kPageHeight);
    // The object names serve as tab captions until FormShow sets the real ones; the loop fills the
    // five page members in the same order.
    const char* names[] = {"TabSheetResult", "TabSheetInputs", "TabSheetMotor", "TabSheetGear", "TabSheetSensor"};
    QWidget** pages[] = {&TabSheetResult, &TabSheetInputs, &TabSheetMotor, &TabSheetGear, &TabSheetSensor};
    for (int i = 0; i < 5; ++i) {
        QWidget* page = new QWidget;
        page->setObjectName(QLatin1String(names[i]));
        page->setAutoFillBackground(true);
        page->setPalette(white);
        *pages[i] = page;
        PageControl->addTab(page, QLatin1String(names[i]));
    }
    // Switching tabs resizes the sheet to the new page's height.
    connect(PageControl, &QTabWidget::currentChanged, this, &TFrmDataSheet::PageControlChange);

    // Result page: the diagram and its switches.
    PnlDiagram = MakePanel(TabSheetResult, QStringLiteral("PnlDiagram"), QRect(0, 0, kDiagramWidth, kDiagramHeight),
                           kGrey);
    // The scale list has a row of its own above the picture, so it covers none of
    // the diagram's texts (the speed axis title, the letters atop the lines).
    ImgDiagram = new QLabel(PnlDiagram);
    ImgDiagram->setObjectName(QStringLiteral("ImgDiagram"));
    // The picture takes the panel's full width below the scale row.
    ImgDiagram->setGeometry(0, kScaleRowHeight, kDiagramWidth, kDiagramHeight - kScaleRowHeight);
    // A right click on the picture opens PopupDiagram at the mouse position, where the diagram can
    // be saved.
    ImgDiagram->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupDiagram = new QMenu(this);
    PopupDiagram->setObjectName(QStringLiteral("PopupDiagram"));
    MnuDiagram = PopupDiagram->addAction(QStringLiteral("Diagramm speichern"));
    MnuDiagram->setObjectName(QStringLiteral("MnuDiagram"));
    connect(MnuDiagram, &QAction::triggered, this, &TFrmDataSheet::MnuDiagramClick);
    connect(ImgDiagram, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupDiagram->popup(ImgDiagram->mapToGlobal(at)); });
    CBxScale = new QComboBox(PnlDiagram);
    CBxScale->setObjectName(QStringLiteral("CBxScale"));
    CBxScale->setFont(ProgramFontPixels(12));
    CBxScale->setGeometry(4, 4, 230, 22);
    // activated fires only on a choice by the user, so setting the index in code does not redraw.
    connect(CBxScale, &QComboBox::activated, this, &TFrmDataSheet::CBxScaleChange);
    // The limit panel fills the page width right of the diagram, five pixels away from it.
    PnlLimit = MakePanel(TabSheetResult, QStringLiteral("PnlLimit"),
                         QRect(kDiagramWidth + 5, 0, kPageWidth - kDiagramWidth - 5, kDiagramHeight), kGrey);

    // Hidden controls: the print picture, the logo, the lines of a printed block.
    ImgPrintDiagram = new QLabel(this);
    ImgPrintDiagram->setObjectName(QStringLiteral("ImgPrintDiagram"));
    ImgPrintDiagram->setGeometry(0, 0, kPrintDiagramWidth, kPrintDiagramHeight);
    ImgPrintDiagram->hide();
    ImgLogo = new QLabel(this);
    ImgLogo->setObjectName(QStringLiteral("ImgLogo"));
    // The logo is painted once into a 600 by 48 pixmap.
    ImgLogo->setGeometry(0, 0, 600, 48);
    {
        QPixmap logo(600, 48);
        logo.fill(Qt::white);
        QPainter painter(&logo);
        PaintLogo(painter, QRectF(0, 0, 600, 48));
        ImgLogo->setPixmap(logo);
    }
    ImgLogo->hide();
    // Scratch text box: block() in DrawPrintPage passes each column's lines through it.
    MemPrint = new QPlainTextEdit(this);
    MemPrint->setObjectName(QStringLiteral("MemPrint"));
    MemPrint->hide();
}

bool TFrmDataSheet::FormCreate(TKDVDocu& docu)
{
    // Centred on the screen below a tall main window, else at its corner.
    if (FMainWindow && FMainWindow->height() < 800) {
        move(FMainWindow->pos());
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(kClientWidth / 2, kClientHeight / 2));
    }

    FDocu = &docu;
    // Attaches the sheet to the document; closeEvent detaches it with AttachTo(nullptr).
    AttachTo(&docu);
    FMode = docu.GetMode();
    // This value only picks the motion list for the segment pictures; FRotary is set again below
    // from the data component.
    FRotary = docu.IsRotary();
    TKDVContainer& motions = FRotary ? docu.MotionListRota() : docu.MotionListTrans();
    FHasMotionList = motions.MemberCount() > 0;
    // Six slots, -1 for none. A slot holds the kind of the list member at that index when the
    // member is a motion component.
    FMotionPictures.assign(6, -1);
    for (int i = 0; i < 6 && i < motions.MemberCount(); ++i)
        if (const auto* segment = dynamic_cast<const TMotionComponent*>(motions.MemberAt(i)))
            FMotionPictures[static_cast<size_t>(i)] = static_cast<int>(segment->Kind());

    // A mode outside selection to compare gets msg7 with the mode, and no sheet is built.
    if (FMode < modeSelection || FMode > modeCompare) {
        Services().ShowMessage(MessageKind::Error, "msg7", "TKDVDocu(Document).Modus=" + std::to_string(FMode));
        return false;
    }
    // Without the result component named idResult there is nothing to show.
    auto* result = dynamic_cast<TResultComponent*>(docu.MainContainer().FindByName("idResult"));
    if (!result) {
        Services().ShowMessage(MessageKind::Error, "msg7", "idResult");
        return false;
    }
    // FData holds the data component for this mode; every later method reads fields through it.
    FData = CreateDataComponent(FMode, docu.MainContainer(), *result);
    // From here on the data component's load decides rotary; the scale list, ScaleKind and the
    // limit handling follow it.
    FRotary = FData->IsRotaryLoad();
    CreateControls();
    return true;
}

// Rows, limit boxes, drive height and the scale list (FormCreate, steps 4 to 7).
void TFrmDataSheet::CreateControls()
{
    TDataComponent& d = *FData;
    // All four vectors are indexed by field position; a slot stays null where that field has no
    // control.
    const int total = d.FieldCount();
    FCaptions.assign(static_cast<size_t>(total), nullptr);
    FValues.assign(static_cast<size_t>(total), nullptr);
    FUnits.assign(static_cast<size_t>(total), nullptr);
    FDriveTitles.assign(static_cast<size_t>(total), nullptr);
    QFont pageFont = ProgramFontPixels(13);

    // Limit boxes.
    const int boxes = d.SectionCount(5) > 0 ? 12 : 9;
    // Twelve boxes when the gear section has fields, else nine. Boxes that no switch field claims
    // stay unmapped.
    for (int k = 0; k < boxes; ++k) {
        auto* box = new QCheckBox(PnlLimit);
        box->setObjectName(QStringLiteral("CBxLimit%1").arg(k + 1));
        // Boxes come in groups of three, with 10 extra pixels between groups: the fourth box (k =
        // 3) sits at 10 + 69 + 10 = 89.
        box->setGeometry(8, 10 + k * 23 + 10 * (k / 3), PnlLimit->width() - 12, 25);
        box->setFont(ProgramFontPixels(12));
        // Each box passes itself, so CBxLimitClick finds its field through FLimitPositions.
        connect(box, &QCheckBox::clicked, this, [this, box] { CBxLimitClick(box); });
        FLimitBoxes.push_back(box);
    }
    // Position of the field each box stands for, -1 until FormShow maps it.
    FLimitPositions.assign(FLimitBoxes.size(), -1);

    // Bands.
    QLabel* titles[titleCount] = {};
    // A band is a white panel one title row plus rows rows high. Its title bar is named LblTitle
    // plus the panel name after "Pnl", so PnlLoad gives LblTitleLoad.
    auto band = [&](QWidget* page, const char* name, int top, int rows, TitleId title) {
        QWidget* panel = MakePanel(page, QLatin1String(name), QRect(0, top, kPageWidth, kRowHeight * (rows + 1)),
                                   Qt::white);
        titles[title] = MakeTitleBar(panel, QStringLiteral("LblTitle") + QLatin1String(name).mid(3), kPageWidth);
        return panel;
    };
    // Section numbers as used below: 1 labels, 2 application, 3 motor, 4 temperature, 5 gear, 6
    // SVX, 7 sensors, 8 load, 9 supply, 10 drive, 11 drive labels.
    const int nLabels = d.SectionCount(1);
    const int nAppl = d.SectionCount(2);
    const int nMotor = d.SectionCount(3);
    const int nTemp = d.SectionCount(4);
    const int nGear = d.SectionCount(5);
    const int nSVX = d.SectionCount(6);
    const int nSensor = d.SectionCount(7);
    const int nLoad = d.SectionCount(8);
    const int nSupply = d.SectionCount(9);
    const int nDrive = d.SectionCount(10);
    const int nDriveLabels = d.SectionCount(11);

    // The first band of the result page has three rows and sits just below the diagram.
    PnlVantoDrive = band(TabSheetResult, "PnlVantoDrive", kDiagramHeight + kBandGap, 3, titleVanto);
    // Each following band starts kBandGap below the one above; bottom() is its last pixel row,
    // hence the + 1.
    PnlApplDrive = band(TabSheetResult, "PnlApplDrive", PnlVantoDrive->geometry().bottom() + 1 + kBandGap, nAppl,
                        titleAppl);
    PnlLoad = band(TabSheetInputs, "PnlLoad", 0, nLoad, titleLoad);
    // The motion panel at y 100 holds six segment pictures of 120 by 90 pixels, 124 pixels apart.
    PnlMotion = MakePanel(TabSheetInputs, QStringLiteral("PnlMotion"), QRect(0, 100, kPageWidth, 95), Qt::white);
    for (int s = 0; s < 6; ++s) {
        ImgMotion[s] = new QLabel(PnlMotion);
        ImgMotion[s]->setObjectName(QStringLiteral("ImgMotion%1").arg(s + 1));
        ImgMotion[s]->setGeometry(s * 124, 2, 120, 90);
        ImgMotion[s]->setAlignment(Qt::AlignCenter);
    }
    // Supply at 200 and drive at 330 are the places for selection with a motion list; LayoutPages
    // moves them for the other cases.
    PnlSupply = band(TabSheetInputs, "PnlSupply", 200, nSupply, titleSupply);
    // The drive band needs as many rows as its longer column, values or row titles.
    FDriveRows = std::max(nDrive, nDriveLabels);
    // A long drive makes the page and its band grow; a short one keeps the design.
    const int driveHeight = FDriveRows < kDriveRowsBeforeGrowing ? kDriveDesignHeight : FDriveRows * kRowHeight + 80;
    // Fewer than 14 rows keep the design heights. With 20 rows, the band is 20 row heights + 80
    // pixels and the page 20 row heights + 445.
    FDrivePageHeight = FDriveRows < kDriveRowsBeforeGrowing ? kPageHeight : FDriveRows * kRowHeight + 445;
    // Built with no rows and then resized, so the column panels made below take the grown height.
    PnlDrive = band(TabSheetInputs, "PnlDrive", 330, 0, titleDrive);
    PnlDrive->resize(kPageWidth, driveHeight);

    // Motor page.
    auto orderBar = [&](QWidget* page, const char* name, QLabel*& number) {
        QLabel* bar = MakeTitleBar(page, QLatin1String(name), kPageWidth);
        bar->move(0, kOrderBarTop);
        // The number label is named after the bar with Order replaced by Nr (LblMotorOrder gives
        // LblMotorNr). It sits in the bar's right 300 pixels.
        number = MakeLabel(bar, QString(QLatin1String(name)).replace(QStringLiteral("Order"), QStringLiteral("Nr")),
                           QRect(kPageWidth - 300, 0, 300, kRowHeight), kTitleRed, Qt::AlignRight);
        QPalette p = number->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        number->setPalette(p);
        number->setFont(bar->font());
        return bar;
    };
    auto typeLine = [&](QWidget* page, const char* name) {
        return MakeLabel(page, QLatin1String(name), QRect(0, kTypeLineTop, kPageWidth, kRowHeight), kGrey,
                         Qt::AlignLeft);
    };
    LblMotorOrder = orderBar(TabSheetMotor, "LblMotorOrder", LblMotorNr);
    LblMotorTyp = typeLine(TabSheetMotor, "LblMotorTyp");
    // Three fields per motor row (nominal, min, max), so a band has a third as many rows as its
    // section has fields.
    PnlMotorData = band(TabSheetMotor, "PnlMotorData", kDataTop, nMotor / 3, titleMotorData);
    PnlMotorTemp = band(TabSheetMotor, "PnlMotorTemp", PnlMotorData->geometry().bottom() + 1 + kBandGap, nTemp / 3,
                        titleMotorTemp);
    LblGearOrder = orderBar(TabSheetGear, "LblGearOrder", LblGearNr);
    LblGearTyp = typeLine(TabSheetGear, "LblGearTyp");
    PnlGearData = band(TabSheetGear, "PnlGearData", kDataTop, nGear, titleGear);
    LblSVXOrder = orderBar(TabSheetSensor, "LblSVXOrder", LblSVXNr);
    LblSVXTyp = typeLine(TabSheetSensor, "LblSVXTyp");
    PnlSVXData = band(TabSheetSensor, "PnlSVXData", kDataTop, nSVX, titleSVX);
    // Seven fields per sensor row, one for each sensor column.
    const int sensorRows = nSensor / 7;
    // The column titles of the sensor list take two lines (see below).
    PnlSensor = band(TabSheetSensor, "PnlSensor", PnlSVXData->geometry().bottom() + 1 + kBandGap,
                     sensorRows > 0 ? sensorRows + 1 : 0, titleSensor);
    for (int t = 0; t < titleCount; ++t)
        FTitleBars[t] = titles[t];

    // Column panels: (band, left, width, right-aligned).
    struct Place {
        ColumnId id;
        QWidget* band;
        int left, width;
        bool right;
    };
    const Place places[] = {
        {colVantoCap, PnlVantoDrive, 0, 100, false},    {colVantoNr, PnlVantoDrive, 100, 80, false},
        {colVantoName, PnlVantoDrive, 180, 130, false}, {colVantoDesc, PnlVantoDrive, 310, 434, false},
        {colApplCap, PnlApplDrive, 0, 440, false},      {colApplVal, PnlApplDrive, 440, 180, true},
        {colApplUnit, PnlApplDrive, 620, 124, false},   {colLoadCap, PnlLoad, 0, 440, false},
        {colLoadVal, PnlLoad, 440, 180, true},          {colLoadUnit, PnlLoad, 620, 124, false},
        {colSupplyCap, PnlSupply, 0, 440, false},       {colSupplyVal, PnlSupply, 440, 180, true},
        {colSupplyUnit, PnlSupply, 620, 124, false},    {colDriveTitle, PnlDrive, 0, 200, false},
        {colDriveCap, PnlDrive, 200, 240, false},       {colDriveVal, PnlDrive, 440, 180, true},
        {colDriveUnit, PnlDrive, 620, 124, false},      {colMotorCap, PnlMotorData, 0, 300, false},
        {colMotorMin, PnlMotorData, 300, 120, true},    {colMotorNom, PnlMotorData, 420, 120, true},
        {colMotorMax, PnlMotorData, 540, 120, true},    {colMotorUnit, PnlMotorData, 660, 84, false},
        {colTempCap, PnlMotorTemp, 0, 300, false},      {colTempMin, PnlMotorTemp, 300, 120, true},
        {colTempNom, PnlMotorTemp, 420, 120, true},     {colTempMax, PnlMotorTemp, 540, 120, true},
        {colTempUnit, PnlMotorTemp, 660, 84, false},    {colGearCap, PnlGearData, 0, 440, false},
        {colGearVal, PnlGearData, 440, 180, true},      {colGearUnit, PnlGearData, 620, 124, false},
        {colSVXCap, PnlSVXData, 0, 440, false},         {colSVXVal, PnlSVXData, 440, 180, true},
        {colSVXUnit, PnlSVXData, 620, 124, false},      {colSensor0, PnlSensor, 0, 228, false},
        {colSensor1, PnlSensor, 228, 100, false},       {colSensor2, PnlSensor, 328, 104, false},
        {colSensor3, PnlSensor, 432, 64, false},        {colSensor4, PnlSensor, 496, 76, false},
        {colSensor5, PnlSensor, 572, 110, false},       {colSensor6, PnlSensor, 682, 62, false},
    };
    for (const Place& p : places) {
        Column& c = *FColumns[p.id];
        // Each panel lies under its band's title row and fills the rest of the band's height; its
        // name is PnlCol plus the ColumnId number.
        c.panel = MakePanel(p.band, QStringLiteral("PnlCol%1").arg(p.id),
                            QRect(p.left, kRowHeight, p.width, p.band->height() - kRowHeight), Qt::white);
        c.right = p.right;
    }

    // One row of a column: a label 20 pixels high in the row's colour.
    auto rowLabel = [&](ColumnId id, int row, int offset) {
        Column& c = *FColumns[id];
        // offset shifts the colour pattern: with 0, row 0 is grey; with 1, row 0 is white.
        const QColor colour = (row + offset) % 2 ? QColor(Qt::white) : kGrey;
        // Each label fills the column's width at row * kRowHeight and is right-aligned in value
        // columns.
        QLabel* label = MakeLabel(c.panel, QString(), QRect(0, row * kRowHeight, c.panel->width(), kRowHeight),
                                  colour, c.right ? Qt::AlignRight : Qt::AlignLeft);
        label->setFont(pageFont);
        c.Put(row, label);
        return label;
    };
    auto unitControl = [&](ColumnId id, int row, int offset, int position) {
        Column& c = *FColumns[id];
        // A field without unit entries gets an empty label instead, flagged so that printing
        // leaves its row blank.
        const TUnitEntries* units = d.GetFieldUnits(position);
        if (!units || units->empty()) {
            QLabel* blank = rowLabel(id, row, offset);
            blank->setProperty(kSkipPrint, true);
            return;
        }
        auto* combo = new QComboBox(c.panel);
        combo->setGeometry(0, row * kRowHeight, c.panel->width(), kRowHeight);
        combo->setFont(ProgramFontPixels(12));
        // activated passes the chosen index; CmbUnitSelect finds the field through FUnits.
        connect(combo, &QComboBox::activated, this, [this, combo](int index) { CmbUnitSelect(combo, index); });
        c.Put(row, combo);
        // FUnits maps the field position to its combo for FormShow and CmbUnitSelect.
        FUnits[static_cast<size_t>(position)] = combo;
    };
    // Caption, value and unit of every field of a section, one row each.
    auto plainSection = [&](int section, ColumnId cap, ColumnId val, ColumnId unit) {
        // Row i holds the section's i-th field, at position start + i.
        const int start = d.SectionStart(section);
        for (int i = 0; i < d.SectionCount(section); ++i) {
            const int p = start + i;
            FCaptions[static_cast<size_t>(p)] = rowLabel(cap, i, 0);
            FValues[static_cast<size_t>(p)] = rowLabel(val, i, 0);
            unitControl(unit, i, 0, p);
        }
    };
    // Nominal, min and max of every row (the min and max fields have no caption
    // and follow the nominal field's unit).
    auto toleranceSection = [&](int section, ColumnId cap, ColumnId mn, ColumnId nom, ColumnId mx, ColumnId unit) {
        const int n = d.SectionCount(section);
        const int rows = n / 3;
        const int start = d.SectionStart(section);
        // A section with fewer than three fields has no rows and gets no controls.
        for (int i = 0; rows > 0 && i < n; ++i) {
            const int p = start + i;
            // Fields lie column by column. For n = 9 and rows = 3, fields 0 to 2 are the nominal
            // values with caption and unit, 3 to 5 the minima and 6 to 8 the maxima.
            const int column = i / rows, row = i % rows;
            if (column == 0) {
                FCaptions[static_cast<size_t>(p)] = rowLabel(cap, row, 1);
                FValues[static_cast<size_t>(p)] = rowLabel(nom, row, 1);
                unitControl(unit, row, 1, p);
            } else {
                // Column 1 goes to the min column, any later column to the max column.
                FValues[static_cast<size_t>(p)] = rowLabel(column == 1 ? mn : mx, row, 1);
            }
        }
    };

    // Labels: item numbers, names and descriptions of gearhead, motor, controller.
    {
        // Three rows, filled column by column: column 0 is the number with the row's caption, 1
        // the name and 2 the description. Fields past the ninth get no control.
        const int start = d.SectionStart(1);
        const ColumnId cols[] = {colVantoNr, colVantoName, colVantoDesc};
        for (int i = 0; i < nLabels; ++i) {
            const int p = start + i;
            const int column = i / 3, row = i % 3;
            if (column == 0)
                FCaptions[static_cast<size_t>(p)] = rowLabel(colVantoCap, row, 0);
            if (column < 3)
                FValues[static_cast<size_t>(p)] = rowLabel(cols[column], row, 0);
        }
    }
    plainSection(2, colApplCap, colApplVal, colApplUnit);
    toleranceSection(3, colMotorCap, colMotorMin, colMotorNom, colMotorMax, colMotorUnit);
    toleranceSection(4, colTempCap, colTempMin, colTempNom, colTempMax, colTempUnit);
    plainSection(5, colGearCap, colGearVal, colGearUnit);
    plainSection(6, colSVXCap, colSVXVal, colSVXUnit);
    {
        // Row 0 of each of the seven columns is its title; the sensors follow in later rows.
        const int start = d.SectionStart(7);
        for (int i = 0; sensorRows > 0 && i < nSensor; ++i) {
            const int column = i / sensorRows, row = i % sensorRows;
            if (column < 7) {
                QLabel* label = rowLabel(static_cast<ColumnId>(colSensor0 + column), row, 0);
                // The column titles are two rows high and wrap ("Max. frequency /
                // (kHz)"); the sensors follow below them.
                if (row == 0) {
                    QFont bold = label->font();
                    bold.setBold(true);
                    label->setFont(bold);
                    label->resize(label->width(), 2 * kRowHeight);
                    label->setWordWrap(true);
                } else {
                    // Later rows move one row further down to clear the two-row title, so row 1
                    // lands at 2 * kRowHeight.
                    label->move(0, (row + 1) * kRowHeight);
                }
                // Sensor cells hold only values; this section has no captions or units.
                FValues[static_cast<size_t>(start + i)] = label;
            }
        }
    }
    plainSection(8, colLoadCap, colLoadVal, colLoadUnit);
    plainSection(9, colSupplyCap, colSupplyVal, colSupplyUnit);
    plainSection(10, colDriveCap, colDriveVal, colDriveUnit);
    {
        const int start = d.SectionStart(11);
        // The drive rows' titles sit in their own column, one per row.
        for (int i = 0; i < nDriveLabels; ++i)
            FDriveTitles[static_cast<size_t>(start + i)] = rowLabel(colDriveTitle, i, 0);
    }

    // Scale list: the linear speed first for a linear load.
    const std::vector<const char*> scales = FRotary
                                                ? std::vector<const char*>{"idScaleN", "idScaleP2", "idScaleEta", "idScaleTw"}
                                                : std::vector<const char*>{"idScaleV", "idScaleN", "idScaleP2",
                                                                           "idScaleEta", "idScaleTw"};
    // Each item shows the field's caption with its unit in brackets, or the bare id if the data
    // component lacks that field. The item order must match ScaleKind and CBxLimitClick.
    for (const char* id : scales) {
        const TBasicField* field = d.Field(id);
        CBxScale->addItem(field ? Q("  " + field->GetCaption() + " [" + field->GetUnitCaption() + "]")
                                : QLatin1String(id));
    }
    // Starts on the first scale and sizes the sheet for the first page.
    CBxScale->setCurrentIndex(0);
    PageControlChange(0);
}

// ------------------------------------------------------------------ filling

void TFrmDataSheet::showEvent(QShowEvent* event)
{
    // FormShow runs once, on the first show that comes from the program rather than the window
    // system, and only for a sheet that was created.
    if (!event->spontaneous() && !FShown && FCreated) {
        FShown = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

void TFrmDataSheet::FormShow()
{
    if (!FData)
        return;
    TDataComponent& d = *FData;
    // The window title heads every printed page, with the version inserted at the first separator:
    // "Name - Project" becomes "Name (V1.2) - Project".
    FPrintHeader = windowTitle();
    // The version goes after the program's name, before the first separator.
    if (const qsizetype at = FPrintHeader.indexOf(QStringLiteral(" - ")); at >= 0)
        FPrintHeader.replace(at, 3, QStringLiteral(" (V1.2) - "));
    // An empty title leaves the window title unchanged.
    if (!FPrintHeader.isEmpty())
        setWindowTitle(FPrintHeader);
    LblTitel->setText(Q(d.GetCaption()));
    CmdHelp->setText(Q(FButtonTexts->GetFieldCaption(2)));
    CmdPrint->setText(Q(TTextField("cmdPrint").GetCaption()));

    // Drive labels, then the keys after the counted sections.
    const int driveLabels = d.SectionStart(11);
    for (int i = 0; i < d.SectionCount(11); ++i)
        if (QLabel* title = FDriveTitles[static_cast<size_t>(driveLabels + i)])
            title->setText(QStringLiteral("  ") + WithoutAccessKeys(Q(d.GetFieldCaption(driveLabels + i))));
    // The keys start right after the drive labels; key k is the field at keys + k.
    const int keys = driveLabels + d.SectionCount(11);
    // caption(k) and text(k) read that field, so caption(keySheetResult + 2) is the motor tab's
    // caption.
    auto caption = [&](int k) { return Q(d.GetFieldCaption(keys + k)); };
    auto text = [&](int k) { return Q(d.GetFieldText(keys + k)); };
    for (int page = 0; page < 5; ++page)
        PageControl->setTabText(page, caption(keySheetResult + page));
    // The load band's title depends on the mode: compare mode uses keyCompInput.
    const std::pair<TitleId, int> bandTitles[] = {
        {titleVanto, keyVantoDrive},   {titleAppl, keyApplDrive},
        {titleLoad, FMode == modeCompare ? keyCompInput : keyLoadInput},
        {titleSupply, keySupplyInput}, {titleDrive, keyDriveInput},
        {titleMotorData, keyMotorData}, {titleMotorTemp, keyMotorTemp},
        {titleGear, keyGearData},      {titleSVX, keySVXData},
        {titleSensor, keySensorData},
    };
    for (const auto& [title, key] : bandTitles)
        if (FTitleBars[title])
            FTitleBars[title]->setText(QStringLiteral("  ") + caption(key));
    // Column titles of the two motor blocks, on their title bars.
    auto columnTitle = [&](QLabel* bar, const QString& name, int left, const QString& title) {
        // Column titles are new labels on the title bars, 120 pixels wide at the columns' x.
        // DrawPrintPage finds them again by these object names.
        QLabel* label = MakeLabel(bar, name, QRect(left, 0, 120, kRowHeight), kTitleRed, Qt::AlignRight);
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(p);
        label->setFont(bar->font());
        label->setText(title + QStringLiteral("   "));
        label->show();
    };
    if (QLabel* bar = FTitleBars[titleMotorData]) {
        columnTitle(bar, QStringLiteral("LblMotorMin"), 300, caption(keyMotorMin));
        columnTitle(bar, QStringLiteral("LblMotorNorm"), 420, caption(keyMotorNorm));
        columnTitle(bar, QStringLiteral("LblMotorMax"), 540, caption(keyMotorMax));
    }
    // The temperature block shares the min and max captions with the motor data but has its own
    // nominal caption.
    if (QLabel* bar = FTitleBars[titleMotorTemp]) {
        columnTitle(bar, QStringLiteral("LblTempMin"), 300, caption(keyMotorMin));
        columnTitle(bar, QStringLiteral("LblTempNorm"), 420, caption(keyMotorTempNorm));
        columnTitle(bar, QStringLiteral("LblTempMax"), 540, caption(keyMotorMax));
    }
    LblMotorOrder->setText(QStringLiteral("  ") + caption(keyMotorOrder));
    LblGearOrder->setText(QStringLiteral("  ") + caption(keyGearOrder));
    LblSVXOrder->setText(QStringLiteral("  ") + caption(keySVXOrder));
    LblMotorTyp->setText(QStringLiteral("  ") + text(keyMotorTyp));
    LblMotorNr->setText(text(keyMotorNr) + QStringLiteral("  "));
    // A direct drive has no gearhead lines, a sheet without controller no
    // controller lines: their labels go.
    if (d.SectionCount(5) > 0) {
        LblGearTyp->setText(QStringLiteral("  ") + text(keyGearTyp));
        LblGearNr->setText(text(keyGearNr) + QStringLiteral("  "));
    } else {
        // Deleting the labels also removes them from their page. The members become null, which
        // PrintTitle and the printed order bars test.
        delete LblGearTyp;
        delete LblGearNr;
        LblGearTyp = LblGearNr = nullptr;
    }
    if (d.SectionCount(6) > 0) {
        LblSVXTyp->setText(QStringLiteral("  ") + text(keyControlTyp));
        LblSVXNr->setText(text(keyControlNr) + QStringLiteral("  "));
    } else {
        delete LblSVXTyp;
        delete LblSVXNr;
        LblSVXTyp = LblSVXNr = nullptr;
    }

    RedrawDiagram();

    // Every field of the counted sections.
    const int counted = d.SectionCount(0);
    // Section 0's count bounds the positions filled here; the loop also stops at the size of
    // FValues.
    for (int p = 0; p < counted && p < static_cast<int>(FValues.size()); ++p) {
        // Each row is filled on its own, so a field that throws leaves only its own row empty.
        try {
            if (QLabel* c = FCaptions[static_cast<size_t>(p)])
                c->setText(QStringLiteral("  ") + WithoutAccessKeys(Q(d.GetFieldCaption(p))));
            RefreshValue(p);
            if (QComboBox* combo = FUnits[static_cast<size_t>(p)]) {
                // The blocker keeps clear() and setCurrentIndex from emitting the combo's change
                // signals while it is refilled.
                const QSignalBlocker quiet(combo);
                combo->clear();
                if (const TUnitEntries* units = d.GetFieldUnits(p))
                    for (const TUnitEntry& unit : *units)
                        combo->addItem(Q(unit.Unit->ShortCaption()));
                // After the refill, the field's current unit index is selected.
                combo->setCurrentIndex(d.GetFieldUnitIndex(p));
            }
        } catch (const std::exception&) {
            // A row that cannot be shown stays empty.
        }
    }

    // Limit boxes: one per switch field from "cbxLimitScaleMot" on.
    size_t next = 0;
    // Walks the fields from cbxLimitScaleMot on, in field order, and gives each field whose id
    // contains cbxLimit the next box until the boxes run out. If cbxLimitScaleMot is absent, the
    // loop does not run and no box is mapped.
    for (int p = d.IndexOfField("cbxLimitScaleMot"); p >= 0 && p < d.FieldCount() && next < FLimitBoxes.size(); ++p) {
        const TBasicField* field = d.FieldAt(p);
        if (!field || field->ID().find("cbxLimit") == std::string::npos)
            continue;
        QCheckBox* box = FLimitBoxes[next];
        const std::string letter = field->GetText();
        const QString boxCaption = WithoutAccessKeys(Q(field->GetCaption()));
        // When the field has text, it follows the caption in brackets.
        box->setText(letter.empty() ? boxCaption : boxCaption + QStringLiteral(" (") + Q(letter) + QStringLiteral(")"));
        box->setChecked(d.GetBool(p));
        // Maps box next to field p for CBxLimitClick, RefreshLimitBoxes, LimitBox and printing.
        FLimitPositions[next] = p;
        ++next;
    }

    // Places the input bands for the mode and shows or hides the motion panel.
    LayoutPages();
    if (!FHasMotionList || FMode != modeSelection)
        PnlMotion->hide();
    for (int s = 0; s < 6; ++s) {
        const int kind = FMotionPictures[static_cast<size_t>(s)];
        // Kinds 0 to 6 index kSegmentPictures, so kind 3 gives segments/trap_sel.svg; -1 or any
        // other kind shows empty.svg.
        const QString picture = kind >= 0 && kind < 7
                                    ? QStringLiteral("segments/%1_sel.svg").arg(QLatin1String(kSegmentPictures[kind]))
                                    : QStringLiteral("empty.svg");
        ImgMotion[s]->setPixmap(RenderPicture(picture, ImgMotion[s]->size()));
        // The path is kept on the label so that printing can render the same picture as vector
        // graphics.
        ImgMotion[s]->setProperty("picture", picture);
    }
}

// Bands of the inputs page by mode.
void TFrmDataSheet::LayoutPages()
{
    // Default places for any case not named below, such as selection without a motion list.
    int supply = 110, drive = 240;
    bool load = true;
    // With a motion list, the motion panel sits between load and supply, and supply and drive move
    // down 90 pixels.
    if (FMode == modeSelection && FHasMotionList) {
        supply = 200;
        drive = 330;
    } else if (FMode == modeLoadCalc) {
        // Load calculation has no load band, so supply moves to the top.
        supply = 0;
        drive = 130;
        load = false;
    } else if (FMode == modeCompare) {
        // Compare mode puts supply at 290 and drive at 420.
        supply = 290;
        drive = 420;
    }
    PnlLoad->setVisible(load);
    PnlSupply->move(0, supply);
    PnlDrive->move(0, drive);
    PnlMotion->setVisible(FMode == modeSelection && FHasMotionList);
}

void TFrmDataSheet::RefreshValue(int position)
{
    // Positions outside the fields, or without a value label, are ignored.
    if (position < 0 || position >= static_cast<int>(FValues.size()))
        return;
    QLabel* value = FValues[static_cast<size_t>(position)];
    if (!value)
        return;
    // A min or max without a tolerance has no value: its cell stays empty rather
    // than showing a zero that was never computed.
    const TBasicField* field = FData->FieldAt(position);
    const std::string& id = field->ID();
    // Only ids longer than four characters that end in _min or _max count as tolerance fields.
    const bool tolerance = id.size() > 4 && (id.ends_with("_min") || id.ends_with("_max"));
    if (tolerance && (!field->AttrFound() || field->GetCaption() == "NIL"))
        value->clear();
    else
        value->setText(Q(FData->GetFieldDisplayText(position) + "   "));
}

// ------------------------------------------------------------------ diagram

int TFrmDataSheet::ScaleKind() const
{
    // The linear list has the linear speed first, so its items map one lower. Item 0 gives -1 and
    // item 1 gives 0, and both lists then give 1 to 3 for the three curves.
    const int item = CBxScale->currentIndex();
    return FRotary ? item : item - 1;
}

void TFrmDataSheet::RedrawDiagram()
{
    if (!FData)
        return;
    // For a linear load the first two items choose the speed axis: item 0 clears cbxLimitScaleMot
    // and item 1 sets it. A curve item leaves it as it is.
    if (!FRotary) {
        if (auto* scaleMot = dynamic_cast<TBoolField*>(FData->Field("cbxLimitScaleMot"))) {
            if (CBxScale->currentIndex() == 0)
                scaleMot->SetValue(false);
            else if (CBxScale->currentIndex() == 1)
                scaleMot->SetValue(true);
        }
    }
    // The picture has the on-screen label's size and is filled grey first.
    QImage picture(ImgDiagram->size(), QImage::Format_RGB32);
    picture.fill(kGrey);
    {
        // The painter lives in this block, so it has ended before the image becomes a pixmap.
        QPainter painter(&picture);
        QtCanvas canvas(painter, picture.size());
        // Same call as for the print picture, which shifts both numbers right for each extra curve
        // axis.
        FData->CreateDiagram(canvas, 0.1, 0.9);
        FData->DrawSheetScale(ScaleKind(), 0, true);
    }
    ImgDiagram->setPixmap(QPixmap::fromImage(picture));
}

void TFrmDataSheet::RefreshLimitBoxes()
{
    // Reads every mapped box back from its field, since a scale choice can change switches such as
    // cbxLimitScaleMot.
    for (size_t k = 0; k < FLimitBoxes.size(); ++k)
        if (FLimitPositions[k] >= 0)
            FLimitBoxes[k]->setChecked(FData->GetBool(FLimitPositions[k]));
}

QCheckBox* TFrmDataSheet::LimitBox(const std::string& fieldId) const
{
    if (!FData)
        return nullptr;
    // Looks up a box by the id of the field it is mapped to; returns null if there is none, or if
    // FormShow has not run yet.
    for (size_t k = 0; k < FLimitBoxes.size(); ++k)
        if (FLimitPositions[k] >= 0 && FData->FieldAt(FLimitPositions[k])->ID() == fieldId)
            return FLimitBoxes[k];
    return nullptr;
}

void TFrmDataSheet::CBxScaleChange(int)
{
    // Redraw first: RedrawDiagram may set cbxLimitScaleMot, which the boxes then show.
    RedrawDiagram();
    RefreshLimitBoxes();
}

void TFrmDataSheet::CBxLimitClick(QCheckBox* box)
{
    const auto it = std::find(FLimitBoxes.begin(), FLimitBoxes.end(), box);
    if (it == FLimitBoxes.end() || !FData)
        return;
    // The box's index finds its field position; an unmapped box does nothing.
    const int position = FLimitPositions[static_cast<size_t>(it - FLimitBoxes.begin())];
    if (position < 0)
        return;
    // The switch is written to its field first, then the scale list follows the box.
    FData->SetBool(position, box->isChecked());
    const std::string id = FData->FieldAt(position)->ID();
    const bool curve = id == "cbxLimitP2" || id == "cbxLimitEta" || id == "cbxLimitTw";
    int item = CBxScale->currentIndex();
    // Unchecking the scale switch returns to item 0. Unchecking a curve falls back to the speed
    // item, which for a linear load is 1 when cbxLimitScaleMot is on, else 0.
    if (!box->isChecked()) {
        if (id == "cbxLimitScaleMot")
            item = 0;
        else if (curve)
            item = FRotary ? 0 : (FData->GetBool(FData->IndexOfField("cbxLimitScaleMot")) ? 1 : 0);
    } else {
        // Checking a curve selects its item: P2 1, Eta 2, Tw 3 in the rotary list, one higher in
        // the linear list. Checking the scale switch selects 1 (linear) or 0 (rotary). Any other
        // box keeps the current item.
        const int curveIndex = id == "cbxLimitP2" ? 1 : id == "cbxLimitEta" ? 2 : 3;
        if (id == "cbxLimitScaleMot")
            item = FRotary ? 0 : 1;
        else if (curve)
            item = FRotary ? curveIndex : curveIndex + 1;
    }
    {
        // The list is set quietly; the redraw and the box refresh follow explicitly.
        const QSignalBlocker quiet(CBxScale);
        CBxScale->setCurrentIndex(item);
    }
    RedrawDiagram();
    RefreshLimitBoxes();
}

QImage TFrmDataSheet::PrintDiagram(int scale)
{
    // A scale below one is taken as one.
    scale = std::max(1, scale);
    // The image has scale times the pixels, but the device pixel ratio keeps its logical size, so
    // the drawing works in the same units at any scale.
    QImage picture(kPrintDiagramWidth * scale, kPrintDiagramHeight * scale, QImage::Format_RGB32);
    picture.setDevicePixelRatio(scale);
    picture.fill(kGrey);
    // Without data, the grey picture is returned.
    if (!FData)
        return picture;
    const bool p2 = FData->GetBool(FData->IndexOfField("cbxLimitP2"));
    const bool eta = FData->GetBool(FData->IndexOfField("cbxLimitEta"));
    const bool tw = FData->GetBool(FData->IndexOfField("cbxLimitTw"));
    // Each curve gets its own axis left of the torque axis, so the plot moves right.
    double shift = 0;
    // With P2 and Tw on, for example, shift is 0.15, and the plot's numbers go from 0.1 and 0.7 to
    // 0.25 and 0.85.
    shift += p2 ? 0.05 : 0;
    shift += eta ? 0.05 : 0;
    shift += tw ? 0.1 : 0;
    {
        QPainter painter(&picture);
        QtCanvas canvas(painter, QSize(kPrintDiagramWidth, kPrintDiagramHeight));
        FData->CreateDiagram(canvas, 0.1 + shift, 0.7 + shift);
        // The print picture uses scale kind 0 as its main axis, whatever the list shows.
        FData->DrawSheetScale(0, 0, true);
        double axis = 0;
        const std::pair<bool, int> curves[] = {{p2, 1}, {eta, 2}, {tw, 3}};
        for (const auto& [on, kind] : curves)
            if (on) {
                // Each curve that is on draws its own scale 11 units further left: -11, -22, -33
                // in the order P2, Eta, Tw, skipping those that are off.
                axis -= 11;
                FData->DrawSheetScale(kind, axis, false);
            }
    }
    // The hidden label keeps a copy of the last print picture.
    ImgPrintDiagram->setPixmap(QPixmap::fromImage(picture));
    return picture;
}

bool TFrmDataSheet::SaveDiagram(const QString& path, QString* error)
{
    // The saved file is the print picture at scale 1, written as JPEG at quality 100.
    const QImage picture = PrintDiagram(1);
    if (!WriteJpeg(picture, path, 100, error))
        return false;
    // Only a successful save remembers the folder for the next save dialog.
    JpegDir = QFileInfo(path).absolutePath().toStdString() + "/";
    return true;
}

void TFrmDataSheet::MnuDiagramClick()
{
    if (!FData)
        return;
    // The dialog's title and filter name come from idSaveDia, falling back to JPEG.
    const TBasicField* filter = FData->Field("idSaveDia");
    const TBasicField* menu = FData->Field("idMnuDia");
    // The menu caption is set from idMnuDia here, so it applies from the next time the menu opens.
    if (menu)
        MnuDiagram->setText(Q(menu->GetCaption()));
    const QString title = filter ? Q(filter->GetCaption()) : QStringLiteral("JPEG");
    QFileDialog dialog(this, title, Q(JpegDir), title + QStringLiteral(" (*.jpg)"));
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("jpg"));
    // Qt's own dialog rather than the platform's; .jpg is added when no suffix is typed.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString error;
    // A failed write shows msg7 with the writer's error text.
    if (!SaveDiagram(dialog.selectedFiles().first(), &error))
        Services().ShowMessage(MessageKind::Error, "msg7", error.toStdString());
}

// ------------------------------------------------------------------ pages

int TFrmDataSheet::PageHeight(int page) const
{
    // Page 1 (inputs) grows with the drive rows, page 2 (motor) has its own height, and the others
    // share kPageHeight.
    if (page == 1)
        return FDrivePageHeight;
    return page == 2 ? kMotorPageHeight : kPageHeight;
}

void TFrmDataSheet::PageControlChange(int page)
{
    const int height = PageHeight(page);
    // The sheet ends 5 pixels below the page, so the scroll range matches the page shown.
    PageControl->resize(PageControl->width(), height);
    PnlSheet->resize(PnlSheet->width(), PageControl->y() + height + 5);
    ScrollToTop();
}

void TFrmDataSheet::ScrollToTop()
{
    // Brings the title into view, then scrolls to the very top.
    ScrollBox->ensureWidgetVisible(LblTitel);
    ScrollBox->verticalScrollBar()->setValue(0);
}

void TFrmDataSheet::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // Happens once only: the first paint that finds the vertical scroll bar visible scrolls to the
    // top, and later paints leave the position to the user.
    if (!FScrolledOnce && ScrollBox->verticalScrollBar()->isVisible()) {
        FScrolledOnce = true;
        ScrollToTop();
    }
}

void TFrmDataSheet::CmbUnitSelect(QComboBox* combo, int index)
{
    // The combo's index in FUnits is the field position.
    const auto it = std::find(FUnits.begin(), FUnits.end(), combo);
    if (it == FUnits.end() || !FData)
        return;
    const int position = static_cast<int>(it - FUnits.begin());
    TBasicField* field = FData->FieldAt(position);
    // If the field refuses the unit, nothing changes.
    if (!field || !field->SetUnitIndex(index))
        return;
    RefreshValue(position);
    // The min and max of the row follow.
    for (const char* suffix : {"_min", "_max"}) {
        const std::string id = field->ID() + suffix;
        for (int p = position + 1; p < FData->FieldCount(); ++p)
            if (TBasicField* other = FData->FieldAt(p); other && other->ID() == id) {
                other->SetUnitIndex(index);
                RefreshValue(p);
                break;
            }
    }
}

// ------------------------------------------------------------------ help, close

bool TFrmDataSheet::eventFilter(QObject* watched, QEvent* event)
{
    // A right click on the help button shows the diagnostic text and is consumed, so the button
    // does not react to it; everything else goes to the base.
    if (watched == CmdHelp && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        CmdHelpMouseDown();
        return true;
    }
    return TBasisDialog::eventFilter(watched, event);
}

std::string TFrmDataSheet::DiagnosticText() const
{
    return kdv::SystemInformationText(*this);
}

void TFrmDataSheet::CmdHelpMouseDown()
{
    // Shows the system information text for this window in a plain message.
    Services().ShowPlainMessage(DiagnosticText());
}

void TFrmDataSheet::reject()
{
    // Escape goes through close(), so closeEvent runs and the window is deleted rather than only
    // hidden.
    close();
}

void TFrmDataSheet::closeEvent(QCloseEvent* event)
{
    try {
        // Listeners hear of the close before the sheet detaches from the document.
        emit closed(this);
        AttachTo(nullptr);
        event->accept();
    } catch (const std::exception&) {
        // If a step throws, the close is refused and the window stays open.
        event->ignore();
    }
}

// ------------------------------------------------------------------ printing

QString TFrmDataSheet::PrintTitle() const
{
    // Builds "title (motor no / gear no / SVX no)". A gear or SVX number joins only if its trimmed
    // text has more than three characters, and a deleted label is skipped.
    QString title = LblTitel->text() + QStringLiteral(" (") + (LblMotorNr ? LblMotorNr->text().trimmed() : QString());
    if (LblGearNr && LblGearNr->text().trimmed().size() > 3)
        title += QStringLiteral(" / ") + LblGearNr->text().trimmed();
    if (LblSVXNr && LblSVXNr->text().trimmed().size() > 3)
        title += QStringLiteral(" / ") + LblSVXNr->text().trimmed();
    return title + QStringLiteral(")");
}

namespace {

// The page grid of a printout in device pixels.
struct PrintGrid {
    int rowHeight = 0;
    int top = 0, bottom = 0, left = 0, right = 0;
    // Width of one column: the printable width is split into 20 columns.
    double Column() const { return (right - left) / 20.0; }
    int Y(int row) const { return top + row * rowHeight; }
    // column and width are in columns, row and rows in rows: Cell(3, 14, 6) is the right 30 per
    // cent of row 3.
    QRectF Cell(int row, double column, double width, int rows = 1) const
    {
        return QRectF(left + column * Column(), Y(row), width * Column(), rows * rowHeight);
    }
    // Last whole row above the bottom margin: with 5000 pixels and rows of 100, rows 0 to 49 are
    // usable.
    int LastRow() const { return (bottom - top) / rowHeight - 1; }
};

QString ControlText(const QWidget* control)
{
    // Null controls and flagged blanks print nothing; any widget type not handled below also gives
    // an empty text.
    if (!control || control->property(kSkipPrint).toBool())
        return {};
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    // A check box prints its state as [x] or [  ] before its caption.
    if (const auto* box = qobject_cast<const QCheckBox*>(control))
        return (box->isChecked() ? QStringLiteral("  [x]  ") : QStringLiteral("  [  ]  ")) + box->text();
    return {};
}

}  // namespace

struct TFrmDataSheet::Block {
    std::vector<QWidget*> rows;
};

void TFrmDataSheet::DrawPrintPage(QPainter& painter, const QRect& area, int sheetPage, const QString& pageText,
                                  TPrintedPage& record)
{
    // area: the four margins in device pixels.
    PrintGrid g;
    g.left = area.left();
    g.top = area.top();
    g.right = area.right();
    g.bottom = area.bottom();
    // FPrintRowHeight is set by PrintSheet before the first page is drawn.
    g.rowHeight = FPrintRowHeight;
    const int lastRow = g.LastRow();

    // 8-point Arial, resolved to an installed family; bars use the bold copy.
    QFont font(ResolveFontFamily("Arial"));
    font.setPointSizeF(8);
    QFont bold = font;
    bold.setBold(true);
    painter.setFont(font);

    // Draws one text in its cell and records it in the page record: the text, its row and whether
    // it was cut. Empty texts are skipped, so blank rows leave no record.
    auto put = [&](const QRectF& cell, const QString& text, bool right, const QColor& colour = Qt::black) {
        if (text.isEmpty())
            return;
        painter.setPen(colour);
        // A text wider than its cell is cut short rather than run into the next column
        // (the blanks after a left-aligned text take no room).
        const QFontMetricsF metrics(painter.font(), painter.device());
        QString visible = text;
        // A left-aligned text loses its trailing blanks before measuring; a right-aligned one
        // keeps them as its gap.
        if (!right)
            while (!visible.isEmpty() && visible.back().isSpace())
                visible.chop(1);
        // A text wider than its cell ends in an ellipsis within the cell width.
        const QString shown = metrics.elidedText(visible, Qt::ElideRight, cell.width());
        painter.drawText(cell, (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, shown);
        if (shown != visible)
            record.shortened << text;
        record.lines << text;
        // Row number counted from the grid's top, rounded to the nearest whole row.
        record.rows.push_back(static_cast<int>(std::floor((cell.top() - g.top) / g.rowHeight + 0.5)));
    };
    // A column of controls, one per row; the lines are collected first.
    auto block = [&](const std::vector<QWidget*>& rows, int row, double column, double width, bool right) {
        // Collects the print text of each of the column's controls, one per row, empty for null
        // rows.
        QStringList collected;
        for (QWidget* control : rows)
            collected << ControlText(control);
        // The lines pass through the hidden MemPrint and are split again on newlines. Line i goes
        // to row row + i, and rows past the last row are dropped.
        MemPrint->setPlainText(collected.join(QLatin1Char('\n')));
        const QStringList lines = MemPrint->toPlainText().split(QLatin1Char('\n'));
        for (int i = 0; i < static_cast<int>(rows.size()) && i < lines.size(); ++i)
            if (row + i <= lastRow)
                put(g.Cell(row + i, column, width), lines[i], right);
        // Returns the row after the block, whether or not all its rows fit.
        return row + static_cast<int>(rows.size());
    };
    auto column = [&](int id) -> const std::vector<QWidget*>& { return FColumns[static_cast<size_t>(id)]->rows; };
    // A red bar with white bold text across width columns; nothing is drawn below the last row.
    auto bar = [&](int row, double width, QLabel* title) {
        if (row > lastRow)
            return;
        painter.fillRect(g.Cell(row, 0, width), kTitleRed);
        painter.setFont(bold);
        put(g.Cell(row, 0, width), title ? title->text() : QString(), false, Qt::white);
        painter.setFont(font);
    };
    // Leaves at least the free row blank and starts the next block on an odd row: 8 gives 9, 9
    // gives 11.
    auto nextBlock = [](int row) { return (row + 1) % 2 ? row + 1 : row + 2; };

    // Frame: grey bands, logo, header and footer.
    for (int r = 5; r <= lastRow; r += 2)
        painter.fillRect(g.Cell(r, 0, 20), kGrey);
    // Odd rows from 5 on are grey, and the logo takes rows 0 to 2. The header fills row 3 with the
    // page count on the right; the footer lies one row below the bottom margin with the title and
    // today's date.
    PaintLogo(painter, QRectF(g.left, g.top, g.right - g.left, 3 * g.rowHeight));
    put(g.Cell(3, 0, 14), FPrintHeader, false);
    put(g.Cell(3, 14, 6), pageText, true);
    const QRectF footer(g.left, g.bottom, g.right - g.left, g.rowHeight);
    put(footer, PrintTitle(), false);
    put(footer, QLocale().toString(QDate::currentDate(), QLocale::ShortFormat), true);

    // Content starts at row 5. sheetPage 1 is the result page, 2 the inputs, 3 the motor, and any
    // other value the gear and sensor page.
    int r = 5;
    switch (sheetPage) {
    case 1: {
        bar(r, 20, FTitleBars[titleVanto]);
        ++r;
        // The four label columns overlap in width, but each text is cut to its own cell; only the
        // last block's end row moves r on.
        block(column(colVantoCap), r, 0, 6, false);
        block(column(colVantoNr), r, 2, 6, false);
        block(column(colVantoName), r, 5, 4, false);
        r = block(column(colVantoDesc), r, 8, 12, false);
        r = nextBlock(r);
        bar(r, 20, FTitleBars[titleAppl]);
        ++r;
        block(column(colApplCap), r, 0, 10, false);
        block(column(colApplVal), r, 12, 4, true);
        r = block(column(colApplUnit), r, 16, 4, false);
        ++r;
        // The diagram is drawn at four times its pixels and scaled into 16 rows of the full width;
        // one blank row follows.
        const QImage diagram = PrintDiagram(4);
        painter.drawImage(g.Cell(r, 0, 20, 16), diagram);
        r += 17;
        // Boxes go in groups of three: groups 0 and 1 in the left half, four rows apart, and
        // groups 2 and 3 in the right half. With nine boxes, group 3 is empty.
        std::vector<QWidget*> groups[4];
        for (size_t k = 0; k < FLimitBoxes.size(); ++k)
            groups[k / 3].push_back(FLimitBoxes[k]);
        block(groups[0], r, 0, 10, false);
        block(groups[1], r + 4, 0, 10, false);
        block(groups[2], r, 9, 10, false);
        block(groups[3], r + 4, 9, 10, false);
        break;
    }
    case 2: {
        bar(r, 20, FTitleBars[titleLoad]);
        ++r;
        block(column(colLoadCap), r, 0, 10, false);
        block(column(colLoadVal), r, 12, 4, true);
        r = block(column(colLoadUnit), r, 16, 4, false);
        if (FMode == modeSelection && FHasMotionList) {
            ++r;
            for (int s = 0; s < 6; ++s) {
                // Each segment picture is rendered as vector graphics into one sixth of the width
                // and five rows, inset by 4 pixels, and is left out if it would pass the last row.
                QSvgRenderer renderer(PicturesDir() + ImgMotion[s]->property("picture").toString());
                if (!renderer.isValid())
                    continue;
                renderer.setAspectRatioMode(Qt::KeepAspectRatio);
                if (r + 4 <= lastRow)
                    renderer.render(&painter, g.Cell(r, s * 20.0 / 6, 20.0 / 6, 5).adjusted(4, 4, -4, -4));
            }
            // Five rows are passed over whether or not any picture was drawn.
            r += 5;
        }
        r = nextBlock(r);
        bar(r, 20, FTitleBars[titleSupply]);
        ++r;
        block(column(colSupplyCap), r, 0, 10, false);
        block(column(colSupplyVal), r, 12, 4, true);
        r = block(column(colSupplyUnit), r, 16, 4, false);
        r = nextBlock(r);
        bar(r, 20, FTitleBars[titleDrive]);
        ++r;
        // Drive row titles sit at column 0 and captions from column 4, with values and units
        // placed as in the other bands; nothing follows, so r is not advanced.
        block(column(colDriveTitle), r, 0, 6, false);
        block(column(colDriveCap), r, 4, 10, false);
        block(column(colDriveVal), r, 12, 4, true);
        block(column(colDriveUnit), r, 16, 4, false);
        break;
    }
    case 3: {
        bar(r, 20, LblMotorOrder);
        // The motor number goes right-aligned in white on the bar, in columns 12 to 18.
        put(g.Cell(r, 12, 6), LblMotorNr->text().trimmed(), true, Qt::white);
        ++r;
        if (LblMotorTyp)
            put(g.Cell(r, 0, 20), LblMotorTyp->text(), false);
        // Leaves the type row, then moves on to the next odd row.
        r = nextBlock(r + 1);
        // Prints a tolerance band. The title bar carries the min, nominal and max headers, found
        // on it by name, at columns 8, 10 and 12; then come the caption, the three value columns
        // and the unit column, which advances r.
        auto tolerance = [&](TitleId title, int cap, const char* minName, const char* nomName, const char* maxName) {
            bar(r, 20, FTitleBars[title]);
            if (QLabel* t = FTitleBars[title]) {
                painter.setFont(bold);
                const char* names[] = {minName, nomName, maxName};
                for (int k = 0; k < 3; ++k)
                    if (auto* label = t->findChild<QLabel*>(QLatin1String(names[k])))
                        put(g.Cell(r, 8 + 2 * k, 4), label->text().trimmed(), true, Qt::white);
                painter.setFont(font);
            }
            ++r;
            block(column(cap), r, 0, 10, false);
            block(column(cap + 1), r, 8, 4, true);
            block(column(cap + 2), r, 10, 4, true);
            block(column(cap + 3), r, 12, 4, true);
            r = block(column(cap + 4), r, 16, 4, false);
        };
        tolerance(titleMotorData, colMotorCap, "LblMotorMin", "LblMotorNorm", "LblMotorMax");
        r = nextBlock(r);
        tolerance(titleMotorTemp, colTempCap, "LblTempMin", "LblTempNorm", "LblTempMax");
        break;
    }
    default: {
        // Bar with number, then type line, then the next odd row; a deleted number or type label
        // prints nothing.
        auto order = [&](QLabel* orderBar, QLabel* number, QLabel* type) {
            bar(r, 20, orderBar);
            if (number)
                put(g.Cell(r, 12, 6), number->text().trimmed(), true, Qt::white);
            ++r;
            if (type)
                put(g.Cell(r, 0, 20), type->text(), false);
            r = nextBlock(r + 1);
        };
        auto data = [&](TitleId title, int cap) {
            bar(r, 20, FTitleBars[title]);
            ++r;
            block(column(cap), r, 0, 10, false);
            block(column(cap + 1), r, 12, 4, true);
            r = block(column(cap + 2), r, 16, 4, false);
            r = nextBlock(r);
        };
        order(LblGearOrder, LblGearNr, LblGearTyp);
        data(titleGear, colGearCap);
        order(LblSVXOrder, LblSVXNr, LblSVXTyp);
        data(titleSVX, colSVXCap);
        bar(r, 20, FTitleBars[titleSensor]);
        ++r;
        // Column places and widths (in twentieths of the page) wide enough for the
        // longest sensor name and every language's column titles.
        const std::pair<double, double> places[] = {{0, 5.6},     {5.6, 2.8},  {8.4, 2.6}, {11, 1.7},
                                                    {12.7, 1.9}, {14.6, 3.5}, {18.1, 1.9}};
        // The sensor columns start right under the bar; their first row holds the column titles.
        for (int k = 0; k < 7; ++k)
            block(column(colSensor0 + k), r, places[k].first, places[k].second, false);
        break;
    }
    }
}

void TFrmDataSheet::PrintSheet(QPrinter& printer)
{
    // The record of printed pages starts empty, so an early return leaves only what was drawn.
    FPrinted.clear();
    if (!FData)
        return;
    std::vector<int> pages;
    int from = 1, to = 4;
    // A page range chosen in the dialog narrows pages 1 to 4, and an end below the start is raised
    // to the start.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = printer.fromPage();
        to = std::max(from, printer.toPage());
    }
    // Load calculation has no inputs page: a range of 1 to 4 prints pages 1, 3 and 4, counted 1 /
    // 3 to 3 / 3.
    for (int page = from; page <= std::min(to, 4); ++page)
        if (page != 2 || FMode != modeLoadCalc)
            pages.push_back(page);
    if (pages.empty())
        return;
    printer.setDocName(QStringLiteral("kdv ") + PrintTitle());
    printer.setFullPage(false);

    QPainter painter;
    // A printer that cannot start throws; CmdPrintClick shows the text, and SavePdf returns it.
    if (!painter.begin(&printer))
        throw std::runtime_error("the printer cannot be started");
    // Margins from the paper's edge, less what the printer cannot reach.
    const double dpiX = printer.resolution(), dpiY = printer.resolution();
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const double offsetX = page.left() - paper.left(), offsetY = page.top() - paper.top();
    auto mmX = [&](double mm) { return mm * dpiX / 25.4; };
    auto mmY = [&](double mm) { return mm * dpiY / 25.4; };
    // Rows are 5 mm high: at 600 dpi, 5 * 600 / 25.4 = 118.1, rounded to 118 pixels.
    FPrintRowHeight = static_cast<int>(RoundHalfEven(mmY(5)));
    // Margins are measured from the paper's edge: 10 mm top, 15 mm bottom, 15 mm left and 8 mm
    // right. The printable area's offset is subtracted, since painter coordinates start there.
    const int top = static_cast<int>(RoundHalfEven(mmY(10) - offsetY));
    const int bottom = static_cast<int>(RoundHalfEven(paper.height() - mmY(15) - offsetY));
    const int left = static_cast<int>(RoundHalfEven(mmX(15) - offsetX));
    const int right = static_cast<int>(RoundHalfEven(paper.width() - mmX(8) - offsetX));
    const QRect area(QPoint(left, top), QPoint(right, bottom));

    // When the printer makes copies itself, one pass is drawn; otherwise each copy is drawn again.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    bool first = true;
    for (int copy = 0; copy < copies; ++copy)
        for (size_t i = 0; i < pages.size(); ++i) {
            // Every page except the very first starts a new sheet of paper.
            if (!first)
                printer.newPage();
            first = false;
            TPrintedPage record;
            record.sheetPage = pages[i];
            // The page text counts printed pages, not sheet page numbers.
            record.pageText = QStringLiteral("%1 / %2").arg(i + 1).arg(pages.size());
            DrawPrintPage(painter, area, pages[i], record.pageText, record);
            FPrinted.push_back(std::move(record));
        }
    painter.end();
}

void TFrmDataSheet::CmdPrintClick()
{
    try {
        QPrinter printer(QPrinter::HighResolution);
        // One copy and all four pages are preset; the dialog offers a page range, printing to file
        // and the page size.
        printer.setCopyCount(1);
        printer.setFromTo(1, 4);
        QPrintDialog dialog(&printer, this);
        dialog.setObjectName(QStringLiteral("PrintDialog"));
        dialog.setMinMax(1, 4);
        dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintToFile |
                          QAbstractPrintDialog::PrintShowPageSize);
        if (dialog.exec() != QDialog::Accepted)
            return;
        PrintSheet(printer);
    } catch (const std::exception& e) {
        // A print error shows msg7 with its text.
        Services().ShowMessage(MessageKind::Error, "msg7", e.what());
    }
}

bool TFrmDataSheet::SavePdf(const QString& path, QString* error)
{
    try {
        QPrinter printer(QPrinter::HighResolution);
        // A4 portrait with zero margins; PrintSheet works out its own margins from the paper.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        printer.setPrintRange(QPrinter::AllPages);
        PrintSheet(printer);
    } catch (const std::exception& e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
    // The file must exist afterwards, else the error names the path.
    if (!QFileInfo::exists(path)) {
        if (error)
            *error = QStringLiteral("cannot write ") + path;
        return false;
    }
    return true;
}

void TFrmDataSheet::CmdPdfClick()
{
    // Starts in DataDir with a PDF filter; .pdf is added when no suffix is typed.
    QFileDialog dialog(this, QStringLiteral("PDF"), Q(DataDir), QStringLiteral("PDF (*.pdf)"));
    dialog.setObjectName(QStringLiteral("PdfDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString error;
    if (!SavePdf(dialog.selectedFiles().first(), &error))
        Services().ShowMessage(MessageKind::Error, "msg7", error.toStdString());
}

// ------------------------------------------------------------------ entry

TFrmDataSheet* OpenDataSheet(TKDVDocu& docu, QWidget* mainWindow, int page)
{
    // A sheet that failed in FormCreate is deleted here, and null is returned.
    auto* sheet = new TFrmDataSheet(docu, mainWindow);
    if (!sheet->Created()) {
        delete sheet;
        return nullptr;
    }
    // The page is clamped to the five tabs, 0 to 4; a change of tab also sizes the sheet through
    // PageControlChange.
    sheet->PageControl->setCurrentIndex(std::clamp(page, 0, 4));
    return sheet;
}

}  // namespace kdv
