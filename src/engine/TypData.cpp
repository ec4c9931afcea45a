/*
 * Builds the data sheet of one result row as an ordered field list cut into numbered sections, and
 * draws the sheet's diagram. Build first reads the current rows of the system result and detail
 * tables. It then runs the section builders in a fixed order, and BeginSection/EndSection record
 * each section's start and size in the list. Fields that must not land inside a section are held
 * outside the list with Keep, where Field still finds them through FKeptById; Append later moves
 * them into the list after the sections, in the order the sheet wants. CreateDiagram needs a
 * finished Build, and DrawLimitLines and DrawSheetScale read the kept switches and their letters.
 */
#include "engine/TypData.h"

#include <algorithm>
#include <cmath>

#include "catalog/AppDataSource.h"
#include "engine/TypDataCompare.h"
#include "engine/TypDataLoadCalc.h"
#include "engine/TypDataSelect.h"
#include "engine/TypResult.h"
#include "engine/TypResultSupport.h"
#include "graph/TypGraphBasis.h"
#include "input/TypDrive.h"
#include "model/Checked.h"
#include "model/KDVDocu.h"
#include "model/TypComposite.h"
#include "platform/DataPacketTable.h"
#include "platform/DecimalSeparator.h"
#include "platform/NumberText.h"

namespace kdv {

namespace {

using namespace result_support;

// A "_min"/"_max" field shown in the units of its nominal field.
class TToleranceField final : public TNumberField {
public:
    explicit TToleranceField(const std::string& id)
        : TNumberField(id)
    {
    }
    void TakeUnits(const TBasicField& nominal)
    {
        // Copies the nominal field's units and unit index, so the tolerance value shows in the
        // same units as its nominal row.
        FUnits = nominal.Units();
        FUnitIndex = nominal.UnitIndex();
    }
};

bool IsShown(const TBasicField& field)
{
    // A field counts as hidden when either its identifier or its caption is "NIL".
    return field.ID() != "NIL" && field.GetCaption() != "NIL";
}

// Joins with ", " and skips an empty side: ("A", "") gives "A", and ("A", "B") gives "A, B".
std::string JoinNonEmpty(const std::string& a, const std::string& b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    return a + ", " + b;
}

// The caption of "idTRUE" or "idFALSE".
std::string YesNo(bool value)
{
    return CaptionOf(value ? "idTRUE" : "idFALSE");
}

// BuildKeys adds these as empty text fields after section 11, so no section count includes them.
const char* const kSheetKeys[] = {
    "idSheetResult",        "idSheetInputs",        "idSheetMotor",          "idSheetGear",
    "idSheetSensor",        "idTitelVantoDrive",    "idTitelApplDrive",      "idTitelLoadInput",
    "idTitelCompInput",     "idTitelSupplyInput",   "idTitelDriveInput",     "idTitelMotorData",
    "idTitelMotorDataMin",  "idTitelMotorDataNorm", "idTitelMotorDataMax",   "idTitelMotorDataTemp",
    "idTitelMotorDataNorm", "idTitelMotorOrder",    "idTitelGearData",       "idTitelGearOrder",
    "idTitelSVXData",       "idTitelSVXOrder",      "idTitelSensorData",
};

} // namespace

TDataComponent::TDataComponent()
    : TKDVComponent("idData")
{
}

TDataComponent::~TDataComponent() = default;

// ------------------------------------------------------------- field helpers

TBasicField* TDataComponent::Keep(std::unique_ptr<TBasicField> field)
{
    // The raw pointer is taken before the move, because the unique_ptr is null afterwards. FKept
    // owns the field until Append moves it, and the multimap allows several kept fields with one
    // identifier.
    TBasicField* raw = field.get();
    FKept.push_back(std::move(field));
    FKeptById.emplace(raw->ID(), raw);
    return raw;
}

// Moves ownership to the list and leaves a null entry in FKept, which the erase then compacts. A
// pointer that FKept does not hold leaves the list unchanged. The FKeptById entry stays and points
// at the field now owned by the list.
void TDataComponent::Append(TBasicField* kept)
{
    for (auto& owned : FKept)
        if (owned.get() == kept) {
            AddField(std::move(owned));
            break;
        }
    FKept.erase(std::remove(FKept.begin(), FKept.end(), nullptr), FKept.end());
}

TNumberField* TDataComponent::AddNumber(const std::string& id, double value)
{
    auto* field = AddField<TNumberField>(id);
    field->SetValue(value);
    return field;
}

TNumberField* TDataComponent::AddNumberCopy(const TNumberField* source, const std::string& id)
{
    auto* field = AddField<TNumberField>(id);
    // A null source still adds the field, with its defaults; BuildSupply gets five fields this way
    // even where a supply field is not found.
    if (source) {
        field->SetValue(source->Value());
        field->SetUnitIndex(source->UnitIndex());
    }
    return field;
}

TTextField* TDataComponent::AddText(const std::string& id, const std::string& text)
{
    auto* field = AddField<TTextField>(id);
    field->SetText(text);
    return field;
}

TBasicField* TDataComponent::Field(const std::string& id) const
{
    // The list is searched before the kept fields, so a field that has been appended is found
    // there first.
    if (TBasicField* field = FieldByName(id))
        return field;
    const auto it = FKeptById.find(id);
    return it == FKeptById.end() ? nullptr : it->second;
}

double TDataComponent::Number(const std::string& id) const
{
    const auto* field = dynamic_cast<const TNumberField*>(Field(id));
    // A missing field, or one that is not a number field, reads as 0.
    return field ? field->Value() : 0.0;
}

bool TDataComponent::SwitchOn(const std::string& id) const
{
    const auto* flag = dynamic_cast<const TBoolField*>(Field(id));
    // A missing field, or one that is not a bool field, reads as off.
    return flag && flag->Value();
}

double TDataComponent::GearRatio() const
{
    // Without a gearhead record both factors are 1, which leaves the diagram's scale factors
    // unchanged.
    return FGear ? FGear->Reduction : 1.0;
}

double TDataComponent::GearEfficiency() const
{
    return FGear ? FGear->MaxEfficiency : 1.0;
}

void TDataComponent::BeginSection(int k)
{
    // The current list length becomes the section's start; a later BeginSection of the same k
    // overwrites it.
    FStart[static_cast<size_t>(k)] = FieldCount();
}

void TDataComponent::EndSection(int k)
{
    // Count is the number of fields added since BeginSection(k). For example, start 9 and a
    // current length 18 give 9.
    FCount[static_cast<size_t>(k)] = FieldCount() - FStart[static_cast<size_t>(k)];
}

int TDataComponent::SectionCount(int k) const
{
    // The total stops at 10, which leaves the drive labels of section 11 out of it.
    if (k == 0) {
        int sum = 0;
        for (int s = 1; s <= 10; ++s)
            sum += FCount[static_cast<size_t>(s)];
        return sum;
    }
    // The arrays have kSections + 1 entries, so k runs from 1 to 11 here; anything else gives 0.
    if (k < 1 || k > kSections)
        return 0;
    return FCount[static_cast<size_t>(k)];
}

int TDataComponent::SectionStart(int k) const
{
    if (k < 1 || k > kSections)
        return 0;
    return FStart[static_cast<size_t>(k)];
}

// ------------------------------------------------------------- construction

void TDataComponent::Build(TAbstractComponent& root, TResultComponent& result)
{
    FRoot = &root;
    FResult = &result;
    FRotary = IsRotary(root);
    // "TambTU" is kept outside the list and holds the result's ambient temperature. BuildMotor
    // reads the motor at this temperature and copies it into section 4.
    auto* tamb = static_cast<TNumberField*>(Keep(std::make_unique<TNumberField>("TambTU")));
    tamb->SetValue(result.AmbientTemperature());
    FTambTU = tamb;

    // The sheet's row and, with the detail grid active, its controller.
    TAppDataSource* source = DataSource();
    if (TDataPacketTable* t = source ? source->SystemResultTable() : nullptr) {
        try {
            // Values are read only when the table has a current record. A table exception keeps
            // the fields read before it and leaves the rest at their defaults.
            if (t->RecordCount() > 0 && t->RecNo() >= 0) {
                FGearItemNr = t->AsString("GearItemNr");
                FMotorNr = t->AsString("MotorNr");
                FMotorItemNr = t->AsString("MotorItemNr");
                FGearName = t->AsString("GearName");
                FMotorName = t->AsString("MotorName");
                FRowUmax = t->AsFloat("Umax");
                FRowImax = t->AsFloat("Imax");
                FRowMLrms = t->AsFloat("MLrmsmot");
                const char sep = UserDecimalSeparator();
                // Usage is formatted with no decimals, diameter and length with one, each using
                // the user's decimal separator.
                FRowUsage = FormatFixed(t->AsFloat("UsageRate"), 0, sep);
                FRowDiameter = FormatFixed(t->AsFloat("Diameter"), 1, sep);
                FRowLength = FormatFixed(t->AsFloat("Length"), 1, sep);
            }
        } catch (const std::exception&) {
        }
    }
    // The controller's columns are read only when the result is not supply-only; otherwise
    // FControlItemNr stays empty and BuildController adds nothing.
    if (!result.SupplyOnly())
        if (TDataPacketTable* d = source ? source->SystemDetailTable() : nullptr) {
            try {
                if (d->RecordCount() > 0 && d->RecNo() >= 0) {
                    FControlItemNr = d->AsString("ControlItemNr");
                    FControlName = d->AsString("ControlName");
                    FControlType = d->AsString("ControlType");
                }
            } catch (const std::exception&) {
            }
        }

    TTextField* gearDesc = nullptr;
    TTextField* motorDesc = nullptr;
    // Both description fields are created empty in section 1. BuildMotor and BuildGear fill them
    // later through these pointers.
    BuildLabels(gearDesc, motorDesc);

    BeginSection(2);
    CreateApplicationFields();
    EndSection(2);

    BuildMotor(motorDesc);
    BuildGear(gearDesc);
    BuildController();
    BuildSensors();

    // Zeroed just before section 8, so CreateLoadFields starts from 0.
    FRdndM = FRkn = FRMcont = 0;
    BeginSection(8);
    CreateLoadFields();
    EndSection(8);

    BuildSupply();
    BuildDrive();
    BuildKeys();

    // The switches are kept before ComputeApplicationValues runs. They enter the list only in
    // AppendSwitches, after all sections.
    CreateDiagramSwitches();
    try {
        // This runs after BuildMotor, so the motor data of sections 3 and 4 were read at the
        // voltage field's value before this step changed it.
        ComputeApplicationValues();
    } catch (const CalcError&) {
        // Catalog data that cannot be computed (a zero nominal voltage, a zero torque
        // constant) leave the application values without a computed value.
    }
    // Switches, snapshot arrays and titles are appended in this order behind section 11, where no
    // section counts them.
    AppendSwitches();
    BuildSnapshots();
    AppendTitles();
}

void TDataComponent::BuildLabels(TTextField*& gearDesc, TTextField*& motorDesc)
{
    // Three groups in gearhead, motor, controller order: item numbers, then names, then
    // descriptions, with the identifier repeated per column.
    BeginSection(1);
    AddText("idGearLbl", FGearItemNr);
    AddText("idMotorLbl", FMotorNr);
    AddText("idSVXLbl", FControlItemNr);
    AddText("idGearLbl", FGearName);
    AddText("idMotorLbl", FMotorName);
    AddText("idSVXLbl", FControlName);
    gearDesc = AddText("idGearLbl", "");
    motorDesc = AddText("idMotorLbl", "");
    AddText("idSVXLbl", FControlType);
    EndSection(1);
}

void TDataComponent::AddToleranceField(const TNumberField& nominal, int sign)
{
    auto field = std::make_unique<TToleranceField>(nominal.ID() + (sign < 0 ? "_min" : "_max"));
    // The tolerance t is the attribute default of the "_min"/"_max" field. With nominal 24 and t =
    // 0.1, "_min" is 0.9 * 24 = 21.6 and "_max" is 1.1 * 24 = 26.4.
    if (field->AttrFound() && IsShown(*field)) {
        const double t = field->Value();
        field->TakeUnits(nominal);
        field->SetValue((1 + sign * t) * nominal.Value());
    } else {
        // Without a shown tolerance attribute the field gets only the units and keeps the value it
        // was constructed with.
        field->TakeUnits(nominal);
    }
    AddField(std::unique_ptr<TBasicField>(std::move(field)));
}

void TDataComponent::BuildMotor(TTextField* motorDesc)
{
    // Sections 3 and 4 are first opened and closed empty, so an early return leaves both with
    // count 0 at the current position.
    BeginSection(3);
    EndSection(3);
    BeginSection(4);
    EndSection(4);
    TAppDataSource* source = DataSource();
    std::string oldItemNr, name;
    // No data source, no motor item number or no catalog motor leaves FMotorFound false, and
    // BuildSensors then adds no sensors.
    if (!source || FMotorItemNr.empty() || !source->FindMotor(FMotorItemNr, oldItemNr, name))
        return;
    MotorData m;
    // The voltage is the field's value at this point, before ComputeApplicationValues runs.
    source->GetMotorData(FTambTU->Value(), VoltageField() ? VoltageField()->Value() : 0.0, m);
    // An empty item number means no motor data were read.
    if (m.ItemNr.empty())
        return;
    FMotor = m;
    FMotorFound = true;
    FMotorKind = m.MotorKind;
    FkMT = m.kMT;
    FknT = m.knT;
    FdndMT = m.dndMT;

    // Nominal fields, all kept; the rows of the motor's kind go into the list.
    const std::pair<const char*, double> nominal[] = {
        { "Ptyp", m.NominalPower }, { "Unenn", m.UN },     { "n0", m.N0 },          { "MH", m.MH },
        { "dndM", m.DNDM },         { "I0", m.I0 },        { "IA", m.IA },          { "Rmot", m.R },
        { "Rpp", m.R },             { "nmax", m.NMAX },    { "Icont", m.IZUL },     { "Mcont", m.MZUL },
        { "nref", m.NREF },         { "P2max", m.PMAX },   { "etamax", m.ETAMAX },  { "kM", m.KM },
        { "kn", m.KN },             { "TauMech", m.TAUM }, { "Jrot", m.JR },        { "Lmot", m.L },
        { "Lpp", m.L },             { "Rth1", m.RTH1 },    { "Rth2", m.RTH2 },      { "TauWickl", m.TAUTH1 },
        { "TauStat", m.TAUTH2 },    { "Trotmax", m.RotortempMax }, { "weight", m.WeightMin }, { "Tenv", 25.0 },
    };
    // All 28 nominal fields are kept. Only those named in rows enter the list; the others, such as
    // "Ptyp", stay reachable through Field and Number.
    std::map<std::string, TNumberField*> fields;
    for (const auto& [id, value] : nominal) {
        auto* field = static_cast<TNumberField*>(Keep(std::make_unique<TNumberField>(id)));
        field->SetValue(value);
        fields[id] = field;
    }

    // EC-type motors add "nref" and "TauStat", drop "IA" and use "Rpp"/"Lpp" instead of
    // "Rmot"/"Lmot". That gives 23 rows against 22, so section 3 holds 69 or 66 fields.
    const bool ecType = m.EC || m.ECLine || m.Flat || m.ECHeavy;
    std::vector<const char*> rows = { "Unenn", "n0", "I0" };
    if (ecType)
        rows.push_back("nref");
    for (const char* id : { "Mcont", "Icont", "MH" })
        rows.push_back(id);
    if (!ecType)
        rows.push_back("IA");
    rows.push_back("etamax");
    rows.push_back(ecType ? "Rpp" : "Rmot");
    rows.push_back(ecType ? "Lpp" : "Lmot");
    for (const char* id : { "kM", "kn", "dndM", "TauMech", "Jrot", "Rth2", "Rth1", "TauWickl" })
        rows.push_back(id);
    if (ecType)
        rows.push_back("TauStat");
    for (const char* id : { "Tenv", "Trotmax", "nmax", "weight" })
        rows.push_back(id);

    // Section 3: nominal, then min, then max; the temperature row shows the
    // permissible ambient range around 25 degrees.
    TNumberField* tenv = fields["Tenv"];
    BeginSection(3);
    for (const char* id : rows)
        Append(fields[id]);
    // AddToleranceField reads the nominal value at call time. Setting "Tenv" to EnvTempMin and
    // then EnvTempMax before each pass makes those columns derive from the ambient range, and the
    // reset to 25 leaves the nominal column at 25.
    tenv->SetValue(m.EnvTempMin);
    for (const char* id : rows)
        AddToleranceField(*fields[id], -1);
    tenv->SetValue(m.EnvTempMax);
    for (const char* id : rows)
        AddToleranceField(*fields[id], +1);
    tenv->SetValue(25);
    EndSection(3);

    // Section 4: the motor at operating conditions.
    BeginSection(4);
    // Seven operating values, then their seven "_min" and seven "_max" fields, so section 4 holds
    // 21 fields when the motor is found.
    std::vector<TNumberField*> op;
    op.push_back(AddNumberCopy(FTambTU, "TambTU"));
    op.push_back(AddNumber("UmotTU", VoltageField() ? VoltageField()->Value() : 0.0));
    op.push_back(AddNumber("n0TU", m.n0U));
    op.push_back(AddNumber("McontTU", m.McontT));
    op.push_back(AddNumber("IcontTU", m.IcontT));
    op.push_back(AddNumber("MHTU", m.MHU));
    op.push_back(AddNumber("IATU", m.IAU));
    for (TNumberField* f : op)
        AddToleranceField(*f, -1);
    for (TNumberField* f : op)
        AddToleranceField(*f, +1);
    EndSection(4);

    // Motor description: power, brushes, shaft ends, bearings.
    // The row's brush text is in the user's language; without a row the catalog's
    // entry is translated the same way.
    std::string brushes = DataSource()->BrushCaption(m.Brushes);
    if (TDataPacketTable* t = DataSource()->SystemResultTable()) {
        try {
            if (t->RecordCount() > 0 && t->RecNo() >= 0 && !t->AsString("Brushes").empty())
                brushes = t->AsString("Brushes"); // the brush text in the user's language
        } catch (const std::exception&) {
        }
    }
    TNumberField* ptyp = fields["Ptyp"];
    // For example, Ptyp text "150" with unit "W" and two axle ends gives "150W, <brushes>, 2
    // <idAxleEnds caption>, <bearing>". Bearing "K" selects ball bearings and any other code
    // sinter bearings.
    FMotorDescription = ptyp->GetText() + ptyp->GetUnitCaption() + ", " + brushes + ", "
                        + std::to_string(m.AxleEnds) + " " + CaptionOf(m.AxleEnds < 2 ? "idAxleEnd" : "idAxleEnds")
                        + ", " + CaptionOf(m.Bearing == "K" ? "idBallBearing" : "idSinterBearing");
    if (motorDesc)
        motorDesc->SetText(FMotorDescription);
}

void TDataComponent::BuildGear(TTextField* gearDesc)
{
    BeginSection(5);
    TAppDataSource* source = DataSource();
    std::string name;
    GearRecord g;
    // The gearhead is taken only when the record read carries the row's item number. Otherwise
    // section 5 stays empty and FGear stays unset, so GearRatio and GearEfficiency give 1.
    if (source && !FGearItemNr.empty() && source->FindGearName(FGearItemNr, name) && source->ReadGear(g)
        && g.ItemNr == FGearItemNr) {
        FGear = g;
        FHasGear = true;
        TNumberField* iGear = AddNumber("iGear", g.Reduction);
        AddField<TNumberField>("iAbsGear"); // shows its attribute default
        AddNumber("etaGear", g.MaxEfficiency);
        AddNumber("McontGear", g.MaxContTorque);
        AddNumber("MmaxGear", g.MaxIntTorque);
        AddNumber("nmaxGear", g.RecInputSpeed);
        AddNumber("JGear", g.MassInertia);
        AddNumber("StagesGear", g.Stages);
        // Reads as the ratio's caption followed by e.g. "3.7:1", plus the output bearing when its
        // code is "BV", "BN" or "S".
        FGearDescription = iGear->GetCaption() + " " + iGear->GetText() + ":1";
        const char* bearing = g.BearingOutput == "BV"   ? "idBallBearingPre"
                              : g.BearingOutput == "BN" ? "idBallBearing"
                              : g.BearingOutput == "S"  ? "idSinterBearing"
                                                        : nullptr;
        if (bearing)
            FGearDescription += ", " + CaptionOf(bearing);
        if (gearDesc)
            gearDesc->SetText(FGearDescription);
    }
    EndSection(5);
}

void TDataComponent::BuildController()
{
    BeginSection(6);
    TAppDataSource* source = DataSource();
    ControlRecord c;
    // A matched controller adds nine fields. HasController tests exactly this section's count.
    if (source && !FControlItemNr.empty() && source->FindControl(FControlItemNr) && source->ReadControl(c)) {
        FControl = c;
        AddText("nControl", YesNo(c.RegSpeed));
        AddText("MControl", YesNo(c.RegTorque));
        AddText("PosControl", YesNo(c.RegPos));
        AddNumber("Vccmaxsvx", c.VCCMax);
        AddNumber("Vccmin", c.VCCMin);
        AddNumber("Icccont", c.ICont);
        AddNumber("Iccmax", c.IMax);
        AddNumber("DUsvx", c.VCCDrop);
        AddNumber("DUsvxRel", c.VCCDropRatio);
    }
    EndSection(6);
}

void TDataComponent::BuildSensors()
{
    BeginSection(7);
    TAppDataSource* source = DataSource();
    // Sensors are looked up by the motor's item number, so they need a found motor.
    if (!source || !FMotorFound) {
        EndSection(7);
        return;
    }
    // Sensor item number -> brake entry, sorted and unique. A sensor listed in
    // several combinations shows the first brake that goes with it.
    std::map<std::string, std::string> kept;
    std::string sensorItem, brakeItem;
    for (bool more = source->FindSensorBrakeCombi(FMotorItemNr, sensorItem, brakeItem); more;
         more = source->NextSensorBrakeCombi(FMotorItemNr, sensorItem, brakeItem)) {
        if (!source->FindSensorResult(sensorItem))
            continue;
        // With a controller, a sensor fits either as a DC tacho both support, or as an encoder
        // whose line drivers and channel count (2 or 3) the controller accepts. An encoder with
        // another channel count never fits.
        if (FControl) {
            SensorRecord s;
            if (!source->FindSensor(sensorItem) || !source->ReadSensor(s))
                continue;
            const ControlRecord& c = *FControl;
            const bool fits = (s.DCTacho && c.SensorDCTacho)
                              || (s.Encoder && c.SensorEncoder
                                  && ((s.LineDrivers && c.EncoderYesLD) || (!s.LineDrivers && c.EncoderNoLD))
                                  && ((s.Channels == 3 && c.Encoder3CH) || (s.Channels == 2 && c.Encoder2CH)));
            if (!fits)
                continue;
        }
        // The map sorts sensors by item number. A repeated sensor keeps its first brake, unless
        // that brake was empty and a later combination supplies one.
        auto [it, inserted] = kept.emplace(sensorItem, brakeItem);
        if (!inserted && it->second.empty())
            it->second = brakeItem;
    }

    struct Row {
        std::string name, item, pulses, channels, lineDriver, frequency, brake;
    };
    std::vector<Row> rows;
    for (const auto& [item, brake] : kept) {
        SensorRecord s;
        if (!source->FindSensor(item) || !source->ReadSensor(s))
            continue;
        Row r;
        r.name = s.DisplayName;
        r.item = item;
        if (s.Encoder) {
            r.pulses = std::to_string(s.Pulses);
            r.channels = std::to_string(s.Channels);
            r.lineDriver = YesNo(s.LineDrivers);
            // The maximum frequency is divided by 1000 before formatting.
            r.frequency = FormatGeneral(s.MaxFrequency / 1000, 15, UserDecimalSeparator());
        } else {
            // Non-encoder sensors show "-" in the four encoder columns.
            r.pulses = r.channels = r.lineDriver = r.frequency = "-";
        }
        r.brake = brake.empty() ? CaptionOf("idFALSE") : brake;
        rows.push_back(std::move(r));
    }
    if (!rows.empty()) {
        // Written column by column, each as a heading followed by one text per sensor, so section
        // 7 holds 7 * (sensors + 1) fields.
        const std::pair<const char*, std::string Row::*> columns[] = {
            { "idSensorNameTitle", &Row::name }, { "idSensorNrTitle", &Row::item }, { "NEnc", &Row::pulses },
            { "Chan", &Row::channels },          { "LD", &Row::lineDriver },         { "NEncMax", &Row::frequency },
            { "idBrakeLbl", &Row::brake },
        };
        for (const auto& [id, member] : columns) {
            const std::string caption = CaptionOf(id);
            AddText(id, std::string(id) == "idSensorNameTitle" ? "  " + caption : caption);
            for (const Row& r : rows)
                AddText(id, r.*member);
        }
    }
    EndSection(7);
}

void TDataComponent::BuildSupply()
{
    BeginSection(9);
    TKDVComponent* supply = ComponentOf(*FRoot, "idSupply");
    for (const char* id : { "Vpsmin", "Vpsmax", "Ipscont", "Ipsmax", "tpsmax" })
        AddNumberCopy(NumberFieldOf(supply, id), id);
    EndSection(9);
}

void TDataComponent::BuildDrive()
{
    // The element list comes from the drive component's list, while the total ratio and efficiency
    // come from its fields. Both totals default to 1.
    auto* drive = dynamic_cast<TDriveComponent*>(FRoot->FindByName("idDrive"));
    TKDVComponent* driveFields = ComponentOf(*FRoot, "idDrive");
    FiGesDrive = NumberOf(driveFields, "iGesDrive", 1);
    FetaGesDrive = NumberOf(driveFields, "etaGesDrive", 1);
    std::vector<TKDVComponent*> elements;
    if (drive && drive->DriveList())
        for (int i = 0; i < drive->DriveList()->MemberCount(); ++i)
            if (auto* e = dynamic_cast<TKDVComponent*>(drive->DriveList()->MemberAt(i)))
                elements.push_back(e);

    BeginSection(10);
    // Elements are separated by an empty "dummy" text. Each element contributes up to its first
    // six number fields that are shown.
    for (size_t j = 0; j < elements.size(); ++j) {
        if (j > 0)
            AddText("dummy", "");
        for (int k = 0; k < 6 && k < elements[j]->FieldCount(); ++k) {
            const auto* field = dynamic_cast<const TNumberField*>(elements[j]->FieldAt(k));
            if (field && IsShown(*field))
                AddNumberCopy(field, field->ID());
        }
    }
    EndSection(10);

    BeginSection(11);
    // Mirrors section 10 with the element's name, then one empty "dummy" for each of its fields 1
    // to 5 whose caption is not "NIL".
    for (size_t j = 0; j < elements.size(); ++j) {
        if (j > 0)
            AddText("dummy", "");
        AddText(elements[j]->GetName(), "");
        for (int k = 1; k < 6 && k < elements[j]->FieldCount(); ++k) {
            const TBasicField* field = elements[j]->FieldAt(k);
            if (field && field->GetCaption() != "NIL")
                AddText("dummy", "");
        }
    }
    EndSection(11);
}

void TDataComponent::BuildKeys()
{
    for (const char* key : kSheetKeys)
        AddText(key, "");
    AddText("idMotorTyp", JoinNonEmpty(FMotorName, FMotorDescription));
    AddText("idMotorNr", FMotorNr);
    AddText("idGearTyp", JoinNonEmpty(FGearName, FGearDescription));
    AddText("idGearItemNrTitle", FGearItemNr);
    AddText("idControlTypeTitle", JoinNonEmpty(FControlName, FControlType));
    AddText("idControlItemNrTitle", FControlItemNr);
}

void TDataComponent::CreateDiagramSwitches()
{
    // Kept, not listed, so AppendSwitches can place them in its own order. Switches left out of
    // that order stay outside the list but remain readable through SwitchOn.
    for (const char* id : { "cbxLimitOpPoints", "cbxLimitScaleMot", "cbxLimitMcontmot", "cbxLimitIcccont",
                            "cbxLimitIccmax", "cbxLimitVccmax", "cbxLimitMcontgear", "cbxLimitMmaxgear",
                            "cbxLimitNmaxgear", "cbxLimitP2", "cbxLimitEta", "cbxLimitTw", "cbxViewDrive" })
        Keep(std::make_unique<TBoolField>(id));
    // "idScaleM" and "idScaleF" are never appended; DrawSheetScale still finds them through Field.
    for (const char* id : { "idScaleM", "idScaleN", "idScaleF", "idScaleV", "idScaleTw", "idScaleP2", "idScaleEta",
                            "idMnuDia", "idSaveDia" })
        Keep(std::make_unique<TTextField>(id));
}

void TDataComponent::AppendSwitches()
{
    // The letter becomes the switch's text, and DrawLimitLines labels the matching line with it. A
    // switch that is not kept, such as an unknown FOpPointsSwitch, is skipped.
    const std::pair<std::string, const char*> switches[] = {
        { "cbxLimitScaleMot", "" }, { FOpPointsSwitch, "" },     { "cbxLimitMcontmot", "a" },
        { "cbxLimitIcccont", "b" }, { "cbxLimitIccmax", "c" },   { "cbxLimitVccmax", "d" },
        { "cbxLimitP2", "e" },      { "cbxLimitEta", "f" },      { "cbxLimitTw", "g" },
        { "cbxLimitMcontgear", "h" }, { "cbxLimitMmaxgear", "i" }, { "cbxLimitNmaxgear", "k" },
        { "cbxViewDrive", "" },
    };
    for (const auto& [id, letter] : switches) {
        const auto it = FKeptById.find(id);
        if (it == FKeptById.end())
            continue;
        if (*letter)
            it->second->SetText(letter);
        Append(it->second);
    }
}

void TDataComponent::BuildSnapshots()
{
    // The load's peak speed and peak load are kept under "arrwLmax"/"arrMLmax" even when they come
    // from the linear load's arrays.
    TKDVComponent* load = FRotary ? ComponentOf(*FRoot, "idLoadRota") : ComponentOf(*FRoot, "idLoadTrans");
    FLoadPeakSpeed = ArrayOf(load, FRotary ? "arrwLmax" : "arrvLmax");
    FLoadPeakLoad = ArrayOf(load, FRotary ? "arrMLmax" : "arrFLmax");
    auto keepArray = [&](const char* id, const std::vector<double>& values) {
        auto array = std::make_unique<TDoubleArray>(id);
        for (double v : values)
            array->Add(v);
        return Keep(std::move(array));
    };
    keepArray("arrwLmax", FLoadPeakSpeed);
    keepArray("arrMLmax", FLoadPeakLoad);

    TKDVComponent* drive = ComponentOf(*FRoot, "idDrive");
    const char* ids[6] = { "arrDt", "arrDw", "arrwLmax", "arrJL", "arrMLconst", "arrMLmax" };
    for (size_t k = 0; k < 6; ++k) {
        FDriveArrays[k] = ArrayOf(drive, ids[k]);
        TBasicField* copy = keepArray(ids[k], FDriveArrays[k]);
        // The drive's "arrwLmax" and "arrMLmax" copies are the only arrays appended. Because Field
        // searches the list first, these take precedence over the load copies kept under the same
        // identifiers.
        if (k == 2 || k == 5)
            Append(copy);
    }
}

void TDataComponent::AppendTitles()
{
    // Seven titles are appended in this order; the remaining kept fields stay outside the list.
    for (const char* id : { "idScaleN", "idScaleV", "idScaleP2", "idScaleEta", "idScaleTw", "idMnuDia", "idSaveDia" })
        if (const auto it = FKeptById.find(id); it != FKeptById.end())
            Append(it->second);
}

// ------------------------------------------------------------- values

void TDataComponent::ComputeApplicationValues()
{
    TNumberField* voltage = VoltageField();
    if (!voltage)
        return;
    // Read from the supply component itself, not from the copy in section 9.
    const double Vpsmax = NumberOf(ComponentOf(*FRoot, "idSupply"), "Vpsmax");
    // For example, VCCMax 50, Vpsmax 24, VCCDropRatio 0.9 and VCCDrop 1 give min(50, 24) * 0.9 - 1
    // = 20.6.
    if (FControl)
        voltage->SetValue(std::min(FControl->VCCMax, Vpsmax) * FControl->VCCDropRatio - FControl->VCCDrop);
    else
        voltage->SetValue(Vpsmax);
}

// ------------------------------------------------------------- diagram

void TDataComponent::CreateDiagram(Canvas& picture, double left, double right)
{
    // These read the section 9 copies; a missing field gives 0.
    const double Vpsmax = Number("Vpsmax");
    const double Ipsmax = Number("Ipsmax");
    const double Ipscont = Number("Ipscont");
    TAppGraphInput in;
    in.U = Vpsmax;
    in.Ipk = Ipsmax;
    in.Ic = Ipscont;
    // The controller's limits apply: for example, IMax 10 with Ipsmax 5 gives Ipk 5.
    if (FControl) {
        in.U = std::min(FControl->VCCMax, Vpsmax) * FControl->VCCDropRatio - FControl->VCCDrop;
        in.Ipk = std::min(FControl->IMax, Ipsmax);
        in.Ic = std::min(FControl->ICont, Ipscont);
    }
    in.Imax = DiagramImax();
    in.Umax = VoltageField() ? VoltageField()->Value() : 0.0;
    in.Tamb = FTambTU->Value();
    // The diagram reads the motor at its own voltage, the motor voltage of the sheet.
    if (TAppDataSource* source = DataSource()) {
        std::string oldItemNr, name;
        // FMotor was read before ComputeApplicationValues set the voltage, so the motor is read
        // again here at in.Umax.
        if (!FMotorItemNr.empty() && source->FindMotor(FMotorItemNr, oldItemNr, name))
            source->GetMotorData(in.Tamb, in.Umax, in.Motor);
    }
    in.Gear = FGear;
    in.iGesDrive = FiGesDrive;
    in.etaGesDrive = FetaGesDrive;
    in.Dt = FDriveArrays[0];
    in.Dw = FDriveArrays[1];
    in.wLmax = FDriveArrays[2];
    in.JL = FDriveArrays[3];
    in.MLconst = FDriveArrays[4];
    in.MLmax = FDriveArrays[5];
    in.LoadPeakSpeed = FLoadPeakSpeed;
    in.LoadPeakLoad = FLoadPeakLoad;

    // Replaces any earlier diagram; the plot spans 0.15 to 0.9 vertically.
    FGraph = CreateAppGraph(picture, in);
    FGraph->SetProportions(left, right, 0.15, 0.9);
    FGraph->FillBackground(kDiagramBackground);
    try {
        FGraph->DrawBase(true);
        DrawLimitLines();
    } catch (const CalcError&) {
        // Catalog figures the diagram cannot draw leave what was drawn so far.
    }
}

void TDataComponent::DrawLimitLines()
{
    // Without a diagram from CreateDiagram nothing is drawn.
    if (!FGraph)
        return;
    TBasisAppGraph& g = *FGraph;
    auto letter = [&](const char* id) {
        const TBasicField* field = Field(id);
        return field ? field->GetText() : std::string();
    };
    if (SwitchOn("cbxLimitMcontmot"))
        g.DrawMcontLine(letter("cbxLimitMcontmot"));
    if (SwitchOn("cbxLimitIcccont"))
        g.DrawIcontLine(letter("cbxLimitIcccont"));
    if (SwitchOn("cbxLimitIccmax"))
        g.DrawImaxLine(letter("cbxLimitIccmax"));
    // Gearhead limits are drawn only when a gearhead record was found.
    if (FHasGear && SwitchOn("cbxLimitMcontgear"))
        g.DrawGearMcontLine(letter("cbxLimitMcontgear"));
    if (FHasGear && SwitchOn("cbxLimitMmaxgear"))
        g.DrawGearMmaxLine(letter("cbxLimitMmaxgear"));
    if (FHasGear && SwitchOn("cbxLimitNmaxgear"))
        g.DrawGearNmaxLine(letter("cbxLimitNmaxgear"));
    if (SwitchOn("cbxLimitVccmax"))
        g.DrawVoltageLine(letter("cbxLimitVccmax"), 1);
    // The operating points come with the required-voltage line, on the motor side or the load side
    // according to "cbxLimitScaleMot".
    if (SwitchOn(FOpPointsSwitch)) {
        g.DrawRequiredVoltageLine("", 2);
        if (SwitchOn("cbxLimitScaleMot"))
            g.DrawOperatingPointsMotor(8);
        else
            g.DrawOperatingPointsLoad(8);
    }
    if (SwitchOn("cbxLimitP2"))
        g.DrawP2Curve(letter("cbxLimitP2"), true);
    if (SwitchOn("cbxLimitEta"))
        g.DrawEtaCurve(letter("cbxLimitEta"), true);
    if (SwitchOn("cbxLimitTw"))
        g.DrawTwCurve(letter("cbxLimitTw"), true);
    // Axes are restored last, after every line and curve.
    g.RestoreAxes(true);
}

void TDataComponent::DrawSheetScale(int kind, double axisFlag, bool enable)
{
    if (!FGraph)
        return;
    TBasisAppGraph& g = *FGraph;
    double fM = 1, fn = 1;
    TBasicField* torqueTitle = Field("idScaleM");
    TBasicField* speedTitle = Field("idScaleN");
    // On the output side the factors are built from the drive totals and the gearhead. For
    // example, iGesDrive 2, etaGesDrive 0.8, ratio 10 and efficiency 0.7 give fn = 20 and fM =
    // 0.56.
    if (!SwitchOn("cbxLimitScaleMot")) {
        const bool viewDrive = SwitchOn("cbxViewDrive");
        if (viewDrive) {
            fn = FiGesDrive;
            fM = FetaGesDrive;
        }
        if (FHasGear) {
            fn *= GearRatio();
            fM *= GearEfficiency();
        }
        // A linear load seen through the drive shows force and velocity titles.
        if (!FRotary && viewDrive) {
            torqueTitle = Field("idScaleF");
            speedTitle = Field("idScaleV");
        }
    }
    const char* curveSwitch = nullptr;
    auto flag = [&](const char* id) { return dynamic_cast<TBoolField*>(Field(id)); };
    auto letter = [&](const char* id) {
        const TBasicField* field = Field(id);
        return field ? field->GetText() : std::string();
    };
    try {
        // Kinds 1 to 3 store `enable` in the curve's switch, swap the speed title for the curve's
        // title and draw the curve; other kinds draw only the scales.
        switch (kind) {
        case 1:
            curveSwitch = "cbxLimitP2";
            speedTitle = Field("idScaleP2");
            if (auto* f = flag(curveSwitch))
                f->SetValue(enable);
            g.DrawP2Curve(letter(curveSwitch), enable);
            break;
        case 2:
            curveSwitch = "cbxLimitEta";
            speedTitle = Field("idScaleEta");
            if (auto* f = flag(curveSwitch))
                f->SetValue(enable);
            g.DrawEtaCurve(letter(curveSwitch), enable);
            break;
        case 3:
            curveSwitch = "cbxLimitTw";
            speedTitle = Field("idScaleTw");
            if (auto* f = flag(curveSwitch))
                f->SetValue(enable);
            g.DrawTwCurve(letter(curveSwitch), enable);
            break;
        default:
            break;
        }
        if (torqueTitle && speedTitle)
            g.DrawScale(*torqueTitle, *speedTitle, axisFlag, fM, fn);
        // The current scale uses the catalog torque constant, or 0 when no motor was found.
        g.DrawCurrentScale(FMotorFound ? FMotor.KM : 0.0);
    } catch (const CalcError&) {
        // A scale that cannot be computed is left out.
    }
    // After drawing, the curve's switch is set back to on, whatever `enable` was.
    if (curveSwitch)
        if (auto* f = flag(curveSwitch))
            f->SetValue(true);
}

// ------------------------------------------------------------- factory

std::unique_ptr<TDataComponent> CreateDataComponent(int mode, TAbstractComponent& root, TResultComponent& result)
{
    std::unique_ptr<TDataComponent> data;
    // modeLoadCalc and modeCompare pick their own sheets; every other mode gets the selection
    // sheet.
    switch (mode) {
    case modeLoadCalc:
        data = std::make_unique<TLoadCalcDataComponent>();
        break;
    case modeCompare:
        data = std::make_unique<TCompareDataComponent>();
        break;
    default:
        data = std::make_unique<TSelectDataComponent>();
        break;
    }
    // The sheet is returned already built, so callers can read sections and draw the diagram right
    // away.
    data->Build(root, result);
    return data;
}

} // namespace kdv
