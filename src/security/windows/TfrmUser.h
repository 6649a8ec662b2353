#pragma once
// One user: the name, the password (masked; an empty entry keeps the stored one) and a right
// per window, a page per system with "&All" and "&None".

#include "RecordWindow.h"
#include "User.h"

#include <QHash>

#include <functional>

class QCheckBox;
class QLineEdit;

namespace security {

class TfrmUser : public ui::RecordWindow {
    Q_OBJECT
public:
    // securityOn: whether the users' switch is on now; empty: off.
    TfrmUser(const ui::WindowContext& context, std::optional<qint64> key,
             std::function<bool()> securityOn = {}, QWidget* parent = nullptr);

    QCheckBox* rightBox(const QString& field) const { return m_rights.value(field); }

protected:
    QString recordName() const override;
    SaveResult save() override;

private:
    QWidget* makePage(const QString& page);
    void setPageRights(const QString& page, bool allowed);

    std::function<bool()> m_securityOn;
    std::optional<User> m_original;
    QLineEdit* m_userName;
    QLineEdit* m_password;
    QHash<QString, QCheckBox*> m_rights;
};

} // namespace security
