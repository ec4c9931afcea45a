// libFuzzer target: the project-file reader. Any byte string must either give a
// valid document or a document that is not valid - never a crash, a hang, a leak
// or an unbounded allocation. A valid document must also survive being written and
// read again, and exported as JSON.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "app/AppInit.h"
#include "engine/AllClasses.h"
#include "engine/ProjectJson.h"
#include "model/Archive.h"
#include "model/KDVDocu.h"
#include "support/PermissiveAttributeSource.h"

namespace {

kdv::test::PermissiveAttributeSource attributes;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kdv::BuildLanguageList();
    kdv::SetAttributeSource(&attributes);
    kdv::RegisterAllComponentClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kdv::TArchive archive(std::vector<std::uint8_t>(data, data + size));
    kdv::TKDVDocu document(archive);
    if (!document.IsValid())
        return 0;
    (void)document.IsModified();
    (void)document.IsRotary();
    (void)document.FindComponent("idMain");
    (void)kdv::ExportProjectJson(document);

    kdv::TArchive written;
    document.SaveTo(written);
    kdv::TArchive again(written.Bytes());
    kdv::TKDVDocu reread(again);
    if (!reread.IsValid() || reread.IsModified())
        std::abort();
    return 0;
}
