#pragma once
// Windows-1252 <-> UTF-8 for the text items of project files. Texts are UTF-8 in
// memory; on disk every character is one byte of the Western 8-bit code page.
//
// Bytes 0x00-0x7F and 0xA0-0xFF are the same code points; 0x80-0x9F carry the
// code page's punctuation (euro sign, quotes, dashes, ...). The five bytes that the
// code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control
// of the same number, as Windows does, so every byte survives a round trip.
#include <string>
#include <string_view>

namespace kdv {

/// Each byte to its character in UTF-8.
std::string Cp1252ToUtf8(std::string_view bytes);
/// Each character to its byte; a character the code page lacks, and each byte of a
/// broken UTF-8 sequence, becomes "?".
std::string Utf8ToCp1252(std::string_view text);

} // namespace kdv
