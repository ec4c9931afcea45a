#pragma once
// The main window. For now it only carries the program: its caption, a menu with
// Exit and a note that the main window itself is not built yet. Closing it writes
// the settings and ends the program.
#include <QMainWindow>

namespace kdv {

class TMainView : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainView(QWidget* parent = nullptr);

    /// The text the window shows while it is not built.
    static QString NotBuiltText();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    /// Saves the result grid's column layout to "kdv.grid" in the user folder. The
    /// result grid is not built yet, so there is no layout to save.
    void SaveGridLayout();
};

}  // namespace kdv
