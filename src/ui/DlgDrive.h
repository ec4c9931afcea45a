#pragma once
// The drive dialog: the transmission chain between the load and the gearhead.
//
// The chain (the document's drive list) holds at most three elements; only the
// first may be linear. The dialog shows the chain as a row of pictures with one
// current element, whose six own fields are the six lines (lines 3 to 5 only in
// the detailed view), and the element's technical drawing. Rules of the select
// command ">":
//   - behind an element only rotary kinds may follow;
//   - with an empty chain, once the load has been entered the chain may not switch
//     the load between rotary and linear: the kind must rotate exactly when the
//     first element the dialog was opened with rotated (no first element: rotary).
// Cancel puts the chain back as it was when the dialog was shown, from copies
// taken then. The inertia and mass buttons beside lines 3 to 5 open the mass
// calculator on the shape list of that line and slot and take its total over.
#include <memory>
#include <vector>

#include "ui/DlgBasisAbstract.h"
#include "ui/DlgInputKit.h"

class QListWidget;

namespace kdv {

class TAbstractComponent;
class TBasisDrive;
class TKDVContainer;

/// @brief Edits the drive chain "idDriveList" of the drive "idDrive".
class TDlgDriveInput : public TBasisDialog {
    Q_OBJECT
public:
    static constexpr int kLineCount = 6;
    static constexpr int kSlotCount = 3;
    static constexpr int kKindCount = 7;
    static constexpr int kClientWidth = 820;
    static constexpr int kNormalClient = 380;
    static constexpr int kDetailClient = 480;

    explicit TDlgDriveInput(QWidget* parent = nullptr);
    ~TDlgDriveInput() override;

    void UpdateView() override;
    void ShowCaptions() override;
    bool AcceptValues() override;

    /// Number of elements of the chain.
    int ChainCount() const;
    /// Index of the current element (-1 when the chain is empty).
    int Current() const { return FCurrent; }
    /// A new element of kind k in list order (gear stage, belt, eccentric,
    /// conveyor, lead screw, hoist, rack and pinion); null outside.
    static std::unique_ptr<TBasisDrive> CreateElement(int kind);
    /// The list position of an element's kind (-1 for none).
    static int KindOf(const TAbstractComponent* element);
    /// Base names of the artwork of the seven kinds.
    static QString PictureName(int kind);

    QListWidget* LBxDrive = nullptr;
    QPushButton* CmdSelect = nullptr;
    QPushButton* CmdDeSelect = nullptr;
    QPushButton* CmdDeSelectAll = nullptr;
    QWidget* PnlDriveCombi = nullptr;
    QLabel* ImgDrive0 = nullptr;
    QWidget* PnlDrive[kSlotCount] = {};
    TClickPicture* ImgDrive[kSlotCount] = {};
    QWidget* PnlTechDraw = nullptr;
    QLabel* ImgDrawCont[kKindCount] = {};
    QLabel* ImgDrawDyna[kKindCount] = {};
    TEditLine Lines[kLineCount];
    QPushButton* CmdCalcJ1 = nullptr;
    QPushButton* CmdCalcJ2 = nullptr;
    QPushButton* CmdCalcM = nullptr;

public slots:
    void CmdSelectClick();
    void CmdDeSelectClick();
    void CmdDeSelectAllClick();
    void LBxDriveClick();
    void ImgClick(int slot);
    void CmdCalcClick(int line);
    void CmdDetailClick();
    void CmdNormalClick();
    void CmdCancelClick();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowElement();
    void UpdateSelectButton();
    bool SelectedKindRotates() const;
    TBasisDrive* Element(int i) const;
    void EdtLineExit(int line);
    void EdtLineKeyPress(int line);
    void CmbLineSelect(int line, int index);
    void StoreFocusedLine();

    TKDVContainer* FChain = nullptr;
    std::vector<std::unique_ptr<TBasisDrive>> FChainBackup;
    int FCurrent = 0;
    int FCountAtShow = 0;
    QPushButton* FCalcButtons[3] = {};
    std::vector<std::unique_ptr<TBasisDrive>> FTemplates;  ///< one element per kind, for the list captions
    bool FStoring = false;  ///< messages move the focus: no second store meanwhile
};

}  // namespace kdv
