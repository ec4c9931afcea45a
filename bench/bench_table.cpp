// Speed of the data-packet table engine on a catalog-sized folder (about 10 MB):
// opening every table against a bare XML parse of the same files, and a key search on
// an index against std::lower_bound over a sorted vector of the same keys.
// The figure to watch is BM_OpenCatalogTables / BM_ParseCatalogXmlOnly (aim: <= 2).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/DataPacketTable.h"

namespace {

namespace fs = std::filesystem;
using kdv::FieldType;
using kdv::TDataPacketTable;

// The 100000 offset keeps every key used here at six digits (100000 to 605997), so text order
// matches numeric order.
std::string ItemNr(int n) { return std::to_string(100000 + n); }

/// A folder of generated tables (same content on every run), removed at the end.
struct Catalog {
    fs::path dir;
    std::vector<std::string> files;
    std::vector<std::string> combiMotorKeys;  // keys to search for
    // The summed size of all files, used for the throughput figures.
    size_t bytes = 0;

    Catalog()
    {
        dir = fs::temp_directory_path() / ("kdv_bench_table_" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        // All rows draw from this one generator in a fixed order. Changing a loop count or the
        // order of the Set calls changes every later value.
        std::mt19937 rng(20240611);
        std::uniform_real_distribution<double> value(0.001, 5000.0);

        // A wide motor-like table.
        {
            TDataPacketTable t((dir / "Motor.xml").string());
            t.AddFieldDef("ItemNr", FieldType::Text, 15);
            t.AddFieldDef("OldItemNr", FieldType::Text, 20);
            t.AddFieldDef("Name", FieldType::Text, 30);
            for (int c = 0; c < 34; ++c)
                t.AddFieldDef("Value" + std::to_string(c), FieldType::Number);
            t.AddFieldDef("HallSensors", FieldType::Boolean);
            t.AddFieldDef("IntElectronics", FieldType::Boolean);
            t.AddFieldDef("AvailStd", FieldType::Text, 10);
            t.CreateDataSet();
            for (int r = 0; r < 3000; ++r) {
                t.Append();
                // A step of 7 gives 3000 distinct keys from 100000 to 120993.
                t.SetString("ItemNr", ItemNr(r * 7));
                // For r = 5 this is "100005.01".
                t.SetString("OldItemNr", ItemNr(r).append(".01"));
                t.SetString("Name", std::string("RX ").append(std::to_string(10 + r % 40)).append(" Graphite 12 W"));
                for (int c = 0; c < 34; ++c)
                    t.SetFloat("Value" + std::to_string(c), value(rng));
                t.SetBoolean("HallSensors", r % 3 == 0);
                t.SetBoolean("IntElectronics", r % 5 == 0);
                t.SetString("AvailStd", r % 4 == 0 ? "Lager" : "Standard");
                t.Post();
            }
            t.Close();
        }
        // A gearhead table.
        {
            TDataPacketTable t((dir / "Gear.xml").string());
            t.AddFieldDef("ItemNr", FieldType::Text, 15);
            t.AddFieldDef("Name", FieldType::Text, 30);
            for (int c = 0; c < 12; ++c)
                t.AddFieldDef("Value" + std::to_string(c), FieldType::Number);
            t.AddFieldDef("Stages", FieldType::Integer);
            t.CreateDataSet();
            for (int r = 0; r < 2000; ++r) {
                t.Append();
                // Gear keys run from 600000 to 605997 in steps of 3.
                t.SetString("ItemNr", ItemNr(500000 + r * 3));
                t.SetString("Name", "GP " + std::to_string(16 + r % 30) + " A");
                for (int c = 0; c < 12; ++c)
                    t.SetFloat("Value" + std::to_string(c), value(rng));
                t.SetInteger("Stages", 1 + r % 4);
                t.Post();
            }
            t.Close();
        }
        // A large narrow combination table.
        {
            TDataPacketTable t((dir / "MotGearCombi.xml").string());
            for (const char* name : {"MotorItemNr", "GearItemNr", "MotorBaseName", "GearBaseName"})
                t.AddFieldDef(name, FieldType::Text, 20);
            t.AddFieldDef("dNdMcombi", FieldType::Number);
            t.AddFieldDef("kNcombi", FieldType::Number);
            t.CreateDataSet();
            // The indices map through the same formulas as the motor and gear tables, so every
            // combination names an existing motor key and gear key.
            std::uniform_int_distribution<int> motor(0, 2999), gear(0, 1999);
            for (int r = 0; r < 42000; ++r) {
                const int m = motor(rng);
                t.Append();
                t.SetString("MotorItemNr", ItemNr(m * 7));
                t.SetString("GearItemNr", ItemNr(500000 + gear(rng) * 3));
                t.SetString("MotorBaseName", "RX " + std::to_string(10 + m % 40));
                t.SetString("GearBaseName", "GP " + std::to_string(16 + r % 30));
                t.SetFloat("dNdMcombi", value(rng));
                t.SetFloat("kNcombi", value(rng));
                t.Post();
                // Rows 0, 97, …, 41904 give 433 search keys, each present in the table.
                if (r % 97 == 0)
                    combiMotorKeys.push_back(ItemNr(m * 7));
            }
            t.Close();
        }
        for (const auto& e : fs::directory_iterator(dir)) {
            files.push_back(e.path().string());
            // Sizes are taken after each table's Close.
            bytes += static_cast<size_t>(fs::file_size(e.path()));
        }
        // directory_iterator order is unspecified. Sorting gives every benchmark the same file
        // order.
        std::sort(files.begin(), files.end());
    }

    ~Catalog()
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

Catalog& TheCatalog()
{
    // Built on the first call, before that benchmark's loop, so generation is never timed. It is
    // destroyed at exit, removing the folder.
    static Catalog catalog;
    return catalog;
}

void BM_OpenCatalogTables(benchmark::State& state)
{
    Catalog& c = TheCatalog();
    for (auto _ : state) {
        for (const auto& f : c.files) {
            // Each pass constructs a fresh table, so every open reads and parses its file again.
            TDataPacketTable t(f);
            t.Open();
            benchmark::DoNotOptimize(t.RecordCount());
        }
    }
    // Bytes are reported per iteration, so both open benchmarks show comparable throughput over
    // the same files.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(c.bytes));
    state.counters["MB"] = static_cast<double>(c.bytes) / 1e6;
}
BENCHMARK(BM_OpenCatalogTables)->Unit(benchmark::kMillisecond);

void BM_ParseCatalogXmlOnly(benchmark::State& state)
{
    Catalog& c = TheCatalog();
    for (auto _ : state) {
        for (const auto& f : c.files) {
            pugi::xml_document doc;
            benchmark::DoNotOptimize(doc.load_file(f.c_str(), pugi::parse_default).status);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(c.bytes));
}
BENCHMARK(BM_ParseCatalogXmlOnly)->Unit(benchmark::kMillisecond);

void BM_FindKeyOnIndex(benchmark::State& state)
{
    Catalog& c = TheCatalog();
    // Selects the combination table by its name in the sorted file list.
    TDataPacketTable t(c.files[std::find_if(c.files.begin(), c.files.end(),
                                            [](const std::string& f) { return f.find("MotGearCombi") != std::string::npos; }) -
                               c.files.begin()]);
    t.Open();
    // The index is built once, so only FindKey is timed.
    t.AddIndex("indMotorItemNr", "MotorItemNr");
    t.SetIndexName("indMotorItemNr");
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(t.FindKey({c.combiMotorKeys[i]}));
        // Cycles through the 433 keys in turn.
        i = (i + 1) % c.combiMotorKeys.size();
    }
}
BENCHMARK(BM_FindKeyOnIndex);

void BM_LowerBoundOnSortedKeys(benchmark::State& state)
{
    Catalog& c = TheCatalog();
    TDataPacketTable t(c.files[std::find_if(c.files.begin(), c.files.end(),
                                            [](const std::string& f) { return f.find("MotGearCombi") != std::string::npos; }) -
                               c.files.begin()]);
    t.Open();
    std::vector<std::string> keys;
    // Collects all 42000 motor keys, duplicates included.
    for (t.First(); !t.Eof(); t.Next())
        keys.push_back(t.AsString("MotorItemNr"));
    std::sort(keys.begin(), keys.end(), std::greater<>());
    size_t i = 0;
    for (auto _ : state) {
        // Same work as the key search: build the key, search, compare.
        const std::vector<std::string> key{c.combiMotorKeys[i]};
        // lower_bound requires the comparator used for the sort. With std::greater it returns the
        // first key not greater than the one sought, in the descending order.
        const auto it = std::lower_bound(keys.begin(), keys.end(), key[0], std::greater<>());
        // The equality test turns the position into a hit or a miss, like FindKey's result.
        benchmark::DoNotOptimize(it != keys.end() && *it == key[0]);
        i = (i + 1) % c.combiMotorKeys.size();
    }
}
BENCHMARK(BM_LowerBoundOnSortedKeys);

}  // namespace

BENCHMARK_MAIN();
