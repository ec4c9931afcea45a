#pragma once
// The texts of the three message windows: one text field per message key
// ("msg0" to "msg20"), then the Yes and No button texts and the error title. The
// captions, not the values, are what the windows show.
#include "model/TypComponent.h"

namespace kdv {

class TMessageComponent : public TKDVComponent {
public:
    static constexpr int kMessageCount = 21;
    TMessageComponent();
    const char* ClassName() const override { return "TMessageComponent"; }
};

}  // namespace kdv
