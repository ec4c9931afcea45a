#pragma once
// Hand-built motors, gearheads and applications for the operating-range diagram
// tests, with round numbers so that every expected position can be worked out by
// hand, and a few readers of the recorded primitives.
#include "app/AppInit.h"
#include "graph/RecordingCanvas.h"
#include "graph/TypGraphBasis.h"
#include "model/AttributeSource.h"
#include "model/TypAbstractComp.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace kdv::test {

using Kind = RecordingCanvas::Kind;
using Primitive = RecordingCanvas::Primitive;

// A brushed motor: Mcont 10 mN·m, kM 10 mN·m/A, kn 100 rad/s/V, gradient
// 10000 rad/s/N·m, nmax 1000 rad/s, no-load current 50 mA.
inline MotorData DcMotor()
{
    MotorData m;
    m.ItemNr = "900001";
    m.Name = "Test DC";
    m.MotorKind = "DC";
    m.MZUL = 0.01;
    m.KM = m.kMT = 0.01;
    m.KN = m.knT = 100;
    m.DNDM = m.dndMT = 10000;
    m.I0 = 0.05;
    m.NMAX = 1000;
    m.NREF = 800;
    m.JR = 1e-6;
    m.RTH1 = 5;
    m.RTH2 = 15;
    m.R = 2;
    m.RotortempMax = 125;
    return m;
}

// A brushless motor: Mcont 20 mN·m at 25 °C, Mzero 4, Mmax 6 mN·m, nref 600 and
// nmax 1000 rad/s, highest rotor temperature 125 °C.
inline MotorData EcMotor()
{
    MotorData m = DcMotor();
    m.ItemNr = "900002";
    m.Name = "Test EC";
    m.MotorKind = "EC";
    m.MZUL = 0.02;
    m.Mzero = 0.004;
    m.Mmax = 0.006;
    m.NREF = 600;
    return m;
}

inline GearRecord Gear()
{
    GearRecord g;
    g.ItemNr = "800001";
    g.Name = "Test Planet";
    g.MaxContTorque = 0.1; // 0.1 / 10 / 0.8 = 12.5 mN·m at the motor
    g.MaxIntTorque = 0.24; // 30 mN·m at the motor
    g.RecInputSpeed = 700;
    g.Reduction = 10;
    g.MaxEfficiency = 0.8;
    g.MassInertia = 1e-7;
    return g;
}

// Supply 24 V, 10 A continuous and peak, 25 °C, no arrays.
inline TAppGraphInput Application(const MotorData& motor)
{
    TAppGraphInput in;
    in.Motor = motor;
    in.Ic = 10;
    in.Ipk = 10;
    in.U = 24;
    in.Umax = 12;
    in.Imax = 1;
    in.Tamb = 25;
    return in;
}

// Every switch on, the letters "a" to "g", no titles.
inline TAppDiagramOptions AllSwitches()
{
    TAppDiagramOptions o;
    o.Full = true;
    o.ScaleMot = true;
    o.OpPoints = o.Mcontmot = o.Icccont = o.Iccmax = o.Vccmax = true;
    o.Mcontgear = o.Mmaxgear = o.Nmaxgear = o.ViewDrive = true;
    o.LetterMcontmot = "a";
    o.LetterIcccont = "b";
    o.LetterIccmax = "c";
    o.LetterVccmax = "d";
    o.LetterMcontgear = "e";
    o.LetterMmaxgear = "f";
    o.LetterNmaxgear = "g";
    return o;
}

inline std::vector<Primitive> PolygonsIn(const RecordingCanvas& canvas, Rgb color)
{
    std::vector<Primitive> result;
    for (const auto& p : canvas.OfKind(Kind::Polygon))
        if (p.brush.color == color)
            result.push_back(p);
    return result;
}

inline int MaxX(const Primitive& p)
{
    int x = p.points.front().x;
    for (const auto& q : p.points)
        x = std::max(x, q.x);
    return x;
}

inline int MinY(const Primitive& p)
{
    int y = p.points.front().y;
    for (const auto& q : p.points)
        y = std::min(y, q.y);
    return y;
}

