#include "engine/AllClasses.h"

#include "input/InputClasses.h"

namespace kdv {

void RegisterAllComponentClasses()
{
    RegisterInputClasses();
}

}  // namespace kdv
