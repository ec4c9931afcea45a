/*
 * Draws the diagram as the base dialog does, then draws it a second time with the view-drive field
 * set false.
 */
#include "ui/DlgReadingMeDiaNoGear.h"

namespace kdv {

TDlgReadingMechDiaNoDrive::TDlgReadingMechDiaNoDrive(QWidget* parent)
    : TDlgReadingMechDia(parent)
{
    setObjectName(QStringLiteral("TDlgReadingMechDiaNoDrive"));
}

void TDlgReadingMechDiaNoDrive::ShowDiagram()
{
    TDlgReadingMechDia::ShowDiagram();
    // If the second drawing fails, the first one stays in the picture.
    try {
        SetViewDrive(false);
        DrawDiagram();
    } catch (const std::exception& e) {  // the picture keeps its previous content
        LogDiagramFailure(e);
    }
}

}  // namespace kdv
