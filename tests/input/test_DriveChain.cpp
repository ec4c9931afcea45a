// The drive chain: transmission elements reflecting the load's per-phase arrays to
// the drive shaft, the drive component's summary, the chain rules, element copies
// and the steps that must fail on a zero divisor.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "input/TypDrive.h"
#include "input/TypDriveRota.h"
#include "input/TypDriveTrans.h"
#include "model/Checked.h"
#include "model/TypComposite.h"
#include "support/PermissiveAttributeSource.h"

namespace kdv::test {
namespace {

// Pi enters the ratios of the lead screw and the rack, which turn one revolution into a pitch or a
// circumference.
constexpr double kPi = std::numbers::pi;

// One row across the six per-phase arrays, in the order dt, dw, w, J, Mc, Mmax. TStandInLoad::Add
// writes the fields in this order, so the members line up with the array indices 0 to 5 used
// through drive->Array(k).
struct Phase {
    double dt, dw, w, J, Mc, Mmax;
};

// Stands in for a load: only its identifier and its six arrays matter to the chain.
class TStandInLoad : public TKDVComponent {
public:
    // Creates one TDoubleArray field per identifier, in the order of ids. AddField takes ownership
    // and returns the pointer that is kept here. The drive finds these arrays by their
    // identifiers.
    TStandInLoad(const std::string& name, const TPhaseArrayIds& ids) : TKDVComponent(name)
    {
        for (const char* id : ids)
            FArrays.push_back(static_cast<TDoubleArray*>(AddField(std::make_unique<TDoubleArray>(id))));
    }
    const char* ClassName() const override { return "TStandInLoad"; }
    // The k-th member of the phase goes to the k-th array, so every call lengthens each array by
    // exactly one item.
    void Add(const Phase& p)
    {
        const double values[] = {p.dt, p.dw, p.w, p.J, p.Mc, p.Mmax};
        for (size_t k = 0; k < FArrays.size(); ++k)
            FArrays[k]->Add(values[k]);
    }
    void Clear()
    {
        for (TDoubleArray* array : FArrays)
            array->Clear();
    }
    // Index k follows the order of the identifier list given to the constructor.
    TDoubleArray& Array(int k) { return *FArrays[static_cast<size_t>(k)]; }

private:
    std::vector<TDoubleArray*> FArrays;
};

// Finds the field by identifier and writes the number there. A missing identifier or a refused
// value fails the test with the identifier in the message. Because the assertions are fatal, they
// return only from this helper.
void Set(TKDVComponent& component, const char* id, double value)
{
    const int position = component.IndexOfField(id);
    ASSERT_GE(position, 0) << id;
    ASSERT_TRUE(component.SetNumber(position, value)) << id;
}

// Copies an array into a vector, so whole arrays compare with one EXPECT_EQ and print in full on
// mismatch.
std::vector<double> Values(const TDoubleArray& array)
{
    std::vector<double> values;
    for (int k = 0; k < array.Count(); ++k)
        values.push_back(array.GetItem(k));
    return values;
}

class DriveChainTest : public ::testing::Test {
public:
    DriveChainTest()
    {
        auto rota = std::make_unique<TStandInLoad>("idLoadRota", kRotaryArrayIds);
        auto trans = std::make_unique<TStandInLoad>("idLoadTrans", kLinearArrayIds);
        auto drive = std::make_unique<TDriveComponent>();
        loadRota = rota.get();
        loadTrans = trans.get();
        this->drive = drive.get();
        auto mech = std::make_unique<TMechContainer>("idMechanic");
        mech->AddMember(std::move(rota));
        mech->AddMember(std::move(trans));
        mech->AddMember(std::move(drive));
        root.AddMember(std::move(mech));
        // The drive gets the fixture's chain only after it sits in the tree, so every test starts
        // with an empty chain.
        this->drive->SetDriveList(&chain);
    }

    // Appends a fresh element of type E through AppendDrive, which applies the chain rules and
    // returns null on refusal. The element is handed back typed, so its fields can be set by
    // identifier.
    template <class E>
    E& Append()
    {
        auto* element = AppendDrive(chain, std::make_unique<E>());
        EXPECT_NE(element, nullptr);
        return *static_cast<E*>(element);
    }

