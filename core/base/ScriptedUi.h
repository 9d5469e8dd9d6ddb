#pragma once
// A Ui that answers from a script and records everything shown: used by the tests
// and by the command-line tool (--answer). Unanswered questions take their default
// button, unanswered input boxes their default text, unanswered file choosers cancel.

#include <deque>
#include <string>
#include <vector>

#include "base/Ui.h"

namespace lathpad {

struct ShownMessage {
    Message message;
    Answer answer;
};

class ScriptedUi : public Ui {
  public:
    ScriptedUi() = default;
    explicit ScriptedUi(std::vector<std::string> answers);

    // Queues an answer: "yes", "no", "cancel", "ok", "retry", "abort", "ignore" for a
    // question, any text for an input box, a path ("" cancels) for a file chooser.
    void addAnswer(std::string answer) { answers_.push_back(std::move(answer)); }

    Answer ask(const Message& message) override;
    std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                     const std::string& defaultText) override;
    std::optional<std::string> chooseFile(const FileChoice& choice) override;

    const std::vector<ShownMessage>& shown() const { return shown_; }
    // Texts of all messages and prompts shown, in order.
    std::vector<std::string> texts() const;
    void clear() { shown_.clear(); }

  private:
    std::deque<std::string> answers_;
    std::vector<ShownMessage> shown_;
};

}  // namespace lathpad
