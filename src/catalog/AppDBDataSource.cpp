/*
 * Reads the drive catalog tables and writes the result tables the selection engine fills, turning
 * table errors into false or empty answers so one bad row skips one item instead of stopping a
 * run. Most readers follow a First, Next, Read cycle on a table's current row: First opens the
 * table and moves to the first row, Next advances and reports the end, and Read copies the row
 * into a record, converting catalog units to SI on the way. Result rows are written with Append,
 * Set and Post; on failure the row is cancelled and the error rethrown, so Guard reports false.
 * System result rows can instead be gathered in a batch between BeginSystemResultBatch and
 * EndSystemResultBatch. The per-run caches of gearhead and motor parts and availability texts are
 * dropped by ClearSystemResult. The catalog snapshot and the per-condition motor memos are tied to
 * the tables' change counts.
 */
#include "catalog/AppDBDataSource.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "app/AppInit.h"
#include "app/AppUtils.h"
#include "platform/NumberText.h"

namespace kdv {

TAppDBDataSource::TAppDBDataSource() = default;

TAppDBDataSource::~TAppDBDataSource()
{
    // Every table that exists is closed when the data source goes away.
    CloseAll();
}

void TAppDBDataSource::CloseAll()
{
    // Every table is tried even when an earlier one fails, because each Close has its own catch.
    for (auto* table : {attribute_.get(), unit_.get(), gear_.get(), motor_.get(), sensor_.get(), control_.get(),
                        motorGear_.get(), motorSensorBrake_.get(), motorControl_.get(), systemDetail_.get(),
                        sensorResult_.get(), gearResult_.get(), controlResult_.get(), systemResult_.get(),
                        motorResult_.get(), alienMotor_.get(), alienGear_.get()}) {
        if (!table)
            continue;
        try {
            table->Close();
        } catch (const TableError&) {
            // A result table that cannot be written loses only results, which the
            // next evaluation makes again; the other tables must still be closed.
        }
    }
}

bool TAppDBDataSource::ReadAttribute(std::vector<std::string>& captions, int& tag, int& digits,
                                     std::string& initialUnit, std::string& siUnit)
{
    // tag is reset even when there is no attribute table; the other outputs are touched only on
    // success.
    tag = 0;
    if (!attribute_)
        return false;
    try {
        // Every field is read into locals first, so a read that fails leaves captions, units and
        // digits as they were.
        std::vector<std::string> read;
        for (const auto& code : LanguageList)
            read.push_back(attribute_->AsString("CAPTION_" + code));
        const std::string si = attribute_->AsString("ID_SI");
        const std::string unit = attribute_->AsString("INITUNIT");
        const std::string sig = attribute_->AsString("SIG");
        int parsedDigits = -1;
        // A SIG of 0 to 17 becomes digits, cut toward zero (3.7 gives 3); a value outside that
        // range, or one that is not a number, gives -1.
        if (auto value = ParseNumber(sig, '.'); value && *value >= 0 && *value <= 17)
            parsedDigits = static_cast<int>(*value);
        captions.insert(captions.end(), read.begin(), read.end());
        siUnit = si;
        initialUnit = unit;
        digits = parsedDigits;
        return true;
    } catch (const TableError&) {
        return false;
    }
}

bool TAppDBDataSource::NextAttribute(std::string& key)
{
    if (!attribute_)
        return false;
    try {
        // This reads the row after the current one, so the table must already stand on a row
        // before the first call.
        attribute_->Next();
        if (attribute_->Eof())
            return false;
        key = attribute_->AsString("ID_ATTR");
        return true;
    } catch (const TableError&) {
        return false;
    }
}

bool TAppDBDataSource::ReadAttributeDefault(std::string& text)
{
    if (!attribute_)
        return false;
    try {
        text = attribute_->AsString("INITVAL");
        return true;
    } catch (const TableError&) {
        return false;
    }
}

bool TAppDBDataSource::FirstUnit(std::string& key)
{
    if (!unit_)
        return false;
    try {
        // Opening here starts the unit walk afresh each time; an empty table answers false with
        // key unchanged.
        unit_->Open();
        if (unit_->RecordCount() == 0)
            return false;
        unit_->First();
        key = unit_->AsString("ID_UNIT");
        return true;
    } catch (const TableError&) {
        return false;
    }
}

bool TAppDBDataSource::NextUnit(std::string& key)
{
    if (!unit_)
        return false;
    try {
        unit_->Next();
        if (unit_->Eof())
            return false;
        key = unit_->AsString("ID_UNIT");
        return true;
    } catch (const TableError&) {
        return false;
    }
}

bool TAppDBDataSource::ReadUnit(std::string& unitKey, std::string& siUnit, std::string& longCaption,
                                std::string& shortCaption, double& factor)
{
    if (!unit_)
        return false;
    try {
        // The factor is catalog data: always "." as the separator, whatever the user's locale.
        const auto parsed = ParseNumber(unit_->AsString("FACTOR"), '.');
        // Every shown value is divided by the factor: a missing or zero factor is a
        // damaged row, and the unit is left out rather than shown as infinity.
        if (!parsed || *parsed == 0.0)
            return false;
        // All outputs are set only after the factor passes, so a refused row leaves them
        // untouched.
        unitKey = unit_->AsString("ID_UNIT");
        siUnit = unit_->AsString("ID_SI");
        longCaption = unit_->AsString("CAPTION16");
        shortCaption = unit_->AsString("CAPTION8");
        factor = *parsed;
        return true;
    } catch (const TableError&) {
        return false;
    }
}

}  // namespace kdv

// ---------------------------------------------------------------------------
// Queries. Each works on the current row of its table and answers false when the
// table engine fails, so the engine skips the item instead of stopping.

