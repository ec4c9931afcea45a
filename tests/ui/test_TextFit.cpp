// Every text of every window fits its place, in every language.
//
// The real program is started on the bundled catalog, switched to a language as
// the user does it (the list at the bottom left) and given a selection with
// results; then every window it creates is shown in turn (dialogs attached to the
// document, with their Details view, every page of a tab control, the other load
// mode, each kind of a list of kinds added with ">"), the message windows are
// opened with a message, and a data sheet is opened for a row of each mode. In
// each state every visible label, push button, check box, radio button, tab,
// column title, list box choice and list entry is measured: the width of the text
// as shown (QFontMetrics, access-key '&' removed) against the room the widget gives
// it (its contents rect, the style's contents rect for buttons and check boxes, the
// tab's text rect, the header section's label rect, the list box's edit field),
// the room cut down by every parent that clips it. Every cut text is reported with
// its window, widget, language and both widths. Each data sheet is printed too,
// and a text printed cut short fails as well.
//
// The texts that are measured are the ones on screen: a text that a scroll area
// can bring into view is not cut, a text the window hides is not looked at.
//
// With KDV_FIT_PICTURES set, a picture of every state looked at is kept in the test
// output folder ("fit/<window>[ (<state>)]-<language>.png") for a look by eye.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/AppInit.h"
#include "catalog/AppDataSource.h"
#include "engine/ProjectJson.h"
#include "engine/TypResult.h"
#include "model/KDVDocu.h"
#include "platform/DataPacketTable.h"
#include "ui/DlgBasisAbstract.h"
#include "ui/DlgMsg.h"
#include "ui/DlgReadingMeDia.h"
#include "ui/DlgSelProg.h"
#include "ui/FrmData.h"
#include "ui/FrmMain.h"
#include "ui/KdvProgram.h"
#include "ui/ScriptedServices.h"
#include "ui/UiTestKit.h"

namespace kdv {
namespace {

// ------------------------------------------------------------------ measuring

/// One text that does not fit.
struct CutText {
    std::string window, widget, text;
    int needed = 0, available = 0;
};

/// The text as a button, check box or tab shows it: "&&" is one '&', a single '&'
/// marks the access key and is not drawn.
QString WithoutMnemonic(const QString& text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

QString TrimEnd(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.left(end);
}

QString TrimStart(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace())
        ++start;
    return text.mid(start);
}

/// The widget's name for the report: its object name, else the nearest named
/// ancestor, the class and the position among its siblings of that class.
std::string WidgetName(const QWidget* widget)
{
    if (!widget->objectName().isEmpty())
        return widget->objectName().toStdString();
    const QWidget* parent = widget->parentWidget();
    int index = 0;
    if (parent)
        for (const QObject* sibling : parent->children()) {
            if (sibling == widget)
                break;
            if (sibling->metaObject() == widget->metaObject())
                ++index;
        }
    std::string name = std::string(widget->metaObject()->className()) + "[" + std::to_string(index) + "]";
    return parent ? WidgetName(parent) + "/" + name : name;
}

class FitChecker {
public:
    /// Measures every visible text of `window` in its current state.
    void Check(QWidget& window, const std::string& windowName)
    {
        window_ = &window;
        windowName_ = windowName;
        QApplication::processEvents();
        QList<QWidget*> widgets = window.findChildren<QWidget*>();
        widgets.prepend(&window);
        for (QWidget* w : widgets) {
            if (w != &window && !w->isVisibleTo(&window))
                continue;
            if (w->window() != &window) // a window of its own (a sheet of the main window)
                continue;
            if (auto* label = qobject_cast<QLabel*>(w))
                CheckLabel(*label);
            else if (auto* check = qobject_cast<QCheckBox*>(w))
                CheckIndicatorButton(*check, QStyle::SE_CheckBoxContents);
            else if (auto* radio = qobject_cast<QRadioButton*>(w))
                CheckIndicatorButton(*radio, QStyle::SE_RadioButtonContents);
            else if (auto* push = qobject_cast<QPushButton*>(w))
                CheckPushButton(*push);
            else if (auto* tool = qobject_cast<QToolButton*>(w))
                CheckToolButton(*tool);
            else if (auto* tabs = qobject_cast<QTabBar*>(w))
                CheckTabs(*tabs);
            else if (auto* header = qobject_cast<QHeaderView*>(w))
                CheckHeader(*header);
            else if (auto* combo = qobject_cast<QComboBox*>(w))
                CheckCombo(*combo);
            else if (auto* list = qobject_cast<QListWidget*>(w))
                CheckListItems(*list);
        }
    }

