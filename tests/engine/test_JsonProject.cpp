// Projects with every kind of content on the real component classes and the bundled
// language table: saving and reopening a document of each mode, the lists and their
// links after reading, and the JSON form (import, export, errors).
#include <gtest/gtest.h>

#include <functional>

#include "app/AppInit.h"
#include "catalog/AppXMLDataSource.h"
#include "engine/AllClasses.h"
#include "engine/ProjectJson.h"
#include "input/TypDrive.h"
#include "input/TypLoad.h"
#include "input/TypMotion.h"
#include "model/Archive.h"
#include "model/KDVDocu.h"
#include "support/RecordingServices.h"
#include "support/BundledCatalog.h"
#include "support/TempDir.h"

namespace kdv {
namespace {

class JsonProject : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        catalog = new test::BundledCatalog;
        ASSERT_TRUE(catalog->Connected()) << catalog->LastStep();
    }
    static void TearDownTestSuite() { delete catalog; }

    // Reads the hand-written fixture and replaces the first occurrence of "\"mode\": 1" with the
    // requested mode, so HandWritten(3) yields "\"mode\": 3" and mode 1 leaves the text as read.
    // The fixture must contain that key spelled exactly so, with one space: if find returns npos,
    // std::string::replace throws std::out_of_range.
    static std::string HandWritten(int mode = 1)
    {
        std::string text = test::ReadFileBytes(test::FixtureDir() + "projects/hand-written.json");
        const std::string key = "\"mode\": 1";
        text.replace(text.find(key), key.size(), "\"mode\": " + std::to_string(mode));
        return text;
    }
    // Serializes into an in-memory archive and returns its bytes, so two documents can be compared
    // byte for byte without touching the disk.
    static std::string Saved(TKDVDocu& document)
    {
        TArchive archive;
        document.SaveTo(archive);
        return archive.BytesAsString();
    }
    // Round trip through Saved: the new document is built from the archive bytes alone and shares
    // nothing with the source document.
    static std::unique_ptr<TKDVDocu> Reopened(TKDVDocu& document)
    {
        TArchive archive = TArchive::FromString(Saved(document));
        return std::make_unique<TKDVDocu>(archive);
    }

    // Shared by every test of the suite. It stays null until SetUpTestSuite runs and is deleted
    // once in TearDownTestSuite.
    static test::BundledCatalog* catalog;
    // A non-static member, so each test gets its own instance for its whole run.
    test::ScopedRecordingServices services;
};
// Out-of-class definition that the static member needs. It starts as null.
test::BundledCatalog* JsonProject::catalog = nullptr;

