/*
 * Writes a QImage as JPEG by driving libjpeg directly, or as PNG through Qt's image writer, in
 * both cases into a QSaveFile so the target file is replaced only after a complete write and
 * commit. WriteJpeg checks the picture's size, converts it to packed 24-bit RGB and works out its
 * dpi. Compress then encodes it into a malloc'd memory buffer, which SaveBytes writes out. Fatal
 * libjpeg errors come back as a message through setjmp/longjmp. That message and any file error
 * reach the caller through the optional QString out-parameter, and every failure returns false.
 */
#include "qt/JpegWriter.h"

#include <QImageWriter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace kdv {

namespace {

// libjpeg reports a fatal error by calling error_exit, whose default ends the
// program. Ours jumps back to the compressing function instead, which then cleans
// up and reports the message. Only plain C data lives in that function, so the
// jump skips no destructor.
struct JpegError {
    // manager must be the first member, so that the jpeg_error_mgr pointer libjpeg holds can be
    // cast back to the whole JpegError in ExitWithError.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// format_message writes the text of the pending error into message, and the longjmp makes the
// setjmp in Compress return 1.
void ExitWithError(j_common_ptr info)
{
    auto* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->jump, 1);
}

// Warnings and trace output are dropped, so only fatal errors reach the caller.
void IgnoreMessage(j_common_ptr) {}

// A view of 3-byte RGB rows that it does not own; stride is the byte distance between rows, which
// may exceed width*3 because of padding.
struct RgbPicture {
    const unsigned char* pixels;
    int width;
    int height;
    qsizetype stride;
    int dotsPerInch;
};

// Compresses into a buffer that libjpeg allocates with malloc (the caller frees it).
bool Compress(const RgbPicture& picture, int quality, unsigned char** buffer, unsigned long* size,
              char* message)
{
    jpeg_compress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = ExitWithError;
    error.manager.output_message = IgnoreMessage;
    error.message[0] = '\0';
    // setjmp returns 0 on the first pass; after a fatal libjpeg error control comes back here with
    // 1, and the object is destroyed and the message copied out, while any buffer allocated so far
    // is left for the caller to free.
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        std::strncpy(message, error.message, JMSG_LENGTH_MAX);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = static_cast<JDIMENSION>(picture.width);
    info.image_height = static_cast<JDIMENSION>(picture.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // jpeg_set_defaults reads in_color_space and input_components, so both must be set before this
    // call.
    jpeg_set_defaults(&info);
    // TRUE limits the quantization tables to baseline values.
    jpeg_set_quality(&info, quality, TRUE);
    // Full colour resolution: the diagrams' thin coloured lines would bleed with
    // the usual halved chroma.
    for (int c = 0; c < info.num_components; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    info.density_unit = 1;  // dots per inch
    info.X_density = static_cast<UINT16>(picture.dotsPerInch);
    info.Y_density = static_cast<UINT16>(picture.dotsPerInch);
    jpeg_start_compress(&info, TRUE);
    // next_scanline advances once per written row, and each row starts at pixels + line * stride.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(picture.pixels + info.next_scanline * picture.stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

bool Fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

bool SaveBytes(const QString& path, const char* data, qint64 size, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Fail(error, QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    if (file.write(data, size) != size || !file.commit())
        return Fail(error, QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    return true;
}

}  // namespace

bool WriteJpeg(const QImage& image, const QString& path, int quality, QString* error)
{
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return Fail(error, QStringLiteral("Cannot write %1: the picture is empty").arg(path));
    if (image.width() > JPEG_MAX_DIMENSION || image.height() > JPEG_MAX_DIMENSION)
        return Fail(error, QStringLiteral("Cannot write %1: the picture is too large for JPEG").arg(path));
    // RGB888 matches the 3-component JCS_RGB layout set up in Compress.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    // dots per meter to dots per inch: 3780 * 0.0254 = 96.01, which rounds to 96; the clamp keeps
    // the value above zero and within the 16-bit density fields.
    const int dpi = std::clamp(static_cast<int>(std::lround(rgb.dotsPerMeterX() * 0.0254)), 1, 65535);
    const RgbPicture picture{rgb.constBits(), rgb.width(), rgb.height(), rgb.bytesPerLine(), dpi};

    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    char message[JMSG_LENGTH_MAX] = {};
    const bool compressed = Compress(picture, std::clamp(quality, 1, 100), &buffer, &size, message);
    bool ok = false;
    if (!compressed)
        Fail(error, QStringLiteral("Cannot write %1: %2").arg(path, QString::fromLocal8Bit(message)));
    else
        ok = SaveBytes(path, reinterpret_cast<const char*>(buffer), static_cast<qint64>(size), error);
    // Runs on both paths; free(nullptr) does nothing when libjpeg allocated no buffer.
    std::free(buffer);
    return ok;
}

bool WritePng(const QImage& image, const QString& path, QString* error)
{
    if (image.isNull())
        return Fail(error, QStringLiteral("Cannot write %1: the picture is empty").arg(path));
    // If anything fails before commit, QSaveFile discards its temporary file and leaves an
    // existing file at path unchanged.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Fail(error, QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    QImageWriter writer(&file, "png");
    if (!writer.write(image))
        return Fail(error, QStringLiteral("Cannot write %1: %2").arg(path, writer.errorString()));
    if (!file.commit())
        return Fail(error, QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    return true;
}

}  // namespace kdv
