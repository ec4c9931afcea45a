// Components and containers: field services by position, membership, the
// evaluation walk, writing and reading back (with older and garbled files).
#include "model/Archive.h"
#include "model/FakeAttributeSource.h"
#include "model/TypComponent.h"
#include "model/TypComposite.h"

#include <cfloat>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace kdv::test {
namespace {

using namespace std::string_literals;

// A component as later layers write them: fields added in a fixed order, and a
// reading constructor that hands fresh fields to ReplaceField in the same order.
class TTestComp : public TKDVComponent {
public:
    // Builds a fresh component named idTest with the five fields of Layout, each at its default.
    TTestComp()
        : TKDVComponent("idTest")
    {
        AddOwnFields();
    }
    // The base constructor reads the stored fields from the archive. Then each fresh field from
    // Layout is handed to ReplaceField in order, to take over the stored value of its match. The
    // tests below show that unmatched stored fields stay and missing ones keep their defaults.
    explicit TTestComp(TArchive& archive)
        : TKDVComponent(archive)
    {
        for (const auto& [cls, id] : Layout())
            ReplaceField(CreateFieldOfClass(cls, id));
    }
    const char* ClassName() const override { return "TTestComp"; }

    // The field order of the current class version; both constructors and every identifier-list
    // comparison below depend on it.
    static std::vector<std::pair<std::string, std::string>> Layout()
    {
        return { { "TNumberField", "sLen" }, { "TTextField", "txtName" }, { "TBoolField", "cbxFlag" },
            { "TDoubleArray", "arrDt" }, { "TNumberField", "xGen" } };
    }

protected:
    // For writers of other versions of the class.
    TTestComp(const std::vector<std::pair<std::string, std::string>>& layout)
        : TKDVComponent("idTest")
    {
        // Adds the given fields instead of Layout, so a file can carry a different field list
        // under the same class name.
        for (const auto& [cls, id] : layout)
            AddField(CreateFieldOfClass(cls, id));
    }

private:
    void AddOwnFields()
    {
        for (const auto& [cls, id] : Layout())
            AddField(CreateFieldOfClass(cls, id));
    }
};

// The same class as another program version wrote it: other fields, same name.
class TTestCompVersion : public TTestComp {
public:
    // Only exposes the protected layout constructor. ClassName still gives TTestComp, so reading a
    // written block builds a TTestComp.
    explicit TTestCompVersion(const std::vector<std::pair<std::string, std::string>>& layout)
        : TTestComp(layout)
    {
    }
};

// Records the evaluation steps and its own destruction.
class TProbe : public TKDVComponent {
public:
    // The log is held by reference, so it must outlive the probe; each test keeps it in an outer
    // scope.
    TProbe(const std::string& name, std::vector<std::string>& log)
        : TKDVComponent(name)
        , FLog(log)
    {
    }
    // Logging from the destructor lets the tests check the order in which containers free their
    // members.
    ~TProbe() override { FLog.push_back("free " + FTag); }
    void CalcSelection(TAbstractComponent& root, const TPanelList*) override
    {
        // The root name is logged to show that the container passes its root argument down
        // unchanged.
        FLog.push_back("sel " + FTag + " root " + root.GetName());
    }
    void Prepare() override { FLog.push_back("prep " + FTag); }
    void CalcLoadCalc(TAbstractComponent&, const TPanelList*) override { FLog.push_back("load " + FTag); }
    void CalcCompare(TAbstractComponent&, const TPanelList*) override { FLog.push_back("cmp " + FTag); }
    // Tag that tells apart probes which all share the name idOther.
    std::string FTag;

private:
    std::vector<std::string>& FLog;
};

// Fixture on top of ModelTest. It adds the registration of the test class and helpers for writing,
// reading and listing field identifiers.
class ComponentTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        // Registration lets ReadComponent construct a TTestComp from the class name stored in a
        // block.
        RegisterComponentClass<TTestComp>("TTestComp");
    }

    // Every field is set away from its default. The text holds a semicolon, quotes, a dash and
    // umlauts to exercise escaping and the code page. The array holds values that must survive bit
    // for bit.
    static std::unique_ptr<TTestComp> Filled()
    {
        auto comp = std::make_unique<TTestComp>();
        comp->SetNumber(0, 0.1);
        comp->SetFieldText(1, "Band; \"Linie 2\" – Größe");
        comp->SetBool(2, false);
        auto* array = dynamic_cast<TDoubleArray*>(comp->FieldAt(3));
        for (double v : { 1.0 / 3.0, -DBL_MAX, 1e-300, 0.0 })
            array->Add(v);
        comp->SetDetail(true);
        return comp;
    }

    // WriteTo also clears the modified flag of what it writes, as the first test checks.
    static std::string Write(TAbstractComponent& component)
    {
        TArchive out;
        component.WriteTo(out);
        return out.BytesAsString();
    }

    static std::unique_ptr<TAbstractComponent> Read(const std::string& bytes)
    {
        TArchive in = TArchive::FromString(bytes);
        auto component = ReadComponent(in);
        // A read must consume the whole buffer; a left-over byte would mean reader and writer
        // disagree on the layout.
        EXPECT_TRUE(in.AtEnd());
        return component;
    }

    // Identifiers in list order, used to compare field layouts.
    static std::vector<std::string> Ids(const TKDVComponent& comp)
    {
        std::vector<std::string> ids;
        for (int i = 0; i < comp.FieldCount(); ++i)
            ids.push_back(comp.FieldAt(i)->ID());
        return ids;
    }
};

