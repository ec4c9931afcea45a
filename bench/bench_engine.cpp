// Speed of the evaluation runs on a default-like application (a trapezoid of
// 0.1 s / 0.3 s / 0.1 s up to 300 rpm with a pause, 200 g·cm² and 20 mNm at the
// drive shaft, 24 V / 3 A / 6 A for 1 s, every family, gearhead and sensor kind
// acceptable) over the bundled catalog and over a ten-times catalog generated at
// set-up.
//
// Each full run (through the catalog tables, writing the result rows) is reported
// beside its "limit": the same candidates judged from records and arrays that were
// loaded beforehand, so only the per-candidate arithmetic remains. The figures to
// watch: BM_Selection / BM_SelectionLimit (aim: <= 3) and BM_Selection on the
// bundled catalog (aim: < 100 ms); the same for the comparison.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/AppInit.h"
#include "catalog/AppXMLDataSource.h"
#include "engine/TypMotorCmp.h"
#include "input/TypGear.h"
#include "input/TypMotor.h"
#include "input/TypSensor.h"
#include "input/TypSupply.h"
#include "model/TypComposite.h"

namespace {

namespace fs = std::filesystem;
using namespace kdv;

// Every panel counts as present except "PnlNone", and every panel counts as active except
// "PnlBrake". The gear, sensor, motor and comparison steps all receive this same list.
class Panels : public TPanelList {
public:
    bool Contains(const std::string& panel) const override { return panel != "PnlNone"; }
    bool IsActive(const std::string& panel) const override { return panel != "PnlBrake"; }
};

// The drive shaft's requirement, as the drive component would hold it.
class DriveShaft : public TKDVComponent {
public:
    DriveShaft() : TKDVComponent("idDrive")
    {
        // 0.104719762 is 2π/60 and turns rpm into rad/s, so w = 300 × 0.104719762 ≈ 31.416 rad/s.
        const double w = 300 * 0.104719762;
        // 200 g·cm² is 200 × 1e-7 kg·m², because 1 g·cm² = 1e-7 kg·m².
        const double J = 200e-7;
        // Each inner vector holds one quantity over four segments: durations (accelerate,
        // constant, decelerate, pause), speed change, top speed, inertia, and constant torque
        // (0.02 N·m = 20 mNm, zero in the pause).
        const std::vector<std::vector<double>> arrays = {{0.1, 0.3, 0.1, 0.5}, {w, 0, -w, 0}, {w, w, w, 0},
                                                         {J, J, J, J},         {0.02, 0.02, 0.02, 0}};
        // The k-th id names arrays[k] for k < 5; the sixth id, "arrMLmax", takes the computed
        // Mmax. Reordering either list silently mislabels the fields.
        const char* ids[] = {"arrDt", "arrDw", "arrwLmax", "arrJL", "arrMLconst", "arrMLmax"};
        std::vector<double> Mmax;
        for (size_t k = 0; k < 4; ++k)
            Mmax.push_back(arrays[3][k] * arrays[1][k] / arrays[0][k] + arrays[4][k]);
        for (size_t a = 0; a < 6; ++a) {
            auto* array = AddField<TDoubleArray>(ids[a]);
            for (double x : a < 5 ? arrays[a] : Mmax)
                array->Add(x);
        }
        double sum = 0;
        for (size_t k = 0; k < 4; ++k)
            sum += Mmax[k] * Mmax[k] * arrays[0][k];
        AddField<TNumberField>("wLmax")->SetValue(w);
        // The divisor 1.0 is the cycle length (0.1 + 0.3 + 0.1 + 0.5 s), so the RMS is √(2.079e-4)
        // ≈ 0.01442 N·m.
        AddField<TNumberField>("MLrms")->SetValue(std::sqrt(sum / 1.0));
        // Mmax[0], the acceleration segment, is the largest of the four values here. tLmax is that
        // segment's 0.1 s.
        AddField<TNumberField>("MLmax")->SetValue(Mmax[0]);
        AddField<TNumberField>("tLmax")->SetValue(0.1);
    }
};

// Holds everything one benchmark needs and keeps it outside the timed loop. The constructor opens
// the catalog and builds the component tree, and the destructor undoes both.
struct Application {
    fs::path user;
    std::unique_ptr<TAppDataSource> previous;
    TKDVContainer root{"idAbstractComponent"};
    Panels panels;
    TMotorComponent* motor = nullptr;
    TMotorCompareComponent* compare = nullptr;

