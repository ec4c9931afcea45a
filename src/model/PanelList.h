#pragma once
// What an evaluation step needs to know of the document's panel list: whether the
// panel of a component is in the list at all, and whether it takes part (its
// FActive flag). The document's list of dialog controls implements it.
#include <string>

namespace kdv {

class TPanelList {
public:
    virtual ~TPanelList() = default;
    /// True when `panel` ("PnlMotor", "PnlLoad", ...) is in the list.
    virtual bool Contains(const std::string& panel) const = 0;
    /// True when `panel` is in the list and active.
    virtual bool IsActive(const std::string& panel) const = 0;
};

} // namespace kdv
