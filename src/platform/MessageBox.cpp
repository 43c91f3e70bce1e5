#include "platform/MessageBox.h"

#include "platform/Cp1252.h"

#include <iostream>

namespace sq {

namespace {
MessageHandler& Handler() {
    static MessageHandler handler;
    return handler;
}
} // namespace

MessageAnswer ShowMessage(const MessageRequest& request) {
    if (Handler()) {
        return Handler()(request);
    }
    std::cerr << Cp1252ToUtf8(request.title) << ": " << Cp1252ToUtf8(request.text) << "\n";
    return request.defaultAnswer;
}

MessageHandler SetMessageHandler(MessageHandler handler) {
    MessageHandler old = std::move(Handler());
    Handler() = std::move(handler);
    return old;
}

} // namespace sq
