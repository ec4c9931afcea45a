#pragma once
// Writing pictures to files: JPEG through libjpeg at a chosen quality (the saved
// diagram uses 100), PNG through Qt. A file is written to a temporary name and
// renamed when complete, so a failed write never leaves half a picture behind.
#include <QImage>
#include <QString>

namespace kdv {

/// Writes the picture as a JPEG file with quality 1..100 (clamped). Returns false
/// with the reason in `error` (when given) if the picture is empty or the file
/// cannot be written, for example when its folder does not exist.
bool WriteJpeg(const QImage& image, const QString& path, int quality, QString* error = nullptr);

/// Writes the picture as a PNG file; errors as for WriteJpeg.
bool WritePng(const QImage& image, const QString& path, QString* error = nullptr);

}  // namespace kdv
