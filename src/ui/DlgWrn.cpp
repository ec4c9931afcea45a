/*
 * Turns the message window into a Yes/No/Cancel warning: a No button that closes with kResultNo
 * joins the command panel, Cancel moves below it, and OK is relabelled as Yes.
 */
#include "ui/DlgWrn.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace kdv {

TDlgWarning::TDlgWarning(QWidget* parent)
    : TDlgMessage(parent)
{
    setObjectName(QStringLiteral("TDlgWarning"));
    CmdNo = new QPushButton(QStringLiteral("&Nein"), PnlComand);
    CmdNo->setObjectName(QStringLiteral("CmdNo"));
    CmdNo->setGeometry(20, 60, 85, 25);
    connect(CmdNo, &QPushButton::clicked, this, [this] { done(kResultNo); });
    CmdCancel->move(20, 90);
    CmdCancel->show();
    SetClientHeight(160);
}

void TDlgWarning::ShowCaptions()
{
    TDlgMessage::ShowCaptions();
    SetClientHeight(160);
    // The message box runs from y 40 to 5 pixels above the window's bottom edge.
    MemMessage->setGeometry(10, 40, 411, height() - 45);
    CmdOK->setText(MessageCaption("cmdYes"));
    CmdNo->setText(MessageCaption("cmdNo"));
    CmdCancel->show();
}

}  // namespace kdv
