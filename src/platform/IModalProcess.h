// Long work handed to the progress window: it runs on the user-interface thread while a
// small modal window asks the user to wait.
#pragma once

#include <string>

namespace sq {

class IModalProcess {
public:
    virtual ~IModalProcess() = default;
    virtual bool AbortAllowed() const { return false; }
    virtual std::string WindowCaption() const { return {}; } // empty: "Attendere prego."
    virtual std::string WindowText() const { return {}; }    // empty: "Elaborazione in corso..."
    virtual void Execute() = 0;
    virtual void Abort() {}
};

} // namespace sq
