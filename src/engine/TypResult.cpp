/*
 * Holds the result page's state: a fixed list of text, number and flag fields, the requirements
 * gathered from the project's components, and the detail of the selected result row.
 * GatherRequirements runs first, filling FReq and the reading-field pointers that the row detail,
 * controller tests, reading limits and diagram read. LoadRowDetail reads the row under the result
 * table's cursor and looks up its motor and gearhead. It then fills the detail table with each
 * combined controller that ControllerFits accepts. Through SelectedController, the chosen detail
 * row replaces the supply's limits in ReadingLimits and DrawRowDiagram.
 */
#include "engine/TypResult.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "catalog/AppDataSource.h"
#include "engine/TypResultSupport.h"
#include "graph/TypGraphBasis.h"
#include "graph/TypGraphNoMotor.h"
#include "input/TypDrive.h"
#include "model/Checked.h"
#include "platform/DataPacketTable.h"

namespace kdv {

namespace {

// One entry of kResultFields: the field's id and whether it is created as a text, number or flag
// field.
struct TResultFieldDef {
    const char* Id;
    enum Kind { Text, Number, Flag } Kind;
};

// In list order; this is also the order in the project file.
constexpr TResultFieldDef kResultFields[TResultComponent::kResultFieldCount] = {
    { "idGearNameTitle", TResultFieldDef::Text },       { "idGearItemNrTitle", TResultFieldDef::Text },
    { "idReductionTitle", TResultFieldDef::Number },    { "idMotorNameTitle", TResultFieldDef::Text },
    { "idMotorNrTitle", TResultFieldDef::Text },        { "idMotorOldItemNrTitle", TResultFieldDef::Text },
    { "idBrushesTitle", TResultFieldDef::Text },        { "idAxleEndsTitle", TResultFieldDef::Text },
    { "idUsageRateTitle", TResultFieldDef::Number },    { "idQualityRateTitle", TResultFieldDef::Number },
    { "idImaxTitle", TResultFieldDef::Number },         { "idUmaxTitle", TResultFieldDef::Number },
    { "idDiameterTitle", TResultFieldDef::Number },     { "idLengthTitle", TResultFieldDef::Number },
    { "idAvailableTitle", TResultFieldDef::Text },      { "idControlItemNrTitle", TResultFieldDef::Text },
    { "idControlNameTitle", TResultFieldDef::Text },    { "idControlTypeTitle", TResultFieldDef::Text },
    { "idScaleM", TResultFieldDef::Text },              { "idScaleN", TResultFieldDef::Text },
    { "idScaleF", TResultFieldDef::Text },              { "idScaleV", TResultFieldDef::Text },
    { "cbxLimitScaleMot", TResultFieldDef::Flag },      { "cbxLimitOpPoints", TResultFieldDef::Flag },
    { "cbxLimitMcontmot", TResultFieldDef::Flag },      { "cbxLimitIcccont", TResultFieldDef::Flag },
    { "cbxLimitIccmax", TResultFieldDef::Flag },        { "cbxLimitVccmax", TResultFieldDef::Flag },
    { "cbxLimitMcontgear", TResultFieldDef::Flag },     { "cbxLimitMmaxgear", TResultFieldDef::Flag },
    { "cbxLimitNmaxgear", TResultFieldDef::Flag },      { "cbxViewDrive", TResultFieldDef::Flag },
};

// The output voltage of a controller fed from the supply.
double ControllerVoltage(const ControlRecord& c, double Vpsmax)
{
    // Example: VCCMax 48, supply 24, drop ratio 0.9 and drop 1 give min(48, 24)·0.9 − 1 = 20.6.
    return std::min(c.VCCMax, Vpsmax) * c.VCCDropRatio - c.VCCDrop;
}

// How long the peak current Ip may flow, also limited by the supply.
double AllowedPeakTime(const ControlRecord& c, double Ip, const TResultRequirements& r)
{
    // Below the supply's continuous current only the controller's time counts. Above it the
    // supply's tpsmax applies too, and it applies alone when the supply's peak current does not
    // exceed the controller's continuous one.
    const double tal = ControllerPeakTime(c, Ip, r.tLmax);
    if (Ip <= r.Ipscont)
        return tal;
    if (r.Ipsmax > c.ICont)
        return std::min(tal, r.tpsmax);
    return r.tpsmax;
}

} // namespace

double ControllerPeakCurrent(const ControlRecord& c, double t)
{
    // IMax holds up to TMax and ICont beyond 1 s, with a linear change in between; a TMax of 1 s
    // or more always allows IMax. Example: ICont 5, IMax 15, TMax 0.2 and t 0.6 give 5 +
    // 10·0.4/0.8 = 10.
    if (c.TMax >= 1)
        return c.IMax;
    if (t > 1)
        return c.ICont;
    if (t >= c.TMax)
        return c.ICont + (c.IMax - c.ICont) * CheckedDiv(1 - t, 1 - c.TMax);
    return c.IMax;
}

double ControllerPeakTime(const ControlRecord& c, double I, double longest)
{
    // Inverse of ControllerPeakCurrent: for the same controller, I = 10 gives 1 − 5·0.8/10 = 0.6
    // s. Up to ICont, the caller's longest time is returned.
    if (I >= c.IMax)
        return c.TMax;
    if (I > c.ICont)
        return 1 - (I - c.ICont) * CheckedDiv(1 - c.TMax, c.IMax - c.ICont);
    return longest;
}

// SetLimitLetters labels these seven switches a to g in this order.
const char* const TResultComponent::kLimitSwitches[7] = {
    "cbxLimitMcontmot", "cbxLimitIcccont", "cbxLimitIccmax", "cbxLimitVccmax",
    "cbxLimitMcontgear", "cbxLimitMmaxgear", "cbxLimitNmaxgear",
};

TResultComponent::TResultComponent()
    : TKDVComponent("idResult")
{
    CreateFields(false);
}

TResultComponent::TResultComponent(TArchive& archive)
    : TKDVComponent(archive)
{
    CreateFields(true);
}

TResultComponent::~TResultComponent() = default;

void TResultComponent::CreateFields(bool reading)
{
    // Fields are created in table order, so each field's position matches its index in
    // kResultFields.
    for (const auto& def : kResultFields) {
        switch (def.Kind) {
        case TResultFieldDef::Text:
            MakeField<TTextField>(def.Id, reading);
            break;
        case TResultFieldDef::Number:
            MakeField<TNumberField>(def.Id, reading);
            break;
        case TResultFieldDef::Flag:
            MakeField<TBoolField>(def.Id, reading);
            break;
        }
    }
}

void TResultComponent::SetLimitLetters()
{
    char letter[2] = { 'a', '\0' };
    for (const char* id : kLimitSwitches) {
        if (TBasicField* field = FieldByName(id))
            field->SetText(letter);
        // The letter advances even for a missing field, so each switch keeps the letter of its
        // place in the list.
        ++letter[0];
    }
}

void TResultComponent::ClearLimitLetters()
{
    for (const char* id : kLimitSwitches)
        if (TBasicField* field = FieldByName(id))
            field->SetText("");
}

bool TResultComponent::Switch(int position) const
{
    // A missing field, or one that is not a flag, reads as off.
    const auto* flag = dynamic_cast<const TBoolField*>(FieldAt(position));
    return flag && flag->Value();
}

// ------------------------------------------------------------- requirements

void TResultComponent::GatherRequirements(TAbstractComponent& root)
{
    using namespace result_support;
    // Starts from defaults so that nothing from an earlier gathering survives, such as a foreign
    // characteristic outside comparison mode.
    FReq = TResultRequirements();
    TKDVComponent* supply = ComponentOf(root, "idSupply");
    FReq.Vpsmax = NumberOf(supply, "Vpsmax");
    FReq.Ipscont = NumberOf(supply, "Ipscont");
    FReq.Ipsmax = NumberOf(supply, "Ipsmax");
    FReq.tpsmax = NumberOf(supply, "tpsmax");

    TKDVComponent* drive = ComponentOf(root, "idDrive");
    FReq.tLmax = NumberOf(drive, "tLmax");
    // Overall reduction and efficiency fall back to 1, and the ambient temperature below falls
    // back to 25.
    FReq.iGesDrive = NumberOf(drive, "iGesDrive", 1);
    FReq.etaGesDrive = NumberOf(drive, "etaGesDrive", 1);
    FReq.Dt = ArrayOf(drive, "arrDt");
    FReq.Dw = ArrayOf(drive, "arrDw");
    FReq.wLmax = ArrayOf(drive, "arrwLmax");
    FReq.JL = ArrayOf(drive, "arrJL");
    FReq.MLconst = ArrayOf(drive, "arrMLconst");
    FReq.MLmax = ArrayOf(drive, "arrMLmax");

    // The load's peak arrays come from either the translational or the rotary load component.
    FReq.LinearLoad = !IsRotary(root);
    if (FReq.LinearLoad) {
        TKDVComponent* load = ComponentOf(root, "idLoadTrans");
        FReq.LoadPeakSpeed = ArrayOf(load, "arrvLmax");
        FReq.LoadPeakLoad = ArrayOf(load, "arrFLmax");
    } else {
        TKDVComponent* load = ComponentOf(root, "idLoadRota");
        FReq.LoadPeakSpeed = ArrayOf(load, "arrwLmax");
        FReq.LoadPeakLoad = ArrayOf(load, "arrMLmax");
    }

    FReq.Tamb = NumberOf(ComponentOf(root, "idMotor"), "Tamb", 25);
    if (IsCompareMode()) {
        TKDVComponent* foreign = ComponentOf(root, "idMotorCompare");
        FReq.RdndM = NumberOf(foreign, "RdndM");
        FReq.Rkn = NumberOf(foreign, "Rkn");
        FReq.RMcont = NumberOf(foreign, "RMcont");
    }

    TKDVComponent* reading = ComponentOf(root, "idElReading");
    // Pointers to the reading fields, written later by UpdateReadingLimits.
    FVccmax = NumberFieldOf(reading, "Vccmax");
    FIcccont = NumberFieldOf(reading, "Icccont");
    FIccmax = NumberFieldOf(reading, "Iccmax");
    Ftccmax = NumberFieldOf(reading, "tccmax");

    TKDVComponent* sensor = ComponentOf(root, "idSensor");
    FReq.SensorWanted = FlagOf(sensor, "cbxEncoder") || FlagOf(sensor, "cbxDCTacho") || FlagOf(sensor, "cbxResolver");
    FReq.NoSensorOk = FlagOf(sensor, "cbxNoSensor");
    // While FSupplyOnly is set, SelectedController reports none, so the supply's limits are used.
    FSupplyOnly = true;
}

// ------------------------------------------------------------- row detail

void TResultComponent::ReadRowMotor()
{
    // Cleared first, so any early return leaves the motor absent with FMcontT at 0.
    FMotor = MotorData();
    FMotorFound = false;
    FMcontT = 0;
    TAppDataSource* source = DataSource();
    if (!source)
        return;
    std::string oldItemNr, name;
    if (!source->FindMotor(FRow.MotorItemNr, oldItemNr, name))
        return;
    // A record that fails the engine's validity rule still shows what it has.
    source->GetMotorData(FReq.Tamb, FRow.Umax, FMotor);
    // The motor counts as found only when GetMotorData filled an item number.
    FMotorFound = !FMotor.ItemNr.empty();
    try {
        // Continuous torque at the ambient temperature. Example: RotortempMax 125 and Tamb 45 give
        // sqrt(80/100) ≈ 0.89 times MZUL.
        FMcontT = CheckedSqrt(CheckedDiv(FMotor.RotortempMax - FReq.Tamb, FMotor.RotortempMax - 25)) * FMotor.MZUL;
    } catch (const CalcError&) {
        FMcontT = 0; // incomplete thermal data: the record counts as absent
    }
}

void TResultComponent::ReadRowGear()
{
    FHasGear = false;
    FGear = GearRecord();
    TAppDataSource* source = DataSource();
    std::string name;
    if (source && !FRow.GearItemNr.empty() && source->FindGearName(FRow.GearItemNr, name)) {
        GearRecord gear;
        // The record read must carry the row's gear item number; otherwise the row falls through
        // to direct drive.
        if (source->ReadGear(gear) && gear.ItemNr == FRow.GearItemNr) {
            FGear = gear;
            FHasGear = true;
            return;
        }
    }
    // Direct drive: stand-ins that limit nothing the motor does not limit itself.
    FGear.Reduction = 1;
    FGear.MaxEfficiency = 1;
    // These use FMotor and FMcontT, so ReadRowMotor must run before ReadRowGear.
    FGear.RecInputSpeed = FMotor.NMAX;
    FGear.MaxIntTorque = 4 * FMcontT;
    FGear.MaxContTorque = 4 * FMcontT;
}

void TResultComponent::LoadRowDetail()
{
    TAppDataSource* source = DataSource();
    if (!source)
        return;
    SystemResultRecord row;
    TDataPacketTable* table = source->SystemResultTable();
    // A row is read only from a non-empty table with a valid cursor, and only when the read
    // succeeds.
    const bool haveRow = table && table->RecordCount() > 0 && table->RecNo() >= 0 && source->ReadSystemResult(row);
    if (!haveRow) {
        // An empty table resets the detail and the row; a non-empty table without a readable row
        // leaves the previous detail in place.
        if (!table || table->RecordCount() == 0) {
            source->ClearSystemDetail();
            FRow = TResultRow();
            ReadRowMotor();
            ReadRowGear();
        }
        return;
    }
    FRow.MotorItemNr = row.MotorItemNr;
    FRow.MotorOldItemNr = row.MotorOldItemNr;
    FRow.GearItemNr = row.GearItemNr;
    FRow.QualityRate = row.QualityRate;
    FRow.MLrmsmot = row.MLrmsmot;
    FRow.wLmaxmot = row.wLmaxmot;
    FRow.Umax = row.Umax;
    FRow.Imax = row.Imax;

    // The detail is rebuilt for the new row and stays empty when its motor is then not found.
    source->ClearSystemDetail();
    ReadRowMotor();
    ReadRowGear();
    if (!FMotorFound)
        return;

    // Collect first: appending a row moves the controller table's cursor.
    std::vector<std::string> fitting;
    std::string item;
    for (bool more = source->FindControlCombi(FRow.MotorItemNr, item); more;
         more = source->NextControlCombi(FRow.MotorItemNr, item)) {
        if (!source->FindControlResult(item) || !source->FindControl(item))
            continue;
        ControlRecord control;
        if (!source->ReadControl(control))
            continue;
        bool fits = false;
        try {
            fits = ControllerFits(control);
        } catch (const CalcError&) {
            fits = false; // a record whose figures cannot be evaluated is treated as absent
        }
        if (fits)
            fitting.push_back(item);
    }
    for (const std::string& controlItemNr : fitting)
        source->AppendSystemDetail(FRow.MotorItemNr, FRow.MotorOldItemNr, controlItemNr);
}

bool TResultComponent::ControllerFits(const ControlRecord& c) const
{
    // The type fits in three ways. A DC motor fits a DC controller. An EC motor without integrated
    // electronics but with Hall sensors fits an EC controller with Hall input. Any motor without
    // Hall sensors fits a controller without Hall input.
    const bool dc = FMotor.MotorKind == "DC";
    const bool ec = FMotor.MotorKind == "EC";

    // 1. Type.
    const bool typeOk = (dc && c.TypeDC)
                        || (ec && c.TypeEC && !FMotor.IntElectronics && FMotor.HallSensors && c.SensorHall)
                        || (!FMotor.HallSensors && !c.SensorHall);
    if (!typeOk)
        return false;

    // 2. Voltage.
    const bool voltageOk = FRow.Umax <= ControllerVoltage(c, FReq.Vpsmax);

    // 3. Current over time.
    const double Ip = ControllerPeakCurrent(c, FReq.tLmax);
    // Ip is the controller's peak current for the load's longest peak tLmax, and ta is how long
    // that current may flow.
    const double ta = AllowedPeakTime(c, Ip, FReq);
    // If the peak lasts longer than allowed, only the continuous currents count; otherwise the
    // peak current counts, capped by the supply's Ipsmax.
    const double limit = FReq.tLmax > ta ? std::min(c.ICont, FReq.Ipscont) : std::min(Ip, FReq.Ipsmax);
    const bool currentOk = FRow.Imax <= limit;

    // 4. Sensor.
    const bool sensorless = (dc && c.TypeDC && !c.TypeEC && c.SensorLess) || (ec && c.TypeEC && c.SensorLess);
    // With a sensor wanted, a supported sensor suffices, or a sensorless controller when running
    // without a sensor is also allowed; with no sensor wanted, only sensorless controllers fit.
    bool sensorOk = false;
    if (FReq.SensorWanted)
        sensorOk = SensorSupported(c) || (FReq.NoSensorOk && sensorless);
    else
        sensorOk = sensorless;

    return voltageOk && currentOk && sensorOk;
}

bool TResultComponent::SensorSupported(const ControlRecord& c) const
{
    TAppDataSource* source = DataSource();
    if (!source)
        return false;
    // Pulses per second at the row's peak speed; compared as a product so that an
    // encoder row without pulse count cannot divide by zero.
    const double turnsPerSecond = FRow.wLmaxmot / 2 / std::numbers::pi;
    std::string sensorItem, brakeItem;
    for (bool more = source->FindSensorBrakeCombi(FRow.MotorItemNr, sensorItem, brakeItem); more;
         more = source->NextSensorBrakeCombi(FRow.MotorItemNr, sensorItem, brakeItem)) {
        if (!source->FindSensorResult(sensorItem) || !source->FindSensor(sensorItem))
            continue;
        SensorRecord s;
        if (!source->ReadSensor(s))
            continue;
        // An encoder is accepted unless the controller demands line drivers the sensor lacks, or
        // takes only three channels and the sensor has another count.
        if (s.Encoder && c.SensorEncoder && !(c.EncoderYesLD && !c.EncoderNoLD && !s.LineDrivers)
            && !(!c.Encoder2CH && c.Encoder3CH && s.Channels != 3)
            && turnsPerSecond * s.Pulses < s.MaxFrequency)
            return true;
        // A DC tacho fits any controller with a DC tacho input.
        if (s.DCTacho && c.SensorDCTacho)
            return true;
    }
    return false;
}

// ------------------------------------------------------------- reading limits

std::optional<ControlRecord> TResultComponent::SelectedController() const
{
    TAppDataSource* source = DataSource();
    if (FSupplyOnly || !source)
        return std::nullopt;
    TDataPacketTable* detail = source->SystemDetailTable();
    if (!detail)
        return std::nullopt;
    // Table access that throws counts as no selection.
    try {
        if (detail->RecordCount() == 0 || detail->RecNo() < 0)
            return std::nullopt;
        const std::string item = detail->AsString("ControlItemNr");
        ControlRecord control;
        if (item.empty() || !source->FindControl(item) || !source->ReadControl(control))
            return std::nullopt;
        return control;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

TReadingLimits TResultComponent::ReadingLimits() const
{
    // The supply's limits apply unless all of a selected controller's limits can be computed.
    TReadingLimits l{ FReq.Vpsmax, FReq.Ipscont, FReq.Ipsmax, FReq.tpsmax };
    if (const auto c = SelectedController()) {
        try {
            TReadingLimits k;
            k.Vccmax = ControllerVoltage(*c, FReq.Vpsmax);
            k.Icccont = std::min(c->ICont, FReq.Ipscont);
            k.Iccmax = std::min(FReq.Ipsmax, ControllerPeakCurrent(*c, FReq.tLmax));
            // The allowed time is taken at the capped peak current Iccmax.
            k.tccmax = AllowedPeakTime(*c, k.Iccmax, FReq);
            // Assigned only after every value is computed, so a CalcError leaves the supply's
            // limits whole.
            l = k;
        } catch (const CalcError&) {
            // keep the supply's limits
        }
    }
    return l;
}

void TResultComponent::UpdateReadingLimits()
{
    const TReadingLimits l = ReadingLimits();
    // Reading fields that were not found are skipped.
    if (FVccmax)
        FVccmax->SetValue(l.Vccmax);
    if (FIcccont)
        FIcccont->SetValue(l.Icccont);
    if (FIccmax)
        FIccmax->SetValue(l.Iccmax);
    if (Ftccmax)
        Ftccmax->SetValue(l.tccmax);
}

// ------------------------------------------------------------- diagram

void TResultComponent::DrawRowDiagram(Canvas& picture, bool full)
{
    TAppGraphInput in;
    in.U = FReq.Vpsmax;
    in.Ic = FReq.Ipscont;
    in.Ipk = FReq.Ipsmax;
    // A selected controller's output voltage and currents replace the supply's, each bounded by
    // the supply.
    if (const auto c = SelectedController()) {
        in.U = ControllerVoltage(*c, FReq.Vpsmax);
        in.Ipk = std::min(c->IMax, FReq.Ipsmax);
        in.Ic = std::min(c->ICont, FReq.Ipscont);
    }
    in.Motor = FMotor;
    if (FHasGear)
        in.Gear = FGear;
    in.Imax = FRow.Imax;
    in.Umax = FRow.Umax;
    in.Tamb = FReq.Tamb;
    in.iGesDrive = FReq.iGesDrive;
    in.etaGesDrive = FReq.etaGesDrive;
    in.Dt = FReq.Dt;
    in.Dw = FReq.Dw;
    in.wLmax = FReq.wLmax;
    in.JL = FReq.JL;
    in.MLconst = FReq.MLconst;
    in.MLmax = FReq.MLmax;
    in.LoadPeakSpeed = FReq.LoadPeakSpeed;
    in.LoadPeakLoad = FReq.LoadPeakLoad;

    TAppDiagramOptions o;
    o.Full = full;
    o.ScaleMot = Switch(posLimitScaleMot);
    o.OpPoints = Switch(posLimitOpPoints);
    o.Mcontmot = Switch(posLimitMcontmot);
    o.Icccont = Switch(posLimitIcccont);
    o.Iccmax = Switch(posLimitIccmax);
    o.Vccmax = Switch(posLimitVccmax);
    o.Mcontgear = Switch(posLimitMcontgear);
    o.Mmaxgear = Switch(posLimitMmaxgear);
    o.Nmaxgear = Switch(posLimitNmaxgear);
    o.ViewDrive = Switch(posViewDrive);
    // The letters come from SetLimitLetters, or are empty after ClearLimitLetters.
    o.LetterMcontmot = FieldAt(posLimitMcontmot)->GetText();
    o.LetterIcccont = FieldAt(posLimitIcccont)->GetText();
    o.LetterIccmax = FieldAt(posLimitIccmax)->GetText();
    o.LetterVccmax = FieldAt(posLimitVccmax)->GetText();
    o.LetterMcontgear = FieldAt(posLimitMcontgear)->GetText();
    o.LetterMmaxgear = FieldAt(posLimitMmaxgear)->GetText();
    o.LetterNmaxgear = FieldAt(posLimitNmaxgear)->GetText();
    o.LinearLoad = FReq.LinearLoad;
    o.ScaleM = FieldAt(posScaleM);
    o.ScaleN = FieldAt(posScaleN);
    o.ScaleF = FieldAt(posScaleF);
    o.ScaleV = FieldAt(posScaleV);
    // The foreign lines are drawn only in comparison mode.
    if (IsCompareMode())
        o.Foreign = TForeignMotor{ FReq.RdndM, FReq.Rkn, FReq.RMcont };

    // Released first, so an exception other than CalcError leaves no graph rather than the
    // previous one.
    FGraph.reset();
    try {
        FGraph = DrawApplicationDiagram(picture, in, o);
    } catch (const CalcError&) {
        // A record whose figures cannot be drawn leaves the background only.
        FGraph = DrawEmptyApplicationDiagram(picture, full);
    }
}

void TResultComponent::DrawEmptyDiagram(Canvas& picture, bool wide)
{
    FGraph = DrawEmptyApplicationDiagram(picture, wide);
}

// ------------------------------------------------------------- grids

void TResultComponent::TitleGrid(TResultGridTitles* grid)
{
    if (!grid)
        return;
    for (int c = 0; c < grid->ColumnCount(); ++c) {
        // A column field name such as "Imax" selects the field "idImaxTitle"; number fields get
        // their unit appended as "Caption [unit]".
        const TBasicField* field = FieldByName("id" + grid->ColumnFieldName(c) + "Title");
        if (!field)
            continue;
        if (dynamic_cast<const TNumberField*>(field))
            grid->SetColumnTitle(c, field->GetCaption() + " [" + field->GetUnitCaption() + "]");
        else
            grid->SetColumnTitle(c, field->GetCaption());
    }
}

void TResultComponent::SetGrids(TResultGridTitles* resultGrid, TResultGridTitles* detailGrid)
{
    FResultGrid = resultGrid;
    // The grids are titled each time they are set.
    FDetailGrid = detailGrid;
    TitleGrid(FResultGrid);
    TitleGrid(FDetailGrid);
}

// ------------------------------------------------------------- filter list

std::string TResultComponent::FilterName(int i) const
{
    const TResultFilter* filter = FilterAt(i);
    return filter ? filter->GetName() : std::string();
}

TResultFilter* TResultComponent::FilterAt(int i) const
{
    // An index out of range gives null, and FilterName then returns an empty name.
    if (i < 0 || i >= FilterCount())
        return nullptr;
    return FFilters[static_cast<size_t>(i)].get();
}

TResultFilter* TResultComponent::FindFilter(const std::string& name) const
{
    // The first filter with that name wins.
    for (const auto& filter : FFilters)
        if (filter->GetName() == name)
            return filter.get();
    return nullptr;
}

std::string TResultComponent::FilterFormat(int i) const
{
    // FFormats runs parallel to FFilters: AddFilter appends to both, so one index serves both
    // lists.
    if (i < 0 || i >= static_cast<int>(FFormats.size()))
        return {};
    return FFormats[static_cast<size_t>(i)];
}

void TResultComponent::AddFilter(const char* name, int steps, const char* titleId, const char* column,
                                 const char* format)
{
    // A titleId that does not name a number field gives the filter a null field.
    FFilters.push_back(std::make_unique<TResultFilter>(
        name, steps, dynamic_cast<const TNumberField*>(FieldByName(titleId)), column));
    FFormats.emplace_back(format);
}

} // namespace kdv