    explicit Application(const std::string& db)
    {
        // The random suffix gives each instance its own user folder, which the destructor deletes
        // whole.
        user = fs::temp_directory_path() / ("kdv_bench_engine_" + std::to_string(std::random_device{}()));
        fs::create_directories(user);
        ReadConfiguration();
        BuildLanguageList();
        SetCurrentLanguage("ENG");
        auto source = std::make_unique<TAppXMLDataSource>(db, user.string() + "/");
        // A catalog that does not connect ends the whole process, printing the source's last step.
        if (!source->IsConnected()) {
            std::fprintf(stderr, "catalog %s: %s\n", db.c_str(), source->LastStep().c_str());
            std::exit(1);
        }
        // InstallDataSource hands back the source it replaces. It is kept here so the destructor
        // can reinstall it.
        previous = InstallDataSource(std::move(source));
        DataSource()->CreateCaptionFields();

        root.AddMember(std::make_unique<DriveShaft>());
        root.AddMember(std::make_unique<TSupplyComponent>());
        auto gear = std::make_unique<TGearComponent>();
        auto sensor = std::make_unique<TSensorComponent>();
        auto m = std::make_unique<TMotorComponent>();
        auto c = std::make_unique<TMotorCompareComponent>();
        // Raw pointers are taken before the unique_ptrs are moved into root, since the moves leave
        // them empty. The pointers stay valid only as long as root, which is a member, lives.
        motor = m.get();
        compare = c.get();
        TGearComponent* g = gear.get();
        TSensorComponent* s = sensor.get();
        root.AddMember(std::move(gear));
        root.AddMember(std::move(sensor));
        root.AddMember(std::move(m));
        root.AddMember(std::move(c));
        // Gear and sensor selections are computed once here, outside any timed loop. The
        // benchmarks then time only the motor selection or the comparison that depend on them.
        g->CalcSelection(root, &panels);
        s->CalcSelection(root, &panels);
    }
    ~Application()
    {
        // The error_code overload of remove_all makes a failed cleanup silent instead of throwing
        // from a destructor.
        InstallDataSource(std::move(previous));
        std::error_code ec;
        fs::remove_all(user, ec);
    }
};

// Points into Preloaded::motors. A motor alone is stored with eta 1, JG 0 and i 1.
struct Candidate {
    const MotorData* motor;
    double eta, JG, i;
};

// The candidates of a selection run, read beforehand: every motor alone and with
// every gearhead candidate it is combined with.
struct Preloaded {
    // Keyed by item number. std::map nodes never move, so the MotorData pointers in candidates and
    // combis stay valid while this map is unchanged.
    std::map<std::string, MotorData> motors;
    std::vector<Candidate> candidates;
    struct Combi {
        const MotorData* motor;
        double kn, dndM;
        bool gearCandidate;
    };
    std::vector<Combi> combis;

    // Called here with 25 and 24. Motors for which GetMotorData fails are left out of every later
    // list.
    Preloaded(double T, double U)
    {
        auto* source = DataSource();
        std::string item, old, name;
        for (bool more = source->FilterMotors("", item, old, name); more; more = source->NextMotor(item, old, name)) {
            MotorData m;
            if (source->GetMotorData(T, U, m))
                motors.emplace(item, m);
        }
        for (const auto& [nr, m] : motors)
            candidates.push_back({&m, 1, 0, 1});
        std::string gearItem, gearName;
        std::vector<GearRecord> gears;
        for (bool more = source->FirstGearResult(gearItem, gearName); more;
             more = source->NextGearResult(gearItem, gearName)) {
            GearRecord g;
            source->ReadGearResult(g);
            gears.push_back(g);
        }
        for (const auto& g : gears) {
            std::string cg = g.ItemNr, cm;
            // FindCombi positions on the first combination of gear cg. The loop ends when the
            // group's gear item number changes.
            for (bool found = source->FindCombi(cg, cm); found && cg == g.ItemNr;
                 found = source->NextCombiInGroup(cg, cm)) {
                const auto it = motors.find(cm);
                // Combinations whose motor was not loaded are skipped.
                if (it != motors.end())
                    candidates.push_back({&it->second, g.MaxEfficiency, g.MassInertia, g.Reduction});
            }
        }
    }

