/*
 * Runs the program's main window. It builds the command column (mode labels, short command
 * buttons, language box, version), the row of application panels, the embedded help browser and
 * the result area. The window owns the current TKDVDocu, and the document is swapped only through
 * ReplaceDocument, which detaches every dialog and view before the old document is freed. Clicks
 * on the mode labels and panels, and the new, load and save commands, go through AskUnsavedChanges
 * and StartNewDocument or LoadDocument, and then through RunEvaluation. The file-level theMainView
 * pointer lets CurrentDocument reach the document from outside the window. Recovery copies left by
 * an earlier run are offered and restored through LoadDocument.
 */
#include "ui/FrmMain.h"

#include "ui/SystemInfo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <fstream>

#include "app/AppInit.h"
#include "app/AppServices.h"
#include "catalog/AppDataSource.h"
#include "engine/AllClasses.h"
#include "engine/TypResult.h"
#include "model/KDVDocu.h"
#include "model/TypAbstractComp.h"
#include "model/TypMain.h"
#include "platform/DataPacketTable.h"
#include "platform/NumberText.h"
#include "ui/DlgBasisAbstract.h"
#include "ui/DlgMassCalc.h"
#include "ui/DlgReadingMeDia.h"
#include "ui/DlgMotorCh.h"
#include "ui/DlgSelProg.h"
#include "ui/FrmHelpXML.h"
#include "ui/PanelPictures.h"
#include "ui/ProgramFont.h"
#include "ui/RecoveryFile.h"
#include "ui/ResultGridModel.h"

namespace kdv {

namespace {

// Set by the constructor and cleared by the destructor only if it still points at that window, so
// CurrentDocument returns null outside that span.
TMainView* theMainView = nullptr;

const char* const kVersion = " V1.2 - 11/2007";

// The panels of the row: name, design place and size, picture base name, caption label.
struct PanelEntry {
    const char* name;
    int x, y, w, h;
    const char* picture;
    const char* label;  // object name of the caption label below, or null
};

// Each name begins with "Pnl". BuildApplicationRow and PanelPicture drop those three characters to
// name the picture, so "PnlGear" gives "ImgGear". The two reading panels sit higher (y 26), are
// taller (100) and have no caption label.
const PanelEntry kRow[] = {
    {"PnlLoad", 10, 50, 80, 75, "load", "LblLoad"},
    {"PnlDrive", 90, 50, 100, 75, "drive", "LblDrive"},
    {"PnlReadingMech", 190, 26, 50, 100, "readingmech", nullptr},
    {"PnlGear", 230, 50, 121, 75, "gear", "LblGear"},
    {"PnlMotor", 350, 50, 111, 75, "motor", "LblMotor"},
    {"PnlBrake", 460, 50, 80, 75, "brake", "LblBrake"},
    {"PnlSensor", 540, 50, 50, 75, "sensor", "LblSensor"},
    {"PnlReadingElec", 590, 26, 50, 100, "readingelec", nullptr},
    {"PnlSVX", 640, 50, 80, 75, "svx", "LblSVX"},
    {"PnlSupply", 720, 50, 100, 75, "supply", "LblSupply"},
};

// The caption labels in the order of the main component's fields.
const char* const kCaptionLabels[] = {"LblLoad",   "LblSupply",  "LblDrive",   "LblGear",
                                      "LblMotor",  "LblSensor",  "LblBrake",   "LblSVX",
                                      "LblFilter", "LblCmdSel",  "LblCmdData", "LblCmdComp"};

// The window that runs each dialog, by class name.
const char* DialogClassName(TPanelDialog dialog)
{
    // The returned name is the object name that DialogWindow looks for among the window's direct
    // children.
    switch (dialog) {
    case TPanelDialog::Supply: return "TDlgSupplyInput";
    case TPanelDialog::Drive: return "TDlgDriveInput";
    case TPanelDialog::LoadRota: return "TDlgLoadRotaInput";
    case TPanelDialog::LoadTrans: return "TDlgLoadTransInput";
    case TPanelDialog::GearFilter: return "TDlgGearFilter";
    case TPanelDialog::MotorFilter: return "TDlgMotorFilter";
    case TPanelDialog::MotorChoice: return "TDlgMotorChoise";
    case TPanelDialog::MotorCompare: return "TDlgMotorCompare";
    case TPanelDialog::SensorFilter: return "TDlgSensorFilter";
    case TPanelDialog::BrakeFilter: return "TDlgBrakeFilter";
    case TPanelDialog::SVXFilter: return "TDlgSVXFilter";
    case TPanelDialog::ReadingMechRota: return "TDlgReadingMechRota";
    case TPanelDialog::ReadingMechNoDrive: return "TDlgReadingMechDiaNoDrive";
    case TPanelDialog::ReadingElec: return "TDlgElecReading";
    }
    return "";
}

std::string FileNameOnly(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).fileName().toStdString();
}

std::string FolderOf(const std::string& path)
{
    // Gives the folder with a trailing slash: "/a/b/c.x" becomes "/a/b/". DataDir is stored in
    // this form.
    return QFileInfo(QString::fromStdString(path)).absolutePath().toStdString() + "/";
}

bool MatchesProjectPattern(const std::string& path)
{
    // "*.vanto": the name must end in ".vanto" (letters in any case, as the file
    // systems the program came from compare them).
    return QString::fromStdString(FileNameOnly(path)).endsWith(QStringLiteral(".vanto"), Qt::CaseInsensitive);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    // The object name is how findChild finds these labels later (kCaptionLabels, kDesign).
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

}  // namespace

TKDVDocu* CurrentDocument()
{
    // Null before the first main window exists and after it is destroyed.
    return theMainView ? theMainView->Docu() : nullptr;
}

QString TMainView::VersionText()
{
    return QString::fromLatin1(kVersion);
}

TMainView::TMainView(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("TMainView"));
    setFont(ProgramFontPixels(16));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    // The pointer is set before the document is made, so CurrentDocument already works while the
    // rest of the constructor runs.
    theMainView = this;

