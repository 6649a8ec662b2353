#pragma once
// "Print AP Cheques": the bank whose unnumbered cheques print, how many there are, and OK to ask
// for the first form's number and a printer. The numbers are kept only once the user says the
// forms came out right.

#include "WindowContext.h"

#include <QDialog>

class QComboBox;
class QLabel;

namespace ap {

class TfrmAPChequesPrint : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAPChequesPrint(const ui::WindowContext& context, QWidget* parent = nullptr);

    QComboBox* bank() const { return m_bank; }
    QLabel* countLabel() const { return m_count; }
    int chequeCount() const { return m_chequeCount; }

    void accept() override;

private:
    void countCheques();
    std::optional<int> chosenBank() const;

    ui::WindowContext m_context;
    QComboBox* m_bank;
    QLabel* m_count;
    int m_chequeCount = 0;
};

} // namespace ap
