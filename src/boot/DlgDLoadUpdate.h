#pragma once
// The download window: a title by key, a progress bar and Cancel. Cancel (or
// Escape) only sets a flag that the download reads on its next progress event.
#include <string>

#include "boot/DlgBasisUpdate.h"

class QProgressBar;

namespace kdv {

class TDlgDownloadUpdate : public TBasisUpdateDialog {
    Q_OBJECT
public:
    explicit TDlgDownloadUpdate(const TUpdateDataSource& texts, QWidget* parent = nullptr);

    /// Shows the window with the title of the key and the bar's maximum; clears the flag.
    void Start(const std::string& titleKey, int maximum);
    /// One progress event: lets window events through and advances the bar by one.
    /// Returns whether the user has cancelled.
    bool Step();
    bool Cancelled() const { return cancelled_; }

    QProgressBar* PgbDownload = nullptr;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::string titleKey_;
    bool cancelled_ = false;
};

}  // namespace kdv
