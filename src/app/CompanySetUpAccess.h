#pragma once
// Who may replace the sample company with their own: deleting the sample data empties the books
// and the getting-started wizard writes the company, so both need the right of the company window
// besides the exclusive hold the deletion takes.

namespace app {

class ShellAccess;

class CompanySetUpAccess {
public:
    explicit CompanySetUpAccess(ShellAccess& access);

    // Whether the welcome window offers the deletion; nothing is shown.
    bool offered();
    // Run first by the deletion and the wizard, however they are reached: false after the
    // refusal has been shown.
    bool CheckAccess();

private:
    ShellAccess& m_access;
};

} // namespace app
