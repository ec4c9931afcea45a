#pragma once
// Plain records the catalog queries hand to the engine, in SI units.
//
// Catalog columns are stored in the units a data sheet prints (mNm, mA, rpm,
// rpm/V, rpm/mNm, g·cm², g, %, ms, mH); the queries convert them when they read:
//   milli to base (x 0.001):  MZUL, KM, I0, Mzero, Mmax, MH, IA, IZUL, TAUM, L
//   rpm to rad/s (x 0.104719762): KN, NMAX, NREF, N0, RecInputSpeed, kNcombi
//   rpm/mNm to rad/s/Nm (x 104.7197): DNDM, dNdMcombi
//   g·cm² to kg·m² (x 1e-7): JR, MassInertia
//   g to kg and PMAX: / 1000;  percent to fraction: ETAMAX, MaxEfficiency / 100
// Everything else is taken as stored.
#include <cstdint>
#include <string>
#include <vector>

namespace kdv {

inline constexpr double kMilli = 0.001;
inline constexpr double kRpmToRadS = 0.104719762;
inline constexpr double kRpmPerMNmToRadSPerNm = 104.7197;
inline constexpr double kGcm2ToKgm2 = 1e-07;

/// A gearhead row (also a row of the gearhead candidates).
struct GearRecord {
    std::string ItemNr;
    std::string Name;
    std::string GearBaseID;
    std::string BearingOutput;
    double MaxContTorque = 0;  ///< N·m
    double MaxIntTorque = 0;   ///< N·m
    double RecInputSpeed = 0;  ///< rad/s
    double MaxEfficiency = 0;  ///< fraction
    double Stages = 0;
    double Reduction = 0;
    double MassInertia = 0;    ///< kg·m²
    bool Spur = false;
    bool Planet = false;
    bool Metal = false;
    bool Plastic = false;
    bool Ceramic = false;
};

/// A motor row derated to a temperature and a voltage, with its family flags.
struct MotorData {
    std::string ItemNr, OldItemNr, Name, MotorKind, Spare;
    // Converted catalog columns (SI).
    double MZUL = 0, KM = 0, KN = 0, DNDM = 0, I0 = 0, NMAX = 0, NREF = 0, JR = 0;
    double TAUTH1 = 0, RTH1 = 0, RTH2 = 0, EnvTempMin = 0, EnvTempMax = 0, RotortempMax = 0;
    double WeightMin = 0, Mzero = 0, Mmax = 0, NominalPower = 0, UN = 0, N0 = 0, MH = 0, IA = 0;
    double R = 0, IZUL = 0, PMAX = 0, ETAMAX = 0, TAUM = 0, L = 0, TAUTH2 = 0;
    double Dimension = 0, Length = 0;  ///< mm, as stored
    std::string Bearing, Brushes, AvailStd;
    int AxleEnds = 0;
    bool HallSensors = false, IntElectronics = false;
    // Family flags from the name and text columns.
    bool TX = false, QLine = false, TXLine = false, ZOK = false, ZOKFlat = false;
    bool EC = false, ECLine = false, Flat = false, ECHeavy = false;
    bool Graphite = false, PreciousMetal = false, BallBearings = false, SleeveBearings = false;
    bool ECWithoutHall = false;
    // At the operating temperature T and voltage U.
    double knT = 0;     ///< speed constant at T, rad/s/V
    double kMT = 0;     ///< torque constant at T, N·m/A
    double dndMT = 0;   ///< speed/torque gradient at T, rad/s/N·m
    double n0U = 0;     ///< no-load speed at U, rad/s
    double MHU = 0;     ///< stall torque at U, N·m
    double IAU = 0;     ///< starting current at U, A
    double IcontT = 0;  ///< permissible continuous current at T, A
    double McontT = 0;  ///< permissible continuous torque at T, N·m
};

/// A row of the motor-gearhead combination table.
struct CombiRecord {
    std::string MotorItemNr, MotorBaseName, GearItemNr, GearBaseName;
    double dNdMcombi = 0;  ///< rad/s/N·m
    double kNcombi = 0;    ///< rad/s/V
};

/// A motor row's GetMotorData at one temperature and voltage, as the runs keep it.
struct MotorAtConditions {
    bool valid = false;  ///< what GetMotorData answered: false means skip the motor
    MotorData data;
};

/// The motor-gearhead combination table by row id, as ReadCombi reads each row, for
/// the runs that walk all of it.
struct CombiColumns {
    std::vector<uint8_t> readable;                       ///< ReadCombi succeeds for the row
    std::vector<double> kNcombi;                         ///< rad/s/V
    std::vector<double> dNdMcombi;                       ///< rad/s/N·m
    std::vector<std::string> motorItemNr, gearBaseName;
    std::vector<int> gear;                               ///< position of its "GearItemNr" in gearItems
    std::vector<std::string> gearItems;                  ///< the distinct gearhead item numbers
    std::vector<int> motorRow;                           ///< row id of its motor (key search on the whole table)
};

/// A sensor row.
struct SensorRecord {
    std::string ItemNr;
    std::string DisplayName;  ///< kind caption, a blank and the catalog name
    bool Encoder = false, DCTacho = false, Resolver = false;
    bool LineDrivers = false;
    int Pulses = 0;
    int Channels = 0;
    double MaxFrequency = 0;  ///< Hz
};

/// A controller row.
struct ControlRecord {
    std::string ItemNr, AddData;
    double VCCMax = 0, VCCMin = 0, ICont = 0, IMax = 0, TMax = 0, VCCDrop = 0, VCCDropRatio = 0;
    bool TypeDC = false, TypeEC = false;
    bool RegSpeed = false, RegTorque = false, RegPos = false;
    bool OneQuadrant = false, FourQuadrant = false;
    bool SensorLess = false, SensorHall = false, SensorDCTacho = false, SensorEncoder = false;
    bool EncoderNoLD = false, EncoderYesLD = false, Encoder2CH = false, Encoder3CH = false;
};

/// What the result grid keeps of a system result row for the later steps.
struct SystemResultRecord {
    std::string MotorItemNr, MotorOldItemNr, GearItemNr;
    double Imax = 0, Umax = 0, wLmaxmot = 0, MLrmsmot = 0, QualityRate = 0;
};

/// What AppendSystemResult writes.
struct SystemResultInput {
    std::string GearItemNr;  ///< empty: direct drive; "NULL": a gearhead-less placeholder row
    std::string GearName;
    bool SetAvailability = true;
    double Quality = 0;      ///< fraction
    double Mrms = 0;         ///< N·m at the motor
    double wmax = 0;         ///< rad/s at the motor
    double Umax = 0;         ///< V
    double Imax = 0;         ///< A
    double Usage = 0;        ///< fraction
    std::string MotorName;
    std::string MotorItemNr;
};

}  // namespace kdv