    // It is declared first, so it is in force before the tree is built and until after the tree is
    // destroyed.
    ScopedPermissiveAttributes attrs;
    TKDVContainer root{"idMain"};
    TKDVContainer chain{"idDriveList"};
    TStandInLoad* loadRota = nullptr;
    TStandInLoad* loadTrans = nullptr;
    TDriveComponent* drive = nullptr;
};

// With no elements, the drive shaft is the rotary load's shaft. The linear load's phase must not
// appear anywhere.
TEST_F(DriveChainTest, EmptyChainTakesTheRotaryLoadAsItIs)
{
    loadRota->Add({0.1, 10, 10, 0.01, 2, 3});
    loadRota->Add({0.4, 0, 10, 0.01, -1, -1});
    loadTrans->Add({9, 9, 9, 9, 9, 9});  // a moving load needs a transmission: ignored

    ASSERT_TRUE(drive->CalcDrive(root, nullptr));
    EXPECT_TRUE(drive->IsRotaryLoad());
    EXPECT_EQ(drive->IGesDrive(), 1.0);
    EXPECT_EQ(drive->EtaGesDrive(), 1.0);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(Values(drive->Array(k)), Values(loadRota->Array(k))) << kRotaryArrayIds[static_cast<size_t>(k)];
    // The RMS weighs the squared Mmax by phase time over the whole cycle. Here that is
    // sqrt((3²·0.1 + (−1)²·0.4) / 0.5) = sqrt(2.6) ≈ 1.612. The constant loads 2 and −1 do not
    // enter.
    EXPECT_DOUBLE_EQ(drive->MLrms(), std::sqrt((9 * 0.1 + 1 * 0.4) / 0.5));
    EXPECT_EQ(drive->MLmax(), 3.0);
    // TLmax is the duration of the phase holding the peak torque, here the 0.1 s phase with Mmax
    // 3.
    EXPECT_EQ(drive->TLmax(), 0.1);
    EXPECT_EQ(drive->WLmax(), 10.0);
}

// The peak is picked by magnitude but keeps its sign. With equal magnitudes the earlier phase
// supplies the torque, its duration and the speed. In the first case that gives 3, 1 s and 5; in
// the second it gives −3, 2 s and −5.
TEST_F(DriveChainTest, EqualPeaksTakeTheEarlierPhase)
{
    // The load keeps the longest of equal peaks; at the drive shaft the first wins.
    struct Case {
        const char* name;
        std::vector<Phase> phases;
        double MLmax, tLmax, wLmax;
    } cases[] = {
        {"positive first", {{1, 0, 5, 0, 3, 3}, {2, 0, -5, 0, -3, -3}}, 3, 1, 5},
        {"negative first", {{2, 0, -5, 0, -3, -3}, {1, 0, 5, 0, 3, 3}}, -3, 2, -5},
        {"larger later", {{2, 0, 1, 0, 1, 1}, {0.5, 0, -7, 0, -4, -4}}, -4, 0.5, -7},
    };
    for (const Case& c : cases) {
        loadRota->Clear();
        for (const Phase& p : c.phases)
            loadRota->Add(p);
        ASSERT_TRUE(drive->CalcDrive(root, nullptr)) << c.name;
        EXPECT_EQ(drive->MLmax(), c.MLmax) << c.name;
        EXPECT_EQ(drive->TLmax(), c.tLmax) << c.name;
        EXPECT_EQ(drive->WLmax(), c.wLmax) << c.name;
    }
}

// A gear with i = 10 and eta = 0.8 multiplies speeds by i. It divides the torque by i·eta and
// reflects the load side's inertias by i²·eta.
TEST_F(DriveChainTest, GearStageReflectsInertiaAndTorque)
{
    auto& gear = Append<TGearDrive>();
    Set(gear, "iGear", 10);
    Set(gear, "etaDrive", 0.8);
    Set(gear, "J1", 1e-6);
    Set(gear, "J2", 1e-4);
    loadRota->Add({0.1, 10, 10, 0.01, 2, 999});  // the load's own maximum is not read

    ASSERT_TRUE(drive->CalcDrive(root, nullptr));
    // Reflected inertia: J1 + (J2 + JL)/(i²·eta) = 1e-6 + (1e-4 + 0.01)/(100·0.8).
    const double J = 1e-6 + 0.0101 / 80;
    EXPECT_EQ(Values(drive->Array(0)), std::vector<double>{0.1});
    // Speed change and speed grow by the ratio: 10·10 = 100.
    EXPECT_DOUBLE_EQ(drive->Array(1).GetItem(0), 100);
    EXPECT_DOUBLE_EQ(drive->Array(2).GetItem(0), 100);
    EXPECT_DOUBLE_EQ(drive->Array(3).GetItem(0), J);
    // Constant torque at the shaft: 2/(10·0.8) = 0.25.
    EXPECT_DOUBLE_EQ(drive->Array(4).GetItem(0), 0.25);
    // Mmax is rebuilt from the reflected inertia: J·dw/dt + Mc = J·(100/0.1) + 0.25. This is why
    // the load's own 999 has no effect.
    EXPECT_DOUBLE_EQ(drive->Array(5).GetItem(0), J * 1000 + 0.25);
    EXPECT_DOUBLE_EQ(drive->IGesDrive(), 10);
    EXPECT_DOUBLE_EQ(drive->EtaGesDrive(), 0.8);
    EXPECT_DOUBLE_EQ(drive->MLmax(), J * 1000 + 0.25);
}

// Each linear element turns the moving load's mass into an inertia and its force into a torque at
// its driving shaft. The checks below share these formulas: speed i·v, torque F/(i·eta), and Mmax
// J·(i·v/dt) + F/(i·eta).
TEST_F(DriveChainTest, LinearElementsTurnTheMovingLoadIntoRotation)
{
    // Each element alone over one phase of the moving load: 0.1 m/s reached in
    // 0.5 s, 2 kg, 10 N. Expected ratio and reflected inertia from the element's
    // own geometry.
    const double m = 2, v = 0.1, F = 10, dt = 0.5;
    struct Case {
        const char* name;
        std::function<TBasisDrive&(DriveChainTest&)> make;
        double i;
        double J;  // reflected inertia at the driving shaft
        double eta;
    };
    // Ratios from geometry: lead screw i = 2π/pitch = 1000π; drum i = 2/d = 50; eccentric i = 1/e
    // = 100; rack i = 2π/(pitch·z) = 2π/0.1; conveyor i = 2/d1 = 40. The rack's own mass joins the
    // load mass. The conveyor adds J2 scaled by (d1/d2)² = 0.25 and the belt mass on radius d1/2.
    const Case cases[] = {
        {"lead screw 2 mm",
         [](DriveChainTest& t) -> TBasisDrive& {
             auto& e = t.Append<TSpindleDrive>();
             Set(e, "pScrew", 0.002);
             Set(e, "etaDrive", 0.5);
             Set(e, "J", 1e-6);
             return e;
         },
         1000 * kPi, 1e-6 + m * std::pow(0.002 / (2 * kPi), 2) / 0.5, 0.5},
        {"rope drum",
         [](DriveChainTest& t) -> TBasisDrive& {
             auto& e = t.Append<TCraneDrive>();
             Set(e, "d", 0.04);
             Set(e, "etaDrive", 0.9);
             Set(e, "J", 2e-5);
             return e;
         },
         50, 2e-5 + m * 0.04 * 0.04 / 4 / 0.9, 0.9},
        {"eccentric",
         [](DriveChainTest& t) -> TBasisDrive& {
             auto& e = t.Append<TEccentricDrive>();
             Set(e, "e", 0.01);
             Set(e, "etaDrive", 1);
             Set(e, "J", 3e-5);
             return e;
         },
         100, 3e-5 + m * 0.01 * 0.01, 1},
        {"rack and pinion",
         [](DriveChainTest& t) -> TBasisDrive& {
             auto& e = t.Append<TRackDrive>();
             Set(e, "pRack", 0.005);
             Set(e, "z", 20);
             Set(e, "etaDrive", 0.8);
             Set(e, "J", 1e-5);
             Set(e, "mStange", 1);
             return e;
         },
         2 * kPi / 0.1, 1e-5 + (1 + m) * std::pow(0.1 / (2 * kPi), 2) / 0.8, 0.8},
        {"conveyor",
         [](DriveChainTest& t) -> TBasisDrive& {
             auto& e = t.Append<TConveyorDrive>();
             Set(e, "d1", 0.05);
             Set(e, "d2", 0.1);
             Set(e, "etaDrive", 0.9);
             Set(e, "J1", 1e-4);
             Set(e, "J2", 4e-4);
             Set(e, "mBelt2", 0.5);
             return e;
         },
         40, 1e-4 + (4e-4 * 0.25 + (0.5 + m) * 0.05 * 0.05 / 4) / 0.9, 0.9},
    };
    // For the moving load, the dw and w slots hold the speed v and the J slot holds the mass m.
    // The Mc slot holds the force F. Its Mmax of 0 is not used, since the linear checks expect the
    // value rebuilt from the reflected inertia. The rotary load gets ones only to show that a
    // linear element ignores it.
    loadTrans->Add({dt, v, v, m, F, 0});
    loadRota->Add({1, 1, 1, 1, 1, 1});
    for (const Case& c : cases) {
        // Each case starts from an empty chain, so its element is the first one and reads the
        // moving load.
        chain.DeleteAll();
        TBasisDrive& element = c.make(*this);
        EXPECT_FALSE(element.IsRotary()) << c.name;
        // One linear first element is enough to make the drive treat the load as moving.
        EXPECT_FALSE(drive->IsRotaryLoad()) << c.name;
        ASSERT_TRUE(drive->CalcDrive(root, nullptr)) << c.name;
        EXPECT_NEAR(drive->IGesDrive(), c.i, 1e-9 * c.i) << c.name;
        EXPECT_NEAR(drive->Array(2).GetItem(0), c.i * v, 1e-9 * c.i) << c.name;
        EXPECT_NEAR(drive->Array(3).GetItem(0), c.J, 1e-12 * c.J) << c.name;
        EXPECT_NEAR(drive->Array(4).GetItem(0), F / c.i / c.eta, 1e-12) << c.name;
        EXPECT_NEAR(drive->Array(5).GetItem(0), c.J * c.i * v / dt + F / c.i / c.eta, 1e-9) << c.name;
    }
}

// A speed of 0.1 m/s through a 2 mm pitch gives 0.1·2π/0.002 = 100π ≈ 314.16 rad/s.
TEST_F(DriveChainTest, LeadScrewSpeed)
{
    auto& screw = Append<TSpindleDrive>();
    Set(screw, "pScrew", 0.002);
    Set(screw, "etaDrive", 1);
    loadTrans->Add({1, 0, 0.1, 1, 0, 0});
    ASSERT_TRUE(drive->CalcDrive(root, nullptr));
    EXPECT_DOUBLE_EQ(drive->WLmax(), 100 * kPi);
    EXPECT_NEAR(drive->WLmax(), 314.16, 0.005);
}

// Along the chain the ratios and the efficiencies multiply: i = 5·4 = 20 and eta = 0.9·0.8 = 0.72.
// Each element also reports the products up to and including itself.
TEST_F(DriveChainTest, RatiosAndEfficienciesMultiplyAlongTheChain)
{
    auto& first = Append<TGearDrive>();
    Set(first, "iGear", 5);
    Set(first, "etaDrive", 0.9);
    auto& second = Append<TGearDrive>();
    Set(second, "iGear", 4);
    Set(second, "etaDrive", 0.8);
    loadRota->Add({1, 0, 1, 0, 1, 1});

    ASSERT_TRUE(drive->CalcDrive(root, nullptr));
    EXPECT_DOUBLE_EQ(first.IGesDrive().Value(), 5);
    EXPECT_DOUBLE_EQ(first.EtaGesDrive().Value(), 0.9);
    EXPECT_DOUBLE_EQ(drive->IGesDrive(), 20);
    EXPECT_DOUBLE_EQ(drive->EtaGesDrive(), 0.72);
    EXPECT_DOUBLE_EQ(drive->WLmax(), 20);
    // With J = 0 and dw = 0, the peak is the reflected constant torque 1/(20·0.72).
    EXPECT_DOUBLE_EQ(drive->MLmax(), 1 / 20.0 / 0.72);

    // Running again starts the products afresh.
    ASSERT_TRUE(drive->CalcDrive(root, nullptr));
    // A second run gives 20 again, not 400, so the products restart at 1 on each calculation.
    EXPECT_DOUBLE_EQ(drive->IGesDrive(), 20);
}

// The element appended first sits at the load and the last at the drive shaft. The belt reflects
// the load first, and the gear then reflects the belt's result.
TEST_F(DriveChainTest, LoadBeltGearChainMatchesHandComputation)
{
    auto& belt = Append<TBeltDrive>();
    Set(belt, "d1", 0.02);
    Set(belt, "d2", 0.06);
    Set(belt, "etaDrive", 0.95);
    Set(belt, "J1", 2e-6);
    Set(belt, "J2", 5e-5);
    Set(belt, "mBelt1", 0.1);
    auto& gear = Append<TGearDrive>();
    Set(gear, "iGear", 4);
    Set(gear, "etaDrive", 0.9);
    Set(gear, "J1", 1e-7);
    Set(gear, "J2", 3e-6);
    // Accelerate to 20 rad/s in 0.2 s, run 1 s, brake hard in 0.02 s.
    loadRota->Add({0.2, 20, 20, 0.002, 0.5, 0});
    loadRota->Add({1.0, 0, 20, 0.002, 0.5, 0});
    loadRota->Add({0.02, -20, 20, 0.002, 0.5, 0});

    ASSERT_TRUE(drive->CalcDrive(root, nullptr));

    // By hand. Belt: i = 0.06 / 0.02 = 3; the belt's mass sits on the small pulley.
    const double iBelt = 3;
    // Belt stage with i = 3: J1 + (belt mass on radius d1/2 + (J2 + JL)/3²)/0.95.
    const double JBelt = 2e-6 + (0.1 * 0.02 * 0.02 / 4 + (5e-5 + 0.002) / 9) / 0.95;
    const double McBelt = 0.5 / 3 / 0.95;
    // Gear stage behind it.
    const double JShaft = 1e-7 + (3e-6 + JBelt) / 16 / 0.9;
    const double McShaft = McBelt / 4 / 0.9;
    const double i = iBelt * 4;
    // Mmax per phase is JShaft·(i·dw)/dt + Mc at the shaft. The braking phase has
    // JShaft·12·(−20/0.02) = JShaft·(−12000), by far the largest magnitude.
    const double M[] = {JShaft * i * 20 / 0.2 + McShaft, McShaft, JShaft * i * -20 / 0.02 + McShaft};
    const double dt[] = {0.2, 1.0, 0.02};

    EXPECT_DOUBLE_EQ(drive->IGesDrive(), 12);
    EXPECT_DOUBLE_EQ(drive->EtaGesDrive(), 0.95 * 0.9);
    ASSERT_EQ(drive->Array(0).Count(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_DOUBLE_EQ(drive->Array(0).GetItem(k), dt[k]) << k;
        EXPECT_DOUBLE_EQ(drive->Array(3).GetItem(k), JShaft) << k;
        EXPECT_DOUBLE_EQ(drive->Array(4).GetItem(k), McShaft) << k;
        EXPECT_NEAR(drive->Array(5).GetItem(k), M[k], 1e-12) << k;
    }
    double sum = 0;
    for (int k = 0; k < 3; ++k)
        sum += M[k] * M[k] * dt[k];
    // The cycle lasts 0.2 + 1.0 + 0.02 = 1.22 s, and the RMS weighs each squared Mmax by its phase
    // time.
    EXPECT_NEAR(drive->MLrms(), std::sqrt(sum / 1.22), 1e-12);
    EXPECT_NEAR(drive->MLmax(), M[2], 1e-12) << "braking has the larger magnitude";
    EXPECT_EQ(drive->TLmax(), 0.02);
    // Maximum shaft speed: 20·12 = 240.
    EXPECT_DOUBLE_EQ(drive->WLmax(), 240);
}

// Each case has a zero divisor in the chain or a phase of zero duration. Both calculation paths
// must throw CalcError. The drive keeps its previous results, and every element's outputs and
// ratio stay finite.
TEST_F(DriveChainTest, ZeroDivisorsEndTheStep)
{
    struct Case {
        const char* name;
        std::function<void(DriveChainTest&)> build;
        Phase rota, trans;
    };
    // normal is a well-formed phase. zeroTime differs in dt = 0 and dw = 0.
    const Phase normal{0.1, 10, 10, 0.01, 1, 0};
    const Phase zeroTime{0, 0, 10, 0.01, 1, 0};
    // Returns a builder that captures i and eta by value, so each case carries its own numbers
    // into the loop.
    auto gear = [](double i, double eta) {
        return [=](DriveChainTest& t) {
            auto& e = t.Append<TGearDrive>();
            Set(e, "iGear", i);
            Set(e, "etaDrive", eta);
        };
    };
    auto belt = [](double d1, double d2) {
        return [=](DriveChainTest& t) {
            auto& e = t.Append<TBeltDrive>();
            Set(e, "d1", d1);
            Set(e, "d2", d2);
            Set(e, "etaDrive", 1);
        };
    };
    // Combines an element factory with a list of identifier and value pairs. Everything is
    // captured by copy, so the temporary lists outlive the call.
    auto linear = [](auto make, std::vector<std::pair<const char*, double>> values) {
        return [=](DriveChainTest& t) {
            TBasisDrive& e = make(t);
            for (const auto& [id, x] : values)
                Set(e, id, x);
        };
    };
    auto conveyor = [](DriveChainTest& t) -> TBasisDrive& { return t.Append<TConveyorDrive>(); };
    auto eccentric = [](DriveChainTest& t) -> TBasisDrive& { return t.Append<TEccentricDrive>(); };
    auto screw = [](DriveChainTest& t) -> TBasisDrive& { return t.Append<TSpindleDrive>(); };
    auto crane = [](DriveChainTest& t) -> TBasisDrive& { return t.Append<TCraneDrive>(); };
    auto rack = [](DriveChainTest& t) -> TBasisDrive& { return t.Append<TRackDrive>(); };
    const Case cases[] = {
        {"gear ratio 0", gear(0, 1), normal, normal},
        {"gear efficiency 0", gear(5, 0), normal, normal},
        {"phase of zero duration", gear(5, 1), zeroTime, normal},
        {"belt d1 = 0", belt(0, 0.05), normal, normal},
        {"belt d2 = 0 (ratio 0)", belt(0.05, 0), normal, normal},
        {"conveyor d1 = 0", linear(conveyor, {{"d1", 0}, {"d2", 0.1}, {"etaDrive", 1}}), normal, normal},
        {"conveyor d2 = 0", linear(conveyor, {{"d1", 0.1}, {"d2", 0}, {"etaDrive", 1}}), normal, normal},
        {"eccentric e = 0", linear(eccentric, {{"e", 0}, {"etaDrive", 1}}), normal, normal},
        {"lead screw pitch 0", linear(screw, {{"pScrew", 0}, {"etaDrive", 1}}), normal, normal},
        {"drum diameter 0", linear(crane, {{"d", 0}, {"etaDrive", 1}}), normal, normal},
        {"rack pitch 0", linear(rack, {{"pRack", 0}, {"z", 20}, {"etaDrive", 1}}), normal, normal},
        {"rack teeth 0", linear(rack, {{"pRack", 0.005}, {"z", 0}, {"etaDrive", 1}}), normal, normal},
        {"rack efficiency 0", linear(rack, {{"pRack", 0.005}, {"z", 20}, {"etaDrive", 0}}), normal, normal},
        {"zero duration through a linear element", linear(screw, {{"pScrew", 0.01}, {"etaDrive", 1}}), normal,
         zeroTime},
    };
    for (const Case& c : cases) {
        // A good run first: a failed one must leave its results alone.
        chain.DeleteAll();
        loadRota->Clear();
        loadTrans->Clear();
        loadRota->Add({2, 0, 7, 0, 1.5, 1.5});
        ASSERT_TRUE(drive->CalcDrive(root, nullptr)) << c.name;

        loadRota->Clear();
        loadRota->Add(c.rota);
        // Both loads get data, so only the kind of the first element decides which one is read.
        loadTrans->Add(c.trans);
        c.build(*this);
        EXPECT_THROW(drive->CalcDrive(root, nullptr), CalcError) << c.name;
        EXPECT_THROW(drive->CalcSelection(root, nullptr), CalcError) << c.name;
        EXPECT_EQ(Values(drive->Array(5)), std::vector<double>{1.5}) << c.name;
        EXPECT_EQ(drive->MLmax(), 1.5) << c.name;
        // Looks at the elements still in the chain after the throw.
        for (int k = 0; k < chain.MemberCount(); ++k) {
            const auto& element = *static_cast<TBasisDrive*>(chain.MemberAt(k));
            for (int a = 0; a < 6; ++a)
                for (double x : Values(element.Output(a)))
                    EXPECT_TRUE(std::isfinite(x)) << c.name;
            EXPECT_TRUE(std::isfinite(element.IGesDrive().Value())) << c.name;
        }
    }
}

// An empty source is not an error: CalcDrive returns false instead of throwing, and the drive's
// earlier results stay.
TEST_F(DriveChainTest, NoDataAtTheSourceKeepsThePreviousResult)
{
    loadRota->Add({1, 0, 3, 0, 2, 2});
    ASSERT_TRUE(drive->CalcDrive(root, nullptr));

    loadRota->Clear();  // the load's calculation failed
    EXPECT_FALSE(drive->CalcDrive(root, nullptr));
    EXPECT_EQ(Values(drive->Array(5)), std::vector<double>{2});
    EXPECT_EQ(drive->MLmax(), 2);

    // Through an element the same: the element has nothing to pass on.
    auto& gear = Append<TGearDrive>();
    Set(gear, "iGear", 2);
    Set(gear, "etaDrive", 1);
    EXPECT_FALSE(drive->CalcDrive(root, nullptr));
    // The gear has no input, so its outputs stay empty.
    EXPECT_EQ(gear.Output(0).Count(), 0);
    EXPECT_EQ(drive->MLmax(), 2);

    // A linear first element reads the moving load, not the rotary one.
    chain.DeleteAll();
    loadRota->Add({1, 0, 3, 0, 2, 2});
    auto& screw = Append<TSpindleDrive>();
    Set(screw, "pScrew", 0.01);
    Set(screw, "etaDrive", 1);
    // The rotary load has a phase again, yet the run fails: the lead screw reads only the moving
    // load, which is empty.
    EXPECT_FALSE(drive->CalcDrive(root, nullptr));

    // No load in the tree at all.
    TKDVContainer bare("idMain");
    chain.DeleteAll();
    // A root with no load at all also returns false.
    EXPECT_FALSE(drive->CalcDrive(bare, nullptr));
}

// A gear with i = 3 turns the load speed 2 into 6. Array(2) is cleared before each step, so a 6
// afterwards shows that the step ran the chain again.
TEST_F(DriveChainTest, EveryEvaluationStepRunsTheChain)
{
    auto& gear = Append<TGearDrive>();
    Set(gear, "iGear", 3);
    Set(gear, "etaDrive", 1);
    loadRota->Add({1, 0, 2, 0, 3, 3});
    using Step = void (TAbstractComponent::*)(TAbstractComponent&, const TPanelList*);
    for (Step step : {&TAbstractComponent::CalcSelection, &TAbstractComponent::CalcLoadCalc,
                      &TAbstractComponent::CalcCompare}) {
        drive->Array(2).Clear();
        (drive->*step)(root, nullptr);
        EXPECT_EQ(Values(drive->Array(2)), std::vector<double>{6});
    }
    // Through the container walk, too: the drive stands in the mechanical container.
    drive->Array(2).Clear();
    // The container's own walk goes through idMechanic down to the drive.
    root.CalcSelection(root, nullptr);
    EXPECT_EQ(Values(drive->Array(2)), std::vector<double>{6});
}

TEST_F(DriveChainTest, ChainRules)
{
    // A linear element may stand first: it is accepted as the first member and gets no
    // predecessor.
    EXPECT_TRUE(CanAppendDrive(chain, false)) << "a linear element may stand first";
    auto* screw = AppendDrive(chain, std::make_unique<TSpindleDrive>());
    ASSERT_NE(screw, nullptr);
    EXPECT_EQ(screw->Predecessor(), nullptr);
    EXPECT_FALSE(drive->IsRotaryLoad());

    // A second linear element is refused, and the chain keeps its single member.
    EXPECT_EQ(AppendDrive(chain, std::make_unique<TRackDrive>()), nullptr) << "linear only first";
    EXPECT_EQ(chain.MemberCount(), 1);
    auto* gear = AppendDrive(chain, std::make_unique<TGearDrive>());
    ASSERT_NE(gear, nullptr);
    EXPECT_EQ(gear->Predecessor(), screw);
    auto* belt = AppendDrive(chain, std::make_unique<TBeltDrive>());
    ASSERT_NE(belt, nullptr);
    EXPECT_EQ(belt->Predecessor(), gear);
    // With three elements in the chain, CanAppendDrive refuses a rotary one, and a fourth
    // AppendDrive returns null.
    EXPECT_FALSE(CanAppendDrive(chain, true));
    EXPECT_EQ(AppendDrive(chain, std::make_unique<TGearDrive>()), nullptr) << "a fourth element";
    EXPECT_EQ(chain.MemberCount(), 3);

    chain.DeleteAll();
    AppendDrive(chain, std::make_unique<TBeltDrive>());
    // A chain that starts with a rotary element, an empty chain and no chain at all each leave the
    // load rotary.
    EXPECT_TRUE(drive->IsRotaryLoad());
    chain.DeleteAll();
    EXPECT_TRUE(drive->IsRotaryLoad());
    drive->SetDriveList(nullptr);
    EXPECT_TRUE(drive->IsRotaryLoad());
}

// SetDriveList rewrites every predecessor link. The first member gets none, and each later member
// points to the one before it. The stale link from member 0 to member 2 is dropped.
TEST_F(DriveChainTest, LinkingTheDriveListRelinksPredecessors)
{
    // As read from a file: members without links.
    TKDVContainer list("idDriveList");
    list.AddMember(std::make_unique<TCraneDrive>());
    list.AddMember(std::make_unique<TGearDrive>());
    list.AddMember(std::make_unique<TGearDrive>());
    list.MemberAt(0)->SetPredecessor(list.MemberAt(2));
    drive->SetDriveList(&list);
    EXPECT_EQ(list.MemberAt(0)->Predecessor(), nullptr);
    EXPECT_EQ(list.MemberAt(1)->Predecessor(), list.MemberAt(0));
    EXPECT_EQ(list.MemberAt(2)->Predecessor(), list.MemberAt(1));
    EXPECT_EQ(drive->DriveList(), &list);
}

TEST_F(DriveChainTest, CopyTakesOwnValuesNotArrays)
{
    auto& belt = Append<TBeltDrive>();
    // These are positions 0 to 5 of the belt, which by the field order are d1, d2, etaDrive, J1,
    // J2 and mBelt1.
    const double values[] = {0.02, 0.05, 0.9, 1e-6, 2e-6, 0.3};
    for (int k = 0; k < 6; ++k)
        ASSERT_TRUE(belt.SetNumber(k, values[k]));
    loadRota->Add({1, 1, 1, 1, 1, 1});
    ASSERT_TRUE(drive->CalcDrive(root, nullptr));
    ASSERT_EQ(belt.Output(0).Count(), 1);

    // The copy takes the class, the name and the six own values. It takes neither the predecessor
    // nor the computed arrays, which the original filled just before.
    auto copy = belt.CreateCopy();
    ASSERT_NE(dynamic_cast<TBeltDrive*>(copy.get()), nullptr);
    EXPECT_EQ(copy->GetName(), "idBeltDrive");
    EXPECT_EQ(copy->Predecessor(), nullptr);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(copy->GetNumber(k), values[k]) << k;
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(copy->Output(k).Count(), 0) << k;

    // Changing the original after copying does not reach the copy.
    belt.SetNumber(0, 0.5);
    EXPECT_EQ(copy->GetNumber(0), 0.02) << "the copy is independent";

    // Every kind copies to its own class.
    std::vector<std::unique_ptr<TBasisDrive>> kinds;
    kinds.push_back(std::make_unique<TGearDrive>());
    kinds.push_back(std::make_unique<TConveyorDrive>());
    kinds.push_back(std::make_unique<TEccentricDrive>());
    kinds.push_back(std::make_unique<TSpindleDrive>());
    kinds.push_back(std::make_unique<TCraneDrive>());
    kinds.push_back(std::make_unique<TRackDrive>());
    for (const auto& kind : kinds) {
        auto kindCopy = kind->CreateCopy();
        EXPECT_STREQ(kindCopy->ClassName(), kind->ClassName());
        EXPECT_EQ(kindCopy->GetName(), kind->GetName());
        EXPECT_EQ(kindCopy->IsRotary(), kind->IsRotary());
    }
}

// Positions 0 to 5 hold an element's own values, and the identifier NIL fills positions the
// element does not use. The six arrays and the two cumulative ratios follow.
TEST_F(DriveChainTest, FieldOrderOfElementsAndDrive)
{
    // The drive dialog shows an element's positions 0 to 5; the rest follow.
    struct Case {
        std::unique_ptr<TBasisDrive> element;
        std::vector<std::string> own;
    };
    std::vector<Case> cases;
    cases.push_back({std::make_unique<TGearDrive>(), {"iGear", "etaDrive", "NIL", "J1", "J2", "NIL"}});
    cases.push_back({std::make_unique<TBeltDrive>(), {"d1", "d2", "etaDrive", "J1", "J2", "mBelt1"}});
    cases.push_back({std::make_unique<TEccentricDrive>(), {"e", "etaDrive", "NIL", "J", "NIL", "NIL"}});
    cases.push_back({std::make_unique<TConveyorDrive>(), {"d1", "d2", "etaDrive", "J1", "J2", "mBelt2"}});
    cases.push_back({std::make_unique<TSpindleDrive>(), {"pScrew", "etaDrive", "NIL", "J", "NIL", "NIL"}});
    cases.push_back({std::make_unique<TCraneDrive>(), {"d", "etaDrive", "NIL", "J", "NIL", "NIL"}});
    cases.push_back({std::make_unique<TRackDrive>(), {"pRack", "z", "etaDrive", "J", "NIL", "mStange"}});
    const std::vector<std::string> tail = {"arrDt", "arrDw", "arrwLmax", "arrJL", "arrMLconst", "arrMLmax",
                                           "iGesDrive", "etaGesDrive"};
    for (const Case& c : cases) {
        std::vector<std::string> expected = c.own;
        expected.insert(expected.end(), tail.begin(), tail.end());
        std::vector<std::string> ids;
        for (int k = 0; k < c.element->FieldCount(); ++k)
            ids.push_back(c.element->FieldAt(k)->ID());
        EXPECT_EQ(ids, expected) << c.element->ClassName();
    }
    std::vector<std::string> ids;
    for (int k = 0; k < drive->FieldCount(); ++k)
        ids.push_back(drive->FieldAt(k)->ID());
    // The drive has the six arrays first, then the four summary values, then the ratios.
    EXPECT_EQ(ids, (std::vector<std::string>{"arrDt", "arrDw", "arrwLmax", "arrJL", "arrMLconst", "arrMLmax",
                                             "wLmax", "MLrms", "MLmax", "tLmax", "iGesDrive", "etaGesDrive"}));
}

}  // namespace
}  // namespace kdv::test
