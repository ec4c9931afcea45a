/*
 * Rotary reading-point dialog: the mechanical reading dialog with only its object name set.
 */
#include "ui/DlgReadingMeRota.h"

namespace kdv {

TDlgReadingMechRota::TDlgReadingMechRota(QWidget* parent)
    : TDlgReadingMech(parent)
{
    setObjectName(QStringLiteral("TDlgReadingMechRota"));
}

}  // namespace kdv
