#pragma once
// The payments allocated to one invoice: cheque number, date, payment, discount, write-off and
// whether each is posted, read once when the window opens.

#include "WindowContext.h"

#include <QDialog>

class QTableWidget;

namespace ar {

class TfrmARInvoicePayments : public QDialog {
    Q_OBJECT
public:
    TfrmARInvoicePayments(const ui::WindowContext& context, qint64 arInvoiceID,
                          const QString& invoiceNo, QWidget* parent = nullptr);

    QTableWidget* grid() const { return m_grid; }

private:
    QTableWidget* m_grid;
};

} // namespace ar
