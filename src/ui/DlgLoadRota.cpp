/*
 * Builds the rotary load dialog from the shared load dialog with the rotary identifiers and the
 * "JL" field.
 */
#include "ui/DlgLoadRota.h"

namespace kdv {

namespace {

const TLoadDialogIds kIds = {"idLoadRota", "idMotionListRota", "idShapeListLoadRota", "JL", true};

}  // namespace

TDlgLoadRotaInput::TDlgLoadRotaInput(QWidget* parent)
    : TDlgLoadInput(kIds, parent)
{
    setObjectName(QStringLiteral("TDlgLoadRotaInput"));
}

}  // namespace kdv
