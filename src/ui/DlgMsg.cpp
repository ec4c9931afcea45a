/*
 * Shows one message from the language table in a read-only memo, with OK as the only button. The
 * window owns its own TMessageComponent, and FComponent only points at it, so the message texts do
 * not depend on any document. Show stores the key and runs exec(). ShowCaptions, called through
 * the base class, then builds the text from the key and the stored detail.
 */
#include "ui/DlgMsg.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/AppUtils.h"
#include "model/TypMessage.h"

namespace kdv {

TDlgMessage::TDlgMessage(QWidget* parent)
    : TBasisDialog(parent)
{
    setObjectName(QStringLiteral("TDlgMessage"));
    // The unique_ptr owns the component; FComponent is a non-owning alias to the same object.
    FMessages = std::make_unique<TMessageComponent>();
    FComponent = FMessages.get();
    FBandWidth = 150;
    CmdCancel->hide();

    MemMessage = new QPlainTextEdit(this);
    MemMessage->setObjectName(QStringLiteral("MemMessage"));
    MemMessage->setReadOnly(true);
    MemMessage->setFrameShape(QFrame::NoFrame);
    MemMessage->setFocusPolicy(Qt::NoFocus);
    MemMessage->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemMessage->setGeometry(10, 40, 411, 151);
    QPalette white = MemMessage->palette();
    white.setColor(QPalette::Base, Qt::white);
    MemMessage->setPalette(white);
    SetClientHeight(140);
}

TDlgMessage::~TDlgMessage() = default;

int TDlgMessage::Show(const std::string& key)
{
    FKey = key;
    return exec();
}

int TDlgMessage::ShowWith(const std::string& key, const std::string& detail)
{
    FDetailText = detail;
    return Show(key);
}

QString TDlgMessage::MessageCaption(const std::string& key) const
{
    // Looks up the key as a field name of the message component.
    return QString::fromStdString(FMessages->GetFieldCaptionByName(key));
}

QString TDlgMessage::MessageText() const
{
    // Each "$" in the caption of FKey is replaced by FDetailText. For example, "File $ not found"
    // with the detail "a.xml" becomes "File a.xml not found".
    return QString::fromStdString(ReplaceAll(FMessages->GetFieldCaptionByName(FKey), "$", FDetailText));
}

void TDlgMessage::ShowCaptions()
{
    TBasisDialog::ShowCaptions();
    // The detail buttons lie below this short window; keep them out of the tab order too.
    CmdDetail->hide();
    CmdNormal->hide();
    SetClientHeight(140);
    LblTitel->setText(QString::fromStdString(FMessages->GetCaption()));
    setWindowTitle(LblTitel->text());
    MemMessage->setPlainText(MessageText());
    // The memo ends at the window's bottom edge, so a long text scrolls instead of being cut.
    MemMessage->setGeometry(10, 40, 411, height() - 45);
}

}  // namespace kdv
