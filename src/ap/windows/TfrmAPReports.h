#pragma once
// "AP Reports": Open Payables or AP History, for a currency and a vendor when chosen (and a GL
// period for the history), built and previewed.

#include "Company.h"
#include "WindowContext.h"

#include <QDialog>

class QLineEdit;
class QListWidget;

namespace ui {
class LookupComboBox;
}
namespace gl {
class YearEdit;
}

namespace ap {

class TfrmAPReports : public QDialog {
    Q_OBJECT
public:
    enum Choice { OpenPayables, APHistory };

    TfrmAPReports(const ui::WindowContext& context, const company::Company& company,
                  bool printerIsA4 = false, QWidget* parent = nullptr);

    QListWidget* reportList() const { return m_reports; }
    ui::LookupComboBox* currency() const { return m_currency; }
    ui::LookupComboBox* vendor() const { return m_vendor; }
    QLineEdit* period() const { return m_period; }
    gl::YearEdit* year() const { return m_year; }

    // Builds the chosen report and previews it; false when the period is refused.
    bool preview();

private:
    ui::WindowContext m_context;
    bool m_printerIsA4;
    QListWidget* m_reports;
    ui::LookupComboBox* m_currency;
    ui::LookupComboBox* m_vendor;
    QLineEdit* m_period;
    gl::YearEdit* m_year;
};

} // namespace ap
