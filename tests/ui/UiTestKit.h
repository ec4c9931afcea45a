#pragma once
// Helpers of the window tests: a temporary home folder with its own "KDV.INI",
// the bundled catalog opened once for the dialog tests, and a way to answer a
// modal window from inside its own event loop.
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "support/TempDir.h"

class QDialog;
class QWidget;

namespace kdv {
class TKDVComponent;
class TKDVDocu;
class TMainView;
}  // namespace kdv

namespace kdv::test {

/// The source tree's bundled catalog folder, ending in "/".
std::string BundledCatalogDir();

/// A temporary home folder: HOME points at it and the Windows-style variables that
/// would win over HOME are unset; everything is put back at the end.
class ScopedHome {
public:
    ScopedHome();
    ~ScopedHome();
    ScopedHome(const ScopedHome&) = delete;
    ScopedHome& operator=(const ScopedHome&) = delete;

    /// Writes "KDV.INI" where the program looks for it (<home>/vanto/kdv/).
    void WriteSettings(const std::string& content) const;
    /// The text of "KDV.INI" (empty when missing).
    std::string ReadSettings() const;
    const TempDir& Home() const { return home_; }

private:
    TempDir home_;
    std::map<std::string, std::optional<std::string>> saved_;
};

/// Opens the bundled catalog (once) and builds the unit and language lists, with
/// English as the current language. The dialog tests call it in SetUp.
void EnsureBundledCatalog();
/// Frees what EnsureBundledCatalog opened (end of the test program).
void ReleaseBundledCatalog();

/// Runs `action` on the next pass of the event loop, so a test can read and answer
/// a modal window that is about to run its own loop.
void WhenModalShown(std::function<void(QWidget* modal)> action);

/// Clicks `target`; the modal dialog that opens is answered by `answer`. Returns the
/// dialog's object name (its class name) after the answer (empty when none opened).
std::string ClickAndAnswer(QWidget* target, std::function<void(QDialog&)> answer);
/// What a click on a panel of the main window's drive-train row hits ("PnlDrive":
/// whichever of its two pictures is shown).
QWidget* PanelTarget(const TMainView& main, const std::string& panel);
/// Answers the next file dialog with `path`; `shownFolder`, when given, receives the
/// folder the dialog opened in.
void AnswerFileDialog(const std::string& path, QString* shownFolder = nullptr);

/// The document's component `id`.
TKDVComponent& ComponentOf(const TKDVDocu& docu, const char* id);
/// Sets a number through the field's setter; the test fails when it is refused.
void SetNumberOf(const TKDVDocu& docu, const char* component, const char* field, double value);
/// A supply that many catalog drives can work with: 24 V, 3 A, 6 A for 1 s.
void GiveSupply(const TKDVDocu& docu);

}  // namespace kdv::test
