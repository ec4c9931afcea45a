#pragma once
// The system information text the main window and the data sheet show on request:
// version and language, the program's folders, memory, screen size and resolution.
#include <string>

class QWidget;

namespace kdv {

std::string SystemInformationText(const QWidget& window);

}  // namespace kdv
