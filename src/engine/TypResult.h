#pragma once
// The result component "idResult": the model behind the result grid (one row per
// accepted motor and gearhead combination) and the detail grid (the controllers
// that fit the selected row).
//
// Persistent part: the column titles, the diagram's axis titles and the diagram
// switches, in the order the project file stores them. The seven limit switches
// also carry a letter as their text ("a" for the motor's continuous torque to "g"
// for the gearhead's input speed); the diagram writes the letter beside the line
// it draws. A fresh or read component has its letters set.
//
// Working part (never stored): after a run GatherRequirements copies what the
// detail needs of the document (supply limits, the drive's arrays and ratio, the
// load's peak arrays, the ambient temperature, the sensor wishes, the foreign
// motor of the comparison mode); LoadRowDetail reads the selected result row, the
// motor derated to the ambient temperature and the row's highest voltage, its
// gearhead (or, for a direct drive, stand-ins that limit nothing the motor does not
// limit itself: ratio and efficiency 1, input speed nmax, both torques 4 x the
// derated continuous torque), and lists the controllers that fit.
//
// Whether a controller fits the row (all four must pass):
//   1. type: a brushed motor and a DC controller, or a brushless motor without
//      internal electronics with Hall sensors and a controller that reads Hall
//      sensors, or a motor without Hall sensors and a controller that reads none;
//   2. voltage: the controller's output min(VCCMax, Vpsmax) * VCCDropRatio - VCCDrop
//      reaches the row's highest voltage;
//   3. current over time: the controller delivers its peak current IMax for TMax
//      seconds and falls linearly to its continuous current ICont at 1 s:
//          Ipk(t) = IMax                                          TMax >= 1
//                 = ICont                                          t > 1
//                 = ICont + (IMax - ICont) (1 - t) / (1 - TMax)    TMax <= t <= 1
//                 = IMax                                           t < TMax
//      and the time a current I may flow is its inverse tal(I) (TMax above IMax,
//      the drive's longest peak tLmax at or below ICont). With Ip = Ipk(tLmax) the
//      peak may last ta = tal(Ip), cut to the supply's tpsmax when Ip exceeds the
//      supply's continuous current; a peak longer than ta must be carried by the
//      continuous currents min(ICont, Ipscont), a shorter one by min(Ip, Ipsmax);
//      the row's highest current must stay within that;
//   4. sensor: with a sensor wish some sensor combined with the motor and among the
//      sensor candidates is read by the controller (an encoder whose line-driver
//      and channel variant the controller accepts and whose pulse frequency at the
//      row's peak speed stays below its highest frequency, or a DC tacho); resolvers
//      are never read. Without a wish, or when a motor without sensor is fine, a
//      controller that runs the motor sensorless passes.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalog/CatalogRecords.h"
#include "engine/TypResultFilter.h"
#include "model/TypComponent.h"

