#include "ui/DlgStartProg.h"

#include <QLabel>

#include "app/AppInit.h"
#include "model/TypAbstractComp.h"

namespace kdv {

namespace {

// The lists are built before the base class puts up its label, so the captions
// below already come from the language table. The languages come first: a unit
// reads its caption in each of them.
int BuildGlobalLists()
{
    BuildLanguageList();
    BuildUnitList();
    AttachLanguageFields();
    BuildDensityList();
    return TDlgStartProgress::kSteps;
}

QString CaptionOf(const char* key)
{
    return QString::fromStdString(TTextField(key).GetCaption());
}

}  // namespace

TDlgStartProgress::TDlgStartProgress()
    : TStartProgressWindow(QString(), QString(), BuildGlobalLists())
{
    setObjectName(QStringLiteral("TDlgStartProgress"));
    LblTitel->setText(CaptionOf("idBusyStart"));
    setWindowTitle(CaptionOf("idMain"));
}

}  // namespace kdv
