/*
 * Builds a plain dialog named after the class it stands for. It holds a word-wrapped notice and a
 * Close button that rejects, in a vertical layout.
 */
#include "ui/DlgPlaceholder.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/ProgramFont.h"

namespace kdv {

QString TPlaceholderDialog::NotBuiltText(const QString& className, const QString& title)
{
    // %1 is the title and %2 the class name. For example, the title "Filter" and the class "TDlgX"
    // give "Filter (TDlgX) is not built yet."
    return QStringLiteral("%1 (%2) is not built yet.").arg(title, className);
}

TPlaceholderDialog::TPlaceholderDialog(const QString& className, const QString& title, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(className);
    setWindowTitle(title);
    setFont(ProgramFontPixels(16));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(NotBuiltText(className, title), this);
    label->setObjectName(QStringLiteral("LblNotBuilt"));
    label->setWordWrap(true);
    layout->addWidget(label);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close emits rejected, so the dialog always ends with QDialog::Rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(420, 120);
}

}  // namespace kdv
