#pragma once
// The main window: the one window that stays open from start-up to the end.
//
//   left column   mode labels (selection, load calculator, comparison; the
//                 current one red), the range filters while results are shown, the
//                 five command buttons (new, load, save, mass calculator, help;
//                 right click on help: system information), the language list and
//                 the version
//   top band      the drive train as ten pictures; a click opens the part's
//                 dialog, and every confirmed dialog evaluates the whole document
//                 again at once; the red step numbers say in which order to fill
//                 the row in (supply, drive, then the load or the motor)
//   below         the start page of the mode, or the result area: result grid,
//                 the diagram and the controllers of the chosen row, the icons of
//                 the open data sheets
//
// The window holds the current document - there is exactly one - and observes it
// as a view. New, load and a mode switch replace it; unsaved changes are asked
// about first ("msg1": Yes saves, No drops them, Cancel keeps everything).
//
// The dialogs of the row are the program's own windows, created at start-up as
// children of this window under their class names; the window installs itself as
// the dialog controls' window side, attaches a dialog to the current document and
// runs it modally, and draws the panel pictures the controls ask for.
//
// Filters of the result table. The result component owns the range filters (one
// pair of track bars per numeric column of the mode) and builds the table's
// filter expression from them and from up to sixteen value terms, one per
// leading column of the result table, that the grid's pop-up menu sets. The
// expression is saved in the project ("idFilter" of the main component) and
// restored after loading and after every re-evaluation a dialog started.
#include <QLocale>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/FrmViewAbstract.h"
#include "model/TypDialog.h"

class QAction;
class QComboBox;
class QFileDialog;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QSlider;
class QSplitter;
class QTableView;
class QToolButton;

namespace kdv {

class TDataPacketTable;
class TFrmXMLHelp;
class TKDVDocu;
class TMainComponent;
class TResultComponent;
class TResultGridModel;
class TRowDiagramSource;
class TRecoveryFile;
struct TRecoveryCopy;
class TSvgPicture;
class TXmlBrowser;

/// The current document (null before the main window exists).
TKDVDocu* CurrentDocument();

class TMainView : public QMainWindow, public TView, public TPanelWindows {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 1032;
    static constexpr int kDesignHeight = 737;
    static constexpr int kFirstDocNumber = 4711;
    static constexpr int kSmallDiagramWidth = 250;
    static constexpr int kSmallDiagramHeight = 135;
    static constexpr int kLargeDiagramWidth = 500;
    static constexpr int kLargeDiagramHeight = 270;
    static constexpr int kValueSlots = 16;

    explicit TMainView(QWidget* parent = nullptr);
    ~TMainView() override;

    /// The version text of the command column (" V1.2 - 11/2007").
    static QString VersionText();

    TKDVDocu* Docu() const { return FDocument.get(); }
    TMainComponent* MainComponent() const { return FMain; }
    TResultComponent* ResultComponent() const { return FResult; }
    int NextDocNumber() const { return FDocNumber; }

    // --- the view of the document ---------------------------------------------
    void UpdateView() override;
    void UpdateCaptions();
    void ShowModeLabels();
    void CheckMode();
    void ShowStartPage();

    // --- the dialog controls' window side ----------------------------------------
    int RunDialog(TPanelDialog dialog) override;
    void ShowPicture(const std::string& panel, TPanelPicture picture) override;
    /// The window that runs a dialog (its class name as object name), or null.
    QWidget* DialogWindow(TPanelDialog dialog) const;

    // --- commands -----------------------------------------------------------------
    /// Mode switch from one of the three mode labels.
    void MenuExecute(QLabel* sender);
    /// Opens the panel's dialog; a confirmed one evaluates the document again.
    void ShowDialogExecute(const std::string& panel);
    void CmdNewDocuClick();
    /// Replaces the document by a new one of that mode, without asking.
    void StartNewDocument(int mode);
    void CmdLoadDocuClick();
    /// Asks for a file and saves; false when cancelled or the write failed.
    bool SaveDocumentAs();
    void CmdSaveDocuClick();
    void CmdCalcClick();
    void CmdHelpClick();
    /// The system-information box (right click on the help button).
    void ShowSystemInformation();
    /// The text of the system-information box.
    std::string SystemInformationText() const;
    void CBxLangSelect(int index);
    /// Loads a project file as the load command does after its file dialog.
    void LoadDocument(const std::string& path);
    /// Offers the recovery copies that programs which did not end normally left
    /// behind ("msg22": Yes restores, No discards, Cancel keeps it for the next
    /// start). The program calls it once its window is up.
    void OfferRecovery();
    /// The locale of the program's language (dates and times in messages).
    static QLocale UserLocale();
    /// The recovery copy of this window's document (null when none is kept).
    TRecoveryFile* Recovery() const { return FRecovery.get(); }
    /// The file the document was last loaded from or saved to (empty: none).
    const std::string& ProjectPath() const { return FSavedPath; }

