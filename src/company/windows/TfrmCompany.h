#pragma once
// "Your Company": the one company row. Years are typed as two digits; a fiscal year changed by
// hand is refused as soon as it is left while documents or history exist.

#include "Company.h"
#include "RecordWindow.h"

#include <QDate>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace ui {
class AccountEntry;
class LookupComboBox;
class MemoEdit;
} // namespace ui

namespace company {

class TfrmCompany : public ui::RecordWindow {
    Q_OBJECT
public:
    // original: the row as read, nothing when the company has no row yet.
    TfrmCompany(const ui::WindowContext& context, std::optional<Company> original,
                const QDate& today, QWidget* parent = nullptr);

    QLineEdit* field(const QString& name) const;

    // The year end belongs to the general ledger, above this folder: the program hands in how
    // to run its dialog. True when it completed.
    using YearEndRunner = std::function<bool(QWidget* parent)>;
    void setYearEndRunner(YearEndRunner runner);
    QPushButton* yearEndButton() const { return m_yearEnd; }

protected:
    QString recordName() const override;
    std::optional<core::Problem> validate() override;
    SaveResult save() override;

private:
    struct PeriodFields {
        QLineEdit* period;
        QLineEdit* year;
    };

    QWidget* makeGeneralPage();
    QWidget* makeApOptionsPage();
    QWidget* makeArOptionsPage();
    QWidget* makeNotesPage();
    QLineEdit* addEdit(const QString& name, int maxLength);
    QWidget* periodPair(const QString& periodField, const QString& yearField);
    void load(const Company& company);
    void checkFiscalYearLeft();
    std::optional<core::Problem> readInto(Company& company) const;
    void runYearEnd();
    void closeYearPermanently(int fiscalYear);

    std::optional<Company> m_original;
    Company m_shown;
    QHash<QString, QLineEdit*> m_edits;
    ui::LookupComboBox* m_currency = nullptr;
    ui::AccountEntry* m_sales = nullptr;
    ui::AccountEntry* m_cogs = nullptr;
    ui::AccountEntry* m_inventory = nullptr;
    QCheckBox* m_poNumbers = nullptr;
    QCheckBox* m_descriptions = nullptr;
    ui::MemoEdit* m_notes = nullptr;
    QPushButton* m_yearEnd = nullptr;
    YearEndRunner m_runYearEnd;
};

} // namespace company
