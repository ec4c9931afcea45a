#include "boot/ZipBuilder.h"

#include <unistd.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "support/TempDir.h"

namespace kdv::test {

std::string BuildZip(const std::vector<ZipItem>& items)
{
    TempDir dir;
    const std::string path = dir.File("built.zip");
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        throw std::runtime_error("zipOpen64");
    for (const ZipItem& item : items) {
        zip_fileinfo info{};
        uLong madeBy = 20;
        if (item.unixMode) {
            madeBy = (3u << 8) | 20;  // made on Unix: the upper attribute half is st_mode
            info.external_fa = static_cast<uLong>(*item.unixMode) << 16;
        }
        if (zipOpenNewFileInZip4_64(zip, item.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                    Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                    nullptr, 0, madeBy, 0, 0)
            != ZIP_OK)
            throw std::runtime_error("zipOpenNewFileInZip");
        if (!item.content.empty())
            zipWriteInFileInZip(zip, item.content.data(), static_cast<unsigned>(item.content.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
    return ReadFileBytes(path);
}

}  // namespace kdv::test