    /// Check, then the same for every other page of each tab control. `seen` is
    /// told each state by its name ("" for the first, else "page <n>").
    void CheckAllPages(QWidget& window, const std::string& windowName,
        const std::function<void(const std::string&)>& seen = {})
    {
        Check(window, windowName);
        if (seen)
            seen({});
        for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
            if (!tabs->isVisibleTo(&window))
                continue;
            const int current = tabs->currentIndex();
            for (int page = 0; page < tabs->count(); ++page) {
                if (page == current || !tabs->isTabVisible(page))
                    continue;
                tabs->setCurrentIndex(page);
                Check(window, windowName);
                if (seen)
                    seen("page " + std::to_string(page));
            }
            tabs->setCurrentIndex(current);
        }
    }

    const std::vector<CutText>& Cuts() const { return cuts_; }

private:
    /// The part of `area` (in `widget`'s coordinates) that the window shows: the
    /// widget and every ancestor clip it, up to the content of a scroll area, which
    /// the user can scroll to.
    QRect Visible(const QWidget& widget, const QRect& area) const
    {
        QRect visible = area.intersected(widget.rect());
        const QWidget* w = &widget;
        QPoint offset(0, 0);
        while (w && w != window_) {
            const QWidget* parent = w->parentWidget();
            if (!parent)
                break;
            offset += w->pos();
            // The scroll area's content may be larger than its viewport.
            if (auto* scroll = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()))
                if (scroll->viewport() == parent)
                    break;
            visible = visible.intersected(parent->rect().translated(-offset));
            w = parent;
        }
        return visible;
    }

    /// Records a cut when `text` does not fit into `room` at `alignment`, or its
    /// place there is not fully shown.
    void Measure(const QWidget& widget, QString text, const QFont& font, const QRect& room,
        Qt::Alignment alignment, const std::string& what = {})
    {
        if (text.trimmed().isEmpty())
            return;
        // Blanks at the far end of an aligned text take no visible room.
        const Qt::Alignment horizontal = QStyle::visualAlignment(widget.layoutDirection(), alignment);
        if (horizontal & Qt::AlignLeft)
            text = TrimEnd(text);
        else if (horizontal & Qt::AlignRight)
            text = TrimStart(text);
        else
            text = text.trimmed();
        const QFontMetrics metrics(font);
        int needed = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            needed = std::max(needed, metrics.horizontalAdvance(line));
        const QRect textRect = QStyle::alignedRect(widget.layoutDirection(),
            alignment & Qt::AlignHorizontal_Mask, QSize(needed, room.height()), room);
        const QRect visible = Visible(widget, room);
        const bool inside = textRect.left() >= visible.left() && textRect.right() <= visible.right();
        if (needed <= room.width() && inside)
            return;
        const int available = std::max(0, std::min(room.width(), visible.width()));
        Record(widget, what, text, needed, available);
    }

    void Record(
        const QWidget& widget, const std::string& what, const QString& text, int needed, int available)
    {
        std::string name = WidgetName(&widget);
        if (!what.empty())
            name += " " + what;
        const auto key = std::make_tuple(windowName_, name, text.toStdString());
        if (!seen_.insert(key).second)
            return;
        cuts_.push_back({ windowName_, name, text.toStdString(), needed, available });
    }

