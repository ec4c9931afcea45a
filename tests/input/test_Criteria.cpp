/*
 * Checks the selection criteria of the gear, sensor and controller input components against a
 * fixture catalog, and how components written in older file layouts are read back. Before each
 * test the fixture installs a data source over a copy of the catalog and reinstalls the previous
 * one afterwards. It also puts two number-only components, drive and supply, into a root container
 * that the selection calls are given. Each test sets a component's check boxes and radio buttons
 * with SetFlags, then runs a match or a selection and reads the result table's item numbers back
 * through Items. Tests switch single entries of the panel list off to see how a missing panel
 * changes what is listed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "catalog/AppXMLDataSource.h"
#include "input/TypGear.h"
#include "input/TypMotor.h"
#include "input/TypSVX.h"
#include "input/TypSensor.h"
#include "model/Archive.h"
#include "model/TypComposite.h"
#include "input/InputClasses.h"
#include "support/FakePanelList.h"
#include "support/PermissiveAttributeSource.h"
#include "support/RecordingServices.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace kdv {
namespace {

// A stand-in for the drive and supply components: named number fields only.
class Numbers : public TKDVComponent {
public:
    // Creates one number field per pair, in the given order, and sets its value, so each id can
    // later be changed through Set.
    Numbers(const std::string& name, std::initializer_list<std::pair<const char*, double>> values)
        : TKDVComponent(name)
    {
        for (const auto& [id, v] : values)
            AddField<TNumberField>(id)->SetValue(v);
    }
    // Set assumes the id names one of the number fields made by the constructor, because
    // FieldByName's result is cast without a check.
    void Set(const std::string& id, double v) { static_cast<TNumberField*>(FieldByName(id))->SetValue(v); }
};

// The fixture catalog as the program's data source; every field finds an attribute.
class CriteriaTest : public ::testing::Test {
protected:
    // The previous data source is kept so that TearDown can put it back. The attribute source is
    // set before caption fields are created, and drive and supply go into root because every
    // selection call is handed root.
    void SetUp() override
    {
        auto source = std::make_unique<TAppXMLDataSource>(copy.CatalogDir(), copy.UserDir());
        // A failed connection ends SetUp here with LastStep in the message, so no test body runs
        // against an unconnected source.
        ASSERT_TRUE(source->IsConnected()) << source->LastStep();
        previous = InstallDataSource(std::move(source));
        SetAttributeSource(&attributes.source);
        DataSource()->CreateCaptionFields();

        // All four load values start at zero, and tests set them per case through the kept
        // pointer.
        auto drive = std::make_unique<Numbers>(
            "idDrive", std::initializer_list<std::pair<const char*, double>>{
                           {"wLmax", 0}, {"MLrms", 0}, {"MLmax", 0}, {"tLmax", 0}});
        // The pointer is taken before the move, because afterwards root holds the component.
        this->drive = drive.get();
        root.AddMember(std::move(drive));
        // The supply starts at 24 V on both ends, and the controller test changes both ends per
        // case.
        auto supply = std::make_unique<Numbers>(
            "idSupply", std::initializer_list<std::pair<const char*, double>>{{"Vpsmax", 24}, {"Vpsmin", 24}});
        this->supply = supply.get();
        root.AddMember(std::move(supply));
    }
    // Reinstalls whatever source was active before SetUp, so the fixture catalog does not stay
    // installed for later tests.
    void TearDown() override { InstallDataSource(std::move(previous)); }

    // Walks the table from First to Eof and collects each row's ItemNr. Sorting makes the result
    // independent of row order, so tests can compare it with sorted literal lists.
    std::vector<std::string> Items(TDataPacketTable* table)
    {
        std::vector<std::string> items;
        for (table->First(); !table->Eof(); table->Next())
            items.push_back(table->AsString("ItemNr"));
        std::sort(items.begin(), items.end());
        return items;
    }
    // First clears every boolean field so that no flag from an earlier case survives, then sets
    // only the named ones. A false return from SetBool fails the test with the id in the message.
    static void SetFlags(TKDVComponent& c, std::initializer_list<const char*> on)
    {
        for (int i = 0; i < c.FieldCount(); ++i)
            if (dynamic_cast<TBoolField*>(c.FieldAt(i)))
                c.SetBool(i, false);
        for (const char* id : on)
            ASSERT_TRUE(c.SetBool(c.IndexOfField(id), true)) << id;
    }

    // Declared first, so the catalog copy exists before SetUp reads its directories and is
    // destroyed after the other members.
    test::FixtureCatalogCopy copy;
    test::ScopedPermissiveAttributes attributes;
    std::unique_ptr<TAppDataSource> previous;
    TKDVContainer root{"idAbstractComponent"};
    Numbers* drive = nullptr;
    Numbers* supply = nullptr;
    // Tests turn single entries off, such as PnlGear or PnlSVX, to check that the matching
    // selection then lists nothing.
    test::FakePanelList panels = test::FakePanelList::AllPanels();
};

TEST_F(CriteriaTest, GearKindAndMaterial)
{
    TGearComponent gear;
    struct Case {
        const char* what;
        std::initializer_list<const char*> flags;
        bool spur, planet, metal, plastic, ceramic;
        bool passes;
    };
    // A record passes only when its kind and one of its materials are both wanted. "Other kinds"
    // covers a record that is neither spur nor planetary, as in the worm case, and a wanted kind
    // with an unwanted material fails.
    const Case cases[] = {
        {"spur only, spur metal", {"cbxSGear", "cbxMetGear", "cbxPlaGear", "cbxCerGear"}, true, false, true, false, false, true},
        {"spur only, planetary", {"cbxSGear", "cbxMetGear", "cbxPlaGear", "cbxCerGear"}, false, true, true, false, false, false},
        {"spur only, other kind", {"cbxSGear", "cbxMetGear", "cbxPlaGear", "cbxCerGear"}, false, false, true, false, false, false},
        {"other kinds only, worm", {"cbxMiscGear", "cbxMetGear", "cbxPlaGear", "cbxCerGear"}, false, false, false, false, true, true},
        {"other kinds only, spur", {"cbxMiscGear", "cbxMetGear"}, true, false, true, false, false, false},
        {"material not wanted", {"cbxSGear", "cbxPlaGear"}, true, false, true, false, false, false},
        {"plastic wanted", {"cbxPGear", "cbxPlaGear"}, false, true, false, true, false, true},
    };
    for (const auto& c : cases) {
        SetFlags(gear, c.flags);
        GearRecord g;
        g.Spur = c.spur;
        g.Planet = c.planet;
        g.Metal = c.metal;
        g.Plastic = c.plastic;
        g.Ceramic = c.ceramic;
        EXPECT_EQ(gear.MatchesGearKind(g), c.passes) << c.what;
    }
}

TEST_F(CriteriaTest, GearAllowancesAndTheShortPeakRule)
{
    // "Spur 30 B" (700090): 1.0 N·m continuous, 1.5 N·m intermittent, 10000 rpm, 10:1.
    TGearComponent gear;
    // Spur kind with every material on, so only load and speed decide whether 700090 is listed.
    SetFlags(gear, {"cbxSGear", "cbxMetGear", "cbxPlaGear", "cbxCerGear"});
    // With ratioMGear 0.2 the allowances become 1.0 × 1.2 = 1.2 N·m continuous and 1.5 × 1.2 = 1.8
    // N·m intermittent, the values checked at the end. ratioTGear 0 keeps the short-peak limit at
    // 1 s.
    gear.SetNumber(gear.IndexOfField("ratioMGear"), 0.2);
    gear.SetNumber(gear.IndexOfField("ratioTGear"), 0);
    struct Case {
        const char* what;
        double w, rms, peak, tpeak;
        bool listed;
    };
    // An rms of 1.1 stays under 1.2 in every case. A 1.7 peak passes against 1.8 when it lasts 0.5
    // s or exactly 1 s, but at 2.0 s it is held to the continuous 1.2, so the gearhead drops out.
    const Case cases[] = {
        {"short peak within the intermittent rating", 50, 1.1, 1.7, 0.5, true},
        {"long peak needs the continuous rating", 50, 1.1, 1.7, 2.0, false},
        {"peak exactly 1 s + ratioTGear counts as short", 50, 1.1, 1.7, 1.0, true},
        {"magnitudes are compared", -50, -1.1, -1.7, 0.5, true},
        {"too fast for the input speed", 110, 0.1, 0.1, 0.5, false},
    };
    for (const auto& c : cases) {
        drive->Set("wLmax", c.w);
        drive->Set("MLrms", c.rms);
        drive->Set("MLmax", c.peak);
        drive->Set("tLmax", c.tpeak);
        // waitDepth back at 0 shows that every wait level the selection entered was left again.
        test::ScopedRecordingServices services;
        gear.CalcSelection(root, &panels);
        EXPECT_EQ(services->waitDepth, 0) << c.what;
        const auto items = Items(DataSource()->GearResultTable());
        const bool listed = std::find(items.begin(), items.end(), "700090") != items.end();
        EXPECT_EQ(listed, c.listed) << c.what;
    }
    // The listed row carries the allowances.
    drive->Set("wLmax", 50);
    drive->Set("MLrms", 1.1);
    drive->Set("MLmax", 1.7);
    drive->Set("tLmax", 0.5);
    // ratioNGear 0.1 scales the recommended input speed by 1.1, as the factor in the last
    // expectation shows.
    gear.SetNumber(gear.IndexOfField("ratioNGear"), 0.1);
    gear.CalcSelection(root, &panels);
    // FindGearResult positions the result table on the row that ReadGearResult then reads into g.
    ASSERT_TRUE(DataSource()->FindGearResult("700090"));
    GearRecord g;
    ASSERT_TRUE(DataSource()->ReadGearResult(g));
    EXPECT_DOUBLE_EQ(g.MaxContTorque, 1.2);
    EXPECT_DOUBLE_EQ(g.MaxIntTorque, 1.8);
    EXPECT_DOUBLE_EQ(g.RecInputSpeed, 1.1 * 10000 * 0.104719762);
}

TEST_F(CriteriaTest, GearPanelStateDecidesWhatIsListed)
{
    TGearComponent gear;
    SetFlags(gear, {"cbxSGear", "cbxPGear", "cbxMiscGear", "cbxMetGear", "cbxPlaGear", "cbxCerGear"});
    // This rms load exceeds every gearhead, yet CalcLoadCalc still lists all four, so that call
    // does not filter by load.
    drive->Set("MLrms", 100);  // no gearhead carries this
    gear.CalcLoadCalc(root, &panels);
    EXPECT_EQ(Items(DataSource()->GearResultTable()),
              (std::vector<std::string>{"700080", "700090", "700101", "700102"}));  // whatever the load
    panels.panels["PnlGear"] = false;
    gear.CalcSelection(root, &panels);
    EXPECT_TRUE(Items(DataSource()->GearResultTable()).empty());
}

TEST_F(CriteriaTest, EncoderChoices)
{
    TSensorComponent sensor;
    struct Case {
        const char* what;
        std::initializer_list<const char*> flags;
        int pulses;
        bool lineDriver;
        int channels;
        bool passes;
    };
    // A record passes only with cbxEncoder on, a pulse count inside the chosen class and the
    // chosen variant's features present, where an index channel means three channels. For example,
    // 64 pulses with a line driver and three channels fits the 1–99 class with LD+IC, while 0
    // pulses fits no class.
    const Case cases[] = {
        {"100-499 with line driver: 256 LD", {"cbxEncoder", "rbtImp100", "rbtLD"}, 256, true, 2, true},
        {"100-499 with line driver: 256 no LD", {"cbxEncoder", "rbtImp100", "rbtLD"}, 256, false, 2, false},
        {"100-499 with line driver: 1000 LD", {"cbxEncoder", "rbtImp100", "rbtLD"}, 1000, true, 2, false},
        {"any, any: every encoder", {"cbxEncoder", "rbtImpX", "rbtAllVar"}, 16, false, 2, true},
        {"any, any without encoders wanted", {"rbtImpX", "rbtAllVar"}, 16, false, 2, false},
        {"any count with index channel: 3 channels", {"cbxEncoder", "rbtImpX", "rbtIC"}, 2048, false, 3, true},
        {"any count with index channel: 2 channels", {"cbxEncoder", "rbtImpX", "rbtIC"}, 2048, false, 2, false},
        {"1-99 and LD+IC", {"cbxEncoder", "rbtImp12", "rbtLDandIC"}, 64, true, 3, true},
        {"0 pulses is no 1-99 class", {"cbxEncoder", "rbtImp12", "rbtAllVar"}, 0, true, 3, false},
        {"500 and more, any variant", {"cbxEncoder", "rbtImp500", "rbtAllVar"}, 500, false, 2, true},
    };
    for (const auto& c : cases) {
        SetFlags(sensor, c.flags);
        SensorRecord s;
        s.Encoder = true;
        s.Pulses = c.pulses;
        s.LineDrivers = c.lineDriver;
        s.Channels = c.channels;
        EXPECT_EQ(sensor.MatchesSensor(s), c.passes) << c.what;
    }
    // A DC tacho record passes on cbxDCTacho alone, even with a pulse class and a variant set.
    SetFlags(sensor, {"cbxDCTacho", "rbtImp500", "rbtLD"});
    SensorRecord tacho;
    tacho.DCTacho = true;
    EXPECT_TRUE(sensor.MatchesSensor(tacho));
}

TEST_F(CriteriaTest, SensorCandidatesCarryTheirKindCaption)
{
    TSensorComponent sensor;
    SetFlags(sensor, {"cbxEncoder", "cbxResolver", "rbtImpX", "rbtAllVar"});
    test::ScopedRecordingServices services;
    sensor.CalcSelection(root, &panels);
    // maxWaitDepth 1 shows that the selection entered exactly one wait level without nesting, and
    // waitDepth 0 shows that it left it.
    EXPECT_EQ(services->maxWaitDepth, 1);
    EXPECT_EQ(services->waitDepth, 0);
    EXPECT_TRUE(DataSource()->FindSensorResult("300001"));
    EXPECT_TRUE(DataSource()->FindSensorResult("300003"));
    EXPECT_FALSE(DataSource()->FindSensorResult("300002"));  // DC tacho not wanted
    EXPECT_FALSE(DataSource()->FindSensorResult("300004"));  // no sensor type
    // Positions the result table on 300001 again before its Name is read.
    DataSource()->FindSensorResult("300001");
    // Captions come from the permissive attributes: the key stands for the caption.
    EXPECT_EQ(static_cast<TAppDBDataSource*>(DataSource())->SensorResult()->AsString("Name"), "cbxEncoder ABC");
}

TEST_F(CriteriaTest, ControllerVoltageOverlapModesAndSensorless)
{
    TSVXComponent svx;
    struct Case {
        const char* what;
        std::initializer_list<const char*> modes;
        double vmin, vmax;
        bool sensorStep;
        std::vector<std::string> listed;
    };
    // A controller is listed when its voltage range overlaps Vpsmin–Vpsmax and it offers a checked
    // mode. With PnlSensor off, only 400005 is left.
    const Case cases[] = {
        {"12-50 V controller, 48-60 V supply", {"cbxn"}, 48, 60, true, {"400001", "400002"}},
        {"60-70 V supply overlaps none", {"cbxn"}, 60, 70, true, {}},
        {"24 V, speed control", {"cbxn"}, 24, 24, true, {"400001", "400002", "400005"}},
        {"without sensor step only sensorless", {"cbxn"}, 24, 24, false, {"400005"}},
        {"torque control only: none offers it", {"cbxM"}, 24, 24, true, {}},
        {"position control", {"cbxPos"}, 24, 24, true, {"400001", "400002"}},
    };
    for (const auto& c : cases) {
        SetFlags(svx, c.modes);
        supply->Set("Vpsmin", c.vmin);
        supply->Set("Vpsmax", c.vmax);
        panels.panels["PnlSensor"] = c.sensorStep;
        svx.CalcSelection(root, &panels);
        EXPECT_EQ(Items(DataSource()->ControlResultTable()), c.listed) << c.what;
    }
    // With the controller panel off, nothing is listed.
    panels.panels["PnlSVX"] = false;
    svx.CalcSelection(root, &panels);
    EXPECT_TRUE(Items(DataSource()->ControlResultTable()).empty());
}

// Writes a component as a file of an older version would hold it: without the
// detail byte up to "V1.0" and without the fields that version did not know.
void WriteOlder(TKDVComponent& c, TArchive& out, bool detailByte, const std::vector<std::string>& missing)
{
    // Follows the layout that ReadComponent reads: class name, name field, the detail flag only
    // when detailByte is set, then the field count and the fields.
    out.WriteText(c.ClassName());
    c.NameField().WriteTo(out);
    if (detailByte)
        out.WriteFlag(false);
    // The count must equal the number of fields written below, since the reader takes exactly that
    // many, so both loops use the same filter.
    int count = 0;
    for (int i = 0; i < c.FieldCount(); ++i)
        if (std::find(missing.begin(), missing.end(), c.FieldAt(i)->ID()) == missing.end())
            ++count;
    out.WriteInteger(count);
    for (int i = 0; i < c.FieldCount(); ++i)
        if (std::find(missing.begin(), missing.end(), c.FieldAt(i)->ID()) == missing.end())
            c.FieldAt(i)->WriteTo(out);
}

TEST_F(CriteriaTest, OlderFilesGetTheMissingFieldsAtTheirPlaces)
{
    // Registers the input classes before ReadComponent is asked to create them from the archive.
    RegisterInputClasses();
    struct Case {
        const char* version;
        std::vector<std::string> missingMotor;
        std::vector<std::string> missingGear;
    };
    // V1.0 files lack the detail byte and three fields, while V1.1 files have the byte and lack
    // only cbxBuildingSet.
    const Case cases[] = {
        {"V1.0", {"cbxECheavyline", "cbxBuildingSet"}, {"cbxMiscGear"}},
        {"V1.1", {"cbxBuildingSet"}, {}},
    };
    for (const auto& c : cases) {
        TMotorComponent motor;
        TGearComponent gear;
        // These known values must come back under their own ids once the missing fields are
        // inserted around them.
        motor.SetNumber(motor.IndexOfField("Tamb"), 40);
        gear.SetNumber(gear.IndexOfField("ratioNGear"), 0.25);
        TArchive out;
        // Plain string comparison: "V1.1" > "V1.0" holds and "V1.0" > "V1.0" does not, so only the
        // V1.1 case writes the byte.
        const bool detail = std::string(c.version) > "V1.0";
        WriteOlder(motor, out, detail, c.missingMotor);
        WriteOlder(gear, out, detail, c.missingGear);

        // The reader uses the global FileVersion to choose the layout. It is set only for the two
        // reads and restored before any assertion can end the test.
        FileVersion = c.version;
        TArchive in(out.Bytes());
        auto readMotor = ReadComponent(in);
        auto readGear = ReadComponent(in);
        FileVersion = kCurrentFileVersion;
        // AtEnd shows that the two components consumed exactly the bytes written.
        EXPECT_TRUE(in.AtEnd()) << c.version;

        for (auto [fresh, read] : {std::pair<TKDVComponent*, TAbstractComponent*>{&motor, readMotor.get()},
                                   {&gear, readGear.get()}}) {
            auto* r = dynamic_cast<TKDVComponent*>(read);
            ASSERT_NE(r, nullptr);
            // The same count and the same id at each position show that the missing fields were
            // inserted where a current component has them, not appended.
            ASSERT_EQ(r->FieldCount(), fresh->FieldCount()) << c.version;
            for (int i = 0; i < fresh->FieldCount(); ++i)
                EXPECT_EQ(r->FieldAt(i)->ID(), fresh->FieldAt(i)->ID()) << c.version << " position " << i;
        }
        auto* m = static_cast<TKDVComponent*>(readMotor.get());
        EXPECT_DOUBLE_EQ(m->GetNumber(m->IndexOfField("Tamb")), 40);
        // The inserted field takes no value from the file, so it reports unassigned.
        EXPECT_FALSE(m->FieldByName("cbxBuildingSet")->Assigned());  // inserted, not read
        auto* g = static_cast<TKDVComponent*>(readGear.get());
        EXPECT_DOUBLE_EQ(g->GetNumber(g->IndexOfField("ratioNGear")), 0.25);
    }
}

}  // namespace
}  // namespace kdv
