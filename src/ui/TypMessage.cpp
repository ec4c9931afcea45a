/*
 * Registers the message texts in order, msg0 to msg20, then the two button texts and the error
 * title.
 */
#include "ui/TypMessage.h"

#include <string>

namespace kdv {

TMessageComponent::TMessageComponent()
    : TKDVComponent("idMessage")
{
    for (int i = 0; i < kMessageCount; ++i)
        AddField<TTextField>("msg" + std::to_string(i));
    for (const char* id : {"cmdYes", "cmdNo", "idError"})
        AddField<TTextField>(id);
}

}  // namespace kdv
