/*
 * Finds and draws the main window's SVG pictures. PanelPictureFile builds a path from a base name,
 * and PanelIcon renders that file into a multi-resolution icon. TSvgPicture paints one picture
 * scaled to its widget and turns left-button releases and double-clicks into signals.
 */
#include "ui/PanelPictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include "app/AppInit.h"

namespace kdv {

QString PanelPictureDir()
{
    // The program folder's "pictures"; tools and tests that never set the program
    // folder find the linked folder beside their own binary.
    QString base = QString::fromStdString(ProgramDir);
    // ProgramDir is used only if it contains the panels folder. It is expected to end in a
    // separator, because the path is appended to it directly.
    if (base.isEmpty() || !QFileInfo::exists(base + QStringLiteral("pictures/panels")))
        base = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    return base + QStringLiteral("pictures/panels/");
}

QString PanelPictureFile(const QString& name)
{
    return PanelPictureDir() + name + QStringLiteral(".svg");
}

QIcon PanelIcon(const QString& name, QSize size)
{
    QIcon icon;
    QSvgRenderer renderer(PanelPictureFile(name));
    if (!renderer.isValid())
        return icon;
    // For a 16x16 size this adds 16, 32 and 48 pixel images, each marked with its ratio, so all
    // count as one logical size. A missing or invalid file gives a null icon.
    for (int ratio : {1, 2, 3}) {
        QPixmap pixmap(size * ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        pixmap.setDevicePixelRatio(ratio);
        icon.addPixmap(pixmap);
    }
    return icon;
}

TSvgPicture::TSvgPicture(QWidget* parent)
    : QWidget(parent)
    , FRenderer(new QSvgRenderer(this))
{
}

TSvgPicture::~TSvgPicture() = default;

void TSvgPicture::SetPicture(const QString& name)
{
    // The same name causes no reload and no repaint.
    if (name == FName)
        return;
    FName = name;
    FRenderer->load(PanelPictureFile(name));
    update();
}

void TSvgPicture::paintEvent(QPaintEvent*)
{
    if (!FRenderer->isValid())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    FRenderer->render(&painter, QRectF(rect()));
}

void TSvgPicture::mouseReleaseEvent(QMouseEvent* event)
{
    // A click fires only if the release is still inside the widget, so dragging off the widget
    // cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

void TSvgPicture::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    QWidget::mouseDoubleClickEvent(event);
}

}  // namespace kdv
