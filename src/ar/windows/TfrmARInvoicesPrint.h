#pragma once
// "Print AR Invoices" (or "Print AR Invoice <no>", "Reprint AR Invoice <no>" from the list): how
// many invoices print, a progress bar, OK to choose a printer and print. The invoices are marked
// printed, and so can be posted, only once the user says they came out right; a reprint marks
// nothing. The result is OK only when invoices were marked.

#include "WindowContext.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QPrinter;
class QProgressBar;
class QPushButton;

namespace ar {

class TfrmARInvoicesPrint : public QDialog {
    Q_OBJECT
public:
    // Every unprinted invoice, or the one invoice.
    TfrmARInvoicesPrint(const ui::WindowContext& context, bool printerIsA4,
                        std::optional<qint64> onlyInvoiceID = std::nullopt,
                        QWidget* parent = nullptr);

    QLabel* countLabel() const { return m_count; }
    QProgressBar* progressBar() const { return m_progress; }
    QPushButton* okButton() const { return m_ok; }
    int invoiceCount() const { return m_invoiceCount; }

    // Shows the printer dialog (2 copies, collated); false when cancelled. Tests choose their own.
    using PrinterChooser = std::function<bool(QPrinter&, QWidget* parent)>;
    void setPrinterChooser(PrinterChooser chooser) { m_chooser = std::move(chooser); }

    void accept() override;

private:
    ui::WindowContext m_context;
    bool m_printerIsA4;
    std::optional<qint64> m_only;
    bool m_reprint = false;
    int m_invoiceCount = 0;
    QLabel* m_count;
    QProgressBar* m_progress;
    QPushButton* m_ok;
    PrinterChooser m_chooser;
};

} // namespace ar
