#pragma once
// The "Database Login" dialog: a user name and a masked password.

#include <QDialog>

class QLineEdit;

namespace app {

class TfrmLogin : public QDialog {
    Q_OBJECT
public:
    TfrmLogin(const QString& dataDirectory, const QString& proposedUserName,
              QWidget* parent = nullptr);

    QString userName() const;
    QString password() const;

private:
    QLineEdit* m_userName;
    QLineEdit* m_password;
};

} // namespace app
