#pragma once
// The launcher window: a small title window that does the launcher's whole work in
// its creation (folders, settings, captions, whether a check is due) and when it is
// shown (the update dialogue, the check date, starting the main program), then
// closes, which ends the launcher. The update dialogs are created with it, in the
// order basis, message, error, question, download, unpack.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "boot/BootSequence.h"
#include "boot/UpdateDataSource.h"

namespace kdv {

class TBasisUpdateDialog;
class TDlgMessageUpdate;
class TDlgErrorUpdate;
class TDlgQuestionUpdate;
class TDlgDownloadUpdate;
class TDlgUnZipUpdate;

class TDlgMainBoot : public QDialog, public TUpdateUi {
    Q_OBJECT
public:
    /// What the launcher works with; the program passes the real ones, tests their own.
    struct Parts {
        TUpdateInstaller* installer = nullptr;
        TProcessStarter* starter = nullptr;
        TBootSequence::DownloadFactory downloads;  ///< empty: libcurl
        TShortDateFormat format;
        TDate today;
        TUpdateTimings timings;
    };

    TDlgMainBoot(const std::vector<std::string>& arguments, Parts parts, QWidget* parent = nullptr);
    ~TDlgMainBoot() override;

    TBootSequence& Sequence() { return *sequence_; }
    TDlgMessageUpdate* DlgMessage() const { return message_; }
    TDlgErrorUpdate* DlgError() const { return error_; }
    TDlgQuestionUpdate* DlgQuestion() const { return question_; }
    TDlgDownloadUpdate* DlgDownload() const { return download_; }
    TDlgUnZipUpdate* DlgUnZip() const { return unzip_; }

    /// Shows a plain message box; replaceable so that a test can read the text.
    std::function<void(const std::string&)> plainMessage;

    bool Ask(const std::string& key) override;
    void Inform(const std::string& key) override;
    void Error(const std::string& key) override;
    void PlainMessage(const std::string& text) override;
    void DownloadStart(const std::string& titleKey, int maximum) override;
    bool DownloadStep() override;
    void DownloadEnd() override;
    void UnzipStart(const std::string& titleKey) override;
    void UnzipStep(int done, int total) override;
    void UnzipEnd() override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TUpdateDataSource texts_;
    TBasisUpdateDialog* basis_ = nullptr;
    TDlgMessageUpdate* message_ = nullptr;
    TDlgErrorUpdate* error_ = nullptr;
    TDlgQuestionUpdate* question_ = nullptr;
    TDlgDownloadUpdate* download_ = nullptr;
    TDlgUnZipUpdate* unzip_ = nullptr;
    std::unique_ptr<TBootSequence> sequence_;
    bool started_ = false;
};

}  // namespace kdv
