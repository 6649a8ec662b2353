#pragma once
// The grid of distribution lines, as the voucher and AP invoice windows edit them: the shared
// document grid over JVLinesModel, whose account cells are picked from the account list.

#include "DocumentLinesEditor.h"
#include "Problem.h"
#include "WindowContext.h"

#include <functional>
#include <optional>

namespace gl {

class JVLinesModel;

class JVLinesEditor : public ui::DocumentLinesEditor {
    Q_OBJECT
public:
    // window: the document window; refusals are shown over it and Page Down there comes to the
    // grid.
    JVLinesEditor(const ui::WindowContext& context, QWidget* window);

    JVLinesModel* jvLines() const { return m_jvLines; }

    // The account list the account cells open; tests give their own.
    using AccountPicker = std::function<std::optional<int>(std::optional<int> current)>;
    void setAccountPicker(AccountPicker picker) { m_pickAccount = std::move(picker); }
    // The picker on the line's account: its choice goes through the line's account checks.
    bool pickAccountForLine(int row);
    // A save refused the n-th line it kept: the grid goes to that line's account.
    void showRefusedLine(int keptLine);
    // The problem of a save's result (its `problem` and `line`), the grid on the line it names.
    template <typename Result> std::optional<core::Problem> problemOf(const Result& result)
    {
        if (result.problem)
            showRefusedLine(result.line);
        return result.problem;
    }

private:
    JVLinesModel* m_jvLines;
    AccountPicker m_pickAccount;
};

} // namespace gl
