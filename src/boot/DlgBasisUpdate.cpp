/*
 * Builds the common look of the launcher's update dialogs and fills in captions only when a dialog
 * is shown. The constructor creates the title label and the command panel with OK (accept) and
 * Cancel (reject), and SetClientHeight sizes the window and stretches the panel to its height;
 * subclasses call it again and hide or move the buttons. showEvent reads the button captions from
 * the text source on every show, so they follow the current language, while paintEvent draws the
 * grey band and the red lines over the white background.
 */
#include "boot/DlgBasisUpdate.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "boot/UpdateDataSource.h"

namespace kdv {

namespace {
const QColor kGrey(224, 224, 224);
}

TBasisUpdateDialog::TBasisUpdateDialog(const TUpdateDataSource& texts, QWidget* parent)
    : QDialog(parent), texts_(texts)
{
    setWindowTitle(QStringLiteral("vanto selection program"));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    LblTitel = new QLabel(this);
    LblTitel->setObjectName(QStringLiteral("LblTitel"));
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPointSize(16);
    LblTitel->setFont(titleFont);
    QPalette red = LblTitel->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    LblTitel->setPalette(red);
    // The title stops 8 pixels short of the panel: with a 600 wide client and a 110 wide panel it
    // is 600 - 110 - 16 = 474 pixels wide.
    LblTitel->setGeometry(8, 2, kClientWidth - kPanelWidth - 16, 26);

    PnlComand = new QWidget(this);
    PnlComand->setObjectName(QStringLiteral("PnlComand"));
    QPalette grey = PnlComand->palette();
    grey.setColor(QPalette::Window, kGrey);
    PnlComand->setPalette(grey);
    PnlComand->setAutoFillBackground(true);

    CmdOK = new QPushButton(QStringLiteral("OK"), PnlComand);
    CmdOK->setObjectName(QStringLiteral("CmdOK"));
    CmdOK->setGeometry(15, 40, 80, 25);
    CmdOK->setDefault(true);
    connect(CmdOK, &QPushButton::clicked, this, &QDialog::accept);

    CmdCancel = new QPushButton(QStringLiteral("Abbrechen"), PnlComand);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    CmdCancel->setGeometry(15, 72, 80, 25);
    connect(CmdCancel, &QPushButton::clicked, this, &QDialog::reject);  // also Escape

    // A default height only; each subclass calls SetClientHeight again with its own.
    SetClientHeight(200);
}

void TBasisUpdateDialog::SetClientHeight(int height)
{
    setFixedSize(kClientWidth, height);
    // The panel is laid out again because its height follows the window: at height 200 it sits at
    // x 490, 110 wide and 200 high.
    PnlComand->setGeometry(kClientWidth - kPanelWidth, 0, kPanelWidth, height);
}

QString TBasisUpdateDialog::Text(const std::string& key) const
{
    return QString::fromStdString(texts_.Text(key));
}

void TBasisUpdateDialog::showEvent(QShowEvent* event)
{
    CmdOK->setText(Text("cmdOK"));
    CmdCancel->setText(Text("cmdCancel"));
    // Centred on the screen's available area; without a screen the window keeps its position.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
    // Focus goes to OK only when a subclass has not hidden it, as the download and unpack windows
    // do.
    if (!CmdOK->isHidden())
        CmdOK->setFocus();
}

void TBasisUpdateDialog::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    // The band is greyWidth_ wide from the right edge (300 by default, 150 in the message window),
    // so it reaches further left than the 110 pixel panel.
    painter.fillRect(QRect(width() - greyWidth_, 0, greyWidth_, height()), kGrey);
    painter.setPen(Qt::red);
    const int x = width() - kPanelWidth - 5;
    // At width 600 the red line runs along y 30 to x 485, five pixels left of the panel, then
    // straight down to the bottom.
    painter.drawLine(0, 30, x, 30);
    painter.drawLine(x, 30, x, height());
}

}  // namespace kdv