// Bitwise comparison, so -0.0 and 0.0 count as different.
bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(ComponentTest, WrittenComponentReadsBackFieldForField)
{
    auto original = Filled();
    const std::string bytes = Write(*original);
    EXPECT_FALSE(original->IsModified()) << "writing clears the modified flag";

    auto component = Read(bytes);
    auto* copy = dynamic_cast<TTestComp*>(component.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "idTest");
    EXPECT_TRUE(copy->Detail());
    EXPECT_FALSE(copy->IsModified());
    ASSERT_EQ(Ids(*copy), Ids(*original));
    for (int i = 0; i < copy->FieldCount(); ++i) {
        const TBasicField* a = original->FieldAt(i);
        const TBasicField* b = copy->FieldAt(i);
        EXPECT_STREQ(a->ClassName(), b->ClassName());
        EXPECT_TRUE(b->Assigned()) << b->ID() << ": replaced fields count as assigned";
        EXPECT_EQ(a->GetText(), b->GetText()) << b->ID();
        // GetNumber and GetBool are called on every field, including fields of another kind, so
        // their neutral answers must agree too.
        EXPECT_TRUE(SameBits(original->GetNumber(i), copy->GetNumber(i))) << b->ID();
        EXPECT_EQ(original->GetBool(i), copy->GetBool(i)) << b->ID();
    }
    const auto* arrayA = dynamic_cast<const TDoubleArray*>(original->FieldAt(3));
    const auto* arrayB = dynamic_cast<const TDoubleArray*>(copy->FieldAt(3));
    ASSERT_EQ(arrayB->Count(), arrayA->Count());
    for (int i = 0; i < arrayA->Count(); ++i)
        EXPECT_TRUE(SameBits(arrayA->GetItem(i), arrayB->GetItem(i))) << i;
    EXPECT_EQ(copy->FieldAt(0)->UnitIndex(), 1) << "fields show their initial unit after reading";
    // Only the assigned flags change by reading; after that the file is stable.
    const std::string again = Write(*copy);
    EXPECT_EQ(again.size(), bytes.size());
    EXPECT_EQ(Write(*Read(again)), again);
}