    // The context menus of the browser views are switched off where the views are
    // made (a per-widget setting instead of a hook over the whole program).
    RegisterAllComponentClasses();
    FDocument = std::make_unique<TKDVDocu>(kFirstDocNumber, modeSelection);
    if (DataSource()) {
        DataSource()->CreateCaptionFields();
        std::string gear = "1";
        std::string motor;
        // The found combination is not used here; the call only has its opening effect.
        DataSource()->FindCombi(gear, motor);  // opens the combination table once, at start
    }
    // The first document took kFirstDocNumber. Every later new or fallback document takes
    // FDocNumber, which is then increased.
    FDocNumber = kFirstDocNumber + 1;

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("PnlClient"));
    auto* columns = new QHBoxLayout(central);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    setCentralWidget(central);

    BuildCommandColumn();
    columns->addWidget(PnlCmd);
    auto* mainArea = new QWidget(central);
    mainArea->setObjectName(QStringLiteral("PnlMain"));
    auto* rows = new QVBoxLayout(mainArea);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    columns->addWidget(mainArea, 1);

    BuildApplicationRow();
    // The row is built with the main window as parent and is then moved into the main area's
    // layout.
    PnlAppl->setParent(mainArea);
    rows->addWidget(PnlAppl);

    PnlMainHelp = new QWidget(mainArea);
    PnlMainHelp->setObjectName(QStringLiteral("PnlMainHelp"));
    auto* helpLayout = new QVBoxLayout(PnlMainHelp);
    helpLayout->setContentsMargins(0, 0, 0, 0);
    WebBrowser = new TXmlBrowser(PnlMainHelp);
    WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
    helpLayout->addWidget(WebBrowser);
    rows->addWidget(PnlMainHelp, 1);

    BuildResultArea();
    PnlResult->setParent(mainArea);
    rows->addWidget(PnlResult, 1);
    // The help panel has the space until results are shown.
    PnlResult->hide();

    OpenDialog = new QFileDialog(this);
    OpenDialog->setObjectName(QStringLiteral("OpenDialog"));
    OpenDialog->setOption(QFileDialog::DontUseNativeDialog);
    OpenDialog->setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialog->setFileMode(QFileDialog::ExistingFile);
    // A name typed without an extension gets the project suffix.
    OpenDialog->setDefaultSuffix(QStringLiteral("vanto"));
    SaveDialog = new QFileDialog(this);
    SaveDialog->setObjectName(QStringLiteral("SaveDialog"));
    SaveDialog->setOption(QFileDialog::DontUseNativeDialog);
    SaveDialog->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog->setFileMode(QFileDialog::AnyFile);
    SaveDialog->setDefaultSuffix(QStringLiteral("vanto"));

    // Runs after the build functions, so the labels exist by name. A name that is not found leaves
    // a null entry, which UpdateCaptions skips.
    for (const char* name : kCaptionLabels)
        FCaptionLabels.push_back(findChild<QLabel*>(QString::fromLatin1(name)));
    // The first document is in selection mode, so its label starts out red.
    MarkRedLabel(LblCmdSel);
    LblVersion->setText(VersionText());
    for (QWidget* w : {static_cast<QWidget*>(LblCmdSel), static_cast<QWidget*>(LblCmdData),
                       static_cast<QWidget*>(LblCmdComp), static_cast<QWidget*>(CmdNewDocu),
                       static_cast<QWidget*>(CmdLoadDocu), static_cast<QWidget*>(CmdSaveDocu),
                       static_cast<QWidget*>(CmdCalc), static_cast<QWidget*>(CmdHelp)})
        w->setCursor(Qt::PointingHandCursor);
    FSuppressFilter = false;
    LoadGridLayout();
    FSheetPage = 0;

    FDocument->Attach(this);
    // From here on the document notifies this window of changes, and UpdateView fetches its
    // components.
    AttachTo(FDocument.get());
    // Registers this window as the one the panel code asks for its dialogs and pictures. The
    // destructor undoes the registration only if it still points here.
    SetPanelWindows(this);
    FRowDiagram = MakeRowDiagramSource(*this);
    TDlgReadingMechDia::SetRowDiagramSource(FRowDiagram.get());
    // The document and the saved path are read through lambdas, so the recovery copy always
    // follows whatever document ReplaceDocument has put in place.
    FRecovery = std::make_unique<TRecoveryFile>([this] { return FDocument.get(); }, [this] { return FSavedPath; },
                                                UserDir, this);
    // While the selection progress dialog is visible, the recovery file treats the program as
    // busy.
    FRecovery->SetBusy([this] {
        auto* progress = findChild<TDlgSelectionProgress*>(QStringLiteral("TDlgSelectionProgress"));
        return progress && progress->isVisible();
    });
    BasisHelpHandler();
    resize(kDesignWidth, kDesignHeight);
}

TMainView::~TMainView()
{
    if (PanelWindows() == this)
        SetPanelWindows(nullptr);
    if (TDlgReadingMechDia::RowDiagramSource() == FRowDiagram.get())
        TDlgReadingMechDia::SetRowDiagramSource(nullptr);
    TBasisDialog::SetHelpHandler(nullptr);
    // Sheets still open are cut off from this window, so their signals cannot reach it while it is
    // being destroyed.
    for (QWidget* sheet : FSheets)
        sheet->disconnect(this);
    // The order matters: this view and then every dialog leave the document before FDocument.reset
    // frees it.
    AttachTo(nullptr);
    // The dialogs (children of this window) leave the document before it goes.
    for (TBasisDialog* dialog : findChildren<TBasisDialog*>())
        dialog->AttachTo(nullptr);
    FDocument.reset();
    if (theMainView == this)
        theMainView = nullptr;
}

