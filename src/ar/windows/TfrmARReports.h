#pragma once
// "AR Reports": the Aged Trial Balance, AR History or the AR Statements, for a currency and a
// customer when chosen, as of a date with a minimum owing and age (aging and statements) or for
// a GL period (history), built and previewed. The aging and the statements may also be as of the
// end of the GL period (posted documents only), count posted documents only, age by due date,
// and the statements show each document since a day with a running balance; the aging may draw
// its totals per age column as a chart above the table.

#include "PartyReportsDialog.h"

#include <optional>

class QCheckBox;
class QLineEdit;

namespace ui {
class DateEdit;
}

namespace ar {

struct ReceivablesReportOptions;

class TfrmARReports : public gl::PartyReportsDialog {
    Q_OBJECT
public:
    enum Choice { AgedTrialBalance, ARHistory, ARStatements };

    TfrmARReports(const ui::WindowContext& context, const company::Company& company,
                  bool printerIsA4 = false, QWidget* parent = nullptr);

    ui::DateEdit* asOf() const { return m_asOf; }
    QLineEdit* minOwing() const { return m_minOwing; }
    QLineEdit* minDays() const { return m_minDays; }
    QCheckBox* asOfPeriodEnd() const { return m_asOfPeriodEnd; }
    QCheckBox* byDueDate() const { return m_byDueDate; }
    QCheckBox* postedOnly() const { return m_postedOnly; }
    QCheckBox* history() const { return m_history; }
    ui::DateEdit* historyFrom() const { return m_from; }
    QCheckBox* chart() const { return m_chart; }
    ui::LookupComboBox* customer() const { return party(); }

    bool preview() override;

private:
    void showOptions();
    // The options as entered, or nothing after telling the user what is wrong.
    std::optional<ReceivablesReportOptions> options();

    ui::DateEdit* m_asOf;
    QLineEdit* m_minOwing;
    QLineEdit* m_minDays;
    QCheckBox* m_asOfPeriodEnd;
    QCheckBox* m_byDueDate;
    QCheckBox* m_postedOnly;
    QCheckBox* m_history;
    ui::DateEdit* m_from;
    QCheckBox* m_chart;
};

} // namespace ar
