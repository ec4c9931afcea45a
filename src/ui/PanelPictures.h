#pragma once
// The artwork of the main window, drawn as SVG in the "panels" folder of the
// program's picture folder (ProgramDir + "pictures"): per panel of the
// drive-train row an open, a done and (gearhead, sensor, brake, controller) an
// inactive picture, the two drive pictures, the logo, the five button glyphs and
// the data-sheet icon. Pictures are drawn from the vector source at the screen's
// pixel density, so they stay crisp on high-DPI screens.
#include <QIcon>
#include <QString>
#include <QWidget>

class QSvgRenderer;

namespace kdv {

/// The folder of the main window's pictures, ending in "/".
QString PanelPictureDir();
/// The file of a picture by its base name ("gear_open", "logo", "button_new").
QString PanelPictureFile(const QString& name);
/// An icon drawn from a picture at the given logical size (sharp at 1x and 2x).
QIcon PanelIcon(const QString& name, QSize size);

/// @brief A picture that fills its widget, drawn from an SVG file; it reports clicks.
class TSvgPicture : public QWidget {
    Q_OBJECT
public:
    explicit TSvgPicture(QWidget* parent = nullptr);
    ~TSvgPicture() override;

    /// Shows the picture of that base name (nothing when the file is missing).
    void SetPicture(const QString& name);
    /// The base name shown (empty when none).
    QString Picture() const { return FName; }

signals:
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QString FName;
    QSvgRenderer* FRenderer = nullptr;
};

}  // namespace kdv