TEST_F(ComponentTest, ComponentBlockLayout)
{
    TKDVComponent comp("idOther");
    comp.SetDetail(true);
    // The block holds the class name, the name field's own block, the detail byte (1 here) and a
    // four-byte field count of zero, low byte first.
    const std::string expected = "TKDVComponent;TTextField;idOther;\x01\x00\x00;"s + '\x01' + "\0\0\0\0"s;
    EXPECT_EQ(Write(comp), expected);
}

TEST_F(ComponentTest, DetailByteOnlyInFilesAfterVersion1_0)
{
    auto original = Filled();
    const std::string bytes = Write(*original);
    // The detail byte follows the name-field block.
    const std::string nameBlock = "TTestComp;TTextField;idTest;\x01\x00\x00;"s;
    ASSERT_EQ(bytes.substr(0, nameBlock.size()), nameBlock);
    ASSERT_EQ(bytes[nameBlock.size()], '\x01');
    const std::string withoutDetail = nameBlock + bytes.substr(nameBlock.size() + 1);

    struct Case {
        const char* version;
        bool hasDetail;
    } cases[]
        = { { "V1.0", false }, { "V0.993", false }, { "V1.01", true }, { "V1.1", true }, { "V1.2", true } };
    for (const Case& c : cases) {
        // FileVersion is shared state that the reader consults, so it must be set before
        // ReadComponent runs.
        FileVersion = c.version;
        auto component = Read(c.hasDetail ? bytes : withoutDetail);
        auto* copy = dynamic_cast<TTestComp*>(component.get());
        ASSERT_NE(copy, nullptr) << c.version;
        EXPECT_EQ(copy->Detail(), c.hasDetail) << c.version;
        EXPECT_EQ(Ids(*copy), Ids(*original)) << c.version;
        EXPECT_EQ(copy->GetFieldText(1), original->GetFieldText(1)) << c.version;
    }
    FileVersion = "V1.0";
    // With the version back at V1.0, the byte 1 is taken as the low byte of the field count, and
    // the rest of the block no longer parses.
    EXPECT_THROW(Read(bytes), ArchiveError) << "a V1.0 reader takes the detail byte for the count";
}

TEST_F(ComponentTest, StoredFieldUnknownToTheClassStaysInTheList)
{
    // Written with an extra field sZero at position 1 that the current Layout lacks.
    TTestCompVersion newer(
        { { "TNumberField", "sLen" }, { "TNumberField", "sZero" }, { "TTextField", "txtName" },
            { "TBoolField", "cbxFlag" }, { "TDoubleArray", "arrDt" }, { "TNumberField", "xGen" } });
    newer.SetNumber(1, 0.25);
    auto component = Read(Write(newer));
    auto* copy = dynamic_cast<TTestComp*>(component.get());
    ASSERT_NE(copy, nullptr);
    // The unknown field keeps its stored position and value among the fields the class knows.
    EXPECT_EQ(
        Ids(*copy), (std::vector<std::string> { "sLen", "sZero", "txtName", "cbxFlag", "arrDt", "xGen" }));
    EXPECT_EQ(copy->GetNumber(1), 0.25);
}

