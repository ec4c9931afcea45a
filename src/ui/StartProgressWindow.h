#pragma once
// The look shared by the two windows of the program's start: a white 600 x 80
// window centred on the screen with a red title, a progress bar, a light grey band
// over the rightmost 250 pixels and a red line that frames the title and runs down
// beside the band.
#include <QWidget>

class QLabel;
class QProgressBar;

namespace kdv {

class TStartProgressWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 600;
    static constexpr int kClientHeight = 80;
    static constexpr int kBandWidth = 250;
    static constexpr int kLineInset = 115;  ///< the red line turns down this far left of the right edge

    QLabel* LblTitel = nullptr;
    QProgressBar* ProgressBar = nullptr;

    /// Advances the bar by one step and paints it at once (there is no event loop yet).
    void Step();
    int Position() const;
    int Maximum() const;

protected:
    TStartProgressWindow(const QString& caption, const QString& title, int maximum);
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

}  // namespace kdv
