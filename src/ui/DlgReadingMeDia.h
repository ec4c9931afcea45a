#pragma once
// The mechanical reading point of the load-calculator and comparison modes: the
// large operating-range diagram of the chosen candidate with nine switches for
// its limit lines and axes.
//
// Switch i shows and sets the result component's Boolean field at the position of
// "cbxLimitScaleMot" plus i; a click stores it and draws again. The three gearhead
// switches are shown only for a candidate with a gearhead. Closing puts every
// switch off except the supply-voltage line (and the axes back to the drive
// output), so the main window's small diagram always starts from that state.
//
// The diagram itself comes from the result detail of the chosen row through a
// TRowDiagramSource that the main window installs; without one, and whenever
// drawing fails, the picture keeps what it showed before.
#include "ui/DlgBasisAbstract.h"

#include <exception>

#include <QImage>

namespace kdv {

class Canvas;
class TBoolField;

/// Notes a diagram that could not be drawn (the picture keeps what it showed).
void LogDiagramFailure(const std::exception& e);

/// @brief What the diagram dialog needs of the result detail of the chosen row.
class TRowDiagramSource {
public:
    virtual ~TRowDiagramSource() = default;
    /// The chosen candidate has a gearhead.
    virtual bool HasGear() const = 0;
    /// Gives the limit switches the letters that mark their lines in the diagram,
    /// before the dialog reads the switches' captions.
    virtual void LabelLimitLines() {}
    /// Draws the candidate's full operating-range diagram, following the result
    /// component's switches, onto the canvas. May throw when it cannot be drawn.
    virtual void DrawRowDiagram(Canvas& canvas) = 0;
};

class TDlgReadingMechDia : public TBasisDialog {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 890;
    static constexpr int kClientHeight = 340;
    static constexpr int kSwitchCount = 9;
    static constexpr int kDiagramWidth = 427;
    static constexpr int kDiagramHeight = 287;

    explicit TDlgReadingMechDia(QWidget* parent = nullptr);

    /// The result detail that draws (not owned; null: nothing to draw).
    static void SetRowDiagramSource(TRowDiagramSource* source);
    static TRowDiagramSource* RowDiagramSource();

    void UpdateView() override;
    void ShowCaptions() override;
    /// Switches from the result component, then the diagram (failures are ignored).
    virtual void ShowDiagram();

    /// The picture the diagram was last drawn into.
    const QImage& Diagram() const { return FDiagram; }
    TKDVComponent* ResultComponent() const { return FResult; }

    QWidget* PnlDiagramm = nullptr;
    QLabel* ImgDiagramm = nullptr;
    QCheckBox* CBxScaleMotor = nullptr;
    QCheckBox* CBxOpPoints = nullptr;
    QCheckBox* CBxMcontmot = nullptr;
    QCheckBox* CBxIcccont = nullptr;
    QCheckBox* CBxIccmax = nullptr;
    QCheckBox* CBxVccmax = nullptr;
    QCheckBox* CBxMcontgear = nullptr;
    QCheckBox* CBxMmaxgear = nullptr;
    QCheckBox* CBxNmaxgear = nullptr;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    /// Draws the diagram into the picture; the picture stays as it was on failure.
    void DrawDiagram();
    void SetViewDrive(bool value);
    void CBxLimitClick(QCheckBox* sender);
    /// The closing state of the switches (see the top of this file).
    void FormClose();

    TKDVComponent* FResult = nullptr;
    TBoolField* FViewDrive = nullptr;
    QCheckBox* FSwitches[kSwitchCount] = {};
    QImage FDiagram;

private:
    void CmdOKReadingClick();
    void SetClientSize(int width, int height);
};

}  // namespace kdv
