// Message boxes as the core asks for them. The core only describes the box; the windows layer
// installs the handler that shows it, and tests install one that answers from a script and
// records what was shown. Without a handler the text goes to standard error and the default
// button is taken.
#pragma once

#include <functional>
#include <string>

namespace sq {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, YesNo, OkCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct MessageRequest {
    std::string text;  // Windows-1252, lines separated by CR LF
    std::string title; // Windows-1252
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    // Yes/No questions default to No.
    MessageAnswer defaultAnswer = MessageAnswer::Ok;
};

using MessageHandler = std::function<MessageAnswer(const MessageRequest&)>;

MessageAnswer ShowMessage(const MessageRequest& request);

// Installs `handler` (an empty one restores the standard-error fallback); returns the old one.
MessageHandler SetMessageHandler(MessageHandler handler);

} // namespace sq
