#pragma once
// The base of the launcher's dialogs: a white window with a red title, a grey
// command panel on the right holding OK and Cancel, a grey band behind the panel
// and a red line under the title running down beside the panel.
#include <QDialog>
#include <string>

class QLabel;
class QPushButton;
class QWidget;

namespace kdv {

class TUpdateDataSource;

class TBasisUpdateDialog : public QDialog {
    Q_OBJECT
public:
    explicit TBasisUpdateDialog(const TUpdateDataSource& texts, QWidget* parent = nullptr);

    QLabel* LblTitel = nullptr;
    QWidget* PnlComand = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;

    static constexpr int kClientWidth = 600;
    static constexpr int kPanelWidth = 110;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    /// Sets the client height (the width stays 600) and lays the panel out again.
    void SetClientHeight(int height);
    /// The text of a key in the current language (an English stand-in when missing).
    QString Text(const std::string& key) const;

    const TUpdateDataSource& texts_;
    int greyWidth_ = 300;  ///< width of the grey band on the right
};

}  // namespace kdv