    // For the comparison: every motor at 25 °C and every combination.
    void LoadCombis()
    {
        auto* source = DataSource();
        std::string gear, motor;
        for (bool more = source->FirstCombi(gear, motor); more; more = source->NextCombi(gear, motor)) {
            CombiRecord c;
            source->ReadCombi(c);
            const auto it = motors.find(c.MotorItemNr);
            // An unknown motor is stored as nullptr and filtered out in the timed loop.
            // gearCandidate records whether the gear is among the current gear results.
            combis.push_back({it == motors.end() ? nullptr : &it->second, c.kNcombi, c.dNdMcombi,
                              source->FindGearResult(c.GearItemNr)});
        }
    }
};

std::string TenfoldCatalog()
{
    // Cached for the process, so generation and copying happen at most once per run.
    static std::string dir;
    if (!dir.empty())
        return dir;
    const fs::path out = fs::temp_directory_path() / "kdv_bench_engine_catalog10";
    // The output folder is never removed. A catalog generated by an earlier run is reused as long
    // as MotGearCombi.xml exists.
    if (!fs::exists(out / "MotGearCombi.xml")) {
        const std::string command = std::string("python3 \"") + KDV_SOURCE_DIR
            + "/tools/catalog-gen/gen_catalog.py\" --scale 10 --out \"" + out.string() + "\" > /dev/null";
        // Any nonzero status from the generator stops the benchmark.
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "cannot generate the ten-times catalog\n");
            std::exit(1);
        }
    }
    // The value and unit tables come from the bundled catalog, overwriting any copies already
    // there.
    for (const char* file : {"AppValues.xml", "Unit.xml"})
        fs::copy_file(fs::path(KDV_SOURCE_DIR) / "data/db" / file, out / file, fs::copy_options::overwrite_existing);
    // The trailing "/" matches the bundled path returned by Catalog.
    dir = out.string() + "/";
    return dir;
}

std::string Catalog(int scale)
{
    // Any argument other than 1 selects the ten-times catalog.
    return scale == 1 ? std::string(KDV_SOURCE_DIR) + "/data/db/" : TenfoldCatalog();
}

void BM_Selection(benchmark::State& state)
{
    Application app(Catalog(static_cast<int>(state.range(0))));
    for (auto _ : state)
        app.motor->CalcSelection(app.root, &app.panels);
    // Both counters describe the last timed run only.
    state.counters["rows"] = DataSource()->SystemResultTable()->RecordCount();
    state.counters["candidates"] = app.motor->Count();
}

void BM_SelectionLimit(benchmark::State& state)
{
    Application app(Catalog(static_cast<int>(state.range(0))));
    // The requirement is read once, so the timed loop holds only EvaluateMotor. The constants 1,
    // 6, 3 and 24 are the header's supply figures.
    app.motor->ReadRequirement(app.root, &app.panels);
    Preloaded pre(25, 24);
    int accepted = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter reports the acceptances of a single pass.
        accepted = 0;
        for (const auto& c : pre.candidates)
            accepted += app.motor->EvaluateMotor(*c.motor, c.eta, c.JG, c.i, 1, 6, 3, 24) ? 1 : 0;
        // DoNotOptimize keeps the compiler from dropping the loop whose result is otherwise
        // unused.
        benchmark::DoNotOptimize(accepted);
    }
    state.counters["accepted"] = accepted;
    state.counters["candidates"] = static_cast<double>(pre.candidates.size());
}

void BM_Comparison(benchmark::State& state)
{
    Application app(Catalog(static_cast<int>(state.range(0))));
    for (auto _ : state)
        app.compare->CalcCompare(app.root, &app.panels);
    state.counters["rows"] = DataSource()->SystemResultTable()->RecordCount();
}

void BM_ComparisonLimit(benchmark::State& state)
{
    Application app(Catalog(static_cast<int>(state.range(0))));
    // Derive runs before Tolerance, Rkn and RdndM are read, which supply the references the
    // lambdas use.
    app.compare->Derive();
    Preloaded pre(25, 24);
    pre.LoadCombis();
    const double tol = app.compare->Tolerance(), Rkn = app.compare->Rkn(), RdndM = app.compare->RdndM();
    const double Vps = 24;
    // Inclusive band of ±tol around c. With tol 0.1 and c 100, x must lie in [90, 110].
    auto band = [&](double x, double c) { return (1 - tol) * c <= x && x <= (1 + tol) * c; };
    auto fits = [&](const MotorData& m) {
        const double r = m.KN / m.NMAX;
        // The KN/NMAX ratio must lie in an asymmetric band: with tol 0.1 and 24 V, from 0.7/24 ≈
        // 0.0292 to 1.1/24 ≈ 0.0458.
        return (1 - 3 * tol) / Vps <= r && r <= (1 + tol) / Vps;
    };
    double total = 0;
    for (auto _ : state) {
        total = 0;
        for (const auto& [nr, m] : pre.motors)
            if (band(m.DNDM, RdndM) && band(m.KN, Rkn) && fits(m))
                total += app.compare->CompareQuality(m.KN, m.DNDM);
        for (const auto& c : pre.combis)
            if (c.gearCandidate && c.motor && band(c.kn, Rkn) && band(c.dndM, RdndM) && fits(*c.motor))
                total += app.compare->CompareQuality(c.kn, c.dndM);
        benchmark::DoNotOptimize(total);
    }
    state.counters["combinations"] = static_cast<double>(pre.combis.size());
}

// Arg 1 runs on the bundled catalog and Arg 10 on the generated one.
BENCHMARK(BM_Selection)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectionLimit)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Comparison)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComparisonLimit)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
