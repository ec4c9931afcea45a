#include "model/TypMain.h"

#include "model/Archive.h"

namespace kdv {

const char* const TMainComponent::kFieldIds[kFieldCount] = {
    "idLoadLbl", "idSupplyLbl", "idDriveLbl", "idGearLbl", "idMotorLbl", "idSensorLbl", "idBrakeLbl",
    "idSVXLbl", "idFilter", "idCmdSel", "idCmdData", "idCmdComp", "idFilterReset", "idFilterOptima",
    "idSelTitel", "idDataTitel", "idCompTitel", "idMnuData", "idMnuSensorData", "idMnuFilter",
    "idSaveFile", "cmdNewHint", "cmdLoadHint", "cmdSaveHint", "cmdCalcHint", "cmdHelpHint",
    "idMnuDiaSize", "idMnuHelp",
};

TMainComponent::TMainComponent()
    : TKDVComponent("idMain")
{
    for (const char* id : kFieldIds)
        AddField<TTextField>(id);
}

TMainComponent::TMainComponent(TArchive& archive)
    : TKDVComponent(archive)
{
    // The stored captions stay as read; only the filter is taken over into a fresh
    // field, as the window reads nothing else from the file.
    if (IndexOfField("idFilter") >= 0)
        ReplaceField(std::make_unique<TTextField>("idFilter"));
    // Complete what older files lack: each missing key goes right behind the key
    // that precedes it in a fresh component.
    for (int k = 0; k < kFieldCount; ++k) {
        if (IndexOfField(kFieldIds[k]) >= 0)
            continue;
        int position = 0;
        for (int before = k - 1; before >= 0; --before) {
            const int at = IndexOfField(kFieldIds[before]);
            if (at >= 0) {
                position = at + 1;
                break;
            }
        }
        FFields.insert(FFields.begin() + position, std::make_unique<TTextField>(kFieldIds[k]));
    }
}

std::string TMainComponent::FilterText() const
{
    const TBasicField* field = FieldByName("idFilter");
    return field ? field->GetText() : std::string();
}

void TMainComponent::SetFilterText(const std::string& text)
{
    const int i = IndexOfField("idFilter");
    if (i >= 0)
        SetFieldText(i, text);
}

} // namespace kdv