namespace kdv {

class TArchive;
class TBasisAppGraph;
class Canvas;
class TDataPacketTable;

/// @brief What the window layer's grid shows of its columns, so the result
/// component can title them without knowing the toolkit.
class TResultGridTitles {
public:
    virtual ~TResultGridTitles() = default;
    virtual int ColumnCount() const = 0;
    /// The table column the grid column shows.
    virtual std::string ColumnFieldName(int column) const = 0;
    virtual void SetColumnTitle(int column, const std::string& title) = 0;
    /// Stops and restarts repainting while the table's filter changes.
    virtual void DisableControls() {}
    virtual void EnableControls() {}
};

/// The peak current a controller delivers for a peak of duration t (s).
double ControllerPeakCurrent(const ControlRecord& control, double t);
/// How long a controller delivers the current I (s); `longest` for currents it can
/// carry continuously.
double ControllerPeakTime(const ControlRecord& control, double I, double longest);

/// @brief What the result detail copies of the document after a run.
struct TResultRequirements {
    double Vpsmax = 0, Ipscont = 0, Ipsmax = 0, tpsmax = 0;
    double tLmax = 0, iGesDrive = 1, etaGesDrive = 1;
    double Tamb = 25;
    /// The foreign motor (comparison mode only; 0 otherwise).
    double RdndM = 0, Rkn = 0, RMcont = 0;
    std::vector<double> Dt, Dw, wLmax, JL, MLconst, MLmax;
    /// The load's peak speeds and loads (rotary: rad/s and N·m, linear: m/s and N).
    std::vector<double> LoadPeakSpeed, LoadPeakLoad;
    bool LinearLoad = false;
    bool SensorWanted = false;
    bool NoSensorOk = false;
};

/// @brief The selected result row as the detail reads it.
struct TResultRow {
    std::string MotorItemNr, MotorOldItemNr, GearItemNr;
    double QualityRate = 0, MLrmsmot = 0, wLmaxmot = 0, Umax = 0, Imax = 0;
};

/// @brief The electrical limits at the motor terminals.
struct TReadingLimits {
    double Vccmax = 0, Icccont = 0, Iccmax = 0, tccmax = 0;
};

/// @brief Column titles, diagram switches, range filters and the detail of the selected row.
class TResultComponent : public TKDVComponent {
public:
    /// The persistent fields in list order.
    enum Position : int {
        posGearNameTitle = 0,
        posGearItemNrTitle,
        posReductionTitle,
        posMotorNameTitle,
        posMotorNrTitle,
        posMotorOldItemNrTitle,
        posBrushesTitle,
        posAxleEndsTitle,
        posUsageRateTitle,
        posQualityRateTitle,
        posImaxTitle,
        posUmaxTitle,
        posDiameterTitle,
        posLengthTitle,
        posAvailableTitle,
        posControlItemNrTitle,
        posControlNameTitle,
        posControlTypeTitle,
        posScaleM,
        posScaleN,
        posScaleF,
        posScaleV,
        posLimitScaleMot,
        posLimitOpPoints,
        posLimitMcontmot,
        posLimitIcccont,
        posLimitIccmax,
        posLimitVccmax,
        posLimitMcontgear,
        posLimitMmaxgear,
        posLimitNmaxgear,
        posViewDrive,
        kResultFieldCount
    };
    /// The seven limit switches in letter order ("a" to "g").
    static const char* const kLimitSwitches[7];
    /// Number of entries of the extra conditions of ApplyFilters (one per column
    /// position of the system result table; only the first 16 are used).
    static constexpr int kExtraConditions = 17;

    ~TResultComponent() override;

    /// Creates the filter list and the format list of the mode.
    virtual void CreateFilters() = 0;
    /// The comparison mode draws the foreign motor beside the candidate.
    virtual bool IsCompareMode() const { return false; }

    /// Puts the letters "a" to "g" on the seven limit switches, or clears them.
    void SetLimitLetters();
    void ClearLimitLetters();

    // --- the detail of the selected row -----------------------------------------

    /// Copies what the detail needs of the document (`root` holds every component)
    /// and takes the limits from the supply alone.
    void GatherRequirements(TAbstractComponent& root);
    /// Reads the selected row of the system result table and rebuilds the system
    /// detail table with the controllers that fit it.
    void LoadRowDetail();
    /// Writes "Vccmax", "Icccont", "Iccmax", "tccmax" of "idElReading": the supply's
    /// limits, or with the detail grid active those of its current controller.
    void UpdateReadingLimits();
    /// The limits UpdateReadingLimits writes.
    TReadingLimits ReadingLimits() const;
    /// Whether a controller record fits the selected row.
    bool ControllerFits(const ControlRecord& control) const;

    /// Draws the row's operating-range diagram (full: limit lines and scales).
    void DrawRowDiagram(Canvas& picture, bool full);
    /// Draws the diagram without a motor.
    void DrawEmptyDiagram(Canvas& picture, bool wide);
    /// The diagram of the last drawing (null before the first).
    TBasisAppGraph* Diagram() const { return FGraph.get(); }

    /// Remembers both grids (not owned; either may be null) and titles their columns.
    void SetGrids(TResultGridTitles* resultGrid, TResultGridTitles* detailGrid);
    void SelectResultGrid() { FSupplyOnly = true; }
    void SelectDetailGrid() { FSupplyOnly = false; }
    bool SupplyOnly() const { return FSupplyOnly; }

    const TResultRequirements& Requirements() const { return FReq; }
    double AmbientTemperature() const { return FReq.Tamb; }
    const TResultRow& Row() const { return FRow; }
    const MotorData& RowMotor() const { return FMotor; }
    bool RowMotorFound() const { return FMotorFound; }
    /// The row motor's continuous torque derated to the ambient temperature.
    double McontT() const { return FMcontT; }
    bool HasGear() const { return FHasGear; }
    /// The row's gearhead in SI, or the stand-ins of a direct drive.
    const GearRecord& RowGear() const { return FGear; }

