/*
 * Configures the shared load dialog with the linear load's component, motion list and shape list
 * ids.
 */
#include "ui/DlgLoadTrans.h"

namespace kdv {

namespace {

const TLoadDialogIds kIds = {"idLoadTrans", "idMotionListTrans", "idShapeListLoadTrans", "mL", false};

}  // namespace

TDlgLoadTransInput::TDlgLoadTransInput(QWidget* parent)
    : TDlgLoadInput(kIds, parent)
{
    setObjectName(QStringLiteral("TDlgLoadTransInput"));
}

}  // namespace kdv
