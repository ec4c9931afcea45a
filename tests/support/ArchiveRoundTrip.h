#pragma once
// Writes a component (or container) to a project-file buffer and reads it back
// through the class registry, as the document does; the reader must consume every
// byte that was written.
#include <gtest/gtest.h>

#include <memory>

#include "model/Archive.h"
#include "model/TypComposite.h"

namespace kdv::test {

inline std::unique_ptr<TAbstractComponent> WriteAndReadBack(TAbstractComponent& component)
{
    TArchive out;
    component.WriteTo(out);
    TArchive in(out.Bytes());
    auto read = ReadComponent(in);
    EXPECT_TRUE(in.AtEnd());
    return read;
}

}  // namespace kdv::test