// The surface point of a world point (x to the right, y downwards).
inline Point SurfacePoint(TBasisAppGraph& graph, double M, double n)
{
    const Point p = graph.Graph().WorldToDevice(M, n);
    return { p.x, graph.Graph().Height() - p.y };
}

// A vertical line over the whole window height at this surface x.
inline bool HasVerticalLineAt(const RecordingCanvas& canvas, TBasisAppGraph& graph, int x)
{
    const int top = graph.Graph().Height() - graph.Graph().ViewTop();
    const int bottom = graph.Graph().Height() - graph.Graph().ViewBottom();
    return canvas.FindLine({ x, bottom }, { x, top }) != nullptr;
}

// An attribute source with the four axis titles and their units, as the bundled
// catalog has them: torque N·m then mN·m, speed rad/s then rpm, force N then mN.
class ScaleAttributeSource : public TAttributeSource {
public:
    struct Attribute {
        std::string key, caption, si, initial;
    };
    struct UnitRow {
        std::string key, si, caption;
        double factor;
    };

    bool LocateAttribute(const std::string& key) override
    {
        for (size_t i = 0; i < attributes_.size(); ++i)
            if (attributes_[i].key == key) {
                current_ = i;
                return true;
            }
        return false;
    }
    bool ReadAttribute(std::vector<std::string>& captions, int& tag, int& digits, std::string& initialUnit,
        std::string& siUnit) override
    {
        for (size_t i = 0; i < LanguageList.size(); ++i)
            captions.push_back(attributes_[current_].caption);
        tag = 0;
        digits = -1;
        initialUnit = attributes_[current_].initial;
        siUnit = attributes_[current_].si;
        return true;
    }
    bool NextAttribute(std::string&) override { return false; }
    bool ReadAttributeDefault(std::string& text) override
    {
        text.clear();
        return true;
    }
    bool FirstUnit(std::string& key) override
    {
        unit_ = 0;
        key = units_[0].key;
        return true;
    }
    bool NextUnit(std::string& key) override
    {
        if (++unit_ >= units_.size())
            return false;
        key = units_[unit_].key;
        return true;
    }
    bool ReadUnit(std::string& unitKey, std::string& siUnit, std::string& longCaption,
        std::string& shortCaption, double& factor) override
    {
        const UnitRow& u = units_[unit_];
        unitKey = u.key;
        siUnit = u.si;
        longCaption = u.caption;
        shortCaption = u.caption;
        factor = u.factor;
        return true;
    }

private:
    std::vector<Attribute> attributes_ = {
        { "idScaleM", "Torque", "Nm", "mNm" },
        { "idScaleN", "Speed", "rad/s", "rpm" },
        { "idScaleF", "Force", "N", "N" },
        { "idScaleV", "Velocity", "m/s", "m/s" },
    };
    std::vector<UnitRow> units_ = {
        { "rad/s", "rad/s", "rad/s", 1 },
        { "rpm", "rad/s", "rpm", 0.10471975511965977 },
        { "m/s", "m/s", "m/s", 1 },
        { "Nm", "Nm", "N·m", 1 },
        { "mNm", "Nm", "mN·m", 0.001 },
        { "N", "N", "N", 1 },
        { "mN", "N", "mN", 0.001 },
    };
    size_t current_ = 0;
    size_t unit_ = 0;
};

/// Installs the scale attributes and their units for the lifetime of the guard.
class ScopedScaleAttributes {
public:
    ScopedScaleAttributes()
        : previous_(AttributeSource())
    {
        BuildLanguageList();
        SetCurrentLanguage("ENG");
        SetAttributeSource(&source_);
        BuildUnitList();
    }
    ~ScopedScaleAttributes()
    {
        SetAttributeSource(previous_);
        BuildUnitList();
    }
    ScopedScaleAttributes(const ScopedScaleAttributes&) = delete;
    ScopedScaleAttributes& operator=(const ScopedScaleAttributes&) = delete;

private:
    ScaleAttributeSource source_;
    TAttributeSource* previous_;
};

} // namespace kdv::test
