#include "ui/ProgramFont.h"

#include <QStringList>

namespace kdv {

namespace {

QFont ArialLike()
{
    QFont font(QStringLiteral("Arial"));
    // The fallbacks are tried in order when Arial itself is missing.
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace

QFont ProgramFontPixels(int pixels)
{
    QFont font = ArialLike();
    font.setPixelSize(pixels);
    return font;
}

QFont ProgramFontPoints(int points)
{
    QFont font = ArialLike();
    font.setPointSize(points);
    return font;
}

}  // namespace kdv
