// A page of the print wizard as the frame sees it: its texts for the header band, whether the
// user may go back from it, and the three moments the frame calls it.
#pragma once

#include <QString>

namespace sq::wizard {

class IStep {
public:
    virtual ~IStep() = default;
    virtual QString AHeader() const = 0;
    virtual QString ADescription() const = 0;
    virtual bool ForwardOnly() const = 0;
    // Every time the page is shown.
    virtual void Enter() {}
    // Once, the first time the page is shown.
    virtual void Initialize() {}
    // When the user moves on; false keeps the page.
    virtual bool Validate() { return true; }
};

} // namespace sq::wizard
