/*
 * Linear reading-point dialog: the mechanical reading dialog with only its object name set.
 */
#include "ui/DlgReadingMeTrans.h"

namespace kdv {

TDlgReadingMechTrans::TDlgReadingMechTrans(QWidget* parent)
    : TDlgReadingMech(parent)
{
    setObjectName(QStringLiteral("TDlgReadingMechTrans"));
}

}  // namespace kdv
