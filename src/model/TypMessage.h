#pragma once
// The texts of the message windows: one text field per message key ("msg0" to
// "msg20"), then the Yes and No button texts and the error title. The windows show
// the fields' captions (the language table's texts), not their values. The
// component is never stored in project files.
#include "model/TypComponent.h"

namespace kdv {

/// @brief The message texts by key ("idMessage").
class TMessageComponent : public TKDVComponent {
public:
    static constexpr int kMessageCount = 23;
    TMessageComponent();
    const char* ClassName() const override { return "TMessageComponent"; }

    /// The caption of the message `key` with every "$" replaced by `detail`
    /// (empty when there is no such key).
    std::string MessageText(const std::string& key, const std::string& detail) const;
};

} // namespace kdv