    void CheckLabel(const QLabel& label)
    {
        if (label.text().isEmpty() || !label.pixmap().isNull())
            return;
        QString text = label.text();
        const bool rich = label.textFormat() == Qt::RichText
            || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        if (rich) {
            QTextDocument document;
            document.setHtml(text);
            text = document.toPlainText();
        }
        if (label.buddy())
            text = WithoutMnemonic(text);
        QRect room
            = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
        const int indent = label.indent() > 0 ? label.indent() : 0;
        const Qt::Alignment align = label.alignment();
        if (align & Qt::AlignLeft)
            room.setLeft(room.left() + indent);
        else if (align & Qt::AlignRight)
            room.setRight(room.right() - indent);
        if (label.wordWrap()) {
            // A wrapped text is cut when its lines need more height than there is,
            // or a single word is wider than the label.
            const QFontMetrics metrics(label.font());
            const QRect needed = metrics.boundingRect(room, Qt::TextWordWrap | align, text);
            if (needed.height() > room.height() || needed.width() > room.width())
                Record(label,
                    "(wrapped, " + std::to_string(needed.height()) + " px high in "
                        + std::to_string(room.height()) + ")",
                    text, needed.width(), room.width());
            return;
        }
        Measure(label, text, label.font(), room, align);
    }

    static QStyleOptionButton ButtonOption(const QAbstractButton& button)
    {
        QStyleOptionButton option;
        option.initFrom(&button);
        option.text = button.text();
        option.icon = button.icon();
        option.iconSize = button.iconSize();
        return option;
    }