    // --- help ---------------------------------------------------------------------
    /// Shows a page in the shared help window; a non-empty caption titles it.
    void ShowHelpPage(const std::string& pageName, const QString& caption = {});
    /// The shared help window (null until the first request).
    TFrmXMLHelp* HelpWindow() const { return FHelpWindow; }

    // --- result area ----------------------------------------------------------------
    bool RunEvaluation();
    void HideResults();
    void ResetFilters();
    void LayoutFilterPanels();
    void ApplyFilterText(const std::string& expression);
    /// Ascending: ordered by the field; descending: the table's index "ind" + field.
    void SortTable(TDataPacketTable* table, const std::string& field, bool ascending);
    void DrawDetailDiagram();
    void AddSheetItem(QWidget* sheet);
    void RemoveSheetItem(QWidget* sheet);
    bool HasValueFilter(const std::string& field) const;
    bool ResultsShown() const;

    void TBarChange(QSlider* bar);
    void CmdFilterResetClick();
    void CmdFilterOptimaClick();
    /// Value filter of the result grid's selected column at the current row.
    void MnuFilterClick();
    void PopupMenuResultPopup();
    void DBGridResultTitleClick(QTableView* grid, int column);
    void DBGridResultDblClick();
    void MnuSensorDataSheetClick();
    void PnlDetailImageDblClick();
    void MnuHelpClick();
    /// "%d / %d": rows passing the filter and the total after the run.
    void UpdateFilterCount();

    /// Makes a data-sheet window of the current row showing `page` first (null when
    /// it could not be made); the default opens the program's data sheet.
    using SheetFactory = std::function<QWidget*(TMainView& main, int page)>;
    void SetSheetFactory(SheetFactory factory) { FSheetFactory = std::move(factory); }
    const std::vector<QWidget*>& Sheets() const { return FSheets; }
    const std::array<std::string, kValueSlots>& ValueFilters() const { return FValueFilters; }
    int TotalCount() const { return FTotalCount; }

    /// Saves / loads the result grid's column layout ("kdv.grid" in UserDir);
    /// failures are ignored.
    void SaveGridLayout();
    void LoadGridLayout();

    // --- controls (named as the program's other windows and the tests know them) ---
    QWidget* PnlCmd = nullptr;
    TSvgPicture* ImgCmd = nullptr;
    QLabel* LblCmdSel = nullptr;
    QLabel* LblCmdData = nullptr;
    QLabel* LblCmdComp = nullptr;
    QWidget* PnlFilter = nullptr;
    QLabel* LblFilter = nullptr;
    QLabel* LblFilterCount = nullptr;
    QPushButton* CmdFilterReset = nullptr;
    QPushButton* CmdFilterOptima = nullptr;
    QWidget* PnlShortCmd = nullptr;
    QToolButton* CmdNewDocu = nullptr;
    QToolButton* CmdLoadDocu = nullptr;
    QToolButton* CmdSaveDocu = nullptr;
    QToolButton* CmdCalc = nullptr;
    QToolButton* CmdHelp = nullptr;
    QComboBox* CBxLang = nullptr;
    QLabel* LblVersion = nullptr;
    QWidget* PnlAppl = nullptr;
    QLabel* LblNo1 = nullptr;
    QLabel* LblNo2 = nullptr;
    QLabel* LblNo3 = nullptr;
    QWidget* PnlMainHelp = nullptr;
    TXmlBrowser* WebBrowser = nullptr;
    QWidget* PnlResult = nullptr;
    QTableView* DBGridResult = nullptr;
    QTableView* DBGridDetail = nullptr;
    QWidget* PnlDetail = nullptr;
    QWidget* PnlDetailImage = nullptr;
    QLabel* ImgDetail = nullptr;
    QSplitter* SplitterTable = nullptr;
    QSplitter* SplitterDetail = nullptr;
    QSplitter* SplitterRes = nullptr;
    QListWidget* ResultListView = nullptr;
    QMenu* PopupMenuResult = nullptr;
    QAction* MnuDataSheet = nullptr;
    QAction* MnuSensorDataSheet = nullptr;
    QAction* MnuFilter = nullptr;
    QMenu* PopupMenuDiagram = nullptr;
    QAction* MnuDiaSize = nullptr;
    QAction* MnuHelp = nullptr;
    QFileDialog* OpenDialog = nullptr;
    QFileDialog* SaveDialog = nullptr;
    TResultGridModel* ResultModel = nullptr;
    TResultGridModel* DetailModel = nullptr;

