#pragma once
// The users list ("Security"): who may log in, and the switch that turns the checks on.

#include "ListWindow.h"
#include "RowTableModel.h"
#include "UserRecords.h"

class QCheckBox;

namespace security {

class AccessControl;

class TfrmUsers : public ui::ListWindow {
    Q_OBJECT
public:
    TfrmUsers(const ui::WindowContext& context, AccessControl& access, QString dataDirectory,
              QWidget* parent = nullptr);

    QCheckBox* securityActiveBox() const { return m_securityActive; }

protected:
    ui::RecordWindow* createRecordWindow(std::optional<qint64> key) override;
    QString deleteCaption(qint64 key) const override;
    std::optional<core::Problem> deleteRow(qint64 key) override;
    void print() override {}
    void showEvent(QShowEvent* event) override;

private:
    void switchSecurity(bool on);

    AccessControl& m_access;
    QString m_dataDirectory;
    ui::RowTableModel<UserListRow>* m_rows;
    QCheckBox* m_securityActive;
};

} // namespace security
