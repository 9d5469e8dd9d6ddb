#include "base/ScriptedUi.h"

#include <algorithm>

#include "base/Text.h"

namespace lathpad {

ScriptedUi::ScriptedUi(std::vector<std::string> answers)
    : answers_(answers.begin(), answers.end()) {}

Answer ScriptedUi::ask(const Message& message) {
    Answer answer = DefaultAnswer(message);
    if (!answers_.empty()) {
        std::string wanted = ToUpper(answers_.front());
        answers_.pop_front();
        for (Answer offered : AnswersOf(message.buttons)) {
            if (ToUpper(AnswerName(offered)) == wanted) answer = offered;
        }
    }
    shown_.push_back({message, answer});
    return answer;
}

std::optional<std::string> ScriptedUi::input(const std::string& prompt, const std::string& title,
                                             const std::string& defaultText) {
    std::string text = defaultText;
    if (!answers_.empty()) {
        text = answers_.front();
        answers_.pop_front();
    }
    shown_.push_back(
        {Message{prompt, title, Icon::None, Buttons::OkCancel, Answer::Ok}, Answer::Ok});
    return text;
}

std::optional<std::string> ScriptedUi::chooseFile(const FileChoice& choice) {
    std::optional<std::string> path;
    if (!answers_.empty()) {
        if (!answers_.front().empty()) path = answers_.front();
        answers_.pop_front();
    }
    shown_.push_back({Message{choice.title, choice.title, Icon::None, Buttons::OkCancel,
                              path ? Answer::Ok : Answer::Cancel},
                      path ? Answer::Ok : Answer::Cancel});
    return path;
}

std::vector<std::string> ScriptedUi::texts() const {
    std::vector<std::string> out;
    std::transform(shown_.begin(), shown_.end(), std::back_inserter(out),
                   [](const ShownMessage& m) { return m.message.text; });
    return out;
}

}  // namespace lathpad
