/*
 * Help pages are shown in two places: TXmlBrowser, a QTextBrowser that follows only local or
 * relative links and treats ".xml" files as HTML, and TFrmXMLHelp, a main window that holds one
 * such browser above a status bar. HelpPagePath turns a page name into a file path. The browser
 * keeps the file it last tried to open, and the window uses it to reload that page when it is
 * shown again. The text of a link under the mouse travels through the browser's statusTextChanged
 * signal into the status bar.
 */
#include "ui/FrmHelpXML.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>

#include "app/AppInit.h"

namespace kdv {

std::string HelpPagePath(const std::string& pageName)
{
    // The page name is appended directly, so HelpDir must end with its separator: "TMainView1_DT"
    // becomes HelpDir followed by "TMainView1_DT.xml".
    return HelpDir + pageName + ".xml";
}

TXmlBrowser::TXmlBrowser(QWidget* parent)
    : QTextBrowser(parent)
{
    // Links are followed inside the view through doSetSource; none is handed to the system's
    // browser.
    setOpenLinks(true);
    setOpenExternalLinks(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    // Leaving a link sends an empty URL, which clears the status bar.
    connect(this, &QTextBrowser::highlighted, this,
            [this](const QUrl& link) { emit statusTextChanged(link.isEmpty() ? QString() : link.toString()); });
}

void TXmlBrowser::Navigate(const std::string& path)
{
    // The resource type is given explicitly, because doSetSource would otherwise treat an ".xml"
    // file as plain text.
    setSource(QUrl::fromLocalFile(QString::fromStdString(path)), QTextDocument::HtmlResource);
}

void TXmlBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type)
{
    // Only local pages: a link out of the help folder leaves the view as it is.
    if (!name.isLocalFile() && !name.isRelative())
        return;
    // The pages are XHTML in ".xml" files, which the view would take for plain text.
    if (name.path().endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive))
        type = QTextDocument::HtmlResource;
    // The path is recorded before the existence check, so CurrentPage names the last page asked
    // for even when that file is missing.
    FCurrent = name.toLocalFile();
    if (!QFileInfo::exists(FCurrent)) {
        // A missing file leaves an empty view instead of the previous page.
        clear();
        return;
    }
    QTextBrowser::doSetSource(name, type);
    // A link highlighted on the previous page no longer applies once the new page is loaded.
    emit statusTextChanged(QString());
}

void TXmlBrowser::contextMenuEvent(QContextMenuEvent* event)
{
    // Accepting the event stops it from travelling up to the parent; the context menu policy is
    // already switched off.
    event->accept();  // the browser's own menu is never shown
}

TFrmXMLHelp::TFrmXMLHelp(QWidget* parent)
    : QMainWindow(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TFrmXMLHelp"));
    WebBrowser = new TXmlBrowser(this);
    WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
    setCentralWidget(WebBrowser);
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    setStatusBar(StatusBar);
    // The browser's link texts reach the status bar through this connection.
    connect(WebBrowser, &TXmlBrowser::statusTextChanged, this, &TFrmXMLHelp::WebBrowserStatusTextChange);
    resize(kWidth, kHeight);
}

void TFrmXMLHelp::WebBrowserStatusTextChange(const QString& text)
{
    StatusBar->showMessage(text);
}

void TFrmXMLHelp::ShowPage(const std::string& pageName, const QString& caption)
{
    WebBrowser->Navigate(HelpPagePath(pageName));
    if (!caption.isEmpty())
        setWindowTitle(caption);
    show();
    raise();
    activateWindow();
}

void TFrmXMLHelp::showEvent(QShowEvent* event)
{
    if (!FPlaced) {
        FPlaced = true;
        // primaryScreen can be null when no screen is available; in that case the window keeps its
        // default position.
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            // The centre uses the size set by resize in the constructor.
            move(area.center() - QPoint(width() / 2, height() / 2));
        }
    } else if (!WebBrowser->CurrentPage().isEmpty()) {
        // Reloading reads the file again, so a later showing displays the page as it now stands on
        // disk.
        WebBrowser->reload();  // showing the view again reloads its page
    }
    QMainWindow::showEvent(event);
}

}  // namespace kdv