namespace kdv {

namespace {

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// Runs a table operation; a table error becomes false.
template <typename F>
bool Guard(F&& f)
{
    // Only TableError is caught; any other exception still propagates out of the data source.
    try {
        return f();
    } catch (const TableError&) {
        return false;
    }
}

// To `decimals` decimals, halves to even. Dividing by the power of ten (rather than
// multiplying by a step such as 0.1, which has no exact binary form) stores the
// nearest double to the decimal value: 38.8, not 38.800000000000004.
double RoundToDecimals(double value, int decimals)
{
    // For 1.23456 with 3 decimals: scale 1000, 1234.56 rounds to 1235, and 1235 / 1000 gives
    // 1.235.
    const double scale = std::pow(10.0, decimals);
    return RoundHalfEven(value * scale) / scale;
}

// The caption keys this data source needs; CreateCaptionFields makes one text field for each, and
// CaptionOf gives "" for any key not listed here.
constexpr const char* kCaptionKeys[] = {"idStd",       "idSonder",    "idLager", "idPos",    "idTorque",
                                        "idSpeed",     "idFlat",      "cbxDCTacho", "cbxResolver", "cbxEncoder",
                                        "idNoBrushes", "idTRUE",      "idFALSE", "cbxEB",    "cbxGB"};

}  // namespace

void TAppDBDataSource::CreateCaptionFields()
{
    // Clearing first drops the old fields, so a second call rebuilds the whole set.
    captions_.clear();
    for (const char* key : kCaptionKeys)
        captions_[key] = std::make_unique<TTextField>(key);
}

std::string TAppDBDataSource::CaptionOf(const std::string& key) const
{
    // An unknown key yields an empty caption instead of an error.
    const auto it = captions_.find(key);
    return it == captions_.end() ? std::string() : it->second->GetCaption();
}

std::string TAppDBDataSource::ResultMotorName(const std::string& catalogName, const std::string& given) const
{
    // Only names containing "Flach" are rewritten: the part before it is kept and the flat caption
    // replaces the rest, so "X Flach 12" becomes "X " plus the caption; any other name is returned
    // as given.
    const auto flat = catalogName.find("Flach");
    if (flat == std::string::npos)
        return given;
    return catalogName.substr(0, flat) + CaptionOf("idFlat");
}

std::string TAppDataSource::BrushCaption(const std::string& catalogBrushes) const
{
    // "Edel" is tested first, so a text naming both kinds gets the cbxEB caption; every '&' is
    // then removed from the caption.
    std::string text;
    if (Contains(catalogBrushes, "Edel"))
        text = CaptionOf("cbxEB");
    else if (Contains(catalogBrushes, "Graphit"))
        text = CaptionOf("cbxGB");
    else
        text = CaptionOf("idNoBrushes");
    return ReplaceAll(text, "&", "");
}

std::string TAppDBDataSource::BrushText() const
{
    // Uses the current row of the motor table, so that table must stand on the motor in question.
    return BrushCaption(motor_->AsString("Brushes"));
}

std::string TAppDBDataSource::AvailabilityText(const std::string& availStd) const
{
    // Anything other than "Lager" or "Sonder", including an empty text, gets the idStd caption.
    if (availStd == "Lager")
        return CaptionOf("idLager");
    if (availStd == "Sonder")
        return CaptionOf("idSonder");
    return CaptionOf("idStd");
}

// --- gearheads -----------------------------------------------------------------

bool TAppDBDataSource::FirstGear(std::string& itemNr)
{
    // gear_ is checked before Guard runs, so a missing table answers false without touching
    // itemNr.
    return gear_ && Guard([&] {
        gear_->Open();
        if (gear_->RecordCount() == 0)
            return false;
        gear_->First();
        itemNr = gear_->AsString("ItemNr");
        return true;
    });
}

bool TAppDBDataSource::NextGear(std::string& itemNr)
{
    return gear_ && Guard([&] {
        gear_->Next();
        if (gear_->Eof())
            return false;
        itemNr = gear_->AsString("ItemNr");
        return true;
    });
}

bool TAppDBDataSource::ReadGear(GearRecord& g)
{
    return gear_ && Guard([&] {
        GearRecord r;
        r.ItemNr = gear_->AsString("ItemNr");
        r.Name = gear_->AsString("Name");
        r.GearBaseID = gear_->AsString("GearBaseID");
        r.MaxContTorque = gear_->AsFloat("MaxContTorque");
        r.MaxIntTorque = gear_->AsFloat("MaxIntTorque");
        // Speeds and inertia are converted to SI units, and efficiency goes from percent to a
        // fraction, so 85 becomes 0.85.
        r.RecInputSpeed = gear_->AsFloat("RecInputSpeed") * kRpmToRadS;
        r.MaxEfficiency = gear_->AsFloat("MaxEfficiency") / 100.0;
        r.Stages = gear_->AsFloat("Stages");
        r.Reduction = gear_->AsFloat("Reduction");
        r.MassInertia = gear_->AsFloat("MassInertia") * kGcm2ToKgm2;
        r.BearingOutput = gear_->AsString("BearingOutput");
        r.Spur = Contains(r.Name, "Spur");
        r.Planet = Contains(r.Name, "Planet");
        const std::string version = gear_->AsString("Version");
        // An empty version counts as metal; the three flags exclude each other, and an unknown
        // version sets none of them.
        r.Metal = version == "Metal" || version.empty();
        r.Plastic = version == "Plastic";
        r.Ceramic = version == "Ceramic";
        g = std::move(r);
        return true;
    });
}

bool TAppDBDataSource::ClearGearResult()
{
    return gearResult_ && Guard([&] {
        gearResult_->EmptyTable();
        return true;
    });
}

bool TAppDBDataSource::AppendGearResult(const GearRecord& g)
{
    return gearResult_ && Guard([&] {
        // A failed Set or Post cancels the half-written row before the error reaches Guard, so the
        // table is not left in append state.
        gearResult_->Append();
        try {
            gearResult_->SetString("ItemNr", g.ItemNr);
            gearResult_->SetString("Name", g.Name);
            gearResult_->SetString("GearBaseID", g.GearBaseID);
            gearResult_->SetFloat("MaxContTorque", g.MaxContTorque);
            gearResult_->SetFloat("MaxIntTorque", g.MaxIntTorque);
            gearResult_->SetFloat("RecInputSpeed", g.RecInputSpeed);
            gearResult_->SetFloat("MaxEfficiency", g.MaxEfficiency);
            gearResult_->SetFloat("Stages", g.Stages);
            gearResult_->SetFloat("Reduction", g.Reduction);
            gearResult_->SetFloat("MassInertia", g.MassInertia);
            gearResult_->Post();
        } catch (const TableError&) {
            gearResult_->Cancel();
            throw;
        }
        return true;
    });
}

bool TAppDBDataSource::FirstGearResult(std::string& itemNr, std::string& name)
{
    return gearResult_ && Guard([&] {
        gearResult_->Open();
        if (gearResult_->RecordCount() == 0)
            return false;
        gearResult_->First();
        itemNr = gearResult_->AsString("ItemNr");
        name = gearResult_->AsString("Name");
        return true;
    });
}

bool TAppDBDataSource::NextGearResult(std::string& itemNr, std::string& name)
{
    return gearResult_ && Guard([&] {
        gearResult_->Next();
        if (gearResult_->Eof())
            return false;
        itemNr = gearResult_->AsString("ItemNr");
        name = gearResult_->AsString("Name");
        return true;
    });
}

// Result rows were stored already converted by ReadGear, so nothing is scaled here.
bool TAppDBDataSource::ReadGearResult(GearRecord& g)
{
    return gearResult_ && Guard([&] {
        GearRecord r;
        r.ItemNr = gearResult_->AsString("ItemNr");
        r.Name = gearResult_->AsString("Name");
        r.GearBaseID = gearResult_->AsString("GearBaseID");
        r.MaxContTorque = gearResult_->AsFloat("MaxContTorque");
        r.MaxIntTorque = gearResult_->AsFloat("MaxIntTorque");
        r.RecInputSpeed = gearResult_->AsFloat("RecInputSpeed");
        r.MaxEfficiency = gearResult_->AsFloat("MaxEfficiency");
        r.Stages = gearResult_->AsFloat("Stages");
        r.Reduction = gearResult_->AsFloat("Reduction");
        r.MassInertia = gearResult_->AsFloat("MassInertia");
        g = std::move(r);
        return true;
    });
}

// --- motors --------------------------------------------------------------------

bool TAppDBDataSource::FilterMotors(const std::string& name, std::string& itemNr, std::string& oldItemNr,
                                    std::string& motorName)
{
    return motor_ && Guard([&] {
        motor_->Open();
        // An empty name lists every motor; both the flag and the expression are reset, so no old
        // filter stays behind.
        if (name.empty()) {
            motor_->SetFiltered(false);
            motor_->SetFilter("");
        } else {
            // The name is a value, never part of the expression: quotes are doubled.
            motor_->SetFilter("Name='" + ReplaceAll(name, "'", "''") + "'");
            motor_->SetFiltered(true);
        }
        // When no motor matches, the outputs keep their earlier values.
        if (motor_->RecordCount() == 0)
            return false;
        motor_->First();
        itemNr = motor_->AsString("ItemNr");
        oldItemNr = motor_->AsString("OldItemNr");
        motorName = motor_->AsString("Name");
        return true;
    });
}

bool TAppDBDataSource::NextMotor(std::string& itemNr, std::string& oldItemNr, std::string& motorName)
{
    return motor_ && Guard([&] {
        motor_->Next();
        if (motor_->Eof())
            return false;
        itemNr = motor_->AsString("ItemNr");
        oldItemNr = motor_->AsString("OldItemNr");
        motorName = motor_->AsString("Name");
        return true;
    });
}

// Reads the current motor row at temperature T and voltage U; the answer says whether the engine
// may use the motor, while out is filled whenever the row can be read at all.
bool TAppDBDataSource::GetMotorData(double T, double U, MotorData& out)
{
    if (!motor_)
        return false;
    MotorData m;
    // The fields go into a local record, so out is replaced only once every field has been read.
    const bool read = Guard([&] {
        auto f = [&](const char* column) { return motor_->AsFloat(column); };
        m.ItemNr = motor_->AsString("ItemNr");
        m.OldItemNr = motor_->AsString("OldItemNr");
        m.Name = motor_->AsString("Name");
        m.MotorKind = motor_->AsString("MotorKind");
        // Columns are multiplied by kMilli or kGcm2ToKgm2, speeds go from rpm to rad/s through
        // kRpmToRadS, and percentages are divided by 100.
        m.MZUL = f("MZUL") * kMilli;
        m.KM = f("KM") * kMilli;
        m.KN = f("KN") * kRpmToRadS;
        m.DNDM = f("DNDM") * kRpmPerMNmToRadSPerNm;
        m.I0 = f("I0") * kMilli;
        m.NMAX = f("NMAX") * kRpmToRadS;
        m.NREF = f("NREF") * kRpmToRadS;
        m.JR = f("JR") * kGcm2ToKgm2;
        m.TAUTH1 = f("TAUTH1");
        m.RTH1 = f("RTH1");
        m.RTH2 = f("RTH2");
        m.EnvTempMin = f("EnvTempMin");
        m.EnvTempMax = f("EnvTempMax");
        m.RotortempMax = f("RotortempMax");
        m.WeightMin = f("WeightMin") / 1000.0;
        m.Mzero = f("Mzero") * kMilli;
        m.Mmax = f("Mmax") * kMilli;
        m.NominalPower = f("NominalPower");
        m.UN = f("UN");
        m.N0 = f("N0") * kRpmToRadS;
        m.MH = f("MH") * kMilli;
        m.IA = f("IA") * kMilli;
        m.R = f("R");
        m.IZUL = f("IZUL") * kMilli;
        m.PMAX = f("PMAX") / 1000.0;
        m.ETAMAX = f("ETAMAX") / 100.0;
        m.TAUM = f("TAUM") * kMilli;
        m.L = f("L") * kMilli;
        m.TAUTH2 = f("TAUTH2");
        m.Dimension = f("Dimension");
        m.Length = f("Length");
        m.Bearing = motor_->AsString("Bearing");
        m.AxleEnds = motor_->AsInteger("AxleEnds");
        m.Brushes = motor_->AsString("Brushes");
        m.HallSensors = motor_->AsBoolean("HallSensors");
        m.IntElectronics = motor_->AsBoolean("IntElectronics");
        m.AvailStd = motor_->AsString("AvailStd");
        return true;
    });
    if (!read)
        return false;

    const std::string& n = m.Name;
    // Series and features come from substrings of the catalog name and the brush and bearing
    // codes; trailing spaces, as in "TX ", keep "TX-line" from matching.
    m.TX = Contains(n, "TX ");
    m.QLine = Contains(n, "Q-line");
    m.TXLine = Contains(n, "TX-line");
    m.ZOK = Contains(n, "Kw") || Contains(n, "Vb ") || Contains(n, "Tz ") || Contains(n, "Px ");
    m.ZOKFlat = Contains(n, "Px ");
    m.Flat = Contains(n, "Flach");
    // A flat motor whose name contains "EC " is not counted as EC.
    m.EC = Contains(n, "EC ") && !m.Flat;
    m.ECLine = Contains(n, "EC-line");
    m.ECHeavy = Contains(n, "heavy");
    m.Graphite = Contains(m.Brushes, "Gra");
    m.PreciousMetal = Contains(m.Brushes, "metal");
    m.BallBearings = m.Bearing == "K";
    m.SleeveBearings = m.Bearing == "S";
    m.ECWithoutHall = !m.HallSensors && m.MotorKind == "EC";

    // Copper resistance rises and the magnets weaken with temperature.
    const double d = T - 25.0;
    // For T = 75 °C, d = 50 and k = 1.195.
    const double k = 1.0 + 0.0039 * d;
    // a is the magnet loss per kelvin by series: 0.0002 for Q-line, Kw, Vb and Tz, 0.002 for Px,
    // and 0.0013 otherwise; at d = 50 the default gives mag = 0.935.
    double a = 0.0013;
    if (m.QLine || Contains(n, "Kw") || Contains(n, "Vb ") || Contains(n, "Tz "))
        a = 0.0002;
    else if (Contains(n, "Px "))
        a = 0.002;
    const double mag = 1.0 - a * d;

    // An EC motor counts only with a positive reference speed; any kind other than DC or EC makes
    // the motor unusable.
    const bool kindKnown = m.MotorKind == "DC" || (m.MotorKind == "EC" && m.NREF > 0);
    const bool valid = m.RotortempMax > 0 && m.RTH1 > 0 && m.RTH2 > 0 && m.MZUL > 0 && kindKnown;
    // Above its rotor limit a motor has no continuous current (the square root would
    // be of a negative number), and the derived values divide by these: such a motor
    // is skipped by the engine rather than given values that are not numbers. The
    // record is filled all the same, with every derived value that can be computed
    // and the others left at zero, so that a listed row's detail and data sheet
    // still show what the catalog says of the motor.
    bool usable = valid && mag > 0 && T <= m.RotortempMax && m.RotortempMax != 25.0;
    // mag reaches zero only far from 25 °C, for instance at d = 500 with a = 0.002; then none of
    // the temperature-corrected constants is computed, and they stay zero.
    if (mag > 0) {
        m.knT = m.KN / mag;
        m.kMT = mag * m.KM;
        // Flat motors take the slope from no-load speed, reference speed and MZUL instead of the
        // catalog DNDM, which needs a positive MZUL.
        if (!m.Flat)
            m.dndMT = k * m.DNDM / (mag * mag);
        else if (m.MZUL > 0)
            m.dndMT = k * ((m.N0 - m.NREF) / m.MZUL) / (mag * mag);
        m.n0U = m.knT * U - m.dndMT * m.KM * m.I0;
    }
    // A non-positive slope or torque constant, including the zero left when mag was not positive,
    // makes the motor unusable and leaves MHU and IAU at zero.
    if (m.dndMT <= 0 || m.kMT <= 0) {
        usable = false;
    } else {
        m.MHU = m.knT * U / m.dndMT;
        m.IAU = m.MHU / m.kMT;
    }
    if (m.RotortempMax != 25.0) {
        // With RotortempMax 125 and T 75, headroom is (125 − 75) / (125 − 25) = 0.5, so the
        // continuous current is IZUL × 0.707; above the limit headroom is negative and both values
        // stay zero.
        const double headroom = (m.RotortempMax - T) / (m.RotortempMax - 25.0);
        if (headroom >= 0) {
            m.IcontT = m.IZUL * std::sqrt(headroom);
            m.McontT = m.IcontT * m.kMT;
        }
    }
    out = std::move(m);
    return usable;
}

// --- motor-gearhead combinations -------------------------------------------------

int TAppDBDataSource::CombiCount()
{
    // Opens the table and counts its rows; a missing table or a table error counts as zero.
    if (!motorGear_)
        return 0;
    try {
        motorGear_->Open();
        return motorGear_->RecordCount();
    } catch (const TableError&) {
        return 0;
    }
}

bool TAppDBDataSource::FirstCombi(std::string& gearItemNr, std::string& motorItemNr)
{
    return motorGear_ && Guard([&] {
        motorGear_->Open();
        if (motorGear_->RecordCount() == 0)
            return false;
        motorGear_->First();
        gearItemNr = motorGear_->AsString("GearItemNr");
        motorItemNr = motorGear_->AsString("MotorItemNr");
        return true;
    });
}

bool TAppDBDataSource::ReadCombi(CombiRecord& c)
{
    return motorGear_ && Guard([&] {
        CombiRecord r;
        r.MotorItemNr = motorGear_->AsString("MotorItemNr");
        r.MotorBaseName = motorGear_->AsString("MotorBaseName");
        r.GearItemNr = motorGear_->AsString("GearItemNr");
        r.GearBaseName = motorGear_->AsString("GearBaseName");
        // The combination's slope and speed constant are converted like the motor's DNDM and KN.
        r.dNdMcombi = motorGear_->AsFloat("dNdMcombi") * kRpmPerMNmToRadSPerNm;
        r.kNcombi = motorGear_->AsFloat("kNcombi") * kRpmToRadS;
        c = std::move(r);
        return true;
    });
}

// Keeps going while the next row shares either the gearhead or the motor with the previous pair; a
// row that differs in both ends the group, stays current, and leaves the outputs at the previous
// pair.
bool TAppDBDataSource::NextCombiInGroup(std::string& gearItemNr, std::string& motorItemNr)
{
    return motorGear_ && Guard([&] {
        motorGear_->Next();
        if (motorGear_->Eof())
            return false;
        const std::string gear = motorGear_->AsString("GearItemNr");
        const std::string motor = motorGear_->AsString("MotorItemNr");
        if (gear != gearItemNr && motor != motorItemNr)
            return false;
        gearItemNr = gear;
        motorItemNr = motor;
        return true;
    });
}

bool TAppDBDataSource::NextCombi(std::string& gearItemNr, std::string& motorItemNr)
{
    return motorGear_ && Guard([&] {
        motorGear_->Next();
        if (motorGear_->Eof())
            return false;
        gearItemNr = motorGear_->AsString("GearItemNr");
        motorItemNr = motorGear_->AsString("MotorItemNr");
        return true;
    });
}

// --- sensor-brake and controller combinations -------------------------------------

bool TAppDBDataSource::NextSensorBrakeCombi(const std::string& motorItemNr, std::string& sensorItemNr,
                                            std::string& brakeItemNr)
{
    // Advances first, then answers whether that row belongs to motorItemNr; the sensor and brake
    // numbers are written even for a row of another motor.
    return motorSensorBrake_ && Guard([&] {
        motorSensorBrake_->Next();
        if (motorSensorBrake_->Eof())
            return false;
        sensorItemNr = motorSensorBrake_->AsString("TachoItemNr");
        brakeItemNr = motorSensorBrake_->AsString("BrakeItemNr");
        return motorSensorBrake_->AsString("MotorItemNr") == motorItemNr;
    });
}

bool TAppDBDataSource::NextControlCombi(const std::string& motorItemNr, std::string& controlItemNr)
{
    return motorControl_ && Guard([&] {
        motorControl_->Next();
        if (motorControl_->Eof())
            return false;
        // controlItemNr is set even when the row belongs to another motor; the answer is then
        // false.
        controlItemNr = motorControl_->AsString("ControlsItemNr");
        return motorControl_->AsString("MotorItemNr") == motorItemNr;
    });
}

// --- controllers -----------------------------------------------------------------

bool TAppDBDataSource::FirstControl(std::string& itemNr)
{
    // Unlike FirstGear, a missing table, an error or an empty table also clears itemNr.
    const bool found = control_ && Guard([&] {
        control_->Open();
        if (control_->RecordCount() == 0)
            return false;
        control_->First();
        itemNr = control_->AsString("ItemNr");
        return true;
    });
    if (!found)
        itemNr.clear();
    return found;
}

bool TAppDBDataSource::NextControl(std::string& itemNr)
{
    return control_ && Guard([&] {
        control_->Next();
        if (control_->Eof())
            return false;
        itemNr = control_->AsString("ItemNr");
        return true;
    });
}

bool TAppDBDataSource::ReadControl(ControlRecord& c)
{
    return control_ && Guard([&] {
        // Encoder options are text columns holding "yes"; the other features are boolean columns.
        auto yes = [&](const char* column) { return control_->AsString(column) == "yes"; };
        auto flag = [&](const char* column) { return control_->AsBoolean(column); };
        ControlRecord r;
        r.ItemNr = control_->AsString("ItemNr");
        r.AddData = control_->AsString("AddData");
        r.VCCMax = control_->AsFloat("VCCMax");
        r.VCCMin = control_->AsFloat("VCCMin");
        r.ICont = control_->AsFloat("ICont");
        r.IMax = control_->AsFloat("IMax");
        r.TMax = control_->AsFloat("TMax");
        r.VCCDrop = control_->AsFloat("VCCDrop");
        r.VCCDropRatio = control_->AsFloat("VCCDropRatio");
        r.TypeDC = flag("TypeDC");
        r.TypeEC = flag("TypeEC");
        r.RegSpeed = flag("RegSpeed");
        r.RegTorque = flag("RegTorque");
        r.RegPos = flag("RegPos");
        // A quadrant count of 1 or 4 sets its flag; any other value, such as 2, sets neither.
        const int quadrants = control_->AsInteger("Quadrants");
        r.OneQuadrant = quadrants == 1;
        r.FourQuadrant = quadrants == 4;
        r.SensorLess = flag("SensorLess");
        r.SensorHall = flag("SensorHall");
        r.SensorDCTacho = flag("SensorDCTacho");
        r.SensorEncoder = flag("SensorEncoder");
        r.EncoderNoLD = yes("SensorEncoderNoLD");
        r.EncoderYesLD = yes("SensorEncoderYesLD");
        r.Encoder2CH = yes("SensorEncoder2CH");
        r.Encoder3CH = yes("SensorEncoder3CH");
        c = std::move(r);
        // The record is handed over even when refused; a controller counts only with positive
        // supply limits and a drop ratio not above 1.
        return c.VCCMax > 0 && c.VCCMin > 0 && !(c.VCCDropRatio > 1.0);
    });
}

bool TAppDBDataSource::ClearControlResult()
{
    return controlResult_ && Guard([&] {
        controlResult_->EmptyTable();
        return true;
    });
}

namespace {
// Writes one ItemNr and Name row; on a table error the half-made row is cancelled and the error
// rethrown for Guard to turn into false.
bool AppendItem(TDataPacketTable& table, const std::string& itemNr, const std::string& name)
{
    table.Append();
    try {
        table.SetString("ItemNr", itemNr);
        table.SetString("Name", name);
        table.Post();
    } catch (const TableError&) {
        table.Cancel();
        throw;
    }
    return true;
}
}  // namespace

bool TAppDBDataSource::AppendControlResult(const std::string& itemNr, const std::string& name)
{
    return controlResult_ && Guard([&] { return AppendItem(*controlResult_, itemNr, name); });
}

// --- sensors ---------------------------------------------------------------------

bool TAppDBDataSource::FirstSensor(std::string& itemNr)
{
    const bool found = sensor_ && Guard([&] {
        sensor_->Open();
        if (sensor_->RecordCount() == 0)
            return false;
        sensor_->First();
        itemNr = sensor_->AsString("ItemNr");
        return true;
    });
    if (!found)
        itemNr.clear();
    return found;
}

bool TAppDBDataSource::NextSensor(std::string& itemNr)
{
    return sensor_ && Guard([&] {
        sensor_->Next();
        if (sensor_->Eof())
            return false;
        itemNr = sensor_->AsString("ItemNr");
        return true;
    });
}

bool TAppDBDataSource::ReadSensor(SensorRecord& s)
{
    return sensor_ && Guard([&] {
        SensorRecord r;
        r.ItemNr = sensor_->AsString("ItemNr");
        const std::string type = sensor_->AsString("SensorType");
        // A row with no sensor type is refused, but s.ItemNr still receives its item number while
        // the rest of s is left as it was.
        if (type.empty()) {
            s.ItemNr = r.ItemNr;
            return false;
        }
        r.Encoder = type == "encoder";
        r.DCTacho = type == "tachodc";
        r.Resolver = type == "resolver";
        std::string kind;
        // An unknown sensor type gets no kind caption, so its display name begins with a space.
        if (r.Encoder)
            kind = CaptionOf("cbxEncoder");
        else if (r.DCTacho)
            kind = CaptionOf("cbxDCTacho");
        else if (r.Resolver)
            kind = CaptionOf("cbxResolver");
        r.DisplayName = kind + " " + sensor_->AsString("Name");
        r.LineDrivers = sensor_->AsInteger("LineDrivers") == 1;
        r.Pulses = sensor_->AsInteger("ImpulsRot");
        r.Channels = sensor_->AsInteger("Channels");
        // MaxFreq is multiplied by 1000 when read.
        r.MaxFrequency = sensor_->AsFloat("MaxFreq") * 1000.0;
        s = std::move(r);
        return true;
    });
}

bool TAppDBDataSource::ClearSensorResult()
{
    return sensorResult_ && Guard([&] {
        sensorResult_->EmptyTable();
        return true;
    });
}

bool TAppDBDataSource::AppendSensorResult(const std::string& itemNr, const std::string& name)
{
    return sensorResult_ && Guard([&] { return AppendItem(*sensorResult_, itemNr, name); });
}

// --- system result ---------------------------------------------------------------

bool TAppDBDataSource::ClearSystemResult()
{
    // A new run: captions may be of another language now, and the catalog rows
    // are looked up afresh.
    gearParts_.clear();
    motorParts_.clear();
    availability_.reset();
    // The caches are cleared even when there is no result table.
    return systemResult_ && Guard([&] {
        // The filter is removed before emptying, so the next run starts with an unfiltered table.
        systemResult_->SetFiltered(false);
        systemResult_->SetFilter("");
        systemResult_->EmptyTable();
        if (resultBatch_)  // rows waiting in a batch are emptied with the table
            resultBatch_ = std::make_unique<TRowBatch>(*systemResult_);
        return true;
    });
}

// Looks a gearhead up once per run and caches what a result row needs from it; when FindGearName
// succeeds, the values are read from the gear table's current row.
const TAppDBDataSource::ResultRowPart& TAppDBDataSource::GearPart(const std::string& itemNr)
{
    // The engine writes thousands of rows with the same few gearheads and motors:
    // what a row takes of them is looked up once per run.
    auto it = gearParts_.find(itemNr);
    if (it != gearParts_.end())
        return it->second;
    ResultRowPart part;
    std::string name;
    part.found = FindGearName(itemNr, name);
    if (part.found) {
        part.reduction = gear_->AsFloat("Reduction");
        part.availStd = gear_->AsString("AvailStd");
        part.length = gear_->AsFloat("GearheadLength");
        part.diameter = gear_->AsFloat("Dimension");
    }
    // Found and not-found answers are both cached, so a missing item number is also looked up only
    // once per run.
    return gearParts_.emplace(itemNr, std::move(part)).first->second;
}

const TAppDBDataSource::ResultRowPart& TAppDBDataSource::MotorPart(const std::string& itemNr)
{
    auto it = motorParts_.find(itemNr);
    if (it != motorParts_.end())
        return it->second;
    ResultRowPart part;
    part.found = FindMotor(itemNr, part.oldItemNr, part.catalogName);
    if (part.found) {
        part.availStd = motor_->AsString("AvailStd");
        part.brushText = BrushText();
        part.axleEnds = motor_->AsFloat("AxleEnds");
        part.diameter = motor_->AsFloat("Dimension");
        part.length = motor_->AsFloat("Length");
        // A flat motor's result name is worked out here once instead of for every row.
        part.flat = part.catalogName.find("Flach") != std::string::npos;
        if (part.flat)
            part.flatName = ResultMotorName(part.catalogName, part.catalogName);
    }
    return motorParts_.emplace(itemNr, std::move(part)).first->second;
}

const std::string& TAppDBDataSource::RunAvailabilityText(const char* availStd)
{
    // The texts are built on first use, in the run's language, and kept until ClearSystemResult
    // resets them; slot 0 serves "Lager", 1 "Sonder" and 2 everything else.
    if (!availability_)
        availability_ = {AvailabilityText("Lager"), AvailabilityText("Sonder"), AvailabilityText("Standard")};
    const auto& texts = *availability_;
    if (std::strcmp(availStd, "Lager") == 0)
        return texts[0];
    return std::strcmp(availStd, "Sonder") == 0 ? texts[1] : texts[2];
}

bool TAppDBDataSource::AppendSystemResult(const SystemResultInput& in)
{
    if (!systemResult_ || !gear_ || !motor_)
        return false;
    try {
        auto& t = *systemResult_;
        // Column positions are looked up by name once and reused for every later row.
        if (!resultColumns_) {
            auto col = [&](const char* name) { return t.FieldIndex(name); };
            resultColumns_ = ResultColumns{col("GearName"), col("GearItemNr"), col("Reduction"), col("MotorName"),
                                           col("MotorNr"), col("MotorItemNr"), col("MotorOldItemNr"), col("Brushes"),
                                           col("AxleEnds"), col("UsageRate"), col("QualityRate"), col("Imax"),
                                           col("Umax"), col("Diameter"), col("Length"), col("Available"),
                                           col("wLmaxmot"), col("MLrmsmot"), col("AvailStd")};
        }
        const ResultColumns& c = *resultColumns_;

        double gearLength = 0, gearDiameter = 0;
        bool gearInStock = true, gearToOrder = false;
        bool hasReduction = false, hasGear = false;
        double reduction = 0;
        // An empty gearhead number means a motor alone, with no gear columns and no reduction;
        // "NULL" is a gearless entry with reduction 1, unless the catalog has a gearhead of that
        // number.
        if (!in.GearItemNr.empty()) {
            const ResultRowPart& gear = GearPart(in.GearItemNr);
            if (gear.found) {
                hasGear = true;
                reduction = gear.reduction;
                hasReduction = true;
                gearInStock = gear.availStd == "Lager";
                gearToOrder = gear.availStd == "Sonder";
                gearLength = gear.length;
                gearDiameter = gear.diameter;
            } else if (in.GearItemNr == "NULL") {
                reduction = 1;
                hasReduction = true;
            } else {
                return false;  // a named gearhead that the catalog lacks: no row
            }
        }

        // A motor the catalog lacks produces no row.
        const ResultRowPart& motor = MotorPart(in.MotorItemNr);
        if (!motor.found)
            return false;
        const bool motorInStock = motor.availStd == "Lager";
        const bool motorToOrder = motor.availStd == "Sonder";

        auto fill = [&](auto& row) {
            if (hasGear) {
                row.SetStringAt(c.GearItemNr, in.GearItemNr);
                row.SetStringAt(c.GearName, in.GearName);
            }
            if (hasReduction)
                row.SetFloatAt(c.Reduction, reduction);
            row.SetStringAt(c.MotorItemNr, in.MotorItemNr);
            // A six-character item number is shown as the motor number; otherwise the old item
            // number is shown.
            row.SetStringAt(c.MotorNr, in.MotorItemNr.size() == 6 ? in.MotorItemNr : motor.oldItemNr);
            row.SetStringAt(c.MotorOldItemNr, motor.oldItemNr);
            // The name rule of ResultMotorName, worked out once per motor.
            row.SetStringAt(c.MotorName, motor.flat ? motor.flatName : in.MotorName);
            row.SetStringAt(c.Brushes, motor.brushText);
            row.SetFloatAt(c.AxleEnds, motor.axleEnds);
            // Usage and quality are stored as whole percent, so 0.876 becomes 88.
            row.SetFloatAt(c.UsageRate, RoundHalfEven(in.Usage * 100.0));
            row.SetFloatAt(c.QualityRate, RoundHalfEven(in.Quality * 100.0));
            row.SetFloatAt(c.Imax, RoundToDecimals(in.Imax, 3));
            row.SetFloatAt(c.Umax, RoundToDecimals(in.Umax, 1));
            // The system diameter is the larger of gearhead and motor; without a gearhead the gear
            // values are zero, so the motor's are used.
            row.SetFloatAt(c.Diameter, std::max(gearDiameter, motor.diameter));
            row.SetFloatAt(c.Length, RoundToDecimals(motor.length + gearLength, 1));
            row.SetFloatAt(c.wLmaxmot, in.wmax);
            row.SetFloatAt(c.MLrmsmot, in.Mrms);
            // "Lager" only when gearhead and motor both are, otherwise "Sonder" when either is,
            // otherwise "Standard"; with no gearhead the motor alone decides.
            if (in.SetAvailability) {
                const char* avail = "Standard";
                if (gearInStock && motorInStock)
                    avail = "Lager";
                else if (gearToOrder || motorToOrder)
                    avail = "Sonder";
                row.SetStringAt(c.Available, RunAvailabilityText(avail));
                row.SetStringAt(c.AvailStd, avail);
            }
        };
        // Inside a batch the row goes to the batch and reaches the table only at
        // EndSystemResultBatch.
        if (resultBatch_) {
            resultBatch_->AddRow();
            try {
                fill(*resultBatch_);
            } catch (const TableError&) {
                resultBatch_->CancelRow();
                throw;
            }
            return true;
        }
        // Without a batch, each row is appended and posted on its own.
        t.Append();
        try {
            fill(t);
            t.Post();
        } catch (const TableError&) {
            t.Cancel();
            throw;
        }
        return true;
    } catch (const TableError&) {
        return false;
    }
}

bool TAppDBDataSource::ReadSystemResult(SystemResultRecord& r)
{
    return systemResult_ && Guard([&] {
        SystemResultRecord row;
        row.MotorItemNr = systemResult_->AsString("MotorItemNr");
        row.MotorOldItemNr = systemResult_->AsString("MotorOldItemNr");
        row.GearItemNr = systemResult_->AsString("GearItemNr");
        row.Imax = systemResult_->AsFloat("Imax");
        row.Umax = systemResult_->AsFloat("Umax");
        row.wLmaxmot = systemResult_->AsFloat("wLmaxmot");
        row.MLrmsmot = systemResult_->AsFloat("MLrmsmot");
        row.QualityRate = systemResult_->AsFloat("QualityRate");
        r = std::move(row);
        return true;
    });
}

bool TAppDBDataSource::RefreshSystemResultTexts()
{
    // Rewrites the language-dependent texts of every result row, leaves rows whose motor the
    // catalog lacks as they are, and ends on the first row.
    return systemResult_ && motor_ && Guard([&] {
        auto& t = *systemResult_;
        // Editing a row may move it in an active order; walk by position in file order.
        for (t.First(); !t.Eof(); t.Next()) {
            std::string oldItemNr, catalogName;
            if (!FindMotor(t.AsString("MotorItemNr"), oldItemNr, catalogName))
                continue;
            t.Edit();
            t.SetString("MotorName", ResultMotorName(catalogName, catalogName));
            t.SetString("Brushes", BrushText());
            t.SetString("Available", AvailabilityText(t.AsString("AvailStd")));
            t.Post();
        }
        t.First();
        return true;
    });
}

bool TAppDBDataSource::GetSystemResultRange(const std::string& column, double& minimum, double& maximum)
{
    minimum = 0;
    maximum = 0;
    return systemResult_ && Guard([&] {
        auto& t = *systemResult_;
        // An empty table is a success with both limits at 0.
        if (t.RecordCount() == 0)
            return true;
        // lo starts at a sentinel of one million, and zero or negative values never become the
        // minimum; if no value is positive, lo stays above 990000 and the minimum reads 0.
        double lo = 1000000.0, hi = 0.0;
        for (t.First(); !t.Eof(); t.Next()) {
            const double v = t.AsFloat(column);
            if (v > 0 && v < lo)
                lo = v;
            if (v > hi)
                hi = v;
        }
        minimum = lo > 990000.0 ? 0.0 : lo;
        maximum = hi;
        return true;
    });
}

bool TAppDBDataSource::FirstSystemResult(std::string& motorItemNr)
{
    return systemResult_ && Guard([&] {
        if (systemResult_->RecordCount() == 0)
            return false;
        systemResult_->First();
        motorItemNr = systemResult_->AsString("MotorItemNr");
        return true;
    });
}

bool TAppDBDataSource::NextSystemResult(std::string& motorItemNr)
{
    return systemResult_ && Guard([&] {
        systemResult_->Next();
        if (systemResult_->Eof())
            return false;
        motorItemNr = systemResult_->AsString("MotorItemNr");
        return true;
    });
}

// --- system detail ---------------------------------------------------------------

bool TAppDBDataSource::ClearSystemDetail()
{
    return systemDetail_ && Guard([&] {
        systemDetail_->EmptyTable();
        return true;
    });
}

bool TAppDBDataSource::AppendSystemDetail(const std::string& motorItemNr, const std::string& oldItemNr,
                                          const std::string& controlItemNr)
{
    return systemDetail_ && control_ && Guard([&] {
        if (!FindControl(controlItemNr))
            return false;
        auto& t = *systemDetail_;
        std::string name = control_->AsString("Name");
        // Names containing "-Q" get the AddData text and a space in front.
        if (Contains(name, "-Q"))
            name = control_->AsString("AddData") + " " + name;
        // The control modes the controller has, in a fixed order, one separator
        // between two of them.
        std::string type;
        // Captions appear in the order position, speed, torque, so a controller with all three
        // modes gets three captions joined by " / ".
        for (const auto& [column, key] : {std::pair{"RegPos", "idPos"}, std::pair{"RegSpeed", "idSpeed"},
                                          std::pair{"RegTorque", "idTorque"}}) {
            if (!control_->AsBoolean(column))
                continue;
            if (!type.empty())
                type += " / ";
            type += CaptionOf(key);
        }
        t.Append();
        try {
            // Here any item number longer than five characters is the motor number; otherwise the
            // old item number is.
            t.SetString("MotorNr", motorItemNr.size() > 5 ? motorItemNr : oldItemNr);
            t.SetString("ControlItemNr", controlItemNr);
            t.SetString("ControlName", name);
            t.SetString("ControlType", type);
            t.Post();
        } catch (const TableError&) {
            t.Cancel();
            throw;
        }
        return true;
    });
}

bool TAppDBDataSource::ReadSystemDetail(std::string& motorNr, std::string& controlItemNr)
{
    return systemDetail_ && Guard([&] {
        motorNr = systemDetail_->AsString("MotorNr");
        controlItemNr = systemDetail_->AsString("ControlItemNr");
        return true;
    });
}

// --- what the runs read many times over --------------------------------------------------

bool TAppDBDataSource::SearchesWholeIndex(const TDataPacketTable& table, const char* index)
{
    // True only when the table is open, has no filter expression in force, no explicit order and
    // the given index, so that every row is visible in that index's order.
    return table.Active() && (!table.Filtered() || table.Filter().empty()) && table.OrderBy().empty() &&
           table.IndexName() == index;
}

const TCatalogSnapshot* TAppDBDataSource::Snapshot()
{
    if (!motor_ || !motorGear_ || !motorSensorBrake_)
        return nullptr;
    try {
        motor_->Open();
        motorGear_->Open();
        motorSensorBrake_->Open();
    } catch (const TableError&) {
        return nullptr;
    }
    // A snapshot is reused while it still matches the three tables; otherwise it is rebuilt.
    if (snapshot_ && snapshot_->IsCurrent(*motor_, *motorGear_, *motorSensorBrake_))
        return snapshot_.get();
    snapshot_.reset();
    const std::array<uint64_t, 3> changes = {motor_->ChangeCount(), motorGear_->ChangeCount(),
                                             motorSensorBrake_->ChangeCount()};
    // While the three change counts equal those of a failed build, no new attempt is made; any
    // change to one of them allows a retry.
    if (changes == failedSnapshot_)
        return nullptr;  // these tables could not be read a moment ago either
    try {
        snapshot_ = std::make_unique<TCatalogSnapshot>(*motor_, *motorGear_, *motorSensorBrake_);
    } catch (const TableError&) {
        failedSnapshot_ = changes;
    }
    // After a failed build this is null.
    return snapshot_.get();
}

std::vector<int> TAppDBDataSource::MotorRows()
{
    return motor_ ? motor_->VisibleRowIds() : std::vector<int>();
}

const MotorAtConditions& TAppDBDataSource::MotorAt(int row, double T, double U)
{
    // A shared empty record answers every request that cannot be met.
    static const MotorAtConditions none;
    if (!motor_ || !motor_->Active() || row < 0)
        return none;
    // Temperatures and voltages are matched by their bits, so a NaN never matches.
    auto same = [](double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); };
    const uint64_t changes = motor_->ChangeCount();
    MotorMemo* memo = nullptr;
    // Looks for the memo with the same change count, temperature and voltage; a hit becomes the
    // most recently used slot.
    for (size_t i = 0; i < motorMemos_.size() && !memo; ++i) {
        MotorMemo& m = motorMemos_[i];
        if (m.used && m.changes == changes && same(m.temperature, T) && same(m.voltage, U)) {
            memo = &m;
            lastMemo_ = i;
        }
    }
    if (!memo) {
        // On a miss the slot after the last one used is taken over, cycling through the memos, and
        // is sized for every stored row with nothing computed yet.
        lastMemo_ = (lastMemo_ + 1) % motorMemos_.size();  // the one used longer ago
        memo = &motorMemos_[lastMemo_];
        const auto rows = static_cast<size_t>(motor_->StoredRowCount());
        memo->used = true;
        memo->temperature = T;
        memo->voltage = U;
        memo->changes = changes;
        memo->known.assign(rows, 0);
        memo->records.clear();
        memo->records.resize(rows);
    }
    // Row ids index the memo directly, so an id at or above the stored row count gets the empty
    // record.
    const auto r = static_cast<size_t>(row);
    if (r >= memo->records.size())
        return none;
    MotorAtConditions& record = memo->records[r];
    // Each row is computed at most once per memo, even when that fails; a row the table cannot
    // move to stays invalid.
    if (!memo->known[r]) {
        memo->known[r] = 1;
        try {
            // GetMotorData reads the row GoToRowId moved to, so the motor table's current row
            // changes as a side effect.
            if (motor_->GoToRowId(row))
                record.valid = GetMotorData(T, U, record.data);
        } catch (const TableError&) {
            record.valid = false;
        }
    }
    return record;
}

