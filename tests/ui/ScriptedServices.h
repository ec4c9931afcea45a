#pragma once
// The program's own Qt services with the keyed messages recorded and answered
// from a script instead of opening the modal message windows; everything else
// (progress window, wait cursor, event pumping) stays the program's own.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/AppServices.h"
#include "ui/QtAppServices.h"

namespace kdv::test {

/// A keyed message as it was asked for.
struct Shown {
    MessageKind kind;
    std::string key, detail;
};

/// Records keyed messages and answers them from `answers` (`fallback` when it runs out).
class ScriptedServices final : public AppServices {
public:
    ScriptedServices() : inner(std::make_unique<TQtAppServices>()) {}
    int ShowMessage(MessageKind kind, const std::string& key, const std::string& detail) override
    {
        shown.push_back({kind, key, detail});
        if (answers.empty())
            return fallback;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void ShowPlainMessage(const std::string& text) override { plain.push_back(text); }
    void BeginWait() override { inner->BeginWait(); }
    void EndWait() override { inner->EndWait(); }
    void ProgressStart(const std::string& title, int steps) override { inner->ProgressStart(title, steps); }
    void ProgressStep() override { inner->ProgressStep(); }
    void ProgressEnd() override { inner->ProgressEnd(); }
    void ProcessEvents() override { inner->ProcessEvents(); }
    bool IsCancelled() const override { return inner->IsCancelled(); }

    std::unique_ptr<TQtAppServices> inner;
    std::vector<Shown> shown;
    std::vector<std::string> plain;
    std::deque<int> answers;
    int fallback = ResultOK;

    std::vector<std::string> Keys() const
    {
        std::vector<std::string> keys;
        for (const Shown& s : shown)
            keys.push_back(s.key);
        return keys;
    }
};

}  // namespace kdv::test