// Compares two component trees member by member and field by field.
void ExpectSameTree(const TAbstractComponent& a, const TAbstractComponent& b, const std::string& at)
{
    // The path grows with each level. At "" with a component named X it gives "/X", and a member Y
    // of X reports "/X/Y".
    const std::string where = at + "/" + a.GetName();
    // An ASSERT inside a void helper returns only from this call. Siblings further up the
    // recursion are still compared.
    ASSERT_STREQ(a.ClassName(), b.ClassName()) << where;
    ASSERT_EQ(a.GetName(), b.GetName()) << where;
    // Containers compare their member counts and then recurse pairwise in member order. The
    // reference cast on b is sound because the class names were just asserted equal.
    if (const auto* ca = dynamic_cast<const TKDVContainer*>(&a)) {
        const auto& cb = dynamic_cast<const TKDVContainer&>(b);
        ASSERT_EQ(ca->MemberCount(), cb.MemberCount()) << where;
        for (int i = 0; i < ca->MemberCount(); ++i)
            ExpectSameTree(*ca->MemberAt(i), *cb.MemberAt(i), where);
        return;
    }
    // Anything that is not a container must be a TKDVComponent. Otherwise the reference cast
    // throws std::bad_cast and the test fails with an exception.
    const auto& ka = dynamic_cast<const TKDVComponent&>(a);
    const auto& kb = dynamic_cast<const TKDVComponent&>(b);
    EXPECT_EQ(ka.Detail(), kb.Detail()) << where;
    ASSERT_EQ(ka.FieldCount(), kb.FieldCount()) << where;
    for (int i = 0; i < ka.FieldCount(); ++i) {
        const TBasicField& fa = *ka.FieldAt(i);
        const TBasicField& fb = *kb.FieldAt(i);
        // For example "/X.Vpsmax", so a failure names the component path and the field ID
        // together.
        const std::string field = where + "." + fa.ID();
        ASSERT_EQ(fa.ID(), fb.ID()) << field;
        ASSERT_STREQ(fa.ClassName(), fb.ClassName()) << field;
        EXPECT_EQ(fa.Assigned(), fb.Assigned()) << field;
        // Typed values are compared first: numbers, flags, and arrays item by item. The text
        // comparison below then runs for every field, typed or not.
        if (const auto* na = dynamic_cast<const TNumberField*>(&fa))
            EXPECT_EQ(na->Value(), dynamic_cast<const TNumberField&>(fb).Value()) << field;
        else if (const auto* ba = dynamic_cast<const TBoolField*>(&fa))
            EXPECT_EQ(ba->Value(), dynamic_cast<const TBoolField&>(fb).Value()) << field;
        else if (const auto* aa = dynamic_cast<const TDoubleArray*>(&fa)) {
            const auto& ab = dynamic_cast<const TDoubleArray&>(fb);
            ASSERT_EQ(aa->Count(), ab.Count()) << field;
            for (int k = 0; k < aa->Count(); ++k)
                EXPECT_EQ(aa->GetItem(k), ab.GetItem(k)) << field << "[" << k << "]";
        }
        EXPECT_EQ(fa.GetText(), fb.GetText()) << field;
    }
}

// Two documents match when their mode, the active and done flags of every panel, the main
// container and all three lists compare equal.
void ExpectSameDocument(TKDVDocu& a, TKDVDocu& b)
{
    EXPECT_EQ(a.GetMode(), b.GetMode());
    for (int i = 0; i < kPanelCount; ++i) {
        EXPECT_EQ(a.Panels().At(i).IsActive(), b.Panels().At(i).IsActive()) << kPanelNames[i];
        EXPECT_EQ(a.Panels().At(i).IsDone(), b.Panels().At(i).IsDone()) << kPanelNames[i];
    }
    ExpectSameTree(a.MainContainer(), b.MainContainer(), "");
    ExpectSameTree(a.DriveList(), b.DriveList(), "");
    ExpectSameTree(a.MotionListRota(), b.MotionListRota(), "");
    ExpectSameTree(a.MotionListTrans(), b.MotionListTrans(), "");
}

// Modes 1 to 3 differ only in the second member of the misc container. The electrical and
// mechanical containers hold the same classes in the same order in every mode.
TEST_F(JsonProject, NewDocumentOfEachModeHoldsEveryComponentInOrder)
{
    const char* results[] = { "TResultSelectComponent", "TResultLoadCalcComponent", "TResultCompareComponent" };
    for (int mode = 1; mode <= 3; ++mode) {
        TKDVDocu document(4711, mode);
        // If the container is missing, c is null and the loop is skipped. The result is then an
        // empty list, which fails the comparison instead of crashing.
        auto names = [&](const char* container) {
            std::vector<std::string> out;
            auto* c = dynamic_cast<TKDVContainer*>(document.FindComponent(container));
            for (int i = 0; c && i < c->MemberCount(); ++i)
                out.push_back(c->MemberAt(i)->ClassName());
            return out;
        };
        EXPECT_EQ(names("idElecContainer"),
                  (std::vector<std::string>{ "TSupplyComponent", "TSVXComponent", "TSensorComponent", "TBrakeComponent",
                                             "TElecReadingComponent" }));
        EXPECT_EQ(names("idMechContainer"),
                  (std::vector<std::string>{ "TLoadTransComponent", "TLoadRotaComponent", "TDriveComponent",
                                             "TGearComponent", "TMotorComponent", "TMotorCompareComponent",
                                             "TMechRotaReadComponent" }));
        const auto misc = names("idMiscContainer");
        // The misc container holds three fixed components followed by kShapeListCount further
        // members.
        ASSERT_EQ(misc.size(), 3u + kShapeListCount);
        EXPECT_EQ(misc[0], "TMainComponent");
        // Indexed by mode - 1: mode 1 expects TResultSelectComponent, mode 2
        // TResultLoadCalcComponent and mode 3 TResultCompareComponent.
        EXPECT_EQ(misc[1], results[mode - 1]);
        EXPECT_EQ(misc[2], "TMassCalcComponent");
        // The drive and the loads work on the document's lists.
        EXPECT_EQ(dynamic_cast<TDriveComponent*>(document.FindComponent("idDrive"))->DriveList(), &document.DriveList());
        EXPECT_EQ(dynamic_cast<TLoadComponent*>(document.FindComponent("idLoadRota"))->MotionList(),
                  &document.MotionListRota());
        EXPECT_EQ(dynamic_cast<TLoadComponent*>(document.FindComponent("idLoadTrans"))->MotionList(),
                  &document.MotionListTrans());
        // Building a document does not count as a modification.
        EXPECT_FALSE(document.IsModified());
    }
}

