#pragma once
// Stand-in for a window whose own work is not built yet. It is created in its
// place in the start-up order (under the window's class name, so later windows
// and tests find it) and, when opened, says plainly that it is not built yet.
#include <QDialog>

namespace kdv {

class TPlaceholderDialog : public QDialog {
    Q_OBJECT
public:
    /// `className` names the window it stands for, `title` says what it will be.
    TPlaceholderDialog(const QString& className, const QString& title, QWidget* parent = nullptr);

    /// The text the window shows.
    static QString NotBuiltText(const QString& className, const QString& title);
};

}  // namespace kdv