std::vector<int> TAppDBDataSource::CombiRows()
{
    if (!motorGear_)
        return {};
    try {
        motorGear_->Open();
        return motorGear_->VisibleRowIds();
    } catch (const TableError&) {
        return {};
    }
}

const CombiColumns& TAppDBDataSource::Combinations()
{
    static const CombiColumns none;
    const TCatalogSnapshot* snapshot = Snapshot();
    return snapshot ? snapshot->Combinations() : none;
}

int TAppDBDataSource::CombiMotorRow(int combiRow)
{
    const CombiColumns& combis = Combinations();
    if (combiRow < 0 || static_cast<size_t>(combiRow) >= combis.motorRow.size())
        return -1;
    // The snapshot's motor row is used only when the motor table shows every row in item-number
    // index order; otherwise the row is looked up by item number.
    if (motor_ && SearchesWholeIndex(*motor_, "indItemNr"))
        return combis.motorRow[static_cast<size_t>(combiRow)];
    return MotorRowOf(combis.motorItemNr[static_cast<size_t>(combiRow)]);
}

void TAppDBDataSource::BeginSystemResultBatch()
{
    // Only the outermost Begin creates a batch, and only when the result table is open; nested
    // calls just raise the depth.
    if (resultBatchDepth_++ == 0 && systemResult_ && systemResult_->Active())
        resultBatch_ = std::make_unique<TRowBatch>(*systemResult_);
}

