#pragma once
// The readable JSON form of a project, for version control, scripts and batch runs.
//
//   { "format": "kdv-project", "version": 1, "mode": 1,
//     "panels": { "PnlMotor": {"active": true, "done": false}, ... the ten panels },
//     "components": { "idSupply": { "class": "TSupplyComponent", "detail": false,
//                                   "fields": { "Vpsmax": {"value": 24, "assigned": true}, ... } },
//                     ... every component of the document, keyed by its identifier },
//     "lists": { "idDriveList": [ {"class": "TGearDrive", "detail": false, "fields": {...}} ],
//                "idMotionListRota": [ {"class": "TTrapezoidRotation", "speedMode": true, ...} ],
//                "idMotionListTrans": [], "idShapeList": [], ... the twelve shape lists } }
//
// Field values are SI numbers, booleans, texts or arrays of numbers. Export writes
// every field in the object form {"value": ..., "assigned": ...}; a Boolean field
// that carries a text (the diagram's limit letters) adds "text". Placeholder fields
// ("NIL") carry nothing and are left out.
//
// Import builds a new document of the JSON's mode and applies what the JSON names.
// A field written bare ("Vpsmax": 24) is stored through its setter and so counts as
// assigned; the object form may say otherwise. What the JSON does not name keeps
// its default. Every list entry is created by class, appended behind the one
// before it, and then every motion segment and every shape recalculates in list
// order, as their editors would, so derived values are consistent. Anything the
// document cannot take - an unknown key, component, class or field, a value of the
// wrong kind, a list longer than its limit (3 drive elements with a linear one only
// first, 6 segments, 6 shapes) - is an error that names it; no document results.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace kdv {

class TKDVDocu;

/// A JSON project the document cannot take; the text names the offending item.
class TProjectJsonError : public std::runtime_error {
public:
    explicit TProjectJsonError(const std::string& what)
        : std::runtime_error(what)
    {
    }
};

/// The whole document as JSON text.
std::string ExportProjectJson(const TKDVDocu& document);
/// A new document built from JSON text; throws TProjectJsonError.
std::unique_ptr<TKDVDocu> ImportProjectJson(const std::string& text, std::int32_t number = 4711);

} // namespace kdv