TEST_F(JsonProject, DocumentOfEachModeSurvivesSavingAndReopening)
{
    for (int mode = 1; mode <= 3; ++mode) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        // The same fixture is used for every mode, with only the mode number replaced.
        auto built = ImportProjectJson(HandWritten(mode));
        // These counts come from the fixture. They make sure the lists are not empty before the
        // round trips compare them.
        ASSERT_EQ(built->DriveList().MemberCount(), 3);
        ASSERT_EQ(built->MotionListRota().MemberCount(), 2);
        // Reading takes every stored value over through its setter: the first
        // reopening marks as assigned what the new document had not assigned yet;
        // from then on the document is its own fixed point.
        auto first = Reopened(*built);
        ASSERT_TRUE(first->IsValid()) << first->ReadError();
        EXPECT_FALSE(first->IsModified());
        // Saving through Reopened must not mark the source document as modified.
        EXPECT_FALSE(built->IsModified());
        test::TempDir dir;
        // A second round trip goes through a file rather than an archive string. Its result must
        // equal the first round trip in structure, in saved bytes and in exported JSON.
        ASSERT_TRUE(first->SaveToFile(dir.File("p.vanto")));
        auto second = TKDVDocu::OpenFile(dir.File("p.vanto"));
        ASSERT_TRUE(second->IsValid()) << second->ReadError();
        EXPECT_FALSE(second->IsModified());
        ExpectSameDocument(*first, *second);
        // Compared with == inside EXPECT_TRUE, so a mismatch reports only false and prints no byte
        // dump.
        EXPECT_TRUE(Saved(*first) == Saved(*second));
        // Against the built document: the same values; the JSON form differs only
        // in assigned flags.
        EXPECT_EQ(first->GetMode(), mode);
        EXPECT_EQ(ExportProjectJson(*first), ExportProjectJson(*second));
    }
}

