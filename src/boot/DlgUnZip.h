#pragma once
// The unpack window: a title by key and a progress meter driven per archive entry; no buttons.
#include <string>

#include "boot/DlgBasisUpdate.h"

class QProgressBar;

namespace kdv {

class TDlgUnZipUpdate : public TBasisUpdateDialog {
    Q_OBJECT
public:
    explicit TDlgUnZipUpdate(const TUpdateDataSource& texts, QWidget* parent = nullptr);

    void Start(const std::string& titleKey);
    /// Shows `done` of `total` entries and lets window events through.
    void Step(int done, int total);

    QProgressBar* PgbUnZip = nullptr;

public slots:
    void reject() override {}  // unpacking cannot be stopped half-way

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::string titleKey_;
};

}  // namespace kdv
