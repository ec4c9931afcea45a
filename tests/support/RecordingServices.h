#pragma once
// A recording stand-in for the window services: tests install it, run the core and
// assert on what would have been shown. Answers to messages can be queued.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/AppServices.h"

namespace kdv::test {

struct ShownMessage {
    MessageKind kind;
    std::string key;
    std::string detail;
};

class RecordingServices final : public AppServices {
public:
    std::vector<ShownMessage> messages;
    std::vector<std::string> plainMessages;
    std::vector<std::string> progressTitles;
    int waitDepth = 0;
    int maxWaitDepth = 0;
    int progressSteps = 0;
    int progressMaximum = 0;
    int processEventsCalls = 0;
    bool cancelled = false;
    int cancelAfterSteps = -1;  // >= 0: cancel once this many steps were made
    std::deque<int> answers;    // answers for the next messages; OK when empty

    int ShowMessage(MessageKind kind, const std::string& key, const std::string& detail) override;
    void ShowPlainMessage(const std::string& text) override { plainMessages.push_back(text); }
    void BeginWait() override;
    void EndWait() override { --waitDepth; }
    void ProgressStart(const std::string& title, int steps) override;
    void ProgressStep() override;
    void ProgressEnd() override {}
    void ProcessEvents() override { ++processEventsCalls; }
    bool IsCancelled() const override { return cancelled; }
};

/// Installs a RecordingServices for the lifetime of the guard and gives access to it.
class ScopedRecordingServices {
public:
    ScopedRecordingServices();
    ~ScopedRecordingServices();
    RecordingServices* operator->() { return services_; }
    RecordingServices& operator*() { return *services_; }

private:
    RecordingServices* services_;
    std::unique_ptr<AppServices> previous_;
};

}  // namespace kdv::test