    void CheckPushButton(const QPushButton& button)
    {
        QStyleOptionButton option = ButtonOption(button);
        if (button.autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        if (button.isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        if (button.isFlat())
            option.features |= QStyleOptionButton::Flat;
        if (button.menu())
            option.features |= QStyleOptionButton::HasMenu;
        QRect room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
        if (!button.icon().isNull())
            room.setLeft(room.left() + button.iconSize().width() + 4);
        if (button.menu())
            room.setRight(
                room.right() - button.style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, &button));
        Measure(button, WithoutMnemonic(button.text()), button.font(), room, Qt::AlignCenter);
    }

    void CheckIndicatorButton(const QAbstractButton& button, QStyle::SubElement contents)
    {
        const QStyleOptionButton option = ButtonOption(button);
        QRect room = button.style()->subElementRect(contents, &option, &button);
        if (!button.icon().isNull())
            room.setLeft(room.left() + button.iconSize().width() + 4);
        Measure(button, WithoutMnemonic(button.text()), button.font(), room, Qt::AlignLeft);
    }

    void CheckToolButton(const QToolButton& button)
    {
        const bool showsText = !button.text().isEmpty()
            && (button.toolButtonStyle() != Qt::ToolButtonIconOnly || button.icon().isNull());
        if (!showsText)
            return;
        QRect room = button.contentsRect().adjusted(3, 3, -3, -3);
        if (!button.icon().isNull() && button.toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
            room.setLeft(room.left() + button.iconSize().width() + 4);
        Measure(button, WithoutMnemonic(button.text()), button.font(), room, Qt::AlignCenter);
    }

    /// The choice a list box shows (a unit, a material, a scale) in its edit field.
    void CheckCombo(const QComboBox& combo)
    {
        if (combo.isEditable() || combo.currentText().isEmpty())
            return;
        QStyleOptionComboBox option;
        option.initFrom(&combo);
        option.currentText = combo.currentText();
        option.currentIcon = combo.itemIcon(combo.currentIndex());
        option.iconSize = combo.iconSize();
        option.frame = combo.hasFrame();
        option.editable = false;
        QRect room = combo.style()->subControlRect(
            QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
        if (!option.currentIcon.isNull())
            room.setLeft(room.left() + combo.iconSize().width() + 4);
        // The style draws the text with a small margin inside the field.
        room.adjust(2, 0, -2, 0);
        Measure(combo, combo.currentText(), combo.font(), room, Qt::AlignLeft);
    }

    /// The entries of a list of kinds (shapes, drive elements, motion segments):
    /// the list does not scroll sideways, so a long entry must wrap or fit.
    void CheckListItems(const QListWidget& list)
    {
        for (int row = 0; row < list.count(); ++row) {
            const QListWidgetItem* item = list.item(row);
            QStyleOptionViewItem option;
            option.initFrom(list.viewport());
            option.rect = list.visualItemRect(item);
            option.text = item->text();
            option.font = list.font();
            option.features = QStyleOptionViewItem::HasDisplay;
            if (!item->icon().isNull()) {
                option.icon = item->icon();
                option.features |= QStyleOptionViewItem::HasDecoration;
                option.decorationSize = list.iconSize();
                option.decorationPosition = QStyleOptionViewItem::Left;
            }
            option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
            // The style places the text right of the icon; it may run to the row's
            // right edge less the view's text margin.
            const QRect text = list.style()->subElementRect(QStyle::SE_ItemViewItemText, &option, &list);
            const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
            const int right = std::min(option.rect.right(), list.viewport()->width() - 1);
            const int available = right + 1 - text.left() - 2 * margin;
            // A list that wraps needs room for its longest word only.
            const QFontMetrics metrics(list.font());
            int needed = 0;
            if (list.wordWrap()) {
                for (const QString& word : item->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    needed = std::max(needed, metrics.horizontalAdvance(word));
            } else {
                needed = metrics.horizontalAdvance(item->text());
            }
            if (needed > available)
                Record(list, "item " + std::to_string(row), item->text(), needed, available);
        }
    }

    void CheckTabs(const QTabBar& bar)
    {
        for (int i = 0; i < bar.count(); ++i) {
            if (!bar.isTabVisible(i))
                continue;
            QStyleOptionTab option;
            option.initFrom(&bar);
            option.shape = bar.shape();
            option.text = bar.tabText(i);
            option.icon = bar.tabIcon(i);
            option.iconSize = bar.iconSize();
            option.rect = bar.tabRect(i);
            option.documentMode = bar.documentMode();
            option.state.setFlag(QStyle::State_Selected, i == bar.currentIndex());
            const QRect room = bar.style()->subElementRect(QStyle::SE_TabBarTabText, &option, &bar);
            Measure(bar, WithoutMnemonic(bar.tabText(i)), bar.font(), room, Qt::AlignCenter,
                "tab " + std::to_string(i));
        }
    }

    void CheckHeader(const QHeaderView& header)
    {
        const QAbstractItemModel* model = header.model();
        if (!model || header.orientation() != Qt::Horizontal)
            return;
        for (int visual = 0; visual < header.count(); ++visual) {
            const int logical = header.logicalIndex(visual);
            if (header.isSectionHidden(logical) || header.sectionSize(logical) <= 0)
                continue;
            const QString text = model->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString();
            QFont font = header.font();
            if (const QVariant f = model->headerData(logical, Qt::Horizontal, Qt::FontRole);
                f.canConvert<QFont>())
                font = f.value<QFont>();
            QStyleOptionHeader option;
            option.initFrom(&header);
            option.rect = QRect(
                header.sectionViewportPosition(logical), 0, header.sectionSize(logical), header.height());
            option.section = logical;
            option.text = text;
            option.orientation = Qt::Horizontal;
            option.textAlignment = header.defaultAlignment();
            if (header.isSortIndicatorShown() && header.sortIndicatorSection() == logical)
                option.sortIndicator = header.sortIndicatorOrder() == Qt::AscendingOrder
                    ? QStyleOptionHeader::SortDown
                    : QStyleOptionHeader::SortUp;
            QRect room = header.style()->subElementRect(QStyle::SE_HeaderLabel, &option, &header);
            if (option.sortIndicator != QStyleOptionHeader::None)
                room.setRight(
                    header.style()->subElementRect(QStyle::SE_HeaderArrow, &option, &header).left() - 1);
            // A header scrolls with its table: only the section's own room counts.
            const QFontMetrics metrics(font);
            const int needed = metrics.horizontalAdvance(text);
            if (!text.trimmed().isEmpty() && needed > room.width())
                Record(header, "column " + std::to_string(logical), text, needed, room.width());
        }
    }

    QWidget* window_ = nullptr;
    std::string windowName_;
    std::vector<CutText> cuts_;
    std::set<std::tuple<std::string, std::string, std::string>> seen_;
};

std::string Report(const std::string& language, const std::vector<CutText>& cuts)
{
    std::ostringstream out;
    out << cuts.size() << " cut text(s) in " << language << ":\n";
    for (const CutText& c : cuts)
        out << "  " << c.window << " / " << c.widget << ": \"" << c.text << "\" needs " << c.needed
            << " px, has " << c.available << "\n";
    return out.str();
}

// ------------------------------------------------------------------ the program

// A comparison with a foreign motor of about the size of the catalog's small ones.
const char* const kComparison = R"({ "format": "kdv-project", "version": 1, "mode": 3,
  "panels": { "PnlMotor": { "done": true }, "PnlSupply": { "done": true } },
  "components": {
    "idSupply": { "fields": { "Vpsmax": 24, "Ipscont": 3, "Ipsmax": 6 } },
    "idMotorCompare": { "fields": { "Unenn": 24, "n0": 700, "dndM": 3000, "Mcont": 0.03, "MH": 0.2,
                                    "IA": 8, "kM": 0.03 } }
  } })";

// A linear load moved by a spindle: the sheet shows forces and travel speeds.
const char* const kLinearSelection = R"({ "format": "kdv-project", "version": 1, "mode": 1,
  "panels": { "PnlLoad": { "done": true }, "PnlSupply": { "done": true } },
  "components": {
    "idSupply": { "fields": { "Vpsmax": 24, "Ipscont": 3, "Ipsmax": 6 } },
    "idLoadTrans": { "fields": { "vLmax": 0.05, "FLrms": 5, "FLmax": 10, "tLmax": 0.1 } }
  },
  "lists": { "idDriveList": [ { "class": "TSpindleDrive", "fields": { "pScrew": 0.002 } } ] } })";

