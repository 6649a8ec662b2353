#pragma once
// The cheques that pay one invoice: number, date, payment and whether each is posted, read once
// when the window opens.

#include "WindowContext.h"

#include <QDialog>

class QTableWidget;

namespace ap {

class TfrmAPInvoiceCheques : public QDialog {
    Q_OBJECT
public:
    TfrmAPInvoiceCheques(const ui::WindowContext& context, qint64 apInvoiceID,
                         const QString& invoiceNo, QWidget* parent = nullptr);

    QTableWidget* grid() const { return m_grid; }

private:
    QTableWidget* m_grid;
};

} // namespace ap
