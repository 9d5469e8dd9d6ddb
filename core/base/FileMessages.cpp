#include "base/FileMessages.h"

namespace lathpad {

std::string WithReason(const std::string& text, const std::string& reason) {
    return reason.empty() ? text : text + "\n\n" + reason;
}

bool AskToRetryOpen(Ui& ui, const WriteFileResult& failure) {
    const char* question = nullptr;
    if (failure.status == WriteFileResult::Status::AccessDenied)
        question = "Disk is write protected! Try Again?";
    else if (failure.status == WriteFileResult::Status::NotReady)
        question = "Disk not ready! Try again?";
    if (!question) {
        ui.inform(WithReason("Unexpected Open file error", failure.reason), FileOpenErrorTitle,
                  Icon::Critical);
        return false;
    }
    Message ask{WithReason(question, failure.reason), FileOpenErrorTitle, Icon::Critical,
                Buttons::YesNo, Answer::No};
    return ui.ask(ask) == Answer::Yes;
}

}  // namespace lathpad