    // --- the range filters ------------------------------------------------------

    int FilterCount() const { return static_cast<int>(FFilters.size()); }
    /// The filter's name, or "" outside 0 to FilterCount() - 1.
    std::string FilterName(int i) const;
    TResultFilter* FilterAt(int i) const;
    /// The first filter of that name, or null.
    TResultFilter* FindFilter(const std::string& name) const;
    /// The printf-style format of filter i's bounds ("" outside the list).
    std::string FilterFormat(int i) const;
    /// Title ("caption [unit]") and bounds of filter i printed with `format` ("%1.Nf"),
    /// or with the mode's format when `format` is empty; all empty outside the list.
    void FilterLabels(int i, const std::string& format, std::string& title, std::string& upperText,
                      std::string& lowerText) const;
    /// A track bar moved: "Max" + filter name sets the upper bound, "Min" + name
    /// the lower one. Unknown filters are ignored.
    void TrackBarMoved(const std::string& barName, int pos);
    /// Sets both bounds of the named filter and gives the track-bar positions; an
    /// unknown name gives 0 and 100.
    void SetFilterBounds(const std::string& name, double lower, double upper, int& lowerPos, int& upperPos);
    /// Builds the expression from the extra conditions (see FilterEqualityTerm) and
    /// the filters' slightly widened bounds, and applies it.
    void ApplyFilters(const std::vector<std::string>& extra);
    /// Hands the expression to the result table unless it is the one applied last;
    /// false (and nothing changes) when the table refuses it.
    bool SetFilterText(const std::string& text);
    /// Drops every condition and opens each filter to the table's new range.
    void ClearFilters();
    /// The filter expression last applied (stored as "idFilter" when saving).
    const std::string& GetFilterText() const { return FFilterText; }

    /// One filter's bounds read back from a saved expression.
    struct TRestoredBounds {
        std::string Name;
        int LowerPos = 0, UpperPos = 100;
    };
    /// Reads the bounds and the equality conditions of a saved expression back:
    /// each filter found gets its bounds (SetFilterBounds), each equality condition
    /// is put into `extra` at its column's position. Apply with ApplyFilters.
    std::vector<TRestoredBounds> RestoreFilters(const std::string& text, std::vector<std::string>& extra);
    /// The "optimal range" of the selection mode: usage rate 50 to 80 and voltage
    /// 0.5 to 0.8 times the supply's; the positions of "Rate" and "Umax".
    std::vector<TRestoredBounds> OptimalRange();

protected:
    TResultComponent();
    explicit TResultComponent(TArchive& archive);

    /// Adds a filter over `column` titled by the number field `titleId`.
    void AddFilter(const char* name, int steps, const char* titleId, const char* column, const char* format);

    std::vector<std::unique_ptr<TResultFilter>> FFilters;
    std::vector<std::string> FFormats;
    std::string FFilterText;

private:
    void CreateFields(bool reading);
    void ReadRowMotor();
    void ReadRowGear();
    bool SensorSupported(const ControlRecord& control) const;
    /// The controller of the detail grid's current row, when it is active and its
    /// record can be read.
    std::optional<ControlRecord> SelectedController() const;
    bool Switch(int position) const;
    void TitleGrid(TResultGridTitles* grid);

    TResultRequirements FReq;
    TNumberField *FVccmax = nullptr, *FIcccont = nullptr, *FIccmax = nullptr, *Ftccmax = nullptr;
    bool FSupplyOnly = true;
    TResultRow FRow;
    MotorData FMotor;
    bool FMotorFound = false;
    double FMcontT = 0;
    bool FHasGear = false;
    GearRecord FGear;
    std::unique_ptr<TBasisAppGraph> FGraph;
    TResultGridTitles* FResultGrid = nullptr;
    TResultGridTitles* FDetailGrid = nullptr;
};

/// The term "column='value'" (text columns) or "column=value" for an equality
/// condition; a quote inside the value is doubled, so the value stays a value.
std::string FilterEqualityTerm(const std::string& column, const std::string& value, bool textColumn);
/// Splits a condition "column=value" back into column and value (quotes removed,
/// doubled quotes undone); false for anything else.
bool ParseFilterEqualityTerm(const std::string& term, std::string& column, std::string& value);

} // namespace kdv
