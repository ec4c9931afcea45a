/*
 * Holds one process-wide, non-owned pointer to the attribute source, which stays null until set.
 */
#include "model/AttributeSource.h"

namespace kdv {

namespace {
TAttributeSource* gSource = nullptr;
}

TAttributeSource* AttributeSource()
{
    return gSource;
}

void SetAttributeSource(TAttributeSource* source)
{
    gSource = source;
}

} // namespace kdv
