#pragma once
// What the AP and AR report dialogs share: the list of reports, the currency and the party (a
// vendor or a customer) a report is for when chosen, and the GL period (period and year) of the
// history; Preview builds the chosen report and previews it, Cancel closes. The dialog stays open
// for the next report.

#include "Company.h"
#include "GLPeriod.h"
#include "LookupTable.h"
#include "ReportPrinting.h"
#include "WindowContext.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QFormLayout;
class QHBoxLayout;
class QLineEdit;
class QListWidget;

namespace reports {
class ListReport;
}
namespace ui {
class LookupComboBox;
}

namespace gl {

class YearEdit;

class PartyReportsDialog : public QDialog {
    Q_OBJECT
public:
    QListWidget* reportList() const { return m_reports; }
    ui::LookupComboBox* currency() const { return m_currency; }
    QLineEdit* period() const { return m_period; }
    YearEdit* year() const { return m_year; }

    // Builds the chosen report and previews it; false when an entry is refused.
    virtual bool preview() = 0;

protected:
    // reportNames: the list, the first one chosen; partyTable and partyObjectName: the party's
    // drop-down ("cboVendor"). The period opens on the company's current one.
    PartyReportsDialog(const ui::WindowContext& context, const company::Company& company,
                       bool printerIsA4, const QString& objectName, const QString& title,
                       const QStringList& reportNames, ui::LookupTable partyTable,
                       const QString& partyObjectName, QWidget* parent);

    const ui::WindowContext& context() const { return m_context; }
    ui::LookupComboBox* party() const { return m_party; }
    // The period and the year side by side, for the dialog's form.
    QHBoxLayout* periodRow() const;
    // The dialog's layout: the report list, `form` and the buttons.
    void layOut(QFormLayout* form);
    void enablePeriod(bool enabled);

    // The paper, locale and currency every party report takes.
    template <typename Options> void setSharedOptions(Options& options) const
    {
        if (const std::optional<qint64> chosen = currencyID())
            options.selection.currencyID = static_cast<int>(*chosen);
        options.pageSetup = reports::pageSetupFor(m_printerIsA4, QPageLayout::Portrait);
        options.locale = m_context.locale;
    }
    // The period entered, or nothing after telling the user `refusal` (a period is 1 to 12).
    std::optional<core::GLPeriod> enteredPeriod(const QString& refusal);
    // The report `build` lays out, built under a busy cursor, in a preview window.
    void showReport(const std::function<std::unique_ptr<reports::ListReport>()>& build);

private:
    std::optional<qint64> currencyID() const;

    ui::WindowContext m_context;
    bool m_printerIsA4;
    QListWidget* m_reports;
    ui::LookupComboBox* m_currency;
    ui::LookupComboBox* m_party;
    QLineEdit* m_period;
    YearEdit* m_year;
};

} // namespace gl