// Reading must restore the Predecessor chain of each list and point the drive and the loads back
// at the document's own lists.
TEST_F(JsonProject, ListsAreLinkedAfterReading)
{
    auto built = ImportProjectJson(HandWritten());
    auto document = Reopened(*built);
    ASSERT_TRUE(document->IsValid());
    // The first element of a list has no predecessor, and each later element points at the one
    // directly before it.
    for (TKDVContainer* list : { &document->DriveList(), &document->MotionListRota() }) {
        EXPECT_EQ(list->MemberAt(0)->Predecessor(), nullptr) << list->GetName();
        for (int i = 1; i < list->MemberCount(); ++i)
            EXPECT_EQ(list->MemberAt(i)->Predecessor(), list->MemberAt(i - 1)) << list->GetName() << i;
    }
    auto* shapes = dynamic_cast<TKDVContainer*>(document->FindComponent("idShapeList"));
    // The fixture's shape list holds three shapes, the second of which is a torus.
    ASSERT_EQ(shapes->MemberCount(), 3);
    EXPECT_STREQ(shapes->MemberAt(1)->ClassName(), "TTorus");
    EXPECT_EQ(shapes->MemberAt(2)->Predecessor(), shapes->MemberAt(1));
    EXPECT_EQ(dynamic_cast<TDriveComponent*>(document->FindComponent("idDrive"))->DriveList(), &document->DriveList());
    EXPECT_EQ(dynamic_cast<TLoadComponent*>(document->FindComponent("idLoadTrans"))->MotionList(),
              &document->MotionListTrans());
    // A linear element stands first: the load moves in a straight line.
    EXPECT_FALSE(document->IsRotary());
    // With the drive list emptied, no linear element stands first, so the document counts as
    // rotary.
    document->DriveList().DeleteAll();
    EXPECT_TRUE(document->IsRotary());
}

TEST_F(JsonProject, HandWrittenProjectImportsExportsAndReimportsUnchanged)
{
    auto first = ImportProjectJson(HandWritten());
    const std::string exported = ExportProjectJson(*first);
    auto second = ImportProjectJson(exported);
    // Exporting the reimported document reproduces the first export exactly, so one import
    // followed by one export is already stable.
    EXPECT_EQ(ExportProjectJson(*second), exported);
    ExpectSameDocument(*first, *second);

    // What the JSON said arrived, and derived values were computed.
    auto* supply = dynamic_cast<TKDVComponent*>(first->FindComponent("idSupply"));
    // Vpsmax was given in the JSON as 48. Ipscont reads 5 but is not assigned.
    EXPECT_EQ(supply->GetNumber(supply->IndexOfField("Vpsmax")), 48.0);
    EXPECT_TRUE(supply->FieldByName("Vpsmax")->Assigned()) << "a bare value counts as assigned";
    EXPECT_EQ(supply->GetNumber(supply->IndexOfField("Ipscont")), 5.0);
    EXPECT_FALSE(supply->FieldByName("Ipscont")->Assigned());
    EXPECT_FALSE(supply->FieldByName("tpsmax")->Assigned()) << "unnamed fields keep their default";
    EXPECT_TRUE(first->FindComponent("idLoadRota") && dynamic_cast<TKDVComponent*>(first->FindComponent("idLoadRota"))->Detail());
    // The fixture's panel and load settings arrive as well: the load step counts as done and the
    // brake panel is active.
    EXPECT_TRUE(first->IsLoadDone());
    EXPECT_TRUE(first->Panels().Find("PnlBrake")->IsActive());
    auto* shapes = dynamic_cast<TKDVContainer*>(first->FindComponent("idShapeList"));
    auto* cylinder = dynamic_cast<TKDVComponent*>(shapes->MemberAt(0));
    const double mass = cylinder->GetNumber(cylinder->IndexOfField("TRmk"));
    // The expected mass is 7850 × π × 0.05² / 4 × 0.1, about 1.541. A match within 1e-9 shows that
    // the cylinder recomputed TRmk during the import.
    EXPECT_NEAR(mass, 7850.0 * 3.141592653589793 * 0.05 * 0.05 / 4 * 0.1, 1e-9) << "the shape recalculated";
    // The first rotary segment is checked. It is not in speed mode and has a positive maximum
    // after the import.
    auto* trapezoid = dynamic_cast<TMotionComponent*>(first->MotionListRota().MemberAt(0));
    EXPECT_FALSE(trapezoid->SpeedMode());
    EXPECT_GT(trapezoid->Value(TMotionRole::Max), 0.0) << "the segment recalculated its plateau speed";
    // The limit letters of the diagram switches travel with the JSON.
    EXPECT_NE(exported.find("\"text\": \"g\""), std::string::npos);
}

