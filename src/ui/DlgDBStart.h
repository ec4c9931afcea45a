#pragma once
// The window shown while the catalog tables are opened, before the language table
// is readable: its texts are therefore fixed.
#include "ui/StartProgressWindow.h"

namespace kdv {

class TDlgDBStartProgress : public TStartProgressWindow {
    Q_OBJECT
public:
    static constexpr int kSteps = 11;
    /// `steps` is the number of steps the opening announces (normally kSteps).
    explicit TDlgDBStartProgress(int steps = kSteps);
};

}  // namespace kdv
