#pragma once
// "AR Reports": the Aged Trial Balance, AR History or the AR Statements, for a currency and a
// customer when chosen, as of a date with a minimum owing and age (aging and statements) or for
// a GL period (history), built and previewed.

#include "Company.h"
#include "WindowContext.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QListWidget;

namespace ui {
class DateEdit;
class LookupComboBox;
} // namespace ui
namespace gl {
class YearEdit;
}

namespace ar {

struct ReceivablesReportOptions;

class TfrmARReports : public QDialog {
    Q_OBJECT
public:
    enum Choice { AgedTrialBalance, ARHistory, ARStatements };

    TfrmARReports(const ui::WindowContext& context, const company::Company& company,
                  bool printerIsA4 = false, QWidget* parent = nullptr);

    QListWidget* reportList() const { return m_reports; }
    ui::DateEdit* asOf() const { return m_asOf; }
    QLineEdit* minOwing() const { return m_minOwing; }
    QLineEdit* minDays() const { return m_minDays; }
    ui::LookupComboBox* currency() const { return m_currency; }
    ui::LookupComboBox* customer() const { return m_customer; }
    QLineEdit* period() const { return m_period; }
    gl::YearEdit* year() const { return m_year; }

    // Builds the chosen report and previews it; false when an entry is refused.
    bool preview();

private:
    void showOptions();
    // The options as entered, or nothing after telling the user what is wrong.
    std::optional<ReceivablesReportOptions> options();

    ui::WindowContext m_context;
    bool m_printerIsA4;
    QListWidget* m_reports;
    ui::DateEdit* m_asOf;
    QLineEdit* m_minOwing;
    QLineEdit* m_minDays;
    ui::LookupComboBox* m_currency;
    ui::LookupComboBox* m_customer;
    QLineEdit* m_period;
    gl::YearEdit* m_year;
};

} // namespace ar