TEST_F(JsonProject, ExportOfAReopenedDocumentIsStable)
{
    // Mode 2 fixture, saved and reopened once before being exported.
    auto built = ImportProjectJson(HandWritten(2));
    auto reopened = Reopened(*built);
    const std::string exported = ExportProjectJson(*reopened);
    auto imported = ImportProjectJson(exported);
    // Export, import and export again must give the same text.
    EXPECT_EQ(ExportProjectJson(*imported), exported);
    // Placeholder fields count as assigned from the first reading on.
    auto once = Reopened(*imported);
    // After one more reading, a further save-and-reopen no longer changes the bytes.
    EXPECT_TRUE(Saved(*once) == Saved(*Reopened(*once)));
}

TEST_F(JsonProject, ErrorsNameWhatTheDocumentCannotTake)
{
    const std::string head = R"({"format": "kdv-project", "version": 1, "mode": 1, )";
    // Builds a project holding one list with count copies of item, separated by commas. For
    // example, count 2 gives "lists": {"idDriveList": [X,X]}} after the head, which closes both
    // the lists object and the outer object.
    auto withLists = [&](const std::string& list, int count, const std::string& item) {
        std::string items;
        for (int i = 0; i < count; ++i)
            items += (i ? "," : "") + item;
        return head + R"("lists": {")" + list + "\": [" + items + "]}}";
    };
    // what labels the case, json is the input, and named is a substring the error message must
    // contain, usually the dotted path of the offending entry.
    struct Case {
        const char* what;
        std::string json;
        const char* named;
    } cases[] = {
        { "not JSON", "{ nope", "not valid JSON" },
        { "wrong format", R"({"format": "other", "version": 1, "mode": 1})", "format" },
        { "mode 4", R"({"format": "kdv-project", "version": 1, "mode": 4})", "mode" },
        { "unknown top key", head + R"("extra": 1})", "\"extra\"" },
        { "unknown panel", head + R"("panels": {"PnlNothing": {"active": true}}})", "panels.PnlNothing" },
        { "unknown component", head + R"("components": {"idNothing": {}}})", "components.idNothing" },
        { "list as component", head + R"("components": {"idDriveList": {}}})", "components.idDriveList" },
        { "class of another mode", head + R"("components": {"idResult": {"class": "TResultCompareComponent"}}})",
          "components.idResult.class" },
        { "unknown field", head + R"("components": {"idSupply": {"fields": {"Vpsmaxx": 1}}}})",
          "components.idSupply.fields.Vpsmaxx" },
        { "text for a number", head + R"("components": {"idSupply": {"fields": {"Vpsmax": "24"}}}})",
          "components.idSupply.fields.Vpsmax" },
        { "number for a flag", head + R"("components": {"idGear": {"fields": {"cbxSGear": 1}}}})",
          "components.idGear.fields.cbxSGear" },
        { "number for an array", head + R"("components": {"idDrive": {"fields": {"arrDt": 1}}}})",
          "components.idDrive.fields.arrDt" },
        { "unknown class", withLists("idDriveList", 1, R"({"class": "TWarpDrive"})"), "lists.idDriveList[0].class" },
        { "shape in the drive list", withLists("idDriveList", 1, R"({"class": "TCylinder"})"),
          "lists.idDriveList[0].class" },
        { "four drive elements", withLists("idDriveList", 4, R"({"class": "TGearDrive"})"), "lists.idDriveList" },
        { "linear element second", head + R"("lists": {"idDriveList": [{"class": "TGearDrive"}, {"class": "TRackDrive"}]}})",
          "lists.idDriveList[1].class" },
        { "seven segments", withLists("idMotionListRota", 7, R"({"class": "TConstantRotation"})"),
          "lists.idMotionListRota" },
        { "linear segment in the rotary list", withLists("idMotionListRota", 1, R"({"class": "TConstantTranslation"})"),
          "lists.idMotionListRota[0].class" },
        { "seven shapes", withLists("idShapeListDriveM2", 7, R"({"class": "TSphere"})"), "lists.idShapeListDriveM2" },
        { "speed mode of a shape", withLists("idShapeList", 1, R"({"class": "TSphere", "speedMode": true})"),
          "lists.idShapeList[0].speedMode" },
        { "unknown list", withLists("idNoList", 1, R"({"class": "TSphere"})"), "lists.idNoList" },
    };
    // Each case must throw TProjectJsonError whose message contains named. If the import returns
    // normally, the case is reported as accepted. Any other exception type leaves the loop and
    // fails the whole test.
    for (const Case& c : cases) {
        try {
            ImportProjectJson(c.json);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const TProjectJsonError& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

// Import validation uses the same rules as the dialogs. A refused value throws with the field's
// path, and an allowed edge case such as a minimum voltage of 0 imports normally.
TEST_F(JsonProject, ValuesADialogWouldRefuseAreRefusedByTheImportAndTheEvaluation)
{
    const std::string head = R"({"format": "kdv-project", "version": 1, )";
    struct Case {
        const char* what;
        std::string json;
        const char* named;  ///< empty: the project is fine
    } cases[] = {
        {"negative supply voltage",
         head + R"("mode": 1, "components": {"idSupply": {"fields": {"Vpsmax": -24}}}})",
         "components.idSupply.fields.Vpsmax"},
        {"no continuous current", head + R"("mode": 1, "components": {"idSupply": {"fields": {"Ipscont": 0}}}})",
         "components.idSupply.fields.Ipscont"},
        {"a minimum voltage of 0 is fine", head + R"("mode": 1, "components": {"idSupply": {"fields": {"Vpsmin": 0}}}})",
         ""},
        {"gear stage without reduction",
         head + R"("mode": 1, "lists": {"idDriveList": [{"class": "TGearDrive", "fields": {"iGear": 0}}]}})",
         "fields.iGear"},
        {"third-party motor without gradient, motor confirmed",
         head + R"("mode": 3, "panels": {"PnlMotor": {"done": true}},
                    "components": {"idMotorCompare": {"fields": {"Unenn": 24, "n0": 700, "dndM": 0}}}})",
         "components.idMotorCompare.fields.dndM"},
        {"third-party motor not yet described", head + R"("mode": 3})", ""},
    };
    // A case passes when it is accepted with an empty named, or when it is refused with a
    // non-empty named found in the message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            auto document = ImportProjectJson(c.json);
            EXPECT_STREQ(c.named, "") << "accepted";
        } catch (const TProjectJsonError& e) {
            const std::string text = e.what();
            EXPECT_NE(std::string(c.named), "") << text;
            EXPECT_NE(text.find(c.named), std::string::npos) << text;
            // The same words as the dialog's message, with the field's caption.
            EXPECT_NE(text.find(EntryProblemText(TEntryProblem{"", "", 0, "msg2", ""}).substr(0, 10)),
                      std::string::npos)
                << text;
        }
    }

    // A project written without the import (a script, an older program) is not
    // evaluated either, and says which entry stopped it.
    TKDVDocu document(4711, modeSelection);
    auto* supply = dynamic_cast<TKDVComponent*>(document.FindComponent("idSupply"));
    ASSERT_TRUE(supply->SetNumber(supply->IndexOfField("Vpsmax"), -24));
    document.MarkDone("PnlLoad");
    // The selection refuses to run and leaves an EntryProblem naming the component, the field and
    // the field's caption.
    EXPECT_FALSE(document.RunSelection());
    ASSERT_TRUE(document.EntryProblem());
    EXPECT_EQ(document.EntryProblem()->component, "idSupply");
    EXPECT_EQ(document.EntryProblem()->field, "Vpsmax");
    EXPECT_EQ(document.EntryProblem()->detail, supply->GetFieldCaption(supply->IndexOfField("Vpsmax")));
    // Once the value is valid again, the selection runs and the entry problem is cleared.
    ASSERT_TRUE(supply->SetNumber(supply->IndexOfField("Vpsmax"), 24));
    EXPECT_TRUE(document.RunSelection());
    EXPECT_FALSE(document.EntryProblem());
}

} // namespace
} // namespace kdv