TEST_F(ComponentTest, FieldMissingInTheFileKeepsItsDefaultAtItsFreshPosition)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> written;
        std::string missing;
    } cases[] = {
        { "first",
            { { "TTextField", "txtName" }, { "TBoolField", "cbxFlag" }, { "TDoubleArray", "arrDt" },
                { "TNumberField", "xGen" } },
            "sLen" },
        { "middle",
            { { "TNumberField", "sLen" }, { "TBoolField", "cbxFlag" }, { "TDoubleArray", "arrDt" },
                { "TNumberField", "xGen" } },
            "txtName" },
        { "last",
            { { "TNumberField", "sLen" }, { "TTextField", "txtName" }, { "TBoolField", "cbxFlag" },
                { "TDoubleArray", "arrDt" } },
            "xGen" },
        { "none stored", {}, "" },
    };
    // A freshly constructed component supplies the expected field order and each default value.
    const TTestComp fresh;
    for (const Case& c : cases) {
        // Each case writes the layout with one field left out; the last case writes no fields at
        // all. Reading must still give the full fresh list.
        TTestCompVersion older(c.written);
        auto component = Read(Write(older));
        auto* copy = dynamic_cast<TTestComp*>(component.get());
        ASSERT_NE(copy, nullptr) << c.name;
        EXPECT_EQ(Ids(*copy), Ids(fresh)) << c.name;
        if (!c.missing.empty()) {
            const TBasicField* field = copy->FieldByName(c.missing);
            // A field that no stored field filled is not marked assigned, unlike the replaced
            // ones.
            EXPECT_FALSE(field->Assigned()) << c.name;
            EXPECT_EQ(field->GetText(), fresh.FieldByName(c.missing)->GetText())
                << c.name << ": default kept";
        }
    }
}

TEST_F(ComponentTest, FieldsOfUnknownIdentifiersKeepTheirOwnValues)
{
    // Two fields whose identifiers the table lacks are both "NIL"; each stored one
    // goes to one fresh field, in order, and no field is lost.
    TTestCompVersion nils({ { "TNumberField", "gone1" }, { "TNumberField", "gone2" } });
    nils.SetNumber(0, 1.0);
    nils.SetNumber(1, 2.0);
    // The class name is read by hand, so the base TKDVComponent can be built from the rest of the
    // block with the replacement order under the test's control.
    TArchive in = TArchive::FromString(Write(nils));
    ASSERT_EQ(in.ReadText(), "TTestComp");
    TKDVComponent stored(in);
    stored.ReplaceField(std::make_unique<TNumberField>("gone1"));
    stored.ReplaceField(std::make_unique<TNumberField>("gone2"));
    // Each replacement matches a distinct stored field. The count stays two, rather than one field
    // swallowing both values.
    ASSERT_EQ(stored.FieldCount(), 2);
    EXPECT_EQ(stored.GetNumber(0), 1.0);
    EXPECT_EQ(stored.GetNumber(1), 2.0);
}

TEST_F(ComponentTest, FieldServicesGiveNeutralAnswersOutsideTheList)
{
    TTestComp comp;
    // Index 5 equals FieldCount, the first index past the end.
    for (int i : { -1, 5, 100 }) {
        EXPECT_EQ(comp.FieldAt(i), nullptr);
        EXPECT_EQ(comp.GetFieldCaption(i), "");
        EXPECT_EQ(comp.GetFieldText(i), "");
        EXPECT_EQ(comp.GetFieldDisplayText(i), "");
        EXPECT_EQ(comp.GetNumber(i), 0.0);
        EXPECT_FALSE(comp.GetBool(i));
        EXPECT_FALSE(comp.SetFieldText(i, "1"));
        EXPECT_FALSE(comp.SetNumber(i, 1.0));
        EXPECT_FALSE(comp.SetBool(i, true));
        // Out of range, a field counts as read-only and invisible, the answers that block editing.
        EXPECT_TRUE(comp.IsFieldReadOnly(i));
        EXPECT_FALSE(comp.IsFieldVisible(i));
        EXPECT_EQ(comp.GetFieldUnits(i), nullptr);
        EXPECT_EQ(comp.GetFieldUnitIndex(i), 0);
    }
    // None of the refused setters marked the component modified.
    EXPECT_FALSE(comp.IsModified());
    EXPECT_EQ(comp.IndexOfField("nothing"), -1);
    EXPECT_EQ(comp.FieldByName("nothing"), nullptr);
    EXPECT_EQ(comp.GetFieldCaptionByName("nothing"), "");
}