// The load calculator on one motor: every gearhead it combines with.
const char* const kLoadCalc = R"({ "format": "kdv-project", "version": 1, "mode": 2,
  "panels": { "PnlMotor": { "done": true }, "PnlSupply": { "done": true } },
  "components": { "idSupply": { "fields": { "Vpsmax": 24, "Ipscont": 3, "Ipsmax": 6 } },
                  "idMotor": { "fields": { "idMotorNr": "100101" } } } })";

// The chosen row as the diagram dialogs see it: with a gearhead, so that the
// gearhead's three switches are shown too.
class GearedRowDiagram : public TRowDiagramSource {
public:
    bool HasGear() const override { return true; }
    void DrawRowDiagram(Canvas&) override { }
};

// Windows the program creates but never shows.
const std::set<std::string> kNeverShown = {
    "TDlgInfoDE", // created for the order of creation only
    "TDlgLoadInput", // the base of the two load dialogs
};

class TextFitTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        home.WriteSettings("[Database]\nLanguage=ENG\n[Dir]\nStartDB=" + test::BundledCatalogDir() + "\n");
        auto owned = std::make_unique<test::ScriptedServices>();
        services = owned.get();
        previous_ = InstallServices(std::move(owned));
        program = std::make_unique<TKdvProgram>();
        ASSERT_TRUE(program->Start());
        services->inner->SetWindows(program->MessageWindow(), program->ErrorWindow(),
            program->WarningWindow(), program->SelectionProgress());
        program->ShowMainWindow();
        main = program->MainWindow();
        // The size the window is designed for: every screen shows at least that much.
        main->showNormal();
        main->resize(TMainView::kDesignWidth, TMainView::kDesignHeight);
        QApplication::processEvents();
        DataDir = home.Home().Dir();
    }

    void TearDown() override
    {
        program.reset();
        FreeDataSource();
        SetCurrentLanguage("ENG");
        InstallServices(std::move(previous_));
    }

    /// Switches the language as the user does, with the list at the bottom left.
    void SwitchLanguage(const char* code)
    {
        const int index = main->CBxLang->findData(QString::fromLatin1(code));
        ASSERT_GE(index, 0) << code;
        main->CBxLang->setCurrentIndex(index);
        emit main->CBxLang->activated(index);
        ASSERT_EQ(CurrentLanguage, code);
    }

    /// A selection with results: the load dialog confirmed on a usable supply.
    void ConfirmLoad()
    {
        test::GiveSupply(*main->Docu());
        const std::string opened = test::ClickAndAnswer(
            test::PanelTarget(*main, "PnlLoad"), [](QDialog& d) { d.done(TBasisDialog::kResultOK); });
        ASSERT_EQ(opened, "TDlgLoadRotaInput");
        ASSERT_TRUE(main->ResultsShown());
    }

    /// A dialog as the main window shows it: attached to the document, then in
    /// its Details view when it has one.
    void CheckDialog(QWidget& window, const std::string& name)
    {
        auto* basis = qobject_cast<TBasisDialog*>(&window);
        if (basis)
            basis->AttachTo(main->Docu());
        GearedRowDiagram geared;
        TRowDiagramSource* const previousRow = TDlgReadingMechDia::RowDiagramSource();
        const bool diagram = qobject_cast<TDlgReadingMechDia*>(&window) != nullptr;
        if (diagram)
            TDlgReadingMechDia::SetRowDiagramSource(&geared);
        window.show();
        QApplication::processEvents();
        checker.CheckAllPages(window, name, Pictures(window, name));
        CheckInnerStates(window, name);
        if (basis && basis->CmdDetail->isVisibleTo(basis)) {
            QTest::mouseClick(basis->CmdDetail, Qt::LeftButton);
            checker.CheckAllPages(window, name + " (details)", Pictures(window, name + "-details"));
            CheckInnerStates(window, name + " (details)");
            if (basis->CmdNormal->isVisibleTo(basis) && basis->CmdNormal->isEnabled())
                QTest::mouseClick(basis->CmdNormal, Qt::LeftButton);
            else
                basis->CmdNormalClick();
        }
        window.hide();
        if (diagram)
            TDlgReadingMechDia::SetRowDiagramSource(previousRow);
    }

    /// What the user reaches inside a dialog: the other operating mode of a load
    /// (its button swaps with the detail button), and each kind of a list of kinds
    /// (drive elements, motion segments, shapes) added with ">", whose lines then
    /// show, for each profile choice (speed or position) that is offered.
    void CheckInnerStates(QWidget& window, const std::string& name)
    {
        auto* continuous = window.findChild<QPushButton*>(QStringLiteral("CmdCont"));
        if (continuous && continuous->isVisibleTo(&window)) {
            QTest::mouseClick(continuous, Qt::LeftButton);
            checker.CheckAllPages(window, name + " (continuous)", Pictures(window, name + "-continuous"));
            if (auto* cyclic = window.findChild<QPushButton*>(QStringLiteral("CmdCyclic")))
                QTest::mouseClick(cyclic, Qt::LeftButton);
        }
        std::vector<QRadioButton*> choices;
        for (const char* radio : { "RBtnSpeed", "RBtnPosition" })
            if (auto* r = window.findChild<QRadioButton*>(QLatin1String(radio)); r && r->isVisibleTo(&window))
                choices.push_back(r);
        if (choices.empty())
            choices.push_back(nullptr);
        for (QRadioButton* choice : choices) {
            if (choice && choice->isEnabled())
                QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(8, choice->height() / 2));
            CheckEachKind(window, choice ? name + " (" + choice->objectName().toStdString() + ")" : name);
        }
        if (choices.front())
            QTest::mouseClick(choices.front(), Qt::LeftButton, {}, QPoint(8, choices.front()->height() / 2));
    }

    void CheckEachKind(QWidget& window, const std::string& name)
    {
        auto* select = window.findChild<QPushButton*>(QStringLiteral("CmdSelect"));
        auto* clear = window.findChild<QPushButton*>(QStringLiteral("CmdDeSelectAll"));
        QListWidget* kinds = nullptr;
        for (QListWidget* list : window.findChildren<QListWidget*>())
            if (list->isVisibleTo(&window))
                kinds = list;
        if (!select || !clear || !kinds || !select->isVisibleTo(&window))
            return;
        for (int row = 0; row < kinds->count(); ++row) {
            kinds->setCurrentRow(row);
            if (!select->isEnabled())
                continue;
            QTest::mouseClick(select, Qt::LeftButton);
            const std::string kind = name + " (" + kinds->item(row)->text().toStdString() + ")";
            checker.CheckAllPages(window, kind, Pictures(window, kind));
            QTest::mouseClick(clear, Qt::LeftButton);
        }
    }

    /// The message window with a message that has a detail.
    void CheckMessageWindow(TDlgMessage& window, const std::string& name)
    {
        test::WhenModalShown([&](QWidget*) {
            checker.CheckAllPages(window, name, Pictures(window, name));
            window.done(TBasisDialog::kResultOK);
        });
        window.ShowWith("msg7", "detail");
    }

    /// A data sheet on screen, every page of it, and its four printed pages.
    void CheckSheet(TFrmDataSheet& sheet, const std::string& name)
    {
        QApplication::processEvents();
        checker.CheckAllPages(sheet, name, Pictures(sheet, name));
        if (qEnvironmentVariableIsSet("KDV_FIT_PICTURES")) {
            // The diagram as printed, with the extra axes of the three curves.
            for (const char* curve : { "cbxLimitP2", "cbxLimitEta", "cbxLimitTw" })
                if (QCheckBox* box = sheet.LimitBox(curve); box && !box->isChecked())
                    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
            sheet.PrintDiagram(1).save(
                QStringLiteral(KDV_TEST_OUTPUT_DIR "/fit/%1-print-diagram-%2.png")
                    .arg(QString::fromStdString(name), QString::fromLatin1(GetParam())));
        }
        const std::string pdf = home.Home().Dir() + "sheet.pdf";
        QString error;
        ASSERT_TRUE(sheet.SavePdf(QString::fromStdString(pdf), &error)) << error.toStdString();
        for (const TPrintedPage& page : sheet.PrintedPages())
            for (const QString& text : page.shortened)
                printCuts.push_back(name + " printed page " + std::to_string(page.sheetPage) + ": \""
                    + text.toStdString() + "\"");
    }

    /// The data sheet of the document's current row, opened as a window of its own.
    void CheckSheetOf(TKDVDocu& docu, const std::string& name)
    {
        std::unique_ptr<TFrmDataSheet> sheet(OpenDataSheet(docu, main));
        ASSERT_NE(sheet, nullptr) << name;
        sheet->setAttribute(Qt::WA_DeleteOnClose, false);
        sheet->setWindowTitle(main->windowTitle());
        sheet->show();
        CheckSheet(*sheet, name);
        sheet->hide();
    }

    /// Evaluates a project of another mode and makes its first row current, as
    /// the main window does before it opens a sheet.
    std::unique_ptr<TKDVDocu> Evaluated(const char* json)
    {
        std::unique_ptr<TKDVDocu> docu = ImportProjectJson(json);
        const int mode = docu->GetMode();
        const bool ran = mode == modeSelection ? docu->RunSelection()
            : mode == modeLoadCalc             ? docu->RunLoadCalc()
                                               : docu->RunCompare();
        EXPECT_TRUE(ran);
        TDataPacketTable* table = DataSource()->SystemResultTable();
        auto* result = dynamic_cast<TResultComponent*>(docu->MainContainer().FindByName("idResult"));
        if (!ran || !table || !result || table->RecordCount() == 0)
            return nullptr;
        // A row with a gearhead shows every line of the sheet.
        table->SetIndexName("");
        for (table->First(); !table->Eof() && table->AsString("GearItemNr").empty();)
            table->Next();
        if (table->Eof())
            table->First();
        result->GatherRequirements(docu->MainContainer());
        result->LoadRowDetail();
        result->UpdateReadingLimits();
        return docu;
    }

    /// Makes the first result row with a gearhead current in the main window's grid.
    void ChooseGearedRow()
    {
        TDataPacketTable* table = DataSource()->SystemResultTable();
        ASSERT_NE(table, nullptr);
        for (int row = 0; row < main->DBGridResult->model()->rowCount(); ++row) {
            main->DBGridResult->selectRow(row);
            QApplication::processEvents();
            if (!table->AsString("GearItemNr").empty())
                return;
        }
        FAIL() << "no result row with a gearhead";
    }

    /// Keeps a picture of each state of the window (only with KDV_FIT_PICTURES set).
    std::function<void(const std::string&)> Pictures(QWidget& window, const std::string& name) const
    {
        if (!qEnvironmentVariableIsSet("KDV_FIT_PICTURES"))
            return {};
        return [&window, name, language = QString::fromLatin1(GetParam())](const std::string& state) {
            const QString folder = QStringLiteral(KDV_TEST_OUTPUT_DIR "/fit");
            QDir().mkpath(folder);
            QString file = QString::fromStdString(state.empty() ? name : name + "-" + state);
            file.replace(QLatin1Char('/'), QLatin1Char('-'));
            window.grab().save(folder + QStringLiteral("/%1-%2.png").arg(file, language));
        };
    }

    test::ScopedHome home;
    test::ScriptedServices* services = nullptr;
    std::unique_ptr<TKdvProgram> program;
    TMainView* main = nullptr;
    FitChecker checker;
    std::vector<std::string> printCuts;

