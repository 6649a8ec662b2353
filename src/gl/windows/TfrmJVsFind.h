#pragma once
// "Find Journal Voucher": a JV number and/or a period ("pp/yyyy"); OK positions the list on the
// voucher, or says why not and stays open.

// moc cannot parse <compare>, which the money and period types include.
#ifndef Q_MOC_RUN
#include "JVRecords.h"
#endif
#include "WindowContext.h"

#include <QDialog>

#include <functional>
#include <vector>

class QLineEdit;
class QPushButton;

namespace gl {

class TfrmJVsFind : public QDialog {
    Q_OBJECT
public:
    using Rows = std::function<std::vector<JVHeader>()>;
    using Positioner = std::function<bool(qint64 jvid)>;

    TfrmJVsFind(const ui::WindowContext& context, Rows rows, Positioner positioner,
                QWidget* parent = nullptr);

    QLineEdit* numberEdit() const { return m_number; }
    QLineEdit* periodEdit() const { return m_period; }
    QPushButton* okButton() const { return m_ok; }

    void accept() override;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    ui::WindowContext m_context;
    Rows m_rows;
    Positioner m_positioner;
    QLineEdit* m_number;
    QLineEdit* m_period;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

} // namespace gl