TEST_F(ComponentTest, FieldServicesByPosition)
{
    TTestComp comp;
    EXPECT_EQ(comp.FieldCount(), 5);
    EXPECT_EQ(comp.IndexOfField("cbxFlag"), 2);
    EXPECT_EQ(comp.GetFieldCaption(0), "Length");
    EXPECT_EQ(comp.GetFieldCaptionByName("txtName"), "Name");
    // sLen shows 10 in its current unit, index 1 of its three units; the text field has no units
    // and reports index -1.
    EXPECT_EQ(comp.GetFieldDisplayText(0), "10");
    ASSERT_NE(comp.GetFieldUnits(0), nullptr);
    EXPECT_EQ(comp.GetFieldUnits(0)->size(), 3u);
    EXPECT_EQ(comp.GetFieldUnits(1), nullptr);
    EXPECT_EQ(comp.GetFieldUnitIndex(0), 1);
    EXPECT_EQ(comp.GetFieldUnitIndex(1), -1);
    EXPECT_TRUE(comp.IsFieldVisible(0));
    EXPECT_FALSE(comp.IsFieldReadOnly(0));

    // Setters of the wrong kind refuse and leave the component unmodified.
    EXPECT_FALSE(comp.SetNumber(1, 2.0));
    EXPECT_FALSE(comp.SetBool(0, true));
    // A non-finite number is refused like a value of the wrong kind.
    EXPECT_FALSE(comp.SetNumber(0, std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(comp.IsModified());
    EXPECT_EQ(comp.GetNumber(1), 0.0) << "a text field is no number";
    EXPECT_FALSE(comp.GetBool(0));

    // cbxFlag starts out true, so setting it false is a real change and marks the component.
    EXPECT_TRUE(comp.GetBool(2));
    EXPECT_TRUE(comp.SetBool(2, false));
    EXPECT_FALSE(comp.GetBool(2));
    EXPECT_TRUE(comp.IsModified());
    EXPECT_TRUE(comp.SetNumber(4, 3.5));
    EXPECT_EQ(comp.GetNumber(4), 3.5);
    // Text is taken in the field's current unit: 7 becomes the stored 0.007, a factor of 1000
    // between the unit shown and the value kept.
    EXPECT_TRUE(comp.SetFieldText(0, "7"));
    EXPECT_DOUBLE_EQ(comp.GetNumber(0), 0.007);
    // Unparsable text is refused and the earlier value stays.
    EXPECT_FALSE(comp.SetFieldText(0, "seven"));
    EXPECT_DOUBLE_EQ(comp.GetNumber(0), 0.007);
}

TEST_F(ComponentTest, BasisComponentHoldsTheButtonCaptions)
{
    TBasisComponent basis;
    EXPECT_EQ(basis.GetName(), "idBasis");
    EXPECT_EQ(
        Ids(basis), (std::vector<std::string> { "cmdOK", "cmdCancel", "cmdHelp", "cmdDetail", "cmdNormal" }));
    EXPECT_EQ(basis.GetFieldCaption(1), "Cancel");
}

TEST_F(ComponentTest, FindByNameAsksItselfFirstThenMembersDepthFirst)
{
    // The root holds elec, which contains the first idOther, then a second idOther, then idTest.
    TKDVContainer root("idAbstractComponent");
    auto elec = std::make_unique<TElecContainer>("idElecContainer");
    auto* nested = elec.get();
    auto* first = dynamic_cast<TKDVComponent*>(
        nested->MemberAt(nested->AddMember(std::make_unique<TKDVComponent>("idOther"))));
    root.AddMember(std::move(elec));
    auto* second = root.MemberAt(root.AddMember(std::make_unique<TKDVComponent>("idOther")));
    root.AddMember(std::make_unique<TKDVComponent>("idTest"));

    // The search checks the container itself, then each member in order, descending fully into one
    // member before the next. So the nested idOther is found before the later one at the top
    // level.
    EXPECT_EQ(root.FindByName("idAbstractComponent"), &root);
    EXPECT_EQ(root.FindByName("idElecContainer"), nested);
    EXPECT_EQ(root.FindByName("idOther"), first) << "the first in order, inside the nested container";
    EXPECT_NE(root.FindByName("idOther"), second);
    EXPECT_EQ(root.FindByName("idTest")->GetName(), "idTest");
    EXPECT_EQ(root.FindByName("idtest"), nullptr) << "names compare case-sensitively";
    EXPECT_EQ(root.FindByName("nothing"), nullptr);
}

TEST_F(ComponentTest, MembershipOperations)
{
    std::vector<std::string> log;
    // Every probe is named idOther; the tag tells them apart in the log.
    auto probe = [&](const char* tag) {
        auto p = std::make_unique<TProbe>("idOther", log);
        p->FTag = tag;
        return p;
    };
    TKDVContainer list("idTest");
    EXPECT_EQ(list.LastMember(), nullptr);
    EXPECT_EQ(list.AddMember(probe("a")), 0);
    EXPECT_EQ(list.AddMember(probe("c")), 1);
    // AddMember returned the new indices 0 and 1. Inserting at 1 shifts c to index 2, and an index
    // past the end, such as 99, appends.
    list.InsertMember(1, probe("b"));
    list.InsertMember(99, probe("d"));
    ASSERT_EQ(list.MemberCount(), 4);
    EXPECT_EQ(static_cast<TProbe*>(list.MemberAt(1))->FTag, "b");
    EXPECT_EQ(static_cast<TProbe*>(list.LastMember())->FTag, "d");
    EXPECT_EQ(list.MemberAt(4), nullptr);
    EXPECT_EQ(list.MemberAt(-1), nullptr);
    // Deleting at an index out of range does nothing.
    list.DeleteMember(4);
    list.DeleteMember(-1);
    EXPECT_EQ(list.MemberCount(), 4);
    // DeleteMember and DeleteLast free the member they remove, so the log records b and d.
    list.DeleteMember(1);
    list.DeleteLast();
    EXPECT_EQ(log, (std::vector<std::string> { "free b", "free d" }));
    // DetachAll empties the list but hands the members back as owners, so nothing is freed.
    auto detached = list.DetachAll();
    EXPECT_EQ(list.MemberCount(), 0);
    EXPECT_EQ(detached.size(), 2u);
    EXPECT_EQ(log.size(), 2u) << "detaching frees nothing";
    for (auto& member : detached)
        list.AddMember(std::move(member));
    list.AddMember(probe("e"));
    log.clear();
    // DeleteAll frees from the last member to the first.
    list.DeleteAll();
    EXPECT_EQ(log, (std::vector<std::string> { "free e", "free c", "free a" })) << "the last first";
}

TEST_F(ComponentTest, EvaluationStepsWalkMembersInOrderExceptInTheMiscContainer)
{
    std::vector<std::string> log;
    auto probe = [&](const char* tag) {
        auto p = std::make_unique<TProbe>("idOther", log);
        p->FTag = tag;
        return p;
    };
    {
        TKDVContainer root("idAbstractComponent");
        auto mech = std::make_unique<TMechContainer>("idMechContainer");
        mech->AddMember(probe("m1"));
        mech->AddMember(probe("m2"));
        auto misc = std::make_unique<TMiscContainer>("idMiscContainer");
        misc->AddMember(probe("x"));
        root.AddMember(std::move(mech));
        root.AddMember(std::move(misc));
        root.AddMember(probe("last"));
        // Each step is called on the root for the whole tree. The misc container's member x takes
        // part in none of them, and the mech members come before the root's own last member.
        root.CalcSelection(root, nullptr);
        root.Prepare();
        root.CalcLoadCalc(root, nullptr);
        root.CalcCompare(root, nullptr);
        EXPECT_EQ(log,
            (std::vector<std::string> { "sel m1 root idAbstractComponent", "sel m2 root idAbstractComponent",
                "sel last root idAbstractComponent", "prep m1", "prep m2", "prep last", "load m1", "load m2",
                "load last", "cmp m1", "cmp m2", "cmp last" }));
        log.clear();
    }
    // Freeing runs last member first, recursively: last, then the misc container with x, then mech
    // with m2 before m1. Unlike evaluation, freeing does reach the misc member.
    EXPECT_EQ(log, (std::vector<std::string> { "free last", "free x", "free m2", "free m1" }));
}

TEST_F(ComponentTest, ContainerIsModifiedWhenAMemberIsAndWritingClearsIt)
{
    TKDVContainer root("idAbstractComponent");
    auto* comp = static_cast<TTestComp*>(root.MemberAt(root.AddMember(std::make_unique<TTestComp>())));
    EXPECT_FALSE(root.IsModified());
    // Setting a field through the component marks it, and the container reports modified when any
    // member is.
    comp->SetNumber(0, 1.0);
    EXPECT_TRUE(root.IsModified());
    Write(root);
    EXPECT_FALSE(root.IsModified());
    comp->FieldAt(0)->SetText("2"); // directly, not through the component
    // The field's own SetText leaves the component's modified flag alone, so the container stays
    // unmodified.
    EXPECT_FALSE(root.IsModified());
}

// One member sits in each specialised container. The misc one holds an empty container that shares
// the name idTest with the TTestComp inside mech.
std::unique_ptr<TKDVContainer> SampleTree()
{
    auto root = std::make_unique<TKDVContainer>("idAbstractComponent");
    auto elec = std::make_unique<TElecContainer>("idElecContainer");
    elec->AddMember(std::make_unique<TKDVComponent>("idOther"));
    auto mech = std::make_unique<TMechContainer>("idMechContainer");
    auto test = std::make_unique<TTestComp>();
    test->SetFieldText(1, "a;b");
    mech->AddMember(std::move(test));
    auto misc = std::make_unique<TMiscContainer>("idMiscContainer");
    misc->AddMember(std::make_unique<TKDVContainer>("idTest"));
    root->AddMember(std::move(elec));
    root->AddMember(std::move(mech));
    root->AddMember(std::move(misc));
    return root;
}

TEST_F(ComponentTest, ContainerTreeReadsBackWithItsClasses)
{
    auto root = SampleTree();
    const std::string bytes = Write(*root);
    // The root block ends with a member count of three, and the first member's block follows
    // directly.
    const std::string start = "TKDVContainer;TTextField;idAbstractComponent;\x01\x00\x00;\x03\x00\x00\x00"s
        + "TElecContainer;TTextField;idElecContainer;";
    EXPECT_EQ(bytes.substr(0, start.size()), start);

    auto back = Read(bytes);
    auto* copy = dynamic_cast<TKDVContainer*>(back.get());
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->MemberCount(), 3);
    EXPECT_STREQ(copy->MemberAt(0)->ClassName(), "TElecContainer");
    EXPECT_STREQ(copy->MemberAt(1)->ClassName(), "TMechContainer");
    EXPECT_STREQ(copy->MemberAt(2)->ClassName(), "TMiscContainer");
    auto* test = dynamic_cast<TTestComp*>(copy->FindByName("idTest"));
    ASSERT_NE(test, nullptr) << "the component comes before the empty list of the same name";
    EXPECT_EQ(test->GetFieldText(1), "a;b");
    // Rewriting the copy gives the same length, so the round trip lost and added nothing.
    EXPECT_EQ(Write(*copy).size(), bytes.size());
}

TEST_F(ComponentTest, UnknownClassNamesAreCorruptFiles)
{
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        { "unknown component", "TNoSuchComponent;TTextField;idTest;\x01\x00\x00;"s },
        { "unknown field class",
            "TKDVComponent;TTextField;idTest;\x01\x00\x00;\x00\x01\x00\x00\x00TNoField;sLen;"s },
        { "name block not a text field", "TKDVComponent;TNumberField;idTest;\x01\x00\x00;"s },
    };
    for (const Case& c : cases) {
        TArchive in = TArchive::FromString(c.bytes);
        EXPECT_THROW(ReadComponent(in), ArchiveError) << c.name;
    }
}

