#pragma once
// The start-up window. Creating it builds the global lists every window needs
// (units, languages with their captions, material densities); it then counts the
// creation of the program's windows.
#include "ui/StartProgressWindow.h"

namespace kdv {

class TDlgStartProgress : public TStartProgressWindow {
    Q_OBJECT
public:
    /// One step per window the program creates.
    static constexpr int kSteps = 27;
    /// Needs the open catalog (the lists and captions come from its tables).
    TDlgStartProgress();
};

}  // namespace kdv
