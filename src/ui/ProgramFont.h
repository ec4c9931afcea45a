#pragma once
// The program's one typeface. The windows are laid out for Arial's metrics; where
// Arial is not installed, a metric-compatible face (Liberation Sans, Arimo) keeps
// every caption the width the layouts were made for.
#include <QFont>

namespace kdv {

/// Arial (or a face with its metrics) at a size in pixels.
QFont ProgramFontPixels(int pixels);
/// Arial (or a face with its metrics) at a size in points.
QFont ProgramFontPoints(int points);

}  // namespace kdv
