/*
 * Records what the core would show instead of showing it: each message is kept and answered from a
 * queue, waits track their deepest nesting, and progress steps can trigger a cancel.
 */
#include "support/RecordingServices.h"

#include <algorithm>

namespace kdv::test {

int RecordingServices::ShowMessage(MessageKind kind, const std::string& key, const std::string& detail)
{
    messages.push_back({kind, key, detail});
    // An empty queue answers OK, so tests queue answers only for the questions they steer.
    if (answers.empty())
        return ResultOK;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

void RecordingServices::BeginWait()
{
    ++waitDepth;
    maxWaitDepth = std::max(maxWaitDepth, waitDepth);
}

void RecordingServices::ProgressStart(const std::string& title, int steps)
{
    progressTitles.push_back(title);
    progressMaximum = steps;
    progressSteps = 0;
}

void RecordingServices::ProgressStep()
{
    ++progressSteps;
    // With cancelAfterSteps 3 the third step sets cancelled; a negative value never cancels.
    if (cancelAfterSteps >= 0 && progressSteps >= cancelAfterSteps)
        cancelled = true;
}

ScopedRecordingServices::ScopedRecordingServices()
{
    auto services = std::make_unique<RecordingServices>();
    services_ = services.get();
    previous_ = InstallServices(std::move(services));
}

ScopedRecordingServices::~ScopedRecordingServices()
{
    InstallServices(std::move(previous_));
}

}  // namespace kdv::test