// Reads a buffer; only a clean read or an ArchiveError are acceptable outcomes.
bool ReadsOrFailsCleanly(const std::string& bytes, bool& threw)
{
    threw = false;
    try {
        TArchive in = TArchive::FromString(bytes);
        ReadComponent(in);
        return true;
    } catch (const ArchiveError&) {
        threw = true;
        return true;
    } catch (...) {
        return false;
    }
}

TEST_F(ComponentTest, EveryTruncationOfAValidBlockIsAnArchiveError)
{
    for (const std::string& bytes : { Write(*Filled()), Write(*SampleTree()) }) {
        for (size_t length = 0; length < bytes.size(); ++length) {
            bool threw = false;
            // Each proper prefix, from empty to one byte short, must be refused with an
            // ArchiveError; none may pass as a shorter valid block.
            ASSERT_TRUE(ReadsOrFailsCleanly(bytes.substr(0, length), threw)) << length;
            EXPECT_TRUE(threw) << "prefix of " << length << " of " << bytes.size() << " bytes was accepted";
        }
        // Starts true, so the check below proves that the full read reset it.
        bool threw = true;
        ASSERT_TRUE(ReadsOrFailsCleanly(bytes, threw));
        EXPECT_FALSE(threw);
    }
}

TEST_F(ComponentTest, GarbledBytesNeverCrash)
{
    const std::string bytes = Write(*SampleTree());
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Each byte is replaced in turn by a zero, 0xFF, a terminator, 0x7F or 0x02. The read may
        // succeed or throw an ArchiveError, but nothing else.
        for (char garbage : { '\0', '\xFF', ';', '\x7F', '\x02' }) {
            std::string garbled = bytes;
            garbled[i] = garbage;
            bool threw = false;
            EXPECT_TRUE(ReadsOrFailsCleanly(garbled, threw)) << "byte " << i;
        }
    }
}