void TMainView::BasisHelpHandler()
{
    // A dialog's help button shows "<dialog class>_<language>" in the shared window.
    // The dialog base names the page with its ".xml"; page names here go without.
    TBasisDialog::SetHelpHandler([this](const std::string& page) {
        const std::string suffix = ".xml";
        // Only a name longer than ".xml" loses the suffix: "TDlgDriveInput_ENG.xml" becomes
        // "TDlgDriveInput_ENG", while ".xml" on its own is passed on unchanged.
        const bool hasSuffix = page.size() > suffix.size() && page.compare(page.size() - suffix.size(), suffix.size(), suffix) == 0;
        ShowHelpPage(hasSuffix ? page.substr(0, page.size() - suffix.size()) : page);
    });
}

// --- layout ----------------------------------------------------------------------

void TMainView::BuildCommandColumn()
{
    PnlCmd = new QWidget(this);
    PnlCmd->setObjectName(QStringLiteral("PnlCmd"));
    PnlCmd->setFixedWidth(190);
    QPalette grey = PnlCmd->palette();
    grey.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    PnlCmd->setPalette(grey);
    PnlCmd->setAutoFillBackground(true);
    PnlCmd->setMouseTracking(true);
    // The filter re-anchors the bottom controls on resize and resets the mode colours on mouse
    // moves.
    PnlCmd->installEventFilter(this);

    ImgCmd = new TSvgPicture(PnlCmd);
    ImgCmd->setObjectName(QStringLiteral("ImgCmd"));
    ImgCmd->SetPicture(QStringLiteral("logo"));
    ImgCmd->setGeometry(0, 0, 190, 86);

    QFont bold = font();
    bold.setBold(true);
    int y = 110;
    // These German texts are design captions only; UpdateCaptions replaces them with the main
    // component's fields 9 to 11. The labels stand at y 110, 135 and 160.
    for (auto [label, name, text] : {std::tuple{&LblCmdSel, "LblCmdSel", "Selektion"},
                                     std::tuple{&LblCmdData, "LblCmdData", "Lastrechner"},
                                     std::tuple{&LblCmdComp, "LblCmdComp", "Vergleich"}}) {
        *label = MakeLabel(PnlCmd, name, QString::fromUtf8(text));
        (*label)->setFont(bold);
        (*label)->move(20, y);
        (*label)->resize(165, 22);
        (*label)->setMouseTracking(true);
        (*label)->installEventFilter(this);
        y += 25;
    }

    BuildFilterPanel();

    PnlShortCmd = new QWidget(PnlCmd);
    PnlShortCmd->setObjectName(QStringLiteral("PnlShortCmd"));
    auto* buttons = new QHBoxLayout(PnlShortCmd);
    buttons->setContentsMargins(8, 7, 8, 8);
    buttons->setSpacing(2);
    const std::tuple<QToolButton**, const char*, const char*> kButtons[] = {
        {&CmdNewDocu, "CmdNewDocu", "button_new"},   {&CmdLoadDocu, "CmdLoadDocu", "button_load"},
        {&CmdSaveDocu, "CmdSaveDocu", "button_save"}, {&CmdCalc, "CmdCalc", "button_calc"},
        {&CmdHelp, "CmdHelp", "button_help"}};
    for (const auto& [button, name, picture] : kButtons) {
        *button = new QToolButton(PnlShortCmd);
        (*button)->setObjectName(QString::fromLatin1(name));
        (*button)->setFixedSize(35, 35);
        (*button)->setIconSize(QSize(31, 31));
        (*button)->setIcon(PanelIcon(QString::fromLatin1(picture), QSize(31, 31)));
        (*button)->setAutoRaise(true);
        buttons->addWidget(*button);
    }
    connect(CmdNewDocu, &QToolButton::clicked, this, &TMainView::CmdNewDocuClick);
    connect(CmdLoadDocu, &QToolButton::clicked, this, &TMainView::CmdLoadDocuClick);
    connect(CmdSaveDocu, &QToolButton::clicked, this, &TMainView::CmdSaveDocuClick);
    connect(CmdCalc, &QToolButton::clicked, this, &TMainView::CmdCalcClick);
    connect(CmdHelp, &QToolButton::clicked, this, &TMainView::CmdHelpClick);
    // The filter catches the right button press before the button sees it.
    CmdHelp->installEventFilter(this);  // right button: system information

    CBxLang = new QComboBox(PnlCmd);
    CBxLang->setObjectName(QStringLiteral("CBxLang"));
    CBxLang->setEditable(false);
    // activated is emitted only for choices the user makes, not when UpdateView refills the list.
    connect(CBxLang, &QComboBox::activated, this, &TMainView::CBxLangSelect);

    LblVersion = MakeLabel(PnlCmd, "LblVersion", QString());
    LblVersion->setFont(ProgramFontPixels(11));
    LblVersion->setAlignment(Qt::AlignCenter);
}

void TMainView::LayoutCommandColumn()
{
    // The three controls are placed from the bottom edge (version 20 px up, language box 50 px,
    // buttons 104 px), so this runs on every resize and show.
    const int h = PnlCmd->height();
    LblVersion->setGeometry(0, h - 20, 190, 18);
    CBxLang->setGeometry(20, h - 50, 150, 26);
    PnlShortCmd->setGeometry(0, h - 104, 190, 50);
}

