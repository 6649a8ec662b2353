#pragma once
// Shows the program's help page of a help context in the program's help window; the shell
// provides it, and a window without one leaves its Help command disabled.

namespace ui {

class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    virtual void showHelp(int helpContext) = 0;
};

} // namespace ui
