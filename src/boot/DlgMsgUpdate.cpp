/*
 * Shows a text from the language table modally, with OK only. The title is read from TitleKey on
 * every show, so a subclass changes the title just by overriding that key.
 */
#include "boot/DlgMsgUpdate.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/AppUtils.h"
#include "boot/UpdateDataSource.h"

namespace kdv {

TDlgMessageUpdate::TDlgMessageUpdate(const TUpdateDataSource& texts, QWidget* parent)
    : TBasisUpdateDialog(texts, parent)
{
    SetClientHeight(140);
    // The narrower grey band leaves room for the memo, which is 600 - 150 - 16 = 434 pixels wide.
    greyWidth_ = 150;
    CmdCancel->hide();
    MemMessage = new QPlainTextEdit(this);
    MemMessage->setObjectName(QStringLiteral("MemMessage"));
    MemMessage->setReadOnly(true);
    MemMessage->setFrameShape(QFrame::NoFrame);
    MemMessage->setGeometry(8, 38, kClientWidth - greyWidth_ - 16, 140 - 46);  // stays left of the grey band
}

void TDlgMessageUpdate::Prepare(const std::string& key, const std::string& argument)
{
    MemMessage->setPlainText(QString::fromStdString(ReplaceAll(texts_.Text(key), "$", argument)));
}

int TDlgMessageUpdate::ShowMessage(const std::string& key, const std::string& argument)
{
    Prepare(key, argument);
    // exec blocks until OK, Escape or closing the window, and its result becomes the caller's
    // answer.
    return exec();
}

void TDlgMessageUpdate::showEvent(QShowEvent* event)
{
    TBasisUpdateDialog::showEvent(event);
    LblTitel->setText(Text(TitleKey()));
}

}  // namespace kdv
