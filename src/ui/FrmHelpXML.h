#pragma once
// The help pages: XHTML files in the help folder, one per window, mode and
// language, named "<page name>.xml" (for example "TMainView1_DT.xml",
// "TDlgDriveInput_ENG.xml", "TFrmDataSheet_FRA.xml"). The main window shows the
// start page of its mode in its own browser view; every other request opens the
// one shared help window, which closing only hides, so its size and place last
// for the rest of the run.
//
// The browser views show local pages only and offer no context menu. A page that
// does not exist shows an empty view; no check is made before navigating.
#include <QMainWindow>
#include <QTextBrowser>
#include <string>

class QStatusBar;

namespace kdv {

/// The path of a help page: HelpDir + name + ".xml".
std::string HelpPagePath(const std::string& pageName);

/// @brief A browser view for the help pages (XHTML in ".xml" files, no context menu).
class TXmlBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit TXmlBrowser(QWidget* parent = nullptr);
    /// Navigates to a local page file.
    void Navigate(const std::string& path);
    /// The file of the page shown (empty before the first page).
    QString CurrentPage() const { return FCurrent; }

signals:
    /// The status text of the view changed (the link under the mouse, or empty).
    void statusTextChanged(const QString& text);

protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QString FCurrent;
};

/// @brief The shared help window.
class TFrmXMLHelp : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kWidth = 870;
    static constexpr int kHeight = 640;

    explicit TFrmXMLHelp(QWidget* parent = nullptr);

    /// Shows a page (not modal), bringing the window forward; a non-empty caption
    /// becomes the window's title. The first showing centres the window.
    void ShowPage(const std::string& pageName, const QString& caption = {});

    TXmlBrowser* WebBrowser = nullptr;
    QStatusBar* StatusBar = nullptr;

    void WebBrowserStatusTextChange(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool FPlaced = false;
};

}  // namespace kdv