    /// The panel of the row (its picture's parent) by name ("PnlGear").
    QWidget* Panel(const std::string& name) const;
    /// The picture of a panel ("PnlDrive": the active picture).
    TSvgPicture* PanelPicture(const std::string& name) const;
    /// The picture shown by the drive panel when it is not done.
    TSvgPicture* ImgDriveInactive = nullptr;
    TSvgPicture* ImgDriveActive = nullptr;
    /// The filter panels in the order Rate, Umax, Imax, Length, Diameter.
    const std::vector<QWidget*>& FilterPanels() const { return FFilterPanels; }
    /// A track bar by name ("TBarMaxRate"), or null.
    QSlider* TrackBar(const std::string& name) const;

signals:
    /// The display language changed (dialogs with language-dependent lists rebuild them).
    void languageChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BasisHelpHandler();
    bool ResultEventFilter(QObject* watched, QEvent* event);
    void BuildCommandColumn();
    void BuildApplicationRow();
    void BuildResultArea();
    void BuildFilterPanel();
    QWidget* BuildFilterPanelOf(const QString& name, bool withLowerBar);
    void LayoutCommandColumn();
    /// Attaches this window to a new current document and forgets the old one.
    void ReplaceDocument(std::unique_ptr<TKDVDocu> document);
    /// The question about unsaved changes; false when the command must stop.
    bool AskUnsavedChanges();
    /// The file dialogs' filter from the caption of "idSaveFile".
    QString FileFilter() const;
    QString MainCaption() const;
    void SetPictureCursors(bool pointing);
    void MarkRedLabel(QLabel* label);
    void ModeMessage();
    void ResultRowChanged();
    void DetailRowChanged();
    void ShowSheet(int page);
    void SetBar(const std::string& name, int position);
    void ApplyValueFilters();
    /// In the load calculator: the chosen order number is not in the catalog.
    bool ChosenMotorMissing() const;
    std::vector<std::string> ValueTerms() const;

    std::unique_ptr<TKDVDocu> FDocument;
    TMainComponent* FMain = nullptr;
    TResultComponent* FResult = nullptr;
    int FDocNumber = kFirstDocNumber;
    std::vector<QLabel*> FCaptionLabels;
    std::vector<QWidget*> FFilterPanels;
    std::vector<QWidget*> FSheets;  ///< compared by address only: a closing sheet may be half gone
    bool FSuppressFilter = false;
    int FTotalCount = 0;
    int FSheetPage = 0;
    std::array<std::string, kValueSlots> FValueFilters;
    TFrmXMLHelp* FHelpWindow = nullptr;
    SheetFactory FSheetFactory;
    std::vector<std::pair<std::string, QWidget*>> FPanels;
    std::string FSavedPath;
    std::set<int> FSizedResultColumns;  ///< given a width by "kdv.grid" or by their first results
    bool FDetailColumnsSized = false;
    bool FShownOnce = false;
    bool FClosing = false;
    std::unique_ptr<TRowDiagramSource> FRowDiagram;  ///< the reading dialog's view of the chosen row
    std::unique_ptr<TRecoveryFile> FRecovery;
    void RestoreRecovery(const TRecoveryCopy& copy);
};

/// The main window's chosen row as the reading dialog's diagram: the full diagram
/// of the current result row, or the empty diagram while there is none.
std::unique_ptr<TRowDiagramSource> MakeRowDiagramSource(TMainView& main);

}  // namespace kdv
