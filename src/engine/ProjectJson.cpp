/*
 * Converts a project document to and from an insertion-ordered JSON tree. Export gathers the
 * panels, every component reachable from the main container, and the drive, motion and shape lists
 * into one object, then dumps it with an indent of two. Import parses the text, checks format,
 * version and mode, builds a fresh TKDVDocu of that mode, and applies panels, then components,
 * then lists. It then recalculates each filled list and runs the document's entry check.
 * Rejections throw TProjectJsonError with a dotted path such as "lists.idDriveList[1].class: ...",
 * so the caller gets either a finished document or an exception.
 */
#include "engine/ProjectJson.h"

#include <nlohmann/json.hpp>

#include <vector>

#include "input/TypDrive.h"
#include "input/TypMassCalc.h"
#include "input/TypMotion.h"
#include "input/TypMotionRota.h"
#include "input/TypMotionTrans.h"
#include "input/TypShape.h"
#include "model/KDVDocu.h"

namespace kdv {

namespace {

using Json = nlohmann::ordered_json;

// Export writes both values, and import requires both to match exactly.
constexpr const char* kFormat = "kdv-project";
constexpr int kFormatVersion = 1;

// Joins the path and the message, so Fail("mode", "must be 1, 2 or 3") throws "mode: must be 1, 2
// or 3".
[[noreturn]] void Fail(const std::string& where, const std::string& what)
{
    throw TProjectJsonError(where + ": " + what);
}

// ---------------------------------------------------------------- export

Json FieldToJson(const TBasicField& field)
{
    Json entry = Json::object();
    // Boolean fields are tested first because they return early with their own "assigned" and,
    // only when non-empty, their "text".
    if (const auto* flag = dynamic_cast<const TBoolField*>(&field)) {
        entry["value"] = flag->Value();
        entry["assigned"] = field.Assigned();
        if (!flag->GetText().empty())
            entry["text"] = flag->GetText();
        return entry;
    }
    // Number fields write their numeric value, double arrays write their items in index order, and
    // any other field writes its text.
    if (const auto* number = dynamic_cast<const TNumberField*>(&field))
        entry["value"] = number->Value();
    else if (const auto* array = dynamic_cast<const TDoubleArray*>(&field)) {
        Json values = Json::array();
        for (int i = 0; i < array->Count(); ++i)
            values.push_back(array->GetItem(i));
        entry["value"] = values;
    } else
        entry["value"] = field.GetText();
    entry["assigned"] = field.Assigned();
    return entry;
}

Json FieldsToJson(const TKDVComponent& component)
{
    Json fields = Json::object();
    // Fields are visited in index order, so the JSON keys follow the component's field order.
    for (int i = 0; i < component.FieldCount(); ++i) {
        const TBasicField* field = component.FieldAt(i);
        // Placeholders carry nothing; a second field of the same name could not be
        // told apart from the first.
        if (field->ID() == "NIL" || fields.contains(field->ID()))
            continue;
        fields[field->ID()] = FieldToJson(*field);
    }
    return fields;
}

bool IsShapeList(const std::string& name)
{
    for (const char* list : kShapeListNames)
        if (name == list)
            return true;
    return false;
}

// Nested containers are flattened into one object keyed by component name. Shape lists are not
// descended into, since they appear under "lists". When a name occurs twice, the first component
// found wins.
void CollectComponents(const TKDVContainer& container, Json& components)
{
    for (int i = 0; i < container.MemberCount(); ++i) {
        const TAbstractComponent* member = container.MemberAt(i);
        if (const auto* inner = dynamic_cast<const TKDVContainer*>(member)) {
            if (!IsShapeList(inner->GetName()))
                CollectComponents(*inner, components);
            continue;
        }
        const auto* component = dynamic_cast<const TKDVComponent*>(member);
        if (!component || components.contains(component->GetName()))
            continue;
        Json entry = Json::object();
        entry["class"] = component->ClassName();
        entry["detail"] = component->Detail();
        entry["fields"] = FieldsToJson(*component);
        components[component->GetName()] = std::move(entry);
    }
}

// A null list gives an empty array, and members that are not components are skipped. Only motion
// segments add "speedMode".
Json ListToJson(const TKDVContainer* list)
{
    Json items = Json::array();
    for (int i = 0; list && i < list->MemberCount(); ++i) {
        const auto* component = dynamic_cast<const TKDVComponent*>(list->MemberAt(i));
        if (!component)
            continue;
        Json entry = Json::object();
        entry["class"] = component->ClassName();
        if (const auto* motion = dynamic_cast<const TMotionComponent*>(component))
            entry["speedMode"] = motion->SpeedMode();
        entry["detail"] = component->Detail();
        entry["fields"] = FieldsToJson(*component);
        items.push_back(std::move(entry));
    }
    return items;
}

// ---------------------------------------------------------------- import

void CheckKeys(const Json& object, const std::string& where, std::initializer_list<const char*> allowed)
{
    // Rejects a non-object and the first key not on the allowed list. Missing keys are left for
    // the caller to check.
    if (!object.is_object())
        Fail(where, "expected an object");
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (const char* name : allowed)
            known = known || key == name;
        if (!known)
            Fail(where, "unknown key \"" + key + "\"");
    }
}

// Only JSON true or false pass; 0 and 1 are rejected.
bool ReadBool(const Json& value, const std::string& where)
{
    if (!value.is_boolean())
        Fail(where, "expected true or false");
    return value.get<bool>();
}

void ApplyField(TBasicField& field, const Json& spec, const std::string& where)
{
    // A bare spec is itself the value, with no "assigned" or "text"; the object form replaces
    // these pointers.
    const Json* value = &spec;
    const Json* assigned = nullptr;
    const Json* text = nullptr;
    if (spec.is_object()) {
        CheckKeys(spec, where, { "value", "assigned", "text" });
        if (!spec.contains("value"))
            Fail(where, "\"value\" missing");
        value = &spec["value"];
        if (spec.contains("assigned"))
            assigned = &spec["assigned"];
        if (spec.contains("text"))
            text = &spec["text"];
    }
    // The value is read before the text, so a value of the wrong kind fails first. The text is
    // then stored before the flag's value is set.
    if (auto* flag = dynamic_cast<TBoolField*>(&field)) {
        const bool v = ReadBool(*value, where);
        if (text) {
            if (!text->is_string())
                Fail(where + ".text", "expected a text");
            flag->SetText(text->get<std::string>());
        }
        flag->SetValue(v);
    } else if (text) {
        Fail(where, "\"text\" belongs to Boolean fields only");
    } else if (auto* number = dynamic_cast<TNumberField*>(&field)) {
        if (!value->is_number())
            Fail(where, "expected a number");
        // SetValue reporting false is taken to mean the number is not finite.
        if (!number->SetValue(value->get<double>()))
            Fail(where, "not a finite number");
    } else if (auto* array = dynamic_cast<TDoubleArray*>(&field)) {
        if (!value->is_array())
            Fail(where, "expected an array of numbers");
        // Every item is type-checked before Clear runs, so a non-number in the array leaves the
        // stored values untouched.
        std::vector<double> values;
        for (const auto& item : *value) {
            if (!item.is_number())
                Fail(where, "expected an array of numbers");
            values.push_back(item.get<double>());
        }
        array->Clear();
        for (const double x : values)
            if (!array->Add(x))
                Fail(where, "not a finite number");
        // The array is marked assigned even when the JSON array is empty.
        array->SetAssigned(true);
    } else {
        if (!value->is_string())
            Fail(where, "expected a text");
        field.SetText(value->get<std::string>());
    }
    // "assigned" is applied last, so it overrides what the setters did. For example, {"value": 24,
    // "assigned": false} stores 24 and then unassigns it.
    if (assigned)
        field.SetAssigned(ReadBool(*assigned, where + ".assigned"));
}

void ApplyFields(TKDVComponent& component, const Json& fields, const std::string& where)
{
    if (!fields.is_object())
        Fail(where, "expected an object");
    for (const auto& [id, spec] : fields.items()) {
        const std::string at = where + "." + id;
        // "NIL" is refused like any unknown identifier, so placeholders cannot be written. Every
        // field that is applied marks the component modified.
        TBasicField* field = id == "NIL" ? nullptr : component.FieldByName(id);
        if (!field)
            Fail(at, std::string("unknown field of ") + component.ClassName());
        ApplyField(*field, spec, at);
        component.SetModified(true);
    }
}

void ApplyComponent(TKDVComponent& component, const Json& spec, const std::string& where)
{
    // "class" is optional here, because the document of this mode already created the component.
    // When given, it must name that same class; the component is never replaced.
    if (spec.contains("class")) {
        const Json& cls = spec["class"];
        if (!cls.is_string())
            Fail(where + ".class", "expected a text");
        if (cls.get<std::string>() != component.ClassName())
            Fail(where + ".class", "is " + std::string(component.ClassName()) + " in a document of this mode, not "
                     + cls.get<std::string>());
    }
    if (spec.contains("detail"))
        component.SetDetail(ReadBool(spec["detail"], where + ".detail"));
    if (spec.contains("fields"))
        ApplyFields(component, spec["fields"], where + ".fields");
}

// Panels are found by name. "done" true calls SetDone and false calls ClearDone, and a key that is
// left out leaves that state as it is.
void ApplyPanels(TKDVDocu& document, const Json& panels)
{
    if (!panels.is_object())
        Fail("panels", "expected an object");
    for (const auto& [name, spec] : panels.items()) {
        const std::string where = "panels." + name;
        TDialogControl* control = document.Panels().Find(name);
        if (!control)
            Fail(where, "unknown panel");
        CheckKeys(spec, where, { "active", "done" });
        if (spec.contains("active"))
            control->SetActive(ReadBool(spec["active"], where + ".active"));
        if (spec.contains("done")) {
            if (ReadBool(spec["done"], where + ".done"))
                control->SetDone();
            else
                control->ClearDone();
        }
    }
}

void ApplyComponents(TKDVDocu& document, const Json& components)
{
    if (!components.is_object())
        Fail("components", "expected an object");
    for (const auto& [id, spec] : components.items()) {
        const std::string where = "components." + id;
        TAbstractComponent* found = document.FindComponent(id);
        // A name that exists but is not a TKDVComponent is reported as a list, pointing the user
        // to the "lists" section.
        auto* component = dynamic_cast<TKDVComponent*>(found);
        if (!component)
            Fail(where, found ? "a list, not a component (lists go under \"lists\")" : "unknown component");
        CheckKeys(spec, where, { "class", "detail", "fields" });
        ApplyComponent(*component, spec, where);
    }
}

// The kind decides both the entry limit and which classes may be appended.
enum class TListKind { Drive, MotionRota, MotionTrans, Shapes };

struct TListTarget {
    TKDVContainer* List;
    TListKind Kind;
};

// A shape list name must be in kShapeListNames and must resolve to a container. Otherwise List is
// null and the caller reports an unknown list.
TListTarget FindList(TKDVDocu& document, const std::string& name)
{
    if (name == "idDriveList")
        return { &document.DriveList(), TListKind::Drive };
    if (name == "idMotionListRota")
        return { &document.MotionListRota(), TListKind::MotionRota };
    if (name == "idMotionListTrans")
        return { &document.MotionListTrans(), TListKind::MotionTrans };
    if (IsShapeList(name))
        return { dynamic_cast<TKDVContainer*>(document.FindComponent(name)), TListKind::Shapes };
    return { nullptr, TListKind::Shapes };
}

int LimitOf(TListKind kind)
{
    switch (kind) {
    case TListKind::Drive:
        return kMaxDriveElements;
    case TListKind::MotionRota:
    case TListKind::MotionTrans:
        return kMaxMotionSegments;
    case TListKind::Shapes:
        return kMaxShapes;
    }
    // Reached only with a value outside the four kinds.
    return 0;
}

// Checks that the entry belongs in a list of that kind; gives the reason when not.
std::string Misfit(const TAbstractComponent& entry, TListKind kind, const TKDVContainer& list)
{
    switch (kind) {
    case TListKind::Drive: {
        // Fit is judged against the list as it stands before this entry is added, so
        // CanAppendDrive sees the earlier elements and the position matters.
        const auto* element = dynamic_cast<const TBasisDrive*>(&entry);
        if (!element)
            return "not a transmission element";
        if (!CanAppendDrive(list, element->IsRotary()))
            return "a linear element can only stand first";
        return {};
    }
    case TListKind::MotionRota:
        return dynamic_cast<const TMotionRotation*>(&entry) ? std::string() : "not a rotary motion segment";
    case TListKind::MotionTrans:
        return dynamic_cast<const TMotionTranslation*>(&entry) ? std::string() : "not a linear motion segment";
    case TListKind::Shapes:
        return dynamic_cast<const TShapeComponent*>(&entry) ? std::string() : "not a shape";
    }
    return "unknown list";
}

void ApplyList(TListTarget target, const Json& items, const std::string& where)
{
    if (!items.is_array())
        Fail(where, "expected an array");
    // The length is checked before any entry is created. For example, seven entries against a
    // limit of six fail with "holds at most 6 entries, not 7".
    const int limit = LimitOf(target.Kind);
    if (static_cast<int>(items.size()) > limit)
        Fail(where, "holds at most " + std::to_string(limit) + " entries, not " + std::to_string(items.size()));
    for (size_t k = 0; k < items.size(); ++k) {
        const Json& spec = items[k];
        const std::string at = where + "[" + std::to_string(k) + "]";
        CheckKeys(spec, at, { "class", "speedMode", "detail", "fields" });
        // A list entry needs "class" because it decides which object is created, unlike
        // components, where it is optional.
        if (!spec.contains("class") || !spec["class"].is_string())
            Fail(at + ".class", "a class name is needed");
        const std::string cls = spec["class"].get<std::string>();
        auto entry = CreateComponent(cls);
        if (!entry)
            Fail(at + ".class", "unknown class " + cls);
        // A misfit is reported before the entry is appended, so nothing is added on failure.
        if (const std::string misfit = Misfit(*entry, target.Kind, *target.List); !misfit.empty())
            Fail(at + ".class", cls + ": " + misfit);
        // The pointer is taken before ownership moves into the list, so the entry can still be
        // reached afterwards.
        auto* component = static_cast<TKDVComponent*>(entry.get());
        target.List->AddMember(std::move(entry));
        // Predecessors are relinked after each append, so the new entry is linked to the one
        // before it before its mode and fields are applied.
        LinkPredecessors(*target.List);
        // speedMode is set before the fields are applied, and only motion segments accept it.
        if (spec.contains("speedMode")) {
            auto* motion = dynamic_cast<TMotionComponent*>(component);
            if (!motion)
                Fail(at + ".speedMode", "belongs to motion segments only");
            motion->SetSpeedMode(ReadBool(spec["speedMode"], at + ".speedMode"));
        }
        ApplyComponent(*component, spec, at);
    }
}

// Every segment and shape computes what follows from its inputs, in list order,
// so each finds its predecessor already up to date.
void Recalculate(TKDVContainer& list)
{
    // Drive elements and other members that are neither motion segments nor shapes are skipped. A
    // failure is reported with the list name and the entry's index.
    for (int i = 0; i < list.MemberCount(); ++i) {
        try {
            if (auto* motion = dynamic_cast<TMotionComponent*>(list.MemberAt(i)))
                motion->Recalculate();
            else if (auto* shape = dynamic_cast<TShapeComponent*>(list.MemberAt(i)))
                shape->Recalculate();
        } catch (const std::exception& e) {
            Fail("lists." + list.GetName() + "[" + std::to_string(i) + "]", std::string("cannot be computed: ") + e.what());
        }
    }
}

} // namespace

