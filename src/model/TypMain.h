#pragma once
// The main component "idMain": the captions of the main window (labels, mode
// titles, menu items, button hints) and the saved filter expression of the result
// table. It lives in every document's miscellaneous container, so every project
// file holds it.
//
// Label i of the main window's caption list takes the caption of field i, so the
// field order is fixed. Only "idFilter" carries a value worth keeping; the other
// fields are keys whose captions come from the language table.
//
// Older files hold fewer fields. Reading completes them: files up to "V1.0" lack
// "idMnuSensorData" and "idMnuFilter" (they stand in front of "idSaveFile") and
// "cmdCalcHint", "cmdHelpHint"; files up to "V1.1" also lack "idMnuDiaSize" and
// "idMnuHelp". Every missing key is put where a fresh component has it, so a
// completed component has the 28 fields in their usual order. A key the file does
// hold is never added twice, whatever version the file claims.
#include "model/TypComponent.h"

namespace kdv {

class TArchive;

/// @brief The caption texts of the main window and the saved result filter.
class TMainComponent : public TKDVComponent {
public:
    /// The 28 keys in list order.
    static constexpr int kFieldCount = 28;
    static const char* const kFieldIds[kFieldCount];
    /// Position of "idFilter".
    static constexpr int kFilterIndex = 8;

    TMainComponent();
    explicit TMainComponent(TArchive& archive);
    const char* ClassName() const override { return "TMainComponent"; }

    /// The saved filter expression of the result table.
    std::string FilterText() const;
    /// Stores the filter expression (marks the component modified).
    void SetFilterText(const std::string& text);
};

} // namespace kdv
