/*
 * Builds the error window from the message window: the caption of "idError" titles both the label
 * and the window, and the cancel button is hidden.
 */
#include "ui/DlgErr.h"

#include <QLabel>
#include <QPushButton>

namespace kdv {

TDlgError::TDlgError(QWidget* parent)
    : TDlgMessage(parent)
{
    setObjectName(QStringLiteral("TDlgError"));
}

void TDlgError::ShowCaptions()
{
    TDlgMessage::ShowCaptions();
    LblTitel->setText(MessageCaption("idError"));
    setWindowTitle(LblTitel->text());
    CmdCancel->hide();
}

}  // namespace kdv
