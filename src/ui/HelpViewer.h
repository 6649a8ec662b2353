#pragma once
// Shows the program's help page of a help context; the shell provides it.

namespace ui {

class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    virtual void showHelp(int helpContext) = 0;
};

} // namespace ui