void TAppDBDataSource::EndSystemResultBatch()
{
    // Unmatched Ends are ignored, and only the End that brings the depth back to zero writes the
    // batch; a write error is swallowed.
    if (resultBatchDepth_ == 0 || --resultBatchDepth_ > 0)
        return;
    // The batch is moved out first, so the data source holds no batch afterwards even if writing
    // fails.
    const std::unique_ptr<TRowBatch> batch = std::move(resultBatch_);
    if (batch && systemResult_)
        Guard([&] {
            systemResult_->AppendRows(*batch);
            return true;
        });
}

// --- motor result ----------------------------------------------------------------

bool TAppDBDataSource::ClearMotorResult()
{
    return motorResult_ && Guard([&] {
        motorResult_->EmptyTable();
        return true;
    });
}

bool TAppDBDataSource::AppendMotorResult(const std::string& itemNr, const std::string& secondNr,
                                         const std::string& motorName)
{
    return motorResult_ && motor_ && Guard([&] {
        std::string oldItemNr, catalogName;
        // A motor the catalog lacks gets no row; the reads below take the motor table's current
        // row.
        if (!FindMotor(itemNr, oldItemNr, catalogName))
            return false;
        auto& t = *motorResult_;
        t.Append();
        try {
            t.SetString("MotorItemNr", itemNr);
            // As in the system result, a six-character item number is the motor number, and
            // secondNr is used otherwise.
            t.SetString("MotorNr", itemNr.size() == 6 ? itemNr : secondNr);
            t.SetFloat("NominalPower", motor_->AsFloat("NominalPower"));
            t.SetString("Available", AvailabilityText(motor_->AsString("AvailStd")));
            t.SetString("MotorName", ResultMotorName(catalogName, motorName));
            t.SetString("Brushes", BrushText());
            t.SetFloat("AxleEnds", motor_->AsFloat("AxleEnds"));
            // The Hall sensor flag is written as the idTRUE or idFALSE caption.
            t.SetString("HallSensors", CaptionOf(motor_->AsBoolean("HallSensors") ? "idTRUE" : "idFALSE"));
            t.SetFloat("Diameter", motor_->AsFloat("Dimension"));
            t.SetFloat("Length", motor_->AsFloat("Length"));
            t.Post();
        } catch (const TableError&) {
            t.Cancel();
            throw;
        }
        return true;
    });
}

}  // namespace kdv
