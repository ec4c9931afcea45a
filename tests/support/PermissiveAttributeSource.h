#pragma once
// An attribute source that knows every key: each field finds its attribute, with
// the key as caption in every language, no units (values are shown in SI), the
// general display format and no default (numbers start at 0, flags false).
// Model tests that compute with components use it so that they state every value
// they rely on; tests of captions, units and defaults use the real tables.
#include <map>
#include <string>
#include <vector>

#include "app/AppInit.h"
#include "model/AttributeSource.h"

namespace kdv::test {

class PermissiveAttributeSource : public TAttributeSource {
public:
    /// Defaults for chosen keys (text as in the attribute table, "." separator).
    std::map<std::string, std::string> defaults;

    bool LocateAttribute(const std::string& key) override
    {
        current_ = key;
        return true;
    }
    bool ReadAttribute(std::vector<std::string>& captions, int& tag, int& digits, std::string& initialUnit,
                       std::string& siUnit) override
    {
        for (size_t i = 0; i < LanguageList.size(); ++i)
            captions.push_back(current_);
        tag = 0;
        digits = -1;
        initialUnit.clear();
        siUnit.clear();
        return true;
    }
    bool NextAttribute(std::string&) override { return false; }
    bool ReadAttributeDefault(std::string& text) override
    {
        const auto it = defaults.find(current_);
        text = it == defaults.end() ? std::string() : it->second;
        return true;
    }
    bool FirstUnit(std::string&) override { return false; }
    bool NextUnit(std::string&) override { return false; }
    bool ReadUnit(std::string&, std::string&, std::string&, std::string&, double&) override { return false; }

private:
    std::string current_;
};

/// Installs a PermissiveAttributeSource (with the five languages, English current)
/// for the lifetime of the guard.
class ScopedPermissiveAttributes {
public:
    ScopedPermissiveAttributes()
    {
        previous_ = AttributeSource();
        BuildLanguageList();
        SetCurrentLanguage("ENG");
        SetAttributeSource(&source);
    }
    ~ScopedPermissiveAttributes() { SetAttributeSource(previous_); }
    PermissiveAttributeSource source;

private:
    TAttributeSource* previous_;
};

}  // namespace kdv::test
