/*
 * Assembles a CRLF-separated report from the global folder settings, the platform's memory figures
 * and the window's screen.
 */
#include "ui/SystemInfo.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "app/AppInit.h"
#include "platform/Environment.h"
#include "platform/NumberText.h"

namespace kdv {

std::string SystemInformationText(const QWidget& window)
{
    const std::string crlf = "\r\n";
    auto kilobytes = [](std::uint64_t bytes) {
        // Floors to whole kilobytes and always writes a '.' separator: 1536 bytes gives 1.5, then
        // 1, then "1 KBytes".
        return FormatFixed(std::floor(static_cast<double>(bytes) / 1024.0), 0, '.') + " KBytes";
    };
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    // Falls back to the primary screen. With no screen at all, QSize() reports -1x-1.
    const QSize size = screen ? screen->size() : QSize();
    std::string text = "V1.2 - 11/2007 (" + CurrentLanguage + ")" + crlf + crlf;
    text += "Directories:" + crlf;
    text += "Program = " + ProgramDir + crlf;
    text += "DB = " + DatabaseDir + crlf;
    text += "Help = " + HelpDir + crlf;
    text += "User = " + UserDir + crlf;
    text += "Data = " + DataDir + crlf + crlf;
    text += "System:" + crlf;
    text += "Memory phys. = " + kilobytes(PhysicalMemoryBytes()) + crlf;
    text += "Memory free = " + kilobytes(AvailableMemoryBytes()) + crlf;
    text += "Screen = " + std::to_string(size.width()) + "x" + std::to_string(size.height()) + crlf;
    // The last line carries no CRLF.
    text += "Resolution = " + std::to_string(window.logicalDpiX()) + " ppi";
    return text;
}

}  // namespace kdv