TEST_F(ComponentTest, DeepNestingIsRefused)
{
    // Each outer container stores a member count of one, the innermost a count of zero.
    auto nested = [](int levels) {
        std::string bytes;
        for (int i = 1; i < levels; ++i)
            bytes += "TKDVContainer;TTextField;idTest;\x01\x00\x00;\x01\x00\x00\x00"s;
        return bytes + "TKDVContainer;TTextField;idTest;\x01\x00\x00;\x00\x00\x00\x00"s;
    };
    EXPECT_NE(Read(nested(10)), nullptr);
    // Exactly kMaxArchiveDepth levels are accepted. One more is refused, and so is a depth far
    // beyond the limit.
    EXPECT_NE(Read(nested(kMaxArchiveDepth)), nullptr);
    for (int levels : { kMaxArchiveDepth + 1, 100000 }) {
        TArchive in = TArchive::FromString(nested(levels));
        EXPECT_THROW(ReadComponent(in), ArchiveError) << levels;
    }
}

TEST_F(ComponentTest, HugeArrayCountFailsWithoutAllocating)
{
    // A component with one field, a TDoubleArray whose stored element count is 0x7FFFFFFF while no
    // element bytes follow.
    std::string bytes = "TKDVComponent;TTextField;idTest;\x01\x00\x00;\x00\x01\x00\x00\x00"s
        + "TDoubleArray;arrDt;\x01\x00\x01\xFF\xFF\xFF\x7F"s;
    TArchive in = TArchive::FromString(bytes);
    // The claimed count far exceeds the bytes present, and the read must end in an ArchiveError.
    EXPECT_THROW(ReadComponent(in), ArchiveError);
}

} // namespace
} // namespace kdv::test