std::string ExportProjectJson(const TKDVDocu& document)
{
    Json root = Json::object();
    root["format"] = kFormat;
    root["version"] = kFormatVersion;
    root["mode"] = document.GetMode();

    Json panels = Json::object();
    // Each panel is keyed by its Panel() name; two panels with the same name would leave only the
    // last one.
    for (int i = 0; i < document.Panels().Count(); ++i) {
        const TDialogControl& control = document.Panels().At(i);
        panels[control.Panel()] = Json{ { "active", control.IsActive() }, { "done", control.IsDone() } };
    }
    root["panels"] = std::move(panels);

    Json components = Json::object();
    // Components come from the main container only. The list entries are written separately below,
    // so the shape lists skipped there are still exported.
    CollectComponents(document.MainContainer(), components);
    root["components"] = std::move(components);

    Json lists = Json::object();
    lists["idDriveList"] = ListToJson(&document.DriveList());
    lists["idMotionListRota"] = ListToJson(&document.MotionListRota());
    lists["idMotionListTrans"] = ListToJson(&document.MotionListTrans());
    for (const char* name : kShapeListNames)
        lists[name] = ListToJson(dynamic_cast<const TKDVContainer*>(document.FindComponent(name)));
    root["lists"] = std::move(lists);

    // Dumps with a two-space indent without escaping non-ASCII. Invalid UTF-8 is replaced instead
    // of throwing, and a trailing newline is added.
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::unique_ptr<TKDVDocu> ImportProjectJson(const std::string& text, std::int32_t number)
{
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::exception& e) {
        // Parse errors become TProjectJsonError, so the caller handles a single exception type.
        throw TProjectJsonError(std::string("not valid JSON: ") + e.what());
    }
    // The root keys are checked before anything else, so an unknown top-level key fails even if
    // the rest is valid.
    CheckKeys(root, "project", { "format", "version", "mode", "panels", "components", "lists" });
    // The comparison is between JSON values, so a format that is not a string also fails.
    if (!root.contains("format") || root["format"] != kFormat)
        Fail("format", std::string("must be \"") + kFormat + "\"");
    // The version must be stored as an integer; 1.0 is refused even though it equals 1.
    if (!root.contains("version") || !root["version"].is_number_integer() || root["version"] != kFormatVersion)
        Fail("version", "must be " + std::to_string(kFormatVersion));
    if (!root.contains("mode") || !root["mode"].is_number_integer())
        Fail("mode", "must be 1, 2 or 3");
    const auto mode = root["mode"].get<std::int64_t>();
    // The range check works on the 64-bit value before any narrowing to int.
    if (mode < modeSelection || mode > modeCompare)
        Fail("mode", "must be 1, 2 or 3");

    auto document = std::make_unique<TKDVDocu>(number, static_cast<int>(mode));
    // Only JSON library errors are caught and rewrapped; TProjectJsonError from Fail passes
    // through unchanged.
    try {
        if (root.contains("panels"))
            ApplyPanels(*document, root["panels"]);
        if (root.contains("components"))
            ApplyComponents(*document, root["components"]);
        if (root.contains("lists")) {
            const Json& lists = root["lists"];
            if (!lists.is_object())
                Fail("lists", "expected an object");
            // Lists are recalculated only after all of them are filled, in the order the JSON
            // names them.
            std::vector<TKDVContainer*> filled;
            for (const auto& [name, items] : lists.items()) {
                const TListTarget target = FindList(*document, name);
                if (!target.List)
                    Fail("lists." + name, "unknown list");
                ApplyList(target, items, "lists." + name);
                filled.push_back(target.List);
            }
            // Lists the JSON leaves out are not recalculated here.
            for (TKDVContainer* list : filled)
                Recalculate(*list);
        }
    } catch (const Json::exception& e) {
        throw TProjectJsonError(std::string("JSON: ") + e.what());
    }
    // The values a dialog would refuse are refused here too, naming the component
    // and the field, so that the evaluation never runs on them.
    if (const auto problem = document->CheckEntries())
        throw TProjectJsonError("components." + problem->component + ".fields." + problem->field + ": " +
                                EntryProblemText(*problem));
    // The entry check has passed by this point, so the caller owns a document whose values a
    // dialog would also accept.
    return document;
}

} // namespace kdv
