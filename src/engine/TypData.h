#pragma once
// The data sheet of one result row ("idData"): every value the sheet shows, as an
// ordered list of fields in sections, and the sheet's operating-range diagram.
//
// Sections of the field list, in order (SectionCount(k)):
//    1 labels: gearhead, motor and controller item numbers, names, descriptions
//    2 application values of the mode
//    3 motor data: the rows' nominal fields, then one "_min" and one "_max" per row
//    4 motor at operating conditions, the same three columns
//    5 gearhead (empty for a direct drive)     6 controller (empty without one)
//    7 sensors as seven columns, each a heading and one text per sensor
//    8 load values (selection), the foreign drive (comparison), nothing (load calculator)
//    9 supply                                  10 drive element values
//   11 drive labels (not counted in SectionCount(0))
// followed by the sheet and title keys, the diagram switches, the drive snapshot
// arrays and the diagram titles, which no section counts.
//
// A "_min"/"_max" field takes its tolerance t from its own attribute default: the
// value is (1 -/+ t) times the nominal one, shown in the nominal field's units. A
// tolerance attribute whose caption is "NIL" leaves the field without a value.
//
// Catalog values arrive converted to SI by the catalog queries, so they are taken
// as they come (the inductance, the mechanical time constant, the power, the
// efficiency and the weight are not scaled a second time).
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalog/CatalogRecords.h"
#include "model/TypComponent.h"

namespace kdv {

class Canvas;
class TBasisAppGraph;
class TResultComponent;

/// @brief The computed data sheet of the selected result row.
class TDataComponent : public TKDVComponent {
public:
    static constexpr int kSections = 11;

    ~TDataComponent() override;
    const char* ClassName() const override { return "TDataComponent"; }

    /// Builds every section for the current rows of the system result table and (with
    /// the detail grid active) the system detail table. `root` holds the document's
    /// components; `result` is its result component after LoadRowDetail.
    void Build(TAbstractComponent& root, TResultComponent& result);

    /// k = 1 to 11: fields of that section; 0: the sum of sections 1 to 10; else 0.
    int SectionCount(int k) const;
    /// Position in the field list of the first field of section k (1 to 11).
    int SectionStart(int k) const;

    /// Creates and draws the sheet's diagram into the picture between the left and
    /// right fractions (the sheet passes 0.1 and 0.9).
    void CreateDiagram(Canvas& picture, double left, double right);
    /// Draws the axes; kind 1, 2, 3 first switch to the output-power, efficiency or
    /// winding-temperature curve (drawn when `enable`).
    void DrawSheetScale(int kind, double axisFlag, bool enable);
    TBasisAppGraph* Diagram() const { return FGraph.get(); }

    // Working values.
    const std::string& MotorItemNr() const { return FMotorItemNr; }
    const std::string& GearItemNr() const { return FGearItemNr; }
    const std::string& MotorKind() const { return FMotorKind; }
    bool HasGear() const { return FHasGear; }
    bool HasController() const { return SectionCount(6) > 0; }
    bool IsRotaryLoad() const { return FRotary; }
    double IGesDrive() const { return FiGesDrive; }
    double EtaGesDrive() const { return FetaGesDrive; }

    /// The value of the first number field of that identifier in the list or among
    /// the fields kept outside it (0 when there is none).
    double Number(const std::string& id) const;
    /// The first field of that identifier in the list or outside it (null when none).
    TBasicField* Field(const std::string& id) const;
    /// The hot constants kept outside the list ("kM", "kn", "dndM" at the ambient
    /// temperature).
    double HotKM() const { return FkMT; }
    double HotKN() const { return FknT; }
    double HotDndM() const { return FdndMT; }

protected:
    TDataComponent();

    virtual void CreateDiagramSwitches();
    virtual void CreateApplicationFields() = 0;
    virtual void CreateLoadFields() = 0;
    /// Sets the motor voltage: the supply's, or the controller's output voltage.
    virtual void ComputeApplicationValues();
    virtual void DrawLimitLines();

    /// The mode's motor-voltage field ("Umot" or "Umotlast").
    virtual TNumberField* VoltageField() const = 0;
    /// The row's peak current for the diagram (0 when the mode has none).
    virtual double DiagramImax() const { return 0; }

    // Building blocks for the subclasses.
    TNumberField* AddNumber(const std::string& id, double value);
    TNumberField* AddNumberCopy(const TNumberField* source, const std::string& id);
    TTextField* AddText(const std::string& id, const std::string& text);
    /// A field kept outside the list (found by Field/Number).
    TBasicField* Keep(std::unique_ptr<TBasicField> field);
    /// Moves a kept field into the list.
    void Append(TBasicField* kept);
    /// The speed and torque names of the application fields ("n0Ua"/"MHUa", or
    /// "v0Ua"/"FHUa" for a linear load).
    const char* SpeedId() const { return FRotary ? "n0Ua" : "v0Ua"; }
    const char* TorqueId() const { return FRotary ? "MHUa" : "FHUa"; }
    /// The gearhead's ratio and efficiency (1 and 1 without gearhead).
    double GearRatio() const;
    double GearEfficiency() const;
    bool SwitchOn(const std::string& id) const;

    TAbstractComponent* FRoot = nullptr;
    TResultComponent* FResult = nullptr;
    bool FRotary = true;
    std::string FMotorItemNr, FGearItemNr, FMotorKind;
    bool FHasGear = false;
    double FiGesDrive = 1, FetaGesDrive = 1;
    double FRdndM = 0, FRkn = 0, FRMcont = 0;
    double FkMT = 0, FknT = 0, FdndMT = 0;
    /// The row of the system result table, as the sheet reads it.
    double FRowUmax = 0, FRowImax = 0, FRowMLrms = 0;
    std::string FRowUsage, FRowDiameter, FRowLength;
    TNumberField* FTambTU = nullptr;
    /// The motor read for sections 3 and 4 (at "TambTU" and the mode's motor voltage).
    MotorData FMotor;
    bool FMotorFound = false;
    /// The switch of the operating points ("cbxLimitRefMotor" in the comparison mode).
    std::string FOpPointsSwitch = "cbxLimitOpPoints";
    std::unique_ptr<TBasisAppGraph> FGraph;

private:
    void BuildLabels(TTextField*& gearDesc, TTextField*& motorDesc);
    void BuildMotor(TTextField* motorDesc);
    void BuildGear(TTextField* gearDesc);
    void BuildController();
    void BuildSensors();
    void BuildSupply();
    void BuildDrive();
    void BuildKeys();
    void AppendSwitches();
    void BuildSnapshots();
    void AppendTitles();
    /// Appends a "_min" or "_max" field for the nominal field.
    void AddToleranceField(const TNumberField& nominal, int sign);
    void BeginSection(int k);
    void EndSection(int k);

    std::vector<std::unique_ptr<TBasicField>> FKept;
    std::multimap<std::string, TBasicField*> FKeptById;
    std::array<int, kSections + 1> FStart{};
    std::array<int, kSections + 1> FCount{};
    std::string FMotorName, FMotorNr, FGearName, FControlItemNr, FControlName, FControlType;
    std::string FMotorDescription, FGearDescription;
    std::optional<GearRecord> FGear;
    std::optional<ControlRecord> FControl;
    std::vector<double> FLoadPeakSpeed, FLoadPeakLoad;
    std::array<std::vector<double>, 6> FDriveArrays;
};

/// The data sheet of the document's mode, built for the current rows.
std::unique_ptr<TDataComponent> CreateDataComponent(int mode, TAbstractComponent& root, TResultComponent& result);

} // namespace kdv
