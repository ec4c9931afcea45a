// Pictures of the operating-range diagram of a brushed and of a brushless candidate
// from the bundled catalog, each with a gearhead and a three-phase application,
// drawn through QtCanvas and kept in the build folder as diagram_dc.png and
// diagram_ec.png for a look.
#include "app/AppInit.h"
#include "catalog/AppXMLDataSource.h"
#include "graph/AppGraphSupport.h"
#include "graph/TypGraphBasis.h"
#include "model/AttributeSource.h"
#include "model/TypAbstractComp.h"
#include "qt/JpegWriter.h"
#include "qt/QtCanvas.h"
#include "support/RecordingServices.h"
#include "support/TempDir.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace kdv {
namespace {

namespace fs = std::filesystem;

QRgb ToQRgb(Rgb c)
{
    return qRgb(c.r, c.g, c.b);
}

// The bundled catalog, copied so that its result tables are written elsewhere.
class DiagramPictureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(dir.Path() / "db");
        fs::create_directories(dir.Path() / "user");
        for (const auto& entry : fs::directory_iterator(fs::path(KDV_SOURCE_DIR) / "data" / "db"))
            fs::copy_file(entry.path(), dir.Path() / "db" / entry.path().filename());
        BuildLanguageList();
        SetCurrentLanguage("ENG");
        source = std::make_unique<TAppXMLDataSource>(dir.Dir() + "db/", dir.Dir() + "user/");
        ASSERT_TRUE(source->IsConnected()) << source->LastStep();
        SetAttributeSource(source.get());
        BuildUnitList();
    }
    void TearDown() override
    {
        SetAttributeSource(nullptr);
        BuildUnitList();
    }

    // The first motor of the kind that the combination table pairs with a gearhead.
    bool FindCandidate(const std::string& kind, MotorData& motor, GearRecord& gear)
    {
        std::string gearNr, motorNr;
        for (bool more = source->FirstCombi(gearNr, motorNr); more;
             more = source->NextCombi(gearNr, motorNr)) {
            std::string old, name;
            MotorData m;
            if (!source->FindMotor(motorNr, old, name) || !source->GetMotorData(25, 24, m)
                || m.MotorKind != kind)
                continue;
            std::string gearName;
            if (!source->FindGearName(gearNr, gearName) || !source->ReadGear(gear))
                continue;
            motor = m;
            return true;
        }
        return false;
    }

    // An application the candidate carries: a start, a run and a stop at half the
    // highest speed the motor and the gearhead allow, with the continuous load at half its Mcont and the
    // start at one and a half times it. The motor is read again at the voltage it needs.
    TAppGraphInput Application(const std::string& kind)
    {
        MotorData m;
        GearRecord g;
        EXPECT_TRUE(FindCandidate(kind, m, g)) << kind;
        const double i = g.Reduction, eta = g.MaxEfficiency;
        const double wL = 0.5 * std::min(m.NMAX, g.RecInputSpeed) / i;
        const double Mload = 0.5 * m.MZUL * i * eta;
        const double Dt = 0.05;
        const double Jmotor = std::max(0.0, 1.0 * m.MZUL * Dt / (i * wL) - g.MassInertia - m.JR);

        TAppGraphInput in;
        in.Gear = g;
        in.Tamb = 40;
        in.Dt = { Dt, 0.5, Dt };
        in.Dw = { wL, 0, -wL };
        in.wLmax = { wL, wL, wL };
        in.JL = { Jmotor * i * i * eta, Jmotor * i * i * eta, Jmotor * i * i * eta };
        in.MLconst = { Mload, Mload, Mload };
        double required = 0;
        for (size_t k = 0; k < 3; ++k) {
            const double Mk = (Jmotor + g.MassInertia + m.JR) * i * in.Dw[k] / in.Dt[k] + Mload / i / eta;
            in.MLmax.push_back(Mk * i * eta);
            required = std::max(required, ((std::fabs(Mk) + m.KM * m.I0) * m.dndMT + i * wL) / m.knT);
        }
        in.LoadPeakSpeed = in.wLmax;
        in.LoadPeakLoad = in.MLmax;
        in.Umax = std::round(required * 10) / 10;
        in.U = std::max(in.Umax * 1.3, m.UN);
        std::string old, name;
        EXPECT_TRUE(source->FindMotor(m.ItemNr, old, name));
        EXPECT_TRUE(source->GetMotorData(in.Tamb, in.Umax, in.Motor));
        in.Ic = 1.5 * in.Motor.MZUL / in.Motor.kMT;
        in.Ipk = 2.5 * in.Ic;
        in.Imax = in.MLmax[0] / i / eta / in.Motor.kMT + in.Motor.I0;
        return in;
    }

    QImage Draw(const TAppGraphInput& in, bool scaleMot)
    {
        TTextField torque("idScaleM"), speed("idScaleN"), force("idScaleF"), velocity("idScaleV");
        TAppDiagramOptions o = test::AllSwitches();
        o.ScaleMot = scaleMot;
        o.ScaleM = &torque;
        o.ScaleN = &speed;
        o.ScaleF = &force;
        o.ScaleV = &velocity;
        QImage image(750, 420, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        QtCanvas canvas(painter);
        DrawApplicationDiagram(canvas, in, o);
        painter.end();
        return image;
    }

    static std::map<QRgb, int> Histogram(const QImage& image)
    {
        std::map<QRgb, int> counts;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ++counts[image.pixel(x, y) & 0xFFFFFFu];
        return counts;
    }

    test::TempDir dir;
    test::ScopedRecordingServices services;
    std::unique_ptr<TAppXMLDataSource> source;
};

TEST_F(DiagramPictureTest, BrushedAndBrushlessCandidatesFromTheCatalog)
{
    struct Case {
        const char* kind;
        const char* file;
        bool scaleMot;
    };
    for (const Case c : { Case { "DC", "diagram_dc.png", true }, Case { "EC", "diagram_ec.png", false } }) {
        SCOPED_TRACE(c.kind);
        const TAppGraphInput in = Application(c.kind);
        ASSERT_EQ(in.Motor.MotorKind, c.kind);
        const QImage image = Draw(in, c.scaleMot);
        QString error;
        ASSERT_TRUE(WritePng(image, QStringLiteral(KDV_TEST_OUTPUT_DIR "/") + c.file, &error))
            << error.toStdString();

        const auto counts = Histogram(image);
        auto count = [&](Rgb color) {
            const auto it = counts.find(ToQRgb(color) & 0xFFFFFFu);
            return it == counts.end() ? 0 : it->second;
        };
        EXPECT_EQ(image.pixel(0, 0), ToQRgb(kDiagramBackground)) << "the whole picture starts grey";
        EXPECT_EQ(image.pixel(749, 419), ToQRgb(kDiagramBackground));
        // All four areas show, each with room to be seen.
        for (Rgb color : { kMotorShortTermColor, kMotorContinuousColor, kReachableShortTermColor,
                 kReachableContinuousColor })
            EXPECT_GT(count(color), 500) << int(color.r) << "," << int(color.g) << "," << int(color.b);
        EXPECT_GT(count(colors::Black), 200) << "lines, dots and texts";
        EXPECT_TRUE(services->plainMessages.empty());
    }
}

} // namespace
} // namespace kdv
