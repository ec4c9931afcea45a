/*
 * These tests cover WriteJpeg and WritePng by writing pictures into a temporary folder and reading
 * them back with Qt. A JPEG at quality 100 keeps its size and roughly its colours. A noisy picture
 * gives a smaller file at quality 20. Both writers must return false with a non-empty message for
 * a missing folder, a folder path or a null image, and PNG must round-trip every pixel exactly.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <cstdlib>

#include "qt/JpegWriter.h"
#include "support/TempDir.h"

namespace kdv {
namespace {

// A picture with a red left half and a white right half.
QImage TwoColourPicture(int width, int height)
{
    // Integer halving decides the split: at width 123, columns 0..60 are red and 61..122 are
    // white.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width / 2; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

// Compares each of red, green and blue within the tolerance and ignores alpha, because JPEG is
// lossy and exact equality cannot be expected.
bool Near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

TEST(JpegWriter, QualityHundredReadsBackWithSizeAndColours)
{
    test::TempDir dir;
    const QString path = QString::fromStdString(dir.File("diagram.jpg"));
    QString error;
    ASSERT_TRUE(WriteJpeg(TwoColourPicture(123, 45), path, 100, &error)) << error.toStdString();

    QImageReader reader(path);
    EXPECT_EQ(reader.format(), "jpeg");
    const QImage back = reader.read();
    ASSERT_FALSE(back.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(back.size(), QSize(123, 45));
    // The sample points lie well away from the red/white border at column 61, where JPEG
    // compression smears colours.
    EXPECT_TRUE(Near(back.pixel(10, 20), qRgb(255, 0, 0), 4));
    EXPECT_TRUE(Near(back.pixel(110, 20), qRgb(255, 255, 255), 4));
}

TEST(JpegWriter, LowerQualityGivesASmallerFile)
{
    test::TempDir dir;
    QImage noisy(200, 100, QImage::Format_RGB32);
    // A fixed seed and a multiply-add step make the noise, and so both file sizes, the same on
    // every run. Noise gives the encoder detail to discard at low quality.
    unsigned seed = 7;
    for (int y = 0; y < noisy.height(); ++y)
        for (int x = 0; x < noisy.width(); ++x) {
            seed = seed * 1103515245u + 12345u;
            noisy.setPixel(x, y, qRgb((seed >> 8) & 255, (seed >> 16) & 255, (x * y) & 255));
        }
    const QString best = QString::fromStdString(dir.File("best.jpg"));
    const QString rough = QString::fromStdString(dir.File("rough.jpg"));
    ASSERT_TRUE(WriteJpeg(noisy, best, 100));
    ASSERT_TRUE(WriteJpeg(noisy, rough, 20));
    EXPECT_GT(QFile(best).size(), QFile(rough).size());
}

TEST(JpegWriter, MissingFolderOrEmptyPictureFailsWithAReason)
{
    test::TempDir dir;
    const QImage picture = TwoColourPicture(20, 10);
    struct Case {
        const char* what;
        QImage image;
        std::string path;
    };
    const Case cases[] = {
        {"folder does not exist", picture, dir.File("missing/diagram.jpg")},
        {"path is a folder", picture, dir.Dir()},
        {"empty picture", QImage(), dir.File("empty.jpg")},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(WriteJpeg(c.image, QString::fromStdString(c.path), 100, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
        // Cleared so the PNG writer's message is checked on its own.
        error.clear();
        EXPECT_FALSE(WritePng(c.image, QString::fromStdString(c.path), &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
    }
    // Neither writer may create the missing parent folder.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.File("missing"))));
}

TEST(JpegWriter, PngKeepsEveryPixel)
{
    test::TempDir dir;
    const QString path = QString::fromStdString(dir.File("diagram.png"));
    const QImage picture = TwoColourPicture(31, 17);
    ASSERT_TRUE(WritePng(picture, path));
    const QImage back(path);
    ASSERT_EQ(back.size(), picture.size());
    // Converting to the original's format lets the lossless round trip be compared pixel for
    // pixel.
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), picture);
}

}  // namespace
}  // namespace kdv
