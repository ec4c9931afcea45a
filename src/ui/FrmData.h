#pragma once
// The data-sheet window: everything about one result row on five pages, the
// operating-range diagram with its switches, the diagram as a JPEG picture, the
// sheet printed on four pages (or saved as a PDF of the same four pages), help and
// a diagnostic text.
//
// The window is built from the sections of a data component (engine/TypData.h).
// Every field of the counted sections has its place in the five control lists
// (captions, values, units, and for the diagram switches the limit boxes), so a
// list position is always the field's position; a field that has no control of a
// kind keeps a null entry there. A number field without units gets, instead of a
// unit list, an empty label in the unit column that printing skips.
//
// Pages (tabs):
//   result    diagram with the scale list, the limit switches, the drive unit
//             (item numbers, names, descriptions) and the application values
//   inputs    load (or the foreign drive), the motion pictures, supply, drive
//   motor     order line, type line, motor data (min, nominal, max) and the motor
//             at the operating conditions
//   gearhead  order line, type line, gearhead data
//   sensors   controller order line, type line, controller data, sensor list
//
// Printing puts the same content on four paper pages (the inputs page is left out
// in the load-calculator mode): a frame with the logo, the window caption, the page
// text ("2 / 3" - the page within the job and the number of pages printed) and a
// footer with the print title and the date, then each page's blocks on a grid of
// 5 mm rows and twenty columns. Each printed page's texts are kept (PrintedPages)
// so that what went to the printer can be read back.
//
// The main window opens sheets through OpenDataSheet and lists them; a sheet frees
// itself when it closes and says so through `closed` (and QObject::destroyed).
#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "ui/DlgBasisAbstract.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPagedPaintDevice;
class QPainter;
class QPlainTextEdit;
class QPrinter;
class QScrollArea;
class QTabWidget;

namespace kdv {

class TDataComponent;
class TKDVDocu;
class TResultComponent;

/// What one printed page carried: its page text and every text line in print order.
struct TPrintedPage {
    int sheetPage = 0;   ///< 1 to 4: which page of the sheet
    QString pageText;    ///< "1 / 1"
    QStringList lines;   ///< every text put on the page, in print order
    std::vector<int> rows;  ///< the grid row (5 mm each, 0 at the top margin) of each line
    QStringList shortened;  ///< the texts too wide for their cells, printed cut short
};

/// @brief The data sheet of one result row.
class TFrmDataSheet : public TBasisDialog {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 780;
    static constexpr int kClientHeight = 750;
    static constexpr int kPageHeight = 705;
    static constexpr int kMotorPageHeight = 755;
    static constexpr int kPrintDiagramWidth = 750;
    static constexpr int kPrintDiagramHeight = 340;
    static constexpr int kRowHeight = 20;
    static constexpr int kTabHeight = 25;
    static constexpr int kTabMinWidth = 100;

    /// Creates the sheet for the document's current result row (FormCreate). A mode
    /// other than 1 to 3 shows "msg7" and the window closes itself (Created() false).
    explicit TFrmDataSheet(TKDVDocu& docu, QWidget* mainWindow = nullptr);
    ~TFrmDataSheet() override;

    bool Created() const { return FCreated; }
    TDataComponent* Data() const { return FData.get(); }
    int Mode() const { return FMode; }
    bool IsRotaryLoad() const { return FRotary; }
    /// Height of the page control for page 0 to 4 (inputs page by its drive rows).
    int PageHeight(int page) const;
    int DrivePageHeight() const { return FDrivePageHeight; }
    int DriveRowCount() const { return FDriveRows; }
    /// Motion picture kinds of the first six segments (-1 for none).
    const std::vector<int>& MotionPictures() const { return FMotionPictures; }
    bool HasMotionList() const { return FHasMotionList; }

    // The view's part: the sheet is a snapshot and fetches nothing later.
    void UpdateView() override {}

    /// Fills every control (FormShow); runs once, when the window is first shown.
    void FormShow();
    /// The window caption with the version (" - " becomes " (V1.2) - ").
    QString PrintHeader() const { return FPrintHeader; }
    /// Title label text, then the motor, gearhead and controller numbers.
    QString PrintTitle() const;

    /// The diagram as printed and saved: 750 x 340 logical pixels drawn at `scale`
    /// device pixels each, with one extra axis per curve switch that is set.
    QImage PrintDiagram(int scale = 1);
    /// Saves the print diagram as a JPEG (quality 100); the file's folder becomes
    /// the picture folder. False when the file cannot be written.
    bool SaveDiagram(const QString& path, QString* error = nullptr);
    /// Prints the pages the printer's range selects (all four without a range).
    void PrintSheet(QPrinter& printer);
    /// The four pages as a PDF file.
    bool SavePdf(const QString& path, QString* error = nullptr);
    /// What the last PrintSheet put on each page.
    const std::vector<TPrintedPage>& PrintedPages() const { return FPrinted; }
    /// The text of the right click on the help button.
    std::string DiagnosticText() const;

