/*
 * Builds the shared start window from a red title label and a progress bar at fixed pixel
 * positions. paintEvent then draws the grey band and the red line over the window's own
 * background, and Step advances the bar and paints synchronously.
 */
#include "ui/StartProgressWindow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>

#include "ui/ProgramFont.h"

namespace kdv {

TStartProgressWindow::TStartProgressWindow(const QString& caption, const QString& title, int maximum)
    : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(caption);
    setFixedSize(kClientWidth, kClientHeight);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // Without auto-fill, the white palette would not be painted behind the children.
    setAutoFillBackground(true);

    LblTitel = new QLabel(title, this);
    LblTitel->setObjectName(QStringLiteral("LblTitel"));
    LblTitel->setFont(ProgramFontPoints(16));
    QPalette red = LblTitel->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    LblTitel->setPalette(red);
    // 600 - 250 - 20 gives a width of 330, so the title ends at x = 340, before the band begins at
    // x = 350.
    LblTitel->setGeometry(10, 2, kClientWidth - kBandWidth - 20, 27);

    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setGeometry(10, 40, 461, 21);
    ProgressBar->setRange(0, maximum);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);
}

void TStartProgressWindow::Step()
{
    ProgressBar->setValue(std::min(ProgressBar->value() + 1, ProgressBar->maximum()));
    // repaint paints immediately, whereas update would only queue a paint event.
    if (isVisible())
        repaint();
}

int TStartProgressWindow::Position() const
{
    return ProgressBar->value();
}

int TStartProgressWindow::Maximum() const
{
    return ProgressBar->maximum();
}

void TStartProgressWindow::showEvent(QShowEvent* event)
{
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - QPoint(kClientWidth / 2, kClientHeight / 2));
    QWidget::showEvent(event);
}

void TStartProgressWindow::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // Painted on the window itself, so the label and the bar stand in front of it.
    QPainter painter(this);
    painter.fillRect(QRect(width() - kBandWidth, 0, kBandWidth, height()), QColor(224, 224, 224));
    painter.setPen(Qt::red);
    // x = 600 - 115 = 485. The line runs along y = 30 under the title, then down to the bottom
    // edge inside the band.
    const int x = width() - kLineInset;
    painter.drawLine(0, 30, x, 30);
    painter.drawLine(x, 30, x, height());
}

}  // namespace kdv
