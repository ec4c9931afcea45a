/*
 * Reuses the message window with Cancel shown again, and reads Accepted (Yes) as true.
 */
#include "boot/DlgQstUpdate.h"

#include <QPushButton>

namespace kdv {

TDlgQuestionUpdate::TDlgQuestionUpdate(const TUpdateDataSource& texts, QWidget* parent)
    : TDlgMessageUpdate(texts, parent)
{
    CmdCancel->show();
}

bool TDlgQuestionUpdate::Ask(const std::string& key)
{
    return ShowMessage(key) == QDialog::Accepted;
}

void TDlgQuestionUpdate::showEvent(QShowEvent* event)
{
    TDlgMessageUpdate::showEvent(event);
    // These override the OK and Cancel captions set by the base showEvent, so they must come after
    // it.
    CmdOK->setText(Text("cmdYes"));
    CmdCancel->setText(Text("cmdNo"));
}

}  // namespace kdv
