#include "ui/FrmMain.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>

#include "app/AppInit.h"
#include "model/TypAbstractComp.h"
#include "ui/ProgramFont.h"

namespace kdv {

QString TMainView::NotBuiltText()
{
    return QStringLiteral("The main window (drive-train row, modes, results) is not built yet.");
}

TMainView::TMainView(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("TMainView"));
    setFont(ProgramFontPixels(16));
    setWindowTitle(QString::fromStdString(TTextField("idMain").GetCaption()));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("MnuExit"));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    auto* label = new QLabel(NotBuiltText(), this);
    label->setObjectName(QStringLiteral("LblNotBuilt"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    setCentralWidget(label);
    resize(1032, 737);
}

void TMainView::closeEvent(QCloseEvent* event)
{
    WriteConfiguration();
    SaveGridLayout();
    event->accept();
}

void TMainView::SaveGridLayout() {}

}  // namespace kdv
