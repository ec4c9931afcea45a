/*
 * A start progress window with fixed texts; a step count of zero or below falls back to kSteps.
 */
#include "ui/DlgDBStart.h"

namespace kdv {

TDlgDBStartProgress::TDlgDBStartProgress(int steps)
    : TStartProgressWindow(QStringLiteral("vanto selection program"), QStringLiteral("Database..."),
                           steps > 0 ? steps : kSteps)
{
    setObjectName(QStringLiteral("TDlgDBStartProgress"));
}

}  // namespace kdv
