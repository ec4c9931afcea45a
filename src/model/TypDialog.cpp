/*
 * Maps each of the ten panel names to a control subclass. Each subclass chooses which dialog its
 * panel opens for the document's mode and how a confirmed dialog sets FActive. Every dialog and
 * picture goes through one file-scope TPanelWindows pointer set by SetPanelWindows; with none set,
 * Open returns 2 and pictures are skipped. RunDialog calls the virtual Execute and, on result 1,
 * updates FDone and the picture. TDialogControls builds the controls in kPanelNames order, finds
 * panels by a linear name search, and stores each control's two flags in that order between two
 * marker texts.
 */
#include "model/TypDialog.h"

#include "model/Archive.h"
#include "model/KDVDocu.h"

namespace kdv {

namespace {

// Shared by every control and not owned here; null until the window layer installs one.
TPanelWindows* theWindows = nullptr;

bool ValidMode(int mode)
{
    // Only values from modeSelection through modeCompare inclusive count as a mode.
    return mode >= modeSelection && mode <= modeCompare;
}

// The Boolean field `field` of the document's component `component` (false when
// either is missing).
bool FlagOf(const TKDVDocu& document, const char* component, const char* field)
{
    // A missing component, one that is not a TKDVComponent, or a field that is not a TBoolField
    // all end in false.
    const auto* owner = dynamic_cast<const TKDVComponent*>(document.FindComponent(component));
    const auto* flag = owner ? dynamic_cast<const TBoolField*>(owner->FieldByName(field)) : nullptr;
    return flag && flag->Value();
}

// Panels whose components never drop out of the evaluation: no inactive picture.
class TAlwaysActiveControl : public TDialogControl {
public:
    using TDialogControl::TDialogControl;
    // Empty, so an inactive panel of this kind keeps whatever picture it shows.
    void ShowInactive() override { }
};

class TSupplyDialog final : public TAlwaysActiveControl {
public:
    TSupplyDialog()
        : TAlwaysActiveControl("PnlSupply", true)
    {
    }
    int Execute(TKDVDocu&) override { return Open(TPanelDialog::Supply); }
};

class TDriveDialog final : public TDialogControl {
public:
    TDriveDialog()
        : TDialogControl("PnlDrive", true)
    {
    }
    // The drive panel has two fixed pictures: active, or not (open and inactive alike).
    void ShowInactive() override { ShowListPicture(TPanelPicture::Open); }
    int Execute(TKDVDocu& document) override
    {
        const int result = Open(TPanelDialog::Drive);
        // Only a confirmed dialog updates the flag: the drive panel is active exactly when the
        // drive list holds at least one member; a cancel leaves FActive as it was.
        if (result == 1)
            FActive = document.DriveList().MemberCount() > 0;
        return result;
    }
};

class TLoadDialog final : public TAlwaysActiveControl {
public:
    TLoadDialog()
        : TAlwaysActiveControl("PnlLoad", true)
    {
    }
    int Execute(TKDVDocu& document) override
    {
        // Without a valid mode, nothing opens and the result counts as cancel.
        if (!ValidMode(document.GetMode()))
            return 2;
        return Open(document.IsRotary() ? TPanelDialog::LoadRota : TPanelDialog::LoadTrans);
    }
};

// A criteria panel whose filter dialog decides whether the component takes part.
class TFilterControl : public TDialogControl {
public:
    // The component and flag names are kept as raw pointers, so they must outlive the control; the
    // subclasses pass string literals.
    TFilterControl(const char* panel, bool active, TPanelDialog dialog, const char* component,
                   std::vector<const char*> flags)
        : TDialogControl(panel, active)
        , FDialog(dialog)
        , FComponent(component)
        , FFlags(std::move(flags))
    {
    }
    int Execute(TKDVDocu& document) override
    {
        if (!ValidMode(document.GetMode()))
            return 2;
        const int result = Open(FDialog);
        if (result == 1) {
            // The component is active when any listed flag is set. For gear, cbxSGear false and
            // cbxPGear true gives active, and a missing idGear gives inactive.
            bool any = false;
            for (const char* flag : FFlags)
                any = any || FlagOf(document, FComponent, flag);
            FActive = any;
        }
        return result;
    }

private:
    TPanelDialog FDialog;
    const char* FComponent;
    std::vector<const char*> FFlags;
};

class TGearDialog final : public TFilterControl {
public:
    TGearDialog()
        : TFilterControl("PnlGear", true, TPanelDialog::GearFilter, "idGear", { "cbxSGear", "cbxPGear", "cbxMiscGear" })
    {
    }
};

class TSensorDialog final : public TFilterControl {
public:
    TSensorDialog()
        : TFilterControl("PnlSensor", true, TPanelDialog::SensorFilter, "idSensor",
                         { "cbxEncoder", "cbxDCTacho", "cbxResolver" })
    {
    }
};

class TBrakeDialog final : public TFilterControl {
public:
    // The brake panel is the only one that starts inactive.
    TBrakeDialog()
        : TFilterControl("PnlBrake", false, TPanelDialog::BrakeFilter, "idBrake", { "cbxUseBrk" })
    {
    }
};

class TSVXDialog final : public TFilterControl {
public:
    TSVXDialog()
        : TFilterControl("PnlSVX", true, TPanelDialog::SVXFilter, "idSVX", { "cbxn", "cbxM", "cbxPos" })
    {
    }
};

class TMotorDialog final : public TAlwaysActiveControl {
public:
    TMotorDialog()
        : TAlwaysActiveControl("PnlMotor", true)
    {
    }
    int Execute(TKDVDocu& document) override
    {
        // Each of the three modes has its own motor dialog; any other value returns 2 without
        // opening.
        switch (document.GetMode()) {
        case modeSelection:
            return Open(TPanelDialog::MotorFilter);
        case modeLoadCalc:
            return Open(TPanelDialog::MotorChoice);
        case modeCompare:
            return Open(TPanelDialog::MotorCompare);
        default:
            return 2;
        }
    }
};

// The reading points open only after the key panel of the mode was confirmed.
class TReadingMechDialog final : public TAlwaysActiveControl {
public:
    TReadingMechDialog()
        : TAlwaysActiveControl("PnlReadingMech", true)
    {
    }
    int Execute(TKDVDocu& document) override
    {
        // The gate is this control's own FDone flag; while it is false, nothing opens.
        if (!FDone || !ValidMode(document.GetMode()))
            return 2;
        // Selection opens the rotary reading point; load calculation and comparison open the one
        // without a drive.
        return Open(document.GetMode() == modeSelection ? TPanelDialog::ReadingMechRota
                                                        : TPanelDialog::ReadingMechNoDrive);
    }
};

class TReadingElecDialog final : public TAlwaysActiveControl {
public:
    TReadingElecDialog()
        : TAlwaysActiveControl("PnlReadingElec", true)
    {
    }
    // Unlike the mechanical reading point, this one does not check the mode.
    int Execute(TKDVDocu&) override { return FDone ? Open(TPanelDialog::ReadingElec) : 2; }
};

} // namespace

TPanelWindows* PanelWindows()
{
    return theWindows;
}

void SetPanelWindows(TPanelWindows* windows)
{
    theWindows = windows;
}

// ---------------------------------------------------------------- TDialogControl

TDialogControl::TDialogControl(std::string panel, bool active)
    : FPanel(std::move(panel))
    , FActive(active)
{
}

void TDialogControl::ShowDone()
{
    ShowListPicture(TPanelPicture::Done);
}

void TDialogControl::ShowOpen()
{
    ShowListPicture(TPanelPicture::Open);
}

void TDialogControl::ShowInactive()
{
    ShowListPicture(TPanelPicture::Inactive);
}

int TDialogControl::Execute(TKDVDocu&)
{
    return 2;
}

bool TDialogControl::RunDialog(TKDVDocu& document)
{
    // Execute runs first because it may change FActive, and the picture below must reflect the new
    // value.
    if (Execute(document) != 1)
        return false;
    if (FActive) {
        FDone = true;
        ShowDone();
    } else {
        // An inactive panel is confirmed but not marked done; the call still returns true.
        ShowInactive();
    }
    return true;
}

void TDialogControl::UpdatePicture()
{
    // Inactive takes precedence over done, and done over open.
    if (!FActive)
        ShowInactive();
    else if (FDone)
        ShowDone();
    else
        ShowOpen();
}

void TDialogControl::WriteTo(TArchive& archive) const
{
    // The order must match ReadFrom, because the flags carry no keys.
    archive.WriteFlag(FActive);
    archive.WriteFlag(FDone);
}

void TDialogControl::ReadFrom(TArchive& archive)
{
    FActive = archive.ReadFlag();
    FDone = archive.ReadFlag();
}

void TDialogControl::ShowListPicture(TPanelPicture picture) const
{
    // Without a window side, this is a no-op.
    if (theWindows)
        theWindows->ShowPicture(FPanel, picture);
}

int TDialogControl::Open(TPanelDialog dialog)
{
    return theWindows ? theWindows->RunDialog(dialog) : 2;
}

// ---------------------------------------------------------------- panel list

const char* const kPanelNames[kPanelCount] = {
    "PnlMotor", "PnlGear", "PnlSensor", "PnlBrake", "PnlSVX",
    "PnlSupply", "PnlLoad", "PnlDrive", "PnlReadingMech", "PnlReadingElec",
};

// The names must match the entries of kPanelNames; an unknown name gives null.
std::unique_ptr<TDialogControl> CreateDialogControl(const std::string& panel)
{
    if (panel == "PnlMotor")
        return std::make_unique<TMotorDialog>();
    if (panel == "PnlGear")
        return std::make_unique<TGearDialog>();
    if (panel == "PnlSensor")
        return std::make_unique<TSensorDialog>();
    if (panel == "PnlBrake")
        return std::make_unique<TBrakeDialog>();
    if (panel == "PnlSVX")
        return std::make_unique<TSVXDialog>();
    if (panel == "PnlSupply")
        return std::make_unique<TSupplyDialog>();
    if (panel == "PnlLoad")
        return std::make_unique<TLoadDialog>();
    if (panel == "PnlDrive")
        return std::make_unique<TDriveDialog>();
    if (panel == "PnlReadingMech")
        return std::make_unique<TReadingMechDialog>();
    if (panel == "PnlReadingElec")
        return std::make_unique<TReadingElecDialog>();
    return nullptr;
}

TDialogControls::TDialogControls()
{
    // Every name in kPanelNames has a case in CreateDialogControl, so the list holds no null
    // entries.
    for (const char* panel : kPanelNames)
        FControls.push_back(CreateDialogControl(panel));
}

bool TDialogControls::Contains(const std::string& panel) const
{
    return Find(panel) != nullptr;
}

bool TDialogControls::IsActive(const std::string& panel) const
{
    const TDialogControl* control = Find(panel);
    // An unknown panel counts as not taking part.
    return control && control->IsActive();
}

TDialogControl* TDialogControls::Find(const std::string& panel) const
{
    for (const auto& control : FControls)
        if (control->Panel() == panel)
            return control.get();
    return nullptr;
}

void TDialogControls::WriteTo(TArchive& archive) const
{
    archive.WriteText("DialogControl");
    for (const auto& control : FControls)
        control->WriteTo(archive);
    archive.WriteText("DialogControlEnd");
}

void TDialogControls::ReadFrom(TArchive& archive)
{
    // Exactly one flag pair is read per control in list order; a mismatched count is caught only
    // by the end marker.
    for (const auto& control : FControls)
        control->ReadFrom(archive);
    if (archive.ReadText() != "DialogControlEnd")
        throw ArchiveError("end of the panel section expected");
}

} // namespace kdv
