#pragma once
// The mass and inertia calculator: composes a body from up to six shapes of a
// shape list of the document and shows its total inertia and mass.
//
// Who calls it, on which list, and where the total goes:
//   - the main window's calculator button: Calculate("idShapeList", false); the
//     totals stay in "idMassCalc";
//   - the drive dialog's buttons beside lines 3, 4 and 5: the J1, J2 or mass list
//     of the current element's slot; the inertia, inertia or mass total goes into
//     that line;
//   - the load dialogs' button beside the inertia (mass) line: "idShapeListLoadRota"
//     or "idShapeListLoadTrans"; the total goes into the current segment.
// The caller reads TotalInertia() or TotalMass() after an OK (result 1).
//
// Rules: a shape appended while another is current (and not the last) is inserted
// before it; a new shape takes over the distance, density and material of the
// current shape once; entries must not be negative ("msg10"), nor may a shape's
// mass or inertia or a total be negative on OK. While the list holds shapes the two
// totals are computed and read-only; without shapes they can be typed.
#include <string>

#include "ui/DlgBasisAbstract.h"
#include "ui/DlgInputKit.h"

class QComboBox;
class QListWidget;
class QRadioButton;

namespace kdv {

class TAbstractComponent;
class TKDVContainer;
class TShapeComponent;

/// @brief The dialog of the mass calculator "idMassCalc".
class TDlgMassCalculator : public TBasisDialog {
    Q_OBJECT
public:
    static constexpr int kShapeLineCount = 7;
    static constexpr int kSlotCount = 6;
    static constexpr int kKindCount = 10;
    static constexpr int kClientWidth = 1000;
    static constexpr int kClientHeight = 550;

    explicit TDlgMassCalculator(QWidget* parent = nullptr);
    ~TDlgMassCalculator() override;

    /// The calculator the other windows call (the one created last).
    static TDlgMassCalculator* Shared();

    /// Works on the shape list `listId` (emptied first when `clearList`), shows the
    /// calculator modally and returns its modal result (1 for OK). A given
    /// document is attached first, so the calculator works on the caller's document.
    int Calculate(const std::string& listId, bool clearList, TKDVDocu* document = nullptr);
    /// The totals of the list last worked on (0 without a document).
    double TotalInertia() const;
    double TotalMass() const;

    void UpdateView() override;
    void ShowCaptions() override;
    bool AcceptValues() override;

    const std::string& ListId() const { return FListId; }
    bool ClearList() const { return FClearList; }
    /// Sets what the next showing works on (Calculate does this itself).
    void SetList(const std::string& listId, bool clearList);
    int Current() const { return FCurrent; }
    TKDVContainer* Shapes() const { return FShapes; }

    /// A new shape of kind k in list order (cylinder, hollow cylinder, cylinder
    /// across, cuboid, sphere, hemisphere, torus, cone, pyramid, arbitrary body).
    static std::unique_ptr<TShapeComponent> CreateShape(int kind);
    static int KindOf(const TAbstractComponent* shape);
    static QString PictureName(int kind);

    QListWidget* LBxShape = nullptr;
    QPushButton* CmdSelect = nullptr;
    QPushButton* CmdDeSelect = nullptr;
    QPushButton* CmdDeSelectAll = nullptr;
    QWidget* PnlShapeTotal = nullptr;
    TClickPicture* ImgShape[kSlotCount] = {};
    QLabel* ImgDrawInertia[kKindCount] = {};
    TEditLine TotalLines[2];
    TEditLine ShapeLines[kShapeLineCount];
    QRadioButton* RBtnAdd = nullptr;
    QRadioButton* RBtnSub = nullptr;
    QComboBox* CmbMaterial = nullptr;

public slots:
    void CmdSelectClick();
    void CmdDeSelectClick();
    void CmdDeSelectAllClick();
    void ImgShapeClick(int slot);
    void RBtnAddClick();
    void CmbMaterialSelect(int index);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TShapeComponent* Shape(int i) const;
    void ShowShape();
    void ShowTotals();
    void FillMaterials();
    void EdtShapeLineExit(int line);
    void EdtShapeLineKeyPress(int line);
    void CmbShapeUnitSelect(int line, int index);
    void StoreFocusedLine();

    std::string FListId = "idShapeList";
    bool FClearList = true;
    TKDVContainer* FShapes = nullptr;
    int FCurrent = -1;
    std::vector<QLabel*> FShapeLabels;
    std::vector<QLineEdit*> FShapeEdits;
    std::vector<QComboBox*> FShapeCombos;
    std::vector<std::unique_ptr<TShapeComponent>> FTemplates;
    bool FStoring = false;
};

}  // namespace kdv
