#pragma once
// One journal voucher: its header and its lines, kept in the window until OK writes them together.
// Posted vouchers and those of source "AP" or "AR" are shown read-only; a posted "GL" voucher of
// the fiscal year or later can be unposted here.

#include "Company.h"
// moc cannot parse <compare>, which the money and period types include.
#ifndef Q_MOC_RUN
#include "JVRecords.h"
#endif
#include "JVLinesEditor.h"
#include "RecordWindow.h"
#include "Warning.h"

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace ui {
class DateEdit;
}

namespace gl {

class JVLinesModel;
class YearEdit;

class TfrmJV : public ui::RecordWindow {
    Q_OBJECT
public:
    // isNew: `voucher` was just started (its numbers are taken); otherwise it is the voucher as
    // read.
    TfrmJV(const ui::WindowContext& context, const company::Company& company,
           const JournalVoucher& voucher, bool isNew, QWidget* parent = nullptr);

    // True while any voucher window is open in this program: the posting run waits for them.
    static bool anyOpen(const ui::WindowContext& context);
    void unpost();

    bool isReadOnly() const { return m_readOnly; }
    const JournalVoucher& voucher() const { return m_voucher; }
    JVLinesModel* lines() const { return m_lines; }
    JVLinesEditor* grid() const { return m_grid; }
    QLineEdit* jvNumber() const { return m_number; }
    QLineEdit* description() const { return m_description; }
    ui::DateEdit* transDate() const { return m_date; }
    QLineEdit* period() const { return m_period; }
    YearEdit* year() const { return m_year; }
    QCheckBox* autoReverse() const { return m_autoReverse; }
    QLabel* postedLabel() const { return m_posted; }
    QToolButton* unpostButton() const { return m_unpost; }
    QLabel* totalsLabel() const { return m_totals; }

protected:
    QString recordName() const override;
    std::optional<core::Problem> validate() override;
    SaveResult save() override;
    bool confirmSave() override;

private:
    QWidget* makeHeader();
    void load();
    void applyReadOnly();
    void showTotals();
    JournalVoucher edited() const;

    company::Company m_company;
    JournalVoucher m_voucher;
    std::optional<JournalVoucher> m_original;
    bool m_readOnly = false;
    core::AcceptedWarnings m_accepted;

    QLineEdit* m_number;
    QLineEdit* m_description;
    ui::DateEdit* m_date;
    QLineEdit* m_period;
    YearEdit* m_year;
    QCheckBox* m_autoReverse;
    QLabel* m_posted;
    QToolButton* m_unpost;
    JVLinesEditor* m_grid;
    JVLinesModel* m_lines;
    QLabel* m_totals;
};

} // namespace gl