    // Controls (names as in the form).
    QScrollArea* ScrollBox = nullptr;
    QWidget* PnlSheet = nullptr;
    QPushButton* CmdPrint = nullptr;
    QPushButton* CmdPdf = nullptr;
    QTabWidget* PageControl = nullptr;
    QWidget* TabSheetResult = nullptr;
    QWidget* TabSheetInputs = nullptr;
    QWidget* TabSheetMotor = nullptr;
    QWidget* TabSheetGear = nullptr;
    QWidget* TabSheetSensor = nullptr;
    QWidget* PnlDiagram = nullptr;
    QLabel* ImgDiagram = nullptr;
    QComboBox* CBxScale = nullptr;
    QWidget* PnlLimit = nullptr;
    QMenu* PopupDiagram = nullptr;
    QAction* MnuDiagram = nullptr;
    QWidget* PnlVantoDrive = nullptr;
    QWidget* PnlApplDrive = nullptr;
    QWidget* PnlLoad = nullptr;
    QWidget* PnlMotion = nullptr;
    QLabel* ImgMotion[6] = {};
    QWidget* PnlSupply = nullptr;
    QWidget* PnlDrive = nullptr;
    QWidget* PnlMotorData = nullptr;
    QWidget* PnlMotorTemp = nullptr;
    QWidget* PnlGearData = nullptr;
    QWidget* PnlSVXData = nullptr;
    QWidget* PnlSensor = nullptr;
    QLabel* LblMotorOrder = nullptr;
    QLabel* LblMotorNr = nullptr;
    QLabel* LblMotorTyp = nullptr;
    QLabel* LblGearOrder = nullptr;
    QLabel* LblGearNr = nullptr;   ///< freed for a direct drive
    QLabel* LblGearTyp = nullptr;  ///< freed for a direct drive
    QLabel* LblSVXOrder = nullptr;
    QLabel* LblSVXNr = nullptr;    ///< freed without controller
    QLabel* LblSVXTyp = nullptr;   ///< freed without controller
    QLabel* ImgPrintDiagram = nullptr;  ///< hidden
    QLabel* ImgLogo = nullptr;          ///< hidden, used when printing
    QPlainTextEdit* MemPrint = nullptr; ///< hidden, collects the lines of a printed block

    /// The limit boxes in order (12 with a gearhead, else 9).
    const std::vector<QCheckBox*>& LimitBoxes() const { return FLimitBoxes; }
    /// The limit box of a switch field ("cbxLimitP2"), or null.
    QCheckBox* LimitBox(const std::string& fieldId) const;
    /// Control lists by field position (null where a field has no such control).
    const std::vector<QLabel*>& CaptionControls() const { return FCaptions; }
    const std::vector<QLabel*>& ValueControls() const { return FValues; }
    const std::vector<QComboBox*>& UnitControls() const { return FUnits; }
    const std::vector<QLabel*>& DriveTitleControls() const { return FDriveTitles; }

public slots:
    void PageControlChange(int page);
    void CBxScaleChange(int index);
    void CmbUnitSelect(QComboBox* combo, int index);
    void CBxLimitClick(QCheckBox* box);
    void MnuDiagramClick();
    void CmdPrintClick();
    void CmdPdfClick();
    void CmdHelpMouseDown();
    void reject() override;

signals:
    /// The sheet is closing; it frees itself right after.
    void closed(kdv::TFrmDataSheet* sheet);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Column;
    struct Block;
    void BuildForm();
    bool FormCreate(TKDVDocu& docu);
    void CreateControls();
    void LayoutPages();
    void RedrawDiagram();
    void RefreshLimitBoxes();
    void RefreshValue(int position);
    void ScrollToTop();
    int ScaleKind() const;
    void DrawPrintPage(QPainter& painter, const QRect& area, int sheetPage, const QString& pageText,
                       TPrintedPage& record);

    TKDVDocu* FDocu = nullptr;
    std::unique_ptr<TDataComponent> FData;
    QWidget* FMainWindow = nullptr;
    bool FCreated = false;
    bool FShown = false;
    bool FScrolledOnce = false;
    int FMode = 0;
    bool FRotary = true;
    bool FHasMotionList = false;
    std::vector<int> FMotionPictures;
    int FDriveRows = 0;
    int FDrivePageHeight = kPageHeight;
    QString FPrintHeader;

    std::vector<QLabel*> FCaptions;
    std::vector<QLabel*> FValues;
    std::vector<QComboBox*> FUnits;
    std::vector<QCheckBox*> FLimitBoxes;
    std::vector<int> FLimitPositions;
    std::vector<QLabel*> FDriveTitles;
    std::vector<std::unique_ptr<Column>> FColumns;
    QLabel* FTitleBars[10] = {};
    int FPrintRowHeight = 1;
    std::vector<TPrintedPage> FPrinted;
};

/// Opens the data sheet of the document's current result row (the main window
/// calls it for the selected row after LoadRowDetail/UpdateReadingLimits) and shows
/// page `page` first (0 result, 4 sensors). The sheet is a window of its own, freed
/// when it closes. Returns null when the sheet could not be created (the message
/// has been shown).
TFrmDataSheet* OpenDataSheet(TKDVDocu& docu, QWidget* mainWindow, int page = 0);

}  // namespace kdv
