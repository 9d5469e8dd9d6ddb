/*
 * Maps button sets to the answers they offer, and messages' enum values to fixed lower-case names.
 * The order inside each answer list matters, because DefaultAnswer falls back on the first entry.
 * The switches have no default label, so a compiler can warn when a new enumerator is not handled;
 * the return after each one covers values outside the enum.
 */
#include "base/Ui.h"

namespace lathpad {

std::vector<Answer> AnswersOf(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok:
            return {Answer::Ok};
        case Buttons::OkCancel:
            return {Answer::Ok, Answer::Cancel};
        case Buttons::YesNo:
            return {Answer::Yes, Answer::No};
        case Buttons::YesNoCancel:
            return {Answer::Yes, Answer::No, Answer::Cancel};
        case Buttons::RetryCancel:
            return {Answer::Retry, Answer::Cancel};
        case Buttons::AbortRetryIgnore:
            return {Answer::Abort, Answer::Retry, Answer::Ignore};
    }
    return {Answer::Ok};
}

Answer DefaultAnswer(const Message& message) {
    // AnswersOf returns at least one answer, so front() has an element to refer to. A YesNo
    // message without a default button gives Yes; a default that is set is returned as it is,
    // without a check that the button set offers it.
    return message.defaultButton.value_or(AnswersOf(message.buttons).front());
}

const char* AnswerName(Answer answer) {
    switch (answer) {
        case Answer::Ok:
            return "ok";
        case Answer::Cancel:
            return "cancel";
        case Answer::Yes:
            return "yes";
        case Answer::No:
            return "no";
        case Answer::Retry:
            return "retry";
        case Answer::Abort:
            return "abort";
        case Answer::Ignore:
            return "ignore";
    }
    return "ok";
}

const char* IconName(Icon icon) {
    switch (icon) {
        case Icon::None:
            return "none";
        case Icon::Information:
            return "information";
        case Icon::Warning:
            return "warning";
        case Icon::Critical:
            return "critical";
        case Icon::Question:
            return "question";
    }
    return "none";
}

const char* ButtonsName(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok:
            return "ok";
        case Buttons::OkCancel:
            return "ok-cancel";
        case Buttons::YesNo:
            return "yes-no";
        case Buttons::YesNoCancel:
            return "yes-no-cancel";
        case Buttons::RetryCancel:
            return "retry-cancel";
        case Buttons::AbortRetryIgnore:
            return "abort-retry-ignore";
    }
    return "ok";
}

}  // namespace lathpad
