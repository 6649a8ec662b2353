/*
 * Builds the distribution line grid of a voucher-like window over a JVLinesModel the window owns.
 * The account cells get a picker that opens the account search on the line's current account; its
 * choice is set as the cell's value. The picker is kept in m_pickAccount and read at each pick, so
 * setAccountPicker can replace it later. Page Down in the window is taken into the grid.
 */
#include "JVLinesEditor.h"

#include "JVLinesModel.h"
#include "TfrmGLAccountSearch.h"

namespace gl {

namespace {

// The model belongs to the window; the grid is made before it can hold it.
JVLinesModel* makeLines(const ui::WindowContext& context, QWidget* window)
{
    // The window is both the parent the refusals show over and the owner that deletes the model.
    return new JVLinesModel(context, window, window);
}

} // namespace

JVLinesEditor::JVLinesEditor(const ui::WindowContext& context, QWidget* window)
    : ui::DocumentLinesEditor(context.lookups, makeLines(context, window), context.screenScale)
    , m_jvLines(static_cast<JVLinesModel*>(lines()))
{
    m_pickAccount = [context, window](std::optional<int> current) {
        return TfrmGLAccountSearch::pickAccount(context, window, current);
    };
    setPicker(JVLinesModel::GLAccount, JVLinesModel::AccountName,
              [this](int row) -> std::optional<QVariant> {
                  // An empty picker makes the cell pick nothing.
                  if (!m_pickAccount)
                      return std::nullopt;
                  const std::optional<int> chosen = m_pickAccount(m_jvLines->accountIdAt(row));
                  // A chosen account id becomes the cell's value; a cancelled search gives
                  // nullopt.
                  return chosen ? std::optional<QVariant>(*chosen) : std::nullopt;
              });
    takePageDownIn(window);
}

bool JVLinesEditor::pickAccountForLine(int row)
{
    // Goes through the base's pick on the account column, so a picked account meets the same
    // checks as a typed one.
    return pick(row, JVLinesModel::GLAccount);
}

void JVLinesEditor::showRefusedLine(int keptLine)
{
    // The kept line's grid row, or -1 when there is none, and then the current cell stays as it
    // is.
    const int row = m_jvLines->rowOfKeptLine(keptLine);
    if (row >= 0)
        setCurrentIndex(m_jvLines->index(row, JVLinesModel::GLAccount));
}

} // namespace gl
