#pragma once
// Every message box, question, input box and file chooser goes through this
// interface, so core code never shows anything itself. The GUI implements it with
// message boxes and dialogs; tests and the command-line tool answer from a script.

#include <optional>
#include <string>
#include <vector>

namespace lathpad {

enum class Icon { None, Information, Warning, Critical, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct Message {
    std::string text;
    std::string title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    // The button chosen by Enter; Buttons' first answer when not set.
    std::optional<Answer> defaultButton;
};

struct FileChoice {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    std::string title;
    std::string initialPath;
    std::string defaultExtension;
    // Filter entries as description and pattern pairs, shown from `firstFilter`.
    std::vector<std::pair<std::string, std::string>> filters;
    int firstFilter = 0;
};

// The program's title shown on message boxes that have no title of their own.
inline constexpr const char* ProgramTitle = "LATHPAD";

class Ui {
  public:
    virtual ~Ui() = default;
    // Shows a message and returns the button pressed.
    virtual Answer ask(const Message& message) = 0;
    // One-line input box; nullopt when cancelled.
    virtual std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                             const std::string& defaultText) = 0;
    // File chooser; nullopt when cancelled.
    virtual std::optional<std::string> chooseFile(const FileChoice& choice) = 0;

    void inform(const std::string& text, const std::string& title, Icon icon = Icon::None) {
        ask(Message{text, title, icon, Buttons::Ok, std::nullopt});
    }
};

// The answers a button set offers, first one being the default unless told otherwise.
std::vector<Answer> AnswersOf(Buttons buttons);
Answer DefaultAnswer(const Message& message);
const char* AnswerName(Answer answer);
const char* IconName(Icon icon);
const char* ButtonsName(Buttons buttons);

}  // namespace lathpad