void TMainView::BuildApplicationRow()
{
    PnlAppl = new QWidget(this);
    PnlAppl->setObjectName(QStringLiteral("PnlAppl"));
    PnlAppl->setFixedHeight(160);
    for (const PanelEntry& entry : kRow) {
        auto* panel = new QWidget(PnlAppl);
        panel->setObjectName(QString::fromLatin1(entry.name));
        panel->setGeometry(entry.x, entry.y, entry.w, entry.h);
        FPanels.emplace_back(entry.name, panel);
        const std::string name = entry.name;
        // The panel name is captured by value, so each picture opens its own panel's dialog.
        auto clickOpens = [this, name](TSvgPicture* picture) {
            connect(picture, &TSvgPicture::clicked, this, [this, name] { ShowDialogExecute(name); });
        };
        // The drive panel holds two pictures in the same spot with the active one hidden;
        // ShowPicture switches between them.
        if (name == "PnlDrive") {
            ImgDriveInactive = new TSvgPicture(panel);
            ImgDriveInactive->setObjectName(QStringLiteral("ImgDriveInactive"));
            ImgDriveInactive->SetPicture(QStringLiteral("drive_inactive"));
            ImgDriveInactive->setGeometry(0, 0, entry.w, entry.h);
            ImgDriveActive = new TSvgPicture(panel);
            ImgDriveActive->setObjectName(QStringLiteral("ImgDriveActive"));
            ImgDriveActive->SetPicture(QStringLiteral("drive_active"));
            ImgDriveActive->setGeometry(0, 0, entry.w, entry.h);
            ImgDriveActive->hide();
            clickOpens(ImgDriveInactive);
            clickOpens(ImgDriveActive);
        } else {
            auto* picture = new TSvgPicture(panel);
            picture->setObjectName(QStringLiteral("Img") + QString::fromLatin1(entry.name + 3));
            // Every other panel starts in its "_open" state. ShowPicture later keeps the part
            // before the first '_' ("readingmech_open" gives "readingmech") and appends the new
            // state.
            picture->SetPicture(QString::fromLatin1(entry.picture) + QStringLiteral("_open"));
            picture->setGeometry(0, 0, entry.w, entry.h);
            clickOpens(picture);
        }
        if (entry.label) {
            auto* label = MakeLabel(PnlAppl, entry.label, QString());
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            // The label is 5 px wider than its panel on each side and sits 3 px below it.
            label->setGeometry(entry.x - 5, entry.y + entry.h + 3, entry.w + 10, 22);
        }
    }
    // Design captions until the language table's arrive.
    const std::pair<const char*, const char*> kDesign[] = {
        {"LblLoad", "Last"},     {"LblDrive", "Antrieb"}, {"LblGear", "Getriebe"},  {"LblMotor", "Motor"},
        {"LblBrake", "Bremse"},  {"LblSensor", "Sensor"}, {"LblSVX", "svx"},         {"LblSupply", "Netzteil"}};
    // Every name here is a label made above from kRow, so findChild finds each of them.
    for (const auto& [name, text] : kDesign)
        PnlAppl->findChild<QLabel*>(QString::fromLatin1(name))->setText(QString::fromLatin1(text));

    QFont bold = font();
    bold.setBold(true);
    int x = 770;
    for (auto [label, name, text] : {std::tuple{&LblNo1, "LblNo1", "1"}, std::tuple{&LblNo2, "LblNo2", "2"},
                                     std::tuple{&LblNo3, "LblNo3", "3"}}) {
        *label = MakeLabel(PnlAppl, name, QString::fromLatin1(text));
        (*label)->setFont(bold);
        (*label)->setAlignment(Qt::AlignCenter);
        (*label)->setAutoFillBackground(true);
        QPalette red = (*label)->palette();
        red.setColor(QPalette::Window, QColor(0xD0, 0x10, 0x10));
        red.setColor(QPalette::WindowText, Qt::white);
        (*label)->setPalette(red);
        (*label)->setGeometry(x, 20, 25, 25);
        // Gives the sequence 770, 120, 40: LblNo1 at 770, LblNo2 at 120 and LblNo3 at 40.
        // UpdateCaptions moves LblNo2 and LblNo3 again by mode.
        x = x == 770 ? 120 : 40;
    }
}

QWidget* TMainView::Panel(const std::string& name) const
{
    // Linear search over the row panels; the first panel with that name wins, and an unknown name
    // gives null.
    for (const auto& [panelName, panel] : FPanels)
        if (panelName == name)
            return panel;
    return nullptr;
}

TSvgPicture* TMainView::PanelPicture(const std::string& name) const
{
    // For the drive panel the active picture stands for it.
    if (name == "PnlDrive")
        return ImgDriveActive;
    QWidget* panel = Panel(name);
    return panel ? panel->findChild<TSvgPicture*>(QStringLiteral("Img") + QString::fromStdString(name.substr(3)))
                 : nullptr;
}

void TMainView::MarkRedLabel(QLabel* label)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(p);
}

void TMainView::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Captions, mode check and start page need the finished window and run on the first showing
    // only.
    if (!FShownOnce) {
        FShownOnce = true;
        UpdateView();
        UpdateCaptions();
        CheckMode();
        ShowStartPage();
    }
    LayoutCommandColumn();
}

bool TMainView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == PnlCmd)
        LayoutCommandColumn();
    if (event->type() == QEvent::MouseMove) {
        // Moving over the column's background repaints the mode labels by mode, while moving over
        // a label paints it red, so the red follows the mouse and falls back to the current mode.
        if (watched == PnlCmd)
            ShowModeLabels();
        else if (auto* label = qobject_cast<QLabel*>(watched);
                 label && (label == LblCmdSel || label == LblCmdData || label == LblCmdComp))
            MarkRedLabel(label);
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (auto* label = qobject_cast<QLabel*>(watched);
            label && mouse->button() == Qt::LeftButton &&
            (label == LblCmdSel || label == LblCmdData || label == LblCmdComp)) {
            MenuExecute(label);
            // The release is consumed, so the label does nothing else with it.
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress && watched == CmdHelp &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        ShowSystemInformation();
        return true;
    }
    // Events the column does not use go to the result area's filter, and then to the base class.
    return ResultEventFilter(watched, event) || QMainWindow::eventFilter(watched, event);
}

