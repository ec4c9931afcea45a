// help-render: renders help pages with the same widget the program uses (QTextBrowser) into
// PNG files, and draws the motion-profile pictures of the load dialogs' help pages.
//
//   help-render pages <help dir> <out dir> <page.xml>...   full-length picture of each page
//   help-render profiles <out dir>                          the seven profile pictures
//   help-render svg <size> <out.png> <in.svg>               artwork as a bitmap the viewer can
//                                                           draw without its SVG plugin
//
// Resources a page asks for but that cannot be loaded are printed, so a broken picture or
// stylesheet reference shows up at once.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QTextBrowser>
#include <QTextStream>
#include <cstdio>

namespace {

class CheckingBrowser : public QTextBrowser {
public:
    QVariant loadResource(int type, const QUrl& name) override
    {
        QVariant v = QTextBrowser::loadResource(type, name);
        if (!v.isValid() || (v.typeId() == QMetaType::QByteArray && v.toByteArray().isEmpty()))
            std::fprintf(stderr, "missing resource (%d): %s\n", type, qPrintable(name.toString()));
        return v;
    }
};

int RenderPages(const QString& helpDir, const QString& outDir, const QStringList& pages)
{
    QDir().mkpath(outDir);
    int failures = 0;
    for (const QString& page : pages) {
        CheckingBrowser browser;
        browser.setSearchPaths({helpDir});
        browser.resize(870, 640);
        browser.setSource(QUrl::fromLocalFile(QDir(helpDir).absoluteFilePath(page)));
        browser.document()->setTextWidth(browser.viewport()->width());
        const int height = qMin(6000, int(browser.document()->size().height()) + 8);
        browser.resize(870, height + (browser.height() - browser.viewport()->height()));
        browser.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        const QString out = QDir(outDir).absoluteFilePath(QFileInfo(page).completeBaseName() + ".png");
        if (!browser.grab().save(out)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
            ++failures;
        }
        if (browser.toPlainText().trimmed().isEmpty()) {
            std::fprintf(stderr, "empty page: %s\n", qPrintable(page));
            ++failures;
        }
        std::printf("%s -> %s (%d px)\n", qPrintable(page), qPrintable(out), height);
    }
    return failures == 0 ? 0 : 1;
}

// Speed over time of one profile kind, normalised to 0..1 in both directions.
struct Profile {
    const char* file;
    QList<QPointF> points;
    QStringList marks; // phase names written under the time axis, one per phase
    QList<double> cuts; // times where a phase ends (dashed lines)
};

void DrawProfile(const Profile& p, const QString& outDir)
{
    const int w = 120, h = 62;
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    const QRectF plot(8, 8, w - 18, h - 24);
    auto map = [&](QPointF q) {
        return QPointF(plot.left() + q.x() * plot.width(), plot.bottom() - q.y() * plot.height());
    };
    // Axes with arrow heads: speed upwards, time to the right (no letters: the phase names
    // under the time axis are the only texts, so the picture suits every language).
    g.setPen(QPen(QColor(90, 90, 90), 1));
    g.drawLine(QPointF(plot.left(), plot.bottom()), QPointF(plot.right() + 6, plot.bottom()));
    g.drawLine(QPointF(plot.left(), plot.bottom()), QPointF(plot.left(), plot.top() - 4));
    g.drawLine(QPointF(plot.right() + 6, plot.bottom()), QPointF(plot.right() + 2, plot.bottom() - 3));
    g.drawLine(QPointF(plot.right() + 6, plot.bottom()), QPointF(plot.right() + 2, plot.bottom() + 3));
    g.drawLine(QPointF(plot.left(), plot.top() - 4), QPointF(plot.left() - 3, plot.top()));
    g.drawLine(QPointF(plot.left(), plot.top() - 4), QPointF(plot.left() + 3, plot.top()));
    QFont f("DejaVu Sans");
    f.setPixelSize(10);
    g.setFont(f);
    g.setPen(QPen(QColor(150, 150, 150), 1, Qt::DashLine));
    double prev = 0;
    for (int i = 0; i < p.cuts.size(); ++i) {
        const double c = p.cuts[i];
        if (c < 1.0)
            g.drawLine(map({c, 0}), map({c, 1.0}));
        if (i < p.marks.size()) {
            g.setPen(QColor(60, 60, 60));
            const QPointF a = map({prev, 0}), b = map({c, 0});
            g.drawText(QRectF(a.x(), plot.bottom() + 3, b.x() - a.x(), 14), Qt::AlignCenter, p.marks[i]);
            g.setPen(QPen(QColor(150, 150, 150), 1, Qt::DashLine));
        }
        prev = c;
    }
    QPainterPath path;
    path.moveTo(map(p.points.front()));
    for (int i = 1; i < p.points.size(); ++i)
        path.lineTo(map(p.points[i]));
    g.setPen(QPen(QColor(204, 0, 0), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.drawPath(path);
    g.end();
    img.save(QDir(outDir).absoluteFilePath(p.file));
}

int DrawProfiles(const QString& outDir)
{
    QDir().mkpath(outDir);
    const QList<Profile> profiles = {
        {"profile-const.png", {{0, 0.6}, {1, 0.6}}, {"t"}, {1.0}},
        {"profile-accel.png", {{0, 0.2}, {1, 0.9}}, {"t"}, {1.0}},
        {"profile-decel.png", {{0, 0.9}, {1, 0.2}}, {"t"}, {1.0}},
        {"profile-trap.png", {{0, 0}, {0.25, 0.85}, {0.8, 0.85}, {1, 0}}, {"ta", "tb", "tc"}, {0.25, 0.8, 1.0}},
        {"profile-trap3.png", {{0, 0}, {1.0 / 3, 0.85}, {2.0 / 3, 0.85}, {1, 0}}, {"t/3", "t/3", "t/3"}, {1.0 / 3, 2.0 / 3, 1.0}},
        {"profile-tri.png", {{0, 0}, {0.5, 0.9}, {1, 0}}, {"t/2", "t/2"}, {0.5, 1.0}},
        {"profile-onoff.png", {{0, 0.75}, {0.55, 0.75}, {0.55, 0.15}, {1, 0.15}}, {"ton", "toff"}, {0.55, 1.0}},
    };
    for (const Profile& p : profiles)
        DrawProfile(p, outDir);
    std::printf("%d profile pictures written to %s\n", int(profiles.size()), qPrintable(outDir));
    return 0;
}

int RenderSvg(int size, const QString& out, const QString& in)
{
    QSvgRenderer svg(in);
    if (!svg.isValid()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(in));
        return 1;
    }
    QSize target = svg.defaultSize();
    target.scale(size, size, Qt::KeepAspectRatio);
    QImage img(target, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    svg.render(&g);
    g.end();
    return img.save(out) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 4 && args[1] == "pages")
        return RenderPages(args[2], args[3], args.mid(4));
    if (args.size() == 3 && args[1] == "profiles")
        return DrawProfiles(args[2]);
    if (args.size() == 5 && args[1] == "svg")
        return RenderSvg(args[2].toInt(), args[3], args[4]);
    std::fprintf(stderr, "usage: help-render pages <help dir> <out dir> <page>... | profiles <out dir> | svg <size> <out.png> <in.svg>\n");
    return 2;
}