private:
    std::unique_ptr<AppServices> previous_;
};

TEST_P(TextFitTest, EveryTextOfEveryWindowFits)
{
    SwitchLanguage(GetParam());
    const std::vector<std::string>& order = TKdvProgram::WindowOrder();
    const std::vector<QWidget*>& windows = program->Windows();
    ASSERT_EQ(windows.size(), order.size());
    // Before a load is given, the drive dialog offers every kind of element, the
    // linear ones too.
    const auto drive = std::find(order.begin(), order.end(), "TDlgDriveInput");
    ASSERT_NE(drive, order.end());
    CheckDialog(*windows[static_cast<size_t>(drive - order.begin())], "TDlgDriveInput-without-load");

    ConfirmLoad();
    ChooseGearedRow();

    for (size_t i = 0; i < windows.size(); ++i) {
        const std::string& name = order[i];
        QWidget& window = *windows[i];
        if (kNeverShown.count(name))
            continue;
        SCOPED_TRACE(name);
        if (name == "TMainView") {
            checker.CheckAllPages(window, name, Pictures(window, name));
        } else if (auto* progress = qobject_cast<TDlgSelectionProgress*>(&window)) {
            for (int kind : { TDlgSelectionProgress::kSelection, TDlgSelectionProgress::kCompare }) {
                progress->ShowFor(kind);
                checker.CheckAllPages(window, name, Pictures(window, name + "-" + std::to_string(kind)));
                progress->hide();
            }
        } else if (auto* message = qobject_cast<TDlgMessage*>(&window)) {
            CheckMessageWindow(*message, name);
        } else {
            CheckDialog(window, name);
        }
    }

    // The sheet of the chosen row, opened as the user does (double click on the row).
    main->DBGridResultDblClick();
    ASSERT_FALSE(main->Sheets().empty());
    auto* sheet = qobject_cast<TFrmDataSheet*>(main->Sheets().back());
    ASSERT_NE(sheet, nullptr);
    CheckSheet(*sheet, "TFrmDataSheet-selection");
    sheet->close();

    for (const auto& [json, name] : { std::pair { kLinearSelection, "TFrmDataSheet-linear" },
             std::pair { kLoadCalc, "TFrmDataSheet-loadcalc" },
             std::pair { kComparison, "TFrmDataSheet-comparison" } }) {
        std::unique_ptr<TKDVDocu> docu = Evaluated(json);
        ASSERT_NE(docu, nullptr) << name;
        CheckSheetOf(*docu, name);
    }

    EXPECT_TRUE(checker.Cuts().empty()) << Report(GetParam(), checker.Cuts());
    std::string printed;
    for (const std::string& cut : printCuts)
        printed += "  " + cut + "\n";
    EXPECT_TRUE(printCuts.empty()) << printCuts.size() << " text(s) printed cut short in " << GetParam()
                                   << ":\n"
                                   << printed;
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFitTest, ::testing::Values("DT", "ENG", "FRA", "ESP", "ITA"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
} // namespace kdv