// --- the document ------------------------------------------------------------------

QString TMainView::MainCaption() const
{
    // Without a main component the caption comes from a fresh "idMain" text field.
    return FMain ? QString::fromStdString(FMain->GetCaption()) : QString::fromStdString(TTextField("idMain").GetCaption());
}

void TMainView::UpdateView()
{
    if (!FDocument)
        return;
    // Fetched again on every update; either pointer is null when the component is missing or of
    // another type.
    FMain = dynamic_cast<TMainComponent*>(FDocument->FindComponent("idMain"));
    FResult = dynamic_cast<TResultComponent*>(FDocument->FindComponent("idResult"));
    setWindowTitle(MainCaption());
    const QSignalBlocker block(CBxLang);
    CBxLang->clear();
    for (size_t i = 0; i < LanguageList.size(); ++i) {
        TTextField* field = LanguageField(i);
        // The item text is the language's caption, or its code when there is no field for it; the
        // item data always holds the code that CBxLangSelect reads.
        CBxLang->addItem(field ? QString::fromStdString(field->GetCaption()) : QString::fromStdString(LanguageList[i]),
                         QString::fromStdString(LanguageList[i]));
    }
    CBxLang->setCurrentIndex(LanguageIndex);
}

void TMainView::ModeMessage()
{
    // The detail carries the mode number, for example "TKDVDocu(Document).Modus=0" when there is
    // no document.
    Services().ShowMessage(MessageKind::Error, "msg7",
                           "TKDVDocu(Document).Modus=" + std::to_string(FDocument ? FDocument->GetMode() : 0));
}

void TMainView::UpdateCaptions()
{
    if (!FDocument)
        return;
    const int fields = FMain ? FMain->FieldCount() : 0;
    auto caption = [&](int i) {
        // Label i takes the caption of main field i; a missing field gives an empty text.
        TBasicField* field = (FMain && i < fields) ? FMain->FieldAt(i) : nullptr;
        return field ? QString::fromStdString(field->GetCaption()) : QString();
    };
    auto captionOf = [&](const char* id) {
        TBasicField* field = FMain ? FMain->FieldByName(id) : nullptr;
        return field ? QString::fromStdString(field->GetCaption()) : QString();
    };
    for (size_t i = 0; i < FCaptionLabels.size(); ++i)
        if (FCaptionLabels[i])
            FCaptionLabels[i]->setText(caption(static_cast<int>(i)));
    const QString filter = FileFilter();
    OpenDialog->setNameFilter(filter);
    SaveDialog->setNameFilter(filter);
    FDocument->UpdatePictures();

    const int mode = FDocument->GetMode();
    auto showColumns = [this](bool usage, bool quality) {
        for (const char* name : {"UsageRate", "Imax", "Umax"})
            ResultModel->SetColumnHidden(name, !usage);
        ResultModel->SetColumnHidden("QualityRate", !quality);
    };
    // Selection mode shows the UsageRate, Imax and Umax columns and puts LblNo3 at 40.
    // Load-calculator and compare modes hide those columns and put LblNo3 at 390, and compare also
    // shows QualityRate. Any other mode hides all four columns and reports the mode.
    if (mode == modeSelection) {
        LblNo2->move(120, 20);
        LblNo3->move(40, 20);
        showColumns(true, false);
    } else if (mode == modeLoadCalc || mode == modeCompare) {
        LblNo2->move(120, 20);
        LblNo3->move(390, 20);
        showColumns(false, mode == modeCompare);
    } else {
        showColumns(false, false);
        ModeMessage();
    }
    MnuDataSheet->setText(captionOf("idMnuData"));
    MnuSensorDataSheet->setText(captionOf("idMnuSensorData"));
    MnuFilter->setText(captionOf("idMnuFilter"));
    MnuDiaSize->setText(captionOf("idMnuDiaSize"));
    MnuHelp->setText(captionOf("idMnuHelp"));

    // The grids are handed to the result component again, since it may be a new document's
    // component.
    if (FResult)
        FResult->SetGrids(ResultModel, DetailModel);
    if (QSlider* rate = TrackBar("TBarMaxRate")) {
        const QSignalBlocker block(rate);
        // Range 0 to 100, with ticks and page steps of 10.
        rate->setMaximum(100);
        rate->setTickInterval(10);
        rate->setPageStep(10);
    }
    // Every caption update, including a language change or a new document, clears the result
    // filters.
    if (FResult)
        FResult->ClearFilters();
    CmdFilterReset->setText(captionOf("idFilterReset"));
    CmdFilterOptima->setText(captionOf("idFilterOptima"));
    LblFilterCount->clear();
    LayoutFilterPanels();

    CmdNewDocu->setToolTip(captionOf("cmdNewHint"));
    CmdLoadDocu->setToolTip(captionOf("cmdLoadHint"));
    CmdSaveDocu->setToolTip(captionOf("cmdSaveHint"));
    CmdCalc->setToolTip(captionOf("cmdCalcHint"));
    CmdHelp->setToolTip(captionOf("cmdHelpHint"));
}

QString TMainView::FileFilter() const
{
    // The caption names the files; Qt writes the pattern in brackets after it.
    TBasicField* field = FMain ? FMain->FieldByName("idSaveFile") : nullptr;
    QString text = field ? QString::fromStdString(field->GetCaption()) : QString();
    // Qt reads a bracketed part as the file pattern, so brackets in the caption are dropped:
    // "Projects (all)" becomes "Projects all" followed by the project pattern.
    text.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    return text.trimmed() + QStringLiteral(" (*.vanto)");
}

void TMainView::ShowModeLabels()
{
    const int mode = FDocument ? FDocument->GetMode() : 0;
    QLabel* labels[] = {LblCmdSel, LblCmdData, LblCmdComp};
    for (int i = 0; i < 3; ++i) {
        QPalette p = labels[i]->palette();
        // Modes 1 to 3 map to the three labels in order; only the current mode's label is red.
        p.setColor(QPalette::WindowText, mode == i + 1 ? QColor(Qt::red) : QColor(Qt::black));
        labels[i]->setPalette(p);
    }
    if (mode < 1 || mode > 3)
        ModeMessage();
}

void TMainView::SetPictureCursors(bool pointing)
{
    for (const auto& [name, panel] : FPanels)
        for (TSvgPicture* picture : panel->findChildren<TSvgPicture*>())
            picture->setCursor(pointing ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TMainView::CheckMode()
{
    const int mode = FDocument ? FDocument->GetMode() : 0;
    // Outside modes 1 to 3 the panels show arrow cursors, and results and filters give way to the
    // help panel.
    if (mode < 1 || mode > 3) {
        SetPictureCursors(false);
        PnlResult->hide();
        PnlFilter->hide();
        PnlMainHelp->show();
        ModeMessage();
    } else {
        SetPictureCursors(true);
    }
}

void TMainView::ShowStartPage()
{
    const int mode = FDocument ? FDocument->GetMode() : 0;
    // For example, mode 2 in "ENG" opens "TMainView2_ENG".
    WebBrowser->Navigate(HelpPagePath("TMainView" + std::to_string(mode) + "_" + CurrentLanguage));
    if (PnlMainHelp->isVisible())
        WebBrowser->setFocus();
}

void TMainView::ReplaceDocument(std::unique_ptr<TKDVDocu> document)
{
    // Dialogs still attached to the old document leave it before it is freed.
    for (TBasisDialog* dialog : findChildren<TBasisDialog*>())
        if (dialog->Document() == FDocument.get())
            dialog->AttachTo(nullptr);
    AttachTo(nullptr);
    // The move assignment frees the old document, which is why every dialog and this view detached
    // first.
    FDocument = std::move(document);
    // Both pointed into the old document; UpdateView or LoadDocument fetches them again.
    FMain = nullptr;
    FResult = nullptr;
    if (FDocument)
        AttachTo(FDocument.get());
}

// --- the dialog controls' window side ----------------------------------------------

QWidget* TMainView::DialogWindow(TPanelDialog dialog) const
{
    // Dialog windows are direct children whose object names equal their class names.
    return findChild<QWidget*>(QString::fromLatin1(DialogClassName(dialog)), Qt::FindDirectChildrenOnly);
}

int TMainView::RunDialog(TPanelDialog dialog)
{
    auto* window = qobject_cast<QDialog*>(DialogWindow(dialog));
    // A missing window, or one that is not a QDialog, counts as cancelled.
    if (!window)
        return TBasisDialog::kResultCancel;
    if (auto* basis = qobject_cast<TBasisDialog*>(window))
        basis->AttachTo(FDocument.get());
    // Modal; the dialog's result code is returned.
    return window->exec();
}

void TMainView::ShowPicture(const std::string& panel, TPanelPicture picture)
{
    if (panel == "PnlDrive") {
        // The drive picture has only two states: Done shows the active picture, and every other
        // state shows the inactive one.
        const bool active = picture == TPanelPicture::Done;
        ImgDriveActive->setVisible(active);
        ImgDriveInactive->setVisible(!active);
        return;
    }
    TSvgPicture* image = PanelPicture(panel);
    if (!image)
        return;
    QString base = image->Picture().section(QLatin1Char('_'), 0, 0);
    const char* state = picture == TPanelPicture::Done ? "_done" : picture == TPanelPicture::Inactive ? "_inactive"
                                                                                                      : "_open";
    image->SetPicture(base + QString::fromLatin1(state));
}

// --- commands -------------------------------------------------------------------------

void TMainView::MenuExecute(QLabel* sender)
{
    if (!FDocument || !sender)
        return;
    const int old = FDocument->GetMode();
    const int mode = sender == LblCmdSel ? 1 : sender == LblCmdData ? 2 : sender == LblCmdComp ? 3 : 0;
    // Clicking the current mode, or an unknown label, changes nothing.
    if (mode == 0 || mode == old)
        return;
    // The question about unsaved changes comes first, while the document is still
    // in its own mode: a project saved here must reopen as it was.
    if (!AskUnsavedChanges()) {
        // Repaints the labels, since the click left the hovered label red.
        ShowModeLabels();
        return;
    }
    // The new document takes the clicked mode, and the labels, cursors and start page then follow
    // it.
    StartNewDocument(mode);
    ShowModeLabels();
    CheckMode();
    ShowStartPage();
}

void TMainView::ShowDialogExecute(const std::string& panel)
{
    // Panels do nothing while the document has mode 0.
    if (!FDocument || FDocument->GetMode() == 0)
        return;
    auto* progress = findChild<TDlgSelectionProgress*>(QStringLiteral("TDlgSelectionProgress"));
    // While a selection runs, a panel click cancels it instead of opening a dialog.
    if (progress && progress->isVisible()) {
        progress->raise();
        progress->CmdCancelClickProgress();
        return;
    }
    if (!FDocument->ExecutePanel(panel))
        return;
    // The filter is read before the evaluation and applied again only if the evaluation succeeds,
    // so the user's filter survives a rerun.
    const std::string expression = FResult ? FResult->GetFilterText() : std::string();
    if (RunEvaluation())
        ApplyFilterText(expression);
}

bool TMainView::AskUnsavedChanges()
{
    // An unmodified document needs no question.
    if (!FDocument || !FDocument->IsModified())
        return true;
    const int answer = Services().ShowMessage(MessageKind::Warning, "msg1", "");
    // Yes or OK saves first, and cancelling the save dialog or a failed write counts as a refusal.
    // No discards the changes; any other answer refuses.
    if (answer == ResultYes || answer == ResultOK)
        return SaveDocumentAs();
    return answer == ResultNo;
}

void TMainView::CmdNewDocuClick()
{
    if (!AskUnsavedChanges())
        return;
    // A new document keeps the current mode.
    StartNewDocument(FDocument ? FDocument->GetMode() : modeSelection);
}

void TMainView::StartNewDocument(int mode)
{
    // The new document has no file yet, so the recovery copy and any later save start without a
    // path.
    FSavedPath.clear();
    ReplaceDocument(std::make_unique<TKDVDocu>(FDocNumber, mode));
    ++FDocNumber;
    FDocument->NotifyViews();
    HideResults();
    UpdateCaptions();
}

void TMainView::CmdLoadDocuClick()
{
    if (!AskUnsavedChanges())
        return;
    OpenDialog->setDirectory(QString::fromStdString(DataDir));
    if (OpenDialog->exec() != QDialog::Accepted || OpenDialog->selectedFiles().isEmpty())
        return;
    LoadDocument(OpenDialog->selectedFiles().first().toStdString());
}

void TMainView::LoadDocument(const std::string& path)
{
    // The help panel is shown before loading, so a failed load leaves the start page visible.
    PnlResult->hide();
    PnlFilter->hide();
    PnlMainHelp->show();
    ShowStartPage();
    // The wait cursor lasts until the function returns.
    WaitCursor wait;
    // A name without the project extension is refused with "msg9", and the current document stays.
    if (!MatchesProjectPattern(path)) {
        Services().ShowMessage(MessageKind::Error, "msg9", FileNameOnly(path));
        return;
    }
    // The folder is remembered even when reading the file then fails.
    DataDir = FolderOf(path);
    const int mode = FDocument ? FDocument->GetMode() : modeSelection;
    // The old document is freed before the file is read; on failure, a new empty document in the
    // old mode takes its place.
    ReplaceDocument(nullptr);
    std::unique_ptr<TKDVDocu> document = TKDVDocu::OpenFile(path);
    if (document && document->IsValid()) {
        ReplaceDocument(std::move(document));
        FMain = dynamic_cast<TMainComponent*>(FDocument->FindComponent("idMain"));
        FResult = dynamic_cast<TResultComponent*>(FDocument->FindComponent("idResult"));
        UpdateCaptions();
        CheckMode();
        ShowModeLabels();
        // In selection mode the load dialog that matches the drive (rotary or translational) is
        // attached to the new document and refreshed.
        if (FDocument->GetMode() == modeSelection) {
            // The load dialog that fits the drive works on the new document.
            if (auto* load = qobject_cast<TBasisDialog*>(DialogWindow(
                    FDocument->IsRotary() ? TPanelDialog::LoadRota : TPanelDialog::LoadTrans))) {
                load->AttachTo(FDocument.get());
                load->UpdateView();
            }
        }
        setWindowTitle(MainCaption() + QStringLiteral(" - ") + QString::fromStdString(FileNameOnly(path)));
        // RestoreRecovery relies on FSavedPath being set to the path only when the load succeeds.
        FSavedPath = path;
        // The filter saved with the project is applied after a successful evaluation.
        if (RunEvaluation() && FMain)
            ApplyFilterText(FMain->FilterText());
    } else {
        ReplaceDocument(std::make_unique<TKDVDocu>(FDocNumber, mode));
        ++FDocNumber;
        FDocument->NotifyViews();
        HideResults();
        UpdateCaptions();
    }
}

bool TMainView::SaveDocumentAs()
{
    SaveDialog->setDirectory(QString::fromStdString(DataDir));
    if (SaveDialog->exec() != QDialog::Accepted || SaveDialog->selectedFiles().isEmpty())
        return false;
    std::string path = SaveDialog->selectedFiles().first().toStdString();
    WaitCursor wait;
    // The current filter goes into the main component, so the file carries it and LoadDocument can
    // apply it again.
    if (FMain)
        FMain->SetFilterText(FResult ? FResult->GetFilterText() : std::string());
    std::string error;
    // On failure FSavedPath keeps its old value, and the caller sees false.
    if (!FDocument->SaveToFile(path, &error)) {
        // A failed write leaves the previous file as it was; say so instead of
        // going on as if the project were safe.
        Services().ShowMessage(MessageKind::Error, "msg7", error);
        return false;
    }
    FSavedPath = path;
    return true;
}

void TMainView::CmdSaveDocuClick()
{
    if (!SaveDocumentAs())
        return;
    // Only a direct save moves DataDir and the title; a save made through AskUnsavedChanges leaves
    // both alone.
    DataDir = FolderOf(FSavedPath);
    setWindowTitle(MainCaption() + QStringLiteral(" - ") + QString::fromStdString(FileNameOnly(FSavedPath)));
}

void TMainView::CmdCalcClick()
{
    // The calculator works on "idShapeList" of the current document, with no field
    // to take its result.
    if (auto* calculator = findChild<TDlgMassCalculator*>(QStringLiteral("TDlgMassCalculator"),
                                                          Qt::FindDirectChildrenOnly))
        calculator->Calculate("idShapeList", false, FDocument.get());
}

void TMainView::CmdHelpClick()
{
    // With results shown, the result page opens in the shared window with the main caption;
    // otherwise the embedded browser shows the "TUpdateView1" page in the current language.
    if (ResultsShown())
        ShowHelpPage("TMainViewResult_" + CurrentLanguage, MainCaption());
    else
        WebBrowser->Navigate(HelpPagePath("TUpdateView1_" + CurrentLanguage));
}

void TMainView::ShowHelpPage(const std::string& pageName, const QString& caption)
{
    // The shared window is looked up once and created only if missing; as a child of this window
    // it lives as long as the main window does.
    if (!FHelpWindow)
        FHelpWindow = findChild<TFrmXMLHelp*>(QStringLiteral("TFrmXMLHelp"), Qt::FindDirectChildrenOnly);
    if (!FHelpWindow)
        FHelpWindow = new TFrmXMLHelp(this);
    FHelpWindow->ShowPage(pageName, caption);
}

std::string TMainView::SystemInformationText() const
{
    // Delegates to the free function in SystemInfo.
    return kdv::SystemInformationText(*this);
}

void TMainView::ShowSystemInformation()
{
    Services().ShowPlainMessage(SystemInformationText());
}

void TMainView::CBxLangSelect(int index)
{
    const QString code = CBxLang->itemData(index).toString();
    // An empty code or the current language changes nothing.
    if (code.isEmpty() || code.toStdString() == CurrentLanguage)
        return;
    SetCurrentLanguage(code.toStdString());
    UpdateCaptions();
    ShowStartPage();
    BuildDensityList();
    if (ResultsShown()) {
        ResetFilters();
        ResultModel->BeginUpdate();
        // The result table is sorted by GearName ascending and its texts are rebuilt in the new
        // language between BeginUpdate and EndUpdate, then the table moves to its first row.
        if (TDataPacketTable* table = DataSource()->SystemResultTable()) {
            SortTable(table, "GearName", true);
            DataSource()->RefreshSystemResultTexts();
            table->First();
        }
        ResultModel->EndUpdate();
        ResultModel->Refresh();
        UpdateFilterCount();
        DBGridResult->setFocus();
    }
    // Other windows react to the new language through this signal.
    emit languageChanged();
    if (auto* choice = qobject_cast<TDlgMotorChoise*>(DialogWindow(TPanelDialog::MotorChoice)))
        choice->RebuildPrograms();
}

void TMainView::closeEvent(QCloseEvent* event)
{
    auto* progress = findChild<TDlgSelectionProgress*>(QStringLiteral("TDlgSelectionProgress"));
    // A running selection is cancelled before the question about unsaved changes.
    if (progress && progress->isVisible())
        progress->CmdCancelClickProgress();
    if (!AskUnsavedChanges()) {
        // A refused question keeps the window open and writes nothing.
        event->ignore();
        return;
    }
    // Configuration and grid layout are written only once closing goes ahead.
    WriteConfiguration();
    SaveGridLayout();
    if (FHelpWindow)
        FHelpWindow->close();
    // The recovery copy ends cleanly, so it is not offered at the next start.
    if (FRecovery)
        FRecovery->CleanEnd();
    event->accept();
}

QLocale TMainView::UserLocale()
{
    // Dates in the program's language, whatever the system's.
    static const std::pair<const char*, QLocale::Language> kLanguages[] = {
        {"DT", QLocale::German}, {"ENG", QLocale::English}, {"FRA", QLocale::French},
        {"ESP", QLocale::Spanish}, {"ITA", QLocale::Italian}};
    for (const auto& [code, language] : kLanguages)
        if (CurrentLanguage == code)
            return QLocale(language);
    return QLocale();
}

void TMainView::OfferRecovery()
{
    if (!FRecovery)
        return;
    for (const TRecoveryCopy& copy : FRecovery->LeftOvers()) {
        const QFileInfo info(QString::fromStdString(copy.path));
        // The message detail reads "project name, date", or just the date for a project that was
        // never saved.
        std::string detail = copy.projectPath.empty() ? std::string() : FileNameOnly(copy.projectPath) + ", ";
        detail += UserLocale().toString(info.lastModified(), QLocale::ShortFormat).toStdString();
        const int answer = Services().ShowMessage(MessageKind::Warning, "msg22", detail);
        if (answer == ResultYes || answer == ResultOK) {
            RestoreRecovery(copy);
            return;  // one document at a time: any further copy waits for the next start
        }
        // Yes or OK has already returned; No deletes the copy, and any other answer keeps it for
        // the next start.
        if (answer == ResultNo)
            TRecoveryFile::Discard(copy);
    }
}

void TMainView::RestoreRecovery(const TRecoveryCopy& copy)
{
    // Opened like any project, then given back its unsaved state and its own name:
    // the copy is not where the user keeps the project.
    const std::string dataDir = DataDir;
    LoadDocument(copy.path);
    DataDir = dataDir;
    // LoadDocument sets FSavedPath to the copy's path only when the copy was read.
    if (FSavedPath != copy.path) {
        // The copy could not be read (the user was told why): it cannot be restored.
        TRecoveryFile::Discard(copy);
        return;
    }
    // The document takes back the project's own path, which stays empty if the project was never
    // saved, so a later save does not write over the copy.
    FSavedPath = copy.projectPath;
    // Marked modified, so closing or switching asks about the restored work.
    if (TAbstractComponent* main = FDocument->FindComponent("idMain"))
        main->SetModified(true);
    setWindowTitle(FSavedPath.empty() ? MainCaption()
                                      : MainCaption() + QStringLiteral(" - ") +
                                            QString::fromStdString(FileNameOnly(FSavedPath)));
    // Our own copy holds the work before the old one goes.
    FRecovery->Check();
    FRecovery->Flush();
    TRecoveryFile::Discard(copy);
}

}  // namespace kdv
